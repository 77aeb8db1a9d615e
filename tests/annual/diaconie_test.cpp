// The deacons' board's annual report without its window: the accumulator over import lines
// given as they are, the routing with its screen totals and zero pass, and the field sums.
#include "annual/JaarrapportFixture.h"

#include <functional>
#include <map>

namespace tv::test {
namespace {

using annual::RubriekRegel;

// Builds one import line from whole euros. The opening is signed, debit positive: 21.90 below
// opens at -100, a credit of 100, and a credit of 50 then brings it to the 150 its case expects.
// Debit and credit go in as separate movements.
RubriekRegel Regel(const char* rubriek, int begin, int debet, int credit, const char* nr)
{
    // The values are positional and three of them are amounts, so a swap of opening, debit and
    // credit would still compile.
    return {QLatin1String(rubriek), euro(begin), euro(debet), euro(credit), QLatin1String(nr)};
}

// Runs a table of cases without a database: each case puts its import lines straight into a new
// deacons' workspace, processes them and compares box texts.
class DeaconsReportTest : public AnnualReportTest {
protected:
    struct Geval {
        const char* naam;
        std::vector<RubriekRegel> regels;
        // Left empty, the workspace is told that there is no last year at all, which differs from
        // a last year of zeros.
        std::vector<RubriekRegel> vorigJaar;
        // What is done with the lines: the routing with its totals when empty.
        std::function<void(JaarrapportWerkruimte&)> doe;
        // Box number to the exact text shown, with thousands point, minus sign or brackets. A box
        // not named here is not checked.
        std::map<int, QString> verwacht;
        // 0 is a real expectation, that no line was kept, so the default has to be negative.
        int detailRegels = -1; // -1: not looked at
    };

