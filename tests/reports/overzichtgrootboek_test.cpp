// The ledger overview's rules and its compressed overview: the range fields, the one walk
// over the mutations (start by sort order, range stop, filters), and layout 5 on the
// recording printer with its head, rows, totals and page breaks, and the runs that end
// without a document.
#include "reports/OverzichtFixture.h"

#include "common/SessieKern.h"
#include "printing/frmPrintPreview.h"
#include "reports/OverzichtGrootboek.h"
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

namespace tv::test {
namespace {

using namespace reports;

// The checks run at three depths: the rule functions alone, the walk of MutatieSelectie read row
// by row, and the whole report drawn on a recording canvas. The walk and report tests first call
// the boek() of their own class, because each class books a different set of mutations. A report
// test then puts its choice in sel and calls druk() with a layout number, or Afdrukken directly
// where a refusal is expected. Results are looked up by their exact drawn text, so a changed
// number format or spelling fails here too.
TEST(OverviewRules, RangeFieldsAreZeroFilledToTheWidthOfTheSortOrder)
{
    TestAdministratie adm;
    Session& s = adm.session;
    // The two widths differ on purpose: with 6 and 5, "12" becomes 000012 as an account but "7"
    // becomes 00007 as a document, so using the wrong width shows.
    s.PositiesGrbnr = 6;
    s.PositiesBoeknr = 5;
    // Only the leading digits of the input count: "12abc" is read as 12 and "abc" as 0, which is
    // then filled to six zeros. Without a sort order there is no width, and the text passes
    // through untouched.
    struct Geval {
        int sorteer;
        QString invoer, verwacht;
    } gevallen[] = {
        {SorteerGrootboeknummer, QStringLiteral("12"), QStringLiteral("000012")},
        {SorteerGrootboeknummer, QStringLiteral("12abc"), QStringLiteral("000012")},
        {SorteerGrootboeknummer, QStringLiteral("abc"), QStringLiteral("000000")},
        {SorteerBoekstuknummer, QStringLiteral("7"), QStringLiteral("00007")},
        {SorteerDagboekkode, QStringLiteral("5"), QStringLiteral("05")},
        // A journal code of three digits does not fit two: the field is emptied.
        {SorteerDagboekkode, QStringLiteral("123"), QString()},
        {SorteerPeriode, QStringLiteral("3"), QStringLiteral("03")},
        {GeenSortering, QStringLiteral("abc"), QStringLiteral("abc")},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the streamed
    // sort order and input tell which case it was.
    for (const Geval& g : gevallen)
        EXPECT_EQ(VulBereikVeld(s, g.sorteer, g.invoer), g.verwacht) << g.sorteer << " " << g.invoer.toStdString();

    // The length for a journal code is 5 although the fill above pads it to two digits, so neither
    // may be derived from the other. Without a sort order there is no length at all, which is not
    // the same as zero.
    EXPECT_EQ(BereikLengte(s, SorteerGrootboeknummer), 6);
    EXPECT_EQ(BereikLengte(s, SorteerBoekstuknummer), 5);
    EXPECT_EQ(BereikLengte(s, SorteerDagboekkode), 5);
    EXPECT_EQ(BereikLengte(s, SorteerPeriode), 2);
    EXPECT_EQ(BereikLengte(s, GeenSortering), std::nullopt);

    // Equal bounds are a valid range of one value; only a from-value above the to-value is
    // refused.
    EXPECT_FALSE(OnlogischeKeuze(QStringLiteral("000012"), QStringLiteral("000012")));
    EXPECT_TRUE(OnlogischeKeuze(QStringLiteral("000012"), QStringLiteral("000011")));
    EXPECT_EQ(SubtotaalTekst(3), QStringLiteral("Subtotalen op 3 positie(s)."));
    EXPECT_EQ(OverzichtLayouts().size(), 5);
}

// Reads selections directly from the database, without a printer, so a wrong row or order can be
// told apart from a wrong drawing.
class MutationWalk : public OverzichtTest {
protected:
    // Accounts 000100 to 000200 in journals 5 and 12, periods 1 to 4, entered out of order.
    void boek()
    {
        // The document number identifies a row in the expectations. Entry order is 3, 2, 4, 1, 5,
        // 6 and order by account and date is 1, 2, 3, 5, 4, 6, so a walk that ignores its sort
        // order gives a different list.
        mutatie({.rek = "000150", .periode = 2, .stuk = "00003", .datum = "20120210"});
        mutatie({.rek = "000100", .periode = 3, .stuk = "00002", .datum = "20120301"});
        mutatie({.rek = "000200", .periode = 1, .dagboek = 5, .stuk = "00004", .datum = "20120101"});
        mutatie({.rek = "000100", .periode = 1, .dagboek = 5, .stuk = "00001", .datum = "20120105"});
        mutatie({.rek = "000199", .periode = 3, .kp = 2, .stuk = "00005", .datum = "20120320"});
        mutatie({.rek = "000210", .periode = 4, .stuk = "00006", .datum = "20120401"});
    }
    // Drains the walk until volgende() gives nothing. A walk is therefore used for one call only,
    // and gelezen() is meaningful after it.
    std::vector<QString> stukken(MutatieSelectie& w)
    {
        std::vector<QString> uit;
        while (auto m = w.volgende())
            uit.push_back(m->BoekstukNr);
        return uit;
    }
    using V = std::vector<QString>;
};

TEST_F(MutationWalk, EachSortOrderStartsAtItsFromValueAndStopsAtTheFirstRowBeyondTheRange)
{
    boek();
    // The bounds are written at full width, as VulBereikVeld leaves them for six positions.
    OverzichtSelectie r{.sorteer = SorteerGrootboeknummer, .bereik = true, .van = "000100", .tm = "000199"};
    {
        MutatieSelectie w(s.database(), r);
        ASSERT_TRUE(w.gevonden());
        // Both bounds belong to the range: 00001 is on account 000100 and 00005 on 000199.
        EXPECT_EQ(stukken(w), (V{"00001", "00002", "00003", "00005"}));
        // The walk read the first row of account 000200 and no further.
        EXPECT_EQ(w.gelezen(), 5);
    }
    // Without the tick the from-value still sets the start, but nothing stops the walk.
    r.bereik = false;
    {
        MutatieSelectie w(s.database(), r);
        // The from-value is also the lowest account, so all six rows come back, including 000200
        // and 000210 beyond the unused to-value.
        EXPECT_EQ(stukken(w), (V{"00001", "00002", "00003", "00005", "00004", "00006"}));
    }
    // By period without a range: every mutation in period order, ties as they were entered.
    {
        MutatieSelectie w(s.database(), {.sorteer = SorteerPeriode});
        // Period 1 holds 00004 and 00001, period 3 holds 00002 and 00005. Ordering ties by
        // document number would put 00001 first.
        EXPECT_EQ(stukken(w), (V{"00004", "00001", "00003", "00002", "00005", "00006"}));
    }
    // Period 3 to 3 with the account order: only period 3, still by account and date.
    {
        MutatieSelectie w(s.database(),
                          {.sorteer = SorteerGrootboeknummer, .periode = true, .periodeVan = "3", .periodeTm = "3"});
        // A filter skips a row where the range would end the walk. The first row by account is
        // 00001 in period 1; stopping there would never reach 00002.
        EXPECT_EQ(stukken(w), (V{"00002", "00005"}));
    }
    // Journals 05 to 05: exactly journal 5, started at its first row and ended after its last.
    {
        MutatieSelectie w(s.database(), {.sorteer = SorteerDagboekkode, .bereik = true, .van = "05", .tm = "05"});
        ASSERT_TRUE(w.gevonden());
        EXPECT_EQ(stukken(w), (V{"00004", "00001"}));
    }
    // Periods 02 to 03.
    {
        MutatieSelectie w(s.database(), {.sorteer = SorteerPeriode, .bereik = true, .van = "02", .tm = "03"});
        EXPECT_EQ(stukken(w), (V{"00003", "00002", "00005"}));
    }
    // Documents 00002 to 00003, and a from-document that does not exist.
    {
        MutatieSelectie w(s.database(), {.sorteer = SorteerBoekstuknummer, .bereik = true, .van = "00002", .tm = "00003"});
        EXPECT_EQ(stukken(w), (V{"00002", "00003"}));
    }
    {
        // The highest document is 00006, so there is no row to start from. gevonden() reports that
        // before anything is read, and volgende() may still be called and gives nothing.
        MutatieSelectie w(s.database(), {.sorteer = SorteerBoekstuknummer, .bereik = true, .van = "00009", .tm = "00009"});
        EXPECT_FALSE(w.gevonden());
        EXPECT_FALSE(w.volgende());
    }
    // The cost-centre filter: only code 2; ticked without a chosen cost centre, nothing.
    {
        MutatieSelectie w(s.database(), {.sorteer = SorteerGrootboeknummer, .kostenplaats = true, .kostenplaatsCode = 2});
        EXPECT_EQ(stukken(w), (V{"00005"}));
    }
    {
        // gevonden() speaks of the starting row only: it is true here although the filter then
        // rejects every row. An empty result is thus not the same as a missing start.
        MutatieSelectie w(s.database(), {.sorteer = SorteerGrootboeknummer, .kostenplaats = true});
        EXPECT_TRUE(w.gevonden());
        EXPECT_TRUE(stukken(w).empty());
    }
}

// Adds the journals, accounts and relation that the printed columns look up, next to rows for
// which such a lookup finds nothing.
class CondensedLedger : public OverzichtTest {
protected:
    void boek()
    {
        dagboeken();
        // 000200 is in the chart as well, so its absence from a ranged print is due to the range
        // and not to a missing account.
        for (const char* nr : {"000100", "000150", "000199", "000200"})
            Administratie(s).rekening(QString::fromLatin1(nr));
        // Only relation 12 is created; 77, used below, stays unknown so that the print has to fall
        // back on the bare number.
        Administratie(s).relatie(QStringLiteral("12"), QStringLiteral("Bakker BV"));
        mutatie({.rek = "000150", .periode = 2, .kp = 3, .stuk = "00003", .datum = "20120210",
                 .oms = QStringLiteral("Huur februari"), .centen = 6900, .relnr = QStringLiteral("12")});
        mutatie({.rek = "000100", .periode = 1, .dagboek = 5, .stuk = "00001", .datum = "20120105",
                 .oms = QStringLiteral("Collecte"), .centen = 5000, .dc = "C", .relnr = QStringLiteral("77")});
        // The text has 40 characters, so the cut at 26 falls inside "veertig" and leaves "veert".
        // The lower-case side is deliberate: it must land in the credit column.
        mutatie({.rek = "000100", .periode = 3, .dagboek = 7, .stuk = "00002", .datum = "20120301",
                 .oms = QStringLiteral("Een omschrijving van veertig tekens lang"), .centen = 900, .dc = "d"});
        // A row without any description must still be listed and counted in the totals.
        mutatie({.rek = "000199", .periode = 3, .dagboek = 90, .kp = 2, .stuk = "00005", .datum = "20120320",
                 .oms = std::nullopt, .centen = 1000, .dc = "C"});
        // The account directly after the to-value 000199, so this is the row that ends the ranged
        // walk.
        mutatie({.rek = "000200", .stuk = "00004", .datum = "20120101"});
    }
};

TEST_F(CondensedLedger, TheHeadTheRowsAndTheTotalsOfARange)
{
    boek();
    s.PrintArcering = true;
    sel = {.sorteer = SorteerGrootboeknummer, .bereik = true, .van = "000100", .tm = "000199"};
    RecordingCanvas* c = druk(5);
    ASSERT_TRUE(c);
    EXPECT_TRUE(p.laatsteRunVoltooid);

    // A line is found by one of its words and then read across with opRegel, which keeps the test
    // independent of the line's height on the page.
    const DrawnItem* overzicht = c->find(QStringLiteral("Overzicht"));
    ASSERT_TRUE(overzicht);
    const auto kop = opRegel(*c, *overzicht);
    EXPECT_EQ(teksten(kop), QStringList({"Overzicht", ":", "Grootboekrekening"}));
    EXPECT_EQ(kop[0].x, 250);
    EXPECT_EQ(kop[1].x, 1950);
    EXPECT_EQ(kop[2].x, 2200);
    EXPECT_EQ(teksten(opRegel(*c, *c->find(QStringLiteral("Selectie")))), QStringList({"Selectie", ":", "000100 - 000199"}));
    const auto koppen = opRegel(*c, *c->find(QStringLiteral("Relatiegegevens")));
    EXPECT_EQ(teksten(koppen), QStringList({"Per.", "Db", "Boekst.", "Datum", "Grbrek", "Omschrijving", "Debet",
                                            "Credit", "Tegen", "Relatiegegevens"}));
    // The left edges of the ten headings in twips, in the order of the texts above.
    std::vector<int> xen;
    for (const DrawnItem& d : koppen)
        xen.push_back(int(d.x));
    EXPECT_EQ(xen, (std::vector<int>{250, 600, 1000, 1750, 2650, 3650, 6400, 7450, 8450, 9000}));

    // The rows in account and date order, none of account 000200.
    EXPECT_TRUE(c->find(QStringLiteral("000100-00")));
    // The suffix is the cost centre in two digits: kp = 3 gives -03, and a row without a cost
    // centre gives -00.
    EXPECT_TRUE(c->find(QStringLiteral("000150-03")));
    EXPECT_TRUE(c->find(QStringLiteral("000199-02")));
    EXPECT_FALSE(c->find(QStringLiteral("000200-00")));
    const DrawnItem* collecte = c->find(QStringLiteral("Collecte"));
    const DrawnItem* huur = c->find(QStringLiteral("Huur februari"));
    ASSERT_TRUE(collecte && huur);
    // "Huur februari" was entered first, so its place below "Collecte" comes from the account
    // order and not from the entry order.
    EXPECT_LT(collecte->y, huur->y);
    // The description is cut to 26 characters; "d" is credit; an unknown journal "n/a"; a
    // journal without its own account nothing; an unknown relation its number.
    const DrawnItem* lang = c->find(QStringLiteral("Een omschrijving van veert"));
    ASSERT_TRUE(lang);
    const auto regel = opRegel(*c, *lang);
    // Empty cells are not drawn. This row has no debit amount and no relation, so it yields eight
    // texts for ten headings, and index 6 is the credit amount.
    EXPECT_EQ(teksten(regel), QStringList({"3", "7", "00002", "1 mrt 2012", "000100-00", "Een omschrijving van veert",
                                           "9,00", "n/a"}));
    // The amount is right-aligned on a field ten X wide starting at 7150, not on its heading at
    // 7450. The margin of 1 absorbs rounding of the text widths.
    EXPECT_NEAR(rechts(regel[6]), 7150 + breedte(QStringLiteral("XXXXXXXXXX")), 1);
    EXPECT_NEAR(rechts(regel[3]), 2600, 1); // the date ends before the account
    EXPECT_TRUE(c->find(QStringLiteral("77")));
    EXPECT_TRUE(c->find(QStringLiteral("12 - Bakker BV")));
    EXPECT_TRUE(c->find(QStringLiteral("100000")));

    // Debit 69,00 against credit 50,00 + 9,00 + 10,00.
    const auto saldo = opRegel(*c, *c->find(QStringLiteral("Saldo mutaties")));
    EXPECT_EQ(teksten(saldo), QStringList({"Saldo mutaties", ":", "0,00 dt."}));
    // Only the figure is right-aligned in the field of eleven X; " dt." hangs behind it. Measuring
    // with the full text would shift the expected position to the left.
    EXPECT_NEAR(saldo[2].x, 1950 + breedte(QStringLiteral("XXXXXXXXXXX")) - breedte(QStringLiteral("0,00")), 1);
    EXPECT_EQ(teksten(opRegel(*c, *c->find(QStringLiteral("Mutatietelling credit")))),
              QStringList({"Mutatietelling credit", ":", "69,00"}));
    // The debit total is back at zero after the run, so a second print of the same report object
    // does not add to the first.
    EXPECT_TRUE(rapport.TotaalDebet.isZero());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*c), QStringLiteral("grootboekoverzicht_gecomprimeerd")));
}

