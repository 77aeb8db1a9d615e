// Maintenance of an administration's year folder: compaction of its database, the backup
// archive with its last-backup record, the restore with its safety copy, and the transfer
// of master data to another administration. The screens (frmCompactDatabase, wizBackup,
// wizRestore, frmStambestanden) call these; tests call them directly.
//
// Every run closes the open database, refuses while another instance has the year open
// (its presence lock), writes new files under temporary names that take their place only
// once they are checked, and ends with the database open again.
#pragma once

#include "platform/zip/ZipArchive.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace tv::common { class Session; }

namespace tv::settings {

using common::Session;

// ---- shared

// True (after the message naming who, ending in `slotregel`) when another program is present
// in the year folder. Otherwise the session holds the year alone from now until it opens the
// administration again, so that no program opens it while maintenance works on its files. The
// caller has closed its own database first.
bool InGebruikElders(Session& s, const QString& map, const QString& slotregel, QWidget* parent = nullptr);
// Opens the administration database again (which ends the hold); a message when it cannot be
// opened.
bool HeropenAdministratie(Session& s, QWidget* parent = nullptr);

// A step of a run that a test can make fail: called with the step's name and the file it
// concerns, it throws (any exception) to simulate the failure there. A step of the worker
// thread (named so below) calls it on that thread.
using FoutHaak = std::function<void(const QString& stap, const QString& bestand)>;

// The part a run reports while it checks a database (its statistics and its integrity check,
// which tell nothing of how far they are): the screen shows that work goes on, without a
// fraction. The report after the check has a part again.
inline constexpr int DeelControle = -1;

// ---- compaction (frmCompactDatabase)

// The database names of the folder "Data" under RootPad, in capitals, in listing order.
QStringList CompactDatabaseNamen(const Session& s);
// Compacts the chosen names of the year folder: closes the database, deletes left-over
// copies, compacts each into its copy and checks it, then lets each copy take its
// database's name (the name on disk is kept). Reopens the database and shows the result.
// Steps a hook can make fail: "kopie", "controle" (on the worker), "wissel". Each copy is
// written, given its statistics and checked on a worker thread with connections of its own;
// `voortgang` hears (on this thread) the database's name, how far its copy and check are and
// how far the whole run is (the part DeelControle while the copy is checked), while the window
// keeps painting.
bool CompactDatabaseX(Session& s, const QStringList& gekozen, const FoutHaak& haak = {}, QWidget* parent = nullptr,
                      const zip::Voortgang& voortgang = {});

// ---- last-backup record (wizBackup, wizRestore)

QString LaatsteBackupPad(const Session& s);
struct LaatsteBackupTekst {
    QString datum;   // txtUser(0): "5 mrt 2012 - 14:05:09"
    QString door;    // txtUser(1)
    QString locatie; // txtUser(2)
};
LaatsteBackupTekst ShowLaatsteBackup(const Session& s);
// Rewrites the record (temporary name, then renamed); false when it could not be written.
bool WriteLaatsteBackup(Session& s, const QString& archief);
// Its lines are scrambled with ScrambleText (common/Scramble.h).

// ---- backup (wizBackup)

QString VoorgesteldeBackupNaam(Session& s);
// True when a file can be made in the folder of `pad`; the chosen file itself is never
// opened, so an archive of that name survives the test.
bool TestDoelbestemming(const QString& pad);
// The files of the year folder that go into the archive: every regular file directly in
// it except the presence file and the database's journal files.
QStringList BackupBestanden(const QString& map);
QString BestandOmschrijving(const QString& naam);
QString BestandOmschrijvingTerug(const QString& naam); // the restore's variant
QString ZipFoutTekst(int code, const QString& eigen = {});
QString UnzipFoutTekst(int code, const QString& eigen = {});
// The run of "&Starten": close the database, refuse while in use elsewhere, write the
// archive (an earlier archive of the name stays until the new one is checked), report,
// rewrite the last-backup record, reopen. True when the archive was written.
bool MaakBackup(Session& s, const QString& doel, const zip::Voortgang& voortgang = {}, QWidget* parent = nullptr);

// ---- restore (wizRestore)

// The run of "&Starten": close the database, refuse while in use elsewhere, complete or undo
// a restore that was killed, check the archive's directory (plain names, at most
// MaxTerugplaatsBestanden entries, each file but the database within the unpack bound, room
// on the disk), unpack it beside the year folder within the unpack bound, check every
// checksum and the database (one of this program's layout, brought up to date when older),
// then swap the year folder for the unpacked one (common/Terugplaatsing.h). While the database
// is checked `voortgang` hears the part DeelControle, after it 100. Any failure
// leaves the year folder as it was. Ends with the database open. Steps a hook can make fail:
// "uitpakken", "controle" (on the worker, before the database's check), "gereed", "opzij",
// "plaatsen", "opruimen".
bool UnzipDatagegevens(Session& s, const QString& archief, const zip::Voortgang& voortgang = {},
                       const FoutHaak& haak = {}, QWidget* parent = nullptr);
inline constexpr std::size_t MaxTerugplaatsBestanden = 1000;
// The unpack bound: what an archive unpacks to against its own size, the blocks of zeros left
// out (SQLite's free pages are zeros, and unpack as holes). A book deflates 3 to 5 times, an
// empty database of the template some 50 times; an archive made to unpack large (a zip bomb)
// some 1000 times. The first 64 MB of data are never refused, so that a small file of blanks
// (a code list) is not refused however well it deflates. The database's size itself has no
// bound but the free disk: a book of millions of mutations is gigabytes.
inline constexpr zip::Uitpakgrens TerugplaatsGrens{.verhouding = 100, .vrijstelling = std::uint64_t(64) << 20};
// "SafeBackUp" + the moment as yyyymmddhhmm.
QString SafeBackUpNaam(const Session& s);

// ---- transfer of master data (frmStambestanden)

struct DoelAdministratie {
    QString nummer; // the administration number
    QString jaar;   // the year, "(onbekend)" or "(geen database aanwezig)"
    QString naw;    // name and address, or "-"
    QString pad;    // the year folder, ending in "/"
};
// The other year folders of the root folder (the open one is never listed).
std::vector<DoelAdministratie> FillDoelAdministratieList(Session& s);

struct OverzetKeuze {
    bool alles = true; // the whole transfer; otherwise the three choices below
    bool artikelen = false;
    bool rekeningschema = false;
    bool relaties = false;
};
// The transfer to `doelPad`; the target keeps its identity and settings records. Builds the
// new target database as a copy of the source's and changes it in one transaction; the
// target's files are replaced only when everything succeeded, and put back when the
// replacing fails. Reports the outcome; ends with the source open again.
// Steps a hook can make fail: "bewerken", "kopieren", "plaatsen".
bool OverzettenStambestanden(Session& s, const QString& doelPad, const OverzetKeuze& keuze,
                             const FoutHaak& haak = {}, QWidget* parent = nullptr);

} // namespace tv::settings
