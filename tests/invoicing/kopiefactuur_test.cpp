// The copy invoice of the one-invoice view on the recording printer: its page, the VAT
// groups worked out again from the stored lines, a copy longer than a page, a relation no
// longer in the register, and the button of the screen.
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

#include "invoicing/FaktuurSpecificatieRapport.h"
#include "invoicing/SluitregelFakturen.h"
#include "invoicing/frmFaktuurSpecificatie.h"
#include "platform/db/Database.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace tv::invoicing;
using printing::DrawnItem;

// Invoices from the history are turned into a copy by MaakKopieFaktuur and drawn by
// PrintKopieFaktuur on a recording canvas, where the tests look up texts by wording, page and
// position in twips. The fixture stores the relations, rates and invoice lines; one test hands
// over lines of its own to try the VAT groups without storing them. Number columns are aligned on
// the right, so the checks compare where a text ends, its start plus its width in 8.25-point
// Tahoma, rather than where it begins. The last test takes the same path through the screen's
// button, including a choice of PDF file that is cancelled.
double eindX(const DrawnItem& d) { return d.x + printing::textWidthTwips({QStringLiteral("Tahoma"), 8.25, false}, d.text); }

class InvoiceCopy : public PrintTest {
protected:
    // Invoice number 57 exists for relation 1234 and also for 5678, so a copy that selected by
    // number alone would pick up a line too many. The open item of 5721 cents matches what the
    // lines of 1234 come to: 3 x 19,99 = 59,97, less 10 per cent is 53,97, and 6 per cent VAT of
    // 3,24 makes 57,21.
    InvoiceCopy()
    {
        Administratie(s)
            .instellingen({.btwOptie = true})
            .btwCode(1, QStringLiteral("0,00"))
            .btwCode(2, QStringLiteral("6,00"))
            .btwCode(3, QStringLiteral("6,00"), {.exclusief = false})
            .btwCode(4, QStringLiteral("19,00"))
            .btwCode(5, QStringLiteral("19,00"), {.exclusief = false})
            .relatie(QStringLiteral("1234"), QStringLiteral("Korenaar/De"),
                     {.adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("12a"),
                      .postkode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("Utrecht"),
                      .kontakt = QStringLiteral("Bakker")})
            .openstaandePost(QStringLiteral("1234"), {.faktuurnr = QStringLiteral("57"), .datum = QStringLiteral("20120301"),
                                                      .bedrag = Currency::fromCents(5721)})
            .faktuurHistorie(QStringLiteral("1234"), {.faktuurnr = 57, .artikelNr = QStringLiteral("100"),
                                                      .omschrijving = QStringLiteral("Collectebonnen"),
                                                      .prijs = Currency::fromCents(1999), .aantal = 3, .btwKode = 2,
                                                      .korting = QStringLiteral("10"), .referentie = QStringLiteral("Bestelling 7"),
                                                      .omschrijving2 = QStringLiteral("blauw")})
            .faktuurHistorie(QStringLiteral("1234"), {.faktuurnr = 57, .artikelNr = QStringLiteral("VRIJ "),
                                                      .omschrijving = QStringLiteral("Bezorgd op zaterdag")})
            .faktuurHistorie(QStringLiteral("5678"), {.faktuurnr = 57, .omschrijving = QStringLiteral("Hoefijzers"),
                                                      .prijs = test::euro(50), .btwKode = 4});
        // The invoice name and address differ from the relation's own, so a printed name shows
        // which of the two was used.
        s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET Faktuurnaam = 'Kerkvoogdij/de', Faktuurkontakt = "
                                            "'Penningmeester', Faktuuradres1 = 'Postbus', FaktuurHuisnr = '7', FaktuurPostkode "
                                            "= '3800AA', FaktuurWoonplaats = 'Amersfoort' WHERE relnr = '1234'"));
        BewaarSluitregel(s.database(), QStringLiteral("Betaling binnen 30 dagen."));
    }
    // Runs after each test of this fixture, so a message that was expected but never shown fails
    // the test without a check of its own.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    // The rates stand in order of VAT code starting at code 1, so code 4 finds its 19,00 at
    // position 3.
    std::vector<QString> tarieven{"0,00", "6,00", "6,00", "19,00", "19,00"};

    // EndDoc comes before the return, so callers count pages and search texts of a finished run.
    RecordingCanvas& druk(const KopieFaktuur& k)
    {
        RecordingCanvas& c = startRun();
        PrintKopieFaktuur(c, k);
        c.EndDoc();
        return c;
    }
    // The copy of lines given here (code, net amount as quantity x price).
    KopieFaktuur kopieVan(std::initializer_list<std::pair<int, Currency>> regels, std::vector<QString> pct, bool optie = true)
    {
        std::vector<FaktuurHistorieRegel> r;
        for (const auto& [code, bedrag] : regels) {
            FaktuurHistorieRegel l;
            l.relnr = QStringLiteral("1234");
            l.Faktuurnr = 57;
            l.ArtikelNr = QStringLiteral("100");
            // A quantity of 1 and a price per 1 make the net amount equal to the price given, so
            // the expected bases can be read straight from the test table.
            l.Aantal = 1;
            l.PrijsPer = 1;
            l.VerkoopPrijs = bedrag;
            l.BTWKODE = code;
            r.push_back(l);
        }
        return MaakKopieFaktuur(s, r, pct, optie);
    }
    // Writes each VAT line as one string, such as BTW  6,00 % over 20,00 = 1,20, which lets a
    // whole set be compared at once. A line without a VAT text ends after the equals sign.
    static QStringList labels(const KopieFaktuur& k)
    {
        QStringList l;
        for (const FaktuurBtwRegel& b : k.totalen.btwRegels)
            l << b.label + QStringLiteral(" over ") + b.grondslag + QStringLiteral(" = ") + b.btw.value_or(QString());
        return l;
    }
};

