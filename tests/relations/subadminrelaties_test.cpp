// The relations sub-administration: its searches, the open invoices with what is paid and
// booked on them, the proposal, the booking on an invoice, and the check of the relations'
// balances against their open items.
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "relations/JournaliseringSubAdmin.h"
#include "relations/RelatiesControleSubadm.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/SubAdminRegels.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

using namespace tv::relations;

// Shared data for the searches and bookings. The session belongs to t, and s and d are references
// bound from it in turn, so the three members must stay in this order: members are initialised in
// the order they are declared.
class SubAdminRelationsTest : public ::testing::Test {
protected:
    TestAdministratie t;
    common::Session& s = t.session;
    db::Database& d = s.database();

    // Expected values further down depend on this exact set. 10001 has an open invoice of 250, a
    // settled one of 80 and a credit note of -40. 10003 and 20001 have one open item each and the
    // others have none, so an extra relation or item here shifts search results, totals and
    // counts. The spaces around the street and house number are deliberate, for the address check.
    void SetUp() override
    {
        Administratie(s)
            .relatie(QStringLiteral("10001"), QStringLiteral("Jansen BV"), {.adres = QStringLiteral("Kerkstraat "),
                                                                          .huisnr = QStringLiteral(" 12"),
                                                                          .woonplaats = QStringLiteral("Zwolle")})
            .relatie(QStringLiteral("10002"), QStringLiteral("Bakkerij De Jansen"))
            .relatie(QStringLiteral("10003"), QStringLiteral("Pietersen"))
            .relatie(QStringLiteral("10004"), QStringLiteral("a_b Holding"))
            .relatie(QStringLiteral("10005"), QStringLiteral("axb Holding"))
            .relatie(QStringLiteral("20001"), QStringLiteral("Jansen Leveranciers"), {.soort = 1})
            .relatie(QStringLiteral("10010"), QStringLiteral("Zonder Posten"))
            .relatie(QStringLiteral("40001"), QStringLiteral("Ötzi-Çelik Bouw"))
            .relatie(QStringLiteral("40002"), QStringLiteral("Maas Ébène"))
            .openstaandePost(QStringLiteral("10001"), {.faktuurnr = QStringLiteral("2012-7"), .datum = QStringLiteral("20120110"),
                                                       .bedrag = euro(250)})
            .openstaandePost(QStringLiteral("10001"), {.faktuurnr = QStringLiteral("2012-3"), .bedrag = euro(80), .betaald = euro(80)})
            .openstaandePost(QStringLiteral("10001"), {.faktuurnr = QStringLiteral("2012-9"), .bedrag = euro(-40)})
            .openstaandePost(QStringLiteral("10003"), {.faktuurnr = QStringLiteral("1001"), .bedrag = euro(10)})
            .openstaandePost(QStringLiteral("20001"), {.soort = 1, .faktuurnr = QStringLiteral("1002"), .bedrag = euro(30)});
    }
    // Keeps only the relation numbers, in the order the search returned them, so that a comparison
    // with a list checks the sorting as well as the selection.
    QStringList zoek(SubAdminZoekwijze w, const QString& tekst, int soort = 0)
    {
        QStringList uit;
        for (const SubAdminRelatie& r : ZoekSubAdminRelaties(d, w, tekst, soort))
            uit << r.relnr;
        return uit;
    }
};

