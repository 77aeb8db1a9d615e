// The account details screen driven through its widgets: the hand-over, the opening fill,
// the selections and their range checks, the condensed line with its context menu, the
// header sort, the document details of a row and a failing run.
#include "reports/DetailsFixture.h"
#include "common/Overdracht.h"
#include "reports/Periodevelden.h"

#include "reports/frmGrootboekDetails.h"
#include "platform/db/Database.h"
#include "support/Plankeuring.h"
#include "support/Stiltemeter.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using namespace reports;

// Opens the account details with a given hand-over text and works the list, its heads and the
// fields through simulated mouse and keyboard events. The hand-over is placed in the session
// before the form is constructed, because the constructor already reads it and fills the list.
// Clicks go to the viewports of the table and its header, and the field helpers process pending
// events so that focus checks have finished before a test looks at the result.
class LedgerDetailsScreen : public DetailsTest {
protected:
    std::unique_ptr<frmGrootboekDetails> open(const QString& opdracht)
    {
        s.overdracht.FormOpdracht = opdracht;
        auto f = std::make_unique<frmGrootboekDetails>(s);
        f->show();
        f->activateWindow();
        // Focus checks need an active window. EXPECT is used because a fatal ASSERT returns
        // without a value and does not compile in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    static QStringList kolom(const frmGrootboekDetails& f, int k)
    {
        QStringList l;
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, k);
        return l;
    }
    static QPoint midden(const frmGrootboekDetails& f, int rij)
    {
        QTableView* v = f.lvwRekeningDetail();
        // visualRect() is in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the table itself.
        return v->visualRect(v->model()->index(rij, 0)).center();
    }
    static void klikRij(frmGrootboekDetails& f, int rij, Qt::MouseButton knop = Qt::LeftButton)
    {
        QTest::mouseClick(f.lvwRekeningDetail()->viewport(), knop, {}, midden(f, rij));
    }
    static void klikKop(frmGrootboekDetails& f, int k)
    {
        QHeaderView* h = f.lvwRekeningDetail()->horizontalHeader();
        // The section position is taken relative to the viewport, so the click still hits the
        // right head when the list is scrolled sideways.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2));
    }
    static void klik(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void typ(QLineEdit* e, const QString& tekst)
    {
        // The Tab reason imitates arrival by keyboard, on which a line edit selects its whole
        // text. Events are processed before the first key, so that whatever the form does on entry
        // comes first.
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(e, tekst);
    }
    static void verlaat(QLineEdit* e)
    {
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        // The second round handles what the first one posted, such as a focus handed back after a
        // refusal.
        QApplication::processEvents();
    }
};

TEST_F(LedgerDetailsScreen, TheHandOverShowsTheAccountRunsOnceAndLeavesTheBareNumber)
{
    huur();
    auto f = open(QStringLiteral("action:getmut:4100"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->lblGrootboekrekening()->text(), QStringLiteral("Grootboekrekening: 4100   - HUUR"));
    QStringList koppen;
    for (int k = 0; k < f->lijstModel()->columnCount(); ++k)
        koppen << f->lijstModel()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koppen, QStringList({"Per.", "Dagbk.", "Kstpl.", "Boeknr.", "Boekdatum", "Omschrijving", "Debetbedrag",
                                   "Creditbedrag"}));
    // The width is given in twips and converted for this form, so the expectation holds at other
    // screen resolutions too.
    EXPECT_EQ(f->lvwRekeningDetail()->columnWidth(KolOmschrijving), common::TwipsNaarPixels(f.get(), 2500));
    // The run: booking-date order, cost-centre descriptions, the "X" line without amounts.
    EXPECT_EQ(kolom(*f, KolBoekdatum),
              QStringList({"1 jan 2012", "15 jan 2012", "5 mrt 2012", "10 mei 2012", "20 mei 2012"}));
    EXPECT_EQ(kolom(*f, KolKostenplaats), QStringList({"n/a", "n/a", "Kerk", "Jeugdwerk", "n/a"}));
    EXPECT_EQ(kolom(*f, KolDebet).at(2), QStringLiteral("1.234,50"));
    EXPECT_EQ(kolom(*f, KolDebet).at(3), QString());
    EXPECT_EQ(kolom(*f, KolCredit).at(3), QString());
    // After a run the opening balance carries its sign and the label beside it says "cr."; the
    // opening fill shows the same balance as 250,00.
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("-250,00"));
    EXPECT_EQ(f->dcLabel1()->text(), QStringLiteral("cr."));
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("1.334,50"));
    EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("275,00"));
    // Debit minus credit of the listed mutations: 1.334,50 - 275,00 = 1.059,50. The opening
    // balance of -250,00 is not part of it.
    EXPECT_EQ(f->usertext(8)->text(), QStringLiteral("1.059,50"));
    // Two debits and two credits against five listed lines: the line without amounts counts on
    // neither side.
    EXPECT_EQ(f->usertext(9)->text(), QStringLiteral("2"));
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("2"));
    EXPECT_EQ(f->progressBar()->value(), 100);
    // The run strips the prefix and leaves the account number, so the same text is no longer
    // recognised as a hand-over.
    EXPECT_EQ(s.overdracht.FormOpdracht, QStringLiteral("4100"));
    EXPECT_EQ(f->RekeningNr(), QStringLiteral("4100"));
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
}

