// The writer of the relation sub-ledger (common/tabellen/RelatieSchrijver): which row each
// write changes, the fields it sets and the ones it leaves to the table, and what a payment,
// a gift and a removed item write together.
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/Fixture.h"
#include "support/PrintTo.h"

#include <gtest/gtest.h>

#include <functional>

namespace tv::test {
namespace {

using namespace tv::tabellen;

class RelationWriter : public ::testing::Test {
protected:
    TestAdministratie adm;
    Session& s = adm.session;
    db::Database& d = s.database();

    void SetUp() override
    {
        Administratie(s)
            .relatie(QStringLiteral("0012"), QStringLiteral("Bakker"),
                     {.mutatieDatum = QStringLiteral("20110101"), .saldo = euro(40), .omzetLopend = euro(400),
                      .winstLopend = euro(40), .bankNr = QStringLiteral("123456789")})
            .openstaandePost(QStringLiteral("0012"), {.faktuurnr = QStringLiteral("A1"), .datum = QStringLiteral("20120105"),
                                                      .bedrag = euro(40), .betaald = euro(10)});
    }
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    db::Value waarde(const QString& sql, const std::vector<db::Value>& p = {})
    {
        auto q = d.query(sql, p);
        return q.next() ? q.value(0) : db::Value();
    }
    std::int64_t post(const QString& faktuurnr)
    {
        return aanwezig(OpenstaandePostVan(d, QStringLiteral("0012"), faktuurnr)).rowid;
    }
    template <class T>
    static T aanwezig(const std::optional<T>& v)
    {
        EXPECT_TRUE(v.has_value());
        return v.value_or(T{});
    }
    // A register as an administration without the unique index on the number may hold it: a
    // second row of the relation after the first.
    void tweedeRij()
    {
        d.execute(QStringLiteral("DROP INDEX \"RelatieGegevens__PrimaryKey\""));
        d.execute(QStringLiteral("INSERT INTO RelatieGegevens (relnr, Relsoort, RecordKode, bedrijfsnaam, SALDO, "
                                 "omzetlopendjaar, winstlopendjaar, MutatieDatum, BankNr) "
                                 "VALUES ('0012', 0, 1, 'Bakker (2)', 7, 70, 7, '20100101', 'tweede')"));
    }
    // An item of the relation 0012.
    static NieuwePost nieuwePost(const QString& faktuurnr, Currency bedrag)
    {
        NieuwePost p;
        p.relnr = QStringLiteral("0012");
        p.Faktuurnr = faktuurnr;
        p.Faktuurdatum = QStringLiteral("20120201");
        p.Faktuurbedrag = bedrag;
        return p;
    }
    NieuweBetaling betaling(Currency b) const
    {
        NieuweBetaling n;
        n.relnr = QStringLiteral("0012");
        n.Faktuurnr = QStringLiteral("A1");
        n.Betaaldatum = QStringLiteral("20120310");
        n.bedragbetaald = b;
        n.BoekstukNr = QStringLiteral("00042");
        n.Periodenr = QStringLiteral("3");
        n.Dagboekcode = QStringLiteral("5");
        n.Boekjaar = QStringLiteral("2012");
        return n;
    }
};

// Every write of a relation changes its first row only, should a table without the unique
// index hold two rows of the number, and the row the readers read is the one changed.
TEST_F(RelationWriter, EveryWriteChangesTheRelationsFirstRowOnly)
{
    tweedeRij();
    const QString tweede = QStringLiteral("SELECT SALDO || '|' || omzetlopendjaar || '|' || winstlopendjaar || '|' || "
                                          "MutatieDatum || '|' || BankNr FROM RelatieGegevens WHERE bedrijfsnaam = 'Bakker (2)'");
    const QString vooraf = waarde(tweede).toString();
    struct Geval {
        const char* naam;
        std::function<void()> schrijf;
        Currency saldo; // the first row's balance afterwards
    };
    const Geval gevallen[] = {
        {"new item with turnover",
         [&] {
             EXPECT_TRUE(BoekOpenstaandePost(d, nieuwePost(QStringLiteral("B5"), euro(5)),
                                             {.omzetlopendjaar = euro(5), .winstlopendjaar = euro(1),
                                              .MutatieDatum = QStringLiteral("20120301")}));
         },
         euro(45)},
        {"payment with the payer's number",
         [&] {
             EXPECT_TRUE(BetaalOpenstaandePost(d, post(QStringLiteral("A1")), betaling(euro(10)),
                                               {.BankNr = QStringLiteral("NL91ABNA0417164300")}));
         },
         euro(30)},
        {"item removed", [&] { VerwijderOpenstaandePost(d, aanwezig(LeesOpenstaandePost(d, post(QStringLiteral("A1")))),
                                                        QStringLiteral("20120302")); },
         euro(10)},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        db::Transaction tx(d);
        g.schrijf();
        EXPECT_EQ(aanwezig(LeesRelatie(d, QStringLiteral("0012"))).SALDO, g.saldo);
        EXPECT_EQ(waarde(tweede).toString(), vooraf) << "the second row stays as it was";
        tx.rollback();
    }
}

// A new item writes the fields every writer gives and, of the others, only what it is given:
// the rest keeps the table's default. Each raises its relation's balance by its amount in the
// same call, with the fields beside the balance it is given.
TEST_F(RelationWriter, ANewItemWritesTheGivenFieldsAndLeavesTheRestToTheTable)
{
    NieuwePost p;
    p.relnr = QStringLiteral("0012");
    p.Relsoort = 1;
    p.Faktuurnr = QStringLiteral("B7");
    p.Faktuurdatum = QStringLiteral("20120201");
    p.Faktuurbedrag = euro(121);
    p.BtwBedrag = euro(21);
    EXPECT_TRUE(BoekOpenstaandePost(d, p));
    NieuwePost factuur = p;
    factuur.Faktuurnr = QStringLiteral("B8");
    factuur.Ordernr = QStringLiteral("B8");
    factuur.RappelData = QString();
    factuur.Betalingskenmerk = QStringLiteral("1234 5678");
    factuur.Acceptcode = QStringLiteral("13");
    factuur.IncassoStatus = -1;
    factuur.Faktuurbedrag = euro(-10.5);
    EXPECT_TRUE(BoekOpenstaandePost(d, factuur, {.omzetlopendjaar = euro(8), .MutatieDatum = QStringLiteral("20120301")}));

    const QString velden = QStringLiteral(
        "SELECT relnr || '|' || Relsoort || '|' || Faktuurdatum || '|' || Faktuurbedrag || '|' || BtwBedrag || '|' || "
        "quote(Ordernr) || '|' || quote(Betaaldatum) || '|' || bedragbetaald || '|' || AfboekingsBedrag || '|' || "
        "Aanmaning || '|' || Faktuurnrindex || '|' || Rappel || '|' || quote(RappelData) || '|' || "
        "quote(Betalingskenmerk) || '|' || quote(Acceptcode) || '|' || IncassoStatus || '|' || IncassoBetalingFlag "
        "FROM OpenstaandePosten WHERE Faktuurnr = ?");
    EXPECT_EQ(waarde(velden, {QStringLiteral("B7")}).toString(),
              "0012|1|20120201|1210000|210000|''|''|0|0|0|B71|0|NULL|NULL|NULL|0|0");
    EXPECT_EQ(waarde(velden, {QStringLiteral("B8")}).toString(),
              "0012|1|20120201|-105000|210000|'B8'|''|0|0|0|B81|0|''|'1234 5678'|'13'|-1|0");
    // Added after the relation's items of before, and found by the one rule.
    EXPECT_EQ(OpenstaandePostenVan(d, QStringLiteral("0012")).back().Faktuurnr, "B8");
    // 40 + 121 - 10,50; the turnover and the date only from the second.
    EXPECT_EQ(waarde(QStringLiteral("SELECT SALDO || '|' || omzetlopendjaar || '|' || winstlopendjaar || '|' || MutatieDatum "
                                    "FROM RelatieGegevens WHERE relnr = '0012'"))
                  .toString(),
              "1505000|4080000|400000|20120301");

    // No relation of that number: neither the item nor a balance.
    const auto voor = waarde(QStringLiteral("SELECT total_changes()")).toInt();
    p.relnr = QStringLiteral("0099");
    EXPECT_FALSE(BoekOpenstaandePost(d, p));
    EXPECT_EQ(waarde(QStringLiteral("SELECT total_changes()")).toInt(), voor);
}

// A new item writes on its relation, beside the balance, the fields it is given and leaves the
// others, as each of its callers gives them.
TEST_F(RelationWriter, ANewItemWritesOnItsRelationOnlyWhatItIsGiven)
{
    const QString rij = QStringLiteral("SELECT SALDO || '|' || omzetlopendjaar || '|' || winstlopendjaar || '|' || MutatieDatum "
                                       "FROM RelatieGegevens WHERE relnr = '0012'");
    struct Geval {
        const char* naam;
        Currency bedrag;
        PostRelatieVelden v;
        const char* daarna;
    };
    const Geval gevallen[] = {
        {"balance only", euro(-2.5), {}, "375000|4000000|400000|20110101"},
        {"the invoicing run", euro(12.75), {.omzetlopendjaar = euro(10), .winstlopendjaar = euro(3)},
         "527500|4100000|430000|20110101"},
        {"invoice entry", euro(12.75), {.omzetlopendjaar = euro(12), .MutatieDatum = QStringLiteral("20120301")},
         "527500|4120000|400000|20120301"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        db::Transaction tx(d);
        EXPECT_TRUE(BoekOpenstaandePost(d, nieuwePost(QStringLiteral("B6"), g.bedrag), g.v));
        EXPECT_EQ(waarde(rij).toString(), g.daarna);
        tx.rollback();
    }
}

// A payment lowers the balance, pays the item and records itself; the payer's numbers are
// written only when given (the bank files), and the sub-administration's payment carries no
// date of receipt and an empty key. Without the relation nothing is written.
TEST_F(RelationWriter, APaymentPaysTheItemLowersTheBalanceAndIsRecorded)
{
    const QString rel = QStringLiteral("SELECT SALDO || '|' || quote(BankNr) || '|' || quote(PostbankNr) FROM RelatieGegevens "
                                       "WHERE relnr = '0012'");
    const QString rijSql = QStringLiteral(
        "SELECT relnr || '|' || Relsoort || '|' || Faktuurnr || '|' || Betaaldatum || '|' || bedragbetaald || '|' || "
        "BoekstukNr || '|' || Periodenr || '|' || Dagboekcode || '|' || Boekjaar || '|' || quote(datumOntvangen) || '|' || "
        "quote(GrbNrRelNrBetDatum) FROM Betalingen");
    struct Geval {
        const char* naam;
        RelatieBankNummers nrs;
        QString sleutel;
        const char* relatie;
        const char* rij;
    };
    const Geval gevallen[] = {
        {"sub-administration", {}, QString(), "300000|'123456789'|NULL",
         "0012|0|A1|20120310|100000|00042|3|5|2012|NULL|''"},
        {"statement, bank number", {.BankNr = QStringLiteral("NL91ABNA0417164300")},
         QStringLiteral("00000011000000000012" "20120310"), "300000|'NL91ABNA0417164300'|NULL",
         "0012|0|A1|20120310|100000|00042|3|5|2012|NULL|'0000001100000000001220120310'"},
        {"Interpay, giro number", {.PostbankNr = QStringLiteral("1234567")}, QString(), "300000|'123456789'|'1234567'",
         "0012|0|A1|20120310|100000|00042|3|5|2012|NULL|''"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        db::Transaction tx(d);
        NieuweBetaling b = betaling(euro(10));
        b.GrbNrRelNrBetDatum = g.sleutel;
        EXPECT_TRUE(BetaalOpenstaandePost(d, post(QStringLiteral("A1")), b, g.nrs));
        EXPECT_EQ(waarde(rel).toString(), g.relatie);
        EXPECT_EQ(waarde(rijSql).toString(), g.rij);
        const auto p = aanwezig(LeesOpenstaandePost(d, post(QStringLiteral("A1"))));
        EXPECT_EQ(p.bedragbetaald, euro(20));
        EXPECT_EQ(p.Betaaldatum, "20120310");
        tx.rollback();
    }
    const auto voor = waarde(QStringLiteral("SELECT total_changes()")).toInt();
    NieuweBetaling weg = betaling(euro(10));
    weg.relnr = QStringLiteral("0099");
    EXPECT_FALSE(BetaalOpenstaandePost(d, post(QStringLiteral("A1")), weg));
    EXPECT_EQ(waarde(QStringLiteral("SELECT total_changes()")).toInt(), voor);
}

// A gift is a Betalingen row of the gift kind and invoice number -1 with its date of receipt
// and key, and touches no balance; the write-off pays what is open without a payment row and
// lowers the balance by it in cents.
TEST_F(RelationWriter, AGiftAndAWriteOffWriteTheirOwnRowsOnly)
{
    NieuweBetaling g = betaling(euro(25));
    g.relnr = QStringLiteral("77");
    g.Relsoort = 0;
    g.Faktuurnr = QStringLiteral("A1");
    g.datumOntvangen = QStringLiteral("20120308");
    g.GrbNrRelNrBetDatum = QStringLiteral("0000000800000000007720120308");
    BoekGift(d, g);
    EXPECT_EQ(waarde(QStringLiteral("SELECT relnr || '|' || Relsoort || '|' || Faktuurnr || '|' || bedragbetaald || '|' || "
                                    "datumOntvangen || '|' || GrbNrRelNrBetDatum FROM Betalingen"))
                  .toString(),
              "77|7|-1|250000|20120308|0000000800000000007720120308");

    EXPECT_EQ(aanwezig(LeesRelatie(d, QStringLiteral("0012"))).SALDO, euro(40));

    BetaalOpenstaandePostAf(d, post(QStringLiteral("A1")), QStringLiteral("0012"), euro(30), QStringLiteral("20120311"));
    const auto p = aanwezig(LeesOpenstaandePost(d, post(QStringLiteral("A1"))));
    EXPECT_EQ(p.bedragbetaald, euro(40));
    EXPECT_EQ(p.Betaaldatum, "20120311");
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Betalingen")).toInt(), 1);
    const auto r = aanwezig(LeesRelatie(d, QStringLiteral("0012")));
    EXPECT_EQ(r.SALDO, euro(10));
    EXPECT_EQ(r.MutatieDatum, "20110101") << "the write-off dates no change of the relation";

    // What is open and the balance taken to cents: 10 - 3,3350 (3,34) leaves 6,66, and a
    // balance of 6,6649 lowered by 0,0050 (0,01) leaves 6,65.
    struct Geval {
        Currency saldo, open, daarna;
    };
    const Geval gevallen[] = {{euro(10), Currency::fromRaw(33350) /* 3,3350 */, euro(6.66)},
                              {Currency::fromRaw(66649), Currency::fromRaw(50), euro(6.65)}};
    for (const Geval& g : gevallen) {
        db::Transaction tx(d);
        d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '0012'"), {db::Value(g.saldo)});
        BetaalOpenstaandePostAf(d, post(QStringLiteral("A1")), QStringLiteral("0012"), g.open, QStringLiteral("20120312"));
        EXPECT_EQ(aanwezig(LeesRelatie(d, QStringLiteral("0012"))).SALDO, g.daarna) << g.saldo.raw() << " - " << g.open.raw();
        tx.rollback();
    }
}

// A relation whose stored balance, turnover or margin is Null (a row written by an older
// program or another tool) counts it as 0: every write that changes them leaves a number, and
// an item whose paid amount is Null is paid from 0.
TEST_F(RelationWriter, ANullBalanceTurnoverOrPaidAmountCountsAsZero)
{
    d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = NULL, omzetlopendjaar = NULL, winstlopendjaar = NULL"));
    d.execute(QStringLiteral("UPDATE OpenstaandePosten SET bedragbetaald = NULL"));
    const QString rij = QStringLiteral("SELECT quote(r.SALDO) || '|' || quote(r.omzetlopendjaar) || '|' || "
                                       "quote(r.winstlopendjaar) || '|' || quote(o.bedragbetaald) FROM RelatieGegevens r "
                                       "JOIN OpenstaandePosten o ON o.relnr = r.relnr WHERE o.Faktuurnr = 'A1'");
    const NieuwePost nieuw = nieuwePost(QStringLiteral("B9"), euro(12));
    struct Geval {
        const char* naam;
        std::function<void()> schrijf;
        const char* daarna;
    };
    const Geval gevallen[] = {
        {"new item",
         [&] {
             EXPECT_TRUE(BoekOpenstaandePost(d, nieuw, {.omzetlopendjaar = euro(10), .winstlopendjaar = euro(2)}));
         },
         "120000|100000|20000|NULL"},
        {"payment", [&] { EXPECT_TRUE(BetaalOpenstaandePost(d, post(QStringLiteral("A1")), betaling(euro(10)))); },
         "-100000|NULL|NULL|100000"},
        {"write-off",
         [&] {
             BetaalOpenstaandePostAf(d, post(QStringLiteral("A1")), QStringLiteral("0012"), euro(30),
                                     QStringLiteral("20120311"));
         },
         "-300000|NULL|NULL|300000"},
        {"item removed", [&] { VerwijderOpenstaandePost(d, aanwezig(LeesOpenstaandePost(d, post(QStringLiteral("A1")))),
                                                        QStringLiteral("20120302")); },
         nullptr},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        db::Transaction tx(d);
        g.schrijf();
        if (g.daarna)
            EXPECT_EQ(waarde(rij).toString().toStdString(), g.daarna);
        else // the item is gone: 40 was open of it
            EXPECT_EQ(waarde(QStringLiteral("SELECT quote(SALDO) FROM RelatieGegevens WHERE relnr = '0012'")).toString(),
                      "-400000");
        tx.rollback();
    }
}

// A removed item lowers its relation's balance by what was still open of it and dates the
// change; the item of a relation that is gone is removed all the same.
TEST_F(RelationWriter, ARemovedItemTakesWhatWasOpenOffTheBalance)
{
    VerwijderOpenstaandePost(d, aanwezig(LeesOpenstaandePost(d, post(QStringLiteral("A1")))), QStringLiteral("20120302"));
    EXPECT_FALSE(OpenstaandePostVan(d, QStringLiteral("0012"), QStringLiteral("A1")));
    const auto r = aanwezig(LeesRelatie(d, QStringLiteral("0012")));
    EXPECT_EQ(r.SALDO, euro(10));
    EXPECT_EQ(r.MutatieDatum, "20120302");

    Administratie(s).openstaandePost(QStringLiteral("0099"), {.faktuurnr = QStringLiteral("Z1"), .bedrag = euro(5)});
    const auto wees = aanwezig(OpenstaandePostMetFaktuurnr(d, QStringLiteral("Z1")));
    VerwijderOpenstaandePost(d, wees, QStringLiteral("20120302"));
    EXPECT_FALSE(LeesOpenstaandePost(d, wees.rowid));
    EXPECT_EQ(aanwezig(LeesRelatie(d, QStringLiteral("0012"))).SALDO, euro(10));
}

} // namespace
} // namespace tv::test
