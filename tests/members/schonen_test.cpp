// The write-off of outstanding contributions: the selection as one ordered join with the
// running open amount per relation, the write-off with its balances, mutations and counters,
// items paid meanwhile, the refusals and failures that write nothing, the screen driven
// through its widgets, and the printed list of the claims to write off.
#include "members/ContributieFixture.h"
#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"

#include "common/RapportLijst.h"
#include "members/Schonen.h"
#include "members/SchonenRapport.h"
#include "members/frmSchonen.h"
#include "common/Schermregels.h"
#include "shell/Dispatch.h"
#include "support/GetypteBedragen.h"
#include "support/Lijsten.h"
#include "support/Typen.h"
#include "support/PaginaDump.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using namespace tv::members;


// Claims of 25,00 of 2011 in group 3: two of 1001, one of 1004 with 10,00 paid; and the items
// that must never be listed: a creditor's purchase invoice with the number of 1004's claim
// (added first), a deactivated relation's, a relation without balance's, one of 25,01, one of
// 2012 and one of another group.
class WriteOff : public ContributieTest {
protected:
    // Calls boek() first, because the rows added here lean on relations it does not create itself,
    // such as 1001, 1002 and 2001. The order of the openstaandePost calls matters too: posten()
    // reads by rowid, so moving one changes the expected lists.
    void boekClaims()
    {
        boek();
        Administratie(s)
            .relatie(QStringLiteral("3001"), QStringLiteral("Drukkerij/van de"), {.soort = 1, .saldo = euro(80)})
            .openstaandePost(QStringLiteral("3001"), {.soort = 1, .faktuurnr = QStringLiteral("602"),
                                                      .datum = QStringLiteral("20110110"), .bedrag = euro(80)})
            .relatie(QStringLiteral("1004"), QStringLiteral("Visser"),
                     {.adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("7"), .postkode = QStringLiteral("6711AB"),
                      .woonplaats = QStringLiteral("Ede"), .saldo = euro(15), .relatiegroep = 3})
            .relatie(QStringLiteral("1005"), QStringLiteral("Zonder saldo"), {.relatiegroep = 3})
            .openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("601"), .datum = QStringLiteral("20110201"),
                                                      .bedrag = euro(25)})
            .openstaandePost(QStringLiteral("1002"), {.faktuurnr = QStringLiteral("603"), .datum = QStringLiteral("20110201"),
                                                      .bedrag = euro(25)})
            .openstaandePost(QStringLiteral("1004"), {.faktuurnr = QStringLiteral("602"), .datum = QStringLiteral("20110201"),
                                                      .bedrag = euro(25), .betaald = euro(10),
                                                      .betaaldatum = QStringLiteral("20110401")})
            .openstaandePost(QStringLiteral("1005"), {.faktuurnr = QStringLiteral("605"), .datum = QStringLiteral("20110201"),
                                                      .bedrag = euro(25)})
            .openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("604"), .datum = QStringLiteral("20110601"),
                                                      .bedrag = euro(25)})
            .openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("606"), .datum = QStringLiteral("20110201"),
                                                      .bedrag = euro(25.01)})
            .openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("607"), .datum = QStringLiteral("20120201"),
                                                      .bedrag = euro(25)})
            .openstaandePost(QStringLiteral("2001"), {.faktuurnr = QStringLiteral("608"), .datum = QStringLiteral("20110201"),
                                                      .bedrag = euro(25)});
        // Set to 50,00 so that 1001 exactly covers its two claims, 601 and 604, and ends at zero
        // after the write-off. Relation 1002 gets the same balance, so its absence from the list
        // cannot be put down to a missing balance, as it can with 1005.
        s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr IN ('1001', '1002')"),
                             {db::Value(euro(50))});
        // With a balance of 25,00 and a 2011 claim of 25,00, relation 2001 differs from a listed
        // one in its group alone.
        s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '2001'"),
                             {db::Value(euro(25))});
        neemBoeken();
    }
    // Turns a selection into a write-off order for journal 5. Lines and total are copied from sel
    // as it was read, so a test can change the books in between and still hand over the older
    // selection. Tests that need a refusal overwrite one member of the result.
    SchoonOpdracht opdracht(const SchoonSelectie& sel)
    {
        SchoonOpdracht o;
        o.kop = {.dagboekKode = 5, .periode = 3, .boekstukNr = QStringLiteral("0042"),
                 .boekingsDatum = QStringLiteral("20120301"), .omschrijving = QStringLiteral("Afboeking 2011"),
                 .boekjaar = QStringLiteral("2012")};
        // The expected mutations show the roles: the journal's own account 1300 is credited and
        // the contra account 8900 is debited.
        o.dagboekReknr = QStringLiteral("1300");
        o.tegenReknr = QStringLiteral("8900");
        o.regels = sel.regels;
        o.selectieTotaal = sel.totaal;
        return o;
    }
    // Group 3, year 2011 and 25,00 are the same criteria that geselecteerd() enters on the screen,
    // so both routes should find the same three rows.
    SchoonSelectie selectie() { return LeesTeSchonen(s, 3, 2011, euro(25)); }
    // The relation number is part of each row because invoice number 602 occurs twice, for
    // creditor 3001 and for 1004. A write-off that looked items up by invoice number alone would
    // show here.
    QStringList posten()
    {
        return rijen(QStringLiteral("SELECT Faktuurnr, relnr, Faktuurbedrag, bedragbetaald, Betaaldatum FROM OpenstaandePosten "
                                    "ORDER BY rowid"));
    }
    // Reads the balance of every relation, including those the write-off must leave alone. Sorting
    // by relnr puts 1001 first, which the tests that look at saldi().first() depend on.
    QStringList saldi()
    {
        return rijen(QStringLiteral("SELECT relnr, SALDO FROM RelatieGegevens ORDER BY relnr"));
    }
};

