// The settings screen driven through its widgets: opening on an empty table, pages, the
// save checks with their focus, a successful store, the VAT option, the field handlers and
// the member-link browse.
#include "settings/InstellingenFixture.h"
#include "common/Ledenkoppeling.h"
#include "common/LedenOmzetting.h"
#include "common/SepaRegels.h"
#include "settings/Instellingen.h"
#include "settings/LedenKoppeling.h"
#include "settings/frmUsergegevens.h"
#include "platform/jet/JetBestand.h"
#include "shell/Opstart.h"
#include "support/Buitenbestanden.h"
#include "support/LedenDatabases.h"
#include "support/LeesBestand.h"
#include "support/Mapinhoud.h"
#include "support/Uitgesteld.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::settings;

namespace tv {
namespace {

struct SettingsScreen : ::testing::Test {
    test::InstellingenAdministratie a;
    std::unique_ptr<frmUsergegevens> f;

    void open()
    {
        f = std::make_unique<frmUsergegevens>(a.session);
        f->show();
        f->activateWindow();
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get(), 2000));
    }
    QLineEdit* box(int i) { return f->usertext(i); }
    // A settings row stored with these fields changed.
    void instellingen(const std::vector<std::pair<const char*, db::Value>>& velden)
    {
        SaveUserGegevens(a.session, {});
        db::Recordset& u = a.session.UserGegevens();
        u.moveFirst();
        u.edit();
        for (const auto& [veld, waarde] : velden)
            u.setField(QLatin1String(veld), waarde);
        u.update();
    }
    void pagina(int k)
    {
        QListWidget* l = f->lvwSetup();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(k - 1)).center());
    }
    // Enters a box by Tab and leaves it by Tab to another.
    void verlaat(int i, int naar)
    {
        box(i)->setFocus(Qt::TabFocusReason);
        box(naar)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void typ(int i, const QString& tekst)
    {
        box(i)->setFocus(Qt::TabFocusReason);
        box(i)->selectAll();
        QTest::keyClick(box(i), Qt::Key_Delete);
        QTest::keyClicks(box(i), tekst);
    }
    void opslaan() { QTest::mouseClick(f->cmdOpslaan(), Qt::LeftButton); }
    // Chooses the member administration in its combo box as a user does: open the list, click
    // the entry.
    void kiesPakket(const QString& naam)
    {
        QComboBox* c = f->cboVVBPakket();
        ASSERT_TRUE(c->isEnabled());
        const int i = c->findText(naam);
        ASSERT_GE(i, 0);
        c->setFocus(Qt::TabFocusReason);
        while (c->currentIndex() < i)
            QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > i)
            QTest::keyClick(c, Qt::Key_Up);
    }
    // Clicks a check box or option on its indicator.
    void klik(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
};

TEST_F(SettingsScreen, OpeningOnAnEmptyTableCreatesTheRecordAndShowsItWithoutAMessage)
{
    a.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, "PrintArcering", "1");
    a.session.PrintArcering = true;
    a.session.PrintArceringSterkte = 240;
    open();
    EXPECT_EQ(a.session.UserGegevens().recordCount(), 1);
    EXPECT_EQ(box(0)->text(), "Kerk Centrum");
    EXPECT_EQ(box(4)->text(), "1234 AB");
    EXPECT_EQ(box(40)->text(), "01");
    EXPECT_EQ(box(18)->text(), "2012");
    EXPECT_EQ(box(29)->text(), "10000000");
    EXPECT_EQ(box(31)->text(), "20010000");
    EXPECT_EQ(box(23)->text(), "30");
    EXPECT_EQ(box(50)->text(), "8");
    EXPECT_EQ(box(86)->text(), "20101231");
    EXPECT_TRUE(f->optDenominatie(3)->isChecked());
    EXPECT_TRUE(f->optSubadmin(0)->isChecked());
    EXPECT_FALSE(f->BTWCheck()->isChecked());
    // Shading is as the registry had it: the creation wrote nothing there.
    EXPECT_TRUE(f->chkPrintArcering()->isChecked());
    EXPECT_TRUE(f->optArcering(2)->isChecked());
    EXPECT_EQ(a.reg(HKEY_LOCAL_MACHINE, "PrintArcering"), "1");
    EXPECT_TRUE(a.ui.shown().empty());
    // No chart of accounts: the account and member boxes are disabled, the width is not.
    for (int i : {32, 33, 34, 35, 36, 60, 65})
        EXPECT_FALSE(box(i)->isEnabled()) << i;
    EXPECT_TRUE(box(50)->isEnabled());
}

TEST_F(SettingsScreen, PagesSwitchFromTheList)
{
    open();
    EXPECT_TRUE(f->picExtra(0)->isVisible());
    for (int k : {3, 10, 7, 1, 6}) {
        pagina(k);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(f->picExtra(i)->isVisible(), i == k - 1) << "page " << k << " PicExtra" << i;
    }
}

TEST_F(SettingsScreen, EachSaveCheckRefusesWithItsTextAndFocusAndStoresNothing)
{
    open();
    struct Geval {
        int box;
        QString tekst;
        QString melding;
        int focus;
    };
    const std::vector<Geval> gevallen = {
        {0, "", "De naam dient ingevuld te zijn.", 0},
        {3, "", "Het huisnummer dient ingevuld te zijn.", 3},
        {25, "", "Debiteur ouderdomscriteria dient ingevuld te zijn.", 25},
        {28, "", "Krediteur ouderdomscriteria dient ingevuld te zijn.", 28},
        {52, "", "Minimaal 3 en maximaal 8 posities toegestaan...", 52},
    };
    for (const Geval& g : gevallen) {
        const QString oud = box(g.box)->text();
        box(g.box)->setText(g.tekst);
        a.ui.expectMessage(g.melding);
        opslaan();
        QApplication::processEvents();
        EXPECT_TRUE(a.ui.allShown()) << g.melding.toStdString();
        EXPECT_EQ(a.ui.lastShown().text, g.melding);
        EXPECT_EQ(a.ui.lastShown().flags & 0x70, ui::vbExclamation);
        EXPECT_EQ(QApplication::focusWidget(), box(g.focus)) << g.melding.toStdString();
        EXPECT_TRUE(box(g.focus)->isVisible()) << "the page of the box is shown";
        box(g.box)->setText(oud);
    }
    // The discount accounts leave the focus where it is.
    box(63)->setText("1234");
    box(65)->setText("1234");
    a.ui.expectMessage("Korting-Hoog en Korting-Nul mogen niet");
    opslaan();
    EXPECT_EQ(QApplication::focusWidget(), f->cmdOpslaan());
    EXPECT_EQ(a.veld("GrbrekKortingHoog").toString(), "00000000");
    EXPECT_TRUE(a.ui.allShown());
}

