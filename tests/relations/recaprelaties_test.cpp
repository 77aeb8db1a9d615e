// The yearly payment recap: the anonymous grid, the gathering by kind and year through the real
// screen, the year check, the two exports byte for byte and the landscape print.
#include "relations/BetalingenFixture.h"

#include "relations/RecapRelaties.h"
#include "relations/frmRecapRelaties.h"
#include "shell/Dispatch.h"
#include "support/Gevonden.h"

#include <QtCore/QFile>
#include <numeric>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using namespace relations;

// The grid as the relation numbers (from 1) of each row's five pairs, 0 for an empty pair.
std::vector<std::array<int, 5>> raster(int n)
{
    // The function under test counts relations from 0 and marks an empty pair with -1. Adding 1 to
    // each cell of the local copy gives the numbers the tests compare with, so -1 becomes 0 and
    // the last of thirteen relations, 12, becomes 13.
    auto r = AnoniemRaster(n);
    for (auto& rij : r)
        for (int& i : rij)
            i += 1;
    return r;
}

// The expected grids fit a row count of n / 4 rounded down. The numbers run down the first pair,
// then down the second and so on, and the fifth pair takes what is left over from the first four.
TEST(AnonymousGrid, RowsAndTheFifthPairAsTheRuleFixes)
{
    using R = std::vector<std::array<int, 5>>;
    // 13 / 4 gives 3 rows. Pairs one to four hold 3 relations each, 1 to 12, and number 13 opens
    // the fifth pair in the top row.
    EXPECT_EQ(raster(13), (R{{1, 4, 7, 10, 13}, {2, 5, 8, 11, 0}, {3, 6, 9, 12, 0}}));
    EXPECT_EQ(raster(8), (R{{1, 3, 5, 7, 0}, {2, 4, 6, 8, 0}}));
    EXPECT_EQ(raster(5), (R{{1, 2, 3, 4, 5}}));
    EXPECT_EQ(raster(12), (R{{1, 4, 7, 10, 0}, {2, 5, 8, 11, 0}, {3, 6, 9, 12, 0}}));
    // The fullest grid of three rows: 15 / 4 is still 3, and the three left over fill the fifth
    // pair completely.
    EXPECT_EQ(raster(15), (R{{1, 4, 7, 10, 13}, {2, 5, 8, 11, 14}, {3, 6, 9, 12, 15}}));
    EXPECT_TRUE(raster(0).empty());
}

// Where the rule has too few rows, the rest follow on rows of their own: every relation once.
TEST(AnonymousGrid, EveryRelationStandsOnce)
{
    using R = std::vector<std::array<int, 5>>;
    // With fewer than four relations the quarter is 0, yet one row must still appear. It is filled
    // from left to right.
    EXPECT_EQ(raster(1), (R{{1, 0, 0, 0, 0}}));
    EXPECT_EQ(raster(2), (R{{1, 2, 0, 0, 0}}));
    // 6 / 4 gives one row, which has room for five relations, so number 6 gets a row of its own.
    // With 11 the two rows hold ten and number 11 is left over.
    EXPECT_EQ(raster(6), (R{{1, 2, 3, 4, 5}, {6, 0, 0, 0, 0}}));
    EXPECT_EQ(raster(11), (R{{1, 3, 5, 7, 9}, {2, 4, 6, 8, 10}, {11, 0, 0, 0, 0}}));
    // Sorting the numbers found and comparing them with 1 to n catches both a relation left out
    // and one that stands twice, because either changes the list. The order in the grid plays no
    // part here.
    for (int n = 1; n <= 60; ++n) {
        std::vector<int> gezien;
        for (const auto& rij : raster(n))
            for (int i : rij)
                if (i > 0)
                    gezien.push_back(i);
        std::sort(gezien.begin(), gezien.end());
        std::vector<int> alle(static_cast<std::size_t>(n));
        std::iota(alle.begin(), alle.end(), 1);
        EXPECT_EQ(gezien, alle) << n;
    }
}

