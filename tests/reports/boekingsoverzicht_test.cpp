// The booking overview's print: the compact layout with its recap page and the extended one
// without, the totals and their balance, the cost-centre line, the layout of the last run
// whatever was clicked since, and the print and preview through the dialog.
#include "reports/JournaalFixture.h"
#include "common/Overdracht.h"

#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "reports/BoekingsoverzichtRapport.h"
#include "reports/frmBoekingsoverzicht.h"
#include "support/CanvasRegels.h"
#include "support/PaginaDump.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace tv::test {
namespace {

using namespace reports;
using printing::DrawnItem;

// Runs the booking overview's form on a small set of bookings, prints its report on the recording
// printer and checks where the texts land. A test posts its mutations first, because the form's
// run gathers the rows and the print shows what that run left. The helpers find a text and then
// its neighbours on the same printed line, so that an amount is checked against the right row.
class BookingOverview : public JournaalTest {
protected:
    // Two amounts, 1.234,56 and 1.500,00, share the recap class 1.000 - 9.999, and 9,99 falls in
    // the lowest, which leaves the class 10 - 99 empty. The first two are on cost centre 7 and the
    // last on none, so a run for one cost centre differs from a full one.
    void boekingen()
    {
        kostenplaatsen({{1, QStringLiteral("Kerk")}, {7, QStringLiteral("Jeugdwerk en catechese")}});
        dagboek(5, QStringLiteral("Kas"));
        dagboek(12, QStringLiteral("Bank"));
        rekening(QStringLiteral("1100"), QStringLiteral("Kas"));
        rekening(QStringLiteral("4100"), QStringLiteral("Huur"));
        post({"1100", 1, 5, 7, "0001", "20120105", "Ontvangst", 123456, "D"});
        post({"4100", 2, 12, 7, "0002", "20120210", "Huur februari", 150000, "C"});
        post({"4100", 3, 12, -1, "0003", "20120305", "Klein", 999, "D"});
    }
    // Presentation button 0 is the extended layout and 1 the compact one. Combo index 1 is the
    // second cost centre, number 7 in boekingen(), so those must exist before the form is made.
    // All choices are set before the click, since the run takes them over.
    std::unique_ptr<frmBoekingsoverzicht> gedraaid(bool uitgebreid = false, bool kostenplaats = false)
    {
        auto f = std::make_unique<frmBoekingsoverzicht>(s);
        f->presentatieButton(uitgebreid ? 0 : 1)->setChecked(true);
        if (kostenplaats) {
            f->check(3)->setChecked(true);
            f->usercombo(0)->setCurrentIndex(1);
        }
        f->cmdExecute()->click();
        return f;
    }
    RecordingCanvas& druk(frmBoekingsoverzicht& f)
    {
        // The orientation comes from the report's current layout and is set before the page setup,
        // so that the page is set up for it. After a run in the other presentation this has to be
        // done again, which is why each print passes through here.
        s.PrintOrientatie = printing::OrientatieVanLayout(f.rapport().layouts().value(0));
        p.SetupPrinterPage();
        p.Afdrukken(f.rapport(), 1, 3, false);
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
    // Compares the whole text, so the padded "           9,99" of a row and the "9,99" of the
    // recap are different finds. Page 0 searches all pages. Callers take at(0), which throws and
    // so fails the test when the text is absent.
    static std::vector<DrawnItem> metTekst(const RecordingCanvas& c, const QString& t, int blad = 0)
    {
        std::vector<DrawnItem> out;
        for (const DrawnItem& i : c.texts(blad))
            if (i.text == t)
                out.push_back(i);
        return out;
    }
    // A line is an equal y on the same page; the page counts too, as the recap page can use the
    // same heights. When nothing matches, the failure is recorded and an empty item returned, so
    // the remaining checks still run.
    static DrawnItem opRegel(const RecordingCanvas& c, const DrawnItem& r, const QString& t)
    {
        for (const DrawnItem& i : metTekst(c, t))
            if (i.y == r.y && i.page == r.page)
                return i;
        ADD_FAILURE() << "not on the line: " << t.toStdString();
        return {};
    }
    // Columns of amounts end where their heading ends, so the expected right edge is the heading's
    // left edge plus this width.
    static double breedte(const QString& t) { return printing::textWidthTwips(FontSpec{}, t); }
};

TEST_F(BookingOverview, TheCompactPrintEndsWithTheTotalsTheirBalanceAndTheRecapPage)
{
    boekingen();
    auto f = gedraaid();
    ASSERT_EQ(f->rapport().layouts(), QStringList{QStringLiteral("Overzicht boekingsregels - gecomprimeerd")});
    RecordingCanvas& c = druk(*f);
    // One page of rows with the totals, and the recap page.
    ASSERT_EQ(c.pages(), 2);
    const DrawnItem saldo = metTekst(c, QStringLiteral("Totaal saldo mutaties :")).at(0);
    EXPECT_EQ(saldo.page, 1);
    // 1.244,55 debit against 1.500,00 credit.
    EXPECT_NEAR(rechts(opRegel(c, saldo, QStringLiteral("-255,45"))), 250 + 3500 + breedte(QStringLiteral("XXXXXXXXXX")), 1);
    EXPECT_EQ(metTekst(c, QStringLiteral("Totaalbedrag debetmutaties :")).size(), 1u);
    const DrawnItem klein = metTekst(c, QStringLiteral("Klein")).at(0);
    EXPECT_EQ(opRegel(c, klein, QStringLiteral("D")).x, 10900);
    EXPECT_NEAR(rechts(opRegel(c, klein, QStringLiteral("           9,99"))), 250 + 9350 + breedte(QStringLiteral("Bedrag")), 1);
    // The cost centre's number in the compact column.
    EXPECT_EQ(opRegel(c, metTekst(c, QStringLiteral("Ontvangst")).at(0), QStringLiteral("07")).x, 1350);
    EXPECT_TRUE(metTekst(c, QStringLiteral("Kostenplaats:")).empty());

    const DrawnItem titel = metTekst(c, QStringLiteral("Recapitulatie van de aantallen malen dat een bedrag voorkomt in "
                                                       "een bepaalde klassegrootte."), 2).at(0);
    EXPECT_TRUE(titel.font.onderstreept);
    EXPECT_EQ(titel.x, 400);
    const DrawnItem tot9 = metTekst(c, QStringLiteral("categorie tot 9"), 2).at(0);
    EXPECT_FALSE(tot9.font.onderstreept);
    // Only "Klein" with 9,99 is in this class, hence a frequency of 1.
    EXPECT_NEAR(rechts(opRegel(c, tot9, QStringLiteral("1"))), 250 + 3500 + breedte(QStringLiteral("frequenties:")), 1);
    // The average and the total of the one amount: the total ends under "totaal bedrag".
    double totaal = 0;
    // With one amount the average equals the total, so "9,99" stands twice on this line; the
    // rightmost is the total. If neither is found, `totaal` stays 0 and the check below fails.
    for (const DrawnItem& i : metTekst(c, QStringLiteral("9,99"), 2))
        if (i.y == tot9.y)
            totaal = std::max(totaal, rechts(i));
    EXPECT_NEAR(totaal, 250 + 7500 + breedte(QStringLiteral("totaal bedrag")), 1);
    // Two amounts fall in this class but it gets a single line; a class without amounts, as below,
    // gets none.
    EXPECT_EQ(metTekst(c, QStringLiteral("categorie 1.000 - 9.999"), 2).size(), 1u);
    EXPECT_TRUE(metTekst(c, QStringLiteral("categorie 10 - 99"), 2).empty());
}

// 1.234,56 less 1.500,00 is -265,44: the credit side is the larger, so the balance prints with a
// minus sign.
TEST_F(BookingOverview, TheBalanceIsThePrintedDebitLessThePrintedCredit)
{
    dagboek(5, QStringLiteral("Kas"));
    post({"1100", 1, 5, -1, "0001", "20120105", "Ontvangst", 123456, "D"});
    post({"4100", 1, 5, -1, "0002", "20120105", "Betaling", 150000, "C"});
    auto f = gedraaid();
    RecordingCanvas& c = druk(*f);
    EXPECT_EQ(metTekst(c, QStringLiteral("-265,44")).size(), 1u);
    EXPECT_EQ(metTekst(c, QStringLiteral("1.234,56")).size(), 1u); // the total; the row has its padded text
}

TEST_F(BookingOverview, TheCostCentreLineAndTheCutTextInTheCompactColumn)
{
    boekingen();
    auto f = gedraaid(false, true);
    RecordingCanvas& c = druk(*f);
    const DrawnItem kop = metTekst(c, QStringLiteral("Kostenplaats:")).at(0);
    EXPECT_EQ(opRegel(c, kop, QStringLiteral("Jeugdwerk en catechese")).x, 250 + 1700);
    const DrawnItem rij = metTekst(c, QStringLiteral("Ontvangst")).at(0);
    // Stays false when no text stands in the column at 1350 on this row, so a missing name fails
    // as well as an uncut one.
    bool kort = false;
    for (const DrawnItem& i : c.texts(1))
        if (i.y == rij.y && i.x == 1350) {
            // Under ten characters with the three dots included leaves at most six of the name's
            // own.
            kort = i.text.endsWith(QStringLiteral("..."));
            EXPECT_LT(i.text.size(), 10);
        }
    EXPECT_TRUE(kort);
    // Unticking the box after the run does not take the line away: the print follows the run.
    f->check(3)->setChecked(false);
    EXPECT_EQ(metTekst(druk(*f), QStringLiteral("Kostenplaats:")).size(), 1u);
}

TEST_F(BookingOverview, APrintFollowsThePresentationOfTheLastRun)
{
    boekingen();
    auto f = gedraaid();
    // A click on a presentation without a run: the layout list and the print below must still be
    // the compact ones.
    f->presentatieButton(0)->click();
    ASSERT_EQ(f->rapport().layouts(), QStringList{QStringLiteral("Overzicht boekingsregels - gecomprimeerd")});
    EXPECT_EQ(druk(*f).pages(), 2);
    // Only this run takes over the extended presentation chosen above.
    f->cmdExecute()->click();
    ASSERT_EQ(f->rapport().layouts(), QStringList{QStringLiteral("Overzicht boekingsregels - uitgebreid [Landscape]")});
    // The same the other way round: compact is clicked, but the print stays extended, on one page
    // and without the recap.
    f->presentatieButton(1)->click();
    RecordingCanvas& c = druk(*f);
    EXPECT_EQ(c.pages(), 1);
    // Orientation 2 is landscape, which druk() derived from the layout's name and the printer was
    // opened with.
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 2);
    EXPECT_TRUE(metTekst(c, QStringLiteral("categorie tot 9")).empty());
}

TEST_F(BookingOverview, TheGoldenPagesOfBothPresentations)
{
    boekingen();
    // Set before both prints, so both golden pages include the shading setting.
    s.PrintArcering = true;
    auto compact = gedraaid(false, true);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk(*compact)), QStringLiteral("boekingsoverzicht_gecomprimeerd")));
    auto uitgebreid = gedraaid(true);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk(*uitgebreid)), QStringLiteral("boekingsoverzicht_uitgebreid")));
}

