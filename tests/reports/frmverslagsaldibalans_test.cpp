// The balance list screen driven through its widgets: the cost-centre list from the code
// list, the period fields, the run with its warning, totals and checks, the subtotal rows,
// the cost-centre mode, a failing run, the drill-down and the export.
#include "reports/SaldibalansFixture.h"
#include "common/Overdracht.h"
#include "reports/Periodevelden.h"

#include "common/Ansi.h"
#include "common/CodeLijst.h"
#include "reports/frmVerslagSaldibalans.h"
#include "support/LeesBestand.h"
#include "support/Rfc4180.h"
#include "support/Gevonden.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace tv::reports;

namespace tv::test {
namespace {

// Adds to the fixture what this screen needs: cost centres that are ticked instead of selected,
// and period fields whose rules fire when the focus leaves them. Input therefore goes through real
// clicks and key presses, and the results are read from the widgets and the list model.
class BalanceListScreen : public BalanceListTest {
protected:
    // Waiting for the window to become active matters because the period fields react to losing
    // the focus, and keyboard focus only works in an active window. The wait is checked with
    // EXPECT, since ASSERT cannot be used in a function that returns a value. Accounts must exist
    // before the call, or the run button stays disabled.
    std::unique_ptr<frmVerslagSaldibalans> open()
    {
        auto f = std::make_unique<frmVerslagSaldibalans>(s);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // Row 0 is "integraal". The click lands in the middle of the row, not on the tick box, so the
    // whole row has to act as the switch.
    void klikKostenplaats(frmVerslagSaldibalans& f, int rij)
    {
        QListWidget* l = f.listKostenplaats(0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(rij)).center());
    }
    // Reads the tick marks, not the selection, because the ticks are what this screen keeps as the
    // choice. The order is that of the list.
    QStringList aangevinkt(frmVerslagSaldibalans& f)
    {
        QStringList t;
        for (int i = 0; i < f.listKostenplaats(0)->count(); ++i)
            if (f.listKostenplaats(0)->item(i)->checkState() == Qt::Checked)
                t << f.listKostenplaats(0)->item(i)->text();
        return t;
    }
    // Types as a user would: the click moves the focus in, which also makes the previous field
    // lose it, and selecting everything lets the first key replace the old text. Key presses pass
    // the field's input filter, which setText would not do. Tab then leaves the field and sets off
    // its checks; pass false to look at the text before that happens.
    static void typ(QLineEdit* veld, const QString& tekst, bool verlaten = true)
    {
        QTest::mouseClick(veld, Qt::LeftButton);
        veld->selectAll();
        QTest::keyClicks(veld, tekst);
        if (verlaten)
            QTest::keyClick(veld, Qt::Key_Tab);
    }
    // Uses a real click and not a direct call, so that a period field holding the focus is left
    // first, just as it is on the screen.
    static void uitvoeren(frmVerslagSaldibalans& f) { QTest::mouseClick(f.cmdExecute(), Qt::LeftButton); }
    // The row is scrolled into view before its rectangle is asked for, since the rectangle is
    // relative to the visible part of the list.
    QPoint rijPunt(frmVerslagSaldibalans& f, int rij)
    {
        QTableView* v = f.lvwSaldibalans();
        v->scrollTo(f.lijstModel()->index(rij, 0));
        return v->visualRect(f.lijstModel()->index(rij, 0)).center();
    }
    void klikRij(frmVerslagSaldibalans& f, int rij)
    {
        QTest::mouseClick(f.lvwSaldibalans()->viewport(), Qt::LeftButton, {}, rijPunt(f, rij));
    }
    QStringList kolom(frmVerslagSaldibalans& f, int k)
    {
        QStringList l;
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, k);
        return l;
    }
    // The texts of one row over all columns, so that an expectation covers the account and its
    // three pairs of amounts at once.
    QStringList rij(frmVerslagSaldibalans& f, int r)
    {
        QStringList l;
        for (int k = 0; k < AantalSaldibalansKolommen; ++k)
            l << f.lijstModel()->tekst(r, k);
        return l;
    }
    static QColor kleur(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
};

TEST_F(BalanceListScreen, OpensWithTheCostCentresInUseAndOnlyTheRunOffered)
{
    kostenplaatsen({{1, QStringLiteral("Kerk")}, {3, QStringLiteral("Jeugdwerk")}, {7, QStringLiteral("Diaconie")}});
    rekening6("1100", "Bank", {.lopendD = 100});
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(gevonden<QLabel>(f, QStringLiteral("Label25"))->text(), QStringLiteral("Saldibalans"));
    QListWidget* l = f->listKostenplaats(0);
    ASSERT_EQ(l->count(), 4);
    // Each item carries its code: 0 for "integraal", and 1, 3 and 7 for the cost centres. The gaps
    // keep code and row number apart, as with "Diaconie", which is code 7 on row 3.
    const std::vector<std::pair<QString, int>> verwacht{{"integraal", 0}, {"Kerk", 1}, {"Jeugdwerk", 3}, {"Diaconie", 7}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l->item(i)->text(), verwacht[std::size_t(i)].first);
        EXPECT_EQ(l->item(i)->data(Qt::UserRole).toInt(), verwacht[std::size_t(i)].second);
    }
    EXPECT_EQ(aangevinkt(*f), QStringList{"integraal"});
    EXPECT_FALSE(f->usercheck(0)->isChecked());
    EXPECT_EQ(f->usercheck(0)->text(), QStringLiteral("Periode-selectie:"));
    // At the start the box is not ticked, yet both fields are open for input. Only unticking the
    // box later on disables them.
    for (int i : {6, 7}) {
        EXPECT_TRUE(f->usertext(i)->isEnabled());
        EXPECT_TRUE(f->usertext(i)->text().isEmpty());
    }
    EXPECT_FALSE(f->chkSubtotalen()->isChecked());
    EXPECT_EQ(f->chkSubtotalen()->text(), QStringLiteral("Printen van subtotalen"));
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    const auto koppen = f->lijstModel()->kolommen();
    ASSERT_EQ(koppen.size(), 8u);
    EXPECT_EQ(koppen[0].kop, QStringLiteral("Reknr."));
    EXPECT_EQ(koppen[1].breedte, 1815);
    EXPECT_EQ(koppen[6].kop, QStringLiteral("Debet"));

