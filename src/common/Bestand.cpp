/*
 * Finds, searches, reads and writes files whose stored names may differ in case from those on
 * disk. The lookups build on one another: BestandPad calls BestaandBestandPad, which calls
 * BestaandBestandNaam, and FileExists ends there too unless the name has wildcards.
 * LeesGewoonBestand reads through files::GewoonBestand into a GelezenBestand, whose outcome Reden
 * and BestandWeigering turn into text for the user. clsFileFind walks folders depth first and runs
 * a Voortgangspomp between entries, checking for a stop after it.
 */
#include "common/Bestand.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::common {

namespace {

QString normaal(const QString& pad)
{
    QString p = pad;
    p.replace(u'\\', u'/');
    return p;
}

bool heeftJoker(const QString& naam) { return naam.contains(u'*') || naam.contains(u'?'); }

// As a QDir filter "*.*" asks for a dot in the name and would miss "README"; "*" takes it as well.
QString patroonVan(const QString& naam) { return naam == u"*.*" ? QStringLiteral("*") : naam; }

} // namespace

QString BestaandBestandNaam(const QString& folder, const QString& naam)
{
    const QDir dir(normaal(folder));
    if (naam.isEmpty() || !dir.exists())
        return {};
    // The exact spelling goes first because a folder may hold both "A.txt" and "a.txt"; it also
    // spares listing the folder.
    if (QFileInfo::exists(dir.filePath(naam)))
        return naam;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(naam, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

QString BestaandBestandPad(const QString& folder, const QString& naam)
{
    const QString gevonden = BestaandBestandNaam(folder, naam);
    return gevonden.isEmpty() ? QString() : QDir(normaal(folder)).filePath(gevonden);
}

QString BestandPad(const QString& folder, const QString& naam)
{
    const QString gevonden = BestaandBestandPad(folder, naam);
    return gevonden.isEmpty() ? QDir(normaal(folder)).filePath(naam) : gevonden;
}

bool FileExists(const QString& padIn)
{
    const QString pad = normaal(padIn.trimmed());
    if (pad.isEmpty())
        return false;
    if (pad.endsWith(u'/'))
        return QFileInfo(pad).isDir();
    const qsizetype slash = pad.lastIndexOf(u'/');
    // Without a slash the name lies in the current folder; a slash at position 0 means the root,
    // where left(0) would give an empty folder. So "/x.txt" splits into "/" and "x.txt". The
    // folder part is used as spelled; case is ignored in the last part only.
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : pad.left(slash));
    const QString naam = pad.mid(slash + 1);
    if (!heeftJoker(naam))
        return !BestaandBestandPad(folder, naam).isEmpty();
    QDir dir(folder);
    if (!dir.exists())
        return false;
    dir.setNameFilters({patroonVan(naam)});
    return !dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty();
}

bool FolderExists(const QString& pad)
{
    const QString p = normaal(pad.trimmed());
    return !p.isEmpty() && QFileInfo(p).isDir();
}

bool FolderExistsAPI(const QString& pad) { return FolderExists(StripTrailingBackslash(pad)); }

int CountFiles(const QString& patroonIn)
{
    const QString pad = normaal(patroonIn.trimmed());
    const qsizetype slash = pad.lastIndexOf(u'/');
    QDir dir(slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : pad.left(slash)));
    const QString naam = pad.mid(slash + 1);
    if (!dir.exists() || naam.isEmpty())
        return 0;
    dir.setNameFilters({patroonVan(naam)});
    dir.setFilter(QDir::Files);
    return int(dir.entryList().size());
}

QString StripTrailingBackslash(const QString& pad)
{
    QString p = pad.trimmed();
    // The size test keeps the root "/" whole. Just one separator goes: "a//" becomes "a/".
    if (p.endsWith(u'\\') || (p.endsWith(u'/') && p.size() > 1))
        p.chop(1);
    return p;
}

