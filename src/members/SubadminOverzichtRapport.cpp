/*
 * Prints the overview list in one of four layouts, working from a copy of the rows, texts and
 * ticks taken before the first line is drawn. Afdrukken walks that copy once; paginaCheck starts a
 * new page with its headings when room runs out, and subtotaal closes a run of equal document
 * numbers. The lambdas share the running sums and the current document number with the loop, so
 * the order in which these are printed, replaced and cleared matters. The count and the grand
 * total follow after the last line.
 */
#include "members/SubadminOverzichtRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "members/SubadminOverzicht.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <array>
#include <cmath>

namespace tv::members {

using namespace tv::common;
using namespace tv::printing;

// The place of a name in this list, counted from 1, is the iMethod that Afdrukken tests: 2 and 3
// work with subtotals, 4 skips ticked lines. Another order here needs the same change there.
QStringList SubadminOverzichtRapport::layouts() const
{
    return {QStringLiteral("Overzicht VVB-boekingsregels"), QStringLiteral("Overzicht VVB-boekingsregels per boekstuknr."),
            QStringLiteral("Overzicht VVB-boekingsregels per boekstuknr. - totaal"),
            QStringLiteral("Overzicht VVB-boekingsregels - niet doorgeboekt!")};
}

namespace {

// One line of the list as the screen shows it.
struct DrukRegel {
    std::array<QString, AantalSubadminKolommen> teksten;
    bool aangevinkt = false;
    Currency bedrag; // the amount as shown, to the cent
};

// The columns in list order; "Termijn" stands at 9900 from the page's edge.
Kolommen OverzichtKolommen(int marge)
{
    return Kolommen{
        {.x = 0, .kop = QStringLiteral("Boekstuknr.")},
        {.x = 1000, .kop = QStringLiteral("Boekingsdatum"), .uitlijning = Uitlijning::Rechts},
        {.x = 2500, .kop = QStringLiteral("Reg.nr"), .uitlijning = Uitlijning::Rechts},
        {.x = 3200, .kop = QStringLiteral("Naamsgegevens")},
        {.x = 6250, .kop = QStringLiteral("Fondsnaam"), .uitlijning = Uitlijning::Rechts},
        {.x = 7500, .kop = QStringLiteral("Jaar"), .uitlijning = Uitlijning::Rechts},
        {.x = 8600, .kop = QStringLiteral("Bedrag"), .uitlijning = Uitlijning::Rechts},
        {.x = 9900 - marge, .kop = QStringLiteral("Termijn"), .uitlijning = Uitlijning::Rechts},
    };
}

// Where the unticked mark stands, from the page's edge.
constexpr int MarkX = 10750;

} // namespace

// The number of copies and the preview flag are not used here; only iMethod changes what is drawn.
void SubadminOverzichtRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    // A snapshot of the list in the order shown.
    std::vector<DrukRegel> regels(std::size_t(lijst_.aantal()));
    for (int r = 0; r < lijst_.aantal(); ++r) {
        DrukRegel& d = regels[std::size_t(r)];
        for (int k = 0; k < AantalSubadminKolommen; ++k)
            d.teksten[std::size_t(k)] = lijst_.tekst(r, k);
        d.aangevinkt = lijst_.aangevinkt(r);
        // Rounding comes before adding, so the totals equal the sum of the printed amounts: two
        // lines of 0,004 print as 0,00 and add up to 0,00, not to 0,01.
        d.bedrag = OpCentenAfgerond(lijst_.rij(r).cellen[KolSoBedrag].alsBedrag()); // the amount as shown
    }

    PageCanvas& o = p.PrintUitvoer();
    const int marge = p.PrintMarge;
    const Kolommen k = OverzichtKolommen(marge);
    // No title: the page heading, a line, the column headings, an empty line, the rule and
    // one more empty line.
    const auto bovenaan = [&] {
        p.PrintPageHeader();
        p.NewLine();
        k.koppen(p, true);
        o.Print(QString(), true);
        p.DrawHorizontalLine();
        o.Print(QString(), true);
    };
    const Kolom bedragOpPosten{.x = 2500, .kop = QStringLiteral("Posten"), .uitlijning = Uitlijning::Rechts};
    const Kolom bedragOp2500{.x = 2500, .kop = QStringLiteral("Bedrag"), .uitlijning = Uitlijning::Rechts};

