/*
 * Prints the rows of a list model as they stand on screen, one printed line per row, over as many
 * pages as they need. teken drives it: first the heading, then per row the shading, the number
 * and, through regel, the description and amounts. The amounts go as text to a Transportkolommen,
 * which draws them and sums the account rows; those sums feed the carry-over lines at a page break
 * and the totals line. The position lives on the canvas, so the order of the calls decides where
 * text lands. Afdrukken copies the sums and the verdict out afterwards.
 */
#include "reports/VerslagSaldibalansRapport.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"
#include "reports/Transportkolommen.h"

#include <cmath>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The columns, x from the left print position: the number, the description, the six amounts
// and, in landscape, the deviation from the budget and the realisation percentage. A heading
// of an amount column stands where the lower-case word of its `sjabloon` would stand as a value
// ("Debet" as "debet"); the values end where "Proefbalans" at their x would end.
enum Kolom { KolNummer, KolOmschrijving, KolEersteBedrag, KolAfwijking = 8, KolPercentage, AantalKolommen };
constexpr int OmschrijvingTot = 3300; // a subtotal's description is cut before this offset

// Built once, on first use. The six amount columns from the loop take places 2 to 7, which is what
// makes KolAfwijking = 8 point at the column added after them; another number of amounts would
// shift that index.
const printing::Kolommen& Kolommen()
{
    static const printing::Kolommen k = [] {
        std::vector<printing::Kolom> v{{.x = 0, .kop = QStringLiteral("Grbreknr.")},
                                       {.x = 750, .kop = QStringLiteral("Omschrijving")}};
        for (std::size_t i = 0; i < Transportkolommen::X.size(); ++i) {
            const bool debet = i % 2 == 0;
            v.push_back({.x = Transportkolommen::X[i] - 250, .kop = debet ? QStringLiteral("Debet") : QStringLiteral("Credit"),
                         .uitlijning = Uitlijning::Rechts,
                         .sjabloon = debet ? QStringLiteral("debet") : QStringLiteral("credit")});
        }
        v.push_back({.x = 11250, .kop = QStringLiteral("Budgetbedrag +/-"), .uitlijning = Uitlijning::Rechts,
                     .waardeX = 11750, .sjabloon = QStringLiteral("debet")});
        v.push_back({.x = 12950, .kop = QStringLiteral("Perc."), .uitlijning = Uitlijning::Rechts,
                     .sjabloon = QStringLiteral("credit")});
        return printing::Kolommen(std::move(v));
    }();
    return k;
}

constexpr std::array<int, 2> ScheidingStaand{5850, 8390};
constexpr std::array<int, 4> ScheidingLiggend{5850, 8390, 11500, 15000};

int rondHalfEven(double v) { return int(std::nearbyint(v)); }

// An amount rounded to two decimals, half to even.
Currency opCenten(Currency c)
{
    const std::int64_t r = c.raw(), rest = r % 100;
    std::int64_t basis = r - rest;
    const std::int64_t absRest = rest < 0 ? -rest : rest;
    const std::int64_t stap = rest < 0 ? -100 : 100;
    // Exactly half a cent goes to the even cent: 1.2350 is raw 12350 with basis 12300, and 123 is
    // odd, so it becomes 1.24, while 1.2250 stays at 1.22. Below zero rest and stap are negative
    // too, so -1.2350 becomes -1.24.
    if (absRest > 50 || (absRest == 50 && (basis / 100) % 2 != 0))
        basis += stap;
    return Currency::fromRaw(basis);
}

// a / b × 100 with four decimals, half to even.
double Percentage(Currency a, Currency b)
{
    // The factor 100 × Scale makes the whole quotient count ten-thousandths of a percent; 128 bits
    // keep large amounts from overflowing in that product. b must not be zero. For 2 / 3 the
    // quotient is 666666 with a remainder above half, so it goes up to 666667 and the result is
    // 66.6667.
    const __int128 teller = __int128(a.raw()) * 100 * Currency::Scale;
    const __int128 noemer = b.raw();
    __int128 q = teller / noemer, rest = teller % noemer;
    if (rest != 0) {
        // The sign comes from the operands, because the division cuts towards zero and a quotient
        // of 0 no longer shows it.
        const bool negatief = (teller < 0) != (noemer < 0);
        const __int128 dubbel = (rest < 0 ? -rest : rest) * 2, n = noemer < 0 ? -noemer : noemer;
        if (dubbel > n || (dubbel == n && q % 2 != 0))
            q += negatief ? -1 : 1;
    }
    return double(std::int64_t(q)) / Currency::Scale;
}

