/*
 * Prints the deacons' annual accounts from a filled workspace in six pages: general information,
 * breakdown chapters, the statement of income and expenditure, and the balance sheet. Chapters are
 * tables of box numbers, written out here or copied from shared ones with rows left out. Afdrukken
 * creates the run, points run_ at it and walks the page table; the print methods draw through that
 * pointer, so they work only while Afdrukken is busy. The statement's sums and the amount that
 * evens out the balance sheet are worked out as their pages print, the sums by way of the
 * workspace's WerkBedrag, which printing therefore overwrites.
 */
#include "annual/JaarrapportageDiaconieRapport.h"

#include "annual/JaarrapportWerkruimte.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "platform/ui/Ui.h"
#include "printing/PageCanvas.h"
#include "printing/PrintService.h"

#include <algorithm>

namespace tv::annual {

using printing::PageCanvas;

// ---- the statement of income and expenditure

namespace {

// The boxes of one column of the statement.
struct Staatkolom {
    int batenTotaal;             // the income total box
    int lastenVan, lastenTot;    // rubrics 41 to 48
    // These boxes lie outside the range above, so they are added one by one.
    std::array<int, 3> diaconaal; // rubrics 50, 51 and 52
    int overigVan, overigTot;    // rubrics 53 to 58
};
// StaatCijfers sums by this table while the page prints the rows of Staatlasten, so both must name
// the same boxes. For the budget, 192 to 199 with 172, 187 and 190 are exactly the first boxes of
// those rows. A box changed in one place only would print a total that does not match its rows.
constexpr std::array<Staatkolom, 3> Staatkolommen{{
    {296, 192, 199, {172, 187, 190}, 200, 204}, // budget
    {303, 207, 214, {185, 188, 249}, 215, 219}, // this year
    {310, 222, 229, {186, 189, 251}, 230, 234}, // last year
}};

// Income rubrics 80 to 84.
const std::vector<Hoofdstukrij>& Staatbaten()
{
    // Each row holds its boxes in the column order of Staatkolommen: budget, this year, last year.
    // Here the columns lie seven apart, as in 290, 297, 304.
    static const std::vector<Hoofdstukrij> r{
        {290, {290, 297, 304}}, {291, {291, 298, 305}}, {292, {292, 299, 306}},
        {293, {293, 300, 307}}, {294, {294, 301, 308}},
    };
    return r;
}

// Expense rubrics 41 to 48, then the diaconal rubrics 50, 51 and 52; rubric 40 is not the
// deacons'.
const std::vector<Hoofdstukrij>& Staatlasten()
{
    // The first eight rows step evenly through the ranges, but the diaconal boxes follow no fixed
    // distance (190, 249, 251), so each has to be written out.
    static const std::vector<Hoofdstukrij> r{
        {192, {192, 207, 222}}, {193, {193, 208, 223}}, {194, {194, 209, 224}}, {195, {195, 210, 225}},
        {196, {196, 211, 226}}, {197, {197, 212, 227}}, {198, {198, 213, 228}}, {199, {199, 214, 229}},
        {172, {172, 185, 186}}, {187, {187, 188, 189}}, {190, {190, 249, 251}},
    };
    return r;
}

} // namespace

// Works out, per column, the expenses, the balance of income less expenses, the other expenses and
// the final result. With income 1000, expenses 700 and other expenses 200, the balance is 300 and
// the result 100. Each step runs through WerkBedrag, so a caller's earlier value there is lost and
// last year's result remains in it afterwards.
ExploitatieCijfers StaatCijfers(JaarrapportWerkruimte& w)
{
    // The statement's working amount (TotaalBedrag) is the workspace's WerkBedrag.
    Currency& TotaalBedrag = w.WerkBedrag;
    auto lastensom = [&](const Staatkolom& k) {
        // AddVelden adds to what is already there, so without this reset the previous column or
        // step would be counted too.
        TotaalBedrag = Currency();
        w.AddVelden(k.lastenVan, k.lastenTot, 999, true);
        // A range of one box adds just that box.
        for (int veld : k.diaconaal)
            w.AddVelden(veld, veld, 999, true);
        // Returned by value: the next call resets the working amount, but an amount already stored
        // in lasten stays as it was.
        return TotaalBedrag;
    };
    ExploitatieCijfers c;
    for (std::size_t k = 0; k < 3; ++k)
        c.lasten[k] = lastensom(Staatkolommen[k]);
    // SaldoKolom1 to SaldoKolom3.
    std::array<Currency, 3>& SaldoKolom = c.saldo;
    for (std::size_t k = 0; k < 3; ++k) {
        // Called for what it leaves in TotaalBedrag, which the next statement subtracts; the
        // returned copy is not needed.
        lastensom(Staatkolommen[k]);
        // An income total box that is empty or holds no amount counts as 0, which makes the
        // balance minus the expenses.
        TotaalBedrag = w.VeldBedrag(Staatkolommen[k].batenTotaal) - TotaalBedrag;
        SaldoKolom[k] = TotaalBedrag;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        // SumVelden starts its total afresh, so no reset is needed here. Target 999 is never
        // written, because NoWrite is true.
        w.SumVelden(Staatkolommen[k].overigVan, Staatkolommen[k].overigTot, 999, true);
        c.totaal[k] = TotaalBedrag;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        // Summed again because the working amount now holds another column's figure. The balances
        // must be complete before this loop, since each result starts from SaldoKolom.
        w.SumVelden(Staatkolommen[k].overigVan, Staatkolommen[k].overigTot, 999, true);
        TotaalBedrag = SaldoKolom[k] - TotaalBedrag;
        c.resultaat[k] = TotaalBedrag;
    }
    return c;
}

// ---- the balance sheet's unallocated result

OnverdeeldResultaat BerekenOnverdeeldResultaat(const BalansCijfers& c)
{
    // Adds up one column of the rows; a side without rows totals zero.
    auto kolomTotaal = [](const std::vector<std::array<Currency, 2>>& rijen, std::size_t kolom) {
        Currency KolomTotaal;
        for (const std::array<Currency, 2>& rij : rijen)
            KolomTotaal += rij[kolom];
        return KolomTotaal;
    };
    // Turns the two column totals into the one amount that makes both sides equal, and flags the
    // side where it belongs. Assets 900 against liabilities 1000 give 100 on the asset side; 1000
    // against 900 give 100 on the liabilities side. Equal totals take the second branch and flag a
    // zero on the liabilities side.
    auto kant = [](Currency& activa, Currency& passiva, bool& toonActiva, bool& toonPassiva) {
        const Currency TotaalBedrag = activa - passiva;
        if (TotaalBedrag < Currency()) {
            // Only the flagged side is replaced. The other one still holds its full column total,
            // so an amount may be used only when its flag is set.
            activa = -TotaalBedrag;
            toonActiva = true;
        } else {
            passiva = TotaalBedrag;
            toonPassiva = true;
        }
    };
    OnverdeeldResultaat u;
    u.OnverdeeldActiva1 = kolomTotaal(c.activa, 0);
    u.OnverdeeldActiva2 = kolomTotaal(c.activa, 1);
    u.OnverdeeldPassiva1 = kolomTotaal(c.passiva, 0);
    u.OnverdeeldPassiva2 = kolomTotaal(c.passiva, 1);
    // The two columns are settled independently, so the first may need its amount among the assets
    // while the second needs it among the liabilities.
    kant(u.OnverdeeldActiva1, u.OnverdeeldPassiva1, u.ToonOnverdeeldActiva1, u.ToonOnverdeeldPassiva1);
    kant(u.OnverdeeldActiva2, u.OnverdeeldPassiva2, u.ToonOnverdeeldActiva2, u.ToonOnverdeeldPassiva2);
    return u;
}

// ---- the run

const std::array<std::vector<JaarrapportageDiaconieRapport::Hoofdstuk>, 6>& JaarrapportageDiaconieRapport::Paginatabel()
{
    using R = JaarrapportageDiaconieRapport;
    // The outer order is the page order and the inner order is the printing order on a page. A
    // chapter prints only if it stands here, and another page also needs a larger array size in
    // the declaration.
    static const std::array<std::vector<Hoofdstuk>, 6> t{{
        {&R::PrintAlgemeneInformatie, &R::PrintSpecificatie00, &R::PrintSpecificatie01, &R::PrintSpecificatie02},
        {&R::PrintSpecificatie03, &R::PrintSpecificatie07, &R::PrintSpecificatie10en11, &R::PrintSpecificatie12en20},
        {&R::PrintSpecificatie21tot23, &R::PrintSpecificatie24en25},
        {&R::PrintSpecificatieBaten, &R::PrintSpecificatieLasten},
        {&R::PrintExploitatie},
        {&R::PrintBalans},
    }};
    return t;
}

bool JaarrapportageDiaconieRapport::voorafControle(common::Session& s, QWidget* parent)
{
    // Afdrukken does not test this itself, so this check is what keeps a form without imported
    // data from being printed.
    if (w_.GegevensIngelezen)
        return true;
    s.MsgBox(GeenAfdrukgegevensTekst, ui::vbInformation, {}, parent);
    return false;
}

void JaarrapportageDiaconieRapport::Afdrukken(printing::PrintService& p, int, int, bool)
{
    // The run lives on the stack for this one print, and run_ only borrows its address.
    Jaarrekeningrun run(p, w_);
    run_ = &run;
    // Clears run_ on every way out, an exception included. It is declared after the run and so is
    // destroyed before it, which means run_ never points at a run that is gone.
    struct Einde {
        Jaarrekeningrun*& run;
        ~Einde() { run = nullptr; }
    } einde{run_};
    run.h.UitlijnSjabloon = StandaardUitlijnSjabloon;
    const auto& paginas = Paginatabel();
    for (std::size_t blad = 0; blad < paginas.size(); ++blad) {
        // The page break of pages 2 to 6 brings its frame: the pen to the printable area's
        // corner, the page heading and the header block.
        if (blad == 0) {
            p.PrintPageHeader();
            run.HeaderBlok();
        } else {
            // Page 1 has no page to leave, so only the later pages go through the transition.
            run.PaginaOvergang();
        }
        p.NewLine();
        for (std::size_t i = 0; i < paginas[blad].size(); ++i) {
            // The blank space goes between chapters, not before the first or after the last one of
            // a page.
            if (i > 0) {
                p.NewLine();
                p.NewLine();
            }
            (this->*paginas[blad][i])();
        }
    }
}

// ---- pages 1 to 4: the general information and the breakdown chapters

using K = Kolomkop;

// The real estate: the deacons' four rubrics, with the rent beside each.
const SpecificatieHoofdstuk& DiaconieSpecificatie00()
{
    // Heads and boxes pair up by position: in the first row 19 is the opening figure, 27 the
    // mutation, 35 the closing figure and 400 the rent. The total row keeps the same order, so a
    // column added or moved must change in all of them.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie onroerende zaken"),
        0,
        {{4000, K::Begin}, {5750, K::Mutatie}, {7500, K::Eind}, {9250, K::HuurPacht}},
        {
            {19, {19, 27, 35, 400}}, // 00.30
            {22, {22, 30, 38, 401}}, // 00.60
            {23, {23, 31, 39, 402}}, // 00.70
            {24, {24, 32, 40, 403}}, // 00.80
        },
        Hoofdstukrij{41, {41, 42, 43, 404}},
    };
    return h;
}