TEST_F(LedgerDetailsScreen, WithoutAHandOverTheCurrentAccountIsShownByTheOpeningFill)
{
    huur();
    // Makes 4100 the current account, which the form falls back on when the session text is no
    // hand-over. The 1100 in that text must have no effect.
    opRekening(QStringLiteral("4100"));
    // The prefix in capitals is no hand-over.
    auto f = open(QStringLiteral("action:GETMUT:1100"));
    EXPECT_EQ(f->lblGrootboekrekening()->text(), QStringLiteral("Grootboekrekening: 4100   - HUUR"));
    // The opening fill shows cost-centre codes in stored order; the run shows descriptions in date
    // order. Code 02 is in row 0 here, while its description "Kerk" appears in row 2 after the
    // run.
    EXPECT_EQ(kolom(*f, KolKostenplaats), QStringList({"02", "n/a", "n/a", "03", "n/a"}));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("250,00"));
    EXPECT_EQ(s.overdracht.FormOpdracht, QStringLiteral("action:GETMUT:1100"));
    klikRij(*f, 0);
    // The button follows the row selection alone. Whether the row has a document to open is found
    // out only on pressing it, hence the message.
    ASSERT_TRUE(f->cmdDetails()->isEnabled());
    adm.ui.expectMessage(QStringLiteral("Er is geen specificatie beschikbaar voor deze regel."));
    klik(f->cmdDetails());
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags & ui::vbInformation, ui::vbInformation);
    // "Uitvoeren" then lists with tags and descriptions.
    klik(f->cmdExecute());
    EXPECT_EQ(kolom(*f, KolKostenplaats).at(2), QStringLiteral("Kerk"));
}

// The opening fill of an account lets the window paint while it reads, and leaves the bar as the
// window opens; with the hand-over only the selection run reads the account's mutations.
TEST_F(LedgerDetailsScreen, TheOpeningFillLetsTheWindowPaintAndTheHandOverReadsOnlyForItsRun)
{
    huur();
    opRekening(QStringLiteral("4100"));
    {
        // Started before the form, because the fill happens in the constructor and would otherwise
        // be over before anything is measured.
        Stiltemeter meter;
        frmGrootboekDetails f(s);
        EXPECT_GT(meter.beurten(), 0);
        EXPECT_EQ(f.lijstModel()->aantal(), 5);
        EXPECT_EQ(f.progressBar()->value(), 0);
        EXPECT_TRUE(f.cmdExecute()->isEnabled());
    }
    // Begins recording statements after the first form has gone, so only those of the hand-over
    // are examined.
    Plankeuring k(s.database().handle());
    s.overdracht.FormOpdracht = QStringLiteral("action:getmut:4100");
    frmGrootboekDetails f(s);
    EXPECT_EQ(kolom(f, KolKostenplaats), QStringList({"n/a", "n/a", "Kerk", "Jeugdwerk", "n/a"}));
    // The opening fill reads in rowid order, so a statement with that clause would mean the
    // mutations were read a second time, outside the selection run.
    for (const std::string& sql : k.statements())
        EXPECT_EQ(sql.find("ORDER BY rowid"), std::string::npos) << sql;
}

