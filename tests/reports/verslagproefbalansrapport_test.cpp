// The trial balance print on the recording canvas: the head, the columns, the bold subtotal
// lines, the group spacing, the carry-forward lines at a page break, the totals and the
// out-of-balance warning; the preview and the landscape layout.
#include "reports/ProefbalansFixture.h"

#include "common/Bedrag.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "printing/PrinterCatalog.h"
#include "reports/VerslagProefbalansRapport.h"
#include "reports/frmVerslagProefbalans.h"
#include "support/CanvasRegels.h"
#include "support/PaginaDump.h"
#include "support/DrukViaDialoog.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace tv::reports;

namespace tv::test {
namespace {

class TrialBalancePrint : public TrialBalanceTest {
protected:
    std::unique_ptr<frmVerslagProefbalans> draai(bool subtotalen = false)
    {
        auto f = std::make_unique<frmVerslagProefbalans>(s);
        f->show();
        if (subtotalen)
            f->chkSubtotalen()->click();
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        return f;
    }
    RecordingCanvas& print(frmVerslagProefbalans& f, int layout = 1)
    {
        s.PrintOrientatie = layout == 2 ? 2 : 1;
        p.SetupPrinterPage();
        f.Afdrukken(layout, 1, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
};

TEST_F(TrialBalancePrint, TheHeadTheColumnsAndTheTotalsOfABalancedList)
{
    drieRekeningen();
    auto f = draai();
    RecordingCanvas& c = print(*f);
    EXPECT_EQ(c.pages(), 1);
    const DrawnItem* overzicht = c.find(QStringLiteral("Overzicht"));
    ASSERT_TRUE(overzicht);
    EXPECT_EQ(teksten(opRegel(c, overzicht->y, 1)), QStringList({"Overzicht", ":", "Proefbalans"}));
    const auto kopregel = opRegel(c, overzicht->y, 1);
    EXPECT_EQ(kopregel[0].x, 250);
    EXPECT_EQ(kopregel[1].x, 1950);
    EXPECT_EQ(kopregel[2].x, 2250);
    const DrawnItem* kp = c.find(QStringLiteral("Kostenplaats"));
    ASSERT_TRUE(kp);
    EXPECT_EQ(teksten(opRegel(c, kp->y, 1)), QStringList({"Kostenplaats", ":", "integraal"}));
    EXPECT_EQ(getekend(c, QStringLiteral("- Beginbalans -")).x, 4350);
    EXPECT_EQ(getekend(c, QStringLiteral("- Mutatiebalans -")).x, 6600);
    EXPECT_EQ(getekend(c, QStringLiteral("- Proefbalans -")).x, 9350);
    const DrawnItem* grb = c.find(QStringLiteral("Grbreknr."));
    ASSERT_TRUE(grb);
    EXPECT_EQ(teksten(opRegel(c, grb->y, 1)),
              QStringList({"Grbreknr.", "Omschrijving", "Debet", "Credit", "Debet", "Credit", "Debet", "Credit"}));

    // Every amount ends where "Proefbalans" printed at its column's x would end.
    FontSpec normaal;
    const std::array<int, 6> x{3700, 4900, 6200, 7400, 8700, 10040};
    const auto rij = opRegel(c, getekend(c, QStringLiteral("1100")).y, 1);
    ASSERT_EQ(teksten(rij), QStringList({"1100", "Bank", "1.000,00", "0,00", "100,00", "40,00", "1.100,00", "40,00"}));
    EXPECT_EQ(rij[1].x, 1000);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(rechts(rij[i + 2]), x[i] + textWidthTwips(normaal, QStringLiteral("Proefbalans")), 1.5) << i;

    // An empty line before the first account of another first digit, not before the first.
    const double y1100 = getekend(c, QStringLiteral("1100")).y, y1200 = getekend(c, QStringLiteral("1200")).y,
                 y2100 = getekend(c, QStringLiteral("2100")).y;
    EXPECT_NEAR(y2100 - y1200, 2 * (y1200 - y1100), 1.5);

    const DrawnItem* tot = c.find(QStringLiteral("Totaaltelling proefbalans"));
    ASSERT_TRUE(tot);
    EXPECT_TRUE(tot->font.vet);
    const auto totalen = opRegel(c, tot->y, 1);
    EXPECT_EQ(teksten(totalen),
              QStringList({"Totaaltelling proefbalans", "1.050,00", "1.050,00", "125,00", "125,00", "1.175,00", "1.175,00"}));
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(rechts(totalen[i + 1]), x[i] + textWidthTwips(normaal, QStringLiteral("Proefbalans")), 1.5) << i;
    // Two double rules under the totals, from 200 before each column.
    int dubbel = 0;
    for (const DrawnItem& l : c.of(DrawnItem::Line))
        if (l.y > tot->y && l.y == l.y2 && std::abs(l.x - 3500) < 0.5 && std::abs(l.x2 - 4555) < 0.5)
            ++dubbel;
    EXPECT_EQ(dubbel, 2);
    EXPECT_FALSE(c.find(QStringLiteral("LET OP: de proefbalans is NIET in evenwicht!")));
    EXPECT_FALSE(f->rapport().nietInEvenwicht);
}

TEST_F(TrialBalancePrint, BoldSubtotalLinesAreNotCountedAndTheWarningFollowsACentDifference)
{
    s.PositiesSubTelling = 1;
    drieRekeningen();
    rekening6("4100", "Huur", {.lopendD = 1});
    auto f = draai(true);
    RecordingCanvas& c = print(*f);
    const DrawnItem* sub = c.find(QStringLiteral("----->"));
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->font.vet);
    const auto subregel = opRegel(c, sub->y, 1);
    EXPECT_EQ(subregel[1].text, QStringLiteral("Sub: 1 Activa").leftJustified(30));
    EXPECT_TRUE(subregel[2].font.vet);
    const auto totalen = opRegel(c, getekend(c, QStringLiteral("Totaaltelling proefbalans")).y, 1);
    EXPECT_EQ(teksten(totalen),
              QStringList({"Totaaltelling proefbalans", "1.050,00", "1.050,00", "125,01", "125,00", "1.175,01", "1.175,00"}));
    const DrawnItem* waarschuwing = c.find(QStringLiteral("LET OP: de proefbalans is NIET in evenwicht!"));
    ASSERT_TRUE(waarschuwing);
    EXPECT_TRUE(waarschuwing->font.vet);
    EXPECT_EQ(waarschuwing->x, 250);
    EXPECT_TRUE(f->rapport().nietInEvenwicht);
}

// Sums that differ below a cent print the same figures and give no warning.
TEST_F(TrialBalancePrint, ADifferenceBelowACentGivesNoWarning)
{
    s.database().execute(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, "
                                        "BeginsaldoDebet, BeginsaldoCredit) VALUES ('1000', 'Kas', ?, ?)"),
                         {db::Value(Currency::fromRaw(1000040)), db::Value(Currency::fromRaw(1000000))});
    auto f = draai();
    RecordingCanvas& c = print(*f);
    EXPECT_FALSE(c.find(QStringLiteral("LET OP: de proefbalans is NIET in evenwicht!")));
    EXPECT_FALSE(f->rapport().nietInEvenwicht);
}

TEST_F(TrialBalancePrint, APageBreakCarriesTheSumsForward)
{
    for (int i = 0; i < 120; ++i)
        rekening6(QStringLiteral("%1").arg(1000 + i), QStringLiteral("Rekening %1").arg(i), {.beginD = 100 + i, .beginC = 50});
    auto f = draai();
    RecordingCanvas& c = print(*f);
    ASSERT_EQ(c.pages(), 2);
    const DrawnItem* voet = vind(c, QStringLiteral("Transporteren"), 1);
    const DrawnItem* kop = vind(c, QStringLiteral("Transport"), 2);
    ASSERT_TRUE(voet);
    ASSERT_TRUE(kop);
    EXPECT_TRUE(voet->font.vet);
    QStringList opVoet = teksten(opRegel(c, voet->y, 1)).mid(1);
    QStringList opKop = teksten(opRegel(c, kop->y, 2)).mid(1);
    EXPECT_EQ(opVoet, opKop);
    // The sums of the lines of the first page.
    Currency debet;
    int regels = 0;
    for (const DrawnItem& d : c.texts(1))
        if (d.x == 250 && d.text.startsWith(u'1') && d.text.size() == 4) {
            debet += Currency::fromCents(100 + d.text.toInt() - 1000);
            ++regels;
        }
    EXPECT_GT(regels, 50);
    EXPECT_EQ(opVoet[0], FormatBedrag(s, debet));
    EXPECT_EQ(opVoet[1], FormatBedrag(s, Currency::fromCents(50) * regels));
    // The next page repeats the heading and the head before the carried sums.
    EXPECT_LT(getekendOp(c, QStringLiteral("Grbreknr."), 2).y, kop->y);
    EXPECT_TRUE(vind(c, QStringLiteral("Overzicht"), 2));
}

TEST_F(TrialBalancePrint, TheHeadNamesTheCostCentresOfTheRunAndLandscapeKeepsThePlaces)
{
    kostenplaatsen({{1, QStringLiteral("Kerk")}, {2, QStringLiteral("Diaconie")}, {3, QStringLiteral("Jeugdwerk")}});
    rekening6("4100", "Huur", {.lopendD = 100});
    for (int kp : {1, 2, 3})
        mutatie("4100", 1, 5, kp, "00001", "20120101", "Huur", 100, "D");
    auto f = std::make_unique<frmVerslagProefbalans>(s);
    f->show();
    for (int i : {1, 2, 3}) {
        QListWidget* l = f->listKostenplaats(0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
    }
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // Changing the selection after the run does not change what the print says.
    QListWidget* l = f->listKostenplaats(0);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
    RecordingCanvas& c = print(*f);
    const DrawnItem* kp = c.find(QStringLiteral("Kostenplaats"));
    ASSERT_TRUE(kp);
    EXPECT_EQ(teksten(opRegel(c, kp->y, 1)), QStringList({"Kostenplaats", ":", "Kerk, Diaconie, Jeugdwerk"}));
    // Cost centres leave the counter lines out: the warning is printed here too.
    EXPECT_TRUE(c.find(QStringLiteral("LET OP: de proefbalans is NIET in evenwicht!")));

    const double kopY = kp->y;
    std::vector<std::pair<QString, double>> staand;
    for (const DrawnItem& d : c.texts())
        staand.emplace_back(d.text, d.x);
    RecordingCanvas& liggend = print(*f, 2);
    EXPECT_GT(liggend.ScaleWidth(), liggend.ScaleHeight());
    std::size_t i = 0;
    for (const DrawnItem& d : liggend.texts()) {
        if (d.y < kopY) // the page heading spreads over the wider page
            continue;
        while (i < staand.size() && staand[i].first != d.text)
            ++i;
        ASSERT_LT(i, staand.size()) << d.text.toStdString();
        EXPECT_EQ(staand[i].second, d.x) << d.text.toStdString();
        ++i;
    }
}

TEST_F(TrialBalancePrint, ThePreviewDrawsTheSameReport)
{
    drieRekeningen();
    auto f = draai();
    int getoond = 0;
    int paginas = 0;
    p.toonVoorbeeld = [&](frmPrintPreview& w) {
        ++getoond;
        paginas = w.TotaalPaginas();
        return false;
    };
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, true);
    EXPECT_EQ(getoond, 1);
    EXPECT_EQ(paginas, 1);
}

// "Af&drukken" offers the two layouts; the landscape one turns the page, the PDF entry writes
// the report to a file, and a preview printed from its window draws the report again.
TEST_F(TrialBalancePrint, ThePrintDialogOffersBothLayoutsAndPrintsToPdfAndFromThePreview)
{
    drieRekeningen();
    auto f = draai();
    const DialoogAfdruk d = DrukViaDialoog(p, s, f->cmdPrinten(), 1, adm.root() + QStringLiteral("proefbalans.pdf"));
    EXPECT_EQ(d.context, QStringLiteral("verslagproefbalans"));
    EXPECT_EQ(d.layouts, QStringList({"Overzicht proefbalans (A4)", "Overzicht proefbalans (Landscape)"}));
    ASSERT_TRUE(d.bestand);
    EXPECT_TRUE(d.tekst.contains(QStringLiteral("Totaaltelling proefbalans"))) << d.tekst.toStdString();
    EXPECT_TRUE(d.tekst.contains(QStringLiteral("Debiteuren")));
    EXPECT_TRUE(d.liggend) << d.info.toStdString();

    p.SelectPrinter(QStringLiteral("Balie"));
    int voorbeelden = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++voorbeelden;
        return true; // printed from the preview
    };
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(0));
        d.userCombo()->setCurrentText(QStringLiteral("Balie"));
        QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
    };
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_EQ(voorbeelden, 1);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("Totaaltelling proefbalans")));
    EXPECT_LT(laatsteRun().ScaleWidth(), laatsteRun().ScaleHeight());
}

