// Typing into a screen's field or box as a user does.
#pragma once

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace tv::test {

// The focus to the field (or the box's edit line), the old text selected and typed over, then Tab.
inline void typOver(QWidget* w, const QString& tekst)
{
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QLineEdit* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w))
        e = c->lineEdit();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace tv::test
