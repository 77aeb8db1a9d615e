// The printed lists of the code-list, VAT-code and VAT-return screens, on the recording printer.
#include "ledger/btwRapporten.h"

#include "common/CodeLijst.h"
#include "ledger/btwCodering.h"
#include "platform/db/Database.h"
#include "printing/PrintTestSupport.h"

#include <gtest/gtest.h>
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

using namespace tv::common;
using namespace tv::printing;
using namespace tv::ledger;

namespace tv {
namespace {

// Prints each report on a recording canvas and checks the texts, their order and their positions
// in twips. The path is the same throughout: a report object is filled, druk prints one of its
// layouts, and the canvas it returns is searched or dumped against a golden page. The code-list
// report reads a file, the VAT-code report reads the database, and the VAT return takes its boxes
// and lines from the report object itself, which voorbeeld fills for several tests.
class VatReports : public test::PrintTest {
protected:
    // Prints layout iMethod and hands back the canvas of that run. The page is set up anew before
    // each print, so one test can print several times.
    RecordingCanvas& druk(Report& r, int iMethod)
    {
        p.SetupPrinterPage();
        p.Afdrukken(r, iMethod, 1, false);
        auto* c = laatste();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // The texts of a page from the first one equal to `vanaf` on.
    static QStringList tekstenVanaf(const RecordingCanvas& c, const QString& vanaf, int pagina = 1)
    {
        QStringList t;
        bool bezig = false;
        for (const auto& i : c.texts(pagina)) {
            // Once the start text is met the flag stays set, so all that follows on the page is
            // taken, whatever its text. If it is never met the list is empty.
            bezig = bezig || i.text == vanaf;
            if (bezig)
                t << i.text;
        }
        return t;
    }
    // Amounts are aligned on their right edge, so their x shifts with the number of digits; this
    // edge is what can be compared with a column.
    double rechterkant(const DrawnItem* i) { return i->x + textWidthTwips(i->font, i->text); }
};

TEST_F(VatReports, CodeListPrintsTheStoredRecordsInUse)
{
    // The printed number is the place in the list counted from one: index 6 prints as 7.
    std::vector<CodeLijstRecord> rs(7, CodeLijstRecord{0, QStringLiteral("(niet ingesteld)")});
    // The flag decides, not the text: with 0 this record stays off the list although it has a
    // description of its own.
    rs[1] = {0, QStringLiteral("Niet in gebruik")};
    rs[6] = {-1, QStringLiteral("Zevende")};
    const QString pad = adm.yearDir() + QStringLiteral("kstpl.dat");
    SchrijfCodeLijst(pad, rs);
    OmschrijvingenRapport r;
    r.pad = pad;
    r.tabelnaam = QStringLiteral("Kostenplaatsen");
    EXPECT_EQ(r.layouts(), QStringList{"Overzicht Kostenplaatsen"});
    auto& c = druk(r, 1);
    EXPECT_EQ(tekstenVanaf(c, "Tabelomschrijving"),
              (QStringList{"Tabelomschrijving", ":", "Kostenplaatsen", "Nr.", "Omschrijving", "7", "Zevende"}));
    // The positions are written as the left margin of 250 plus the offset of the column, here 1100
    // in all.
    EXPECT_EQ(tv::test::getekend(c, "Zevende").x, 250 + 850);
    EXPECT_EQ(tv::test::getekend(c, "Kostenplaatsen").x, 250 + 2250);
}

TEST_F(VatReports, VatCodes)
{
    BTWCoderingRapport r;
    EXPECT_FALSE(r.voorafControle(s, nullptr)); // no codes: nothing to print
    auto& d = s.database();
    // Only 1600 is put in the chart. Account 1500 is left out on purpose, so that its column shows
    // the number with (n/a) for a name.
    d.execute(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving) VALUES ('1600', 'Af te dragen')"));
    SaveBTWCodering(d, {std::nullopt, "0,00", "Nul", std::nullopt, "", ""});
    SaveBTWCodering(d, {std::nullopt, "21,00", "Hoog", true, "1500", "1600"});
    EXPECT_TRUE(r.voorafControle(s, nullptr));
    auto& c = druk(r, 1);
    // The zero-rate code gives three texts, as it has no accounts to print; the next text is
    // already the rate of the second code.
    EXPECT_EQ(tekstenVanaf(c, "0,00"), (QStringList{"0,00", "Nul", "n.v.t.", "21,00", "Hoog", "exclusief",
                                                     "1500 - (n/a)", "1600 - Af te dragen"}));
    EXPECT_EQ(tv::test::getekend(c, "1600 - Af te dragen").x, 250 + 8000);
    EXPECT_EQ(tv::test::getekend(c, "Incl./Excl.").x, 250 + 3500);
}

// The code list and the VAT codes against their golden pages.
TEST_F(VatReports, CodeListAndVatCodesMatchTheirGoldenPages)
{
    // Record 1 and record 4 are in use with two unused ones between them, and the blanks around
    // the last text are part of what the golden page pins down.
    std::vector<CodeLijstRecord> rs(4, CodeLijstRecord{0, QStringLiteral("(niet ingesteld)")});
    rs[0] = {-1, QStringLiteral("Algemeen")};
    rs[3] = {-1, QStringLiteral("  Jeugdwerk  ")};
    const QString pad = adm.yearDir() + QStringLiteral("kstpl.dat");
    SchrijfCodeLijst(pad, rs);
    OmschrijvingenRapport lijst;
    lijst.pad = pad;
    lijst.tabelnaam = QStringLiteral("Kostenplaatsen");
    EXPECT_TRUE(test::KomtOvereenMetGolden(test::PaginaDump(druk(lijst, 1)), QStringLiteral("tabelomschrijvingen")));

    auto& d = s.database();
    d.execute(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving) VALUES ('1600', 'Af te dragen')"));
    SaveBTWCodering(d, {std::nullopt, "0,00", "Nul", std::nullopt, "", ""});
    SaveBTWCodering(d, {std::nullopt, "21,00", "Hoog", true, "1500", "1600"});
    // One account serves both purchase and sales here, which puts the same name in both columns.
    SaveBTWCodering(d, {std::nullopt, "9,00", "Laag", false, "1600", "1600"});
    BTWCoderingRapport codes;
    EXPECT_TRUE(test::KomtOvereenMetGolden(test::PaginaDump(druk(codes, 1)), QStringLiteral("btwcoderingen")));
}

// Builds the return that several tests print. The boxes are computed from the balances by
// BerekenBTWVakken, while the recapitulation lines are given separately, so a change to a balance
// does not carry over into the lines.
BTWAangifteRapport voorbeeld()
{
    BTWAangifteRapport r;
    BTWAangifteResultaat res;
    res.BTWSaldo[0] = Currency::fromCents(19950);  // [1a] VAT 199
    res.BTWSaldo[7] = Currency::fromCents(123499); // [1a] turnover 1234
    res.BTWSaldo[5] = Currency::fromCents(-1);     // [1e] -1
    res.BTWSaldo[4] = Currency::fromCents(-20000); // input VAT 200
    res.BTWSaldo[10] = Currency::fromUnits(777);   // equalisation: on no line
    r.vakken = BerekenBTWVakken(res);
    // The code texts are taken by the same index as the balances: 0, 10 and 4. The last line has a
    // zero amount, to show that such a line is printed too.
    r.regels = {{"1600", "Af te dragen BTW", BTWSoortTeksten()[0], Currency::fromCents(19950)},
                {"1700", "Egalisatie", BTWSoortTeksten()[10], Currency::fromUnits(777)},
                {"1800", "Niet opgeslagen", BTWSoortTeksten()[4], Currency()}};
    return r;
}

TEST_F(VatReports, TheReturn)
{
    auto r = voorbeeld();
    auto& c = druk(r, 1);
    // Amounts appear in whole units, rounded down: 199,50 gives 199, 1234,99 gives 1234 and -0,01
    // gives -1. Input VAT of -200 prints as 200, and 199 - 200 leaves -1, which makes the last
    // line one to reclaim.
    EXPECT_EQ(tekstenVanaf(c, "Overzicht"),
              (QStringList{"Overzicht", ":", "BTW-aangifte", "Periode", ":", "Alle perioden",
                           "Door u verrichte binnenlandse leveringen/diensten", "Bedrag waarover omzetbelasting",
                           "Omzetbelasting", "wordt berekend",
                           "[1a] - Afdrachtrekening hoog tarief", "1234", "199",
                           "[1b] - Afdrachtrekening laag tarief", "0", "0",
                           "[1c] - Afdrachtrekening overige tarieven", "0", "0",
                           "[1d] - Afdrachtrekening prive-gebruik", "0", "0",
                           "[1e] - Omzetrekening nul-tarief", "-1",
                           "-------------------",
                           "[5a] - Verschuldigde omzetbelasting", "199",
                           "[5b] - Voorbelasting", "200",
                           "-------------------",
                           "[5g] - Terug te vragen BTW", "-1"}));
    // The right edge of a column is its left offset plus the width of this heading text, measured
    // in the font of the amounts.
    const double sjabloon = textWidthTwips(tv::test::getekend(c, "1234").font, QStringLiteral("Omzetbedrag BTW"));
    EXPECT_NEAR(rechterkant(c.find("1234")), 5500 + sjabloon, 1);
    // -1 stands on the page twice, under [1e] and under [5g]. The expected edge is that of the
    // turnover column, so this is the one of [1e].
    EXPECT_NEAR(rechterkant(c.find("-1", false)), 5500 + sjabloon, 1);
    EXPECT_NEAR(rechterkant(c.find("200")), 8750 + sjabloon, 1);
    EXPECT_EQ(c.find("777", true), nullptr);
    EXPECT_EQ(c.pages(), 1);

    r.totaal = false;
    r.vanaf = QStringLiteral("1");
    r.tm = QStringLiteral("3");
    // Emptied boxes make the balance zero, and zero counts as an amount to pay, not to reclaim.
    r.vakken = {};
    auto& c2 = druk(r, 1);
    EXPECT_NE(c2.find("1 - 3"), nullptr);
    EXPECT_NE(c2.find("[5g] - Te betalen BTW"), nullptr);
}

TEST_F(VatReports, TheRecapitulation)
{
    auto r = voorbeeld();
    auto& c = druk(r, 2);
    // This layout keeps the cents, 199,50 where the return shows 199, and it lists the
    // equalisation account that the return leaves out.
    EXPECT_EQ(tekstenVanaf(c, "Grbreknr."),
              (QStringList{"Grbreknr.", "Omschrijving", "BTW-koppeling", "Bedrag",
                           "1600", "Af te dragen BTW", "[1a] - Afdrachtrekening hoog tarief", "199,50",
                           "1700", "Egalisatie", "Egaliseringsrekening BTW", "777,00",
                           "1800", "Niet opgeslagen", "[5b] - Voorheffingsrekening", "0,00"}));
    // The zero amount ends where the heading Bedrag ends when that starts at offset 6750.
    const double bedrag = textWidthTwips(tv::test::getekend(c, "0,00").font, QStringLiteral("Bedrag"));
    EXPECT_NEAR(rechterkant(c.find("0,00")), 250 + 6750 + bedrag, 1);
    EXPECT_EQ(c.find("Aangifte BTW", true), nullptr);
    auto other = r;
    auto& leeg = druk(other, 3); // any other layout prints nothing of its own
    EXPECT_EQ(leeg.find("Overzicht"), nullptr);
}

TEST_F(VatReports, ALongRecapitulationBreaksPagesWithItsHeadings)
{
    BTWAangifteRapport r;
    // The boxes are left alone, as this layout prints the lines. Each description has its own
    // number, and all begin with the same word, by which they are counted below.
    for (int i = 0; i < 150; ++i)
        r.regels.push_back({QString::number(1000 + i), QStringLiteral("Rekening %1").arg(i), BTWSoortTeksten()[0],
                            Currency::fromUnits(i)});
    auto& c = druk(r, 2);
    // Without a second page the checks on repeated headings would prove nothing, so the test stops
    // here.
    ASSERT_GE(c.pages(), 2);
    const double onderkant = c.geometry().hoogte;
    for (const auto& t : c.texts())
        EXPECT_LT(t.y, onderkant) << t.text.toStdString();
    // Pages count from 1. Both the column headings and the block naming the return must come back
    // on each page, not just on the first.
    for (int pagina = 1; pagina <= c.pages(); ++pagina) {
        const auto teksten = tekstenVanaf(c, "Grbreknr.", pagina);
        ASSERT_FALSE(teksten.isEmpty()) << pagina;
        EXPECT_TRUE(tekstenVanaf(c, "Overzicht", pagina).contains("BTW-aangifte"));
    }
    // Called without a page, texts() runs over the whole print, so a line dropped or printed twice
    // at a page break changes the total.
    int regels = 0;
    for (const auto& t : c.texts())
        regels += t.text.startsWith("Rekening ") ? 1 : 0;
    EXPECT_EQ(regels, 150);
}

// The return and its recapitulation against their golden pages (shading on), in period mode.
TEST_F(VatReports, TheReturnAndItsRecapitulationMatchTheirGoldenPages)
{
    s.PrintArcering = true;
    auto r = voorbeeld();
    r.totaal = false;
    r.vanaf = QStringLiteral("1");
    r.tm = QStringLiteral("3");
    // Both layouts are printed from the same report object, so printing the return must leave the
    // lines for the recapitulation as they were.
    EXPECT_TRUE(test::KomtOvereenMetGolden(test::PaginaDump(druk(r, 1)), QStringLiteral("btwaangifte_1_aangifte")));
    EXPECT_TRUE(test::KomtOvereenMetGolden(test::PaginaDump(druk(r, 2)), QStringLiteral("btwaangifte_2_recapitulatie")));
}

} // namespace
} // namespace tv
