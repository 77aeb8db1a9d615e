/*
 * Prints the outcome of an earlier run without querying the mutations again: the lines come from
 * the list model, the totals and recap from the report's stand, so both must belong to the same
 * run. A Run object serves one print and works down the page from the canvas's current position,
 * which makes the order of its calls matter. It prints the heading, the lines with a page test
 * before each, the totals and, for the compact presentation, a separate recap page.
 */
#include "reports/BoekingsoverzichtRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <cmath>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// All three totals are aligned to this one width at the same x, so their right edges line up.
const QString Sjabloon10 = QStringLiteral("XXXXXXXXXX");

// The columns of the two layouts, x from the left print position. In the compact layout the
// "D/C" column and the end of the cost-centre text stand at fixed places from the page's edge.
printing::Kolommen Kolommen(bool uitgebreid, int m)
{
    // The entries must follow the list's column order, because teken() uses an entry's index as
    // the column number in the model. Subtracting the margin cancels the one added when printing:
    // with a margin of 400, "D/C" gets offset 10500 and still lands at 10900.
    if (!uitgebreid)
        return {{.x = 0, .kop = QStringLiteral("Grootboeknr.")},
                {.x = 1100, .kop = QStringLiteral("Kstpl."), .tot = 1800 - m},
                {.x = 1700, .kop = QStringLiteral("Dagboeknr."), .uitlijning = Uitlijning::Rechts},
                {.x = 2800, .kop = QStringLiteral("Boekstuknr."), .uitlijning = Uitlijning::Rechts},
                {.x = 3900, .kop = QStringLiteral("Boekingsdatum"), .uitlijning = Uitlijning::Rechts},
                {.x = 5400, .kop = QStringLiteral("Omschrijving")},
                {.x = 9350, .kop = QStringLiteral("Bedrag"), .uitlijning = Uitlijning::Rechts},
                {.x = 10900 - m, .kop = QStringLiteral("D/C")}};
    // Ten columns for the landscape layout, with the two extra descriptions beside their codes;
    // here every offset simply moves along with the margin.
    return {{.x = 0, .kop = QStringLiteral("Grootboeknr.")},
            {.x = 1100, .kop = QStringLiteral("Kstpl."), .uitlijning = Uitlijning::Rechts},
            {.x = 1650, .kop = QStringLiteral("Omschrijving")},
            {.x = 3800, .kop = QStringLiteral("Dagboeknr."), .uitlijning = Uitlijning::Rechts},
            {.x = 5100, .kop = QStringLiteral("Omschrijving")},
            {.x = 7300, .kop = QStringLiteral("Boekstuknr."), .uitlijning = Uitlijning::Rechts},
            {.x = 8500, .kop = QStringLiteral("Boekingsdatum"), .uitlijning = Uitlijning::Rechts},
            {.x = 10000, .kop = QStringLiteral("Omschrijving")},
            {.x = 13700, .kop = QStringLiteral("Bedrag"), .uitlijning = Uitlijning::Rechts},
            {.x = 14500, .kop = QStringLiteral("D/C")}};
}

class Run {
public:
    // Keeps references only, so the service, the model and the stand must outlive the object. The
    // columns are chosen once and hold for the whole print.
    Run(Session& s, PrintService& p, const RapportLijstModel& lijst, const BoekingsoverzichtStand& st)
        : s_(s), p_(p), o_(p.PrintUitvoer()), lijst_(lijst), st_(st), kolommen_(Kolommen(st.uitgebreid, p.PrintMarge))
    {
    }

    void teken()
    {
        p_.UpdatePercentage(0);
        p_.PrintPageHeader();
        p_.NewLine();
        kopblok();
        const int n = lijst_.aantal();
        const int m = p_.PrintMarge;
        // Counts from 1 for the percentage and the shading, hence the i - 1 when reading the
        // model. With no rows the loop is skipped and the division by n never happens.
        for (int i = 1; i <= n; ++i) {
            // Dividing as doubles keeps the fraction until it is rounded: three rows report 33, 67
            // and 100.
            p_.UpdatePercentage(int(std::nearbyint(double(i) / double(n) * 100)));
            // Tested before the line is drawn, so a full page gets its successor and a repeated
            // heading first.
            bladTest();
            // The shading goes down before the cells, which would otherwise be painted over.
            p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, i, afronden(o_.TextHeight(QStringLiteral("X"))));
            for (std::size_t k = 0; k < kolommen_.size(); ++k)
                kolommen_.cel(p_, k, lijst_.tekst(i - 1, int(k)));
            p_.NewLine();
        }
        // The totals start a new page when they do not fit under the last line.
        bladTest();
        totalen();
        // An extended run leaves the recap at zero, so the page would hold headings only.
        if (!st_.uitgebreid)
            recapBlad();
    }