    // "integraal" gives way to a cost centre and cannot join cost centres; any set of cost
    // centres goes together, and the list can end with nothing ticked.
    klikKostenplaats(*f, 1);
    EXPECT_EQ(aangevinkt(*f), QStringList{"Kerk"});
    klikKostenplaats(*f, 3);
    // With cost centres ticked, the click on "integraal" changes nothing.
    klikKostenplaats(*f, 0);
    EXPECT_EQ(aangevinkt(*f), QStringList({"Kerk", "Diaconie"}));
    // The question is asked by code, not by row: 7 is "Diaconie" on row 3, and 3 is "Jeugdwerk",
    // which was not ticked. Code 0 is false as well while cost centres are chosen.
    EXPECT_TRUE(f->IsKostenplaatsSelected(7));
    EXPECT_FALSE(f->IsKostenplaatsSelected(3));
    EXPECT_FALSE(f->IsKostenplaatsSelected(0));
    klikKostenplaats(*f, 1);
    klikKostenplaats(*f, 3);
    // An empty choice is allowed, and it is the state in which "integraal" can be ticked again.
    EXPECT_TRUE(aangevinkt(*f).isEmpty());
    EXPECT_FALSE(f->IsKostenplaatsSelected(1));
    klikKostenplaats(*f, 0);
    EXPECT_EQ(aangevinkt(*f), QStringList{"integraal"});
}

TEST_F(BalanceListScreen, AMissingCodeListIsCreatedEmptyAndAnEmptyChartOffersNoRun)
{
    const QString pad = CodeLijstPad(s, QStringLiteral("kstpl.dat"));
    // The file must be absent beforehand, otherwise finding it afterwards would not prove that
    // opening the screen created it.
    ASSERT_FALSE(QFileInfo::exists(pad));
    auto f = open();
    EXPECT_TRUE(QFileInfo::exists(pad));
    EXPECT_EQ(QFileInfo(pad).size(), 0);
    // An empty code list still leaves the fixed "integraal" entry, and that entry is ticked.
    EXPECT_EQ(f->listKostenplaats(0)->count(), 1);
    EXPECT_EQ(aangevinkt(*f), QStringList{"integraal"});
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->chkSubtotalen()->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
}

TEST_F(BalanceListScreen, ThePeriodFields)
{
    rekening6("1100", "Bank", {.lopendD = 100});
    auto f = open();
    QLineEdit* vanaf = f->usertext(6);
    QLineEdit* tm = f->usertext(7);
    // Digits and a minus sign, two characters at most.
    typ(vanaf, QStringLiteral("1a23"), false);
    EXPECT_EQ(vanaf->text(), QStringLiteral("12"));
    typ(vanaf, QStringLiteral("-"), false);
    EXPECT_EQ(vanaf->text(), QStringLiteral("-"));

    // Leaving "vanaf:" fills an empty (or zero) "t/m:", never another.
    typ(vanaf, QStringLiteral("3"));
    EXPECT_EQ(tm->text(), QStringLiteral("3"));
    typ(tm, QStringLiteral("5"));
    typ(vanaf, QStringLiteral("4"));
    EXPECT_EQ(tm->text(), QStringLiteral("5"));

    // "t/m:" before "vanaf:": the message, both emptied, the focus on "vanaf:".
    typ(vanaf, QStringLiteral("10"));
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    typ(tm, QStringLiteral("2"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().text, QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Tresvana"));
    EXPECT_TRUE(vanaf->text().isEmpty());
    EXPECT_TRUE(tm->text().isEmpty());
    // Lets a focus change that is still waiting in the event queue take effect before the focus is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), vanaf);
    // Equal bounds make a valid range of one period: 10 up to and including 10 is kept and gives
    // no message.
    typ(vanaf, QStringLiteral("10"));
    typ(tm, QStringLiteral("10"));
    EXPECT_EQ(tm->text(), QStringLiteral("10"));

    // The box: unticking empties and disables both fields, ticking enables them again.
    f->usercheck(0)->click();
    f->usercheck(0)->click();
    EXPECT_FALSE(vanaf->isEnabled());
    EXPECT_TRUE(vanaf->text().isEmpty());
    EXPECT_TRUE(tm->text().isEmpty());
    f->usercheck(0)->click();
    EXPECT_TRUE(vanaf->isEnabled());
    EXPECT_TRUE(tm->isEnabled());
}

TEST_F(BalanceListScreen, ThePeriodRangeTakesOnlyThePeriodsOfTheYear)
{
    rekening6("1100", "Bank", {.lopendD = 100});
    auto f = open();
    QCheckBox* vak = f->usercheck(0);
    // Ticked at the start so that the fields are in use for the range checks.
    vak->click();
    ASSERT_TRUE(vak->isChecked());
    QLineEdit* van = f->usertext(6);
    QLineEdit* tm = f->usertext(7);
    ControleerPeriodebereik(adm.ui, van, tm, QStringLiteral("5"));
    // Pressing "&Uitvoeren" leaves the field too: a refused period runs nothing.
    ControleerUitvoerenWeigertPeriode(adm.ui, van, f->cmdExecute(), "16");
    // The only run attempted so far was refused, so the list is still empty and there is nothing
    // to print.
    EXPECT_EQ(f->lijstModel()->aantal(), 0);
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    ControleerAfvinkenLeegtBereik(vak, van);
    // A valid range runs.
    vak->click();
    typ(van, QStringLiteral("1"));
    // 15 is the highest period that is accepted, while 16 was turned down above.
    typ(tm, QStringLiteral("15"));
    uitvoeren(*f);
    EXPECT_EQ(f->lijstModel()->aantal(), 1);
}

TEST_F(BalanceListScreen, ARunWarnsOnceThenShowsTheFiguresTotalsAndChecks)
{
    // In cents: an opening debit of 1.000,00 against a running credit of 1.250,00. The row shows
    // both amounts in the first pair and the net credit of 250,00 in the second.
    rekening6("1100", "Bank", {.beginD = 100000, .lopendC = 125000});
    rekening6("1200", "Kas", {.lopendD = 25000});
    rekening6("4000", "Kosten", {});
    // A budget on one side only, so that the third check has something to fail on.
    budget("4000", 50000);
    factuurmutatie();
    auto f = open();
    adm.ui.expectMessage(QStringLiteral("De gepresenteerde gegevens zullen onbetrouwbaar zijn!\r\n"
                                        "Er zijn nog faktuurmutaties aanwezig die verwerkt dienen te worden!"));
    uitvoeren(*f);
    ASSERT_TRUE(adm.ui.allShown());
    // Exactly one message for the whole run, although invoices are pending and several accounts
    // are read.
    EXPECT_EQ(adm.ui.shown().size(), 1u);
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);

    EXPECT_EQ(rij(*f, 0), QStringList({"1100", "Bank", "1.000,00", "1.250,00", "0,00", "250,00", "0,00", "0,00"}));
    EXPECT_EQ(kolom(*f, KolSbReknr), QStringList({"1100", "1200", "4000"}));
    // The first pair is 1.000,00 + 250,00 = 1.250,00 debit against 1.250,00 credit. The net
    // balances are 250,00 on both sides. The budget has 500,00 debit and nothing in credit, which
    // explains the "FOUT" on the third label.
    const QStringList totalen{"1.250,00", "1.250,00", "250,00", "250,00", "500,00", "0,00"};
    // Fields 0 to 5 repeat what fields 10 to 15 show, so both sets are compared with the same
    // totals.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f->usertext(10 + i)->text(), totalen[i]);
        EXPECT_EQ(f->usertext(i)->text(), totalen[i]);
    }
    for (int i : {0, 1}) {
        EXPECT_TRUE(f->okLabel(i)->isVisible());
        EXPECT_EQ(f->okLabel(i)->text(), QStringLiteral("OK !"));
        EXPECT_EQ(kleur(f->okLabel(i)), QColor(0, 0, 192));
    }
    EXPECT_EQ(f->okLabel(2)->text(), QStringLiteral("FOUT"));
    EXPECT_EQ(kleur(f->okLabel(2)), QColor(255, 0, 0));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
    EXPECT_FALSE(f->cmdDetails()->isEnabled());

    // Ticking the subtotals takes print and export away until the next run.
    f->chkSubtotalen()->click();
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
}

TEST_F(BalanceListScreen, PeriodsAndCostCentresAsTheFieldsChooseThem)
{
    kostenplaatsen({{1, QStringLiteral("Kerk")}, {2, QStringLiteral("Jeugdwerk")}, {3, QStringLiteral("Diaconie")}});
    // The account's own figures, 180,00 debit and 30,00 credit, differ on purpose from the 150,00
    // expected below. A run that took these instead of the selected postings would be noticed.
    rekening6("4000", "Kosten", {.lopendD = 18000, .lopendC = 3000});
    maandbudget("4000");
    mutatie("4000", 3, 5, 1, "00001", "20120301", "Bloemen", 10000, "D");
    mutatie("4000", 5, 5, 2, "00002", "20120501", "Koster", 5000, "D");
    mutatie("4000", 6, 5, 3, "00003", "20120601", "Jeugd", 3000, "C");
    auto f = open();
    f->usercheck(0)->click();
    typ(f->usertext(6), QStringLiteral("3"));
    typ(f->usertext(7), QStringLiteral("5"));
    uitvoeren(*f);
    // Periods 3 to 5 take in the postings of 100,00 and 50,00 and leave out the credit in period
    // 6. The budget column holds the monthly budgets of the same three periods.
    EXPECT_EQ(rij(*f, 0).mid(2), QStringList({"150,00", "0,00", "150,00", "0,00", "300,12", "0,00"}));
    // A period selection alone keeps the checks on the screen; cost centres take them away, as the
    // second half of the test shows.
    EXPECT_TRUE(f->okLabel(0)->isVisible());

    f->usercheck(0)->click(); // off again: the whole year
    // The first click replaces "integraal" with "Kerk", the second adds "Jeugdwerk". Code 3 stays
    // out, and with it the credit of 30,00, so the debit is again 100,00 + 50,00 = 150,00. No
    // budget is shown in this mode.
    klikKostenplaats(*f, 1);
    klikKostenplaats(*f, 2);
    uitvoeren(*f);
    EXPECT_EQ(rij(*f, 0).mid(2), QStringList({"150,00", "0,00", "150,00", "0,00", "0,00", "0,00"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f->okLabel(i)->isVisible());
    // The totals are still filled in although their checks are hidden.
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("150,00"));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
}

TEST_F(BalanceListScreen, SubtotalRowsInRedAndTheDrillDownIntoAnAccount)
{
    s.PositiesSubTelling = 2;
    rekening6("0100", "Inventaris", {.beginD = 50000});
    // A heading account: it does not appear as a line of its own in the list, but its name is used
    // for the subtotal of group 4.
    rekening6("4***", "Kosten", {});
    rekening6("4000", "Salarissen", {.lopendD = 10000});
    rekening6("4010", "Pensioen", {.lopendD = 10000});
    rekening6("4100", "Huur", {.lopendD = 10000});
    rekening6("5000", "Rente", {.lopendC = 80000});
    QString overdracht;
    int geopend = 0;
    // Takes the place of the details screen and notes the handover text during the call, because
    // it is expected to be empty afterwards.
    s.openers.insert(QStringLiteral("frmGrootboekDetails"), [&](Session& z, QWidget*) {
        overdracht = z.overdracht.FormOpdracht;
        ++geopend;
    });
    auto f = open();
    f->chkSubtotalen()->click();
    EXPECT_EQ(f->SubtotaalNiveau(), 2);
    uitvoeren(*f);
    // Subtotals follow from the inside out: accounts 4000 and 4010 share the one at row 9, 4100
    // has its own at row 13, and group 4 closes at row 15. Here a single blank line separates two
    // subtotals. A group with one account, such as 5000, still gets both levels, at rows 19 and
    // 21.
    EXPECT_EQ(kolom(*f, KolSbReknr),
              QStringList({"0100", "", "----->", "", "----->", "", "4000", "4010", "", "----->", "", "4100", "",
                           "----->", "", "----->", "", "5000", "", "----->", "", "----->"}));
    const QStringList oms = kolom(*f, KolSbOmschrijving);
    // "Sub: 4 Kosten" is 13 characters long, so 17 spaces bring it to the fixed width of 30.
    EXPECT_EQ(oms[15], QStringLiteral("Sub: 4 Kosten") + QString(17, u' '));
    EXPECT_EQ(f->lijstModel()->data(f->lijstModel()->index(15, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());

    bool menuGetoond = false;
    // Records that the menu was asked for; its entry is then checked through mnuDetail.
    f->toonMenu = [&](QMenu&, const QPoint&) { menuGetoond = true; };
    // Row 2 is a subtotal, so both the button and the menu entry must refuse it.
    klikRij(*f, 2);
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    QTest::mouseClick(f->lvwSaldibalans()->viewport(), Qt::RightButton, {}, rijPunt(*f, 2));
    EXPECT_TRUE(menuGetoond);
    EXPECT_FALSE(f->mnuDetail()->isEnabled());

    klikRij(*f, 0);
    ASSERT_TRUE(f->cmdDetails()->isEnabled());
    QTest::mouseClick(f->cmdDetails(), Qt::LeftButton);
    EXPECT_EQ(geopend, 1);
    EXPECT_EQ(overdracht, QStringLiteral("action:getmut:0100"));
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    // Row 6 is account 4000. The right click has to move the drill-down there from row 0, which
    // was clicked before.
    QTest::mouseClick(f->lvwSaldibalans()->viewport(), Qt::RightButton, {}, rijPunt(*f, 6));
    EXPECT_TRUE(f->mnuDetail()->isEnabled());
    f->mnuDetail()->trigger();
    EXPECT_EQ(overdracht, QStringLiteral("action:getmut:4000"));
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
}

// A run that fails ends with the module's message: nothing to print or export, no verdict.
TEST_F(BalanceListScreen, AFailingRunLeavesNothingToPrintAndNoVerdict)
{
    rekening6("1100", "Bank", {.lopendD = 100});
    auto f = open();
    // A successful run first, so that figures, buttons and verdicts exist and the checks below
    // show that the failure removes them.
    uitvoeren(*f);
    ASSERT_TRUE(f->cmdPrinten()->isEnabled());
    ASSERT_TRUE(f->okLabel(0)->isVisible());
    // Ticking the box makes the next run select by period, which is the column that is about to be
    // renamed.
    f->usercheck(0)->click();
    s.database().execute(QStringLiteral("ALTER TABLE GrootboekMutaties RENAME COLUMN Periode TO Weg"));
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module 'Saldibalans'\r\n"));
    uitvoeren(*f);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f->okLabel(i)->isVisible());
    // The totals are emptied, not set to 0,00, so no figure is left that could be taken for a
    // result.
    EXPECT_TRUE(f->usertext(10)->text().isEmpty());
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
}

TEST_F(BalanceListScreen, TheExportWritesWhatTheScreenShows)
{
    rekening6("1100", "Bank \"ING\"", {.lopendD = 10000});
    rekening6("2100", "Kapitaal; eigen", {.lopendC = 10000});
    rekening6("4000", "Kosten", {});
    // Gives the last pair of columns a nonzero amount, so the export covers all three pairs.
    budget("4000", 5000);
    auto f = open();
    uitvoeren(*f);
    const QString pad = adm.root() + QStringLiteral("saldibalans"); // no extension is added
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("De gegevens zijn met succes opgeslagen."));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
    const QByteArray b = leesBestand(pad);
    // The whole file is compared byte by byte: headings, three accounts, a blank line and the
    // totals. Every field is quoted, quotes inside a name are doubled, and each line ends with a
    // semicolon and "\r\n".
    EXPECT_EQ(b, QByteArray("\"Grootboekreknr.\";\"Omschrijving\";\"Proefbalans-debet\";\"Proefbalans-credit\";"
                            "\"Saldibalans-debet\";\"Saldibalans-credit\";\"Budget-debet\";\"Budget-credit\";\r\n"
                            "\"1100\";\"Bank \"\"ING\"\"\";\"100,00\";\"0,00\";\"100,00\";\"0,00\";\"0,00\";\"0,00\";\r\n"
                            "\"2100\";\"Kapitaal; eigen\";\"0,00\";\"100,00\";\"0,00\";\"100,00\";\"0,00\";\"0,00\";\r\n"
                            "\"4000\";\"Kosten\";\"0,00\";\"0,00\";\"0,00\";\"0,00\";\"50,00\";\"0,00\";\r\n"
                            "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\r\n"
                            "\"Totaal telling\";\"\";\"100,00\";\"100,00\";\"100,00\";\"100,00\";\"50,00\";\"0,00\";\r\n"));
    const std::vector<QStringList> terug = LeesRfc4180(VanAnsi(b));
    ASSERT_EQ(terug.size(), 6u);
    // Record 0 holds the headings, so screen row r is record r + 1. Cutting at eight fields drops
    // the empty one behind the closing semicolon.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(terug[std::size_t(r + 1)].mid(0, 8), rij(*f, r));

    // A read-only target: the error, no success, the earlier file whole.
    QFile::setPermissions(pad, QFileDevice::ReadOwner);
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n"));
    // With a changed total a new export would differ from the first, so equal bytes below prove
    // that the file was not rewritten.
    f->usertext(10)->setText(QStringLiteral("9,99"));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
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
