/*
 * Filters the key presses of the whole application and steps in for plain, Shift or Alt letters
 * and digits. One filter object on qApp sees a key before its widget does; returning true swallows
 * it, false lets it through. Keys sent to a menu go to inMenu, which settles shared or disabled
 * mnemonics.
 */
#include "common/Toegangstoetsen.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace tv::common {

namespace {

bool IsLetterOfCijfer(int key) { return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z); }

class Toegangstoetsen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!IsLetterOfCijfer(k->key()) || (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        if (auto* menu = qobject_cast<QMenu*>(o))
            return inMenu(menu, k->key());
        // An access key reaches this far only when no enabled control took it.
        return (k->modifiers() & Qt::AltModifier) && !qobject_cast<QMenuBar*>(o);
    }

private:
    static bool inMenu(QMenu* menu, int key)
    {
        // Disabled entries count as hits too: a letter found only on disabled entries ends with
        // "aan" empty and is swallowed.
        QList<QAction*> treffers;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator() && QKeySequence::mnemonic(a->text())[0].key() == Qt::Key(key))
                treffers << a;
        if (treffers.isEmpty() || (treffers.size() == 1 && treffers.front()->isEnabled()))
            return false; // the menu's own way
        QList<QAction*> aan;
        for (QAction* a : treffers)
            if (a->isEnabled())
                aan << a;
        if (aan.size() == 1) {
            menu->setActiveAction(aan.front());
            // Return is no letter or digit, so this key passes the filter and the menu triggers
            // its active entry.
            QKeyEvent kies(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &kies);
        } else if (!aan.isEmpty()) {
            // indexOf gives -1 when no hit is active, so the first is taken; with three hits and
            // the last active, (2 + 1) % 3 wraps to 0.
            menu->setActiveAction(aan[(aan.indexOf(menu->activeAction()) + 1) % aan.size()]);
        }
        return true;
    }
};

} // namespace

void ZetToegangstoetsRegels()
{
    static Toegangstoetsen* filter = nullptr;
    // Without an application object nothing is installed, and a later call can still do it.
    if (filter || !qApp)
        return;
    filter = new Toegangstoetsen(qApp);
    qApp->installEventFilter(filter);
}

} // namespace tv::common