// Each case compares the complete ordered result. Sorting is by name and not by number, which is
// why 10002 (Bakkerij De Jansen) comes before 10001 (Jansen BV).
TEST_F(SubAdminRelationsTest, Searches)
{
    using W = SubAdminZoekwijze;
    // The text is a plain char pointer holding accented letters, so the loop converts it with
    // fromUtf8. The kind is 0 or 1, and 20001 is the only relation of kind 1. FactuurOfRelatienr
    // finds 20001 although kind 0 is passed, through its invoice 1002, whereas Factuurnr with the
    // same text and kind finds 10003 alone.
    struct Geval { W wijze; const char* tekst; int soort; QStringList relaties; };
    const std::vector<Geval> gevallen = {
        // a name beginning so, or with a later word beginning so, in any case; ordered by name
        {W::Naam, "jans", 0, {"10002", "10001"}},
        {W::Naam, "Jans", 1, {"20001"}},
        // the text is a value: "_" and "%" match only themselves
        {W::Naam, "a_b", 0, {"10004"}},
        {W::Naam, "%", 0, {}},
        // without case in every letter, not in A to Z alone; an accent is a letter of its own
        {W::Naam, "ötzi", 0, {"40001"}},
        {W::Naam, "ÖTZI-ç", 0, {"40001"}},
        {W::Naam, "ébè", 0, {"40002"}},
        {W::Naam, "ebe", 0, {}},
        {W::Relatienr, "1000", 0, {"10004", "10005", "10002", "10001", "10003"}},
        {W::Relatienr, "100", 0, {"10004", "10005", "10002", "10001", "10003", "10010"}},
        {W::Factuurnr, "2012", 0, {"10001"}},
        {W::Factuurnr, "100", 0, {"10003"}},
        // only relations with an open item: by invoice number of either kind, or by number
        {W::FactuurOfRelatienr, "100", 0, {"10001", "20001", "10003"}},
        {W::FactuurOfRelatienr, "1001", 0, {"10003"}}, // 10010 has no open item
        {W::AllesVanSoort, "*", 1, {"20001"}},
    };
    for (const Geval& g : gevallen) {
        // Puts the search text in the message of a failing case, since all cases share the same
        // expectation line.
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(zoek(g.wijze, QString::fromUtf8(g.tekst), g.soort), g.relaties);
    }
    // All nine relations of the set-up come back, 20001 included, although zoek passes kind 0 by
    // default: this search does not filter on kind.
    EXPECT_EQ(zoek(W::Alles, QStringLiteral("*")).size(), 9);
    // The street is stored with a trailing space and the house number with a leading one. The
    // result must hold a single space between them.
    const auto r = ZoekSubAdminRelaties(d, W::Relatienr, QStringLiteral("10001"), 0);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].adres, QStringLiteral("Kerkstraat 12"));
}

// With the second argument false the search key decides, except that "*" selects everything. With
// true the key is passed over and the text decides: "*" gives all of one kind, a number searches
// invoice and relation numbers, and letters search names, even when the key says Relatienr.
TEST_F(SubAdminRelationsTest, TheSearchKeyOrTheTextDecidesTheSelection)
{
    using W = SubAdminZoekwijze;
    using K = SubAdminZoeksleutel;
    EXPECT_EQ(KiesZoekwijze(s, false, K::Bedrijfsnaam, QStringLiteral("*")), W::Alles);
    EXPECT_EQ(KiesZoekwijze(s, true, K::Bedrijfsnaam, QStringLiteral("*")), W::AllesVanSoort);
    EXPECT_EQ(KiesZoekwijze(s, true, K::Bedrijfsnaam, QStringLiteral("10001")), W::FactuurOfRelatienr);
    EXPECT_EQ(KiesZoekwijze(s, true, K::Relatienr, QStringLiteral("Jan")), W::Naam);
    EXPECT_EQ(KiesZoekwijze(s, false, K::Relatienr, QStringLiteral("Jan")), W::Relatienr);
    EXPECT_EQ(KiesZoekwijze(s, false, K::Factuurnr, QStringLiteral("12")), W::Factuurnr);
}

// Five bookings on one invoice, each under its own document, of which only two may count.
TEST_F(SubAdminRelationsTest, OpenInvoicesCountTheBookingsOfUnpostedDocuments)
{
    subAdminRegel(s.database(), QStringLiteral("00000099002"), QStringLiteral("00000099"),
                       {.relnr = QStringLiteral("10001"), .faktnr = QStringLiteral("2012-7"), .bedrag = euro(20)});
    subAdminRegel(s.database(), QStringLiteral("00000098002"), QStringLiteral("00000098"),
                       {.relnr = QStringLiteral("10001"), .faktnr = QStringLiteral("2012-7"), .bedrag = euro(5)});
    // Already posted, so this 7 must stay out of the paid amount.
    subAdminRegel(s.database(), QStringLiteral("00000097002"), QStringLiteral("00000097"),
                       {.relnr = QStringLiteral("10001"), .faktnr = QStringLiteral("2012-7"), .bedrag = euro(7), .geboekt = true});
    // The posted mark is left empty here, neither true nor false. Such a row is not counted as
    // unposted, so the 9 stays out as well.
    subAdminRegel(s.database(), QStringLiteral("00000096002"), QStringLiteral("00000096"),
                       {.relnr = QStringLiteral("10001"), .faktnr = QStringLiteral("2012-7"), .bedrag = euro(9), .geboekt = {}});
    // Same relation number and invoice number but the other kind, so the 11 does not belong to
    // this debtor's invoice.
    subAdminRegel(s.database(), QStringLiteral("00000095002"), QStringLiteral("00000095"),
                       {.relnr = QStringLiteral("10001"), .faktnr = QStringLiteral("2012-7"), .relsoort = 1, .bedrag = euro(11)});
    const auto f = OpenstaandeFacturen(d, QStringLiteral("10001"), 0);
    ASSERT_EQ(f.size(), 2u); // the settled 2012-3 is left out
    EXPECT_EQ(f[0].Faktuurnr, QStringLiteral("2012-7"));
    // 20 + 5 from the two unposted documents. Counting any of the other three would give 32, 34 or
    // 36.
    EXPECT_EQ(f[0].betaald(), euro(25));
    EXPECT_EQ(f[1].Faktuurnr, QStringLiteral("2012-9"));
    EXPECT_EQ(f[1].betaald(), Currency());
    // Looking up one invoice follows the same rule as the list: a settled invoice yields no
    // result.
    EXPECT_FALSE(OpenstaandeFactuur(d, QStringLiteral("10001"), 0, QStringLiteral("2012-3")));
    EXPECT_TRUE(OpenstaandeFacturen(d, QStringLiteral("10010"), 0).empty());
}

