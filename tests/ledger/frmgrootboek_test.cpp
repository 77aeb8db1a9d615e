// The chart-of-accounts screen driven through its real widgets.
#include "ledger/LedgerFixture.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"
#include "ledger/LijstKlik.h"
#include "../printing/PrintTestSupport.h"

#include "common/Schermregels.h"
#include "ledger/frmGrootboek.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "printing/frmPrintManager.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::printing;
using namespace tv::ledger;

namespace tv::test {
namespace {

using namespace tv::ui;

// Drives the chart-of-accounts screen on the session s from LedgerTest. A test first fills the
// tables and the session settings and then calls open(), since the screen reads them while it
// loads. After that it works through the list, the search box and the panel, and compares the
// stored row in RekeningSchema. The screen is held by pointer so that this order is possible and
// so that it can be destroyed before the session.
class ChartScreen : public LedgerTest {
protected:
    std::unique_ptr<frmGrootboek> f;

    // An ASSERT in here ends this helper and not the test that called it: after a failed Laden()
    // the test goes on with a window that was never shown. Waiting for the window to be active
    // matters to the tests that check focus and shortcuts.
    void open()
    {
        // On a second call within one test the new screen is built before the old one is
        // destroyed, as the assignment comes last.
        f = std::make_unique<frmGrootboek>(s);
        ASSERT_TRUE(f->Laden());
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The screen works on the session, so it has to go before the base class takes its own
        // things down.
        f.reset();
        LedgerTest::TearDown();
    }
    // The account numbers in the order in which the list shows them, so one comparison covers both
    // content and sorting.
    QStringList lijst() const
    {
        return kolomTeksten(f->lvwRekening);
    }
    // Gives an empty text when no row is selected. The current row by itself is not enough, since
    // a list can have one without a selection.
    QString geselecteerd() const
    {
        return rijGeselecteerd(f->lvwRekening) ? cel(f->lvwRekening, huidigeRij(f->lvwRekening)) : QString();
    }
    void kies(const QString& nr) { klikRijMet(f->lvwRekening, nr); }
    void klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // With verlaten set to false the focus stays in the field, so its check on leaving has not run
    // yet when the next step begins.
    void typ(QLineEdit* veld, const QString& tekst, bool verlaten = true) { typVeld(veld, tekst, verlaten); }
    void toevoegen()
    {
        klik(f->cmdAdd);
        ASSERT_TRUE(f->UserText[0]->hasFocus());
    }
    // A column name cannot be a bound parameter, so it is put into the text of the query, while
    // the account number is bound. For an account that does not exist the value is null, which the
    // tests on deleting rely on.
    db::Value veld(const QString& nr, const QString& naam)
    {
        return waarde(QStringLiteral("SELECT %1 FROM RekeningSchema WHERE GrootboekReknr = ?").arg(naam), {nr});
    }
};

TEST_F(ChartScreen, WithoutSettingsTheSettingsScreenOpens)
{
    int geopend = 0;
    // Counts the calls in place of opening the settings screen.
    s.openers["frmUsergegevens"] = [&](Session&, QWidget*) { ++geopend; };
    adm.ui.expectMessage("De bedrijfsgegevens zijn voor deze administratie (nog) niet ingevuld,\r\nvoordat u met "
                         "Tresvana verder kunt werken dient u dit eerst te doen.");
    // Built here and not through open(), which demands that Laden() succeeds. Without settings it
    // has to return false, after the message and the call of the opener.
    frmGrootboek scherm(s);
    EXPECT_FALSE(scherm.Laden());
    EXPECT_EQ(geopend, 1);
    EXPECT_EQ(adm.ui.lastShown().flags, vbCritical);
}

TEST_F(ChartScreen, TheListSearchesAndSorts)
{
    standaardSchema();
    Administratie(s).rekening(QStringLiteral("01**"), QStringLiteral("Subtotaal activa"), kaart(-1, -1, -1));
    open();
    EXPECT_EQ(lijst(), QStringList({"0100", "0200", "8000"}));
    EXPECT_TRUE(f->cmdPrintVoorbeeld->isEnabled());

    // Digits search the account numbers from their start, letters the descriptions without regard
    // to case: "01" finds 0100 and "ORG" finds Orgel.
    QTest::keyClicks(f->ZoekText, "01");
    EXPECT_EQ(geselecteerd(), "0100");
    f->ZoekText->clear();
    QTest::keyClicks(f->ZoekText, "0"); // value 0: a description search
    EXPECT_EQ(geselecteerd(), "");
    f->ZoekText->clear();
    QTest::keyClicks(f->ZoekText, "ORG");
    EXPECT_EQ(geselecteerd(), "0200");
    f->ZoekText->clear();
    QTest::keyClicks(f->ZoekText, "huur");
    EXPECT_EQ(geselecteerd(), "");

    f->ZoekText->clear();
    QTest::keyClicks(f->ZoekText, "*");
    // The star swaps the list for the subtotal lines, which are otherwise left out; emptying the
    // search box brings the ordinary accounts back.
    EXPECT_EQ(lijst(), QStringList({"01**"}));
    f->ZoekText->clear();
    EXPECT_EQ(lijst(), QStringList({"0100", "0200", "8000"}));

    // A header click sorts ascending, the next descending, and refills keep it.
    klikLijstKop(f->lvwRekening, 1);
    // In order of description: Collecte zondag (8000), Kerkgebouw (0100), Orgel (0200).
    EXPECT_EQ(lijst(), QStringList({"8000", "0100", "0200"}));
    klikLijstKop(f->lvwRekening, 1);
    EXPECT_EQ(lijst(), QStringList({"0200", "0100", "8000"}));
    f->FillRekeningList();
    EXPECT_EQ(lijst(), QStringList({"0200", "0100", "8000"}));
}

TEST_F(ChartScreen, AHeadClickSortsTheDescriptionsWithoutRegardToCase)
{
    Administratie a(s);
    a.instellingen().hoofdverdichting(1, QStringLiteral("Vaste activa")).subverdichting(12, QStringLiteral("Gebouwen"), 1);
    const std::vector<std::pair<QString, QString>> rekeningen{
        {"0100", "bank"}, {"0200", "Zending"}, {"0300", "Algemeen"}, {"0400", "collecte"}};
    for (const auto& [nr, oms] : rekeningen)
        a.rekening(nr, oms, kaart());
    open();
    klikLijstKop(f->lvwRekening, 1);
    // A plain comparison of characters would put the capitals first: Algemeen, Zending, bank,
    // collecte.
    EXPECT_EQ(kolomTeksten(f->lvwRekening, 1), QStringList({"Algemeen", "bank", "collecte", "Zending"}));
    klikLijstKop(f->lvwRekening, 1);
    EXPECT_EQ(kolomTeksten(f->lvwRekening, 1), QStringList({"Zending", "collecte", "bank", "Algemeen"}));
}

TEST_F(ChartScreen, EnterOrArrowDownInTheSearchBoxOpensTheAccountFound)
{
    standaardSchema();
    open();
    for (const Qt::Key toets : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}) {
        SCOPED_TRACE(int(toets));
        f->ZoekText->setFocus();
        f->ZoekText->clear();
        QTest::keyClicks(f->ZoekText, "huur"); // nothing found: the key stays in the search box
        QTest::keyPress(f->ZoekText, toets);
        // The release goes to whichever widget has the focus by then, as with a real keyboard. If
        // the press has moved the focus to the list, the list receives the release and must not
        // act on it.
        QTest::keyRelease(QApplication::focusWidget(), toets);
        EXPECT_TRUE(f->ZoekText->hasFocus());
        EXPECT_EQ(f->UserText[0]->text(), "");

        f->ZoekText->clear();
        QTest::keyClicks(f->ZoekText, "ORG");
        QTest::keyPress(f->ZoekText, toets);
        QTest::keyRelease(QApplication::focusWidget(), toets);
        EXPECT_TRUE(f->lvwRekening->hasFocus());
        EXPECT_EQ(geselecteerd(), "0200"); // the key did not move on past the entry found
        EXPECT_EQ(f->UserText[0]->text(), "0200");
        // Puts the panel back at rest, so that the next key starts from an empty number field.
        klik(f->cmdAnnuleren);
    }
}

TEST_F(ChartScreen, NoSubtotalLines)
{
    standaardSchema();
    open();
    adm.ui.expectMessage("Er zijn geen subtotaalvelden aangetroffen om weer te geven!");
    QTest::keyClicks(f->ZoekText, "*");
    // The star is wiped after the message and the list keeps the ordinary accounts, so the user is
    // not left with an empty list.
    EXPECT_EQ(f->ZoekText->text(), "");
    EXPECT_EQ(lijst(), QStringList({"0100", "0200", "8000"}));
}

TEST_F(ChartScreen, AnEmptyChart)
{
    // The settings alone: Laden() needs them to succeed, but there are no groupings and no
    // accounts.
    Administratie(s).instellingen();
    open();
    EXPECT_EQ(aantalRijen(f->lvwRekening), 0);
    EXPECT_FALSE(f->ZoekText->isEnabled());
    EXPECT_FALSE(f->cmdPrintVoorbeeld->isEnabled());
    // Without groupings an account cannot be added.
    adm.ui.expectMessage("U dient eerst de hoofd- en subverdichtingen aan te maken");
    klik(f->cmdAdd);
    EXPECT_FALSE(f->UserText[0]->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
}

TEST_F(ChartScreen, NumberFormsOnLeaving)
{
    standaardSchema();
    Administratie(s).rekening(QStringLiteral("02**"), QStringLiteral("Subtotaal"), kaart(-1, -1, -1));
    open();
    toevoegen();
    // The letter is dropped, and on leaving the remaining "12" is filled up with zeros in front to
    // four positions.
    QTest::keyClicks(f->UserText[0], "1a2");
    QTest::keyClick(f->UserText[0], Qt::Key_Tab);
    EXPECT_EQ(f->UserText[0]->text(), "0012");
    EXPECT_TRUE(f->blnRekeningnrGeldig);

    typ(f->UserText[0], "3*");
    // A number with a star is filled up with stars at the end and becomes a subtotal line. Such a
    // line has no kind, grouping or VAT code, so the lists are emptied and disabled.
    EXPECT_EQ(f->UserText[0]->text(), "3***");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f->UserCombo[i]->isEnabled());
        EXPECT_EQ(f->UserCombo[i]->currentIndex(), -1);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(f->Check[i]->isEnabled());

    // An existing number, a subtotal line too, sends the panel back to rest.
    klik(f->cmdAnnuleren);
    toevoegen();
    adm.ui.expectMessage("Dit rekeningnummer is al ingevoerd...opnieuw s.v.p.");
    // "02*" is first completed to "02**", and that number is already in the chart.
    typ(f->UserText[0], "02*");
    EXPECT_EQ(f->UserText[0]->text(), "");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
}

TEST_F(ChartScreen, ThePknCodeOnLeaving)
{
    standaardSchema();
    open();
    toevoegen();
    typ(f->UserText[7], "1234");
    // Four digits get a point after the second. Any other length, such as the three digits below,
    // is refused and the field is emptied.
    EXPECT_EQ(f->UserText[7]->text(), "12.34");
    adm.ui.expectMessage("De lengte van de interne PKN code dient uit 4 posities te bestaan!...opnieuw s.v.p.");
    typ(f->UserText[7], "123");
    EXPECT_EQ(f->UserText[7]->text(), "");
}

TEST_F(ChartScreen, AddingAndSaving)
{
    standaardSchema();
    open();
    toevoegen();
    // A new account starts with this option and with the date of the day already filled in; they
    // are stored as "X" and "20120315" further down.
    EXPECT_TRUE(f->BoekingsTeken[2]->isChecked());
    EXPECT_EQ(f->UserText[5]->text(), "15 mrt 2012");
    typ(f->UserText[0], "4010");
    typ(f->UserText[1], "Huur kerkzaal");
    // The checks of the save in their order.
    adm.ui.expectMessage("De soort rekening is een verplicht veld...");
    // The kind of account is asked for before the grouping. A refused save leaves the panel as it
    // is, so each round supplies the next item until the save goes through.
    klik(f->cmdSave);
    f->UserCombo[0]->setCurrentIndex(0);
    EXPECT_TRUE(f->PresentatieOption[2]->isChecked());
    // Choosing the kind set option 2 by itself. The test picks another one, so that the stored "C"
    // comes from this choice and not from the preset.
    f->PresentatieOption[1]->setChecked(true);
    adm.ui.expectMessage("De sub/hoofdverdichting is een verplicht veld...");
    klik(f->cmdSave);
    // Looks the sub grouping up by its number, 12, and not by its place in the list. The main
    // grouping is not chosen by hand: it follows from the sub grouping.
    f->UserCombo[1]->setCurrentIndex(f->UserCombo[1]->findData(12));
    EXPECT_EQ(f->UserText[6]->text(), "Vaste activa");
    klik(f->cmdSave);
    EXPECT_EQ(veld("4010", "Omschrijving").toString(), "Huur kerkzaal");
    EXPECT_EQ(veld("4010", "DCpresentatie").toString(), "C");
    EXPECT_EQ(veld("4010", "BoekingsTeken").toString(), "X");
    EXPECT_EQ(veld("4010", "MutatieDatum").toString(), "20120315");
    // Three parts joined with leading zeros: 001 for the main grouping, 012 for the sub grouping
    // and 00004010 for the account.
    EXPECT_EQ(veld("4010", "HoofdSubReknr").toString(), "00101200004010");
    EXPECT_TRUE(veld("4010", "BeginsaldoDebet").toCurrency().isZero());
    EXPECT_EQ(lijst(), QStringList({"0100", "0200", "4010", "8000"}));
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_TRUE(f->ZoekText->hasFocus());
}

TEST_F(ChartScreen, TheSaveShortcutChecksTheNumberFirst)
{
    standaardSchema();
    open();
    toevoegen();
    // The description comes first, so that the number field is the one with the focus when the
    // shortcut is pressed. "100" stands for 0100, which exists.
    typ(f->UserText[1], "Dubbel", false);
    typ(f->UserText[0], "100", false);
    // Alt+O clicks "&Opslaan" while the number field still has the focus: its leave check runs first.
    adm.ui.expectMessage("Dit rekeningnummer is al ingevoerd...opnieuw s.v.p.");
    QTest::keyClick(f->UserText[0], Qt::Key_O, Qt::AltModifier);
    // A shortcut presses its button and clicks it when the short animation ends.
    EXPECT_TRUE(f->cmdSave->isDown());
    // Waits until the button has come up again, so that its click has been dealt with before the
    // results are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->cmdSave->isDown(); }));
    // One message in all: after the number is refused, the save adds no complaint of its own about
    // the kind or the grouping.
    EXPECT_EQ(adm.ui.shown().size(), 1u);
    EXPECT_EQ(veld("0100", "Omschrijving").toString(), "Kerkgebouw");
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

TEST_F(ChartScreen, ChangingKeepsBalancesAndSelectsTheSameAccount)
{
    standaardSchema();
    // Gives the account an opening balance and an empty date, so that a save that rewrote either
    // of them would show.
    sql("UPDATE RekeningSchema SET BeginsaldoDebet = ?, MutatieDatum = '' WHERE GrootboekReknr = '0200'",
        {Currency::fromUnits(500)});
    open();
    kies("0200");
    // The number of an existing account is fixed; it is the key by which the changed row is found
    // again.
    EXPECT_TRUE(f->UserText[0]->isReadOnly());
    EXPECT_EQ(f->UserText[1]->text(), "Orgel");
    typ(f->UserText[1], "Aaa orgel");
    // The list sorted by description: the changed account moves, and stays the selected one.
    klikLijstKop(f->lvwRekening, 1);
    klik(f->cmdSave);
    EXPECT_EQ(veld("0200", "Omschrijving").toString(), "Aaa orgel");
    EXPECT_EQ(veld("0200", "BeginsaldoDebet").toCurrency(), Currency::fromUnits(500));
    EXPECT_EQ(veld("0200", "MutatieDatum").toString(), ""); // not made today by a change
    // "Aaa orgel" now comes first in the list sorted by description. The selection follows the
    // account and does not stay at the old row.
    EXPECT_EQ(lijst().first(), "0200");
    EXPECT_EQ(geselecteerd(), "0200");
}

TEST_F(ChartScreen, TheAccountShown)
{
    standaardSchema();
    // An opening balance of 50 debit against 1700 credit makes 1700 - 50 = 1.650,00 on the credit
    // side. The liquidity flag is stored as well, to show that the screen does not take it over
    // for this kind of account.
    sql("UPDATE RekeningSchema SET BeginsaldoDebet = ?, MutatieCumCredit = ?, LiquiditeitsRekening = 1, "
        "SubAdmin = 1 WHERE GrootboekReknr = '8000'",
        {Currency::fromUnits(50), Currency::fromUnits(1700)});
    sql("UPDATE RekeningSchema SET Subverdichting = 99 WHERE GrootboekReknr = '0200'");
    // The two rows of 2012 add up to -1.000,00 over both cost centres; the row of 2011 must not be
    // counted.
    sql("INSERT INTO Budget (Budgetjaar, GrootboekReknr, Kostenplaats, TotaalBudget, BudgetIndex) "
        "VALUES ('2012', '8000', 1, ?, 'a'), ('2012', '8000', 2, ?, 'b'), ('2011', '8000', 1, ?, 'c')",
        {Currency::fromUnits(-600), Currency::fromUnits(-400), Currency::fromUnits(-5)});
    open();
    kies("8000");
    EXPECT_EQ(f->UserText[4]->text(), "1.650,00");
    EXPECT_EQ(f->DCLabel->text(), "cr.");
    EXPECT_EQ(f->UserText[2]->text(), "-1.000,00");
    // The mutations as a percentage of the budget: 1700 on 1000 is 170,00.
    EXPECT_EQ(f->UserText[3]->text(), "170,00");
    EXPECT_EQ(f->UserText[6]->text(), "Baten");
    // A profit-and-loss account: liquidity off and disabled; its sub-administration as stored,
    // the boxes this administration cannot use off and disabled.
    for (int i : {4, 7, 8}) {
        EXPECT_FALSE(f->Check[i]->isChecked()) << i;
        EXPECT_FALSE(f->Check[i]->isEnabled()) << i;
    }
    EXPECT_TRUE(f->Check[6]->isChecked());
    EXPECT_TRUE(f->Check[6]->isEnabled());
    EXPECT_FALSE(f->cmdDetail->isEnabled()); // no mutations in the ledger at all

    kies("0100");
    EXPECT_EQ(f->UserText[4]->text(), "0,00");
    EXPECT_EQ(f->DCLabel->text(), "dt.");
    // An account without budget rows shows blanks here, while a balance of nothing is written as
    // "0,00" with "dt." beside it.
    EXPECT_EQ(f->UserText[2]->text(), "");
    EXPECT_EQ(f->UserText[3]->text(), "");

    // A sub grouping that does not exist: red list, no main grouping; the save keeps it.
    kies("0200");
    EXPECT_EQ(f->UserCombo[1]->currentIndex(), -1);
    EXPECT_EQ(f->UserCombo[1]->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(f->UserText[6]->text(), "");
    klik(f->cmdSave);
    // The empty list does not stop this save, as it does for a new account. The stored 99 is kept,
    // and so is main grouping 1, although the screen shows neither.
    EXPECT_EQ(veld("0200", "Subverdichting").toInt(), 99);
    EXPECT_EQ(veld("0200", "Hoofdverdichting").toInt(), 1);
}

// Showing an account fills the panel's fields and its balance mark: the window keeps the size
// it opened with, and every text of the panel stands whole in it.
TEST_F(ChartScreen, ShowingAnAccountKeepsTheWindowAtItsOpeningSize)
{
    standaardSchema();
    sql("UPDATE RekeningSchema SET MutatieCumCredit = ? WHERE GrootboekReknr = '8000'", {Currency::fromUnits(1700)});
    open();
    // Measured after the window has been shown and before an account is chosen, so any growth
    // caused by filling the panel is noticed.
    const QSize maat = f->size();
    for (const char* nr : {"8000", "0100"}) {
        kies(QString::fromLatin1(nr));
        QApplication::processEvents();
        EXPECT_EQ(f->size(), maat) << nr;
        // Each fault found in the window is reported as a failure of its own, with the account
        // that was open.
        for (const QString& fout : KeurVenster(f.get()))
            ADD_FAILURE() << nr << ": " << fout.toStdString();
    }
}

TEST_F(ChartScreen, TheVatCodeIsTheRealCode)
{
    standaardSchema();
    s.BTWOptie = true;
    // Code 3 is left out on purpose of the comparison: from there on the place in the list and the
    // code differ. The fourth entry, index 3, is code 5 with 5 x 3 = 15 percent, and 5 is what has
    // to be stored.
    for (int kode : {1, 2, 4, 5})
        sql("INSERT INTO BTWKodering (BTWKODE, Omschrijving, BTWPercentage, InEx) VALUES (?, ?, ?, 1)",
            {kode, QStringLiteral("Tarief %1").arg(kode), QString::number(kode * 3)});
    open();
    EXPECT_EQ(f->UserCombo[2]->count(), 4);
    EXPECT_EQ(f->UserCombo[2]->itemText(3), "15% - tarief 5 - exclusief BTW");
    kies("0100");
    // Marks the account as a VAT account, which opens the list of codes. The save then also wants
    // one of the two directions, Check[1] or Check[2], and ticking one disables the other.
    f->Check[0]->setChecked(true);
    EXPECT_TRUE(f->UserCombo[2]->isEnabled());
    f->UserCombo[2]->setCurrentIndex(3);
    adm.ui.expectMessage("BTW-te vorderen of BTW-voorheffing is niet aangevinkt!");
    klik(f->cmdSave);
    EXPECT_EQ(adm.ui.lastShown().title, "BTW-incompleet");
    f->Check[1]->setChecked(true);
    EXPECT_FALSE(f->Check[2]->isEnabled());
    klik(f->cmdSave);
    EXPECT_EQ(veld("0100", "BTWKODE").toInt(), 5);
    kies("0100");
    EXPECT_EQ(f->UserCombo[2]->currentText(), "15% - tarief 5 - exclusief BTW");
    // Unticking the VAT account clears both directions and the code.
    f->Check[0]->setChecked(false);
    EXPECT_FALSE(f->Check[1]->isChecked());
    EXPECT_FALSE(f->Check[1]->isEnabled());
    EXPECT_FALSE(f->Check[2]->isEnabled());
    EXPECT_EQ(f->UserCombo[2]->currentIndex(), -1);
}

TEST_F(ChartScreen, SubAdministrationsExcludeEachOther)
{
    standaardSchema();
    sql("UPDATE UserGegevens SET subadminsoort = 3");
    const QString map = adm.root() + "zorbel/";
    QDir().mkpath(map);
    // An empty file is enough for this test. It is put in place, together with the link setting
    // and the path, before the screen is opened.
    QFile(map + "leden.mdb").open(QIODevice::WriteOnly);
    s.koppeling.ZorbelKoppeling = true;
    s.VVBDataPad = map;
    open();
    kies("0100");
    EXPECT_EQ(f->Check[8]->text(), "Subadmin. bijdrageadministratie ZORBEL");
    EXPECT_FALSE(f->Check[3]->isEnabled()); // no cost centre in "kstpl.dat"
    f->Check[6]->setChecked(true);
    f->Check[7]->setChecked(true);
    // Ticking one of the three boxes unticks the one that was on, so at most one
    // sub-administration is chosen at a time.
    EXPECT_FALSE(f->Check[6]->isChecked());
    f->Check[8]->setChecked(true);
    EXPECT_FALSE(f->Check[7]->isChecked());
    f->Check[8]->setChecked(false);
    // Unticking does not bring an earlier choice back: all three are off, and all three can be
    // chosen again.
    for (int i : {6, 7, 8}) {
        EXPECT_FALSE(f->Check[i]->isChecked());
        EXPECT_TRUE(f->Check[i]->isEnabled());
    }
    f->Check[7]->setChecked(true);
    klik(f->cmdSave);
    // Box 7 is stored in SubadminPlus and box 6 in SubAdmin, so the exclusion on the screen has to
    // show in both columns.
    EXPECT_TRUE(veld("0100", "SubadminPlus").toBool());
    EXPECT_FALSE(veld("0100", "SubAdmin").toBool());
}

// The gifts of the own member register are booked on an income account: the flag stored on
// it is shown when the account is opened again, and a save keeps it.
TEST_F(ChartScreen, AGiftsFlagSavedOnAnIncomeAccountIsShownWhenOpenedAgain)
{
    standaardSchema();
    // This setting is what makes the gifts box available; in the next test, without it, the box
    // stays disabled even for a balance account.
    sql("UPDATE UserGegevens SET subadminsoort = 3");
    sql("UPDATE RekeningSchema SET SubadminPlus = 1 WHERE GrootboekReknr = '8000'");
    open();
    kies("8000");
    EXPECT_TRUE(f->Check[7]->isEnabled());
    EXPECT_TRUE(f->Check[7]->isChecked());
    EXPECT_FALSE(f->Check[4]->isEnabled()); // liquidity stays for balance accounts
    klik(f->cmdSave);
    EXPECT_TRUE(veld("8000", "SubadminPlus").toBool());
}

TEST_F(ChartScreen, WithoutTheGiftsChoiceItStaysOff)
{
    standaardSchema();
    open();
    kies("0100");
    EXPECT_FALSE(f->Check[7]->isEnabled());
    EXPECT_FALSE(f->Check[8]->isEnabled());
    EXPECT_EQ(f->Check[8]->text(), "Bijdrageadministratie Zorbel");
    // Ticking the ordinary sub-administration does not open the gifts box as a side effect.
    f->Check[6]->setChecked(true);
    EXPECT_FALSE(f->Check[7]->isEnabled());
}

TEST_F(ChartScreen, Deleting)
{
    standaardSchema();
    Administratie(s).mutatie(QStringLiteral("0100"), QStringLiteral("D"), euro(1));
    open();
    kies("0100");
    // An account with a mutation is refused at once, without the question whether it may be
    // deleted.
    adm.ui.expectMessage("Deze grootboekrekening kan niet worden verwijderd!");
    klik(f->cmdDelete);
    EXPECT_TRUE(veld("0100", "GrootboekReknr").toString() == "0100");
    kies("0200");
    // "No" and "Cancel" both leave the account in place; the row goes after "Yes" alone.
    adm.ui.expectMessage("Weet u zeker dat u deze grootboekrekening wilt verwijderen ?", vbNo);
    klik(f->cmdDelete);
    adm.ui.expectMessage("Weet u zeker dat u deze grootboekrekening wilt verwijderen ?", vbCancel);
    klik(f->cmdDelete);
    EXPECT_EQ(veld("0200", "GrootboekReknr").toString(), "0200");
    EXPECT_EQ(adm.ui.lastShown().flags, vbYesNoCancel | vbQuestion);
    adm.ui.expectMessage("Weet u zeker dat u deze grootboekrekening wilt verwijderen ?", vbYes);
    klik(f->cmdDelete);
    // The row is gone, so the query gives null.
    EXPECT_TRUE(veld("0200", "GrootboekReknr").isNull());
    EXPECT_EQ(lijst(), QStringList({"0100", "8000"}));
    EXPECT_TRUE(f->cmdAdd->isEnabled());
}

// An account named only by the lines of a document not yet posted cannot go either; the
// refusal says why, since its ledger card shows nothing.
TEST_F(ChartScreen, DeletingAnAccountOfUnpostedLinesSaysWhy)
{
    standaardSchema();
    // The amount is zero, so the account is held by the mere presence of the line and not by a
    // balance.
    sql("INSERT INTO Journaal (GrootboekReknr, DCKode, Bedrag) VALUES ('0200', 'D', 0)");
    open();
    kies("0200");
    adm.ui.expectMessage("Deze grootboekrekening kan niet worden verwijderd!\r\n\r\n"
                         "Deze rekening komt voor in journaalposten die nog niet zijn verwerkt.");
    klik(f->cmdDelete);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(veld("0200", "GrootboekReknr").toString(), "0200");
}

TEST_F(ChartScreen, PrintingOffersTheOverviewsAndLeavesThePanelAlone)
{
    standaardSchema();
    FakeCatalog printers;
    PrintService& p = printService(s);
    p.setCatalog(printers);
    s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    const struct {
        int denominatie;
        QString laatsteLayout;
    } gevallen[] = {{0, "Overzicht cross-reference PKNnr. <-> grbreknr."}, {1, "Overzicht hoofd- subverdichtingen"}};
    for (const auto& g : gevallen) {
        // Set before open(), so each round has a new screen that is built with this value.
        s.Denominatie = g.denominatie;
        open();
        kies("0200");
        ASSERT_EQ(f->UserText[0]->text(), "0200");
        QStringList layouts;
        // Takes the place of the user in the print dialog: it notes the layouts on offer, chooses
        // the second and clicks print. It runs inside the click on cmdPrintVoorbeeld below, so
        // layouts is filled when that click returns.
        p.toonAfdrukbeheer = [&](frmPrintManager& d) {
            d.show();
            EXPECT_EQ(s.overdracht.DialoogContext, "grootboek");
            for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
                layouts << d.lstAfdrukken()->item(i)->text();
            d.lstAfdrukken()->setCurrentRow(1);
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        };
        klik(f->cmdPrintVoorbeeld);
        ASSERT_EQ(layouts.size(), g.denominatie == 0 ? 6 : 4) << g.denominatie;
        EXPECT_EQ(layouts.first(), "Overzicht rekeningschema (Landscape)");
        EXPECT_EQ(layouts.last(), g.laatsteLayout);
        // The output is a canvas that records what is drawn, so the test can look for a
        // description from the chart in it.
        auto* c = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->find("Collecte zondag"));
        // After the run no account is chosen and the panel is at rest.
        EXPECT_EQ(lijst(), QStringList({"0100", "0200", "8000"}));
        EXPECT_EQ(geselecteerd(), "");
        EXPECT_EQ(f->UserText[0]->text(), "");
        EXPECT_FALSE(f->UserText[0]->isEnabled());
        EXPECT_TRUE(f->cmdAdd->isEnabled());
        for (QPushButton* b : {f->cmdSave, f->cmdDelete, f->cmdAnnuleren, f->cmdDetail, f->cmdGrootboekkaart})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(f->blnNieuweRekening);
    }
}

TEST_F(ChartScreen, DeletingTheLastAccount)
{
    Administratie(s)
        .instellingen()
        .hoofdverdichting(1, QStringLiteral("A"))
        .subverdichting(12, QStringLiteral("B"), 1)
        .rekening(QStringLiteral("0100"), QStringLiteral("Enige"), kaart());
    open();
    kies("0100");
    adm.ui.expectMessage("Weet u zeker dat u deze grootboekrekening wilt verwijderen ?", vbYes);
    klik(f->cmdDelete);
    // With the last account gone there is nothing to print, just as when the screen opens on an
    // empty chart.
    EXPECT_FALSE(f->cmdPrintVoorbeeld->isEnabled());
}

TEST_F(ChartScreen, MakingAnOrder)
{
    standaardSchema();
    // The order is passed through the session and has to be there before the screen opens. The
    // part after the last colon is the account number.
    s.overdracht.FormOpdracht = "action:addgrb:4010";
    open();
    QApplication::processEvents();
    EXPECT_EQ(f->UserText[0]->text(), "4010");
    EXPECT_TRUE(f->BoekingsTeken[2]->isChecked());
    EXPECT_EQ(f->UserText[5]->text(), "15 mrt 2012");
    EXPECT_EQ(f->UserCombo[0]->currentIndex(), -1);
    // The number is already filled in, so typing starts at the description.
    EXPECT_TRUE(f->UserText[1]->hasFocus());
    // This order stays in the session after it has been carried out, whereas the order to show an
    // account, "getgrb", is cleared.
    EXPECT_EQ(s.overdracht.FormOpdracht, "action:addgrb:4010");
    f->close();
    // The order fills in the panel and stores nothing: closing without a save leaves no account
    // 4010 behind.
    EXPECT_TRUE(veld("4010", "GrootboekReknr").isNull());
}

TEST_F(ChartScreen, MakingAnOrderWithAnInvalidNumber)
{
    standaardSchema();
    s.overdracht.FormOpdracht = "action:addgrb:40100";
    open();
    // Five digits are one too many for an account number here. The field stays empty, but the
    // panel is ready for a new account.
    EXPECT_EQ(f->UserText[0]->text(), "");
    EXPECT_TRUE(f->blnNieuweRekening);
}

TEST_F(ChartScreen, ShowingAnOrderAndTheOpeners)
{
    standaardSchema();
    // The mutation is on 8000, while the account shown is 0200: cmdDetail asks whether the ledger
    // has any mutations at all, not whether this account has them.
    Administratie(s).mutatie(QStringLiteral("8000"), QStringLiteral("D"), euro(1));
    s.overdracht.FormOpdracht = "action:getgrb:0200";
    QString details, kaart, kaartVeld;
    s.openers["frmGrootboekDetails"] = [&](Session& ss, QWidget*) {
        // The order text is added to the number, so the comparison with "0200" also proves that
        // the order was already cleared when the other screen opened.
        details = ss.RekeningSchema().field("GrootboekReknr").toString() + ss.overdracht.FormOpdracht;
        ss.RekeningSchema().moveFirst(); // a screen that moves the shared cursor
    };
    s.openers["frmOverzichtGrootboek"] = [&](Session& ss, QWidget*) {
        kaart = ss.RekeningSchema().field("GrootboekReknr").toString();
        kaartVeld = ss.overdracht.DialoogVelden[0];
    };
    open();
    EXPECT_EQ(geselecteerd(), "0200");
    EXPECT_EQ(f->UserText[1]->text(), "Orgel");
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    ASSERT_TRUE(f->cmdDetail->isEnabled());
    klik(f->cmdDetail);
    EXPECT_EQ(details, "0200");
    klik(f->cmdGrootboekkaart);
    EXPECT_EQ(kaart, "0200");
    EXPECT_EQ(kaartVeld, "0200");
    // The number handed to the ledger card is taken back after the call, so a later dialog does
    // not find it.
    EXPECT_TRUE(s.overdracht.DialoogVelden[0].isEmpty());
    // The save after the other screens moved the cursor still changes the account shown.
    typ(f->UserText[1], "Kabinetorgel");
    klik(f->cmdSave);
    EXPECT_EQ(veld("0200", "Omschrijving").toString(), "Kabinetorgel");
    EXPECT_EQ(veld("0100", "Omschrijving").toString(), "Kerkgebouw");
}

TEST_F(ChartScreen, ASubtotalLineTurnsPrintingOff)
{
    standaardSchema();
    Administratie(s).rekening(QStringLiteral("01**"), QStringLiteral("Subtotaal activa"), kaart(-1, -1, -1));
    open();
    QTest::keyClicks(f->ZoekText, "*");
    kies("01**");
    for (auto* c : f->Check)
        EXPECT_FALSE(c->isEnabled());
    EXPECT_FALSE(f->cmdPrintVoorbeeld->isEnabled());
    klik(f->cmdAnnuleren);
    EXPECT_EQ(lijst(), QStringList({"0100", "0200", "8000"}));
    kies("0100");
    // Printing does not come back by itself: after the cancel, with an ordinary account opened,
    // the button is still off.
    EXPECT_FALSE(f->cmdPrintVoorbeeld->isEnabled());
}

TEST_F(ChartScreen, AnOldDatabaseWithoutThePknField)
{
    standaardSchema();
    // The table is altered through a separate connection, so the session lets go of the database
    // first. The inner block closes that connection again before the session reopens the file.
    s.CloseAdministratieDatabase();
    {
        auto db = db::Database::open(adm.yearDir() + DatabaseBestandsnaam);
        const auto tabel = db->tableInfo("RekeningSchema");
        // SQLite refuses to drop a column that is used in an index, so the indexes on this field
        // go first.
        for (const db::IndexInfo& index : tabel.indexes)
            if (index.sqliteName.contains("PKN", Qt::CaseInsensitive))
                db->execute("DROP INDEX \"" + index.sqliteName + "\"");
        db->execute("ALTER TABLE RekeningSchema DROP COLUMN pknnr");
    }
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    open();
    adm.ui.expectMessage("Een onderdeel van de datagegevens kon niet gevonden worden.");
    kies("0100");
    EXPECT_EQ(f->UserText[1]->text(), "Kerkgebouw");
    EXPECT_EQ(f->UserText[7]->text(), "");
    // One message for the absent field and not one for each attempt to read it; the other fields
    // are filled as usual.
    EXPECT_EQ(adm.ui.shown().size(), 1u);
    EXPECT_EQ(adm.ui.lastShown().title, "Foutmelding");
    klik(f->cmdSave);
    // The save works without the column too and leaves the description as it was.
    EXPECT_EQ(veld("0100", "Omschrijving").toString(), "Kerkgebouw");
}

} // namespace
} // namespace tv::test

namespace tv::test {
namespace {

TEST_F(ChartScreen, WithoutPknAndWithoutVat)
{
    standaardSchema();
    s.Denominatie = 2;
    s.BTWOptie = false;
    // A VAT code is present, so it is the option being off that disables the three VAT boxes and
    // the list of codes, not a lack of codes.
    sql("INSERT INTO BTWKodering (BTWKODE, Omschrijving, BTWPercentage, InEx) VALUES (1, 'Hoog', '21', 1)");
    open();
    EXPECT_FALSE(f->UserText[7]->isVisible());
    EXPECT_FALSE(f->lblPKN->isVisible());
    kies("0100");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f->Check[i]->isEnabled()) << i;
    EXPECT_FALSE(f->UserCombo[2]->isEnabled());
    klik(f->cmdAnnuleren);
    toevoegen();
    // Tab on an empty number is allowed: the check on leaving gives no message and does not hold
    // the focus.
    QTest::keyClick(f->UserText[0], Qt::Key_Tab);
    EXPECT_TRUE(f->UserText[1]->hasFocus()); // the hidden PKN field is skipped
}

} // namespace
} // namespace tv::test
