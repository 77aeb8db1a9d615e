// The rules of the member dialog of journal entry without its widgets: what is left to book,
// when a booking is complete, the number and street keys, the names, the month tiles, the
// proposal, and the search for members in a Zorbel and a Tiskel database.
#include "members/JournaliseringSubAdminVVB.h"

#include "common/Bedrag.h"
#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/JetLike.h"
#include "support/Bedragen.h"
#include "support/Fixture.h"
#include "support/LedenDatabases.h"
#include "support/PrintTo.h"
#include "support/SubAdminRegels.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::members;
using namespace tv::test;

namespace {

// The sign of what is already booked follows the line's side, so a debit line adds the booked sum
// and a credit line subtracts it: 100 + (-60) and 100 - 60 both leave 40.
TEST(MemberDialogRules, WhatIsLeftToBookFollowsTheLinesSide)
{
    // a debit line's rows are stored negative
    EXPECT_EQ(TeBoeken(euro(100), euro(-60), QStringLiteral("D")), euro(40));
    // The side is read without regard to blanks or case, so " c" counts as a credit line.
    EXPECT_EQ(TeBoeken(euro(100), euro(60), QStringLiteral(" c")), euro(40));
    // Booking more than the line holds gives a negative remainder, 100 - 160 = -60. It is not cut
    // off at zero.
    EXPECT_EQ(TeBoeken(euro(100), euro(-160), QStringLiteral("D")), euro(-60));
}

// Starts from one complete booking and lets each row change a single field, so a failing row
// points at one rule. A row that expects true shows that its change does not matter to
// completeness.
TEST(MemberDialogRules, ABookingIsCompleteWithAFundAMemberAnAmountAMonthAMethodAndASide)
{
    TestAdministratie t;
    const Session& s = t.session;
    // The filled-in base of every row. It must stay complete by itself, or the rows that expect
    // false would pass for the wrong reason.
    const BoekingInvoer vol{.fondsGekozen = true, .lidGetoond = true, .bedrag = QStringLiteral("10,00"),
                            .maand = QStringLiteral("3"), .betaalwijzeGekozen = true, .mutatieTeken = QStringLiteral("C")};
    // Months 0 to 12 are accepted, and 13 and -1 are refused. A blank month is a case of its own:
    // read as a number it would be worth 0, which is allowed, yet the booking is incomplete. " 4a"
    // counts as month 4, because the leading number is what is read.
    struct Geval {
        const char* naam;
        std::function<void(BoekingInvoer&)> wijzig;
        bool compleet;
    } gevallen[] = {
        {"all filled", [](BoekingInvoer&) {}, true},
        {"month 0 names no month", [](BoekingInvoer& b) { b.maand = QStringLiteral("0"); }, true},
        {"month 12", [](BoekingInvoer& b) { b.maand = QStringLiteral("12"); }, true},
        {"month 13", [](BoekingInvoer& b) { b.maand = QStringLiteral("13"); }, false},
        {"month -1", [](BoekingInvoer& b) { b.maand = QStringLiteral("-1"); }, false},
        {"the number the month begins with", [](BoekingInvoer& b) { b.maand = QStringLiteral(" 4a"); }, true},
        {"month blank", [](BoekingInvoer& b) { b.maand = QStringLiteral("  "); }, false},
        {"amount zero", [](BoekingInvoer& b) { b.bedrag = QStringLiteral("0,00"); }, false},
        {"amount empty", [](BoekingInvoer& b) { b.bedrag.clear(); }, false},
        {"no fund", [](BoekingInvoer& b) { b.fondsGekozen = false; }, false},
        {"no member", [](BoekingInvoer& b) { b.lidGetoond = false; }, false},
        {"no method", [](BoekingInvoer& b) { b.betaalwijzeGekozen = false; }, false},
        {"a debit line", [](BoekingInvoer& b) { b.mutatieTeken = QStringLiteral("D"); }, true},
        {"neither debit nor credit", [](BoekingInvoer& b) { b.mutatieTeken.clear(); }, false},
        {"another side", [](BoekingInvoer& b) { b.mutatieTeken = QStringLiteral("X"); }, false},
    };
    for (const Geval& g : gevallen) {
        // A fresh copy for each row, so that one row's change does not reach the next.
        BoekingInvoer b = vol;
        g.wijzig(b);
        EXPECT_EQ(IsBoekingCompleet(s, b), g.compleet) << g.naam;
    }
}

// Checks how a typed number key becomes a kind of search with its bounds. Numbers come out as text
// of eight digits with zeros in front, the form in which the Zorbel test data stores member
// numbers and PE codes, so "12" becomes "00000012".
TEST(MemberDialogRules, NumberKeys)
{
    using S = NummerSleutel::Soort;
    // A dash makes a range of the first two parts: the 20 in "12-15-20" is dropped, and "12-" gets
    // the upper bound "00000000". A comma makes a list in which empty parts vanish, so "12,,,15,"
    // holds just 12 and 15. A dash and a comma together are refused.
    struct Geval {
        const char* sleutel;
        S soort;
        QStringList waarden;
    } gevallen[] = {
        {"*", S::Alles, {}},
        {"12", S::Begint, {"00000012"}},
        {"A", S::Begint, {"00000000"}},           // one character: its value 0
        {"AB", S::Geweigerd, {}},                 // two characters worth 0
        {"123456789", S::Begint, {"12345678"}},   // cut to 8
        {"12-15", S::Bereik, {"00000012", "00000015"}},
        {"12-", S::Bereik, {"00000012", "00000000"}},
        {"12-15-20", S::Bereik, {"00000012", "00000015"}},
        {"12,15", S::Lijst, {"00000012", "00000015"}},
        {"12,,,15,", S::Lijst, {"00000012", "00000015"}},
        {",12", S::Geweigerd, {}},               // worth 0 as a whole: refused before the list
        {"12-15,17", S::Geweigerd, {}},
    };
    for (const Geval& g : gevallen) {
        const NummerSleutel n = LeesNummerSleutel(QLatin1String(g.sleutel));
        EXPECT_EQ(n.soort, g.soort) << g.sleutel;
        // Refused keys and "*" must come back with an empty list of values, so this comparison
        // matters for them as well.
        EXPECT_EQ(n.waarden, g.waarden) << g.sleutel;
    }
}

// Checks how a street key is split into a street, an optional house number and an optional range.
// A leading "?" or "*" asks for streets that end in the text, but "*" alone stays a plain name and
// does not become an empty ending.
TEST(MemberDialogRules, StreetKeys)
{
    // h is the single house number, and h1 and h2 are the bounds of a range. In "KERKSTRAAT 10-20"
    // the second side is a bare number and takes its street from the first side, so it reads the
    // same as the key with the street written twice. "A-K" is a range of streets without house
    // numbers.
    struct Geval {
        const char* sleutel;
        bool bereik;
        const char *van, *tot;
        bool eindigt;
        std::optional<qint64> h, h1, h2;
    } gevallen[] = {
        {"KERKSTRAAT", false, "KERKSTRAAT", "", false, {}, {}, {}},
        {"KERKSTRAAT 12", false, "KERKSTRAAT", "", false, 12, {}, {}},
        {"NIEUWE KERKSTRAAT", false, "NIEUWE KERKSTRAAT", "", false, {}, {}, {}},
        {"?STRAAT", false, "STRAAT", "", true, {}, {}, {}},
        {"*STRAAT 3", false, "STRAAT", "", true, 3, {}, {}},
        {"*", false, "*", "", false, {}, {}, {}},
        {"KERKSTRAAT 10-20", true, "KERKSTRAAT", "KERKSTRAAT", false, {}, 10, 20},
        {"KERKSTRAAT 10 - KERKSTRAAT 20", true, "KERKSTRAAT", "KERKSTRAAT", false, {}, 10, 20},
        {"A-K", true, "A", "K", false, {}, {}, {}},
    };
    for (const Geval& g : gevallen) {
        const StraatSleutel st = LeesStraatSleutel(QLatin1String(g.sleutel));
        EXPECT_EQ(st.bereik, g.bereik) << g.sleutel;
        EXPECT_EQ(st.van, QLatin1String(g.van)) << g.sleutel;
        // The end street has a meaning for ranges alone. For the other rows the table holds just a
        // filler, so it is not compared.
        if (g.bereik) {
            EXPECT_EQ(st.tot, QLatin1String(g.tot)) << g.sleutel;
        }
        EXPECT_EQ(st.eindigtOp, g.eindigt) << g.sleutel;
        // An empty optional equals nothing but another empty one, so these three lines also prove
        // that no number was read where none was typed. A 0 in its place would fail.
        EXPECT_EQ(st.huisnr, g.h) << g.sleutel;
        EXPECT_EQ(st.huisnrVan, g.h1) << g.sleutel;
        EXPECT_EQ(st.huisnrTot, g.h2) << g.sleutel;
    }
}

// The list and the details read the same usage code through different tables. In Zorbel the
// details run one code behind the list: list code 1 gives the same name as details code 2, 2 as 3,
// and 3 as 4. In Tiskel both tables agree. Using one table for both places would show wrong names
// for Zorbel members.
TEST(MemberDialogRules, TheTwoNameTablesOfTheListAndTheDetails)
{
    // o is the member's own name and q the partner's. Code -1 gives the own name in both tables,
    // while a code outside the table, such as 9, gives an empty name.
    const QString o = QStringLiteral("Jansen"), q = QStringLiteral("van der Berg");
    struct Geval {
        bool tiskel;
        int gebruik;
        const char *lijst, *details;
    } gevallen[] = {
        {false, -1, "Jansen", "Jansen"},
        {false, 0, "Jansen", "Jansen"},
        {false, 1, "van der Berg", "Jansen"},
        {false, 2, "van der Berg - Jansen", "van der Berg"},
        {false, 3, "Jansen - van der Berg", "van der Berg - Jansen"},
        {false, 4, "", "Jansen - van der Berg"},
        {false, 9, "", ""},
        {true, -1, "Jansen", "Jansen"},
        {true, 0, "", ""},
        {true, 1, "Jansen", "Jansen"},
        {true, 2, "van der Berg", "van der Berg"},
        {true, 3, "van der Berg - Jansen", "van der Berg - Jansen"},
        {true, 4, "Jansen - van der Berg", "Jansen - van der Berg"},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(LijstNaam(g.tiskel, g.gebruik, o, q), QLatin1String(g.lijst)) << g.tiskel << " " << g.gebruik;
        EXPECT_EQ(DetailNaam(g.tiskel, g.gebruik, o, q), QLatin1String(g.details)) << g.tiskel << " " << g.gebruik;
    }
    // without a partner the combined forms are the own name
    EXPECT_EQ(LijstNaam(false, 2, o, QString()), o);
    EXPECT_EQ(DetailNaam(false, 3, o, QString()), o);
    // The part after the slash moves to the front and follows the trimmed prefix: " van " with
    // "Berg/der" becomes "van", "der", "Berg".
    EXPECT_EQ(SamenNaam(QStringLiteral(" van "), QStringLiteral("Berg/der")), QStringLiteral("van der Berg"));
}

// In the rows tested here the first flag picks the pair of colours. When it is set, the second
// flag decides between green and red; when it is not, the third decides between blue and the plain
// button face.
TEST(MemberDialogRules, MonthTileColoursAndMemberKeys)
{
    EXPECT_EQ(MaandKleur(true, true, false), Tegelkleur::Groen);
    EXPECT_EQ(MaandKleur(true, false, true), Tegelkleur::Rood);
    EXPECT_EQ(MaandKleur(false, false, true), Tegelkleur::Blauw);
    EXPECT_EQ(MaandKleur(false, false, false), Tegelkleur::Knopvlak);

    // Keys made of digits are compared by value, because the tables hold the same member both with
    // and without leading zeros.
    EXPECT_TRUE(sameMemberKey(QStringLiteral("00000123"), QStringLiteral("123")));
    EXPECT_FALSE(sameMemberKey(QStringLiteral("00000123"), QStringLiteral("124")));
    // A trailing blank is enough to make two keys differ. Keys with letters match when they are
    // the same text, capitals included.
    EXPECT_FALSE(sameMemberKey(QStringLiteral("123 "), QStringLiteral("123")));
    EXPECT_TRUE(sameMemberKey(QStringLiteral("A12"), QStringLiteral("A12")));
    EXPECT_FALSE(sameMemberKey(QStringLiteral("A12"), QStringLiteral("a12")));
}

// The proposed amount is the smallest of the instalment, what is open and what is left to book.
// The instalment is the pledge divided by the number of capital X marks: 120 over 12 gives 10, and
// 100 over 3 gives 33.33. With 8 left to book the proposal drops to 8, and with 4 open to 4.
TEST(MemberDialogRules, TheProposalOfAmountAndMonth)
{
    TestAdministratie t;
    const Session& s = t.session;
    const Toezegging jaarlijks{.fonds = 1, .bedrag = euro(120), .maanden = QStringLiteral("XXXXXXXXXXXX")};
    const Toezegging klein{.fonds = 1, .bedrag = euro(100), .maanden = QStringLiteral("XXX---------")};
    // Small x marks do not count as months, so there are no instalments to divide the pledge by
    // and no proposal follows.
    const Toezegging geen{.fonds = 1, .bedrag = euro(100), .maanden = QStringLiteral("xxx---------")};
    // A fixed day in March keeps the expected months independent of the day on which the test
    // runs. Without a red month, 2012 proposes month 3, the earlier year 2011 proposes month 12,
    // and the later year 2013 again proposes month 3.
    const QDate vandaag(2012, 3, 15);
    struct Geval {
        const char* naam;
        const Toezegging* t;
        double open, teBoeken;
        int jaar;
        // The first red month goes before today's month. The row with month 5 shows this, since in
        // the row before it both are 3.
        std::optional<int> rood;
        // Empty means that no proposal may be made at all, which is different from a proposal of
        // zero.
        std::optional<std::pair<double, int>> voorstel;
    } gevallen[] = {
        {"the instalment", &jaarlijks, 50, 30, 2012, {}, std::pair{10.0, 3}},
        {"less to book", &jaarlijks, 50, 8, 2012, {}, std::pair{8.0, 3}},
        {"less open", &jaarlijks, 4, 30, 2012, {}, std::pair{4.0, 3}},
        {"the first red month", &jaarlijks, 50, 30, 2012, 3, std::pair{10.0, 3}},
        {"a red May", &jaarlijks, 50, 30, 2012, 5, std::pair{10.0, 5}},
        {"an earlier year", &jaarlijks, 50, 30, 2011, {}, std::pair{10.0, 12}},
        {"a later year", &jaarlijks, 50, 30, 2013, {}, std::pair{10.0, 3}},
        {"rounded to cents", &klein, 100, 100, 2012, {}, std::pair{33.33, 3}},
        {"nothing open", &jaarlijks, 0, 30, 2012, {}, {}},
        {"no pledge", nullptr, 50, 30, 2012, {}, {}},
        {"only small x", &geen, 50, 30, 2012, {}, {}},
    };
    for (const Geval& g : gevallen) {
        const auto v = VoorstelBedragMaand(
            s, {.toezegging = g.t, .open = euro(g.open), .teBoeken = euro(g.teBoeken), .jaar = g.jaar, .vandaag = vandaag,
                .eersteRodeMaand = g.rood});
        // This has to stop the test on a difference. The lines below read g.voorstel as soon as v
        // has a value, and reading an empty optional is undefined.
        ASSERT_EQ(v.has_value(), g.voorstel.has_value()) << g.naam;
        if (v) {
            EXPECT_EQ(v->bedrag, euro(g.voorstel->first)) << g.naam;
            EXPECT_EQ(v->maand, g.voorstel->second) << g.naam;
        }
    }
}

// The pledge figures of a member from the three tables.
TEST(MemberDialogFigures, PaidAndOpenCountReceiptsAndTheDocumentsRows)
{
    TestAdministratie t;
    Session& s = t.session;
    // The coupling settings name the same kind of member database as the schema chosen below with
    // status 2. The two must stay in step.
    s.koppeling.LedenDbStatus = 2;
    s.koppeling.ZorbelKoppeling = true;
    auto l = LedenDb::zorbel(t.root(), 1, QStringLiteral("200409"));
    // The member occurs as "123" in the pledges and as "00000123" in the receipts, so the figures
    // depend on both forms being matched. The two receipts of 99, one of another year and one of
    // another member, would show up at once in any sum that took them in.
    l.persoon({.LokaalNr = QStringLiteral("00000123"), .Achternaam = QStringLiteral("Jansen")})
        .fonds(1, QStringLiteral("Kerkbalans"))
        .fonds(2, QStringLiteral("Zending"))
        .fonds(41, QStringLiteral("Orgel"))
        .fonds(0, QStringLiteral("Geen fonds"))
        .toezegging(QStringLiteral("123"), 2012, 1, euro(120), {}, QStringLiteral("XXXXXXXXXXXX"))
        .betaalwijze(2)
        .toezegging(QStringLiteral("123"), 2011, 2, euro(50))
        .ontvangst(QStringLiteral("00000123"), 2012, 1, 1, euro(30))
        .ontvangst(QStringLiteral("00000123"), 2012, 1, 2, euro(10))
        .ontvangst(QStringLiteral("00000123"), 2012, 1, 2, euro(-10))
        .ontvangst(QStringLiteral("00000123"), 2011, 1, 4, euro(99))
        .ontvangst(QStringLiteral("00000124"), 2012, 1, 5, euro(99));
    db::Database& d = s.database();
    // regel is the line being booked and ander a second line of the same document. Their
    // difference matters below: what is paid counts the whole document, while the balance, the
    // month tiles and the payment method look at regel.
    const QString regel = QStringLiteral("00001002"), ander = QStringLiteral("00001001"), boekstuk = QStringLiteral("00001");
    // this line, another line of the document, and another document
    subAdminRegel(d, regel, boekstuk, {.soort = 1, .bedrag = euro(10), .lokaalNr = QStringLiteral("123"), .jaar = QStringLiteral("2012"),
                                        .fonds = 1, .betaalwijze = 3, .maand = 6});
    subAdminRegel(d, ander, boekstuk, {.soort = 1, .bedrag = euro(5), .lokaalNr = QStringLiteral("00000123"),
                                        .jaar = QStringLiteral("2012"), .fonds = 1, .maand = 7});
    subAdminRegel(d, QStringLiteral("00002001"), QStringLiteral("00002"),
                  {.soort = 1, .bedrag = euro(7), .lokaalNr = QStringLiteral("123"), .jaar = QStringLiteral("2012"), .fonds = 1});
    // Further rows of the same line, so one line can be split over several funds. Funds 41 and 0
    // have no pledge, and these rows are the source of their figures below.
    subAdminRegel(d, regel, boekstuk, {.soort = 1, .bedrag = euro(15), .lokaalNr = QStringLiteral("123"), .jaar = QStringLiteral("2012"),
                                        .fonds = 41, .maand = 1});
    subAdminRegel(d, regel, boekstuk, {.soort = 1, .bedrag = euro(4), .lokaalNr = QStringLiteral("123"), .jaar = QStringLiteral("2012"),
                                        .fonds = 0, .maand = 1});
    const LedenSchema m = LedenSchema::voor(2, QStringLiteral("200409"), 0);
    // Reads from two databases: the pledges and receipts come from the member database, the rows
    // of journal lines from the administration. The line and document keys tell which rows belong
    // to the current work.
    const LidBoekingen b = LeesLidBoekingen(l.db(), d, m, QStringLiteral("00000123"), 2012, regel, boekstuk);
    // receipts 30 + 10 - 10, this document 10 + 5; the other document and year never
    EXPECT_EQ(b.GetBetaald(1), euro(45));
    // pledge 120 less receipts 30 and this line's 10
    EXPECT_EQ(b.GetSaldo(1), euro(80));
    // With false the method of the pledge is returned, here 2. With true the method stored in this
    // line's own row goes first, here 3.
    EXPECT_EQ(b.GetBetaalwijze(1, false), 2);
    EXPECT_EQ(b.GetBetaalwijze(1, true), 3);
    EXPECT_EQ(b.GetBetaalwijze(2, true), -1); // the pledge of fund 2 is of 2011
    EXPECT_TRUE(b.IsMaandBetaald(1, 1));
    EXPECT_FALSE(b.IsMaandBetaald(1, 2)); // receipts adding up to 0
    EXPECT_TRUE(b.IsMaandBetaald(1, 6));  // this line's row
    EXPECT_FALSE(b.IsMaandBetaald(1, 7)); // another line's row
    // The tiles count from 0, so tegels[5] is month 6. The pledge marks all twelve months, so a
    // month without a payment turns red instead of staying neutral.
    const auto tegels = b.tegels(1, false);
    EXPECT_EQ(tegels[0], Tegelkleur::Groen);
    EXPECT_EQ(tegels[1], Tegelkleur::Rood);
    EXPECT_EQ(tegels[5], Tegelkleur::Groen);
    EXPECT_EQ(tegels[6], Tegelkleur::Rood);
    // Month 2 gets an X although its receipts cancel out and its tile is red. This text therefore
    // follows another rule than IsMaandBetaald and cannot be derived from the tiles. Month 7,
    // booked by the other line, stays a dash.
    EXPECT_EQ(b.BetaaldeMaanden(1, false), QStringLiteral("XX---X------"));

    const std::vector<Fonds> fondsen = LeesFondsen(l.db(), m).lijst;
    ASSERT_EQ(fondsen.size(), 4u);
    // The figures come back in the order of the funds, one for each, so c[i] belongs to
    // fondsen[i].
    const std::vector<FondsCijfers> c = UitlezenToezeggingen(s, fondsen, b);
    // Looks a fund up by its number, so the test does not rest on the order in which the funds
    // were read. A fund that is missing yields an empty text, which matches none of the expected
    // figures.
    const auto cijfers = [&](int nr) {
        for (std::size_t i = 0; i < fondsen.size(); ++i)
            if (fondsen[i].FondsNr == nr)
                return c[i].toezegging + u'|' + c[i].betaald + u'|' + c[i].saldo;
        return QString();
    };
    // The balance shown is the pledge less all that counts as paid, 120 - 45 = 75. GetSaldo gives
    // 80 for the same fund, because it leaves out the 5 of the other line.
    EXPECT_EQ(cijfers(1), QStringLiteral("120,00|45,00|75,00"));
    // The pledge of 50 for this fund is of 2011 and does not count in 2012.
    EXPECT_EQ(cijfers(2), QStringLiteral("0,00|0,00|0,00"));
    // a fund without pledge shows this line's rows, above 40 as any other; fund 0 counts nowhere
    EXPECT_EQ(cijfers(41), QStringLiteral("0,00|15,00|-15,00"));
    // This line's row of 4 on fund 0 is left out of the figures.
    EXPECT_EQ(cijfers(0), QStringLiteral("0,00|0,00|0,00"));
}

// The search on a Zorbel database of the 200409 layout.
class MemberSearch : public ::testing::Test {
protected:
    TestAdministratie t;
    // A reference into t, so t has to be declared before it.
    Session& s = t.session;
    // Optional because the database can be made once the coupling has been set in SetUp, and not
    // before.
    std::optional<LedenDb> l;

