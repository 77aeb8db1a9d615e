// The balance check screen: its place, the run with its messages and counts, closing refused
// while it runs, a failing run, and the print of the unbalanced documents.
#include "reports/ProefbalansFixture.h"
#include "common/Overdracht.h"

#include "printing/frmPrintManager.h"
#include "reports/JournaalpostControleRapport.h"
#include "reports/frmJournaalpostControle.h"
#include "support/PaginaDump.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

using namespace tv::reports;

namespace tv::test {
namespace {

// Bookings are seeded through the fixture, the form is opened on the same session, and its real
// buttons are clicked; the tests then read back the counts, text fields, button states and the
// recorded print. Bookings go in before open(), because the check button is already enabled or
// disabled once the form is up. An expected message is queued on adm.ui before the click that
// raises it. The two print tests run the check first and then call Afdrukken on the same form.
class DocumentBalanceScreen : public TrialBalanceTest {
protected:
    std::unique_ptr<frmJournaalpostControle> open()
    {
        // The form is shown rather than run modally, so control returns to the test while the
        // window is up. The geometry, focus and visibility checks need a shown window.
        auto f = std::make_unique<frmJournaalpostControle>(s);
        f->show();
        return f;
    }
};

TEST_F(DocumentBalanceScreen, OpensCentredWithAThirdOfTheFreeHeightAboveAndNothingToRunWithoutMutations)
{
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    const QRect scherm = f->screen()->geometry();
    const QRect w = f->frameGeometry();
    // The free width is split in two and the free height in three, with a third above the window:
    // 600 units of free height put the top at 200 and leave 400 below. The tolerance of 1 absorbs
    // integer rounding.
    EXPECT_NEAR(w.left() - scherm.left(), (scherm.width() - w.width()) / 2, 1);
    EXPECT_NEAR(w.top() - scherm.top(), (scherm.height() - w.height()) / 3, 1);
    EXPECT_FALSE(f->cmdControleren()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->userText(7)->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
}

TEST_F(DocumentBalanceScreen, ACentDifferenceIsFoundAndThePrintIsOffered)
{
    // Document 00001 is debited in journal 5 and credited in journal 12 and must still count as
    // balanced, so the sum runs over the document and not per journal. Document 00002 keeps 10000
    // - 9999 = 1 cent, the smallest difference possible.
    boek("00001", 5, "20120105", 10000, "D");
    boek("00001", 12, "20120106", 10000, "C");
    boek("00002", 5, "20120110", 10000, "D");
    boek("00002", 5, "20120110", 9999, "C");
    auto f = open();
    EXPECT_TRUE(f->cmdControleren()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    adm.ui.expectMessage(QStringLiteral("LET OP: Er zijn verschillen aangetroffen !\r\n\r\n"
                                        "Klik op 'Afdrukken' om het statusrapport te printen."));
    QTest::mouseClick(f->cmdControleren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Tresvana"));
    EXPECT_EQ(f->resultaat().AantalInEvenwicht, 1);
    EXPECT_EQ(f->resultaat().AantalFouten, 1);
    // Field 7 keeps the number of unbalanced documents after the run, while fields 0 to 6, which
    // describe the document in hand, must be empty again.
    EXPECT_EQ(f->userText(7)->text(), QStringLiteral("1"));
    for (int i = 0; i <= 6; ++i)
        EXPECT_TRUE(f->userText(i)->text().isEmpty()) << i;
    EXPECT_EQ(f->progressBar()->value(), 100);
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->cmdPrinten());
    EXPECT_EQ(f->cmdPrinten()->text(), QStringLiteral("Af&drukken"));
    EXPECT_TRUE(f->cmdControleren()->isEnabled());
}

TEST_F(DocumentBalanceScreen, BalancedBooksSayNoDifferencesAndLeaveThePrintOff)
{
    boek("00001", 5, "20120105", 10000, "D");
    boek("00001", 5, "20120105", 10000, "C");
    auto f = open();
    // The second pass shows that the counts start afresh: one balanced document must give 1 again
    // and not 2. Both passes raise a message, so the expectation is queued inside the loop.
    for (int keer = 0; keer < 2; ++keer) {
        adm.ui.expectMessage(QStringLiteral("Er zijn geen verschillen aangetroffen."));
        QTest::mouseClick(f->cmdControleren(), Qt::LeftButton);
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
        EXPECT_FALSE(f->cmdPrinten()->isEnabled());
        EXPECT_EQ(f->resultaat().AantalInEvenwicht, 1);
        EXPECT_EQ(f->userText(7)->text(), QStringLiteral("0"));
    }
}

// 400 balanced and 105 unbalanced documents, the screen brought up to date at every one: the
// fields of the document in hand and the progress move while it runs, closing is refused
// meanwhile, and the run ends. (That a book larger than the old counters runs to its end is the
// check's own test; its speed is measured in the benchmarks.)
TEST_F(DocumentBalanceScreen, ARunShowsItsProgressToTheEndAndCannotBeClosedMeanwhile)
{
    grootBoek(400, 105);
    auto f = open();
    // With an interval above zero a quick run could end after too few refreshes to sample.
    f->verversInterval = 0;
    std::vector<int> voortgang;
    QStringList stukken;
    bool dichtGeweigerd = true;
    int tussen = 0;
    f->tussendoor = [&] {
        // One call in fifty is sampled, beginning with the first. At one call per document, the
        // 505 documents give samples at 0, 50, up to 500, which is eleven and well over the five
        // required below.
        if (tussen++ % 50 != 0)
            return;
        voortgang.push_back(f->progressBar()->value());
        stukken << f->userText(0)->text();
        EXPECT_TRUE(f->BezigMetControle());
        EXPECT_FALSE(f->cmdControleren()->isEnabled());
        EXPECT_FALSE(f->cmdPrinten()->isEnabled());
        // Both the form's own button and the window's close() are tried. The flag is combined with
        // its earlier value, so a single successful close during the run stays visible in the
        // result.
        f->cmdClose()->click();
        f->close();
        dichtGeweigerd = dichtGeweigerd && f->isVisible();
    };
    adm.ui.expectMessage(QStringLiteral("LET OP: Er zijn verschillen aangetroffen !"));
    QTest::mouseClick(f->cmdControleren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(dichtGeweigerd);
    EXPECT_GE(voortgang.size(), 5u);
    // Equal neighbours are allowed because the bar moves in whole steps; the comparison of first
    // and last then rules out a bar that never moved.
    EXPECT_TRUE(std::is_sorted(voortgang.begin(), voortgang.end()));
    EXPECT_LT(voortgang.front(), voortgang.back());
    // removeDuplicates returns how many entries it dropped, so zero means that every sample saw a
    // different document in field 0.
    EXPECT_EQ(stukken.removeDuplicates(), 0);
    EXPECT_EQ(f->resultaat().AantalInEvenwicht, 400);
    EXPECT_EQ(f->resultaat().AantalFouten, 105);
    EXPECT_EQ(f->userText(7)->text(), QStringLiteral("105"));
    EXPECT_FALSE(f->BezigMetControle());
    // The same call that was refused during the run must work now, which ties the refusal to the
    // busy state.
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DocumentBalanceScreen, AFailingRunShowsTheModuleAndLeavesTheFormIdle)
{
    boek("00001", 5, "20120105", 10000, "D");
    auto f = open();
    // The column is renamed only after the form has opened, so opening succeeds and the failure
    // falls inside the run. The single booking is there to get the check button enabled.
    s.database().execute(QStringLiteral("ALTER TABLE GrootboekMutaties RENAME COLUMN DCKode TO DCKodeWeg"));
    adm.ui.expectMessage(QStringLiteral("module JournaalpostControle: 'cmdControleren_Click'"));
    QTest::mouseClick(f->cmdControleren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    // The busy state has to be cleared on the failure path too; a form left busy would refuse to
    // close.
    EXPECT_FALSE(f->BezigMetControle());
    EXPECT_TRUE(f->cmdControleren()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DocumentBalanceScreen, TheReportListsTheUnbalancedDocumentsInFull)
{
    dagboek(5, QStringLiteral("Kas"));
    // Both documents have one side only. The second uses journal 77, which gets no name here and
    // so prints as "(n/a)", and its difference is debit minus credit: 0 - 50,00 = -50,00.
    boek("00001", 5, "20120105", 123456789, "D");
    boek("00002", 77, "20120303", 5000, "C");
    auto f = open();
    adm.ui.expectMessage(QStringLiteral("LET OP"));
    QTest::mouseClick(f->cmdControleren(), Qt::LeftButton);
    QStringList layouts;
    // The hook runs in place of the user's work in the print dialog: it notes the layouts on offer
    // and returns without printing. It must be set before the print button is clicked.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("journaalpostcontrole"));
        for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
            layouts << d.lstAfdrukken()->item(i)->text();
    };
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_EQ(layouts, QStringList{"Overzicht foutieve journaalposten"});
    // Nothing was printed through the dialog, so the page is set up and drawn by direct calls, in
    // this order.
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    const DrawnItem* titel = c->find(QStringLiteral("Overzicht foutieve journaalposten"));
    ASSERT_TRUE(titel);
    // Horizontal positions are in twips, and the expected ones here all add 250 to the column's
    // own offset: the title stands at 2200 and "Debet bedrag" at 6250.
    EXPECT_EQ(titel->x, 250 + 1950);
    const std::vector<std::pair<const char*, int>> koppen{{"Boekstuk", 0},        {"Dagboek", 850},
                                                          {"Omschrijving", 2000}, {"Boekdatum", 4500},
                                                          {"Debet bedrag", 6000}, {"Credit bedrag", 7500},
                                                          {"Boekverschil", 9000}};
    for (const auto& [kop, x] : koppen) {
        const DrawnItem* d = c->find(QString::fromUtf8(kop));
        ASSERT_TRUE(d) << kop;
        EXPECT_EQ(d->x, 250 + x) << kop;
    }
    const DrawnItem* groot = c->find(QStringLiteral("1.234.567,89"));
    ASSERT_TRUE(groot);
    EXPECT_EQ(c->items().size() > 0, true);
    FontSpec normaal;
    const DrawnItem* debetKop = c->find(QStringLiteral("Debet bedrag"));
    // Amounts are aligned on the right, so the right edges, x plus text width, are compared. The
    // left edges differ with the length of the text.
    EXPECT_NEAR(groot->x + textWidthTwips(normaal, groot->text), debetKop->x + textWidthTwips(normaal, debetKop->text), 1.5);
    EXPECT_TRUE(c->find(QStringLiteral("Kas")));
    EXPECT_TRUE(c->find(QStringLiteral("(n/a)")));
    EXPECT_TRUE(c->find(QStringLiteral("-50,00")));
    EXPECT_TRUE(c->find(QStringLiteral("5 jan 2012")));
}

TEST_F(DocumentBalanceScreen, TheReportMatchesItsGoldenPage)
{
    s.PrintArcering = true;
    dagboek(5, QStringLiteral("Kas"));
    dagboek(12, QStringLiteral("Bank"));
    boek("00001", 5, "20120105", 123456789, "D");
    boek("00002", 77, "20120303", 5000, "C");
    // Document 00003 is one cent out across two mutations, and 00004 nets to zero with its credit
    // written first, so the check meets a balanced document among three unbalanced ones.
    boek("00003", 12, "20120415", 10000, "D");
    boek("00003", 12, "20120415", 9999, "C");
    boek("00004", 12, "20120416", 500, "C");
    boek("00004", 12, "20120416", 500, "D");
    auto f = open();
    adm.ui.expectMessage(QStringLiteral("LET OP"));
    QTest::mouseClick(f->cmdControleren(), Qt::LeftButton);
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    ASSERT_TRUE(laatste());
    // Here the dump of the complete run is compared, where the previous test looks up single
    // items.
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("journaalpostcontrole")));
}

} // namespace
} // namespace tv::test