// One print, from the first page to the totals. It holds references to its arguments and must not
// outlive them; the sums in t_ belong to this one print.
class Run {
public:
    Run(Session& s, PrintService& p, const VerslagSaldibalansRapport& r, const common::RapportLijstModel& lijst,
        bool liggend)
        : s_(s), p_(p), o_(p.PrintUitvoer()), r_(r), lijst_(lijst), liggend_(liggend),
          t_(s, p,
             liggend ? std::vector<int>(ScheidingLiggend.begin(), ScheidingLiggend.end())
                     : std::vector<int>(ScheidingStaand.begin(), ScheidingStaand.end()))
    {
    }

    void teken()
    {
        const int m = p_.PrintMarge;
        p_.PrintPageHeader();
        kop();
        p_.UpdatePercentage(0);
        const int n = lijst_.aantal();
        QString groep;
        for (int teller = 1; teller <= n; ++teller) {
            p_.UpdatePercentage(rondHalfEven(double(teller) / n * 100));
            const int rij = teller - 1;
            const QString tekst = lijst_.tekst(rij, KolSbReknr);
            if (!r_.selectie.subtotalen) {
                // The first character of the number marks the group: 1300 and 1500 stand together,
                // 4000 after them gets an empty line first. The first row only sets the group, so
                // no empty line opens the list.
                if (teller == 1) {
                    groep = tekst.left(1);
                } else if (tekst.left(1) != groep) {
                    o_.Print(QString(), true);
                    groep = tekst.left(1);
                }
            }
            p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, teller, afronden(o_.TextHeight()));
            o_.CurrentX = m;
            const bool vet = tekst.startsWith(QStringLiteral("---"));
            o_.setFontBold(vet);
            o_.Print(tekst, false);
            if (!tekst.trimmed().isEmpty())
                regel(rij, vet);
            o_.CurrentY += o_.TextHeight();
            // Tested after the last row as well, so the totals may open a new page. The first
            // transport call must come before NewPage, as it belongs on the page being left; the
            // second follows the new heading.
            if (p_.IsPageFull(3)) {
                t_.transport(true);
                nieuwBlad();
                t_.transport(false);
            }
        }
        totalen();
        p_.UpdatePercentage(100);
    }

    std::array<Currency, 6> som() const { return t_.som(); }
    bool nietInEvenwicht = false;