TEST_F(WriteOff, TheMenuEntryOpensTheScreen)
{
    const shell::ToolActie* a = shell::ZoekToolActie(QStringLiteral("ID_Schonen"));
    // Stops the test on a null pointer, since the next line dereferences it.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->formulier, QStringLiteral("frmSchonen"));
}

TEST_F(WriteOff, TheSelectionListsTheGroupsOpenClaimsOfTheAmountAndYear)
{
    boekClaims();
    const SchoonSelectie sel = selectie();
    QStringList r;
    // raw() counts ten-thousandths, so dividing by 100 gives whole cents: 25,00 is 250000 raw and
    // appears as 2500. The comparison is thus on integers, free of any formatting.
    for (const SchoonRegel& g : sel.regels)
        r << QStringList{g.relnr, g.naam, g.adres, g.woonplaats, g.faktuurnr, QString::number(g.open.raw() / 100),
                         QString::number(g.lopend.raw() / 100)}
                 .join(u'|');
    // A relation's second row carries the running sum; the next relation starts again.
    EXPECT_EQ(r, QStringList({"1001|de Jansen| |1234 AB Ede|601|2500|2500", "1001|de Jansen| |1234 AB Ede|604|2500|5000",
                              "1004|Visser|Kerkstraat 7|6711 AB Ede|602|1500|1500"}));
    // The total adds the open amounts, 25 + 25 + 15. The 10,00 that 1004 already paid is not in
    // it.
    EXPECT_EQ(sel.totaal, euro(65));
    // The amount has to match to the cent: 25,02 finds nothing, while 25,01 finds invoice 606
    // alone. The year is tested the same way: 2012 finds only 607, and 2010 has no claims.
    EXPECT_TRUE(LeesTeSchonen(s, 3, 2011, euro(25.02)).regels.empty());
    EXPECT_EQ(LeesTeSchonen(s, 3, 2011, euro(25.01)).regels.size(), 1u);
    EXPECT_EQ(LeesTeSchonen(s, 3, 2012, euro(25)).regels.size(), 1u);
    EXPECT_TRUE(LeesTeSchonen(s, 3, 2010, euro(25)).regels.empty());
}

