// The start-up of the program: the one-instance rule, the root folder and the paths of the
// session, the registry defaults, the local settings that the splash reads, and the
// acceptgiro calibration. Plain functions on the session; the screens call them.
#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <memory>
#include <optional>

class QFont;
class QTranslator;
class QWidget;

namespace tv::registry { class Registry; }
namespace tv::common { class Session; }

namespace tv::shell {

using registry::Registry;
using common::Session;

// The first running instance of the program holds this lock (an flock on a file, which the
// system releases when the process ends, however it ends). nullptr from NeemInstantieSlot
// when another instance holds it.
class InstantieSlot {
public:
    ~InstantieSlot();
    InstantieSlot(const InstantieSlot&) = delete;
    InstantieSlot& operator=(const InstantieSlot&) = delete;
    static std::unique_ptr<InstantieSlot> neem(const QString& lockPad);

private:
    explicit InstantieSlot(int fd) : fd_(fd) {}
    int fd_;
};

// The lock file of a user's instances: beside the user's settings file, so a test that
// points the settings elsewhere has its own.
QString StandaardInstantieSlotPad(const Registry& registry);

QString TweedeInstantieMelding();
QString GeenDatabaseMelding(const Session& s);

// The user's data folder with "/" at the end (the application-data folder of the program's
// folder rule); "" when the platform gives none.
QString GetSpecialFolderPad();

// A folder the program brings with it ("Data", the template of the books, or "help"), found
// by the file `kenmerk` it holds (its name compared without case): beside the program (a build
// tree, a folder copied whole), else in the installation's share folder
// (`<prefix>/share/tresvana/` beside `<prefix>/bin/`). With "/" at the end; "" when neither
// holds it.
QString ProgrammaMap(const QString& programmaFolder, const QString& naam, const QString& kenmerk);
// The template folder "Data" and the help folder of the program.
QString SjabloonMap(const QString& programmaFolder);
QString HulpMap(const QString& programmaFolder);

// The root folder, and whether the user's data folder is still to be laid out.
struct Rootkeuze {
    QString pad;
    // The template folder the start-up copies into `pad` + "Data/" first; empty when the
    // root folder is there already.
    QString aanleggenUit;
};
// The root folder: the user's "RootDir"; else `gebruikersData` + "Kelva/Tresvana/" when its
// "Data" holds the initial database, or, when it does not, when there is a template folder
// `sjabloon` to lay it out from (a first start); else the program's folder. Kept as found
// (with or without the separator at the end).
Rootkeuze BepaalRootPad(const Registry& registry, const QString& gebruikersData, const QString& programmaFolder,
                        const QString& sjabloon = {});
// A first start: the user's data folder `doel` (".../Kelva/Tresvana/Data") laid out from the
// template folder: every file and folder of it that `doel` lacks (nothing there is
// overwritten), the initial database last, under a temporary name that is renamed into place,
// so that a start cut off half-way leaves a folder the next start completes. The failure in
// words, or nothing.
std::optional<QString> LegGegevensmapAan(const QString& sjabloon, const QString& doel);
// The message of a data folder that could not be laid out.
QString GegevensmapNietAangelegdMelding(const QString& doel, const QString& fout);
// RootPad and the paths built on it: DataPad, ToegangBestand, HoofdDatabasePad, and
// HelpBestand (the contents page of `hulpmap`, empty when it has none).
void ZetPaden(Session& s, const QString& rootPad, const QString& hulpmap = {});
// True when the file exists in the folder, its name compared without regard to case. Only
// a file counts (a folder of that name is not the database, access or help file), unlike
// BestaandBestandPad, which finds any entry.
bool BestaatBestand(const QString& path);

// The fonts the program names (the report font) are given a substitute the machine has.
void ZetStandaardLettertype();

// The screen font of every window: 8 points of Liberation Sans (fonts-liberation2), whose
// widths are those of the 8-point sans-serif the forms' twip positions were laid out with.
QFont SchermLettertype();
// At start-up, before the first window: the screen font becomes the application's, and the
// lists keep the narrow margins beside their texts that the forms' column widths assume.
void ZetSchermOpmaak();

// The locale name the system gives for numbers and dates: LC_ALL, else LC_NUMERIC, else LANG.
QString SysteemLocaleNaam();
// The locale to lay over the system's: Dutch (nl_NL) when the system names none (unset, C or
// POSIX, with or without a character set), nothing when a real locale is to be followed.
std::optional<QLocale> VervangendeLocale(const QString& systeemNaam);
// Qt's own Dutch texts (stock dialogs and buttons), from Qt's translations folder; nullptr
// when they are not installed. The caller installs and keeps it.
std::unique_ptr<QTranslator> LaadQtVertaling();
// At start-up: the Dutch Qt texts installed on the application and the locale fallback set.
void ZetTaalEnLocale();
// All the program sets before its first window: the screen font and style, the Dutch texts
// and locale, the rules of the access keys, and F1 for help.
void ZetProgrammaOpstart();

// The machine-wide defaults of a start with an access file: "InstallDir" and, when the
// label sheet has no "AantalHorizontaal", the eight label defaults.
void InitRegistryDefaults(Session& s, const QString& programmaFolder);
// Makes the program's keys under the machine and the user and writes "InstallDir" in both
// (the first-run wizard).
void RegistreerInstallatie(Session& s, const QString& programmaFolder);
// The six acceptgiro calibration values into the session.
void LaadAcceptgiroKalibratie(Session& s);
// (The corrections are applied by CalibratieNaarTwips of the acceptgiro printing.)

// The settings of the computer and the user that do not depend on an administration:
// the two-digit-year window, the link options (each "1" when it was never set, for every
// user), "DagControle", the line height, the scroll-bar width, the locale's separators
// and short-date pattern, DataPad.
void VerzamelLokaleInstellingen(Session& s, int scrollbalkPixels);

// The window centred across and one third down its screen.
void PlaatsOpEenDerde(QWidget* w);

} // namespace tv::shell