// The proposal takes the smaller of the two amounts by size and the sign of the invoice balance: a
// rest of 100 against -250 proposes -100, against -40 it proposes -40. With nothing left to book
// the proposal is zero.
TEST_F(SubAdminRelationsTest, ProposalAndWhatIsLeftToBook)
{
    struct Geval { double rest, saldo, voorstel; };
    for (const Geval g : {Geval{100, 250, 100}, Geval{100, 60, 60}, Geval{100, -40, -40}, Geval{100, -250, -100},
                          Geval{0, 250, 0}}) {
        SCOPED_TRACE(g.saldo);
        EXPECT_EQ(SubAdminVoorstel(euro(g.rest), euro(g.saldo)), euro(g.voorstel));
    }
    EXPECT_EQ(GetRelatiesoort(QStringLiteral("1300 - Debiteuren")), 0);
    EXPECT_EQ(GetRelatiesoort(QStringLiteral("1600 - Crediteuren")), 1);
    // a receipt on a debtor line: what is booked lowers the rest; a refund (D) is booked negative
    EXPECT_EQ(SubAdminTeBoeken(euro(100), euro(60), 0, QStringLiteral("C")), euro(40));
    // The sign of the booked amount is turned for a debit on a debtor line, so -60 uses up 60 of
    // the 100. On a creditor line, below, debit is the normal side and 60 counts as it stands.
    EXPECT_EQ(SubAdminTeBoeken(euro(100), euro(-60), 0, QStringLiteral("D")), euro(40));
    EXPECT_EQ(SubAdminTeBoeken(euro(100), euro(60), 1, QStringLiteral("D")), euro(40));
    // a credit note and an invoice together on one receipt
    EXPECT_EQ(SubAdminTeBoeken(euro(100), euro(-40) + euro(140), 0, QStringLiteral("C")), Currency());
}

TEST_F(SubAdminRelationsTest, ABookingAddsToItsRowAndARowAtZeroGoes)
{
    // The document numbers used here are eight digits long, and each line key is such a number
    // followed by three more digits.
    s.PositiesBoeknr = 8;
    auto boek = [&](double bedrag, const char* faktnr = "2012-7") {
        SaveSubAdmRegel(s, {QStringLiteral("00000123002"), QStringLiteral("00000123"), QStringLiteral("10001"),
                            QLatin1String(faktnr), 0, euro(bedrag)});
    };
    // Dumps the table in rowid order, so a changed row keeps its place and a new one comes last.
    // Dividing raw() by 100 shows whole cents: 60 euro reads as 6000.
    auto rijen = [&] {
        QStringList uit;
        auto q = d.query(QStringLiteral("SELECT BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, FAKTNR, Relsoort, "
                                        "Bedrag, MutatieGeboekt FROM JournaalSubAdministratie ORDER BY rowid"));
        while (q.next())
            uit << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString(), QString::number(q.currency(6).raw() / 100),
                            q.value(7).toString());
        return uit;
    };
    boek(60);
    EXPECT_EQ(rijen(), QStringList{QStringLiteral("00000123002|00000123|0|10001|2012-7|0|6000|0")});
    // The same document line and invoice add up in the existing row, 60 + 15 = 75, while the other
    // invoice gets a row of its own.
    boek(15);
    boek(-40, "2012-9");
    EXPECT_EQ(rijen(), (QStringList{QStringLiteral("00000123002|00000123|0|10001|2012-7|0|7500|0"),
                                    QStringLiteral("00000123002|00000123|0|10001|2012-9|0|-4000|0")}));
    // 75 - 75 = 0 removes the row. The row at -40 stays, so a negative amount is not treated as
    // empty.
    boek(-75);
    EXPECT_EQ(rijen(), QStringList{QStringLiteral("00000123002|00000123|0|10001|2012-9|0|-4000|0")});

    // Each of the booking's writes failing leaves the table as it was.
    const QString voor = dumpDatabase(d);
    faalBijElkeSchrijfactie(
        d,
        [&] {
            // The exception is turned into false, so the helper learns that the booking failed and
            // the test itself goes on to compare the dumps.
            try {
                boek(10, "2012-9");
                return true;
            } catch (const std::exception&) {
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dumpDatabase(d), voor) << n; });
}

