// The two clean-ups of the invoicing data, each one transaction that returns its counts: the
// invoice history lines up to a year, and the fully settled open items up to a year with the
// payments booked on them (the same relation and invoice number).
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace tv::db { class Database; }

namespace tv::invoicing {

// The year of the history removal: exactly four digits.
std::optional<int> HistorieJaar(const QString& tekst);
inline const QString GeenJaarMelding = QStringLiteral("U dient eerst een jaar te kiezen!");

// Deletes every history line whose invoice year (the first four characters of its date, as a
// number) is at most `jaar`; a line without a date goes too. The number of lines deleted.
std::int64_t VerwijderFaktuurHistorie(db::Database& d, int jaar);

// The year of the reorganisation: the numeric value of the box, 1990 to 2150.
std::optional<int> ReorgJaar(const QString& tekst);
inline const QString OnjuistJaarMelding = QStringLiteral("Er is geen of een onjuist jaartal (<1990) ingegeven.");

struct ReorgTelling {
    std::int64_t fakturen = 0;
    std::int64_t betalingen = 0;
};

// Deletes the open items that are settled (invoice amount less paid less written off is exactly
// 0; an item missing one of the three is not settled) and dated up to `jaar`, with every payment
// of the same relation and invoice number.
ReorgTelling VerwijderBetaaldeFakturen(db::Database& d, int jaar);

} // namespace tv::invoicing
