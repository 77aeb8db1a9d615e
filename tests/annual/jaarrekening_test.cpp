// The church council's printed annual accounts on the recording printer: the six pages of the
// box-index workspace against their golden file, the computed rows of the exploitation summary
// and the balance sheet, a box the balance sheet cannot read, preview, copies and a failing
// printer, the page rule on a short page; and the print button of the workspace window.
#include "annual/JaarrekeningFixture.h"

#include "annual/JaarRapportageRapport.h"
#include "annual/JaarrapportHoofdstuk.h"
#include "annual/frmJaarRapportage.h"
#include "common/Foutafhandeling.h"
#include "printing/PainterCanvas.h"
#include "printing/Report.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "support/CanvasRegels.h"
#include "support/DrukViaDialoog.h"
#include "support/PaginaDump.h"

#include <QtCore/QDir>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using annual::JaarRapportageRapport;
using annual::JaarrapportWerkruimte;

class ChurchAccountsPrint : public AnnualAccountsPrintTest {
protected:
    ChurchAccountsPrint() : AnnualAccountsPrintTest(Soort::Gemeente, QStringLiteral("Hervormde gemeente Ootmarsum"), QStringLiteral("2024"), 408) {}
    RecordingCanvas& print(int iMethod = 1, int kopieen = 1) { return AnnualAccountsPrintTest::print(rapport, iMethod, kopieen); }
    // The strings of the line on page `blad` that starts with `eerste`.
    static QStringList lijn(const RecordingCanvas& c, const QString& eerste, int blad) { return regel(c, eerste, blad); }

    JaarRapportageRapport rapport{w};
};

TEST_F(ChurchAccountsPrint, TheBoxIndexWorkspaceMatchesItsGoldenPages)
{
    kastnummers();
    RecordingCanvas& c = print();
    ASSERT_EQ(c.pages(), 6);
    const double regelbreedte = c.ScaleWidth() - 250;
    for (int blad = 1; blad <= 6; ++blad) {
        SCOPED_TRACE(blad);
        // The page heading, then the church's header block and the rule under it.
        const std::vector<DrawnItem> t = c.texts(blad);
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.front().text, QStringLiteral("Datum:  "));
        const DrawnItem* naam = vind(c, QStringLiteral("Naam kerk"), blad);
        const DrawnItem* jaar = vind(c, QStringLiteral("Jaarrekening"), blad);
        ASSERT_TRUE(naam && jaar);
        const std::vector<DrawnItem> r1 = opRegel(c, *naam), r2 = opRegel(c, *jaar);
        ASSERT_EQ(r1.size(), 3u);
        ASSERT_EQ(r2.size(), 3u);
        EXPECT_EQ(teksten(r1), QStringList({"Naam kerk", ":", "Hervormde gemeente Ootmarsum"}));
        EXPECT_EQ(teksten(r2), QStringList({"Jaarrekening", ":", "2024"}));
        for (const auto& r : {r1, r2}) {
            EXPECT_EQ(r[0].x, 250);
            EXPECT_EQ(r[1].x, 1950);
            EXPECT_EQ(r[2].x, 2200);
        }
        bool regelOnderKop = false;
        for (const DrawnItem& l : c.of(DrawnItem::Line, blad))
            regelOnderKop = regelOnderKop || (l.y > jaar->y && l.x == 250 && l.x2 == regelbreedte);
        EXPECT_TRUE(regelOnderKop);
    }
    // Pages 2 to 4 hold their frame alone: the header block is their last text.
    for (int blad = 2; blad <= 4; ++blad)
        EXPECT_EQ(c.texts(blad).back().text, QStringLiteral("2024")) << blad;
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal exploitatie"), 5),
              QStringList({"Totaal exploitatie", "Begroting 2024", "Rekening 2024", "Rekening 2023"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal lasten"), 5), QStringList({"Totaal lasten", "1.755", "1.890", "2.025"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Resultaat"), 5), QStringList({"Resultaat", "-2.469", "-2.672", "-2.875"}));
    for (const char* nooit : {"205", "220", "235", "Totaal batenrekeningen", "Totaal lastenrekeningen"})
        EXPECT_FALSE(c.find(QString::fromUtf8(nooit))) << nooit;
    EXPECT_EQ(lijn(c, QStringLiteral("totaal passiva"), 6), QStringList({"totaal passiva", "890", "901"}));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("jaarrekening_gemeente")));
}

