// What the receipt screen decides without its widgets: the receipt date as it is left after
// editing, and the address of the Bible-text web page.
#pragma once

#include <QtCore/QString>
#include <optional>

namespace tv::common { class Session; }

namespace tv::members {

using common::Session;

// The receipt date left after editing: its display form ("15 mrt 2012" for "150312" or
// "15032012"), an empty text for an empty field, nothing for a text that is no date (the
// field is then emptied and keeps the focus, without a message).
std::optional<QString> KwitantieDatumNaBewerken(const Session& s, const QString& invoer);

// The per-user setting that holds the address "&Zoek bijbeltekst" opens, under the program's
// key, and the address used while it is not set.
inline const QString BijbeltekstURLNaam = QStringLiteral("BijbeltekstURL");
inline const QString StandaardBijbeltekstURL = QStringLiteral("https://www.debijbel.nl/zoeken");
QString BijbeltekstURL(const Session& s);

} // namespace tv::members
