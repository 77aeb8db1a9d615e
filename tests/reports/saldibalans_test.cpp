// The balance list run: the figures of the whole administration over the year and over a
// range of periods, the budget columns, the subtotal rows, the cost-centre mode with its
// budget, the totals and the three checks.
#include "reports/SaldibalansFixture.h"

#include "common/tabellen/Budgetten.h"
#include "support/Sqlitetellers.h"

using namespace tv::reports;

namespace tv::test {
namespace {

using Soort = SaldibalansRegel::Soort;

TEST_F(BalanceListTest, TheYearFromTheBalanceFieldsAndTheBudgetOfTheBookYear)
{
    rekening6("4***", "Kosten", {});
    rekening6("1100", "Bank", {.beginD = 50000, .cumC = 125000, .lopendD = 50000});
    rekening6("1200", "Kas", {.beginD = 10000, .lopendC = 10000}); // balanced
    rekening6("1300", "Leeg", {});                                  // nothing: no row
    rekening6("4000", "Personeel", {});                             // only a budget
    budget("4000", 60000, false, 1);
    budget("4000", 40000, false, 2);
    budget("4000", 50000, false, 1, QStringLiteral("2011")); // another year
    rekening6("8000", "Collecten", {.lopendC = 20000});
    budget("8000", 30000, true);

    const SaldibalansResultaat r = BerekenSaldibalans(s, integraal());
    EXPECT_EQ(kolomTeksten(r, KolSbReknr), QStringList({"1100", "1200", "4000", "8000"}));
    EXPECT_EQ(rijTeksten(r, 0), QStringList({"1100", "Bank", "1.000,00", "1.250,00", "0,00", "250,00", "0,00", "0,00"}));
    EXPECT_EQ(rijTeksten(r, 1), QStringList({"1200", "Kas", "100,00", "100,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(rijTeksten(r, 2),
              QStringList({"4000", "Personeel", "0,00", "0,00", "0,00", "0,00", "1.000,00", "0,00"}));
    EXPECT_EQ(rijTeksten(r, 3),
              QStringList({"8000", "Collecten", "0,00", "200,00", "0,00", "200,00", "0,00", "300,00"}));
    EXPECT_EQ(totaalTeksten(r), QStringList({"1.100,00", "1.550,00", "0,00", "450,00", "1.000,00", "300,00"}));
    EXPECT_EQ(r.controle, SaldibalansResultaat::Controle::Tonen);
    EXPECT_EQ(r.inEvenwicht, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(r.afdrukbaar);
    EXPECT_EQ(SaldibalansLijstRijen(r.regels)[0].tag, QStringLiteral("1100"));
}

// An account budgeted as cost for one cost centre and as revenue for another shows both
// amounts, so that its row, the subtotals and the totals agree.
TEST_F(BalanceListTest, AMixedBudgetShowsBothSides)
{
    s.PositiesSubTelling = 1;
    rekening6("4100", "Huur", {.lopendD = 10000});
    budget("4100", 30000, false, 1);
    budget("4100", 10000, true, 2);
    const SaldibalansResultaat r = BerekenSaldibalans(s, integraal(true, 1));
    ASSERT_EQ(r.regels.size(), 4u);
    EXPECT_EQ(rijTeksten(r, 0).mid(6), QStringList({"300,00", "100,00"}));
    EXPECT_EQ(rijTeksten(r, 2).mid(6), QStringList({"300,00", "100,00"}));
    EXPECT_EQ(totaalTeksten(r).mid(4), QStringList({"300,00", "100,00"}));
    EXPECT_FALSE(r.inEvenwicht[2]);
}

TEST_F(BalanceListTest, ABudgetRowWhoseRevenueFlagIsStoredAsMinusOneIsARevenueBudget)
{
    rekening6("8000", "Collecten", {.lopendC = 20000});
    budget("8000", 30000, true);
    s.database().execute(QStringLiteral("UPDATE Budget SET OpbrengstKostenrekening = -1"));
    const SaldibalansResultaat r = BerekenSaldibalans(s, integraal());
    ASSERT_EQ(r.regels.size(), 1u);
    EXPECT_EQ(rijTeksten(r, 0).mid(6), QStringList({"0,00", "300,00"}));
}

TEST_F(BalanceListTest, APeriodRangeSumsItsMutationsAndItsBudgetMonths)
{
    rekening6("4100", "Huur", {.beginD = 99900, .lopendD = 99900});
    rekening6("4200", "Verlichting", {.lopendD = 100}); // no mutation in any range
    maandbudget("4100");
    for (const auto& [periode, centen, dc] : std::vector<std::tuple<int, std::int64_t, const char*>>{
             {0, 1000, "D"}, {2, 2000, "D"}, {3, 3000, "D"}, {4, 4000, "C"}, {5, 5000, "D"},
             {5, 7000, "X"}, {6, 6000, "D"}, {13, 13000, "D"}})
        mutatie("4100", periode, 5, -1, "00001", "20120301", "Huur", centen, dc);

    struct Geval {
        int vanaf, tm;
        QStringList rij4100; // debit, credit, balance debit and credit, budget
    };
    const std::vector<Geval> gevallen{
        {3, 5, {"80,00", "40,00", "40,00", "0,00", "300,12", "0,00"}},
        {0, 0, {"10,00", "0,00", "10,00", "0,00", "0,00", "0,00"}},
        {12, 13, {"130,00", "0,00", "130,00", "0,00", "100,12", "0,00"}},
        {5, 3, {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}},
    };
    for (const Geval& g : gevallen) {
        const SaldibalansResultaat r = BerekenSaldibalans(s, perioden(g.vanaf, g.tm));
        ASSERT_EQ(kolomTeksten(r, KolSbReknr), QStringList({"4100", "4200"})) << g.vanaf << "-" << g.tm;
        EXPECT_EQ(rijTeksten(r, 0).mid(2), g.rij4100) << g.vanaf << "-" << g.tm;
        EXPECT_EQ(rijTeksten(r, 1).mid(2), QStringList(6, QStringLiteral("0,00")));
    }
}

TEST_F(BalanceListTest, LevelTwoSubtotalsCloseEveryGroupAndMainGroup)
{
    s.PositiesSubTelling = 2;
    rekening6("4***", "Kosten", {});
    rekening6("4000", "Salarissen", {.lopendD = 100000});
    rekening6("4010", "Pensioen", {.lopendD = 20000});
    rekening6("4100", "Huur", {.lopendD = 5000});
    budget("4100", 7000);
    rekening6("5000", "Rente", {.lopendC = 3000});
    const SaldibalansResultaat r = BerekenSaldibalans(s, integraal(true, 2));
    EXPECT_EQ(kolomTeksten(r, KolSbReknr),
              QStringList({"4000", "4010", "", "----->", "", "4100", "", "----->", "", "----->", "", "5000", "",
                           "----->", "", "----->"}));
    const QStringList oms = kolomTeksten(r, KolSbOmschrijving);
    EXPECT_EQ(oms[3], QStringLiteral("Sub: 40").leftJustified(30));
    EXPECT_EQ(oms[9], QStringLiteral("Sub: 4 Kosten") + QString(17, u' '));
    EXPECT_EQ(oms[15], QStringLiteral("Sub: 5").leftJustified(30));
    EXPECT_EQ(rijTeksten(r, 3).mid(2), QStringList({"1.200,00", "0,00", "1.200,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(rijTeksten(r, 9).mid(2), QStringList({"1.250,00", "0,00", "1.250,00", "0,00", "70,00", "0,00"}));
    EXPECT_EQ(rijTeksten(r, 15).mid(2), QStringList({"0,00", "30,00", "0,00", "30,00", "0,00", "0,00"}));
    EXPECT_EQ(r.regels[3].soort, Soort::Subtotaal);
    EXPECT_EQ(SaldibalansLijstRijen(r.regels)[3].kleur, QColor(255, 0, 0));
    EXPECT_EQ(r.regels[2].soort, Soort::Leeg);
    EXPECT_EQ(totaalTeksten(r), QStringList({"1.250,00", "30,00", "1.250,00", "30,00", "70,00", "0,00"}));

    // Level 1: one subtotal per first character.
    s.PositiesSubTelling = 1;
    const SaldibalansResultaat r1 = BerekenSaldibalans(s, integraal(true, 1));
    EXPECT_EQ(kolomTeksten(r1, KolSbReknr),
              QStringList({"4000", "4010", "4100", "", "----->", "", "5000", "", "----->", ""}));
    EXPECT_EQ(kolomTeksten(r1, KolSbOmschrijving)[4], QStringLiteral("Sub: 4 Kosten") + QString(17, u' '));
}

TEST_F(BalanceListTest, CostCentresCountOnlyTheirMutationsAndTheirBudgetRows)
{
    rekening6("4000", "Kerkdiensten", {.beginD = 777700, .lopendD = 18000, .lopendC = 3000});
    mutatie("4000", 3, 5, 1, "00001", "20120301", "Bloemen", 10000, "D");
    mutatie("4000", 4, 5, 2, "00002", "20120401", "Koster", 5000, "D");
    mutatie("4000", 4, 5, 3, "00003", "20120401", "Jeugd", 3000, "C");
    mutatie("4000", 4, 5, -1, "00004", "20120401", "Zonder", 3000, "D");
    budget("4000", 20000, false, 1);
    budget("4000", 30000, false, 2);
    budget("4000", 99900, false, 3);
    budget("4000", 88800, false, -1);
    // Budgeted in a chosen cost centre, but without a mutation in one: no row.
    rekening6("4100", "Huur", {.lopendD = 5000});
    mutatie("4100", 4, 5, 3, "00005", "20120401", "Huur", 5000, "D");
    budget("4100", 40000, false, 1);
    // Only its opening mutation carries a chosen cost centre: that amount, not the field.
    rekening6("0100", "Inventaris", {.beginD = 123400});
    mutatie("0100", 0, 90, 2, "00000", "20120101", "Beginbalans", 20000, "D");

    const std::vector<KostenplaatsKeuze> gekozen{{QStringLiteral("Kerk"), 1}, {QStringLiteral("Koster"), 2}};
    SaldibalansResultaat r = BerekenSaldibalans(s, opKostenplaatsen(gekozen));
    EXPECT_EQ(kolomTeksten(r, KolSbReknr), QStringList({"0100", "4000"}));
    EXPECT_EQ(rijTeksten(r, 0).mid(2), QStringList({"200,00", "0,00", "200,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(rijTeksten(r, 1).mid(2), QStringList({"150,00", "0,00", "150,00", "0,00", "500,00", "0,00"}));
    EXPECT_EQ(r.controle, SaldibalansResultaat::Controle::Verbergen);
    EXPECT_TRUE(r.afdrukbaar);

    // The period range limits the mutations there too.
    SaldibalansSelectie sel = opKostenplaatsen(gekozen);
    sel.periode = {true, 4, 4};
    r = BerekenSaldibalans(s, sel);
    EXPECT_EQ(kolomTeksten(r, KolSbReknr), QStringList({"4000"}));
    EXPECT_EQ(rijTeksten(r, 0).mid(2), QStringList({"50,00", "0,00", "50,00", "0,00", "0,00", "0,00"}));

    // Every cost centre chosen: a mutation without one still never counts.
    r = BerekenSaldibalans(s, opKostenplaatsen({{"Kerk", 1}, {"Koster", 2}, {"Jeugd", 3}}));
    EXPECT_EQ(rijTeksten(r, 1).mid(2), QStringList({"150,00", "30,00", "120,00", "0,00", "1.499,00", "0,00"}));

    // Nothing chosen: nothing listed, nothing to print.
    r = BerekenSaldibalans(s, opKostenplaatsen({}));
    EXPECT_TRUE(r.regels.empty());
    EXPECT_FALSE(r.afdrukbaar);
    EXPECT_EQ(totaalTeksten(r), QStringList(6, QStringLiteral("0,00")));
}

// The walk of the chart meets the grouped budget and mutation sums in account order: a sum
// written with another case finds its account, one of an account the chart lacks (before,
// between and after the chart's accounts) is passed over without moving another's.
TEST_F(BalanceListTest, TheSumsMeetTheirAccountsInTheWalk)
{
    rekening6("1000", "Kas", {.lopendD = 100});
    rekening6("AB10", "Fonds", {.lopendC = 100});
    rekening6("B200", "Reserve", {.lopendC = 100});
    budget("0500", 1111);
    budget("ab10", 30000, true, 1);
    budget("AB11", 2222);
    budget("b200", 5000, false, 2);
    budget("ZZ99", 3333);
    mutatie("0500", 4, 5, 1, "00001", "20120401", "Geen rekening", 700, "D");
    mutatie("ab10", 4, 5, 1, "00002", "20120401", "Fonds", 4000, "C");
    mutatie("B200", 4, 5, 2, "00003", "20120401", "Reserve", 900, "D");
    mutatie("ZZ99", 4, 5, 2, "00004", "20120401", "Geen rekening", 800, "D");

    SaldibalansResultaat r = BerekenSaldibalans(s, integraal());
    EXPECT_EQ(kolomTeksten(r, KolSbReknr), QStringList({"1000", "AB10", "B200"}));
    EXPECT_EQ(rijTeksten(r, 1).mid(6), QStringList({"0,00", "300,00"}));
    EXPECT_EQ(rijTeksten(r, 2).mid(6), QStringList({"50,00", "0,00"}));

    r = BerekenSaldibalans(s, perioden(4, 4));
    EXPECT_EQ(rijTeksten(r, 0).mid(2, 2), QStringList({"0,00", "0,00"}));
    EXPECT_EQ(rijTeksten(r, 1).mid(2, 2), QStringList({"0,00", "40,00"}));
    EXPECT_EQ(rijTeksten(r, 2).mid(2, 2), QStringList({"9,00", "0,00"}));

    r = BerekenSaldibalans(s, opKostenplaatsen({{QStringLiteral("Kerk"), 1}, {QStringLiteral("Koster"), 2}}));
    EXPECT_EQ(kolomTeksten(r, KolSbReknr), QStringList({"AB10", "B200"}));
    EXPECT_EQ(rijTeksten(r, 0).mid(2), QStringList({"0,00", "40,00", "0,00", "40,00", "0,00", "300,00"}));
    EXPECT_EQ(rijTeksten(r, 1).mid(2), QStringList({"9,00", "0,00", "9,00", "0,00", "50,00", "0,00"}));
}

// The sums of a period range and of chosen cost centres read the covering index in account
// order also on a book that was never analysed (as every book the program makes): without the
// statistics SQLite would take the index on the period or the cost centre and sort every
// mutation it found, many times slower on a large book.
TEST_F(BalanceListTest, TheSumsSortNothingOnABookNeverAnalysed)
{
    rekening6("1000", "Kas", {.lopendD = 100});
    rekening6("4000", "Huur", {.lopendD = 100});
    for (int i = 0; i < 40; ++i)
        mutatie(i % 2 ? "4000" : "1000", i % 13, 5, i % 3, QString::number(i).rightJustified(5, u'0'), "20120401",
                "Huur", 100 + i, i % 4 ? "D" : "C");
    ASSERT_FALSE(s.database().hasTable(QStringLiteral("sqlite_stat1")));
    SaldibalansSelectie beide = opKostenplaatsen({{QStringLiteral("Kerk"), 1}});
    beide.periode = {true, 2, 9};
    for (const SaldibalansSelectie& sel : {perioden(1, 12), opKostenplaatsen({{QStringLiteral("Kerk"), 1}}), beide}) {
        Sorteringen(s.database().handle(), "GrootboekMutaties");
        const SaldibalansResultaat r = BerekenSaldibalans(s, sel);
        EXPECT_FALSE(r.regels.empty());
        EXPECT_EQ(Sorteringen(s.database().handle(), "GrootboekMutaties"), 0)
            << sel.periode.aan << sel.kostenplaatsen.integraal;
    }
}

TEST_F(BalanceListTest, AnEmptyChartOrZeroTotalsOfferNothingToPrint)
{
    EXPECT_TRUE(BerekenSaldibalans(s, integraal()).rekeningschemaLeeg);
    rekening6("1100", "Bank", {.lopendD = 100});
    // A range without mutations: the account is listed by its balance fields, with zeros.
    const SaldibalansResultaat r = BerekenSaldibalans(s, perioden(1, 12));
    EXPECT_EQ(r.regels.size(), 1u);
    EXPECT_FALSE(r.afdrukbaar);
    EXPECT_EQ(r.inEvenwicht, (std::array<bool, 3>{true, true, true}));
}

TEST(SubtotalCounting, AddsTheBalanceOnItsOwnSide)
{
    SubtotaalTelling t;
    t.UpdateSubtotalen({Currency::fromUnits(1000), Currency::fromUnits(1250), Currency::fromUnits(5), {}});
    t.UpdateSubtotalen({Currency::fromUnits(10), Currency::fromUnits(10), {}, Currency::fromUnits(7)});
    t.UpdateSubtotalen({Currency::fromUnits(30), {}, {}, {}});
    EXPECT_EQ(t.bedragen(), (std::array<Currency, 6>{Currency::fromUnits(1040), Currency::fromUnits(1260),
                                                    Currency::fromUnits(30), Currency::fromUnits(250),
                                                    Currency::fromUnits(5), Currency::fromUnits(7)}));
}

} // namespace
} // namespace tv::test
