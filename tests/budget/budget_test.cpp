// The budget rows: their key, the "Procentueel" split, the writes by key of the two screens,
// the reorganisation of budget years, and the readers elsewhere finding the rows written here.
#include "budget/Budget.h"
#include "budget/BudgetOverzet.h"
#include "budget/Budgettering.h"
#include "common/tabellen/Budgetten.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "reports/OverzichtGrootboek.h"
#include "reports/VerslagSaldibalans.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/Gevonden.h"

#include <gtest/gtest.h>

using namespace tv::budget;

namespace tv::test {
namespace {

// Checks how budget rows are keyed, divided over the months, saved, moved and reorganised by year,
// mostly against the database of a test administration. A row is built by BudgetRows::invoer,
// written by one of the save functions and read back by the key that MaakBudgetIndex forms from
// account, cost centre and year. BudgetYears adds a fixed set of rows over three years, on which
// the take-over and the removals run. Where a write is refused or fails, a dump of the database
// from before is compared with one from after.
TEST(BudgetKey, AccountCostCentreInTwoDigitsAndYear)
{
    // Cost centre -1, meaning none, is written as 00, and 7 as 07. Blanks around account and year
    // are dropped, but neither is padded: account 4000, cost centre 3 and year "12" give 40000312.
    const struct {
        const char* rekening;
        int kostenplaats;
        const char* jaar;
        const char* sleutel;
    } gevallen[] = {
        {"4000", -1, "2012", "4000002012"}, {"4000", 7, "2012", "4000072012"}, {"4000", 50, "2012", "4000502012"},
        {" 4000 ", 3, " 2011 ", "4000032011"}, {"12345678", -1, "2012", "12345678002012"}, {"4000", 3, "12", "40000312"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(tabellen::MaakBudgetIndex(QString::fromUtf8(g.rekening), g.kostenplaats, QString::fromUtf8(g.jaar)),
                  QString::fromUtf8(g.sleutel))
            << g.rekening << " " << g.kostenplaats;
}

TEST(BudgetSplit, ElevenFloorsOfATwelfthAndTheRestInDecember)
{
    // The twelfth is rounded down, also below zero: -1000 / 12 is -83.33, so eleven months get
    // -84, together -924, and December gets the remaining -76. For -5 the months are -1 each and
    // December turns positive: -5 + 11 = 6.
    const struct {
        std::int64_t totaal, maand, december;
    } gevallen[] = {{1000, 83, 87}, {5, 0, 5}, {-1000, -84, -76}, {12, 1, 1}, {0, 0, 0}, {-5, -1, 6}, {-12, -1, -1}};
    for (const auto& g : gevallen) {
        const auto m = VerdeelBudget(g.totaal);
        std::int64_t som = 0;
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(m[std::size_t(i)], g.maand) << g.totaal << " month " << i + 1;
        EXPECT_EQ(m[11], g.december) << g.totaal;
        // Whatever the rounding does, the twelve months must add up to the total again.
        for (auto v : m)
            som += v;
        EXPECT_EQ(som, g.totaal);
    }
}

// Gives each test its own administration, with helpers to build a row and to read back keys and
// totals.
class BudgetRows : public ::testing::Test {
protected:
    // Builds a row as a screen would hand it over, with the months filled by the same split as
    // tested above. It sets no key and no previous-year fields: the key follows from account, cost
    // centre and year at saving, and the tests check what becomes of the previous-year block.
    BudgetInvoer invoer(const QString& rek, int kp, const QString& jaar, std::int64_t totaal) const
    {
        BudgetInvoer r;
        r.GrootboekReknr = rek;
        r.Kostenplaats = kp;
        r.Budgetjaar = jaar;
        r.BalansVerliesRekening = 1;
        r.TotaalBudget = Currency::fromUnits(totaal);
        const auto m = VerdeelBudget(totaal);
        for (std::size_t i = 0; i < 12; ++i)
            r.maanden[i] = Currency::fromUnits(m[i]);
        return r;
    }
    // Sorted by key, so the expected lists don't depend on the order in which rows were written.
    std::vector<QString> sleutels()
    {
        std::vector<QString> k;
        auto q = d.query(QStringLiteral("SELECT BudgetIndex FROM Budget ORDER BY BudgetIndex"));
        while (q.next())
            k.push_back(q.value(0).toString());
        return k;
    }
    // A missing row gives -999999, a total that no test stores, so the comparison fails with a
    // visible value instead of reading an empty optional.
    Currency totaal(const QString& sleutel)
    {
        const auto r = tabellen::LeesBudget(d, sleutel);
        return r ? r->TotaalBudget : Currency::fromUnits(-999999);
    }

    TestAdministratie adm;
    // Members are initialised in the order they are declared: the session comes from adm and the
    // database from the session, so these three must stay in this order.
    Session& s = adm.session;
    db::Database& d = s.database();
};

TEST_F(BudgetRows, TheSchemaRefusesASecondRowUnderAKey)
{
    // The first row under 4000002012 must survive the refused second one with its total of 100.
    // Another cost centre or another year forms another key and is accepted.
    VoegBudgetToe(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("2012"), 100));
    EXPECT_THROW(VoegBudgetToe(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("2012"), 200)), db::DbError);
    VoegBudgetToe(d, invoer(QStringLiteral("4000"), 1, QStringLiteral("2012"), 300));
    VoegBudgetToe(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("2011"), 400));
    EXPECT_EQ(sleutels(), (std::vector<QString>{"4000002011", "4000002012", "4000012012"}));
    EXPECT_EQ(totaal(QStringLiteral("4000002012")), Currency::fromUnits(100));
}

TEST_F(BudgetRows, ARowAddedByAScreenHasZeroPreviousYearFieldsAndAnEditKeepsThem)
{
    // The table is still empty here, so this save adds the row; the same call further down finds
    // the key and edits it.
    BewaarBudget(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("2012"), 1000));
    auto r = tabellen::LeesBudget(d, QStringLiteral("4000002012"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->TotaalbudgetVorigJaar, Currency());
    EXPECT_EQ(r->WerkelijkVorigJaar, Currency());
    EXPECT_EQ(r->OpbrengstKostenVorigJaar, 0);
    for (const Currency& m : r->maandenVorigJaar)
        EXPECT_EQ(m, Currency());
    EXPECT_EQ(r->maanden[0], Currency::fromUnits(83));
    EXPECT_EQ(r->maanden[11], Currency::fromUnits(87));
    // The column keeps -1 for no cost centre, although the key writes it as 00.
    EXPECT_EQ(r->Kostenplaats, -1);

    // The previous-year fields are filled directly in the table, because invoer leaves them unset.
    // The second save must change the total to 1200 and leave both as they are; raw() compares the
    // stored numbers without conversion.
    d.execute(QStringLiteral("UPDATE Budget SET WerkelijkVorigJaar = 55, TotaalbudgetVorigJaar = 66"));
    BewaarBudget(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("2012"), 1200));
    r = tabellen::LeesBudget(d, QStringLiteral("4000002012"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->TotaalBudget, Currency::fromUnits(1200));
    EXPECT_EQ(r->WerkelijkVorigJaar.raw(), 55);
    EXPECT_EQ(r->TotaalbudgetVorigJaar.raw(), 66);
}

// The entry screen saves by the key the values form at saving: the row of that key is edited
// when it exists and added when not; the row that was shown stays as it was.
TEST_F(BudgetRows, TheEntrySaveWritesTheRowOfTheKeyFormedAtSaving)
{
    // With bezet the target key already has a row before the save. The column na lists the keys
    // expected afterwards, sorted as sleutels() returns them.
    const struct {
        const char* naam;
        int kostenplaats;
        const char* jaar;
        bool bezet;
        std::vector<QString> na;
    } gevallen[] = {
        {"same key", 1, "2012", false, {"4000012012"}},
        {"other cost centre, free", 2, "2012", false, {"4000012012", "4000022012"}},
        {"other cost centre, held", 2, "2012", true, {"4000012012", "4000022012"}},
        {"other year, free", 1, "2013", false, {"4000012012", "4000012013"}},
        {"other year, held", 1, "2013", true, {"4000012012", "4000012013"}},
    };
    for (const auto& g : gevallen) {
        // Each case starts from one row, 4000012012 with a total of 100, which plays the row shown
        // on the screen.
        d.execute(QStringLiteral("DELETE FROM Budget"));
        VoegBudgetToe(d, invoer(QStringLiteral("4000"), 1, QStringLiteral("2012"), 100));
        const QString doel = tabellen::MaakBudgetIndex(QStringLiteral("4000"), g.kostenplaats, QString::fromUtf8(g.jaar));
        // The three totals tell the rows apart: 100 for the shown row, 200 for one already at the
        // target and 500 for what is saved. Reading 500 at the target proves that a held row was
        // overwritten.
        if (g.bezet)
            VoegBudgetToe(d, invoer(QStringLiteral("4000"), g.kostenplaats, QString::fromUtf8(g.jaar), 200));
        BewaarBudget(d, invoer(QStringLiteral("4000"), g.kostenplaats, QString::fromUtf8(g.jaar), 500));
        EXPECT_EQ(sleutels(), g.na) << g.naam;
        EXPECT_EQ(totaal(doel), Currency::fromUnits(500)) << g.naam;
        // When the target is the shown row itself it now holds 500, so the check that it kept its
        // 100 applies to the other cases.
        if (doel != QStringLiteral("4000012012")) {
            EXPECT_EQ(totaal(QStringLiteral("4000012012")), Currency::fromUnits(100)) << g.naam << ": the shown row";
        }
    }
}

// The booking screen moves the shown row to the key the values form; a key another row holds
// refuses the save and stores nothing; a shown row that is gone is added under the new key.
TEST_F(BudgetRows, TheBookingSaveMovesTheShownRow)
{
    // With bezet another row holds the target key, and with weg the shown row is deleted before
    // the save. In the first case the target is the shown row's own key, which must not count as
    // held.
    const struct {
        const char* naam;
        int kostenplaats;
        const char* jaar;
        bool bezet, weg;
        Verplaatsing uitkomst;
        std::vector<QString> na;
    } gevallen[] = {
        {"same key", 1, "2012", false, false, Verplaatsing::Opgeslagen, {"4000012012"}},
        {"cost centre 1 to 2", 2, "2012", false, false, Verplaatsing::Opgeslagen, {"4000022012"}},
        {"to the next year", 1, "2013", false, false, Verplaatsing::Opgeslagen, {"4000012013"}},
        {"to a held cost centre", 2, "2012", true, false, Verplaatsing::SleutelBezet, {"4000012012", "4000022012"}},
        {"to a held year", 1, "2013", true, false, Verplaatsing::SleutelBezet, {"4000012012", "4000012013"}},
        {"the shown row deleted meanwhile", 2, "2012", false, true, Verplaatsing::Opgeslagen, {"4000022012"}},
    };
    for (const auto& g : gevallen) {
        d.execute(QStringLiteral("DELETE FROM Budget"));
        VoegBudgetToe(d, invoer(QStringLiteral("4000"), 1, QStringLiteral("2012"), 100));
        if (g.bezet)
            VoegBudgetToe(d, invoer(QStringLiteral("4000"), g.kostenplaats, QString::fromUtf8(g.jaar), 200));
        // The 77 marks the shown row. Found again under the new key, it proves that the row was
        // moved and not replaced by a fresh one, whose previous-year fields would be zero.
        d.execute(QStringLiteral("UPDATE Budget SET WerkelijkVorigJaar = 77 WHERE BudgetIndex = '4000012012'"));
        if (g.weg)
            d.execute(QStringLiteral("DELETE FROM Budget"));
        // Taken after the whole set-up, so that in the refused cases a difference can come from
        // the save alone.
        const QString voor = dumpDatabase(d);
        // Unlike BewaarBudget this call also gets the key of the shown row, since the new values
        // alone don't say which row has to move.
        const Verplaatsing v =
            VerplaatsBudget(d, QStringLiteral("4000012012"), invoer(QStringLiteral("4000"), g.kostenplaats, QString::fromUtf8(g.jaar), 500));
        EXPECT_EQ(v, g.uitkomst) << g.naam;
        EXPECT_EQ(sleutels(), g.na) << g.naam;
        // On a refusal the target key still belongs to the other row with its 200, so the checks
        // on the saved values below don't apply.
        if (v == Verplaatsing::SleutelBezet) {
            EXPECT_EQ(dumpDatabase(d), voor) << g.naam << ": nothing stored";
            continue;
        }
        const auto r = tabellen::LeesBudget(d, tabellen::MaakBudgetIndex(QStringLiteral("4000"), g.kostenplaats, QString::fromUtf8(g.jaar)));
        ASSERT_TRUE(r) << g.naam;
        EXPECT_EQ(r->TotaalBudget, Currency::fromUnits(500)) << g.naam;
        EXPECT_EQ(r->Kostenplaats, g.kostenplaats) << g.naam;
        EXPECT_EQ(r->Budgetjaar, QString::fromUtf8(g.jaar)) << g.naam;
        EXPECT_EQ(r->WerkelijkVorigJaar.raw(), g.weg ? 0 : 77) << g.naam << ": a moved row keeps its previous-year block";
    }
}

// A year field that is empty or no number has no year before it: the block stays empty.
TEST_F(BudgetRows, WithoutANumberYearThereIsNoPreviousYearRow)
{
    VoegBudgetToe(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("2011"), 1));
    // If an empty or unreadable year were taken as 0, the year before it would be -1 and this row
    // would be found. It makes the checks below fail on such a reading.
    VoegBudgetToe(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("-1"), 2));
    // Shows first that the 2011 row is found as the year before 2012, so the empty results that
    // follow are not due to missing data.
    EXPECT_TRUE(LeesWeergave(d, QStringLiteral("4000"), -1, QStringLiteral("2012"), true).vorig);
    EXPECT_FALSE(LeesWeergave(d, QStringLiteral("4000"), -1, QStringLiteral("2012"), false).vorig) << "not asked";
    for (const char* jaar : {"", "x", "1-2"})
        EXPECT_FALSE(LeesWeergave(d, QStringLiteral("4000"), -1, QString::fromUtf8(jaar), true).vorig) << jaar;
}