TEST_F(WriteOff, TheWriteOffPaysTheItemsLowersTheBalancesByWhatWasOpenAndBooksTheSum)
{
    boekClaims();
    // Selection and write-off follow each other directly here, so the three selected items are
    // still open and the full 65,00 is booked.
    const SchoonResultaat r = SchoonContributies(s, opdracht(selectie()));
    ASSERT_TRUE(r.geschoond) << r.melding.toStdString();
    // What was booked is said, in the document it was booked in.
    EXPECT_EQ(r.melding, QStringLiteral("De openstaande contributies zijn afgeboekt: 65,00 in boekstuk 0042."));
    EXPECT_EQ(r.icoon, ui::vbInformation);
    EXPECT_EQ(r.geboekt, euro(65));
    // Paid on the write-off's booking date (1 March), not on the day it was run (15 March).
    EXPECT_EQ(posten(),
              QStringList({"602|3001|80|0|", "601|1001|25|25|20120301", "603|1002|25|0|",
                           "602|1004|25|25|20120301", "605|1005|25|0|", "604|1001|25|25|20120301",
                           "606|1001|25.01|0|", "607|1001|25|0|", "608|2001|25|0|"}));
    // 1004 had paid 10,00 of its 25,00: its balance falls by the 15,00 still open.
    EXPECT_EQ(saldi(), QStringList({"1001|0", "1002|50", "1003|0", "1004|0", "1005|0", "2001|25", "3001|80"}));
    // Two mutations of the same amount, credit first, keep the entry in balance. The last two
    // columns are composed keys: journal 5 padded to two places plus the booking date gives "
    // 520120301", and account 1300 plus that date gives "130020120301".
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, BTWEXBedrag, Kostenplaats, BTWKODE, "
                                   "Subadministratie, Boekingsjaar, Periode, DagboekKode, BoekstukNr, BoekingsDatum, "
                                   "Omschrijving, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum FROM GrootboekMutaties "
                                   "ORDER BY rowid")),
              QStringList({"1300|C|65|65|-1|-1|-1|2012|3|5|0042|20120301|Afboeking 2011|130000| 520120301|"
                           "130020120301",
                           "8900|D|65|65|-1|-1|-1|2012|3|5|0042|20120301|Afboeking 2011|890000| 520120301|"
                           "890020120301"}));
    // Each taken off the running column of the other side.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, MutatieLopendDebet, MutatieLopendCredit, MutatieDatum "
                                   "FROM RekeningSchema WHERE GrootboekReknr IN ('1300', '8900') ORDER BY GrootboekReknr")),
              QStringList({"1300|-65|0|20120315", "8900|0|-65|20120315"}));
    // The journal row takes over document number, booking date and period from the order's head.
    EXPECT_EQ(rijen(QStringLiteral("SELECT BoekstukNr, BoekingsDatum, Periodenummer FROM Dagboek WHERE DagboekKode = 5")),
              QStringList({"0042|20120301|3"}));
}

TEST_F(WriteOff, AnItemPaidMeanwhileIsLeftOutAndTold)
{
    boekClaims();
    // Must be read before the payment below; a selection made afterwards would no longer contain
    // 604 and there would be nothing to leave out.
    const SchoonSelectie sel = selectie();
    {
        // A second connection to the same database file stands for another user. It is closed at
        // the end of the block, before the write-off starts.
        auto ander = db::Database::open(s.database().path());
        ander->execute(QStringLiteral("UPDATE OpenstaandePosten SET bedragbetaald = Faktuurbedrag WHERE Faktuurnr = '604'"));
        // The payment lowers the balance as well, from 50,00 to 25,00. The write-off then takes
        // off 25,00 for invoice 601 only, which gives the zero checked at the end.
        ander->execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '1001'"), {db::Value(euro(25))});
    }
    const SchoonResultaat r = SchoonContributies(s, opdracht(sel));
    ASSERT_TRUE(r.geschoond);
    // 25,00 for 601 and 15,00 for 602; the order's own total still says 65,00, so the booked sum
    // has to be built from the items really written off.
    EXPECT_EQ(r.geboekt, euro(40));
    EXPECT_EQ(r.melding, QStringLiteral("Let op: 1 post(en) bleken inmiddels (gedeeltelijk) voldaan; geboekt is 40,00."));
    EXPECT_EQ(rijen(QStringLiteral("SELECT Bedrag FROM GrootboekMutaties")), QStringList({"40", "40"}));
    EXPECT_EQ(saldi().first(), QStringLiteral("1001|0"));
}

