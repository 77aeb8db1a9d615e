// The ledger cards (layouts 1 to 4 of the ledger overview) on the recording printer: which
// accounts get a card, the card head with its balances and budget, the mutation lines with
// counter account and relation, condensed accounts, the totals, the page use of the four
// layouts and the breaks inside a card; the card walk computed from each account's own rows
// against a literal walk over the whole table.
#include "reports/OverzichtFixture.h"

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/frmPrintPreview.h"
#include "reports/OverzichtGrootboek.h"
#include "support/PaginaDump.h"

#include <sqlite3.h>

namespace tv::test {
namespace {

using namespace reports;

class LedgerCards : public OverzichtTest {
protected:
    LedgerCards() { s.PositiesGrbnr = 4; }

    // 4100 "Huur" (profit and loss, sub grouping without main grouping, credit balance 500,00,
    // budget 1000), 4200 (no grouping, no budget) with three lines, 4300 without anything,
    // and the heading 4***.
    void boek()
    {
        dagboeken();
        Administratie a(s);
        a.hoofdverdichting(4, QStringLiteral("Lasten"))
            .subverdichting(41, QStringLiteral("Huisvesting"), 4)
            .subverdichting(42, QStringLiteral("Zonder hoofd"), 9)
            .rekening(QStringLiteral("4***"), QStringLiteral("Lasten"))
            .rekening(QStringLiteral("4100"), QStringLiteral("Huur"), {.soort = 1, .hoofd = 9, .sub = 42,
                                                                        .beginC = euro(500)})
            .rekening(QStringLiteral("4200"), QStringLiteral("Onderhoud"),
                      {.soort = 0, .sub = -1, .kostenplaats = true, .lopendD = euro(60), .lopendC = euro(20)})
            .rekening(QStringLiteral("4300"), QStringLiteral("Leeg"), {.sub = 41})
            .relatie(QStringLiteral("12"), QStringLiteral("Bakker BV"));
        a.klaar();
        budget(QStringLiteral("4100"), -1, QStringLiteral("2012"), 1000);
        mutatie({.rek = "4200", .periode = 3, .stuk = "00003", .datum = "20120310", .oms = QStringLiteral("Schilder"),
                 .centen = 4000, .relnr = QStringLiteral("12")});
        mutatie({.rek = "4200", .periode = 1, .dagboek = 5, .stuk = "00001", .datum = "20120110",
                 .oms = QStringLiteral("Glas"), .centen = 123450, .relnr = QStringLiteral("77")});
        mutatie({.rek = "4200", .periode = 2, .dagboek = 7, .stuk = "00002", .datum = "20120205",
                 .oms = QStringLiteral("Terug"), .centen = 2000, .dc = "X"});
    }
    const DrawnItem& item(const RecordingCanvas& c, const QString& t)
    {
        const DrawnItem* d = c.find(t);
        EXPECT_TRUE(d) << t.toStdString();
        static const DrawnItem leeg;
        return d ? *d : leeg;
    }
    // The cards of a run: the accounts after "Grootboekkaart van rekening : ", in order.
    static QStringList kaarten(const RecordingCanvas& c)
    {
        QStringList l;
        for (const DrawnItem& d : c.items())
            if (d.kind == DrawnItem::Text && d.font.vet && d.text.contains(QStringLiteral(" - ")) &&
                !d.text.endsWith(u' ') && !d.text.startsWith(u' ') && d.x > 1500 && d.x < 3500)
                l << d.text.section(QStringLiteral(" - "), 0, 0);
        return l;
    }
};

TEST_F(LedgerCards, TheCardHeadShowsTheStoredFiguresTheGroupingsAndTheBudget)
{
    boek();
    s.PrintArcering = true;
    RecordingCanvas* c = druk(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(kaarten(*c), QStringList({"4100", "4200", "4300"}));

    const DrawnItem& titel = item(*c, QStringLiteral("Grootboekkaart van rekening : "));
    const auto kop = opRegel(*c, titel);
    ASSERT_EQ(kop.size(), 3u);
    EXPECT_EQ(kop[0].x, 250);
    EXPECT_EQ(kop[1].text, QStringLiteral("4100 - Huur"));
    EXPECT_TRUE(kop[1].font.vet);
    EXPECT_EQ(kop[1].x, 250 + breedte(QStringLiteral("Grootboekkaart van rekening : ")));
    EXPECT_EQ(kop[2].text, QStringLiteral("Boekjaar - 2012"));
    EXPECT_EQ(kop[2].x, 9800);

    EXPECT_EQ(teksten(opRegel(*c, item(*c, QStringLiteral("Hoofdverdichting")))),
              QStringList({"Kostenplaats", ":", "Nee", "Hoofdverdichting", ":", "Onbekend!", "Beginbalans", ":", "0,00",
                           "dt.", "500,00", "cr."}));
    EXPECT_EQ(teksten(opRegel(*c, item(*c, QStringLiteral("Subverdichting")))),
              QStringList({"Balans/V&W rek.", ":", "V&W-rek.", "Subverdichting", ":", "Zonder hoofd", "Lopende per.",
                           ":", "0,00", "dt.", "0,00", "cr."}));
    EXPECT_EQ(teksten(opRegel(*c, item(*c, QStringLiteral("Budget")))),
              QStringList({"Budget", ":", "1.000,00", "Budget-realisatie", ":", "50,0 %"}));
    const auto saldo = opRegel(*c, item(*c, QStringLiteral("Saldo")));
    EXPECT_EQ(teksten(saldo), QStringList({"Saldo", ":", "500,00", "cr.", "Cumulatief", ":", "0,00", "dt.", "500,00", "cr."}));
    EXPECT_TRUE(saldo[2].font.vet);
    EXPECT_EQ(saldo[2].x, 1750);
    EXPECT_NEAR(saldo[3].x, rechts(saldo[2]) + 100, 1);
    std::vector<int> xen;
    for (const DrawnItem& d : saldo)
        xen.push_back(int(std::lround(d.x)));
    EXPECT_EQ(xen[4], 6850);
    EXPECT_EQ(xen[5], 8000);
    // Each balance ends 50 twips before its mark.
    EXPECT_EQ(xen[7], 9400);
    EXPECT_NEAR(rechts(saldo[6]), 9350, 1);
    EXPECT_EQ(xen[9], 10750);
    EXPECT_NEAR(rechts(saldo[8]), 10700, 1);

    // 4200: no grouping and no budget; its lines in date order with counter account and relation.
    const auto budget2 = alle(*c, QStringLiteral("Budget"));
    ASSERT_EQ(budget2.size(), 3u);
    EXPECT_EQ(teksten(opRegel(*c, *budget2[1])), QStringList({"Budget", ":", "n/a", "Budget-realisatie", ":", "0,0 %"}));
    const DrawnItem& glas = item(*c, QStringLiteral("Glas"));
    EXPECT_EQ(teksten(opRegel(*c, glas)),
              QStringList({"1", "5", "00001", "10 jan 2012", "Glas", "1.234,50", "100000", "77"}));
    EXPECT_NEAR(rechts(opRegel(*c, glas)[5]), 5600 + breedte(QStringLiteral("XXXXXXXXXXX")), 1);
    EXPECT_EQ(teksten(opRegel(*c, item(*c, QStringLiteral("Terug")))),
              QStringList({"2", "7", "00002", "5 feb 2012", "Terug", "20,00", "n/a"}));
    EXPECT_EQ(teksten(opRegel(*c, item(*c, QStringLiteral("Schilder")))),
              QStringList({"3", "12", "00003", "10 mrt 2012", "Schilder", "40,00", "110000", "12 - Bakker BV"}));
    EXPECT_LT(glas.y, item(*c, QStringLiteral("Schilder")).y);
    const auto saldi = alle(*c, QStringLiteral("Saldo mutaties"));
    ASSERT_EQ(saldi.size(), 2u);
    EXPECT_EQ(teksten(opRegel(*c, *saldi[1])), QStringList({"Saldo mutaties", ":", "1.254,50 dt."}));

    // 4300: nothing on it, the message in italics and no totals.
    const DrawnItem& geen = item(*c, QStringLiteral("Er zijn geen mutaties gevonden op deze grootboekrekening."));
    EXPECT_TRUE(geen.font.cursief);
    EXPECT_EQ(geen.x, 350);
    EXPECT_EQ(geen.page, 3);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*c), QStringLiteral("grootboekkaarten_per_pagina")));

