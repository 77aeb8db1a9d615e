// The opening balance's logic: which journal is the memorial one, its proposed and free
// numbers, whether opening mutations exist, the document's balance, and posting.
#include "EntryFixture.h"

#include "entry/Beginbalans.h"
#include "ledger/GrootboekControle.h"
#include "support/Invarianten.h"
#include "support/Kindprogramma.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

namespace tv::test {
namespace {

// Tests here enter the opening balance in journal 12 as unposted lines and post it through
// PostBeginbalans.
class OpeningBalanceEntry : public EntryTest {
protected:
    // Whatever a test posted, killed or refused, on a chart without balances: the balances
    // equal the mutations and every document balances, unless the test confirmed a one-sided one.
    void TearDown() override
    {
        // Both checks read the session's database, so they come before the base class tears
        // anything down.
        ExpectSaldiGelijkAanMutaties(s.database());
        if (!eenzijdigBevestigd)
            ExpectBoekstukkenInEvenwicht(s.database());
        EntryTest::TearDown();
    }
    // Switches off only the per-document balance check; the comparison of balances with mutations
    // still runs for a confirmed one-sided posting.
    bool eenzijdigBevestigd = false;
    void dagboeken(std::initializer_list<std::pair<int, const char*>> lijst)
    {
        // The existing journals go first, so the outcome depends on the given list alone. Each new
        // journal has 00123 as its number, which is why the proposal expected below is 00124.
        s.database().execute(QStringLiteral("DELETE FROM Dagboek"));
        Administratie a(s);
        for (const auto& [kode, naam] : lijst)
            a.dagboek(kode, QLatin1String(naam), {.boekstukNr = QStringLiteral("00123")});
    }
};

TEST_F(OpeningBalanceEntry, TheMemorialJournalIsTheFirstByCodeWhoseDescriptionBeginsWithMem)
{
    // Codes 3 and 5 both qualify, whatever their case; 3 wins because its code is lower, although
    // it is added second.
    dagboeken({{5, "Memoriaal"}, {3, "memo correcties"}, {7, "Bank"}});
    auto m = GetMemoriaalDagboek(s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kode, 3);
    EXPECT_EQ(m->voorstel, QStringLiteral("00124"));
    // Neither description qualifies: one has the word further on, the other begins with a space,
    // so leading blanks are not skipped.
    dagboeken({{5, "Dagboek memoriaal"}, {6, " Memoriaal"}});
    EXPECT_FALSE(GetMemoriaalDagboek(s));
    dagboeken({{8, "MEMO"}});
    ASSERT_TRUE(GetMemoriaalDagboek(s));
    EXPECT_EQ(GetMemoriaalDagboek(s)->kode, 8);
}

TEST_F(OpeningBalanceEntry, TheBalanceCountsOnlyUnpostedLinesAndOpeningMutationsAreFound)
{
    // Asked before anything is posted, so that the same question after the posting proves that the
    // posting itself made the difference.
    EXPECT_FALSE(ZoekBeginbalansMutaties(s));
    const KopWaarden k = kop(12, QStringLiteral("00101"), 0, QStringLiteral("20120101"), QStringLiteral("1 jan 2012"));
    ASSERT_TRUE(nieuweRegel(k, 1, regel(QStringLiteral("1100"), "D", 100)).ok());
    ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("1600"), "C", 30)).ok());
    // Debit counts as positive: 100 debit less 30 credit leaves 70. A number without lines gives
    // zero, not an error.
    EXPECT_EQ(BerekenSaldo(s, QStringLiteral("00101")), euro(70));
    EXPECT_TRUE(BerekenSaldo(s, QStringLiteral("00999")).isZero());
    // a one-sided document is refused unless it was confirmed as such
    EXPECT_EQ(PostBeginbalans(s, QStringLiteral("00101"), false).status, PostResult::Status::Unbalanced);
    // Set before the posting, so TearDown already knows about the one-sided document if the
    // assertion below ends the test early.
    eenzijdigBevestigd = true;
    ASSERT_TRUE(PostBeginbalans(s, QStringLiteral("00101"), true).ok());
    // The lines are still there but are now posted, so they drop out of the sum and 70 becomes
    // zero.
    EXPECT_TRUE(BerekenSaldo(s, QStringLiteral("00101")).isZero());
    EXPECT_TRUE(ZoekBeginbalansMutaties(s));
    EXPECT_EQ(veld(QStringLiteral("1100"), "BeginsaldoDebet"), euro(100));
    EXPECT_EQ(veld(QStringLiteral("1600"), "BeginsaldoCredit"), euro(30));
    // a second posting of the same accounts accumulates
    const KopWaarden k2 = kop(12, QStringLiteral("00102"), 0, QStringLiteral("20120101"), QStringLiteral("1 jan 2012"));
    ASSERT_TRUE(nieuweRegel(k2, 1, regel(QStringLiteral("1600"), "C", 50)).ok());
    ASSERT_TRUE(PostBeginbalans(s, QStringLiteral("00102"), true).ok());
    // The earlier 30 plus this 50 makes 80; overwriting the opening balance would have left 50.
    EXPECT_EQ(veld(QStringLiteral("1600"), "BeginsaldoCredit"), euro(80));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE Relsoort IS NOT NULL AND Relsoort <> 0")), 0);
}

