// The final balance screen driven through its widgets: the opening with its main grouping
// copy, the option rules, the cost-centre list, the run with its warning and boxes, the
// drill-down in each presentation, the hand-over to the print dialog and the export.
#include "reports/EindbalansFixture.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"

#include "common/Ansi.h"
#include "printing/frmPrintManager.h"
#include "reports/VerslagEindbalansRapport.h"
#include "reports/frmVerslagEindbalans.h"
#include "support/DatabaseDump.h"
#include "support/LeesBestand.h"
#include "support/PaginaDump.h"
#include "support/Vensterkeuring.h"
#include "support/Verdichtingskeuring.h"
#include "support/Gevonden.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <gmock/gmock.h>

using namespace tv::reports;

namespace tv::test {
namespace {

// Fixture for the screen tests. It adds no state: the form under test is passed to the helpers,
// while the session s and the administration adm come from the base class. The helpers click
// through the widgets' viewports and read results back from the model or the database.
class BalanceSheetScreen : public BalanceSheetTest {
protected:
    // Seed the chart, groupings and cost centres before calling this, because opening the form
    // already reads them and copies the main groupings. The caller owns the form, and it is
    // destroyed with the returned pointer.
    std::unique_ptr<frmVerslagEindbalans> open()
    {
        auto f = std::make_unique<frmVerslagEindbalans>(s);
        f->show();
        return f;
    }
    // rij is the position in the list, not the number of the cost centre: with "integraal" on row
    // 0 and centres 1 and 3 below it, row 2 is centre 3. The click goes to the viewport because
    // visualItemRect gives viewport coordinates.
    void klikKostenplaats(frmVerslagEindbalans& f, int rij)
    {
        QListWidget* l = f.listKostenplaats(0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(rij)).center());
    }
    // Walks the rows from top to bottom, so the texts come back in list order whatever the order
    // of the clicks.
    QStringList geselecteerd(frmVerslagEindbalans& f)
    {
        QStringList t;
        for (int i = 0; i < f.listKostenplaats(0)->count(); ++i)
            if (f.listKostenplaats(0)->item(i)->isSelected())
                t << f.listKostenplaats(0)->item(i)->text();
        return t;
    }
    QPoint rijPunt(frmVerslagEindbalans& f, int rij)
    {
        QTableView* v = f.lvwEindbalans();
        // Scroll first: visualRect answers for the current scroll position, and a row outside the
        // visible part would give a point that a click on the viewport cannot hit.
        v->scrollTo(f.lijstModel()->index(rij, 0));
        return v->visualRect(f.lijstModel()->index(rij, 0)).center();
    }
    void klikRij(frmVerslagEindbalans& f, int rij)
    {
        QTest::mouseClick(f.lvwEindbalans()->viewport(), Qt::LeftButton, {}, rijPunt(f, rij));
    }
    void dubbelKlikRij(frmVerslagEindbalans& f, int rij)
    {
        const QPoint p = rijPunt(f, rij);
        // The single click comes first because a Qt item view accepts a double click on the index
        // that was pressed before it; otherwise it may treat the double click as a mere press.
        QTest::mouseClick(f.lvwEindbalans()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f.lvwEindbalans()->viewport(), Qt::LeftButton, {}, p);
    }
    // Reads the model rather than the painted table, so rows scrolled out of sight are included. k
    // counts from 0.
    QStringList kolom(frmVerslagEindbalans& f, int k)
    {
        QStringList l;
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, k);
        return l;
    }
    QStringList koppen(frmVerslagEindbalans& f)
    {
        QStringList l;
        for (const auto& k : f.lijstModel()->kolommen())
            l << k.kop;
        return l;
    }
    int hoofdVan(const QString& nr)
    {
        // Asks the database itself, so it shows what was really stored and not what a screen
        // holds. An unknown account gives -99, which cannot be mistaken for the grouping numbers
        // used in these tests.
        auto q = s.database().query(QStringLiteral("SELECT Hoofdverdichting FROM RekeningSchema WHERE GrootboekReknr = ?"), {nr});
        return q.next() ? int(q.integer(0)) : -99;
    }
    void uitvoeren(frmVerslagEindbalans& f) { QTest::mouseClick(f.cmdExecute(), Qt::LeftButton); }
    // A small book: two groupings, accounts of each kind, a budget.
    void boek()
    {
        groeperingen();
        // This masked number does not come back as a row of its own: runs on this book list the
        // four accounts below.
        Administratie(s).rekening("1***", "Activa");
        // Amounts are in cents, so 150000 is shown as 1.500,00. The fifth and sixth arguments end
        // up under the balance's debit and credit, the seventh and eighth under those of profit
        // and loss.
        rek("1000", "Inventaris", 0, 10, 150000);
        rek("1100", "Bank", 0, 11, 0, 50000);
        rek("4000", "Salarissen", 1, 40, 0, 0, 120000);
        rek("4100", "Huur", 1, 41, 0, 0, 0, 20000);
        // Appears as 1.000,00 in the budget debit column, on the row of 4000.
        budget("4000", 100000);
    }
};

