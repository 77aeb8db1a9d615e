// The ledger balance check: sums from the mutations, the correction in one transaction,
// the screen and its status report.
#include "LedgerData.h"
#include "../printing/PrintTestSupport.h"

#include "common/Bedrag.h"
#include "ledger/frmGrootboekControle.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "support/BoekBezet.h"
#include "support/PaginaDump.h"
#include "support/Stiltemeter.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

using namespace tv::common;
using namespace tv::printing;
using namespace tv::ledger;

namespace tv::test {
namespace {

// Tests the ledger balance check from the calculation through the printed report to the screen. A
// test stores accounts with balances and, apart from them, the mutations those balances should
// follow from. ControleerGrootboek sums the mutations of an account, debit minus credit, and
// compares the sum with the stored balance; its second argument decides whether differing balances
// are rewritten too. The differences it returns are what the report prints and the screen offers
// for printing. saldi() gives six amounts in pairs of debit and credit: opening, accumulated,
// running.
class LedgerCheck : public PrintTest {
protected:
    // Amounts left out are zero; {} skips one, so ({}, {}, euro(25)) stores an accumulated credit
    // of 25.
    void rekening(const QString& nr, Currency beginD = {}, Currency cumD = {}, Currency cumC = {})
    {
        Administratie(s).rekening(nr, QStringLiteral("Rekening ") + nr,
                                  {.hoofdSub = QString(), .pkn = QString(), .beginD = beginD, .cumD = cumD, .cumC = cumC});
    }
};

TEST_F(LedgerCheck, ConsistentChartHasNoDifferencesAndSubtotalsAreNotChecked)
{
    rekening(QStringLiteral("0100"), euro(100));
    rekening(QStringLiteral("01**"));
    rekening(QStringLiteral("0200"), {}, {}, euro(25));
    Administratie(s)
        .mutatie(QStringLiteral("0100"), QStringLiteral("D"), euro(100), {.periode = 0})
        .mutatie(QStringLiteral("0200"), QStringLiteral("C"), euro(25), {.periode = 4});
    const auto r = ControleerGrootboek(s, false);
    EXPECT_EQ(r.verwerkt, 3);
    EXPECT_EQ(r.gecontroleerd, 2);
    EXPECT_EQ(r.correct, 2);
    EXPECT_EQ(r.onjuist, 0);
    EXPECT_TRUE(r.verschillen.empty());
}

TEST_F(LedgerCheck, CorrectionSplitsOpeningAndAccumulatedAndASecondRunAgrees)
{
    rekening(QStringLiteral("4010"), euro(500));
    Administratie(s)
        .mutatie(QStringLiteral("4010"), QStringLiteral("D"), euro(100), {.periode = 0})
        .mutatie(QStringLiteral("4010"), QStringLiteral("D"), euro(40), {.periode = 3})
        .mutatie(QStringLiteral("4010"), QStringLiteral("C"), euro(10), {.periode = 5});
    // A mutation on neither side counts for nothing.
    Administratie(s).mutatie(QStringLiteral("4010"), QStringLiteral("X"), euro(999), {.periode = 5});

    const auto check = ControleerGrootboek(s, false);
    ASSERT_EQ(check.onjuist, 1);
    // 100 + 40 - 10; the 999 on side X is left out.
    EXPECT_EQ(check.verschillen[0].berekend, euro(130));
    EXPECT_EQ(check.verschillen[0].werkelijk, euro(500));
    // Calculated minus stored, 130 - 500, so a balance that is too high in debit gives a negative
    // difference.
    EXPECT_EQ(check.verschillen[0].verschil, euro(-370));
    EXPECT_EQ(saldi(s, QStringLiteral("4010"))[0], euro(500)) << "a check run changes nothing";

    const auto r = ControleerGrootboek(s, true);
    EXPECT_EQ(r.onjuist, 1);
    EXPECT_EQ(r.verschillen[0].werkelijk, euro(500)) << "the list keeps the balance from before";
    // Period 0 goes into the opening balance, periods 3 and 5 into the accumulated amounts. The
    // stored 500 of opening debit is replaced, not adjusted, and the running pair is zero.
    const std::array<Currency, 6> verwacht{euro(100), euro(0), euro(40), euro(10), euro(0), euro(0)};
    EXPECT_EQ(saldi(s, QStringLiteral("4010")), verwacht);
    EXPECT_EQ(ControleerGrootboek(s, false).onjuist, 0);
}

TEST_F(LedgerCheck, OnlyATotalThatDiffersIsRewritten)
{
    // Right total, split other than the mutations: correct, untouched.
    Administratie(s).rekening(QStringLiteral("1000"), QStringLiteral("Rekening"),
                              {.hoofdSub = QString(), .pkn = QString(), .cumD = euro(30), .lopendD = euro(70)});
    // Stored 30 + 70 equals the 100 of this mutation, so the account agrees, although a correction
    // would have put the whole 100 in the opening balance.
    Administratie(s).mutatie(QStringLiteral("1000"), QStringLiteral("D"), euro(100), {.periode = 0});
    // No mutations but a stored balance: six zeros after the correction.
    Administratie(s).rekening(QStringLiteral("2000"), QStringLiteral("Rekening"),
                              {.hoofdSub = QString(), .pkn = QString(), .beginC = euro(12), .lopendD = euro(3)});
    // A mutation stored with a blank after the number still counts for its account.
    rekening(QStringLiteral("3000"), euro(8));
    Administratie(s).mutatie(QStringLiteral("3000 "), QStringLiteral("D"), euro(8), {.periode = 0});
    // Subtotal lines are never touched.
    Administratie(s).rekening(QStringLiteral("3***"), QStringLiteral("Rekening"),
                              {.hoofdSub = QString(), .pkn = QString(), .beginD = euro(1)});

    const auto r = ControleerGrootboek(s, true);
    EXPECT_EQ(r.gecontroleerd, 3);
    EXPECT_EQ(r.onjuist, 1);
    EXPECT_EQ(r.verschillen[0].GrootboekReknr, QStringLiteral("2000"));
    const std::array<Currency, 6> ongewijzigd{euro(0), euro(0), euro(30), euro(0), euro(70), euro(0)};
    EXPECT_EQ(saldi(s, QStringLiteral("1000")), ongewijzigd);
    EXPECT_EQ(saldi(s, QStringLiteral("2000")), (std::array<Currency, 6>{}));
    EXPECT_EQ(saldi(s, QStringLiteral("3***"))[0], euro(1));
}

TEST_F(LedgerCheck, ThreeHundredDifferencesAreAllCountedCorrectedAndPrinted)
{
    {
        // One transaction around all the inserts spares a commit for each row.
        db::Transaction t(s.database());
        // Numbers run from 1000 to 1299, so they keep four digits. The balance is i + 1 because an
        // account with 0 and no mutations would agree and the count would drop to 299.
        for (int i = 0; i < 300; ++i)
            rekening(QStringLiteral("%1").arg(1000 + i), euro(i + 1));
        t.commit();
    }
    const auto r = ControleerGrootboek(s, true);
    EXPECT_EQ(r.onjuist, 300);
    ASSERT_EQ(r.verschillen.size(), 300u);
    EXPECT_EQ(ControleerGrootboek(s, false).onjuist, 0);

    GrootboekControleReport report(s);
    report.verschillen = r.verschillen;
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    RecordingCanvas* uit = laatste();
    ASSERT_TRUE(uit);
    int rijen = 0;
    // An account row is recognised by its number: four digits at x 250, where the number column
    // starts. An amount such as 1,00 is also four characters long, but toInt() makes it 0.
    for (const DrawnItem& t : uit->texts())
        if (t.x == 250 && t.text.size() == 4 && t.text.toInt() >= 1000)
            ++rijen;
    EXPECT_EQ(rijen, 300);
    // Without a second page the heading check below would prove nothing about page breaks.
    EXPECT_GT(uit->pages(), 1);
    // Every page starts with its headings.
    for (int pg = 1; pg <= uit->pages(); ++pg) {
        int koppen = 0;
        // The comparison adds 1 for a match and 0 otherwise, so a heading missing or drawn twice
        // on a page both fail.
        for (const DrawnItem& t : uit->texts(pg))
            koppen += t.text == QStringLiteral("Berekend saldo");
        EXPECT_EQ(koppen, 1) << "page " << pg;
    }
}

TEST_F(LedgerCheck, AFailureHalfwayLeavesEveryAccountAsItWas)
{
    {
        db::Transaction t(s.database());
        for (int i = 0; i < 150; ++i)
            rekening(QStringLiteral("%1").arg(1000 + i), euro(5));
        t.commit();
    }
    int updates = 0;
    // Throws at the 100th account update, after 99 have gone through. The count rises only for
    // statements that begin with this text, because && stops at the first false part.
    s.database().setWriteHook([&](const QString& wat) {
        if (wat.startsWith(QStringLiteral("UPDATE RekeningSchema")) && ++updates == 100)
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schijf vol"));
    });
    EXPECT_THROW(ControleerGrootboek(s, true), db::DbError);
    // The hook refers to the local updates, so it is taken off before the test goes on and must
    // not outlive it.
    s.database().setWriteHook({});
    // The run stops at the first failure: no further account is tried.
    EXPECT_EQ(updates, 100);
    auto q = s.database().query(QStringLiteral("SELECT COUNT(*) FROM RekeningSchema WHERE BeginsaldoDebet = ?"),
                                {db::Value(euro(5))});
    ASSERT_TRUE(q.next());
    // All 150 still hold 5, so the 99 updates before the failure were rolled back with it.
    EXPECT_EQ(q.integer(0), 150);
}

TEST_F(LedgerCheck, StatusReportRightAlignsTheAmountsUnderTheirHeadings)
{
    rekening(QStringLiteral("4010"), euro(1500));
    Administratie(s).mutatie(QStringLiteral("4010"), QStringLiteral("D"), euro(100), {.periode = 0});
    GrootboekControleReport report(s);
    // Correcting makes no difference to the report: the list keeps the stored 1500 next to the
    // calculated 100. The three amounts differ, so each can be found by its text.
    report.verschillen = ControleerGrootboek(s, true).verschillen;
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    RecordingCanvas* uit = laatste();
    ASSERT_TRUE(uit);
    const struct {
        const char* kop;
        Currency bedrag;
    } kolommen[] = {{"Berekend saldo", euro(100)}, {"Werkelijk saldo", euro(1500)}, {"Verschil", euro(-1400)}};
    for (const auto& k : kolommen) {
        const DrawnItem* kop = uit->find(QString::fromUtf8(k.kop));
        const DrawnItem* bedrag = uit->find(FormatBedrag(s, k.bedrag));
        ASSERT_TRUE(kop && bedrag) << k.kop;
        // Position plus text width is the right edge; heading and amount may differ by one twip at
        // most.
        EXPECT_NEAR(bedrag->x + textWidthTwips(bedrag->font, bedrag->text), kop->x + textWidthTwips(kop->font, kop->text),
                    1.0)
            << k.kop;
    }
    const DrawnItem* omschrijving = uit->find(QStringLiteral("Rekening 4010"));
    ASSERT_TRUE(omschrijving);
    EXPECT_EQ(omschrijving->x, 250 + 850);
}

// The status report against its golden page: two differing accounts, shading on.
TEST_F(LedgerCheck, StatusReportMatchesItsGoldenPage)
{
    s.PrintArcering = true;
    rekening(QStringLiteral("4010"), euro(1500));
    // Stored 10 - 250 = -240 against a sum of -1234, so this row shows a difference of -994 and
    // the other one -1400.
    rekening(QStringLiteral("4020"), {}, euro(10), euro(250));
    Administratie(s)
        .mutatie(QStringLiteral("4010"), QStringLiteral("D"), euro(100), {.periode = 0})
        .mutatie(QStringLiteral("4020"), QStringLiteral("C"), euro(1234), {.periode = 3});
    GrootboekControleReport report(s);
    report.verschillen = ControleerGrootboek(s, false).verschillen;
    ASSERT_EQ(report.verschillen.size(), 2u);
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("grootboekcontrole")));
}

