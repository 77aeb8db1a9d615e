/*
 * Finds member administrations on disk, reads the congregation's name from each for a pick list,
 * and converts a Windows member database into the program's own format. Listing collects candidate
 * folders, looks up the database file in any case, and takes the name from an earlier conversion,
 * from the Jet file itself or from an SQLite file. The takeover and the listing both derive the
 * conversion's folder with OvernameMap, which is how the list recognises an administration that
 * was taken over before. Registry and session are changed only after the conversion has succeeded,
 * so a failed takeover keeps the old link.
 */
#include "settings/LedenKoppeling.h"

#include "common/Bestand.h"
#include "common/LedenAdres.h"
#include "common/LedenSchema.h"
#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/jet/JetBestand.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace tv::settings {

using namespace tv::registry;
using namespace tv::common;

namespace {

const QString ZorbelSleutel = QStringLiteral("Software\\Kelva\\Zorbel\\CurrentVersion");

// Adds the administration folders directly under `folder` to the list (at most the maximum
// over all searches). A folder that cannot be listed adds nothing.
void ZoekFolders(LedenPakket p, const QString& folder, QStringList& gevonden)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // Sorted by name, so the order of the list, and which folders fall within the maximum, do not
    // depend on the file system.
    const QStringList namen = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& naam : namen) {
        // The maximum counts what earlier searches put in the same list: with 98 folders already
        // there, this search adds at most two.
        if (gevonden.size() >= MaxVVBAdministraties)
            return;
        // With Zorbel, "Data01" under "/leden" is added as "/leden/Data01/"; callers rely on the
        // closing slash.
        if (IsVVBAdministratieFolder(p, naam))
            gevonden << MetScheiding(folder) + naam + u'/';
    }
}

// The read-only attribute: no write permission for the owner (as root can write anything,
// the permission bits say it rather than an access test).
bool AlleenLezen(const QString& pad)
{
    const QFileInfo fi(pad);
    // Either sign is enough. The second one catches a file whose owner may write to it but the
    // current user may not.
    return !(fi.permissions() & QFileDevice::WriteOwner) || !fi.isWritable();
}

// What both readers below return, so the list builds its text the same way for either format.
struct Kerk {
    QString naam, plaats;
};

// The first congregation record of a member database of the program's own format.
std::optional<Kerk> KerkVan(const QString& pad)
{
    try {
        auto db = OpenLedenDatabaseAlleenLezen(pad);
        // Without the ORDER BY, SQLite is free to return another row first, and the name shown
        // could change between runs.
        auto q = db->query(QStringLiteral("SELECT Kerknaam, Woonplaats FROM Kerkgegevens ORDER BY rowid LIMIT 1"));
        if (q.next())
            return Kerk{q.value(0).toString(), q.value(1).toString()};
    } catch (const db::DbError&) {
        // A damaged database, another format or no congregation table: left out.
    }
    // An empty congregation table ends here as well, so the caller cannot tell it from a database
    // that failed to open.
    return std::nullopt;
}

// The same record of a Windows member database, through the Jet reader; when it cannot be
// used, nothing, with the reason in `weigering`.
std::optional<Kerk> KerkVanWindows(const Session& s, const QString& pad, LedenPakket p, QString& weigering)
{
    try {
        const auto jet = LeesWindowsLedendatabase(pad, p);
        // Checked before a table is fetched, so that the refusal can name the tables that are
        // missing.
        const QStringList ontbrekend = OntbrekendeLedentabellen(*jet, p);
        if (!ontbrekend.isEmpty()) {
            weigering = ZonderLedentabellenTekst(jet->naam(), ontbrekend);
            return std::nullopt;
        }
        const db::JetTabel& t = jet->tabel(LedenSchema::KerkTabel);
        const int naam = t.kolom(QStringLiteral("Kerknaam")), plaats = t.kolom(QStringLiteral("Woonplaats"));
        // The column positions are tested before they serve as indexes below. A missing column or
        // an empty table leaves `weigering` untouched, so the entry drops out of the list without
        // a reason.
        if (naam < 0 || plaats < 0 || t.rijen.empty())
            return std::nullopt;
        return Kerk{t.rijen.front()[std::size_t(naam)].toString(), t.rijen.front()[std::size_t(plaats)].toString()};
    } catch (const db::JetFout& f) {
        weigering = WindowsLedenFoutTekst(f, s.MeldingTitel);
        return std::nullopt;
    }
}

} // namespace