// The number of rows on the last page decides whether the totals still fit under them, so the list
// grows by one row at a time, from 200 to 208, with a new run and print for each length.
TEST_F(BookingOverview, ALongListRepeatsItsHeadsAndTheTotalsFitOnTheirPage)
{
    dagboek(5, QStringLiteral("Kas"));
    for (int i = 1; i <= 200; ++i)
        post({"1100", 1, 5, -1, QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')), "20120105",
              QStringLiteral("Regel %1").arg(i), 100, "D"});
    auto f = gedraaid();
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        // Whatever the number of rows on the last page, the totals stay on the page.
        SCOPED_TRACE(n);
        // The first pass prints the 200 rows as they are; later passes each add one to those
        // already posted.
        if (n > 0)
            post({"1100", 1, 5, -1, "9999", "20120105", QStringLiteral("Extra %1").arg(n), 100, "D"});
        f->cmdExecute()->click();
        RecordingCanvas& c = druk(*f);
        ASSERT_GE(c.pages(), 4);
        // Stops before the last page, the recap, which has no column heads of the list.
        for (int blad = 1; blad < c.pages(); ++blad) {
            EXPECT_EQ(metTekst(c, QStringLiteral("Boekingsdatum"), blad).size(), 1u) << blad;
            // The bottom of each text is its y plus the height of its own font; that sum, not y
            // alone, must stay within the page.
            for (const DrawnItem& i : c.texts(blad))
                EXPECT_LE(i.y + printing::textHeightTwips(i.font), p.PaginaHoogte);
        }
    }
}

