/*
 * Packs files into a flat zip archive through libzip, and lists, checks, tests and unpacks such
 * archives, giving every outcome as a Resultaat. Reading goes through Leesarchief, which opens the
 * archive and lists its entries. Extraction then applies the name rules of controleer to the whole
 * list before it creates a file, and streams each entry through leesEntry into an Uitvoer. Writing
 * builds the archive under a temporary name beside the target, reads it back with the same check
 * and verify, and only then renames it into place. Progress callbacks can stop both packing and
 * unpacking.
 */
#include "platform/zip/ZipArchive.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace tv::zip {

namespace {

QByteArray pad(const QString& p) { return QFile::encodeName(p); }

Resultaat fout(Fout f, const QString& naam = {}, const QString& tekst = {}, int systeemFout = 0)
{
    return {f, naam, tekst, systeemFout};
}

// The system's error behind a failure libzip reports, when it names one.
int systeemFoutVan(zip_error_t* e)
{
    return e && zip_error_system_type(e) == ZIP_ET_SYS ? zip_error_code_system(e) : 0;
}

// The archive's latest error as text. The text belongs to the archive, so it must be taken before
// zip_discard; a null archive gives an empty string.
QString libTekst(zip_t* za)
{
    return za ? QString::fromLocal8Bit(zip_error_strerror(zip_get_error(za))) : QString();
}

// For a failed zip_open, which leaves only a code and no archive to ask. The text is copied into a
// QString before zip_error_fini releases the error that owns it.
QString libTekst(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString t = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

// Forces the file's data to disk through a descriptor of its own. False makes write give up before
// the rename.
bool syncFile(const QString& path)
{
    const int fd = ::open(pad(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Makes a new or renamed directory entry durable. The outcome is dropped: by then the files
// themselves are in place and synced.
void syncFolder(const QString& folder)
{
    const int fd = ::open(pad(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// What the progress callbacks of libzip need to name the file being packed.
struct SchrijfStaat {
    // Borrowed from write's caller; the function pointed to may be empty, so both the pointer and
    // the function are tested before a call.
    const Voortgang* voortgang = nullptr;
    std::vector<std::pair<QString, double>> grenzen; // name, fraction of the total at its end
    // Set by the progress callback and read by the cancel callback; once true it stays true, and
    // no further progress is reported.
    bool gestopt = false;
};

// Turns libzip's single fraction into a file name, that file's percentage and the total. With
// sources of 99 and 299 bytes the bounds are 0.25 and 1.0; at 0.625 the second file is (0.625 -
// 0.25) * 100 / 0.75 = 50 percent done and the total is 62.
void schrijfVoortgang(zip_t*, double deel, void* ud)
{
    auto* st = static_cast<SchrijfStaat*>(ud);
    if (!st->voortgang || !*st->voortgang || st->gestopt)
        return;
    double begin = 0;
    QString naam;
    int procent = 100;
    for (const auto& [n, eind] : st->grenzen) {
        naam = n;
        // At exactly a file's end the next file is named, at 0 percent. Past the last bound the
        // loop runs out, leaving the last name with 100 percent.
        if (deel < eind) {
            procent = eind > begin ? int((deel - begin) * 100 / (eind - begin)) : 100;
            break;
        }
        begin = eind;
    }
    if (!(*st->voortgang)(naam, procent, int(deel * 100)))
        st->gestopt = true;
}

// A nonzero answer makes zip_close fail as cancelled. The progress callback returns nothing to
// libzip, so a stop has to travel through this second callback.
int schrijfStop(zip_t*, void* ud) { return static_cast<SchrijfStaat*>(ud)->gestopt ? 1 : 0; }

// Maps libzip's codes as seen from packing, where a file that cannot be read is a source. Callers
// that read an archive, or that know more about the failure, correct the outcome themselves.
Fout vanCode(int code)
{
    switch (code) {
    case ZIP_ER_READ:
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT:
        return Fout::BronOnleesbaar;
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_REMOVE:
        return Fout::DoelOnschrijfbaar;
    case ZIP_ER_CANCELLED:
        return Fout::Afgebroken;
    case ZIP_ER_CRC:
        return Fout::Controlesom;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_SEEK:
        return Fout::ArchiefOnleesbaar;
    default:
        return Fout::Overig;
    }
}

// Sets r only on failure and then returns null. ZIP_CHECKCONS adds stricter consistency checks on
// the archive's structure at opening.
zip_t* openLezen(const QString& archief, Resultaat& r)
{
    int code = 0;
    zip_t* za = zip_open(pad(archief).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    // The unreadable file here is the archive itself, so the open and read codes must not become
    // BronOnleesbaar as vanCode would have it. Codes vanCode does not know also count as an
    // unreadable archive.
    if (!za)
        r = fout(code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ ? Fout::ArchiefOnleesbaar
                                                                                     : vanCode(code) == Fout::Overig
                                                                                           ? Fout::ArchiefOnleesbaar
                                                                                           : vanCode(code),
                 {}, libTekst(code));
    return za;
}

// Fills entries in archive order, so an index in the vector is also the libzip index that
// leesEntry expects. No entry may be skipped here, or the two would drift apart.
Resultaat lijst(zip_t* za, std::vector<Entry>& entries)
{
    entries.clear();
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n < 0)
        return fout(Fout::ArchiefOnleesbaar, {}, libTekst(za));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return fout(Fout::ArchiefOnleesbaar, {}, libTekst(za));
        Entry e;
        // Names are read as the archive stores them (UTF-8 or the old code page, guessed).
        e.naam = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        // The old code page shows control bytes as symbols ("\x01" becomes a smiley), so a
        // control byte in the stored name is looked for in the bytes themselves; such a name
        // keeps its control characters here, so that it is refused as not plain.
        const char* ruw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        for (const char* c = ruw; c && *c; ++c) {
            if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) {
                e.naam = QString::fromLatin1(ruw);
                break;
            }
        }
        // libzip marks which fields it could fill in. A size that is not known becomes 0, and
        // extract then refuses the entry at its first byte.
        e.grootte = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.gecomprimeerd = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        e.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        zip_uint8_t opsys = 0;
        zip_uint32_t attr = 0;
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attr) == 0) {
            if (opsys == ZIP_OPSYS_UNIX) {
                // Unix archives keep the file mode in the upper 16 bits. An attribute of
                // 0xA1FF0000 gives mode 0120777, whose kind bits 0120000 mean a symbolic link. A
                // kind of 0 means none was recorded and passes as a regular file.
                const mode_t mode = mode_t(attr >> 16);
                const mode_t soort = mode & S_IFMT;
                e.isLink = soort == S_IFLNK;
                e.isMap = soort == S_IFDIR;
                // Any other kind than a regular file (device, pipe) is no file either.
                if (soort != 0 && soort != S_IFREG && !e.isLink && !e.isMap)
                    e.isLink = true;
            } else if (attr & 0x10) { // the directory attribute of the old systems
                e.isMap = true;
            }
        }
        // A trailing separator marks a folder whatever the attributes say; the backslash covers
        // archives that store names the Windows way.
        if (e.naam.endsWith(u'/') || e.naam.endsWith(u'\\'))
            e.isMap = true;
        entries.push_back(std::move(e));
    }
    return {};
}

// An archive open for reading with its entries listed (`r` says how that went); closed, with
// nothing written, when it goes.
class Leesarchief {
public:
    // The handle is opened in the initialiser, so r already holds the opening error when the body
    // runs. Listing happens only on an open archive and then replaces r.
    Leesarchief(const QString& archief, Resultaat& r, std::vector<Entry>& entries) : za_(openLezen(archief, r))
    {
        if (za_)
            r = lijst(za_, entries);
    }
    ~Leesarchief()
    {
        if (za_)
            zip_discard(za_);
    }
    // A copy would discard the same handle a second time.
    Leesarchief(const Leesarchief&) = delete;
    Leesarchief& operator=(const Leesarchief&) = delete;
    // Null when opening failed, so callers look at r first.
    zip_t* za() const { return za_; }

private:
    zip_t* za_;
};

// Accepts only flat archives of regular files and stops at the first entry that breaks a rule.
Resultaat controleer(const std::vector<Entry>& entries)
{
    QSet<QString> gezien;
    for (const Entry& e : entries) {
        if (!ZipArchive::isPlainName(e.naam) || e.isLink || e.isMap)
            return fout(Fout::OngeldigeNaam, e.naam);
        // Names differing only in case count as duplicates: "Data.db" and "data.db" would be one
        // file on a file system that ignores case.
        const QString sleutel = e.naam.toLower();
        if (gezien.contains(sleutel))
            return fout(Fout::OngeldigeNaam, e.naam);
        gezien.insert(sleutel);
    }
    return {};
}

// Reads entry i to its end, handing the data to `schrijf` (which may be empty).
Resultaat leesEntry(zip_t* za, zip_uint64_t i, const QString& naam,
                    const std::function<bool(const char*, zip_int64_t)>& schrijf, const std::function<bool(std::uint64_t)>& gelezen)
{
    // Without flags libzip hands out the unpacked data and compares its checksum, which is what
    // lets verify test an entry by merely reading it.
    zip_file_t* f = zip_fopen_index(za, i, 0);
    if (!f)
        return fout(vanCode(zip_error_code_zip(zip_get_error(za))) == Fout::Overig ? Fout::Controlesom
                                                                                     : vanCode(zip_error_code_zip(zip_get_error(za))),
                    naam, libTekst(za));
    std::vector<char> buf(1 << 16);
    std::uint64_t totaal = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f, buf.data(), buf.size());
        if (n < 0) {
            // Code and text are taken before zip_fclose, which frees the handle that holds them.
            const int code = zip_error_code_zip(zip_file_get_error(f));
            const QString t = QString::fromLocal8Bit(zip_file_strerror(f));
            zip_fclose(f);
            return fout(code == ZIP_ER_CRC || vanCode(code) == Fout::Overig ? Fout::Controlesom : vanCode(code), naam, t);
        }
        if (n == 0)
            break;
        // A refusal by the writer comes back as DoelOnschrijfbaar whatever its reason; extract
        // refines it afterwards from its own flags.
        if (schrijf && !schrijf(buf.data(), n)) {
            zip_fclose(f);
            return fout(Fout::DoelOnschrijfbaar, naam);
        }
        totaal += std::uint64_t(n);
        if (gelezen && !gelezen(totaal)) {
            zip_fclose(f);
            return fout(Fout::Afgebroken, naam);
        }
    }
    // Closing can still report an error of the entry, so reaching the end of the data is not yet
    // success.
    const int slot = zip_fclose(f);
    if (slot != 0)
        return fout(slot == ZIP_ER_CRC ? Fout::Controlesom : vanCode(slot), naam, libTekst(slot));
    return {};
}

// The unpacked data of one entry into its file, block by block: a block of zeros is left a hole
// (the file's size set at the end), the other blocks written, runs of them at once.
class Uitvoer {
public:
    static constexpr std::size_t Blok = 4096;

    explicit Uitvoer(int fd) : fd_(fd) {}

    // Cuts input of any length into whole blocks and keeps the remainder. A first call with 10000
    // bytes passes on 8192 and keeps 1808; a next call with 65536 first adds 2288 to complete that
    // block, passes on 61440 directly and keeps 1808 again.
    bool schrijf(const char* p, std::size_t n)
    {
        while (n > 0) {
            // A started block must be completed first, otherwise later bytes would land ahead of
            // the ones waiting in blok_.
            if (vol_ > 0 || n < Blok) {
                const std::size_t k = std::min(n, Blok - vol_);
                std::memcpy(blok_ + vol_, p, k);
                vol_ += k;
                p += k;
                n -= k;
                if (vol_ == Blok && !blokken(blok_, Blok))
                    return false;
                continue;
            }
            const std::size_t heel = n / Blok * Blok;
            if (!blokken(p, heel))
                return false;
            p += heel;
            n -= heel;
        }
        return true;
    }
    // The last part of a block, and the file's size.
    bool sluit()
    {
        if (vol_ > 0 && !blokken(blok_, vol_))
            return false;
        // Sets the length explicitly, since a hole at the end writes nothing and would otherwise
        // leave the file too short. After the last part plaats_ need not be a multiple of Blok, so
        // nothing may be written after this call.
        return ::ftruncate(fd_, off_t(plaats_)) == 0;
    }
    // The bytes written as data so far.
    std::uint64_t data() const { return data_; }

private:
    static bool nul(const char* p, std::size_t n)
    {
        static const char nullen[Blok] = {};
        // Compares against one block of zeros, so n must not exceed Blok.
        return std::memcmp(p, nullen, n) == 0;
    }
    // `n` bytes at the file's current place: a multiple of Blok, or the last part.
    bool blokken(const char* p, std::size_t n)
    {
        std::size_t i = 0;
        while (i < n) {
            const std::size_t k = std::min(Blok, n - i);
            if (nul(p + i, k)) {
                i += k;
                continue;
            }
            // Extends the run up to the next zero block, so that neighbouring data blocks go out
            // in one write.
            std::size_t j = i + k;
            while (j < n && !nul(p + j, std::min(Blok, n - j)))
                j += std::min(Blok, n - j);
            // pwrite may accept fewer bytes than offered, so the loop goes on from where it
            // stopped. The file offset is plaats_ plus the position within p.
            for (std::size_t weg = i; weg < j;) {
                const ssize_t w = ::pwrite(fd_, p + weg, j - weg, off_t(plaats_ + weg));
                if (w <= 0)
                    return false;
                weg += std::size_t(w);
            }
            data_ += j - i;
            i = j;
        }
        // The place moves on over holes as well as data; that is what creates the holes. Only the
        // runs written are added to data_.
        plaats_ += n;
        vol_ = 0;
        return true;
    }

    // Borrowed: extract opens, syncs and closes the descriptor.
    int fd_;
    char blok_[Blok];
    std::size_t vol_ = 0;
    std::uint64_t plaats_ = 0; // where the next block goes
    std::uint64_t data_ = 0;
};

} // namespace

// The number of data bytes an archive of the given packed size may unpack to. A ratio of 10 and an
// exemption of 50000 allow 50000 for 1000 packed bytes and 100000 for 10000. A ratio of 0 means no
// limit, and is handled first because the overflow test divides by it.
std::uint64_t Uitpakgrens::voor(std::uint64_t ingepakt) const
{
    if (verhouding == 0)
        return UINT64_MAX;
    // A product that would overflow becomes the largest value instead of wrapping round to a small
    // limit.
    const std::uint64_t maal = ingepakt > UINT64_MAX / verhouding ? UINT64_MAX : ingepakt * verhouding;
    return std::max(maal, vrijstelling);
}

// True only for a name that stays a single file within one folder. Two dots are refused anywhere,
// so "a..b" fails too, as do separators, colons and control characters, including the range 0x7F
// to 0x9F.
bool ZipArchive::isPlainName(const QString& naam)
{
    if (naam.isEmpty() || naam == u"." || naam.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : naam) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return false;
    }
    return true;
}