TEST_F(LedgerDetailsScreen, AnUnknownNumberShowsNothingAndNoJournalsStopTheSelections)
{
    huur();
    auto f = open(QStringLiteral("action:getmut:4711"));
    EXPECT_EQ(f->lijstModel()->aantal(), 0);
    EXPECT_EQ(f->lblGrootboekrekening()->text(), QString());
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    // An unknown account is not reported: the form opens empty with its buttons disabled.
    EXPECT_TRUE(adm.ui.shown().empty());
    // Destroys the first form before the journals are deleted, so it plays no part in what
    // follows.
    f.reset();

    s.database().execute(QStringLiteral("DELETE FROM Dagboek"));
    // Announced before the form opens, since the message appears during opening.
    adm.ui.expectMessage(QStringLiteral("De dagboekgegevens zijn niet ingevoerd...verwerking wordt gestopt."));
    auto g = open(QStringLiteral("action:getmut:4100"));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags & ui::vbExclamation, ui::vbExclamation);
    // The hand-over still runs, but the head line stays empty.
    EXPECT_EQ(g->lblGrootboekrekening()->text(), QString());
    // Missing journals disable the selections and the buttons, but the mutations of the account
    // are still listed.
    EXPECT_EQ(g->lijstModel()->aantal(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(g->usercheck(i)->isEnabled());
    EXPECT_FALSE(g->cmdExecute()->isEnabled());
    EXPECT_FALSE(g->cmdPrinten()->isEnabled());
    EXPECT_FALSE(g->usertext(8)->isEnabled());
}

TEST_F(LedgerDetailsScreen, TheSelectionsAreSwitchedByTheirBoxesAndTheRangesCheckedOnLeaving)
{
    huur();
    auto f = open(QStringLiteral("action:getmut:4100"));
    EXPECT_FALSE(f->usertext(1)->isEnabled());
    klik(f->usercheck(1));
    ASSERT_TRUE(f->usertext(1)->isEnabled());
    // "vanaf" 3 left while "t/m" is empty: "t/m" becomes 3.
    typ(f->usertext(1), QStringLiteral("3x"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("3")); // the field takes digits only
    verlaat(f->usertext(1));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("3"));
    // "vanaf" 5 and "t/m" 2: refused on leaving "t/m", which is emptied and keeps the focus.
    f->usertext(1)->clear();
    typ(f->usertext(1), QStringLiteral("5"));
    f->usertext(2)->clear();
    typ(f->usertext(2), QStringLiteral("2"));
    // 5 to 2 runs backwards. The check happens on leaving the field, so the message has to be
    // announced before the Tab key.
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    verlaat(f->usertext(2));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, s.MeldingTitel);
    EXPECT_EQ(f->usertext(2)->text(), QString());
    EXPECT_TRUE(f->usertext(2)->hasFocus());
    // Periods 3 to 5.
    f->usertext(1)->setText(QStringLiteral("3"));
    // Field 2 still has the focus after the refusal, so pressing the button leaves it and its
    // check now sees 3 to 5, which is in order.
    f->usertext(2)->setText(QStringLiteral("5"));
    klik(f->cmdExecute());
    EXPECT_EQ(kolom(*f, KolBoekstuk), QStringList({"00012", "00020", "00021"}));
    // The journal selection without a chosen entry lists nothing.
    klik(f->usercheck(2));
    EXPECT_EQ(f->usercombo(1)->currentIndex(), -1);
    EXPECT_EQ(f->usercombo(1)->itemText(1), QStringLiteral("12 - Bank"));
    klik(f->cmdExecute());
    EXPECT_EQ(f->lijstModel()->aantal(), 0);
    // An empty result also resets the totals and counts; figures from the previous run must not
    // stay beside an empty list.
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->usertext(9)->text(), QStringLiteral("0"));
    f->usercombo(1)->setCurrentIndex(1);
    klik(f->cmdExecute());
    // Both selections apply together: of the three documents in periods 3 to 5, 00021 drops out
    // because it is not in journal 12.
    EXPECT_EQ(kolom(*f, KolBoekstuk), QStringList({"00012", "00020"}));
    // Unticking empties the range and lets every period through again.
    klik(f->usercheck(1));
    EXPECT_EQ(f->usertext(1)->text(), QString());
    EXPECT_FALSE(f->usertext(1)->isEnabled());
    klik(f->usercheck(2));
    klik(f->cmdExecute());
    // With both boxes cleared the five mutations are back, so neither the old range nor the chosen
    // journal still works in the background.
    EXPECT_EQ(f->lijstModel()->aantal(), 5);
    // The cost-centre list holds the centres in use with their codes.
    EXPECT_EQ(f->usercombo(0)->count(), 2);
    EXPECT_EQ(f->usercombo(0)->itemData(0).toInt(), 2);
}