TEST_F(SettingsScreen, ASuccessfulStoreWritesRecordAndRegistryAndSaysSo)
{
    open();
    box(0)->setText("Kerk Noord");
    box(16)->setText("Rabo");
    box(101)->setText("123456789");
    pagina(8);
    klik(f->chkWeekDay());
    pagina(6);
    f->optArcering(0)->setChecked(true);
    pagina(9);
    f->optDenominatie(0)->setChecked(true);
    box(120)->setText("4711");
    a.ui.expectMessage("De programma instellingen zijn met succes opgeslagen.", ui::vbOK);
    opslaan();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(a.ui.lastShown().flags & 0x70, ui::vbInformation);
    EXPECT_EQ(a.veld("Naam").toString(), "Kerk Noord");
    EXPECT_EQ(a.veld("incassorekening").toString(), "123456789");
    EXPECT_EQ(a.veld("Denominatie").toInt(), 0);
    EXPECT_EQ(a.veld("RegNrGemeente").toString(), "4711");
    EXPECT_EQ(a.veld("Periode").toInt(), 0);
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "DagControle"), "1");
    EXPECT_EQ(a.reg(HKEY_LOCAL_MACHINE, "PrintArceringSterkte"), "250");
    EXPECT_TRUE(f->isVisible()) << "the screen stays open";

    // Choosing another denomination after PKN empties both numbers for good.
    f->optDenominatie(1)->setChecked(true);
    EXPECT_EQ(box(120)->text(), "");
    f->optDenominatie(0)->setChecked(true);
    EXPECT_EQ(box(120)->text(), "");
}

TEST_F(SettingsScreen, TheVatOptionAddsOnlyTheMissingDefaultCodes)
{
    db::Recordset& b = a.session.BTWKodering();
    for (int k : {1, 2}) {
        b.addNew();
        b.setField("BTWKODE", k);
        b.update();
    }
    open();
    box(20)->setText("x");
    klik(f->BTWCheck());
    EXPECT_TRUE(box(20)->isEnabled());
    EXPECT_EQ(b.recordCount(), 5);
    klik(f->BTWCheck());
    EXPECT_EQ(box(20)->text(), "") << "switching off empties the VAT number";
    EXPECT_EQ(b.recordCount(), 5) << "and keeps the codes";
    klik(f->BTWCheck());
    EXPECT_EQ(b.recordCount(), 5);
}

TEST_F(SettingsScreen, PostcodeTypingAndItsFormOnLeaving)
{
    open();
    typ(4, "12a34b5c");
    EXPECT_EQ(box(4)->text(), "1234BC");
    verlaat(4, 5);
    EXPECT_EQ(box(4)->text(), "1234 BC");
    // With the whole postcode selected a key replaces it.
    box(4)->setFocus(Qt::TabFocusReason);
    box(4)->selectAll();
    QTest::keyClicks(box(4), "9");
    EXPECT_EQ(box(4)->text(), "9");
    typ(5, "ede");
    EXPECT_EQ(box(5)->text(), "EDE");
}

TEST_F(SettingsScreen, BankNumberCheckAndDots)
{
    open();
    typ(15, "123456789");
    verlaat(15, 16);
    EXPECT_EQ(box(15)->text(), "12.34.56.789");
    box(15)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box(15)->text(), "123456789") << "edited without dots";
    box(15)->setText("123456788");
    a.ui.expectMessage("Onjuist bankgironummer ingevuld...opnieuw s.v.p.");
    box(16)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(QApplication::focusWidget(), box(15));
    EXPECT_EQ(box(15)->text(), "12.34.56.788") << "still shown with dots";
    // An empty bank number passes; the collection account is tested from nine characters on.
    box(15)->setText("");
    box(101)->setText("1234567");
    verlaat(101, 100);
    EXPECT_EQ(box(101)->text(), "1234567");
}

TEST_F(SettingsScreen, AnIbanIsTakenShownInGroupsAndStoredWithoutSpaces)
{
    open();
    typ(15, "nl44rabo0123456789");
    verlaat(15, 16);
    EXPECT_EQ(box(15)->text(), "NL44 RABO 0123 4567 89");
    box(15)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box(15)->text(), "NL44RABO0123456789") << "edited without spaces";
    // A wrong check digit: the one message, the focus back, and what was typed stays.
    box(15)->setText("NL44 RABO 0123 4567 80");
    a.ui.expectMessage("De IBAN NL44 RABO 0123 4567 80 heeft een onjuist controlegetal.");
    box(16)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(QApplication::focusWidget(), box(15));
    EXPECT_EQ(box(15)->text(), "NL44 RABO 0123 4567 80");
    typ(15, "NL44RABO0123456789");
    verlaat(15, 16);
    // The payment file's account takes one too.
    typ(101, "NL91 ABNA 0417 1643 00");
    verlaat(101, 100);
    EXPECT_EQ(box(101)->text(), "NL91 ABNA 0417 1643 00");
    box(0)->setText("Kerk Noord");
    pagina(9);
    f->optDenominatie(0)->setChecked(true);
    a.ui.expectMessage("De programma instellingen zijn met succes opgeslagen.", ui::vbOK);
    opslaan();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(a.veld("BankNr").toString(), "NL44RABO0123456789");
    EXPECT_EQ(a.veld("incassorekening").toString(), "NL91ABNA0417164300");
}