// Either puts a complete, re-read archive under the target name or leaves an existing one there
// untouched. From the moment the temporary file exists, each failure path has to call wegMet.
Resultaat ZipArchive::write(const QString& archief, const std::vector<Invoer>& bestanden, const Voortgang& voortgang)
{
    if (bestanden.empty())
        return fout(Fout::BronOnleesbaar, {}, QStringLiteral("no files"));
    const QFileInfo doel(archief);
    const QString map = doel.absolutePath();

    // Every source must be a readable regular file under a plain name before anything is
    // written; the sizes divide the progress between the files.
    std::vector<std::pair<QString, double>> grenzen;
    double som = 0;
    for (const Invoer& b : bestanden) {
        if (!isPlainName(b.naam))
            return fout(Fout::OngeldigeNaam, b.naam);
        // Opened only to prove it can be read; libzip opens the source again by its path.
        QFile f(b.bron);
        const QFileInfo fi(b.bron);
        if (fi.isSymLink() || !fi.isFile() || !f.open(QIODevice::ReadOnly))
            return fout(Fout::BronOnleesbaar, b.naam);
        // The extra 1 gives an empty file a share of its own and keeps the sum above zero for the
        // division below.
        som += double(fi.size()) + 1;
        grenzen.emplace_back(b.naam, som);
    }
    for (auto& g : grenzen)
        g.second /= som;

    // A fresh temporary name beside the archive.
    QString tijdelijk;
    {
        // The same folder means the same file system, which the final rename needs. Automatic
        // removal is off because the file must outlive this object.
        QTemporaryFile t(map + QStringLiteral("/.tvzip-XXXXXX"));
        t.setAutoRemove(false);
        if (!t.open()) {
            const int e = errno;
            return fout(Fout::DoelOnschrijfbaar, doel.fileName(), t.errorString(), e);
        }
        tijdelijk = t.fileName();
    }
    auto wegMet = [&] { QFile::remove(tijdelijk); };

    int code = 0;
    zip_t* za = zip_open(pad(tijdelijk).constData(), ZIP_TRUNCATE, &code);
    if (!za) {
        const int e = errno;
        wegMet();
        return fout(Fout::DoelOnschrijfbaar, doel.fileName(), libTekst(code), e);
    }
    // Must live until zip_close has returned, as the callbacks hold a pointer to it.
    SchrijfStaat staat;
    staat.voortgang = &voortgang;
    staat.grenzen = grenzen;
    zip_register_progress_callback_with_state(za, 0.01, schrijfVoortgang, nullptr, &staat);
    zip_register_cancel_callback_with_state(za, schrijfStop, nullptr, &staat);

    for (const Invoer& b : bestanden) {
        zip_source_t* src = zip_source_file_create(pad(b.bron).constData(), 0, -1, nullptr);
        if (!src) {
            zip_discard(za);
            wegMet();
            return fout(Fout::BronOnleesbaar, b.naam);
        }
        const QByteArray naam = b.naam.toUtf8();
        // On success the archive owns the source; only after a failure is it freed here.
        const zip_int64_t idx = zip_file_add(za, naam.constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            const QString t = libTekst(za);
            zip_source_free(src);
            zip_discard(za);
            wegMet();
            return fout(Fout::Overig, b.naam, t);
        }
        // The normal deflate level: libzip's default is its highest, which costs several times
        // the time for a few percent of a database.
        zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6);
        // Records a regular file with mode 0644, whatever the source's own mode; lijst reads these
        // same bits back.
        zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | 0644) << 16);
        const QDateTime mtime = QFileInfo(b.bron).lastModified();
        zip_file_set_mtime(za, zip_uint64_t(idx), time_t(mtime.toSecsSinceEpoch()), 0);
    }
    // The sources are read, packed and written only here, so this is where progress runs and where
    // most failures show. A failed close leaves the archive open, hence the discard after its
    // error has been read.
    if (zip_close(za) != 0) {
        const int c = zip_error_code_zip(zip_get_error(za));
        const int systeem = systeemFoutVan(zip_get_error(za));
        const QString t = libTekst(za);
        zip_discard(za);
        wegMet();
        // A stop asked for by the caller wins over whatever code libzip reports.
        Fout f = staat.gestopt ? Fout::Afgebroken : vanCode(c);
        if (f == Fout::Overig || f == Fout::ArchiefOnleesbaar || f == Fout::Controlesom)
            f = Fout::Overig;
        // A write the system refused (a full disk) is the archive's to blame, whatever libzip calls it.
        if (systeem != 0 && f == Fout::Overig)
            f = Fout::DoelOnschrijfbaar;
        return fout(f, doel.fileName(), t, systeem);
    }

    // Read the new archive back before it takes the name.
    std::vector<Entry> entries;
    Resultaat r = check(tijdelijk, entries);
    if (r.ok() && entries.size() != bestanden.size())
        r = fout(Fout::Overig, doel.fileName(), QStringLiteral("entry count"));
    if (r.ok())
        r = verify(tijdelijk);
    if (!r.ok()) {
        wegMet();
        // Whatever the re-reading found wrong, to the caller it means that the new archive could
        // not be written; the text keeps the detail.
        return fout(Fout::DoelOnschrijfbaar, doel.fileName(), r.tekst);
    }
    // The data must be on disk before the name is, or a power failure could leave the target name
    // on an incomplete archive. A failed sync skips the rename.
    if (!syncFile(tijdelijk) || ::rename(pad(tijdelijk).constData(), pad(doel.absoluteFilePath()).constData()) != 0) {
        const int e = errno;
        wegMet();
        return fout(Fout::DoelOnschrijfbaar, doel.fileName(), QString::fromLocal8Bit(strerror(e)), e);
    }
    syncFolder(map);
    // The answer is ignored: the archive is already in place and can no longer be stopped.
    if (voortgang)
        voortgang(grenzen.back().first, 100, 100);
    return {};
}

