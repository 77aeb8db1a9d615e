#include "common/Bedrag.h"
#include "KaleSessie.h"
#include "support/Gevonden.h"

#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <string>
#include <vector>

using namespace tv::common;

using namespace tv;

namespace {

TEST(Amount, AmountsFormatFromTexts)
{
    test::KaleSessie k;
    struct Case { const char* in; bool haken; bool heel; const char* uit; };
    const Case cases[] = {
        {"1234,5", false, false, "1.234,50"},
        {"1234,5", false, true, "1.234"},
        {"", false, false, "0,00"},
        {"   ", false, true, "0"},
        {"0", false, true, "0"},
        {"-0", false, false, "0,00"},
        {"0,00", false, false, "0,00"},
        {"abc", false, false, "0,00"},
        {"12a", true, true, "0,00"},
        {"-", false, false, "0,00"},
        {"12.5", false, false, "12,50"},
        {"12.50", false, false, "12,50"},
        {"1,2.5", false, false, "12,50"},
        {"1.234", false, false, "1.234,00"},
        {"1.234,5", false, false, "1.234,50"},
        {"1.234.567", false, false, "1.234.567,00"},
        {",5", false, false, "0,50"},
        {".50", false, false, "0,50"},
        {".5", false, false, "5,00"},
        {"0,005", false, false, "0,01"},
        {"0,0049", false, false, "0,00"},
        {"99,995", false, false, "100,00"},
        {"99,995", false, true, "100"},
        {"1,5", false, true, "1"}, // decimals dropped after rounding, not rounded into the units
        {"-0,001", false, false, "-0,00"},
        {"1,2,3", false, false, "1,20"},
        {"12-3", false, false, "123,00"},
        {"--5", false, false, "-5,00"},
        {"007", false, false, "7,00"},
        {"0012,5", false, false, "12,50"}, // leading zeros never show
        {"-1234,5", true, false, "<1.234,50>"},
        {"1,,5", false, false, "1,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatBedrag(k.s, QString::fromLatin1(c.in), c.haken, c.heel), QString::fromLatin1(c.uit))
            << '"' << c.in << '"' << c.haken << c.heel;
}

TEST(Amount, AmountsFormatFromNumbersAndCurrency)
{
    test::KaleSessie k;
    EXPECT_EQ(FormatBedrag(k.s, -1234.5, true, false), u"<1.234,50>");
    EXPECT_EQ(FormatBedrag(k.s, -1234.5, false, false), u"-1.234,50");
    EXPECT_EQ(FormatBedrag(k.s, -1234.5, true, true), u"<1.234>");
    EXPECT_EQ(FormatBedrag(k.s, 0.0), u"0,00");
    EXPECT_EQ(FormatBedrag(k.s, Currency::fromRaw(12345678)), u"1.234,57");
    EXPECT_EQ(FormatBedrag(k.s, Currency::fromRaw(-50)), u"-0,01");
    EXPECT_EQ(FormatBedrag(k.s, Currency::fromUnits(-7), true), u"<7,00>");
}

// A stored amount is shown straight from its value; it must read exactly as the display form
// of its plain text ("-1234,5678") does, under every pair of separators, odd ones included.
const std::pair<const char16_t*, const char16_t*> Scheidingsparen[] = {
    {u",", u"."}, {u".", u","}, {u".", u""}, {u",", u","}, {u",", u" "}, {u",", u"\u00a0"}, {u".", u"\u2019"},
    {u" ", u"."}, {u",", u"-"}, {u"-", u"."}, {u",", u"5"}, {u"", u""}};

// The amounts at the rounding and digit boundaries and the extremes.
const std::vector<std::int64_t> Grenswaarden = {
    0, 1, 49, 50, 99, 100, 149, 150, 4999, 5000, 9949, 9950, 9999, 10000, 99950, 999950, 9999950, 12345678,
    99999999999999900LL, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};

// A fixed pseudo-random spread of 2000 amounts, of up to 8 and up to 17 digits in turn.
std::vector<std::int64_t> spreiding()
{
    std::vector<std::int64_t> r;
    for (std::int64_t i = 0, x = 88172645463325252LL; i < 2000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        r.push_back(x % (i % 2 ? 100000000LL : 100000000000000000LL));
    }
    return r;
}

// Every amount of `waarden`, both signs, in the four forms, shown from its value and from
// its plain text under the separators `paar`.
void toontAlsPlatteTekst(const std::pair<const char16_t*, const char16_t*>& paar, const std::vector<std::int64_t>& waarden)
{
    test::KaleSessie k;
    const auto platteTekst = [](Currency c, QChar d) {
        const std::int64_t raw = c.raw();
        const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
        QString frac = QStringLiteral("%1").arg(a % Currency::Scale, 4, 10, QChar(u'0'));
        while (frac.endsWith(u'0'))
            frac.chop(1);
        QString t = (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(a / Currency::Scale);
        return frac.isEmpty() ? t : t + d + frac;
    };
    k.s.MonDecimaalTeken = QString::fromUtf16(paar.first);
    k.s.MonDuizendTeken = QString::fromUtf16(paar.second);
    const QChar d = k.s.MonDecimaalTeken.isEmpty() ? QChar(u',') : k.s.MonDecimaalTeken.at(0);
    int fouten = 0;
    for (std::int64_t w : waarden)
        for (const std::int64_t teken : {std::int64_t(1), std::int64_t(-1)})
            for (int vorm = 0; vorm < 4 && fouten < 5; ++vorm) {
                const Currency c = Currency::fromRaw(teken < 0 && w == std::numeric_limits<std::int64_t>::min() ? w : w * teken);
                const bool haken = vorm & 1, heel = vorm & 2;
                const QString snel = FormatBedrag(k.s, c, haken, heel);
                const QString tekst = FormatBedrag(k.s, platteTekst(c, d), haken, heel);
                if (snel != tekst) {
                    ADD_FAILURE() << c.raw() << " '" << k.s.MonDecimaalTeken.toStdString() << "' '"
                                  << k.s.MonDuizendTeken.toStdString() << "' " << haken << heel << ": "
                                  << snel.toStdString() << " / " << tekst.toStdString();
                    ++fouten;
                }
            }
}

// Every pair with the boundary amounts; the spread dealt out over the pairs, each amount of
// it under one pair (the whole spread under every pair is the soak run's).
TEST(Amount, CurrencyShowsAsItsPlainText)
{
    const std::vector<std::int64_t> alle = spreiding();
    const std::size_t n = std::size(Scheidingsparen);
    for (std::size_t p = 0; p < n; ++p) {
        std::vector<std::int64_t> waarden = Grenswaarden;
        for (std::size_t i = 0; i < alle.size(); ++i)
            if ((i / 2) % n == p) // dealt two at a time: amounts of both lengths for every pair
                waarden.push_back(alle[i]);
        toontAlsPlatteTekst(Scheidingsparen[p], waarden);
    }
}

TEST(AmountSoak, CurrencyShowsAsItsPlainTextForTheWholeSpreadUnderEveryPair)
{
    std::vector<std::int64_t> waarden = Grenswaarden;
    for (const std::int64_t w : spreiding())
        waarden.push_back(w);
    for (const auto& paar : Scheidingsparen)
        toontAlsPlatteTekst(paar, waarden);
}

TEST(Amount, LargeAmountsAreNeverCutAndAreRefusedWhenReadBack)
{
    test::KaleSessie k;
    EXPECT_EQ(FormatBedrag(k.s, 12345678901234.0), u"12.345.678.901.234,00");
    EXPECT_FALSE(LeesBedrag(k.s, FormatBedrag(k.s, 12345678901234.0)));
    const auto grootste = LeesBedrag(k.s, QStringLiteral("9.999.999.999.999,99"));
    ASSERT_TRUE(grootste);
    EXPECT_EQ(*grootste, MaxBedrag);
    EXPECT_FALSE(LeesBedrag(k.s, QStringLiteral("10.000.000.000.000,00")));
}

// A sum of amounts from outside: within the largest amount either way, never past the 64 bits.
TEST(Amount, ASumBeyondTheLargestAmountOrThe64BitsIsNothing)
{
    const Currency grootste = MaxBedrag;
    const Currency cent = Currency::fromCents(1);
    const Currency top = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency bodem = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    struct Geval { Currency a, b; std::optional<Currency> som; };
    for (const Geval& g : {Geval{grootste - cent, cent, grootste}, Geval{grootste, cent, std::nullopt},
                           Geval{-grootste, -cent, std::nullopt}, Geval{-grootste, grootste, Currency()},
                           Geval{grootste, -grootste - grootste, -grootste}, Geval{top, cent, std::nullopt},
                           Geval{bodem, -cent, std::nullopt}, Geval{top, top, std::nullopt}}) {
        SCOPED_TRACE(g.a.toPlainString().toStdString() + " + " + g.b.toPlainString().toStdString());
        EXPECT_EQ(BedragSom(g.a, g.b), g.som);
    }
    // The 64-bit check alone, as the money type gives it.
    EXPECT_EQ(top.checkedPlus(cent), std::nullopt);
    EXPECT_EQ(bodem.checkedPlus(-cent), std::nullopt);
    EXPECT_EQ(top.checkedPlus(-cent), top - cent);
    EXPECT_EQ(top.checkedPlus(bodem), Currency::fromRaw(-1));
}

TEST(Amount, ReadingAnAmountTakesTheDisplayForm)
{
    test::KaleSessie k;
    struct Case { const char* in; std::int64_t raw; };
    const Case cases[] = {{"1.234,50", 12345000}, {"<1.234,50>", -12345000}, {"-0,01", -100}, {"12", 120000},
                          {"0,1235", 1235},        {"12,5", 125000},
                          // More digits than the stored unit holds: rounded half to even.
                          {"0,12345", 1234},       {"0,12355", 1236},       {"000000000000001,00", 10000}};
    for (const auto& c : cases) {
        const auto v = LeesBedrag(k.s, QString::fromLatin1(c.in));
        ASSERT_TRUE(v) << c.in;
        EXPECT_EQ(v->raw(), c.raw) << c.in;
    }
    for (const char* t : {"", "abc", "1,2,3", "<>", "12a"})
        EXPECT_FALSE(LeesBedrag(k.s, QString::fromLatin1(t))) << t;
    // A locale with a full stop as decimal separator.
    k.s.MonDecimaalTeken = QStringLiteral(".");
    k.s.MonDuizendTeken = QStringLiteral(",");
    EXPECT_EQ(tv::test::aanwezig(LeesBedrag(k.s, QStringLiteral("1,234.50")), "LeesBedrag").raw(), 12345000);
    EXPECT_EQ(FormatBedrag(k.s, 1234.5), u"1,234.50");
}

// What an amount field holds when it is left: every way a Dutch treasurer writes an amount
// gives that amount; a text that is no amount is refused, never read as another amount.
TEST(Amount, AnAmountFieldReadsWhatIsTypedOrRefusesIt)
{
    test::KaleSessie k;
    struct Case { const char* in; std::int64_t raw; };
    const Case goed[] = {{"1.157,30", 11573000}, {"1157,30", 11573000}, {"1157.30", 11573000},
                         {"1.157", 11570000},    {"1.210,00", 12100000}, {"12.5", 125000},
                         {"-1.000,01", -10000100}, {".5", 5000},       {",50", 5000},
                         {"", 0},                 {"  ", 0},            {"-", 0},
                         {"0012,5", 125000},      {"1.234.567,89", 12345678900}, {"12.", 120000},
                         {"12,", 120000}};
    for (const auto& c : goed) {
        const BedragInvoer b = LeesBedragInvoer(k.s, QString::fromLatin1(c.in));
        ASSERT_TRUE(b.bedrag) << c.in;
        EXPECT_EQ(b.bedrag->raw(), c.raw) << c.in;
        EXPECT_TRUE(b.melding.isEmpty()) << c.in;
    }
    for (const char* t : {"1,157,30", "12-3", "1.2345", "1.15.7", "1,2.5", "12a", "0.500", "00.001", ".500", "-0.500",
                          "1234.567", "1234.567,89"}) {
        const BedragInvoer b = LeesBedragInvoer(k.s, QString::fromLatin1(t));
        EXPECT_FALSE(b.bedrag) << t;
        EXPECT_EQ(b.melding, QStringLiteral("\"%1\" is geen bedrag. Geef het bedrag op als 1.157,30 of 1157,30.")
                                 .arg(QString::fromLatin1(t)))
            << t;
    }
    const BedragInvoer groot = LeesBedragInvoer(k.s, QStringLiteral("99999999999999,00"));
    EXPECT_FALSE(groot.bedrag);
    EXPECT_EQ(groot.melding, BedragTeGrootMelding);
}

TEST(Amount, ReadingAnAmountTakesGroupsOfThreeOnly)
{
    test::KaleSessie k;
    struct Case { const char* in; std::int64_t raw; };
    // A single separator before one or two digits is read as the display form reads it.
    const Case goed[] = {{"356349.13", 3563491300}, {"12.5", 125000}, {"1.234", 12340000},
                         {"1.234.567,89", 12345678900}, {"-1.000", -10000000}, {"<356349.13>", -3563491300}};
    for (const auto& c : goed) {
        const auto v = LeesBedrag(k.s, QString::fromLatin1(c.in));
        ASSERT_TRUE(v) << c.in;
        EXPECT_EQ(v->raw(), c.raw) << c.in;
        if (c.in[0] != '<') { // the display form of the same text shows the same amount
            EXPECT_EQ(FormatBedrag(k.s, *v), FormatBedrag(k.s, QString::fromLatin1(c.in))) << c.in;
        }
    }
    for (const char* t : {"35.63.49", "1.2345", "12.34.5", "1.234.56,00", ".123", "1,234.5", "1,00.000", "12,5.000"})
        EXPECT_FALSE(LeesBedrag(k.s, QString::fromLatin1(t))) << t;

    // A full stop as decimal separator and no thousands separator: nothing is grouping.
    for (const char* duizend : {"", "."}) {
        k.s.MonDecimaalTeken = QStringLiteral(".");
        k.s.MonDuizendTeken = QString::fromLatin1(duizend);
        ASSERT_TRUE(LeesBedrag(k.s, QStringLiteral("2.00"))) << duizend;
        EXPECT_EQ(tv::test::aanwezig(LeesBedrag(k.s, QStringLiteral("2.00")), "LeesBedrag").raw(), 20000) << duizend;
        EXPECT_EQ(FormatBedrag(k.s, Currency::fromRaw(12345678900)), u"1234567.89") << duizend;
        EXPECT_FALSE(LeesBedrag(k.s, QStringLiteral("1,234.00"))) << duizend;
    }
}

// Amounts come back from their display form under each pair of separators the regional
// settings can give. The first pair (decimal comma, group point) is swept over every amount of
// two decimals from -100 000,00 to 100 000,00 in the default run; the other seven over the
// amounts where a group begins or ends (every n * 10,00 and n * 1 000,00, a cent either side)
// and the extremes, and over every amount in the soak run.
struct Scheidingsteken {
    const char16_t* decimaal;
    const char16_t* duizend;
    const char* naam;
};
constexpr Scheidingsteken Paren[] = {
    {u",", u".", "DecimalComma_GroupPoint"},          {u".", u",", "DecimalPoint_GroupComma"},
    {u".", u"", "DecimalPoint_NoGroups"},              {u".", u".", "DecimalPoint_GroupPoint"},
    {u",", u" ", "DecimalComma_GroupSpace"},          {u",", u"\u00a0", "DecimalComma_GroupNoBreakSpace"},
    {u".", u"\u2019", "DecimalPoint_GroupApostrophe"}, {u",", u"\u202f", "DecimalComma_GroupNarrowNoBreakSpace"}};
constexpr std::int64_t Grens = 10000000; // 100 000,00 in cents

// One run over a pair: every cent from `van` to `tot`, or only the listed cents.
struct HeenEnTerug {
    Scheidingsteken paar;
    std::int64_t van = 0, tot = -1;
    std::vector<std::int64_t> centen;
    std::string naam;
};

void PrintTo(const HeenEnTerug& h, std::ostream* os) { *os << h.naam; }

class AmountRoundTrip : public ::testing::TestWithParam<HeenEnTerug> {
protected:
    void heenEnTerug()
    {
        const HeenEnTerug& p = GetParam();
        test::KaleSessie k;
        k.s.MonDecimaalTeken = QString::fromUtf16(p.paar.decimaal);
        k.s.MonDuizendTeken = QString::fromUtf16(p.paar.duizend);
        int fouten = 0;
        auto een = [&](std::int64_t cent) {
            const Currency c = Currency::fromRaw(cent * 100);
            const QString tekst = FormatBedrag(k.s, c, (cent & 1) != 0);
            const auto terug = LeesBedrag(k.s, tekst);
            if (!terug || *terug != c) {
                ADD_FAILURE() << tekst.toStdString();
                ++fouten;
            }
        };
        for (std::int64_t cent = p.van; cent <= p.tot && fouten < 5; ++cent)
            een(cent);
        for (std::size_t i = 0; i < p.centen.size() && fouten < 5; ++i)
            een(p.centen[i]);
    }
};
class AmountRoundTripSoak : public AmountRoundTrip {};

TEST_P(AmountRoundTrip, EveryAmountComesBackFromItsDisplay) { heenEnTerug(); }
TEST_P(AmountRoundTripSoak, EveryAmountComesBackFromItsDisplay) { heenEnTerug(); }

std::string Naam(const ::testing::TestParamInfo<HeenEnTerug>& i) { return i.param.naam; }

// The whole range of one pair, in `delen` runs side by side.
std::vector<HeenEnTerug> HeleBereik(const Scheidingsteken& paar, int delen)
{
    std::vector<HeenEnTerug> v;
    const std::int64_t stap = 2 * Grens / delen;
    for (int deel = 0; deel < delen; ++deel)
        v.push_back({.paar = paar,
                     .van = -Grens + deel * stap,
                     .tot = deel == delen - 1 ? Grens : -Grens + (deel + 1) * stap - 1,
                     .naam = std::string(paar.naam) + "_Part" + std::to_string(deel + 1) + "Of" + std::to_string(delen)});
    return v;
}

std::vector<HeenEnTerug> StandaardRuns()
{
    std::vector<HeenEnTerug> v = HeleBereik(Paren[0], 8);
    std::vector<std::int64_t> grenzen = {-Grens, -Grens + 1, -1, 0, 1, Grens - 1, Grens};
    for (std::int64_t n = -Grens / 1000; n <= Grens / 1000; ++n)
        for (const std::int64_t c : {n * 1000 - 1, n * 1000, n * 1000 + 1})
            if (c >= -Grens && c <= Grens)
                grenzen.push_back(c);
    for (const Scheidingsteken& paar : std::span(Paren).subspan(1))
        v.push_back({.paar = paar, .centen = grenzen, .naam = std::string(paar.naam) + "_GroupBoundaries"});
    return v;
}

std::vector<HeenEnTerug> SoakRuns()
{
    std::vector<HeenEnTerug> v;
    for (const Scheidingsteken& paar : std::span(Paren).subspan(1))
        for (HeenEnTerug& h : HeleBereik(paar, 4))
            v.push_back(std::move(h));
    return v;
}
INSTANTIATE_TEST_SUITE_P(Separators, AmountRoundTrip, ::testing::ValuesIn(StandaardRuns()), Naam);
INSTANTIATE_TEST_SUITE_P(Separators, AmountRoundTripSoak, ::testing::ValuesIn(SoakRuns()), Naam);

TEST(Amount, NumbersFormatWithTheirDecimals)
{
    test::KaleSessie k;
    struct Case { const char* in; const char* uit; bool geenLimiet = false; };
    const Case cases[] = {
        {"21", "21,00"},        {"19%", "19,00"},         {" 6 %", "6,00"},      {"n/a", "0,00"},
        {"(niet ingesteld)", "0,00"}, {"", "0,00"},       {"1500", "n/a"},        {"1500,5", "1500,50"},
        {"-1500", "n/a"},       {"-1500,5", "-1500,50"},  {"-12000,5", "n/a"},    {"1500", "1500,00", true},
        {"12,345", "12,34"},    {"-12,345", "-12,34"},    {"1234,5", "1234,50"},  {"0", "0,00"},
        {"-1500", "-1500,00", true},
    };
    for (const auto& c : cases) {
        const auto v = FormatGetal(k.s, QString::fromLatin1(c.in), 0, c.geenLimiet);
        ASSERT_TRUE(v) << c.in;
        EXPECT_EQ(*v, QString::fromLatin1(c.uit)) << c.in;
    }
    // White space around the number never reaches the result.
    for (const char* t : {"\n21", "21\r\n", "\t21 %", " 21\t"})
        EXPECT_EQ(FormatGetal(k.s, QString::fromLatin1(t)), u"21,00") << t;
    EXPECT_EQ(FormatGetal(k.s, 12.345), u"12,34");
    EXPECT_EQ(FormatGetal(k.s, 1500.5), u"1500,50");
    EXPECT_EQ(FormatGetal(k.s, 21.0, 1), u"21,0");
    EXPECT_EQ(FormatGetal(k.s, 21.0, 3), u"21,000");
    EXPECT_EQ(FormatGetal(k.s, 21.0, 4), u"21,0000");
    EXPECT_EQ(FormatGetal(k.s, -1.2345, 3), u"-1,230"); // a negative value is rounded to two decimals first
    EXPECT_FALSE(FormatGetal(k.s, QStringLiteral("12a")));
    EXPECT_FALSE(FormatGetal(k.s, QStringLiteral("abc")));
}

// A number text (a quantity, a percentage) takes its thousands points as an amount does: "1.000"
// is 1000, a single point before one or two digits the decimal comma, and any other grouping
// is no number, never its digits run together ("2.5" was 25, "0.500" 500).
TEST(Amount, ANumberIsReadWithItsThousandsGroupsOnly)
{
    test::KaleSessie k;
    const struct {
        const char* in;
        double uit;
    } goed[] = {{"12", 12},       {"-3", -3},    {"1.000", 1000}, {"1.234.567", 1234567}, {"1.000,5", 1000.5},
                {"2,5", 2.5},     {"2.5", 2.5},  {"12.50", 12.5}, {"-2.5", -2.5},         {".5", 0.5},
                {"12.", 12},      {" 7,75 ", 7.75}};
    for (const auto& g : goed) {
        const std::optional<double> v = LeesGetal(k.s, QString::fromLatin1(g.in));
        ASSERT_TRUE(v) << g.in;
        EXPECT_DOUBLE_EQ(*v, g.uit) << g.in;
    }
    for (const char* t : {"0.500", "00.001", "-0.500", ".500", "1.2345", "2.5.0", "12.34.5", "1.234.56", "1,2.5", "1-2", "", "."})
        EXPECT_FALSE(LeesGetal(k.s, QString::fromLatin1(t))) << t;
}

TEST(Amount, FormatPercentage)
{
    test::KaleSessie k;
    EXPECT_EQ(FormatPercentage(k.s, QStringLiteral("25"), QStringLiteral("200")), u"12,50");
    EXPECT_EQ(FormatPercentage(k.s, QStringLiteral("25"), QStringLiteral("0")), u"");
    EXPECT_EQ(FormatPercentage(k.s, QStringLiteral("25"), QString()), u"");
    EXPECT_EQ(FormatPercentage(k.s, QStringLiteral("0"), QStringLiteral("200")), u"");
    EXPECT_EQ(FormatPercentage(k.s, QString(), QStringLiteral("200")), u"");
    EXPECT_EQ(FormatPercentage(k.s, QStringLiteral("0,3"), QStringLiteral("0,75")), u"40,00");
}

TEST(Amount, ARatioOverAZeroDivisorIsNotApplicable)
{
    EXPECT_EQ(Verhouding(Currency::fromUnits(50), Currency::fromUnits(200)), 0.25);
    EXPECT_EQ(Verhouding(Currency::fromUnits(50), Currency()), std::nullopt);
    EXPECT_EQ(Verhouding(std::int64_t(-3), std::int64_t(4)), -0.75);
    EXPECT_EQ(Verhouding(1.0, 0.0), std::nullopt);
    const auto procent = [](double q) { return QString::number(q * 100, 'f', 1); };
    EXPECT_EQ(VerhoudingTekst(Verhouding(1.0, 8.0), procent), u"12.5");
    EXPECT_EQ(VerhoudingTekst(Verhouding(1.0, 0.0), procent), u"n.v.t.");
}

} // namespace
