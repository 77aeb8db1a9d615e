#include "relations/BetaalbestandPlaatsen.h"

#include "common/Foutafhandeling.h"
#include "platform/db/Claimant.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

// Writes the whole file at `pad` (new, never an existing one) and syncs it to the disk; the
// system's reason when it fails, the file then removed.
QString schrijfGesynchroniseerd(const QString& pad, const QByteArray& inhoud)
{
    const int fd = ::open(naam(pad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    qsizetype klaar = 0;
    QString fout;
    while (klaar < inhoud.size()) {
        const ssize_t n = ::write(fd, inhoud.constData() + klaar, size_t(inhoud.size() - klaar));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fout = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            break;
        }
        klaar += n;
    }
    if (fout.isEmpty() && ::fsync(fd) != 0)
        fout = QString::fromLocal8Bit(std::strerror(errno));
    if (::close(fd) != 0 && fout.isEmpty())
        fout = QString::fromLocal8Bit(std::strerror(errno));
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

// The final name over an existing file in one step; the system's reason when it fails.
QString hernoem(const QString& van, const QString& naar)
{
    if (::rename(naam(van).constData(), naam(naar).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

void ruimEerderOp(const QString& map, const QStringList& eerder, const QString& nieuw)
{
    for (const QString& n : eerder)
        if (n != nieuw)
            QFile::remove(QDir(map).filePath(n));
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
    return {common::IsBezet(&e) ? PlaatsUitslag::Soort::Bezet : PlaatsUitslag::Soort::Databasefout, {}};
}

} // namespace

QString BestandStaatInTekst(const QString& pad)
{
    const QFileInfo f(pad);
    return QStringLiteral("Het bestand %1 staat in de map %2.")
        .arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath()));
}

bool MarkeerGeexporteerd(db::Database& db, const std::vector<std::int64_t>& rijen)
{
    for (std::int64_t r : rijen) {
        const int gemarkeerd = db.execute(QStringLiteral("UPDATE OpenstaandePosten SET IncassoBetalingFlag = ?"
                                                         " WHERE rowid = ? AND IFNULL(IncassoBetalingFlag, 0) = 0"),
                                          {Value(true), Value(r)});
        if (gemarkeerd != 1)
            return false;
    }
    return true;
}

QString TijdelijkeBetaalbestandNaam(const QString& naam, const QString& token)
{
    return u'.' + naam + u'.' + token + QStringLiteral(".tmp");
}

PlaatsUitslag PlaatsBetaalbestand(db::Database& db, const TePlaatsenBestand& b, const std::function<void(const QString&)>& stap)
{
    using S = PlaatsUitslag::Soort;
    auto meld = [&](const char* s) {
        if (stap)
            stap(QString::fromLatin1(s));
    };
    const auto claim = db::Claimant::neem(jaarMap(db), BetaalbestandClaimSoort);
    if (!claim)
        return {S::Schrijffout, QStringLiteral("de administratiemap kan niet worden beschreven")};
    const QString token = claim->token();
    const QString tijdelijk = QDir(b.map).filePath(TijdelijkeBetaalbestandNaam(b.naam, token));
    const QString doel = QDir(b.map).filePath(b.naam);

    // 1. The row that tells a later open what this export was doing.
    try {
        db::Transaction t(db);
        db.execute(QStringLiteral("INSERT INTO BetaalbestandInBehandeling (Claimant, Map, Bestand, Tijdelijk, Stap,"
                                  " Posten, Eerste, Opruimen) VALUES (?, ?, ?, ?, 0, ?, ?, ?)"),
                   {Value(token), Value(b.map), Value(b.naam), Value(TijdelijkeBetaalbestandNaam(b.naam, token)),
                    Value(rijen(b.posten)), Value(regels(b.eersteIncasso)), Value(regels(b.eerder))});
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
        return {S::Schrijffout, fout};
    }

    // 3. The marks, and the row's word that the file is whole.
    try {
        db::Transaction t(db);
        if (!MarkeerGeexporteerd(db, b.posten)) {
            t.rollback();
            terug();
            return {S::IntussenGeexporteerd, {}};
        }
        for (const QString& relnr : b.eersteIncasso)
            db.execute(QStringLiteral("UPDATE RelatieGegevens SET MandaatSoort = 'RCUR' WHERE relnr = ?"), {Value(relnr)});
        db.execute(QStringLiteral("UPDATE BetaalbestandInBehandeling SET Stap = 1 WHERE Claimant = ?"), {Value(token)});
        t.commit();
    } catch (const std::exception& e) {
        terug();
        return databasefout(e);
    }

    // 4. The file in its place.
    meld("hernoemen");
    if (const QString fout = hernoem(tijdelijk, doel); !fout.isEmpty()) {
        QStringList posten;
        for (std::int64_t r : b.posten)
            posten << QString::number(r);
        try {
            maakOngedaan(db, token, posten, b.eersteIncasso);
            QFile::remove(tijdelijk);
        } catch (const std::exception&) {
            // The row stays at Stap 1 with the temporary file: the next open puts it in place
            // or undoes the marks.
        }
        return {S::Schrijffout, fout};
    }
    synchroniseerMap(b.map);

    // 5. The earlier batch's files, and the row.
    meld("opruimen");
    ruimEerderOp(b.map, b.eerder, b.naam);
    try {
        verwijderRij(db, token);
    } catch (const std::exception&) {
        // The file is in place and the items are marked; the next open removes the row.
    }
    return {S::Geplaatst, {}};
}

QStringList HerstelBetaalbestanden(db::Database& db)
{
    QStringList meldingen;
    if (!db.hasTable(Tabel))
        return meldingen;
    struct Rij {
        QString token, map, bestand, tijdelijk;
        int stap = 0;
        QStringList posten, eerste, opruimen;
    };
    std::vector<Rij> rijen;
    try {
        auto q = db.query(QStringLiteral("SELECT Claimant, Map, Bestand, Tijdelijk, Stap, Posten, Eerste, Opruimen"
                                         " FROM BetaalbestandInBehandeling"));
        while (q.next())
            rijen.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             int(q.integer(4)), uitRegels(q.value(5).toString()), uitRegels(q.value(6).toString()),
                             uitRegels(q.value(7).toString())});
    } catch (const std::exception&) {
        return meldingen; // left for the next open
    }
    const QString jaar = jaarMap(db);
    for (const Rij& r : rijen) {
        if (db::Claimant::leeft(jaar, BetaalbestandClaimSoort, r.token))
            continue; // still on its way in a running program
        if (!QFileInfo(r.map).isDir())
            continue; // the medium is not there: settled at a later open
        // Only a name of the program's own making is ever removed or renamed.
        if (r.tijdelijk != TijdelijkeBetaalbestandNaam(r.bestand, r.token) || r.bestand.contains(u'/'))
            continue;
        const QString tijdelijk = QDir(r.map).filePath(r.tijdelijk);
        const QString doel = QDir(r.map).filePath(r.bestand);
        const QString waar = QDir::toNativeSeparators(doel);
        try {
            if (r.stap == 0) {
                QFile::remove(tijdelijk);
                verwijderRij(db, r.token);
                continue;
            }
            const bool tijdelijkDaar = QFileInfo::exists(tijdelijk);
            if ((tijdelijkDaar && hernoem(tijdelijk, doel).isEmpty()) || (!tijdelijkDaar && QFileInfo(doel).isFile())) {
                synchroniseerMap(r.map);
                ruimEerderOp(r.map, r.opruimen, r.bestand);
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