namespace {

// A chapter of the church council's with the deacons' spacing before it and without the rows
// of the given boxes.
SpecificatieHoofdstuk ZonderRijen(const SpecificatieHoofdstuk& h, int tussenruimte, std::initializer_list<int> labels)
{
    // Works on a copy because the church council's chapter is shared. Everything but the spacing
    // and the rows, the total row included, is taken over unchanged.
    SpecificatieHoofdstuk d = h;
    d.tussenruimte = tussenruimte;
    std::erase_if(d.rijen, [&](const Hoofdstukrij& r) { return std::ranges::find(labels, r.label) != labels.end(); });
    return d;
}

} // namespace

// The installations and inventories, without the church's organs (01.90, 01.95).
const SpecificatieHoofdstuk& DiaconieSpecificatie01()
{
    static const SpecificatieHoofdstuk h = ZonderRijen(Specificatie01(), 0, {48, 49});
    return h;
}

// The short-term debts, without the church's collection tokens (25.20).
const SpecificatieHoofdstuk& DiaconieSpecificatie25()
{
    static const SpecificatieHoofdstuk h = ZonderRijen(Specificatie25(), 2, {177});
    return h;
}

// The income rubrics 80 to 84 as the statement prints them, with the screen's total.
const SpecificatieHoofdstuk& DiaconieBatenrekeningen()
{
    static const SpecificatieHoofdstuk h{QStringLiteral("Specificatie batenrekeningen"), 0, Exploitatiekoppen(), Staatbaten(),
                                         Hoofdstukrij{296, {296, 303, 310}}};
    return h;
}