// Adds stored balances that partly disagree with the open items, to give the check something to
// find.
class SubAdminCheckTest : public SubAdminRelationsTest {
protected:
    void SetUp() override
    {
        SubAdminRelationsTest::SetUp();
        // Every balance starts at zero, after which three are set. 210 for 10001 is right (250 -
        // 40), 31 for 20001 is one too high, and 10010 has 5 without any open item.
        d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ?"), {db::Value(Currency())});
        d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '10001'"), {db::Value(euro(210))});
        d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '20001'"), {db::Value(euro(31))});
        d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '10010'"), {db::Value(euro(5))});
        Administratie(s)
            // fully settled by a payment and a write-off: skipped
            .openstaandePost(QStringLiteral("10003"), {.faktuurnr = QStringLiteral("1003"), .bedrag = euro(50), .betaald = euro(30)})
            // an item of another kind counts for its relation only
            .openstaandePost(QStringLiteral("10005"), {.soort = 5, .faktuurnr = QStringLiteral("1004"), .bedrag = euro(0.125)});
        // 50 - 30 paid - 20 written off leaves nothing open. The update has to follow the insert
        // above, because it only changes a row that already exists.
        d.execute(QStringLiteral("UPDATE OpenstaandePosten SET AfboekingsBedrag = ? WHERE Faktuurnr = '1003'"),
                  {db::Value(euro(20))});
    }
};

// The totals cover kinds 0 and 1 only. The item of kind 5 on 10005 is in neither, yet it does show
// up as a difference for that relation.
TEST_F(SubAdminCheckTest, EveryRelationComparedInNumberOrder)
{
    const SubadmControle c = ControleerSubadministratie(s, false);
    EXPECT_EQ(c.debiteuren, euro(250 - 40 + 10));
    EXPECT_EQ(c.crediteuren, euro(30));
    ASSERT_EQ(c.verschillen.size(), 4u);
    // Relation number, stored balance, computed balance. 10001 is absent because its 210 agrees,
    // and 0.125 is rounded up to 0.13.
    const std::vector<std::tuple<QString, Currency, Currency>> verwacht = {
        {QStringLiteral("10003"), Currency(), euro(10)},
        {QStringLiteral("10005"), Currency(), euro(0.13)},
        {QStringLiteral("10010"), euro(5), Currency()},
        {QStringLiteral("20001"), euro(31), euro(30)}};
    for (std::size_t i = 0; i < verwacht.size(); ++i) {
        EXPECT_EQ(c.verschillen[i].relnr, std::get<0>(verwacht[i]));
        EXPECT_EQ(c.verschillen[i].opgeslagen, std::get<1>(verwacht[i]));
        EXPECT_EQ(c.verschillen[i].berekend, std::get<2>(verwacht[i]));
    }
    // The difference is computed minus stored: 30 - 31 = -1.
    EXPECT_EQ(c.verschillen[3].verschil(), euro(-1));
}

// A failure at any write must undo the corrections already made in that run, so the dump has to
// equal the one taken beforehand.
TEST_F(SubAdminCheckTest, SavingCorrectsTheBalancesInOneTransaction)
{
    const QString voor = dumpDatabase(d);
    const int fouten = faalBijElkeSchrijfactie(
        d,
        [&] {
            try {
                ControleerSubadministratie(s, true);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dumpDatabase(d), voor) << n; });
    // Four relations differ, so at least four writes must have been made to fail.
    EXPECT_GE(fouten, 4);
    EXPECT_TRUE(ControleerSubadministratie(s, false).verschillen.empty());
}

TEST_F(SubAdminCheckTest, ThousandsOfDifferencesAreAllListed)
{
    {
        Administratie a(s);
        // Numbers run from 30000 to 31999, clear of those in the set-up. Each has a balance of 1
        // and no open item, so 2000 differences join the four already there.
        for (int i = 0; i < 2000; ++i)
            a.relatie(QStringLiteral("3%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Relatie"), {.saldo = euro(1)});
    }
    EXPECT_EQ(ControleerSubadministratie(s, false).verschillen.size(), 2004u);
}

} // namespace
} // namespace tv::test