TEST_F(LedgerCheck, ScreenReportsTheRunAndEnablesPrintingOnlyAfterDifferences)
{
    rekening(QStringLiteral("0100"), euro(10));
    // The balance is stored as opening and the mutation falls in period 1, but the total of 10
    // agrees and that is what counts.
    Administratie(s).mutatie(QStringLiteral("0100"), QStringLiteral("D"), euro(10), {.periode = 1});
    frmGrootboekControle f(s);
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    EXPECT_FALSE(f.chkControle()->isChecked());
    adm.ui.expectMessage(QStringLiteral("Er zijn geen verschillen aangetroffen."));
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(f.userText(8)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.userText(9)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    EXPECT_TRUE(f.pictLetOp()->isHidden());

    rekening(QStringLiteral("0200"), euro(3));
    f.chkControle()->setChecked(true);
    adm.ui.expectMessage(QStringLiteral("LET OP: Er zijn verschillen aangetroffen en aangepast.\r\n\r\nKlik op 'Afdrukken'"));
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    // Masks out the other flags, so just the exclamation icon is required.
    EXPECT_EQ(adm.ui.lastShown().flags & ui::vbExclamation, ui::vbExclamation);
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.userText(0)->text().isEmpty());
    EXPECT_TRUE(f.cmdPrinten()->isEnabled());
    EXPECT_FALSE(f.pictLetOp()->isHidden());
    EXPECT_EQ(saldi(s, QStringLiteral("0200"))[0], euro(0));
    ASSERT_EQ(f.report().verschillen.size(), 1u);
    // The table already holds 0 for this account, while the report still has the 3 from before the
    // correction.
    EXPECT_EQ(f.report().verschillen[0].werkelijk, euro(3));
}