TEST_F(SettingsScreen, TheCreditorIdentifierAndTheBicAreCheckedAndStoredWithoutBlanks)
{
    open();
    pagina(8);
    typ(102, "nl69 zzz 1234 5678 0000");
    verlaat(102, 103);
    EXPECT_EQ(box(102)->text(), "NL69ZZZ123456780000");
    box(102)->setText("NL68ZZZ123456780000");
    box(102)->setFocus(Qt::TabFocusReason);
    a.ui.expectMessage(common::OngeldigIncassantIdMelding);
    box(103)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), box(102));
    box(102)->setText("NL69ZZZ123456780000");
    typ(103, "abna nl2a");
    verlaat(103, 102);
    EXPECT_EQ(box(103)->text(), "ABNANL2A");
}

TEST_F(SettingsScreen, ARefusedBoxKeepsTheFocusTheSaveClickDoesNotActAndCloseLeavesWithoutTheCheck)
{
    open();
    typ(15, "123456788");
    a.ui.expectMessage("Onjuist bankgironummer ingevuld...opnieuw s.v.p.");
    opslaan();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(a.ui.shown().size(), 1u) << "the save did not run";
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), box(15));
    // The close button clicked: no check; what was typed is a change, so the one question is
    // whether to save it, and "Nee" closes.
    a.ui.expectMessage(WijzigingenOpslaanVraag, ui::vbNo);
    QTest::mouseClick(f->cmdClose(), Qt::LeftButton);
    EXPECT_EVENTUALLY(!f->isVisible());
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(a.ui.shown().size(), 2u);
}

