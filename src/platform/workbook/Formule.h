// The value of a cell formula over the workbook's cells, for the value a saved workbook keeps
// beside each formula (the value a reader shows without computing). It computes the forms a
// workbook of sums uses: numbers, references to a cell of the own or another sheet ('Blad 1'!A1),
// + - * / with brackets and signs, and SUM over references and ranges. Any other formula, a
// reference to a text in a calculation, an error or a reference that goes round has no value
// here: the caller then leaves the formula without one, so every reader computes it itself.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace tv::workbook {

struct Formulecel {
    enum class Soort { Leeg, Getal, Tekst, Anders }; // Anders: an error, a truth value, no value known
    Soort soort = Soort::Leeg;
    double getal = 0;
};

// What the formula reads: `blad` is the sheet's name as the formula gives it, or nullptr for
// the formula's own sheet. A cell: its content (an empty cell is Leeg); nothing for a sheet
// the workbook lacks. A range: the cells of it that are not empty; nothing for a sheet the
// workbook lacks.
struct Formulebron {
    std::function<std::optional<Formulecel>(const QString* blad, int rij, int kolom)> cel;
    std::function<std::optional<std::vector<Formulecel>>(const QString* blad, int r1, int k1, int r2, int k2)> bereik;
};

// The formula's value (its text without the leading "="), or nothing when it is not one of
// the forms above or cannot be computed.
std::optional<double> BerekenFormule(QStringView formule, const Formulebron& bron);

// "AB12" (a "$" allowed before each part) as its row and column; false when it is none.
bool LeesCelnaam(QStringView t, int& rij, int& kolom);

// A value as a workbook stores it: at most 15 significant digits, "." as the point.
QString Formulewaardetekst(double waarde);

} // namespace tv::workbook