TEST_F(WriteOff, ClaimsThatCancelOutBookTwoZeroMutations)
{
    boek();
    // Invoice 701 is overpaid, 25 - 35 = -10,00 open, and 702 still has 25 - 15 = 10,00 open. Both
    // rows differ from zero and so are listed, while their sum is zero.
    Administratie(s)
        .openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("701"), .datum = QStringLiteral("20110201"),
                                                  .bedrag = euro(25), .betaald = euro(35)})
        .openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("702"), .datum = QStringLiteral("20110201"),
                                                  .bedrag = euro(25), .betaald = euro(15)});
    // One cent is enough to keep 1001 in the selection; a relation without a balance, like 1005 in
    // boekClaims(), is not listed at all.
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '1001'"), {db::Value(euro(0.01))});
    neemBoeken();
    const SchoonSelectie sel = selectie();
    ASSERT_EQ(sel.regels.size(), 2u);
    EXPECT_TRUE(sel.totaal.isZero());
    // A total of zero is no reason to refuse: the items are still settled, and the credit and
    // debit rows are still written, each with amount 0.
    ASSERT_TRUE(SchoonContributies(s, opdracht(sel)).geschoond);
    EXPECT_EQ(rijen(QStringLiteral("SELECT DCKode, Bedrag FROM GrootboekMutaties ORDER BY rowid")),
              QStringList({"C|0", "D|0"}));
}

TEST_F(WriteOff, RefusalsAndFailuresWriteNothing)
{
    boekClaims();
    const SchoonSelectie sel = selectie();
    // A dump of the data before any attempt; each refusal and each failed write below is compared
    // with it.
    const QString voor = dump();
    SchoonOpdracht o = opdracht(sel);
    o.tegenReknr = QStringLiteral("8999");
    SchoonResultaat r = SchoonContributies(s, o);
    EXPECT_FALSE(r.geschoond);
    EXPECT_EQ(r.melding, QStringLiteral("De grootboekrekening 8999 is niet (meer) aanwezig.\n\nDe journaalpost is niet verwerkt."));
    EXPECT_EQ(dump(), voor);
    // Built afresh so that the unknown contra account of the previous attempt is gone and the
    // journal is the only thing wrong.
    o = opdracht(sel);
    o.kop.dagboekKode = 9;
    r = SchoonContributies(s, o);
    EXPECT_EQ(r.melding, QStringLiteral("Het dagboek 9 is niet (meer) aanwezig.\n\nDe journaalpost is niet verwerkt."));
    EXPECT_EQ(dump(), voor);

    // Runs the write-off with a failure at successive writes and compares the books after each
    // one. One selection can serve for all attempts because a failed attempt must leave the items
    // and balances as they were.
    const int n = faalBijElkeSchrijfactie(
        s.database(), [&] { return SchoonContributies(s, opdracht(sel)).geschoond; },
        [&](int i) { EXPECT_EQ(dump(), voor) << "write " << i; });
    EXPECT_GE(n, 9); // three items and balances, two mutations and balances, the journal
}

// A plain TEST without the fixture: the check works on the texts and flags alone and needs no
// administration.
TEST(WriteOffFields, EveryFieldAndListIsNeeded)
{
    const SchoonVelden vol{QStringLiteral("3"), QStringLiteral("0042"), QStringLiteral("1 mrt 2012"), QStringLiteral("2011"),
                           QStringLiteral("25,00"), QStringLiteral("Afboeking"), true, true, true};
    // An empty result means the fields are accepted. This has to hold first, otherwise the
    // refusals below could come from something other than the one member each loop spoils.
    EXPECT_FALSE(ControleerSchoonVelden(vol));
    // Pointers to members let one loop blank each text in turn in a fresh copy. Two spaces are
    // used, so text that is only white space has to count as not filled in.
    for (QString SchoonVelden::* veld : {&SchoonVelden::periode, &SchoonVelden::boekstukNr, &SchoonVelden::boekingsdatum,
                                         &SchoonVelden::jaar, &SchoonVelden::bedrag, &SchoonVelden::omschrijving}) {
        SchoonVelden v = vol;
        v.*veld = QStringLiteral("  ");
        ASSERT_TRUE(ControleerSchoonVelden(v));
        EXPECT_EQ(ControleerSchoonVelden(v)->melding, NietAllesIngevoerdMelding);
    }
    // A period that is filled in but wrong gets its own message: too high, negative, or digits
    // followed by a letter. The last one fails if the text is read only as far as its leading
    // digits.
    for (const char* p : {"16", "20", "-1", "3a"}) {
        SchoonVelden v = vol;
        v.periode = QString::fromUtf8(p);
        ASSERT_TRUE(ControleerSchoonVelden(v)) << p;
        EXPECT_EQ(ControleerSchoonVelden(v)->melding, common::OnjuistePeriodeMelding()) << p;
    }
    for (bool SchoonVelden::* keuze :
         {&SchoonVelden::dagboekGekozen, &SchoonVelden::groepGekozen, &SchoonVelden::tegenrekeningGekozen}) {
        SchoonVelden v = vol;
        v.*keuze = false;
        EXPECT_TRUE(ControleerSchoonVelden(v));
    }
}