// Closing after a change on any page asks whether to save it, by "Sluiten", Escape or the
// window's close alike: "Annuleren" stays with the change, "Nee" closes and stores nothing,
// "Ja" stores as "Opslaan" does and closes. A box entered and left without a change, and a
// change stored, close without a question.
TEST_F(SettingsScreen, ClosingAfterAChangeOnAnyPageAsksWhetherToSaveIt)
{
    enum class Sluit { Knop, Escape, Venster };
    const auto sluit = [&](Sluit hoe) {
        switch (hoe) {
        case Sluit::Knop: QTest::mouseClick(f->cmdClose(), Qt::LeftButton); break;
        case Sluit::Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
        case Sluit::Venster: f->close(); break;
        }
        QApplication::processEvents();
    };
    struct Geval {
        const char* wat;
        int pagina;
        std::function<void()> wijzig;
        std::function<bool()> opgeslagen;
    };
    const Geval gevallen[] = {
        {"the name", 1, [&] { typ(0, "Kerk Noord"); }, [&] { return a.veld("Naam").toString() == u"Kerk Noord"; }},
        {"page Algemeen", 1, [&] { typ(23, "45"); }, [&] { return a.veld("DebiteurDagen1").toInt() == 45; }},
        {"page VVB", 4, [&] { klik(f->VVBCheck()); },
         [&] { return a.reg(HKEY_CURRENT_USER, common::VVBKoppelingWaarde) == u"Zorbel"; }},
        {"page Arcering", 6, [&] { klik(f->chkPrintArcering()); }, [&] { return a.reg(HKEY_LOCAL_MACHINE, "PrintArcering") == u"1"; }},
        {"page ClieOp 03", 8, [&] { klik(f->chkWeekDay()); }, [&] { return a.reg(HKEY_CURRENT_USER, "DagControle") == u"1"; }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        for (const Sluit hoe : {Sluit::Knop, Sluit::Escape, Sluit::Venster}) {
            SCOPED_TRACE(int(hoe));
            open();
            pagina(g.pagina);
            g.wijzig();
            a.ui.expectMessage(WijzigingenOpslaanVraag, ui::vbCancel);
            sluit(hoe);
            ASSERT_TRUE(a.ui.allShown());
            EXPECT_TRUE(f->isVisible()) << "Annuleren stays";
            a.ui.expectMessage(WijzigingenOpslaanVraag, ui::vbNo);
            sluit(hoe);
            ASSERT_TRUE(a.ui.allShown());
            EXPECT_EVENTUALLY(!f->isVisible());
            EXPECT_FALSE(g.opgeslagen()) << "Nee stores nothing";
            f.reset();
        }
        open();
        pagina(g.pagina);
        g.wijzig();
        a.ui.expectMessage(WijzigingenOpslaanVraag, ui::vbYes);
        a.ui.expectMessage(OpgeslagenTekst);
        sluit(Sluit::Knop);
        ASSERT_TRUE(a.ui.allShown());
        EXPECT_EVENTUALLY(!f->isVisible());
        EXPECT_TRUE(g.opgeslagen()) << "Ja stores";
        f.reset();
        a.ui.clear();
    }

    // Nothing changed: a bank number left (shown with its dots) and entered again (edited
    // without them), another page looked at; and a change stored with "Opslaan".
    open();
    typ(15, "123456789");
    a.ui.expectMessage(OpgeslagenTekst);
    opslaan();
    ASSERT_TRUE(a.ui.allShown());
    f.reset();
    const std::size_t gezien = a.ui.shown().size();
    open();
    verlaat(15, 16);
    pagina(7);
    box(15)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(box(15)->text(), "123456789");
    QTest::keyClick(box(15), Qt::Key_Escape);
    EXPECT_EVENTUALLY(!f->isVisible());
    open();
    typ(16, "Rabo");
    a.ui.expectMessage(OpgeslagenTekst);
    opslaan();
    ASSERT_TRUE(a.ui.allShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EVENTUALLY(!f->isVisible());
    EXPECT_EQ(a.ui.shown().size(), gezien + 1) << "no question";
}

// "Ja" to the question saves as "Opslaan" clicked from the box the person was in: that box's
// check refuses first, and the screen stays with the box, storing nothing; a save check's
// refusal does the same.
TEST_F(SettingsScreen, SavingOnCloseRunsTheChecksOfOpslaanAndStaysWhenOneRefuses)
{
    open();
    const db::Value bank = a.veld("BankNr"), naam = a.veld("Naam");
    typ(15, "123456788");
    a.ui.expectMessage(WijzigingenOpslaanVraag, ui::vbYes);
    a.ui.expectMessage("Onjuist bankgironummer ingevuld...opnieuw s.v.p.");
    QTest::mouseClick(f->cmdClose(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), box(15));
    EXPECT_EQ(a.veld("BankNr"), bank);

    typ(15, "123456789");
    typ(0, "");
    a.ui.expectMessage(WijzigingenOpslaanVraag, ui::vbYes);
    a.ui.expectMessage("De naam dient ingevuld te zijn.");
    QTest::keyClick(box(0), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    EXPECT_EQ(a.veld("Naam"), naam);
    EXPECT_EQ(a.veld("BankNr"), bank);
}

TEST_F(SettingsScreen, AccountLookUpWithTheNumberWidthAndTheResultAccount)
{
    a.rekening("0012", "Kas", 0);
    a.rekening("0800", "Kosten", 1);
    instellingen({{"PositiesGrbnr", 4}});
    open();
    typ(60, "12");
    box(61)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(a.ui.shown().empty()) << "a found account asks nothing";
    EXPECT_EQ(box(60)->text(), "12") << "the box keeps the text as typed";
    EXPECT_EQ(box(60)->toolTip(), "Kas") << "the box's tip names it";

    a.ui.expectMessage("De gekozen rekening is geen balansrekening - opnieuw s.v.p.");
    typ(32, "800");
    box(33)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(box(32)->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), box(32));

    a.ui.expectMessage("Onjuist rekeningnummer ingevoerd - opnieuw s.v.p.");
    typ(33, "13");
    box(61)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(box(33)->text(), "");
    a.ui.clear();
}

// A chosen account is named in its box's tip, never in a box to click away: passing through the
// account boxes asks nothing, so what is typed next lands in the next box.
TEST_F(SettingsScreen, PassingAnUnchangedAccountBoxConfirmsNothing)
{
    a.rekening("0012", "Kas", 0);
    a.rekening("0013", "Bank", 0);
    instellingen({{"PositiesGrbnr", 4}, {"GrbRekBetVerschil", QStringLiteral("0012")}});
    open();
    const QString voor = box(33)->text();
    ASSERT_EQ(voor, "0012");
    verlaat(33, 60);
    EXPECT_TRUE(a.ui.shown().empty());
    QTest::keyClicks(box(60), "13");
    EXPECT_EQ(box(60)->text(), "13");
    box(61)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.shown().empty()) << "a changed account asks nothing either";
    EXPECT_EQ(box(60)->toolTip(), "Bank");
    verlaat(60, 61);
    EXPECT_TRUE(a.ui.shown().empty());
}

// The bank's name keeps a word typed in capitals; other words are capitalised as names are.
TEST_F(SettingsScreen, TheBankNameKeepsItsCapitals)
{
    const std::pair<const char*, const char*> gevallen[] = {
        {"ING Bank", "ING Bank"}, {"ABN AMRO", "ABN AMRO"}, {"rabobank", "Rabobank"}, {"sns bank", "Sns Bank"},
        {"ING", "ING"}, {"", ""}};
    for (const auto& [in, uit] : gevallen)
        EXPECT_EQ(BanknaamNaVerlaten(QString::fromUtf8(in)), QString::fromUtf8(uit)) << in;
    open();
    typ(16, "ING Bank");
    box(17)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(box(16)->text(), "ING Bank");
}

TEST_F(SettingsScreen, WidthsOutOfRangeAndTheAccountWidthBox)
{
    open();
    for (const char* w : {"2", "9"}) {
        a.ui.expectMessage("Minimaal 3 en maximaal 8 posities toegestaan...");
        typ(51, w);
        box(52)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(a.ui.allShown()) << w;
        EXPECT_EQ(box(51)->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), box(51));
    }
    box(51)->setText("8");
    a.ui.expectMessage("Maximaal 2 posities voor subtotalisering beschikbaar...");
    typ(55, "3");
    box(54)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(box(55)->text(), "");

    // Leaving the account width unchanged keeps the fixed accounts; a new width resets seven.
    box(32)->setText("1234");
    box(65)->setText("5555");
    verlaat(50, 52);
    EXPECT_EQ(box(32)->text(), "1234");
    typ(50, "6");
    box(52)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box(32)->text(), "000000");
    EXPECT_EQ(box(64)->text(), "000000");
    EXPECT_EQ(box(65)->text(), "5555");
    EXPECT_TRUE(a.ui.allShown());
}

TEST_F(SettingsScreen, RelationWidthQuestionPutsTheStoredWidthBackOnNo)
{
    open();
    a.ui.expectMessage("U staat op het punt om de lengte van het relatienummer te wijzigen!", ui::vbNo);
    typ(51, "6");
    box(52)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(box(51)->text(), "8");
    EXPECT_EQ(box(29)->text(), "10000000");
    a.ui.expectMessage("lengte van het relatienummer", ui::vbYes);
    typ(51, "6");
    box(52)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box(29)->text(), "000000");
    // The same width as the start value's length asks nothing.
    typ(51, "6");
    box(52)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(a.ui.allShown());
}

