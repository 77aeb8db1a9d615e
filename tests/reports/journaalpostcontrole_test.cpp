// The balance check of the posted documents: what is one document, what is unbalanced, the
// counts, the figures kept, and a large book run to its end.
#include "common/tabellen/Tellingen.h"
#include "reports/ProefbalansFixture.h"

#include "reports/JournaalpostControle.h"

using namespace tv::reports;

namespace tv::test {
namespace {

class DocumentBalance : public TrialBalanceTest {
protected:
    // A document of the fixture: balanced, debit only, credit only, 0,01 apart, one number
    // in two journals, and one with sides other than "D" and "C".
    void documenten()
    {
        boek("00001", 5, "20120105", 10000, "D");
        boek("00001", 5, "20120105", 10000, "C");
        boek("00004", 5, "20120110", 10000, "D");
        boek("00004", 5, "20120110", 9999, "C");
        boek("00002", 5, "20120106", 5000, "D");
        boek("00005", 12, "20120201", 123456789, "D");
        boek("00003", 5, "20120107", 5000, "C");
        boek("00005", 5, "20120105", 100, "C");
        boek("00006", 5, "20120301", 1000, "D");
        boek("00006", 5, "20120301", 500, "d");
        boek("00006", 5, "20120301", 500, "X");
        boek("00006", 5, "20120301", 1000, "C");
    }
};

TEST_F(DocumentBalance, EachDocumentNumberIsOneDocumentComparedExactly)
{
    EXPECT_FALSE(tabellen::HeeftMutaties(s.database()));
    documenten();
    EXPECT_TRUE(tabellen::HeeftMutaties(s.database()));
    std::vector<int> procenten;
    std::vector<QString> stukken;
    const JournaalpostControleResultaat r = ControleerJournaalposten(s, [&](const JournaalpostControleStand& st) {
        procenten.push_back(st.procent);
        stukken.push_back(st.document.BoekstukNr);
    });
    EXPECT_EQ(r.AantalInEvenwicht, 2);
    EXPECT_EQ(r.AantalFouten, 4);
    ASSERT_EQ(r.FoutRegels.size(), 4u);
    EXPECT_EQ(stukken, (std::vector<QString>{"00001", "00002", "00003", "00004", "00005", "00006"}));
    EXPECT_TRUE(std::is_sorted(procenten.begin(), procenten.end()));
    EXPECT_EQ(procenten.back(), 100);

    struct Verwacht {
        const char* stuk;
        int dagboek;
        const char* datum;
        std::int64_t debet, credit, verschil;
    };
    const Verwacht verwacht[] = {
        {"00002", 5, "20120106", 5000, 0, 5000},
        {"00003", 5, "20120107", 0, 5000, -5000},
        {"00004", 5, "20120110", 10000, 9999, 1},
        // Two journals, one document: the journal and date of its first mutation.
        {"00005", 12, "20120201", 123456789, 100, 123456689},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(verwacht[i].stuk);
        const JournaalpostSom& f = r.FoutRegels[i];
        EXPECT_EQ(f.BoekstukNr, QString::fromUtf8(verwacht[i].stuk));
        EXPECT_EQ(f.DagboekKode, verwacht[i].dagboek);
        EXPECT_EQ(f.BoekingsDatum, QString::fromUtf8(verwacht[i].datum));
        EXPECT_EQ(f.debet, Currency::fromCents(verwacht[i].debet));
        EXPECT_EQ(f.credit, Currency::fromCents(verwacht[i].credit));
        EXPECT_EQ(f.verschil(), Currency::fromCents(verwacht[i].verschil));
    }
    // A second run gives the same counts.
    const JournaalpostControleResultaat nog = ControleerJournaalposten(s);
    EXPECT_EQ(nog.AantalInEvenwicht, 2);
    EXPECT_EQ(nog.AantalFouten, 4);
}

// More balanced documents than a 16-bit counter holds and more unbalanced ones than the old
// list of 9 999: all counted and all kept.
TEST_F(DocumentBalance, ALargeBookRunsToItsEnd)
{
    grootBoek();
    const JournaalpostControleResultaat r = ControleerJournaalposten(s);
    EXPECT_EQ(r.AantalInEvenwicht, 32768);
    EXPECT_EQ(r.AantalFouten, 10000);
    EXPECT_GT(r.AantalInEvenwicht, 32767);
    EXPECT_GT(r.AantalFouten, 9999);
    EXPECT_EQ(std::int64_t(r.FoutRegels.size()), r.AantalFouten);
}

TEST(DocumentBalanceMessages, TheClosingTextsAreExact)
{
    EXPECT_EQ(GeenVerschillenMelding(), QStringLiteral("Er zijn geen verschillen aangetroffen."));
    EXPECT_EQ(VerschillenMelding(), QStringLiteral("LET OP: Er zijn verschillen aangetroffen !\r\n\r\n"
                                                   "Klik op 'Afdrukken' om het statusrapport te printen."));
}

} // namespace
} // namespace tv::test