TEST_F(InvoiceCopy, TheCopyIsPrintedAsItsPageSays)
{
    const auto k = MaakKopieFaktuur(s, QStringLiteral("1234"), QStringLiteral("57"), tarieven, true);
    ASSERT_TRUE(k);
    RecordingCanvas& c = druk(*k);
    const double h10 = printing::textHeightTwips({QStringLiteral("Tahoma"), 10, false});
    const DrawnItem* kop = c.find(QStringLiteral("Factuuradres:"));
    ASSERT_TRUE(kop);
    // Positions follow from the height of a text line, so the expected value is computed with the
    // same font measure, and half a twip is left for rounding.
    EXPECT_NEAR(kop->y, 12 * h10, 0.5) << "under twelve empty 10-point lines";
    const DrawnItem* titel = c.find(QStringLiteral("KOPIE-FAKTUUR"));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->x, 250);
    EXPECT_TRUE(titel->font.vet);
    EXPECT_EQ(titel->font.grootte, 13);
    std::map<QString, double> einde;
    // Only the number columns of the invoice lines are collected. The lowest 4250 twips are left
    // out because 53,97 returns there as the VAT base, and in a map keyed by text it would
    // overwrite the position wanted here.
    for (const DrawnItem& d : c.texts(1))
        if (d.x > 6000 && d.y < c.ScaleHeight() - 4250)
            einde[d.text] = eindX(d);
    // Each column ends 855 twips to the right of its own start, so 19,99 ends at 7100 + 855 =
    // 7955.
    EXPECT_NEAR(einde[QStringLiteral("19,99")], 7100 + 855, 0.5);
    EXPECT_NEAR(einde[QStringLiteral("59,97")], 8100 + 855, 0.5);
    EXPECT_NEAR(einde[QStringLiteral("6,00")], 9050 + 855, 0.5);
    EXPECT_NEAR(einde[QStringLiteral("53,97")], 9850 + 855, 0.5);
    EXPECT_EQ(getekend(c, QStringLiteral("Bezorgd op zaterdag")).x, 3250);
    EXPECT_FALSE(c.find(QStringLiteral("Hoefijzers"))) << "another relation's line of the same number";
    // The VAT line names its base, where the invoice has it.
    const DrawnItem* btw = c.find(QStringLiteral("BTW  6,00 % over"));
    ASSERT_TRUE(btw);
    EXPECT_EQ(btw->x, 7000);
    std::map<QString, double> opRegel;
    for (const DrawnItem& d : c.texts(1))
        if (d.y == btw->y && d.x > btw->x)
            opRegel[d.text] = eindX(d);
    // Besides the label the line must hold exactly two texts, the base of 53,97 and the VAT: 6 per
    // cent of 53,97 is 3,2382, rounded to 3,24.
    EXPECT_EQ(opRegel.size(), 2u);
    EXPECT_NEAR(opRegel[QStringLiteral("53,97")], 8750 + 855, 0.5) << "the base";
    EXPECT_NEAR(opRegel[QStringLiteral("3,24")], 9800 + 855, 0.5) << "the VAT";
    EXPECT_FALSE(c.find(QStringLiteral("BTW 19,00 %"))) << "a group without lines has no line";
    const DrawnItem* bedrag = c.find(QStringLiteral("\u20ac 57,21"));
    ASSERT_TRUE(bedrag);
    EXPECT_TRUE(bedrag->font.vet);
    // The right edge lies at 9700 + 855 = 10555. The euro sign starts where 57,21 alone would have
    // started, so with sign and blank in front the text runs on past that edge.
    EXPECT_NEAR(bedrag->x,
                printing::afronden(9700 + 855)
                    - printing::textWidthTwips({QStringLiteral("Tahoma"), 8.25, false}, QStringLiteral("57,21")),
                0.5)
        << "the sign and blank from where the amount alone would start";
    const DrawnItem* kenmerk = c.find(QStringLiteral("57 / 1234"));
    ASSERT_TRUE(kenmerk);
    EXPECT_EQ(kenmerk->font.grootte, 12);
    EXPECT_EQ(c.texts().back().text, QStringLiteral("Betaling binnen 30 dagen."));
    EXPECT_EQ(c.pages(), 1) << "no page after the totals, so no empty last page in the preview either";
    // The checks above explain single positions; the comparison with the stored page dump catches
    // any other shift on the page.
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("kopiefactuur")));
}