// The tests put their data in the administration before open(), because the screen shows the
// number of relations and sets its buttons as soon as it is open.
class Recap : public BetalingenTest {
protected:
    std::unique_ptr<frmRecapRelaties> f;

    void TearDown() override
    {
        // The screen was built on the session of the base fixture, so it has to be gone before the
        // base class takes its own things down.
        f.reset();
        BetalingenTest::TearDown();
    }
    void open()
    {
        f = std::make_unique<frmRecapRelaties>(s);
        f->show();
        f->activateWindow();
        // Lets Qt handle the show and activation events first, since the tests go on to move the
        // focus and type keys.
        QApplication::processEvents();
    }
    // Three debtors, a creditor and their payments over two years.
    void boek()
    {
        relatie(QStringLiteral("000010"), QStringLiteral("Berg/van der"));
        relatie(QStringLiteral("000011"), QStringLiteral("Bakker \"De Korenschoof\""));
        relatie(QStringLiteral("000012"), QStringLiteral("Smit; zonen"));
        relatie(QStringLiteral("000020"), QStringLiteral("Drukkerij"), 1);
        // Amounts are in cents, so 10000 is 100,00. Without a last argument the payment counts as
        // one of a debtor, the 1 further down makes it one of a creditor.
        betaling(QStringLiteral("000010"), QStringLiteral("1"), QStringLiteral("20120105"), 10000);
        betaling(QStringLiteral("000010"), QStringLiteral("2"), QStringLiteral("20121231"), 2550);
        betaling(QStringLiteral("000010"), QStringLiteral("3"), QStringLiteral("20111231"), 99900); // last year
        betaling(QStringLiteral("000010"), QStringLiteral("-1"), QStringLiteral("20120601"), 500, 7); // a gift
        betaling(QStringLiteral("000012"), QStringLiteral("4"), QStringLiteral("20120301"), -12000);
        betaling(QStringLiteral("000099"), QStringLiteral("5"), QStringLiteral("20120301"), 100000); // no relation
        betaling(QStringLiteral("000020"), QStringLiteral("6"), QStringLiteral("20120301"), 70000, 1);
    }
    void uitvoeren()
    {
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(Recap, TheMenuEntryOpensTheScreen)
{
    // Compares only the form name that belongs to the menu entry; no screen is built in this test.
    EXPECT_EQ(aanwezig(shell::ZoekToolActie(QStringLiteral("ID_Recapitulatiebetalingenrelaties")), "shell::ZoekToolActie").formulier,
              QStringLiteral("frmRecapRelaties"));
}

// Each debtor's payments of the year of any kind; the total of the year's debtor payments,
// whoever they name.
TEST_F(Recap, TheNamedLayoutSumsEachDebtorsPaymentsOfTheYear)
{
    boek();
    open();
    EXPECT_TRUE(f->chkAnoniem()->isChecked());
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("2012"));
    // The count on opening takes in all relations booked, the three debtors and the creditor,
    // whatever kind is chosen in the list.
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("4"));
    // Printing waits until a list has been gathered; the same button is checked again after the
    // first run.
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    f->chkAnoniem()->click();
    uitvoeren();
    // 100,00 + 25,50 - 120,00 + 1.000,00 = 1.005,50. The payment of the unknown relation 000099
    // counts, the gift of 5,00 does not, although it does count in the debtor's own row.
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("1.005,50"));
    ASSERT_EQ(f->lijst()->aantal(), 3);
    // 100,00 + 25,50 + 5,00 = 130,50: the gift is included, the payment of 31 December 2011 is
    // not, while that of 31 December 2012 still falls in the year. The name stored as "Berg/van
    // der" is shown with its prefix in front.
    EXPECT_EQ(rij(*f->lijst(), 0), QStringList({"000010", "van der Berg", "Dorpsstraat 1", "1234 AB Ede", "130,50"}));
    // A debtor without payments in the year keeps a row, with a dash for the amount.
    EXPECT_EQ(rij(*f->lijst(), 1)[4], QStringLiteral("-"));
    EXPECT_EQ(rij(*f->lijst(), 2)[4], QStringLiteral("-120,00"));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());

    // The creditors, in the year typed; the kind is taken when the list is left.
    f->usercombo()->setFocus();
    f->usercombo()->setCurrentIndex(1);
    // Moving the focus away from the list is what makes the screen take the new kind, so setting
    // the index alone would not be enough. The selection made next lets the typed year replace the
    // old one.
    f->userText(2)->setFocus();
    f->userText(2)->selectAll();
    QTest::keyClicks(f->userText(2), QStringLiteral("2011"));
    uitvoeren();
    EXPECT_EQ(f->relsoort(), 1);
    EXPECT_EQ(f->jaar(), 2011);
    // The only payment of 2011 is a debtor's, so the creditors add up to nothing. The total then
    // shows 0,00 where the row shows a dash.
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("0,00"));
    ASSERT_EQ(f->lijst()->aantal(), 1);
    EXPECT_EQ(rij(*f->lijst(), 0)[4], QStringLiteral("-"));
}