    void SetUp() override
    {
        s.koppeling.LedenDbStatus = 2;
        s.koppeling.ZorbelKoppeling = true;
        l.emplace(LedenDb::zorbel(t.root(), 1, QStringLiteral("200409")));
        using P = LedenDb::Persoon;
        // Pads a number to the stored eight digits: 1234 becomes "00001234".
        const auto nr = [](int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); };
        // The members are chosen so that each way to match "1234" has its own member: the number
        // itself, the PE code of 1, the start of a bank number of 2, its end of 3, and the start
        // of a giro number of 4. Changing one of these fields shifts the expected lists. Fields
        // left out take the helper's defaults, among them house number 12.
        l->persoon(P{.LokaalNr = nr(1234), .PEKode = nr(12), .Achternaam = QStringLiteral("Jansen"), .HuisLetter = QStringLiteral("a"),
                     .Postcode = QStringLiteral("1234AB"), .BankNr = db::Value(QStringLiteral("555555555")),
                     .Gezinshoofd = QStringLiteral("JANSEN J")})
            .persoon(P{.LokaalNr = nr(1), .PEKode = nr(1234), .Achternaam = QStringLiteral("Bakker"),
                       .Postcode = QStringLiteral("9999ZZ"), .BankNr = db::Value(QStringLiteral("555555555"))})
            .persoon(P{.LokaalNr = nr(2), .PEKode = nr(13), .Achternaam = QStringLiteral("Visser"),
                       .BankNr = db::Value(QStringLiteral("123456789"))})
            .persoon(P{.LokaalNr = nr(3), .PEKode = nr(15), .Achternaam = QStringLiteral("Dekker"),
                       .BankNr = db::Value(QStringLiteral("99991234"))})
            .persoon(P{.LokaalNr = nr(4), .PEKode = nr(17), .Achternaam = QStringLiteral("Vries"), .Voorvoegsel = QStringLiteral("de"),
                       .BankNr = db::Value(), .PostbankNr = db::Value(QStringLiteral("1234999"))})
            .persoon(P{.LokaalNr = nr(5), .PEKode = nr(20), .Achternaam = QStringLiteral("Kerkhof"),
                       .BankNr = db::Value(QStringLiteral("555555555"))})
            .persoon(P{.LokaalNr = nr(6), .PEKode = nr(21), .Achternaam = QStringLiteral("Jansen"),
                       .Partner = QStringLiteral("Berg/van der"), .NaamGebruik = 2, .BankNr = db::Value(),
                       .Gezinshoofd = QStringLiteral("BERG JANSEN")})
            .persoon(P{.LokaalNr = nr(7), .PEKode = nr(22), .Achternaam = QStringLiteral("Smit"), .Huisnr = QStringLiteral("10"),
                       .Postcode = QStringLiteral("1234AB")})
            .persoon(P{.LokaalNr = nr(8), .PEKode = nr(23), .Achternaam = QStringLiteral("Mulder"), .Huisnr = QStringLiteral("22"),
                       .Postcode = QStringLiteral("1234AB")})
            .persoon(P{.LokaalNr = nr(9), .PEKode = nr(24), .Achternaam = QStringLiteral("Bos"), .Postcode = QStringLiteral("1234AD")})
            .persoon(P{.LokaalNr = nr(10), .PEKode = nr(25), .Achternaam = QStringLiteral("Meijer"), .Huisnr = QStringLiteral("5"),
                       .Postcode = QStringLiteral("1234AC")})
            .persoon(P{.LokaalNr = nr(11), .PEKode = nr(26), .Achternaam = QStringLiteral("A_beling")})
            .persoon(P{.LokaalNr = nr(12), .PEKode = nr(27), .Achternaam = QStringLiteral("Axbeling")})
            .persoon(P{.LokaalNr = nr(13), .PEKode = nr(28), .Achternaam = QStringLiteral("50%_Stichting")})
            .persoon(P{.LokaalNr = nr(14), .PEKode = nr(29), .Achternaam = QStringLiteral("5000 Stichting")})
            .postcode(QStringLiteral("1234AB"), 1, 2, 20, QStringLiteral("Kerkstraat"), QStringLiteral("Ons Dorp"))
            .postcode(QStringLiteral("1234AC"), 1, 1, 99, QStringLiteral("Achterstraat"), QStringLiteral("Ons Dorp"))
            .postcode(QStringLiteral("1234AC"), 2, 1, 99, QStringLiteral("Achterstraat"), QStringLiteral("Ons Dorp"))
            .postcode(QStringLiteral("1234AD"), 1, 2, 50, QStringLiteral("Nieuwe Kerkstraat"), QStringLiteral("Ons Dorp"))
            .postcode(QStringLiteral("1234AE"), 1, 1, 99, QStringLiteral("Lindelaan"), QStringLiteral("Ons Dorp"));
        // Done on the member database before any search runs on it. The Tiskel test makes the same
        // call on its own database.
        db::RegistreerVouw(l->db());
    }
    // Runs one search and joins its batches into a single list, keeping their order. The outcome
    // goes to the pointer when one is given, so a test can tell an empty result from a refused
    // key.
    std::vector<GevondenLid> zoek(int modus, int soort, const QString& sleutel, ZoekUitkomst* uitkomst = nullptr,
                                  bool tiskel = false)
    {
        const LedenSchema m = LedenSchema::voor(tiskel ? 1 : 2, QStringLiteral("200409"), 2);
        std::vector<GevondenLid> uit;
        const ZoekUitkomst u = searchMembers(s, l->db(), s.database(), m, {.modus = modus, .soort = soort, .sleutel = sleutel},
                                             [&](std::vector<GevondenLid>&& b) {
                                                 for (auto& g : b)
                                                     uit.push_back(std::move(g));
                                                 // Returning true asks for the next batch; false
                                                 // would end the search early.
                                                 return true;
                                             });
        if (uitkomst)
            *uitkomst = u;
        return uit;
    }
    // Drops the leading zeros to keep the tables short, "00001234" becoming "1234". This relies on
    // the numbers in this fixture being made of digits, as toInt gives 0 for other text.
    QStringList nummers(int modus, int soort, const QString& sleutel, ZoekUitkomst* uitkomst = nullptr)
    {
        QStringList uit;
        for (const GevondenLid& g : zoek(modus, soort, sleutel, uitkomst))
            uit << QString::number(g.LokaalNr.toInt());
        return uit;
    }
};