TEST_F(CondensedLedger, WithoutASelectionTheHeadSaysSoAndEveryRowIsListed)
{
    boek();
    // Account 4100 is not in the chart and shorter than the others; it must be listed as it
    // stands, without filling. The two rows differ in cost centre, which gives the suffixes -03
    // and -00.
    mutatie({.rek = "4100", .kp = 3, .stuk = "00007"});
    mutatie({.rek = "4100", .stuk = "00008"});
    sel = {.sorteer = SorteerGrootboeknummer};
    RecordingCanvas* c = druk(5);
    ASSERT_TRUE(c);
    EXPECT_EQ(teksten(opRegel(*c, *c->find(QStringLiteral("Selectie")))), QStringList({"Selectie", ":", "n.v.t."}));
    EXPECT_TRUE(c->find(QStringLiteral("4100-03")));
    EXPECT_TRUE(c->find(QStringLiteral("4100-00")));
    EXPECT_TRUE(c->find(QStringLiteral("000200-00")));

    // Only the cost centre ticked, the range fields empty, none chosen: " - " and no rows.
    sel = {.sorteer = SorteerGrootboeknummer, .kostenplaats = true};
    c = druk(5);
    ASSERT_TRUE(c);
    EXPECT_EQ(teksten(opRegel(*c, *c->find(QStringLiteral("Selectie")))), QStringList({"Selectie", ":", " - "}));
    EXPECT_FALSE(c->find(QStringLiteral("Collecte")));
    // A selection that matches nothing still completes as a document with its totals, and a zero
    // balance carries the debit suffix.
    EXPECT_EQ(teksten(opRegel(*c, *c->find(QStringLiteral("Saldo mutaties")))),
              QStringList({"Saldo mutaties", ":", "0,00 dt."}));
}

