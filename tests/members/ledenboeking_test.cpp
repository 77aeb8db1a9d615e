// The booking of an amount on a member's pledge as a sub-administration row of the entry line,
// the count of the line's rows, and the pledge look-ups over the rows still to be posted, in a
// Zorbel and both Tiskel layouts.
#include "members/JournaliseringSubAdminVVB.h"

#include "common/Bedrag.h"
#include "common/LedenDatabase.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/Bedragen.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/LedenDatabases.h"
#include "support/PrintTo.h"
#include "support/SubAdminRegels.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::members;
using namespace tv::test;

namespace {

class MemberBooking : public ::testing::Test {
protected:
    TestAdministratie t;
    Session& s = t.session;
    db::Database& d = s.database();
    const QString regel = QStringLiteral("00001002"), boekstuk = QStringLiteral("00001");

    LidBoeking boeking(double bedrag, const char* teken = "C", int maand = 3, const QString& sleutel = {}) const
    {
        return {.BoekStukRecordTeller = sleutel.isEmpty() ? regel : sleutel,
                .BoekstukNr = boekstuk,
                .LokaalNr = QStringLiteral("00000123"),
                .Jaar = 2012,
                .FondsNr = 1,
                .MaandBetaald = maand,
                .Betaalwijze = 2,
                .Bedrag = euro(bedrag),
                .MutatieTeken = QLatin1String(teken),
                .bankNr = QStringLiteral("12.34.56.789"),
                .postbankNr = QStringLiteral("7654321")};
    }
    void boek(double bedrag, const char* teken = "C", int maand = 3) { SaveSubAdmRegel(s, boeking(bedrag, teken, maand)); }
    // Every field the booking writes, row by row.
    QStringList rijen()
    {
        QStringList uit;
        auto q = d.query(QStringLiteral("SELECT BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, FAKTNR, Relsoort, Bedrag, "
                                        "LokaalNr, Jaar, typeof(Jaar), FondsNr, BETAALWIJZE, MaandBetaald, BankNr, PostbankNr, "
                                        "MutatieGeboekt, datumOntvangen FROM JournaalSubAdministratie ORDER BY rowid"));
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << (i == 6 ? common::FormatBedrag(s, q.currency(i)) : q.value(i).toString());
            uit << r.join(u'|');
        }
        return uit;
    }
};

TEST_F(MemberBooking, TwoBookingsOfOneMonthMakeOneRowSignedByTheLinesSide)
{
    boek(25);
    EXPECT_EQ(GetAantalSubAdmRegels(s, regel), QStringLiteral("1"));
    // the second takes the method and bank numbers of its booking
    LidBoeking b = boeking(25);
    b.Betaalwijze = 3;
    b.bankNr = QStringLiteral("98.76.54.321");
    b.postbankNr = QStringLiteral("1111111");
    SaveSubAdmRegel(s, b);
    EXPECT_EQ(rijen(), QStringList{"00001002|00001|1|||-1|50,00|00000123|2012|text|1|3|3|987654321|1111111|0|"});
    EXPECT_EQ(GetAantalSubAdmRegels(s, regel), QStringLiteral("1"));
    // another month is another row; a row brought back to 0 goes
    boek(25, "C", 4);
    EXPECT_EQ(GetAantalSubAdmRegels(s, regel), QStringLiteral("2"));
    boek(-25, "C", 4);
    boek(-50);
    EXPECT_TRUE(rijen().isEmpty());
    EXPECT_EQ(GetAantalSubAdmRegels(s, regel), QStringLiteral("0"));

    // a debit line stores what it receives negative; month 0 names no month
    boek(25, "D", 0);
    boek(25, " d", 0);
    EXPECT_EQ(rijen(), QStringList{"00001002|00001|1|||-1|-50,00|00000123|2012|text|1|2|0|123456789|7654321|0|"});
    boek(-50, "D", 0);
    // a side that is neither leaves everything as it is, and adds no row of 0
    boek(25, "", 5);
    boek(25, "X", 5);
    EXPECT_TRUE(rijen().isEmpty());
}

