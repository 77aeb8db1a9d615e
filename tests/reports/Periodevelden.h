// The period fields of the report screens: what their leave checks take and refuse, and the
// drivers that put each case into a real field and leave it by Tab or by the run button.
#pragma once

#include "common/Boekingsperiode.h"
#include "support/ScriptedUi.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace tv::test {

struct Periodegeval {
    const char* tekst;
    bool geldig;
};

// 0 and 15 are the first and last periods of the year; an empty field stands for the
// opening balance. A sign and letters come in by pasting, past the key filter.
inline constexpr Periodegeval Periodegevallen[] = {
    {"0", true}, {"15", true}, {"16", false}, {"20", false}, {"-1", false}, {"", true}, {"ab", false},
};

// Pastes the case into `veld` and leaves it by Tab: a period of the year or nothing lets the
// focus go; anything else is refused with the one period message and keeps the focus and
// its text. `anderVeld` may name the field that the screen fills on leaving: a refused
// period leaves it as it was.
inline void ControleerPeriodeveld(ScriptedUi& ui, QLineEdit* veld, const Periodegeval& g, QLineEdit* anderVeld = nullptr)
{
    SCOPED_TRACE(std::string(veld->objectName().toStdString()) + " \"" + g.tekst + '"');
    veld->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    veld->clear();
    veld->insert(QString::fromUtf8(g.tekst));
    const QString anderVoor = anderVeld ? anderVeld->text() : QString();
    if (!g.geldig)
        ui.expectMessage(common::OnjuistePeriodeMelding());
    QTest::keyClick(veld, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(ui.allShown());
    if (g.geldig) {
        EXPECT_NE(QApplication::focusWidget(), veld);
        return;
    }
    EXPECT_EQ(ui.lastShown().flags & 0x70, ui::vbExclamation);
    EXPECT_EQ(QApplication::focusWidget(), veld);
    EXPECT_EQ(veld->text(), QString::fromUtf8(g.tekst));
    if (anderVeld) {
        EXPECT_EQ(anderVeld->text(), anderVoor);
    }
}

// Both fields of a period range, each case in turn: "vanaf" while "t/m" holds `tmVooraf`
// (which a refused "vanaf" leaves as it was), then "t/m" while "vanaf" is empty. Both are
// empty afterwards.
inline void ControleerPeriodebereik(ScriptedUi& ui, QLineEdit* van, QLineEdit* tm, const QString& tmVooraf = {})
{
    for (const Periodegeval& g : Periodegevallen) {
        tm->setText(tmVooraf);
        ControleerPeriodeveld(ui, van, g, tm);
        van->clear();
        ControleerPeriodeveld(ui, tm, g);
    }
    tm->clear();
}

// Pressing the run button leaves the field too: `tekst` in `van` is refused with the one
// period message and keeps the focus. The caller checks that nothing ran.
inline void ControleerUitvoerenWeigertPeriode(ScriptedUi& ui, QLineEdit* van, QAbstractButton* uitvoeren, const char* tekst)
{
    van->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    van->setText(QString::fromUtf8(tekst));
    ui.expectMessage(common::OnjuistePeriodeMelding());
    QTest::mouseClick(uitvoeren, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ui.allShown());
    EXPECT_EQ(QApplication::focusWidget(), van);
}

// Unticking the range's box gets out of a refused period: the range is emptied.
inline void ControleerAfvinkenLeegtBereik(QAbstractButton* vak, QLineEdit* van)
{
    QTest::mouseClick(vak, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(vak->isChecked());
    EXPECT_EQ(van->text(), QString());
}

} // namespace tv::test