TEST_F(LedgerDetailsScreen, ThePeriodRangeTakesOnlyThePeriodsOfTheYear)
{
    huur();
    auto f = open(QStringLiteral("action:getmut:4100"));
    klik(f->usercheck(1));
    QLineEdit* van = f->usertext(1);
    QLineEdit* tm = f->usertext(2);
    ControleerPeriodebereik(adm.ui, van, tm);
    // Pressing "&Uitvoeren" leaves the field too: a refused period runs nothing.
    van->setText(QStringLiteral("3"));
    tm->setText(QStringLiteral("5"));
    klik(f->cmdExecute());
    // Fixes the starting point: three rows in periods 3 to 5. The refused run must leave exactly
    // these, whereas a run without the range would list five.
    ASSERT_EQ(f->lijstModel()->aantal(), 3);
    ControleerUitvoerenWeigertPeriode(adm.ui, van, f->cmdExecute(), "20");
    EXPECT_EQ(f->lijstModel()->aantal(), 3);
    ControleerAfvinkenLeegtBereik(f->usercheck(1), van);
}

TEST_F(LedgerDetailsScreen, ACondensedAccountShowsOneLineWhoseMenuEntryIsDisabled)
{
    huur();
    // The last argument makes the account condensed, so its two mutations are shown as a single
    // line.
    rekening(QStringLiteral("8000"), QStringLiteral("Collecten"), 0, 0, true);
    mutatie("8000", 1, 5, -1, "00040", "20120108", "Collecte", 4000, "C");
    mutatie("8000", 2, 5, -1, "00041", "20120215", "Collecte", 6000, "C");
    auto f = open(QStringLiteral("action:getmut:8000"));
    ASSERT_EQ(f->lijstModel()->aantal(), 1);
    EXPECT_EQ(kolom(*f, KolOmschrijving), QStringList{"Overzicht mutaties verdicht"});
    EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("100,00"));
    // The count and the total come from the mutations behind the line, not from the line: two
    // credits, 40,00 + 60,00 = 100,00.
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("2"));
    int getoond = 0;
    // Receives the menu the form is about to offer, so that the test can count how often that
    // happens and look at the entry's state afterwards.
    f->toonMenu = [&](QMenu& m, const QPoint&) {
        ++getoond;
        EXPECT_EQ(m.objectName(), QStringLiteral("mnuDetails"));
    };
    klikRij(*f, 0);
    klikRij(*f, 0, Qt::RightButton);
    // One left and one right click give one menu: the left click only selects the row.
    EXPECT_EQ(getoond, 1);
    EXPECT_FALSE(f->mnuDetail()->isEnabled());
    adm.ui.expectMessage(QStringLiteral("Er is geen specificatie beschikbaar voor deze regel."));
    // The button stays usable where the menu entry is disabled, and answers with a message instead
    // of opening a document.
    klik(f->cmdDetails());
    EXPECT_TRUE(adm.ui.allShown());

    // A period-0 line of another account also disables the entry; a period-3 line enables it.
    auto g = open(QStringLiteral("action:getmut:4100"));
    g->toonMenu = [&](QMenu&, const QPoint&) { ++getoond; };
    klikRij(*g, 0);
    klikRij(*g, 0, Qt::RightButton);
    EXPECT_FALSE(g->mnuDetail()->isEnabled());
    klikRij(*g, 2);
    klikRij(*g, 2, Qt::RightButton);
    EXPECT_TRUE(g->mnuDetail()->isEnabled());
    // The counter runs on across both forms: one menu from the condensed account and two from
    // 4100.
    EXPECT_EQ(getoond, 3);
}

