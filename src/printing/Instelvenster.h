// The frame of the small printer setup forms (the label sheet, the acceptgiro calibration):
// the heading in bold above the form's fields and a row of buttons below them.
#pragma once

#include <QtCore/QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tv::common {
class Veldregels;
}

namespace tv::printing {

// Names the form, gives it the product name as title, makes it modal and puts the heading
// in bold at the top of its vertical layout, which it returns.
QVBoxLayout* BouwInstelvenster(QDialog* venster, const QString& naam, const QString& kop);
// A button of the row: never the default button; a button of the form's `regels`, so a click
// first moves the focus to the button (the field's leave check runs first), then does `actie`.
QPushButton* InstelKnop(QDialog* venster, common::Veldregels& regels, QHBoxLayout* rij, const QString& tekst, const QString& naam,
                        std::function<void()> actie);

} // namespace tv::printing