TEST_F(LedgerCheck, ClosingIsRefusedWhileTheCheckRuns)
{
    // Four lines give steps of 25 per cent, the subtotal line included.
    for (const char* nr : {"0100", "0200", "01**", "0300"})
        rekening(QString::fromUtf8(nr));
    frmGrootboekControle f(s);
    f.show();
    // Every step of the progress bar comes while the run holds the form: each way of
    // closing it is tried there and refused.
    std::vector<int> stappen;
    QObject::connect(f.progressBar(), &QProgressBar::valueChanged, &f, [&](int v) {
        stappen.push_back(v);
        EXPECT_TRUE(f.bezig());
        EXPECT_FALSE(f.cmdExecute()->isEnabled());
        f.close();
        f.reject();
        f.cmdClose()->click();
        EXPECT_TRUE(f.isVisible()) << v;
    });
    adm.ui.expectMessage(QStringLiteral("Er zijn geen verschillen aangetroffen."));
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(stappen, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_FALSE(f.bezig());
    EXPECT_TRUE(f.isVisible());
    // Once the run is over the refusal no longer applies: Escape closes the form.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// The check sums every mutation on a connection of its own, on a worker thread: while it waits
// for a book that another program holds, the window paints, and the check runs once it is free.
TEST_F(LedgerCheck, TheWindowPaintsWhileTheCheckWaitsForTheBook)
{
    rekening(QStringLiteral("0100"), euro(10));
    Administratie(s).mutatie(QStringLiteral("0100"), QStringLiteral("D"), euro(10), {.periode = 1});
    frmGrootboekControle f(s);
    f.show();
    f.chkControle()->setChecked(true);
    // Taken after the rows are stored and the form has read the chart, so that the run is what has
    // to wait for the book.
    BoekBezet bezet(s.database().path());
    Stiltemeter meter;
    adm.ui.expectMessage(QStringLiteral("Er zijn geen verschillen aangetroffen."));
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(bezet.losgelaten());
    EXPECT_GT(meter.beurten(), 1);
    EXPECT_EQ(f.userText(9)->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.bezig());
}

TEST_F(LedgerCheck, EmptyChartLeavesOnlyTheCloseButton)
{
    frmGrootboekControle f(s);
    EXPECT_FALSE(f.cmdExecute()->isEnabled());
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    EXPECT_FALSE(f.chkControle()->isEnabled());
    // Fields 0 to 10, the same row of fields that holds the counts after a run.
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(f.userText(i)->isEnabled());
    EXPECT_TRUE(f.cmdClose()->isEnabled());
}

TEST_F(LedgerCheck, AFailedCorrectionShowsTheErrorAndStoresNothing)
{
    // A balance without mutations, so the correction has a row to rewrite and meets the trigger.
    rekening(QStringLiteral("0100"), euro(10));
    frmGrootboekControle f(s);
    f.chkControle()->setChecked(true);
    // The correction's write refused by the file itself (the check runs on a connection of its own).
    s.database().execute(QStringLiteral("CREATE TRIGGER weiger BEFORE UPDATE ON RekeningSchema "
                                        "BEGIN SELECT RAISE(ABORT, 'vergrendeld'); END"));
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module Grootboekcontrole: 'RepairGrootboek'"));
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    s.database().execute(QStringLiteral("DROP TRIGGER weiger"));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(saldi(s, QStringLiteral("0100"))[0], euro(10));
    // After a failure the screen is ready for another run, but with nothing to print.
    EXPECT_TRUE(f.cmdExecute()->isEnabled());
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    EXPECT_FALSE(f.bezig());
}

} // namespace
} // namespace tv::test