TEST_F(Recap, AnUnlikelyYearIsRefusedForTheCurrentOne)
{
    boek();
    open();
    // Two years outside the accepted range and an empty field. Typing an empty text sends no keys
    // at all, so the selected year is removed with Backspace in that case.
    for (const char* jaar : {"1999", "3000", ""}) {
        f->userText(2)->setFocus();
        f->userText(2)->selectAll();
        QTest::keyClicks(f->userText(2), QString::fromUtf8(jaar));
        if (!*jaar)
            QTest::keyClick(f->userText(2), Qt::Key_Backspace);
        // Announced before the click, because the message comes up while the click is still being
        // handled.
        adm.ui.expectMessage(QStringLiteral("Er is een onwaarschijnlijk jaar ingegeven...opnieuw s.v.p."));
        uitvoeren();
        ASSERT_TRUE(adm.ui.allShown()) << jaar;
        EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Jaaringave"));
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
        EXPECT_EQ(f->userText(2)->text(), QStringLiteral("2012"));
        EXPECT_EQ(f->jaar(), 2012);
        // The layout is still the anonymous one, where three debtors fit side by side in one row.
        EXPECT_EQ(f->lijst()->aantal(), 1) << "gathered in the current year";
    }
}

TEST_F(Recap, WithoutPaymentsOnlyClosingIsLeft)
{
    relatie(QStringLiteral("000010"), QStringLiteral("Berg"));
    open();
    // With payments present the screen opens in the anonymous layout; without them the box is off
    // and stays locked.
    EXPECT_FALSE(f->chkAnoniem()->isChecked()) << "the named columns";
    EXPECT_EQ(f->lijst()->columnCount(), 5);
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->usercombo()->isEnabled());
    EXPECT_FALSE(f->chkAnoniem()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("1"));
}

