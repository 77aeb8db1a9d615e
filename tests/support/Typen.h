// Typing into a screen's field or box, clicking a button or a list's row and choosing from a
// box, as a user does.
#pragma once

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace tv::test {

// Types the text key by key as a person does, letters beyond ASCII ("Ö", "É", "Ĳ") too: those
// come as the key an input method sends, a character without a key code.
inline void tikTekens(QWidget* w, const QString& tekst)
{
    for (QChar c : tekst) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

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
    tikTekens(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
}

// A click into the field, its old text selected and typed over, then Tab.
inline void klikEnTyp(QLineEdit* e, const QString& tekst)
{
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    tikTekens(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
}

// A click on the button with the left mouse button, and what it set off handled.
inline void klik(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// A click on row `r` of the list, scrolled into view first: the row is selected.
inline void kiesRij(QTableView* v, int r)
{
    v->scrollTo(v->model()->index(r, 0));
    const QRect vak = v->visualRect(v->model()->index(r, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, vak.center());
    QApplication::processEvents();
}

// Entry `i` of the box chosen as a user chooses it: the box sends its activation.
inline void kies(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    emit c->activated(i);
    QApplication::processEvents();
}

} // namespace tv::test
