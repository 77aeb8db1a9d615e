// The application's font choice: Qt's font widget with the effects, a colour button and one
// OK and Cancel; what it gives back, and that only OK gives anything.
#include "platform/ui/Lettertypekeuze.h"

#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

using namespace tv::ui;

TEST(FontChoice, TheDialogGivesTheFontItsEffectsAndTheColourOnlyOnOK)
{
    const LettertypeKiezer vorige = setLettertypeKiezer({}); // the application's own dialog
    const auto kies = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            auto* k = static_cast<Lettertypekeuze*>(d);
            EXPECT_FALSE(k->lettertypen->isWindow()) << "the font widget sits inside the dialog";
            QFont f(QStringLiteral("Liberation Serif"));
            f.setPointSizeF(14);
            f.setBold(true);
            f.setStrikeOut(true);
            k->lettertypen->setCurrentFont(f);
            k->zetKleur(QColor(Qt::red));
            QTest::mouseClick(ok ? k->cmdOK : k->cmdCancel, Qt::LeftButton);
        });
        return KiesLettertype(nullptr, QStringLiteral("Lettertype"));
    };
    const std::optional<Lettertype> gekozen = kies(true);
    ASSERT_TRUE(gekozen);
    EXPECT_EQ(gekozen->naam, QStringLiteral("Liberation Serif"));
    EXPECT_DOUBLE_EQ(gekozen->grootte, 14);
    EXPECT_TRUE(gekozen->vet);
    EXPECT_FALSE(gekozen->cursief);
    EXPECT_FALSE(gekozen->onderstreept);
    EXPECT_TRUE(gekozen->doorgestreept);
    EXPECT_EQ(gekozen->kleur, QColor(Qt::red));
    EXPECT_FALSE(kies(false));
    setLettertypeKiezer(vorige);
}

} // namespace
} // namespace tv::test