TEST_F(MemberBooking, APostedRowIsNotBookedOnAndTheCountTakesEveryKind)
{
    // posted with the key of the booking (the document number was used before), and a relation
    // row and an own member's row of the same entry line
    subAdminRegel(d, regel, boekstuk, {.soort = 1, .bedrag = euro(25), .lokaalNr = QStringLiteral("00000123"),
                                       .jaar = QStringLiteral("2012"), .fonds = 1, .maand = 3, .geboekt = true});
    subAdminRegel(d, regel, boekstuk, {.soort = 0, .relnr = QStringLiteral("10001"), .bedrag = euro(5)});
    subAdminRegel(d, regel, boekstuk, {.soort = 7, .relnr = QStringLiteral("00000123"), .bedrag = euro(5),
                                       .lokaalNr = QStringLiteral("00000123"), .jaar = QStringLiteral("2012"), .fonds = 1,
                                       .maand = 3});
    const QStringList voor = rijen();
    boek(10);
    const QStringList na = rijen();
    ASSERT_EQ(na.size(), 4);
    EXPECT_EQ(na.mid(0, 3), voor);
    EXPECT_EQ(na[3], QStringLiteral("00001002|00001|1|||-1|10,00|00000123|2012|text|1|2|3|123456789|7654321|0|"));
    EXPECT_EQ(GetAantalSubAdmRegels(s, regel), QStringLiteral("4"));
    EXPECT_EQ(GetAantalSubAdmRegels(s, QStringLiteral("00001003")), QStringLiteral("0"));
}

TEST_F(MemberBooking, EachBookingIsOneWriteAndItsFailureLeavesEveryTable)
{
    subAdminRegel(d, regel, boekstuk, {.soort = 1, .bedrag = euro(25), .lokaalNr = QStringLiteral("00000123"),
                                       .jaar = QStringLiteral("2012"), .fonds = 1, .maand = 3});
    struct Geval {
        const char* naam;
        double bedrag;
        int maand;
    } gevallen[] = {{"add a row", 10, 4}, {"change the row", 10, 3}, {"remove the row", -25, 3}};
    for (const Geval& g : gevallen) {
        const QString voor = dumpDatabase(d);
        const int mislukt = faalBijElkeSchrijfactie(
            d,
            [&] {
                try {
                    boek(g.bedrag, "C", g.maand);
                    return true;
                } catch (const std::exception&) {
                    return false;
                }
            },
            [&](int n) { EXPECT_EQ(dumpDatabase(d), voor) << g.naam << " " << n; });
        EXPECT_EQ(mislukt, 1) << g.naam;
        EXPECT_NE(dumpDatabase(d), voor) << g.naam;
        // back to the one row of 25,00
        boek(-g.bedrag, "C", g.maand);
    }
}

// A member's figures per linked product: pledge 120,00 on fund 1 of 2012 with receipts of
// 30,00; the rows of this entry line, of another line of the document and of another document.
class PledgeLookups : public ::testing::TestWithParam<int> {
protected:
    TestAdministratie t;
    Session& s = t.session;
    db::Database& d = s.database();
    std::optional<LedenDb> l;
    LedenSchema m;
    const QString regel = QStringLiteral("00001002"), ander = QStringLiteral("00001001"), boekstuk = QStringLiteral("00001");

