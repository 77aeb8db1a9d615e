// The trial balance screen driven through its widgets: the start state, the cost-centre
// list, the run with its warning, totals and checks, the subtotal blocks, the drill-down,
// the export and the print.
#include "reports/ProefbalansFixture.h"
#include "common/Overdracht.h"

#include "common/Ansi.h"
#include "printing/frmPrintPreview.h"
#include "reports/VerslagProefbalansRapport.h"
#include "reports/frmGrootboekDetails.h"
#include "reports/frmVerslagProefbalans.h"
#include "support/LeesBestand.h"
#include "support/Rfc4180.h"

#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace tv::reports;

namespace tv::test {
namespace {

// Drives the screen with simulated mouse clicks and reads the outcome back from the widgets and
// the list model. The click helpers work in viewport coordinates, the reading helpers return texts
// in list order. The tests fill the database through the base fixture first and open the screen
// afterwards.
class TrialBalanceScreen : public TrialBalanceTest {
protected:
    // The screen gets the fixture's session, so accounts and cost centres must be in place before
    // this call: with no accounts at opening the run button stays disabled. Showing the form is
    // needed because a child of a hidden window reports itself as not visible, and the checks on
    // the labels rely on that.
    std::unique_ptr<frmVerslagProefbalans> open()
    {
        auto f = std::make_unique<frmVerslagProefbalans>(s);
        f->show();
        return f;
    }
    // Row 0 is "integraal", the cost centres follow from row 1. The click goes to the viewport
    // because that widget receives an item view's mouse events, and visualItemRect gives its
    // rectangle in the same coordinates. Nothing is scrolled, so the row must already be in view.
    void klikKostenplaats(frmVerslagProefbalans& f, int rij)
    {
        QListWidget* l = f.listKostenplaats(0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(rij)).center());
    }
    // Texts come in list order whatever the order of clicking, so expectations can be written top
    // to bottom.
    QStringList geselecteerd(frmVerslagProefbalans& f)
    {
        QStringList t;
        for (int i = 0; i < f.listKostenplaats(0)->count(); ++i)
            if (f.listKostenplaats(0)->item(i)->isSelected())
                t << f.listKostenplaats(0)->item(i)->text();
        return t;
    }
    // Scrolling has to come first: visualRect depends on the current scroll position, and a row
    // outside the viewport would give a point that no click can hit.
    QPoint rijPunt(frmVerslagProefbalans& f, int rij)
    {
        QTableView* v = f.lvwProefbalans();
        v->scrollTo(f.lijstModel()->index(rij, 0));
        return v->visualRect(f.lijstModel()->index(rij, 0)).center();
    }
    void klikRij(frmVerslagProefbalans& f, int rij)
    {
        QTest::mouseClick(f.lvwProefbalans()->viewport(), Qt::LeftButton, {}, rijPunt(f, rij));
    }
    // A plain click on the row precedes the double click, as it does under a user's hand. The
    // point is worked out once, so both land on the same spot.
    void dubbelKlikRij(frmVerslagProefbalans& f, int rij)
    {
        const QPoint p = rijPunt(f, rij);
        QTest::mouseClick(f.lvwProefbalans()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f.lvwProefbalans()->viewport(), Qt::LeftButton, {}, p);
    }
    // One entry for each row of the model, blank and subtotal lines included, so comparing the
    // list also checks the number of rows.
    QStringList kolom(frmVerslagProefbalans& f, int k)
    {
        QStringList l;
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, k);
        return l;
    }
    // The verdict colour is read from the label's palette, so this works as long as the screen
    // colours its labels that way and not with a style sheet.
    static QColor kleur(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
};

TEST_F(TrialBalanceScreen, OpensWithIntegraalOnlyAndOnlyTheRunUsable)
{
    kostenplaatsen({{1, QStringLiteral("Kerk")}, {3, QStringLiteral("Jeugdwerk")}});
    drieRekeningen();
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->listKostenplaats(0)->count(), 3);
    // The item carries the cost-centre number, not its position: the third row holds 3 while its
    // index is 2. Numbers 1 and 3 leave a gap so that the two cannot be confused.
    EXPECT_EQ(f->listKostenplaats(0)->item(2)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(geselecteerd(*f), QStringList{"integraal"});
    EXPECT_FALSE(f->chkSubtotalen()->isChecked());
    EXPECT_EQ(f->lijstModel()->aantal(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f->okLabel(i)->isVisible());
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->chkSubtotalen()->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    // The three captions above the list stand over their pairs of amount columns.
    const QString titels = f->label10()->text();
    // The captions share one label, so their places are measured with the label's own font. The
    // label and the header are both mapped to the form, since positions from two different widgets
    // cannot be compared directly.
    const QFontMetrics fm(f->label10()->font());
    const int labelX = f->label10()->mapTo(f.get(), f->label10()->contentsRect().topLeft()).x();
    QHeaderView* kop = f->lvwProefbalans()->horizontalHeader();
    const auto kolomX = [&](int k) { return kop->viewport()->mapTo(f.get(), QPoint(kop->sectionViewportPosition(k), 0)).x(); };
    // Each caption is paired with its debit column; the credit column is the next one. "-
    // MUTATIEBALANS -" with 4 therefore has to stand over columns 4 and 5.
    for (const auto& [titel, debet] : {std::pair{"- BEGINBALANS -", 2}, std::pair{"- MUTATIEBALANS -", 4},
                                       std::pair{"- PROEFBALANS -", 6}}) {
        const int begin = titels.indexOf(QLatin1String(titel));
        ASSERT_GE(begin, 0) << titel;
        // The middle of a caption is the label's left edge, plus the width of the text before the
        // caption, plus half its own width. It must fall between the left edge of the debit column
        // and the right edge of the credit column.
        const int midden = labelX + fm.horizontalAdvance(titels.left(begin)) + fm.horizontalAdvance(QLatin1String(titel)) / 2;
        EXPECT_GT(midden, kolomX(debet)) << titel;
        EXPECT_LT(midden, kolomX(debet + 1) + kop->sectionSize(debet + 1)) << titel;
    }
    const auto koppen = f->lijstModel()->kolommen();
    ASSERT_EQ(koppen.size(), 8u);
    EXPECT_EQ(koppen[0].kop, QStringLiteral("Reknr."));
    EXPECT_EQ(koppen[7].kop, QStringLiteral("Credit"));
    EXPECT_TRUE(koppen[2].rechts);

    // "integraal" gives way to a cost centre, and cannot join two.
    klikKostenplaats(*f, 1);
    EXPECT_EQ(geselecteerd(*f), QStringList{"Kerk"});
    klikKostenplaats(*f, 2);
    // With two cost centres selected, the click on "integraal" is refused and the selection stays
    // as it was.
    klikKostenplaats(*f, 0);
    EXPECT_EQ(geselecteerd(*f), QStringList({"Kerk", "Jeugdwerk"}));
    // A second click on a cost centre drops it again. The selection may end up empty, and only
    // then does "integraal" take a click.
    klikKostenplaats(*f, 1);
    klikKostenplaats(*f, 2);
    EXPECT_TRUE(geselecteerd(*f).isEmpty());
    klikKostenplaats(*f, 0);
    EXPECT_EQ(geselecteerd(*f), QStringList{"integraal"});
}

TEST_F(TrialBalanceScreen, AnEmptyChartLeavesNothingToRun)
{
    auto f = open();
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->chkSubtotalen()->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
}

TEST_F(TrialBalanceScreen, ARunWarnsOfPendingInvoicesThenShowsTheFiguresAndTheChecks)
{
    drieRekeningen();
    // Amounts are in cents. This account makes the run unbalanced: its last two columns show 40,00
    // + 60,00 = 100,00 debit against 40,00 credit, a surplus of 60,00.
    rekening6("4100", "Huur", {.cumD = 4000, .lopendD = 6000, .lopendC = 4000});
    factuurmutatie();
    auto f = open();
    // The expected message is registered before the click, because the run raises it while the
    // click is still being handled.
    adm.ui.expectMessage(QStringLiteral("De gepresenteerde gegevens zullen onbetrouwbaar zijn!\r\n"
                                        "Er zijn nog factuurmutaties aanwezig die verwerkt dienen te worden!"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Tresvana"));

    EXPECT_EQ(kolom(*f, KolReknr), QStringList({"1100", "1200", "2100", "4100"}));
    EXPECT_EQ(kolom(*f, 6).last(), QStringLiteral("100,00"));
    EXPECT_EQ(kolom(*f, 7).last(), QStringLiteral("40,00"));
    // Three debit and credit pairs: opening, movements, trial balance. The movements differ by
    // 225,00 - 165,00 = 60,00, and 1.050,00 + 225,00 = 1.275,00 against 1.050,00 + 165,00 =
    // 1.215,00 carries that on to the last pair.
    const QStringList totalen{"1.050,00", "1.050,00", "225,00", "165,00", "1.275,00", "1.215,00"};
    // The same six totals are kept in two rows of fields, 0 to 5 and 10 to 15, and both have to
    // follow the run.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f->usertext(10 + i)->text(), totalen[i]);
        EXPECT_EQ(f->usertext(i)->text(), totalen[i]);
    }
    EXPECT_EQ(f->okLabel(0)->text(), QStringLiteral("OK !"));
    EXPECT_EQ(kleur(f->okLabel(0)), QColor(0, 0, 192));
    // Only the opening pair balances; the difference of 60,00 fails the second and the third
    // check.
    for (int i : {1, 2}) {
        EXPECT_TRUE(f->okLabel(i)->isVisible());
        EXPECT_EQ(f->okLabel(i)->text(), QStringLiteral("FOUT"));
        EXPECT_EQ(kleur(f->okLabel(i)), QColor(255, 0, 0));
    }
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
    EXPECT_FALSE(f->cmdDetails()->isEnabled());

    // A click on a check label re-checks its own pair only.
    f->usertext(12)->setText(QStringLiteral("165,00"));
    f->usertext(10)->setText(QStringLiteral("1,00"));
    QTest::mouseClick(f->okLabel(1), Qt::LeftButton);
    EXPECT_EQ(f->okLabel(1)->text(), QStringLiteral("OK !"));
    EXPECT_EQ(kleur(f->okLabel(1)), QColor(0, 0, 192));
    EXPECT_EQ(f->okLabel(0)->text(), QStringLiteral("OK !"));
    EXPECT_EQ(f->okLabel(2)->text(), QStringLiteral("FOUT"));

    // Ticking the subtotals takes print and export away until the next run.
    f->chkSubtotalen()->click();
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
    // The four lines of the last run stay on the screen; only the output buttons are withdrawn.
    EXPECT_EQ(f->lijstModel()->aantal(), 4);
}

TEST_F(TrialBalanceScreen, CostCentresHideTheChecksAndAnEmptySelectionOffersNothing)
{
    kostenplaatsen({{2, QStringLiteral("Kerk")}});
    rekening6("4100", "Huur", {.beginC = 30000, .lopendD = 5000});
    mutatie("4100", 3, 5, 2, "00001", "20120301", "Kerk", 5000, "D");
    auto f = open();
    // A run on "integraal" comes first and shows a check, so the hidden labels after the next run
    // are the effect of the cost centre and not the start state.
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    EXPECT_TRUE(f->okLabel(0)->isVisible());
    klikKostenplaats(*f, 1);
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // The opening credit of 30000 cents still appears as 300,00 in a run on a cost centre.
    EXPECT_EQ(kolom(*f, 3), QStringList{"300,00"});
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f->okLabel(i)->isVisible());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());

    klikKostenplaats(*f, 1); // nothing selected
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // Running with nothing selected clears the earlier line. The two rows of totals part ways
    // here: field 10 shows 0,00 while field 0 is empty.
    EXPECT_EQ(f->lijstModel()->aantal(), 0);
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f->usertext(0)->text().isEmpty());
}