TEST_F(BookingOverview, BothPrintThroughThePdfEntryAndThePreviewWithTheProgressMoving)
{
    boekingen();
    // The recording catalogue writes no file, so the Qt one takes its place to produce a real PDF.
    printing::QtPrinterCatalog qt;
    p.setCatalog(qt);
    auto f = std::make_unique<frmBoekingsoverzicht>(s);
    f->cmdExecute()->click();
    std::vector<int> voortgang;
    int voorbeelden = 0;
    // Returning true lets the preview go on to print, so one click covers both the preview and the
    // PDF.
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++voorbeelden;
        return true; // print from the preview
    };
    const QString pdf = adm.root() + QStringLiteral("boekingen.pdf");
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("boekingsregels"));
        // The callback already in place is kept and called from the new one, so the values are
        // recorded while the progress display goes on moving. It is captured by value because the
        // new callback stays in `p` after this function returns.
        auto dialoog = p.voortgang;
        p.voortgang = [&, dialoog](int v) {
            voortgang.push_back(v);
            dialoog(v);
        };
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
        // The target file must be known before the click below, which starts the printing.
        qt.pdfBestand = pdf;
        QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
    };
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_EQ(voorbeelden, 1);
    EXPECT_TRUE(p.laatsteRunVoltooid);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // Counts distinct values: at least four are needed, so a bar that only repeats its start and
    // end does not pass.
    EXPECT_GT(std::set<int>(voortgang.begin(), voortgang.end()).size(), 3u);
    EXPECT_EQ(voortgang.back(), 100);
}

} // namespace
} // namespace tv::test