    // Only the booked accounts: no card for 4300.
    c = druk(2);
    ASSERT_TRUE(c);
    EXPECT_EQ(kaarten(*c), QStringList({"4100", "4200"}));
    EXPECT_FALSE(c->find(QStringLiteral("Er zijn geen mutaties gevonden op deze grootboekrekening.")));
    c = druk(4);
    ASSERT_TRUE(c);
    EXPECT_EQ(kaarten(*c), QStringList({"4100", "4200"}));
    EXPECT_EQ(c->pages(), 1);
}

TEST_F(LedgerCards, AnAccountOfNoKindIsCalledNeitherBalanceNorProfitAndLoss)
{
    boek();
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET SoortRek = NULL WHERE GrootboekReknr = '4300'"));
    RecordingCanvas* c = druk(1);
    ASSERT_TRUE(c);
    const auto regels = alle(*c, QStringLiteral("Subverdichting"));
    ASSERT_EQ(regels.size(), 3u);
    EXPECT_EQ(teksten(opRegel(*c, *regels[1])).mid(0, 3), QStringList({"Balans/V&W rek.", ":", "Balans"}));
    EXPECT_EQ(teksten(opRegel(*c, *regels[2])).mid(0, 3), QStringList({"Balans/V&W rek.", ":", "Subverdichting"}));
}

