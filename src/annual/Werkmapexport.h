// The export of an annual report into the PKN's workbook: the steps of each kind in their
// fixed order (sheet, tick, filler), the fillers of the general information and of the
// balance sheet, and the run: the checks before anything starts, the open, the sheets filled
// one by one, the save beside the chosen file and the message that ends it. The run works
// through the spreadsheet seam of platform/workbook (XlsxSjabloon for real), and asks the
// form only to show a tick, to let events through between sheets and whether an existing
// file may be replaced; it returns the message the form shows.
#pragma once

#include "annual/JaarrapportWerkruimte.h"
#include "platform/workbook/Excel.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::annual {

// What the fillers read besides the form's fields.
struct Exportgegevens {
    QString Naam, Woonplaats; // of the settings record; "" for an empty field
    QString MonDuizendTeken = QStringLiteral(".");
    QString MonDecimaalTeken = QStringLiteral(",");
    bool ExportTotaal = true; // the church's mode: "&Exporteren- totaal" (true) or "- detail"
    // An account's description by its number, nothing when the chart lacks it (detail rows).
    std::function<std::optional<QString>(const QString& nr)> omschrijving;
};

struct Bladvulling;
// The deacons' per-account rows of a rubric (the bank accounts of 12.20): from StartRij down,
// one row per line of the rubric, the opening amount in KolomBegin and the closing amount in
// KolomEind.
using Saldorijen = std::function<void(Bladvulling& v, const QString& Rubriek, int KolomBegin, int KolomEind, int StartRij)>;

// What the fillers read of the administration in `d`: its name and place, the session's
// separators and the chart's descriptions; in the mode given.
Exportgegevens LeesExportgegevens(const common::Session& s, db::Database& d, bool exportTotaal);

// One filler at work: the sheet it writes (none for "Balans"), the form's figures, and how it
// shows its tick as its last step.
struct Bladvulling {
    workbook::ExcelBlad* ExcelBlad = nullptr;
    JaarrapportWerkruimte& w;
    const Exportgegevens& g;
    std::function<void(int vinkje)> ToonVinkje;
    // The deacons' writer of per-account rows, given to the filler of their sheet 9.
    Saldorijen ExportSaldoRijen = {};

    // The field's text less every thousands separator, as a text (the amount text).
    QString Bedragtekst(int veld) const;
    // A total as amount text: its plain text less every thousands separator.
    QString Bedragtekst(Currency totaal) const;
};
using Bladvuller = std::function<void(Bladvulling&)>;

struct Exportstap {
    int blad = 0;   // the sheet's position; 0 for "Balans", which selects none
    int vinkje = 0; // PictVink
    Bladvuller vul; // empty while the sheet's filler is not there yet
};
// What the deacons' steps take from their expense sheet's part: the writer of the bank
// accounts' rows on sheet 9 and the filler of sheet 18. A step whose part is missing has no
// filler.
struct Diaconiedelen {
    Saldorijen ExportSaldoRijen;
    Bladvuller VulLasten;
};
Diaconiedelen DiaconieDelen();
// The kind's steps in their order: the church's 18, the deacons' 17 (no cemetery).
std::vector<Exportstap> Exportstappen(Soort soort, const Diaconiedelen& delen = DiaconieDelen());
// Whether every step has its filler.
bool ExportCompleet(const std::vector<Exportstap>& stappen);

// Sheet 2, the same on both forms: C14 the name, C22 the place, D25 field 1 as it stands,
// D144 to D149 fields 2 to 7, D150 to D155 fields 9 to 14, D157 field 16 as amount texts.
void VulAlgemeneInfo(Bladvulling& v);
// The balance sheet stays as the workbook has it: only its tick.
void VulBalans(Bladvulling& v);

// The save name: the chosen name without its last extension, "-A" and that extension
// ("jaar.xlsx" -> "jaar-A.xlsx"), in the folder `map` (the administration's year folder), or
// beside the chosen file when `map` is empty.
QString NieuwBestandVoor(const QString& gekozen, const QString& map = {});
// The folder the file dialog opens in: the program's own templates in "Data/PKN" of the root
// folder.
QString SjabloonMap(const common::Session& s);

// The messages of the run.
QString GeenGegevensTekst();
QString OudFormaatTekst();
QString BestaatAlTekst(const QString& nieuwBestand);
QString Fout9Tekst();
QString NietGeexporteerdTekst();
QString GeslaagdTekst(const QString& nieuwBestand);

// What the run needs of the form.
struct Exportomgeving {
    Soort soort = Soort::Gemeente;
    int aantalRekeningen = 0; // the chart's accounts
    QString GekozenBestand;
    QString doelmap; // where the filled workbook goes; "" beside the chosen one
    std::vector<Exportstap> stappen;
    std::function<std::unique_ptr<workbook::ExcelApp>()> maakApp;
    // A tick shown: the panel shows it at once.
    std::function<void(int vinkje)> vinkjeGetoond;
    // Between two sheets: the window handles what waits.
    std::function<void()> tussendoor;
    // The question whether an existing file may be replaced; true for yes.
    std::function<bool(const QString& vraag)> vervangen;
    // A check of the figures before any workbook work: a refusal's text, or nothing.
    std::function<std::optional<QString>()> voorcontrole;
};

struct Exportuitkomst {
    QString melding; // "" for none
    int knoppen = 0; // the message's buttons and icon (ui::MsgFlags)
    bool eigenTitel = true; // MeldingTitel; false: the application's title
    bool menuEnPrintenAan = false; // lvwMenu and cmdPrinten enabled again
    // Refused before any workbook work (no figures, a file that is no workbook to fill, the
    // figures' own check): nothing was opened or written, and another file may be chosen.
    bool opnieuwKiezen = false;
    QString NieuwBestand;
};

// The run (ExportNaarExcel). The form's ticks (PictVink 2 to 19) stay in `vinkjes` and its
// busy flag is the workspace's VerwerkingBezig; `g` is what the fillers read.
Exportuitkomst ExportNaarExcel(const Exportomgeving& o, JaarrapportWerkruimte& w, const Exportgegevens& g,
                               std::array<bool, 20>& vinkjes);

} // namespace tv::annual
