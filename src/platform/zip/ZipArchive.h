// ZipArchive: the archives of a year folder. They hold plain files under bare names only
// (no folders, no links), so a written archive can be read back by any zip tool and an
// archive read back can never place a file outside the folder it is unpacked into.
//
// Writing goes to a temporary name in the archive's folder, is read back and checked, and
// only then takes the archive's name (an earlier archive of that name stays until then).
// Unpacking refuses the whole archive when one entry is not a plain file name.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace tv::zip {

enum class Fout {
    Geen,
    BronOnleesbaar,    // a file to pack cannot be read
    DoelOnschrijfbaar, // the archive or a file to unpack cannot be written
    Afgebroken,        // stopped by the caller
    ArchiefOnleesbaar, // not an archive, damaged directory, or cannot be opened
    OngeldigeNaam,     // an entry that is not one plain file name, a link, a folder, a duplicate
    Controlesom,       // an entry whose data does not match its checksum (or cannot be read)
    TeGroot,           // an unpack that passed its bound (Uitpakgrens)
    Overig,
};

struct Resultaat {
    Fout fout = Fout::Geen;
    QString naam;  // the file or entry concerned, when there is one
    QString tekst; // the library's own description (English), for the record
    int systeemFout = 0; // the system's error behind a failing write (ENOSPC, EIO, ...), when known
    bool ok() const { return fout == Fout::Geen; }
};

struct Invoer {
    QString naam;   // the entry's bare name
    QString bron;   // the file it is read from
};

struct Entry {
    QString naam;
    std::uint64_t grootte = 0;       // unpacked, as the directory states
    std::uint64_t gecomprimeerd = 0; // in the archive, as the directory states
    std::uint32_t crc = 0;
    bool isLink = false;
    bool isMap = false;
};

// How much an unpack may write, against the archive's size on disk: the blocks that hold data
// (a block of zeros is left a hole in the file, written as nothing) at most `verhouding` times
// the archive, and never less than `vrijstelling` bytes. A `verhouding` of 0 bounds nothing.
struct Uitpakgrens {
    std::uint64_t verhouding = 0;
    std::uint64_t vrijstelling = 0;
    // The bytes of data allowed from an archive of `ingepakt` bytes.
    std::uint64_t voor(std::uint64_t ingepakt) const;
};

// Progress: the entry being handled, its percentage, the whole run's percentage; return false
// to stop.
using Voortgang = std::function<bool(const QString& naam, int procentBestand, int procentTotaal)>;

class ZipArchive {
public:
    // True for one plain file name: not empty, no "/", "\", ":", "..", control character
    // (also none stored as a control byte that the old code page would show as a symbol).
    static bool isPlainName(const QString& naam);

    // Writes `bestanden` (regular files) into `archief`; on success the archive has the name,
    // on failure an existing archive of that name is untouched and no temporary file stays.
    static Resultaat write(const QString& archief, const std::vector<Invoer>& bestanden,
                           const Voortgang& voortgang = {});
    // The entries of an archive (its directory checked for consistency).
    static Resultaat list(const QString& archief, std::vector<Entry>& entries);
    // Lists and checks: every entry plain, a regular file, unique ignoring case.
    static Resultaat check(const QString& archief, std::vector<Entry>& entries);
    // Reads every entry to its end so that every checksum is tested.
    static Resultaat verify(const QString& archief);
    // check(), then unpacks every entry into `map` (which must exist and hold none of the
    // names), reading each to its end; a file is created anew, never through a link. Every
    // 4 KiB block of zeros stays a hole in its file (SQLite leaves its free pages so). Stops
    // with TeGroot, naming the entry, once the data written passes `grens`.
    static Resultaat extract(const QString& archief, const QString& map, const Voortgang& voortgang = {},
                             const Uitpakgrens& grens = {});
};

} // namespace tv::zip