TEST(LedgerCardRules, TheRealisationAgainstTheBudget)
{
    TestAdministratie adm;
    Session& s = adm.session;
    EXPECT_EQ(RealisatieTekst(s, -euro(500), euro(1000)), QStringLiteral("50,0 %"));
    EXPECT_EQ(RealisatieTekst(s, -euro(500), -euro(1000)), QStringLiteral("-50,0 %"));
    EXPECT_EQ(RealisatieTekst(s, euro(1), euro(3)), QStringLiteral("33,3 %"));
    EXPECT_EQ(RealisatieTekst(s, euro(500), Currency()), QStringLiteral("0,0 %"));
    EXPECT_EQ(RealisatieTekst(s, euro(500), std::nullopt), QStringLiteral("0,0 %"));
}

TEST_F(LedgerCards, TheBudgetWithAndWithoutACostCentre)
{
    boek();
    Administratie(s).kostenplaats(2, QStringLiteral("Kerk"));
    // Rows only for another year: found, 0,00 and 0,0 %.
    budget(QStringLiteral("4200"), -1, QStringLiteral("2011"), 800);
    // Without a cost centre the year's rows of the account together.
    budget(QStringLiteral("4100"), 2, QStringLiteral("2012"), 250);
    EXPECT_EQ(KaartBudget(s.database(), QStringLiteral("4100"), std::nullopt, QStringLiteral("2012")), euro(1250));
    EXPECT_EQ(KaartBudget(s.database(), QStringLiteral("4100"), 2, QStringLiteral("2012")), euro(250));
    EXPECT_EQ(KaartBudget(s.database(), QStringLiteral("4100"), 3, QStringLiteral("2012")), std::nullopt);
    EXPECT_EQ(KaartBudget(s.database(), QStringLiteral("4200"), std::nullopt, QStringLiteral("2012")), Currency());
    EXPECT_EQ(KaartBudget(s.database(), QStringLiteral("4300"), std::nullopt, QStringLiteral("2012")), std::nullopt);

    // The cost-centre selection: only accounts with a mutation of it, its text in row 1.
    mutatie({.rek = "4200", .kp = 2, .stuk = "00009", .oms = QStringLiteral("Kerkdeel"), .centen = 700});
    sel = {.kostenplaats = true, .kostenplaatsCode = 2, .kostenplaatsTekst = QStringLiteral("Kerk")};
    RecordingCanvas* c = druk(3);
    ASSERT_TRUE(c);
    EXPECT_EQ(kaarten(*c), QStringList({"4200"}));
    EXPECT_EQ(teksten(opRegel(*c, item(*c, QStringLiteral("Hoofdverdichting")))).mid(0, 3),
              QStringList({"Kostenplaats", ":", "Kerk"}));
    EXPECT_TRUE(c->find(QStringLiteral("Kerkdeel")));
    EXPECT_FALSE(c->find(QStringLiteral("Glas")));
    // Ticked without a chosen cost centre: only the first page heading.
    sel = {.kostenplaats = true};
    c = druk(3);
    ASSERT_TRUE(c);
    EXPECT_TRUE(kaarten(*c).isEmpty());
    EXPECT_TRUE(c->find(QStringLiteral("Administratie")));
    EXPECT_EQ(c->pages(), 1);
}

