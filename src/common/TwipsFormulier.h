// The building blocks of a form whose controls stand at places given in twips, as the
// original's maintenance screens were drawn (the member and relation registers, the giving
// overview).
#pragma once

#include <QtCore/QString>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv::common {

// The form named, the product name as its title, the original's 8.25 point font, the panel
// colour, and its fixed size.
void ZetTwipsFormulier(QWidget* form, const char* naam, int breedte, int hoogte);
// The form at its fixed size in twips, in the original's 8.25 point font on the panel colour
// (the window's own colour; its fields keep theirs).
void VastFormulier(QWidget* form, int breedte, int hoogte);
// A caption at x, y, as wide as its text; a heading (`kop`) in bold in the highlight colour.
QLabel* TwipsLabel(QWidget* form, const QString& tekst, int x, int y, bool kop = false);
// A text box of such a form: "Usertext<index>" at x, y, `breedte` wide, with its caption (when
// it has one) at lx, ly.
struct TwipsVak {
    int index, x, y, breedte;
    const char* label;
    int lx, ly;
};
// The boxes, `hoogte` high, each in `velden` under its index; `label` makes a caption in the
// form's own way.
void TwipsVakken(QWidget* form, const std::vector<TwipsVak>& vakken, int hoogte, std::map<int, QLineEdit*>& velden,
                 const std::function<void(const QString& tekst, int x, int y)>& label);
// A button at x, y: named, never the default button.
QPushButton* TwipsKnop(QWidget* form, const char* naam, const QString& tekst, int x, int y, int breedte = 1215,
                       int hoogte = 375);

} // namespace tv::common