// ---- the screen

class WriteOffScreen : public WriteOff {
protected:
    // The form was built on s, so it is destroyed before the base class tears down. Left to the
    // destructor of the test, it would outlive that step.
    void TearDown() override
    {
        f.reset();
        WriteOff::TearDown();
    }
    // Constructs and shows a new form. The assignment builds the new form before it deletes the
    // old one, so tests that open more than once call f.reset() first to avoid two forms existing
    // side by side.
    void open()
    {
        f = std::make_unique<frmSchonen>(s);
        toon(f.get());
    }
    void typ(int veld, const QString& tekst) { typIn(f->usertext(veld), tekst, f->usertext(3)); }
    // Amount 25,00, group 3, contra 8900 and a description, then the selection.
    void geselecteerd()
    {
        typ(1, QStringLiteral("25"));
        typ(2, QStringLiteral("2011"));
        // The lists are set by position: index 2 is group 3 and index 1 of the other list is
        // account 8900. A change in the fixture's groups or accounts can shift these without any
        // error at this point.
        f->usercombo(0)->setCurrentIndex(2);
        f->usercombo(2)->setCurrentIndex(1);
        typ(3, QStringLiteral("Afboeking 2011"));
        klik(f->cmdExecute());
    }
    std::unique_ptr<frmSchonen> f;
};

TEST_F(WriteOffScreen, OpensWithTheSalesJournalTheYearAndToday)
{
    boekClaims();
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->usercombo(1)->currentText(), QStringLiteral("5 - Verkoop contributies"));
    EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("0042"));
    EXPECT_EQ(f->usertext(8)->text(), QStringLiteral("3"));
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("2012"));
    EXPECT_EQ(f->usercombo(2)->count(), 2);
    // Without a selection there is nothing to print or write off, so only the selection button is
    // available at the start.
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdOpschonen()->isEnabled());
    // In the next year's administration today lies outside the year: its first day instead.
    f.reset();
    // Changed before open(), because the form derives its opening values from s. The clock stays
    // at 15 March 2012, which is outside 2013.
    s.HuidigBoekjaar = QStringLiteral("2013");
    open();
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("1 jan 2013"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("2013"));
}

