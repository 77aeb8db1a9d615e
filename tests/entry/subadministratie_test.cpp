// Posting a document with sub-administration rows: relation payments on open items, gifts of
// own members, the rows marked posted, and the whole posting refused or rolled back when a
// relation or open item is gone or a write fails.
#include "EntryFixture.h"

#include "entry/SubAdministratie.h"
#include "support/Invarianten.h"
#include "support/SubAdminRegels.h"

namespace tv::test {
namespace {

// Each test adds sub-administration rows to document 00001 with subAdminRegel(), posts it with
// post() and reads the tables back. The tests share one filled administration from SetUp(), and
// TearDown() holds the books against the snapshot taken there. Refusals and failed writes are
// checked by comparing a dump of the whole database before and after the posting.
class SubAdministrationTest : public EntryTest {
protected:
    SubAdministratieVerwerking verwerking;

    void SetUp() override
    {
        EntryTest::SetUp();
        s.HuidigBoekjaar = QStringLiteral("2012");
        Administratie(s)
            .relatie(QStringLiteral("10001"), QStringLiteral("Jansen BV"), {.saldo = euro(250)})
            .relatie(QStringLiteral("10002"), QStringLiteral("Pietersen"), {.saldo = euro(500)})
            .openstaandePost(QStringLiteral("10001"), {.faktuurnr = QStringLiteral("2012-7"), .datum = QStringLiteral("20120110"),
                                                       .bedrag = euro(250)})
            .openstaandePost(QStringLiteral("10002"), {.faktuurnr = QStringLiteral("2012-8"), .datum = QStringLiteral("20120111"),
                                                       .bedrag = euro(500), .betaald = euro(100)});
        verwerking.dagboekTekst = QStringLiteral("5");
        verwerking.periodeTekst = QStringLiteral("3");
        bankDocument();
        // The snapshot comes last, because TearDown() compares with it: anything filled in after
        // this line would count as a change made by the posting.
        voor = LeesBoekenstand(s.database());
    }
    // Whatever a test posted, refused or rolled back: the ledger and the relations kept in step.
    void TearDown() override
    {
        // Googletest also runs this after a failed ASSERT, so the check covers tests that stop
        // halfway. It needs the open database and so precedes the base TearDown().
        ExpectBoekingInvarianten(s.database(), voor);
        EntryTest::TearDown();
    }
    Boekenstand voor; // the books as filled

