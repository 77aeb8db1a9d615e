// The two clean-ups of the invoicing data: the history lines up to a year and the settled open
// items with their payments, each one transaction whose counts the screen shows afterwards.
#include "SelectieSchermFixture.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include "invoicing/FaktuurOpschoning.h"
#include "invoicing/frmFaktuurOpschoning.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace tv::invoicing;

// Runs both clean-up screens as a user would: a test fills the tables, opens a screen, types a
// year, clicks, and then compares the counts in the boxes with the rows left in the database.
// Tables are filled before the screen opens, because the totals are read from the boxes right
// after opening. A message that a run should show is announced before the click. The year rules
// are also tested without a screen, and the last test compares dumps of the whole database around
// runs that fail.
class InvoiceCleanUp : public SelectieSchermTest<JaarOpschoning> {
protected:
    InvoiceCleanUp() { s.PositiesRelnr = 4; }
    void historie()
    {
        Administratie a(s);
        a.instellingen();
        // Up to 2005 takes four of these five: one of 2004, both of 2005 and the undated one. The
        // repeated date shows that lines are counted, not dates.
        for (const char* datum : {"20040101", "20051231", "20051231", "20060101", ""})
            a.faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 1, .datum = QString::fromUtf8(datum)});
    }
    // Open items (amount, paid, written off, date) of relation 0100 with numbered invoices, each
    // with one payment; relation 0200 pays an invoice of the same number as the first.
    void posten()
    {
        Administratie a(s);
        a.instellingen();
        struct Post {
            const char *nr, *datum;
            std::int64_t bedrag, betaald, afgeboekt;
        };
        // Amounts are in cents. Invoice 1 is settled by 6000 paid plus 4000 written off, 2 by
        // payment alone, and 4 is a credit of -5000 paid back in full. Invoice 3 is one cent
        // short, and 5 is settled but dated in 2006.
        const Post p[] = {{"1", "20050301", 10000, 6000, 4000},    {"2", "20050301", 10000, 10000, 0},
                          {"3", "20050301", 10000, 9999, 0},       {"4", "20050301", -5000, -5000, 0},
                          {"5", "20060101", 10000, 10000, 0}};
        for (const Post& x : p) {
            a.openstaandePost(QStringLiteral("0100"), {.faktuurnr = QString::fromUtf8(x.nr), .datum = QString::fromUtf8(x.datum),
                                                       .bedrag = Currency::fromCents(x.bedrag)});
            // Selecting on the invoice number alone is enough here, as each number occurs once
            // among the open items.
            sql(QStringLiteral("UPDATE OpenstaandePosten SET bedragbetaald = ?, AfboekingsBedrag = ? WHERE Faktuurnr = ?"),
                {Currency::fromCents(x.betaald), Currency::fromCents(x.afgeboekt), QString::fromUtf8(x.nr)});
            a.betaling(QStringLiteral("0100"), {.faktuurnr = QString::fromUtf8(x.nr), .bedrag = Currency::fromCents(x.betaald)});
        }
        // Invoice 1 of relation 0100 is removed while this payment must stay, so payments have to
        // be matched on relation and number together. It brings the payments to six.
        a.betaling(QStringLiteral("0200"), {.faktuurnr = QStringLiteral("1"), .bedrag = Currency::fromCents(100)});
    }
    void sql(const QString& q, const std::vector<db::Value>& w = {}) { s.database().execute(q, w); }
    QStringList kolom(const QString& q)
    {
        QStringList uit;
        auto r = s.database().query(q, {});
        while (r.next())
            uit << r.value(0).toString();
        return uit;
    }
    // Selecting the old text first makes the typed year replace it, so the helper can run several
    // times on one screen. It waits for the deferred work, so callers can check the result at
    // once. A failing ASSERT here leaves only this helper, not the test that called it.
    void uitvoeren(const QString& jaar)
    {
        f->Usertext[0]->setFocus();
        f->Usertext[0]->selectAll();
        QTest::keyClicks(f->Usertext[0], jaar);
        klik(f->cmdUitvoeren);
        ASSERT_TRUE(WachtOpUitgesteld());
    }
    // Box 0 takes the year. Box 1 holds the total of lines or items and box 2 the number removed;
    // the reorganisation has the same pair for payments in 3 and 4. A removed count reads "Geen"
    // until something has gone.
    QString tekst(int i) const { return f->Usertext[std::size_t(i)]->text(); }
};

