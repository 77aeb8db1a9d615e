// Access keys: a key whose button is disabled changes no field; a key that two menu entries
// share reaches the enabled one.
#include "common/Toegangstoetsen.h"

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace tv::common {
namespace {

struct Formulier {
    QDialog dlg;
    QLineEdit* veld = new QLineEdit(QStringLiteral("Huur"), &dlg);
    QPushButton* opslaan = new QPushButton(QStringLiteral("&Opslaan"), &dlg);
    QPushButton* bewaren = new QPushButton(QStringLiteral("&Bewaren"), &dlg);
    int bewaard = 0;

    Formulier()
    {
        ZetToegangstoetsRegels();
        auto* v = new QVBoxLayout(&dlg);
        v->addWidget(veld);
        v->addWidget(opslaan);
        v->addWidget(bewaren);
        opslaan->setEnabled(false);
        QObject::connect(bewaren, &QPushButton::clicked, [this] { ++bewaard; });
        dlg.show();
        dlg.activateWindow();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        veld->setFocus();
        veld->end(false);
    }
};

TEST(AccessKeys, AKeyWithoutAnEnabledButtonChangesNoField)
{
    Formulier f;
    QTest::keyClick(f.veld, Qt::Key_O, Qt::AltModifier); // "Opslaan" is disabled
    QTest::keyClick(f.veld, Qt::Key_X, Qt::AltModifier); // no control has it
    QTest::keyClick(f.veld, Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(f.veld->text(), QStringLiteral("Huur"));
    // Typing itself, and the key of an enabled button, still work.
    QTest::keyClicks(f.veld, QStringLiteral("o"));
    EXPECT_EQ(f.veld->text(), QStringLiteral("Huuro"));
    QTest::keyClick(f.veld, Qt::Key_B, Qt::AltModifier);
    // A shortcut clicks its button after the button's short press animation.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.bewaard == 1; }, 2000));
    EXPECT_EQ(f.veld->text(), QStringLiteral("Huuro"));
}

TEST(AccessKeys, ASharedKeyInAMenuReachesTheEnabledEntries)
{
    ZetToegangstoetsRegels();
    QMenu menu;
    QAction* kiezen = menu.addAction(QStringLiteral("&Administratie kiezen"));
    menu.addSeparator();
    QAction* afsluiten = menu.addAction(QStringLiteral("&Afsluiten"));
    kiezen->setEnabled(false);
    QSignalSpy gekozen(afsluiten, &QAction::triggered);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_A);
    EXPECT_EQ(gekozen.count(), 1);
    EXPECT_FALSE(menu.isVisible());

    // Both enabled, with a third entry of the key: each press selects the next, none is chosen.
    kiezen->setEnabled(true);
    QAction* archief = menu.addAction(QStringLiteral("&Archief"));
    QSignalSpy archiefGekozen(archief, &QAction::triggered);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.setActiveAction(kiezen);
    QTest::keyClick(&menu, Qt::Key_A);
    EXPECT_EQ(menu.activeAction(), afsluiten);
    QTest::keyClick(&menu, Qt::Key_A);
    EXPECT_EQ(menu.activeAction(), archief);
    QTest::keyClick(&menu, Qt::Key_A);
    EXPECT_EQ(menu.activeAction(), kiezen);
    EXPECT_EQ(gekozen.count(), 1);
    EXPECT_EQ(archiefGekozen.count(), 0);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

} // namespace
} // namespace tv::common