TEST_F(LedgerCards, TheAccountRangeComparesThePrefixOfTheFromLength)
{
    Administratie a(s);
    for (const char* nr : {"0999", "1000", "1500", "19995", "2000"})
        a.rekening(QString::fromLatin1(nr), QStringLiteral("R"), {.beginD = euro(1)});
    a.klaar();
    sel = {.sorteer = SorteerGrootboeknummer, .bereik = true, .van = "1000", .tm = "1999"};
    RecordingCanvas* c = druk(3);
    ASSERT_TRUE(c);
    EXPECT_EQ(kaarten(*c), QStringList({"1000", "1500", "19995"}));
    // With another sort order the range does not limit the cards.
    sel.sorteer = SorteerBoekstuknummer;
    c = druk(3);
    ASSERT_TRUE(c);
    EXPECT_EQ(kaarten(*c), QStringList({"0999", "1000", "1500", "19995", "2000"}));
}

TEST_F(LedgerCards, ACondensedAccountCountsItsMutationsOnOneSummaryLine)
{
    dagboeken();
    Administratie(s)
        .rekening(QStringLiteral("1300"), QStringLiteral("Collecten"), {.mutatieVerdichting = true, .lopendD = euro(25)})
        .rekening(QStringLiteral("1400"), QStringLiteral("Giften"), {.mutatieVerdichting = true, .lopendC = euro(7)});
    for (int i = 0; i < 3; ++i)
        mutatie({.rek = "1300", .stuk = QStringLiteral("0000%1").arg(i), .datum = QStringLiteral("2012011%1").arg(i)});
    mutatie({.rek = "1300", .stuk = "00005", .centen = 500, .dc = "C"});
    mutatie({.rek = "1400", .stuk = "00006", .centen = 700, .dc = "C"});
    RecordingCanvas* c = druk(3);
    ASSERT_TRUE(c);
    const auto verdicht = alle(*c, QStringLiteral("Overzicht mutaties verdicht"));
    ASSERT_EQ(verdicht.size(), 2u);
    EXPECT_EQ(teksten(opRegel(*c, *verdicht[0])), QStringList({"Overzicht mutaties verdicht", "30,00", "5,00"}));
    EXPECT_TRUE(c->find(QStringLiteral("Boekingen debet: 3 stuks")));
    EXPECT_TRUE(c->find(QStringLiteral("Boekingen credit: 1 stuks")));
    EXPECT_TRUE(c->find(QStringLiteral("Boekingen debet: 0 stuks")));
    const auto saldi = alle(*c, QStringLiteral("Saldo mutaties"));
    ASSERT_EQ(saldi.size(), 2u);
    EXPECT_EQ(teksten(opRegel(*c, *saldi[0])), QStringList({"Saldo mutaties", ":", "25,00 dt."}));
    EXPECT_EQ(teksten(opRegel(*c, *saldi[1])), QStringList({"Saldo mutaties", ":", "7,00 cr."}));
    EXPECT_FALSE(c->find(QStringLiteral("Mutatie")));
}

TEST_F(LedgerCards, AccountsWhoseKeysInterleaveEachListOnlyTheirOwnRows)
{
    dagboeken();
    s.PositiesGrbnr = 6;
    Administratie(s)
        .rekening(QStringLiteral("100"), QStringLiteral("Kort"), {.lopendD = euro(10)})
        .rekening(QStringLiteral("1000"), QStringLiteral("Lang"), {.lopendD = euro(20)});
    mutatie({.rek = "100", .periode = 3, .stuk = "00001", .datum = "20120301", .oms = QStringLiteral("Van honderd")});
    mutatie({.rek = "1000", .periode = 3, .stuk = "00002", .datum = "20120201", .oms = QStringLiteral("Van duizend")});
    for (const bool periode : {false, true}) {
        sel = {.periode = periode, .periodeVan = "3", .periodeTm = "3"};
        RecordingCanvas* c = druk(1);
        ASSERT_TRUE(c);
        EXPECT_EQ(kaarten(*c), QStringList({"100", "1000"})) << periode;
        EXPECT_EQ(item(*c, QStringLiteral("Van honderd")).page, 1);
        EXPECT_EQ(item(*c, QStringLiteral("Van duizend")).page, 2);
        EXPECT_EQ(alle(*c, QStringLiteral("Van honderd")).size(), 1u);
        EXPECT_EQ(alle(*c, QStringLiteral("Van duizend")).size(), 1u);
    }
    // A period without mutations of the account: no card, also in the layouts of all accounts.
    sel = {.periode = true, .periodeVan = "4", .periodeTm = "5"};
    RecordingCanvas* c = druk(3);
    ASSERT_TRUE(c);
    EXPECT_TRUE(kaarten(*c).isEmpty());
}