TEST_F(MemberSearch, TheKindsOfTheSearchAndTheReference)
{
    // Mode 0 is the reference, which tries several fields at once, and mode 1 searches by the
    // given kind. Lists stand in the order of the family head, which is why member 6 with "BERG
    // JANSEN" comes before 1234 with "JANSEN J". Member 10 appears twice for "A-K" because its
    // postcode has two ranges that both hold house number 5.
    struct Geval {
        int modus, soort;
        const char* sleutel;
        const char* leden; // member numbers in the list's order
    } gevallen[] = {
        // the reference: numbers and PE codes beginning with 00001234, bank and giro numbers
        // beginning with 1234, bank numbers ending with it
        {0, 0, "1234", "1 3 1234 2 4"},
        {0, 0, "Jansen", "6 1234"},
        {1, 0, "JANS", "6 1234"},
        {1, 0, "JANSEN ", ""},            // the key is not trimmed
        {1, 1, "JANSEN", "6 1234"},       // the family head, at the start or after a blank
        {1, 2, "JANSEN", "6 1234"},       // without a blank: as the family head
        {1, 2, "JANSEN KERKSTRAAT 12", "1234"},
        {1, 3, "KERKSTRAAT 12", "9 1234"}, // Kerkstraat and Nieuwe Kerkstraat
        {1, 3, "KERKSTRAAT 10-20", "1234 7"},
        {1, 3, "KERKSTRAAT 10 - KERKSTRAAT 20", "1234 7"},
        {1, 3, "A-K", "1234 10 10 7"},    // a member in two ranges is listed twice
        {1, 3, "?STRAAT", "9 1234 10 10 7"},
        {1, 4, "1234", "3 2 4"},
        {1, 4, "123456789", "2"},         // its first 8 digits
        {1, 4, "12.34", ""},              // not digits only: surnames
        {1, 5, "12", "1234"},
        {1, 5, "12-15", "3 1234 2"},
        {1, 5, "12,15", "3 1234"},
        {1, 6, "7-9", "9 8 7"},
        {1, 0, "A_B", "11"},              // "_" and "%" are plain characters
        {1, 0, "50%_", "13"},
    };
    for (const Geval& g : gevallen) {
        ZoekUitkomst u{};
        const QStringList n = nummers(g.modus, g.soort, QLatin1String(g.sleutel), &u);
        // A search that finds nothing still ends as Klaar. Only the list shows that there was no
        // match.
        EXPECT_EQ(u, ZoekUitkomst::Klaar) << g.sleutel;
        EXPECT_EQ(n.join(u' '), QLatin1String(g.leden)) << g.modus << " " << g.soort << " " << g.sleutel;
    }
    // Keys that the number rules refuse must end as Geweigerd and give no members, instead of
    // widening to a search for everything.
    for (const char* sleutel : {"12-15,17", "AB"}) {
        ZoekUitkomst u{};
        EXPECT_TRUE(nummers(1, 5, QLatin1String(sleutel), &u).isEmpty());
        EXPECT_EQ(u, ZoekUitkomst::Geweigerd) << sleutel;
    }
    // "*" in every kind: all members in the family-head order
    const QStringList alle = nummers(1, 3, QStringLiteral("*"));
    // All fifteen members of SetUp, each once.
    EXPECT_EQ(alle.size(), 15);
    EXPECT_EQ(alle.first(), QStringLiteral("13")); // "50%_Stichting" sorts first
    EXPECT_EQ(nummers(0, 0, QStringLiteral("*")), alle);
}