// The ledger overview's budget of a cost centre and the balance list's cost-centre selection
// seek by the key these screens store.
TEST_F(BudgetRows, TheLedgerOverviewAndTheBalanceListFindTheStoredRows)
{
    // Three rows on one account, of which the one with 300 fits both cost centre 3 and 2012. The
    // totals differ, so a reader that picks the wrong cost centre or year shows it in the amount.
    BewaarBudget(d, invoer(QStringLiteral("4000"), 3, QStringLiteral("2012"), 300));
    BewaarBudget(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("2012"), 100));
    BewaarBudget(d, invoer(QStringLiteral("4000"), 3, QStringLiteral("2011"), 999));
    EXPECT_EQ(reports::KaartBudget(d, QStringLiteral("4000"), 3, QStringLiteral("2012")), Currency::fromUnits(300));
    // No row gives nullopt, which a caller can tell from a budget of zero.
    EXPECT_EQ(reports::KaartBudget(d, QStringLiteral("4000"), 5, QStringLiteral("2012")), std::nullopt);

    reports::SaldibalansSelectie sel;
    sel.kostenplaatsen.integraal = false;
    sel.kostenplaatsen.kostenplaatsen = {{.tekst = QStringLiteral("Jeugd"), .code = 3}};
    // BepaalBudget returns the SQL text and fills waarden with the values that go with it, so both
    // must be handed to the query together.
    std::vector<db::Value> waarden;
    const QString sql = reports::BepaalBudget(sel, QStringLiteral("2012"), waarden);
    auto q = d.query(sql, waarden);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("4000"));
    // The column is counted from the back: the last but one holds the budget of the selected cost
    // centres.
    EXPECT_EQ(q.currency(q.columnCount() - 2), Currency::fromUnits(300)) << "the cost-centre costs";
    // One line for the account: the rows without a cost centre and of 2011 must not show up as
    // lines of their own.
    EXPECT_FALSE(q.next());
}