TEST_F(SettingsScreen, TheMemberLinkBrowseListsTheFoldersAndSkipsAReadOnlyDatabase)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    test::maakLedenDatabase(root + "1/Data", "TiskelDB.MDB", "Alleen", "Lezen");
    QFile::setPermissions(root + "1/Data/TiskelDB.MDB", QFile::ReadOwner);
    test::maakLedenDatabase(root + "2/data", "TiskelDB.MDB", "Hervormde Gemeente", "Ede");
    open();
    pagina(4);
    klik(f->VVBCheck());
    kiesPakket("Tiskel");
    ASSERT_TRUE(f->cmdBladeren(1)->isEnabled());

    a.ui.answerFile(root + "2");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
    EXPECT_EQ(box(19)->text(), root + "2/");
    ASSERT_EQ(f->userCombo(2)->count(), 1);
    EXPECT_EQ(f->userCombo(2)->currentText(), "Hervormde Gemeente - Ede");
    EXPECT_EQ(f->VVBFolderLijst()[0], root + "2/data/");

    a.ui.answerFile(root + "1");
    a.ui.expectMessage("De VVB administratie in: " + root + "1/Data/ kon niet worden geopend.");
    a.ui.expectMessage("Er kon geen administratie van Tiskel gevonden worden in de opgegeven folder.");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(box(19)->text(), "");

    // Store the link to the second folder: registry and record follow.
    a.ui.answerFile(root + "2");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
    a.ui.expectMessage("De programma instellingen zijn met succes opgeslagen.");
    opslaan();
    EXPECT_EQ(a.veld("vvbpad").toString(), root + "2/data/");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBRootPath01"), root + "2/");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), root + "2/data/");
}

TEST_F(SettingsScreen, TheMemberAdministrationIsChosenCheckedStoredAndReadAgainAtStartUp)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    // A folder with a Tiskel administration, and one with a Zorbel administration but no Zorbel.exe.
    test::maakLedenDatabase(root + "tiskel/Data", "TiskelDB.MDB", "Hervormde Gemeente", "Oosterveld");
    test::maakLedenDatabase(root + "zorbel/Data01", "Leden.MDB", "Gereformeerde Kerk", "Ede");
    open();
    pagina(4);
    // Off until the box is ticked: no product to choose, no browse.
    EXPECT_FALSE(f->VVBCheck()->isChecked());
    EXPECT_FALSE(f->cboVVBPakket()->isEnabled());
    EXPECT_FALSE(f->cmdBladeren(1)->isEnabled());
    klik(f->VVBCheck());
    EXPECT_EQ(f->cboVVBPakket()->currentText(), "Zorbel");

    // The Tiskel folder holds no Zorbel administration: said, and the folder is not kept.
    a.ui.answerFile(root + "tiskel");
    a.ui.expectMessage("Er kon geen administratie van Zorbel gevonden worden in de opgegeven folder.");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(a.ui.lastAskedFile().caption, QStringLiteral("Selecteer de folder waar Zorbel is geïnstalleerd..."));
    EXPECT_EQ(box(19)->text(), "");
    EXPECT_EQ(f->userCombo(2)->count(), 0);

    // As Tiskel it is found; a Zorbel folder then holds no Tiskel administration.
    kiesPakket("Tiskel");
    a.ui.answerFile(root + "zorbel");
    a.ui.expectMessage("Er kon geen administratie van Tiskel gevonden worden in de opgegeven folder.");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(box(19)->text(), "");
    a.ui.answerFile(root + "tiskel");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
    EXPECT_EQ(a.ui.lastAskedFile().caption, QStringLiteral("Selecteer de folder waar Tiskel is geïnstalleerd..."));
    EXPECT_EQ(box(19)->text(), root + "tiskel/");
    EXPECT_EQ(f->userCombo(2)->currentText(), "Hervormde Gemeente - Oosterveld");
    // Choosing the other product again drops the list found for this one.
    kiesPakket("Zorbel");
    EXPECT_EQ(box(19)->text(), "");
    EXPECT_EQ(f->userCombo(2)->count(), 0);
    kiesPakket("Tiskel");
    a.ui.answerFile(root + "tiskel");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);

    a.ui.expectMessage("De programma instellingen zijn met succes opgeslagen.");
    opslaan();
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBKoppeling"), "Tiskel");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), root + "tiskel/Data/");
    EXPECT_TRUE(a.session.koppeling.TiskelKoppeling);
    EXPECT_FALSE(a.session.koppeling.ZorbelKoppeling);

    // The next start reads it before anything else, and the screen shows it again.
    ZetLedenKoppeling(a.session, LedenPakket::Geen);
    const QString dataPad = a.session.DataPad;
    shell::VerzamelLokaleInstellingen(a.session, 17);
    a.session.DataPad = dataPad;
    EXPECT_TRUE(a.session.koppeling.TiskelKoppeling);
    EXPECT_FALSE(a.session.koppeling.ZorbelKoppeling);
    a.session.VVBRootPad = root + "tiskel/";
    a.session.VVBDataPad = root + "tiskel/Data/";
    f.reset();
    open();
    EXPECT_TRUE(f->VVBCheck()->isChecked());
    EXPECT_EQ(f->cboVVBPakket()->currentText(), "Tiskel");
    EXPECT_EQ(f->userCombo(2)->currentText(), "Hervormde Gemeente - Oosterveld");

    // Unticking the module and storing switches the link off.
    pagina(4);
    klik(f->VVBCheck());
    a.ui.expectMessage("De programma instellingen zijn met succes opgeslagen.");
    opslaan();
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBKoppeling"), "Geen");
    EXPECT_FALSE(a.session.koppeling.TiskelKoppeling);
    shell::VerzamelLokaleInstellingen(a.session, 17);
    EXPECT_FALSE(a.session.koppeling.TiskelKoppeling);
    EXPECT_FALSE(a.session.koppeling.ZorbelKoppeling);

    // Switched off, the screen still shows the product and the folder, out of use; ticked
    // again they are there, and storing links the same administration again.
    f.reset();
    open();
    pagina(4);
    EXPECT_FALSE(f->VVBCheck()->isChecked());
    EXPECT_FALSE(f->cboVVBPakket()->isEnabled());
    EXPECT_EQ(f->cboVVBPakket()->currentText(), "Tiskel");
    EXPECT_EQ(box(19)->text(), root + "tiskel/");
    klik(f->VVBCheck());
    EXPECT_EQ(f->cboVVBPakket()->currentText(), "Tiskel");
    EXPECT_EQ(box(19)->text(), root + "tiskel/");
    EXPECT_EQ(f->userCombo(2)->currentText(), "Hervormde Gemeente - Oosterveld");
    a.ui.expectMessage("De programma instellingen zijn met succes opgeslagen.");
    opslaan();
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBKoppeling"), "Tiskel");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), root + "tiskel/Data/");
    EXPECT_TRUE(a.session.koppeling.TiskelKoppeling);
    EXPECT_EQ(a.session.VVBDataPad, root + "tiskel/Data/");
}

