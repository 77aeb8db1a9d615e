// The one reading of a stored VAT rate (BTWKodering.BTWPercentage): the text as the VAT-code
// screen writes it ("19,00") or as older files hold it ("19.00", "6", "0"), with "," or "."
// as the decimal separator.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>

namespace tv {

// The rate in percent: leading blanks skipped, an optional sign, digits, one "," or "." and
// its digits (at most four are kept, the rest cut); reading stops at the first other
// character. A text without digits reads as 0.
Currency LeesBTWPercentage(const QString& tekst);

// A zero-rate code: its stored rate reads as the value 0 ("0,00", "0", ""); "0,50" is not.
bool IsNulTarief(const QString& tekst);

} // namespace tv
