// The rules of the two kinds of annual report as data: the screen table, the routing of the
// rubric codes, the steps of the screen totals, and the lines the import and the drill-down
// keep in their fixed text layout.
#include "annual/Jaarrapportregels.h"
#include "annual/JaarrapportWerkruimte.h"
#include "annual/Soortregels.h"
#include "common/tabellen/Rekeningen.h"
#include "support/Administratie.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <map>
#include <set>

namespace tv::test {
namespace {

using annual::Cel;
using annual::Routering;
using annual::Soort;
using annual::Soortregels;
using annual::Totaalstap;
using annual::Vulling;

// Expands ranges, both ends included, into one set: {{0, 2}, {5, 5}} gives 0, 1, 2 and 5.
// Overlapping ranges merge, and a range whose end lies below its start adds nothing.
std::set<int> Reeksen(std::initializer_list<std::pair<int, int>> reeksen)
{
    std::set<int> uit;
    for (auto [van, tot] : reeksen)
        for (int n = van; n <= tot; ++n)
            uit.insert(n);
    return uit;
}

// Every cell of the screens by field number.
std::map<int, Cel> Cellen(const Soortregels& r)
{
    std::map<int, Cel> uit;
    for (const annual::Scherm& s : r.schermen)
        for (const annual::Sectie& sec : s.secties)
            for (const annual::Rij& rij : sec.rijen)
                for (const Cel& c : rij.cellen)
                    if (c.veld != 0) {
                        // emplace keeps the first cell when a field number comes up twice and
                        // reports false, so a duplicate fails the calling test without stopping
                        // it. Cells with field 0 are skipped and never reach the map.
                        EXPECT_TRUE(uit.emplace(c.veld, c).second) << "field " << c.veld << " on two cells";
                    }
    return uit;
}

// Puts each routing into exactly one of three classes and checks that the fields it names are
// cells of the right filling on the screens. The classes add up to 46 + 184 + 7 = 237 codes.
TEST(KindRowsTest, TheChurchRoutesFortySixBalanceRubricsAHundredAndEightyFourIncomeAndCostCodesAndSevenCemeteryRubrics)
{
    const Soortregels& r = Soortregels::Voor(Soort::Gemeente);
    const std::map<int, Cel> cellen = Cellen(r);
    int balans = 0, groepen = 0, begraafplaats = 0, extra = 0;
    static const QRegularExpression code(QStringLiteral("^[0-9]{2}\\.[0-9]{2}$"));
    // False both for a field that is on no screen and for one whose cell is filled in another way.
    auto isCel = [&](int veld, Vulling v) {
        auto it = cellen.find(veld);
        return it != cellen.end() && it->second.vulling == v;
    };
    for (auto it = r.routeringen().cbegin(); it != r.routeringen().cend(); ++it) {
        const Routering& x = it.value();
        EXPECT_TRUE(code.match(it.key()).hasMatch()) << it.key().toStdString();
        EXPECT_TRUE(isCel(x.OpeningField, Vulling::Rubriek)) << it.key().toStdString();
        EXPECT_TRUE(isCel(x.ClosingField, Vulling::Rubriek)) << it.key().toStdString();
        // The budget is tested first, so a code with a budget counts as a group code even if its
        // opening and closing fields are the same. Only without a budget do equal fields mean a
        // cemetery rubric.
        if (x.WithBudget) {
            ++groepen;
            EXPECT_TRUE(isCel(x.BudgetField, Vulling::Rubriek) && isCel(x.PrevYearField, Vulling::Rubriek));
        } else if (x.OpeningField == x.ClosingField) {
            ++begraafplaats;
        } else {
            ++balans;
        }
        // 0 stands for no mutation field; any other number must be a rubric cell.
        for (int m : {x.MutationField1, x.MutationField2})
            EXPECT_TRUE(m == 0 || isCel(m, Vulling::Rubriek)) << it.key().toStdString();
        // The extra field comes on top of the class counted above, so these 13 codes are also
        // among the 237. It points to a balance cell, not a rubric cell.
        if (x.ExtraField != 0) {
            ++extra;
            EXPECT_TRUE(isCel(x.ExtraField, Vulling::Saldo)) << it.key().toStdString();
        }
    }
    EXPECT_EQ(balans, 46);
    EXPECT_EQ(groepen, 184);
    EXPECT_EQ(begraafplaats, 7);
    EXPECT_EQ(extra, 13);
    // A group starts at its lowest code only; 41.86 lies in group 41's range but is a rubric of its own.
    EXPECT_TRUE(r.routering(QStringLiteral("40.10"))->NewGroup);
    EXPECT_FALSE(r.routering(QStringLiteral("40.11"))->NewGroup);
    // Field 335 is also one of the cells that OnlyTheCemeteryRowsTakeTyping expects to accept
    // typing.
    EXPECT_EQ(r.routering(QStringLiteral("41.86"))->OpeningField, 335);
    EXPECT_TRUE(r.apartGeteld(QStringLiteral("41.86")));
    // The code is compared whole.
    for (const char* c : {"40.1", "40.10 ", "4010", "40,10", ""})
        EXPECT_EQ(r.routering(QLatin1String(c)), nullptr) << c;
}

TEST(KindRowsTest, TheScreenTotalsFillExactlyTheTotalCellsInEightySteps)
{
    const Soortregels& r = Soortregels::Voor(Soort::Gemeente);
    const std::map<int, Cel> cellen = Cellen(r);
    std::set<int> doelen, totaalcellen;
    for (const Totaalstap& t : r.totaalstappen) {
        doelen.insert(t.doel);
        for (int n : t.velden)
            EXPECT_TRUE(r.bestaat(n));
        // A HakenSom step takes its operands from the list velden, checked just above; the other
        // operations use a and b, which must both be existing fields here.
        if (t.bewerking != Totaalstap::Bewerking::HakenSom) {
            EXPECT_TRUE(r.bestaat(t.a) && r.bestaat(t.b)) << t.doel;
        }
    }
    for (const auto& [veld, c] : cellen)
        if (c.vulling == Vulling::Totaal)
            totaalcellen.insert(veld);
    EXPECT_EQ(r.totaalstappen.size(), 80u);
    // Four fewer than the steps, because some totals are the target of more than one step. The set
    // comparison below then fails both for a total cell without a step and for a step that writes
    // to another cell.
    EXPECT_EQ(doelen.size(), 76u);
    EXPECT_EQ(doelen, totaalcellen);
}

// Besides the counts, this gathers which fields are fed, by which groups and by how many codes, so
// that the checks after the loop can compare the routing with the screens as a whole.
TEST(KindRowsTest, TheDeaconsRouteThirtySevenBalanceThirtyTwoIncomeAndAHundredAndNineteenCostCodesOntoTheirCells)
{
    const Soortregels& r = Soortregels::Voor(Soort::Diaconie);
    const std::map<int, Cel> cellen = Cellen(r);
    static const QRegularExpression code(QStringLiteral("^[0-9]{2}\\.[0-9]{2}$"));
    auto isCel = [&](int veld, Vulling v) {
        auto it = cellen.find(veld);
        return it != cellen.end() && it->second.vulling == v;
    };
    int balans = 0, baten = 0, lasten = 0;
    std::map<int, int> codesPerGroepsveld;
    std::map<int, std::set<QString>> groepenPerVeld;
    std::set<int> gevoed;
    std::map<QString, int> extra;
    for (auto it = r.routeringen().cbegin(); it != r.routeringen().cend(); ++it) {
        const QString c = it.key();
        const Routering& x = it.value();
        SCOPED_TRACE(c.toStdString());
        EXPECT_TRUE(code.match(c).hasMatch());
        // A field number of 0 means the routing does not use that field. Each field in use is
        // recorded with the first two characters of the code, its group, for the check that no two
        // groups share a field.
        for (int v : {x.OpeningField, x.ClosingField, x.BudgetField, x.PrevYearField, x.MutationField1, x.MutationField2})
            if (v != 0) {
                EXPECT_TRUE(isCel(v, Vulling::Rubriek)) << v;
                gevoed.insert(v);
                groepenPerVeld[v].insert(c.left(2));
            }
        if (x.ExtraField != 0) {
            EXPECT_TRUE(isCel(x.ExtraField, Vulling::Saldo));
            extra[c] = x.ExtraField;
        }
        // Additions and withdrawals only on the funds and provisions.
        EXPECT_EQ(x.MutationField1 != 0, c.startsWith(u"21") || c.startsWith(u"22"));
        EXPECT_EQ(x.MutationField2 != 0, x.MutationField1 != 0);
        // Balance rubrics end here. They start a new group each, have separate opening and closing
        // fields and no budget or previous year, so the group checks below must not see them.
        if (!x.WithBudget) {
            ++balans;
            EXPECT_TRUE(x.NewGroup);
            EXPECT_NE(x.OpeningField, x.ClosingField);
            EXPECT_EQ(x.BudgetField + x.PrevYearField, 0);
            continue;
        }
        // All codes of a group go to a single field, which is why the opening field can serve as
        // the key for counting them.
        EXPECT_EQ(x.OpeningField, x.ClosingField);
        EXPECT_TRUE(x.BudgetField != 0 && x.PrevYearField != 0);
        ++codesPerGroepsveld[x.OpeningField];
        if (c.startsWith(u'8'))
            ++baten;
        else if (c.startsWith(u'4') || c.startsWith(u'5'))
            ++lasten;
        else
            ADD_FAILURE() << "a budget on a balance rubric";
    }
    EXPECT_EQ(balans, 37);
    EXPECT_EQ(baten, 32);
    EXPECT_EQ(lasten, 119);
    // No field is fed by two groups; every rubric cell of the screens is fed (group 40 has none).
    for (const auto& [veld, groepen] : groepenPerVeld)
        EXPECT_EQ(groepen.size(), 1u) << "field " << veld;
    std::set<int> rubriekcellen;
    for (const auto& [veld, c] : cellen)
        if (c.vulling == Vulling::Rubriek)
            rubriekcellen.insert(veld);
    // Equality of the sets catches a rubric cell that no code would ever fill as well as a routing
    // to a field without such a cell.
    EXPECT_EQ(gevoed, rubriekcellen);
    // The counts tie in with the totals above: fields 297 to 301 take 4 + 6 + 3 + 7 + 12 = 32
    // income codes, and the other fields together take the 119 cost codes.
    EXPECT_EQ(codesPerGroepsveld,
              (std::map<int, int>{{297, 4}, {298, 6}, {299, 3}, {300, 7}, {301, 12}, {207, 24}, {208, 5}, {209, 16},
                                  {210, 6}, {211, 3}, {212, 10}, {213, 9}, {214, 7}, {185, 9}, {188, 7}, {249, 8},
                                  {215, 2}, {216, 2}, {217, 2}, {218, 1}, {219, 8}}));
    EXPECT_EQ(extra, (std::map<QString, int>{{"80.30", 400}, {"80.60", 401}, {"80.70", 402}, {"80.80", 403},
                                             {"81.20", 242}, {"81.30", 246}, {"81.40", 245}, {"81.50", 244},
                                             {"48.20", 247}, {"48.30", 248}}));
    // Only some codes restart the running totals at a change of rubric inside their group.
    for (const char* ja : {"81.10", "84.10", "41.31", "57.10"})
        EXPECT_TRUE(r.routering(QLatin1String(ja))->NewGroup) << ja;
    // A code may open its rubric without restarting: 41.31 does and 41.32 does not, though both
    // lie in group 41.
    for (const char* nee : {"80.30", "42.30", "46.30", "50.10", "52.21", "58.50", "41.32"})
        EXPECT_FALSE(r.routering(QLatin1String(nee))->NewGroup) << nee;
    // A fund uses four different cells: 136 for opening, 114 for closing, and 147 and 158 for the
    // mutations.
    const Routering* fonds = r.routering(QStringLiteral("21.40"));
    EXPECT_EQ((std::vector<int>{fonds->OpeningField, fonds->ClosingField, fonds->MutationField1, fonds->MutationField2}),
              (std::vector<int>{136, 114, 147, 158}));
    // 40.10 and 41.86 are routed for the church, so these also show that the two kinds do not
    // share a routing table. An unknown code gives a null pointer, which a caller has to test
    // before use.
    for (const char* c : {"41.35", "40.10", "58.10", "21.30", "85.10", "41.86", "99.99"})
        EXPECT_EQ(r.routering(QLatin1String(c)), nullptr) << c;
}

TEST(KindRowsTest, TheDeaconsTotalsFillExactlyTheTotalCellsAndTheZeroPassStopsAt405)
{
    const Soortregels& r = Soortregels::Voor(Soort::Diaconie);
    const std::map<int, Cel> cellen = Cellen(r);
    std::set<int> doelen, totaalcellen;
    int nul = 0;
    using B = Totaalstap::Bewerking;
    for (const Totaalstap& t : r.totaalstappen) {
        switch (t.bewerking) {
        case B::Nul:
            ++nul;
            // Goes on to the next step of the loop, not just out of the switch, so the target of a
            // Nul step is neither checked nor added to doelen.
            continue;
        case B::Verschil:
            EXPECT_TRUE(r.bestaat(t.a) && r.bestaat(t.b)) << t.doel;
            break;
        case B::HakenSom:
            for (int n : t.velden)
                EXPECT_TRUE(r.bestaat(n)) << t.doel;
            break;
        // For these two operations a and b are the ends of a range, both included. The range may
        // have gaps, and its ends need not exist, but at least one field inside it must, or the
        // step would add up nothing.
        case B::Som:
        case B::Optellen: {
            bool iets = false;
            for (int n = t.a; n <= t.b; ++n)
                iets = iets || r.bestaat(n);
            EXPECT_TRUE(iets) << t.doel;
            break;
        }
        }
        EXPECT_TRUE(r.bestaat(t.doel)) << t.doel;
        doelen.insert(t.doel);
    }
    for (const auto& [veld, c] : cellen)
        if (c.vulling == Vulling::Totaal)
            totaalcellen.insert(veld);
    // As with the church, every total cell must have a step and no step may write elsewhere; only
    // the Nul steps are left out.
    EXPECT_EQ(doelen, totaalcellen);
    EXPECT_EQ(nul, 4); // before each of the three cost chains, and at the end
    EXPECT_EQ(r.totaalstappen.back().bewerking, B::Nul);
    // Of the deacons' fields listed in the next test, only 0 to 16 and 999 lie outside these
    // bounds; 400 to 404 still fall inside.
    EXPECT_EQ(r.nulpasVan, 17);
    EXPECT_EQ(r.nulpasTot, 405);
}

TEST(KindRowsTest, EachKindHasTheFieldsOfItsForm)
{
    const Soortregels& g = Soortregels::Voor(Soort::Gemeente);
    // The gaps are part of the form: 172 and 249 are absent here but do exist for the deacons, so
    // a field number cannot be carried over from one kind to the other unchecked.
    const std::set<int> gemeente =
        Reeksen({{0, 171}, {173, 184}, {191, 248}, {250, 250}, {290, 316}, {323, 329}, {331, 332}, {335, 336},
                 {338, 339}, {341, 341}, {401, 408}, {999, 999}});
    EXPECT_EQ(std::set<int>(g.velden().begin(), g.velden().end()), gemeente);

    const Soortregels& d = Soortregels::Voor(Soort::Diaconie);
    // Screens 1, 4, 5 and 6 as the church's; 2, 3 and 7 to 9 with the deacons' rubrics.
    std::set<int> diaconie = Reeksen({{0, 16}, {170, 170}, {999, 999}, {74, 166}, {244, 248}, {250, 250}});
    // One set per screen or pair of screens with the deacons' own rubrics, merged into the set
    // above.
    for (const std::set<int>& s :
         {Reeksen({{19, 19}, {22, 24}, {27, 27}, {30, 32}, {35, 35}, {38, 43}, {400, 404}}),
          Reeksen({{44, 47}, {50, 54}, {57, 61}, {64, 73}, {242, 243}}),
          Reeksen({{167, 169}, {171, 171}, {173, 176}, {178, 182}, {184, 184}}),
          Reeksen({{290, 294}, {296, 301}, {303, 308}, {310, 310}}), Reeksen({{172, 172}, {185, 235}, {249, 249}, {251, 251}})})
        diaconie.insert(s.begin(), s.end());
    EXPECT_EQ(std::set<int>(d.velden().begin(), d.velden().end()), diaconie);
    EXPECT_EQ(d.schermen.size(), 9u);
    EXPECT_EQ(g.schermen.size(), 10u);
    EXPECT_EQ(g.schermen.back().menuTekst, QStringLiteral("Begraafplaats"));
}

TEST(KindRowsTest, OnlyTheCemeteryRowsTakeTyping)
{
    const Soortregels& g = Soortregels::Voor(Soort::Gemeente);
    std::set<int> invoer;
    for (int n : g.velden())
        if (g.isInvoer(n))
            invoer.insert(n);
    // Eighteen cells in all: 4 + 6 + 6 + 1 + 1. None of these numbers occurs among the deacons'
    // fields, which fits the loop below finding no input there.
    EXPECT_EQ(invoer, Reeksen({{236, 239}, {311, 316}, {323, 328}, {332, 332}, {335, 335}}));
    for (int n : Soortregels::Voor(Soort::Diaconie).velden())
        EXPECT_FALSE(Soortregels::Voor(Soort::Diaconie).isInvoer(n)) << n;
}

// A two-digit code opens a whole group, a code with a point a single rubric.
TEST(KindRowsTest, TheDrillDownButtonsOpenTheirRowsRubricOrGroup)
{
    const Soortregels& g = Soortregels::Voor(Soort::Gemeente);
    EXPECT_EQ(g.knopCode(0), QStringLiteral("40"));
    EXPECT_EQ(g.knopCode(14), QStringLiteral("80"));
    EXPECT_EQ(g.knopCode(20), QStringLiteral("00.10"));
    EXPECT_EQ(g.knopCode(59), QStringLiteral("25.20"));
    // The church's buttons run from 0 to 59. The deacons' button for group 50 has number 60, and
    // the church numbers 0 and 59 give an empty QString there.
    EXPECT_EQ(g.knoppen().size(), 60);
    const Soortregels& d = Soortregels::Voor(Soort::Diaconie);
    EXPECT_EQ(d.knopCode(60), QStringLiteral("50"));
    EXPECT_EQ(d.knopCode(0), QString());
    EXPECT_EQ(d.knopCode(59), QString());
}

TEST(AnnualReportLinesTest, AnImportLineRoundsEachAmountToWholeUnitsAndAlignsItsColumns)
{
    // In whole units, 100.50 becomes 100, 10.49 becomes 10 and 0.50 becomes 0. The balance is
    // taken from the rounded amounts: 100 + 10 - 0 = 110.
    tabellen::PknRekening r{QStringLiteral("4186"), QStringLiteral("41.86")};
    r.BeginsaldoDebet = Currency::fromCents(10050);
    r.MutatieCumDebet = Currency::fromCents(1049);
    r.MutatieCumCredit = Currency::fromCents(50);
    const annual::RubriekRegel l = annual::ImportRegelVan(r);
    EXPECT_EQ(l.toLine(4), QStringLiteral("41.86|") + QStringLiteral("100").rightJustified(15) + u'|'
                               + QStringLiteral("10").rightJustified(15) + u'|' + QStringLiteral("0").rightJustified(15)
                               + QStringLiteral("|4186"));
    EXPECT_EQ(l.saldo(), euro(110));

    // The key has a fixed width: a shorter number is padded with spaces on the left, a longer one
    // loses its first characters, so "123456" at width 4 leaves "3456". An empty number becomes
    // spaces only.
    const std::vector<std::tuple<QString, int, QString>> sleutels = {
        {"8000", 6, "  8000"}, {"8000", 4, "8000"}, {"123456", 4, "3456"}, {"", 3, "   "}};
    for (const auto& [nr, w, verwacht] : sleutels) {
        EXPECT_EQ(annual::RekeningSleutel(nr, w), verwacht) << nr.toStdString() << " " << w;
        annual::RubriekRegel x{QStringLiteral("80.10"), {}, {}, {}, nr};
        EXPECT_TRUE(x.toLine(w).endsWith(u'|' + verwacht));
    }
    // Halves go to the even unit, a side at a time; the running mutations count with the cumulative.
    tabellen::PknRekening h{QStringLiteral("1"), QStringLiteral("12.10")};
    // Shows why the order matters: 101.50 rounds to 102 and 0.50 to 0, giving 102, whereas
    // rounding the difference of 101.00 would give 101.
    h.BeginsaldoDebet = Currency::fromCents(10150);
    h.BeginsaldoCredit = Currency::fromCents(50);
    // 10.25 and 0.25 make 10.50, which goes to the even 10, where rounding halves up would give
    // 11.
    h.MutatieCumDebet = Currency::fromCents(1025);
    h.MutatieLopendDebet = Currency::fromCents(25);
    h.MutatieCumCredit = Currency::fromCents(1);
    const annual::RubriekRegel hl = annual::ImportRegelVan(h);
    EXPECT_EQ(hl.beginsaldo, euro(102));
    EXPECT_EQ(hl.debet, euro(10));
    EXPECT_EQ(hl.credit, euro(0));
}

TEST(AnnualReportLinesTest, ADrillDownLineKeepsItsCentsAndSigns)
{
    // Unlike the import line, nothing is rounded. The separator is the one passed in, trailing
    // zeros of the fraction are dropped, so -1200.50 reads "-1200,5", and an empty amount is
    // written as "0". The group is padded to the width of 4.
    const annual::SpecificatieRegel r{QStringLiteral("41"), QStringLiteral("41.61"), Currency::fromCents(123475),
                                      Currency::fromCents(-5), Currency::fromCents(-120050), {}};
    EXPECT_EQ(r.toLine(4, u','), QStringLiteral("  41|41.61|") + QStringLiteral("1234,75").rightJustified(15) + u'|'
                                     + QStringLiteral("-0,05").rightJustified(15) + u'|'
                                     + QStringLiteral("-1200,5").rightJustified(15) + u'|'
                                     + QStringLiteral("0").rightJustified(15));
    // No thousands separator and no fraction for a whole amount, whichever decimal separator is
    // passed.
    EXPECT_EQ(annual::PlatteBedragTekst(Currency::fromCents(-100000000), u'.'), QStringLiteral("-1000000"));
    // A text longer than the column is cut on the left: of these 17 characters the first two go,
    // so the columns stay aligned but the leading digits are lost.
    EXPECT_EQ(annual::Rechts15(QStringLiteral("12345678901234567")), QStringLiteral("345678901234567"));
}

} // namespace
} // namespace tv::test