bool SchrijfBestandVeilig(const QString& pad, const QByteArray& inhoud, QString* fout)
{
    // The tests below stop at the first failure, so commit() is reached only once the whole
    // content is written and flushed. Without a commit the destructor of f drops the temporary
    // file.
    QSaveFile f(pad);
    // The explicit flush matters: a write error in the flush that commit() makes itself
    // (a full disk) is not reported by commit, which would rename a cut-off file into place.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size() || !f.flush() || !f.commit()) {
        if (fout)
            *fout = f.errorString();
        return false;
    }
    return true;
}

void clsFileFind::setFilePath(const QString& folder)
{
    filePath_ = folder;
    if (!filePath_.endsWith(u'/') && !filePath_.endsWith(u'\\'))
        filePath_ += u'/';
}

void clsFileFind::SearchStart()
{
    result_.clear();
    searching_ = true;
    Voortgangspomp pomp;
    // SearchFolder dereferences pomp_, which points at a local of this call, so it may run only
    // from here.
    pomp_ = &pomp;
    SearchFolder(filePath_, fileName_, recursive_);
    pomp_ = nullptr;
    searching_ = false;
    stop_ = false;
}

void clsFileFind::SearchStop()
{
    // A stop outside a search must be dropped: SearchStart clears stop_ at its end, not at its
    // start, so a leftover one would end the next search at its first folder.
    if (searching_)
        stop_ = true;
}

// Names are joined to `folder` as given, so the results keep the caller's separators; only the
// QDir gets the normalised form. SearchUpdated comes once for a folder with matches; a stop
// halfway leaves the names found so far in result_ without that signal.
void clsFileFind::SearchFolder(const QString& folder, const QString& patroon, bool recursief)
{
    // The signal hands out a changeable reference; the copy keeps a handler's edits away from the
    // folder being searched.
    QString cur = folder;
    emit DirChanged(cur);
    (*pomp_)(0);
    if (stop_)
        return;
    QDir dir(normaal(folder));
    if (recursief) {
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
            if (sub.startsWith(u'.'))
                continue;
            SearchFolder(folder + sub + u'/', patroon, recursief);
        }
    }
    if (!dir.exists())
        return;
    dir.setNameFilters({patroonVan(patroon)});
    const QStringList gevonden = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    if (gevonden.isEmpty())
        return;
    QStringList lijst;
    for (const QString& naam : gevonden) {
        (*pomp_)(0);
        if (stop_)
            return;
        lijst << folder + naam;
        result_ << folder + naam;
    }
    emit SearchUpdated(lijst);
}

QString MetSlash(QString pad)
{
    pad.replace(u'\\', u'/');
    if (!pad.isEmpty() && !pad.endsWith(u'/'))
        pad += u'/';
    return pad;
}

bool IsGevuldeJaarrapportWerkmap(const QString& naam)
{
    // For "jaar-A.xlsx" the last dot is at 6: the extension is "xlsx" and the rest, "jaar-A", ends
    // in the mark. A name without a dot, or with its only dot in front, is refused.
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt <= 0)
        return false;
    const QString extensie = naam.mid(punt + 1);
    const bool werkmap = extensie.compare(u"xlsx", Qt::CaseInsensitive) == 0
                         || extensie.compare(u"xlsm", Qt::CaseInsensitive) == 0
                         || extensie.compare(u"xls", Qt::CaseInsensitive) == 0;
    return werkmap && naam.left(punt).endsWith(JaarrapportWerkmapMerk, Qt::CaseInsensitive);
}

QString Reden(const GelezenBestand& b)
{
    switch (b.uitkomst) {
    case GelezenBestand::Uitkomst::Gelezen: return {};
    case GelezenBestand::Uitkomst::Ontbreekt: return QStringLiteral("Het bestand is niet aangetroffen.");
    case GelezenBestand::Uitkomst::GeenBestand: return GeenGewoonBestandMelding;
    case GelezenBestand::Uitkomst::TeGroot: return TeGrootBestandMelding;
    case GelezenBestand::Uitkomst::Onleesbaar: return b.fout;
    }
    return b.fout;
}

