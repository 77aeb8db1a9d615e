// The restore of a backup archive into the open administration's year folder.
#include "settings/Onderhoud.h"

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "platform/files/Systeemfout.h"
#include "platform/ui/Ui.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>

#include <QtCore/QSaveFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QStorageInfo>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "common/Bestand.h"
#include "common/Logbestand.h"
#include "common/Veldregels.h"
#include "common/Terugplaatsing.h"
#include "common/Voortgang.h"
#include "platform/db/Schema.h"

namespace tv::settings {

using namespace tv::common;

using namespace ui;

namespace {

bool verplaats(const QString& van, const QString& naar, QString* fout = nullptr)
{
    if (::rename(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData()) == 0)
        return true;
    if (fout)
        *fout = files::Reden(errno);
    return false;
}

void syncMap(const QString& map)
{
    const int fd = ::open(QFile::encodeName(map).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void piep()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

const QString NietsTeruggeplaatst = QStringLiteral("Er is niets teruggeplaatst.");

} // namespace

QString SafeBackUpNaam(const Session& s)
{
    return QStringLiteral("SafeBackUp") + s.klok.nu().toString(QStringLiteral("yyyyMMddHHmm"));
}

bool UnzipDatagegevens(Session& s, const QString& archief, const zip::Voortgang& voortgang, const FoutHaak& haak,
                       QWidget* parent)
{
    s.CloseAdministratieDatabase();
    const QString map = MetSlash(s.DataPad);
    const QString werk = TerugplaatsMap(map);
    std::unique_ptr<db::PresenceLock> houvast;
    bool eigenMap = false; // the restore's folder is this run's to remove
    QString fout;
    auto einde = [&](bool ok) {
        if (eigenMap)
            QDir(werk).removeRecursively();
        houvast.reset();
        HeropenAdministratie(s, parent);
        return ok;
    };
    if (InGebruikElders(s, map, QStringLiteral("Op dit moment kunt u geen backup terugplaatsen."), parent))
        return einde(false);

    // A restore that was killed: completed or undone before anything else.
    const TerugplaatsHerstel herstel = HerstelTerugplaatsing(map);
    if (herstel != TerugplaatsHerstel::Niets)
        WriteLogRegel(s, TerugplaatsLogTekst(herstel));
    // Staging folders that restores of earlier releases left inside the year folder (nothing of
    // them was put in place).
    static const QRegularExpression stagingVorm(QStringLiteral("^\\.Terugplaatsen\\d{14}(-\\d{1,2})?$"));
    for (const QString& n : QDir(map).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (stagingVorm.match(n).hasMatch())
            QDir(map + n).removeRecursively();

    // The archive's directory: readable, every entry one plain file, a database among them.
    // Only a plain file is opened as an archive (a named pipe or a device never is).
    std::vector<zip::Entry> entries;
    if (const std::optional<Weigering> w = BestandWeigeringVooraf(archief)) {
        ToonWeigering(s, parent, *w);
        return einde(false);
    }
    const zip::Resultaat info = IsGewoonBestand(archief) ? zip::ZipArchive::list(archief, entries)
                                                         : zip::Resultaat{.fout = zip::Fout::ArchiefOnleesbaar};
    if (!info.ok()) {
        s.MsgBox(QStringLiteral("Er kan geen informatie van deze reservekopie worden gehaald."), vbCritical, {}, parent);
        return einde(false);
    }
    const zip::Resultaat namen = zip::ZipArchive::check(archief, entries);
    if (!namen.ok()) {
        s.MsgBox(QStringLiteral("Deze reservekopie bevat een onderdeel dat geen gewoon bestand is of een ongeldige naam heeft: ") +
                     namen.naam + CrLf + CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }
    QString dbEntry;
    for (const zip::Entry& e : entries)
        if (e.naam.compare(DatabaseBestandsnaam, Qt::CaseInsensitive) == 0)
            dbEntry = e.naam;
    if (dbEntry.isEmpty()) {
        s.MsgBox(QStringLiteral("Deze reservekopie bevat geen administratiedatabase (") + DatabaseBestandsnaam +
                     QStringLiteral(").") + CrLf + CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }

    // An archive of another administration or year is restored only when the user says so.
    static const QRegularExpression naamVorm(QStringLiteral("^tvData - admnr (\\d{2})-(\\d{4})"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = naamVorm.match(QFileInfo(archief).fileName());
    if (m.hasMatch() && (m.captured(1) != s.HuidigAdminNr || m.captured(2) != s.HuidigBoekjaar)) {
        const int a = s.MsgBox(QStringLiteral("Dit veiligheidsbestand is gemaakt van administratie %1, boekjaar %2.")
                                       .arg(m.captured(1), m.captured(2)) +
                                   CrLf + QStringLiteral("Wilt u het terugplaatsen in administratie %1, boekjaar %2?")
                                              .arg(s.HuidigAdminNr, s.HuidigBoekjaar),
                               vbYesNo | vbQuestion | vbDefaultButton2, {}, parent);
        if (a != vbYes)
            return einde(false);
    }

    // Bounds, from the archive's directory, before anything is unpacked: a year folder holds a
    // few files, and none but the database deflates beyond the unpack bound.
    std::uint64_t totaal = 0;
    for (const zip::Entry& e : entries)
        totaal += e.grootte;
    const auto mb = [](std::uint64_t b) { return QString::number((b + (1 << 20) - 1) >> 20); };
    if (entries.size() > MaxTerugplaatsBestanden) {
        s.MsgBox(QStringLiteral("Deze reservekopie bevat meer bestanden dan een administratie heeft (%1; ten hoogste %2).")
                         .arg(entries.size())
                         .arg(MaxTerugplaatsBestanden) +
                     CrLf + CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }
    // What passed the bound: a file, what it unpacks to ("meer dan" while unpacking) and from what.
    const auto teGroot = [&](const QString& naam, const QString& uitgepakt, std::uint64_t ingepakt) {
        s.MsgBox(QStringLiteral("Deze reservekopie wordt uitgepakt veel groter dan een administratie kan zijn (%1 wordt %2 MB "
                                "uit %3 MB; ten hoogste %4 keer zo groot).")
                         .arg(naam, uitgepakt, mb(ingepakt))
                         .arg(TerugplaatsGrens.verhouding) +
                     CrLf + CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    };
    for (const zip::Entry& e : entries)
        if (e.naam != dbEntry && e.grootte > TerugplaatsGrens.voor(e.gecomprimeerd))
            return teGroot(e.naam, mb(e.grootte), e.gecomprimeerd);
    const QStorageInfo schijf(QFileInfo(werk).absolutePath());
    if (schijf.isValid() && std::uint64_t(schijf.bytesAvailable()) < totaal + (16u << 20)) {
        s.MsgBox(QStringLiteral("Er is niet genoeg vrije schijfruimte om deze reservekopie uit te pakken (nodig %1 MB, vrij %2 MB).")
                         .arg(mb(totaal + (16u << 20)), mb(std::uint64_t(schijf.bytesAvailable()))) +
                     CrLf + CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }

    // The restore's own folder beside the year folder, held while the restore runs.
    const QString nieuw = werk + QStringLiteral("nieuw/");
    if (QFileInfo::exists(werk) || !QDir().mkpath(nieuw) || !(houvast = db::PresenceLock::acquire(werk, s.GebruikerNaam))) {
        piep();
        s.MsgBox(UnzipFoutTekst(508), vbExclamation, {}, parent);
        return einde(false);
    }
    eigenMap = true;
    auto stapMislukt = [&](const QString& stap) -> bool {
        if (!haak)
            return false;
        try {
            haak(stap, {});
        } catch (const std::exception& e) {
            fout = QString::fromLocal8Bit(e.what());
            return true;
        }
        return false;
    };

    // Unpack and check: every checksum is tested, and the database opened, before the year folder
    // is touched. Both on a worker thread with a connection of its own, while the window paints
    // and its bars follow the unpack.
    zip::Resultaat uit;
    QString afwijking;
    bool nieuwer = false;
    Werkdraad draad;
    if (stapMislukt(QStringLiteral("uitpakken"))) {
        uit = zip::Resultaat{zip::Fout::DoelOnschrijfbaar, {}, fout};
    } else {
        draad.draai(
            [&] {
                QString vorigeNaam;
                int vorigDeel = -1, vorigTotaal = -1;
                uit = zip::ZipArchive::extract(
                    archief, nieuw,
                    [&](const QString& n, int pb, int pt) {
                        if (n == vorigeNaam && pb == vorigDeel && pt == vorigTotaal)
                            return true; // only a change goes to the window
                        vorigeNaam = n, vorigDeel = pb, vorigTotaal = pt;
                        return draad.meld(n, pb, pt);
                    },
                    TerugplaatsGrens);
                if (!uit.ok())
                    return;
                // The check tells nothing of how far it is; when it is done the bars stand full.
                draad.meld(dbEntry, DeelControle, 100);
                const auto gecontroleerd = qScopeGuard([&] { draad.meld(dbEntry, 100, 100); });
                try {
                    if (haak)
                        haak(QStringLiteral("controle"), dbEntry);
                } catch (const std::exception& e) {
                    uit = zip::Resultaat{zip::Fout::DoelOnschrijfbaar, {}, QString::fromLocal8Bit(e.what())};
                    return;
                }
                // The database of the archive must be one this program opens, of its own layout
                // (an older one is brought up to date on the unpacked copy).
                try {
                    auto d = db::Database::open(nieuw + dbEntry);
                    if (!d->integrityOk())
                        afwijking = QStringLiteral("de database is beschadigd");
                    else if (d->userVersion() > db::schemaVersion())
                        nieuwer = true;
                    else {
                        db::migrate(*d);
                        afwijking = db::SchemaAfwijking(*d);
                    }
                } catch (const db::DbError& e) {
                    afwijking = e.message();
                }
            },
            [&](const QString& n, int pb, int pt) { return !voortgang || voortgang(n, pb, pt); });
    }
    const bool afgebroken = draad.gestopt();
    if (uit.fout == zip::Fout::TeGroot) {
        piep();
        const std::uint64_t ingepakt = std::uint64_t(std::max<qint64>(0, QFileInfo(archief).size()));
        return teGroot(uit.naam, QStringLiteral("meer dan ") + mb(TerugplaatsGrens.voor(ingepakt)), ingepakt);
    }
    if (!uit.ok()) {
        int code = 0;
        switch (uit.fout) {
        case zip::Fout::Controlesom: code = 527; break;
        case zip::Fout::DoelOnschrijfbaar: code = 508; break;
        case zip::Fout::Afgebroken: code = 518; break;
        case zip::Fout::BronOnleesbaar:
        case zip::Fout::ArchiefOnleesbaar: code = 505; break;
        default: break;
        }
        // What the system said of a write that failed, in the program's words.
        QString tekst = UnzipFoutTekst(code, QStringLiteral("Er is een fout opgetreden bij het uitpakken: ") + uit.tekst);
        if (uit.systeemFout != 0)
            tekst += CrLf + QStringLiteral("Reden: ") + files::SysteemReden(uit.systeemFout) + u'.';
        piep();
        s.MsgBox(tekst + CrLf + CrLf + NietsTeruggeplaatst, vbExclamation, {}, parent);
        if (afgebroken)
            s.MsgBox(QStringLiteral("Het terugplaatsen van het veiligheidsbestand is voortijdig afgebroken."), vbInformation, {},
                     parent);
        return einde(false);
    }
    if (nieuwer) {
        s.MsgBox(QStringLiteral("Het veiligheidsbestand is gemaakt met een nieuwere versie van het programma en kan met deze "
                                "versie niet worden teruggeplaatst.") +
                     CrLf + CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }
    if (!afwijking.isEmpty()) {
        s.MsgBox(QStringLiteral("Het veiligheidsbestand bevat geen administratie die dit programma kan openen.") + CrLf + u'(' +
                     afwijking + u')' + CrLf + CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }
    // The database under the program's name; never a presence file from the archive.
    if (dbEntry != DatabaseBestandsnaam)
        verplaats(nieuw + dbEntry, nieuw + DatabaseBestandsnaam);
    for (const zip::Entry& e : entries)
        if (db::PresenceLock::isPresenceBestand(e.naam))
            QFile::remove(nieuw + e.naam);

    // Checked: from here a killed restore is completed at the next opening.
    {
        QSaveFile g(werk + QStringLiteral("gereed"));
        if (stapMislukt(QStringLiteral("gereed")) || !g.open(QIODevice::WriteOnly) || g.write("gereed\n") < 0 || !g.commit()) {
            piep();
            s.MsgBox(UnzipFoutTekst(508) + CrLf + fout + CrLf + CrLf + NietsTeruggeplaatst, vbExclamation, {}, parent);
            return einde(false);
        }
        syncMap(werk);
    }

    // The swap: the year folder aside, the unpacked year in its place.
    const QString jaar = QDir::cleanPath(map);
    if (stapMislukt(QStringLiteral("opzij")) || !verplaats(jaar, werk + QStringLiteral("oud"), &fout)) {
        s.MsgBox(QStringLiteral("Er kon geen veiligheidskopie van de huidige bestanden worden gemaakt.") + CrLf + fout + CrLf +
                     CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }
    syncMap(QFileInfo(jaar).absolutePath());
    if (stapMislukt(QStringLiteral("plaatsen")) || !verplaats(QDir::cleanPath(nieuw), jaar, &fout)) {
        piep();
        s.MsgBox(QStringLiteral("Er is een fout ontstaan tijdens het terugzetten van de bestanden: ") + CrLf +
                     UnzipFoutTekst(508) + CrLf + fout + CrLf + CrLf +
                     QStringLiteral("Dit betekent dat uw veiligheidskopie of beschadigd of niet compleet is.") + CrLf + CrLf +
                     QStringLiteral("LET OP: Voor het terugplaatsen van de bestanden is er een systeembackup gemaakt van de "
                                    "originele bestanden.") +
                     CrLf + CrLf + QStringLiteral("DEZE BESTANDEN WORDEN NU TERUGGEZET !"),
                 vbCritical, {}, parent);
        if (!verplaats(werk + QStringLiteral("oud"), jaar, &fout)) {
            // The restore's folder stays: the next opening puts the year back.
            s.MsgBox(QStringLiteral("Er is een onverwachte fout opgetreden tijdens het terugzetten van de veiligheidskopie") +
                         CrLf + fout,
                     vbCritical, {}, parent);
            eigenMap = false;
        }
        return einde(false);
    }
    syncMap(QFileInfo(jaar).absolutePath());
    // Folders of the year folder are no part of a backup: they stay with the year.
    BewaarSubmappen(werk, jaar);

    // Done: the old year and the restore's folder go.
    stapMislukt(QStringLiteral("opruimen"));
    const bool open = [&] {
        QDir(werk).removeRecursively();
        houvast.reset();
        eigenMap = false;
        syncMap(QFileInfo(jaar).absolutePath());
        return HeropenAdministratie(s, parent);
    }();
    if (open)
        s.MsgBox(QStringLiteral("Het uitpakken en terugplaatsen van het veiligheidsbestand is voltooid."), vbInformation, {},
                 parent);
    return open;
}

} // namespace tv::settings
