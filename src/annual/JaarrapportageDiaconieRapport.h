// The deacons' board's printed annual accounts ("Jaarrekening"), drawn from the workspace of
// "Jaarrapportage t.b.v. PKN - Diaconie" through the print dialog, on paper or in the preview.
// One layout, "Overzicht jaarrapportage diaconie"; the layout and the number of copies change
// nothing (the print service sets the printer's copies, every page is drawn once).
//
// Six pages in a fixed order, each opened by the page heading, the header block ("Naam kerk",
// "Jaarrekening", a rule) and one NewLine, then the chapters of its page with two NewLines
// between them: the general information and the breakdowns of the balance rubrics
// (pages 1 to 3), the income and expense breakdowns (4), the statement of income and
// expenditure (5) and the balance sheet with its unallocated result (6). A line that would
// end below the printable height goes to a continuation page under the same frame.
//
// The report reads the workspace's box texts and captions as they stand and writes none; the
// statement uses the workspace's scratch amount (WerkBedrag).
#pragma once

#include "annual/JaarRapportageRapport.h"
#include "platform/db/Currency.h"
#include "printing/Report.h"

#include <array>
#include <vector>

namespace tv::annual {

class JaarrapportWerkruimte;

// The box behind an unallocated result.
inline const QColor Resultaatkleur = QColor(255, 135, 30);

// ---- the statement of income and expenditure

// The computed rows per column (budget, this year, last year): "Totaal lasten" the expense
// rubrics 41 to 48 and 50 to 52, "Saldo baten - lasten" the income total box less those,
// "Totaal" the rubrics 53 to 58 and "Resultaat" the saldo less "Totaal". Taken with the
// workspace's SumVelden and AddVelden into the dummy box 999 without writing (24 AddVelden, 6
// SumVelden, in the order the chapter prints them); every box is read as the workspace reads
// it ("<n>" is -n, a text that is no amount 0). WerkBedrag is left holding the last result.
ExploitatieCijfers StaatCijfers(JaarrapportWerkruimte& w);

// ---- the balance sheet's unallocated result

// Per column (1 the year's end, 2 the year's start) the side that takes the difference of the
// two totals and its amount, never negative. Of each column exactly one flag is set; the
// amount of the other side holds that side's total and is not printed.
struct OnverdeeldResultaat {
    bool ToonOnverdeeldActiva1 = false, ToonOnverdeeldActiva2 = false;
    bool ToonOnverdeeldPassiva1 = false, ToonOnverdeeldPassiva2 = false;
    Currency OnverdeeldActiva1, OnverdeeldActiva2;
    Currency OnverdeeldPassiva1, OnverdeeldPassiva2;
};
// Decided on the full amounts: activa less passiva below zero puts passiva less activa on the
// activa side, any other difference (zero included) on the passiva side.
OnverdeeldResultaat BerekenOnverdeeldResultaat(const BalansCijfers& c);

// ---- the breakdown chapters

// The deacons' own tables, every box by its number, each with the NewLines it takes before it
// in its chapter procedure (the run puts two between the procedures of a page): the real
// estate with the rent (00), the installations without organs (01), the short-term debts
// without collection tokens (25, after the creditors), and the income rubrics 80 to 84 and the
// expense rubrics 41 to 58 in the order of their screens. The other breakdown chapters are
// the church council's tables.
const SpecificatieHoofdstuk& DiaconieSpecificatie00();
const SpecificatieHoofdstuk& DiaconieSpecificatie01();
const SpecificatieHoofdstuk& DiaconieSpecificatie25();
const SpecificatieHoofdstuk& DiaconieBatenrekeningen();
const SpecificatieHoofdstuk& DiaconieLastenrekeningen();

// ---- the report

class JaarrapportageDiaconieRapport : public printing::Report {
public:
    explicit JaarrapportageDiaconieRapport(JaarrapportWerkruimte& w) : w_(w) {}
    QString reportKey() const override { return QStringLiteral("jaarrapportagediaconie"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht jaarrapportage diaconie")}; }
    // Without imported figures: the message, and no dialog.
    bool voorafControle(common::Session& s, QWidget* parent) override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The chapters, each drawn from the pen on during a run.
    void PrintAlgemeneInformatie();
    void PrintSpecificatie00();
    void PrintSpecificatie01();
    void PrintSpecificatie02();
    void PrintSpecificatie03();
    void PrintSpecificatie07();
    void PrintSpecificatie10en11();
    void PrintSpecificatie12en20();
    void PrintSpecificatie21tot23();
    void PrintSpecificatie24en25();
    void PrintSpecificatieBaten();
    void PrintSpecificatieLasten();
    void PrintExploitatie();
    void PrintBalans();
    // The line "onverdeeld resultaat" under a side's total with the result of every column
    // that side takes, on an orange box `TekstBreedte` wide and right-aligned against
    // `UitlijnSjabloon`; nothing at all when the side takes neither. The line stays open.
    void PrintOnverdeeldResultaatActiva(int TekstBreedte, const QString& UitlijnSjabloon);
    void PrintOnverdeeldResultaatPassiva(int TekstBreedte, const QString& UitlijnSjabloon);

    // The pages in their order, each with its chapters in order.
    using Hoofdstuk = void (JaarrapportageDiaconieRapport::*)();
    static const std::array<std::vector<Hoofdstuk>, 6>& Paginatabel();

    // The balance sheet's result as the last run's balance sheet decided it.
    OnverdeeldResultaat Onverdeeld;

private:
    // A side's result line from that side's flags and amounts of columns 1 and 2.
    void onverdeeldResultaat(bool toon1, Currency bedrag1, bool toon2, Currency bedrag2, int TekstBreedte,
                             const QString& UitlijnSjabloon);

    JaarrapportWerkruimte& w_;
    // The run being drawn, while Afdrukken runs.
    Jaarrekeningrun* run_ = nullptr;
};

} // namespace tv::annual
