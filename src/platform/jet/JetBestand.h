// JetBestand: reading a Windows (Jet 3 or Jet 4) database file, such as the member database
// of a sister product, through libmdb: its tables, their columns with their kinds, and their
// rows as the program's own values. The file is read through a read-only handle, and only when
// it is a regular file (a named pipe, a device or a link to one is refused before it is read);
// it is never written. A file that is no Jet database, is damaged, is of a newer Access format
// (.accdb), is too large, or carries a database password other than the one given is refused
// with a Dutch message (JetFout), before anything of it is handed to the caller.
//
// libmdb trusts the file: a damaged one can make it run away with memory or time, or crash.
// So libmdb runs in a program of its own, tv_jetlezer (src/jetlezer), started for each reading
// with a clean environment, the file as its input and limits on its address space and CPU time;
// its answer comes back through a pipe and is checked whole before it is used. A reader that
// dies, overruns its deadline or says nothing sensible means a damaged file. The program itself
// is never forked.
#pragma once

#include "platform/db/Value.h"
#include "platform/jet/JetAntwoord.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tv::db {

// The kind's name as the Windows program shows it ("Text", "Long Integer", ...).
QString JetSoortNaam(JetSoort s);

struct JetKolom {
    QString naam;
    JetSoort soort = JetSoort::Overig;
    int lengte = 0; // characters of a Text column, else the bytes of the field
};

struct JetTabel {
    QString naam;
    std::vector<JetKolom> kolommen;
    std::vector<std::vector<Value>> rijen; // in the file's order, each as wide as kolommen

    int kolom(const QString& naam) const; // -1 when absent; names compare without case
};

// A file that cannot be read: tekst() is the Dutch message for the user, soort() why.
class JetFout : public std::runtime_error {
public:
    enum class Soort {
        Beschadigd,     // no Jet database, or a damaged one
        Accdb,          // a database of a newer Access version
        TeGroot,        // larger than the limits
        Onleesbaar,     // it cannot be opened (missing, no permission)
        GeenBestand,    // no regular file: a folder, a named pipe, a device, a link to one
        Wachtwoord,     // a database password other than the one given
        LezerOntbreekt, // the reader program tv_jetlezer is not installed
        TabelOntbreekt, // a table asked for that the file does not hold
    };
    JetFout(Soort soort, const QString& tekst) : std::runtime_error(tekst.toStdString()), soort_(soort), tekst_(tekst) {}
    Soort soort() const { return soort_; }
    const QString& tekst() const { return tekst_; }

private:
    Soort soort_;
    QString tekst_;
};

struct JetGrenzen {
    std::int64_t maxBytes = std::int64_t(512) * 1024 * 1024; // the file
    std::int64_t maxRijen = 2'000'000;                       // all tables together
    std::int64_t maxCellen = 40'000'000;                     // rows times columns, all tables
    // The CPU time the reader may use; 0: two seconds, and one more for every 4 MB of file.
    // This is what stops a reading that runs away, however busy the machine is.
    std::chrono::milliseconds cpuTijd{0};
    // The reading is given up when the reader has not answered after this long; 0: twenty
    // seconds and four times its CPU time. Generous, as a loaded machine may give the reader
    // little of its time.
    std::chrono::milliseconds termijn{0};
};

class JetBestand {
public:
    // Reads the file at `pad` (read-only). `wachtwoord` is the database password the file is
    // opened with ("" none): a file that carries another one is refused. Throws JetFout.
    static std::unique_ptr<JetBestand> open(const QString& pad, const QString& wachtwoord = {}, const JetGrenzen& grenzen = {});
    // The same over bytes already read; `naam` names the file in the messages.
    static std::unique_ptr<JetBestand> uitBytes(const QByteArray& bytes, const QString& naam, const QString& wachtwoord = {},
                                                const JetGrenzen& grenzen = {});
    ~JetBestand();
    JetBestand(const JetBestand&) = delete;
    JetBestand& operator=(const JetBestand&) = delete;

    const QString& naam() const { return naam_; } // the file's name, as the messages give it
    int jetVersie() const { return versie_; }     // 3 or 4
    // The user tables, in the catalogue's order (system tables left out).
    QStringList tabellen() const;
    bool heeftTabel(const QString& naam) const;
    // A table with its columns and all its rows (all were read at the opening). Throws
    // JetFout for a table that is not there.
    const JetTabel& tabel(const QString& naam) const;

    // The messages, also for callers that check a file before reading it.
    static QString BeschadigdTekst(const QString& naam);
    static QString AccdbTekst(const QString& naam);
    static QString TeGrootTekst(const QString& naam, std::int64_t maxBytes);
    // More rows or cells in the file's tables than a reading takes.
    static QString TeVeelRijenTekst(const QString& naam, const JetGrenzen& grenzen);
    static QString OnleesbaarTekst(const QString& naam);
    static QString GeenGewoonBestandTekst(const QString& naam);
    static QString WachtwoordTekst(const QString& naam);
    static QString LezerOntbreektTekst(const QString& naam);

    // Builds a reading from tables already in memory (for tests of its users).
    static std::unique_ptr<JetBestand> uitTabellen(std::vector<JetTabel> tabellen, const QString& naam, int versie = 4);

private:
    JetBestand() = default;
    QString naam_;
    int versie_ = 0;
    std::vector<JetTabel> tabellen_;
};

// The database password in the header of a Jet file (its first 128 bytes at least): "" when it
// has none; nullopt when the header cannot be a Jet header or holds no sensible password.
std::optional<QString> JetWachtwoord(const QByteArray& kop);

// Where the reader program is: the first of "tv_jetlezer" in the running program's own folder
// and "../lib/tresvana/tv_jetlezer" from that folder (the installed program folder
// <prefix>/lib/tresvana/ beside <prefix>/bin/) that is an executable file; "" when neither is.
QString JetLezerPad();

} // namespace tv::db
