// The two grouping screens driven through their real widgets.
#include "ledger/LedgerFixture.h"
#include "common/Overdracht.h"
#include "ledger/LijstKlik.h"

#include "ledger/frmVerdichting.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/Report.h"
#include "printing/frmPrintManager.h"
#include "support/Verdichtingskeuring.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <gmock/gmock.h>

using namespace tv::printing;
using namespace tv::ledger;

namespace tv::test {
namespace {

using namespace tv::ui;

// Drives the main grouping and the sub grouping screen with real clicks and key presses, then
// checks the result in the widgets and in the tables. One template serves both, because the two
// screens share the list, the text fields and the buttons that the helpers touch. A test stores
// its starting rows, calls open() to load and show the window, and works through kies(), klik()
// and typ(). A message must be announced with expectMessage before the action that raises it, so
// those lines stand above the click or the typing.
template <class Scherm>
class VerdichtingTest : public LedgerTest {
protected:
    std::unique_ptr<Scherm> f;

    // The window has to be active, since Qt gives keyboard focus only within an active window and
    // the field checks hang on focus. The ASSERT leaves open() alone: the calling test goes on
    // after a failure here.
    void open()
    {
        f = std::make_unique<Scherm>(s);
        f->Laden();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    // The screen was built on s of the base fixture, so it is destroyed before the base is torn
    // down.
    void TearDown() override
    {
        f.reset();
        LedgerTest::TearDown();
    }
    // Takes every column the model has, so a comparison with rij() also fixes the number of
    // columns: two for main groupings, three for sub groupings.
    QStringList rij(int i) const
    {
        QStringList r;
        for (int k = 0; k < f->lvwAlgemeen->model()->columnCount(); ++k)
            r << cel(f->lvwAlgemeen, i, k);
        return r;
    }
    void kies(const QString& nr) { klikRijMet(f->lvwAlgemeen, nr); }
    void klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // With verlaten true the check on leaving the field runs inside this call. Tests pass false
    // for the last field before a button, so that the click itself takes the focus away.
    void typ(QLineEdit* veld, const QString& tekst, bool verlaten = true) { typVeld(veld, tekst, verlaten); }
};

using MainGroupingScreen = VerdichtingTest<frmHoofdverdichting>;
using SubGroupingScreen = VerdichtingTest<frmSubverdichting>;

TEST_F(MainGroupingScreen, AnEmptyStart)
{
    open();
    EXPECT_EQ(aantalRijen(f->lvwAlgemeen), 0);
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->Usertext[0]->isEnabled());
}

TEST_F(MainGroupingScreen, AddingAndTheNumberField)
{
    Administratie(s).hoofdverdichting(5, QStringLiteral("Bestaand"));
    open();
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    klik(f->cmdAdd);
    EXPECT_TRUE(f->Usertext[0]->hasFocus());
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    QTest::keyClicks(f->Usertext[0], "1a23");
    EXPECT_EQ(f->Usertext[0]->text(), "123");
    f->Usertext[0]->clear();
    // A minus sign has to be accepted as a first key, because negative grouping numbers such as
    // -99 are valid; whether a number follows can be judged only on leaving.
    QTest::keyClicks(f->Usertext[0], "-");
    EXPECT_EQ(f->Usertext[0]->text(), "-");
    // "-" alone is no number: refused when the field is left.
    adm.ui.expectMessage("Het nummer is onjuist...opnieuw s.v.p.");
    QTest::keyClick(f->Usertext[0], Qt::Key_Tab);
    EXPECT_EQ(f->Usertext[0]->text(), "");

    // An existing number: the message, the field emptied, the rest state; nothing stored.
    adm.ui.expectMessage("Deze hoofdverdichting is reeds in gebruik...");
    typ(f->Usertext[0], "5");
    EXPECT_EQ(f->Usertext[0]->text(), "");
    EXPECT_FALSE(f->Usertext[0]->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_EQ(waarde("SELECT COUNT(*) FROM Hoofdverdichting").toInt(), 1);

    // The refusal ended the adding, so it has to be started again before number 7 can be typed.
    klik(f->cmdAdd);
    typ(f->Usertext[0], "7");
    const QString dertig = "Kerkelijke bijdragen en giften";
    ASSERT_EQ(dertig.size(), 30);
    typ(f->Usertext[1], dertig, false);
    klik(f->cmdSave);
    EXPECT_EQ(waarde("SELECT HoofdOmschrijving FROM Hoofdverdichting WHERE Hoofdverdichting = 7").toString(), dertig);
    EXPECT_EQ(rij(1), QStringList({"7", dertig}));
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

TEST_F(MainGroupingScreen, SavingRightAfterAdding)
{
    open();
    klik(f->cmdAdd);
    // Leaving the number field (to the button) makes saving possible; the save then refuses.
    adm.ui.expectMessage("De hoofdverdichting is een verplicht veld...");
    klik(f->cmdSave);
    typ(f->Usertext[0], "3");
    adm.ui.expectMessage("De omschrijving is een verplicht veld...");
    klik(f->cmdSave);
    // Three blanks count as a description: the check refuses an empty text, and the blanks are
    // stored untrimmed.
    typ(f->Usertext[1], "   ", false);
    klik(f->cmdSave);
    EXPECT_EQ(waarde("SELECT HoofdOmschrijving FROM Hoofdverdichting WHERE Hoofdverdichting = 3").toString(), "   ");
}

TEST_F(MainGroupingScreen, ANumberAddedMeanwhile)
{
    open();
    klik(f->cmdAdd);
    typ(f->Usertext[0], "4");
    typ(f->Usertext[1], "Mijn omschrijving", false);
    // Stored after the number field was left, when 4 was still free. The check on leaving has
    // passed by then, so the save itself has to find the duplicate.
    Administratie(s).hoofdverdichting(4, QStringLiteral("Van een andere computer"));
    adm.ui.expectMessage("Deze hoofdverdichting is reeds in gebruik...");
    klik(f->cmdSave);
    EXPECT_EQ(waarde("SELECT HoofdOmschrijving FROM Hoofdverdichting WHERE Hoofdverdichting = 4").toString(),
              "Van een andere computer");
    EXPECT_EQ(f->Usertext[1]->text(), "Mijn omschrijving");
}

TEST_F(MainGroupingScreen, ChangingAndDeleting)
{
    Administratie(s)
        .hoofdverdichting(1, QStringLiteral("Activa"))
        .hoofdverdichting(2, QStringLiteral("Passiva"))
        .subverdichting(12, QStringLiteral("Gebouwen"), 1);
    open();
    kies("1");
    EXPECT_TRUE(f->Usertext[0]->isReadOnly());
    EXPECT_EQ(f->Usertext[1]->text(), "Activa");
    typ(f->Usertext[1], "Vaste activa", false);
    klik(f->cmdSave);
    EXPECT_EQ(waarde("SELECT HoofdOmschrijving FROM Hoofdverdichting WHERE Hoofdverdichting = 1").toString(),
              "Vaste activa");
    kies("1");
    // Answering No first shows that the row stays selected: the second click on cmdDelete works
    // without choosing it again.
    adm.ui.expectMessage("Weet u zeker dat u deze hoofdverdichting wilt verwijderen ?", vbNo);
    klik(f->cmdDelete);
    EXPECT_EQ(adm.ui.lastShown().flags, vbYesNoCancel | vbQuestion);
    adm.ui.expectMessage("Weet u zeker dat u deze hoofdverdichting wilt verwijderen ?", vbYes);
    klik(f->cmdDelete);
    EXPECT_EQ(waarde("SELECT COUNT(*) FROM Hoofdverdichting").toInt(), 1);
    // Deleting a main grouping leaves the link of its sub groupings alone: 12 still points to 1,
    // which is gone. The sub grouping screen shows such a link as unknown, as WithoutMainGroupings
    // checks.
    EXPECT_EQ(waarde("SELECT HoofdLink FROM Subverdichting WHERE Subverdichting = 12").toInt(), 1);
}

TEST_F(MainGroupingScreen, PrintingOpensThePrintDialog)
{
    Administratie(s).hoofdverdichting(1, QStringLiteral("Activa"));
    open();
    QString sleutel;
    // The hook runs when the print dialog is to be shown; the context key is read at that moment,
    // from within the call.
    printService(s).toonAfdrukbeheer = [&](frmPrintManager&) { sleutel = s.overdracht.DialoogContext; };
    klik(f->cmdPrinten);
    EXPECT_EQ(sleutel, "hoofdverdichting");
    EXPECT_EQ(f->rapport().layouts(), QStringList({"Overzicht hoofdverdichtingen"}));
}

TEST_F(SubGroupingScreen, WithoutMainGroupings)
{
    Administratie(s).subverdichting(12, QStringLiteral("Gebouwen"), 1);
    open();
    // A sub grouping needs a main grouping to link to, so with none stored nothing can be added,
    // while row 12 can still be selected.
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->Usertext[0]->isEnabled());
    kies("12");
    EXPECT_EQ(f->Usertext[2]->text(), "");
    EXPECT_EQ(f->Usertext[3]->text(), "onbekende hoofdverdichting!");
}

TEST_F(SubGroupingScreen, AddingWithItsLink)
{
    Administratie(s)
        .hoofdverdichting(1, QStringLiteral("Activa"))
        .hoofdverdichting(2, QStringLiteral("Baten"));
    open();
    klik(f->cmdAdd);
    typ(f->Usertext[0], "12");
    typ(f->Usertext[1], "Gebouwen", false);
    adm.ui.expectMessage("De koppeling met de hoofdverdichting is een verplicht veld...");
    klik(f->cmdSave);
    // Turns the same list into a choice list of main groupings. It keeps its three columns, so the
    // last one is blank.
    klik(f->cmdHoofdverdichting);
    EXPECT_EQ(rij(0), QStringList({"1", "Activa", ""}));
    kies("2");
    EXPECT_EQ(f->Usertext[2]->text(), "2");
    EXPECT_EQ(f->Usertext[3]->text(), "Baten");
    klik(f->cmdSave);
    EXPECT_EQ(waarde("SELECT HoofdLink FROM Subverdichting WHERE Subverdichting = 12").toInt(), 2);
    EXPECT_EQ(rij(0), QStringList({"12", "Gebouwen", "2"}));
    EXPECT_FALSE(f->blnKeuzeLijst);
}

// Unlike the main grouping screen, which empties the field and returns to rest, this one drops the
// adding and loads the stored row 12 for changing.
TEST_F(SubGroupingScreen, AnExistingNumberShowsThatSubGrouping)
{
    Administratie(s)
        .hoofdverdichting(1, QStringLiteral("Activa"))
        .subverdichting(12, QStringLiteral("Gebouwen"), 1);
    open();
    klik(f->cmdAdd);
    adm.ui.expectMessage("Deze subverdichting is reeds in gebruik...");
    typ(f->Usertext[0], "12");
    EXPECT_EQ(f->Usertext[0]->text(), "12");
    EXPECT_EQ(f->Usertext[1]->text(), "Gebouwen");
    EXPECT_EQ(f->Usertext[3]->text(), "Activa");
    EXPECT_TRUE(f->Usertext[0]->isReadOnly());
    EXPECT_FALSE(f->blnToevoegen);
}

TEST_F(SubGroupingScreen, RelinkingMovesTheAccounts)
{
    Administratie(s)
        .instellingen()
        .hoofdverdichting(1, QStringLiteral("Activa"))
        .hoofdverdichting(2, QStringLiteral("Passiva"))
        .subverdichting(12, QStringLiteral("Gebouwen"), 1)
        .rekening(QStringLiteral("0100"), QStringLiteral("Kerkgebouw"), kaart())
        .rekening(QStringLiteral("0110"), QStringLiteral("Pastorie"), kaart())
        .rekening(QStringLiteral("01**"), QStringLiteral("Gebouwen"), kaart(0, -1, -1));
    open();
    kies("12");
    klik(f->cmdHoofdverdichting);
    kies("2");
    klik(f->cmdSave);
    EXPECT_EQ(waarde("SELECT HoofdLink FROM Subverdichting WHERE Subverdichting = 12").toInt(), 2);
    EXPECT_EQ(waarde("SELECT Hoofdverdichting FROM RekeningSchema WHERE GrootboekReknr = '0100'").toInt(), 2);
    // 002 for the main grouping, 012 for the sub grouping and 00000100 for the account: the key
    // follows the new link in the same save.
    EXPECT_EQ(waarde("SELECT HoofdSubReknr FROM RekeningSchema WHERE GrootboekReknr = '0100'").toString(),
              "00201200000100");
    EXPECT_THAT(RekeningenNietVolgensSubverdichting(s.database()), ::testing::IsEmpty());
    // A subtotal line belongs to no grouping and keeps its -1 when accounts are relinked.
    EXPECT_EQ(waarde("SELECT Hoofdverdichting FROM RekeningSchema WHERE GrootboekReknr = '01**'").toInt(), -1);
}

TEST_F(SubGroupingScreen, CancellingInTheChoiceListAndPrintingAfterEmptying)
{
    Administratie(s)
        .hoofdverdichting(1, QStringLiteral("Activa"))
        .subverdichting(12, QStringLiteral("Gebouwen"), 1);
    open();
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    kies("12");
    klik(f->cmdHoofdverdichting);
    klik(f->cmdAnnuleren);
    EXPECT_EQ(rij(0), QStringList({"12", "Gebouwen", "1"}));
    kies("12");
    adm.ui.expectMessage("Weet u zeker dat u deze subverdichting wilt verwijderen ?", vbYes);
    klik(f->cmdDelete);
    // Row 12 was the last one, so nothing is left to print.
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    klik(f->cmdAdd);
    typ(f->Usertext[0], "13");
    typ(f->Usertext[1], "Inventaris", false);
    klik(f->cmdHoofdverdichting);
    kies("1");
    klik(f->cmdSave);
    EXPECT_EQ(waarde("SELECT COUNT(*) FROM Subverdichting").toInt(), 1);
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
}

} // namespace
} // namespace tv::test
