// Mouse and key helpers for the ledger screens' tests: a click on a list row as a user makes
// it, and typing a whole field.
#pragma once

#include "support/Lijsten.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace tv::test {

// A click on row `rij` (0 = the first) of the list, scrolled into view first.
inline void klikRij(QAbstractItemView* l, int rij) { klikLijstRij(l, rij); }

// A click on the row whose first column reads `tekst`; a failure when there is none.
inline void klikRijMet(QAbstractItemView* l, const QString& tekst)
{
    for (int i = 0; i < aantalRijen(l); ++i)
        if (cel(l, i) == tekst) {
            klikRij(l, i);
            return;
        }
    ADD_FAILURE() << "not in the list: " << tekst.toStdString();
}

// Types into a field it first clicks, its old text selected, then leaves it with Tab.
inline void typVeld(QLineEdit* veld, const QString& tekst, bool verlaten = true)
{
    QTest::mouseClick(veld, Qt::LeftButton);
    veld->selectAll();
    QTest::keyClicks(veld, tekst);
    if (verlaten)
        QTest::keyClick(veld, Qt::Key_Tab);
}

} // namespace tv::test
