// The payment advice: which creditor items a run lists, the cells of its list, the screen's
// fields, the run, the recount and the check buttons, and both printed layouts.
#include "relations/BetaalFixture.h"

#include "common/Datum.h"
#include "relations/Betaaladvies.h"
#include "relations/BetaaladviesRapport.h"
#include "relations/frmBetaaladvies.h"
#include "support/Vensterkeuring.h"
#include "support/Uitgesteld.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace tv::test {

using namespace tv::relations;

// Fills an administration in which each creditor or item gives a run one reason to list it or pass
// it over, and checks the outcome at three levels. The first tests call the selection and cell
// functions directly through selectie and facturen. The derived screen fixture builds the form on
// the same data, starts runs with voerUit and ticks rows with vink, after which the recount sets
// the total and the buttons. The last tests print both layouts and compare the pages with stored
// ones. The form is built after the data, because it looks at the relations and the code list when
// it is made.
class PaymentAdvice : public BetaalTest {
protected:
    // Creditors of every kind a run must tell apart; the clock stands at 15 March 2012.
    void SetUp() override
    {
        // No term is given here, and the due dates noted below follow from 30 days: 1 February
        // 2012 plus 30 is 2 March, as that February has 29 days.
        relatie(1, "000100", "Bakker", Bank, "123456789");
        post("000100", "F-1", "20120201", euro(120));              // due 2 March
        post("000100", "F-2", "20120214", euro(50), euro(10));         // due today: 40,00 open
        post("000100", "F-3", "20120215", euro(70));               // due tomorrow
        post("000100", "F-4", "20120101", euro(-25));              // a credit note
        post("000100", "F-5", "20120101", euro(30), euro(30));         // paid
        post("000100", "F-6", "20120101", euro(40), euro(0), 1, true);   // exported before
        // A giro creditor without a bank account and with a term of 14 days, so G-1 of 10 January
        // is due on 24 January.
        relatie(1, "000200", "Berg/van der", Giro, {}, euro(80), "1234567", 14);
        post("000200", "G-1", "20120110", euro(1234.56), euro(0), 1, false, "1234 5678 9012 3456");
        relatie(1, "000300", "Nul", Bank, "987654321", Currency());
        post("000300", "N-1", "20120101", euro(10));               // a balance of 0: no rows
        // An account number of blanks only counts as none, so Z-1 stays out of the runs although
        // it is due.
        relatie(1, "000400", "Zonder rekening", Bank, "   ");
        post("000400", "Z-1", "20120101", euro(10));
        relatie(1, "000500", "Contant", Contant, "123456789");
        post("000500", "C-1", "20120101", euro(10));
        relatie(0, "000600", "Debiteur", Bank, "123456789");
        post("000600", "D-1", "20120101", euro(10), euro(0), 0);
        // The name comes first in the alphabet and the number last, which tells the two sort
        // orders apart. With a term of 10 days A-1 is due on 11 March.
        relatie(1, "100000", "Aalders", Bank, "123456789", euro(20), {}, 10);
        post("100000", "A-1", "20120301", euro(20));
    }
    Selectie selectie(BetaaladviesCriteria c)
    {
        // A test that names no methods gets bank and giro, so it needs to state only the criterion
        // it is about.
        if (c.betaalwijzen.empty())
            c.betaalwijzen = {Bank, Giro};
        Selectie sel;
        // Today is passed in as a fixed date, so the days overdue do not depend on the day the
        // test runs.
        SelecteerBetaaladvies(s.database(), c, QDate(2012, 3, 15), sel);
        return sel;
    }
    static QStringList facturen(const Selectie& sel)
    {
        QStringList l;
        for (const Selectiepost& p : sel.posten)
            l << p.faktuurnr;
        return l;
    }
};