TEST_F(InvoiceCopy, TheVatGroupsOfTheCopy)
{
    const Currency tien = test::euro(10);
    struct Geval {
        const char* naam;
        KopieFaktuur k;
        QStringList verwacht;
        const char* totaal;
    };
    // Codes 2 and 3 share the low group, 4 and 5 the high one, and 1 is the zero group. In the
    // first case 10,00 + 10,00 gives a base of 20,00, VAT of 1,20 and a total of 21,20. Codes
    // outside the groups count in the subtotal only, and so does code 4 when just three rates are
    // given: 10,00 + 10,00 + 0,60 = 20,60. Code 5 also has its VAT added on top, because the
    // stored amounts are net: 20,00 + 1,90 = 21,90.
    const Geval gevallen[] = {
        {"low codes share a line", kopieVan({{2, tien}, {3, tien}}, tarieven), {"BTW  6,00 % over 20,00 = 1,20"}, "21,20"},
        {"zero group prints 0", kopieVan({{1, tien}, {5, tien}}, tarieven), {"BTW 0,00 % over 10,00 = 0,00", "BTW 19,00 % over 10,00 = 1,90"}, "21,90"},
        {"code 0 and 7 in the subtotal only", kopieVan({{0, tien}, {7, tien}}, tarieven), {}, "20,00"},
        {"three codes: 4 and 5 form no group", kopieVan({{4, tien}, {2, tien}}, {"0,00", "6,00", "6,00"}),
         {"BTW  6,00 % over 10,00 = 0,60"}, "20,60"},
        {"two codes: the low group takes the rate of code 2", kopieVan({{2, tien}}, {"0,00", "9,00"}), {"BTW  9,00 % over 10,00 = 0,90"},
         "10,90"},
        {"a zero base has no line", kopieVan({{2, tien}, {3, -tien}}, tarieven), {}, "0,00"},
        {"a negative base a negative VAT", kopieVan({{4, -tien}}, tarieven), {"BTW 19,00 % over -10,00 = -1,90"}, "-11,90"},
        {"without the VAT option no VAT", kopieVan({{4, tien}}, tarieven, false), {}, "10,00"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // With the VAT option off the groups are not looked at, whatever they hold; the total must
        // then be the bare sum, 10,00.
        EXPECT_EQ(g.k.totalen.btwOptie ? labels(g.k) : QStringList(), g.verwacht);
        EXPECT_EQ(g.k.totalen.faktuurbedrag, QString::fromUtf8(g.totaal));
    }
}

TEST_F(InvoiceCopy, ALongCopyGoesOnUnderTheHeaderAgain)
{
    // Number 58 is not used by the fixture, so these eighty lines are the whole invoice, and they
    // are enough to run past one page.
    for (int i = 0; i < 80; ++i)
        Administratie(s).faktuurHistorie(QStringLiteral("1234"), {.faktuurnr = 58, .omschrijving = QStringLiteral("Regel %1").arg(i),
                                                                   .prijs = test::euro(1)});
    const auto k = MaakKopieFaktuur(s, QStringLiteral("1234"), QStringLiteral("58"), tarieven, true);
    ASSERT_TRUE(k);
    RecordingCanvas& c = druk(*k);
    int laatste = 0; // the last page drawn on (the closing page break leaves an empty one)
    for (const DrawnItem& d : c.texts())
        laatste = std::max(laatste, d.page);
    ASSERT_GE(laatste, 2);
    for (int blad = 1; blad <= laatste; ++blad) {
        SCOPED_TRACE(blad);
        int koppen = 0, subtotalen = 0;
        QString pagina;
        for (const DrawnItem& d : c.texts(blad)) {
            // A comparison counts as 0 or 1, so adding them up gives the number of matching texts
            // on the page.
            koppen += d.text == u"KOPIE-FAKTUUR";
            subtotalen += d.text == u"Subtotaal" && d.x == 8200;
            if (d.x == 10600)
                pagina = d.text;
            // The lowest 4250 twips are kept free of invoice lines on every page, not only the
            // last, because the closing block needs that room wherever the lines happen to end.
            EXPECT_FALSE(d.text.startsWith(u"Regel") && d.y > c.ScaleHeight() - 4250) << "a line in the closing block";
        }
        EXPECT_EQ(koppen, 1);
        EXPECT_EQ(pagina, QString::number(blad));
        EXPECT_EQ(subtotalen, blad == laatste ? 1 : 0) << "the closing block on the last page only";
    }
    int regels = 0;
    for (const DrawnItem& d : c.texts())
        regels += d.text.startsWith(u"Regel");
    // Exactly eighty shows that no line is lost or printed twice where one page passes into the
    // next.
    EXPECT_EQ(regels, 80);
    EXPECT_EQ(getekend(c, QStringLiteral("Regel 79")).page, laatste);
}

TEST_F(InvoiceCopy, ARelationNoLongerInTheRegisterPrintsEmptyAddresses)
{
    // Only the relation goes; its history lines stay, and the copy is built from those. The
    // addresses come out empty, while the reference 57 / 1234 can still be printed.
    s.database().execute(QStringLiteral("DELETE FROM RelatieGegevens WHERE relnr = '1234'"));
    const auto k = MaakKopieFaktuur(s, QStringLiteral("1234"), QStringLiteral("57"), tarieven, true);
    ASSERT_TRUE(k);
    RecordingCanvas& c = druk(*k);
    EXPECT_FALSE(c.find(QStringLiteral("Kerkvoogdij"), true));
    EXPECT_TRUE(c.find(QStringLiteral("57 / 1234")));
    EXPECT_FALSE(MaakKopieFaktuur(s, QStringLiteral("1234"), QStringLiteral("99"), tarieven, true)) << "no lines, no copy";
}

TEST_F(InvoiceCopy, TheButtonPrintsTheListedInvoiceAndAnUnknownOneByItsNumber)
{
    {
        // The inner block destroys the first screen before the second one is opened below.
        frmFaktuurSpecificatie f(s, QStringLiteral("1234"), QStringLiteral("57"));
        f.show();
        QApplication::processEvents();
        QTest::mouseClick(f.cmdFaktuur(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(f.isVisible()) << "the screen stays open";
        ASSERT_TRUE(laatste());
        EXPECT_EQ(catalog.laatstGeopend().orientatie, 1) << "portrait";
        EXPECT_TRUE(laatsteRun().find(QStringLiteral("Collectebonnen")));
        EXPECT_TRUE(laatsteRun().find(QStringLiteral("57 / 1234")));
    }
    // Not among the open items, but in the relation's history: the copy finds it by its number.
    Administratie(s).faktuurHistorie(QStringLiteral("1234"), {.faktuurnr = 60, .omschrijving = QStringLiteral("Kaarsen")});
    // Invoice 60 has history but no open item, so opening the screen raises this message; the
    // button must stay enabled all the same, because the copy needs only the history.
    adm.ui.expectMessage(FaktuurOnbekendMelding);
    frmFaktuurSpecificatie f(s, QStringLiteral("1234"), QStringLiteral("60"));
    f.show();
    QApplication::processEvents();
    ASSERT_TRUE(f.cmdFaktuur()->isEnabled());
    QTest::mouseClick(f.cmdFaktuur(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("Kaarsen")));
    // A cancelled PDF file prints nothing.
    QtPrinterCatalog pdf;
    // The PDF catalog is put in only now, since the checks before this read their pages from the
    // recording one.
    p.setCatalog(pdf);
    p.SelectPrinter(PdfPrinterNaam);
    adm.ui.answerFile(QString());
    QTest::mouseClick(f.cmdFaktuur(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(p.laatsteRunGestart);
    // The printer belongs to the fixture and outlives pdf, which is local to this test, so the
    // recording catalog is put back before pdf is destroyed.
    p.setCatalog(catalog);
}

} // namespace
} // namespace tv::test