TEST_F(LedgerCards, TheLayoutsUseThePageAsTheySay)
{
    boek();
    RecordingCanvas* c = druk(3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pages(), 1);
    // One empty line after a card, and half a line step before the next.
    const auto titels = alle(*c, QStringLiteral("Grootboekkaart van rekening : "));
    const auto saldi = alle(*c, QStringLiteral("Saldo mutaties"));
    ASSERT_EQ(titels.size(), 3u);
    const double th = printing::textHeightTwips(printing::FontSpec{});
    EXPECT_NEAR(titels[1]->y - saldi[0]->y, th + th + 0.5 * 1.1 * p.TekstHoogte, 1);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*c), QStringLiteral("grootboekkaarten_doorlopend")));
}

// On the PDF's A4 sheet a card stays inside the margins with its marks clear of the amounts:
// "dt." and "cr." follow the balances of the head instead of standing on them, and the last
// "cr." ends where the page's rules end. Six-figure balances take the most room.
TEST_F(LedgerCards, ACardFitsTheMarginsOfThePdfSheetWithItsMarksClearOfTheAmounts)
{
    boek();
    Administratie(s).rekening(QStringLiteral("4400"), QStringLiteral("Groot"),
                              {.soort = 0, .beginD = euro(123456), .beginC = euro(654321), .lopendD = euro(999999),
                               .lopendC = euro(888888)});
    mutatie({.rek = "4400", .stuk = "00007", .oms = QStringLiteral("Groot bedrag"), .centen = 98765432});
    catalog.a4 = PdfA4();
    sel.sorteer = SorteerGrootboeknummer;
    for (const int layout : {1, 3, 5}) {
        RecordingCanvas* c = druk(layout);
        ASSERT_TRUE(c);
        EXPECT_TRUE(BinnenDeBladspiegel(*c)) << "layout " << layout;
    }
}

TEST_F(LedgerCards, ALongCardGoesOnUnderItsContinuationHeadAndNothingIsDrawnBelowThePage)
{
    dagboeken();
    Administratie(s).rekening(QStringLiteral("1100"), QStringLiteral("Bank"), {.lopendD = euro(1)});
    {
        Administratie a(s);
        for (int i = 0; i < 120; ++i)
            a.mutatie(QStringLiteral("1100"), QStringLiteral("D"), euro(1),
                      {.periode = 1, .dagboek = 12, .boekstukNr = QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')),
                       .datum = QStringLiteral("20120102"), .omschrijving = QStringLiteral("Regel %1").arg(i)});
    }
    s.PrintArcering = true;
    RecordingCanvas* c = druk(1);
    ASSERT_TRUE(c);
    ASSERT_GE(c->pages(), 2);
    const auto vervolg = alle(*c, QStringLiteral(" - (vervolg)"));
    ASSERT_FALSE(vervolg.empty());
    EXPECT_EQ(vervolg[0]->page, 2);
    EXPECT_TRUE(vervolg[0]->font.vet && vervolg[0]->font.cursief);
    const auto titel = opRegel(*c, *vervolg[0]);
    EXPECT_EQ(teksten(titel), QStringList({"Grootboekkaart van rekening : ", "1100 - Bank ", " - (vervolg)", "Boekjaar - 2012"}));
    // The column heads follow, then the next line.
    const auto koppen = alle(*c, QStringLiteral("Relatiegegevens"));
    ASSERT_GE(koppen.size(), 2u);
    EXPECT_EQ(koppen[1]->page, 2);
    EXPECT_GT(koppen[1]->y, vervolg[0]->y);
    // Every line of the run stands above the page's end, shading included.
    for (const DrawnItem& d : c->items()) {
        const double onder = d.kind == DrawnItem::Text ? d.y + printing::textHeightTwips(d.font) : std::max(d.y, d.y2);
        EXPECT_LE(onder, catalog.a4.hoogte + 0.5) << d.text.toStdString() << " blad " << d.page;
    }
    // Shading alternates over the lines of the run, across the page.
    int vlakken = 0;
    for (const DrawnItem& d : c->of(DrawnItem::Box))
        if (d.filled)
            ++vlakken;
    EXPECT_EQ(vlakken, 60);
}