// The expense rubrics in the order of the screen: 41 to 48, the diaconal 50 to 52, then 53 to
// 58, with the screen's total; never rubric 40.
const SpecificatieHoofdstuk& DiaconieLastenrekeningen()
{
    static const SpecificatieHoofdstuk h = [] {
        // Copies the statement's rows, as they are shared with page 5 and must not grow by the
        // rows appended here.
        std::vector<Hoofdstukrij> rijen = Staatlasten();
        rijen.insert(rijen.end(), Overigerijen().begin(), Overigerijen().end());
        // The total comes from the screen's boxes and is not added up from these rows, so a row
        // added here does not change it.
        return SpecificatieHoofdstuk{QStringLiteral("Specificatie lastenrekeningen"), 0, Exploitatiekoppen(), std::move(rijen),
                                     Hoofdstukrij{205, {205, 220, 235}}};
    }();
    return h;
}

void JaarrapportageDiaconieRapport::PrintAlgemeneInformatie() { run_->h.AlgemeneInformatie(Vakbreedte::VorigeRij); }
void JaarrapportageDiaconieRapport::PrintSpecificatie00() { run_->h.Hoofdstuk(DiaconieSpecificatie00()); }
void JaarrapportageDiaconieRapport::PrintSpecificatie01() { run_->h.Hoofdstuk(DiaconieSpecificatie01()); }
void JaarrapportageDiaconieRapport::PrintSpecificatie02() { run_->h.Hoofdstuk(Specificatie02(), 0); }
void JaarrapportageDiaconieRapport::PrintSpecificatie03() { run_->h.Hoofdstuk(Specificatie03(), 0); }
void JaarrapportageDiaconieRapport::PrintSpecificatie07() { run_->h.Hoofdstuk(Specificatie07(), 0); }

