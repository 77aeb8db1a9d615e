// The trial balance run: which accounts are listed with which figures in either mode, the
// subtotal blocks, the totals and the balance check, the cost-centre list and the export lines.
#include "common/tabellen/Tellingen.h"
#include "reports/ProefbalansFixture.h"

#include "common/CodeLijst.h"
#include "common/CsvBestand.h"

using namespace tv::reports;

namespace tv::test {
namespace {

using Soort = ProefbalansRegel::Soort;
using Controle = ProefbalansResultaat::Controle;

// Fills a chart of accounts and mutations in the fixture's book, runs BerekenProefbalans with a
// selection, and compares the resulting lines column by column as formatted text. Columns 2 and 3
// are the opening debit and credit, 4 and 5 the mutations, 6 and 7 the trial balance; the totals
// and the three balance checks follow the same pairs. The lines then pass through
// ProefbalansLijstRijen to the list model, from which ProefbalansExportRegels makes the export.
// The helpers take amounts in cents, so 4000 stands for 40,00, and a run reads what the test has
// stored up to then.
TEST_F(TrialBalanceTest, TheWholeAdministrationListsEveryAccountWithFiguresInGrossColumns)
{
    drieRekeningen();
    rekening6("1300", "Leeg", {});                              // all six zero: not listed
    rekening6("3***", "Heading with figures", {.beginD = 500}); // a heading: never listed
    // The mutation columns take the cumulative and the current amounts together: 40,00 and 60,00
    // give 100,00 debit, with 40,00 credit beside it.
    rekening6("4100", "Huur", {.cumD = 4000, .lopendD = 6000, .lopendC = 4000});
    const ProefbalansResultaat r = BerekenProefbalans(s, integraal());

    EXPECT_EQ(regelTeksten(r, KolReknr), QStringList({"1100", "1200", "2100", "4100"}));
    EXPECT_EQ(regelTeksten(r, KolPbOmschrijving), QStringList({"Bank", "Debiteuren", "Kapitaal", "Huur"}));
    EXPECT_EQ(regelTeksten(r, 2), QStringList({"1.000,00", "50,00", "0,00", "0,00"}));
    EXPECT_EQ(regelTeksten(r, 3), QStringList({"0,00", "0,00", "1.050,00", "0,00"}));
    EXPECT_EQ(regelTeksten(r, 4), QStringList({"100,00", "25,00", "0,00", "100,00"}));
    EXPECT_EQ(regelTeksten(r, 5), QStringList({"40,00", "0,00", "85,00", "40,00"}));
    // Gross: 100,00 and 40,00, never a net 60,00.
    EXPECT_EQ(regelTeksten(r, 6), QStringList({"1.100,00", "75,00", "0,00", "100,00"}));
    EXPECT_EQ(regelTeksten(r, 7), QStringList({"40,00", "0,00", "1.135,00", "40,00"}));

    // The sums of the columns above: mutations 100,00 + 25,00 + 0,00 + 100,00 = 225,00 debit, and
    // 1.050,00 opening + 225,00 = 1.275,00 in the trial balance.
    const ProefbalansBedragen totalen{Currency::fromCents(105000), Currency::fromCents(105000),
                                      Currency::fromCents(22500),  Currency::fromCents(16500),
                                      Currency::fromCents(127500), Currency::fromCents(121500)};
    EXPECT_EQ(r.totalen, totalen);
    EXPECT_TRUE(r.afdrukbaar);
    EXPECT_EQ(r.controle, Controle::Tonen);
    // One check for each debit and credit pair: 1.050,00 matches 1.050,00, but 225,00 against
    // 165,00 and 1.275,00 against 1.215,00 do not.
    EXPECT_EQ(r.inEvenwicht, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(r.kostenplaatsOmschrijving, QStringLiteral("integraal"));

    // Two runs in a row give the same result.
    const ProefbalansResultaat nog = BerekenProefbalans(s, integraal());
    EXPECT_EQ(regelTeksten(nog, 6), regelTeksten(r, 6));
    EXPECT_EQ(nog.totalen, r.totalen);
}

TEST_F(TrialBalanceTest, TheBalanceCheckComparesTheTotalsAsShown)
{
    EXPECT_TRUE(InEvenwicht(s, QStringLiteral("1.234,50"), QStringLiteral("1.234,50")));
    EXPECT_FALSE(InEvenwicht(s, QStringLiteral("0,01"), QStringLiteral("0,00")));
    // Totals that differ below a cent show the same text and are in balance.
    s.database().execute(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, "
                                        "BeginsaldoDebet, BeginsaldoCredit) VALUES ('1000', 'Kas', ?, ?)"),
                         {db::Value(Currency::fromRaw(12345)), db::Value(Currency::fromRaw(12310))});
    const ProefbalansResultaat r = BerekenProefbalans(s, integraal());
    // fromRaw counts ten-thousandths, so the amounts are 1,2345 and 1,2310; both are shown as
    // 1,23, and the check compares those texts.
    EXPECT_EQ(regelTeksten(r, 2), QStringList{"1,23"});
    EXPECT_EQ(r.totalen[0], Currency::fromRaw(12345)); // summed exactly
    EXPECT_EQ(r.inEvenwicht, (std::array<bool, 3>{true, true, true}));
}

TEST_F(TrialBalanceTest, CostCentresSumTheirMutationsBesideTheStoredOpeningBalance)
{
    kostenplaatsen({{2, QStringLiteral("Kerk")}, {3, QStringLiteral("Jeugdwerk")}});
    // The one mutation on 1100 has cost centre -1, which falls outside the selection, so the
    // account is not listed in spite of its opening balance and current amount.
    rekening6("1100", "Bank", {.beginD = 100000, .lopendC = 99900});
    rekening6("1200", "Debiteuren", {.lopendD = 100});
    // The current amount of 100,00 stored on the account plays no part in this mode; the mutation
    // columns come from the mutation rows.
    rekening6("4100", "Huur", {.beginC = 30000, .lopendD = 10000});
    // An opening balance alone does not list an account here; it takes a mutation in a chosen cost
    // centre.
    rekening6("4200", "Zonder mutaties", {.beginD = 700});
    mutatie("4100", 3, 5, 2, "00001", "20120301", "Kerk", 5000, "D");
    mutatie("4100", 3, 5, 3, "00002", "20120302", "Jeugd", 2000, "C");
    mutatie("4100", 0, 5, 2, "00003", "20120101", "Opening", 1000, "D"); // period 0 counts too
    mutatie("4100", 3, 5, -1, "00004", "20120303", "Geen", 99900, "D");
    mutatie("4100", 3, 5, 0, "00005", "20120304", "Nul", 88800, "D");
    mutatie("4100", 3, 5, 2, "00006", "20120305", "Klein", 7700, "d"); // not "D": adds nothing
    mutatie("1100", 3, 5, -1, "00004", "20120303", "Geen", 99900, "C");
    mutatie("1200", 3, 5, 3, "00007", "20120306", "Ander", 100, "X"); // listed, with zero mutations

    const ProefbalansResultaat r = BerekenProefbalans(
        s, opKostenplaatsen({{QStringLiteral("Kerk"), 2}, {QStringLiteral("Jeugdwerk"), 3}}));
    EXPECT_EQ(regelTeksten(r, KolReknr), QStringList({"1200", "4100"}));
    EXPECT_EQ(regelTeksten(r, 3), QStringList({"0,00", "300,00"})); // the whole administration's opening
    // The debit of 4100 is 50,00 plus the 10,00 of period 0; the rows with cost centre -1 and 0
    // and the lower-case d stay out.
    EXPECT_EQ(regelTeksten(r, 4), QStringList({"0,00", "60,00"}));
    EXPECT_EQ(regelTeksten(r, 5), QStringList({"0,00", "20,00"}));
    EXPECT_EQ(regelTeksten(r, 6), QStringList({"0,00", "60,00"}));
    EXPECT_EQ(regelTeksten(r, 7), QStringList({"0,00", "320,00"}));
    EXPECT_EQ(r.controle, Controle::Verbergen);
    EXPECT_TRUE(r.afdrukbaar);
    EXPECT_EQ(r.kostenplaatsOmschrijving, QStringLiteral("Kerk, Jeugdwerk"));

    const ProefbalansResultaat jeugd = BerekenProefbalans(s, opKostenplaatsen({{QStringLiteral("Jeugdwerk"), 3}}));
    // With cost centre 3 alone, account 4100 keeps its 20,00 credit, while the 60,00 debit, all of
    // cost centre 2, drops out.
    EXPECT_EQ(regelTeksten(jeugd, KolReknr), QStringList({"1200", "4100"}));
    EXPECT_EQ(regelTeksten(jeugd, 4), QStringList({"0,00", "0,00"}));
    EXPECT_EQ(regelTeksten(jeugd, 5), QStringList({"0,00", "20,00"}));

    // No cost centre chosen: nothing listed, nothing to print, the labels left alone; with
    // subtotals only the closing blocks, with zero amounts and a blank group.
    const ProefbalansResultaat geen = BerekenProefbalans(s, opKostenplaatsen({}));
    EXPECT_TRUE(geen.regels.empty());
    EXPECT_FALSE(geen.afdrukbaar);
    EXPECT_EQ(geen.controle, Controle::Ongewijzigd);
    const ProefbalansResultaat blokken = BerekenProefbalans(s, opKostenplaatsen({}, true, 2));
    // At level two the group's block closes with a blank line and the main group's block opens
    // with one, hence two blanks between the arrows and none after the last.
    EXPECT_EQ(regelTeksten(blokken, KolReknr), QStringList({"", "----->", "", "", "----->"}));
    // Padding to 30 characters makes both expected texts the same, Sub: and 26 spaces, although
    // the literals differ by one space.
    EXPECT_EQ(blokken.regels[1].omschrijving, QStringLiteral("Sub:    ").leftJustified(30));
    EXPECT_EQ(blokken.regels[4].omschrijving, QStringLiteral("Sub:   ").leftJustified(30));
    EXPECT_EQ(regelTeksten(blokken, 7), QStringList({"", "0,00", "", "", "0,00"}));
    EXPECT_FALSE(blokken.afdrukbaar);
    EXPECT_EQ(blokken.controle, Controle::Verbergen);
}

TEST_F(TrialBalanceTest, LevelTwoSubtotalsStandBeforeTheNextGroupAndTheListEndsOnTheLastOne)
{
    drieRekeningen();
    const ProefbalansResultaat r = BerekenProefbalans(s, integraal(true, 2));
    // Group 12 ends together with main group 1, so its block, two blank lines and the block of 1
    // all precede 2100; the last block, of main group 2, has no blank line after it.
    EXPECT_EQ(regelTeksten(r, KolReknr), QStringList({"1100", "", "----->", "", "1200", "", "----->", "", "",
                                                      "----->", "", "2100", "", "----->", "", "", "----->"}));
    QStringList labels;
    for (const ProefbalansRegel& g : r.regels)
        if (g.soort == Soort::Subtotaal) {
            EXPECT_EQ(g.omschrijving.size(), 30);
            labels << g.omschrijving.trimmed();
        }
    EXPECT_EQ(labels, QStringList({"Sub: 11 Liquide middelen", "Sub: 12 Vorderingen", "Sub: 1 Activa",
                                   "Sub: 21 Eigen vermogen", "Sub: 2 Passiva"}));
    EXPECT_EQ(r.regels.back().soort, Soort::Subtotaal);
    // The block of 1 counts its accounts, 1.000,00 + 50,00 = 1.050,00, and does not add the blocks
    // of 11 and 12 on top of that.
    EXPECT_EQ(regelTeksten(r, 2), QStringList({"1.000,00", "", "1.000,00", "", "50,00", "", "50,00", "", "",
                                               "1.050,00", "", "0,00", "", "0,00", "", "", "0,00"}));
    // The list marks only the subtotal lines red, and the totals count every account once.
    const auto rijen = ProefbalansLijstRijen(r.regels);
    EXPECT_EQ(rijen[2].kleur, QColor(255, 0, 0));
    EXPECT_FALSE(rijen[0].kleur.isValid());
    EXPECT_EQ(r.totalen, BerekenProefbalans(s, integraal()).totalen);
}

TEST_F(TrialBalanceTest, LevelOneEndsWithABlankLineAndOtherLevelsGiveNoSubtotals)
{
    drieRekeningen();
    const ProefbalansResultaat een = BerekenProefbalans(s, integraal(true, 1));
    EXPECT_EQ(regelTeksten(een, KolReknr), QStringList({"1100", "1200", "", "----->", "", "2100", "", "----->", ""}));
    EXPECT_EQ(een.regels[3].omschrijving, QStringLiteral("Sub: 1 Activa").leftJustified(30));
    EXPECT_EQ(regelTeksten(een, 6)[3], QStringLiteral("1.175,00"));
    for (int niveau : {0, 3}) {
        SCOPED_TRACE(niveau);
        EXPECT_EQ(regelTeksten(BerekenProefbalans(s, integraal(true, niveau)), KolReknr),
                  QStringList({"1100", "1200", "2100"}));
    }
    // A long heading is cut to 30 characters; a missing heading leaves the description out.
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET Omschrijving = ? WHERE GrootboekReknr = '1***'"),
                         {db::Value(QStringLiteral("Vaste en vlottende activa van de gemeente"))});
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = '2***'"));
    const ProefbalansResultaat lang = BerekenProefbalans(s, integraal(true, 1));
    // The cut applies to the whole text: the prefix with its spaces takes 7 characters, which
    // leaves 23 for the heading.
    EXPECT_EQ(lang.regels[3].omschrijving, QStringLiteral("Sub: 1 Vaste en vlottende acti"));
    // Without a heading row the block still appears, with the group number alone.
    EXPECT_EQ(lang.regels[7].omschrijving, QStringLiteral("Sub: 2 ").leftJustified(30));
}

TEST_F(TrialBalanceTest, AnEmptyChartEndsTheRunAndPendingInvoicesAreFound)
{
    // This must come first, while the chart has no rows; the heading added below is enough to
    // clear the flag.
    EXPECT_TRUE(BerekenProefbalans(s, integraal()).rekeningschemaLeeg);
    EXPECT_FALSE(tabellen::HeeftFaktuurMutaties(s.database()));
    factuurmutatie();
    EXPECT_TRUE(tabellen::HeeftFaktuurMutaties(s.database()));
    EXPECT_EQ(OnbetrouwbaarMelding(), QStringLiteral("De gepresenteerde gegevens zullen onbetrouwbaar zijn!\r\n"
                                                     "Er zijn nog factuurmutaties aanwezig die verwerkt dienen te worden!"));
    // Only headings: the chart is not empty, but nothing is listed.
    rekening6("1***", "Activa", {.beginD = 100});
    const ProefbalansResultaat r = BerekenProefbalans(s, integraal());
    EXPECT_FALSE(r.rekeningschemaLeeg);
    EXPECT_TRUE(r.regels.empty());
}

TEST_F(TrialBalanceTest, TheCostCentreListHoldsIntegraalAndTheCostCentresInUse)
{
    std::vector<CodeLijstRecord> recs(5);
    // A record's code is its position plus one, and a non-zero first field, here -1 or 1, puts it
    // in the list: records 0, 2 and 3 become codes 1, 3 and 4, after integraal with 0. The last
    // record keeps its defaults and is not listed.
    recs[0] = {-1, QStringLiteral("  Kerk  ")};
    recs[1] = {0, QStringLiteral("Oud")};
    recs[2] = {-1, QString()};
    recs[3] = {1, QStringLiteral("Jeugdwerk")};
    const QString pad = s.DataPad + QStringLiteral("kstpl.dat");
    SchrijfCodeLijst(pad, recs);
    const std::vector<KostenplaatsKeuze> k = KostenplaatsKeuzes(pad, 50);
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[0].tekst, QStringLiteral("integraal"));
    EXPECT_EQ(k[0].code, 0);
    EXPECT_EQ(k[1].tekst, QStringLiteral("Kerk"));
    EXPECT_EQ(k[1].code, 1);
    EXPECT_EQ(k[2].tekst, QString());
    EXPECT_EQ(k[2].code, 3);
    EXPECT_EQ(k[3].code, 4);
    // A missing file is no error and leaves integraal alone in the list.
    EXPECT_EQ(KostenplaatsKeuzes(s.DataPad + QStringLiteral("geen.dat"), 50).size(), 1u);

