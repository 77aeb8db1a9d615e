/*
 * Builds the content of the budget overview and draws it on the page. MaakBudgetOverzicht reads
 * the whole budget table once, pairs rows of the fiscal year with those of the year before, and
 * adds up the totals while it makes the lines. Afdrukken takes that result and only formats it, so
 * every figure on paper comes from the BudgetOverzicht. Kop supplies the headings and the column
 * places, and Kol names those columns by their index. The heading must be drawn before the rows,
 * and the totals follow once the rows are done.
 */
#include "budget/BudgetteringRapport.h"

#include "budget/BudgetOverzet.h"
#include "budget/Budgettering.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Nocase.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>

namespace tv::budget {

using namespace tv::printing;

namespace {

const QString Onbekend = QStringLiteral("onbekend!");
const QString Kosten = QStringLiteral("Kosten");
const QString Opbrengst = QStringLiteral("Opbrengst");

// Equal sides give a result of zero that is not a deficit. The amount is never negative, since the
// flag carries the direction: costs 100 and revenue 80 give 20 with tekort true, costs 80 and
// revenue 100 give 20 with tekort false.
BudgetResultaat Resultaat(Currency kosten, Currency opbrengst)
{
    if (opbrengst >= kosten)
        return {opbrengst - kosten, false};
    return {kosten - opbrengst, true};
}

} // namespace

BudgetOverzicht MaakBudgetOverzicht(db::Database& d, const QString& boekjaar)
{
    BudgetOverzicht o;
    o.boekjaar = boekjaar;
    o.vorigJaar = VorigBudgetjaar(boekjaar);
    BudgetSlot& t = o.slot;
    // Every row in one walk; the row of the year before or after a row is found by its key
    // among them (the key as the column compares it), not by a seek of its own per row.
    std::vector<tabellen::BudgetRegel> regels;
    tabellen::LeesBudgetRegels(d, [&](tabellen::BudgetRegel&& r) { regels.push_back(std::move(r)); });
    // The map holds pointers into `regels`, so that vector must be complete before this point and
    // must not grow or move afterwards.
    QHash<QString, const tabellen::BudgetRegel*> opSleutel;
    opSleutel.reserve(qsizetype(regels.size()));
    // The first row of a key wins when two keys compare as equal. A row with a null key cannot be
    // found through the map, but the main loop below still handles it.
    for (const tabellen::BudgetRegel& r : regels)
        if (!r.BudgetIndex.isNull())
            if (const QString k = db::nocaseSleutel(r.BudgetIndex); !opSleutel.contains(k))
                opSleutel.insert(k, &r);
    auto rijVan = [&](const QString& budgetIndex) -> const tabellen::BudgetRegel* {
        return opSleutel.value(db::nocaseSleutel(budgetIndex), nullptr);
    };
    // Each row read adds exactly one entry to `rijen`, filled or empty, so the print can take one
    // step down the page per row of the table.
    for (const tabellen::BudgetRegel& r : regels) {
        // Makes the part of a line that both kinds of row share: account, cost centre and
        // description. The amounts are left for the caller to fill. A cost centre of -1 stands for
        // none.
        auto regel = [&] {
            BudgetOverzichtRegel l;
            l.rekening = r.Kostenplaats == -1 ? r.GrootboekReknr + QStringLiteral("-00")
                                              : r.GrootboekReknr + QStringLiteral(" - ") + common::PadLeftZeros(r.Kostenplaats, 2);
            l.omschrijving = r.RekeningBekend ? r.Omschrijving : Onbekend;
            return l;
        };
        // A row of the year before that this year has not keeps its budget in last year's
        // column, so the totals of that year hold all of it.
        if (r.Budgetjaar == o.vorigJaar && !o.vorigJaar.isEmpty()
            && !rijVan(tabellen::MaakBudgetIndex(r.GrootboekReknr, r.Kostenplaats, boekjaar))) {
            // With no budget this year the difference is the whole of last year's budget, negated:
            // 500 last year gives -500. The amount goes only into the totals of last year, under
            // the row's own kind.
            BudgetOverzichtRegel l = regel();
            l.ditJaar = false;
            l.opbrengst = l.vorigOpbrengst = r.opbrengst();
            l.vorig = r.TotaalBudget;
            (l.vorigOpbrengst ? t.vorigOpbrengst : t.vorigKosten) += r.TotaalBudget;
            l.afwijking = -r.TotaalBudget;
            t.afwijkingen += l.afwijking;
            o.rijen.emplace_back(std::move(l));
            continue;
        }
        // Rows of last year that do have a counterpart also end here, with an empty entry. Their
        // amount is added when the row of the fiscal year finds them below, so adding it here
        // would count it twice.
        if (r.Budgetjaar != boekjaar) {
            o.rijen.emplace_back();
            continue;
        }
        BudgetOverzichtRegel l = regel();
        l.opbrengst = r.opbrengst();
        l.bedrag = r.TotaalBudget;
        (l.opbrengst ? t.opbrengst : t.kosten) += l.bedrag;
        // The previous year's row by its key.
        if (!o.vorigJaar.isEmpty())
            if (const tabellen::BudgetRegel* v = rijVan(tabellen::MaakBudgetIndex(r.GrootboekReknr, r.Kostenplaats, o.vorigJaar))) {
                // Last year's amount is added under the kind of last year's row, which may differ
                // from this year's kind for the same account.
                l.vorig = v->TotaalBudget;
                l.vorigOpbrengst = v->opbrengst();
                (l.vorigOpbrengst ? t.vorigOpbrengst : t.vorigKosten) += v->TotaalBudget;
            }
        // Without a row in the year before, the whole budget is the difference. Budgets of 1200
        // now and 1000 then give 200; 1200 now and nothing then gives 1200.
        l.afwijking = l.bedrag - l.vorig.value_or(Currency());
        t.afwijkingen += l.afwijking;
        o.rijen.emplace_back(std::move(l));
    }
    t.resultaat = Resultaat(t.kosten, t.opbrengst);
    t.vorigResultaat = Resultaat(t.vorigKosten, t.vorigOpbrengst);
    t.resultaatAfwijking = t.afwijkingen >= Currency() ? -t.afwijkingen : t.afwijkingen;
    // The larger side is the figure both columns reach once the result is added to the smaller
    // one: costs 100, revenue 80 and a deficit of 20 give 100 on each side.
    t.generaal = std::max(t.kosten, t.opbrengst);
    t.vorigGeneraal = std::max(t.vorigKosten, t.vorigOpbrengst);
    return o;
}

namespace {

// The columns, by their places on the page (the account and the description from the left
// indent, the others fixed); an amount ends where "######" set at its x would end.
// The least room between a cut description and the next column.
constexpr int OmschrijvingRuimte = 100;

// The values index the `kolommen` list in Kop, so both must keep the same order and length.
// KTekort has a place of its own but no heading text.
enum Kol : std::size_t { KRekening, KOmschrijving, KSoort, KKosten, KOpbrengst, KTekort, KVorigKosten, KVorigOpbrengst, KAfwijking };

// Builds the headings for the two years in `o`. The columns have the margin taken off their x,
// while the group headings are given with it included.
Rapportkop Kop(const PrintService& p, const BudgetOverzicht& o)
{
    const int m = p.PrintMarge;
    const QString sjabloon = QStringLiteral("######");
    // Takes the heading's x and the amount's x apart, as the two differ for most columns. With a
    // margin of 500, an amount at 4700 is stored as 4200.
    auto bedrag = [&](int kopX, QString kop, int x) {
        return Kolom{.x = kopX - m, .kop = std::move(kop), .uitlijning = Uitlijning::Rechts, .waardeX = x - m, .sjabloon = sjabloon};
    };
    return Rapportkop{
        .titel = QStringLiteral("Budgetgegevens - jaar : ") + o.boekjaar,
        // A long description is cut before "Soort".
        .kolommen = {Kolom{.x = 0},
                     Kolom{.x = 1000, .tot = 4000 - m - OmschrijvingRuimte},
                     Kolom{.x = 4000 - m},
                     bedrag(5000, Kosten, 4700),
                     bedrag(5850, Opbrengst, 5750),
                     bedrag(5740, QString(), 5740),
                     bedrag(7950, Kosten, 7600),
                     bedrag(9050, Opbrengst, 8950),
                     bedrag(10200, QStringLiteral("Afwijking"), 10200)},
        .totLijn = {LegeRegel, 0.5},
        .totTweedeLijn = {0.5},
        .koppenEindigenRegel = true,
        .groepen = {{m, QStringLiteral("Grbreknr.")},
                    {m + 1000, QStringLiteral("Omschrijving")},
                    {4000, QStringLiteral("Soort")},
                    {5000, QStringLiteral("jaar : ") + o.boekjaar, true},
                    {7950, QStringLiteral("jaar : ") + o.vorigJaar, true}},
    };
}

} // namespace

// The fiscal year comes from the stored user data at the moment of printing. The copies, method
// and preview arguments are not used.
void BudgetgegevensRapport::Afdrukken(PrintService& p, int, int, bool)
{
    db::Database& d = s_.database();
    const BudgetOverzicht o = MaakBudgetOverzicht(d, tabellen::LeesUserGegevens(d).Boekjaar);
    PageCanvas& u = p.PrintUitvoer();
    const int m = p.PrintMarge;
    // `k` refers into `kop`, and `kop` is used again for each new page, so it has to live until
    // the last line is drawn.
    const Rapportkop kop = Kop(p, o);
    const Kolommen& k = kop.kolommen;
    auto bedrag = [&](Currency c) { return VeldTekst(s_, c); };
    kop.bovenaan(p);
    // This is the case only when the table has no rows whatever. A table with rows of other years
    // alone goes on and prints totals of zero.
    if (o.rijen.empty()) {
        p.UpdatePercentage(100);
        return;
    }
    // Every row read moves the pen 0.2 of the height of "X" and may start a page.
    auto stap = [&] {
        u.CurrentY += 0.2 * u.TextHeight(QStringLiteral("X"));
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
    };
    // Counts printed lines only, so an empty entry does not use up a number for the shading.
    int nummer = 0;
    const std::size_t aantal = o.rijen.size();
    for (std::size_t i = 0; i < aantal; ++i) {
        if (const auto& r = o.rijen[i]) {
            ++nummer;
            p.DrawArcering(m, int(std::lround(u.CurrentY)), u.ScaleWidth() - m, nummer, 0);
            // Progress runs over all entries, the empty ones included: entry 50 of 200 gives 25.
            p.UpdatePercentage(int(std::lround(100.0 * double(i) / double(aantal))));
            k.cel(p, KRekening, r->rekening);
            k.cel(p, KOmschrijving, r->omschrijving);
            k.cel(p, KSoort, r->opbrengst ? Opbrengst : Kosten);
            if (r->ditJaar)
                k.cel(p, r->opbrengst ? KOpbrengst : KKosten, bedrag(r->bedrag));
            if (r->vorig)
                k.cel(p, r->vorigOpbrengst ? KVorigOpbrengst : KVorigKosten, bedrag(*r->vorig));
            k.cel(p, KAfwijking, bedrag(r->afwijking), true);
        }
        // Outside the test on purpose, as an empty entry moves the pen too.
        stap();
    }
    p.NewLine(0.5);
    int eind = u.ScaleWidth() - m;
    p.DrawHorizontalLine(5000, eind);
    p.NewLine(0.5);

    const BudgetSlot& t = o.slot;
    // Bold is switched off again right after the text, so that the amounts on the same line print
    // in the normal weight.
    auto label = [&](const QString& tekst) {
        u.CurrentX = m;
        u.setFontBold(true);
        u.Print(tekst, false);
        u.setFontBold(false);
    };
    stap();
    label(QStringLiteral("Totaaltelling budgetcijfers"));
    k.cel(p, KKosten, bedrag(t.kosten));
    k.cel(p, KOpbrengst, bedrag(t.opbrengst));
    k.cel(p, KVorigKosten, bedrag(t.vorigKosten));
    k.cel(p, KVorigOpbrengst, bedrag(t.vorigOpbrengst));
    k.cel(p, KAfwijking, bedrag(t.afwijkingen), true);
    stap();
    label(QStringLiteral("Budgetresultaat"));
    // This year's deficit uses KTekort, set at 5740 where the revenue amounts are set at 5750.
    // Last year's deficit shares the ordinary revenue column.
    k.cel(p, t.resultaat.tekort ? KTekort : KKosten, bedrag(t.resultaat.bedrag));
    k.cel(p, t.vorigResultaat.tekort ? KVorigOpbrengst : KVorigKosten, bedrag(t.vorigResultaat.bedrag));
    k.cel(p, KAfwijking, bedrag(t.resultaatAfwijking), true);
    // The rule stands half a line under the result's figures, as the one above the totals.
    p.NewLine(0.5);
    eind = u.ScaleWidth() - m;
    p.DrawHorizontalLine(5000, eind);
    p.NewLine(0.5);
    label(QStringLiteral("Totaal-generaal"));
    k.cel(p, KKosten, bedrag(t.generaal));
    k.cel(p, KOpbrengst, bedrag(t.generaal));
    k.cel(p, KVorigKosten, bedrag(t.vorigGeneraal));
    k.cel(p, KVorigOpbrengst, bedrag(t.vorigGeneraal), true);
    p.UpdatePercentage(100);
    u.setFontBold(false);
}

} // namespace tv::budget