void JaarrapportageDiaconieRapport::PrintSpecificatie10en11()
{
    run_->h.Hoofdstuk(Specificatie10(), 0);
    run_->h.Hoofdstuk(Specificatie11(), 2);
}

void JaarrapportageDiaconieRapport::PrintSpecificatie12en20()
{
    run_->h.Hoofdstuk(Specificatie12(), 0);
    run_->h.Hoofdstuk(Specificatie20(), 2);
}

void JaarrapportageDiaconieRapport::PrintSpecificatie21tot23()
{
    run_->h.Hoofdstuk(Specificatie21(), 0);
    run_->h.Hoofdstuk(Specificatie22(), 2);
    run_->h.Hoofdstuk(Specificatie23(), 2);
}

void JaarrapportageDiaconieRapport::PrintSpecificatie24en25()
{
    run_->h.Hoofdstuk(Specificatie24(), 0);
    // No spacing is passed here, since ZonderRijen already put the 2 into the chapter itself.
    run_->h.Hoofdstuk(DiaconieSpecificatie25());
}

void JaarrapportageDiaconieRapport::PrintSpecificatieBaten() { run_->h.Hoofdstuk(DiaconieBatenrekeningen()); }
void JaarrapportageDiaconieRapport::PrintSpecificatieLasten() { run_->h.Hoofdstuk(DiaconieLastenrekeningen()); }

