// The period fields of the report screens: what their leave checks take and refuse, and a
// driver that puts each case into a real field and leaves it by Tab.
#pragma once

#include "common/Boekingsperiode.h"
#include "support/ScriptedUi.h"

#include <QtTest/QTest>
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

} // namespace tv::test