// Starts each test with seven rows: two for 2010, three for 2011 and two for 2012. The counts in
// the tests below rest on these numbers.
class BudgetYears : public BudgetRows {
protected:
    BudgetYears() { vul(); }
    // Can be called again to restore the starting rows, but the table must be emptied first,
    // because a second row under the same key is refused.
    void vul()
    {
        // The total is 100 plus the cost centre, so each year has 99 on the row without one and
        // 103 on cost centre 3.
        for (const char* jaar : {"2010", "2011", "2012"})
            for (int kp : {-1, 3})
                VoegBudgetToe(d, invoer(QStringLiteral("4000"), kp, QString::fromUtf8(jaar), 100 + kp));
        // Account 4100 exists in 2011 only, which makes that year differ from the others in its
        // number of rows. The update below gives it values in fields that invoer leaves alone or
        // sets otherwise, so a copy that skips one of them is noticed.
        VoegBudgetToe(d, invoer(QStringLiteral("4100"), -1, QStringLiteral("2011"), 700));
        d.execute(QStringLiteral("UPDATE Budget SET WerkelijkVorigJaar = 11, JanuariVorigJaar = 12, OpbrengstKostenVorigJaar = 1, "
                                 "Verdeling = 1, OpbrengstKostenrekening = 1 WHERE GrootboekReknr = '4100'"));
    }
    std::vector<QString> jaren() { return tabellen::LeesBudgetjaren(d); }
};