// "Ledenadministratie overnemen" on a Windows member database: the browse lists it, the button
// converts it (the Windows file untouched), the report names what came and what did not, and
// the link points at the conversion at once, also for the posting and for a later store; the
// screen opened again finds the conversion, and taking it over again asks first.
TEST_F(SettingsScreen, AWindowsMemberAdministrationIsTakenOverAndTheLinkPointsAtIt)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    const QString windows = root + "tiskel/data/";
    QDir().mkpath(windows);
    test::SchrijfJetKop(windows + "TiskelDB.MDB");
    const QByteArray windowsBytes = test::leesBestand(windows + "TiskelDB.MDB");
    // What the Jet reader gives of that file here: a Tiskel database built for the test,
    // without one payment field and with a table the link does not read.
    QDir().mkpath(root + "bouw");
    test::LedenDb bron = test::LedenDb::tiskel(root + "bouw", 2);
    bron.lid("1").lid("2");
    bron.db().execute("ALTER TABLE Kerkgegevens ADD COLUMN Kerknaam TEXT(40)");
    bron.db().execute("ALTER TABLE Kerkgegevens ADD COLUMN Woonplaats TEXT(40)");
    bron.db().execute("UPDATE Kerkgegevens SET Kerknaam = 'Hervormde Gemeente', Woonplaats = 'Ede'");
    bron.db().execute("CREATE TABLE Fotos (Nr INTEGER)");
    bron.db().execute("ALTER TABLE Betaling DROP COLUMN Opmerking");
    QStringList gelezen;
    bool beschadigd = false;
    const common::WindowsLezerVervangen lezer([&](const QString& pad) {
        gelezen << pad;
        if (beschadigd)
            throw db::JetFout(db::JetFout::Soort::Beschadigd, db::JetBestand::BeschadigdTekst(QFileInfo(pad).fileName()));
        return bron.alsJet();
    });

    open();
    pagina(4);
    EXPECT_FALSE(f->cmdLedenOvernemen()->isEnabled());
    klik(f->VVBCheck());
    EXPECT_TRUE(f->cmdLedenOvernemen()->isEnabled());
    kiesPakket("Tiskel");
    // Nothing chosen yet.
    a.ui.expectMessage(KiesOverTeNemenTekst());
    QTest::mouseClick(f->cmdLedenOvernemen(), Qt::LeftButton);
    EXPECT_TRUE(a.ui.allShown());

    a.ui.answerFile(root + "tiskel");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
    ASSERT_EQ(f->userCombo(2)->count(), 1);
    EXPECT_EQ(f->userCombo(2)->currentText(), "Hervormde Gemeente - Ede");
    EXPECT_EQ(f->VVBFolderLijst()[0], windows);

    // A file the reader refuses: said, and the link is as it was.
    beschadigd = true;
    a.ui.expectMessage(db::JetBestand::BeschadigdTekst("TiskelDB.MDB"));
    QTest::mouseClick(f->cmdLedenOvernemen(), Qt::LeftButton);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), "");
    EXPECT_FALSE(a.session.koppeling.TiskelKoppeling);
    beschadigd = false;

    const QString map = common::OvernameMap(a.session.RootPad, windows);
    a.ui.expectMessage("De ledenadministratie is overgenomen in ");
    QTest::mouseClick(f->cmdLedenOvernemen(), Qt::LeftButton);
    ASSERT_TRUE(a.ui.allShown());
    const test::ShownMessage verslag = a.ui.shown().back();
    EXPECT_EQ(verslag.flags & 0x70, ui::vbInformation);
    for (const QString& regel : {QStringLiteral("Tabel Leden: 2 rijen overgenomen."), QStringLiteral("Tabel Kerkgegevens: 1 rij overgenomen."),
                                 QStringLiteral("  Ontbrekende velden: Opmerking."), QStringLiteral("Niet overgenomen tabellen (niet gebruikt door de koppeling): Fotos."),
                                 common::OmzettingEenmaligTekst})
        EXPECT_TRUE(verslag.text.split(CrLf).contains(regel)) << regel.toStdString() << "\n" << verslag.text.toStdString();
    EXPECT_EQ(gelezen.back(), windows + "TiskelDB.MDB");
    EXPECT_EQ(test::leesBestand(windows + "TiskelDB.MDB"), windowsBytes);
    EXPECT_FALSE(map.startsWith(windows));
    EXPECT_FALSE(db::IsJetBestand(common::OmgezettePad(LedenPakket::Tiskel, map)));
    // The link points at the conversion now, before any store.
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), map);
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBKoppeling"), "Tiskel");
    EXPECT_EQ(a.session.VVBDataPad, map);
    EXPECT_TRUE(a.session.koppeling.TiskelKoppeling);
    EXPECT_EQ(f->VVBFolderLijst()[0], map);
    {
        auto boeking = common::OpenLedenDatabase(a.session, common::LedenProfiel::Boeking());
        ASSERT_TRUE(boeking.has_value());
        EXPECT_EQ(boeking->info.pad, common::OmgezettePad(LedenPakket::Tiskel, map));
        auto q = boeking->db->query("SELECT COUNT(*) FROM Leden");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
    }

    a.ui.expectMessage("De programma instellingen zijn met succes opgeslagen.");
    opslaan();
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), map);
    EXPECT_EQ(a.veld("vvbpad").toString(), map);
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBRootPath01"), root + "tiskel/");

    // Opened again: the entry is the conversion, chosen; taking it over again asks first.
    f.reset();
    open();
    pagina(4);
    EXPECT_EQ(f->userCombo(2)->currentText(), "Hervormde Gemeente - Ede");
    EXPECT_EQ(f->VVBFolderLijst()[0], map);
    const int lezingen = int(gelezen.size());
    a.ui.expectMessage(OpnieuwOvernemenVraag(), ui::vbNo);
    QTest::mouseClick(f->cmdLedenOvernemen(), Qt::LeftButton);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(int(gelezen.size()), lezingen);
    bron.lid("3");
    a.ui.expectMessage(OpnieuwOvernemenVraag(), ui::vbYes);
    a.ui.expectMessage("Tabel Leden: 3 rijen overgenomen.");
    QTest::mouseClick(f->cmdLedenOvernemen(), Qt::LeftButton);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), map);
}

