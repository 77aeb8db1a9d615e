// The few text and key helpers the VAT and code-list screens need from the shared library,
// kept here until the shared ones are in place: the display form of an amount, the display
// form of a rate, and the key filter of the "bedrag" and "numeriek" fields.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>

class QLineEdit;

namespace tv {
class Session;
namespace btw {

// "1.234,50", "-0,01", "0,00": grouped thousands, two decimals (rounded on the third),
// a leading minus sign; the session's monetary separators.
QString FormatBedrag(const Session& s, Currency bedrag);

// A typed rate in its stored form with two decimals ("19" -> "19,00", "19,5" -> "19,50";
// the fraction cut, not rounded). "n/a" for a whole number beyond 1000 either way, for a
// number with decimals below -10000 and for a text that is no number. An empty text, "n/a"
// and "(niet ingesteld)" give "0,00".
QString FormatPercentage(const Session& s, const QString& tekst);

// The key filter of a field kind ("bedrag": digits, "-", and "," or "." as the monetary
// decimal separator; "numeriek": digits and "-"); other kinds let every key through.
// Installed on the field; the kind is kept in its property "Tag".
void installeerToetsFilter(const Session& s, QLineEdit* veld, const QString& soort, int maxLengte = 0);

} // namespace btw
} // namespace tv
