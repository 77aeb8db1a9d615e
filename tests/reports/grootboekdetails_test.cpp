// The account details' fills: the hand-over, the opening fill, the selection run with its
// selections, the condensed line and the statistics.
#include "reports/DetailsFixture.h"

#include "reports/GrootboekDetails.h"

using namespace tv::reports;

namespace tv::test {
namespace {

using namespace reports;

// Checks the account details from a booked administration through to the texts a user reads. A
// test books accounts and mutations through the fixture, seeks the account, and fills a result
// with either the opening fill or a selection run. It then reads that result twice: as column
// texts through the list model, and as totals through the statistics. The two fills format the
// same bookings differently, in signs, cost centres, tags and empty figures, so expectations for
// one don't carry over to the other. The hand-over and the selection summary are checked on their
// own, without any bookings.
class LedgerDetailsLogic : public DetailsTest {
protected:
    // The seek has to come first: it makes the account the session's current one, which the next
    // call reads. The row is returned by value, so a test can keep it and use it for several runs.
    DetailRekening rek(const QString& nr)
    {
        EXPECT_TRUE(SeekRekening(s, nr));
        return *HuidigeRekening(s);
    }
    // Sends the lines through the list model with the details' own columns, so the expectations
    // cover the formatted text (dates, decimal commas, "n/a") and not the raw fields. The result
    // holds one text per line, in list order, which makes it check the order and the number of
    // lines as well.
    QStringList kolom(const GrootboekDetailResultaat& r, int k)
    {
        common::RapportLijstModel m(s, GrootboekDetailKolommen());
        m.zet(r.regels);
        QStringList l;
        for (int i = 0; i < m.aantal(); ++i)
            l << m.tekst(i, k);
        return l;
    }
};

TEST(LedgerDetailsHandOver, OnlyTheExactPrefixIsAHandOverAndTheNumberIsKeptAsItStands)
{
    EXPECT_EQ(GetmutRekening(QStringLiteral("action:getmut:4100")), QStringLiteral("4100"));
    EXPECT_EQ(GetmutRekening(QStringLiteral("action:getmut: 4100 ")), QStringLiteral(" 4100 "));
    // A bare prefix still counts as a hand-over, with an empty number. That differs from the cases
    // below, where there is no result at all.
    EXPECT_EQ(GetmutRekening(QStringLiteral("action:getmut:")), QString());
    EXPECT_FALSE(GetmutRekening(QStringLiteral("action:GETMUT:4100")));
    EXPECT_FALSE(GetmutRekening(QString()));
    EXPECT_FALSE(GetmutRekening(QStringLiteral("4100")));
}

TEST_F(LedgerDetailsLogic, ARunListsTheAccountInDateOrderWithDescriptionsTagsAndSignedFigures)
{
    huur();
    // A row whose key lies below the account's first key (no date) is not reached.
    mutatie("4100", 2, 5, -1, "00099", "", "Zonder datum", 100, "D");
    // An empty selection has no criterion ticked, so it limits nothing.
    const GrootboekDetailResultaat r = DraaiSelectie(s, rek("4100"), {});
    EXPECT_EQ(kolom(r, KolOmschrijving),
              QStringList({"Beginbalans", "Huur januari", "Huur maart", "Correctie", "Teruggave"}));
    EXPECT_EQ(kolom(r, KolPeriode), QStringList({"0", "1", "3", "5", "5"}));
    EXPECT_EQ(kolom(r, KolDagboek), QStringList({"90", "5", "12", "12", "5"}));
    EXPECT_EQ(kolom(r, KolKostenplaats), QStringList({"n/a", "n/a", "Kerk", "Jeugdwerk", "n/a"}));
    EXPECT_EQ(kolom(r, KolBoekstuk), QStringList({"00001", "00003", "00012", "00020", "00021"}));
    EXPECT_EQ(kolom(r, KolBoekdatum), QStringList({"1 jan 2012", "15 jan 2012", "5 mrt 2012", "10 mei 2012", "20 mei 2012"}));
    // The "X" line is listed without amounts.
    EXPECT_EQ(kolom(r, KolDebet), QStringList({"", "100,00", "1.234,50", "", ""}));
    EXPECT_EQ(kolom(r, KolCredit), QStringList({"250,00", "", "", "", "25,00"}));
    // The tag of a line is its document number; index 2 is "Huur maart".
    EXPECT_EQ(r.regels[2].tag, QStringLiteral("00012"));

    const GrootboekDetailStatistiek st = Statistiek(s, r);
    // Debit is 100,00 + 1.234,50 = 1.334,50 and credit is 250,00 + 25,00 = 275,00, so the opening
    // line counts as a credit. The saldo is debit minus credit: 1.059,50.
    EXPECT_EQ(st.debet, QStringLiteral("1.334,50"));
    EXPECT_EQ(st.credit, QStringLiteral("275,00"));
    EXPECT_EQ(st.saldo, QStringLiteral("1.059,50"));
    // Five lines are listed but only two and two are counted, because the "X" line belongs to
    // neither side.
    EXPECT_EQ(st.aantalDebet, QStringLiteral("2"));
    EXPECT_EQ(st.aantalCredit, QStringLiteral("2"));
    // A selection run puts a minus before a credit opening balance and also gives the "cr." label;
    // the opening fill shows the same balance without the minus.
    EXPECT_EQ(st.openingsbalans, QStringLiteral("-250,00"));
    EXPECT_EQ(st.dcSaldo, QStringLiteral("dt."));
    EXPECT_EQ(st.dcOpening, QStringLiteral("cr."));
}

TEST_F(LedgerDetailsLogic, TheOpeningFillShowsCostCentreNumbersNoTagsAndFiguresWithoutSign)
{
    huur();
    const GrootboekDetailResultaat r = LaadRekening(s, rek("4100"));
    // The order the mutations were written in.
    EXPECT_EQ(kolom(r, KolOmschrijving),
              QStringList({"Huur maart", "Beginbalans", "Huur januari", "Correctie", "Teruggave"}));
    // The opening fill gives the number of the cost centre, "02", where the selection run gives
    // its name, "Kerk".
    EXPECT_EQ(kolom(r, KolKostenplaats), QStringList({"02", "n/a", "n/a", "03", "n/a"}));
    for (const auto& rij : r.regels)
        EXPECT_TRUE(rij.tag.isEmpty());
    const GrootboekDetailStatistiek st = Statistiek(s, r);
    EXPECT_EQ(st.openingsbalans, QStringLiteral("250,00"));
    EXPECT_EQ(st.dcOpening, QStringLiteral("cr."));
    EXPECT_EQ(st.saldo, QStringLiteral("1.059,50"));

    // Only credit lines: the debit side stays empty; no lines: everything stays empty.
    rekening("4200", "Pacht", 5000, 0);
    // Amounts are booked in cents: 8000 is shown as 80,00.
    mutatie("4200", 1, 5, -1, "00030", "20120201", "Pacht", 8000, "C");
    const GrootboekDetailStatistiek pacht = Statistiek(s, LaadRekening(s, rek("4200")));
    EXPECT_EQ(pacht.debet, QString());
    EXPECT_EQ(pacht.aantalDebet, QString());
    EXPECT_EQ(pacht.credit, QStringLiteral("80,00"));
    // Credit exceeds debit here, yet no minus appears; in this fill only the "cr." label tells the
    // side.
    EXPECT_EQ(pacht.saldo, QStringLiteral("80,00"));
    EXPECT_EQ(pacht.dcSaldo, QStringLiteral("cr."));
    EXPECT_EQ(pacht.dcOpening, QStringLiteral("dt."));
    // The account has an opening amount but no mutations, and without lines even the opening
    // balance and its label stay empty.
    rekening("4300", "Leeg", 100, 0);
    const GrootboekDetailStatistiek leeg = Statistiek(s, LaadRekening(s, rek("4300")));
    EXPECT_EQ(leeg.openingsbalans, QString());
    EXPECT_EQ(leeg.dcSaldo, QString());
    EXPECT_EQ(leeg.dcOpening, QString());
}

TEST_F(LedgerDetailsLogic, TheSelectionsLetThroughWhatTheyName)
{
    huur();
    // One row of the table: the name shown when a check fails, the selection to run, and the
    // document numbers expected to remain, in list order.
    struct Geval {
        const char* naam;
        GrootboekDetailSelectie sel;
        QStringList stukken;
    };
    auto per = [](const char* van, const char* tm) {
        GrootboekDetailSelectie s;
        s.periode = true;
        s.periodeVan = QString::fromUtf8(van);
        s.periodeTm = QString::fromUtf8(tm);
        return s;
    };
    auto dagb = [](const char* tekst) {
        GrootboekDetailSelectie s;
        s.dagboek = true;
        s.dagboekTekst = QString::fromUtf8(tekst);
        return s;
    };
    // The text is "Kerk" for every code, also for -1. Since kp(-1) must give no lines, this shows
    // that the code decides and not the text.
    auto kp = [](int code) {
        GrootboekDetailSelectie s;
        s.kostenplaats = true;
        s.kostenplaatsCode = code;
        s.kostenplaatsTekst = QStringLiteral("Kerk");
        return s;
    };
    // The bounds are typed without leading zeros while the bookings hold "00003" and "00020". They
    // must compare as numbers: as text, "00003" would sort before "3" and drop out. Both ends are
    // included.
    GrootboekDetailSelectie stuk;
    stuk.boekstuk = true;
    stuk.boekstukVan = QStringLiteral("3");
    stuk.boekstukTm = QStringLiteral("20");
    // Period 5 alone gives 00020 and 00021, journal 5 alone gives 00003 and 00021. Only 00021
    // meets both, so ticked criteria narrow each other.
    GrootboekDetailSelectie tweeKeer = per("5", "5");
    tweeKeer.dagboek = true;
    tweeKeer.dagboekTekst = QStringLiteral("5 - Kas");
    const std::vector<Geval> gevallen{
        {"periods 3 to 5", per("3", "5"), {"00012", "00020", "00021"}},
        {"both period fields empty: period 0 only", per("", ""), {"00001"}},
        {"from above to", per("5", "2"), {}},
        {"journal 12", dagb("12 - Bank"), {"00012", "00020"}},
        {"a one-digit journal compares as its number", dagb("5 - Kas"), {"00003", "00021"}},
        {"no journal chosen", dagb(""), {}},
        {"cost centre 2, never one without", kp(2), {"00012"}},
        {"no cost centre chosen", kp(-1), {}},
        {"document numbers 3 to 20", stuk, {"00003", "00012", "00020"}},
        {"two selections at once", tweeKeer, {"00021"}},
    };
    const DetailRekening r = rek("4100");
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const GrootboekDetailResultaat res = DraaiSelectie(s, r, g.sel);
        EXPECT_EQ(kolom(res, KolBoekstuk), g.stukken);
        // A run that lets nothing through shows zeros, unlike the opening fill, which leaves the
        // texts empty. The opening balance belongs to the account and stays at -250,00 whatever is
        // selected.
        if (g.stukken.isEmpty()) {
            const GrootboekDetailStatistiek st = Statistiek(s, res);
            EXPECT_EQ(st.debet, QStringLiteral("0,00"));
            EXPECT_EQ(st.credit, QStringLiteral("0,00"));
            EXPECT_EQ(st.aantalDebet, QStringLiteral("0"));
            EXPECT_EQ(st.aantalCredit, QStringLiteral("0"));
            EXPECT_EQ(st.openingsbalans, QStringLiteral("-250,00"));
        }
    }
}

TEST_F(LedgerDetailsLogic, ACondensedAccountGivesOneSummaryLineAlsoWhenNothingPasses)
{
    huur();
    rekening("8000", "Collecten", 0, 0, true);
    // The credits are 40,00 + 60,00 = 100,00 and the debit is 10,00. The "X" booking of 9,99 must
    // turn up in neither amount and in neither count.
    mutatie("8000", 1, 5, -1, "00040", "20120108", "Collecte", 4000, "C");
    mutatie("8000", 2, 5, -1, "00041", "20120215", "Collecte", 6000, "C");
    mutatie("8000", 2, 5, -1, "00042", "20120216", "Correctie", 1000, "D");
    mutatie("8000", 2, 5, -1, "00043", "20120217", "Vreemd", 999, "X");
    const DetailRekening r = rek("8000");

    const GrootboekDetailResultaat alles = DraaiSelectie(s, r, {});
    // Must stop the test on failure, because regels[0] is read further down.
    ASSERT_EQ(alles.regels.size(), 1u);
    EXPECT_EQ(kolom(alles, KolOmschrijving), QStringList{"Overzicht mutaties verdicht"});
    EXPECT_EQ(kolom(alles, KolPeriode), QStringList{""});
    EXPECT_EQ(kolom(alles, KolDagboek), QStringList{""});
    EXPECT_EQ(kolom(alles, KolDebet), QStringList{"10,00"});
    EXPECT_EQ(kolom(alles, KolCredit), QStringList{"100,00"});
    EXPECT_TRUE(alles.regels[0].tag.isEmpty());
    const GrootboekDetailStatistiek st = Statistiek(s, alles);
    // The counts are those of the mutations behind the summary line, 1 and 2, not of the single
    // line shown.
    EXPECT_EQ(st.aantalDebet, QStringLiteral("1"));
    EXPECT_EQ(st.aantalCredit, QStringLiteral("2"));
    EXPECT_EQ(st.saldo, QStringLiteral("-90,00"));
    EXPECT_EQ(st.dcSaldo, QStringLiteral("cr."));

    GrootboekDetailSelectie niets;
    niets.periode = true;
    // No mutation lies in period 9, but the summary line still appears, now with zero amounts.
    niets.periodeVan = niets.periodeTm = QStringLiteral("9");
    const GrootboekDetailResultaat leeg = DraaiSelectie(s, r, niets);
    ASSERT_EQ(leeg.regels.size(), 1u);
    EXPECT_EQ(kolom(leeg, KolDebet), QStringList{"0,00"});
    EXPECT_EQ(kolom(leeg, KolCredit), QStringList{"0,00"});
}

TEST_F(LedgerDetailsLogic, TheLabelsFollowTheFiguresOfEveryRun)
{
    // A credit account whose selected periods leave a debit saldo.
    dagboek(5, "Kas");
    rekening("4100", "Huur", 0, 10000);
    mutatie("4100", 1, 5, -1, "00001", "20120110", "Huur", 8000, "C");
    mutatie("4100", 2, 5, -1, "00002", "20120210", "Terug", 3000, "D");
    const DetailRekening r = rek("4100");
    // Both months together: 30,00 debit minus 80,00 credit gives -50,00, so "cr.".
    const GrootboekDetailStatistiek alles = Statistiek(s, DraaiSelectie(s, r, {}));
    EXPECT_EQ(alles.saldo, QStringLiteral("-50,00"));
    EXPECT_EQ(alles.dcSaldo, QStringLiteral("cr."));
    GrootboekDetailSelectie feb;
    feb.periode = true;
    feb.periodeVan = feb.periodeTm = QStringLiteral("2");
    // The same account and session run again for February only, which leaves 30,00 debit. The
    // label has to turn to "dt."; one taken from the account's own side or kept from the run
    // before would still say "cr.".
    const GrootboekDetailStatistiek st = Statistiek(s, DraaiSelectie(s, r, feb));
    EXPECT_EQ(st.saldo, QStringLiteral("30,00"));
    EXPECT_EQ(st.dcSaldo, QStringLiteral("dt."));
    EXPECT_EQ(st.credit, QStringLiteral("0,00"));
    EXPECT_EQ(st.aantalCredit, QStringLiteral("0"));
}

TEST_F(LedgerDetailsLogic, TheSummaryOfASelectionIsWhatThePrintHeadShows)
{
    GrootboekDetailSelectie sel;
    // A criterion that isn't ticked reads "n/a"; a fresh selection has none ticked.
    EXPECT_EQ(Samenvatting(sel).periode, QStringLiteral("n/a"));
    sel.periode = true;
    sel.periodeVan = QStringLiteral("3");
    sel.periodeTm = QStringLiteral("5");
    sel.dagboek = true;
    sel.dagboekTekst = QStringLiteral("12 - Bank");
    const SelectieSamenvatting z = Samenvatting(sel);
    EXPECT_EQ(z.periode, QStringLiteral("van : 3 t/m : 5"));
    // The journal appears with its full chosen text, although the selection itself compares only
    // the number in it.
    EXPECT_EQ(z.dagboek, QStringLiteral("12 - Bank"));
    EXPECT_EQ(z.kostenplaats, QStringLiteral("n/a"));
    EXPECT_EQ(z.boekstuk, QStringLiteral("n/a"));
}

} // namespace
} // namespace tv::test
