// The reorganisation of budget years driven through its widgets.
#include "budget/frmBudgetOverzet.h"
#include "common/RapportLijst.h"
#include "common/tabellen/Budgetten.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/Lijsten.h"
#include "support/Vensterkeuring.h"
#include "support/Gevonden.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace tv::budget;

namespace tv::test {
namespace {

// Drives the budget year screen through real clicks and keys, with queued answers taking the place
// of the message boxes. The constructor sets fiscal year 2012 and stores six budgets, two for each
// of 2010, 2011 and 2012. A test opens the screen, picks a year or an option, queues the messages
// it expects and then presses "Uitvoeren". What it checks afterwards are the messages shown, the
// years listed and the stored rows, often as a dump from before and after. A run that goes past
// its question is expected to leave nothing but closing.
class BudgetYearScreen : public ::testing::Test {
protected:
    BudgetYearScreen()
    {
        s.HuidigBoekjaar = QStringLiteral("2012");
        vul();
    }
    void vul()
    {
        Administratie a(s);
        // The total is the year plus the cost centre, so no two rows hold the same amount: 2011
        // with cost centre 3 gives 2014, 2012 with -1 gives 2011. A copied row can be recognised
        // by that amount.
        for (const char* jaar : {"2010", "2011", "2012"})
            for (int kp : {-1, 3})
                a.budget(QStringLiteral("4000"), {.jaar = QString::fromUtf8(jaar), .kostenplaats = kp,
                                                  .totaal = Currency::fromUnits(QString::fromUtf8(jaar).toInt() + kp)});
    }
    std::unique_ptr<frmBudgetOverzet> open()
    {
        auto f = std::make_unique<frmBudgetOverzet>(s);
        f->show();
        f->activateWindow();
        // Keyboard focus and the Alt key need an active window, so a test gets the screen after it
        // has become active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    static QStringList jaren(const frmBudgetOverzet& f)
    {
        QStringList j;
        for (int r = 0; r < f.jaren->aantal(); ++r)
            j << f.jaren->tekst(r, 0);
        return j;
    }
    static void kiesJaar(frmBudgetOverzet& f, int rij) { klikLijstRij(f.lvwBudgetJaren, rij); }
    // The click lands near the left edge because a radio button wider than its label ignores a
    // click beyond the label, where the centre of the widget may lie.
    static void kiesOptie(frmBudgetOverzet& f, int i) { QTest::mouseClick(f.BudgetOption[std::size_t(i)], Qt::LeftButton, {}, QPoint(6, 6)); }
    // True when the screen has ended its run: no option can be chosen, "Uitvoeren" is off and
    // closing is still possible. One enabled option is enough for false.
    static bool alleenSluiten(const frmBudgetOverzet& f)
    {
        for (QRadioButton* o : f.BudgetOption)
            if (o->isEnabled())
                return false;
        return !f.cmdExecute->isEnabled() && f.cmdClose->isEnabled();
    }
    QStringList sleutels(const QString& jaar)
    {
        QStringList k;
        for (const auto& r : tabellen::LeesBudgettenVanJaar(s.database(), jaar))
            k << r.BudgetIndex;
        // Sorting makes the comparison independent of the order in which the rows are read.
        k.sort();
        return k;
    }

    // The administration has to be declared before the reference below it, since members are
    // initialised in that order and s refers to a part of adm.
    TestAdministratie adm;
    Session& s = adm.session;
};

TEST_F(BudgetYearScreen, OpensWithTheYearsAndNothingChosen)
{
    auto f = open();
    EXPECT_EQ(jaren(*f), (QStringList{"2010", "2011", "2012"}));
    EXPECT_EQ(f->lvwBudgetJaren->selectionModel()->selectedRows().size(), 0);
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    for (QRadioButton* o : f->BudgetOption) {
        EXPECT_TRUE(o->isEnabled());
        EXPECT_FALSE(o->isChecked());
    }
    EXPECT_EQ(f->focusWidget(), f->cmdClose) << "first in the tab order";
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
}

TEST_F(BudgetYearScreen, TheHighestYearDisablesTheTakeOverAndThePreviousYearRemoval)
{
    // The steps build on each other in one open screen: first the options without a year, then the
    // highest year, then a lower one.
    auto f = open();
    kiesOptie(*f, 0);
    EXPECT_TRUE(f->cmdExecute->isEnabled()) << "the take-over needs no year";
    kiesOptie(*f, 1);
    EXPECT_FALSE(f->cmdExecute->isEnabled()) << "a removal needs a year";
    // Row 2 is 2012, the last of the three years. Choosing it switches off options 0 and 2, and
    // the choice of 2010 further down does not bring them back.
    kiesJaar(*f, 2);
    EXPECT_EQ(f->Usertext0->text(), QStringLiteral("2012"));
    EXPECT_FALSE(f->BudgetOption[0]->isEnabled());
    EXPECT_FALSE(f->BudgetOption[2]->isEnabled());
    kiesJaar(*f, 0);
    EXPECT_FALSE(f->BudgetOption[0]->isEnabled()) << "until the screen closes";
    EXPECT_FALSE(f->BudgetOption[2]->isEnabled());
    kiesOptie(*f, 3);
    EXPECT_TRUE(f->cmdExecute->isEnabled());
}

TEST_F(BudgetYearScreen, TheTakeOverCopiesLastYearIntoTheFiscalYearAndEndsTheScreensRun)
{
    // The fiscal year's own budgets go: asked first, "Nee" its default, and "Nee" changes nothing.
    const QString vraag = QStringLiteral("De 2 budgetregels van 2012 worden verwijderd en vervangen door de 2 budgetregels "
                                         "van 2011.\r\n\r\nWilt u doorgaan?");
    // Both 2012 rows get the same new total, which differs from the totals of 2011. The 2014 found
    // after the take-over can then only have come from the copied row.
    s.database().execute(QStringLiteral("UPDATE Budget SET TotaalBudget = 70000 WHERE Budgetjaar = '2012'"));
    const QString voor = dumpDatabase(s.database());
    auto f = open();
    kiesOptie(*f, 0);
    // The answer is queued before the click, because the click runs through the question before it
    // returns.
    adm.ui.expectMessage(vraag, ui::vbNo);
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    // With the buttons Ja and Nee the second one is "Nee", so a careless Enter removes nothing.
    EXPECT_TRUE(adm.ui.lastShown().flags & ui::vbDefaultButton2);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_TRUE(f->cmdExecute->isEnabled()) << "the screen as it was";
    EXPECT_TRUE(f->BudgetOption[0]->isChecked());

    // After "Ja" two messages are due from a single click: the question again and then the
    // outcome.
    adm.ui.expectMessage(vraag, ui::vbYes);
    adm.ui.expectMessage(QStringLiteral("De budgetgegevens van 2011 zijn overgenomen in 2012: 2 budgetregels."));
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    // The key is account, two digits of cost centre and year. Cost centre -1 is written as 00,
    // which gives 4000002012, and cost centre 3 gives 4000032012.
    EXPECT_EQ(sleutels(QStringLiteral("2012")), (QStringList{"4000002012", "4000032012"}));
    // The 2011 row with cost centre 3 held 2011 + 3 = 2014, and that amount now stands under 2012.
    EXPECT_EQ(aanwezig(tabellen::LeesBudget(s.database(), QStringLiteral("4000032012")), "tabellen::LeesBudget").TotaalBudget, Currency::fromUnits(2014));
    // The take-over copies: the two rows of 2011 stay where they were.
    EXPECT_EQ(sleutels(QStringLiteral("2011")).size(), 2);
    EXPECT_EQ(f->ProgressBar1->value(), 100);
    EXPECT_EQ(jaren(*f), (QStringList{"2010", "2011", "2012"}));
    EXPECT_TRUE(alleenSluiten(*f));
}

TEST_F(BudgetYearScreen, ATakeOverWithoutLastYearsBudgetsSaysThisYearsGoForNothing)
{
    // Without rows for 2011 the take-over has no source, while the two rows of 2012 can still be
    // lost.
    s.database().execute(QStringLiteral("DELETE FROM Budget WHERE Budgetjaar = '2011'"));
    const QString voor = dumpDatabase(s.database());
    const QString vraag = QStringLiteral("Het jaar 2011 heeft geen budgetgegevens om over te nemen.\r\n"
                                         "De 2 budgetregels van 2012 worden verwijderd en er komt niets voor in de plaats.");
    {
        auto f = open();
        kiesOptie(*f, 0);
        adm.ui.expectMessage(vraag, ui::vbNo);
        QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
        EXPECT_TRUE(adm.ui.allShown());
        EXPECT_EQ(dumpDatabase(s.database()), voor);
        adm.ui.expectMessage(vraag, ui::vbYes);
        adm.ui.expectMessage(QStringLiteral("Er zijn geen budgetgegevens van 2011 overgenomen in 2012."));
        QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
        EXPECT_TRUE(adm.ui.allShown());
        EXPECT_TRUE(sleutels(QStringLiteral("2012")).isEmpty());
    }
    // With the fiscal year empty there is nothing to lose: no question, only the outcome.
    auto f = open();
    kiesOptie(*f, 0);
    adm.ui.expectMessage(QStringLiteral("Er zijn geen budgetgegevens van 2011 overgenomen in 2012."));
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(BudgetYearScreen, RemovingEveryBudgetNamesWhatGoesAndNeeKeepsIt)
{
    const QString voor = dumpDatabase(s.database());
    auto f = open();
    // The chosen year 2010 does not limit option 3: the question counts 3 years times 2 rows,
    // which is 6.
    kiesJaar(*f, 0);
    kiesOptie(*f, 3);
    adm.ui.expectMessage(QStringLiteral("Alle budgetgegevens worden verwijderd: 6 budgetregels van de jaren 2010, 2011 "
                                        "en 2012.\r\n\r\nWilt u doorgaan?"),
                         ui::vbNo);
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(adm.ui.lastShown().flags & ui::vbDefaultButton2);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_EQ(jaren(*f), (QStringList{"2010", "2011", "2012"}));
    EXPECT_TRUE(f->cmdExecute->isEnabled());
}

// Every removal that loses budgets asks first, naming what goes, with "Nee" as its default;
// "Nee" changes nothing and leaves the screen as it was, "Uitvoeren" ready for another go.
// "Ja" removes and says what went.
TEST_F(BudgetYearScreen, EveryRemovalAsksNamingWhatGoesAndSaysWhatItDid)
{
    const QString doorgaan = QStringLiteral("\r\n\r\nWilt u doorgaan?");
    // In each case optie is the index of the radio button, jaar the row in the list and na the
    // years left after "Ja". Row 1 is 2011, so option 1 removes 2011 itself and option 2 removes
    // 2010.
    const struct {
        const char* naam;
        int optie, jaar;
        const char* vraag;
        const char* melding;
        QStringList na;
    } gevallen[] = {
        {"the chosen year", 1, 1, "De 2 budgetregels van het budgetjaar 2011 worden verwijderd.",
         "De budgetgegevens van 2011 zijn verwijderd: 2 budgetregels.", {"2010", "2012"}},
        {"the year before the chosen", 2, 1, "De 2 budgetregels van 2010, het jaar vóór het gekozen budgetjaar 2011, worden verwijderd.",
         "De budgetgegevens van 2010 zijn verwijderd: 2 budgetregels.", {"2011", "2012"}},
        {"everything", 3, 0, "Alle budgetgegevens worden verwijderd: 6 budgetregels van de jaren 2010, 2011 en 2012.",
         "Alle budgetgegevens zijn verwijderd: 6 budgetregels.", {}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The case before this one ended with "Ja" and removed rows, so the table is emptied and
        // filled again to start from the same six.
        s.database().execute(QStringLiteral("DELETE FROM Budget"));
        vul();
        const QString voor = dumpDatabase(s.database());
        auto f = open();
        kiesJaar(*f, g.jaar);
        kiesOptie(*f, g.optie);
        ASSERT_TRUE(f->cmdExecute->isEnabled());
        const QString vraag = QString::fromUtf8(g.vraag) + doorgaan;
        adm.ui.expectMessage(vraag, ui::vbNo);
        QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
        ASSERT_TRUE(adm.ui.allShown());
        // The full text is compared as well, because an expectation may consist of just a part of
        // the message, as in the test of failing writes.
        EXPECT_EQ(adm.ui.lastShown().text, vraag);
        EXPECT_TRUE(adm.ui.lastShown().flags & ui::vbDefaultButton2);
        // The low four bits hold the set of buttons, so the mask leaves the icon and the default
        // button out of the comparison.
        EXPECT_EQ(adm.ui.lastShown().flags & 0x0F, ui::vbYesNo);
        EXPECT_EQ(dumpDatabase(s.database()), voor);
        EXPECT_EQ(jaren(*f), (QStringList{"2010", "2011", "2012"}));
        EXPECT_TRUE(f->cmdExecute->isEnabled()) << "ready for another go";
        EXPECT_TRUE(f->BudgetOption[std::size_t(g.optie)]->isChecked());
        EXPECT_EQ(f->Usertext0->text(), jaren(*f).at(g.jaar));

        // The access key asks again, as a person might press it; now "Ja".
        adm.ui.expectMessage(vraag, ui::vbYes);
        adm.ui.expectMessage(QString::fromUtf8(g.melding));
        // The count is taken before the key press, so that the wait below can tell the two new
        // messages, question and outcome, from those already shown.
        const std::size_t eerder = adm.ui.shown().size();
        // The key press needs a widget to receive it, so a screen without focus ends the test
        // here.
        ASSERT_TRUE(f->focusWidget());
        QTest::keyClick(f->focusWidget(), Qt::Key_U, Qt::AltModifier);
        // The key clicks its button after the button's short press animation.
        ASSERT_TRUE(QTest::qWaitFor([&] { return adm.ui.shown().size() >= eerder + 2; }, 2000));
        ASSERT_TRUE(adm.ui.allShown());
        // These bits hold the icon: the outcome is shown as information, not as a question or a
        // warning.
        EXPECT_EQ(adm.ui.lastShown().flags & 0x70, ui::vbInformation);
        EXPECT_EQ(jaren(*f), g.na);
        EXPECT_TRUE(alleenSluiten(*f));
    }
}

// A removal that finds nothing to remove asks nothing and says so.
TEST_F(BudgetYearScreen, ARemovalOfAYearWithoutBudgetsOnlySaysNothingWentAway)
{
    const QString voor = dumpDatabase(s.database());
    auto f = open();
    // Row 0 is 2010, so the year before it is 2009, for which nothing is stored.
    kiesJaar(*f, 0);
    kiesOptie(*f, 2);
    adm.ui.expectMessage(QStringLiteral("Er zijn geen budgetgegevens van 2009 verwijderd."));
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_EQ(jaren(*f), (QStringList{"2010", "2011", "2012"}));
    // The run counts as done even though nothing was removed, and the screen locks as after a real
    // removal.
    EXPECT_TRUE(alleenSluiten(*f));
    // The table emptied: a new opening leaves only "&Sluiten".
    s.database().execute(QStringLiteral("DELETE FROM Budget"));
    auto g = open();
    EXPECT_TRUE(jaren(*g).isEmpty());
    EXPECT_TRUE(alleenSluiten(*g));
}

TEST_F(BudgetYearScreen, AFailureAtAnyWriteChangesNothingAndSaysSo)
{
    // Row 1, chosen below, is 2011. It is not the highest year, so option 0 stays available beside
    // the removals.
    for (int optie : {0, 1, 3}) {
        s.database().execute(QStringLiteral("DELETE FROM Budget"));
        vul();
        const QString voor = dumpDatabase(s.database());
        const int fouten = faalBijElkeSchrijfactie(
            s.database(),
            [&] {
                auto f = open();
                kiesJaar(*f, 1);
                kiesOptie(*f, optie);
                const QString mislukt = QStringLiteral("De reorganisatie van de budgetgegevens is niet uitgevoerd; er is "
                                                       "niets gewijzigd.\r\nFoutmelding: ");
                // The closing words of the question are enough here, since the three options word
                // the rest differently.
                adm.ui.expectMessage(QStringLiteral("Wilt u doorgaan?"), ui::vbYes);
                // The same steps serve the runs with a failing write and the run that succeeds, so
                // either outcome is accepted here and told apart below.
                adm.ui.expectOneOf({mislukt, QStringLiteral("zijn overgenomen in 2012"), QStringLiteral("zijn verwijderd")});
                QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
                EXPECT_TRUE(alleenSluiten(*f));
                const bool gelukt = adm.ui.shown().empty() || !adm.ui.lastShown().text.startsWith(mislukt);
                // The messages are cleared after the outcome has been read, so that the next run
                // starts with an empty record.
                adm.ui.clear();
                return gelukt;
            },
            [&](int n) { EXPECT_EQ(dumpDatabase(s.database()), voor) << optie << " write " << n; });
        // At least one write must have failed, otherwise the comparison of the dumps would have
        // proved nothing.
        EXPECT_GT(fouten, 0) << optie;
    }
}

} // namespace
} // namespace tv::test
