// The church council's printed annual accounts ("Jaarrekening"), drawn from the workspace of
// "Jaarrapportage t.b.v. PKN - Gemeente" through the print dialog, on paper or in the preview.
// One layout, "Overzicht jaarrapportage"; the layout and the number of copies change nothing
// (the print service sets the printer's copies, every page is drawn once).
//
// The run: the first page opens with the page heading and the church's header block; the
// chapters follow in the fixed order of the chapter table, with the page break and its frame
// before the chapters that open a page; the cemetery page opens its own page last. A chapter
// starts where the one before left the pen and leaves the weight normal. The report reads the
// workspace's box texts and captions as they stand and changes none (the exploitation summary
// uses the workspace's scratch amount).
#pragma once

#include "annual/JaarrapportHoofdstuk.h"
#include "platform/db/Currency.h"
#include "printing/Report.h"

#include <array>
#include <functional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::annual {

class JaarrapportWerkruimte;

inline const QString GeenAfdrukgegevensTekst = QStringLiteral("Er zijn geen gegevens om af te drukken aangetroffen.");

// ---- the figures of the two computed chapters

// The exploitation summary's computed rows, per column (budget, this year, last year).
struct ExploitatieCijfers {
    std::array<Currency, 3> lasten;    // "Totaal lasten": rubrics 40 to 48
    std::array<Currency, 3> saldo;     // "Saldo baten - lasten": the income total box less lasten
    std::array<Currency, 3> totaal;    // "Totaal": rubrics 53 to 58
    std::array<Currency, 3> resultaat; // "Resultaat": saldo less totaal
};
// The sums taken anew from the boxes, each by SumVelden(a, b, 999, true), which writes no box;
// a box is read as the engine reads it ("<n>" is -n, a text that is no amount 0). The scratch
// amount WerkBedrag is left holding the last result.
ExploitatieCijfers BerekenExploitatie(JaarrapportWerkruimte& w);

// A row of the balance sheet: its fixed label, the box of the year and of the year before, and
// the NewLine after it.
struct Balansrij {
    const char* label;
    int jaar, vorigJaar;
    double ruimteNa;
};
const std::vector<Balansrij>& Balansactiva();
const std::vector<Balansrij>& Balanspassiva();

// The balance sheet's amounts: per row the year's and the year before's, and the four totals,
// summed exactly (cents included) before anything is printed.
struct BalansCijfers {
    std::vector<std::array<Currency, 2>> activa, passiva;
    std::array<Currency, 2> totaalActiva{}, totaalPassiva{};
};
// Reads the rows' boxes as amounts ("<n>" is -n). A box that holds no amount (an empty one
// included) throws std::runtime_error with BalansBedragFoutTekst: the run ends there.
BalansCijfers BerekenBalans(const common::Session& s, const JaarrapportWerkruimte& w);
QString BalansBedragFoutTekst(const QString& tekst, const QString& rij);

// ---- the run

// One run of the report: the output, the workspace and the chapter steps, with the two steps
// of the run that the chapters use.
class Jaarrekeningrun {
public:
    Jaarrekeningrun(printing::PrintService& p, JaarrapportWerkruimte& w);

    // "Naam kerk" and "Jaarrekening" with the church's name and the year as the boxes hold them,
    // then a rule across the page.
    void HeaderBlok();
    // A new page with the page heading and the header block.
    void PaginaOvergang();
    // The pages: the first page's frame, then every chapter of the chapter table.
    void Afdrukken();

    printing::PrintService& p;
    JaarrapportWerkruimte& w;
    JaarrapportHoofdstuk h;
};

// A chapter of the report in its place: the chapter, whether the page break with its frame
// comes right before it, and what draws it.
struct Jaarrekeninghoofdstuk {
    const char* hoofdstuk;
    bool paginaOvergang;
    void (*tekenen)(Jaarrekeningrun&);
};
// The whole report in its order.
const std::vector<Jaarrekeninghoofdstuk>& Jaarrekeninghoofdstukken();

// The tables of the breakdown chapters, every box by its number.
const SpecificatieHoofdstuk& Specificatie00();
const SpecificatieHoofdstuk& Specificatie01();
const SpecificatieHoofdstuk& Specificatie02();
const SpecificatieHoofdstuk& Specificatie03();
const SpecificatieHoofdstuk& Specificatie07();
const SpecificatieHoofdstuk& Specificatie10();
const SpecificatieHoofdstuk& Specificatie11();
const SpecificatieHoofdstuk& Specificatie12();
const SpecificatieHoofdstuk& Specificatie20();
const SpecificatieHoofdstuk& Specificatie21();
const SpecificatieHoofdstuk& Specificatie22();
const SpecificatieHoofdstuk& Specificatie23();
const SpecificatieHoofdstuk& Specificatie24();
const SpecificatieHoofdstuk& Specificatie25();
const SpecificatieHoofdstuk& Batenrekeningen();
const SpecificatieHoofdstuk& Lastenrekeningen();

// The chapters: a breakdown chapter drawn by its table, and the chapters of their own.
template <const SpecificatieHoofdstuk& (*Tabel)()>
void PrintSpecificatie(Jaarrekeningrun& r)
{
    r.h.Hoofdstuk(Tabel());
}
void PrintAlgemeneInformatie(Jaarrekeningrun& r);
void PrintExploitatie(Jaarrekeningrun& r);
void PrintBalans(Jaarrekeningrun& r);
// The cemetery's balance, income, cost and result on a page of its own, the last of every
// report, whether or not the church has a cemetery.
void PrintBegraafplaats(Jaarrekeningrun& r);

// ---- the two computed chapters as both reports draw them

// The rubric rows of an exploitation summary: the income rubrics above "Totaal baten", the
// expense rubrics that "Totaal lasten" sums and the other rubrics that "Totaal" sums.
struct Exploitatierijen {
    const std::vector<Hoofdstukrij>& baten;
    const std::vector<Hoofdstukrij>& lasten;
    const std::vector<Hoofdstukrij>& overige;
};
// The captions of the budget, this year's and last year's accounts at 4000, 5750 and 7500.
const std::vector<Hoofdstukkolom>& Exploitatiekoppen();
// The expense rubrics 53, 54, 56, 57 and 58 that "Totaal" sums, the same in both reports.
const std::vector<Hoofdstukrij>& Overigerijen();
// "Totaal exploitatie" from the pen on: the title with the three column captions on its line,
// the rows as the boxes hold them, "Totaal baten" with the income total boxes 296, 303 and 310,
// and the four computed rows in whole units (captions in bold at the margin + 1750).
void TekenExploitatie(Jaarrekeningrun& r, const Exploitatierijen& rijen, const ExploitatieCijfers& c);
// "Balans per 31 december " and the year from the pen on, with the year and the year before as
// column captions, "Activa" with its rows and "totaal activa", "Passiva" with its rows and
// "totaal passiva"; every amount in whole units. `naTotaal` is called right after each side's
// total line (with true after "totaal activa"), the pen on the line below it.
void TekenBalans(Jaarrekeningrun& r, const BalansCijfers& c, const std::function<void(bool activa)>& naTotaal = {});

class JaarRapportageRapport : public printing::Report {
public:
    explicit JaarRapportageRapport(JaarrapportWerkruimte& w) : w_(w) {}
    QString reportKey() const override { return QStringLiteral("jaarrapportage"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht jaarrapportage")}; }
    // Without imported figures: the message, and no dialog.
    bool voorafControle(common::Session& s, QWidget* parent) override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    JaarrapportWerkruimte& w_;
};

} // namespace tv::annual
