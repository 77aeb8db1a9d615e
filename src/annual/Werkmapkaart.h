// The PKN annual-report workbook of each kind as data: its sheets with their captions and
// ticks on the export panel, and per sheet every cell the export writes, in the order it
// writes them, with where the value comes from and in which export mode; the church's
// per-account rows with their columns and room. One source for the sheet fillers and for
// the template tool that writes the program's own templates ("Data/PKN").
#pragma once

#include "annual/Soortregels.h"

#include <QtCore/QString>
#include <variant>
#include <vector>

namespace tv::annual {

// A line of the export panel: the caption lblSheet(n) of sheet n and its tick PictVink(t).
// Both kinds show the same eighteen lines.
struct Werkmapblad {
    int lblSheet = 0; // the caption's index: the sheet's position, 16 for "Balans"
    int blad = 0;     // the sheet the step fills; 0 for "Balans", which writes nothing
    QString kop;      // "Algemene info rekening", also the sheet's name in the templates
    int vinkje = 0;   // PictVink 2 to 19
};
const std::vector<Werkmapblad>& Werkmapbladen();
// The name of the sheet at `positie` in the template of the kind ("Blad1", "Balans", ...).
QString Bladnaam(Soort soort, int positie);
// The number of sheets of the kind's workbook (church 23, deacons 18).
int AantalBladen(Soort soort);

// Where a cell's value comes from.
enum class Celbron {
    Bedragtekst, // the box's text less every MonDuizendTeken (the amount text)
    Veldtekst,   // the box's text unchanged
    Bedrag,      // the box's amount text as an amount, a number with the screen's sign
    MinBedrag,   // the box's amount negated, a number
    Naam,        // UserGegevens.Naam
    Woonplaats,  // UserGegevens.Woonplaats
    Begroting,   // the rubric totals of SumRubriek(rubriek): budget,
    Rekening,    //   this year's figure,
    VorigJaar,   //   last year's figure; each as amount text
};

// Which of the church's two exports writes a cell ("&Exporteren- totaal" / "&Exporteren -
// detail"); the deacons' export writes every cell in both.
enum class Exportmodus { Beide, Totaal, Detail };

struct Kaartcel {
    int rij = 0, kolom = 0;
    Celbron bron = Celbron::Bedragtekst;
    int veld = 0;          // the box, for the box kinds
    QString rubriek;       // the rubric of the row; "" for none
    Exportmodus modus = Exportmodus::Beide;
    int kolomNegatief = 0; // a mutation box below zero goes into this column instead (F)
};

// The per-account rows of a rubric (ExportDetailRegels): from row `rij` down, one per account,
// the description in column B and the amounts in the columns DetailKolommen gives.
struct Detailblok {
    QString rubriek;
    int rij = 0;                      // StartRij
    int kolomBegin = 0, kolomTwee = 0;
    int ruimte = 0;                   // rows up to the sheet's next block; 0 for its last block
    Exportmodus modus = Exportmodus::Detail;
};

using Kaartstap = std::variant<Kaartcel, Detailblok>;

struct Bladkaart {
    int blad = 0;
    std::vector<Kaartstap> stappen; // in the order of writing
};

// The maps of the kind's sheets, in sheet order.
const std::vector<Bladkaart>& Werkmapkaarten(Soort soort);
// The map of one sheet; nullptr for a sheet the export does not write.
const Bladkaart* Werkmapkaart(Soort soort, int blad);

// What the church's per-account row of a rubric writes besides B, by rubric family.
enum class Detailvorm {
    Wijziging,     // the opening amount; a decrease in F, an increase in G (00, 01)
    WijzigingG,    // the opening amount; a change in G (02.10)
    WijzigingH,    // the opening amount; a change in H (02.20)
    WijzigingTwee, // the opening amount; a change in KolomTwee (03)
    EindTwee,      // the opening amount; the closing amount in KolomTwee (07, 10, 11, 12)
    Begin,         // the opening amount only (funds, provisions, loans)
    SlotBegin,     // the closing amount in KolomBegin, the opening in KolomTwee (24, 25: the
                   // columns of their sheets are this year's closing and last year's)
    Geen,          // the description only
};
Detailvorm DetailvormVan(const QString& rubriek);

// The columns of a per-account row besides B: the church's by rubric family (the opening
// amount in KolomBegin; the change in F or G, G, H or KolomTwee; the closing amount in
// KolomTwee; funds, provisions and debts the opening amount only), the deacons' both columns.
std::vector<int> DetailKolommen(Soort soort, const QString& rubriek, int kolomBegin, int kolomTwee);

// Whether the kind's workbook has a cell for the figure of an account on the rubric, in the
// church's total mode (`exportTotaal`) or its detail mode; the deacons' export has one mode.
// A rubric has its cell when the sheets' maps give it a row of rubric totals, list its
// accounts, or write a field the routing puts its figure in. A rubric the report does not
// route has none.
bool HeeftWerkmapplaats(Soort soort, const QString& rubriek, bool exportTotaal);

// The rows the templates give the last block of a sheet, whose room no next block bounds.
inline constexpr int RuimteLaatsteBlok = 10;

} // namespace tv::annual
