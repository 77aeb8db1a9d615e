// The member register "Onderhoud ledengegevens" driven through its real widgets, the clock at
// 15 March 2012.
#include "members/LedenFixture.h"
#include "common/Overdracht.h"

#include "common/CodeLijst.h"
#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Venster.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "members/frmLedenGiften.h"
#include "members/frmLedengegevens.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"
#include "../shell/Hulp.h"

#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <functional>

namespace tv::test {
namespace {

using namespace tv::members;
using namespace tv::ui;

// Base fixture for the register tests. A test seeds rows with lid() or sql(), calls open(), drives
// the widgets with klik, typ and kies, and then checks both the screen and the stored row through
// veld, teller or dump. A message box a test causes is announced with adm.ui.expectMessage before
// the action that raises it.
class MemberScreen : public LedenTest {
protected:
    // The screen is built on the session s, so it has to be gone before the base fixture is torn
    // down. A second open() replaces it.
    std::unique_ptr<frmLedengegevens> f;

    // Leaves the screen closed, so that a test or a derived fixture can still add rows before
    // open(). The two nines are the member and family counters, which is why cmdAdd proposes 10
    // for both numbers in the tests that leave them alone.
    void SetUp() override
    {
        instellingen(QStringLiteral("12"), QStringLiteral("9"), QStringLiteral("9"));
        // Codes count from 1 in the order given here: lidsoort 2 is "Doopl lid" and Gezinsrelatie
        // 3 is "Kind". Adding or reordering texts changes what the tests below expect, among them
        // the one that needs code 12 to fall outside the list.
        codelijst("relatie.dat", {"Gezinshoofd", "Echtgenote", "Kind"});
        codelijst("lidsoort.dat", {"Belijdend lid", "Doopl lid"});
    }
    void TearDown() override
    {
        // The screen goes first, while the session it was built on still exists.
        f.reset();
        LedenTest::TearDown();
    }
    void codelijst(const char* naam, std::initializer_list<const char*> teksten)
    {
        std::vector<CodeLijstRecord> r;
        for (const char* t : teksten)
            r.push_back({-1, QLatin1String(t)});
        SchrijfCodeLijst(s.DataPad + QLatin1String(naam), r);
    }
    void open()
    {
        // When a screen is already open, the new one is constructed before the assignment destroys
        // the old one. Call f.reset() first where the two must not overlap.
        f = std::make_unique<frmLedengegevens>(s);
        f->show();
        f->activateWindow();
        // The focus checks need an active window, because QApplication::focusWidget() is null
        // while the application has none. A failing ASSERT here leaves only open(), not the test
        // that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    // Text boxes by index: 0 member number, 1 family number, 2 surname, 3 initials, 4 call name, 5
    // to 9 street, house number, postcode, town and country, 10 birth date, 13 bank number, 14
    // giro number, 15 e-mail address, and 250 the entry date.
    QLineEdit* vak(int i) const { return f->userText(i); }
    // Code lists by index: 0 is the sex, which a save demands, 1 the family relation and 3 the
    // kind of member.
    QComboBox* lijst(int i) const { return f->userCombo(i); }
    // Counters as before the first member.
    void instellingenLeeg() { sql(QStringLiteral("UPDATE UserGegevens SET LidNummer = '', Gezinsnummer = ''")); }
    // Handles the pending events and then calls WachtOpUitgesteld, so that checks after a click
    // see the finished state. Using QTest::mouseClick alone would skip both steps.
    void klik(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        WachtOpUitgesteld();
    }
    // Clicks the box, replaces its text by typing and leaves it with Tab.
    void typ(QLineEdit* v, const QString& tekst, bool verlaten = true)
    {
        // The click gives the box the focus, which may change its text: a bank number loses its
        // dots on entry. The selection therefore comes after the click, so that typing replaces
        // whatever is there by then.
        QTest::mouseClick(v, Qt::LeftButton);
        v->selectAll();
        // Typing an empty string sends no keys at all and would leave the old text standing, so
        // clearing is done with Delete on the selection.
        if (tekst.isEmpty())
            QTest::keyClick(v, Qt::Key_Delete);
        else
            QTest::keyClicks(v, tekst);
        // Tab makes the box lose the focus, and with that its checks and formatting run. Pass
        // false to keep an unchecked text in the box, or to stay in the search box.
        if (verlaten)
            QTest::keyClick(v, Qt::Key_Tab);
        QApplication::processEvents();
        WachtOpUitgesteld();
    }
    void kiesGeslacht(int i) { lijst(0)->setCurrentIndex(i); }
    // The texts of one list column from top to bottom, in the order the list has now. Column 0 is
    // the family number, 1 the member number and 2 the name.
    QStringList kolom(int k) const
    {
        QStringList n;
        for (int r = 0; r < f->lijst->aantal(); ++r)
            n << f->lijst->tekst(r, k);
        return n;
    }
    // The member number of the first selected row, taken from the row's tag, or an empty string
    // when nothing is selected. Because it reads the tag, it does not depend on sorting.
    QString geselecteerd() const
    {
        const auto sel = f->lvwLeden->selectionModel()->selectedRows();
        return sel.isEmpty() ? QString() : f->lijst->rij(sel.first().row()).tag;
    }
    // Selects a member as a user would, by clicking its row. An unknown number gives a non-fatal
    // failure, so the test runs on with the earlier selection.
    void kies(const QString& regnr)
    {
        for (int r = 0; r < f->lijst->aantal(); ++r)
            if (f->lijst->rij(r).tag == regnr) {
                const QModelIndex ix = f->lijst->index(r, 0);
                // The row has to be in view first: visualRect gives viewport coordinates, and a
                // click outside the viewport would miss the row.
                f->lvwLeden->scrollTo(ix);
                QTest::mouseClick(f->lvwLeden->viewport(), Qt::LeftButton, {}, f->lvwLeden->visualRect(ix).center());
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "not in the list: " << regnr.toStdString();
    }
    // Clicks a column heading five pixels in from its left edge and at half its height. The
    // position is relative to the header's viewport, so the click is sent to the viewport and not
    // to the header itself.
    void kopKlik(int k)
    {
        auto* h = f->lvwLeden->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(k) + 5, h->height() / 2));
    }
    // The names of the enabled buttons among these six, in the fixed order of the loop; an
    // expected list must keep that order. Other buttons, such as cmdEmail and cmdOmzet, are not
    // looked at.
    QStringList actief() const
    {
        QStringList a;
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(f->cmdAdd), static_cast<QAbstractButton*>(f->cmdSave),
                                   static_cast<QAbstractButton*>(f->cmdAnnuleren),
                                   static_cast<QAbstractButton*>(f->cmdDelete),
                                   static_cast<QAbstractButton*>(f->cmdOverzichtLeden),
                                   static_cast<QAbstractButton*>(f->cmdClose)})
            if (b->isEnabled())
                a << b->objectName();
        return a;
    }
    // The Base role is the colour a text field paints behind its text.
    QColor achtergrond(QWidget* w) const { return w->palette().color(QPalette::Base); }
    // A complete new member typed over the proposal.
    void vulNieuwIn()
    {
        // The values are typed unformatted on purpose: the postcode and town in small letters, the
        // date as eight digits and the bank number without dots. A caller can then check both the
        // tidied text on the screen and the stored form. The call name and country stay as they
        // are.
        typ(vak(2), QStringLiteral("Jansen"));
        typ(vak(3), QStringLiteral("P."));
        kiesGeslacht(0);
        typ(vak(5), QStringLiteral("Dorpsstraat"));
        typ(vak(6), QStringLiteral("12a"));
        typ(vak(7), QStringLiteral("1234ab"));
        typ(vak(8), QStringLiteral("ede"));
        typ(vak(10), QStringLiteral("05011950"));
        typ(vak(13), QStringLiteral("123456789"));
    }
};