namespace {

TEST_F(PaymentAdvice, ARunListsTheOpenDueItemsOfTheCreditorsOfTheChosenMethods)
{
    const Selectie vandaag = selectie({.vervaldatum = QStringLiteral("20120315")});
    EXPECT_EQ(facturen(vandaag), (QStringList{"A-1", "F-1", "F-2", "G-1"}));
    // 20 + 120 + 40 + 1234,56 = 1414,56: F-2 counts for the 40 still open, not for its invoice
    // amount of 50.
    EXPECT_EQ(vandaag.totaal, euro(1414.56));

    // No limit: every open item, whatever its due date; only the bank method: no giro item.
    EXPECT_EQ(facturen(selectie({.vervaldatum = {}})), (QStringList{"A-1", "F-1", "F-2", "F-3", "G-1"}));
    EXPECT_EQ(facturen(selectie({.betaalwijzen = {Bank}})), (QStringList{"A-1", "F-1", "F-2", "F-3"}));
    // No creditor in the fill pays by this method, and the result is an empty list.
    EXPECT_TRUE(facturen(selectie({.betaalwijzen = {Incasso}})).isEmpty());
    // By number the stored order of the numbers.
    EXPECT_EQ(facturen(selectie({.volgorde = Sorteervolgorde::Relatienummer, .vervaldatum = QStringLiteral("20120315")})),
              (QStringList{"F-1", "F-2", "G-1", "A-1"}));
}

TEST_F(PaymentAdvice, TheRangeComparesTheHeadOfTheStoredNameOrNumber)
{
    struct Geval {
        Sorteervolgorde volgorde;
        const char *van, *tot;
        QStringList facturen;
    };
    // Only as many characters as the bound has are compared, without regard to case, and both
    // bounds are included. With "0001" to "0002" the number 000200 belongs, since its head is
    // "0002"; compared whole it would sort after the bound and drop out.
    const std::vector<Geval> gevallen{
        {Sorteervolgorde::Alfabetisch, "b", "c", {"F-1", "F-2", "G-1"}}, // "Berg/van der" as stored
        {Sorteervolgorde::Alfabetisch, "BE", "be", {"G-1"}},
        {Sorteervolgorde::Alfabetisch, "v", "z", {}},                       // not by "van der Berg"
        {Sorteervolgorde::Relatienummer, "1", "1", {"A-1"}},                // "100000" begins with 1
        {Sorteervolgorde::Relatienummer, "0001", "0002", {"F-1", "F-2", "G-1"}},
        {Sorteervolgorde::Relatienummer, "1", "2", {"A-1"}},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(facturen(selectie({.volgorde = g.volgorde, .bereik = true, .van = g.van, .tot = g.tot,
                                     .vervaldatum = QStringLiteral("20120315")})),
                  g.facturen)
            << g.van << "-" << g.tot;
}

TEST_F(PaymentAdvice, EmptyFieldsReadAsNothingAndTheDueDateUsesFullYears)
{
    relatie(1, "000700", "Leeg", Bank, "123456789");
    // The empty fields are written with SQL after the helpers have stored the rows, to get a real
    // NULL rather than a zero.
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BetaalDagen = NULL WHERE relnr = '000700'"));
    post("000700", "L-1", "20120310", euro(10));
    post("000700", "L-2", "geen", euro(10)); // no date: no due date, passes every limit
    post("000700", "L-3", "20491215", euro(10));
    s.database().execute(QStringLiteral("UPDATE OpenstaandePosten SET bedragbetaald = NULL WHERE Faktuurnr = 'L-1'"));
    post("000700", "L-4", "20120101", euro(10));
    // An item without an amount has nothing open, so L-4 is missing from the list below although
    // its date is long past.
    s.database().execute(QStringLiteral("UPDATE OpenstaandePosten SET Faktuurbedrag = NULL WHERE Faktuurnr = 'L-4'"));

    // The same name as both bounds narrows the run to this one creditor.
    const Selectie sel = selectie({.betaalwijzen = {Bank}, .bereik = true, .van = QStringLiteral("leeg"),
                                   .tot = QStringLiteral("leeg"), .vervaldatum = QStringLiteral("20120315")});
    ASSERT_EQ(facturen(sel), (QStringList{"L-1", "L-2"}));
    EXPECT_EQ(sel.posten[0].vervaldatum, QStringLiteral("20120310")); // no term: due on its date
    // The days count from the due date to today: 10 to 15 March gives 5.
    EXPECT_EQ(sel.posten[0].dagen, 5);
    EXPECT_EQ(sel.posten[1].vervaldatum, QString());
    // No due date gives no number of days at all, which is not the same as 0, due today.
    EXPECT_EQ(sel.posten[1].dagen, std::nullopt);
    // The year is carried in four digits: 15 December 2049 plus 30 days is 14 January 2050.
    EXPECT_EQ(Vervaldatum(QStringLiteral("20491215"), 30), QStringLiteral("20500114"));
    // 2012 is a leap year, so 15 February plus 15 days passes the 29th and ends on 1 March.
    EXPECT_EQ(Vervaldatum(QStringLiteral("20120215"), 15), QStringLiteral("20120301"));
}

TEST_F(PaymentAdvice, TheCellsArePaddedButNeverCut)
{
    Selectiepost p{.rowid = 7, .relnr = "000100", .naam = "Bakker", .adres = "Kerkstraat 12", .plaats = "1234 AB EDE",
                   .rekening = "123456789", .faktuurnr = "ABCDEFGHIJKL", .faktuurdatum = "20120301",
                   .vervaldatum = "20120331", .bedrag = euro(12345678.90), .dagen = 14};
    common::RapportLijstModel m(s, SelectieKolommen(ClieopSoort::Betalingen));
    // The second row has short values, so the padding shows; the first has values as wide as their
    // column or wider.
    m.zet({SelectieRij(p), SelectieRij({.rowid = 8, .rekening = "1234567", .faktuurnr = "9", .faktuurdatum = "20120301",
                                        .vervaldatum = "20120331", .bedrag = euro(1234.56), .dagen = -1,
                                        .betalingskenmerk = QString()})});
    // The amount column is 10 wide and this amount takes 11 characters, so it sticks out whole. A
    // nine-digit account gets points, while the seven-digit one in the next row is only padded.
    EXPECT_EQ(rij(m, 0), (QStringList{"000100", "Bakker", "Kerkstraat 12", "1234 AB EDE", "12.34.56.789", "ABCDEFGHIJKL",
                                      "  1 mrt 2012", " 31 mrt 2012", "12345678,90", "  14", ""}));
    EXPECT_EQ(rij(m, 1).mid(4, 6), (QStringList{"     1234567", "           9", "  1 mrt 2012", " 31 mrt 2012",
                                                "   1234,56", "  -1"}));
    // The row's id is the rowid of the open item, which ties a line in the list to its record.
    EXPECT_EQ(m.rij(0).id, 7);
    // Only ticked rows count for the total. Nothing is ticked yet, so it is zero; with both ticked
    // it is 12345678,90 + 1234,56 = 12346913,46.
    EXPECT_EQ(SelectieTotaal(m), Currency());
    m.vink(common::RapportLijstModel::Vinken::Alle);
    EXPECT_EQ(SelectieTotaal(m), euro(12346913.46));
    // The collection list has no payment reference and pads its invoice numbers to 10.
    common::RapportLijstModel i(s, SelectieKolommen(ClieopSoort::Incasso));
    i.zet({SelectieRij({.faktuurnr = "9"})});
    EXPECT_EQ(i.columnCount(), 10);
    EXPECT_EQ(i.tekst(0, SKolFaktuurnr), QStringLiteral("         9"));

    // The export takes the stored values and not the cells: the account comes without points and
    // the number without padding.
    const ClieopPost e = ExportPost(p);
    EXPECT_EQ(e.faktuurnr, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(e.bedrag, euro(12345678.90));
    EXPECT_EQ(e.rekening, QStringLiteral("123456789"));
    EXPECT_EQ(e.rowid, 7);
}

TEST(PaymentAdviceButtons, ARecountEnablesByTheSelectionTotalUnlessLocked)
{
    // Exporting needs a total above zero. Printing is also possible with a negative total, and
    // with a zero total when the count is not 0.
    EXPECT_EQ(BetaaladviesKnoppen(euro(0.01), 1, false)->exporteren, true);
    EXPECT_EQ(BetaaladviesKnoppen(euro(-0.01), 1, false)->printen, true);
    EXPECT_EQ(BetaaladviesKnoppen({}, 3, false)->printen, true);
    EXPECT_EQ(BetaaladviesKnoppen({}, 3, false)->exporteren, false);
    EXPECT_EQ(BetaaladviesKnoppen({}, 0, false)->printen, false);
    // A locked form gets no answer at all instead of two times false, so the caller has nothing to
    // apply and leaves the buttons as they are.
    EXPECT_FALSE(BetaaladviesKnoppen(euro(0.01), 1, true));
}

// ---- the screen

class PaymentAdviceScreen : public PaymentAdvice {
protected:
    void SetUp() override
    {
        // The relations must be there before the form is built; built without them, it disables
        // its fields.
        PaymentAdvice::SetUp();
        f = std::make_unique<frmBetaaladvies>(s);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void TearDown() override
    {
        // The form works on the session s, so it goes before the base class clears up.
        f.reset();
        PaymentAdvice::TearDown();
    }
    // A run in the chosen order over the bank and giro creditors.
    void voerUit(int volgorde = 0, std::initializer_list<const char*> methoden = {"Bank", "Giro"})
    {
        f->Usercombo0->setCurrentIndex(volgorde);
        // The order and the methods are set anew for each run, so nothing chosen earlier in a test
        // leaks into it. Order 0 is alphabetical, order 1 by number.
        kiesMethoden(f->lstBetaalwijzen, methoden);
        klik(f->cmdExecute);
    }
    void vink(int r)
    {
        // The tick is turned over in the model and the events are then handled, so that work
        // queued by the change is done before the test reads the total.
        f->lijst->zetAangevinkt(r, !f->lijst->aangevinkt(r));
        QApplication::processEvents();
    }
    std::unique_ptr<frmBetaaladvies> f;
};

TEST_F(PaymentAdviceScreen, TheFormOpensWithTodayAsTheLimitAndNothingToPrintOrExport)
{
    EXPECT_EQ(f->Usertext[2]->text(), QStringLiteral("15 mrt 2012"));
    // The run waits for a sort order, and none is chosen when the form opens.
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    EXPECT_FALSE(f->cmdExport->isEnabled());
    // The export says the file it makes by default, and the old one beside it.
    EXPECT_EQ(f->cmdExport->text(), QStringLiteral("E&xporteren naar SEPA / ClieOp 03"));
    EXPECT_TRUE(f->Usertext[0]->isReadOnly());
    EXPECT_EQ(f->Usercombo0->currentIndex(), -1);
    QStringList methoden;
    for (int i = 0; i < f->lstBetaalwijzen->count(); ++i)
        methoden << f->lstBetaalwijzen->item(i)->text();
    EXPECT_EQ(methoden, (QStringList{"Bank", "Automatische incasso", "Giro", "kwartaal-INCASSO", "Contant"}));
    // Each entry carries the code of its method, so a run need not rely on the place or the text
    // of the entry.
    EXPECT_EQ(f->lstBetaalwijzen->item(2)->data(Qt::UserRole).toInt(), Giro);
    EXPECT_EQ(f->lijst->columnCount(), 11);
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();

    // Choosing the order enables the run; the range then takes what the order needs.
    f->Usercombo0->setCurrentIndex(1);
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    f->OverzichtCheck0->setChecked(true);
    EXPECT_FALSE(f->Usertext[0]->isReadOnly());
    f->Usertext[0]->setFocus();
    // Sorted by number, the range takes digits and no more than six: the "a" is skipped and "789"
    // no longer fits.
    QTest::keyClicks(f->Usertext[0], QStringLiteral("12a3456789"));
    EXPECT_EQ(f->Usertext[0]->text(), QStringLiteral("123456"));
    // Switching the range off also empties its bounds, so an old bound cannot come back unseen.
    f->OverzichtCheck0->setChecked(false);
    EXPECT_EQ(f->Usertext[0]->text(), QString());
}

TEST_F(PaymentAdviceScreen, WithoutRelationsNothingCanStartARun)
{
    s.database().execute(QStringLiteral("DELETE FROM RelatieGegevens"));
    // A second form is needed, since the one from SetUp was built while there were relations.
    frmBetaaladvies leeg(s);
    EXPECT_FALSE(leeg.Usercombo0->isEnabled());
    EXPECT_FALSE(leeg.Usertext[2]->isEnabled());
    EXPECT_FALSE(leeg.OverzichtCheck0->isEnabled());
    EXPECT_FALSE(leeg.cmdExecute->isEnabled());
    EXPECT_FALSE(leeg.cmdPrinten->isEnabled());
}

TEST_F(PaymentAdviceScreen, WithoutTheCodeListTheMethodsAreGreyAndTheFileIsNotMade)
{
    const QString pad = CodeLijstPad(s, QStringLiteral("betkd.dat"));
    QFile::remove(pad);
    frmBetaaladvies zonder(s);
    EXPECT_EQ(zonder.lstBetaalwijzen->count(), 0);
    EXPECT_FALSE(zonder.lstBetaalwijzen->isEnabled());
    // Building the form only reads the code list; a missing file stays missing.
    EXPECT_FALSE(QFile::exists(pad));
    // With an order chosen, the missing methods are the only thing left for the run to complain
    // about.
    zonder.Usercombo0->setCurrentIndex(0);
    // Nothing to choose from: the message says where the methods are filled, not to choose one.
    adm.ui.expectMessage(LegeCodeLijstTekst(QStringLiteral("Betaalwijzen")));
    klik(zonder.cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    EXPECT_EQ(zonder.lstBetaalwijzen->toolTip(), LegeCodeLijstTekst(QStringLiteral("Betaalwijzen")));
    // Entries that are not ticked are not in use: the list stays empty and says so alike.
    SchrijfCodeLijst(pad, {{0, QStringLiteral("Bank")}, {0, QStringLiteral("Giro")}});
    frmBetaaladvies ongevinkt(s);
    EXPECT_EQ(ongevinkt.lstBetaalwijzen->count(), 0);
    EXPECT_EQ(ongevinkt.lstBetaalwijzen->toolTip(), LegeCodeLijstTekst(QStringLiteral("Betaalwijzen")));
}

TEST_F(PaymentAdviceScreen, TheDueDateFieldEditsDigitsAndRefusesAWrongDate)
{
    f->Usertext[2]->setFocus();
    // With the focus the field shows bare digits, day first, and on leaving it turns back into a
    // readable date.
    EXPECT_EQ(f->Usertext[2]->text(), QStringLiteral("15032012"));
    f->Usertext[2]->clear();
    // The x is not taken, which leaves 31 February: complete, but no date.
    QTest::keyClicks(f->Usertext[2], QStringLiteral("3102x2012"));
    EXPECT_EQ(f->Usertext[2]->text(), QStringLiteral("31022012"));
    // Leaving the field starts the check, so the message must be expected before the focus moves.
    adm.ui.expectMessage(OnjuisteDatumMelding);
    f->Usertext[0]->setFocus(); // read-only, but it takes the focus
    QApplication::processEvents();
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_EQ(f->Usertext[2]->text(), QString());
    // The focus returns to the refused field by way of the event loop, so the test waits for it
    // instead of looking once.
    EXPECT_EVENTUALLY(f->Usertext[2]->hasFocus());
    QTest::keyClicks(f->Usertext[2], QStringLiteral("01032012"));
    f->Usercombo0->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->Usertext[2]->text(), QStringLiteral("1 mrt 2012"));
    voerUit();
    // G-1 was due on 24 January. F-1, due on 2 March, misses this limit by one day.
    EXPECT_EQ(kolom(f->lijstView, SKolFaktuurnr), QStringList{"G-1"}); // due on or before 1 March
    // An empty field means no limit, so F-3, not due until 16 March, is listed as the fifth item.
    f->Usertext[2]->clear();
    voerUit();
    EXPECT_EQ(f->lijst->aantal(), 5);
}

TEST_F(PaymentAdviceScreen, ARunListsTotalsAndTheRecountFollowsEveryCheck)
{
    adm.ui.expectMessage(GeenSorteervolgordeMelding);
    kiesMethoden(f->lstBetaalwijzen, {"Bank"});
    // Without an order the button is disabled. It is enabled by force here to reach the check that
    // the run makes itself.
    f->cmdExecute->setEnabled(true);
    klik(f->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);

    voerUit();
    EXPECT_EQ(kolom(f->lijstView, SKolFaktuurnr), (QStringList{"A-1", "F-1", "F-2", "G-1"}));
    EXPECT_EQ(f->Usertext4->text(), QStringLiteral("1.414,56"));
    EXPECT_EQ(f->Usertext5->text(), QString()); // no recount yet
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    EXPECT_FALSE(f->cmdExport->isEnabled());
    EXPECT_EQ(f->lijst->tekst(3, SKolKenmerk), QStringLiteral("1234 5678 9012 3456"));
    EXPECT_EQ(f->lijst->tekst(3, SKolNaam), QStringLiteral("van der Berg"));
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();

    // Nothing is ticked, so the recount gives 0,00 where the field was empty before; printing
    // remains possible because the list has rows.
    klikLijstRij(f->lijstView, 1); // a click on a row recounts
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    vink(1);
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("120,00"));
    EXPECT_TRUE(f->cmdExport->isEnabled());
    // The space bar toggles the current row's box and recounts at once.
    f->lijstView->setFocus();
    f->lijstView->setCurrentIndex(f->lijst->index(3, 2));
    QTest::keyClick(f->lijstView, Qt::Key_Space);
    EXPECT_TRUE(f->lijst->aangevinkt(3));
    // 120,00 + 1.234,56 = 1.354,56.
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("1.354,56"));
    klik(f->cmdInvert);
    // The ticks are now on A-1 and F-2: 20,00 + 40,00 = 60,00, which equals 1.414,56 - 1.354,56.
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("60,00")); // the grand total minus the earlier one
    EXPECT_TRUE(f->lijst->aangevinkt(0));
    EXPECT_FALSE(f->lijst->aangevinkt(1));
    klik(f->cmdNone);
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(f->cmdExport->isEnabled());
    klik(f->cmdAll);
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("1.414,56"));
    EXPECT_TRUE(f->cmdExport->isEnabled());

