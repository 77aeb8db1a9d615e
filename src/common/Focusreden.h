// How the focus moves between a form's controls: what the leave and enter rules of a field
// (Schermregels, Veldregels) and the selection of an entered box (Venster) go by. Nothing
// here knows a form's fields or lists.
#pragma once

#include <QtCore/Qt>

class QWidget;

namespace tv::common {

// Whether a change of focus moves between the window's own controls. Focus lost to, or coming
// back from, a message box, a popup or a menu (or another window) is no move: a field's leave
// and enter checks do not run then.
bool IsVeldwissel(Qt::FocusReason reden);
// Whether the focus came with the Tab key (either way).
bool IsTabReden(Qt::FocusReason reden);
// "The focus stays in the field": moves it back once the event that took it away has run.
void FocusTerug(QWidget* veld);
// Moves the focus to the button that acts, as a click does, so the leave check of the field
// that had it runs first.
void FocusNaarKnop(QWidget* knop);

} // namespace tv::common
