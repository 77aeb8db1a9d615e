// The restore of a backup archive into the open administration's year folder.
#include "settings/Onderhoud.h"

#include "common/Session.h"
#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "platform/ui/Ui.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>

#include <cerrno>
#include <cstring>

#include "common/Bestand.h"

namespace tv::settings {

using namespace tv::common;

using namespace ui;

namespace {

bool verplaats(const QString& van, const QString& naar, QString* fout = nullptr)
{
    if (::rename(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData()) == 0)
        return true;
    if (fout)
        *fout = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// A new folder beside the others: `basis`, or `basis` with "-2", "-3", ... when it exists.
QString nieuweMap(const QString& ouder, const QString& basis)
{
    for (int i = 1; i < 100; ++i) {
        const QString naam = i == 1 ? basis : basis + u'-' + QString::number(i);
        if (QDir(ouder).mkdir(naam))
            return MetSlash(ouder) + naam + u'/';
    }
    return {};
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
    QString staging;
    auto einde = [&](bool ok) {
        if (!staging.isEmpty())
            QDir(staging).removeRecursively();
        HeropenAdministratie(s, parent);
        return ok;
    };
    if (InGebruikElders(s, map, QStringLiteral("Op dit moment kunt u geen backup terugplaatsen."), parent))
        return einde(false);

    // Staging folders of a restore that was interrupted (nothing of them was put in place).
    static const QRegularExpression stagingVorm(QStringLiteral("^\\.Terugplaatsen\\d{14}(-\\d{1,2})?$"));
    for (const QString& n : QDir(map).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (stagingVorm.match(n).hasMatch())
            QDir(map + n).removeRecursively();

    // The archive's directory: readable, every entry one plain file, a database among them.
    std::vector<zip::Entry> entries;
    const zip::Resultaat info = zip::ZipArchive::list(archief, entries);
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

    // Unpack into a staging folder first: every checksum is tested before the year folder
    // is touched.
    QDir().mkpath(map);
    staging = nieuweMap(map, QStringLiteral(".Terugplaatsen") + s.klok.nu().toString(QStringLiteral("yyyyMMddHHmmss")));
    if (staging.isEmpty()) {
        piep();
        s.MsgBox(UnzipFoutTekst(508), vbExclamation, {}, parent);
        return einde(false);
    }
    bool afgebroken = false;
    const zip::Resultaat uit = zip::ZipArchive::extract(archief, staging, [&](const QString& n, int pb, int pt) {
        afgebroken = voortgang && !voortgang(n, pb, pt);
        return !afgebroken;
    });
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
        piep();
        s.MsgBox(UnzipFoutTekst(code, QStringLiteral("Er is een fout opgetreden bij het uitpakken: ") + uit.tekst) + CrLf + CrLf +
                     NietsTeruggeplaatst,
                 vbExclamation, {}, parent);
        if (afgebroken)
            s.MsgBox(QStringLiteral("Het terugplaatsen van het veiligheidsbestand is voortijdig afgebroken."), vbInformation, {},
                     parent);
        return einde(false);
    }

    // The database of the archive must be one this program opens.
    bool dbGoed = false;
    try {
        auto d = db::Database::open(staging + dbEntry, db::Database::Mode::ReadOnly);
        dbGoed = d->integrityOk() && d->hasTable(QStringLiteral("AdminGegevens")) && d->hasTable(QStringLiteral("UserGegevens"));
    } catch (const db::DbError&) {
        dbGoed = false;
    }
    if (!dbGoed) {
        s.MsgBox(QStringLiteral("Het veiligheidsbestand bevat geen administratie die dit programma kan openen.") + CrLf + CrLf +
                     NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }

    // The safety copy: the year folder's files move into the safety folder.
    const QString lock = QString::fromLatin1(db::PresenceLock::FileName);
    const QString safe = nieuweMap(map, SafeBackUpNaam(s));
    std::vector<QString> bewaard;
    auto terugNaarJaar = [&]() {
        bool alles = true;
        for (const QString& n : bewaard) {
            QString fout;
            if (!verplaats(safe + n, map + n, &fout)) {
                alles = false;
                s.MsgBox(QStringLiteral("Er is een onverwachte fout opgetreden tijdens het terugzetten van de veiligheidskopie") +
                             CrLf + n + QStringLiteral(": ") + fout,
                         vbCritical, {}, parent);
            }
        }
        if (alles)
            QDir().rmdir(safe);
        return alles;
    };
    bool veilig = !safe.isEmpty();
    QString mislukt;
    if (veilig) {
        for (const QString& n : QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            if (n.compare(lock, Qt::CaseInsensitive) == 0)
                continue; // the presence file stays where every instance looks for it
            try {
                if (haak)
                    haak(QStringLiteral("veiligheid"), n);
                if (!verplaats(map + n, safe + n, &mislukt)) {
                    mislukt = n + QStringLiteral(": ") + mislukt;
                    veilig = false;
                }
            } catch (const std::exception& e) {
                mislukt = n + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
                veilig = false;
            }
            if (!veilig)
                break;
            bewaard.push_back(n);
        }
    }
    if (!veilig) {
        if (!safe.isEmpty())
            terugNaarJaar();
        s.MsgBox(QStringLiteral("Er kon geen veiligheidskopie van de huidige bestanden worden gemaakt.") + CrLf + mislukt + CrLf +
                     CrLf + NietsTeruggeplaatst,
                 vbCritical, {}, parent);
        return einde(false);
    }

    // The unpacked files move in; on any failure those are taken out again and the safety
    // copy goes back.
    std::vector<QString> geplaatst;
    QString fout;
    bool gelukt = true;
    for (const zip::Entry& e : entries) {
        if (e.naam.compare(lock, Qt::CaseInsensitive) == 0)
            continue; // never over the presence file
        const QString naam = e.naam == dbEntry ? DatabaseBestandsnaam : e.naam;
        try {
            if (haak)
                haak(QStringLiteral("plaatsen"), naam);
            if (QFileInfo::exists(map + naam) || !verplaats(staging + e.naam, map + naam, &fout)) {
                fout = naam + QStringLiteral(": ") + (fout.isEmpty() ? QStringLiteral("bestaat al") : fout);
                gelukt = false;
            }
        } catch (const std::exception& ex) {
            fout = naam + QStringLiteral(": ") + QString::fromLocal8Bit(ex.what());
            gelukt = false;
        }
        if (!gelukt)
            break;
        geplaatst.push_back(naam);
    }
    if (!gelukt) {
        piep();
        s.MsgBox(QStringLiteral("Er is een fout ontstaan tijdens het terugzetten van de bestanden: ") + CrLf +
                     UnzipFoutTekst(508) + CrLf + fout + CrLf + CrLf +
                     QStringLiteral("Dit betekent dat uw veiligheidskopie of beschadigd of niet compleet is.") + CrLf + CrLf +
                     QStringLiteral("LET OP: Voor het terugplaatsen van de bestanden is er een systeembackup gemaakt van de "
                                    "originele bestanden.") +
                     CrLf + CrLf + QStringLiteral("DEZE BESTANDEN WORDEN NU TERUGGEZET !"),
                 vbCritical, {}, parent);
        for (const QString& n : geplaatst)
            QFile::remove(map + n); // only what came from the archive
        terugNaarJaar();
        return einde(false);
    }

    // Done: the safety folder goes.
    for (const QString& n : bewaard)
        QFile::remove(safe + n);
    QDir().rmdir(safe);
    const bool open = [&] {
        QDir(staging).removeRecursively();
        staging.clear();
        return HeropenAdministratie(s, parent);
    }();
    if (open)
        s.MsgBox(QStringLiteral("Het uitpakken en terugplaatsen van het veiligheidsbestand is voltooid."), vbInformation, {},
                 parent);
    return open;
}

} // namespace tv::settings