    // A new run empties the selection and disables the export until the next recount.
    voerUit(0, {"Bank"});
    EXPECT_EQ(f->lijst->aantal(), 3);
    EXPECT_EQ(f->Usertext5->text(), QString());
    EXPECT_FALSE(f->cmdExport->isEnabled());
    EXPECT_TRUE(f->aangevinktePosten().empty());

    // A run that lists nothing: both totals empty, print enabled.
    relatie(1, "000800", "Niemand", Incasso, "123456789");
    voerUit(0, {"Automatische incasso"});
    EXPECT_EQ(f->lijst->aantal(), 0);
    EXPECT_EQ(f->Usertext4->text(), QString());
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
}

TEST_F(PaymentAdviceScreen, TheTickedItemsGoOutInTheListsOrderWithTheirStoredValues)
{
    voerUit();
    // By amount the order is 1234,56, 120, 40, 20; F-2 takes its place by the open 40.
    f->lijst->kopKlik(SKolBedrag); // the first click sorts descending
    EXPECT_EQ(kolom(f->lijstView, SKolFaktuurnr), (QStringList{"G-1", "F-1", "F-2", "A-1"}));
    f->lijst->kopKlik(SKolFaktuurdatum); // the other way round, dates by their stored value
    // Sorted as displayed, "1 feb" would come before "10 jan"; the stored yyyymmdd values give the
    // order of the calendar.
    EXPECT_EQ(kolom(f->lijstView, SKolFaktuurdatum),
              (QStringList{"10 jan 2012", "1 feb 2012", "14 feb 2012", "1 mrt 2012"}));
    // The ticks are set from bottom to top, so an answer in the order of ticking would put F-1
    // first and fail.
    vink(1);
    vink(0);
    const std::vector<Selectiepost> uit = f->aangevinktePosten(); // in the list's order, not the run's
    ASSERT_EQ(uit.size(), 2u);
    EXPECT_EQ(uit[0].faktuurnr, QStringLiteral("G-1"));
    EXPECT_EQ(uit[1].faktuurnr, QStringLiteral("F-1"));
    EXPECT_EQ(uit[0].rowid, rowid(QStringLiteral("G-1")));
    EXPECT_EQ(uit[0].betalingskenmerk, QStringLiteral("1234 5678 9012 3456"));
    EXPECT_EQ(f->selectieTotaalTekst(), QStringLiteral("1.354,56"));
}