TEST(InvoiceCleanUpYears, TheHistoryTakesFourDigitsAndTheReorganisationTheYears1990To2150)
{
    EXPECT_EQ(HistorieJaar(QStringLiteral("2005")), 2005);
    // Blanks around the year are ignored, but "20-5" below is refused although it has four
    // characters.
    EXPECT_EQ(HistorieJaar(QStringLiteral(" 2005 ")), 2005);
    for (const char* t : {"99", "201", "20051", "20-5", ""})
        EXPECT_FALSE(HistorieJaar(QString::fromUtf8(t))) << t;
    EXPECT_EQ(ReorgJaar(QStringLiteral("1990")), 1990);
    EXPECT_EQ(ReorgJaar(QStringLiteral("2150")), 2150);
    // Both bounds belong to the range, so the nearest refused years are one below and one above.
    for (const char* t : {"1989", "2151", ""})
        EXPECT_FALSE(ReorgJaar(QString::fromUtf8(t))) << t;
}

TEST_F(InvoiceCleanUp, TheHistoryUpTo2005GoesAndASecondRunRemovesNothing)
{
    historie();
    open<frmVerwijderenFaktuurHistorie>();
    // Each finding becomes a failure of its own, so one run reports them all.
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    EXPECT_EQ(tekst(1), QStringLiteral("5"));
    EXPECT_EQ(tekst(2), QStringLiteral("Geen"));
    for (const char* fout : {"99", "201"}) {
        adm.ui.expectMessage(GeenJaarMelding);
        uitvoeren(QString::fromUtf8(fout));
        // Only the information bit is compared; other flags may be set beside it.
        EXPECT_EQ(adm.ui.lastShown().flags & ui::vbInformation, ui::vbInformation);
    }
    uitvoeren(QStringLiteral("2005"));
    EXPECT_EQ(tekst(2), QStringLiteral("4")); // 2004, 2005 twice and the undated line
    EXPECT_EQ(kolom(QStringLiteral("SELECT Faktuurdatum FROM FaktuurHistorie")), (QStringList{"20060101"}));
    EXPECT_EQ(f->ProgressBar->value(), 100);
    // Again: nothing goes; the counts stay as they were.
    uitvoeren(QStringLiteral("2005"));
    EXPECT_EQ(tekst(2), QStringLiteral("4"));
    EXPECT_EQ(tekst(1), QStringLiteral("5"));
}

TEST_F(InvoiceCleanUp, AnEmptyHistoryLeavesNothingToRun)
{
    Administratie(s).instellingen();
    open<frmVerwijderenFaktuurHistorie>();
    EXPECT_EQ(tekst(1), QStringLiteral("0"));
    // With a total of 0 both the button and the year box are off, so no year can be entered.
    EXPECT_FALSE(f->cmdUitvoeren->isEnabled());
    EXPECT_FALSE(f->Usertext[0]->isEnabled());
}

