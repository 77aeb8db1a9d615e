// The rate of a VAT code as BTWKodering keeps it: text such as "21,00", "6.00" or "0".
#pragma once

#include <QtCore/QString>
#include <optional>

namespace tv::common {

// The stored BTWPercentage read as a number of percent. "," and "." are both taken as the
// decimal point (texts written under another locale stay readable); blanks around it and a
// trailing "%" are ignored. An empty text is the zero rate 0. Nothing for any other text,
// or a rate below 0 or above 100.
std::optional<double> LeesBTWPercentage(const QString& tekst);

// A zero-rate code: its stored rate reads as the value 0 ("0,00", "0", ""); "0,50" is not.
// A text that is no rate at all ("geen") counts as 0.
bool IsNulTarief(const QString& tekst);

} // namespace tv::common