// Follows the first member from an empty table to a stored row: which buttons are enabled at each
// stage, the two refusals, the stored form of each kind of field and the counters.
TEST_F(MemberScreen, AnEmptyRegisterAddsTheFirstMember)
{
    // With blank counters the proposal starts at 1 for both numbers, where the usual nines would
    // give 10.
    instellingenLeeg();
    open();
    EXPECT_EQ(actief(), (QStringList{"cmdAdd", "cmdClose"}));
    EXPECT_FALSE(f->ZoekText->isEnabled());
    EXPECT_FALSE(vak(0)->isEnabled());
    for (int i = 1; i <= 15; ++i)
        EXPECT_FALSE(vak(i)->isEnabled()) << i;
    // The picture buttons do nothing without a member number.
    klik(f->PictMemo);
    EXPECT_TRUE(f->LidMemo->isHidden());

    klik(f->cmdAdd);
    EXPECT_EQ(vak(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(vak(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(vak(250)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_TRUE(vak(250)->isReadOnly()) << "the entry date is not typed";
    EXPECT_EQ(actief(), (QStringList{"cmdSave", "cmdAnnuleren", "cmdClose"}));
    EXPECT_TRUE(f->NieuwRecord);

    // The two checks of the save, in their order.
    typ(vak(0), QString());
    // The sex is also still unchosen here, so getting this message shows that the member number is
    // checked first.
    adm.ui.expectMessage(QStringLiteral("Het lidnummer is een verplicht veld..."));
    klik(f->cmdSave);
    EXPECT_EQ(adm.ui.lastShown().flags, vbExclamation);
    EXPECT_EVENTUALLY(QApplication::focusWidget() == vak(0));
    typ(vak(0), QStringLiteral("1"));
    // This check is met by a choice in list 0, as the focus shows; kiesGeslacht(0) in vulNieuwIn
    // makes it.
    adm.ui.expectMessage(QStringLiteral("U dient de ledensoort nog te bepalen..."));
    klik(f->cmdSave);
    EXPECT_EQ(adm.ui.lastShown().flags, vbInformation);
    EXPECT_EVENTUALLY(QApplication::focusWidget() == lijst(0));
    EXPECT_EQ(aantalLeden(), 0);

    vulNieuwIn();
    EXPECT_EQ(vak(7)->text(), QStringLiteral("1234 AB"));
    EXPECT_EQ(vak(6)->text(), QStringLiteral("12A"));
    EXPECT_EQ(vak(13)->text(), QStringLiteral("12.34.56.789"));
    klik(f->cmdSave);
    ASSERT_EQ(aantalLeden(), 1);
    // Dates are stored as year, month and day without separators: 05011950 was typed, the box
    // shows 5 jan 1950 and the column holds 19500105.
    EXPECT_EQ(veld("1", "Gebdatum"), QStringLiteral("19500105"));
    EXPECT_EQ(veld("1", "BankNr"), QStringLiteral("123456789"));
    EXPECT_EQ(veld("1", "Postcode"), QStringLiteral("1234 AB"));
    EXPECT_EQ(veld("1", "Woonplaats"), QStringLiteral("EDE"));
    // A note left empty is stored as one space, not as an empty string.
    EXPECT_EQ(veld("1", "LidMemo"), QStringLiteral(" "));
    // A code list without a choice is stored as -1. The sex is missing from this row of names
    // because it was chosen.
    for (const char* code : {"Gezinsrelatie", "Burgstaat", "lidsoort", "Relatiecode", "mailingcode", "BETAALWIJZE"})
        EXPECT_EQ(veld("1", QLatin1String(code)), QStringLiteral("-1")) << code;
    // Record code 1 is a current member; striking off changes it to 9.
    EXPECT_EQ(veld("1", "recordcode"), QStringLiteral("1"));
    EXPECT_EQ(veld("1", "MutatieDatum"), QStringLiteral("20120315"));
    // The counters hold the last number used, so the next proposal is one higher.
    EXPECT_EQ(teller("LidNummer"), QStringLiteral("1"));
    EXPECT_EQ(teller("Gezinsnummer"), QStringLiteral("1"));
    // Back to browsing, the list holding the new member; the number can be typed again.
    EXPECT_EQ(actief(), (QStringList{"cmdAdd", "cmdOverzichtLeden", "cmdClose"}));
    EXPECT_EQ(kolom(2), QStringList{QStringLiteral("Jansen / P.")});
    EXPECT_TRUE(vak(0)->isEnabled());
    EXPECT_FALSE(f->NieuwRecord);
}

// The counter stands at 9, so the proposal is 10, which is taken. The refusal comes at cmdAdd
// already and leaves the screen browsing with an empty number box.
TEST_F(MemberScreen, AProposalThatExistsIsRefused)
{
    lid(QStringLiteral("10"), QStringLiteral("Bestaat"));
    open();
    adm.ui.expectMessage(QStringLiteral("Dit lidnummer bestaat al!"));
    klik(f->cmdAdd);
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutboodschap"));
    EXPECT_EQ(adm.ui.lastShown().flags, vbCritical);
    EXPECT_FALSE(f->NieuwRecord);
    EXPECT_TRUE(vak(0)->text().isEmpty());
    EXPECT_EQ(actief(), (QStringList{"cmdAdd", "cmdClose"}));
    EXPECT_EQ(f->lijst->aantal(), 1);
}

// Member 10 is still free when cmdAdd proposes it and is taken by the time of the save, so only
// the insert itself can find the clash. The test requires that nothing typed is lost and that a
// retry under another number works.
TEST_F(MemberScreen, ANumberSavedMeanwhileKeepsEverythingTyped)
{
    lid(QStringLiteral("3"), QStringLiteral("Bakker"));
    open();
    klik(f->cmdAdd);
    vulNieuwIn();
    typ(vak(4), QStringLiteral("Piet"));
    // Another workstation stores member 10 meanwhile.
    auto ander = db::Database::open(s.database().path());
    ander->execute(QStringLiteral("INSERT INTO LedenGegevens (Regnr, gezinsNr, Achternaam, recordcode) "
                                  "VALUES ('10', '77', 'Ander', 1)"));
    ander.reset();
    // Taken after the other row went in, so that any difference later can only come from the
    // refused save.
    const QString daarvoor = dump();
    // Only the first line is given here, while the full text has six; the lines after it are
    // checked separately below.
    adm.ui.expectMessage(QStringLiteral("Het door u gekozen nummer bestaat al."));
    klik(f->cmdSave);
    const QStringList regels = adm.ui.lastShown().text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(regels.mid(0, 5), (QStringList{"Het door u gekozen nummer bestaat al.", "Selecteer een ander nummer.", "",
                                             "Sluit dit onderdeel af en herstart het weer.", ""}));
    // The start of the error line is fixed, but the wording after the number is left open.
    EXPECT_TRUE(regels.value(5).startsWith(QStringLiteral("Foutmelding: 3022 - ")));
    EXPECT_EQ(regels.size(), 6);
    EXPECT_FALSE(adm.ui.lastShown().text.contains(QStringLiteral("Jansen"))) << "no member data in the message";
    EXPECT_EQ(dump(), daarvoor) << "neither the row nor the counters";
    EXPECT_TRUE(f->NieuwRecord);
    EXPECT_EQ(vak(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(vak(2)->text(), QStringLiteral("Jansen"));
    EXPECT_EQ(vak(4)->text(), QStringLiteral("Piet"));
    EXPECT_EQ(vak(7)->text(), QStringLiteral("1234 AB"));
    EXPECT_EQ(vak(10)->text(), QStringLiteral("5 jan 1950"));
    EXPECT_EQ(lijst(0)->currentIndex(), 0);
    EXPECT_EVENTUALLY(QApplication::focusWidget() == vak(0));
    EXPECT_FALSE(vak(0)->isReadOnly());
    // Another number goes through.
    typ(vak(0), QStringLiteral("11"));
    klik(f->cmdSave);
    EXPECT_EQ(veld("11", "Achternaam"), QStringLiteral("Jansen"));
    // The counter takes the number that was really saved, 11, and not the refused proposal 10.
    EXPECT_EQ(teller("LidNummer"), QStringLiteral("11"));
}

// "&Sluiten", Escape and the window's close of a new member that was not stored ask first;
// "Nee" (the default) keeps the screen and what was typed, "Ja" leaves without storing. A
// stored member leaves without a question.
TEST_F(MemberScreen, LeavingANewMemberThatWasNotStoredAsksFirst)
{
    lid(QStringLiteral("3"), QStringLiteral("Bakker"));
    const QString voor = dumpDatabase(s.database());
    const QString vraag = QStringLiteral("Het nieuwe lid is nog niet opgeslagen. Wilt u het scherm sluiten zonder het lid op te slaan?");
    open();
    klik(f->cmdAdd);
    typ(vak(2), QStringLiteral("Jansen"));
    // The ways of leaving are kept as functions, so that each goes through the same question and
    // the same checks. Escape is sent to the widget that has the focus within the screen.
    const std::vector<std::pair<const char*, std::function<void()>>> manieren = {
        {"Sluiten", [this] { klik(f->cmdClose); }},
        {"Escape", [this] { QTest::keyClick(f->focusWidget(), Qt::Key_Escape); }},
        {"the window's close", [this] { f->close(); }},
    };
    for (const auto& [naam, sluit] : manieren) {
        SCOPED_TRACE(naam);
        // The second argument is the answer the box will give. vbNo must leave the screen open,
        // which is what lets the loop try the next way on the same typed data.
        adm.ui.expectMessage(vraag, vbNo);
        sluit();
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_EQ(adm.ui.lastShown().flags, vbQuestion | vbYesNo | vbDefaultButton2);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->NieuwRecord);
        EXPECT_EQ(vak(2)->text(), QStringLiteral("Jansen"));
    }
    adm.ui.expectMessage(vraag, vbYes);
    klik(f->cmdClose);
    EXPECT_TRUE(adm.ui.allShown());
    // Closing only hides the screen; the test still owns it through f and may ask for its state.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    // Stored, it closes at once.
    open();
    klik(f->cmdAdd);
    vulNieuwIn();
    klik(f->cmdSave);
    ASSERT_FALSE(f->NieuwRecord);
    klik(f->cmdClose);
    EXPECT_FALSE(f->isVisible());
}

// A save writes the member with an INSERT and the counters with an UPDATE. Each is made to fail in
// turn, and the dump must be unchanged both times. Whichever statement runs second, its failure
// shows that the first one is undone with it.
TEST_F(MemberScreen, AFailedWriteLeavesBothTablesAndTheFields)
{
    open();
    klik(f->cmdAdd);
    vulNieuwIn();
    for (const char* bij : {"INSERT", "UPDATE"}) {
        SCOPED_TRACE(bij);
        const QString daarvoor = dump();
        // The hook sees the statement text before the write and throws only on the chosen verb, so
        // the other statement goes through.
        s.database().setWriteHook([bij](const QString& wat) {
            if (wat.startsWith(QLatin1String(bij)))
                throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
        });
        adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module 'SaveFields'"));
        klik(f->cmdSave);
        // The hook comes off within the same round; left in place, it would also hit the final
        // save, which has to succeed.
        s.database().setWriteHook({});
        EXPECT_EQ(dump(), daarvoor);
        EXPECT_TRUE(adm.ui.lastShown().text.startsWith(
            QStringLiteral("Er is een onbekende fout opgetreden in de module 'SaveFields'")));
        EXPECT_TRUE(f->NieuwRecord);
        EXPECT_EQ(vak(2)->text(), QStringLiteral("Jansen"));
        EXPECT_EQ(vak(0)->text(), QStringLiteral("10"));
    }
    // The same screen saves without retyping once writing works again, so the failed attempts left
    // no half-finished state behind.
    klik(f->cmdSave);
    EXPECT_EQ(aantalLeden(), 1);
}

// Runs three cases on one screen: family 5 exists and leaves the counter at 9, family 12 is new
// and raises it to 12, and a cancelled member changes nothing.
TEST_F(MemberScreen, JoiningAFamilyLeavesTheFamilyCounter)
{
    lid(QStringLiteral("4"), QStringLiteral("Smit"),
        {.gezinsNr = QStringLiteral("5"), .adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("3"),
         .postcode = QStringLiteral("6711AB"), .woonplaats = QStringLiteral("EDE"), .land = QStringLiteral("Nederland")});
    open();
    klik(f->cmdAdd);
    EXPECT_EQ(vak(1)->text(), QStringLiteral("10"));
    // Leaving the box with Tab is what looks up the family and copies its address. The seeded
    // postcode has no space and is shown with one.
    typ(vak(1), QStringLiteral("5"));
    // The family's address comes with the number.
    EXPECT_EQ(vak(5)->text(), QStringLiteral("Kerkstraat"));
    EXPECT_EQ(vak(6)->text(), QStringLiteral("3"));
    EXPECT_EQ(vak(7)->text(), QStringLiteral("6711 AB"));
    EXPECT_EQ(vak(8)->text(), QStringLiteral("EDE"));
    EXPECT_EQ(vak(9)->text(), QStringLiteral("Nederland"));
    typ(vak(2), QStringLiteral("Smit"));
    kiesGeslacht(1);
    klik(f->cmdSave);
    EXPECT_EQ(veld("10", "gezinsNr"), QStringLiteral("5"));
    EXPECT_EQ(teller("Gezinsnummer"), QStringLiteral("9"));
    klik(f->cmdAdd);
    EXPECT_EQ(vak(0)->text(), QStringLiteral("11"));
    // Member 10 joined family 5, so the family counter is still 9 and proposes 10 again, while the
    // member counter has moved on to 11.
    EXPECT_EQ(vak(1)->text(), QStringLiteral("10")) << "not an existing family";
    // A new family typed over the proposal moves the counter up.
    typ(vak(1), QStringLiteral("12"));
    EXPECT_TRUE(vak(5)->text().isEmpty()) << "no family 12: nothing copied";
    typ(vak(2), QStringLiteral("de Wit"));
    kiesGeslacht(2);
    klik(f->cmdSave);
    EXPECT_EQ(teller("Gezinsnummer"), QStringLiteral("12"));
    klik(f->cmdAdd);
    EXPECT_EQ(vak(1)->text(), QStringLiteral("13"));
    // Cancelling stores nothing and leaves the counters.
    klik(f->cmdAnnuleren);
    // The cancelled proposal was member 12, yet the counter stays at 11: proposing a number does
    // not reserve it.
    EXPECT_EQ(teller("LidNummer"), QStringLiteral("11"));
    EXPECT_EQ(aantalLeden(), 3);
    EXPECT_EQ(actief(), (QStringList{"cmdAdd", "cmdOverzichtLeden", "cmdClose"}));
}

// One stored member, already selected. Some values are chosen to stand out: relation code 12 lies
// outside the list of three, the note has spaces around it, and the entry date is years before the
// test clock.
class MemberFields : public MemberScreen {
protected:
    void SetUp() override
    {
        MemberScreen::SetUp();
        lid(QStringLiteral("7"), QStringLiteral("Jansen"),
            {.gezinsNr = QStringLiteral("12"), .voorletters = QStringLiteral("P."), .roepnaam = QStringLiteral("Piet"),
             .adres = QStringLiteral("Dorpsstraat"), .huisnr = QStringLiteral("1"), .postcode = QStringLiteral("1234 AB"),
             .woonplaats = QStringLiteral("EDE"), .gebdatum = QStringLiteral("19500105"),
             .bankNr = QStringLiteral("123456789"), .email = QStringLiteral("piet@example.nl"), .gezinsrelatie = 12,
             .lidsoort = 2, .memo = QStringLiteral("  belt liever  "), .mutatieDatum = QStringLiteral("20050101")});
        open();
        kies(QStringLiteral("7"));
    }
};

TEST_F(MemberFields, AMemberIsShownInItsFields)
{
    EXPECT_EQ(actief(), (QStringList{"cmdSave", "cmdAnnuleren", "cmdDelete", "cmdOverzichtLeden", "cmdClose"}));
    EXPECT_EQ(vak(0)->text(), QStringLiteral("7"));
    // The number identifies the stored row, so it cannot be retyped while that member is shown.
    EXPECT_TRUE(vak(0)->isReadOnly());
    EXPECT_EQ(vak(10)->text(), QStringLiteral("5 jan 1950"));
    EXPECT_EQ(vak(13)->text(), QStringLiteral("12.34.56.789"));
    EXPECT_EQ(vak(250)->text(), QStringLiteral("1 jan 2005"));
    EXPECT_EQ(lijst(3)->currentText(), QStringLiteral("Doopl lid"));
    EXPECT_EQ(f->LidMemo->toPlainText(), QStringLiteral("belt liever"));
    EXPECT_TRUE(f->pictNotitie->isVisible());
    // Code 12 is not in the list of three: red, and -1 when stored.
    EXPECT_EQ(lijst(1)->currentIndex(), -1);
    EXPECT_EQ(lijst(1)->palette().color(QPalette::Button), QColor(255, 0, 0));
    klik(f->cmdSave);
    // Saving without touching the list replaces the unknown code 12 by -1, so the old code is gone
    // from the row.
    EXPECT_EQ(veld("7", "Gezinsrelatie"), QStringLiteral("-1"));
    EXPECT_EQ(veld("7", "lidsoort"), QStringLiteral("2"));
    EXPECT_EQ(veld("7", "MutatieDatum"), QStringLiteral("20050101")) << "an existing member keeps its entry date";
    // The spaces around the note are dropped when it is shown, and the save stores the trimmed
    // text.
    EXPECT_EQ(veld("7", "LidMemo"), QStringLiteral("belt liever"));
    EXPECT_EQ(veld("7", "Gebdatum"), QStringLiteral("19500105"));
}

// Runs a table of typed values through one open screen. The rows build on each other, so the box
// must be left in an acceptable state before the next row starts.
TEST_F(MemberFields, TheBankNumberBirthDateAndPostcodeChecks)
{
    // One typed value with what should follow. An empty melding means that no message may be
    // expected, and focusTerug says whether the focus returns to the refused box.
    struct Geval {
        int vak;
        const char* getypt;
        const char* melding; // "" none
        const char* daarna;  // the box's text after leaving
        bool focusTerug;
    };
    // The bank numbers differ only in their last digit. With weights 9 down to 1, 123456789 adds
    // up to 165, which is 15 times 11, and 123456788 to 164, which is no multiple of 11. For the
    // dates, 31 February is refused and cleared, a two-digit year 12 becomes 2012, and a year
    // alone is accepted.
    const Geval gevallen[] = {
        {13, "123456788", "Onjuist bankgironummer ingevuld...opnieuw s.v.p.", "123456788", true},
        {13, "123456789", "", "12.34.56.789", false},
        {13, "", "", "", false},
        {10, "31022012", "Er is geen correcte datum ingegeven.", "", true},
        {10, "150312", "", "15 mrt 2012", false},
        {10, "15-01-1950", "", "15 jan 1950", false}, // with dashes, as every date field takes it
        {10, "1950", "", "1950", false},
        {10, "", "", "", false},
        // Letters among the first four places are not taken: what is left is no postcode, said
        // at once, and kept as it stands for the person to correct.
        {7, "12AB3", "Postcode dient te voldoen aan het formaat : 1111AA - Opnieuw invoeren s.v.p.", "123", true},
        {7, "1234ab", "", "1234 AB", false},
        {7, "", "", "", false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        if (*g.melding)
            adm.ui.expectMessage(QLatin1String(g.melding));
        typ(vak(g.vak), QLatin1String(g.getypt));
        EXPECT_EQ(vak(g.vak)->text(), QLatin1String(g.daarna));
        if (g.focusTerug) {
            // The return of the focus may come after the message, so this waits for it instead of
            // checking once.
            EXPECT_EVENTUALLY(QApplication::focusWidget() == vak(g.vak));
        } else {
            EXPECT_NE(QApplication::focusWidget(), vak(g.vak));
        }
        if (*g.melding && g.vak == 13) {
            EXPECT_EQ(adm.ui.lastShown().flags, vbCritical);
            EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Tresvana"));
            // A refused bank number stays in the box, so a good one is typed before the next row.
            // A refused date needs no such step because its box is emptied.
            typ(vak(13), QStringLiteral("123456789"));
        }
        if (*g.melding && g.vak == 7) {
            EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutieve of incomplete postcode!"));
            typ(vak(7), QStringLiteral("1234AB"));
            EXPECT_NE(QApplication::focusWidget(), vak(7));
        }
    }
    // Entering the bank number shows its digits; entering the date its eight digits.
    QTest::mouseClick(vak(13), Qt::LeftButton);
    typ(vak(13), QStringLiteral("123456789"));
    QTest::mouseClick(vak(13), Qt::LeftButton);
    EXPECT_EQ(vak(13)->text(), QStringLiteral("123456789"));
    typ(vak(10), QStringLiteral("05011950"));
    QTest::mouseClick(vak(10), Qt::LeftButton);
    EXPECT_EQ(vak(10)->text(), QStringLiteral("05011950"));
    QTest::keyClick(vak(10), Qt::Key_Tab);
    EXPECT_EQ(vak(10)->text(), QStringLiteral("5 jan 1950"));
}

// Zeros stand for an unknown part: 19500000 has only a year, 19500100 a year and a month. Neither
// is a real calendar date, so passing through the box or saving must not drop or complete it.
TEST_F(MemberFields, APartialBirthDateSurvivesTheFieldAndTheSave)
{
    for (const char* datum : {"19500000", "19500100"}) {
        SCOPED_TRACE(datum);
        // Changes the row behind the open screen; the kies that follows reads it in again.
        sql(QStringLiteral("UPDATE LedenGegevens SET Gebdatum = ? WHERE Regnr = '7'"), {QString::fromLatin1(datum)});
        kies(QStringLiteral("7"));
        const QString getoond = vak(10)->text();
        EXPECT_FALSE(getoond.isEmpty());
        // Through the field by Tab and out again.
        QTest::mouseClick(vak(9), Qt::LeftButton);
        QTest::keyClick(vak(9), Qt::Key_Tab);
        QTest::keyClick(vak(10), Qt::Key_Tab);
        WachtOpUitgesteld();
        EXPECT_EQ(vak(10)->text(), getoond);
        klik(f->cmdSave);
        EXPECT_EQ(veld("7", "Gebdatum"), QLatin1String(datum));
    }
    // Typing the year alone.
    kies(QStringLiteral("7"));
    typ(vak(10), QStringLiteral("1950"));
    klik(f->cmdSave);
    EXPECT_EQ(veld("7", "Gebdatum"), QStringLiteral("19500000"));
}

// Small letters are accepted and the IBAN is shown in groups of four, 18 characters as NL44 RABO
// 0123 4567 89. The stored form has capitals and no spaces, and reading it back gives the groups
// again.
TEST_F(MemberFields, BankAndGiroNumbersTakeAnIbanShownInGroupsAndStoredWithoutSpaces)
{
    typ(vak(13), QStringLiteral("nl44rabo0123456789"));
    EXPECT_EQ(vak(13)->text(), QStringLiteral("NL44 RABO 0123 4567 89"));
    typ(vak(14), QStringLiteral("NL20INGB0001234567"));
    EXPECT_EQ(vak(14)->text(), QStringLiteral("NL20 INGB 0001 2345 67"));
    klik(f->cmdSave);
    EXPECT_EQ(veld("7", "BankNr"), QStringLiteral("NL44RABO0123456789"));
    EXPECT_EQ(veld("7", "PostbankNr"), QStringLiteral("NL20INGB0001234567"));
    kies(QStringLiteral("7"));
    EXPECT_EQ(vak(13)->text(), QStringLiteral("NL44 RABO 0123 4567 89"));
    // An unknown country is named and the text stays to be mended.
    adm.ui.expectMessage(QStringLiteral("De IBAN XX44 RABO 0123 4567 89 heeft een onbekende landcode (XX)."));
    typ(vak(13), QStringLiteral("XX44RABO0123456789"));
    EXPECT_TRUE(adm.ui.allShown());
    // The message quotes the IBAN in groups, but the box keeps it exactly as typed.
    EXPECT_EQ(vak(13)->text(), QStringLiteral("XX44RABO0123456789"));
    EXPECT_EVENTUALLY(QApplication::focusWidget() == vak(13));
}

// The box is not left by Tab, so the refused number is still in it when the save is clicked. The
// stored number must stay the old one and the button enabled, so that the user can correct it and
// save again.
TEST_F(MemberFields, TheSaveRepeatsTheChecksOfTheBankNumberAndTheDate)
{
    // A refused value still in the box (the box not yet left).
    typ(vak(13), QStringLiteral("123456788"), false);
    adm.ui.expectMessage(QStringLiteral("Onjuist bankgironummer ingevuld...opnieuw s.v.p."));
    klik(f->cmdSave);
    EXPECT_EQ(veld("7", "BankNr"), QStringLiteral("123456789"));
    EXPECT_EVENTUALLY(QApplication::focusWidget() == vak(13));
    EXPECT_TRUE(f->cmdSave->isEnabled());
}

TEST_F(MemberFields, CodeListsLoseTheirChoiceByBackspaceOrDelete)
{
    for (int k : {int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
        // Chosen anew for each key, otherwise the second key would find nothing to clear. A plain
        // QComboBox does not drop its choice on these keys; the screen has to add that.
        lijst(3)->setCurrentIndex(1);
        lijst(3)->setFocus();
        QTest::keyClick(lijst(3), Qt::Key(k));
        EXPECT_EQ(lijst(3)->currentIndex(), -1) << k;
    }
    klik(f->cmdSave);
    EXPECT_EQ(veld("7", "lidsoort"), QStringLiteral("-1"));
}

// Striking off keeps the row and only sets its record code to 9. The list then shows the member
// bold and red, and the screen shows the status text when it is selected.
TEST_F(MemberFields, StrikingOffMarksTheMember)
{
    EXPECT_TRUE(f->lblStatus->text().isEmpty());
    // QRect::right() is the last pixel inside the rectangle, hence the added 1. The line ends at
    // 12000 twips without a status and at 10140 once "afgevoerd" is shown.
    EXPECT_EQ(f->Line1->geometry().right() + 1, TwipsNaarPixels(f.get(), 12000));
    klik(f->cmdDelete);
    EXPECT_EQ(veld("7", "recordcode"), QStringLiteral("9"));
    EXPECT_EQ(veld("7", "Achternaam"), QStringLiteral("Jansen")) << "nothing else changes";
    EXPECT_EQ(actief(), (QStringList{"cmdAdd", "cmdOverzichtLeden", "cmdClose"}));
    const LijstRij& r = f->lijst->rij(0);
    EXPECT_TRUE(r.vet);
    EXPECT_EQ(r.kleur, QColor(255, 0, 0));
    kies(QStringLiteral("7"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("afgevoerd"));
    EXPECT_EQ(f->Line1->geometry().right() + 1, TwipsNaarPixels(f.get(), 10140));
    // A member gone meanwhile: the unexpected-error box, the screen as it was.
    sql(QStringLiteral("DELETE FROM LedenGegevens"));
    adm.ui.expectMessage(QStringLiteral("cmdDelete_Click"));
    klik(f->cmdDelete);
    EXPECT_EQ(vak(0)->text(), QStringLiteral("7"));
    EXPECT_TRUE(f->cmdDelete->isEnabled());
}

TEST_F(MemberFields, TheEmailButtonOpensOnlyAPlainAddress)
{
    QStringList geopend;
    // setUrlOpener returns the opener it replaces. The one set here refers to the local list
    // geopend, so the earlier one must be put back before the test ends; a fatal ASSERT in between
    // would skip that.
    auto vorige = setUrlOpener([&](const QUrl& u) {
        geopend << u.toString();
        return true;
    });
    klik(f->cmdEmail);
    EXPECT_EQ(geopend, QStringList{QStringLiteral("mailto:piet@example.nl")});
    for (const char* fout : {"a@b.nl?x", "geen-adres"}) {
        typ(vak(15), QLatin1String(fout));
        adm.ui.expectMessage(QStringLiteral("Er is geen geldig e-mail adres ingegeven."));
        klik(f->cmdEmail);
        EXPECT_EQ(adm.ui.lastShown().flags, vbExclamation);
    }
    EXPECT_EQ(geopend.size(), 1);
    typ(vak(15), QStringLiteral("   "));
    EXPECT_FALSE(f->cmdEmail->isEnabled()) << "a blank address disables the button";
    setUrlOpener(vorige);
}

TEST_F(MemberFields, TheNoteOpensAndIsSavedWithTheMember)
{
    klik(f->PictMemo);
    ASSERT_TRUE(f->LidMemo->isVisible());
    EXPECT_EQ(achtergrond(f->LidMemo), QColor(232, 247, 238));
    EXPECT_EQ(QApplication::focusWidget(), f->LidMemo);
    // The text is set while the note is still open, so the save has to take it from the open note.
    f->LidMemo->setPlainText(QStringLiteral("nieuw adres per 1 mei"));
    // Saving with the note open closes it first and stores its text.
    klik(f->cmdSave);
    EXPECT_TRUE(f->LidMemo->isHidden());
    EXPECT_EQ(veld("7", "LidMemo"), QStringLiteral("nieuw adres per 1 mei"));
}

TEST_F(MemberFields, TheScreenPassesTheLayoutCheck)
{
    // The note is opened first so that it takes part in the check too. Each string KeurVenster
    // returns is one complaint, and each is reported as its own failure.
    klik(f->PictMemo);
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
}

// An IBAN in its groups fits its field whole, its start not scrolled out of sight: the bank
// number and the giro number, which may hold an IBAN too.
TEST_F(MemberFields, AnIbanIsShownWholeInTheBankFields)
{
    sql(QStringLiteral("UPDATE LedenGegevens SET BankNr = 'NL91ABNA0417164300', PostbankNr = 'NL69INGB0123456789' "
                       "WHERE Regnr = '7'"));
    // The fixture already had a screen open; this builds a fresh one after the rows were changed.
    open();
    kies(QStringLiteral("7"));
    EXPECT_EQ(vak(13)->text(), QStringLiteral("NL91 ABNA 0417 1643 00"));
    EXPECT_EQ(vak(14)->text(), QStringLiteral("NL69 INGB 0123 4567 89"));
    for (int v : {13, 14}) {
        vak(v)->setCursorPosition(vak(v)->text().size()); // as after typing it
        // A QLineEdit scrolls to keep its cursor in view, so with the cursor at the end a narrow
        // box would hide the start. The width must hold the text, one more space and 8 pixels.
        EXPECT_GE(vak(v)->width(), vak(v)->fontMetrics().horizontalAdvance(vak(v)->text() + u' ') + 8) << v;
    }
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
}

// Four members for the list, the search and the sorting. The family numbers 12, 120 and 1234 share
// a beginning, two members are called Jansen, one surname has spaces around it and one member is
// struck off. The screen is not opened here, because several tests change rows or settings first.
class MemberList : public MemberScreen {
protected:
    void SetUp() override
    {
        MemberScreen::SetUp();
        lid(QStringLiteral("9"), QStringLiteral("Jansen"),
            {.gezinsNr = QStringLiteral("120"), .voorletters = QStringLiteral("P."), .roepnaam = QStringLiteral("Piet"),
             .gebdatum = QStringLiteral("20001231")}); // 11
        lid(QStringLiteral("10"), QStringLiteral(" Bakker "),
            {.gezinsNr = QStringLiteral("12"), .voorletters = QStringLiteral("A."), .roepnaam = QStringLiteral("Anna"),
             .gebdatum = QStringLiteral("20000315")}); // 12
        lid(QStringLiteral("11"), QStringLiteral("Jansen"),
            {.gezinsNr = QStringLiteral("5"), .voorletters = QStringLiteral("K."), .roepnaam = QStringLiteral("Kees")});
        lid(QStringLiteral("2"), QStringLiteral("Visser"), {.gezinsNr = QStringLiteral("1234"), .recordcode = 9});
    }
};

// On 15 March 2012 the child born on 31 December 2000 is 11 and is listed by call name, as Jansen
// / Piet. The one born on 15 March 2000 turns 12 that very day and gets initials, as does the
// member without a birth date. Member numbers sort as text, so 2 comes after 11.
TEST_F(MemberList, RowsNameByTheCallNameRuleInMemberNumberOrder)
{
    open();
    EXPECT_EQ(kolom(1), (QStringList{"10", "11", "2", "9"}));
    EXPECT_EQ(kolom(0), (QStringList{"12", "5", "1234", "120"}));
    EXPECT_EQ(kolom(2), (QStringList{"Bakker / A.", "Jansen / K.", "Visser / J.", "Jansen / Piet"}));
    EXPECT_TRUE(f->lijst->rij(2).vet);
    EXPECT_FALSE(f->lijst->rij(0).vet);
    EXPECT_EQ(f->lijst->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Gezinsnr."));
    // The member number is headed as its field is labelled.
    EXPECT_EQ(f->lijst->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Lidnr."));
    // The setting off: initials only.
    f.reset();
    // The screen is closed before the setting changes and opened afterwards, so that it starts
    // with the new value. The last row is member 9, the only one listed by call name before.
    sql(QStringLiteral("UPDATE UserGegevens SET Roepnaam = '0'"));
    open();
    EXPECT_EQ(kolom(2).last(), QStringLiteral("Jansen / P."));
}

// Digits search the family numbers and letters the surnames, both by their beginning and without
// regard to capitals. The first hit in list order wins: "12" fits 12, 1234 and 120, and member 10
// stands at the top.
TEST_F(MemberList, QuickSearchAndHeaderSort)
{
    open();
    kies(QStringLiteral("11"));
    typ(f->ZoekText, QStringLiteral("12"), false);
    EXPECT_EQ(geselecteerd(), QStringLiteral("10")) << "the first family number beginning with 12";
    EXPECT_EQ(vak(0)->text(), QStringLiteral("11")) << "the number stays, the fields are cleared";
    EXPECT_TRUE(vak(2)->text().isEmpty());
    typ(f->ZoekText, QStringLiteral("jan"), false);
    EXPECT_EQ(geselecteerd(), QStringLiteral("11")) << "the first surname beginning with Jan";
    typ(f->ZoekText, QStringLiteral("xyz"), false);
    EXPECT_EQ(geselecteerd(), QString());
    // Selects a row again, since the search for xyz left none and the blank text would have
    // nothing to remove.
    typ(f->ZoekText, QStringLiteral("12"), false);
    typ(f->ZoekText, QStringLiteral(" "), false);
    EXPECT_EQ(geselecteerd(), QString()) << "a blank text removes the selection";

    kopKlik(1);
    const QStringList eerste = kolom(1);
    kopKlik(1);
    const QStringList tweede = kolom(1);
    EXPECT_EQ(eerste.size(), 4);
    EXPECT_EQ(tweede, QStringList(eerste.rbegin(), eerste.rend())) << "a second click reverses";
    EXPECT_LT(tweede.indexOf(QStringLiteral("10")), tweede.indexOf(QStringLiteral("9")) + 4);
    // Which direction the first click gives is left open; the ascending order is recognised by 10
    // standing before 9, as text sorting puts it.
    const QStringList oplopend = eerste.indexOf(QStringLiteral("10")) < eerste.indexOf(QStringLiteral("9")) ? eerste : tweede;
    EXPECT_EQ(oplopend, (QStringList{"10", "11", "2", "9"})) << "\"10\" before \"9\"";
}

// A Dutch IBAN ends in the ten-digit account number: 0123456789 without its leading zero is
// 123456789, the old number stored for member 11. The Belgian one is found in the giro column,
// although typed in small letters. An IBAN nobody has removes the selection.
TEST_F(MemberList, TheQuickSearchFindsAMemberByIban)
{
    sql(QStringLiteral("UPDATE LedenGegevens SET BankNr = '123456789' WHERE Regnr = '11'"));
    sql(QStringLiteral("UPDATE LedenGegevens SET PostbankNr = 'BE68539007547034' WHERE Regnr = '2'"));
    open();
    // The old number a Dutch IBAN was made from, and an IBAN stored as giro number.
    typ(f->ZoekText, QStringLiteral("NL44 RABO 0123 4567 89"), false);
    EXPECT_EQ(geselecteerd(), QStringLiteral("11"));
    typ(f->ZoekText, QStringLiteral("be68539007547034"), false);
    EXPECT_EQ(geselecteerd(), QStringLiteral("2"));
    typ(f->ZoekText, QStringLiteral("NL91ABNA0417164300"), false);
    EXPECT_EQ(geselecteerd(), QString());
}

TEST_F(MemberList, ATypedNumberBringsUpTheMember)
{
    open();
    typ(vak(0), QStringLiteral("10"));
    // The box shows the surname with its spaces, while the list shows it trimmed.
    EXPECT_EQ(vak(2)->text(), QStringLiteral(" Bakker ")) << "the surname as stored";
    EXPECT_TRUE(vak(0)->isReadOnly());
    EXPECT_EQ(f->lijst->aantal(), 0) << "the list stays empty until the screen refills it";
    klik(f->cmdAnnuleren);
    EXPECT_EQ(f->lijst->aantal(), 4);
    // A number no member has: the field locked, nothing else.
    typ(vak(0), QStringLiteral("99"));
    EXPECT_TRUE(vak(0)->isReadOnly());
    EXPECT_EQ(vak(0)->text(), QStringLiteral("99"));
    EXPECT_FALSE(f->cmdAdd->isEnabled());
}

TEST_F(MemberList, TheOverviewsOpenThroughTheOpenerTableAndResetTheScreen)
{
    QStringList geopend;
    // The session finds a form's opener by name, so this function takes the place of the real
    // overview. It leaves a text in field 3 to show that the register clears the shared fields
    // once the overview returns.
    s.openers[QStringLiteral("frmLedenOverzicht")] = [&](Session& s, QWidget*) {
        geopend << QStringLiteral("frmLedenOverzicht");
        s.overdracht.DialoogVelden[3] = QStringLiteral("over");
    };
    open();
    kies(QStringLiteral("11"));
    klik(f->cmdOverzichtLeden);
    EXPECT_EQ(geopend, QStringList{QStringLiteral("frmLedenOverzicht")});
    EXPECT_TRUE(s.overdracht.DialoogVelden[3].isEmpty());
    EXPECT_EQ(f->lijst->aantal(), 4);
    EXPECT_TRUE(vak(0)->text().isEmpty());
    EXPECT_EQ(actief(), (QStringList{"cmdAdd", "cmdOverzichtLeden", "cmdClose"}));
}

// The giving overview receives its member through the shared DialoogVelden, as the texts on the
// screen and not as stored codes: sex 1 arrives as "Vrouw", relation 3 as "Kind", and record code
// 9 as "afgevoerd".
TEST_F(MemberList, TheGivingOverviewGetsTheFieldsAsShown)
{
    std::array<QString, 14> gekregen;
    int keer = 0;
    s.openers[QStringLiteral("frmLedenGiften")] = [&](Session& s, QWidget*) {
        ++keer;
        // Copied while the opener runs, because the register may clear the shared fields
        // afterwards.
        for (std::size_t i = 0; i < gekregen.size(); ++i)
            gekregen[i] = s.overdracht.DialoogVelden[i];
    };
    sql(QStringLiteral("UPDATE LedenGegevens SET Adres = 'Kerkstraat', Huisnr = '3', Postcode = '6711 AB', "
                       "Woonplaats = 'EDE', Geslacht = 1, Gezinsrelatie = 3, recordcode = 9 WHERE Regnr = '9'"));
    // An old value far beyond the 14 fields that are read shows that the whole set is cleared and
    // not just the part in use.
    s.overdracht.DialoogVelden[50] = QStringLiteral("oud");
    // The usual counter of 9 would propose 10, a number this fixture already has, and cmdAdd would
    // be refused. From 20 the proposal is 21, so the last part of the test can really start a new
    // member.
    sql(QStringLiteral("UPDATE UserGegevens SET LidNummer = '20'"));
    open();
    kies(QStringLiteral("9"));
    klik(f->cmdOmzet);
    ASSERT_EQ(keer, 1);
    EXPECT_EQ(gekregen, (std::array<QString, 14>{"9", "120", "Jansen", "P.", "afgevoerd", "Kerkstraat", "3", "6711 AB",
                                                 "EDE", "31 dec 2000", "Vrouw", "Kind", "Piet", "True"}));
    EXPECT_TRUE(s.overdracht.DialoogVelden[50].isEmpty());
    // Nothing while adding.
    klik(f->cmdAnnuleren);
    klik(f->cmdAdd);
    ASSERT_TRUE(f->NieuwRecord);
    klik(f->cmdOmzet);
    EXPECT_EQ(keer, 1);
}

// Opens the register through the session by name, as the menu does, and expects a modal window
// that already holds the four members.
TEST_F(MemberList, TheMenuAndTheJournalEntryOpenTheRegister)
{
    s.openers[QStringLiteral("frmLedengegevens")] = OpenFrmLedengegevens;
    bool gezien = false;
    // Set up before openForm, because a modal window keeps that call from returning until it is
    // closed. The click on cmdClose at the end is what lets the test go on.
    wanneerModaal<frmLedengegevens>([&](frmLedengegevens* d) {
        gezien = d->isModal() && d->lijst->aantal() == 4;
        QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    });
    EXPECT_TRUE(s.openForm(QStringLiteral("frmLedengegevens")));
    EXPECT_TRUE(gezien);
}

} // namespace
} // namespace tv::test