    void SetUp() override
    {
        const int product = GetParam(); // 0 Zorbel, 1 and 2 the Tiskel layouts
        const QString map = t.root() + QStringLiteral("vvb/");
        QDir().mkpath(map);
        l.emplace(product == 0 ? LedenDb::zorbel(map, 1, QStringLiteral("200409")) : LedenDb::tiskel(map, product));
        m = LedenSchema::voor(product == 0 ? 2 : 1, QStringLiteral("200409"), product == 0 ? 0 : product);
        const QString lid = QStringLiteral("00000123");
        l->toezegging(lid, 2012, 1, euro(120)).betaalwijze(2);
        l->toezegging(lid, 2012, 2, euro(50)).betaalwijze(4);
        l->toezegging(lid, 2012, 2, euro(25)).betaalwijze(5); // a second pledge of fund 2
        l->toezegging(lid, 2011, 3, euro(60)).betaalwijze(6);
        l->ontvangst(QStringLiteral("00000123"), 2012, 1, 1, euro(20));
        l->ontvangst(QStringLiteral("00000123"), 2012, 1, 2, euro(10));
        l->ontvangst(QStringLiteral("00000123"), 2011, 1, 2, euro(99)); // another year
        l->ontvangst(QStringLiteral("00000123"), 2012, 4, 2, euro(40)); // no pledge for fund 4
        l->ontvangst(QStringLiteral("00000124"), 2012, 1, 2, euro(99)); // another member
        const auto rij = [&](const QString& sleutel, const QString& nr, SubAdminVelden v) {
            v.lokaalNr = v.lokaalNr.isEmpty() ? QStringLiteral("00000123") : v.lokaalNr;
            v.jaar = v.jaar.isEmpty() ? QStringLiteral("2012") : v.jaar;
            subAdminRegel(d, sleutel, nr, v);
        };
        rij(regel, boekstuk, {.soort = 1, .bedrag = euro(10), .fonds = 1, .betaalwijze = 7, .maand = 3});
        rij(ander, boekstuk, {.soort = 1, .bedrag = euro(10), .fonds = 1, .betaalwijze = 8, .maand = 4});
        rij(QStringLiteral("00002001"), QStringLiteral("00002"), {.soort = 1, .bedrag = euro(7), .fonds = 1, .maand = 5});
        // posted rows and rows of other kinds count nowhere
        rij(regel, boekstuk, {.soort = 1, .bedrag = euro(1000), .fonds = 1, .betaalwijze = 9, .maand = 6, .geboekt = true});
        rij(regel, boekstuk, {.soort = 7, .bedrag = euro(1000), .fonds = 1, .betaalwijze = 9, .maand = 7});
        // another year, another fund, another member
        rij(regel, boekstuk, {.soort = 1, .bedrag = euro(1000), .jaar = QStringLiteral("2011"), .fonds = 1, .maand = 8});
        rij(regel, boekstuk, {.soort = 1, .bedrag = euro(1000), .fonds = 5, .maand = 8});
        rij(regel, boekstuk, {.soort = 1, .bedrag = euro(1000), .lokaalNr = QStringLiteral("00000124"), .fonds = 1, .maand = 8});
        // a debit line's row of fund 2
        rij(regel, boekstuk, {.soort = 1, .bedrag = euro(-5), .fonds = 2, .betaalwijze = 1, .maand = 1});
        rij(regel, boekstuk, {.soort = 1, .bedrag = euro(3), .fonds = 2, .betaalwijze = 3, .maand = 2});
    }
    LidBoekingen lees() { return LeesLidBoekingen(l->db(), d, m, QStringLiteral("00000123"), 2012, regel, boekstuk); }
};

TEST_P(PledgeLookups, OpenPaidAndTheMethodCountTheUnpostedRowsOfTheLineOrTheDocument)
{
    const LidBoekingen b = lees();
    EXPECT_FALSE(b.leesfout);
    struct Geval {
        int fonds;
        double saldo, betaald;
        int wijze, wijzeBijgewerkt;
    } gevallen[] = {
        // 120 - (30 + this line's 10); 30 + the document's 10 + 10
        {1, 80, 50, 2, 7},
        // two pledges added; the debit row lowers what is paid; the first pledge's method, or
        // the last row of this line
        {2, 77, -2, 4, 3},
        // received without a pledge
        {4, -40, 40, -1, -1},
        // a pledge of another year
        {3, 0, 0, -1, -1},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(b.GetSaldo(g.fonds), euro(g.saldo)) << g.fonds;
        EXPECT_EQ(b.GetBetaald(g.fonds), euro(g.betaald)) << g.fonds;
        EXPECT_EQ(b.GetBetaalwijze(g.fonds, false), g.wijze) << g.fonds;
        EXPECT_EQ(b.GetBetaalwijze(g.fonds, true), g.wijzeBijgewerkt) << g.fonds;
    }
    // the other line's row is this document's but not this line's
    const LidBoekingen vanAnder = LeesLidBoekingen(l->db(), d, m, QStringLiteral("00000123"), 2012, ander, boekstuk);
    EXPECT_EQ(vanAnder.GetSaldo(1), euro(80));
    EXPECT_EQ(vanAnder.GetBetaald(1), euro(50));
}

TEST_P(PledgeLookups, AReceiptsTableThatCannotBeReadCountsNothingAndIsToldOnce)
{
    l->db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO Weg").arg(m.OntvangstenTabel));
    const LidBoekingen b = lees();
    ASSERT_TRUE(b.leesfout);
    EXPECT_EQ(b.GetSaldo(1), euro(110));
    EXPECT_EQ(b.GetBetaald(1), euro(20));
    EXPECT_EQ(b.GetBetaalwijze(1, false), 2);
    const QString tekst = common::LedenDbFoutTekst(QStringLiteral("Tresvana"), *b.leesfout);
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Er is een onbekende fout opgetreden.\r\nTresvana kan hierdoor geen toegang "
                                                "krijgen tot de database.\r\n\r\n")))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(m.OntvangstenTabel)) << tekst.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Products, PledgeLookups, ::testing::Values(0, 1, 2), [](const auto& i) {
    return std::string(i.param == 0 ? "Zorbel" : i.param == 1 ? "TiskelLayout1" : "TiskelLayout2");
});

} // namespace
