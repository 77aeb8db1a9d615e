/*
 * Widget helpers for the screens: callbacks for entering and leaving a field, a click handler that
 * moves focus first, a background colour setter and a combo box that can be locked. The two focus
 * helpers share one event filter that only watches, so the widget still handles its own focus
 * events.
 */
#include "ledger/Schermhulp.h"

#include <QtCore/QEvent>
#include <QtGui/QColor>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace tv::scherm {

namespace {

class FocusFilter : public QObject {
public:
    // The watched widget is the filter's parent and deletes it along with itself. An empty
    // callback switches its direction off.
    FocusFilter(QWidget* w, std::function<void()> uit, std::function<void(bool)> in, bool activeren = false)
        : QObject(w), uit_(std::move(uit)), in_(std::move(in)), activeren_(activeren) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && uit_) {
            const auto r = static_cast<QFocusEvent*>(e)->reason();
            // A switch to another window, a popup or the menu bar takes focus only for a while, so
            // it does not count as leaving the field.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason)
                uit_();
        } else if (e->type() == QEvent::FocusIn && in_) {
            const auto r = static_cast<QFocusEvent*>(e)->reason();
            // With activeren_ set, focus that comes from the window becoming active counts too.
            // The callback gets true only when Tab or Shift+Tab brought the focus.
            if ((activeren_ || r != Qt::ActiveWindowFocusReason) && r != Qt::PopupFocusReason)
                in_(r == Qt::TabFocusReason || r == Qt::BacktabFocusReason);
        }
        return false;
    }

private:
    std::function<void()> uit_;
    std::function<void(bool)> in_;
    bool activeren_;
};

} // namespace

void BijVerlaten(QWidget* veld, std::function<void()> verlaten)
{
    veld->installEventFilter(new FocusFilter(veld, std::move(verlaten), {}));
}

void BijBinnenkomst(QWidget* veld, std::function<void(bool)> binnen, bool ookBijOpenen)
{
    veld->installEventFilter(new FocusFilter(veld, {}, std::move(binnen), ookBijOpenen));
}

void KlikNaFocus(QAbstractButton* knop, std::function<void()> actie)
{
    // The button is also the context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(knop, &QAbstractButton::clicked, knop, [knop, actie] {
        // A click need not move focus to the button. Moving it here lets the field that had focus
        // run its leave callback before the action.
        if (QApplication::focusWidget() != knop)
            knop->setFocus(Qt::ShortcutFocusReason);
        // Code that runs on the focus change may have disabled the button; the action is then
        // dropped.
        if (knop->isEnabled())
            actie();
    });
}

void ZetAchtergrond(QWidget* w, const QColor& kleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kleur);
    w->setPalette(p);
}

QColor Venster() { return QColor(255, 255, 255); }
QColor Knopvlak() { return QColor(240, 240, 240); }

VergrendelCombo::VergrendelCombo(QWidget* parent) : QComboBox(parent) {}

int VergrendelCombo::indexVanWaarde(int waarde) const
{
    // The first match wins. Data that is not a number reads as 0.
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toInt() == waarde)
            return i;
    return -1;
}

bool VergrendelCombo::event(QEvent* e)
{
    if (locked_) {
        // Swallowing the input here, before QComboBox sees it, holds the chosen item without
        // disabling the widget.
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            break;
        }
    }
    return QComboBox::event(e);
}

void VergrendelCombo::showPopup()
{
    // Also stops a call from code, which does not pass through event().
    if (!locked_)
        QComboBox::showPopup();
}

} // namespace tv::scherm
