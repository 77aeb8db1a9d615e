/*
 * Draws the liquidity list on the print canvas by moving its current position. Run::teken leads:
 * page header and column headings, one line per list row, the totals, then the position. Before
 * the rows and the closing blocks controle() may start a new page, which repeats the headings. The
 * totals are built up from the amounts as they are printed, while the position comes in as a
 * separate text.
 */
#include "reports/LiquiditeitRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "printing/PrintService.h"
#include "reports/Liquiditeit.h"

#include <cmath>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The amounts end where this template, printed at their column's x, would end.
const QString Sjabloon = QStringLiteral("XXXXXXXXX");
// The fixed x (from the page's edge) of the two amount columns and of their headings.
constexpr int DebetX = 5000, CreditX = 7000, DebetKopX = 4900, CreditKopX = 6900;

class Run {
public:
    Run(Session& s, PrintService& p) : s_(s), p_(p), o_(p.PrintUitvoer()), m_(p.PrintMarge) {}

    void teken(const RapportLijstModel& lijst, const QString& positie)
    {
        p_.PrintPageHeader();
        koppen();
        const int n = lijst.aantal();
        for (int i = 1; i <= n; ++i) {
            // The row count is at least 1 inside the loop, so the division holds; row 1 of 3
            // reports 33.
            p_.UpdatePercentage(int(std::nearbyint(double(i) / n * 100)));
            // The page check comes before the shading, so that a row and its band land on the same
            // page.
            controle();
            p_.DrawArcering(m_, int(o_.CurrentY), o_.ScaleWidth() - m_, i, int(o_.TextHeight()));
            // The loop counts from 1 for the progress and the shading, the list from 0.
            op(m_, lijst.tekst(i - 1, KolLiqReknr));
            op(m_ + 950, lijst.tekst(i - 1, KolLiqOmschrijving));
            debet_ += bedrag(DebetX, lijst.tekst(i - 1, KolLiqDebet));
            credit_ += bedrag(CreditX, lijst.tekst(i - 1, KolLiqCredit));
            p_.NewLine();
        }
        p_.NewLine(0.5);
        streepjes();
        p_.NewLine(0.5);
        controle();
        o_.setFontBold(true);
        op(m_, QStringLiteral("Totaaltelling liquiditeit"));
        vetBedrag(DebetX, FormatBedrag(s_, debet_), false);
        vetBedrag(CreditX, FormatBedrag(s_, credit_), true);
        o_.setFontBold(false);
        controle();
        p_.NewLine(0.1);
        // Two rules a tenth of a line apart make the double rule under the totals.
        for (int i = 0; i < 2; ++i) {
            streepjes();
            p_.NewLine(0.1);
        }
        controle();
        o_.setFontBold(false);
        p_.NewLine();
        controle();
        p_.NewLine();
        controle();
        o_.setFontBold(true);
        op(m_, QStringLiteral("Liquiditeitspositie"));
        vetBedrag(m_ + 2300, FormatBedrag(s_, positie), true);
        o_.setFontBold(false);
        p_.NewLine(0.1);
        for (int i = 0; i < 2; ++i) {
            o_.Line(m_ + 2000, o_.CurrentY, m_ + 3085, o_.CurrentY);
            p_.NewLine(0.1);
        }
        p_.UpdatePercentage(100);
    }

    // Running sums of the printed amounts. They start at zero for each print, because Afdrukken
    // makes a new Run.
    Currency debet_, credit_;

private:
    void op(double x, const QString& t, bool eindeRegel = false)
    {
        // Without eindeRegel the height is put back after printing, so the next column lands on
        // the same line; with it the canvas stays on the line that Print moved to.
        const double y = o_.CurrentY;
        o_.CurrentX = x;
        o_.Print(t, eindeRegel);
        if (!eindeRegel)
            o_.CurrentY = y;
    }
    // The title block, a rule, an empty line and the column block.
    void koppen()
    {
        o_.setFontBold(false);
        op(m_, QStringLiteral("Liquiditeitsoverzicht"));
        p_.NewLine();
        p_.NewLine(0.5);
        p_.DrawHorizontalLine();
        o_.Print(QString(), true);
        op(m_, QStringLiteral("Grbreknr."));
        op(m_ + 950, QStringLiteral("Omschrijving"));
        op(DebetKopX, QStringLiteral("Debetbedrag"));
        op(CreditKopX, QStringLiteral("Creditbedrag"), true);
        o_.Print(QString(), true);
        p_.DrawHorizontalLine();
        o_.Print(QString(), true);
    }
    // A new page when fewer than four text heights remain.
    void controle()
    {
        // Exactly four heights still fit: with a page height of 15000 and a text height of 240,
        // the break comes once CurrentY is past 14040.
        if (o_.CurrentY + 4.0 * p_.TekstHoogte <= p_.PaginaHoogte)
            return;
        o_.NewPage();
        o_.CurrentX = p_.PrintLinks;
        o_.CurrentY = p_.PrintBoven;
        p_.PrintPageHeader();
        koppen();
    }
    // An amount of the list, right-aligned at x; an empty cell prints and adds nothing.
    Currency bedrag(int x, const QString& cel)
    {
        if (cel.trimmed().isEmpty())
            return {};
        const QString t = FormatBedrag(s_, cel);
        op(x + p_.GetRightAlignOffset(t, Sjabloon, false), t);
        // The amount is read back from the formatted text, so the total is the sum of what the
        // reader sees, with any rounding of the format included.
        return LeesBedrag(s_, t).value_or(Currency());
    }
    void vetBedrag(int x, const QString& t, bool eindeRegel)
    {
        op(x + p_.GetRightAlignOffsetPlain(t, Sjabloon, true), t, eindeRegel);
    }
    void streepjes()
    {
        o_.Line(p_.PrintLinks + 4800, o_.CurrentY, p_.PrintLinks + 5855, o_.CurrentY);
        o_.Line(p_.PrintLinks + 6800, o_.CurrentY, p_.PrintLinks + 7855, o_.CurrentY);
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const int m_;
};

} // namespace

void LiquiditeitRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run r(s_, p);
    // The callback runs at print time, so the position is the one its source gives at that moment;
    // without a callback the text is empty.
    r.teken(lijst_, positie_ ? positie_() : QString());
}

} // namespace tv::reports
