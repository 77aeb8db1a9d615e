// The balance list print on the recording canvas: the heading block of the run's selection,
// the columns in both layouts, the bold subtotal rows, the carry-over lines at a page break,
// the totals with their double rule, the out-of-balance warning kept on the page, the budget
// realisation; the print dialog, the PDF entry and the preview; golden pages.
#include "reports/SaldibalansFixture.h"

#include "common/Bedrag.h"
#include "printing/PrinterCatalog.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "reports/VerslagSaldibalansRapport.h"
#include "reports/frmVerslagSaldibalans.h"
#include "support/CanvasRegels.h"
#include "support/PaginaDump.h"
#include "support/DrukViaDialoog.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <set>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace tv::reports;

namespace tv::test {
namespace {

const QString Waarschuwing = QStringLiteral("LET OP: de proef/saldibalans is NIET in evenwicht!");

class BalanceListPrint : public BalanceListTest {
protected:
    std::unique_ptr<frmVerslagSaldibalans> scherm()
    {
        auto f = std::make_unique<frmVerslagSaldibalans>(s);
        f->show();
        return f;
    }
    std::unique_ptr<frmVerslagSaldibalans> draai(bool subtotalen = false)
    {
        auto f = scherm();
        if (subtotalen)
            f->chkSubtotalen()->click();
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        return f;
    }
    RecordingCanvas& print(frmVerslagSaldibalans& f, int layout = 1)
    {
        s.PrintOrientatie = layout == 2 ? 2 : 1;
        p.SetupPrinterPage();
        f.Afdrukken(layout, 1, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    static double eindSjabloon(int x) { return x + textWidthTwips(FontSpec{}, QStringLiteral("Proefbalans")); }
};

TEST_F(BalanceListPrint, TheHeadingTheColumnsAndTheTotals)
{
    rekening6("1100", "Bank", {.beginD = 100000, .lopendC = 25000});
    rekening6("2100", "Kapitaal", {.beginC = 75000});
    rekening6("4000", "Kosten", {});
    budget("4000", 50000);
    rekening6("8000", "Collecten", {});
    budget("8000", 50000, true);
    auto f = draai();
    RecordingCanvas& c = print(*f);
    EXPECT_EQ(c.pages(), 1);
    const std::vector<std::pair<QString, QString>> kop{
        {"Overzicht", "Proef/saldibalans"}, {"Kostenplaats", "integraal"}, {"Periode", "integraal"}};
    for (const auto& [opschrift, tekst] : kop) {
        const DrawnItem* d = c.find(opschrift);
        ASSERT_TRUE(d) << opschrift.toStdString();
        const auto regel = opRegel(c, d->y, 1);
        EXPECT_EQ(teksten(regel), QStringList({opschrift, ":", tekst}));
        EXPECT_EQ(regel[0].x, 250);
        EXPECT_EQ(regel[1].x, 1950);
        EXPECT_EQ(regel[2].x, 2250);
    }
    EXPECT_EQ(getekend(c, QStringLiteral("- Proefbalans -")).x, 4350);
    EXPECT_EQ(getekend(c, QStringLiteral("- Saldibalans -")).x, 6700);
    EXPECT_EQ(getekend(c, QStringLiteral("- Budgetgegevens - ")).x, 9200);
    EXPECT_FALSE(c.find(QStringLiteral("- Budgetrealisatie - ")));
    const DrawnItem* grb = c.find(QStringLiteral("Grbreknr."));
    ASSERT_TRUE(grb);
    EXPECT_EQ(teksten(opRegel(c, grb->y, 1)),
              QStringList({"Grbreknr.", "Omschrijving", "Debet", "Credit", "Debet", "Credit", "Debet", "Credit"}));

    const std::array<int, 6> x{3700, 4900, 6200, 7400, 8700, 10040};
    const auto rij = opRegel(c, getekend(c, QStringLiteral("1100")).y, 1);
    ASSERT_EQ(teksten(rij), QStringList({"1100", "Bank", "1.000,00", "250,00", "750,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(rij[1].x, 1000);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(rechts(rij[i + 2]), eindSjabloon(x[i]), 1.5) << i;

    const DrawnItem* tot = c.find(QStringLiteral("Totaaltelling proefbalans"));
    ASSERT_TRUE(tot);
    EXPECT_TRUE(tot->font.vet);
    const auto totalen = opRegel(c, tot->y, 1);
    EXPECT_EQ(teksten(totalen), QStringList({"Totaaltelling proefbalans", "1.000,00", "1.000,00", "750,00", "750,00",
                                             "500,00", "500,00"}));
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(rechts(totalen[i + 1]), eindSjabloon(x[i]), 1.5) << i;
    // The double rule under the totals: two rules from 200 before each column.
    int dubbel = 0;
    for (const DrawnItem& l : c.of(DrawnItem::Line))
        if (l.y > tot->y && l.y == l.y2 && std::abs(l.x - 3500) < 0.5 && std::abs(l.x2 - 4555) < 0.5)
            ++dubbel;
    EXPECT_EQ(dubbel, 2);
    EXPECT_FALSE(c.find(Waarschuwing));
    EXPECT_FALSE(f->rapport().nietInEvenwicht);
}

// The landscape layout adds the deviation from the budget and the realisation percentage,
// sign reversed when the deviation is negative, and nothing where the budget nets to zero.
TEST_F(BalanceListPrint, LandscapeAddsTheBudgetRealisation)
{
    rekening6("4000", "Salarissen", {.lopendD = 120000});
    budget("4000", 100000);
    rekening6("4100", "Huur", {.lopendD = 40000});
    budget("4100", 50000);
    rekening6("4200", "Licht", {.lopendD = 40000}); // no budget
    auto f = draai();
    RecordingCanvas& c = print(*f, 2);
    EXPECT_GT(c.ScaleWidth(), c.ScaleHeight());
    EXPECT_EQ(getekend(c, QStringLiteral("- Budgetrealisatie - ")).x, 12400);
    const DrawnItem* kop = c.find(QStringLiteral("Budgetbedrag +/-"));
    ASSERT_TRUE(kop);
    EXPECT_TRUE(c.find(QStringLiteral("Perc.")));
    FontSpec vet;
    vet.vet = true;
    const double eindVet = textWidthTwips(vet, QStringLiteral("Proefbalans"));
    auto regel = [&](const char* nr) { return opRegel(c, getekend(c, QString::fromUtf8(nr)).y, 1); };
    const auto r4000 = regel("4000");
    ASSERT_EQ(teksten(r4000).mid(8), QStringList({"-200,00", "-120,00 %"}));
    EXPECT_FALSE(r4000[8].font.vet);
    EXPECT_NEAR(r4000[8].x + textWidthTwips(vet, r4000[8].text), 12000 + eindVet, 1.5);
    EXPECT_NEAR(r4000[9].x + textWidthTwips(vet, QStringLiteral("-120,00")), 13200 + eindVet, 1.5);
    EXPECT_EQ(teksten(regel("4100")).mid(8), QStringList({"100,00", "80,00 %"}));
    EXPECT_EQ(teksten(regel("4200")).size(), 8);
    // Four vertical rules in landscape.
    std::set<int> verticaal;
    for (const DrawnItem& l : c.of(DrawnItem::Line))
        if (l.x == l.x2)
            verticaal.insert(int(l.x));
    EXPECT_EQ(verticaal, (std::set<int>{5850, 8390, 11500, 15000}));
    EXPECT_TRUE(f->rapport().nietInEvenwicht);
}

// The heading names the run's selection, whatever the fields say at the time of printing.
TEST_F(BalanceListPrint, TheHeadingIsTheSelectionOfTheRun)
{
    kostenplaatsen({{1, QStringLiteral("Kerk")}, {2, QStringLiteral("Jeugdwerk")}});
    rekening6("4100", "Huur", {.lopendD = 200});
    for (int kp : {1, 2})
        mutatie("4100", 2, 5, kp, "00001", "20120201", "Huur", 100, "D");
    auto f = scherm();
    for (int i : {1, 2}) {
        QListWidget* l = f->listKostenplaats(0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
    }
    f->usercheck(0)->click();
    f->usertext(6)->setText(QStringLiteral("1"));
    f->usertext(7)->setText(QStringLiteral("6"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    f->usertext(7)->setText(QStringLiteral("9"));
    f->usercheck(0)->click();
    RecordingCanvas& c = print(*f);
    EXPECT_EQ(teksten(opRegel(c, getekend(c, QStringLiteral("Kostenplaats")).y, 1)),
              QStringList({"Kostenplaats", ":", "Kerk, Jeugdwerk"}));
    EXPECT_EQ(teksten(opRegel(c, getekend(c, QStringLiteral("Periode")).y, 1)), QStringList({"Periode", ":", "01 t/m 06"}));
}

TEST_F(BalanceListPrint, APageBreakCarriesTheSumsForward)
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
    const QStringList opVoet = teksten(opRegel(c, voet->y, 1)).mid(1);
    EXPECT_EQ(opVoet, teksten(opRegel(c, kop->y, 2)).mid(1));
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
    // The foot of the first page leaves room for its carry-over line.
    EXPECT_LT(voet->y + c.TextHeight(), p.PaginaHoogte);
    EXPECT_LT(getekendOp(c, QStringLiteral("Grbreknr."), 2).y, kop->y);
    EXPECT_TRUE(vind(c, QStringLiteral("Periode"), 2));
}

// Wherever the list ends on the page, the warning stands within it: on the next page (under
// the page header and the heading block) when it does not fit.
TEST_F(BalanceListPrint, TheWarningNeverRunsOffThePage)
{
    s.PrintArcering = true;
    catalog.a4.hoogte = 5600;
    auto f = scherm();
    std::vector<SaldibalansRegel> regels;
    int nieuwBlad = 0;
    for (int n = 1; n <= 30; ++n) {
        SubtotaalTelling t;
        t.UpdateSubtotalen({Currency::fromUnits(10), {}, {}, {}});
        regels.push_back({SaldibalansRegel::Soort::Rekening, QStringLiteral("%1").arg(1000 + n), QStringLiteral("Gift"), t});
        f->lijstModel()->zet(SaldibalansLijstRijen(regels));
        RecordingCanvas& c = print(*f);
        const DrawnItem* w = c.find(Waarschuwing);
        ASSERT_TRUE(w) << n;
        EXPECT_TRUE(w->font.vet);
        EXPECT_LE(w->y + c.TextHeight(), p.PaginaHoogte) << n;
        if (w->page > 1 && !vind(c, QStringLiteral("Totaaltelling proefbalans"), w->page)) {
            ++nieuwBlad;
            EXPECT_TRUE(vind(c, QStringLiteral("Overzicht"), w->page)) << n;
        }
    }
    EXPECT_GT(nieuwBlad, 0);
}

TEST_F(BalanceListPrint, ThePreviewAndThePrintDialogWithItsPdfEntry)
{
    rekening6("1100", "Bank", {.beginD = 10000});
    rekening6("2100", "Kapitaal", {.beginC = 10000});
    auto f = draai();
    int getoond = 0;
    p.toonVoorbeeld = [&](frmPrintPreview& w) {
        ++getoond;
        EXPECT_EQ(w.TotaalPaginas(), 1);
        return false;
    };
    p.SetupPrinterPage();
    f->Afdrukken(2, 3, true);
    EXPECT_EQ(getoond, 1);

    const DialoogAfdruk d = DrukViaDialoog(p, s, f->cmdPrinten(), 1, adm.root() + QStringLiteral("saldibalans.pdf"));
    EXPECT_EQ(d.context, QStringLiteral("verslagsaldibalans"));
    EXPECT_EQ(d.layouts, QStringList({"Overzicht proef/saldibalans", "Overzicht proef/saldibalans [Landscape]"}));
    ASSERT_TRUE(d.bestand);
    EXPECT_TRUE(d.tekst.contains(QStringLiteral("Totaaltelling proefbalans"))) << d.tekst.toStdString();
    EXPECT_TRUE(d.tekst.contains(QStringLiteral("Budgetrealisatie")));
}

// Level-2 subtotals on a short page with shading, in landscape: the bold subtotal rows with a
// shortened description, the carry-over lines at the break, the totals and the warning.
TEST_F(BalanceListPrint, ASubtotalledListOnShortPagesMatchesItsGoldenPages)
{
    s.PositiesSubTelling = 2;
    s.PrintArcering = true;
    catalog.a4.breedte = 4200; // the height of the landscape page
    rekening6("4***", "Kosten van kerkdiensten, pastoraat en gebouwen", {});
    rekening6("4000", "Salarissen", {.lopendD = 120000});
    budget("4000", 100000);
    rekening6("4010", "Pensioenpremies", {.lopendD = 20000});
    rekening6("4100", "Huur kerkzaal", {.lopendD = 40000});
    budget("4100", 50000);
    rekening6("8***", "Opbrengsten", {});
    rekening6("8000", "Collecten", {.lopendC = 150000});
    budget("8000", 160000, true);
    auto f = draai(true);
    RecordingCanvas& c = print(*f, 2);
    EXPECT_EQ(c.pages(), 3);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("saldibalans_subtotalen")));
}

// The list in portrait on the PDF entry's A4 sheet, inside its margins: the heading of the
// run's selection, the three column groups without the budget realisation, a budget on cost
// and on revenue, the totals out of balance and the warning.
TEST_F(BalanceListPrint, APortraitListOnA4MatchesItsGoldenPage)
{
    catalog.a4 = PdfA4();
    rekening6("1100", "Bank", {.beginD = 100000, .lopendC = 25000});
    rekening6("2100", "Kapitaal", {.beginC = 75000});
    rekening6("4000", "Kosten kerkdiensten", {.lopendD = 30000});
    budget("4000", 50000);
    rekening6("8000", "Collecten", {.lopendC = 29999});
    budget("8000", 40000, true);
    auto f = draai();
    RecordingCanvas& c = print(*f);
    EXPECT_EQ(c.pages(), 1);
    EXPECT_TRUE(BinnenDeBladspiegel(c));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("saldibalans_a4")));
}

} // namespace
} // namespace tv::test