TEST_F(LedgerCards, ACardThatWouldEndBelowThePageBreaksFirst)
{
    dagboeken();
    Administratie(s).rekening(QStringLiteral("1100"), QStringLiteral("Bank"), {.lopendD = euro(1)});
    Administratie(s).rekening(QStringLiteral("1200"), QStringLiteral("Kas"), {.lopendD = euro(1)});
    mutatie({.rek = "1100"});
    mutatie({.rek = "1200"});
    // Find where the second card's head ends on a long page, then make the page end there:
    // every page height around it must keep the lines above the end.
    RecordingCanvas* c = druk(3);
    ASSERT_TRUE(c);
    const double start = alle(*c, QStringLiteral("Grootboekkaart van rekening : "))[1]->y;
    for (int h = int(start) + 1700; h < int(start) + 2900; h += 37) {
        catalog.a4.hoogte = h;
        c = druk(3);
        ASSERT_TRUE(c);
        for (const DrawnItem& d : c->items()) {
            const double onder = d.kind == DrawnItem::Text ? d.y + printing::textHeightTwips(d.font) : std::max(d.y, d.y2);
            EXPECT_LE(onder, h + 0.5) << d.text.toStdString() << " hoogte " << h;
        }
        EXPECT_EQ(kaarten(*c), QStringList({"1100", "1200"}));
    }
}

TEST_F(LedgerCards, TotalsThatDoNotFitGoToANewPageUnderTheTitleWithoutColumnHeads)
{
    dagboeken();
    Administratie(s).rekening(QStringLiteral("1100"), QStringLiteral("Bank"), {.lopendD = euro(1)});
    {
        Administratie a(s);
        for (int i = 0; i < 20; ++i)
            a.mutatie(QStringLiteral("1100"), QStringLiteral("D"), euro(1),
                      {.periode = 1, .dagboek = 12, .boekstukNr = QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')),
                       .datum = QStringLiteral("20120102"), .omschrijving = QStringLiteral("Regel %1").arg(i)});
    }
    // Some page height leaves the last line on the page and moves the totals.
    int gevonden = 0;
    for (int h = 5000; h < 8000; h += 13) {
        catalog.a4.hoogte = h;
        RecordingCanvas* c = druk(1);
        ASSERT_TRUE(c);
        const DrawnItem& totaal = item(*c, QStringLiteral("Mutatietelling debet"));
        const DrawnItem& laatste = item(*c, QStringLiteral("Regel 19"));
        if (totaal.page == laatste.page)
            continue;
        // The totals' page begins with the page heading and the title with " - (vervolg)";
        // column heads only when the page check after the last line began it.
        QStringList blad;
        for (const DrawnItem& d : c->texts(totaal.page))
            blad << d.text;
        EXPECT_TRUE(blad.contains(QStringLiteral(" - (vervolg)"))) << h;
        if (!blad.contains(QStringLiteral("Relatiegegevens")))
            ++gevonden;
    }
    EXPECT_GT(gevonden, 0);
}

TEST_F(LedgerCards, AFailingPrintRunIsDiscarded)
{
    boek();
    // The journals cannot be read while the cards print their lines.
    s.database().execute(QStringLiteral("ALTER TABLE Dagboek RENAME TO Weg"));
    p.SetupPrinterPage();
    EXPECT_ANY_THROW(p.Afdrukken(rapport, 3, 1, false));
    EXPECT_FALSE(p.laatsteRunVoltooid);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().aborted());
}

// ---- the card walk against a literal one

// Every row from the card's seek position to the end of the table, as the walk reads them.
void letterlijk(db::Database& d, const KaartFeiten&, const QString& reknr, bool, const PeriodeFilter& f,
                const KaartStapper& stap, const std::function<void()>&)
{
    std::vector<KaartStap> uit;
    auto q = d.query(QString::fromLatin1(OverzichtMutatieVelden) +
                         QStringLiteral("WHERE GrbrekBoekdatum >= ? ORDER BY GrbrekBoekdatum, rowid"),
                     {db::Value(reknr + QStringLiteral("00000000"))});
    while (q.next()) {
        OverzichtMutatie m = LeesOverzichtMutatie(q);
        if (!f.laat(m.Periode))
            continue;
        if (m.GrootboekReknr.trimmed() == reknr.trimmed())
            uit.push_back({true, std::move(m)});
        else
            uit.push_back({false, {}});
    }
    for (KaartStap& st : uit)
        stap(std::move(st));
}