std::optional<Weigering> BestandWeigering(const QString& pad, const GelezenBestand& b)
{
    if (b.uitkomst != GelezenBestand::Uitkomst::GeenBestand && b.uitkomst != GelezenBestand::Uitkomst::TeGroot)
        return std::nullopt;
    return Weigering{Reden(b) + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(pad), ui::vbExclamation, {}};
}

std::optional<Weigering> BestandWeigeringVooraf(const QString& pad, qint64 maxBytes)
{
    using U = GelezenBestand::Uitkomst;
    GelezenBestand b;
    struct stat st {};
    // When stat fails the outcome stays at its default Ontbreekt, which BestandWeigering lets
    // pass. Gelezen only stands for "nothing to refuse" here, as no content is read. With maxBytes
    // 100, a file of 100 bytes passes and one of 101 is TeGroot.
    if (!pad.isEmpty() && ::stat(QFile::encodeName(pad).constData(), &st) == 0)
        b.uitkomst = !S_ISREG(st.st_mode) ? U::GeenBestand : maxBytes >= 0 && qint64(st.st_size) > maxBytes ? U::TeGroot : U::Gelezen;
    return BestandWeigering(pad, b);
}

GelezenBestand LeesGewoonBestand(const QString& pad, qint64 maxBytes, bool afkappen)
{
    using U = GelezenBestand::Uitkomst;
    GelezenBestand r;
    const files::GewoonBestand f = files::GewoonBestand::open(pad);
    // The error number comes in as an argument, so errno is copied before the calls in here can
    // change it.
    auto onleesbaar = [&](int fout) {
        r.uitkomst = U::Onleesbaar;
        r.fout = QString::fromLocal8Bit(std::strerror(fout));
        r.inhoud.clear();
        return r;
    };
    switch (f.uitkomst()) {
    case files::GewoonBestand::Uitkomst::Geopend: break;
    case files::GewoonBestand::Uitkomst::Ontbreekt: r.uitkomst = U::Ontbreekt; return r;
    case files::GewoonBestand::Uitkomst::GeenBestand: r.uitkomst = U::GeenBestand; return r;
    case files::GewoonBestand::Uitkomst::Onleesbaar: return onleesbaar(f.fout());
    }
    if (f.grootte() > maxBytes && !afkappen) {
        r.uitkomst = U::TeGroot;
        return r;
    }
    // The file may grow while it is read: one byte more than allowed tells.
    const qint64 grens = afkappen ? maxBytes : maxBytes + 1;
    // One byte above the reported size lets an unchanged file reach its end without a resize. For
    // 10 bytes and maxBytes 100, grens is 101 and the buffer 11: after 10 bytes there is room for
    // the read that returns 0. If 11 arrive, the buffer grows to min(101, 11 * 2 + 4096) = 101.
    r.inhoud.resize(qsizetype(qMin<qint64>(grens, qMax<qint64>(f.grootte(), 0) + 1)));
    qint64 gelezen = 0;
    for (;;) {
        if (gelezen == r.inhoud.size()) {
            if (gelezen >= grens)
                break;
            r.inhoud.resize(qsizetype(qMin<qint64>(grens, gelezen * 2 + 4096)));
        }
        const ssize_t n = ::read(f.fd(), r.inhoud.data() + gelezen, size_t(r.inhoud.size() - gelezen));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return onleesbaar(errno);
        }
        if (n == 0)
            break;
        gelezen += n;
    }
    r.inhoud.resize(qsizetype(gelezen));
    if (!afkappen && gelezen > maxBytes) {
        r.inhoud.clear();
        r.uitkomst = U::TeGroot;
        return r;
    }
    r.uitkomst = U::Gelezen;
    return r;
}

} // namespace tv::common