TEST_F(CondensedLedger, APageBreaksWhenThreeLinesPassThePageEndNotAtEquality)
{
    boek();
    sel = {.sorteer = SorteerGrootboeknummer};
    RecordingCanvas* c = druk(5);
    ASSERT_TRUE(c);
    // The first print only measures: the position of the first row gives the page height at which
    // the second one just fits.
    const DrawnItem* eerste = c->find(QStringLiteral("Collecte"));
    ASSERT_TRUE(eerste);
    const double th = printing::textHeightTwips(printing::FontSpec{});
    // The second row starts one line below the first, rounded, and needs three lines from there.
    // If this gives 2000.4, a height of 2001 keeps the row on page 1 and a height of 2000 moves it
    // to page 2.
    const double grens = printing::afronden(eerste->y + th) + 3 * th;

    catalog.a4.hoogte = int(std::ceil(grens));
    c = druk(5);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->find(QStringLiteral("Een omschrijving van veert")));
    EXPECT_EQ(getekend(*c, QStringLiteral("Een omschrijving van veert")).page, 1);

    catalog.a4.hoogte = int(std::ceil(grens)) - 1;
    c = druk(5);
    ASSERT_TRUE(c);
    const DrawnItem* tweede = c->find(QStringLiteral("Een omschrijving van veert"));
    ASSERT_TRUE(tweede);
    EXPECT_EQ(tweede->page, 2);
    // The new page repeats the page heading and the whole report head before the row.
    const auto blad2 = c->texts(2);
    QStringList volgorde;
    for (const DrawnItem& d : blad2)
        if (d.y < tweede->y)
            volgorde << d.text;
    EXPECT_TRUE(volgorde.contains(QStringLiteral("Administratie")));
    EXPECT_TRUE(volgorde.contains(QStringLiteral("Overzicht")));
    EXPECT_TRUE(volgorde.contains(QStringLiteral("Selectie")));
    EXPECT_TRUE(volgorde.contains(QStringLiteral("Relatiegegevens")));
}