TEST_F(InvoiceCleanUp, TheReorganisationRemovesTheSettledItemsWithTheirPayments)
{
    posten();
    open<frmRelatiesFaktuurReorg>();
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    EXPECT_EQ(tekst(1), QStringLiteral("5"));
    // Five payments of relation 0100 and the one of 0200.
    EXPECT_EQ(tekst(3), QStringLiteral("6"));
    for (const char* fout : {"1989", "2151"}) {
        adm.ui.expectMessage(OnjuistJaarMelding);
        uitvoeren(QString::fromUtf8(fout));
        EXPECT_TRUE(tekst(0).isEmpty());
        // The focus may return only after the click has been handled, so the check waits for it.
        EXPECT_EVENTUALLY(f->Usertext[0]->hasFocus());
    }
    uitvoeren(QStringLiteral("2005"));
    // 100/60/40, 100/100/0 and the credit note go; 99,99 paid and the next year's item stay.
    EXPECT_EQ(kolom(QStringLiteral("SELECT Faktuurnr FROM OpenstaandePosten ORDER BY Faktuurnr")), (QStringList{"3", "5"}));
    // The relation is part of the result because 0100/1 must be gone while 0200/1 stays.
    EXPECT_EQ(kolom(QStringLiteral("SELECT relnr || '/' || Faktuurnr FROM Betalingen ORDER BY relnr, Faktuurnr")),
              (QStringList{"0100/3", "0100/5", "0200/1"}));
    EXPECT_EQ(tekst(2), QStringLiteral("3"));
    EXPECT_EQ(tekst(4), QStringLiteral("3"));
    // The history screen could be run twice; this one is closed after a successful run.
    EXPECT_FALSE(f->cmdUitvoeren->isEnabled());
}

TEST_F(InvoiceCleanUp, NothingSettledKeepsGeen)
{
    posten();
    sql(QStringLiteral("UPDATE OpenstaandePosten SET AfboekingsBedrag = NULL")); // no value: not settled
    open<frmRelatiesFaktuurReorg>();
    // The year 2010 takes in all five items, so it is the missing write-off and not the date that
    // keeps them, even invoice 2 that was paid in full.
    uitvoeren(QStringLiteral("2010"));
    EXPECT_EQ(tekst(2), QStringLiteral("Geen"));
    EXPECT_EQ(tekst(4), QStringLiteral("Geen"));
    EXPECT_FALSE(f->cmdUitvoeren->isEnabled());
}

// A failure at each delete of either removal leaves every table as it was and the counts as
// they were; so does another computer holding the write lock.
TEST_F(InvoiceCleanUp, AFailedOrBusyRemovalChangesNothing)
{
    historie();
    posten();
    const QString voor = dumpDatabase(s.database());
    struct Geval {
        bool reorg;
        // Counted from 1. The reorganisation also fails at its second write, when the first delete
        // has already been done, which shows that the first is undone as well.
        int bij; // the write that fails
    };
    for (const Geval& g : {Geval{false, 1}, Geval{true, 1}, Geval{true, 2}}) {
        SCOPED_TRACE(testing::Message() << g.reorg << " " << g.bij);
        if (g.reorg)
            open<frmRelatiesFaktuurReorg>();
        else
            open<frmVerwijderenFaktuurHistorie>();
        int schrijf = 0;
        // Set after the screen is open, so the count starts with the writes of the run itself.
        s.database().setWriteHook([&](const QString&) {
            // A plain runtime_error is no database error, which leads to the message about an
            // unknown fault.
            if (++schrijf == g.bij)
                throw std::runtime_error("schijf vol");
        });
        adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden"));
        uitvoeren(QStringLiteral("2005"));
        // The hook refers to variables of this round of the loop and must be gone before they are.
        s.database().setWriteHook({});
        EXPECT_EQ(dumpDatabase(s.database()), voor);
        EXPECT_EQ(tekst(2), QStringLiteral("Geen"));
        klik(f->cmdClose);
    }
    // Another connection holds the write lock.
    open<frmVerwijderenFaktuurHistorie>();
    auto ander = db::Database::open(s.database().path());
    // BEGIN IMMEDIATE takes the write lock at once, without a change of its own that would show up
    // in the dump.
    ander->execute(QStringLiteral("BEGIN IMMEDIATE"));
    // The lock is released only after the run has returned, so waiting cannot help. A short
    // timeout lets the run give up quickly.
    s.database().setBusyTimeout(50);
    adm.ui.expectMessage(QStringLiteral("De administratie wordt op dit moment op een andere computer bijgewerkt."));
    uitvoeren(QStringLiteral("2005"));
    ander->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_EQ(tekst(2), QStringLiteral("Geen"));
}

} // namespace
} // namespace tv::test
