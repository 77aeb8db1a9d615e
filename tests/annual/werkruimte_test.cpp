// The church council's annual report without its window: the import of the accounts by
// rubric with last year's figures and the budgets, the routing through the accumulator, the
// screen totals, the zero pass, the drill-down lines and the rubric totals.
#include "annual/JaarrapportFixture.h"

#include "annual/Soortregels.h"
#include "common/Bedrag.h"
#include "common/tabellen/Rekeningen.h"
#include "support/DatabaseDump.h"

#include <map>

namespace tv::test {
namespace {

using annual::SpecificatieRegel;

TEST_F(AnnualReportTest, TheWorkedExampleFillsEveryScreen)
{
    voorbeeld();
    auto w = ingelezen();
    const std::map<int, QString> verwacht = {
        {17, "1.000"}, {33, "1.200"}, {25, "200"},  {42, "200"},  {41, "1.000"}, {43, "1.200"}, {206, "220"},
        {191, "700"},  {205, "700"},  {221, "60"},  {225, "<40>"}, {232, "300"}, {235, "320"},  {207, "30"},
        {335, "7"},    {338, "7"},    {341, "-7"},  {217, "300"},  {220, "550"}, {297, "480"},  {303, "480"},
        {401, "480"},  {408, "480"},  {134, "100"}, {138, "100"}, {145, "30"},  {149, "30"},   {156, "10"},
        {160, "10"},   {102, "120"},  {117, "120"},
    };
    for (int n : w->regels().velden()) {
        if (n < 17 || n > 408)
            continue;
        auto it = verwacht.find(n);
        EXPECT_EQ(w->veld(n), it == verwacht.end() ? QStringLiteral("0") : it->second) << "field " << n;
    }
    // 4011 and 4020 have no amounts this year. 4020 had some last year: its -40 stays in
    // group 40's column of last year (100 - 40). 4011 has only a budget: its 100 stays in
    // group 40's budget (300 + 300 + 100). Every account has a figure in some column.
    EXPECT_EQ(w->ImportRegels.size(), 11u);
    EXPECT_EQ(w->AantalSpecificatieRegels(), 11);
    EXPECT_EQ(w->ImportRegels[3].grootboekReknr, QStringLiteral("4011"));
    EXPECT_EQ(w->ImportRegels[4].grootboekReknr, QStringLiteral("4020"));
    EXPECT_TRUE(w->VorigJaarAanwezig());
}

TEST_F(AnnualReportTest, TheImportWritesNothing)
{
    voorbeeld();
    const QString voor = dumpDatabase(s.database());
    s.database().setWriteHook([](const QString& wat) { ADD_FAILURE() << "a write: " << wat.toStdString(); });
    auto w = ingelezen();
    s.database().setWriteHook({});
    EXPECT_EQ(w->veld(33), QStringLiteral("1.200"));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(AnnualReportTest, TheDrillDownLinesKeepEachAccountsOwnFigures)
{
    voorbeeld();
    auto w = ingelezen();
    std::vector<QString> regels;
    for (const SpecificatieRegel& r : w->SpecificatieRegels())
        regels.push_back(r.toLine(4, u','));
    auto bedragen = [](const char* a, const char* b, const char* c, const char* d) {
        return QString::fromLatin1(a).rightJustified(15) + u'|' + QString::fromLatin1(b).rightJustified(15) + u'|'
               + QString::fromLatin1(c).rightJustified(15) + u'|' + QString::fromLatin1(d).rightJustified(15);
    };
    EXPECT_EQ(regels.front(), QStringLiteral("0010|00.10|") + bedragen("0", "1000", "1200", "0"));
    // The budget keeps the rows of 2012 only; last year's balance beside it.
    EXPECT_EQ(regels[2], QStringLiteral("4010|40.10|") + bedragen("600", "0", "220", "100"));
    EXPECT_EQ(regels.back(), QStringLiteral("8010|80.10|") + bedragen("0", "0", "-480", "0"));
}

TEST_F(AnnualReportTest, TheFieldReaderTakesBracketsAsNegativeAndAnythingElseAsTheFormatterReadsIt)
{
    auto w = werkruimte();
    const std::vector<std::pair<QString, std::int64_t>> gevallen = {
        {"<40>", -40}, {"1.234", 1234}, {"", 0}, {"abc", 0}, {"-300", -300}, {" 7 ", 7}, {"<1.000>", -1000}, {"<>", 0},
    };
    for (const auto& [tekst, waarde] : gevallen) {
        w->zetVeld(17, tekst);
        w->SumVelden(17, 18, 41, false);
        EXPECT_EQ(w->WerkBedrag, Currency::fromUnits(waarde)) << tekst.toStdString();
    }
    // Without writing: every field stays, the total is in WerkBedrag.
    w->zetVeld(17, QStringLiteral("<40>"));
    w->zetVeld(18, QStringLiteral("1.234"));
    w->zetVeld(41, QStringLiteral("x"));
    w->SumVelden(17, 24, 999, true);
    EXPECT_EQ(w->WerkBedrag, euro(1194));
    EXPECT_EQ(w->veld(41), QStringLiteral("x"));
    EXPECT_EQ(w->veld(999), QStringLiteral("123456789012345"));
}

// A figure is held as its amount, shown in whole units; a text typed over it is a text again.
TEST_F(AnnualReportTest, AFigureIsHeldAsItsAmountAndShownByItsForm)
{
    auto w = werkruimte();
    struct Geval {
        Currency bedrag;
        bool haken;
        const char* getoond;
        Currency gelezen;
    };
    const Geval gevallen[] = {
        {euro(1234), false, "1.234", euro(1234)},
        {-euro(50), true, "<50>", -euro(50)},
        {-euro(50), false, "-50", -euro(50)},
        {euro(40), true, "40", euro(40)}, // only a negative figure takes the brackets
        // The whole part, the cents rounded: 12,995 is 13, 12,994 is 12.
        {Currency::fromRaw(129950), false, "13", euro(13)},
        {Currency::fromRaw(129940), false, "12", euro(12)},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getoond);
        w->schrijf(17, g.bedrag, g.haken);
        EXPECT_EQ(w->velden().figuur(17), g.gelezen);
        EXPECT_EQ(w->veld(17), QLatin1String(g.getoond));
        EXPECT_EQ(w->VeldBedrag(17), g.gelezen);
        EXPECT_EQ(w->VeldAlsBedrag(17), g.gelezen);
    }
    // Typed over: a text, read as the formatter reads it.
    w->zetVeld(17, QStringLiteral("<1.000>"));
    EXPECT_FALSE(w->velden().figuur(17));
    EXPECT_EQ(w->VeldBedrag(17), -euro(1000));
    w->zetVeld(17, QStringLiteral("abc"));
    EXPECT_EQ(w->VeldBedrag(17), Currency());
    EXPECT_FALSE(w->VeldAlsBedrag(17));
    // A figure beyond the largest amount counts as none, as its text would.
    w->schrijf(17, common::MaxBedrag + euro(1));
    EXPECT_EQ(w->VeldBedrag(17), Currency());
    EXPECT_FALSE(w->VeldAlsBedrag(17));
    // The zero pass leaves a zero figure.
    w->zetVeld(18, QStringLiteral("x"));
    w->Nulpas();
    EXPECT_EQ(w->veld(18), QStringLiteral("0"));
    EXPECT_EQ(w->velden().figuur(18), Currency());
}

TEST_F(AnnualReportTest, ANegativeTotalInBracketsSurvivesTheZeroPass)
{
    rekening("2110", "21.10", {}, {}, euro(80), euro(30)); // opening 0: closing 0 - 80 + 30 = -50
    auto w = ingelezen();
    EXPECT_EQ(w->veld(102), QStringLiteral("-50"));
    EXPECT_EQ(w->veld(117), QStringLiteral("<50>"));
    EXPECT_EQ(w->veld(116), QStringLiteral("0"));
}

TEST_F(AnnualReportTest, TheGroupRestartsOnANewGroupAndTheRubricHeldApartJoinsNone)
{
    // 25.20 before 40.11 (no 40.10): 40.11 starts group 40 although it does not say so.
    rekening("2520", "25.20", {}, {}, {}, euro(15));
    rekening("4011", "40.11", {}, {}, euro(70), {});
    // 40.99, 41.86, 41.90 without 41.60: 41.90 starts group 41 on its own.
    rekening("4099", "40.99", {}, {}, euro(5), {});
    rekening("4186", "41.86", {}, {}, euro(7), {});
    rekening("4190", "41.90", {}, {}, euro(20), {});
    // Three rent accounts and an interest account also fill their extra columns.
    for (const char* nr : {"8031", "8032", "8033"})
        rekening(nr, "80.30", {}, {}, {}, euro(100));
    rekening("8120", "81.20", {}, {}, {}, euro(12));
    // Codes the report does not route change nothing.
    rekening("4220", "42.20", {}, {}, euro(999), {});
    rekening("5010", "50.10", {}, {}, euro(999), {});
    auto w = ingelezen();
    EXPECT_EQ(w->veld(177), QStringLiteral("15"));
    EXPECT_EQ(w->veld(206), QStringLiteral("75"));
    EXPECT_EQ(w->veld(207), QStringLiteral("20"));
    EXPECT_EQ(w->veld(335), QStringLiteral("7"));
    EXPECT_EQ(w->veld(402), QStringLiteral("300"));
    EXPECT_EQ(w->veld(297), QStringLiteral("300"));
    EXPECT_EQ(w->veld(242), QStringLiteral("12"));
    EXPECT_EQ(w->veld(298), QStringLiteral("12"));
    EXPECT_EQ(w->veld(208), QStringLiteral("0"));
    EXPECT_EQ(w->veld(220), QStringLiteral("95")); // 41.86 counts in no cost group
    EXPECT_EQ(w->AantalSpecificatieRegels(), 9);
}

TEST_F(AnnualReportTest, AMovementFieldShowsTheFinalTotalAlsoWhenItComesBackToZero)
{
    rekening("2110", "21.10", {}, euro(1000), euro(100), euro(40));
    rekening("2111", "21.10", {}, {}, euro(-100), euro(-40));
    auto w = ingelezen();
    EXPECT_EQ(w->veld(156), QStringLiteral("0"));
    EXPECT_EQ(w->veld(145), QStringLiteral("0"));
    EXPECT_EQ(w->veld(102), QStringLiteral("1.000"));
}

TEST_F(AnnualReportTest, FundsReservesAndLiabilitiesShowTheirSigns)
{
    rekening("2110", "21.10", euro(100), {}, euro(10), euro(30)); // a debit opening: shown as 100 too
    rekening("2010", "20.10", {}, euro(500), {}, euro(200));
    rekening("2310", "23.10", {}, euro(1000), euro(100), {});
    auto w = ingelezen();
    EXPECT_EQ(w->veld(134), QStringLiteral("100"));
    EXPECT_EQ(w->veld(145), QStringLiteral("30"));
    EXPECT_EQ(w->veld(156), QStringLiteral("10"));
    EXPECT_EQ(w->veld(102), QStringLiteral("120"));
    EXPECT_EQ(w->veld(119), QStringLiteral("500"));
    EXPECT_EQ(w->veld(124), QStringLiteral("700"));
    EXPECT_EQ(w->veld(142), QStringLiteral("1.000"));
    EXPECT_EQ(w->veld(164), QStringLiteral("900"));
    EXPECT_EQ(w->veld(153), QStringLiteral("-100"));
}

TEST_F(AnnualReportTest, BudgetRowsRoundHalfToEvenInTheGroupAndKeepTheirCentsInTheLine)
{
    rekening("4010", "40.10", {}, {}, euro(1), {});
    budget("4010", "2012", 1, Currency::fromCents(10050));
    budget("4010", "2012", 2, Currency::fromCents(10150));
    rekening("4020", "40.20", {}, {}, euro(1), {});
    budget("4020", "2012", 1, euro(40), true); // a revenue row on a cost rubric counts against it
    rekening("4310", "43.10", {}, {}, euro(1), {}); // no budget rows: the field keeps what it had
    auto w = ingelezen();
    EXPECT_EQ(w->veld(191), QStringLiteral("162")); // 100 + 102 - 40
    EXPECT_EQ(w->SpecificatieRegels()[0].budget, Currency::fromCents(20200));
    EXPECT_EQ(w->veld(194), QStringLiteral("0"));
    w->SumRubriek(QStringLiteral("40.10"));
    EXPECT_EQ(w->TotaalBegroting, euro(202));
}

TEST_F(AnnualReportTest, RubricTotalsTurnIncomePositiveAndTruncateEachLine)
{
    rekening("8010", "80.10", {}, {}, {}, euro(1200));
    rekening("8011", "80.10", {}, {}, {}, euro(300));
    vorigJaarRekening("8010", "80.10", {}, euro(1000));
    rekening("4161", "41.61", {}, {}, euro(300), {});
    budget("4161", "2012", 1, Currency::fromCents(123475));
    rekening("4162", "41.61", {}, {}, {}, euro(20));
    auto w = ingelezen();
    w->SumRubriek(QStringLiteral("80.10"));
    EXPECT_EQ(w->TotaalRekening, euro(1500));
    EXPECT_EQ(w->TotaalVorigJaar, euro(1000));
    w->SumRubriek(QStringLiteral("41.61"));
    EXPECT_EQ(w->TotaalRekening, euro(280));
    EXPECT_EQ(w->TotaalBegroting, euro(1234));
    w->SumRubriek(QStringLiteral("80"));
    EXPECT_EQ(w->TotaalRekening, Currency());
    EXPECT_EQ(w->TotaalBegroting, Currency());
}

TEST_F(AnnualReportTest, TheDrillDownListsARubricOrAGroupWithItsSigns)
{
    rekening("4010", "40.10", {}, {}, euro(250), euro(30), QStringLiteral("Onderhoud kerk"));
    rekening("4099", "40.99", {}, {}, euro(5), {});
    rekening("4161", "41.61", {}, {}, {}, euro(50));
    rekening("8010", "80.10", euro(10), {}, {}, euro(1210));
    rekening("1220", "12.20", {}, euro(75), euro(100), {});
    vorigJaarRekening("4161", "41.61", {}, euro(20));
    vorigJaarRekening("8010", "80.10", euro(5), euro(1005));
    vorigJaarRekening("1220", "12.20", euro(400), {});
    auto w = ingelezen();
    auto omschrijving = [&](const QString& nr) -> std::optional<QString> {
        if (auto r = tabellen::LeesRekening(s.database(), nr); r && nr != u"4099")
            return r->Omschrijving;
        return std::nullopt;
    };
    auto veertig = w->VulSpecificatie(QStringLiteral("40"), omschrijving);
    ASSERT_EQ(veertig.size(), 2u);
    EXPECT_EQ(veertig[0].omschrijving, QStringLiteral("Onderhoud kerk"));
    EXPECT_EQ(veertig[0].saldo, QStringLiteral("220"));
    EXPECT_EQ(veertig[1].omschrijving, annual::OnbekendRekeningnummerTekst);
    EXPECT_EQ(veertig[1].tag, QStringLiteral("4099"));
    EXPECT_EQ(w->VulSpecificatie(QStringLiteral("40.10"), omschrijving).size(), 1u);
    // Last year's column: an income or expense account's figure of last year, by the sign rule
    // of this year's; a balance account's opening balance of this year (its line of last year
    // is not read).
    const auto kosten = w->VulSpecificatie(QStringLiteral("41"), omschrijving);
    EXPECT_EQ(kosten[0].saldo, QStringLiteral("-50"));
    EXPECT_EQ(kosten[0].vorigJaar, QStringLiteral("-20"));
    EXPECT_EQ(veertig[0].vorigJaar, QStringLiteral("0"));
    const auto baten = w->VulSpecificatie(QStringLiteral("80"), omschrijving);
    EXPECT_EQ(baten[0].saldo, QStringLiteral("1.200"));
    EXPECT_EQ(baten[0].vorigJaar, QStringLiteral("1.000"));
    const auto bank = w->VulSpecificatie(QStringLiteral("12.20"), omschrijving);
    ASSERT_EQ(bank.size(), 1u);
    EXPECT_EQ(bank[0].saldo, QStringLiteral("25"));
    EXPECT_EQ(bank[0].vorigJaar, QStringLiteral("-75"));
}

TEST_F(AnnualReportTest, AddRegelSaldoAddsEachLinesBalanceInWholeUnits)
{
    rekening("4820", "48.20", {}, {}, euro(120), euro(20));
    rekening("4821", "48.20", {}, {}, euro(50), {});
    rekening("8150", "81.50", {}, {}, euro(20), euro(120));
    auto w = ingelezen();
    EXPECT_EQ(w->veld(247), QStringLiteral("150"));
    EXPECT_EQ(w->veld(250), QStringLiteral("150"));
    EXPECT_EQ(w->veld(244), QStringLiteral("100"));
    EXPECT_EQ(w->veld(214), QStringLiteral("150"));
}

TEST_F(AnnualReportTest, WithoutLastYearThePreviousYearColumnsShowZero)
{
    rekening("4010", "40.10", {}, {}, euro(250), {});
    auto w = ingelezen();
    EXPECT_FALSE(w->VorigJaarAanwezig());
    EXPECT_EQ(w->veld(221), QStringLiteral("0"));
    EXPECT_EQ(w->SpecificatieRegels()[0].saldoVorigJaar, Currency());
}

TEST_F(AnnualReportTest, AnAccountIsMatchedByNumberWhateverItsRubricLastYear)
{
    rekening("5610", "56.10", {}, {}, euro(300), {});
    vorigJaarRekening("5610", "44.10", euro(80), {});
    rekening("5620", "56.20", {}, {}, euro(1), {});
    // Last year's chart had five digits: two accounts end in 5620, the first in rubric order counts.
    vorigJaarRekening("05620", "12.10", euro(5), {});
    vorigJaarRekening("15620", "56.20", euro(500), {});
    auto w = ingelezen();
    EXPECT_EQ(w->veld(232), QStringLiteral("85"));
}

TEST_F(AnnualReportTest, CostsOf56To58AreSignedAsEveryOtherCostInBothYears)
{
    // The same debit of 300 this year and last year shows 300 in both columns, as on 53; a
    // credit shows as a negative cost, last year's between brackets.
    rekening("5310", "53.10", {}, {}, euro(300), {});
    rekening("5610", "56.10", {}, {}, euro(300), {});
    rekening("5710", "57.10", {}, {}, {}, euro(40));
    rekening("5810", "58.10", euro(20), {}, euro(300), {});
    vorigJaarRekening("5310", "53.10", euro(300), {});
    vorigJaarRekening("5610", "56.10", euro(300), {});
    vorigJaarRekening("5710", "57.10", {}, euro(40));
    vorigJaarRekening("5810", "58.10", euro(320), {});
    auto w = ingelezen();
    const std::vector<std::tuple<const char*, int, int, const char*, const char*>> rijen = {
        {"53", 215, 230, "300", "300"}, {"56", 217, 232, "300", "300"}, {"57", 218, 233, "-40", "<40>"}, {"58", 219, 234, "320", "320"}};
    for (const auto& [groep, dit, vorig, bedrag, vorigBedrag] : rijen) {
        EXPECT_EQ(w->veld(dit), QLatin1String(bedrag)) << groep;
        EXPECT_EQ(w->veld(vorig), QLatin1String(vorigBedrag)) << groep;
    }
}

TEST_F(AnnualReportTest, TheColumnCaptionsFollowTheYearField)
{
    auto w = werkruimte();
    w->zetVeld(1, QStringLiteral(" 2009 "));
    w->VullenKolomkoppen();
    EXPECT_EQ(w->KopBegroting, QStringLiteral("Begroting 2009"));
    EXPECT_EQ(w->KopRekening, QStringLiteral("Rekening 2009"));
    EXPECT_EQ(w->KopRekeningVorigJaar, QStringLiteral("Rekening 2008"));
    EXPECT_EQ(w->kolomkop(annual::Kolomkop::EindVorigJaar), QStringLiteral("Balans 31/12/2008"));
    EXPECT_EQ(w->kolomkop(annual::Kolomkop::Rente), QStringLiteral("Rente 2009"));
    w->zetVeld(1, QStringLiteral("abc"));
    EXPECT_EQ(w->kolomkop(annual::Kolomkop::RekeningVorigJaar), QStringLiteral("Rekening -1"));
}

// Last year's column holds every account of last year that has a figure there: one without
// amounts this year, one without a rubric this year and one gone from the chart. An account
// zero in both years, or whose rubric shows no last year, stays out.
TEST_F(AnnualReportTest, LastYearsColumnKeepsEveryAccountOfLastYearWhateverThisYearHolds)
{
    rekening("4161", "41.61", {}, {}, euro(100), {});
    rekening("4162", "41.62", {}, {}, {}, {});
    Administratie(s).rekening(QStringLiteral("4163"), QStringLiteral("Zonder rubriek"), {});
    rekening("4164", "41.64", {}, {}, {}, {});
    rekening("2110", "21.10", {}, {}, {}, {});
    vorigJaarRekening("4161", "41.61", euro(50), {});
    vorigJaarRekening("4162", "41.62", euro(70), {});
    vorigJaarRekening("4163", "41.63", euro(30), euro(5));
    vorigJaarRekening("4169", "41.69", euro(9), {}); // no longer in the chart
    vorigJaarRekening("4164", "41.64", {}, {});      // zero in both years
    vorigJaarRekening("2110", "21.10", {}, euro(40)); // a balance rubric: no column of last year
    for (Soort soort : {Soort::Gemeente, Soort::Diaconie}) {
        SCOPED_TRACE(int(soort));
        auto w = ingelezen(soort);
        EXPECT_EQ(w->veld(222), QStringLiteral("154")) << "50 + 70 + 25 + 9";
        EXPECT_EQ(w->veld(207), QStringLiteral("100"));
        QStringList rekeningen;
        for (const annual::RubriekRegel& r : w->ImportRegels)
            rekeningen << r.grootboekReknr;
        // In rubric order; the deacons keep the accounts without amounts of this year as ever.
        EXPECT_EQ(rekeningen, soort == Soort::Gemeente ? QStringList({"4161", "4162", "4163", "4169"})
                                                       : QStringList({"2110", "4161", "4162", "4163", "4164", "4169"}));
        w->SumRubriek(QStringLiteral("41.63"));
        EXPECT_EQ(w->TotaalVorigJaar, euro(25));
        EXPECT_EQ(w->TotaalRekening, Currency());
        const auto lijst = w->VulSpecificatie(QStringLiteral("41"), [&](const QString& nr) -> std::optional<QString> {
            const QString o = tabellen::RekeningOmschrijving(s.database(), nr, {});
            return o.isEmpty() ? std::nullopt : std::optional<QString>(o);
        });
        ASSERT_EQ(lijst.size(), soort == Soort::Gemeente ? 4u : 5u);
        EXPECT_EQ(lijst[2].grbnr, QStringLiteral("4163"));
        EXPECT_EQ(lijst[2].omschrijving, QStringLiteral("Zonder rubriek"));
        EXPECT_EQ(lijst.back().grbnr, QStringLiteral("4169"));
        EXPECT_EQ(lijst.back().omschrijving, annual::OnbekendRekeningnummerTekst);
    }
}

TEST_F(AnnualReportTest, TheDeaconsImportKeepsAccountsWithoutAmounts)
{
    rekening("4011", "40.11", {}, {}, {}, {});
    rekening("4012", "40.12", {}, {}, Currency::fromRaw(40), {}); // 0.004: no amount
    rekening("4013", "40.13", {}, {}, Currency::fromCents(40), {}); // 0.40: an amount of 0
    rekening("4014", "    ", {}, {}, euro(1), {});
    EXPECT_EQ(werkruimte(Soort::Gemeente)->LeesImportRegels(s.database()), 1);
    EXPECT_EQ(werkruimte(Soort::Diaconie)->LeesImportRegels(s.database()), 3);
}

// An account without amounts in either year stays on the church's report when its budget is a
// figure of the budget column: a budget that shows as 0 in whole units, that nets to 0, of
// another year, or in a rubric without a budget column leaves it out.
TEST_F(AnnualReportTest, ABudgetAloneKeepsAnAccountWhereTheBudgetColumnShowsIt)
{
    const struct {
        const char* nr;
        const char* pkn;
        std::vector<std::pair<Currency, bool>> budgetten; // of 2012, revenue or not, a cost centre each
        bool blijft;
    } gevallen[] = {
        {"0010", "00.10", {{euro(50), false}}, false},                   // a balance rubric: no budget column
        {"4011", "40.11", {{euro(13), false}}, true},
        {"4012", "40.12", {{Currency::fromCents(40), false}}, false},    // shows as 0
        {"4013", "40.13", {{Currency::fromCents(60), false}}, true},     // shows as 1
        {"4014", "40.14", {{euro(50), false}, {euro(50), true}}, false}, // costs less revenue: 0
        {"4019", "40.19", {}, false},                                    // a budget of 2011 only
        {"8310", "83.10", {{euro(1157), true}}, true},
    };
    QStringList blijven;
    for (const auto& g : gevallen) {
        rekening(QLatin1String(g.nr), QLatin1String(g.pkn), {}, {}, {}, {});
        int kostenplaats = 0;
        for (const auto& [bedrag, opbrengst] : g.budgetten)
            budget(QLatin1String(g.nr), QStringLiteral("2012"), ++kostenplaats, bedrag, opbrengst);
        if (g.blijft)
            blijven << QLatin1String(g.nr);
    }
    budget(QStringLiteral("4019"), QStringLiteral("2011"), -1, euro(70));
    const auto rekeningen = [this](Soort soort) {
        const auto w = ingelezen(soort);
        QStringList nrs;
        for (const annual::RubriekRegel& r : w->ImportRegels)
            nrs << r.grootboekReknr;
        return nrs;
    };
    EXPECT_EQ(rekeningen(Soort::Gemeente), blijven);
    EXPECT_EQ(rekeningen(Soort::Diaconie).size(), std::size(gevallen)) << "the deacons keep every account, as ever";
}

} // namespace
} // namespace tv::test