    // Processes one case and checks it. The checks are EXPECTs, so one wrong box does not hide the
    // others of the case, and the trace names the case in each failure.
    void toets(const Geval& g)
    {
        SCOPED_TRACE(g.naam);
        // A new workspace for each case keeps boxes, running totals and detail lines from leaking
        // into the next.
        auto w = werkruimte(Soort::Diaconie);
        w->ImportRegels = g.regels;
        w->ZetVorigJaar(g.vorigJaar, !g.vorigJaar.empty());
        // A case with {} for its action holds an empty std::function, which tests false and so
        // takes the full routing. A case with its own action must call the processing itself.
        if (g.doe)
            g.doe(*w);
        else
            w->VerwerkenImportRegels();
        for (const auto& [n, tekst] : g.verwacht)
            EXPECT_EQ(w->veld(n), tekst) << "field " << n;
        if (g.detailRegels >= 0) {
            EXPECT_EQ(w->AantalSpecificatieRegels(), g.detailRegels);
        }
    }
};

TEST_F(DeaconsReportTest, TheAccumulatorAndTheTotalsFollowTheirRules)
{
    // The members stand in the order of Geval: name, lines, last year's lines, action, expected
    // boxes and, where it matters, the number of detail lines.
    const std::vector<Geval> gevallen = {
        {"a new group restarts the totals although the caller ran them on, and tells the caller",
         {Regel("21.90", -100, 0, 50, "2190"), Regel("22.10", -300, 20, 0, "2210")},
         {},
         [](JaarrapportWerkruimte& w) {
             bool nieuw = true;
             w.VerwerkRegel(0, 137, 115, QStringLiteral("21.90"), nieuw, false, 0, 0, 148, 159);
             // Claims that the group runs on, though 22 follows 21. Were that believed, box 139
             // would show 100 + 300 = 400 and box 130 would show 430 instead of 280.
             nieuw = false;
             w.VerwerkRegel(1, 139, 130, QStringLiteral("22.10"), nieuw, false, 0, 0, 150, 161);
             // The flag is passed by reference: the accumulator sets it back to true when it finds
             // the new group itself.
             EXPECT_TRUE(nieuw);
         },
         {{137, "100"}, {148, "50"}, {159, "0"}, {115, "150"}, {139, "300"}, {150, "0"}, {161, "20"}, {130, "280"}}},
        {"one group runs on over its rubrics when the caller says so",
         {Regel("41.61", 0, 100, 0, "4161"), Regel("41.62", 0, 50, 10, "4162")},
         {},
         [](JaarrapportWerkruimte& w) {
             bool ja = true, nee = false;
             // Both calls name the same box, and the second adds to the first: 100 + (50 - 10) =
             // 140. The flag stays false because 41.61 and 41.62 share group 41.
             w.VerwerkRegel(0, 207, 207, QStringLiteral("41.61"), ja, false, 0, 0, 0, 0);
             w.VerwerkRegel(1, 207, 207, QStringLiteral("41.62"), nee, false, 0, 0, 0, 0);
             EXPECT_FALSE(nee);
         },
         {{207, "140"}},
         2},
        {"an income shows its credit positive", {Regel("80.30", 0, 100, 1100, "8030")}, {}, {}, {{297, "1.000"}, {400, "1.000"}}},
        {"a liability shows 1000 and 1300 whether it opened on the credit or the debit side",
         {Regel("20.10", 1000, 200, 500, "2010"), Regel("23.10", -1000, 200, 500, "2310")},
         {},
         {},
         {{119, "1.000"}, {124, "1.300"}, {142, "1.000"}, {164, "1.300"}, {153, "300"}}},
        {"a rubric of group 26 writes no box but keeps its line",
         {Regel("26.10", 500, 0, 0, "2610")},
         {},
         [](JaarrapportWerkruimte& w) {
             bool nieuw = true;
             // Boxes 119 and 124 are given as targets and still stay empty, while the line does
             // count among the details.
             w.VerwerkRegel(0, 119, 124, QStringLiteral("26.10"), nieuw, false, 0, 0, 0, 0);
         },
         {{119, ""}, {124, ""}},
         1},
        {"a rubric beginning with 6 writes its box and keeps no line",
         {Regel("61.10", 0, 10, 0, "6110")},
         {},
         [](JaarrapportWerkruimte& w) {
             bool nieuw = true;
             // The reverse of group 26: box 207 gets the 10, but no detail line is kept.
             w.VerwerkRegel(0, 207, 207, QStringLiteral("61.10"), nieuw, false, 0, 0, 0, 0);
         },
         {{207, "10"}},
         0},
        {"codes the report does not route change nothing",
         {Regel("41.35", 0, 10, 0, "4135"), Regel("99.99", 0, 10, 0, "9999"), Regel("41.3", 0, 10, 0, "4130"), {}},
         {},
         {},
         {{207, "0"}, {220, "0"}},
         0},
        {"the next group starts afresh although its first rubric runs on",
         {Regel("41.31", 0, 100, 0, "4131"), Regel("42.30", 0, 30, 0, "4230")},
         {},
         {},
         {{207, "100"}, {208, "30"}, {220, "130"}}},
        {"a movement total that comes back to zero shows 0",
         {Regel("21.10", -1000, 100, 40, "2110"), Regel("21.10", 0, -100, -40, "2111")},
         {},
         {},
         {{156, "0"}, {145, "0"}, {102, "1.000"}, {160, "0"}}},
        {"a change is closing less opening and counts in the change total",
         {Regel("00.70", 500, 0, 200, "0070")},
         {},
         {},
         {{23, "500"}, {39, "300"}, {31, "-200"}, {42, "-200"}, {41, "500"}, {43, "300"}}},
        {"a negative closing of the funds stays between brackets through the zero pass",
         {Regel("21.10", 0, 80, 30, "2110")},
         {},
         {},
         {{102, "-50"}, {117, "<50>"}, {116, "0"}}},
        {"last year's cost below zero stands between brackets, an income's without its sign, the first line counts",
         {Regel("41.31", 0, 10, 0, "4131"), Regel("80.30", 0, 0, 100, "8030")},
         {Regel("41.31", 0, 0, 150, "4131"), Regel("41.31", 0, 999, 0, "4131"), Regel("80.30", 0, 0, 150, "8030")},
         {},
         {{222, "<150>"}, {235, "-150"}, {304, "150"}, {310, "150"}}},
        {"the sum of an empty range writes 0, the running total adds nothing",
         {},
         {},
         [](JaarrapportWerkruimte& w) {
             w.zetVeld(19, QStringLiteral("12"));
             w.zetVeld(41, QStringLiteral("7"));
             // From 5 to 4 is an empty range. The sum starts again at 0 and overwrites the 7 in
             // box 41.
             w.SumVelden(5, 4, 41, false);
             EXPECT_EQ(w.WerkBedrag, Currency());
             // Leaves 12 in WerkBedrag without writing it. AddVelden then goes on from that
             // amount, so its empty range still writes 12 to box 42.
             w.SumVelden(19, 19, 999, true);
             w.AddVelden(5, 4, 42, false);
             EXPECT_EQ(w.WerkBedrag, euro(12));
         },
         {{41, "0"}, {42, "12"}}},
        {"the do-not-write flag changes no box and leaves the total",
         {},
         {},
         [](JaarrapportWerkruimte& w) {
             w.zetVeld(19, QStringLiteral("5"));
             w.zetVeld(22, QStringLiteral("<7>"));
             w.zetVeld(41, QStringLiteral("x"));
             // The brackets read as a minus: 5 - 7 = -2. The "x" in box 41 lies within the range
             // too and counts as 0.
             w.SumVelden(17, 405, 41, true);
             EXPECT_EQ(w.WerkBedrag, euro(-2));
             // Continues from the -2 left by the sum: -2 + 5 = 3. The order of these calls
             // therefore matters.
             w.AddVelden(19, 19, 41, true);
             EXPECT_EQ(w.WerkBedrag, euro(3));
             // Takes the second box from the first, 5 - (-7) = 12, and starts afresh rather than
             // from the 3 in WerkBedrag.
             w.ZetVerschil(19, 22, 27);
             EXPECT_EQ(w.WerkBedrag, euro(12));
         },
         {{41, "x"}, {27, "12"}, {999, "123456789012345"}}},
        {"a box that holds no amount counts 0 and shows 0",
         {},
         {},
         [](JaarrapportWerkruimte& w) {
             // With no import lines, only the totals and the zero pass act on these boxes: "abc"
             // becomes 0 and the total in box 41 is 0 + 10. The same -150 ends in brackets in box
             // 116 but with a minus sign in box 138.
             w.zetVeld(19, QStringLiteral("abc"));
             w.zetVeld(22, QStringLiteral("10"));
             w.zetVeld(90, QStringLiteral("-150"));
             w.zetVeld(134, QStringLiteral("-150"));
             w.VerwerkenImportRegels();
         },
         {{19, "0"}, {41, "10"}, {116, "<150>"}, {138, "-150"}, {12, ""}, {16, ""}}},
    };
    for (const Geval& g : gevallen)
        toets(g);
}

TEST_F(DeaconsReportTest, ADifferenceOfAFieldTheFormLacksFailsAndTheRangesSkipIt)
{
    auto w = werkruimte(Soort::Diaconie);
    w->zetVeld(19, QStringLiteral("4"));
    // Box 20 is missing as a source here, and box 28 as the target in the next call; either one
    // throws.
    EXPECT_THROW(w->ZetVerschil(19, 20, 27), std::out_of_range);
    EXPECT_THROW(w->ZetVerschil(19, 22, 28), std::out_of_range);
    // The range runs across the missing box 20 and still finds the 4 in box 19.
    w->SumVelden(17, 21, 41, false);
    EXPECT_EQ(w->veld(41), QStringLiteral("4"));
    w->SumVelden(17, 21, 28, false); // no such target: nothing written, nothing fails
    EXPECT_EQ(w->WerkBedrag, euro(4));
}

TEST_F(DeaconsReportTest, EachBoxIsWrittenOnceWithTheFiguresOfAllItsLines)
{
    // Three accounts share rubric 12.20. Their openings add up to 600 and the movements of 5 debit
    // and 5 credit cancel out, so boxes 105 and 110 both show 600.
    rekening("1221", "12.20", euro(100), {}, euro(5), {});
    rekening("1222", "12.20", euro(200), {}, {}, euro(5));
    rekening("1223", "12.20", euro(300), {}, {}, {});
    rekening("4131", "41.31", {}, {}, euro(10), {});
    budget("4131", "2012", 1, euro(20));
    budget("4131", "2012", 2, euro(30));
    auto w = werkruimte(Soort::Diaconie);
    // One line per account, not per rubric: the three accounts of 12.20 stay apart until the
    // routing adds them up.
    ASSERT_EQ(w->LeesImportRegels(s.database()), 4);
    std::map<int, int> keer;
    // Set after the reading and just before the processing, so that only the writes of the
    // processing are counted.
    w->setWriteHook([&](int n) { ++keer[n]; });
    w->VerwerkenImportRegels();
    EXPECT_EQ(w->veld(105), QStringLiteral("600"));
    EXPECT_EQ(w->veld(110), QStringLiteral("600"));
    // The two budget rows of 4131 together, 20 + 30.
    EXPECT_EQ(w->veld(192), QStringLiteral("50"));
    EXPECT_EQ(w->AantalSpecificatieRegels(), 4);
    // The routing writes each of its boxes once, after the last line that feeds it.
    for (int n : {105, 110, 192, 207})
        EXPECT_EQ(keer[n], 1) << n;
    EXPECT_EQ(keer[222], 1); // no figure of last year: only the zero pass
}

} // namespace
} // namespace tv::test
