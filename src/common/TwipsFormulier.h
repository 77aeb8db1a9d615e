// The building blocks of a form whose controls stand at places given in twips, as the
// original's maintenance screens were drawn (the member and relation registers, the giving
// overview).
#pragma once

#include <QtCore/QString>

class QLabel;
class QPushButton;
class QWidget;

namespace tv::common {

// The form named, the product name as its title, the original's 8.25 point font, the panel
// colour, and its fixed size.
void ZetTwipsFormulier(QWidget* form, const char* naam, int breedte, int hoogte);
// A caption at x, y, as wide as its text; a heading (`kop`) in bold in the highlight colour.
QLabel* TwipsLabel(QWidget* form, const QString& tekst, int x, int y, bool kop = false);
// A button at x, y: named, never the default button.
QPushButton* TwipsKnop(QWidget* form, const char* naam, const QString& tekst, int x, int y, int breedte = 1215,
                       int hoogte = 375);

} // namespace tv::common
