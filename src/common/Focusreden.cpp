/*
 * Sorts focus changes by their Qt reason and moves the focus, either at once or by way of the
 * event loop.
 */
#include "common/Focusreden.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace tv::common {

bool IsVeldwissel(Qt::FocusReason reden)
{
    return reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason && reden != Qt::MenuBarFocusReason;
}

bool IsTabReden(Qt::FocusReason reden)
{
    return reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason;
}

void FocusTerug(QWidget* veld)
{
    // With `veld` as the timer's context object, a field destroyed before the timer fires cancels
    // the call.
    QTimer::singleShot(0, veld, [veld] { veld->setFocus(Qt::OtherFocusReason); });
}

void FocusNaarKnop(QWidget* knop)
{
    if (QApplication::focusWidget() != knop)
        knop->setFocus(Qt::ShortcutFocusReason);
}

} // namespace tv::common