TEST_F(BudgetYears, TheYearListIsNumericFirstInValueOrder)
{
    // As text "999" would sort behind "2012"; by value it comes first. A year that is no number
    // goes to the end, and an empty table gives an empty list.
    EXPECT_EQ(jaren(), (std::vector<QString>{"2010", "2011", "2012"}));
    VoegBudgetToe(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("999"), 1));
    VoegBudgetToe(d, invoer(QStringLiteral("4000"), -1, QStringLiteral("x"), 1));
    EXPECT_EQ(jaren(), (std::vector<QString>{"999", "2010", "2011", "2012", "x"}));
    d.execute(QStringLiteral("DELETE FROM Budget"));
    EXPECT_TRUE(jaren().empty());
}

TEST_F(BudgetYears, TheTakeOverReplacesTheCurrentYearByCopiesOfTheYearBefore)
{
    // Read before the run, as the source to compare the copies with.
    const auto bron = tabellen::LeesBudgettenVanJaar(d, QStringLiteral("2011"));
    ASSERT_EQ(bron.size(), 3u);
    // The chosen year 2010 plays no part in a take-over: the source is the year before the current
    // one, 2011, and the target is 2012. The two rows of 2012 make way for copies of the three of
    // 2011.
    Reorganiseer(d, Reorganisatie::Overnemen, QStringLiteral("2010"), QStringLiteral("2012"));
    const auto nieuw = tabellen::LeesBudgettenVanJaar(d, QStringLiteral("2012"));
    ASSERT_EQ(nieuw.size(), 3u);
    for (const auto& b : bron) {
        const auto n = tabellen::LeesBudget(d, tabellen::MaakBudgetIndex(b.GrootboekReknr, b.Kostenplaats, QStringLiteral("2012")));
        ASSERT_TRUE(n) << b.BudgetIndex.toStdString();
        EXPECT_TRUE(n->BudgetIndex.endsWith(QStringLiteral("2012")));
        // The expected row is the source row with just its year and key replaced.
        tabellen::BudgetRij verwacht = b;
        verwacht.Budgetjaar = QStringLiteral("2012");
        verwacht.BudgetIndex = n->BudgetIndex;
        QStringList a, e;
        // Both rows are walked through the same velden function and turned into text, so the
        // comparison covers each field that function lists, without naming them here.
        tabellen::BudgetRij::velden(*n, [&](const char*, const auto& v) { a << db::Value(v).toString(); });
        tabellen::BudgetRij::velden(verwacht, [&](const char*, const auto& v) { e << db::Value(v).toString(); });
        EXPECT_EQ(a, e) << "every other field equal";
    }
    EXPECT_EQ(tabellen::LeesBudgettenVanJaar(d, QStringLiteral("2011")).size(), 3u);
    EXPECT_EQ(tabellen::LeesBudgettenVanJaar(d, QStringLiteral("2010")).size(), 2u);
    EXPECT_EQ(aanwezig(tabellen::LeesBudget(d, QStringLiteral("4000002012")), "tabellen::LeesBudget").TotaalBudget, Currency::fromUnits(99));
    EXPECT_EQ(aanwezig(tabellen::LeesBudget(d, QStringLiteral("4000032012")), "tabellen::LeesBudget").TotaalBudget, Currency::fromUnits(103));
}