// A member database of the program's own format needs no taking over.
TEST_F(SettingsScreen, AMemberDatabaseOfOurOwnFormatIsNotTakenOver)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    test::maakLedenDatabase(root + "tiskel/data", "TiskelDB.MDB", "Hervormde Gemeente", "Ede");
    open();
    pagina(4);
    klik(f->VVBCheck());
    kiesPakket("Tiskel");
    a.ui.answerFile(root + "tiskel");
    QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
    ASSERT_EQ(f->userCombo(2)->count(), 1);
    a.ui.expectMessage(AlEigenFormaatTekst());
    QTest::mouseClick(f->cmdLedenOvernemen(), Qt::LeftButton);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), "");
    EXPECT_FALSE(QFileInfo::exists(a.session.RootPad + "Ledenadministraties"));
}

namespace {

// A Windows member database that the program cannot use, made in the test's folder from the
// public Jet files beside the project, with the reason the browse and the conversion give.
struct OnbruikbaarGeval {
    const char* naam;
    std::function<void(const QString& jet, const QString& data)> maak; // fills the data folder
    std::function<QString(const Session& s)> reden;
    // Tiskel's data folder "tiskel/data/" in `dir`, made with the database; its path.
    QString legAan(const QTemporaryDir& dir, const QString& jet) const
    {
        const QString data = dir.path() + "/tiskel/data/";
        QDir().mkpath(data);
        maak(jet, data);
        return data;
    }
};

std::vector<OnbruikbaarGeval> OnbruikbareGevallen()
{
    const auto kopie = [](const char* bron, qsizetype afkappen = 0) {
        return [=](const QString& jet, const QString& data) {
            QByteArray b = test::leesBestand(QDir(jet).filePath(QLatin1String(bron)));
            if (afkappen)
                b.chop(afkappen);
            QFile f(data + "TiskelDB.MDB");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(b);
        };
    };
    const auto metWachtwoord = [=](const char* wachtwoord) {
        return [=](const QString& jet, const QString& data) {
            kopie("jet4-with-password.mdb")(jet, data);
            QFile f(data + "tiskel.pwd");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(wachtwoord) + "\r\n");
        };
    };
    const QString wachtwoordTekst = "Er is een wachtwoord op de VVB database gezet, alleen %1 heeft de beschikking niet over "
                                    "dit wachtwoord !\r\n%1 kan hierdoor geen toegang krijgen tot deze database.";
    const QStringList alleTabellen{"Leden",        "Kerkgegevens", "PostkodeTabel", "WijkGegevens", "SectieGegevens",
                                   "FondsGegevens", "Betaling",     "Bydragen",      "Termijnen"};
    return {
        {"damaged", kopie("jet4-test.mdb", 100), [](const Session&) { return db::JetBestand::BeschadigdTekst("TiskelDB.MDB"); }},
        {"a password and no password file", kopie("jet4-with-password.mdb"),
         [=](const Session& s) { return wachtwoordTekst.arg(s.MeldingTitel); }},
        {"a password the password file does not hold", metWachtwoord("geheim"),
         [=](const Session& s) { return wachtwoordTekst.arg(s.MeldingTitel); }},
        {"the password in its file, no member tables", metWachtwoord("password"),
         [=](const Session&) { return common::ZonderLedentabellenTekst("TiskelDB.MDB", alleTabellen); }},
        {"no member tables", kopie("jet4-test.mdb"),
         [=](const Session&) { return common::ZonderLedentabellenTekst("TiskelDB.MDB", alleTabellen); }},
        {"no database at all", [](const QString&, const QString& data) { test::schrijfBestand(data + "TiskelDB.MDB", "Leden\r\n"); },
         [](const Session&) { return db::JetBestand::BeschadigdTekst("TiskelDB.MDB"); }},
        {"an empty file", [](const QString&, const QString& data) { test::schrijfBestand(data + "TiskelDB.MDB", {}); },
         [](const Session&) { return db::JetBestand::BeschadigdTekst("TiskelDB.MDB"); }},
        {"a named pipe",
         [](const QString&, const QString& data) { ASSERT_EQ(::mkfifo(QFile::encodeName(data + "TiskelDB.MDB").constData(), 0600), 0); },
         [](const Session&) { return db::JetBestand::GeenGewoonBestandTekst("TiskelDB.MDB"); }},
        {"a link to a device", [](const QString&, const QString& data) { ASSERT_TRUE(QFile::link("/dev/zero", data + "TiskelDB.MDB")); },
         [](const Session&) { return db::JetBestand::GeenGewoonBestandTekst("TiskelDB.MDB"); }},
    };
}

} // namespace

