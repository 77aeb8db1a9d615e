// The booking period of a document: 0 is the opening balance, 1 to 15 the periods of the
// year. Every screen that takes a period checks what was typed with this one rule, so no
// period outside the period reports' columns reaches the books.
#pragma once

#include "common/Weigering.h"

#include <QtCore/QString>

#include <optional>

namespace tv::common {

inline constexpr int AantalBoekingsperioden = 16; // 00 to 15
inline constexpr int HoogsteBoekingsperiode = AantalBoekingsperioden - 1;

// The period a typed text gives: digits only (blanks around them ignored), 0 to 15; nothing
// for an empty text, a sign, a letter or a higher number.
std::optional<int> LeesBoekingsperiode(const QString& tekst);

// Whether a stored period is one of the year's.
constexpr bool IsBoekingsperiode(long long periode) { return periode >= 0 && periode <= HoogsteBoekingsperiode; }

// The refusal of a period that is typed but is no period of the year.
QString OnjuistePeriodeMelding();

// The leave check of a period field whose empty text stands for period 0 (the period fields
// of the reports): nothing for an empty text or a period of the year, else the refusal above.
std::optional<Weigering> PeriodeveldWeigering(const QString& tekst);

// The period a booking date proposes: its month, for a whole stored date "yyyymmdd" of the
// fiscal year `boekjaar` ("2012"; any year when it is empty); nothing for any other date.
std::optional<int> PeriodeVanDatum(const QString& opgeslagenDatum, const QString& boekjaar);

} // namespace tv::common