TEST_F(OpeningBalanceEntry, ANumberInUseIsRefusedWithTheFreeNumberAsPlainDigits)
{
    // With numbers eight positions wide, the typed 1245 has to be recognised as the stored
    // 00001245. Since 1246 is taken too, the first free number is 1247, proposed without its
    // leading zeros.
    s.PositiesBoeknr = 8;
    s.database().execute(QStringLiteral("UPDATE Dagboek SET BoekstukNr = '00001245' WHERE DagboekKode = 12"));
    for (const char* nr : {"00001245", "00001246"}) {
        const KopWaarden k = kop(12, QLatin1String(nr), 0);
        ASSERT_TRUE(nieuweRegel(k, 1, regel(QStringLiteral("1100"), "D", 1)).ok());
    }
    const BeginbalansNummer o = ControleerBeginbalansNummer(s, QStringLiteral("12"), QStringLiteral("1245"), {});
    EXPECT_EQ(o.soort, BeginbalansNummer::Soort::InGebruik);
    EXPECT_EQ(o.voorstel, QStringLiteral("1247"));
    // the number this document's lines are stored under is its own
    EXPECT_EQ(ControleerBeginbalansNummer(s, QStringLiteral("12"), QStringLiteral("1245"), QStringLiteral("00001245")).soort,
              BeginbalansNummer::Soort::Aanvaard);
    // A missing journal is reported by its own kind, even though a number was given.
    EXPECT_EQ(ControleerBeginbalansNummer(s, QString(), QStringLiteral("1"), {}).soort, BeginbalansNummer::Soort::GeenDagboek);
    EXPECT_EQ(ControleerBeginbalansNummer(s, QStringLiteral("12"), QStringLiteral(" "), {}).melding,
              QStringLiteral("Er is nog geen boekstuknummer ingegeven."));
}

// ---- a posting killed ----------------------------------------------------------------------

const char* const KindMap = "TV_BEGINBALANS_MAP";

// Run only as the second program: posts opening balance 00101 and reports when it is done.
TEST(OpeningBalanceEntryChild, Program)
{
    // In an ordinary run of the test binary the variable is absent and this test skips itself;
    // otherwise it would hang in the endless loop below.
    const QString map = qEnvironmentVariable(KindMap);
    if (map.isEmpty())
        GTEST_SKIP() << "only as the second program";
    KindSessie k(map);
    Session& s = k.s;
    // The child has its own session, so it sets the widths itself, matching five-digit 00101 and
    // four-digit accounts such as 1100.
    s.PositiesBoeknr = 5;
    s.PositiesGrbnr = 4;
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    // Sent once the database is open and just before the posting, so the parent's random delay
    // falls on the posting and not on the start-up.
    MeldAanOuder("BEGONNEN");
    const bool ok = PostBeginbalans(s, QStringLiteral("00101"), false).ok();
    MeldAanOuder(ok ? "GEBOEKT" : "GEWEIGERD");
    // The child stays alive after its answer; ending it is left to the parent.
    for (;;)
        QThread::msleep(50);
}

TEST_F(OpeningBalanceEntry, APostingOf999LinesKilledAtAnyMomentIsWholeOrNotThereAtAll)
{
    const KopWaarden k = kop(12, QStringLiteral("00101"), 0, QStringLiteral("20120101"), QStringLiteral("1 jan 2012"));
    {
        // 998 debit lines of 1 on account 1100 face one credit line of 998 on 1600, so the
        // document balances and can be posted without confirmation.
        db::Transaction tx(s.database());
        for (int n = 1; n <= 999; ++n) {
            const bool laatste = n == 999;
            ASSERT_TRUE(nieuweRegel(k, n, regel(laatste ? QStringLiteral("1600") : QStringLiteral("1100"), laatste ? "C" : "D",
                                                laatste ? 998 : 1))
                            .ok());
        }
        tx.commit();
    }
    auto* rng = QRandomGenerator::global();
    int heelGeboekt = 0;
    // One complete posting ends the rounds, because nothing unposted is left for a further child
    // to work on.
    for (int ronde = 0; ronde < 8 && heelGeboekt == 0; ++ronde) {
        SCOPED_TRACE(ronde);
        auto p = StartKindprogramma(QStringLiteral("OpeningBalanceEntryChild.Program"), {{QLatin1String(KindMap), s.DataPad}},
                                    "BEGONNEN");
        // early rounds die soon, later ones may finish
        QThread::msleep(rng->bounded(1, 20 + 40 * ronde));
        // The upper bound of the delay is exclusive: round 0 waits 1 to 19 ms, round 7 up to 299
        // ms.
        DoodKind(*p);

        ASSERT_TRUE(s.OpenAdministratieDatabase());
        const int muts = count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00101'"));
        const int geboekt = count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00101' AND MutatieGeboekt = 1"));
        // Both counts must agree: mutations without marked lines, or marked lines without
        // mutations, would be half a posting.
        const bool heel = (muts == 999 && geboekt == 999) || (muts == 0 && geboekt == 0);
        EXPECT_TRUE(heel) << muts << " mutations, " << geboekt << " lines posted";
        EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
        auto q = s.database().query(QStringLiteral("SELECT BoekstukNr FROM Dagboek WHERE DagboekKode = 12"));
        ASSERT_TRUE(q.next());
        // The journal's last number belongs to the same all-or-nothing change: 00101 with the
        // mutations, still 00100 without them.
        EXPECT_EQ(q.value(0).toString(), muts ? QStringLiteral("00101") : QStringLiteral("00100"));
        if (muts == 999) {
            ++heelGeboekt;
            EXPECT_EQ(veld(QStringLiteral("1100"), "BeginsaldoDebet"), euro(998));
            EXPECT_EQ(veld(QStringLiteral("1600"), "BeginsaldoCredit"), euro(998));
        }
    }
    // After the kills the posting completes.
    if (heelGeboekt == 0) {
        // Reached only if no round got the posting through; it shows that the killed attempts left
        // nothing that blocks a new one.
        ASSERT_TRUE(PostBeginbalans(s, QStringLiteral("00101"), false).ok());
    }
    // Exactly 999 also rules out that a repeated attempt wrote mutations twice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00101'")), 999);
}

} // namespace
} // namespace tv::test
