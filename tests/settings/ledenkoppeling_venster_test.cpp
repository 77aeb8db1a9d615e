// The member link switched on as a treasurer does it: the settings screen opened from the main
// window's menu, the member administration and its folder chosen there and stored; the menu
// entries of the link follow at once, and a start-up reads the choice again.
#include "settings/InstellingenFixture.h"
#include "settings/frmUsergegevens.h"
#include "shell/Administraties.h"
#include "shell/Opstart.h"
#include "shell/frmHoofdmenu.h"
#include "shell/frmReminder.h"
#include "support/MainwinSupport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::shell;

namespace tv::test {
namespace {

struct MemberLinkWindow : ::testing::Test {
    TestAdministratie t{QStringLiteral("01"), QStringLiteral("2012"), false};
    std::unique_ptr<frmHoofdmenu> w;

    void SetUp() override
    {
        t.session.DataPad = t.dataDir();
        SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2012"));
        for (const char* n : {"PrinterInstelling", "ShowHelp", "OpenWebsite"})
            t.session.openers.insert(QLatin1String(n), [](Session&, QWidget*) {});
        settings::RegistreerInstellingenFormulieren(t.session);
        t.registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
        t.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    }
    void start()
    {
        w = std::make_unique<frmHoofdmenu>(t.session);
        w->heeftPrinter = [] { return true; };
        opModal(QStringLiteral("frmBoekjaar"), [](QWidget* k) {
            QTest::mouseClick(k->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        ASSERT_TRUE(w->MDIForm_Load());
    }
    QAction* actie(const char* id) { return w->actie(QLatin1String(id)); }
    // The settings screen from the menu; `op` works it, then it is closed.
    void instellingen(std::function<void(settings::frmUsergegevens&)> op)
    {
        opModal(QStringLiteral("frmUsergegevens"), [op](QWidget* k) {
            auto& f = *static_cast<settings::frmUsergegevens*>(k);
            op(f);
            QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        actie("ID_Bedrijfsgegevens")->trigger();
    }
    static void pagina(settings::frmUsergegevens& f, int k)
    {
        QListWidget* l = f.lvwSetup();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(k - 1)).center());
    }
    static void klik(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
};

TEST_F(MemberLinkWindow, ChosenOnTheSettingsScreenTheLinksMenuEntriesComeAtOnceAndAfterARestart)
{
    schrijfInstellingen(t.yearDir());
    QTemporaryDir dir;
    const QString tiskel = dir.path() + QStringLiteral("/Tiskel");
    maakLedenDatabase(tiskel + QStringLiteral("/data"), QStringLiteral("TiskelDB.MDB"), QStringLiteral("Hervormde Gemeente"),
                      QStringLiteral("Oosterveld"));
    start();
    // No link yet: the entries are off.
    EXPECT_FALSE(actie("ID_InlezenontvangstenvanuitVVB-administratie")->isEnabled());
    EXPECT_FALSE(actie("ID_Subadministratieoverzicht")->isVisible());

    instellingen([&](settings::frmUsergegevens& f) {
        pagina(f, 4);
        klik(f.VVBCheck());
        QComboBox* c = f.cboVVBPakket();
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, Qt::Key_Down);
        EXPECT_EQ(c->currentText(), QStringLiteral("Tiskel"));
        t.ui.answerFile(tiskel);
        QTest::mouseClick(f.cmdBladeren(1), Qt::LeftButton);
        EXPECT_EQ(f.userCombo(2)->currentText(), QStringLiteral("Hervormde Gemeente - Oosterveld"));
        t.ui.expectMessage(QStringLiteral("De programma instellingen zijn met succes opgeslagen."));
        QTest::mouseClick(f.cmdOpslaan(), Qt::LeftButton);
    });
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(actie("ID_InlezenontvangstenvanuitVVB-administratie")->isEnabled());
    EXPECT_TRUE(actie("ID_Subadministratieoverzicht")->isVisible());
    EXPECT_EQ(actie("ID_Subadministratieoverzicht")->text(), QStringLiteral("Subadministratie-overzicht Tiskel"));
    EXPECT_EQ(t.session.VVBDataPad, tiskel + QStringLiteral("/data/"));

    // The next start of the program reads the link before the main window adapts its menus.
    w.reset();
    ZetLedenKoppeling(t.session, LedenPakket::Geen);
    VerzamelLokaleInstellingen(t.session, 17);
    t.session.DataPad = t.dataDir();
    start();
    EXPECT_TRUE(actie("ID_InlezenontvangstenvanuitVVB-administratie")->isEnabled());
    EXPECT_EQ(actie("ID_Subadministratieoverzicht")->text(), QStringLiteral("Subadministratie-overzicht Tiskel"));

    // Switched off again on the same page: the entries go off at once.
    instellingen([&](settings::frmUsergegevens& f) {
        pagina(f, 4);
        EXPECT_TRUE(f.VVBCheck()->isChecked());
        klik(f.VVBCheck());
        t.ui.expectMessage(QStringLiteral("De programma instellingen zijn met succes opgeslagen."));
        QTest::mouseClick(f.cmdOpslaan(), Qt::LeftButton);
    });
    EXPECT_FALSE(actie("ID_InlezenontvangstenvanuitVVB-administratie")->isEnabled());
    EXPECT_FALSE(actie("ID_Subadministratieoverzicht")->isVisible());
}

} // namespace
} // namespace tv::test