    Currency totaal, boekstuk;
    qint32 aantal = 0;
    QString huidig;
    bool huidigGezet = false;
    const auto paginaCheck = [&] {
        // Asks for room for three text lines. With a text height of 240 and a page height of 15000
        // the page breaks once CurrentY is beyond 14280; at exactly 14280 it does not.
        if (o.CurrentY + 3 * o.TextHeight(QStringLiteral("X")) > p.PaginaHoogte) {
            o.NewPage();
            o.CurrentX = p.PrintLinks;
            o.CurrentY = p.PrintBoven;
            bovenaan();
        }
    };
    const auto subtotaal = [&] {
        paginaCheck();
        const QString bedrag = FormatBedrag(s_, boekstuk, false, false);
        if (iMethod == 2) {
            p.NewLine(0.2);
            // The rule runs from just left of the "Bedrag" column, which stands at 8600, to the
            // end of its heading's width, so it lies above the subtotal printed in that column
            // (index 6).
            int tot = marge + 8600 + int(std::lround(o.TextWidth(QStringLiteral("Bedrag"))));
            p.DrawHorizontalLine(marge + 8300, tot);
            p.NewLine(0.2);
            o.setFontBold(true);
            o.CurrentX = marge;
            p.PrintBullet();
            o.Print(QStringLiteral("Boekstuknummer : ") + huidig, false);
            o.setFontBold(false);
            k.cel(p, 6, bedrag, true);
            p.NewLine(0.5);
        } else {
            o.CurrentX = marge;
            o.Print(QStringLiteral("Boekstuknummer : ") + huidig, false);
            o.setFontBold(false);
            cel(p, bedragOp2500, bedrag, true);
        }
        // The next run starts from zero; without this each subtotal would include the ones before
        // it.
        boekstuk = {};
    };

    o.setFontBold(false);
    o.ForeColor = Qt::black;
    p.UpdatePercentage(0);
    bovenaan();

    const qint32 n = qint32(regels.size());
    for (qint32 i = 1; i <= n; ++i) {
        const DrukRegel& r = regels[std::size_t(i - 1)];
        p.UpdatePercentage(int(std::nearbyint(double(i) / double(n) * 100)));
        paginaCheck();
        if (iMethod == 4 && r.aangevinkt)
            continue;
        bool naSubtotaal = false;
        if (iMethod == 2 || iMethod == 3) {
            // Runs are compared as trimmed text between neighbouring lines. A list sorted on
            // another column may show 12, 15, 12 and then gets three subtotals, two of them for
            // 12.
            const QString stuk = r.teksten[KolSoBoekstuk].trimmed();
            // A separate flag marks the first line, because an empty text can itself be a document
            // number in the list.
            if (!huidigGezet) {
                huidig = stuk;
                huidigGezet = true;
            } else if (stuk != huidig) {
                // The subtotal prints huidig, so it must come before huidig takes the new number.
                subtotaal();
                huidig = stuk;
                naSubtotaal = true;
            }
        }
        // Counted after the skip of layout 4, so there the number covers the unticked lines only;
        // layout 3 counts its lines without printing them.
        ++aantal;
        if (iMethod == 3) {
            boekstuk += r.bedrag;
            totaal += r.bedrag;
            continue;
        }
        // The subtotal has just used up room, so the check made at the top of the loop no longer
        // holds for this line.
        if (naSubtotaal)
            paginaCheck();
        p.DrawArcering(marge, int(o.CurrentY), o.ScaleWidth() - marge, i, int(o.TextHeight(QStringLiteral("X"))));
        o.CurrentX = marge;
        // The height is kept and put back after the first cell and after the mark, so that the
        // whole row stays on one line.
        const double y = o.CurrentY;
        o.Print(r.teksten[KolSoBoekstuk], false);
        o.CurrentY = y;
        for (std::size_t c = 1; c < AantalSubadminKolommen; ++c)
            k.cel(p, c, r.teksten[c]);
        if (!r.aangevinkt) {
            o.CurrentX = MarkX;
            o.setFontBold(true);
            o.ForeColor = QColor(255, 0, 0);
            o.Print(QStringLiteral("X"), false);
            o.CurrentY = y;
            o.setFontBold(false);
            o.ForeColor = Qt::black;
        }
        totaal += r.bedrag;
        if (iMethod == 2)
            boekstuk += r.bedrag;
        p.NewLine();
    }

    // The loop closes a run only when another number follows, so the last run is closed here. An
    // empty list never sets the flag and gets no subtotal.
    if ((iMethod == 2 || iMethod == 3) && huidigGezet)
        subtotaal();
    for (int leeg = 0; leeg < 2; ++leeg) {
        paginaCheck();
        o.Print(QString(), true);
    }
    o.CurrentX = marge;
    const double y = o.CurrentY;
    o.Print(QStringLiteral("Aantal posten :"), false);
    o.CurrentY = y;
    cel(p, bedragOpPosten, QString::number(aantal));
    p.NewLine();
    paginaCheck();
    o.CurrentX = marge;
    o.Print(QStringLiteral("Totaalbedrag boekingen :"), false);
    cel(p, bedragOpPosten, FormatBedrag(s_, totaal, false, false), true);
    p.UpdatePercentage(100);
}

} // namespace tv::members