TEST_F(Recap, TheExportsWriteTheListAsShown)
{
    boek();
    open();
    f->chkAnoniem()->click();
    uitvoeren();
    const QString pad = adm.root() + QStringLiteral("recap.csv");
    // The answer to the file dialog is also set before the click that asks for it.
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("De gegevens zijn met succes opgeslagen."));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    // Each field stands in quotes and is followed by a semicolon, the last one too. A quote inside
    // a name is doubled, and the semicolon in "Smit; zonen" needs nothing extra because the field
    // is quoted. A line of empty fields closes the file.
    const QByteArray naam =
        "\"Nr.\";\"Naam\";\"Adres\";\"Woonplaats\";\"Bedrag\";\r\n"
        "\"000010\";\"van der Berg\";\"Dorpsstraat 1\";\"1234 AB Ede\";\"130,50\";\r\n"
        "\"000011\";\"Bakker \"\"De Korenschoof\"\"\";\"Dorpsstraat 1\";\"1234 AB Ede\";\"-\";\r\n"
        "\"000012\";\"Smit; zonen\";\"Dorpsstraat 1\";\"1234 AB Ede\";\"-120,00\";\r\n"
        "\"\";\"\";\"\";\"\";\"\";\"\";\r\n";
    EXPECT_EQ(leesBestand(pad), naam);

    // A file that cannot be replaced stays as it was.
    QFile::setPermissions(pad, QFileDevice::ReadOwner);
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n"));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_EQ(leesBestand(pad), naam);
    // Gives the file its write permission back, as the exports below write to the same path.
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Right after the layout is switched: the new headings and the closing line.
    f->chkAnoniem()->click();
    // Switching the layout empties the list without gathering again. Exporting now gives just the
    // ten headings and the closing line.
    EXPECT_EQ(f->lijst()->aantal(), 0);
    EXPECT_TRUE(f->cmdExporteren()->isEnabled()) << "the switch leaves the buttons";
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("De gegevens zijn met succes opgeslagen."));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    EXPECT_EQ(leesBestand(pad), QByteArray("\"Nr.\";\"Bedrag\";\"Nr.\";\"Bedrag\";\"Nr.\";\"Bedrag\";\"Nr.\";\"Bedrag\";"
                                           "\"Nr.\";\"Bedrag\";\r\n\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\r\n"));

    // The anonymous rows: three relations stand in the first row.
    uitvoeren();
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("De gegevens zijn met succes opgeslagen."));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    // Three relations are fewer than four, so they share one row, each as a number and an amount,
    // and the last two pairs stay empty.
    EXPECT_TRUE(leesBestand(pad).contains(
        "\r\n\"000010\";\"130,50\";\"000011\";\"-\";\"000012\";\"-120,00\";\"\";\"\";\"\";\"\";\r\n"));

    // Cancelled: nothing written, nothing said.
    const QByteArray voor = leesBestand(pad);
    adm.ui.answerFile(QString());
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    EXPECT_EQ(leesBestand(pad), voor);
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
}

// Thirteen relations anonymously, on pages short enough to break, with shading.
TEST_F(Recap, TheAnonymousPrintMatchesItsGoldenPages)
{
    {
        Administratie a(s);
        // Thirteen gives the grid of three rows in which only the top row uses its fifth pair. The
        // numbers are padded to six digits, so 1 becomes 000001.
        for (int i = 1; i <= 13; ++i)
            a.relatie(QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')), QStringLiteral("Relatie %1").arg(i));
        // 123456 cents prints as 1.234,56. Together with the negative amount at number 13, both
        // the first and the fifth pair of the top row carry a figure.
        a.betaling(QStringLiteral("000001"), {.faktuurnr = QStringLiteral("1"), .datum = QStringLiteral("20120105"),
                                              .bedrag = Currency::fromCents(123456)});
        a.betaling(QStringLiteral("000013"), {.faktuurnr = QStringLiteral("2"), .datum = QStringLiteral("20120105"),
                                              .bedrag = Currency::fromCents(-500)});
    }
    s.PrintArcering = true;
    // Landscape turns the sheet, so its width limits how far down the rows can go. This value is
    // what makes the print run on to a second page.
    catalog.a4.breedte = 3300; // the page height in landscape
    open();
    uitvoeren();
    RecordingCanvas& c = druk(*f, 2);
    // Checks the orientation by itself, so a wrong one is reported as such and not just as a
    // difference from the golden pages.
    EXPECT_GT(c.ScaleWidth(), c.ScaleHeight()) << "landscape";
    EXPECT_EQ(c.pages(), 2);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("recaprelaties_anoniem")));
}

TEST_F(Recap, TheNamedPrintAndAFailingPreview)
{
    boek();
    open();
    f->chkAnoniem()->click();
    uitvoeren();
    RecordingCanvas& c = druk(*f, 2);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("recaprelaties_naam")));
    // The failing preview comes after a print that succeeded, on the same screen and with the same
    // gathered list.
    voorbeeldFaalt(*f, f->cmdPrinten());
}

} // namespace
} // namespace tv::test