    PostResult post()
    {
        // Every call asks for document 00001 afresh, so a test can repeat a refused posting, and
        // rows of another document stay outside it.
        PostRequest req;
        req.boekstukNr = QStringLiteral("00001");
        return postDocument(s, req, verwerking);
    }
    static SubAdminVelden relatie(const char* relnr, const char* faktnr, double bedrag)
    {
        // A row of soort 0 is the kind that pays an open item: it names both the relation and the
        // invoice. A negative bedrag is allowed and works the other way.
        return {.soort = 0, .relnr = QLatin1String(relnr), .faktnr = QLatin1String(faktnr), .bedrag = euro(bedrag)};
    }
    Currency relatieSaldo(const char* relnr)
    {
        auto q = s.database().query(QStringLiteral("SELECT SALDO FROM RelatieGegevens WHERE relnr = ?"), {db::Value(relnr)});
        // A missing relation gives raw -1, which differs from a balance of zero and from the
        // balances expected in these tests.
        return q.next() ? q.currency(0) : Currency::fromRaw(-1);
    }
    std::pair<Currency, QString> betaald(const char* faktnr)
    {
        auto q = s.database().query(QStringLiteral("SELECT bedragbetaald, Betaaldatum FROM OpenstaandePosten WHERE Faktuurnr = ?"),
                                    {db::Value(faktnr)});
        q.next();
        return {q.currency(0), q.value(1).toString()};
    }
    QStringList betalingen()
    {
        // One string per payment, in rowid order, with the columns joined by "|" in the order of
        // the SELECT. Changing that order breaks the expected texts and the column index used
        // below.
        QStringList uit;
        // COALESCE keeps a Null datumOntvangen apart from an empty one: the relation payment is
        // expected to show <null>, the gift without a date an empty field.
        auto q = s.database().query(QStringLiteral(
            "SELECT relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr, Periodenr, Dagboekcode, Boekjaar, "
            "COALESCE(datumOntvangen, '<null>'), GrbNrRelNrBetDatum FROM Betalingen ORDER BY rowid"));
        while (q.next()) {
            QStringList r;
            // Column 4 is bedragbetaald. It is read as currency and formatted, so 60 appears as
            // 60,00; the other columns are taken as plain text.
            for (int i = 0; i < q.columnCount(); ++i)
                r << (i == 4 ? FormatBedrag(s, q.currency(i)) : q.value(i).toString());
            uit << r.join(u'|');
        }
        return uit;
    }
};

TEST_F(SubAdministrationTest, RelationPaymentLowersTheBalanceAndPaysTheOpenItem)
{
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"), relatie("10001", "2012-7", 60));
    const PostResult r = post();
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    // The payment is taken off the balance, 250 - 60 = 190, and the same 60 is booked as paid on
    // invoice 2012-7, which had nothing paid yet.
    EXPECT_EQ(relatieSaldo("10001"), euro(190));
    EXPECT_EQ(betaald("2012-7"), std::make_pair(euro(60), QStringLiteral("20120303")));
    EXPECT_EQ(betalingen(), QStringList{QStringLiteral("10001|0|2012-7|20120303|60,00|00001|3|5|2012|<null>|")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE MutatieGeboekt = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 2);
}

TEST_F(SubAdministrationTest, GiftOfAnOwnMemberIsOnePaymentWithItsKey)
{
    struct Geval { const char* datum; const char* sleutel; };
    // The key is the ledger account and the member number, each padded to ten digits, followed by
    // the date received: 1300 gives 0000001300, 42 gives 0000000042, then 20120315. Without a date
    // the key ends after twenty digits.
    for (const Geval g : {Geval{"20120315", "0000001300000000004220120315"}, Geval{"", "00000013000000000042"}}) {
        SCOPED_TRACE(g.datum);
        // Both cases post the same document. The payment and row of the first case must go and the
        // journal lines must be unposted again, or the second case would not start from one open
        // row and no payments.
        s.database().execute(QStringLiteral("DELETE FROM Betalingen"));
        s.database().execute(QStringLiteral("DELETE FROM JournaalSubAdministratie"));
        s.database().execute(QStringLiteral("UPDATE Journaal SET MutatieGeboekt = 0"));
        subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"),
                                       {.soort = 7, .relnr = QStringLiteral("42"), .relsoort = 2, .bedrag = euro(25),
                                        .jaar = QStringLiteral("2012"), .grootboeknr = 1300,
                                        .datumOntvangen = QLatin1String(g.datum)});
        ASSERT_TRUE(post().ok());
        // Relsoort in the payment is the row's soort 7, not its relsoort 2, and Faktuurnr is -1
        // because a gift has no invoice. SetUp() adds no relation 42, so a gift does not need one
        // there.
        EXPECT_EQ(betalingen(), QStringList{QStringLiteral("42|7|-1|20120303|25,00|00001|3|5|2012|%1|%2")
                                                .arg(QLatin1String(g.datum), QLatin1String(g.sleutel))});
    }
}

// Rows posted before (or Null) and rows of another kind are only marked; two rows on one
// invoice each pay; a negative row raises the balance.
TEST_F(SubAdministrationTest, WhichRowsAreProcessed)
{
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"), relatie("10001", "2012-7", 60));
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"), relatie("10001", "2012-7", 40));
    subAdminRegel(s.database(), QStringLiteral("00001003"), QStringLiteral("00001"), relatie("10002", "2012-8", -30));
    // The rows already posted or Null carry 999, an amount that would show at once in the balance
    // and the paid amount if either were processed.
    subAdminRegel(s.database(), QStringLiteral("00001004"), QStringLiteral("00001"), [] {
            auto v = relatie("10001", "2012-7", 999);
            v.geboekt = true;
            return v;
        }());
    subAdminRegel(s.database(), QStringLiteral("00001005"), QStringLiteral("00001"), [] {
            auto v = relatie("10001", "2012-7", 999);
            v.geboekt.reset();
            return v;
        }());
    subAdminRegel(s.database(), QStringLiteral("00001006"), QStringLiteral("00001"), {.soort = 3, .bedrag = euro(5)});
    subAdminRegel(s.database(), QStringLiteral("00002002"), QStringLiteral("00002"), relatie("10001", "2012-7", 7));
    ASSERT_TRUE(post().ok());
    // Only the rows of 60, 40 and -30 count. Relation 10001 goes 250 - 60 - 40 = 150 and 10002
    // goes 500 + 30 = 530. Invoice 2012-8 started with 100 paid, so -30 leaves 70.
    EXPECT_EQ(relatieSaldo("10001"), euro(150));
    EXPECT_EQ(relatieSaldo("10002"), euro(530));
    EXPECT_EQ(betaald("2012-7").first, euro(100));
    EXPECT_EQ(betaald("2012-8").first, euro(70));
    EXPECT_EQ(betalingen().size(), 3);
    // Six rows belong to document 00001: three processed and three only marked. The row of
    // document 00002 must keep its 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE BoekstukNr = '00001' "
                                   "AND MutatieGeboekt = 1")),
              6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE BoekstukNr = '00002' "
                                   "AND MutatieGeboekt = 0")),
              1);
}

