/*
 * Reads the budget rows of a year together with those of the year before and prints them in one of
 * two layouts. LeesBudgetoverzicht pairs the two years by account and cost centre and hands over
 * one sorted list, on which both layouts rely. The months layout skips rows that exist only in the
 * year before and either merges an account's rows or filters them by cost centre; the comparison
 * prints the whole list. Budgets of this year arrive unsigned and are negated for revenue while
 * printing, whereas `vorig` arrives with its sign already applied.
 */
#include "budget/BudgetoverzichtRapport.h"

#include "budget/BudgetPeriode.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Budgetten.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>
#include <algorithm>
#include <cmath>

namespace tv::budget {

using namespace tv::printing;

// Works in three steps: read both years, give each row of this year its counterpart's total, then
// append the rows of the year before that found no counterpart. Both years are read within one
// read transaction.
std::vector<BudgetoverzichtRij> LeesBudgetoverzicht(db::Database& d, int jaar)
{
    db::ReadTransaction lezen(d);
    const QString dit = common::PadLeftZeros(jaar, 4);
    const QString vorig = common::PadLeftZeros(jaar - 1, 4);
    // The reader below goes by position: the months are columns 4 to 15, 16 tells whether the
    // chart has the account and 17 is its description. The left join keeps budget rows whose
    // account is not in the chart.
    static const QString Velden = QStringLiteral(
        "SELECT b.GrootboekReknr, b.Kostenplaats, b.OpbrengstKostenrekening, b.TotaalBudget, b.Januari, b.Februari, "
        "b.Maart, b.APRIL, b.MEI, b.JUNI, b.JULI, b.Augustus, b.September, b.Oktober, b.November, b.December, "
        "r.GrootboekReknr IS NOT NULL, r.Omschrijving FROM Budget b LEFT JOIN RekeningSchema r ON r.GrootboekReknr = "
        "b.GrootboekReknr WHERE b.Budgetjaar = ? ORDER BY b.BudgetIndex");
    auto lees = [&](const QString& budgetjaar) {
        std::vector<BudgetoverzichtRij> rijen;
        auto q = d.query(Velden, {budgetjaar});
        while (q.next()) {
            BudgetoverzichtRij r;
            r.GrootboekReknr = q.value(0).toString();
            r.Kostenplaats = int(q.integer(1));
            r.opbrengst = q.integer(2) != 0;
            r.TotaalBudget = q.currency(3);
            for (int m = 0; m < 12; ++m)
                r.maanden[std::size_t(m)] = q.currency(4 + m);
            // The flag is tested rather than the description, so an account that exists with an
            // empty description is not taken for an unknown one.
            if (q.integer(16) != 0)
                r.omschrijving = q.value(17).toString();
            rijen.push_back(std::move(r));
        }
        return rijen;
    };
    // The year before by account and cost centre, built by the one key rule.
    auto sleutel = [](const BudgetoverzichtRij& r) { return tabellen::MaakBudgetIndex(r.GrootboekReknr, r.Kostenplaats, {}); };
    std::vector<BudgetoverzichtRij> vorige = lees(vorig);
    // Holds positions in `vorige`, so that a match can both fetch the row and tick it off in
    // `genomen`.
    QHash<QString, std::size_t> vorigePlek;
    for (std::size_t i = 0; i < vorige.size(); ++i)
        vorigePlek.insert(sleutel(vorige[i]), i);
    std::vector<bool> genomen(vorige.size(), false);
    // A revenue total of 500 becomes -500, so costs and revenue can be added in one column.
    auto getekend = [](const BudgetoverzichtRij& r) { return r.opbrengst ? -r.TotaalBudget : r.TotaalBudget; };
    std::vector<BudgetoverzichtRij> uit = lees(dit);
    for (BudgetoverzichtRij& r : uit)
        if (const auto v = vorigePlek.constFind(sleutel(r)); v != vorigePlek.cend()) {
            // The sign follows the kind of last year's row, which may differ from this year's.
            r.vorig = getekend(vorige[*v]);
            genomen[*v] = true;
        }
    // A row of the year before that this year has not: its budget stays in last year's column.
    bool erbij = false;
    for (std::size_t i = 0; i < vorige.size(); ++i)
        if (!genomen[i]) {
            BudgetoverzichtRij r = vorige[i];
            // This must come before the next line, which clears the total it is taken from.
            r.vorig = getekend(r);
            r.TotaalBudget = {};
            r.maanden = {};
            r.ditJaar = false;
            uit.push_back(std::move(r));
            erbij = true;
        }
    // The query already delivers this year's rows in order; only appended rows make sorting
    // necessary. The key leaves out the year, so rows of both years fall in among each other by
    // account and cost centre.
    if (erbij)
        std::stable_sort(uit.begin(), uit.end(), [&](const BudgetoverzichtRij& a, const BudgetoverzichtRij& b) {
            return sleutel(a).compare(sleutel(b), Qt::CaseInsensitive) < 0;
        });
    return uit;
}

namespace {

const QString Bedragsjabloon = QStringLiteral("#######");
const QString Vorigsjabloon = QStringLiteral("Budget-vorigjaar");
const QString Percsjabloon = QStringLiteral("Perc.");
const char* const Maandnamen[12] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                    "juli",    "augustus", "september", "oktober", "november", "december"};

// The columns of both layouts, in twips from the page's edge.
enum Kol : std::size_t { KRekening, KOmschrijving, KSoort, KBudget, KVerdeling, KVorig = KVerdeling, KAfwijking, KPerc };
// Month i has its values at 6050 + 800 * i, so January is at 6050 and December at 14850. In this
// layout index 4 is the "verdeling:" heading and the months follow at 5 to 16; in the other layout
// index 4 is KVorig.
constexpr int MaandX = 6050, MaandStap = 800;

// The order in which columns are added must match the Kol values, since the cells are printed by
// those indexes. The first four columns are shared and `maanden` decides what follows them.
Rapportkop Kop(const PrintService& p, const BudgetoverzichtKeuze& k, bool maanden)
{
    const int m = p.PrintMarge;
    auto rechts = [&](int kopX, const char* kop, int waardeX, const QString& sjabloon) {
        return Kolom{.x = kopX - m, .kop = QString::fromUtf8(kop), .uitlijning = Uitlijning::Rechts, .waardeX = waardeX - m,
                     .sjabloon = sjabloon};
    };
    std::vector<Kolom> kol{Kolom{.x = 0, .kop = QStringLiteral("Grbreknr.")},
                           // A long description is cut before "Soort".
                           Kolom{.x = 1000, .kop = QStringLiteral("Omschrijving"), .tot = 3500 - m - 100},
                           Kolom{.x = 3500 - m, .kop = QStringLiteral("Soort")},
                           rechts(4700, "Budget", 4350, Bedragsjabloon)};
    if (maanden) {
        kol.push_back(Kolom{.x = 5500 - m, .kop = QStringLiteral("verdeling:")});
        for (int i = 0; i < 12; ++i) {
            // A month gets no heading place of its own, hence the 0 and the kopAlsWaarde below.
            Kolom c = rechts(0, Maandnamen[i], MaandX + MaandStap * i, Bedragsjabloon);
            c.kopAlsWaarde = true;
            kol.push_back(std::move(c));
        }
    } else {
        kol.push_back(rechts(5500, "Budget-vorig jaar", 5500, Vorigsjabloon));
        kol.push_back(rechts(7100, "Afwijking", 6950, Bedragsjabloon));
        kol.push_back(rechts(8250, "Perc.", 8250, Percsjabloon));
    }
    return Rapportkop{
        .titel = QStringLiteral("Budgetgegevens - jaar : ") + QLatin1Char(' ') + QString::number(k.jaar),
        .kolommen = Kolommen(std::move(kol)),
        .verder = {{QStringLiteral("Kostenplaats"), k.kostenplaatsen.Omschrijving(QStringLiteral(" - "))}},
        .totLijn = {LegeRegel, 0.5},
        .totTweedeLijn = {0.5},
        .koppenEindigenRegel = true,
    };
}

// The line under construction of layout 1: the account, its description, the kind, the year
// budget and the twelve months.
struct Regel {
    QString rekening, omschrijving, soort;
    // Signed sums: revenue counts as negative here and in the months.
    Currency budget;
    std::array<Currency, 12> maanden{};
};

} // namespace

