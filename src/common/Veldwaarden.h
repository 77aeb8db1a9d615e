// The values the fields of a form hold, as their rules made them: an amount field keeps the
// amount its leave rule read (common/Veldregels.h), a date field the stored date its check
// made. A screen and the logic it asks read these, never the field's text again: a text read
// a second time by another rule can give another amount ("1.2345", ".5").
//
//     ToonBedrag(s_, ut_[10], regel.bedrag);          // shows "1.157,30", keeps the amount
//     const Currency bedrag = VeldBedrag(s_, ut_[10]).value_or(Currency());
//
// A value is kept with the text it was made of: once the text is changed (typed over, or set
// by the program without a value), the field's value is that text's own: for an amount its
// display form read back, for a date the date the text shows. A typed text is judged by the
// field's rule when it is left.
#pragma once

#include "common/Bedrag.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>

class QLineEdit;

namespace tv::common {

class Session;

// Keeps `bedrag` as what the field's text stands for.
void HoudBedrag(QLineEdit* veld, Currency bedrag);
// Shows the amount in its display form (`haken`: a negative amount in angle brackets) and keeps
// the amount shown: in cents (OpCentenAfgerond), as the display form rounds.
void ToonBedrag(const Session& s, QLineEdit* veld, Currency bedrag, bool haken = false);
// The amount of the field: the one kept with its text, else that of the text the program put
// there, read as a shown amount (LeesBedrag; an empty field is zero); nothing for a text that
// is no amount.
std::optional<Currency> VeldBedrag(const Session& s, const QLineEdit* veld);
// The same with whether the field is empty (its text blank).
Bedragwaarde VeldBedragwaarde(const Session& s, const QLineEdit* veld);

// Keeps the stored date `opslag` ("yyyymmdd") as what the field's text stands for.
void HoudDatum(QLineEdit* veld, const QString& opslag);
// Shows the stored date in its display form ("5 mrt 2012") and keeps it.
void ToonDatum(QLineEdit* veld, const QString& opslag);
// The stored date of the field: the one kept with its text, else the date its text shows
// ("5 mrt 2012", or the digits as typed) in the stored form; "" for an empty field.
QString VeldDatum(const QLineEdit* veld);

} // namespace tv::common