// A relation or open item that is gone refuses the whole posting with its message: no
// table differs afterwards, and the document posts once the relation is back.
TEST_F(SubAdministrationTest, MissingRelationOrOpenItemRefusesThePosting)
{
    // The row that can be posted goes in before the one that cannot, so the dump comparison would
    // also reveal changes left behind for the good row.
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"), relatie("10002", "2012-8", 10));
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"), relatie("10001", "2012-7", 60));
    // The whole relation row is kept aside, so that it returns later with its balance of 250. The
    // table is made before the dump and therefore cannot count as a difference.
    s.database().execute(QStringLiteral("CREATE TEMP TABLE bewaard AS SELECT * FROM RelatieGegevens WHERE relnr = '10001'"));
    s.database().execute(QStringLiteral("DELETE FROM RelatieGegevens WHERE relnr = '10001'"));
    // This local dump hides the fixture's snapshot of the same name; TearDown() still uses the
    // snapshot.
    const QString voor = dumpDatabase(s.database());
    PostResult r = post();
    EXPECT_EQ(r.status, PostResult::Status::SubAdminFailed);
    EXPECT_EQ(r.melding, QStringLiteral("De relatie (10001) is niet langer aanwezig in het bestand.\r\n"
                                        "De subadministratie is niet bijgewerkt!"));
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    s.database().execute(QStringLiteral("INSERT INTO RelatieGegevens SELECT * FROM bewaard"));
    // With the relation back, only the open item is missing: its invoice number no longer matches
    // the row's 2012-7, which gives the other message.
    s.database().execute(QStringLiteral("UPDATE OpenstaandePosten SET Faktuurnr = '2012-9' WHERE Faktuurnr = '2012-7'"));
    const QString voor2 = dumpDatabase(s.database());
    r = post();
    EXPECT_EQ(r.melding, QStringLiteral("De openstaande post kon niet meer gevonden worden!"));
    EXPECT_EQ(dumpDatabase(s.database()), voor2);

    s.database().execute(QStringLiteral("UPDATE OpenstaandePosten SET Faktuurnr = '2012-7' WHERE Faktuurnr = '2012-9'"));
    r = post();
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    // 250 - 60 = 190 shows that neither refused attempt lowered the balance; one leftover payment
    // would have given 130.
    EXPECT_EQ(relatieSaldo("10001"), euro(190));
}

TEST_F(SubAdministrationTest, LinkedMemberRowsAreRefusedWithoutTheMemberStep)
{
    // SetUp() gives verwerking only the journal and period texts, so nothing there handles a row
    // of soort 1. The posting must then be refused rather than mark the row without processing it.
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"),
                                   {.soort = 1, .bedrag = euro(10), .lokaalNr = QStringLiteral("1234"),
                                    .jaar = QStringLiteral("2012"), .fonds = 3, .maand = 3});
    const QString voor = dumpDatabase(s.database());
    const PostResult r = post();
    EXPECT_EQ(r.status, PostResult::Status::SubAdminFailed);
    EXPECT_TRUE(r.melding.contains(QStringLiteral("VVB subadministratie"))) << r.melding.toStdString();
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(SubAdministrationTest, AFailureAtEachWriteLeavesEveryTableAsItWas)
{
    // Two relation payments and a gift bring the different kinds of write into one posting, so a
    // failure can fall within or between the rows.
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"), relatie("10001", "2012-7", 60));
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"), relatie("10002", "2012-8", 40));
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"),
                       {.soort = 7, .relnr = QStringLiteral("42"), .bedrag = euro(25), .grootboeknr = 1300,
                        .datumOntvangen = QStringLiteral("20120315")});
    const QString voor = dumpDatabase(s.database());
    // The first lambda posts and reports success; the second compares the tables after failed
    // write n. Posting the same document again works only if the earlier failure was fully undone.
    const int fouten = faalBijElkeSchrijfactie(
        s.database(), [&] { return post().ok(); },
        [&](int n) { EXPECT_EQ(dumpDatabase(s.database()), voor) << "write " << n; });
    // The lower bound keeps the test from passing with hardly a write having failed. Exactly three
    // payments at the end mean that one posting went through and that no failed one left a payment
    // behind.
    EXPECT_GT(fouten, 8);
    EXPECT_EQ(betalingen().size(), 3);
}

} // namespace
} // namespace tv::test