TEST_F(LedgerCards, TheWalkFromOwnRowsDrawsWhatTheLiteralWalkDraws)
{
    dagboeken();
    const QStringList nummers{"10", "100", "1000", "1001", "11", "2", "20", "200", "2000", "31", "310", "4"};
    std::uint32_t zaad = 12345;
    auto toeval = [&](std::uint32_t n) {
        zaad = zaad * 1103515245u + 12345u;
        return (zaad >> 16) % n;
    };
    for (int boekNr = 0; boekNr < 3; ++boekNr) {
        s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties"));
        s.database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
        {
            Administratie a(s);
            for (const QString& nr : nummers) {
                const bool leeg = toeval(4) == 0;
                a.rekening(nr, QStringLiteral("Rekening ") + nr,
                           {.mutatieVerdichting = toeval(4) == 0, .lopendD = leeg ? Currency() : euro(1)});
            }
            const int aantal = 20 + int(toeval(40));
            for (int i = 0; i < aantal; ++i) {
                const QString nr = nummers[int(toeval(std::uint32_t(nummers.size())))];
                a.mutatie(nr, toeval(3) == 0 ? QStringLiteral("C") : QStringLiteral("D"), euro(1 + toeval(100)),
                          {.periode = int(toeval(8)), .dagboek = toeval(2) ? 12 : 99,
                           .boekstukNr = QString::number(i), .datum = QStringLiteral("201201%1").arg(10 + toeval(20)),
                           .omschrijving = QStringLiteral("M%1").arg(i), .kostenplaats = int(toeval(3)) - 1});
            }
        }
        for (int hoogte : {16838, 5200}) {
            catalog.a4.hoogte = hoogte;
            for (const OverzichtSelectie& keuze :
                 {OverzichtSelectie{}, OverzichtSelectie{.periode = true, .periodeVan = "2", .periodeTm = "5"},
                  OverzichtSelectie{.kostenplaats = true, .kostenplaatsCode = 1, .kostenplaatsTekst = "Een"}}) {
                sel = keuze;
                for (int layout = 1; layout <= 4; ++layout) {
                    rapport.kaartStappen = letterlijk;
                    RecordingCanvas* traag = druk(layout);
                    ASSERT_TRUE(traag);
                    const QString b = PaginaDump(*traag);
                    // The own rows in parts of any size, a part ending anywhere in a card.
                    for (const int deel : {KaartDeel, 3, 1}) {
                        rapport.kaartStappen = [deel](db::Database& d, const KaartFeiten& feiten, const QString& reknr,
                                                      bool verdicht, const PeriodeFilter& f, const KaartStapper& stap,
                                                      const std::function<void()>& tussendoor) {
                            KaartStappen(d, feiten, reknr, verdicht, f, stap, tussendoor, deel);
                        };
                        RecordingCanvas* snel = druk(layout);
                        ASSERT_TRUE(snel);
                        EXPECT_EQ(PaginaDump(*snel), b)
                            << "boek " << boekNr << " layout " << layout << " hoogte " << hoogte << " periode "
                            << keuze.periode << " kostenplaats " << keuze.kostenplaats << " deel " << deel;
                    }
                }
            }
        }
    }
}