private:
    // Printed on the first page and again by bladTest() on each following one, so the cost-centre
    // line, when selected, returns on every page of lines.
    void kopblok()
    {
        if (st_.kostenplaatsRegel) {
            o_.CurrentX = p_.PrintMarge;
            o_.Print(QStringLiteral("Kostenplaats:"), false);
            o_.CurrentX = p_.PrintMarge + 1700;
            o_.Print(st_.kostenplaatsTekst, true);
            p_.NewLine();
            p_.DrawHorizontalLine();
            p_.NewLine();
        }
        kolommen_.koppen(p_);
        p_.NewLine();
        p_.DrawHorizontalLine();
        p_.NewLine();
    }

    // Sets the position back to the top left before the page header is printed. The column
    // headings are left to the caller, because the recap page has none.
    void nieuwBlad()
    {
        o_.NewPage();
        o_.CurrentX = p_.PrintLinks;
        o_.CurrentY = p_.PrintBoven;
        p_.PrintPageHeader();
        p_.NewLine();
    }

    void bladTest()
    {
        if (p_.IsPageFull(5)) {
            nieuwBlad();
            kopblok();
        }
    }

    // A value right-aligned under a template at x from the left print position.
    void rechts(int x, const QString& waarde, const QString& sjabloon, bool eindeRegel)
    {
        o_.CurrentX = p_.PrintMarge + x + p_.GetRightAlignOffset(waarde, sjabloon, false);
        o_.Print(waarde, eindeRegel);
    }

    void totalen()
    {
        const int m = p_.PrintMarge;
        o_.Print(QString(), true);
        o_.Print(QString(), true);
        // These texts are printed and also read back for the balance, so that it agrees with the
        // figures above it. If two decimals are shown, 10.004 and 5.006 print as 10.00 and 5.01
        // and the balance is 4.99. A text that cannot be read counts as zero.
        const QString debet = FormatBedrag(s_, st_.totaalDebet);
        const QString credit = FormatBedrag(s_, st_.totaalCredit);
        o_.CurrentX = m;
        o_.Print(QStringLiteral("Totaalbedrag debetmutaties :"), false);
        rechts(3500, debet, Sjabloon10, true);
        o_.CurrentX = m;
        o_.Print(QStringLiteral("Totaalbedrag creditmutaties :"), false);
        rechts(3500, credit, Sjabloon10, true);
        p_.NewLine(0.5);
        int tot = m + 4355;
        // The rule runs from the x of the amounts to 855 units further, closing the two figures
        // above the balance.
        p_.DrawHorizontalLine(m + 3500, tot);
        p_.NewLine(0.5);
        // The balance of the two amounts as printed.
        const Currency saldo = LeesBedrag(s_, debet).value_or(Currency()) - LeesBedrag(s_, credit).value_or(Currency());
        o_.CurrentX = m;
        o_.Print(QStringLiteral("Totaal saldo mutaties :"), false);
        rechts(3500, FormatBedrag(s_, saldo), Sjabloon10, true);
    }

    void recapBlad()
    {
        nieuwBlad();
        o_.setFontUnderline(true);
        o_.CurrentX = p_.PrintMarge + 150;
        o_.Print(QStringLiteral("Recapitulatie van de aantallen malen dat een bedrag voorkomt in een bepaalde klassegrootte."),
                 true);
        o_.Print(QString(), true);
        // The four captions share this height; only the last one ends the line.
        const double y = o_.CurrentY;
        const std::array<std::pair<int, const char*>, 4> koppen{
            {{150, "klassegrootte in euro's:"}, {3500, "frequenties:"}, {5500, "gem. bedrag:"}, {7500, "totaal bedrag:"}}};
        for (std::size_t k = 0; k < koppen.size(); ++k) {
            o_.CurrentX = p_.PrintMarge + koppen[k].first;
            o_.CurrentY = y;
            o_.Print(QString::fromUtf8(koppen[k].second), k + 1 == koppen.size());
        }
        // Switched off before the rows, which would otherwise be underlined too.
        o_.setFontUnderline(false);
        o_.Print(QString(), true);
        for (int k = 0; k < BoekingsRecap::AantalKlassen; ++k) {
            // Empty classes take no line, so the page holds at most nine rows.
            if (st_.recap.aantal(k) == 0)
                continue;
            const RecapRegel r = RecapCijfers(s_, st_.recap, k);
            // Remembered and set again before each figure, to keep the class name and its three
            // figures on one line.
            const double ry = o_.CurrentY;
            o_.CurrentX = p_.PrintMarge + 150;
            o_.Print(BoekingsRecap::klasseNaam(k), false);
            o_.CurrentY = ry;
            // The caption's wording serves as the template, so a figure ends where its caption
            // does; the two amount templates omit the colon.
            rechts(3500, r.aantal, QStringLiteral("frequenties:"), false);
            o_.CurrentY = ry;
            rechts(5500, r.gemiddelde, QStringLiteral("gem. bedrag"), false);
            o_.CurrentY = ry;
            rechts(7500, r.totaal, QStringLiteral("totaal bedrag"), true);
        }
    }

    Session& s_;
    PrintService& p_;
    // The canvas of p_. Both work on the same current position, so calls on either cannot be
    // reordered freely.
    PageCanvas& o_;
    const RapportLijstModel& lijst_;
    const BoekingsoverzichtStand& st_;
    const printing::Kolommen kolommen_;
};

} // namespace

// The name follows the stand, which therefore has to be filled before the layouts are asked for.
QStringList BoekingsoverzichtRapport::layouts() const
{
    return {stand.uitgebreid ? QStringLiteral("Overzicht boekingsregels - uitgebreid [Landscape]")
                             : QStringLiteral("Overzicht boekingsregels - gecomprimeerd")};
}

// The method, copies and preview arguments are not used here; the stand alone decides the layout.
void BoekingsoverzichtRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run(s_, p, lijst_, stand).teken();
}

} // namespace tv::reports