TEST_F(MemberSearch, TheRowsShowNameAddressAndBankNumbers)
{
    const std::vector<GevondenLid> j = zoek(1, 0, QStringLiteral("JANSEN"));
    ASSERT_EQ(j.size(), 2u);
    // Usage code 2 gives the partner's name followed by the own name, and "Berg/van der" is turned
    // round first.
    EXPECT_EQ(j[0].naam, QStringLiteral("J. van der Berg - Jansen"));
    EXPECT_EQ(j[0].bankNr, QString());
    EXPECT_EQ(j[1].naam, QStringLiteral("J. Jansen"));
    EXPECT_EQ(j[1].adres, QStringLiteral("Kerkstraat 12/a"));
    // Nine digits are shown in groups of 2, 2, 2 and 3, so 555555555 becomes 55.55.55.555.
    EXPECT_EQ(j[1].bankNr, QStringLiteral("55.55.55.555"));
    EXPECT_EQ(j[1].PEKode, QStringLiteral("00000012"));
    // an unknown postcode, or a number outside its ranges: no address
    EXPECT_EQ(zoek(1, 0, QStringLiteral("BAKKER"))[0].adres, QString());
    // Mulder lives at 22, while the range of 1234AB runs from 2 to 20. The postcode alone is not
    // enough for an address.
    EXPECT_EQ(zoek(1, 0, QStringLiteral("MULDER"))[0].adres, QString());
    EXPECT_EQ(zoek(1, 0, QStringLiteral("VRIES"))[0].postbankNr, QStringLiteral("1234999"));

    // with the bank numbers of this line kept, its row's numbers show
    subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"),
                  {.soort = 1, .lokaalNr = QStringLiteral("1234"), .bankNr = QStringLiteral("987654321"),
                   .postbankNr = QStringLiteral(" 7654321 ")});
    std::vector<GevondenLid> uit;
    // With bankGiroUpdate set, the numbers stored in the row of regelSleutel are shown instead of
    // the member's own. The row names member "1234" without zeros and must still be matched to
    // "00001234".
    searchMembers(s, l->db(), s.database(), LedenSchema::voor(2, QStringLiteral("200409"), 0),
                  {.modus = 1, .soort = 0, .sleutel = QStringLiteral("JANSEN"), .regelSleutel = QStringLiteral("00001002"),
                   .bankGiroUpdate = true},
                  [&](std::vector<GevondenLid>&& b) {
                      // Keeps the latest batch instead of adding to the list, which is enough
                      // because the two members found fit in one batch.
                      uit = std::move(b);
                      return true;
                  });
    ASSERT_EQ(uit.size(), 2u);
    EXPECT_EQ(uit[1].bankNr, QStringLiteral("98.76.54.321"));
    // The blanks around the stored giro number are removed before it is shown.
    EXPECT_EQ(uit[1].postbankNr, QStringLiteral("7654321"));
}