    ProefbalansSelectie sel = opKostenplaatsen({k[1], k[3]});
    // Selection goes by code, not by place in the list: k[3] holds code 4, so 3 is not selected.
    EXPECT_TRUE(sel.IsKostenplaatsGeselecteerd(4));
    EXPECT_FALSE(sel.IsKostenplaatsGeselecteerd(3));
}

TEST_F(TrialBalanceTest, TheExportHoldsTheHeaderTheListLinesABlankLineAndTheTotals)
{
    rekening6("1100", "Bank \"ING\"; zakelijk", {.beginD = 10000});
    rekening6("2100", "Kapitaal", {.beginC = 10000});
    const ProefbalansResultaat r = BerekenProefbalans(s, integraal());
    common::RapportLijstModel m(s, ProefbalansKolommen(s.ScrollbalkBreedte));
    m.zet(ProefbalansLijstRijen(r.regels));
    const std::array<QString, 6> tot{"100,00", "100,00", "0,00", "0,00", "100,00", "100,00"};
    const std::vector<QStringList> regels = ProefbalansExportRegels(m, tot);
    ASSERT_EQ(regels.size(), 5u);
    EXPECT_EQ(regels[0].first(), QStringLiteral("Grootboekreknr."));
    EXPECT_EQ(regels[0].last(), QStringLiteral("Proefbalans-credit"));
    // The quotes and the semicolon are still as entered; the fields are separate strings here,
    // without separators or quoting.
    EXPECT_EQ(regels[1], QStringList({"1100", "Bank \"ING\"; zakelijk", "100,00", "0,00", "0,00", "0,00", "100,00", "0,00"}));
    // The blank line consists of eight empty fields, so that it has as many columns as the other
    // lines.
    EXPECT_EQ(regels[3], QStringList(8, QString()));
    EXPECT_EQ(regels[4], QStringList({"Totaal telling", "", "100,00", "100,00", "0,00", "0,00", "100,00", "100,00"}));
    for (const QStringList& l : regels)
        EXPECT_EQ(l.size(), 8);
}

} // namespace
} // namespace tv::test
