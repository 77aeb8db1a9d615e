/*
 * Opens the member database of the linked package, Tiskel or Zorbel, and tells the user why when
 * that fails. OpenLedenDatabase picks the file by the session's link switches, judges what kind of
 * file it is, turns a Windows file into a private copy for a reading, and then checks the tables.
 * A LedenProfiel says which tables must exist, whether the file is only read, which version
 * details are wanted and whether the session keeps the database. The session's LedenDbStatus is 0
 * during an opening and becomes 1 (Tiskel) or 2 (Zorbel) only when it succeeds.
 */
#include "common/LedenDatabase.h"

#include "common/Bestand.h"
#include "common/Foutafhandeling.h"
#include "common/LedenAdres.h"
#include "common/LedenOmzetting.h"
#include "common/LedenSchema.h"
#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "common/Venster.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/jet/JetBestand.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace tv::common {

const QString WalBestandTekst =
    QStringLiteral("Deze VVB database staat in WAL-modus en kan daardoor niet samen met de administratie worden "
                   "bijgewerkt.\r\nZet de ledendatabase eerst terug in de gewone journaalmodus.");

namespace {

// The header of a database of the program's format: "SQLite format 3" and a NUL, then at
// offsets 18 and 19 the write and read versions; nothing for any other file.
std::optional<QByteArray> SqliteKop(const QString& pad)
{
    const GelezenBestand kop = LeesGewoonBestand(pad, 100, true);
    // The length 16 is given so that the closing NUL is compared as well. At least 20 bytes are
    // required because IsWalDatabase reads offsets 18 and 19 without a check of its own.
    if (!kop.gelezen() || kop.inhoud.size() < 20 || !kop.inhoud.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return std::nullopt;
    return kop.inhoud;
}

} // namespace

// Either version at 2 is enough. The answer is also false for a file that cannot be read or has
// another format, so false does not say that the file can be opened.
bool IsWalDatabase(const QString& pad)
{
    // The write and read versions are 2 for WAL.
    const std::optional<QByteArray> kop = SqliteKop(pad);
    return kop && ((*kop)[18] == 2 || (*kop)[19] == 2);
}

bool IsSqliteBestand(const QString& pad) { return SqliteKop(pad).has_value(); }

QString LedenDbFoutTekst(const QString& titel, const FoutOmschrijving& o)
{
    return QStringLiteral("Er is een onbekende fout opgetreden.\r\n") + titel
           + QStringLiteral(" kan hierdoor geen toegang krijgen tot de database.\r\n\r\n") + QString::number(o.nummer)
           + QStringLiteral(" - ") + o.omschrijving;
}

// If both switches are on Tiskel wins, the same order as in OpenLedenDatabase.
LedenPakket GekoppeldPakket(const Session& s)
{
    return s.koppeling.TiskelKoppeling ? LedenPakket::Tiskel : s.koppeling.ZorbelKoppeling ? LedenPakket::Zorbel : LedenPakket::Geen;
}

// Both switches are written each time, so at most one is on afterwards; LedenPakket::Geen turns
// both off.
void ZetLedenKoppeling(Session& s, LedenPakket p)
{
    s.koppeling.ZorbelKoppeling = p == LedenPakket::Zorbel;
    s.koppeling.TiskelKoppeling = p == LedenPakket::Tiskel;
}

QString PakketNaam(LedenPakket p)
{
    switch (p) {
    case LedenPakket::Zorbel: return QStringLiteral("Zorbel");
    case LedenPakket::Tiskel: return QStringLiteral("Tiskel");
    case LedenPakket::Geen: break;
    }
    return QStringLiteral("Geen");
}

// The way back from PakketNaam, without regard to case or surrounding spaces. Any other text, an
// empty one included, gives Geen.
LedenPakket PakketUitNaam(const QString& naam)
{
    const QString n = naam.trimmed();
    if (n.compare(u"Zorbel", Qt::CaseInsensitive) == 0)
        return LedenPakket::Zorbel;
    if (n.compare(u"Tiskel", Qt::CaseInsensitive) == 0)
        return LedenPakket::Tiskel;
    return LedenPakket::Geen;
}

// Status 2 is fixed because the version only matters for Zorbel: "200301" gives "PostcodeTabel"
// and an empty version "PostkodeTabel".
QString PostcodeTabelVoor(const QString& versie) { return PostcodeSleutel(2, versie) + QStringLiteral("Tabel"); }

namespace {

// Thrown within OpenLedenDatabase for a missing table. It does not derive from std::exception, so
// it has its own catch and its own message there.
enum class OpenFout { Geen, TabelOntbreekt };

// The Windows member database read and converted into a folder of this process's own (only
// its user may enter it), replacing the copy of an earlier reading; "" with the message in
// `fout` when it cannot be read.
QString JetAlsKopie(const QString& pad, LedenPakket p, const QString& titel, QString* fout)
{
    // The process number in the name keeps two running programs from replacing each other's copy.
    const QString map = QDir::temp().filePath(QStringLiteral("tresvana-leden-%1").arg(QCoreApplication::applicationPid()));
    // mkpath also succeeds when the folder is still there from an earlier reading.
    if (!QDir().mkpath(map)) {
        *fout = db::JetBestand::OnleesbaarTekst(QFileInfo(pad).fileName());
        return {};
    }
    QFile::setPermissions(map, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    try {
        const auto jet = LeesWindowsLedendatabase(pad, p);
        // The opening below names a missing table itself.
        const LedenOmzetting o = ZetLedenadministratieOm(*jet, p, map, false);
        if (!o.gelukt) {
            *fout = o.fout;
            return {};
        }
        return o.pad;
    } catch (const db::JetFout& f) {
        *fout = WindowsLedenFoutTekst(f, titel);
        return {};
    }
}

} // namespace

// Stands in a table list where the real name depends on the version. OpenLedenDatabase puts the
// name it has worked out in its place, so a profile with this marker must also ask for `indeling`.
const QString LedenProfiel::Postcodetabel = QStringLiteral("<postcodetabel>");

const LedenProfiel& LedenProfiel::Boeking()
{
    static const LedenProfiel p = [] {
        LedenSchema zorbel = LedenSchema::voor(LedenPakket::Zorbel);
        // Set before the list is made, so that the list takes up the marker and not a fixed table
        // name.
        zorbel.PostcodeTabel = Postcodetabel;
        QStringList zorbelTabellen = zorbel.BoekingTabellen();
        zorbelTabellen.removeAll(LedenSchema::KerkTabel); // always checked first
        return LedenProfiel{LedenSchema::voor(LedenPakket::Tiskel).BoekingTabellen(), zorbelTabellen, true, false, false};
    }();
    return p;
}

const LedenProfiel& LedenProfiel::Jaarrapport()
{
    static const LedenProfiel p{{LedenSchema::LedenTabel}, {LedenSchema::LedenTabel}, false, true, true};
    return p;
}

const LedenProfiel& LedenProfiel::Overzicht()
{
    static const LedenProfiel p = [] {
        const LedenSchema t = LedenSchema::voor(LedenPakket::Tiskel), z = LedenSchema::voor(LedenPakket::Zorbel);
        return LedenProfiel{{LedenSchema::LedenTabel, t.FondsenTabel, t.OntvangstenTabel},
                            {LedenSchema::LedenTabel, LedenSchema::TermijnTabel, z.FondsenTabel, z.OntvangstenTabel},
                            false, true, true, true};
    }();
    return p;
}

void MeldLedenDbFout(Session& s, const std::exception& e, QWidget* parent)
{
    s.MsgBox(LedenDbFoutTekst(s.MeldingTitel, OmschrijvingVan(&e)), ui::vbCritical, {}, parent);
}

// No result can mean two things: without a message, no package is linked or its file is missing;
// in the other cases the user has already seen the reason. The loop goes round again only when the
// user chooses Retry for a database in use, and then starts from the file path.
std::optional<LedenOpening> OpenLedenDatabase(Session& s, const LedenProfiel& profiel, QWidget* parent)
{
    const QString titel = s.MeldingTitel;
    for (;;) {
        // Each return below puts the normal pointer back first, and does so before a message box.
        // A new way out has to do the same.
        SetBusyPointer();
        // Cleared first, so that a failed opening does not leave the status of an earlier one in
        // the session.
        s.koppeling.LedenDbStatus = 0;
        const QString map = s.VVBDataPad;
        // Tiskel is tried first; with its switch on, Zorbel is not tried, its file missing or not.
        const int status = s.koppeling.TiskelKoppeling ? 1 : s.koppeling.ZorbelKoppeling ? 2 : 0;
        const QString pad = status == 0 ? QString()
                                        : BestaandBestandPad(map, status == 1 ? QStringLiteral("TiskelDB.MDB")
                                                                                      : QStringLiteral("leden.mdb"));
        if (pad.isEmpty() || !QFileInfo::exists(pad)) {
            SetDefaultPointer();
            return std::nullopt;
        }
        // A named pipe or a device in its place is never opened: it could keep the program waiting.
        if (!IsGewoonBestand(pad)) {
            SetDefaultPointer();
            s.MsgBox(db::JetBestand::GeenGewoonBestandTekst(QFileInfo(pad).fileName()), ui::vbCritical, {}, parent);
            return std::nullopt;
        }
        // A Windows file is read through the Jet reader: a reading only into a private copy of
        // it in the program's format; the posting, which writes, asks for the conversion.
        QString geopend = pad;
        if (db::IsJetBestand(pad)) {
            if (!profiel.alleenLezen) {
                SetDefaultPointer();
                s.MsgBox(JetOmzettenTekst, ui::vbCritical, {}, parent);
                return std::nullopt;
            }
            QString fout;
            // Only `geopend` becomes the copy. `pad` remains the user's own file and is what the
            // caller gets in `info.pad`.
            geopend = JetAlsKopie(pad, status == 1 ? LedenPakket::Tiskel : LedenPakket::Zorbel, titel, &fout);
            if (geopend.isEmpty()) {
                SetDefaultPointer();
                s.MsgBox(fout, ui::vbCritical, {}, parent);
                return std::nullopt;
            }
        }
        // For a converted file this still looks at the Windows file, which lacks the SQLite header
        // and so passes.
        if (IsWalDatabase(pad)) {
            SetDefaultPointer();
            s.MsgBox(WalBestandTekst, ui::vbCritical, {}, parent);
            return std::nullopt;
        }
        LedenOpening uit;
        uit.info.LedenDbStatus = status;
        uit.info.pad = pad;
        try {
            uit.db = profiel.alleenLezen ? OpenLedenDatabaseAlleenLezen(geopend)
                                         : db::Database::open(pad, db::Database::Mode::ReadWrite);
            auto& d = *uit.db;
            // A missing table ends the whole opening through the exception, so the checks below
            // need no results of their own.
            const auto heeft = [&](const QString& t) {
                if (!d.hasTable(t))
                    throw OpenFout::TabelOntbreekt;
            };
            if (status == 1) {
                for (const QString& t : profiel.tiskelTabellen)
                    heeft(t);
                if (profiel.indeling) {
                    // The field is looked for first, because a SELECT on a column the table lacks
                    // is an error. Without the field or a record, `bankGiroUit` is not set to true
                    // here.
                    if (d.hasField(QStringLiteral("Kerkgegevens"), QStringLiteral("LLRparticipatie"))) {
                        auto q = d.query(QStringLiteral("SELECT LLRparticipatie FROM Kerkgegevens ORDER BY rowid LIMIT 1"));
                        uit.bankGiroUit = q.next() && q.value(0).toBool();
                    }
                    // The layout is told from one field: with "LokaalNrIndex" it is version 1,
                    // without it version 2.
                    uit.info.TiskelVersie =
                        d.hasField(LedenSchema::voor(LedenPakket::Tiskel).ToezeggingenTabel, QStringLiteral("LokaalNrIndex")) ? 1 : 2;
                    uit.info.postcodeTabel = LedenSchema::voor(LedenPakket::Tiskel).PostcodeTabel;
                }
            } else {
                // This table comes before the lists of the profile, since the version is read from
                // it.
                heeft(LedenSchema::KerkTabel);
                if (profiel.indeling || profiel.versie) {
                    // No congregation record, or no version in it, is the version "".
                    if (d.hasField(QStringLiteral("Kerkgegevens"), QStringLiteral("DatabaseVersion"))) {
                        auto q = d.query(QStringLiteral("SELECT DatabaseVersion FROM Kerkgegevens ORDER BY rowid LIMIT 1"));
                        uit.info.LedenDbVersie = q.next() ? q.value(0).toString() : QString();
                    } else {
                        // Only a database without the version field takes the version from this
                        // machine's registry; an empty field does not lead here.
                        uit.info.LedenDbVersie =
                            s.registry
                                .GetRegistryValue(registry::HKEY_LOCAL_MACHINE,
                                                  QStringLiteral("Software\\Kelva\\Zorbel\\CurrentVersion"),
                                                  QStringLiteral("DatabaseVersion"))
                                .trimmed();
                    }
                }
                // This must precede the loop below, which puts the name in place of the marker.
                // Unlike PostcodeTabelIn it does not fall back on the other spelling: version
                // "200212" requires "PostkodeTabel", and a database without it is refused.
                if (profiel.indeling)
                    uit.info.postcodeTabel = PostcodeTabelVoor(uit.info.LedenDbVersie);
                for (const QString& t : profiel.zorbelTabellen)
                    heeft(t == LedenProfiel::Postcodetabel ? uit.info.postcodeTabel : t);
                if (profiel.indeling) {
                    // The tests go from old to new and the last that holds decides: "EbankIndex"
                    // gives 3, with or without "LastEditor".
                    uit.info.ZorbelVersie = 1;
                    const QString ontvangsten = LedenSchema::voor(LedenPakket::Zorbel).OntvangstenTabel;
                    if (d.hasField(ontvangsten, QStringLiteral("LastEditor")))
                        uit.info.ZorbelVersie = 2;
                    if (d.hasField(ontvangsten, QStringLiteral("EbankIndex")))
                        uit.info.ZorbelVersie = 3;
                }
            }
        } catch (OpenFout) {
            SetDefaultPointer();
            s.MsgBox(QStringLiteral("Een tabelnaam in de VVB database kon niet worden gevonden.\r\n") + titel
                         + QStringLiteral(" kan hierdoor geen toegang krijgen tot deze database."),
                     ui::vbCritical, {}, parent);
            return std::nullopt;
        } catch (const std::exception& e) {
            SetDefaultPointer();
            // Only a database in use is worth another try; any other error is reported once and
            // ends the opening.
            if (IsBezet(&e)) {
                const int a = s.MsgBox(QStringLiteral("Een ander programma heeft de VVB database reeds geopend.\r\n") + titel
                                           + QStringLiteral(" kan hierdoor geen lees/schrijf toegang krijgen tot de database."),
                                       ui::vbRetryCancel | ui::vbCritical, {}, parent);
                // Going round again destroys `uit`, which closes a database that was already
                // opened before the next try.
                if (a == ui::vbRetry)
                    continue;
                return std::nullopt;
            }
            MeldLedenDbFout(s, e, parent);
            return std::nullopt;
        }
        // Set only now that the checks are done, so a status other than 0 means that this opening
        // succeeded.
        s.koppeling.LedenDbStatus = status;
        if (profiel.bewaren) {
            // The session holds the member database until the next opening or the administration's close.
            s.koppeling.TiskelDatabase.reset();
            // Both are released, whichever package is opened, so that no database of the other
            // package stays behind. After the move `uit.db` is empty: with `bewaren` the caller
            // uses the database in the session.
            s.koppeling.ZorbelDatabase.reset();
            (status == 1 ? s.koppeling.TiskelDatabase : s.koppeling.ZorbelDatabase) = std::move(uit.db);
        }
        SetDefaultPointer();
        return uit;
    }
}

} // namespace tv::common
