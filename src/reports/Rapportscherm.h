// What the report screens build alike: the screen itself with its bold title, the selection
// grid under "Selectiegegevens" with its column of check boxes, the progress row, and a
// selection field switched on or off by its check box.
#pragma once

#include <QtCore/QString>
#include <functional>
#include <span>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QProgressBar;
class QVBoxLayout;
class QWidget;

namespace tv::reports {

// The screen `naam`: modal, titled with the product name, with its title in bold (named
// `titelnaam` when given) at the top of the layout it returns.
QVBoxLayout* Rapportscherm(QDialog* scherm, const char* naam, const QString& titel, const char* titelnaam = nullptr);

// The selection grid, in `rij` at stretch 3, under "Selectiegegevens" in bold (named `kopnaam`
// when given) across its first four columns.
QGridLayout* Selectieraster(QWidget* scherm, QBoxLayout* rij, const char* kopnaam = nullptr);

// The check boxes in front of the selection fields, down the first column of the grid from
// its second row: captioned `bijschriften`, named `naam` with their number counted from
// `eerste`, put in `vakken`. `klik` hears which box (its place in `bijschriften`) turned and
// how it stands.
void Selectievakjes(QWidget* scherm, QGridLayout* raster, std::span<const char* const> bijschriften, const QString& naam,
                    int eerste, std::span<QCheckBox*> vakken, std::function<void(int i, bool aan)> klik);

// The row "Progressie:" (named `labelnaam` when given) with the bar "ProgressBar" (0 to 100,
// at 0, into `balk`), added to `in`; the screen may add more to the row.
QHBoxLayout* Voortgangsrij(QWidget* scherm, QBoxLayout* in, QProgressBar*& balk, const char* labelnaam = nullptr);

// A selection field on (enabled, window-coloured) or off (disabled, button-face-coloured)
// with its check box; its text stays as it is.
void ZetSelectieveld(QWidget* w, bool aan);

} // namespace tv::reports