TEST_F(MemberSearch, AStoppedSearchKeepsTheBatchesSoFar)
{
    int batches = 0;
    std::size_t rijen = 0;
    const ZoekUitkomst u =
        searchMembers(s, l->db(), s.database(), LedenSchema::voor(2, QStringLiteral("200409"), 0),
                      {.modus = 1, .soort = 0, .sleutel = QStringLiteral("*")},
                      [&](std::vector<GevondenLid>&& b) {
                          rijen += b.size();
                          // The first batch returns 1 < 2 and goes on; the second returns false
                          // and stops. That second batch has already been delivered, so with
                          // batches of 4 there are 8 rows out of 15.
                          return ++batches < 2;
                      },
                      4);
    EXPECT_EQ(u, ZoekUitkomst::Gestopt);
    EXPECT_EQ(batches, 2);
    EXPECT_EQ(rijen, 8u);
}

TEST(TiskelMemberSearch, TheFiveKinds)
{
    TestAdministratie t;
    Session& s = t.session;
    s.koppeling.LedenDbStatus = 1;
    s.koppeling.TiskelKoppeling = true;
    auto l = LedenDb::tiskel(t.root(), 2);
    using P = LedenDb::Persoon;
    // Member number 0 is a real member here. That matters because a single character that is no
    // number is also worth 0, and so finds this member.
    l.persoon(P{.LokaalNr = QStringLiteral("0"), .PEKode = QStringLiteral("7"), .Achternaam = QStringLiteral("Zwart"),
                .BankNr = db::Value(QStringLiteral("123456789")), .PostbankNr = db::Value(QStringLiteral("1234567"))})
        .persoon(P{.LokaalNr = QStringLiteral("12"), .PEKode = QStringLiteral("B2"), .Achternaam = QStringLiteral("Appel"),
                   .BankNr = db::Value(QStringLiteral("987654321")), .PostbankNr = db::Value(QStringLiteral("7654321"))})
        .persoon(P{.LokaalNr = QStringLiteral("123"), .PEKode = QStringLiteral("7"), .Achternaam = QStringLiteral("Mol"), .BankNr = db::Value()});
    db::RegistreerVouw(l.db());
    const LedenSchema m = LedenSchema::voor(1, QString(), 2);
    // Returns the member numbers as they are stored, joined in list order, so the order is tested
    // too.
    const auto nummers = [&](int modus, int soort, const char* sleutel, ZoekUitkomst* u = nullptr) {
        QStringList uit;
        const ZoekUitkomst r = searchMembers(s, l.db(), s.database(), m, {.modus = modus, .soort = soort, .sleutel = QLatin1String(sleutel)},
                                             [&](std::vector<GevondenLid>&& b) {
                                                 for (const auto& g : b)
                                                     uit << g.LokaalNr;
                                                 return true;
                                             });
        if (u)
            *u = r;
        return uit.join(u' ');
    };
    EXPECT_EQ(nummers(1, 0, "*"), QStringLiteral("12 123 0")); // by surname
    EXPECT_EQ(nummers(1, 0, "M"), QStringLiteral("123"));
    EXPECT_EQ(nummers(1, 1, "7654"), QStringLiteral("12"));
    // "789" stands at the end of bank number 123456789 and not at its start, and it still finds
    // the member.
    EXPECT_EQ(nummers(1, 2, "789"), QStringLiteral("0"));
    EXPECT_EQ(nummers(1, 3, "0"), QStringLiteral("0"));
    EXPECT_EQ(nummers(1, 3, "X"), QStringLiteral("0")); // one character that is no number: 0
    // The number is compared as a whole: "12" does not find member 123, unlike a search for text
    // that begins with 12.
    EXPECT_EQ(nummers(1, 3, "12"), QStringLiteral("12"));
    EXPECT_EQ(nummers(1, 4, "7"), QStringLiteral("123 0"));
    EXPECT_EQ(nummers(1, 4, "A1"), QString()); // two characters worth 0 are refused here too
    ZoekUitkomst u{};
    EXPECT_EQ(nummers(1, 3, "AB", &u), QString());
    EXPECT_EQ(u, ZoekUitkomst::Geweigerd);
    // the reference: the member number as a number
    EXPECT_EQ(nummers(0, 0, "12"), QStringLiteral("12 0")); // and bank and giro numbers beginning with 12
}

} // namespace