private:
    void op(int x, const QString& t, bool eindeRegel = false)
    {
        o_.CurrentX = x;
        o_.Print(t, eindeRegel);
    }

    void regel(int rij, bool vet)
    {
        const int m = p_.PrintMarge;
        const QString oms = lijst_.tekst(rij, KolSbOmschrijving);
        const printing::Kolom& k = Kolommen()[KolOmschrijving];
        op(m + k.x, vet ? p_.TruncateText(oms, m + k.x, m + OmschrijvingTot) : oms);
        std::array<QString, 6> bedragen;
        for (std::size_t b = 0; b < bedragen.size(); ++b) {
            bedragen[b] = lijst_.tekst(rij, KolSbEersteBedrag + int(b));
            t_.bedrag(b, bedragen[b], vet);
            // Subtotal rows are drawn but not added: accounts of 100 and 50 with their subtotal of
            // 150 must total 150, not 300.
            if (!vet)
                t_.tel(b, bedragen[b]);
        }
        if (liggend_)
            realisatie(bedragen, vet);
    }

    // The deviation of the balance from the budget and the balance as a percentage of the
    // budget; a deviation below zero reverses the percentage's sign.
    void realisatie(const std::array<QString, 6>& t, bool subtotaal)
    {
        // Text that cannot be read as an amount counts as zero. Places 2 and 3 hold the balance
        // and 4 and 5 the budget, each taken as debit minus credit.
        auto lees = [&](std::size_t i) { return LeesBedrag(s_, t[i]).value_or(Currency()); };
        const Currency budget = lees(4) - lees(5);
        if (budget.isZero() || subtotaal)
            return;
        const Currency werkelijk = lees(2) - lees(3);
        // Costs budgeted at 1000 with a balance of 1250 give -250 and -125 %. Revenue stands on
        // the credit side: budget -1000 and balance -800 give -200 and -80 %.
        const Currency afwijking = budget - werkelijk;
        const QString a = FormatBedrag(s_, afwijking);
        o_.CurrentX = p_.PrintMarge + Kolommen()[KolAfwijking].waardeOffset()
                      + p_.GetRightAlignOffset(a, Transportkolommen::Sjabloon(), true);
        o_.Print(a, false);
        double perc = Percentage(opCenten(werkelijk), opCenten(budget));
        if (afwijking < Currency())
            perc = -perc;
        const QString pt = FormatGetal(s_, perc).value_or(QString());
        o_.CurrentX = p_.PrintMarge + Kolommen()[KolPercentage].waardeOffset()
                      + p_.GetRightAlignOffset(pt, Transportkolommen::Sjabloon(), true);
        o_.Print(pt + QStringLiteral(" %"), false);
    }

    void kop()
    {
        // A heading stands where the lower-case word of its template would stand as a value.
        const int m = p_.PrintMarge;
        const std::size_t aantal = liggend_ ? AantalKolommen : KolAfwijking;
        std::vector<printing::Kolom> koppen;
        for (std::size_t i = 0; i < aantal; ++i) {
            const printing::Kolom& k = Kolommen()[i];
            int x = m + k.x;
            if (k.uitlijning == Uitlijning::Rechts)
                x += p_.GetRightAlignOffset(k.sjabloon, Transportkolommen::Sjabloon(), false);
            koppen.push_back({.x = x - m, .kop = k.kop});
        }
        std::vector<Groepskop> groepen{{4350, QStringLiteral("- Proefbalans -")},
                                       {6700, QStringLiteral("- Saldibalans -")},
                                       {9200, QStringLiteral("- Budgetgegevens - ")}};
        if (liggend_)
            groepen.push_back({12400, QStringLiteral("- Budgetrealisatie - ")});
        const Rapportkop k{.titel = QStringLiteral("Proef/saldibalans"),
                           .kolommen = printing::Kolommen(std::move(koppen)),
                           .verder = {{QStringLiteral("Kostenplaats"), r_.selectie.kostenplaatsen.Omschrijving()},
                                      {QStringLiteral("Periode"), r_.selectie.periode.Omschrijving()}},
                           .titelX = 2000,
                           .totLijn = {LegeRegel, 0.5},
                           .groepen = std::move(groepen)};
        k.titelblok(p_);
        // Taken between the two heading blocks, so t_ learns on each page the height at which the
        // column headings begin.
        t_.top = o_.CurrentY;
        k.koppenblok(p_);
    }

    void nieuwBlad()
    {
        o_.NewPage();
        o_.CurrentX = p_.PrintLinks;
        o_.CurrentY = p_.PrintBoven;
        p_.PrintPageHeader();
        kop();
    }

    void totalen()
    {
        nietInEvenwicht = t_.nietInEvenwicht();
        t_.totaalregel(QStringLiteral("Totaaltelling proefbalans"));
        // The warning never runs off the foot of the page: it starts the next one instead.
        if (nietInEvenwicht)
            t_.waarschuwing(QStringLiteral("LET OP: de proef/saldibalans is NIET in evenwicht!"), [this] { nieuwBlad(); });
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const VerslagSaldibalansRapport& r_;
    const common::RapportLijstModel& lijst_;
    bool liggend_;
    Transportkolommen t_;
};

} // namespace

// Method 2 is the second entry of layouts(), landscape; any other value prints portrait. The copy
// count and the preview flag are not used here. The members are filled after teken, so a print
// that throws leaves the previous sums and verdict in place.
void VerslagSaldibalansRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    Run run(s_, p, *this, lijst_, iMethod == 2);
    run.teken();
    totalen = run.som();
    nietInEvenwicht = run.nietInEvenwicht;
}

} // namespace tv::reports
