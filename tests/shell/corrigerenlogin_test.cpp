// The change of login, driven through its fields: the current login is proved first, the
// new codes must agree, and the access file is replaced only by a complete new one.
#include "Hulp.h"
#include "support/LeesBestand.h"

#include "shell/frmCorrigerenLogin.h"
#include "shell/modToegang.h"
#include "support/Bestandslimiet.h"
#include "support/Uitgesteld.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::shell;

using namespace tv;
using namespace tv::test;

namespace {

class ChangeLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SchrijfToegangBestand(s().ToegangBestand, QStringLiteral("jan"), QStringLiteral("geheim")));
        oud = leesBestand(s().ToegangBestand);
        dlg = std::make_unique<frmCorrigerenLogin>(s());
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        veld(0)->setFocus(Qt::OtherFocusReason);
    }

    Session& s() { return adm.session; }
    ScriptedUi& ui() { return adm.ui; }
    QLineEdit* veld(int i) { return dlg->userText(i); }

    // Types into a field and leaves it with the Tab key.
    void typEnVerlaat(int i, const QString& tekst)
    {
        veld(i)->setFocus(Qt::OtherFocusReason);
        veld(i)->clear();
        QTest::keyClicks(veld(i), tekst);
        QTest::keyClick(veld(i), Qt::Key_Tab);
        // Lets a deferred move of the focus (after a refusal) take place.
        ASSERT_TRUE(WachtOpUitgesteld());
    }

    // A click on a button, then what it set in motion (a deferred move of the focus).
    void klik(QPushButton* knop)
    {
        QTest::mouseClick(knop, Qt::LeftButton);
        ASSERT_TRUE(WachtOpUitgesteld());
    }

    void bewijsHuidigeLogin()
    {
        typEnVerlaat(0, QStringLiteral("Jan"));
        typEnVerlaat(1, QStringLiteral("geheim"));
        ASSERT_TRUE(dlg->cmdOK()->isEnabled());
    }

    TestAdministratie adm;
    QByteArray oud;
    std::unique_ptr<frmCorrigerenLogin> dlg;
};

TEST_F(ChangeLogin, TheCurrentLoginMustBeProvedFirst)
{
    EXPECT_FALSE(dlg->cmdOK()->isEnabled());
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(veld(i)->isReadOnly());

    ui().expectMessage(QStringLiteral("Er is een onbekende gebruikersnaam ingegeven !"));
    typEnVerlaat(0, QStringLiteral("piet"));
    typEnVerlaat(1, QStringLiteral("geheim"));
    EXPECT_EQ(ui().lastShown().title, QStringLiteral("Tresvana toegangsbeheer"));
    EXPECT_EQ(ui().lastShown().flags, ui::vbCritical);
    EXPECT_EQ(QApplication::focusWidget(), veld(0));

    ui().expectMessage(QStringLiteral("De ingegeven toegangskode is niet correct !"));
    typEnVerlaat(0, QStringLiteral(" Jan"));
    EXPECT_EQ(veld(1)->selectedText(), QStringLiteral("geheim")); // entered with Tab: all selected
    typEnVerlaat(1, QStringLiteral("fout"));
    EXPECT_EQ(QApplication::focusWidget(), veld(1));
    EXPECT_FALSE(dlg->cmdOK()->isEnabled());

    typEnVerlaat(1, QStringLiteral("GEHEIM"));
    EXPECT_TRUE(dlg->cmdOK()->isEnabled());
    EXPECT_TRUE(veld(0)->isReadOnly() && veld(1)->isReadOnly());
    EXPECT_FALSE(veld(2)->isReadOnly() || veld(3)->isReadOnly() || veld(4)->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), veld(2));
    EXPECT_EQ(s().GebruikerNaam, QStringLiteral(" Jan"));

    // Cancelling writes nothing.
    klik(dlg->cmdAnnuleren());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(leesBestand(s().ToegangBestand), oud);
}

TEST_F(ChangeLogin, NewCodesMustBeGivenAndAgree)
{
    bewijsHuidigeLogin();
    ui().expectMessage(QStringLiteral("Er is nog geen nieuwe inlognaam ingegeven !"));
    veld(2)->setText(QStringLiteral("   "));
    klik(dlg->cmdOK());
    EXPECT_TRUE(veld(2)->text().isEmpty());

    ui().expectMessage(QStringLiteral("Er is nog geen nieuw wachtwoord ingegeven !"));
    veld(2)->setText(QStringLiteral("Piet"));
    klik(dlg->cmdOK());

    // Leaving the confirmation with a code that differs in case only.
    ui().expectMessage(QStringLiteral("De ingegeven wachtwoorden zijn niet gelijk !"));
    typEnVerlaat(3, QStringLiteral("Nieuw"));
    typEnVerlaat(4, QStringLiteral("nieuw"));
    EXPECT_EQ(ui().lastShown().flags, ui::vbExclamation);
    EXPECT_TRUE(veld(3)->text().isEmpty() && veld(4)->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), veld(3));

    // The same from the confirmation field straight to OK: one message, and no save.
    veld(3)->setText(QStringLiteral("Nieuw"));
    veld(4)->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(veld(4), QStringLiteral("nieuW"));
    ui().expectMessage(QStringLiteral("De ingegeven wachtwoorden zijn niet gelijk !"));
    klik(dlg->cmdOK());
    EXPECT_TRUE(ui().allShown());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(leesBestand(s().ToegangBestand), oud);
}

TEST_F(ChangeLogin, SavingReplacesTheFileWithTheNewLoginOnly)
{
    const QString dataPad = s().DataPad;
    bewijsHuidigeLogin();
    typEnVerlaat(2, QStringLiteral(" Piet "));
    typEnVerlaat(3, QStringLiteral("Nieuw"));
    veld(4)->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(veld(4), QStringLiteral("Nieuw"));
    ui().expectMessage(QStringLiteral("De nieuwe inlognaam en bijbehorend wachtwoord zijn opgeslagen."));
    klik(dlg->cmdOK());
    EXPECT_EQ(ui().lastShown().flags, ui::vbInformation);
    EXPECT_FALSE(dlg->isVisible());

    const QString pad = s().ToegangBestand;
    EXPECT_EQ(leesBestand(pad).count("\r\n"), 1);
    EXPECT_EQ(ZoekGebruiker(pad, QStringLiteral("jan")), 1);
    EXPECT_EQ(ControleerToegangskode(pad, QStringLiteral("piet"), QStringLiteral("NIEUW")), ToegangsCheck::Juist);
    EXPECT_FALSE(leesBestand(pad).contains("ieuw"));
    // The open year and the name of this run stay as they were.
    EXPECT_EQ(s().DataPad, dataPad);
    EXPECT_EQ(s().GebruikerNaam, QStringLiteral("Jan"));
}

TEST_F(ChangeLogin, AFailedWriteKeepsTheOldLoginAndTheDialog)
{
    bewijsHuidigeLogin();
    veld(2)->setText(QStringLiteral("piet"));
    veld(3)->setText(QStringLiteral("nieuw"));
    veld(4)->setText(QStringLiteral("nieuw"));

    {
        Bestandslimiet limiet(16);
        ui().expectMessage(QStringLiteral("De nieuwe inlognaam en het wachtwoord konden niet worden opgeslagen."));
        klik(dlg->cmdOK());
    }

    EXPECT_EQ(ui().lastShown().flags, ui::vbCritical);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(leesBestand(s().ToegangBestand), oud);
    EXPECT_EQ(ControleerToegangskode(s().ToegangBestand, QStringLiteral("jan"), QStringLiteral("geheim")), ToegangsCheck::Juist);
}

} // namespace
