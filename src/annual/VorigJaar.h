// Last year's figures of the annual report: the chart of last year's database of the same
// administration, read once when a report form opens, on a connection of its own that only
// reads. Every account with a rubric gives a line in the layout of this year's import, also
// when its amounts are all zero.
#pragma once

#include "annual/Jaarrapportregels.h"

#include <QtCore/QString>
#include <vector>

namespace tv::common { class Session; }

namespace tv::annual {

inline const QString VorigJaarFoutTekst =
    QStringLiteral("De gegevens van het vorige boekjaar konden niet worden gelezen; de kolommen van het vorige jaar blijven leeg.");

// What the reading found.
struct VorigJaarLezing {
    bool aanwezig = false; // last year's database was read and its chart has rows
    std::vector<RubriekRegel> regels;
    // The message when last year's database is there but cannot be read: VorigJaarFoutTekst,
    // CR LF and the reason. Empty when there is no such database (the first year) or all went well.
    QString melding;
};

// Last year's year folder: the root folder, then the administration number (two digits) and
// the year before the fiscal year (four digits); "" when the number or the year is not that.
QString VorigJaarMap(const QString& rootPad, const QString& adminNr, const QString& boekjaar);

VorigJaarLezing InlezenVorigJaar(const common::Session& s);

} // namespace tv::annual
