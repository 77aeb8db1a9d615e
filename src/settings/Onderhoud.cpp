/*
 * Compacts the databases of an administration, packs its files into a backup archive, and keeps a
 * small record of the last backup. Compaction and backup follow the same frame: close the
 * session's database, claim the year through InGebruikElders, do the long work on a worker thread,
 * and reopen with HeropenAdministratie before returning. Compaction first makes and checks a copy
 * of each chosen database and only then renames the copies over the originals. The backup leaves
 * such copies out by deriving their names with the same CompactKopieNaam. The remaining functions
 * supply file names, descriptions and error texts.
 */
#include "settings/Onderhoud.h"

#include "common/Aanwezigheid.h"
#include "common/Achterblijvers.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/Scramble.h"
#include "common/SessieKern.h"
#include "common/Voortgang.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Claimant.h"
#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Recordset.h"
#include "platform/files/Systeemfout.h"
#include "platform/ui/Ui.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QSysInfo>
#include <QtCore/QTemporaryFile>
#include <QtWidgets/QApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/Bestand.h"

namespace tv::settings {

using namespace tv::common;

using namespace ui;

namespace {

// Forces a file's data to disk as a best effort: a failure to open or sync is ignored. Opening
// read-only is enough for fsync and also works on a folder, which is how the renames of a
// compaction are made durable.
void syncBestand(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Beeping needs a full QApplication. With only a core application, or none, the cast gives null
// and nothing happens.
void piep()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

} // namespace

// ---------------------------------------------------------------- shared

bool InGebruikElders(Session& s, const QString& map, const QString& slotregel, QWidget* parent)
{
    // More than a question: an empty answer means the year is now held by this session. Callers
    // therefore close their own database first and reopen it afterwards, also when this function
    // returns true.
    const std::vector<db::Aanwezige> wie = s.HoudJaarAlleen(map);
    if (wie.empty())
        return false;
    s.MsgBox(QStringLiteral("Deze administratie is nog door een of meerdere computers in gebruik.") + CrLf +
                 InGebruikBijTekst(wie) + CrLf + QStringLiteral("Sluit alle connecties af en probeer opnieuw.") + CrLf +
                 CrLf + slotregel,
             vbInformation, {}, parent);
    return true;
}

// Both callers end through this function. It shows its own message on failure, so they need not
// report a failed reopening again.
bool HeropenAdministratie(Session& s, QWidget* parent)
{
    if (s.OpenAdministratieDatabase())
        return true;
    s.MsgBox(QStringLiteral("De database van deze administratie kon niet worden geopend.") + CrLf + CrLf + s.DatabaseFout,
             vbCritical, {}, parent);
    return false;
}

// ---------------------------------------------------------------- compaction

QStringList CompactDatabaseNamen(const Session& s)
{
    QStringList namen;
    const QDir data(MetSlash(s.RootPad) + QStringLiteral("Data/"));
    // Any name containing ".mdb" is listed, not only those ending in it. The names are returned in
    // capitals and may differ from the spelling on disk, which CompactDatabaseX looks up again.
    for (const QString& n : data.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (n.toLower().contains(QStringLiteral(".mdb")))
            namen << n.toUpper().trimmed();
    return namen;
}

// Works in three rounds: clear old copies, make and check every new copy, then swap them in. A bad
// copy of the last database thus still leaves the first one untouched. True means that all were
// replaced and the administration is open again.
bool CompactDatabaseX(Session& s, const QStringList& gekozen, const FoutHaak& haak, QWidget* parent,
                      const zip::Voortgang& voortgang)
{
    // The session's own connection has to be gone before the year is claimed and before the file
    // beneath it is replaced.
    s.CloseAdministratieDatabase();
    const QString map = MetSlash(s.DataPad);
    if (InGebruikElders(s, map, QStringLiteral("Op dit moment kunt u de database niet comprimeren."), parent)) {
        HeropenAdministratie(s, parent);
        return false;
    }
    // The year is held alone until the database is reopened: another program's open then sees
    // the year in use and leaves the copies alone, as it leaves those of a run cut off.

    struct Werk {
        QString origineel; // the name on disk
        QString kopie;     // the copy's full path
    };
    // Lists the copies this run is responsible for; `mislukt` deletes exactly these.
    std::vector<Werk> werk;
    // The shared way out after a failure: removes the copies, shows the reason, reopens the
    // administration and returns false, so callers can write `return mislukt(...)`. Number 0 means
    // there is no error number, and that line of the message is left out.
    auto mislukt = [&](long nummer, const QString& omschrijving) {
        for (const Werk& w : werk)
            QFile::remove(w.kopie);
        QString tekst = QStringLiteral("Herstel NIET succesvol!") + u'\r';
        if (nummer != 0)
            tekst += QStringLiteral("Foutnummer: ") + QString::number(nummer) + u'\r';
        tekst += omschrijving;
        s.MsgBox(tekst, vbOKOnly, ProductNaam, parent);
        HeropenAdministratie(s, parent);
        return false;
    };

    // Copies left over from an interrupted run, of every database of the folder (the run that
    // left one may have had another choice).
    QStringList databases = gekozen;
    for (const QString& n : QDir(map).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (n.toLower().endsWith(QStringLiteral(".mdb")))
            databases << n;
    for (const QString& n : databases) {
        // The old copy has to go because the new one is written under the same name; if it cannot
        // be removed, the run stops before any work is done. A database that is in the list twice
        // does no harm, as the second time no copy is found.
        const QString oud = BestaandBestandNaam(map, CompactKopieNaam(n));
        if (!oud.isEmpty() && !QFile::remove(map + oud))
            return mislukt(0, QStringLiteral("De achtergebleven kopie %1 kon niet worden verwijderd.").arg(oud));
    }

    // Every chosen file is compacted and its copy checked before any database is replaced.
    // Both run on a worker thread with connections of its own, while the window keeps painting:
    // the copy's growth against the database's size is the progress of the copy, which takes
    // the first half of each database's share of the bar; the statistics and the check the rest.
    for (int nr = 0; nr < int(gekozen.size()); ++nr) {
        const QString& n = gekozen[nr];
        // The chosen name may be in capitals; from here on the spelling on disk is used, so that
        // the rename hits the existing file.
        const QString origineel = BestaandBestandNaam(map, n);
        if (origineel.isEmpty())
            return mislukt(0, QStringLiteral("Het bestand %1 is niet aangetroffen in de map van de administratie.").arg(n));
        const QString kopie = map + CompactKopieNaam(n);
        // `deel` is the percentage within this database, and the last argument the percentage over
        // all of them. Halfway through the second of four databases that is (100 + 50) / 4 = 37,
        // rounded down.
        auto stand = [&](int deel) {
            if (voortgang)
                voortgang(origineel, deel, (nr * 100 + deel) / int(gekozen.size()));
        };
        try {
            if (haak)
                haak(QStringLiteral("kopie"), origineel);
            // Registered before the copying starts, so that a copy broken off halfway is also
            // removed by `mislukt`.
            werk.push_back({origineel, kopie});
            // At least 1, since the size is a divisor below and would be 0 for an empty file.
            const double grootte = double(qMax<qint64>(1, QFileInfo(map + origineel).size()));
            stand(0);
            Werkdraad draad;
            // The original is opened read-only, so making the copy cannot change it. A copy of 30
            // MB so far from a database of 100 MB shows as 30 * 50 / 100 = 15. The limit of 49
            // keeps the bar below the halfway mark until the copy is really finished, even if it
            // grows larger than the original.
            draad.draai([&] { db::Database::open(map + origineel, db::Database::Mode::ReadOnly)->vacuumInto(kopie); }, {},
                        [&] { stand(int(qMin(49.0, double(QFileInfo(kopie).size()) * 50 / grootte))); });
            stand(50);
            // The compacted copy gets fresh statistics of every table, then is checked; neither
            // tells how far it is.
            if (voortgang)
                voortgang(origineel, DeelControle, (nr * 100 + 50) / int(gekozen.size()));
            // Starts as false, so only a check that ran and passed lets the copy through.
            bool inOrde = false;
            draad.draai([&] {
                if (haak)
                    haak(QStringLiteral("controle"), origineel);
                {
                    // The inner block closes this connection before syncBestand runs, so whatever
                    // closing still writes to the copy is synced too.
                    auto k = db::Database::open(kopie);
                    k->updateStatistics(true);
                    inOrde = k->integrityOk();
                }
                // The contents must be on disk before the rename; otherwise a power failure could
                // leave the database's name pointing at an incomplete file.
                syncBestand(kopie);
            });
            stand(100);
            if (!inOrde)
                return mislukt(0, QStringLiteral("De gecomprimeerde kopie van %1 is niet in orde; de database is niet vervangen.")
                                      .arg(origineel));
        } catch (const db::DbError& e) {
            // A database error brings its own number into the message; other exceptions pass 0 and
            // show only their text.
            return mislukt(e.code(), e.message());
        } catch (const std::exception& e) {
            return mislukt(0, QString::fromLocal8Bit(e.what()));
        }
    }

    // Each copy takes its database's name in one step; the database stays until then.
    for (size_t i = 0; i < werk.size(); ++i) {
        const Werk& w = werk[i];
        int fout = 0;
        try {
            if (haak)
                haak(QStringLiteral("wissel"), w.origineel);
            // The copy lies in the same folder as the database, so the rename stays within one
            // file system and replaces the old file in one step. At no moment is the name without
            // a file.
            if (::rename(QFile::encodeName(w.kopie).constData(), QFile::encodeName(map + w.origineel).constData()) != 0)
                fout = errno;
        } catch (const std::exception&) {
            // An exception carries no errno, so a general input/output error stands in for it and
            // the failure takes the same route as a refused rename.
            fout = EIO;
        }
        if (fout != 0) {
            werk.erase(werk.begin(), werk.begin() + qsizetype(i)); // those are in place already
            return mislukt(fout, QStringLiteral("De gecomprimeerde kopie kon de plaats van %1 niet innemen (%2); de database is niet vervangen.")
                                     .arg(w.origineel, files::SysteemReden(fout)));
        }
    }
    // Syncing the folder makes the renames themselves durable; the contents of the copies were
    // synced earlier.
    syncBestand(map);

    // The success message waits for the reopening. When that fails the result is false, although
    // the databases have been replaced by then.
    const bool open = HeropenAdministratie(s, parent);
    if (open)
        s.MsgBox(QStringLiteral("De geselecteerde database(s) zijn met succes van eventuele fouten hersteld en gecomprimeerd."),
                 vbInformation, {}, parent);
    return open;
}

// ---------------------------------------------------------------- last-backup record

QString LaatsteBackupPad(const Session& s)
{
    // One record for each administration and book year: number "001" with year "2024" gives
    // "log/lastbackup.0012024" under the root folder.
    return MetSlash(s.RootPad) + QStringLiteral("log/lastbackup.") + s.HuidigAdminNr + s.HuidigBoekjaar;
}

// Reads back the lines of WriteLaatsteBackup by position: date, time, user with computer, and
// archive path. A line that is missing leaves the "no data known" text in its field, so an absent
// or shortened file still gives a complete answer.
LaatsteBackupTekst ShowLaatsteBackup(const Session& s)
{
    const QString geen = QStringLiteral("(geen gegevens bekend)");
    LaatsteBackupTekst t{geen, geen, geen};
    QFile f(LaatsteBackupPad(s));
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QList<QByteArray> regels = f.readAll().split('\n');
    auto regel = [&](int i, QString& naar) {
        if (i >= regels.size())
            return false;
        QByteArray r = regels[i];
        if (r.endsWith('\r'))
            r.chop(1);
        // Each line is written with a line end, so splitting four lines gives five pieces, the
        // last one empty. That piece is not a line; an empty piece in the middle does count as
        // one.
        if (i == regels.size() - 1 && r.isEmpty())
            return false; // after the last line end
        naar = UnscrambleText(QString::fromLatin1(r));
        return true;
    };
    QString r;
    if (regel(0, r))
        t.datum = FormatDatum(r);
    // The time is appended to whatever the date field holds, so the date has to be handled first.
    if (regel(1, r))
        t.datum += QStringLiteral(" - ") + r;
    if (regel(2, r))
        t.door = r;
    if (regel(3, r))
        t.locatie = r;
    return t;
}

// Writes the record ShowLaatsteBackup reads, so the order of the lines and the scrambling must
// stay the same in both. The result tells whether the record was stored; MaakBackup only warns
// when it was not.
bool WriteLaatsteBackup(Session& s, const QString& archief)
{
    const QString pad = LaatsteBackupPad(s);
    QDir().mkpath(QFileInfo(pad).absolutePath());
    // The clock is read once, so date and time belong together even when the backup is recorded
    // around midnight.
    const QDateTime nu = s.klok.nu();
    QString computer = QSysInfo::machineHostName();
    if (computer.isEmpty())
        computer = QStringLiteral("-");
    const QStringList regels = {nu.toString(QStringLiteral("yyyyMMdd")), nu.toString(QStringLiteral("HH:mm:ss")),
                                s.GebruikerNaam + QStringLiteral(" / ") + computer, QDir::toNativeSeparators(archief)};
    // QSaveFile writes to a temporary file and replaces the old record at commit, so a failed
    // write leaves the previous record in place.
    QSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& r : regels)
        f.write(ScrambleText(r).toLatin1() + "\r\n");
    // Commit also fails when one of the writes above did, which is why their results are not
    // tested one by one.
    return f.commit();
}

// ---------------------------------------------------------------- backup

QString VoorgesteldeBackupNaam(Session& s)
{
    const QDate vandaag = s.klok.vandaag();
    try {
        // The number and year stored in the database go before those of the session. The two forms
        // also differ in their date: 7 March 2024 gives "(2024-03-07)" here and "(07-03-2024)" in
        // the form below.
        if (tabellen::HeeftUserGegevens(s.database())) {
            const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s.database());
            return QStringLiteral("tvData - admnr ") + u.Administratienummer + u'-' + u.Boekjaar + QStringLiteral(" (") +
                   vandaag.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(").ZIP");
        }
    } catch (const db::DbError&) {
        // no settings table open: the other form
    }
    return QStringLiteral("tvData - admnr ") + s.HuidigAdminNr + u'-' + s.HuidigBoekjaar + QStringLiteral(" (") +
           vandaag.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(").ZIP");
}

// Proves that the target can be written by really writing a small file beside it, which says more
// than permission bits do. The target itself is not touched, and the temporary file disappears
// when `t` goes out of scope.
bool TestDoelbestemming(const QString& pad)
{
    const QFileInfo fi(pad);
    if (pad.isEmpty() || fi.isDir() || !fi.absoluteDir().exists())
        return false;
    QTemporaryFile t(fi.absolutePath() + QStringLiteral("/.tvtest-XXXXXX"));
    if (!t.open())
        return false;
    const QByteArray proef = (ProductNaam + QStringLiteral(" - Kelva")).toLatin1();
    // Without the flush the bytes could still sit in Qt's buffer, and a full disk would go
    // unnoticed.
    return t.write(proef) == proef.size() && t.flush();
}

QStringList BackupBestanden(const QString& map)
{
    const QStringList alle = QDir(map).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    // The copy a compaction makes beside each database; one that is still there was left by an
    // interrupted run and is no part of the books.
    QSet<QString> kopieen;
    // Names are stored in lower case here and compared in lower case below, so a difference in
    // capitals does not let a copy slip into the backup.
    for (const QString& n : alle)
        if (n.toLower().endsWith(QStringLiteral(".mdb")))
            kopieen.insert(CompactKopieNaam(n).toLower());
    QStringList namen;
    for (const QString& n : alle) {
        const QString l = n.toLower();
        // Besides compaction copies this leaves out the presence and claim files and the working
        // files SQLite keeps beside a database; they describe a running session, not the books.
        if (db::PresenceLock::isPresenceBestand(n) || l.endsWith(QStringLiteral("-journal")) ||
            l.endsWith(QStringLiteral("-wal")) || l.endsWith(QStringLiteral("-shm")) || kopieen.contains(l) ||
            db::Claimant::isClaimBestand(n))
            continue;
        namen << n;
    }
    return namen;
}

QString BestandOmschrijving(const QString& naam)
{
    const QString l = naam.toLower();
    // The two fixed names must come before the general ".mdb" rule, which would otherwise call
    // them "Database".
    if (l == u"tresvana.mdb" || l == u"tresvanadb.mdb")
        return QStringLiteral("Administratie");
    if (l.endsWith(QStringLiteral(".dat")) || l.endsWith(QStringLiteral(".pwd")))
        return QStringLiteral("Data bestand");
    if (l.endsWith(QStringLiteral(".sel")))
        return QStringLiteral("Selectiebestand");
    if (l.endsWith(QStringLiteral(".mdb")))
        return QStringLiteral("Database");
    // A name no rule fits comes back unchanged; BestandOmschrijvingTerug recognises such a name by
    // that.
    return naam;
}

QString BestandOmschrijvingTerug(const QString& naam)
{
    // Both sides of the comparison are in lower case, so a difference can only mean that one of
    // the rules supplied a description.
    const QString kind = BestandOmschrijving(naam.toLower());
    if (kind != naam.toLower())
        return kind;
    // Other names with capitals: at the start, after a blank and after a full stop.
    QString t = naam.toLower();
    // "mijn map.txt" becomes "Mijn Map.Txt". A single last character after a blank or full stop
    // stays small: "deel b" becomes "Deel b".
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i == 0 || ((t.at(i - 1) == u' ' || t.at(i - 1) == u'.') && i + 1 < t.size()))
            t[i] = t.at(i).toUpper();
    return t;
}

// Turns a code into the text for making a backup; a code not listed, such as the 0 MaakBackup
// starts from, gives the caller's own text.
QString ZipFoutTekst(int code, const QString& eigen)
{
    switch (code) {
    case 505: return QStringLiteral("Het bestand kon niet gelezen worden.");
    case 508: return QStringLiteral("Er kon niet op de doelbestemming geschreven worden.");
    case 517: return QStringLiteral("Afgebroken door gebruiker en/of er kon niet op de doelbestemming geschreven worden.");
    default: return eigen;
    }
}

// The counterpart for restoring. It knows more codes than ZipFoutTekst, and a code not listed
// again gives the caller's own text.
QString UnzipFoutTekst(int code, const QString& eigen)
{
    switch (code) {
    case 319: return QStringLiteral("Een bestand uit de veiligheidskopie kon niet worden vervangen.");
    case 505: return QStringLiteral("Het bestand kon niet gelezen worden.");
    case 508: return QStringLiteral("Er kon niet op de doelbestemming geschreven worden.");
    case 517: return QStringLiteral("Afgebroken door de gebruiker en/of er kon niet op de doelbestemming geschreven worden.");
    case 518: return QStringLiteral("Afgebroken door de gebruiker.");
    case 527:
        return QStringLiteral("De veiligheidskopie bevat CRC en/of lees fouten in een of meer bestanden.") + CrLf +
               QStringLiteral("Deze veiligheidskopie is niet volledig teruggezet!");
    default: return eigen;
    }
}

// Returns true once the archive has been written, even when recording the backup fails afterwards.
// The database is closed while the files are read, and each return goes through `einde`, which
// opens it again.
bool MaakBackup(Session& s, const QString& doel, const zip::Voortgang& voortgang, QWidget* parent)
{
    s.CloseAdministratieDatabase();
    const QString map = MetSlash(s.DataPad);
    auto einde = [&](bool ok) {
        HeropenAdministratie(s, parent);
        return ok;
    };
    if (InGebruikElders(s, map, QStringLiteral("Op dit moment kunt u geen backup maken."), parent))
        return einde(false);

    // The target's folder must be reachable.
    const QFileInfo doelInfo(doel);
    // Tested again after every Retry, so the user can attach a drive or restore a connection in
    // the meantime; any other answer ends the backup.
    while (!QDir(doelInfo.absolutePath()).exists() || !QFileInfo(doelInfo.absolutePath()).isWritable()) {
        if (s.MsgBox(QStringLiteral("Er is een fout opgetreden tijdens het benaderen van ") +
                         QDir::toNativeSeparators(doelInfo.absolutePath()),
                     vbRetryCancel | vbExclamation, {}, parent) != vbRetry)
            return einde(false);
    }

    std::vector<zip::Invoer> invoer;
    for (const QString& n : BackupBestanden(map)) {
        // Without this, an archive from an earlier backup in the year folder would be packed into
        // the new archive of the same name.
        if (QFileInfo(map + n) == doelInfo)
            continue; // the archive itself when it is kept in the year folder
        invoer.push_back({n, map + n});
    }
    // The archive is packed on a worker thread; the window keeps painting and its bars follow.
    zip::Resultaat r;
    Werkdraad werk;
    // The answer of `meld` is handed back to the packer, so progress reports and a request to stop
    // travel over the same call.
    werk.draai([&] { r = zip::ZipArchive::write(doel, invoer, [&](const QString& n, int pb, int pt) { return werk.meld(n, pb, pt); }); },
               voortgang);
    const bool afgebroken = werk.gestopt();
    if (r.ok()) {
        s.MsgBox(QStringLiteral("Het comprimeren en plaatsen van het veiligheidsbestand is voltooid"), vbInformation, {}, parent);
        // The archive is complete by now, so a failure here gives a warning and not a failed
        // backup.
        if (!WriteLaatsteBackup(s, doel))
            s.MsgBox(QStringLiteral("De gegevens van deze backup konden niet worden vastgelegd in ") +
                         QDir::toNativeSeparators(LaatsteBackupPad(s)) + u'.',
                     vbExclamation, {}, parent);
        return einde(true);
    }
    // Only an abort the user asked for gets the mild message. An abort without such a request
    // continues below as code 517, with a beep and a warning.
    if (r.fout == zip::Fout::Afgebroken && afgebroken) {
        s.MsgBox(QStringLiteral("Het aanmaken van het veiligheidsbestand is voortijdig afgebroken."), vbInformation, {}, parent);
        return einde(false);
    }
    int code = 0;
    switch (r.fout) {
    case zip::Fout::BronOnleesbaar: code = 505; break;
    case zip::Fout::DoelOnschrijfbaar: code = 508; break;
    case zip::Fout::Afgebroken: code = 517; break;
    default: break;
    }
    // Builds the message in steps: the text for the code, then the file that could not be read,
    // then the system's reason. A full disk replaces all of that with its own text.
    QString tekst = ZipFoutTekst(code, QStringLiteral("Er is een fout opgetreden bij het maken van het veiligheidsbestand: ") + r.tekst);
    if (code == 505 && !r.naam.isEmpty())
        tekst += CrLf + r.naam;
    // What the system said of the target: a full disk in its own words, another refusal with
    // its reason.
    if (files::IsVolFout(r.systeemFout))
        tekst = SchijfVolTekst(QStringLiteral("Het veiligheidsbestand is niet gemaakt."));
    else if (r.systeemFout != 0)
        tekst += CrLf + QStringLiteral("Reden: ") + files::SysteemReden(r.systeemFout) + u'.';
    piep();
    s.MsgBox(tekst, vbExclamation, {}, parent);
    return einde(false);
}

} // namespace tv::settings