// Lists what is stored without judging the names, which may be paths, links or duplicates; check
// adds that judgement.
Resultaat ZipArchive::list(const QString& archief, std::vector<Entry>& entries)
{
    Resultaat r;
    const Leesarchief a(archief, r, entries);
    return r;
}

Resultaat ZipArchive::check(const QString& archief, std::vector<Entry>& entries)
{
    Resultaat r = list(archief, entries);
    return r.ok() ? controleer(entries) : r;
}

// Unpacks each entry into nothing, for the checksums alone, and ends at the first bad one. The
// name rules are not applied here.
Resultaat ZipArchive::verify(const QString& archief)
{
    Resultaat r;
    std::vector<Entry> entries;
    const Leesarchief a(archief, r, entries);
    for (size_t i = 0; r.ok() && i < entries.size(); ++i)
        r = leesEntry(a.za(), i, entries[i].naam, {}, {});
    return r;
}

// Unpacks into an existing folder, in archive order. On failure the files created so far, the
// unfinished one included, stay in the folder.
Resultaat ZipArchive::extract(const QString& archief, const QString& map, const Voortgang& voortgang,
                              const Uitpakgrens& grens)
{
    Resultaat r;
    std::vector<Entry> entries;
    const Leesarchief a(archief, r, entries);
    if (r.ok())
        r = controleer(entries);
    std::uint64_t totaal = 0;
    for (const Entry& e : entries)
        totaal += e.grootte + 1;
    std::uint64_t gedaan = 0;
    // The allowance follows from the size of the archive file as a whole and is shared by all
    // entries, not granted to each.
    const std::uint64_t maxData = grens.voor(std::uint64_t(std::max<qint64>(0, QFileInfo(archief).size())));
    std::uint64_t data = 0; // written by the entries before this one
    for (size_t i = 0; r.ok() && i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // filePath returns an absolute name unchanged, so this line relies on controleer having
        // refused separators first.
        const QString doel = QDir(map).filePath(e.naam);
        // A new file, never an existing one and never through a link.
        const int fd = ::open(pad(doel).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            r = fout(Fout::DoelOnschrijfbaar, e.naam, QString::fromLocal8Bit(strerror(errno)), errno);
            break;
        }
        // These flags tell apart the reasons for which the writer below can refuse, since
        // leesEntry reports them all alike.
        bool geschreven = true, teGroot = false;
        std::uint64_t inEntry = 0;
        Uitvoer uit(fd);
        r = leesEntry(
            a.za(), i, e.naam,
            [&](const char* bytes, zip_int64_t n) {
                // Never more than the directory says the entry holds.
                inEntry += std::uint64_t(n);
                // Tested before writing, so a buffer that would pass the stated size is not
                // written at all.
                if (inEntry > e.grootte) {
                    errno = EFBIG;
                    return geschreven = false;
                }
                if (!uit.schrijf(bytes, std::size_t(n)))
                    return geschreven = false;
                // Counts only bytes written as data; blocks of zeros left as holes do not use up
                // the allowance.
                if (data + uit.data() > maxData) {
                    teGroot = true;
                    return geschreven = false;
                }
                return true;
            },
            [&](std::uint64_t gelezen) {
                if (!voortgang)
                    return true;
                const int pb = e.grootte ? int(gelezen * 100 / e.grootte) : 100;
                return voortgang(e.naam, pb, int((gedaan + gelezen) * 100 / totaal));
            });
        const int schrijfFout = errno;
        // sluit comes before fsync, because it writes the last part and sets the length that must
        // reach the disk.
        if (r.ok() && (!uit.sluit() || ::fsync(fd) != 0))
            r = fout(Fout::DoelOnschrijfbaar, e.naam, QString::fromLocal8Bit(strerror(errno)), errno);
        ::close(fd);
        data += uit.data();
        // Replaces the general refusal from leesEntry by its real reason: over the allowance, more
        // data than stated, or a failed write with the system's error.
        if (teGroot)
            r = fout(Fout::TeGroot, e.naam);
        else if (!geschreven && inEntry > e.grootte)
            r = fout(Fout::Controlesom, e.naam, QStringLiteral("more data than the directory states"));
        else if (!geschreven && r.fout == Fout::DoelOnschrijfbaar) {
            r.tekst = QString::fromLocal8Bit(strerror(schrijfFout));
            r.systeemFout = schrijfFout;
        }
        if (!r.ok())
            break;
        gedaan += e.grootte + 1;
        // A stop is also honoured between entries and after the last one; the result is then
        // Afgebroken even though every file is complete.
        if (voortgang && !voortgang(e.naam, 100, int(gedaan * 100 / totaal))) {
            r = fout(Fout::Afgebroken, e.naam);
            break;
        }
    }
    if (r.ok())
        syncFolder(map);
    return r;
}

} // namespace tv::zip