// The heading is printed first, then the rows are read and the chosen layout runs to its own total
// line. The small functions defined up front are shared by both layouts, so that sign, rounding
// and page breaks are handled alike.
void BudgetoverzichtRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    PageCanvas& u = p.PrintUitvoer();
    const int m = p.PrintMarge;
    const bool maanden = iMethod == 1;
    const Rapportkop kop = Kop(p, k_, maanden);
    const Kolommen& k = kop.kolommen;
    kop.bovenaan(p);
    const std::vector<BudgetoverzichtRij> rijen = LeesBudgetoverzicht(s_.database(), k_.jaar);
    auto bedrag = [&](Currency c) { return budgetBedrag(s_, c); };
    auto teken = [](const BudgetoverzichtRij& r, Currency c) { return r.opbrengst ? -c : c; };
    auto omschrijving = [](const BudgetoverzichtRij& r) { return r.omschrijving.value_or(QStringLiteral("onbekend!")); };
    auto soort = [](const BudgetoverzichtRij& r) { return r.opbrengst ? QStringLiteral("Opbrengst") : QStringLiteral("Kosten"); };
    // The deviation is set against this year's budget, not last year's. The ratio arrives as a
    // fraction, so 0.25 is formatted as 25, without decimals.
    auto procent = [&](Currency afwijking, Currency budget) {
        return common::VerhoudingTekst(common::Verhouding(afwijking, budget), [&](double q) {
            return common::FormatGetal(s_, q * 100, 0, false).value_or(QString());
        });
    };
    const std::size_t n = rijen.size();
    // Called only from inside the row loops, so n is not zero here. It counts rows already done
    // and stays below n, which is why the layouts report 100 themselves afterwards.
    auto voortgang = [&](std::size_t i) { p.UpdatePercentage(int(std::lround(100.0 * double(i) / double(n)))); };
    auto volgendeRegel = [&] {
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
    };

    // The label does not end its line, so the totals printed after it stand beside it.
    auto totaalLabel = [&] {
        p.NewLine(0.5);
        p.DrawHorizontalLine();
        p.NewLine(0.5);
        u.CurrentX = m;
        u.setFontBold(true);
        u.Print(QStringLiteral("Totaaltelling budgetcijfers:"), false);
        u.setFontBold(false);
    };

    if (maanden) {
        Regel regel;
        Currency totaalBudget;
        std::array<Currency, 12> totaalMaanden{};
        int nummer = 0;
        // Adds a row to the line under construction. Amounts accumulate, but account, description
        // and kind are overwritten, so a merged line shows those of its last row: costs of 500
        // followed by revenue of 200 give 300 with the kind "Opbrengst".
        auto neem = [&](const BudgetoverzichtRij& r, const QString& rekening) {
            regel.rekening = rekening;
            regel.omschrijving = omschrijving(r);
            regel.soort = soort(r);
            regel.budget += teken(r, r.TotaalBudget);
            for (std::size_t i = 0; i < 12; ++i)
                regel.maanden[i] += teken(r, r.maanden[i]);
        };
        // Prints the collected line, adds it to the totals and empties it for the next one.
        auto druk = [&] {
            ++nummer;
            p.DrawArcering(m, int(u.CurrentY), u.ScaleWidth() - m, nummer, 0);
            k.cel(p, KRekening, regel.rekening);
            k.cel(p, KOmschrijving, regel.omschrijving);
            k.cel(p, KSoort, regel.soort);
            // The totals add the amounts as printed, so the columns add up.
            k.cel(p, KBudget, bedrag(regel.budget));
            totaalBudget += HeleEenheden(regel.budget);
            for (std::size_t i = 0; i < 12; ++i) {
                // Only December ends the line.
                k.cel(p, KVerdeling + 1 + i, bedrag(regel.maanden[i]), i == 11);
                totaalMaanden[i] += HeleEenheden(regel.maanden[i]);
            }
            // Without this the next account would start with the amounts of this one.
            regel = Regel();
            u.CurrentY += 0.2 * u.TextHeight(QStringLiteral("X"));
            volgendeRegel();
        };
        const bool integraal = k_.kostenplaatsen.integraal;
        // Tells whether `regel` holds an account that is still to be printed; it stays false when
        // no row of this year is met.
        bool genomen = false;
        QString huidig;
        for (std::size_t i = 0; i < n; ++i) {
            voortgang(i);
            const BudgetoverzichtRij& r = rijen[i];
            if (!r.ditJaar)
                continue;
            if (integraal) {
                // An account is printed once a row of another one appears. With rows 4000, 4000
                // and 4100, the first two are merged and 4000 is printed on reaching 4100. This
                // needs the rows of an account to be adjacent, which the key order provides.
                if (genomen && r.GrootboekReknr != huidig)
                    druk();
                huidig = r.GrootboekReknr;
                genomen = true;
                // In this branch rows without a cost centre (-1) count too; the branch below
                // leaves them out.
                neem(r, r.GrootboekReknr);
            } else if (r.Kostenplaats != -1 && k_.kostenplaatsen.IsKostenplaatsGeselecteerd(r.Kostenplaats)) {
                // Cost centre 1 of account 4000 reads "4000 - 01". Each such row is a line of its
                // own, so it is printed at once.
                neem(r, r.GrootboekReknr + QStringLiteral(" - ") + common::PadLeftZeros(r.Kostenplaats, 2));
                druk();
            }
        }
        p.UpdatePercentage(100);
        // The last account has no following row to trigger its printing.
        if (integraal && genomen)
            druk();
        totaalLabel();
        k.cel(p, KBudget, bedrag(totaalBudget));
        for (std::size_t i = 0; i < 12; ++i)
            k.cel(p, KVerdeling + 1 + i, bedrag(totaalMaanden[i]), i == 11);
        return;
    }

    Currency totaalBudget, totaalVorig, totaalAfwijking;
    for (std::size_t i = 0; i < n; ++i) {
        voortgang(i);
        const BudgetoverzichtRij& r = rijen[i];
        // The amounts as printed: the deviation, its share and the totals are worked out from
        // them, so what is printed adds up.
        const Currency budget = HeleEenheden(teken(r, r.TotaalBudget));
        k.cel(p, KRekening, r.GrootboekReknr);
        k.cel(p, KOmschrijving, omschrijving(r));
        k.cel(p, KSoort, soort(r));
        k.cel(p, KBudget, bedrag(budget));
        totaalBudget += budget;
        // A row without a counterpart ends its line with "-" and adds to the budget total only.
        if (!r.vorig) {
            k.cel(p, KVorig, QStringLiteral("-"), true);
        } else {
            const Currency vorig = HeleEenheden(*r.vorig);
            // A cost budget of 1200 against 1000 gives 200; for revenue the same figures are -1200
            // and -1000 and give -200. A row only the year before has counts with a budget of 0,
            // so 500 then gives -500.
            const Currency afwijking = budget - vorig;
            k.cel(p, KVorig, bedrag(vorig));
            k.cel(p, KAfwijking, bedrag(afwijking));
            k.cel(p, KPerc, procent(afwijking, budget), true);
            totaalVorig += vorig;
            totaalAfwijking += afwijking;
        }
        volgendeRegel();
    }
    p.UpdatePercentage(100);
    totaalLabel();
    k.cel(p, KBudget, bedrag(totaalBudget));
    k.cel(p, KVorig, bedrag(totaalVorig));
    k.cel(p, KAfwijking, bedrag(totaalAfwijking));
    // The total share is worked out from the two totals, not from the shares of the rows.
    k.cel(p, KPerc, procent(totaalAfwijking, totaalBudget), true);
}

} // namespace tv::budget