TEST_F(BalanceSheetScreen, OpensOnIntegraalCopiesTheMainGroupingsAndRemovesTheWorkFile)
{
    // The gap between 1 and 3 makes list positions and cost-centre numbers differ, so a mix-up of
    // the two would show.
    kostenplaatsen({{1, QStringLiteral("Kerk")}, {3, QStringLiteral("Jeugdwerk")}});
    groeperingen();
    // Both accounts start with main grouping 7. Opening must change 1000 to 1 by way of its
    // subgrouping 10, while 1200 with subgrouping 99 keeps its 7.
    Administratie(s).rekening("1000", "Inventaris", {.hoofd = 7, .sub = 10}).rekening("1200", "Zwerver", {.hoofd = 7, .sub = 99});
    // A leftover work file, with its name in capitals. The check further down ignores case, so it
    // finds the file under either spelling.
    QFile werk(s.DataPad + QStringLiteral("BALANS.DAT"));
    ASSERT_TRUE(werk.open(QIODevice::WriteOnly));
    werk.write("oud");
    werk.close();

    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(gevonden<QLabel>(f, QStringLiteral("Label25"))->text(), QStringLiteral("Balans en Verlies- en Winstrekening"));
    ASSERT_EQ(f->listKostenplaats(0)->count(), 3);
    EXPECT_EQ(f->listKostenplaats(0)->item(0)->text(), QStringLiteral("integraal"));
    EXPECT_EQ(f->listKostenplaats(0)->item(1)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(f->listKostenplaats(0)->item(2)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(geselecteerd(*f), QStringList{"integraal"});
    // The argument is a cost-centre number, not a row; 0 stands for "integraal".
    EXPECT_TRUE(f->IsKostenplaatsGeselecteerd(0));
    for (QPushButton* b : {f->cmdPrinten(), f->cmdExporteren(), f->cmdDetails()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->chkHoofdSub()->isEnabled());
    EXPECT_FALSE(f->chkUitgebreid()->isEnabled());
    EXPECT_FALSE(f->HoofdSub());
    // The runs of spaces are part of the expected text: they set the three titles over the three
    // debit and credit pairs of the list.
    EXPECT_EQ(f->bandkop()->text(), QString(74, u' ') + "- EINDBALANS -" + QString(27, u' ') + "- VERLIES/WINST -"
                                        + QString(22, u' ') + "- BUDGETGEGEVENS -");
    EXPECT_EQ(koppen(*f), QStringList({"Reknr.", "Omschrijving", "Debet", "Credit", "Debet", "Credit", "Debet", "Credit"}));
    // The buttons in their column, in order.
    const QList<QPushButton*> knoppen{f->cmdExecute(), f->cmdDetails(), f->cmdPrinten(), f->cmdExporteren(), f->cmdClose()};
    const QStringList teksten{"&Uitvoeren", "Details...", "Af&drukken", "&Exporteren", "&Sluiten"};
    for (int i = 0; i < knoppen.size(); ++i) {
        EXPECT_EQ(knoppen[i]->text(), teksten[i]);
        if (i > 0) {
            // A strictly larger y proves that a button lies below the one before it; two at the
            // same height would fail.
            EXPECT_LT(knoppen[i - 1]->y(), knoppen[i]->y());
        }
    }
    EXPECT_EQ(hoofdVan("1000"), 1);
    EXPECT_EQ(hoofdVan("1200"), 7);
    EXPECT_THAT(RekeningenNietVolgensSubverdichting(s.database()), ::testing::IsEmpty());
    EXPECT_TRUE(QDir(s.DataPad).entryList({QStringLiteral("*.dat")}, QDir::Files).filter(QStringLiteral("alans"),
                                                                                          Qt::CaseInsensitive)
                    .isEmpty());

    // "integraal" gives way to a cost centre, and everything deselected stays so.
    klikKostenplaats(*f, 2);
    EXPECT_EQ(geselecteerd(*f), QStringList{"Jeugdwerk"});
    EXPECT_FALSE(f->IsKostenplaatsGeselecteerd(0));
    EXPECT_TRUE(f->IsKostenplaatsGeselecteerd(3));
    // With a cost centre selected, a click on "integraal" changes nothing. Clicking the centre
    // itself again then empties the selection, and "integraal" does not come back by itself.
    klikKostenplaats(*f, 0);
    EXPECT_EQ(geselecteerd(*f), QStringList{"Jeugdwerk"});
    klikKostenplaats(*f, 2);
    EXPECT_TRUE(geselecteerd(*f).isEmpty());
}

TEST_F(BalanceSheetScreen, WithoutGroupingsOrAccountsTheirOptionsAreOff)
{
    // A main grouping is added here but no subgrouping, so the grouped presentation is not offered
    // and the account keeps its 5.
    Administratie(s).hoofdverdichting(1, QStringLiteral("Activa")).rekening("1000", "Inventaris", {.hoofd = 5, .sub = 10});
    {
        auto f = open();
        EXPECT_FALSE(f->chkHoofdSub()->isEnabled());
        EXPECT_FALSE(f->chkUitgebreid()->isEnabled());
        EXPECT_TRUE(f->chkSubtotalen()->isEnabled());
        EXPECT_TRUE(f->cmdExecute()->isEnabled());
        EXPECT_EQ(hoofdVan("1000"), 5);
    }
    // The first form is gone by now, closed with its block. A new one is needed to see the effect
    // of the empty chart on the options set at opening.
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    auto f = open();
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->chkSubtotalen()->isEnabled());
    EXPECT_FALSE(f->chkHoofdSub()->isEnabled());
    EXPECT_TRUE(f->listKostenplaats(0)->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
}

// A write that fails inside the main grouping copy is shown, leaves every account as it was,
// and the screen opens all the same.
TEST_F(BalanceSheetScreen, AFailedMainGroupingCopyIsShownLeavesTheChartAndTheScreenOpens)
{
    groeperingen();
    Administratie(s).rekening("1000", "Inventaris", {.hoofd = 7, .sub = 10}).rekening("4000", "Salarissen", {.hoofd = 7, .sub = 40});
    // Taken after the seeding and before the hook, so the later comparison covers whatever opening
    // the screen might have changed.
    const QString voor = dumpDatabase(s.database());
    // From here on a write to the database throws. The hook must follow the seeding, which would
    // fail on it as well.
    s.database().setWriteHook([](const QString&) {
        throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    // Announced before the form is opened, because the message appears during the opening.
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module VerslagEindbalans: 'Form_Load'"));
    {
        auto f = open();
        EXPECT_TRUE(f->cmdExecute()->isEnabled());
        EXPECT_TRUE(f->chkHoofdSub()->isEnabled());
    }
    // Without the hook the next opening can write again, which shows that the failed copy is made
    // good the next time.
    s.database().setWriteHook({});
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    // The returned form is destroyed at the end of this statement. What remains is the copy in the
    // database, where 4000 has gone from 7 to 4.
    open();
    EXPECT_EQ(hoofdVan("4000"), 4);
    EXPECT_THAT(RekeningenNietVolgensSubverdichting(s.database()), ::testing::IsEmpty());
}

TEST_F(BalanceSheetScreen, TheOptionRulesKeepThePresentationsApartAndTakePrintAndExportAway)
{
    kostenplaatsen({{2, QStringLiteral("Kerk")}});
    boek();
    auto f = open();
    uitvoeren(*f);
    // The starting point for the rules below: without a run the button would be off anyway, and
    // seeing it off after a click would prove nothing.
    ASSERT_TRUE(f->cmdPrinten()->isEnabled());

    f->chkSubtotalen()->click();
    // With the box on, the value here is 2; with it off it is 0. Tests that set PositiesSubTelling
    // to 1 get their subtotals on the first digit instead.
    EXPECT_EQ(f->SubTelling(), 2);
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
    uitvoeren(*f);
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());

    // Selects the cost centre Kerk, so that the fall back to "integraal" on choosing the grouped
    // presentation is a visible change.
    klikKostenplaats(*f, 1);
    f->chkHoofdSub()->click();
    EXPECT_TRUE(f->HoofdSub());
    EXPECT_FALSE(f->chkSubtotalen()->isChecked());
    EXPECT_EQ(f->SubTelling(), 0);
    EXPECT_TRUE(f->chkUitgebreid()->isEnabled());
    EXPECT_FALSE(f->chkUitgebreid()->isChecked());
    EXPECT_EQ(geselecteerd(*f), QStringList{"integraal"});
    EXPECT_FALSE(f->listKostenplaats(0)->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());

    // Another run switches export on again, so that the click on the extended box has something to
    // take away.
    uitvoeren(*f);
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
    f->chkUitgebreid()->click();
    EXPECT_TRUE(f->Uitgebreid());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());

    // Subtotals again: both grouped boxes off, the extended one disabled, the list back.
    f->chkSubtotalen()->click();
    EXPECT_FALSE(f->chkHoofdSub()->isChecked());
    EXPECT_FALSE(f->HoofdSub());
    EXPECT_FALSE(f->chkUitgebreid()->isChecked());
    EXPECT_FALSE(f->chkUitgebreid()->isEnabled());
    EXPECT_FALSE(f->Uitgebreid());
    EXPECT_TRUE(f->listKostenplaats(0)->isEnabled());

    // The other way out: clearing the grouped box itself also clears and disables the extended one
    // and releases the cost-centre list.
    f->chkHoofdSub()->click();
    f->chkUitgebreid()->click();
    f->chkHoofdSub()->click();
    EXPECT_FALSE(f->chkUitgebreid()->isChecked());
    EXPECT_FALSE(f->chkUitgebreid()->isEnabled());
    EXPECT_FALSE(f->Uitgebreid());
    EXPECT_TRUE(f->listKostenplaats(0)->isEnabled());
}

TEST_F(BalanceSheetScreen, ARunWarnsOfPendingInvoicesAndFillsTheListAndTheBoxes)
{
    boek();
    factuurmutatie();
    auto f = open();
    // Must be registered before the run, which raises the warning and still goes on to fill the
    // list.
    adm.ui.expectMessage(QStringLiteral("De gepresenteerde gegevens zullen onbetrouwbaar zijn!\r\n"
                                        "Er zijn nog factuurmutaties aanwezig die verwerkt dienen te worden!"));
    uitvoeren(*f);
    // An assertion that stops the test, since the lines below read the last message shown.
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Tresvana"));
    EXPECT_EQ(kolom(*f, 0), QStringList({"1000", "1100", "4000", "4100"}));
    EXPECT_EQ(kolom(*f, 6), QStringList({"0,00", "0,00", "1.000,00", "0,00"}));
    const QStringList boxen{"1.500,00", "500,00", "1.200,00", "200,00", "1.000,00", "1.000,00"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->usertext(i)->text(), boxen[i]) << i;
    // Boxes 10 to 15 follow the amount columns 2 to 7 and hold their totals: 1.500,00 from 1000,
    // 500,00 from 1100, 1.200,00 from 4000, 200,00 from 4100, then the budget of 1.000,00 and no
    // budget credit.
    const QStringList totalen{"1.500,00", "500,00", "1.200,00", "200,00", "1.000,00", "0,00"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->usertext(10 + i)->text(), totalen[i]) << i;
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
    // A run alone does not enable the details; a row with an account must be chosen first.
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
}

// After a run the accounts' descriptions stand whole in the list, plain and extended.
TEST_F(BalanceSheetScreen, AfterARunTheDescriptionsStandWholeInTheList)
{
    boek();
    rek("4200", "Onderhoud orgel en klokken", 1, 41, 0, 0, 30000);
    rek("4300", "Bijdragen aan de classis en het landelijk werk", 1, 41, 0, 0, 12000);
    auto f = open();
    uitvoeren(*f);
    ASSERT_EQ(kolom(*f, 1).last(), QStringLiteral("Bijdragen aan de classis en het landelijk werk"));
    // KeurVenster returns its findings as texts. Reporting them one by one without stopping shows
    // the full set in a single run.
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    // The extended list has two grouping columns in front, which moves the description to the
    // fourth column, so the widths are judged anew.
    f->chkHoofdSub()->click();
    f->chkUitgebreid()->click();
    uitvoeren(*f);
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << "extended: " << fout.toStdString();
}

TEST_F(BalanceSheetScreen, TheDrillDownTakesTheAccountOfTheRowInEachPresentation)
{
    // Subtotals on one position group the accounts by their first digit: 1000 and 1100 together,
    // 4000 and 4100 together.
    s.PositiesSubTelling = 1;
    boek();
    QStringList overdracht;
    // Stands in for the details window and notes the instruction at the moment of the call.
    // Reading it afterwards would be too late, because the screen has emptied it by then.
    s.openers.insert(QStringLiteral("frmGrootboekDetails"), [&](Session& z, QWidget*) { overdracht << z.overdracht.FormOpdracht; });
    auto f = open();
    f->chkSubtotalen()->click();
    uitvoeren(*f);
    // A group is closed by three rows without an account: a blank, the red arrow row with the
    // subtotal mark, and another blank. The first arrow is therefore on row 3.
    ASSERT_EQ(kolom(*f, 0), QStringList({"1000", "1100", "", "----->", "", "4000", "4100", "", "----->", ""}));
    EXPECT_EQ(f->lijstModel()->data(f->lijstModel()->index(3, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    bool menuGetoond = false;
    // Takes the place of showing the menu, so the test can inspect mnuDetail without a popup
    // waiting for input.
    f->toonMenu = [&](QMenu&, const QPoint&) { menuGetoond = true; };
    klikRij(*f, 3);
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    QTest::mouseClick(f->lvwEindbalans()->viewport(), Qt::RightButton, {}, rijPunt(*f, 3));
    EXPECT_TRUE(menuGetoond);
    EXPECT_FALSE(f->mnuDetail()->isEnabled());
    // Row 2 is a blank row; a double click there must hand over nothing.
    dubbelKlikRij(*f, 2);
    EXPECT_TRUE(overdracht.isEmpty());
    klikRij(*f, 1);
    EXPECT_TRUE(f->cmdDetails()->isEnabled());
    QTest::mouseClick(f->cmdDetails(), Qt::LeftButton);
    EXPECT_EQ(overdracht, QStringList{"action:getmut:1100"});
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());

    // Extended: the account stands in the third column; a heading row has none.
    f->chkHoofdSub()->click();
    f->chkUitgebreid()->click();
    uitvoeren(*f);
    EXPECT_EQ(koppen(*f).mid(0, 4), QStringList({"Hoofdverdichting", "Subverdichting", "Grbnr.", "Omschrijving"}));
    ASSERT_EQ(kolom(*f, 0).first(), QStringLiteral("ACTIVA"));
    klikRij(*f, 0);
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    // Row 0 is the heading, so rows 1 and 2 are accounts 1000 and 1100.
    dubbelKlikRij(*f, 2);
    EXPECT_EQ(overdracht.last(), QStringLiteral("action:getmut:1100"));
    // The right click also moves the choice to row 1: the menu item hands over 1000, not the 1100
    // of the double click before it.
    QTest::mouseClick(f->lvwEindbalans()->viewport(), Qt::RightButton, {}, rijPunt(*f, 1));
    EXPECT_TRUE(f->mnuDetail()->isEnabled());
    f->mnuDetail()->trigger();
    EXPECT_EQ(overdracht.last(), QStringLiteral("action:getmut:1000"));
    // The run wrote the work file: one record per listed account.
    EXPECT_EQ(leesBestand(BalansDatPad(s)).size(), 4 * BalansRecordLengte);

    // Grouped: the grouping rows have no account.
    f->chkUitgebreid()->click();
    uitvoeren(*f);
    EXPECT_EQ(koppen(*f).first(), QStringLiteral("Hoofd/subverd."));
    klikRij(*f, 1);
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
}

// A work file that cannot be written is told; the list, which does not depend on it, stands.
TEST_F(BalanceSheetScreen, AWorkFileThatCannotBeWrittenIsToldAndTheListStands)
{
    boek();
    auto f = open();
    // A directory under the work file's name blocks the writing. It is made after the screen has
    // opened, since opening clears away an old work file.
    ASSERT_TRUE(QDir(s.DataPad).mkdir(QStringLiteral("Balans.dat")));
    // The extended presentation is chosen because its run is the one that writes the work file.
    f->chkHoofdSub()->click();
    f->chkUitgebreid()->click();
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module 'VerzamelGegevensUitgebreid'"));
    uitvoeren(*f);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    // The account number is in the third column here, and mid(1, 2) skips the heading row.
    EXPECT_EQ(kolom(*f, 2).mid(1, 2), QStringList({"1000", "1100"}));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
}

TEST_F(BalanceSheetScreen, ThePrintButtonOffersTheTwoLayouts)
{
    boek();
    auto f = open();
    uitvoeren(*f);
    QStringList layouts;
    // Replaces the showing of the dialog. The context and the list of layouts are looked at inside
    // the call, while the dialog exists.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("verslageindbalans"));
        for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
            layouts << d.lstAfdrukken()->item(i)->text();
    };
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_EQ(layouts, QStringList({"Eindbalans", "Eindbalans [Landscape]"}));
    // The choices are numbered from 1, and the slot after the last layout stays empty.
    EXPECT_EQ(s.venster.PrintKeuzes[1], QStringLiteral("Eindbalans"));
    EXPECT_EQ(s.venster.PrintKeuzes[2], QStringLiteral("Eindbalans [Landscape]"));
    EXPECT_TRUE(s.venster.PrintKeuzes[3].isEmpty());
    // The print reads the list of the run.
    EXPECT_EQ(f->rapport().lijst.rijen.size(), 4u);
}

// The export file of each presentation, byte for byte, against files read by hand.
TEST_F(BalanceSheetScreen, TheExportWritesWhatTheScreenShows)
{
    s.PositiesSubTelling = 1;
    boek();
    // Quotation marks and a semicolon in the description put the quoting of the export to the
    // test, as both have a meaning of their own in a CSV file.
    Administratie(s).rekening("4200", "Kosten \"diversen\"; overig", {.soort = 1, .sub = 41, .lopendD = euro(5)});
    auto f = open();
    struct Geval {
        std::function<void()> zet;
        const char* naam;
    };
    // The order matters, because the cases share one form and build on each other: the grouped box
    // switches the subtotals off, and the extended box needs the grouped one to be on.
    const std::vector<Geval> gevallen{
        {[&] { f->chkSubtotalen()->click(); }, "eindbalans_plat.csv"},
        {[&] { f->chkHoofdSub()->click(); }, "eindbalans_gegroepeerd.csv"},
        {[&] { f->chkUitgebreid()->click(); }, "eindbalans_uitgebreid.csv"},
    };
    for (const Geval& g : gevallen) {
        g.zet();
        uitvoeren(*f);
        // "eindbalans_plat.csv" loses its last four characters, so the answer is a path ending in
        // "eindbalans_plat", and the file is read back under exactly that name.
        const QString pad = adm.root() + QString::fromUtf8(g.naam).chopped(4); // no extension is added
        adm.ui.answerFile(pad);
        QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
        // A successful export switches its button off; the run at the start of the next case
        // brings it back.
        EXPECT_FALSE(f->cmdExporteren()->isEnabled()) << g.naam;
        const QByteArray b = leesBestand(pad);
        EXPECT_TRUE(KomtOvereenMetGoldenBestand(b, QString::fromUtf8(g.naam))) << g.naam;
    }

    // Cancelling, or a name of blanks, writes nothing and gives the button back.
    uitvoeren(*f);
    const QString pad = adm.root() + QStringLiteral("eindbalans_uitgebreid");
    const QByteArray eerder = leesBestand(pad);
    for (const QString& antwoord : {QString(), QStringLiteral("   ")}) {
        adm.ui.answerFile(antwoord);
        QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
        EXPECT_TRUE(f->cmdExporteren()->isEnabled());
        EXPECT_EQ(leesBestand(pad), eerder);
    }
    // A read-only target: the error, the earlier file whole, the button back.
    QFile::setPermissions(pad, QFileDevice::ReadOwner);
    adm.ui.answerFile(pad);
    // Expected before the click, because the message is shown while the export is being handled.
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n"));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_EQ(leesBestand(pad), eerder);
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());
    // The three exports and nothing else: hidden files are counted too, and the pattern allows
    // text around the name, so a partial or temporary file left by the failed export would raise
    // the count.
    EXPECT_TRUE(QDir(adm.root()).entryList({QStringLiteral("*eindbalans*")}, QDir::Files | QDir::Hidden).size() == 3);
}

} // namespace
} // namespace tv::test
