// The amounts as a Dutch treasurer types them, key by key, with what each must give in any
// amount field: its amount, or the refusal that keeps the text (a text with two decimal
// parts is no amount, and never another amount).
#pragma once

#include "support/Bedragen.h"
#include "support/ScriptedUi.h"
#include "support/Typen.h"

#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <optional>

namespace tv::test {

struct GetyptBedrag {
    const char* getypt;
    std::optional<Currency> bedrag; // nothing: refused
};

inline const GetyptBedrag GetypteBedragen[] = {
    {"1.157,30", euro(1157.30)}, {"1.210,00", euro(1210)},       {"12.5", euro(12.5)},
    {"1.157", euro(1157)},       {"1,157,30", std::nullopt},     {"-1.000,01", euro(-1000.01)},
    // A group of three after a zero is no thousands group: refused as ".500" is.
    {"0.500", std::nullopt},     {"0.001", std::nullopt},
    // A keypad's point before the decimals: half a euro, never five.
    {".5", euro(0.5)},
};

// The refusal of a text that is no amount.
inline QString GeenBedragMelding(const char* getypt)
{
    return QStringLiteral("\"%1\" is geen bedrag. Geef het bedrag op als 1.157,30 of 1157,30.").arg(QLatin1String(getypt));
}

// Types the row key by key into the amount field, over what it held, and leaves it with Tab.
// What is typed stays readable while it is typed; a row that is no amount must be refused with
// the message that says so, keeping its text and the focus. `eigenWeigering`: the message of the
// field's own check, for an amount the field refuses by its own limits (kept focus too).
// Whether the field took the row.
inline bool TypBedrag(QLineEdit* e, const GetyptBedrag& g, ScriptedUi& ui, const QString& eigenWeigering = {})
{
    e->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    tikTekens(e, QLatin1String(g.getypt));
    EXPECT_EQ(e->text(), QLatin1String(g.getypt)) << "what is typed stays readable";
    if (!g.bedrag)
        ui.expectMessage(GeenBedragMelding(g.getypt));
    else if (!eigenWeigering.isEmpty())
        ui.expectMessage(eigenWeigering);
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(ui.allShown());
    if (g.bedrag && eigenWeigering.isEmpty())
        return true;
    if (!g.bedrag) {
        EXPECT_EQ(e->text(), QLatin1String(g.getypt));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return e->hasFocus(); }));
    return false;
}

} // namespace tv::test