TEST_F(PaymentAdviceScreen, ALockedFormOnlyRecountsItsTicks)
{
    voerUit();
    vink(0);
    // Locking comes after a run and one tick, so there are rows, a total and enabled buttons for
    // it to act on.
    f->LockClieop();
    for (QWidget* w : std::initializer_list<QWidget*>{f->cmdExport, f->cmdExecute, f->cmdPrinten, f->cmdAll, f->cmdInvert,
                                                      f->cmdNone, f->Usercombo0, f->Usertext[0], f->Usertext[1],
                                                      f->Usertext[2], f->OverzichtCheck0})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->lijstView->isEnabled());
    EXPECT_TRUE(f->lstBetaalwijzen->isEnabled());
    vink(1);
    // A-1 and F-1 make 20 + 120 = 140. The recount still works, but a positive total no longer
    // switches export or print on.
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("140,00"));
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    EXPECT_FALSE(f->cmdExport->isEnabled());
}

TEST_F(PaymentAdviceScreen, ARunThatCannotReadEndsWithTheBusyMessageAndCanBeRunAgain)
{
    voerUit();
    ASSERT_EQ(f->lijst->aantal(), 4);
    // Another computer holds the administration: the reading fails at once.
    auto ander = db::Database::open(s.database().path());
    // The second connection keeps its exclusive lock until the ROLLBACK below, so the reading in
    // between cannot get through.
    ander->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    // A short waiting time lets the locked read give up quickly and keeps the test from hanging on
    // it.
    s.database().setBusyTimeout(50);
    adm.ui.expectMessage(QStringLiteral("De administratie wordt op dit moment op een andere computer bijgewerkt."));
    klik(f->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_FALSE(f->Bezig());
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    // The rows and the total of the earlier run are gone, so a failed run does not leave old
    // figures that look like its result.
    EXPECT_EQ(f->lijst->aantal(), 0);
    EXPECT_EQ(f->Usertext4->text(), QString());
    ander->execute(QStringLiteral("ROLLBACK"));
    klik(f->cmdExecute);
    // Once the lock is gone the same button lists all four items again, without a new form or new
    // choices.
    EXPECT_EQ(f->lijst->aantal(), 4);
}

// ---- the printed advice

TEST_F(PaymentAdviceScreen, TheAdvicePrintsEveryRowWithASubtotalPerCreditor)
{
    voerUit();
    // Two of the four rows are ticked, to show that the first layout prints the others too.
    vink(1);
    vink(2);
    // The print dialog is replaced before the click by a function that answers with layout 1 and
    // three copies and notes the layouts and the key it was offered.
    p.toonAfdrukbeheer = drukViaDialoog(1, QStringLiteral("3"));
    klik(f->cmdPrinten);
    EXPECT_EQ(dialoogLayouts, (QStringList{"Betaaloverzicht crediteuren", "Geselecteerde posten"}));
    EXPECT_EQ(dialoogSleutel, QStringLiteral("relatiebetalingen"));
    ASSERT_TRUE(laatste());
    ASSERT_FALSE(catalog.geopend.empty());
    EXPECT_EQ(catalog.laatstGeopend().kopieen, 3); // one document, three copies on the printer
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("betaaladvies_1_alle_posten")));
}

TEST_F(PaymentAdviceScreen, TheSelectedLayoutPrintsTheTickedRowsAcrossPages)
{
    // The numbers get two digits, M-00 to M-39, so that their text order is also their numeric
    // order. The amounts run from 10,00 to 10,39, so a row in the wrong place shows up in the
    // printed page.
    for (int i = 0; i < 40; ++i)
        post("000100", QStringLiteral("M-%1").arg(i, 2, 10, QChar(u'0')), "20120201", euro(10 + i / 100.0));
    // The paper height is set before the page is set up, so that the rows need more than one page.
    catalog.a4.hoogte = 6000;
    voerUit();
    klik(f->cmdAll);
    // After ticking everything, this takes the tick off the first row, A-1, which the second
    // layout must then leave out.
    vink(0);
    // The dialog is passed over here, so the test sets up the page itself before it calls the
    // printing directly.
    p.SetupPrinterPage();
    f->Afdrukken(2, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_GE(laatsteRun().pages(), 2);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("betaaladvies_2_geselecteerd")));
}

} // namespace
} // namespace tv::test