// On the PDF entry's A4 sheet both layouts stay inside the margins: the last credit column,
// its rules and the heading over it end inside the sheet's printable width.
TEST_F(TrialBalancePrint, BothLayoutsFitTheMarginsOfThePdfSheet)
{
    catalog.a4 = PdfA4();
    s.PositiesSubTelling = 2;
    drieRekeningen();
    auto f = draai(true);
    EXPECT_TRUE(BinnenDeBladspiegel(print(*f, 1)));
    EXPECT_TRUE(BinnenDeBladspiegel(print(*f, 2)));
}

// Level-2 subtotals on a short page, with shading: the carry-forward lines at the break, the
// bold subtotal lines, the totals and the warning, against the golden pages.
TEST_F(TrialBalancePrint, ASubtotalledListOnShortPagesMatchesItsGoldenPages)
{
    s.PositiesSubTelling = 2;
    s.PrintArcering = true;
    catalog.a4.hoogte = 5600;
    drieRekeningen();
    rekening6("4100", "Huur kerkzaal", {.lopendD = 60000, .lopendC = 1});
    auto f = draai(true);
    RecordingCanvas& c = print(*f);
    EXPECT_EQ(c.pages(), 2);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("proefbalans_subtotalen")));
}

} // namespace
} // namespace tv::test
