/*
 * Draws the trial balance list on paper from the texts in the list model, without going back to
 * the ledger. One pass over the rows prints each line and adds the account lines to running column
 * sums. Those sums give the carry-over lines at a page break and the totals line at the end.
 * Afterwards the sums and the balance verdict are copied into the report object, so they are valid
 * only once the drawing has finished.
 */
#include "reports/VerslagProefbalansRapport.h"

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

// The columns, x from the left print position: the number, the description and the six
// amounts, each of which ends where "Proefbalans" printed at its x would end. The short
// rules over the amounts and the double rules under the totals start from the same x. The
// last stands 60 to the left of the layout's, inside the printable width of an A4 sheet.
const QString Sjabloon = QStringLiteral("Proefbalans");
// Built on the first call and shared by later prints. Positions 0 and 1 are number and
// description, 2 to 7 the amounts, the same order as ProefbalansKolom, so a list column index can
// be used here directly.
const printing::Kolommen& Kolommen()
{
    static const printing::Kolommen k = [] {
        std::vector<printing::Kolom> v{{.x = 0, .kop = QStringLiteral("Grbreknr.")},
                                       {.x = 750, .kop = QStringLiteral("Omschrijving")}};
        const std::array<int, 6> x{3450, 4650, 5950, 7150, 8450, 9790};
        for (std::size_t i = 0; i < x.size(); ++i)
            v.push_back({.x = x[i], .kop = i % 2 == 0 ? QStringLiteral("Debet") : QStringLiteral("Credit"),
                         .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon, .kopAlsWaarde = true});
        return printing::Kolommen(std::move(v));
    }();
    return k;
}
// Both x values fall just left of a debit column (5950 and 8450), so they part the three debit and
// credit pairs.
constexpr std::array<int, 2> Scheiding{5850, 8390};

// Under the default rounding mode a half goes to the even neighbour: row 1 of 8 is 12.5 and gives
// 12.
int rondHalfEven(double v) { return int(std::nearbyint(v)); }

class Run {
public:
    Run(Session& s, PrintService& p, const VerslagProefbalansRapport& r, const common::RapportLijstModel& lijst)
        : s_(s), p_(p), o_(p.PrintUitvoer()), r_(r), lijst_(lijst), t_(s, p, {Scheiding.begin(), Scheiding.end()})
    {
    }

    // An empty list skips the loop but still gets a head and a totals line.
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
            const QString tekst = lijst_.tekst(teller - 1, KolReknr);
            // A change of first character, say from 1300 to 4000, starts a new group and puts an
            // empty line before it.
            if (!r_.subtotalen) {
                if (teller == 1) {
                    groep = tekst.left(1);
                } else if (tekst.left(1) != groep) {
                    o_.Print(QString(), true);
                    groep = tekst.left(1);
                }
            }
            // Bold goes off before the shading is drawn, as the previous row may have been a
            // subtotal and the bar takes its height from the current font.
            o_.setFontBold(false);
            p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, teller, afronden(o_.TextHeight()));
            o_.CurrentX = m;
            const bool vet = tekst.startsWith(QStringLiteral("---"));
            o_.setFontBold(vet);
            o_.Print(tekst, false);
            for (int k = 1; k < AantalProefbalansKolommen; ++k) {
                const QString sub = lijst_.tekst(teller - 1, k);
                if (sub.trimmed().isEmpty())
                    continue;
                if (k == KolPbOmschrijving) {
                    Kolommen().cel(p_, std::size_t(k), sub);
                    continue;
                }
                // List columns 2 to 7 become sum indexes 0 to 5.
                const std::size_t b = std::size_t(k - KolEersteBedrag);
                // The same formatted text is printed and summed, so the totals add up what the
                // page shows.
                const QString waarde = FormatBedrag(s_, sub);
                t_.bedrag(b, waarde, vet);
                // Subtotal lines repeat amounts of the account lines above them; adding them would
                // count those twice.
                if (!vet)
                    t_.tel(b, waarde);
            }
            // The cells were printed without ending the line, so the step down is made once here,
            // also for a blank row.
            o_.CurrentY += o_.TextHeight();
            // The order matters: carry-over at the foot, new page, position reset, head, then the
            // carry-over again beneath it.
            if (p_.IsPageFull(5)) {
                t_.transport(true);
                o_.NewPage();
                o_.CurrentX = p_.PrintLinks;
                o_.CurrentY = p_.PrintBoven;
                p_.PrintPageHeader();
                kop();
                t_.transport(false);
            }
        }
        totalen();
        p_.UpdatePercentage(100);
    }

    ProefbalansBedragen som() const { return t_.som(); }
    bool nietInEvenwicht_ = false;

private:
    void kop()
    {
        const Rapportkop k{.titel = QStringLiteral("Proefbalans"),
                           .kolommen = Kolommen(),
                           .verder = {{QStringLiteral("Kostenplaats"), r_.kostenplaatsen}},
                           .titelX = 2000,
                           .totLijn = {LegeRegel, 0.5},
                           .totTweedeLijn = {0.5},
                           .koppenEindigenRegel = true,
                           .groepen = {{4350, QStringLiteral("- Beginbalans -")},
                                       {6600, QStringLiteral("- Mutatiebalans -")},
                                       {9350, QStringLiteral("- Proefbalans -")}}};
        k.titelblok(p_);
        // Taken between title block and column headings, and again on each page because kop runs
        // for each.
        t_.top = o_.CurrentY;
        k.koppenblok(p_);
    }

    void totalen()
    {
        nietInEvenwicht_ = t_.nietInEvenwicht();
        t_.totaalregel(QStringLiteral("Totaaltelling proefbalans"));
        if (nietInEvenwicht_)
            t_.waarschuwing(QStringLiteral("LET OP: de proefbalans is NIET in evenwicht!"));
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const VerslagProefbalansRapport& r_;
    const common::RapportLijstModel& lijst_;
    Transportkolommen t_;
};

} // namespace

void VerslagProefbalansRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run run(s_, p, *this, lijst_);
    run.teken();
    totalen = run.som();
    nietInEvenwicht = run.nietInEvenwicht_;
}

} // namespace tv::reports