// Each run with the question asked before it (none when nothing is lost) and the message
// after it, both worked out on the rows that were there.
TEST_F(BudgetYears, TheRemovalsAndATakeOverWithoutSourceRows)
{
    // Closes each question, so the table holds just the part that differs.
    const QString doorgaan = QStringLiteral("\r\n\r\nWilt u doorgaan?");
    // The columns jaren and rijen describe the table after the run, starting from seven rows.
    // Removing 2011 takes three and leaves four; a take-over into 2010 finds nothing in 2009, so
    // its two rows go without replacement and five remain.
    const struct {
        const char* naam;
        Reorganisatie wijze;
        const char* gekozen;
        const char* huidig;
        std::vector<QString> jaren;
        std::size_t rijen;
        int verwijderd, overgenomen;
        const char* vraag; // nullptr: none
        const char* melding;
    } gevallen[] = {
        {"take-over without source rows", Reorganisatie::Overnemen, "", "2014", {"2010", "2011", "2012"}, 7, 0, 0, nullptr,
         "Er zijn geen budgetgegevens van 2013 overgenomen in 2014."},
        {"take-over from a year without rows", Reorganisatie::Overnemen, "", "2010", {"2011", "2012"}, 5, 2, 0,
         "Het jaar 2009 heeft geen budgetgegevens om over te nemen.\r\nDe 2 budgetregels van 2010 worden verwijderd en er "
         "komt niets voor in de plaats.",
         "Er zijn geen budgetgegevens van 2009 overgenomen in 2010."},
        {"the chosen year", Reorganisatie::JaarVerwijderen, "2011", "2012", {"2010", "2012"}, 4, 3, 0,
         "De 3 budgetregels van het budgetjaar 2011 worden verwijderd.", "De budgetgegevens van 2011 zijn verwijderd: 3 budgetregels."},
        {"the year before the chosen", Reorganisatie::VorigJaarVerwijderen, "2012", "2012", {"2010", "2012"}, 4, 3, 0,
         "De 3 budgetregels van 2011, het jaar vóór het gekozen budgetjaar 2012, worden verwijderd.",
         "De budgetgegevens van 2011 zijn verwijderd: 3 budgetregels."},
        {"the year before the lowest", Reorganisatie::VorigJaarVerwijderen, "2010", "2012", {"2010", "2011", "2012"}, 7, 0, 0,
         nullptr, "Er zijn geen budgetgegevens van 2009 verwijderd."},
        {"everything", Reorganisatie::AllesVerwijderen, "2010", "2012", {}, 0, 7, 0,
         "Alle budgetgegevens worden verwijderd: 7 budgetregels van de jaren 2010, 2011 en 2012.",
         "Alle budgetgegevens zijn verwijderd: 7 budgetregels."},
    };
    for (const auto& g : gevallen) {
        d.execute(QStringLiteral("DELETE FROM Budget"));
        vul();
        const QString gekozen = QString::fromUtf8(g.gekozen), huidig = QString::fromUtf8(g.huidig);
        // Must be asked before the run, because the question counts the rows that are about to go.
        const std::optional<QString> vraag = ReorganisatieVraag(d, g.wijze, gekozen, huidig);
        EXPECT_EQ(vraag, g.vraag ? std::optional<QString>(QString::fromUtf8(g.vraag) + doorgaan) : std::nullopt) << g.naam;
        const ReorganisatieUitkomst u = Reorganiseer(d, g.wijze, gekozen, huidig);
        EXPECT_EQ(u.verwijderd, g.verwijderd) << g.naam;
        EXPECT_EQ(u.overgenomen, g.overgenomen) << g.naam;
        // By now the rows are gone, so the message takes its numbers from the outcome u and not
        // from the table.
        EXPECT_EQ(ReorganisatieGedaanTekst(g.wijze, u, gekozen, huidig), QString::fromUtf8(g.melding)) << g.naam;
        EXPECT_EQ(jaren(), g.jaren) << g.naam;
        auto q = d.query(QStringLiteral("SELECT COUNT(*) FROM Budget"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(std::size_t(q.integer(0)), g.rijen) << g.naam;
    }
}

// A year of one budget row is named in the singular, its verb too: a small church budgets on
// a single line.
TEST_F(BudgetYears, AYearOfOneRowIsSaidInTheSingular)
{
    // Leaves one row for each of 2010, 2011 and 2012: account 4000 without a cost centre.
    d.execute(QStringLiteral("DELETE FROM Budget WHERE Kostenplaats = 3 OR GrootboekReknr = '4100'"));
    const QString doorgaan = QStringLiteral("\r\n\r\nWilt u doorgaan?");
    const struct {
        Reorganisatie wijze;
        const char* gekozen;
        const char* huidig;
        const char* vraag;
    } gevallen[] = {
        {Reorganisatie::Overnemen, "", "2011", "De 1 budgetregel van 2011 wordt verwijderd en vervangen door de 1 budgetregel van 2010."},
        {Reorganisatie::Overnemen, "", "2010",
         "Het jaar 2009 heeft geen budgetgegevens om over te nemen.\r\nDe 1 budgetregel van 2010 wordt verwijderd en er komt niets "
         "voor in de plaats."},
        {Reorganisatie::JaarVerwijderen, "2011", "2012", "De 1 budgetregel van het budgetjaar 2011 wordt verwijderd."},
        {Reorganisatie::VorigJaarVerwijderen, "2012", "2012",
         "De 1 budgetregel van 2011, het jaar vóór het gekozen budgetjaar 2012, wordt verwijderd."},
    };
    // Only the question is asked and nothing is reorganised, so the same three rows serve all the
    // cases.
    for (const auto& g : gevallen)
        EXPECT_EQ(ReorganisatieVraag(d, g.wijze, QString::fromUtf8(g.gekozen), QString::fromUtf8(g.huidig)),
                  std::optional<QString>(QString::fromUtf8(g.vraag) + doorgaan));
}

// "Integraal verwijderen" names what it removes, rows without a budget year too, and asks
// nothing when there is nothing to remove (it asked about "0 budgetregels van de jaren .").
TEST_F(BudgetYears, RemovingEverythingNamesRowsWithoutAYearAndAsksNothingWhenThereAreNone)
{
    const QString doorgaan = QStringLiteral("\r\n\r\nWilt u doorgaan?");
    const auto vraag = [&] { return ReorganisatieVraag(d, Reorganisatie::AllesVerwijderen, {}, QStringLiteral("2012")); };
    // Leaves the two rows of 2010. One of them then loses its year; which one doesn't matter,
    // since the question gives counts only.
    d.execute(QStringLiteral("DELETE FROM Budget WHERE Budgetjaar <> '2010'"));
    d.execute(QStringLiteral("UPDATE Budget SET Budgetjaar = NULL WHERE rowid IN (SELECT rowid FROM Budget LIMIT 1)"));
    EXPECT_EQ(vraag(), QStringLiteral("Alle budgetgegevens worden verwijderd: 1 budgetregel van het jaar 2010 en 1 budgetregel "
                                      "zonder budgetjaar.") + doorgaan);
    // With no year left to name, the part about the years drops out of the sentence and both rows
    // count as rows without a year.
    d.execute(QStringLiteral("UPDATE Budget SET Budgetjaar = NULL"));
    EXPECT_EQ(vraag(), QStringLiteral("Alle budgetgegevens worden verwijderd: 2 budgetregels zonder budgetjaar.") + doorgaan);
    d.execute(QStringLiteral("DELETE FROM Budget"));
    EXPECT_EQ(vraag(), std::nullopt);
}

TEST_F(BudgetYears, AFailureAtAnyWriteLeavesTheTableAsItWas)
{
    // With 2011 chosen and 2012 as current year, each of the four ways has rows to work on: the
    // removals take 2011, 2010 or everything, and the take-over replaces 2012 by 2011.
    for (Reorganisatie w : {Reorganisatie::Overnemen, Reorganisatie::JaarVerwijderen, Reorganisatie::VorigJaarVerwijderen,
                            Reorganisatie::AllesVerwijderen}) {
        d.execute(QStringLiteral("DELETE FROM Budget"));
        vul();
        const QString voor = dumpDatabase(d);
        const int fouten = faalBijElkeSchrijfactie(
            d,
            [&] {
                // Reports whether the run got through. A DbError is the expected failure; any
                // other exception is not caught here.
                try {
                    Reorganiseer(d, w, QStringLiteral("2011"), QStringLiteral("2012"));
                    return true;
                } catch (const db::DbError&) {
                    return false;
                }
            },
            [&](int n) { EXPECT_EQ(dumpDatabase(d), voor) << int(w) << " write " << n; });
        // Without at least one failed write the comparison above would have proved nothing.
        EXPECT_GT(fouten, 0) << int(w);
    }
}

} // namespace
} // namespace tv::test
