// The layout check of a window at its present size, by the font metrics of its widgets: a
// caption, label, button, check box or option text wider (or higher) than the room its
// widget gives it, a field whose shown value is cut, a list heading or a list text wider than
// its column, an entry of a combo's drop-down list that the list cuts, a title that the title
// bar cuts, a control that lies outside its parent, two visible controls that partly overlap,
// one access key that marks two controls of the window or two entries of one menu, a window
// that grows when a control it hides comes into view, and a window larger than the smallest
// display the program is made for.
//
//     for (const QString& fout : KeurVenster(venster))
//         ADD_FAILURE() << fout.toStdString();
//
// Every fault is one line naming the window (its object name) and the widget (its object
// name, or its class and its parent's name when it has none) with its text and the widths.
// A widget that moves its children to scroll them says so with its property "schuifvlak"; a
// list whose column widths come from what it shows (a file's first line) and that the person
// drags open, with its property "breedtesUitInhoud". A window whose screen gives two of its
// controls one access key names the letters in its property "gedeeldeToegangstoetsen" ("O").
// Qt's own dialogs (file, print, message, page set-up) are Qt's layout: only their size is
// checked.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace tv::test {

// The display the screens must fit.
inline constexpr QSize KleinsteScherm{1280, 1024};

QStringList KeurVenster(QWidget* venster);

// The texts a person reads in a window: its title, labels, buttons and group titles, without
// access-key marks and closing colons.
QStringList ZichtbareTeksten(QWidget* venster);
// Those of them that are English words of Qt's stock dialogs left untranslated.
QStringList EngelseTeksten(QWidget* venster);

// The name of a widget in a fault line.
QString WidgetNaam(const QWidget* w);

// Whether the window is one of Qt's stock dialogs.
bool IsQtDialoog(const QWidget* venster);

} // namespace tv::test