TEST_F(WriteOffScreen, SelectPrintAndWriteOff)
{
    boekClaims();
    open();
    geselecteerd();
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("25,00"));
    QTableView* l = f->lvwData();
    ASSERT_EQ(aantalRijen(l), 3);
    // This column is the running amount per relation: 25, then 25 + 25 = 50 for 1001, and a new
    // start at 15 for 1004. The total below is 65,00 and not the 90,00 that adding up this column
    // would give.
    EXPECT_EQ(kolomTeksten(l, 5), QStringList({"25,00", "50,00", "15,00"}));
    EXPECT_EQ(kolomTeksten(l, 4), QStringList({"601", "604", "602"}));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("65,00"));
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdOpschonen()->isEnabled());

    // A head click keeps the order: the write-off and the print follow it.
    klikLijstKop(l, 1);
    EXPECT_EQ(f->sorteerSleutel(), 1);
    EXPECT_TRUE(f->aflopend());
    klikLijstKop(l, 1);
    EXPECT_FALSE(f->aflopend());
    EXPECT_EQ(kolomTeksten(l, 4), QStringList({"601", "604", "602"}));

    // The page has to be set up before printing. The print also comes before the write-off, which
    // empties the list.
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("schonen_specificatie")));

    // Registered before the click, since the message appears during it. The text stops short of
    // the document number, so the number itself is not tested here.
    adm.ui.expectMessage(QStringLiteral("De openstaande contributies zijn afgeboekt: 65,00 in boekstuk "));
    klik(f->cmdOpschonen());
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(saldi().first(), QStringLiteral("1001|0"));
    EXPECT_EQ(rijen(QStringLiteral("SELECT Bedrag FROM GrootboekMutaties")), QStringList({"65", "65"}));
    // Emptied and locked: only "&Sluiten" is left.
    EXPECT_EQ(aantalRijen(l), 0);
    for (const int i : {0, 1, 2, 3, 6, 7, 8}) {
        EXPECT_TRUE(f->usertext(i)->text().isEmpty()) << i;
        EXPECT_TRUE(f->usertext(i)->isReadOnly()) << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f->usercombo(i)->locked()) << i;
    for (QPushButton* b : {f->cmdExecute(), f->cmdPrinten(), f->cmdOpschonen()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
}

// The amount typed is the amount the selection looks for, each row of the typed-amount table:
// an item of exactly that amount is listed; a text that is no amount is refused and kept.
TEST_F(WriteOffScreen, TheAmountTypedIsTheAmountSelected)
{
    boekClaims();
    // An item of each amount, invoice number 701 for the table's first row and so on.
    const auto faktuurnr = [](const GetyptBedrag& g) { return QString::number(701 + (&g - GetypteBedragen)); };
    for (const GetyptBedrag& g : GetypteBedragen)
        if (g.bedrag)
            Administratie(s).openstaandePost(QStringLiteral("1001"), {.faktuurnr = faktuurnr(g), .datum = QStringLiteral("20110201"),
                                                                     .bedrag = *g.bedrag});
    neemBoeken();
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        // Each row gets a new form, because a selection that finds something disables the
        // selection button.
        open();
        QLineEdit* e = f->usertext(1);
        // A refused text leaves no amount to select, so the row ends here. The lines below
        // dereference g.bedrag and rely on this exit for rows without one.
        if (!TypBedrag(e, g, adm.ui)) {
            f.reset();
            continue;
        }
        EXPECT_EQ(e->text(), common::FormatBedrag(s, *g.bedrag));
        // The form opens with 2012 while the items are dated 2011, so the year has to be typed.
        typ(2, QStringLiteral("2011"));
        f->usercombo(0)->setCurrentIndex(2);
        f->usercombo(2)->setCurrentIndex(1);
        typ(3, QStringLiteral("Afboeking 2011"));
        klik(f->cmdExecute());
        // Exactly one invoice may be listed. That requires the table's amounts to differ from each
        // other and from the 25,00 and 25,01 that 1001 already has open in 2011.
        EXPECT_EQ(kolomTeksten(f->lvwData(), 4), QStringList{faktuurnr(g)});
        f.reset();
    }
}

TEST_F(WriteOffScreen, NothingQualifyingLeavesTheSelectionOpen)
{
    boekClaims();
    open();
    typ(1, QStringLiteral("30"));
    f->usercombo(0)->setCurrentIndex(2);
    f->usercombo(2)->setCurrentIndex(1);
    typ(3, QStringLiteral("Afboeking"));
    klik(f->cmdExecute());
    EXPECT_EQ(aantalRijen(f->lvwData()), 0);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("0,00"));
    // Unlike after a selection with rows, the button stays enabled, so the criteria can be changed
    // and tried again.
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdOpschonen()->isEnabled());
}