// A card's rows come in parts: every step in the key's order, the first before the next part is
// read, and between two parts no statement runs, so that the run's progress may end its read.
TEST_F(LedgerCards, ACardsRowsComeInPartsWithNoStatementRunningBetweenThem)
{
    {
        Administratie a(s);
        for (int i = 0; i < 10; ++i)
            a.mutatie(QStringLiteral("4100"), QStringLiteral("D"), euro(1 + i),
                      {.periode = 1, .dagboek = 12, .boekstukNr = QString::number(i),
                       .datum = QStringLiteral("201201%1").arg(20 - i % 4)});
        a.mutatie(QStringLiteral("4200"), QStringLiteral("D"), euro(99), {.periode = 1, .dagboek = 12,
                                                                            .datum = QStringLiteral("20120101")});
    }
    db::Database& d = s.database();
    const KaartFeiten feiten(d, {});
    std::vector<std::string> gezien;
    int tussen = 0;
    KaartStappen(
        d, feiten, QStringLiteral("4100"), false, {},
        [&](KaartStap&& st) {
            gezien.push_back(st.eigen ? (st.m.GrbrekBoekdatum + u'/' + st.m.BoekstukNr).toStdString() : "vreemd");
        },
        [&] {
            ++tussen;
            for (sqlite3_stmt* st = sqlite3_next_stmt(d.handle(), nullptr); st; st = sqlite3_next_stmt(d.handle(), st))
                EXPECT_FALSE(sqlite3_stmt_busy(st)) << sqlite3_sql(st);
        },
        3);
    EXPECT_EQ(tussen, 3); // after the parts of 3, 3 and 3 rows; the last part holds one
    const std::vector<std::string> verwacht{"410020120117/3", "410020120117/7", "410020120118/2", "410020120118/6",
                                            "410020120119/1", "410020120119/5", "410020120119/9", "410020120120/0",
                                            "410020120120/4", "410020120120/8"};
    EXPECT_EQ(gezien, verwacht);
}

// What the walk asks of other accounts' rows (is there one at or after a key?), found from the
// two highest accounts, against a search of the rows: numbers of several lengths, whose keys
// lie between each other's, with and without a period selection (one that holds no row);
// accounts without rows ask too.
TEST_F(LedgerCards, TheFactsOfOtherAccountsAnswerAsTheRowsDo)
{
    // "2" holds the highest keys, and the rows of "20" lie after its start.
    const QStringList nummers{"10", "100", "1000", "1001", "11", "2", "20"};
    {
        Administratie a(s);
        for (int i = 0; i < 42; ++i)
            a.mutatie(nummers[(i * 5) % 7], QStringLiteral("D"), euro(1),
                      {.periode = i % 8 == 7 ? 11 : i % 7, .dagboek = 12, .boekstukNr = QString::number(i),
                       .datum = QStringLiteral("201201%1").arg(10 + i % 20)});
    }
    db::Database& d = s.database();
    for (const PeriodeFilter& f : {PeriodeFilter{}, PeriodeFilter{true, 2, 5}, PeriodeFilter{true, 11, 11},
                                   PeriodeFilter{true, 9, 10}}) {
        const KaartFeiten feiten(d, f);
        for (const QString& nr : nummers + QStringList{"3", "21"}) {
            for (const QString& datum : {QStringLiteral("00000000"), QStringLiteral("20120118"), QStringLiteral("99999999")}) {
                const QString sleutel = nr + datum;
                auto q = d.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM GrootboekMutaties WHERE GrootboekReknr <> ? "
                                                "AND GrbrekBoekdatum >= ? AND (? = 0 OR Periode BETWEEN ? AND ?))"),
                                 {db::Value(nr), db::Value(sleutel), db::Value(f.aan ? 1 : 0), db::Value(f.van),
                                  db::Value(f.tm)});
                ASSERT_TRUE(q.next());
                EXPECT_EQ(feiten.vreemdeNa(nr, sleutel), q.integer(0) != 0)
                    << sleutel.toStdString() << " " << f.aan << " " << f.van << "-" << f.tm;
            }
        }
    }
}

TEST_F(LedgerCards, APreviewStopsAfterItsFortyPagesAndTheProgressMoves)
{
    dagboeken();
    {
        Administratie a(s);
        for (int i = 0; i < 45; ++i)
            a.rekening(QStringLiteral("%1").arg(1000 + i), QStringLiteral("R"), {.beginD = euro(1)});
    }
    std::vector<int> voortgang;
    p.voortgang = [&](int v) { voortgang.push_back(v); };
    int getoond = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++getoond;
        return false;
    };
    adm.ui.expectMessage(QStringLiteral("Er zijn meer dan 40 pagina's gevonden, in het afdrukvoorbeeld worden maximaal 40 pagina's getoond."));
    p.SetupPrinterPage();
    p.Afdrukken(rapport, 1, 1, true);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(getoond, 1);
    ASSERT_GE(voortgang.size(), 40u);
    EXPECT_TRUE(std::is_sorted(voortgang.begin(), voortgang.end()));
    EXPECT_LT(voortgang.front(), 10);
    EXPECT_GT(voortgang[voortgang.size() - 2], 50);
}

} // namespace
} // namespace tv::test
