#include "relations/BetaalbestandPlaatsen.h"

#include "common/Foutafhandeling.h"
#include "platform/db/Claimant.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/files/Systeemfout.h"
#include "platform/files/Tijdelijk.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::relations {

using db::Value;

namespace {

const QString Tabel = QStringLiteral("BetaalbestandInBehandeling");

QByteArray naam(const QString& pad) { return QFile::encodeName(pad); }

QString jaarMap(db::Database& db) { return QFileInfo(db.path()).absolutePath(); }

QString regels(const QStringList& l) { return l.join(u'\n'); }
QStringList uitRegels(const QString& t) { return t.split(u'\n', Qt::SkipEmptyParts); }

QString rijen(const std::vector<std::int64_t>& posten)
{
    QStringList l;
    for (std::int64_t r : posten)
        l << QString::number(r);
    return regels(l);
}

// The system's reason for a failing file operation, in the program's words.
QString foutTekst(int e) { return files::SysteemReden(e); }

// Writes the whole file at `pad` (new, never an existing one) and syncs it to the disk; the
// system's reason when it fails, the file then removed.
QString schrijfGesynchroniseerd(const QString& pad, const QByteArray& inhoud)
{
    const int fd = ::open(naam(pad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return foutTekst(errno);
    qsizetype klaar = 0;
    QString fout;
    while (klaar < inhoud.size()) {
        const ssize_t n = ::write(fd, inhoud.constData() + klaar, size_t(inhoud.size() - klaar));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fout = foutTekst(n < 0 ? errno : ENOSPC);
            break;
        }
        klaar += n;
    }
    if (fout.isEmpty() && ::fsync(fd) != 0)
        fout = foutTekst(errno);
    if (::close(fd) != 0 && fout.isEmpty())
        fout = foutTekst(errno);
    if (!fout.isEmpty())
        ::unlink(naam(pad).constData());
    return fout;
}

// Syncs the folder's entries (a rename in it) to the disk, where the system allows it.
void synchroniseerMap(const QString& map)
{
    const int fd = ::open(naam(map).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temporary file under its final name, never over another file: 0, EEXIST when a file
// has that name, or the system's error. A file system without a rename that refuses an
// existing name gets a second link, and then the temporary name goes.
int plaatsZonderVervangen(const QString& van, const QString& naar)
{
    if (::renameat2(AT_FDCWD, naam(van).constData(), AT_FDCWD, naam(naar).constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    if (::link(naam(van).constData(), naam(naar).constData()) != 0)
        return errno;
    ::unlink(naam(van).constData());
    return 0;
}

// True when both names are one file (a second link made, the first not yet gone).
bool zelfdeBestand(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(naam(a).constData(), &sa) == 0 && ::stat(naam(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The first name of the series (or the fixed name) that no entry of the folder has; nothing
// when a fixed name is taken.
std::optional<QString> eersteVrijeNaam(const QString& map, QString naam)
{
    for (;;) {
        const QFileInfo f(QDir(map).filePath(naam));
        if (!f.exists() && !f.isSymLink())
            return naam;
        const std::optional<QString> volgende = VolgendeInReeks(naam);
        if (!volgende)
            return std::nullopt;
        naam = *volgende;
    }
}

void verwijderRij(db::Database& db, const QString& token)
{
    db.execute(QStringLiteral("DELETE FROM BetaalbestandInBehandeling WHERE Claimant = ?"), {Value(token)});
}

// Undoes the marks of a batch and removes its row, in one transaction.
void maakOngedaan(db::Database& db, const QString& token, const QStringList& posten, const QStringList& eerste)
{
    db::Transaction t(db);
    for (const QString& r : posten)
        db.execute(QStringLiteral("UPDATE OpenstaandePosten SET IncassoBetalingFlag = ? WHERE rowid = ?"),
                   {Value(false), Value(std::int64_t(r.toLongLong()))});
    for (const QString& relnr : eerste)
        db.execute(QStringLiteral("UPDATE RelatieGegevens SET MandaatSoort = 'FRST' WHERE relnr = ?"), {Value(relnr)});
    verwijderRij(db, token);
    t.commit();
}

PlaatsUitslag databasefout(const std::exception& e)
{
    return {common::IsBezet(&e) ? PlaatsUitslag::Soort::Bezet : PlaatsUitslag::Soort::Databasefout, {}, {}};
}

// The temporary file of the row `token` in place under `bestand` or the next free name of its
// series, the row told of each new name first: 0 with `bestand` the name it got, EEXIST when a
// fixed name is taken, or the system's error. Throws when the row cannot be told.
int plaats(db::Database& db, const QString& token, const QString& map, const QString& tijdelijk, QString& bestand,
           const std::function<void()>& meld)
{
    for (;;) {
        if (meld)
            meld();
        const int r = plaatsZonderVervangen(tijdelijk, QDir(map).filePath(bestand));
        if (r != EEXIST)
            return r;
        const std::optional<QString> volgende = VolgendeInReeks(bestand);
        if (!volgende)
            return EEXIST;
        db.execute(QStringLiteral("UPDATE BetaalbestandInBehandeling SET Bestand = ? WHERE Claimant = ?"),
                   {Value(*volgende), Value(token)});
        bestand = *volgende;
    }
}

} // namespace

QString GeenNieuwBestandIn(const QString& map)
{
    // What an earlier check left when it was killed between making its file and removing it:
    // the named files of processes that are gone, and those of earlier versions of the program
    // (".tresvana-proef-<uuid>.tmp", made and removed at once by a check, so never in use for
    // longer than that).
    files::RuimAchtergeblevenOp(map);
    static const QRegularExpression oudeProef(QStringLiteral("^\\.tresvana-proef-[0-9a-f]{32}\\.tmp$"));
    for (const QString& n : QDir(map).entryList({QStringLiteral(".tresvana-proef-*.tmp")},
                                                QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot))
        if (oudeProef.match(n).hasMatch())
            ::unlink(naam(QDir(map).filePath(n)).constData());
    // A file without a name in the folder: the system makes it where a named one would go, with
    // the same rights asked, and it cannot outlive this process, however it ends.
    const QByteArray m = naam(map);
    int fd = ::open(m.constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    // A file system without such files (NFS, SMB and most FUSE file systems answer EOPNOTSUPP,
    // a kernel without them EISDIR): a named one, of the form the next check removes when this
    // process is killed before it does.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return foutTekst(errno);
    QByteArray proef = files::TijdelijkSjabloon(QDir(map).filePath(QStringLiteral("tresvana-proef")));
    fd = ::mkostemp(proef.data(), O_CLOEXEC);
    if (fd < 0)
        return foutTekst(errno);
    ::close(fd);
    ::unlink(proef.constData());
    return {};
}

QString BestandStaatInTekst(const QString& pad)
{
    const QFileInfo f(pad);
    return QStringLiteral("Het bestand %1 staat in de map %2.")
        .arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath()));
}

QString RijenLijst(const std::vector<std::int64_t>& rijen)
{
    QString lijst;
    lijst.reserve(qsizetype(rijen.size()) * 8 + 2);
    lijst += u'[';
    for (std::int64_t r : rijen) {
        if (lijst.size() > 1)
            lijst += u',';
        lijst += QString::number(r);
    }
    return lijst + u']';
}

bool MarkeerGeexporteerd(db::Database& db, const std::vector<std::int64_t>& rijen)
{
    // Every row in one statement; each must be there and not marked yet.
    std::vector<std::int64_t> verschillend = rijen;
    std::sort(verschillend.begin(), verschillend.end());
    verschillend.erase(std::unique(verschillend.begin(), verschillend.end()), verschillend.end());
    const int gemarkeerd = db.execute(QStringLiteral("UPDATE OpenstaandePosten SET IncassoBetalingFlag = ? WHERE rowid IN"
                                                     " (SELECT value FROM json_each(?)) AND IFNULL(IncassoBetalingFlag, 0) = 0"),
                                      {Value(true), Value(RijenLijst(verschillend))});
    return gemarkeerd == int(verschillend.size());
}

QString TijdelijkeBetaalbestandNaam(const QString& naam, const QString& token)
{
    return u'.' + naam + u'.' + token + QStringLiteral(".tmp");
}

std::optional<QString> VolgendeInReeks(const QString& naam)
{
    static const QRegularExpression reeks(QStringLiteral("^(.+-)([0-9]{1,9})(\\.xml)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = reeks.match(naam);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1) + QString::number(m.captured(2).toLongLong() + 1) + m.captured(3);
}

PlaatsUitslag PlaatsBetaalbestand(db::Database& db, const TePlaatsenBestand& b, const std::function<void(const QString&)>& stap)
{
    using S = PlaatsUitslag::Soort;
    auto meld = [&](const char* s) {
        if (stap)
            stap(QString::fromLatin1(s));
    };
    // 0. A name no file in the folder has.
    const std::optional<QString> vrij = eersteVrijeNaam(b.map, b.naam);
    if (!vrij)
        return {S::Bestaat, {}, QDir(b.map).filePath(b.naam)};
    QString bestand = *vrij;
    const auto claim = db::Claimant::neem(jaarMap(db), BetaalbestandClaimSoort);
    if (!claim)
        return {S::Schrijffout, QStringLiteral("de administratiemap kan niet worden beschreven"), QDir(b.map).filePath(bestand)};
    const QString token = claim->token();
    const QString tijdelijk = QDir(b.map).filePath(TijdelijkeBetaalbestandNaam(b.naam, token));

    // 1. The row that tells a later open what this export was doing.
    try {
        db::Transaction t(db);
        db.execute(QStringLiteral("INSERT INTO BetaalbestandInBehandeling (Claimant, Map, Bestand, Tijdelijk, Stap,"
                                  " Posten, Eerste, Opruimen) VALUES (?, ?, ?, ?, 0, ?, ?, '')"),
                   {Value(token), Value(b.map), Value(bestand), Value(TijdelijkeBetaalbestandNaam(b.naam, token)),
                    Value(rijen(b.posten)), Value(regels(b.eersteIncasso))});
        t.commit();
    } catch (const std::exception& e) {
        return databasefout(e);
    }
    // Back to nothing: the temporary file and the row go (a row left is settled at the next open).
    auto terug = [&] {
        QFile::remove(tijdelijk);
        try {
            verwijderRij(db, token);
        } catch (const std::exception&) {
        }
    };

    // 2. The whole file under its temporary name.
    meld("tijdelijk");
    if (const QString fout = schrijfGesynchroniseerd(tijdelijk, b.inhoud); !fout.isEmpty()) {
        terug();
        return {S::Schrijffout, fout, QDir(b.map).filePath(bestand)};
    }

    // 3. The marks, and the row's word that the file is whole.
    try {
        db::Transaction t(db);
        if (!MarkeerGeexporteerd(db, b.posten)) {
            t.rollback();
            terug();
            return {S::IntussenGeexporteerd, {}, {}};
        }
        for (const QString& relnr : b.eersteIncasso)
            db.execute(QStringLiteral("UPDATE RelatieGegevens SET MandaatSoort = 'RCUR' WHERE relnr = ?"), {Value(relnr)});
        if (b.metMarkering)
            b.metMarkering(db);
        db.execute(QStringLiteral("UPDATE BetaalbestandInBehandeling SET Stap = 1 WHERE Claimant = ?"), {Value(token)});
        t.commit();
    } catch (const std::exception& e) {
        terug();
        return databasefout(e);
    }

    // 4. The file in its place, replacing nothing.
    int r = 0;
    std::optional<PlaatsUitslag> dbFout;
    try {
        r = plaats(db, token, b.map, tijdelijk, bestand, [&] { meld("hernoemen"); });
    } catch (const std::exception& e) {
        dbFout = databasefout(e); // the next name could not be told: nothing is put in place
        r = -1;
    }
    if (r != 0) {
        QStringList posten;
        for (std::int64_t rij : b.posten)
            posten << QString::number(rij);
        try {
            maakOngedaan(db, token, posten, b.eersteIncasso);
            QFile::remove(tijdelijk);
        } catch (const std::exception&) {
            // The row stays at Stap 1 with the temporary file: the next open puts it in place
            // or undoes the marks.
        }
        if (dbFout)
            return *dbFout;
        if (r == EEXIST)
            return {S::Bestaat, {}, QDir(b.map).filePath(bestand)};
        return {S::Schrijffout, foutTekst(r), QDir(b.map).filePath(bestand)};
    }
    synchroniseerMap(b.map);

    // 5. The row.
    try {
        verwijderRij(db, token);
    } catch (const std::exception&) {
        // The file is in place and the items are marked; the next open removes the row.
    }
    return {S::Geplaatst, {}, QDir(b.map).filePath(bestand)};
}

QStringList HerstelBetaalbestanden(db::Database& db)
{
    QStringList meldingen;
    if (!db.hasTable(Tabel))
        return meldingen;
    struct Rij {
        QString token, map, bestand, tijdelijk;
        int stap = 0;
        QStringList posten, eerste;
    };
    std::vector<Rij> rijen;
    try {
        auto q = db.query(QStringLiteral("SELECT Claimant, Map, Bestand, Tijdelijk, Stap, Posten, Eerste"
                                         " FROM BetaalbestandInBehandeling"));
        while (q.next())
            rijen.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             int(q.integer(4)), uitRegels(q.value(5).toString()), uitRegels(q.value(6).toString())});
    } catch (const std::exception&) {
        return meldingen; // left for the next open
    }
    const QString jaar = jaarMap(db);
    for (Rij& r : rijen) {
        if (db::Claimant::leeft(jaar, BetaalbestandClaimSoort, r.token))
            continue; // still on its way in a running program
        if (!QFileInfo(r.map).isDir())
            continue; // the medium is not there: settled at a later open
        // Only names of the program's own making are ever removed or renamed: its hidden
        // temporary name and a plain name in the folder.
        if (r.bestand.contains(u'/') || r.tijdelijk.contains(u'/') || !r.tijdelijk.startsWith(u'.') ||
            !r.tijdelijk.endsWith(u'.' + r.token + QStringLiteral(".tmp")))
            continue;
        const QString tijdelijk = QDir(r.map).filePath(r.tijdelijk);
        try {
            if (r.stap == 0) {
                QFile::remove(tijdelijk);
                verwijderRij(db, r.token);
                continue;
            }
            bool geplaatst = false;
            if (QFileInfo::exists(tijdelijk)) {
                if (zelfdeBestand(tijdelijk, QDir(r.map).filePath(r.bestand))) {
                    // A second link made, the temporary name not yet gone: the file is in place.
                    QFile::remove(tijdelijk);
                    geplaatst = true;
                } else {
                    geplaatst = plaats(db, r.token, r.map, tijdelijk, r.bestand, {}) == 0;
                }
            } else {
                geplaatst = QFileInfo(QDir(r.map).filePath(r.bestand)).isFile();
            }
            const QString waar = QDir::toNativeSeparators(QDir(r.map).filePath(r.bestand));
            if (geplaatst) {
                synchroniseerMap(r.map);
                verwijderRij(db, r.token);
                meldingen << QStringLiteral("Een onderbroken export is voltooid: het bestand %1 staat klaar en de posten "
                                            "zijn als geëxporteerd gemarkeerd.")
                                 .arg(waar);
            } else {
                maakOngedaan(db, r.token, r.posten, r.eerste);
                QFile::remove(tijdelijk);
                meldingen << QStringLiteral("Een onderbroken export naar %1 is ongedaan gemaakt: de posten kunnen "
                                            "opnieuw worden geselecteerd.")
                                 .arg(waar);
            }
        } catch (const std::exception&) {
            // Left for the next open.
        }
    }
    return meldingen;
}

} // namespace tv::relations