// The Part's examples of the computed rows, one per column, beside a total box that
// disagrees with its rows.
TEST_F(ChurchAccountsPrint, TheExploitationSummaryComputesItsFourRowsPerColumn)
{
    nullen();
    // Column 1: income 1000 (its rows say otherwise), rubrics 40-48 together 800, 53-58 150.
    w.zetVeld(290, QStringLiteral("7"));
    w.zetVeld(296, QStringLiteral("1.000"));
    w.zetVeld(191, QStringLiteral("500"));
    w.zetVeld(199, QStringLiteral("300"));
    w.zetVeld(200, QStringLiteral("100"));
    w.zetVeld(204, QStringLiteral("50"));
    // Column 2: an income total with cents and no expenses.
    w.zetVeld(303, QStringLiteral("1.234,60"));
    // Column 3: every box empty.
    for (int n : {304, 305, 306, 307, 308, 309, 310})
        w.zetVeld(n, QString());
    for (int n = 221; n <= 234; ++n)
        w.zetVeld(n, QString());
    const QStringList voor = toestand();
    RecordingCanvas& c = print();
    EXPECT_EQ(lijn(c, QStringLiteral("80 - Totaal baten onroerende zaken"), 5),
              QStringList({"80 - Totaal baten onroerende zaken", "7", "0"})); // the empty box prints nothing
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal baten"), 5), QStringList({"Totaal baten", "1.000", "1.234,60"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal lasten"), 5), QStringList({"Totaal lasten", "800", "0", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Saldo baten - lasten"), 5), QStringList({"Saldo baten - lasten", "200", "1.234", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal"), 5), QStringList({"Totaal", "150", "0", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Resultaat"), 5), QStringList({"Resultaat", "50", "1.234", "0"}));
    // The empty column's rubric rows still have their green boxes: fourteen expense rows, six
    // income rows and the income total, each with three.
    int groen = 0;
    for (const DrawnItem& b : c.of(DrawnItem::Box, 5))
        groen += b.color == annual::Waardekleur;
    EXPECT_EQ(groen, (6 + 1 + 9 + 5) * 3 + 4 * 3);
    EXPECT_EQ(toestand(), voor);
    EXPECT_EQ(w.veld(999), QStringLiteral("123456789012345"));
    // The scratch amount is left holding the last result.
    EXPECT_TRUE(w.WerkBedrag.isZero());

    // A cost figure of last year between brackets counts as negative.
    w.zetVeld(225, QStringLiteral("<40>"));
    EXPECT_EQ(lijn(print(), QStringLiteral("Totaal lasten"), 5), QStringList({"Totaal lasten", "800", "0", "-40"}));
    EXPECT_EQ(w.WerkBedrag, euro(40));
}

TEST_F(ChurchAccountsPrint, TheBalanceSheetSumsTheAmountsAsReadAndPrintsWholeUnits)
{
    nullen();
    w.zetVeld(43, QStringLiteral("10,60"));
    w.zetVeld(64, QStringLiteral("10,60"));
    w.zetVeld(85, QStringLiteral("1.234"));
    w.zetVeld(117, QStringLiteral("<50>"));
    w.zetVeld(1, QStringLiteral("abcd")); // the captions keep the year of the import
    RecordingCanvas& c = print();
    ASSERT_EQ(c.pages(), 6);
    EXPECT_EQ(lijn(c, QStringLiteral("Balans per 31 december abcd"), 6),
              QStringList({"Balans per 31 december abcd", "abcd", "-1 "}));
    EXPECT_EQ(lijn(c, QStringLiteral("00 - onroerende zaken"), 6), QStringList({"00 - onroerende zaken", "10", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("01 - installaties en inventarissen"), 6),
              QStringList({"01 - installaties en inventarissen", "10", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("03 - beleggingen"), 6), QStringList({"03 - beleggingen", "1.234", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("totaal activa"), 6), QStringList({"totaal activa", "1.255", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("21 - fondsen"), 6), QStringList({"21 - fondsen", "-50", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("totaal passiva"), 6), QStringList({"totaal passiva", "-50", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal exploitatie"), 5),
              QStringList({"Totaal exploitatie", "Begroting 2024", "Rekening 2024", "Rekening 2023"}));
    EXPECT_TRUE(vind(c, QStringLiteral("Jaarrekening"), 6));
    EXPECT_TRUE(vind(c, QStringLiteral("abcd"), 6));

    // Two boxes of 10,60 in one column: each row 10, their total 21.
    w.zetVeld(85, QStringLiteral("0"));
    EXPECT_EQ(lijn(print(), QStringLiteral("totaal activa"), 6), QStringList({"totaal activa", "21", "0"}));
}

using ChurchAccountsDialog = AnnualAccountsDialogTest<ChurchAccountsPrint>;

TEST_F(ChurchAccountsDialog, ABoxTheBalanceSheetCannotReadEndsTheRunWithoutADocument)
{
    kastnummers();
    const DialoogAfdruk a = OnleesbaarBalansvak(89, QStringLiteral("07 - voorraden"));
    EXPECT_TRUE(a.tekst.contains(QStringLiteral("Balans per 31 december 2024")));
}

// A PDF printer whose drawing fails at the first value box of chapter 02.
class Chapter02FailsCanvas : public printing::PrinterCanvas {
public:
    using PrinterCanvas::PrinterCanvas;

protected:
    void drawText(double x, double y, const FontSpec& f, const QString& text) override
    {
        hoofdstuk02 = hoofdstuk02 || text == QStringLiteral("Specificatie financiële activa");
        PrinterCanvas::drawText(x, y, f, text);
    }
    void drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled) override
    {
        if (hoofdstuk02 && c == annual::Waardekleur)
            throw std::runtime_error("Schrijffout op de printer");
        PrinterCanvas::drawBox(x1, y1, x2, y2, c, filled);
    }

private:
    bool hoofdstuk02 = false;
};

class Chapter02FailsCatalog : public printing::QtPrinterCatalog {
public:
    std::unique_ptr<PageCanvas> open(Session&, const QString& naam, int orientatie, int, QWidget*) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(1440);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setOutputFileName(pdfBestand);
        return std::make_unique<Chapter02FailsCanvas>(std::move(printer), geometry(naam, orientatie));
    }
};

TEST_F(ChurchAccountsDialog, APrinterThatFailsInChapter02GivesOneMessageAndNoFile)
{
    kastnummers();
    Chapter02FailsCatalog falend;
    falend.pdfBestand = pdf();
    p.setCatalog(falend);
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
    };
    adm.ui.expectMessage(QStringLiteral("Schrijffout op de printer"));
    QTest::mouseClick(&knop, Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.shown().size(), 1u);
    EXPECT_TRUE(bestanden().isEmpty());
    p.setCatalog(catalog);
}

TEST_F(ChurchAccountsPrint, PreviewCopiesAndLayoutChangeNothingThatIsDrawn)
{
    kastnummers();
    const QString gedrukt = PaginaDump(print());
    // Any layout number and three copies: the same pages, each drawn once, the printer told 3.
    EXPECT_EQ(PaginaDump(print(2, 3)), gedrukt);
    EXPECT_EQ(catalog.geopend.back().kopieen, 3);
    EXPECT_EQ(catalog.geopend.back().orientatie, 1);
    // Told it draws for the preview, the report draws the same pages.
    RecordingCanvas& voorbeeldUitvoer = startRun();
    rapport.Afdrukken(p, 1, 1, true);
    EXPECT_EQ(PaginaDump(voorbeeldUitvoer), gedrukt);
    voorbeeldUitvoer.EndDoc();

    // The preview opens after the whole report with the bar at 100; printing from it is a
    // second run that draws the same pages.
    std::vector<int> voortgang;
    p.voortgang = [&](int v) { voortgang.push_back(v); };
    int paginas = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview& v) {
        paginas = v.TotaalPaginas();
        EXPECT_EQ(voortgang, std::vector<int>({0, 100}));
        return true;
    };
    p.SetupPrinterPage();
    const std::size_t geopend = catalog.geopend.size();
    EXPECT_TRUE(p.Afdrukken(rapport, 1, 1, true));
    EXPECT_EQ(paginas, 6);
    EXPECT_EQ(catalog.geopend.size(), geopend);
    p.Afdrukken(rapport, 1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_EQ(PaginaDump(*laatste()), gedrukt);
    p.voortgang = nullptr;
}

TEST_F(ChurchAccountsPrint, AShortPageTakesContinuationPagesUnderTheFrame)
{
    kastnummers();
    // The rows and totals of the chapters, in the order they are drawn.
    auto rijen = [](const RecordingCanvas& c) {
        QStringList l;
        for (const DrawnItem& d : c.texts())
            if (d.x == 250 && (d.text.startsWith(QStringLiteral("0")) || d.text.startsWith(QStringLiteral("Totaal"))))
                l << d.text;
        return l;
    };
    const RecordingCanvas& a4 = print();
    EXPECT_EQ(a4.pages(), 6);
    EXPECT_TRUE(BovenDeOnderrand(a4));
    const QStringList opA4 = rijen(a4);

    catalog.a4.hoogte = catalog.a4.papierHoogte = 8000;
    const RecordingCanvas& c = print();
    EXPECT_GT(c.pages(), 6);
    EXPECT_TRUE(BovenDeOnderrand(c));
    for (int blad = 1; blad <= c.pages(); ++blad) {
        EXPECT_EQ(c.texts(blad).front().text, QStringLiteral("Datum:  ")) << blad;
        EXPECT_EQ(lijn(c, QStringLiteral("Naam kerk"), blad), QStringList({"Naam kerk", ":", "Hervormde gemeente Ootmarsum"}))
            << blad;
    }
    // Every line is drawn once, in its order.
    EXPECT_EQ(rijen(c), opA4);
    const DrawnItem* passiva = c.find(QStringLiteral("totaal passiva"));
    ASSERT_TRUE(passiva);
    EXPECT_EQ(passiva->page, c.pages());
}

// ---- the print button of the workspace window

class ChurchAccountsButton : public AnnualAccountsButtonTest {
protected:
    std::unique_ptr<annual::frmJaarRapportage> open() { return AnnualAccountsButtonTest::open<annual::frmJaarRapportage>(); }
};

TEST_F(ChurchAccountsButton, WithoutImportedLinesThePrintButtonSaysSoAndShowsNoDialog)
{
    auto f = open();
    importeer(*f); // no accounts: nothing taken over
    ZonderGegevensGeenDialoog(*f);
}

TEST_F(ChurchAccountsButton, AfterAnImportTheDialogOffersTheOneLayoutInPortrait)
{
    voorbeeld();
    auto f = open();
    importeer(*f);
    RecordingCanvas* uit = DrukViaKnop(*f, QStringLiteral("jaarrapportage"), QStringLiteral("Overzicht jaarrapportage"));
    ASSERT_TRUE(uit);
    EXPECT_EQ(regel(*uit, QStringLiteral("Naam kerk"), 1), QStringList({"Naam kerk", ":", "Protestantse Gemeente Ede"}));
    EXPECT_EQ(regel(*uit, QStringLiteral("00.10 - monumentale kerkgebouwen"), 1),
              QStringList({"00.10 - monumentale kerkgebouwen", "1.000", "200", "1.200"}));
}

} // namespace
} // namespace tv::test