TEST_F(TrialBalanceScreen, LevelTwoSubtotalsAndTheDrillDownIntoAnAccount)
{
    // The level has to be set in the session before the subtotals are ticked; SubtotaalNiveau is
    // then expected to report it.
    s.PositiesSubTelling = 2;
    drieRekeningen();
    QString overdracht;
    int geopend = 0;
    // This stands in for the details screen and copies the handover text while the opener runs. It
    // has to be done there, because the text is expected to be empty again once the call is over.
    s.openers.insert(QStringLiteral("frmGrootboekDetails"), [&](Session& z, QWidget*) {
        overdracht = z.overdracht.FormOpdracht;
        ++geopend;
    });
    auto f = open();
    f->chkSubtotalen()->click();
    EXPECT_EQ(f->SubtotaalNiveau(), 2);
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    const QStringList nummers = kolom(*f, KolReknr);
    // Blank texts are spacer lines and arrows are subtotals. Account 1100 is closed at row 2 and
    // 1200 at row 6, then two blanks lead to the subtotal of group 1 at row 9. Account 2100 at row
    // 11 has its subtotals at 13 and 16. The clicks further on use these row numbers.
    EXPECT_EQ(nummers, QStringList({"1100", "", "----->", "", "1200", "", "----->", "", "", "----->", "", "2100", "",
                                    "----->", "", "", "----->"}));
    const int laatste = f->lijstModel()->aantal() - 1;
    EXPECT_EQ(f->lijstModel()->data(f->lijstModel()->index(laatste, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));
    // The text is 14 characters long, so 16 spaces fill it up to 30. Row 2 is held to the same
    // width.
    EXPECT_EQ(f->lijstModel()->tekst(laatste, 1), QStringLiteral("Sub: 2 Passiva").leftJustified(30));
    EXPECT_EQ(f->lijstModel()->tekst(2, 1).size(), 30);
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());

    // A subtotal line and a blank line cannot be drilled into; the menu entry says so.
    bool menuGetoond = false;
    // The hook only notes that the menu was asked for; the entry itself is then read and triggered
    // through mnuDetail.
    f->toonMenu = [&](QMenu&, const QPoint&) { menuGetoond = true; };
    // An account line goes first so that the button is on; the click on the subtotal at row 2 then
    // has to turn it off.
    klikRij(*f, 0);
    EXPECT_TRUE(f->cmdDetails()->isEnabled());
    klikRij(*f, 2);
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    QTest::mouseClick(f->lvwProefbalans()->viewport(), Qt::RightButton, {}, rijPunt(*f, 2));
    EXPECT_TRUE(menuGetoond);
    EXPECT_FALSE(f->mnuDetail()->isEnabled());
    dubbelKlikRij(*f, 1);
    EXPECT_EQ(geopend, 0);
    EXPECT_FALSE(f->cmdDetails()->isEnabled());

    dubbelKlikRij(*f, 0);
    EXPECT_EQ(geopend, 1);
    EXPECT_EQ(overdracht, QStringLiteral("action:getmut:1100"));
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    // Row 4 is account 1200, while the last click was on 1100. The drill-down must follow the row
    // under the right click, not the earlier one.
    QTest::mouseClick(f->lvwProefbalans()->viewport(), Qt::RightButton, {}, rijPunt(*f, 4));
    EXPECT_TRUE(f->mnuDetail()->isEnabled());
    f->mnuDetail()->trigger();
    EXPECT_EQ(overdracht, QStringLiteral("action:getmut:1200"));
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
}