// The browse names a Windows member database it finds but cannot use, with the reason: no
// Windows database or a damaged one, a password it does not have, no member tables (named),
// no regular file. Nothing is listed for it.
TEST_F(SettingsScreen, TheBrowseSaysWhyAWindowsMemberDatabaseCannotBeUsed)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    open();
    pagina(4);
    klik(f->VVBCheck());
    kiesPakket("Tiskel");
    for (const OnbruikbaarGeval& g : OnbruikbareGevallen()) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir dir;
        const QString data = g.legAan(dir, jet);
        a.ui.answerFile(dir.path() + "/tiskel");
        a.ui.expectMessage(GeenVVBAdministratieTekst(LedenPakket::Tiskel) + CrLf + CrLf + "De ledenadministratie in " + data
                           + " kan niet worden gebruikt:" + CrLf + g.reden(a.session));
        QTest::mouseClick(f->cmdBladeren(1), Qt::LeftButton);
        EXPECT_TRUE(a.ui.allShown());
        EXPECT_EQ(f->userCombo(2)->count(), 0);
    }
}

// "Ledenadministratie overnemen" of each such database says the same reason, and changes
// nothing: no file, no folder, the link where it was.
TEST_F(SettingsScreen, TheConversionOfAnUnusableWindowsMemberDatabaseChangesNothing)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    a.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, "VVBDataPath01", "/oud/");
    a.session.VVBDataPad = "/oud/";
    for (const OnbruikbaarGeval& g : OnbruikbareGevallen()) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir dir;
        const QString data = g.legAan(dir, jet);
        const common::LedenOmzetting o = NeemLedenadministratieOver(a.session, LedenPakket::Tiskel, data);
        EXPECT_FALSE(o.gelukt);
        EXPECT_TRUE(o.fout.endsWith(g.reden(a.session))) << o.fout.toStdString();
        EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), "/oud/");
        EXPECT_EQ(a.session.VVBDataPad, "/oud/");
        EXPECT_FALSE(a.session.koppeling.TiskelKoppeling);
        EXPECT_FALSE(QFileInfo::exists(a.session.RootPad + "Ledenadministraties/"));
        EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
                  QFileInfo::exists(data + "tiskel.pwd") ? 2 : 1);
    }
}

// A conversion that fails while it writes (two members of one number, so the member key cannot
// be made) leaves nothing of itself: an earlier conversion stays as it was, and so does the link.
TEST_F(SettingsScreen, AConversionThatFailsWhileItWritesLeavesTheEarlierOneAndTheLink)
{
    QTemporaryDir dir;
    const QString windows = dir.path() + "/tiskel/data/";
    QDir().mkpath(windows);
    test::SchrijfJetKop(windows + "TiskelDB.MDB");
    QDir().mkpath(dir.path() + "/bouw");
    test::LedenDb bron = test::LedenDb::tiskel(dir.path() + "/bouw", 1);
    bron.lid("1").lid("2");
    bool dubbel = false;
    const common::WindowsLezerVervangen lezer([&](const QString&) {
        auto jet = bron.alsJet();
        std::vector<db::JetTabel> tabellen;
        for (const QString& naam : jet->tabellen()) {
            tabellen.push_back(jet->tabel(naam));
            if (dubbel && naam == u"Leden")
                tabellen.back().rijen.push_back(tabellen.back().rijen.front());
        }
        return db::JetBestand::uitTabellen(std::move(tabellen), "TiskelDB.MDB");
    });
    const common::LedenOmzetting eerste = NeemLedenadministratieOver(a.session, LedenPakket::Tiskel, windows);
    ASSERT_TRUE(eerste.gelukt) << eerste.fout.toStdString();
    const QString map = common::OvernameMap(a.session.RootPad, windows);
    const QByteArray voor = test::leesBestand(eerste.pad);
    a.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, "VVBDataPath01", "/ander/");
    a.session.VVBDataPad = "/ander/";
    dubbel = true;
    const common::LedenOmzetting mis = NeemLedenadministratieOver(a.session, LedenPakket::Tiskel, windows);
    EXPECT_FALSE(mis.gelukt);
    EXPECT_TRUE(mis.fout.startsWith("De ledenadministratie kon niet worden overgenomen; er is niets gewijzigd.")) << mis.fout.toStdString();
    EXPECT_EQ(test::leesBestand(eerste.pad), voor);
    EXPECT_EQ(QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"TiskelDB.MDB"});
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), "/ander/");
    EXPECT_EQ(a.session.VVBDataPad, "/ander/");
}

TEST_F(SettingsScreen, BankFileFolderChosenInOtherCaseIsNotAddedTwice)
{
    QTemporaryDir dir;
    open();
    pagina(3);
    klik(f->TelebankCheck());
    a.ui.answerFile(dir.path());
    QTest::mouseClick(f->cmdBladeren(0), Qt::LeftButton);
    EXPECT_EQ(a.session.TelebankPad, dir.path());
    EXPECT_EQ(f->ToevoegenAanLijst(dir.path().toUpper(), 0), 0);
    EXPECT_EQ(f->userCombo(0)->count(), 1);
    EXPECT_EQ(f->ToevoegenAanLijst("/anders", 0), 0);
    EXPECT_EQ(f->userCombo(0)->count(), 2);
    // Unticking the module empties the folder box, and the store leaves it off.
    klik(f->TelebankCheck());
    EXPECT_EQ(f->userCombo(0)->currentText(), "");
    a.ui.expectMessage("met succes opgeslagen");
    opslaan();
    EXPECT_EQ(a.veld("TelebankPad").toString(), "");
}

TEST_F(SettingsScreen, TheLabelSheetSetupOpensThroughTheOpenerTable)
{
    int geopend = 0;
    a.session.openers.insert("frmPrintEtiketSetup", [&](Session&, QWidget*) { ++geopend; });
    open();
    pagina(5);
    QTest::mouseClick(f->cmdEtiketSetup(), Qt::LeftButton);
    EXPECT_EQ(geopend, 1);
}

TEST(SettingsRegistration, TheScreenIsRegisteredUnderItsDispatchName)
{
    test::TestAdministratie a;
    RegistreerInstellingenFormulieren(a.session);
    EXPECT_TRUE(a.session.openers.contains("frmUsergegevens"));
}

} // namespace
} // namespace tv