TEST_F(CondensedLedger, NothingToStartFromOrNoSortOrderLeavesNoDocument)
{
    boek();
    int voorbeelden = 0;
    // Counts the previews in place of showing them; the count must stay zero through both passes.
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++voorbeelden;
        return false;
    };
    // A refused run must behave alike for a direct print and for a preview.
    for (bool preview : {false, true}) {
        sel = {.sorteer = SorteerBoekstuknummer, .bereik = true, .van = "00009", .tm = "00009"};
        adm.ui.expectMessage(NietsGevonden);
        p.SetupPrinterPage();
        p.Afdrukken(rapport, 5, 1, preview);
        EXPECT_TRUE(adm.ui.allShown());
        // The mask keeps the icon bits of the message flags, so the buttons do not matter.
        EXPECT_EQ(adm.ui.lastShown().flags & 0x70, ui::vbCritical);
        EXPECT_FALSE(p.laatsteRunVoltooid);

        // A missing sort order has its own message, distinct from a start that is not found.
        sel = {.sorteer = GeenSortering};
        adm.ui.expectMessage(SorteervolgordeOntbreekt);
        p.Afdrukken(rapport, 5, 1, preview);
        EXPECT_TRUE(adm.ui.allShown());
        EXPECT_FALSE(p.laatsteRunVoltooid);
        // A direct print had already opened a run, which must end as aborted. For the preview the
        // proof is the count after the loop.
        if (!preview) {
            ASSERT_TRUE(laatste());
            EXPECT_TRUE(laatsteRun().aborted());
        }
    }
    EXPECT_EQ(voorbeelden, 0);

    // The cards need no sort order.
    sel = {.sorteer = GeenSortering};
    RecordingCanvas* c = druk(3);
    ASSERT_TRUE(c);
    EXPECT_TRUE(p.laatsteRunVoltooid);
    EXPECT_TRUE(c->find(QStringLiteral("000100 - Rekening")));
}

TEST_F(CondensedLedger, ALayoutNumberOutsideTheListGivesTheHeadingsOnly)
{
    boek();
    sel = {.sorteer = SorteerGrootboeknummer};
    // The list holds five layouts, so 7 matches none. The run still gives one page, but with
    // neither rows nor totals.
    RecordingCanvas* c = druk(7);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pages(), 1);
    EXPECT_TRUE(c->find(QStringLiteral("Administratie")));
    EXPECT_TRUE(c->find(QStringLiteral("Overzicht")));
    EXPECT_FALSE(c->find(QStringLiteral("Collecte")));
    EXPECT_FALSE(c->find(QStringLiteral("Mutatietelling debet")));
}

} // namespace
} // namespace tv::test
