// The church council's printed annual accounts on the recording printer: the seven pages of the
// box-index workspace against their golden file, the general information's boxes, the computed
// rows of the exploitation summary and the balance sheet, the cemetery page in its colours, a
// box the balance sheet cannot read, preview, copies and a failing printer, the page rule on a
// short page; and the print button of the workspace window.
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
#include "support/PaginaBeeld.h"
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
    ASSERT_EQ(c.pages(), 7);
    const double regelbreedte = c.ScaleWidth() - 250;
    for (int blad = 1; blad <= 7; ++blad) {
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
    // The first chapter of each page.
    const std::vector<std::pair<int, const char*>> eerste{
        {1, "Algemene informatie jaarrapportage"}, {2, "Specificatie beleggingen"}, {3, "Specificatie fondsen"},
        {4, "Specificatie batenrekeningen"},       {5, "Totaal exploitatie"},       {6, "Balans per 31 december 2024"},
        {7, "Balans begraafplaats"}};
    for (const auto& [blad, titel] : eerste) {
        // The text after the header block's year.
        const std::vector<DrawnItem> t = c.texts(blad);
        const auto jaar = std::find_if(t.begin(), t.end(), [](const DrawnItem& d) { return d.text == u"2024"; });
        ASSERT_LT(jaar + 1, t.end()) << blad;
        EXPECT_EQ((jaar + 1)->text, QString::fromUtf8(titel)) << blad;
    }
    // The boxes that follow no column's numbering: 03's total has no fourth cell; the funds'
    // interest and end balance; 23's interest total is 250 and 24's total of last year 171.
    EXPECT_EQ(lijn(c, QStringLiteral("03.30 - inschrijvingen"), 2), QStringList({"03.30 - inschrijvingen", "76", "80", "84", "246"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal beleggingen"), 2), QStringList({"Totaal beleggingen", "77", "81", "85"}));
    EXPECT_EQ(lijn(c, QStringLiteral("21.30 - orgelfonds"), 3), QStringList({"21.30 - orgelfonds", "136", "147", "158", "96", "114"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal fondsen"), 3), QStringList({"Totaal fondsen", "138", "149", "160", "116", "117"}));
    EXPECT_EQ(lijn(c, QStringLiteral("22.90 - overige voorzieningen"), 3),
              QStringList({"22.90 - overige voorzieningen", "140", "151", "162", "129", "131"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal reserves"), 3), QStringList({"Totaal reserves", "141", "152", "163", "132", "133"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal hypotheken en leningen"), 3),
              QStringList({"Totaal hypotheken en leningen", "144", "155", "166", "250"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal crediteuren"), 3), QStringList({"Totaal crediteuren", "168", "171"}));
    for (const DrawnItem& d : c.texts()) {
        EXPECT_TRUE(d.text != u"170" && d.text != u"249") << d.page << " " << d.text.toStdString();
        if (d.text == u"96" || d.text == u"97" || d.text == u"114" || d.text == u"115") {
            EXPECT_EQ(d.page, 3) << d.text.toStdString();
        }
    }
    // Page 3's columns, and the provisions' band two NewLines and a row end below the funds' total.
    EXPECT_EQ(lijn(c, QStringLiteral("Specificatie voorzieningen"), 3), QStringList{QStringLiteral("Specificatie voorzieningen")});
    const std::vector<DrawnItem> koppen = opRegel(c, *vind(c, QStringLiteral("Toevoeging 2024"), 3));
    EXPECT_EQ(teksten(koppen), QStringList({"Balans 1/1/2024", "Toevoeging 2024", "Onttrekking 2024", "Rente 2024", "Balans 31/12/2024"}));
    for (std::size_t i = 0; i < koppen.size(); ++i)
        EXPECT_EQ(koppen[i].x, 3250 + 1600 * int(i));
    const double th = p.TekstHoogte;
    EXPECT_NEAR(getekendOp(c, QStringLiteral("Specificatie voorzieningen"), 3).y - getekendOp(c, QStringLiteral("Totaal fondsen"), 3).y,
                th + (0.3 + 2) * 1.1 * th, 1);
    EXPECT_EQ(lijn(c, QStringLiteral("Specificatie hypotheken en leningen"), 3).size(), 1);
    EXPECT_TRUE(vind(c, QStringLiteral("Betaalde rente 2024"), 3));
    EXPECT_EQ(regel(c, QStringLiteral("Balans 31/12/2024"), 3).size(), 5); // the funds' captions
    int crediteurKoppen = 0;
    for (const DrawnItem& d : c.texts(3))
        crediteurKoppen += d.text == u"Balans 31/12/2023" && d.x == 6450;
    EXPECT_EQ(crediteurKoppen, 2); // chapters 24 and 25
    // Page 4: six income and fourteen expense rubrics, each chapter with its total.
    int rijen4 = 0;
    for (const DrawnItem& d : c.texts(4))
        rijen4 += d.x == 250 && (d.text.front().isDigit() || d.text.startsWith(QStringLiteral("Totaal")));
    EXPECT_EQ(rijen4, 7 + 15);
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal batenrekeningen"), 4), QStringList({"Totaal batenrekeningen", "296", "303", "310"}));
    EXPECT_EQ(lijn(c, QStringLiteral("58 - overige lasten en baten"), 4), QStringList({"58 - overige lasten en baten", "204", "219", "234"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal lastenrekeningen"), 4), QStringList({"Totaal lastenrekeningen", "205", "220", "235"}));
    int jaarKoppen = 0;
    for (const DrawnItem& d : c.texts(4))
        jaarKoppen += d.text == u"Begroting 2024" || d.text == u"Rekening 2024" || d.text == u"Rekening 2023";
    EXPECT_EQ(jaarKoppen, 6);

    EXPECT_EQ(lijn(c, QStringLiteral("Totaal exploitatie"), 5),
              QStringList({"Totaal exploitatie", "Begroting 2024", "Rekening 2024", "Rekening 2023"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal lasten"), 5), QStringList({"Totaal lasten", "1.755", "1.890", "2.025"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Resultaat"), 5), QStringList({"Resultaat", "-2.469", "-2.672", "-2.875"}));
    for (int blad = 5; blad <= 6; ++blad)
        for (const char* nooit : {"205", "220", "235", "Totaal batenrekeningen", "Totaal lastenrekeningen"})
            EXPECT_FALSE(vind(c, QString::fromUtf8(nooit), blad)) << nooit;
    EXPECT_EQ(lijn(c, QStringLiteral("totaal passiva"), 6), QStringList({"totaal passiva", "890", "901"}));

    // Page 7: the title of the result bold and red, its amounts black in normal weight.
    const DrawnItem* resultaat = vind(c, QStringLiteral("Resultaat begraafplaats"), 7);
    ASSERT_TRUE(resultaat);
    const std::vector<DrawnItem> r = opRegel(c, *resultaat);
    ASSERT_EQ(teksten(r), QStringList({"Resultaat begraafplaats", "339", "341"}));
    EXPECT_TRUE(r[0].font.vet);
    EXPECT_EQ(r[0].color, QColor(Qt::red));
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(r[i].font.vet);
        EXPECT_EQ(r[i].color, QColor(Qt::black));
    }
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("jaarrekening_gemeente")));
}

// A church without a cemetery still gets the whole cemetery page, "0" in every box; the cells
// end at their box's right edge; the balance has captions, the other chapters none.
TEST_F(ChurchAccountsPrint, TheCemeteryPagePrintsEveryBoxAtItsBoxEdge)
{
    nullen();
    {
        const RecordingCanvas& c = print();
        ASSERT_EQ(c.pages(), 7);
        for (const char* kop :
             {"11.11 - vooruitbetaalde grafrechten", "25.14 - vooruitontvangen grafrechten", "Totaal balansrekeningen begraafplaats",
              "86.10 - inkomsten verkoop graven", "86.20 - inkomsten begrafenisrechten", "86.30 - inkomsten diverse grafrechten",
              "86.40 - inkomsten afkoop onderhoud graven", "86.50 - inkomsten jaarl. verg. grafonderhoud",
              "86.90 - overige inkomsten begraafplaats", "Totaal batenrekeningen begraafplaats", "41.86 - onderhoud graven",
              "Totaal kostenrekeningen begraafplaats", "Resultaat begraafplaats"})
            EXPECT_EQ(lijn(c, QString::fromUtf8(kop), 7), QStringList({QString::fromUtf8(kop), "0", "0"})) << kop;
    }
    w.zetVeld(323, QStringLiteral("12.345.678.901.234.567")); // wider than its box
    RecordingCanvas& c = print();
    ASSERT_EQ(c.pages(), 7);
    const double m = printing::textWidthTwips(dumpStandaardFont(), QStringLiteral("123456789012345"));
    int groen = 0;
    for (const DrawnItem& b : c.of(DrawnItem::Box, 7))
        if (b.color == annual::Waardekleur) {
            ++groen;
            EXPECT_TRUE(b.x == 4250 || b.x == 6000) << b.x;
            EXPECT_NEAR(b.x2 - b.x, m, 0.5);
        }
    EXPECT_EQ(groen, 2 * (3 + 7 + 2 + 1));
    int bedragen = 0;
    for (const DrawnItem& d : c.texts(7))
        if (d.text == u"0" || d.text.startsWith(QStringLiteral("12.345"))) {
            ++bedragen;
            const double eind = rechts(d);
            EXPECT_TRUE(std::abs(eind - (4250 + m)) < 1 || std::abs(eind - (6000 + m)) < 1) << d.text.toStdString() << " " << eind;
        }
    EXPECT_EQ(bedragen, 2 * (3 + 7 + 2 + 1));
    EXPECT_LT(getekendOp(c, QStringLiteral("12.345.678.901.234.567"), 7).x, 6000);
    EXPECT_EQ(lijn(c, QStringLiteral("86.10 - inkomsten verkoop graven"), 7),
              QStringList({"86.10 - inkomsten verkoop graven", "0", "12.345.678.901.234.567"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Balans 1/1/2024"), 7), QStringList({"Balans 1/1/2024", "Balans 31/12/2024"}));
    EXPECT_EQ(getekendOp(c, QStringLiteral("Balans 1/1/2024"), 7).x, 4250);
    EXPECT_EQ(getekendOp(c, QStringLiteral("Balans 31/12/2024"), 7).x, 6000);
    // Only the balance chapter has column captions.
    int koppen = 0;
    for (const DrawnItem& d : c.texts(7))
        koppen += d.text.startsWith(QStringLiteral("Balans 1/1/")) || d.text.startsWith(QStringLiteral("Balans 31/12/"));
    EXPECT_EQ(koppen, 2);
}

// On paper and in the preview the cemetery's result title is red, its amounts black: the page
// painted on an image has red ink under the title and none under the amounts.
TEST_F(ChurchAccountsPrint, ThePaintedCemeteryPageShowsTheResultTitleInRed)
{
    kastnummers();
    RecordingCanvas& opname = print();
    p.SetupPrinterPage();
    ASSERT_TRUE(p.SetPrintPreview(0));
    auto& voorbeeld = dynamic_cast<printing::PreviewCanvas&>(p.PrintUitvoer());
    rapport.Afdrukken(p, 1, 1, true);
    voorbeeld.EndDoc();
    ASSERT_EQ(voorbeeld.paginas().size(), 7u);
    const QImage blad = PaginaBeeld(*voorbeeld.paginas()[6], voorbeeld.geometry());
    p.SetPrintPreview(1);
    EXPECT_GT(RodePixels(blad, *vind(opname, QStringLiteral("Resultaat begraafplaats"), 7)), 0);
    for (const char* zwart : {"339", "341", "Kostenrekeningen begraafplaats", "Naam kerk"}) {
        const DrawnItem* d = vind(opname, QString::fromUtf8(zwart), 7);
        ASSERT_TRUE(d) << zwart;
        EXPECT_EQ(RodePixels(blad, *d), 0) << zwart;
        EXPECT_GT(ZwartePixels(blad, *d), 0) << zwart;
    }
}

// The general information: an empty value keeps a box of the standard width, a wide value
// widens its own box only; the values end where the template does, the combination's name
// starts at the box.
TEST_F(ChurchAccountsPrint, TheGeneralInformationGivesEachValueItsOwnBox)
{
    kastnummers();
    w.zetVeld(2, QStringLiteral("n/a"));
    w.zetVeld(3, QStringLiteral("n/a"));
    w.zetVeld(5, QString());
    const QString breed = QStringLiteral("1234567890123456789012"), breder = QStringLiteral("12345678901234567890123456789");
    w.zetVeld(12, breder);
    w.zetVeld(13, breed);
    w.zetVeld(11, QStringLiteral("Hervormde gemeente Denekamp en de Protestantse gemeente Oldenzaal"));
    RecordingCanvas& c = print();
    const FontSpec f = dumpStandaardFont();
    const double s = printing::textWidthTwips(f, QStringLiteral("123456789012345"));
    const double einde = 4250 + printing::textWidthTwips(f, QStringLiteral("XXXXXXXXXXXXXX"));
    // The boxes at 4250 on page 1, in their order, each with the value on its line.
    std::vector<DrawnItem> vakken;
    for (const DrawnItem& b : c.of(DrawnItem::Box, 1))
        if (b.color == annual::Waardekleur && b.x == 4250)
            vakken.push_back(b);
    ASSERT_GE(vakken.size(), 15u);
    const QStringList koppen{"Registratienummer gemeente", "Classis (nummer)", "Aantal wijkgemeenten", "Aantal predikanten",
                             "- voor normale werkzaamheden", "- voor bijzondere werkzaamheden", "Bezetting predikanten",
                             "- volledig", "- dagdelen parttime", "Combinatie/Federatie met", "Aantal belijdende leden",
                             "Aantal doopleden", "Aantal leden register verbondenen", "Totaal aantal leden",
                             "Aantal pastorale eenheden"};
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(koppen[i].toStdString());
        const QString v = w.veld(i + 2);
        const DrawnItem& vak = vakken[std::size_t(i)];
        EXPECT_NEAR(vak.x2 - vak.x, std::max(s, printing::textWidthTwips(f, v)), 0.5);
        const std::vector<DrawnItem> t = opRegel(c, vak.y, 1);
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t[0].text, koppen[i]);
        EXPECT_EQ(t[0].x, 250);
        if (v.isEmpty()) {
            EXPECT_EQ(t.size(), 1u);
            continue;
        }
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1].text, v);
        if (i == 9)
            EXPECT_EQ(t[1].x, 4250);
        else
            EXPECT_NEAR(rechts(t[1]), einde, 1);
    }
    EXPECT_EQ(lijn(c, QStringLiteral("Registratienummer gemeente"), 1), QStringList({"Registratienummer gemeente", "n/a"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Classis (nummer)"), 1), QStringList({"Classis (nummer)", "n/a"}));
    // A right-aligned value wider than the template starts left of its box.
    EXPECT_LT(getekendOp(c, breder, 1).x, 4250);
    // Chapter 00 follows two NewLines below the last row's end.
    const double th = p.TekstHoogte;
    EXPECT_NEAR(getekendOp(c, QStringLiteral("Specificatie onroerende zaken"), 1).y - vakken[14].y, th + (0.3 + 2) * 1.1 * th, 1);
}

// Worked examples of the computed rows, one per column, beside a total box that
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
    ASSERT_EQ(c.pages(), 7);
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
    // The breakdown chapters print the same boxes as they stand.
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal fondsen"), 3), QStringList({"Totaal fondsen", "0", "0", "0", "0", "<50>"}));
    EXPECT_EQ(lijn(c, QStringLiteral("00.10 - monumentale kerkgebouwen"), 1),
              QStringList({"00.10 - monumentale kerkgebouwen", "0", "0", "0"}));
    EXPECT_EQ(lijn(c, QStringLiteral("Totaal beleggingen"), 2), QStringList({"Totaal beleggingen", "0", "0", "1.234"}));

    // Two boxes of 10,60 in one column: each row 10, their total 21.
    w.zetVeld(85, QStringLiteral("0"));
    EXPECT_EQ(lijn(print(), QStringLiteral("totaal activa"), 6), QStringList({"totaal activa", "21", "0"}));
}

using ChurchAccountsDialog = AnnualAccountsDialogTest<ChurchAccountsPrint>;

TEST_F(ChurchAccountsDialog, ABoxTheBalanceSheetCannotReadEndsTheRunWithoutADocument)
{
    kastnummers();
    const DialoogAfdruk a = OnleesbaarBalansvak(89, QStringLiteral("07 - voorraden"), 7);
    EXPECT_TRUE(a.info.contains(QStringLiteral("A4"))) << a.info.toStdString();
    for (const char* t : {"Totaal exploitatie", "Balans per 31 december 2024", "Resultaat begraafplaats"})
        EXPECT_TRUE(a.tekst.contains(QString::fromUtf8(t))) << t;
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
    EXPECT_EQ(catalog.laatstGeopend().kopieen, 3);
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 1);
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
    EXPECT_EQ(paginas, 7);
    EXPECT_EQ(catalog.geopend.size(), geopend);
    p.Afdrukken(rapport, 1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_EQ(PaginaDump(laatsteRun()), gedrukt);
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
    EXPECT_EQ(a4.pages(), 7);
    EXPECT_TRUE(BovenDeOnderrand(a4));
    const QStringList opA4 = rijen(a4);

    catalog.a4.hoogte = catalog.a4.papierHoogte = 8000;
    const RecordingCanvas& c = print();
    EXPECT_GT(c.pages(), 7);
    EXPECT_TRUE(BovenDeOnderrand(c));
    for (int blad = 1; blad <= c.pages(); ++blad) {
        EXPECT_EQ(c.texts(blad).front().text, QStringLiteral("Datum:  ")) << blad;
        EXPECT_EQ(lijn(c, QStringLiteral("Naam kerk"), blad), QStringList({"Naam kerk", ":", "Hervormde gemeente Ootmarsum"}))
            << blad;
    }
    // Every line is drawn once, in its order.
    EXPECT_EQ(rijen(c), opA4);
    // The cemetery page comes last, with its red title, on pages of its own.
    const DrawnItem* passiva = c.find(QStringLiteral("totaal passiva"));
    const DrawnItem* begraafplaats = c.find(QStringLiteral("Balans begraafplaats"));
    const DrawnItem* resultaat = c.find(QStringLiteral("Resultaat begraafplaats"));
    ASSERT_TRUE(passiva && begraafplaats && resultaat);
    EXPECT_GT(begraafplaats->page, passiva->page);
    EXPECT_EQ(resultaat->page, c.pages());
    EXPECT_EQ(resultaat->color, QColor(Qt::red));
    for (const DrawnItem& d : c.texts())
        if (d.text == u"Naam kerk" || d.text == u"Datum:  ") {
            EXPECT_EQ(d.color, QColor(Qt::black)) << d.page;
        }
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
    RecordingCanvas* uit = DrukViaKnop(*f, QStringLiteral("jaarrapportage"), QStringLiteral("Overzicht jaarrapportage"), 7);
    ASSERT_TRUE(uit);
    EXPECT_EQ(regel(*uit, QStringLiteral("Naam kerk"), 1), QStringList({"Naam kerk", ":", "Protestantse Gemeente Ede"}));
    EXPECT_EQ(regel(*uit, QStringLiteral("00.10 - monumentale kerkgebouwen"), 1),
              QStringList({"00.10 - monumentale kerkgebouwen", "1.000", "200", "1.200"}));
}

} // namespace
} // namespace tv::test
