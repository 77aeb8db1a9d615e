// Dutch bank account numbers (the eleven-test and the display form with full stops) and
// the plausibility test of an e-mail address.
#pragma once

#include <QtCore/QString>

namespace tv::common {

// True when the number passes the eleven-test; the caller's text comes back trimmed. An
// empty text passes (the number is optional); a text with anything but digits does not.
bool IsElfProef(QString& rekeningnummer);
// Nine digits as "12.34.56.789", ten as "1234.567.890"; other texts unchanged.
QString FormatBankrekening(const QString& rekeningnummer);
// A display form of 12 characters without its full stops; other texts unchanged.
QString StripBankrekening(const QString& tekst);
// True for an empty text or a plausible address ("a@b.nl").
bool CheckEmailAdres(const QString& adres);

inline const QString OngeldigEmailMelding = QStringLiteral("Er is geen geldig e-mail adres ingegeven.");

} // namespace tv::common
