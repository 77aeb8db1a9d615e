// The program's own PKN annual-report workbooks ("Data/PKN"), written from the export's cell
// maps (Werkmapkaart.h), so that the export has a workbook of the right shape to fill: the
// kind's sheets under the panel's captions, in column A of every mapped row its rubric and
// caption, the column captions above each block and a total row under it; every cell the
// export writes (both modes, every row of a block's room) unlocked, every sheet protected, the
// cells the export leaves alone locked, and where another sheet carries their figure a
// formula to it; the "Balans" built by formulas from the notes sheets; the sheets the export
// never fills hidden (their positions kept). A user may use the PKN's own workbook instead.
#pragma once

#include "annual/Soortregels.h"

#include <QtCore/QString>
#include <set>
#include <utility>
#include <vector>

namespace tv::annual {

// "PKN jaarrekening gemeente.xlsx", "PKN jaarrekening diaconie.xlsx".
QString SjabloonBestandsnaam(Soort soort);
// The folder of the templates inside "Data".
inline const QString PknMap = QStringLiteral("PKN");

// Every cell (row, column) the kind's export may write on the sheet.
std::set<std::pair<int, int>> Invoercellen(Soort soort, int blad);

// A cell the export leaves alone that takes its figure from another sheet.
struct Bronformule {
    int blad = 0, rij = 0, kolom = 0;
    QString formule; // "='Toelichting 00'!J11"
};
std::vector<Bronformule> Bronformules(Soort soort);

// Writes the kind's template as a new file `pad`; false with the reason in `fout` otherwise.
bool SchrijfPknSjabloon(Soort soort, const QString& pad, QString* fout = nullptr);

} // namespace tv::annual
