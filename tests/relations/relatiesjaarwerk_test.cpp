// The year-end roll-over of the relation figures through its real screen: the question, the
// counts and sums, last year's figures taking the running ones, deactivated relations removed
// unless something is still open for them, and a run that fails anywhere leaving every row.
#include "relations/RelatieFixture.h"

#include "common/tabellen/Relaties.h"
#include "common/tabellen/Tellingen.h"
#include "relations/RelatiesJaarwerk.h"
#include "relations/frmRelatiesJaarwerk.h"
#include "shell/Dispatch.h"
#include "support/Gevonden.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace relations;

// Drives the year-end screen on a relation table that each test fills for itself. The screen
// counts the relations when it opens, so the rows have to be stored before open() is called; that
// is why SetUp does not open it. A test then calls uitvoeren, which announces the messages and
// clicks, and compares the screen fields and the table rows with what it stored.
class RelationsYearEnd : public RelatieTest {
protected:
    std::unique_ptr<frmRelatiesJaarwerk> f;

    void open()
    {
        f = std::make_unique<frmRelatiesJaarwerk>(s);
        f->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form works on s, so it is destroyed before the base class takes its part down.
        f.reset();
        RelatieTest::TearDown();
    }
    // Last year's figures start at 7 and 3 for every relation, amounts no running figure here has,
    // so a test can tell an overwritten figure from one left alone.
    void relatie(const QString& nr, int recordKode, Currency omzet, Currency winst, Currency saldo = {})
    {
        Administratie(s).relatie(nr, QStringLiteral("Relatie ") + nr,
                                 {.recordKode = recordKode, .saldo = saldo, .omzetLopend = omzet, .winstLopend = winst,
                                  .omzetVorig = euro(7), .winstVorig = euro(3)});
    }
    // Three active relations and two deactivated ones.
    void vijf()
    {
        // Code 1 is active, 9 deactivated. Only the active ones count in the sums: 1000 + 234.50 +
        // 0 turnover and 250 - 12.50 + 0 profit. The negative profit checks that a loss is carried
        // over with its sign, and 0004 that a zero is carried over as well.
        relatie(QStringLiteral("0001"), 1, euro(1000), euro(250));
        relatie(QStringLiteral("0002"), 9, euro(500), euro(50));
        relatie(QStringLiteral("0003"), 1, Currency::fromCents(23450), Currency::fromCents(-1250));
        relatie(QStringLiteral("0004"), 1, Currency(), Currency());
        relatie(QStringLiteral("0005"), 9, euro(1), euro(1));
    }
    QString tekst(int i) const { return f->usertext(i)->text(); }
    // The underscore keeps the parameter from hiding the function veld that is called here.
    Currency bedrag(const QString& nr, const char* veld_) { return veld(nr, QString::fromUtf8(veld_)).toCurrency(); }
    // "&Uitvoeren", the question answered; `daarna` the message that follows the run.
    void uitvoeren(int antwoord = ui::vbYes, const QString& daarna = {})
    {
        // The question appears during the click, so it and its answer are announced beforehand, in
        // the order in which the messages come.
        adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u de eindejaarsverwerking van de relatiegegevens van "
                                            "boekjaar 2012 wilt uitvoeren?"),
                             antwoord);
        if (!daarna.isEmpty())
            adm.ui.expectMessage(daarna);
        QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(RelationsYearEnd, TheMenuEntryOpensTheForm)
{
    // Only the lookup is tested: the menu key has to give this form's name. No form is opened.
    EXPECT_EQ(aanwezig(shell::ZoekToolActie(QStringLiteral("ID_Jaarafsluitingrelaties")), "shell::ZoekToolActie").formulier,
              QStringLiteral("frmRelatiesJaarwerk"));
}