TEST_F(WriteOffScreen, TheWriteOffTestsTheFieldsAgainAndAFailureKeepsTheList)
{
    boekClaims();
    open();
    geselecteerd();
    const QString voor = dump();
    // The description is emptied after the list was filled, so the check made at selection time no
    // longer covers it; the write-off button has to check again before writing.
    f->usertext(3)->clear();
    adm.ui.expectMessage(NietAllesIngevoerdMelding);
    klik(f->cmdOpschonen());
    EXPECT_EQ(dump(), voor);
    f->usertext(3)->setText(QStringLiteral("Afboeking 2011"));

    int n = 0;
    // Lets two writes through and throws on the third, so the failure falls in the middle of the
    // work and the first two have to be undone as well.
    s.database().setWriteHook([&](const QString&) {
        if (++n == 3)
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module Schonen: 'cmdOpschonen_Click'"));
    klik(f->cmdOpschonen());
    // The hook refers to the local n, so it is removed before the test ends, and before the second
    // attempt, which has to succeed.
    s.database().setWriteHook({});
    EXPECT_EQ(dump(), voor);
    EXPECT_EQ(aantalRijen(f->lvwData()), 3);
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("Afboeking 2011"));
    EXPECT_TRUE(f->cmdOpschonen()->isEnabled());
    adm.ui.expectMessage(QStringLiteral("De openstaande contributies zijn afgeboekt: "));
    klik(f->cmdOpschonen());
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(aantalRijen(f->lvwData()), 0);
}

TEST_F(WriteOffScreen, TheBookingDateMustBeWholeButCloseNeedsNone)
{
    boekClaims();
    open();
    adm.ui.expectMessage(QStringLiteral("Incomplete datum ingegeven!"));
    typ(6, QString());
    // The mask 0xF0 keeps the icon part of the message flags and drops the button choice in the
    // low four bits.
    EXPECT_EQ(adm.ui.lastShown().flags & 0xF0, int(ui::vbCritical));
    adm.ui.expectMessage(QStringLiteral("Onjuiste datum ingegeven!"));
    // Day, month and year without separators: 30 February does not exist, so this is complete but
    // wrong, and gets a different message from the empty field.
    typ(6, QStringLiteral("30022012"));
    typ(6, QStringLiteral("01032012"));
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("1 mrt 2012"));

    // The focus is put in the date field first, so that clicking Close really leaves it while it
    // is empty. No message is announced to adm.ui for this step.
    f->usertext(6)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    f->usertext(6)->clear();
    klik(f->cmdClose());
    EXPECT_FALSE(f->isVisible());
}

// A row is printed on a page only while three lines still fit under it; the total takes the same test.
TEST_F(WriteOff, ALongWriteOffListBreaksWhereThreeLinesNoLongerFit)
{
    boek();
    {
        Administratie a(s);
        for (int i = 0; i < 80; ++i) {
            const QString nr = QString::number(3000 + i);
            a.relatie(nr, QStringLiteral("Lid %1").arg(i), {.saldo = euro(25), .relatiegroep = 3})
                .openstaandePost(nr, {.faktuurnr = QString::number(900 + i), .datum = QStringLiteral("20110201"),
                                      .bedrag = euro(25)});
        }
    }
    SchonenRapport r(s);
    // The report gets its selection directly, without the screen; it prints the rows it is given.
    r.selectie = selectie();
    ASSERT_EQ(r.selectie.regels.size(), 80u);
    p.SetupPrinterPage();
    p.Afdrukken(r, 1, 1, false);
    ASSERT_TRUE(laatste());
    const RecordingCanvas& c = laatsteRun();
    // With fewer than two pages there would be no page break, and the position test below would
    // prove nothing.
    ASSERT_GE(c.pages(), 2);
    const double h = c.TextHeight();
    int regels = 0;
    for (int blad = 1; blad <= c.pages(); ++blad) {
        int koppen = 0;
        for (const printing::DrawnItem& t : c.texts(blad)) {
            koppen += t.text == u"Op te schonen contributies";
            if (t.text.startsWith(u"Lid ")) {
                ++regels;
                // Measured from the top of the row: its own line and two more must end at or above
                // the page height. A row that ends exactly on the limit is still allowed.
                EXPECT_LE(t.y + 3 * h, p.PaginaHoogte) << blad;
            }
        }
        // The heading is repeated on each page, once; the counter starts again for every page.
        EXPECT_EQ(koppen, 1) << blad;
    }
    // Counted over all pages together, so a row lost or printed twice at a page break changes the
    // number.
    EXPECT_EQ(regels, 80);
}

} // namespace
} // namespace tv::test