// ---- page 5: the statement of income and expenditure

void JaarrapportageDiaconieRapport::PrintExploitatie()
{
    // The figures are calculated anew at each print, from the boxes as they stand at that moment.
    TekenExploitatie(*run_, {Staatbaten(), Staatlasten(), Overigerijen()}, StaatCijfers(w_));
}

// ---- page 6: the balance sheet

void JaarrapportageDiaconieRapport::PrintBalans()
{
    Jaarrekeningrun& r = *run_;
    // Emptied first, so that a failure in BerekenBalans leaves no amounts of an earlier print
    // behind.
    Onverdeeld = {};
    const BalansCijfers c = BerekenBalans(r.p.s, w_);
    // Has to precede TekenBalans, whose callback prints from Onverdeeld.
    Onverdeeld = BerekenOnverdeeldResultaat(c);
    TekenBalans(r, c, [&](bool activa) {
        if (activa)
            PrintOnverdeeldResultaatActiva(r.h.TekstBreedte, r.h.UitlijnSjabloon);
        else
            PrintOnverdeeldResultaatPassiva(r.h.TekstBreedte, r.h.UitlijnSjabloon);
    });
}

void JaarrapportageDiaconieRapport::PrintOnverdeeldResultaatActiva(int TekstBreedte, const QString& UitlijnSjabloon)
{
    const OnverdeeldResultaat& u = Onverdeeld;
    onverdeeldResultaat(u.ToonOnverdeeldActiva1, u.OnverdeeldActiva1, u.ToonOnverdeeldActiva2, u.OnverdeeldActiva2,
                        TekstBreedte, UitlijnSjabloon);
}

void JaarrapportageDiaconieRapport::PrintOnverdeeldResultaatPassiva(int TekstBreedte, const QString& UitlijnSjabloon)
{
    const OnverdeeldResultaat& u = Onverdeeld;
    onverdeeldResultaat(u.ToonOnverdeeldPassiva1, u.OnverdeeldPassiva1, u.ToonOnverdeeldPassiva2, u.OnverdeeldPassiva2,
                        TekstBreedte, UitlijnSjabloon);
}

void JaarrapportageDiaconieRapport::onverdeeldResultaat(bool toon1, Currency bedrag1, bool toon2, Currency bedrag2,
                                                        int TekstBreedte, const QString& UitlijnSjabloon)
{
    // With neither column on this side, nothing is printed, not even the blank line or the
    // caption.
    if (!toon1 && !toon2)
        return;
    Jaarrekeningrun& r = *run_;
    r.p.NewLine();
    r.h.RegelPast();
    r.p.PrintUitvoer().setFontBold(true);
    r.h.Rijkop(QStringLiteral("onverdeeld resultaat"), 1750);
    auto cel = [&](int x, Currency bedrag) {
        r.h.Gekleurdecel(x, common::FormatBedrag(r.p.s, bedrag, false, true), false, Resultaatkleur, TekstBreedte,
                         UitlijnSjabloon);
    };
    // Each column is tested by itself: when the two years fall on different sides, the caption
    // appears on both sides with one amount each. The test is on the flag and not on the amount,
    // so a balanced column still gets its zero cell among the liabilities.
    if (toon1)
        cel(4000, bedrag1);
    if (toon2)
        cel(5750, bedrag2);
}

} // namespace tv::annual