// Tries the exact spelling first and only then walks the folder comparing without case, so on a
// case-sensitive file system "Leden.MDB" also finds "leden.mdb". The path returned carries the
// spelling on disk, not the one asked for.
QString BestandInFolder(const QString& folder, const QString& naam)
{
    // VVBDatabaseNaam gives an empty name when no product is linked; that matches no entry.
    if (naam.isEmpty())
        return {};
    const QDir dir(folder);
    if (dir.exists(naam))
        return dir.filePath(naam);
    for (const QString& n : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (n.compare(naam, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

// Accepts either kind of slash as already closed. An empty folder stays empty, because adding a
// slash would turn it into the root of the file system.
QString MetScheiding(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

// For Zorbel "Data01" fits and "Data001" does not, having seven characters. For Tiskel the length
// of four leaves no room for anything besides "data" itself, in any case.
bool IsVVBAdministratieFolder(LedenPakket p, const QString& naam)
{
    const bool data = naam.contains(QStringLiteral("data"), Qt::CaseInsensitive);
    switch (p) {
    case LedenPakket::Zorbel: return naam.size() == 6 && data;
    case LedenPakket::Tiskel: return naam.size() == 4 && data;
    case LedenPakket::Geen: break;
    }
    return false;
}

bool IsVVBAdministratieFolder(const Session& s, const QString& naam)
{
    return IsVVBAdministratieFolder(common::GekoppeldPakket(s), naam);
}

// The spelling here need not match the disk, since the name is looked up through BestandInFolder.
QString VVBDatabaseNaam(LedenPakket p)
{
    switch (p) {
    case LedenPakket::Zorbel: return QStringLiteral("Leden.MDB");
    case LedenPakket::Tiskel: return QStringLiteral("TiskelDB.MDB");
    case LedenPakket::Geen: break;
    }
    return {};
}

QString VVBDatabaseNaam(const Session& s) { return VVBDatabaseNaam(common::GekoppeldPakket(s)); }

VVBLijst FillVVBAdministratieList(Session& s, const QString& folder, QWidget* parent)
{
    return FillVVBAdministratieList(s, common::GekoppeldPakket(s), folder, parent);
}

// Collects folders first and judges them afterwards. Each folder ends as an entry, as a refusal
// with its reason, as a message about the read-only attribute, or silently as nothing. The order
// of the checks matters: the kind of file comes before its attribute, and both come before its
// contents.
VVBLijst FillVVBAdministratieList(Session& s, LedenPakket p, const QString& folder, QWidget* parent)
{
    VVBLijst lijst;
    QStringList folders;
    ZoekFolders(p, MetScheiding(folder), folders);
    if (p == LedenPakket::Zorbel) {
        // The sister product's own data folder and its registered root folder follow.
        QString appData = qEnvironmentVariable("APPDATA");
        // APPDATA is normally set only on Windows; elsewhere Qt's generic data location takes its
        // place.
        if (appData.isEmpty())
            appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (!appData.isEmpty()) {
            ZoekFolders(p, MetScheiding(appData) + QStringLiteral("Kelva/Zorbel/"), folders);
            const QString rootDir = s.registry.GetRegistryValue(HKEY_CURRENT_USER, ZorbelSleutel, QStringLiteral("RootDir"));
            if (!rootDir.isEmpty())
                ZoekFolders(p, MetScheiding(rootDir), folders);
        }
    }

    const QString dbNaam = VVBDatabaseNaam(p);
    for (const QString& f : folders) {
        const QString pad = BestandInFolder(f, dbNaam);
        // A folder whose name fits but which holds no member database is passed over without a
        // message.
        if (dbNaam.isEmpty() || pad.isEmpty() || !QFileInfo::exists(pad))
            continue;
        if (!IsGewoonBestand(pad)) {
            lijst.weigeringen.push_back({f, db::JetBestand::GeenGewoonBestandTekst(QFileInfo(pad).fileName())});
            continue;
        }
        // Tested before the format is known, so it skips a Windows database too, although that one
        // would only be read.
        if (AlleenLezen(pad)) {
            s.MsgBox(QStringLiteral("De VVB administratie in: ") + f + QStringLiteral(" kon niet worden geopend.") + CrLf
                         + QStringLiteral("Deze heeft het 'alleen lezen' attribuut, de VVB-administratie wordt overgeslagen."),
                     ui::vbInformation, {}, parent);
            continue;
        }
        // Starts as an entry of the program's own format: `folder` is the folder found and
        // `windowsMap` is empty.
        VVBAdministratie a{{}, f, {}};
        std::optional<Kerk> kerk;
        if (db::IsJetBestand(pad)) {
            a.windowsMap = f;
            const QString overname = OvernameMap(s.RootPad, f);
            const QString omgezet = BestandInFolder(overname, dbNaam);
            // A conversion counts only when its file is there and is not itself a Jet file.
            // `folder` then differs from `windowsMap`, which is what makes overgenomen() true.
            if (!omgezet.isEmpty() && !db::IsJetBestand(omgezet)) {
                a.folder = overname;
                kerk = KerkVan(omgezet);
            } else {
                QString weigering;
                // The Windows file is read only when no conversion exists; the name of a converted
                // administration comes from the conversion.
                kerk = KerkVanWindows(s, pad, p, weigering);
                if (!weigering.isEmpty())
                    lijst.weigeringen.push_back({f, weigering});
            }
        } else if (!IsSqliteBestand(pad)) {
            // Neither a Windows database nor one of the program's own: damaged, or another file
            // under the member database's name.
            lijst.weigeringen.push_back({f, db::JetBestand::BeschadigdTekst(QFileInfo(pad).fileName())});
            continue;
        } else {
            kerk = KerkVan(pad);
        }
        if (!kerk)
            continue; // no congregation record
        a.tekst = kerk->naam + QStringLiteral(" - ") + kerk->plaats;
        lijst.entries.push_back(a);
        // An exact comparison of text, closing slash included. The first match wins, and later
        // ones leave the choice alone.
        if (a.folder == s.VVBDataPad && lijst.gekozen < 0)
            lijst.gekozen = int(lijst.entries.size()) - 1;
    }
    // With entries but no match the first is chosen; an empty list keeps -1.
    if (!lijst.entries.empty() && lijst.gekozen < 0)
        lijst.gekozen = 0;
    return lijst;
}

QString WeigeringenTekst(const VVBLijst& lijst)
{
    QStringList delen;
    for (const VVBWeigering& w : lijst.weigeringen)
        delen << QStringLiteral("De ledenadministratie in %1 kan niet worden gebruikt:").arg(QDir::toNativeSeparators(w.folder))
                     + CrLf + w.tekst;
    return delen.join(CrLf + CrLf);
}

// Checks the source, makes the target folder, converts, and only then moves the link. Each failure
// before that last step returns with `fout` filled and the link as it was.
common::LedenOmzetting NeemLedenadministratieOver(Session& s, LedenPakket p, const QString& windowsMap,
                                                  const std::function<void(int)>& voortgang)
{
    // Calling an empty std::function throws, and the parameter is optional.
    const auto meld = [&](int procent) {
        if (voortgang)
            voortgang(procent);
    };
    common::LedenOmzetting uit;
    const QString pad = BestandInFolder(windowsMap, VVBDatabaseNaam(p));
    if (!pad.isEmpty() && !IsGewoonBestand(pad)) {
        uit.fout = db::JetBestand::GeenGewoonBestandTekst(QFileInfo(pad).fileName());
        return uit;
    }
    // Comes before the check on the program's own format, so that a damaged file is not reported
    // as one that needs no takeover.
    if (!pad.isEmpty() && !db::IsJetBestand(pad) && !IsSqliteBestand(pad)) {
        uit.fout = db::JetBestand::BeschadigdTekst(QFileInfo(pad).fileName());
        return uit;
    }
    if (pad.isEmpty() || !db::IsJetBestand(pad)) {
        uit.fout = AlEigenFormaatTekst();
        return uit;
    }
    const QString map = OvernameMap(s.RootPad, windowsMap);
    // The folders made for it, the deepest first: a conversion that fails leaves none of them.
    QStringList nieuw;
    // Must run before mkpath, while the missing folders can still be told from the existing ones.
    // With "/a" present and "/a/b/c" wanted, the list becomes "/a/b/c", "/a/b".
    for (QString m = QDir::cleanPath(map); !m.isEmpty() && !QFileInfo::exists(m); m = QFileInfo(m).path())
        nieuw << m;
    // An empty root is tested first, so that mkpath never creates folders at a path without a
    // base.
    if (s.RootPad.isEmpty() || !QDir().mkpath(map)) {
        uit.fout = QStringLiteral("De map %1 kan niet worden gemaakt; er is niets gewijzigd.").arg(QDir::toNativeSeparators(map));
        return uit;
    }
    meld(0);
    try {
        const auto jet = LeesWindowsLedendatabase(pad, p);
        meld(50);
        uit = common::ZetLedenadministratieOm(*jet, p, map);
    } catch (const db::JetFout& f) {
        uit.fout = WindowsLedenFoutTekst(f, s.MeldingTitel);
    }
    if (!uit.gelukt) {
        // Nothing of it is left: a folder made for it goes again (only when empty).
        for (const QString& m : nieuw)
            QDir().rmdir(m);
        return uit;
    }
    meld(100);
    // The link now points at the conversion, for this administration.
    s.registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
    // The name of this value ends in the administration number, so each administration keeps its
    // own path; the name of the product's value carries no number.
    s.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("VVBDataPath") + s.HuidigAdminNr, map);
    s.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, common::VVBKoppelingWaarde, common::PakketNaam(p));
    // FillVVBAdministratieList compares its entries with this path, so the next listing can choose
    // the conversion.
    s.VVBDataPad = map;
    common::ZetLedenKoppeling(s, p);
    // A member database the session kept open is the one before.
    s.koppeling.TiskelDatabase.reset();
    s.koppeling.ZorbelDatabase.reset();
    s.koppeling.LedenDbStatus = 0;
    return uit;
}

QString KiesOverTeNemenTekst()
{
    return QStringLiteral("Kies eerst bij \"Administratie:\" de ledenadministratie die u wilt overnemen.");
}

QString AlEigenFormaatTekst()
{
    return QStringLiteral("Deze ledenadministratie is geen Windows-database; overnemen is niet nodig.");
}

QString OpnieuwOvernemenVraag()
{
    return QStringLiteral("Deze ledenadministratie is al eerder overgenomen. De vorige overname wordt vervangen; wat sindsdien "
                          "in de overgenomen ledenadministratie is geboekt, gaat daarin verloren.\r\n"
                          "Wilt u de ledenadministratie opnieuw overnemen?");
}

// Index 0 asks for the bank files whatever the product is. For another index anything but Tiskel,
// LedenPakket::Geen included, gets the Zorbel text.
QString BladerPrompt(LedenPakket p, int index)
{
    if (index == 0)
        return QStringLiteral("Selecteer de folder waar de telebankier gegevens staan...");
    if (p == LedenPakket::Tiskel)
        return QStringLiteral("Selecteer de folder waar Tiskel is geïnstalleerd...");
    return QStringLiteral("Selecteer de folder waar Zorbel is geïnstalleerd...");
}

QString BladerPrompt(const Session& s, int index)
{
    // With both links set, or neither, Zorbel is taken.
    return BladerPrompt(s.koppeling.TiskelKoppeling && !s.koppeling.ZorbelKoppeling ? LedenPakket::Tiskel : LedenPakket::Zorbel, index);
}

QString GeenVVBAdministratieTekst(LedenPakket p)
{
    if (p == LedenPakket::Geen)
        return {};
    return QStringLiteral("Er kon geen administratie van ") + common::PakketNaam(p)
           + QStringLiteral(" gevonden worden in de opgegeven folder.");
}

QString GeenVVBAdministratieTekst(const Session& s) { return GeenVVBAdministratieTekst(common::GekoppeldPakket(s)); }

QString TelebankFolderFoutTekst(const QString& folder)
{
    return QStringLiteral("Er is een fout opgetreden tijdens het benaderen van ") + folder;
}

bool TelebankFolderBereikbaar(const QString& folder)
{
    const QFileInfo fi(folder);
    // isDir is also false for a path that does not exist, so a missing folder and an unreadable
    // one give the same answer.
    return fi.isDir() && QDir(folder).isReadable();
}

} // namespace tv::settings