TEST_F(LedgerDetailsScreen, TwoClicksOnAHeadGiveTheTwoTextOrders)
{
    huur();
    // A number without leading zeros separates text order from numeric order: as text "9" comes
    // after "00021", as a number it would stand between 00003 and 00012.
    mutatie("4100", 6, 5, -1, "9", "20120601", "Zonder voorloopnullen", 100, "D");
    auto f = open(QStringLiteral("action:getmut:4100"));
    klikKop(*f, KolBoekstuk);
    const QStringList op{"00001", "00003", "00012", "00020", "00021", "9"};
    EXPECT_EQ(kolom(*f, KolBoekstuk), op);
    klikKop(*f, KolBoekstuk);
    QStringList neer = op;
    // Descending is the exact reverse here because the document numbers are unique; rows with
    // equal texts would not have to swap places.
    std::reverse(neer.begin(), neer.end());
    EXPECT_EQ(kolom(*f, KolBoekstuk), neer);
}

TEST_F(LedgerDetailsScreen, ADoubleClickOpensTheRowsDocumentAndTheAccountStaysTheSame)
{
    huur();
    QStringList geopend;
    // Notes the document number while the details are open. The form empties the hand-over text
    // once they have returned, so it could not be read afterwards.
    s.openers.insert(QStringLiteral("frmBoekstukDetails"), [&](Session& ss, QWidget*) {
        geopend << ss.overdracht.DialoogContext;
        ss.RekeningSchema().moveFirst(); // the details move the shared cursor
    });
    auto f = open(QStringLiteral("action:getmut:4100"));
    klikRij(*f, 2);
    QTest::mouseDClick(f->lvwRekeningDetail()->viewport(), Qt::LeftButton, {}, midden(*f, 2));
    EXPECT_EQ(geopend, QStringList{QStringLiteral("00012")});
    EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
    EXPECT_TRUE(f->cmdDetails()->isEnabled());
    // The shared account cursor now stands on another record. The form has to go by the account it
    // holds itself, or this run would list the mutations of the wrong one.
    klik(f->cmdExecute());
    EXPECT_EQ(kolom(*f, KolOmschrijving).at(2), QStringLiteral("Huur maart"));
    EXPECT_EQ(f->lijstModel()->aantal(), 5);
    // The context menu's entry does the same.
    klikRij(*f, 1);
    // A disabled action ignores trigger(), so this also shows that selecting row 1 has enabled the
    // entry without the menu being opened first.
    f->mnuDetail()->trigger();
    EXPECT_EQ(geopend.last(), QStringLiteral("00003"));
}

TEST_F(LedgerDetailsScreen, AFailingRunShowsTheUnexpectedFailureAndKeepsWhatTheFormHad)
{
    huur();
    auto f = open(QStringLiteral("action:getmut:4100"));
    // Done after the opening run has filled the list, so the next run fails on a form that already
    // shows a result.
    s.database().execute(QStringLiteral("ALTER TABLE GrootboekMutaties RENAME TO Weg"));
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module GrootboekDetails: "
                                        "'cmdExecute_Click'"));
    klik(f->cmdExecute());
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(adm.ui.lastShown().text.contains(QStringLiteral("Sluit dit onderdeel af en herstart het weer.")));
    EXPECT_TRUE(f->isVisible());
    // The five rows and the debit total still come from the opening run. A run that fails must not
    // have cleared them beforehand, or the user would be left with an empty list or totals that do
    // not belong to it.
    EXPECT_EQ(f->lijstModel()->aantal(), 5);
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("1.334,50"));
}

} // namespace
} // namespace tv::test