TEST_F(RelationsYearEnd, ThreeActiveAndTwoDeactivatedRelationsAreRolledOverAndRemovedAfterTheQuestion)
{
    vijf();
    // The invoices of the year of the active relations: three of 0001, one of 0003; not the one
    // of last year, nor the one of the deactivated 0002.
    Administratie(s)
        .openstaandePost(QStringLiteral("0001"), {.faktuurnr = QStringLiteral("1"), .datum = QStringLiteral("20120110"),
                                                  .bedrag = euro(600), .betaald = euro(600)})
        .openstaandePost(QStringLiteral("0001"), {.faktuurnr = QStringLiteral("2"), .datum = QStringLiteral("20121231"),
                                                  .bedrag = euro(300), .betaald = euro(300)})
        .openstaandePost(QStringLiteral("0001"), {.faktuurnr = QStringLiteral("5"), .datum = QStringLiteral("20120615"),
                                                  .bedrag = euro(100)})
        .openstaandePost(QStringLiteral("0003"), {.faktuurnr = QStringLiteral("3"), .datum = QStringLiteral("20120301"),
                                                  .bedrag = euro(234)})
        .openstaandePost(QStringLiteral("0003"), {.faktuurnr = QStringLiteral("0"), .datum = QStringLiteral("20111231"),
                                                  .bedrag = euro(5)})
        .openstaandePost(QStringLiteral("0002"), {.faktuurnr = QStringLiteral("4"), .datum = QStringLiteral("20120401"),
                                                  .bedrag = euro(5), .betaald = euro(5)});
    // Opened only now, so that the count in field 1 includes all five relations.
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Eindejaarsverwerking relatiegegevens"));
    EXPECT_EQ(tekst(0), QStringLiteral("2012"));
    EXPECT_EQ(tekst(1), QStringLiteral("5"));
    EXPECT_TRUE(f->cmdExecute->isEnabled());

    // No: nothing happens.
    const QString voor = dump();
    // The dump taken before and the one after must be equal: answering No may not touch a single
    // row.
    uitvoeren(ui::vbNo);
    EXPECT_EQ(dump(), voor);
    ASSERT_FALSE(adm.ui.shown().empty());
    // The second button of a yes/no question is No, so a careless Enter does not start the run.
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_TRUE(f->cmdExecute->isEnabled());

    uitvoeren();
    EXPECT_EQ(tekst(1), QStringLiteral("5")) << "the count at opening stays";
    EXPECT_EQ(tekst(2), QStringLiteral("3"));
    EXPECT_EQ(tekst(3), QStringLiteral("2"));
    // Three invoices of 0001 and one of 0003. The one of 31 December 2012 still belongs to the
    // year, and the unpaid one counts like the paid ones.
    EXPECT_EQ(tekst(4), QStringLiteral("4")) << "the invoices of the year, not the relations";
    // The sums as the plain number text of their value, without thousands separators.
    EXPECT_EQ(tekst(5), QStringLiteral("1234,5"));
    // 250 less the loss of 12.50; the 50 and 1 of the two removed relations are left out.
    EXPECT_EQ(tekst(6), QStringLiteral("237,5"));
    EXPECT_EQ(f->ProgressBar->value(), 100);
    // After the run the running figures are 0, and a second run would copy those zeros over the
    // figures just saved.
    EXPECT_FALSE(f->cmdExecute->isEnabled()) << "a second run would wipe last year's figures";

    EXPECT_EQ(tabellen::AantalRelaties(s.database()), 3);
    EXPECT_FALSE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0002")));
    EXPECT_FALSE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0005")));
    EXPECT_EQ(bedrag("0001", "omzetvorigjaar"), euro(1000));
    EXPECT_EQ(bedrag("0001", "winstvorigjaar"), euro(250));
    EXPECT_EQ(bedrag("0001", "omzetlopendjaar"), Currency());
    EXPECT_EQ(bedrag("0001", "winstlopendjaar"), Currency());
    EXPECT_EQ(bedrag("0003", "winstvorigjaar"), Currency::fromCents(-1250));
    // This was 7 before the run; skipping relations without turnover would leave that older figure
    // standing as last year's.
    EXPECT_EQ(bedrag("0004", "omzetvorigjaar"), Currency()) << "last year's figures are overwritten, also by 0";

    QTest::mouseClick(f->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(RelationsYearEnd, AnEmptyRegisterLeavesOnlyClosing)
{
    open();
    // With no relations the count stays empty instead of showing 0, and the run cannot be started.
    EXPECT_TRUE(tekst(1).isEmpty());
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(f->usertext(i)->isEnabled()) << i;
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_TRUE(f->cmdClose->isEnabled());
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// A deactivated relation with a balance, or with an item still (partly) open, would leave its
// items without a relation: it is kept and counted apart. A settled item does not hold it.
TEST_F(RelationsYearEnd, ADeactivatedRelationWithSomethingOpenIsKept)
{
    relatie(QStringLiteral("0001"), 1, euro(10), euro(1));
    // Held by its balance of 25 alone, as it has no items. 0003 is the opposite case: no balance,
    // but an item of 100 with 40 paid, so 60 is open. 0004 has neither, since its item is fully
    // paid.
    relatie(QStringLiteral("0002"), 9, euro(10), euro(1), euro(25));
    relatie(QStringLiteral("0003"), 9, Currency(), Currency());
    relatie(QStringLiteral("0004"), 9, Currency(), Currency());
    relatie(QStringLiteral("0005"), 0, Currency(), Currency()); // no active code: it goes too
    Administratie(s)
        .openstaandePost(QStringLiteral("0003"), {.faktuurnr = QStringLiteral("7"), .bedrag = euro(100), .betaald = euro(40)})
        .openstaandePost(QStringLiteral("0004"), {.faktuurnr = QStringLiteral("8"), .bedrag = euro(100), .betaald = euro(100)});
    open();
    // The two that are kept are 0002 and 0003; the message follows the question, so it is the
    // second one announced.
    uitvoeren(ui::vbYes, QStringLiteral("2 afgevoerde relaties zijn niet verwijderd: er staan nog posten open."));
    EXPECT_EQ(tekst(2), QStringLiteral("1"));
    EXPECT_EQ(tekst(3), QStringLiteral("2"));
    EXPECT_TRUE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0002")));
    EXPECT_TRUE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0003")));
    EXPECT_FALSE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0004")));
    EXPECT_FALSE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0005")));
    // Its 10 is still in the running year, while the active 0001 has been rolled over. A kept
    // relation also counts in neither the rolled-over nor the removed number.
    EXPECT_EQ(bedrag("0002", "omzetlopendjaar"), euro(10)) << "a kept relation is not rolled over";
}

TEST_F(RelationsYearEnd, AFailingWriteLeavesEveryRow)
{
    vijf();
    const QString voor = dump();
    // The helper makes the writes of the run fail one after another and returns how many attempts
    // failed. The first function does the run and tells whether it succeeded; the second checks
    // after each failure that the table is unchanged. The run is called directly, without the
    // screen, so that its exception can be seen here.
    const int mislukt = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            try {
                VoerRelatiesJaarwerkUit(s.database(), QStringLiteral("2012"));
                return true;
            } catch (const db::DbError&) {
                // Only a database error counts as the expected failure; another exception would
                // leave this function and fail the test.
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dump(), voor) << "failing write " << n; });
    // The number is the count of writes in a run, so a run that gains a write needs a new number
    // here.
    EXPECT_EQ(mislukt, 2) << "the roll-over and the removal";
    // The attempt that finally succeeds removes 0002 and 0005 from the five.
    EXPECT_EQ(tabellen::AantalRelaties(s.database()), 3);
}

// The fourth row cannot be stored: the screen says so, and every row is as it was.
TEST_F(RelationsYearEnd, ARowThatCannotBeStoredUndoesTheWholeRun)
{
    vijf();
    // 0004 is an active relation, so the roll-over has to update it and meets the trigger. The
    // trigger does not fire on the insert, which is why the rows can be stored as usual.
    sql(QStringLiteral("CREATE TRIGGER vol BEFORE UPDATE ON RelatieGegevens WHEN old.relnr = '0004' "
                       "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
    const QString voor = dump();
    open();
    uitvoeren(ui::vbYes, QStringLiteral("De eindejaarsverwerking is niet uitgevoerd: er is niets gewijzigd."));
    ASSERT_TRUE(adm.ui.allShown());
    // The message carries the database's own reason as well, so the user can see why nothing was
    // done.
    EXPECT_TRUE(adm.ui.lastShown().text.contains(QStringLiteral("schijf vol")));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_EQ(dump(), voor);
    // Both counts show 0 after the failure, not the relations the run had meant to handle.
    EXPECT_EQ(tekst(2), QStringLiteral("0"));
    EXPECT_EQ(tekst(3), QStringLiteral("0"));
    EXPECT_TRUE(f->cmdExecute->isEnabled()) << "nothing was done, so it may be tried again";
}

} // namespace
} // namespace tv::test
