// The print of the budget/period comparison, "Overzicht budget/periode [kostenplaatsen]": the
// rows the comparison listed, as their cells read, with the period and the cost centres of the
// run in the heading and the sums of the shown numbers under them. It reads no table.
#pragma once

#include "printing/Report.h"

#include <QtCore/QString>
#include <array>
#include <vector>

namespace tv::printing { struct Kolom; }

namespace tv::budget {

inline const QString BudgetPeriodeRapportSleutel = QStringLiteral("budgetperiodeoverzicht");
inline const QString BudgetPeriodeLayout = QStringLiteral("Overzicht budget/periode [kostenplaatsen]");

// What the print shows: the list's rows in list order, the period field as typed, and
// "integraal" or the ticked cost centres' names joined by " - ".
struct BudgetPeriodeAfdruk {
    std::vector<std::array<QString, 8>> rijen;
    QString periode;
    QString kostenplaatsen;
};

class BudgetPeriodeRapport : public printing::Report {
public:
    explicit BudgetPeriodeRapport(const BudgetPeriodeAfdruk& a) : a_(a) {}
    QString reportKey() const override { return BudgetPeriodeRapportSleutel; }
    QStringList layouts() const override { return {BudgetPeriodeLayout}; }
    // One document per call, whatever the copies.
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    const BudgetPeriodeAfdruk& a_;
};

// An amount cell at column k: its digits end where the column's template ends, a closing ">"
// of a negative amount beyond that edge; an empty cell prints nothing.
void DrukBedragCel(printing::PrintService& p, const printing::Kolom& k, const QString& cel, bool eindeRegel = false);

} // namespace tv::budget