// A read that fails ends the run with the unexpected-failure message and nothing to print.
TEST_F(TrialBalanceScreen, AFailingReadEndsTheRunWithNothingToPrintOrExport)
{
    drieRekeningen();
    auto f = open();
    // A good run first fills the list and enables the buttons, so the checks after the failure
    // prove that the old state was cleared.
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(f->cmdPrinten()->isEnabled());
    // Renaming a column makes the next read of the accounts fail while the database connection
    // itself keeps working.
    s.database().execute(QStringLiteral("ALTER TABLE RekeningSchema RENAME COLUMN MutatieCumDebet TO Weg"));
    adm.ui.expectMessage(QStringLiteral("module VerslagProefbalans: 'cmdExecute_Click'"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
    // The run stays available, so the user can try again after a failure.
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_EQ(f->lijstModel()->aantal(), 0);
}

// The drill-down reaches the real account details on the account of the line.
TEST_F(TrialBalanceScreen, TheDetailsOpenOnTheAccountOfTheLine)
{
    dagboek(5, QStringLiteral("Kas"));
    drieRekeningen();
    mutatie("1200", 1, 5, -1, "00001", "20120110", "Factuur", 2500, "D");
    QStringList koppen;
    QList<int> rijen;
    // The opener builds the real details screen from the session, which still holds the handover
    // text. Heading and row count are copied out because the screen is destroyed when the opener
    // returns.
    s.openers.insert(QStringLiteral("frmGrootboekDetails"), [&](Session& z, QWidget* p) {
        frmGrootboekDetails d(z, p);
        koppen << d.lblGrootboekrekening()->text();
        rijen << d.lijstModel()->aantal();
    });
    auto f = open();
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // Without subtotals the rows are just the accounts, so row 1 is 1200. Its single posting gives
    // the one row expected in the details.
    klikRij(*f, 1);
    ASSERT_TRUE(f->cmdDetails()->isEnabled());
    QTest::mouseClick(f->cmdDetails(), Qt::LeftButton);
    EXPECT_EQ(koppen, QStringList{QStringLiteral("Grootboekrekening: 1200   - DEBITEUREN")});
    EXPECT_EQ(rijen, QList<int>{1});
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
}

TEST_F(TrialBalanceScreen, TheExportWritesWhatTheScreenShows)
{
    // The quotes here and the semicolon in the next name are the characters that would break up
    // the fields of the export if they were written unquoted or undoubled.
    rekening6("1100", "Bank \"ING\"", {.beginD = 10000, .lopendD = 2500});
    rekening6("2100", "Kapitaal; eigen", {.beginC = 10000, .lopendC = 2500});
    auto f = open();
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    const QString pad = adm.root() + QStringLiteral("proefbalans"); // no extension is added
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("De gegevens zijn met succes opgeslagen."));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
    const QByteArray b = leesBestand(pad);
    // Five lines: the headings, two accounts, a blank line and the totals. Equal counts of "\r\n"
    // and "\n" show that no bare line feed slipped in.
    EXPECT_EQ(b.count("\r\n"), 5);
    EXPECT_EQ(b.count('\n'), 5);
    // Splitting on "\n" leaves the "\r" on each piece and an empty sixth piece after the last
    // line, which mid(0, 5) drops. Every line closes with a semicolon behind its last field.
    for (const QByteArray& regel : b.split('\n').mid(0, 5))
        EXPECT_TRUE(regel.endsWith("\";\r")) << regel.toStdString();
    const QByteArray leeg = "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\r\n";
    EXPECT_TRUE(b.contains(leeg + "\"Totaal telling\";\"\";\"100,00\";\"100,00\";\"25,00\";\"25,00\";\"125,00\";"
                                  "\"125,00\";\r\n"));
    const std::vector<QStringList> terug = LeesRfc4180(VanAnsi(b));
    ASSERT_EQ(terug.size(), 5u);
    // The closing semicolon yields an extra empty field when the line is read back, so only the
    // first eight are compared. Reading also turns the doubled quotes into single ones again.
    EXPECT_EQ(terug[1].mid(0, 8), QStringList({"1100", "Bank \"ING\"", "100,00", "0,00", "25,00", "0,00", "125,00", "0,00"}));
    EXPECT_EQ(terug[2][1], QStringLiteral("Kapitaal; eigen"));

    // A read-only target: the error, no success, the earlier file whole.
    QFile::setPermissions(pad, QFileDevice::ReadOwner);
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n"));
    // Changing a total makes the next export differ from the file on disk. Without this, a file
    // that had been overwritten after all would hold the same bytes and pass the comparison.
    f->usertext(10)->setText(QStringLiteral("9,99"));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_EQ(leesBestand(pad), b);
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());

    // Cancelling writes nothing and says nothing.
    adm.ui.answerFile(QString());
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    EXPECT_EQ(leesBestand(pad), b);
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
}

} // namespace
} // namespace tv::test
