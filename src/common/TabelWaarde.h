// The value formatter of the table browser: a stored field value as the text a bookkeeper
// expects (descriptions for codes, words for flags, display forms for amounts and dates).
#pragma once

#include <QtCore/QString>

namespace tv::db { class Value; }

namespace tv::common {

class Session;

// The marker that tells the browser to leave the record out (a subtotal line).
inline const QString NietGeldig = QStringLiteral("nonvalid");

// The display text of a field of a table (names in any case); never throws.
QString FormatEigenOverzichtVeld(Session& s, const QString& veldnaam, const db::Value& waarde,
                                 const QString& tabelnaam);

} // namespace tv::common
