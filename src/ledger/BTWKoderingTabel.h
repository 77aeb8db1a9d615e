// The reader of the VAT codes (BTWKodering): one row struct and the reads by code and of
// the list. Every screen and rule reads VAT codes through here.
#pragma once

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::ledger {

// One BTWKodering row.
struct BTWCodering {
    int BTWKODE = 0;
    QString BTWPercentage; // as stored, with the locale's decimal separator ("21,00")
    QString Omschrijving;
    bool InEx = false;     // true: amounts are entered exclusive of VAT
    QString GrootboekreknrInkoop;
    QString GrootboekreknrVerkoop;
};

// Every code in key order.
std::vector<BTWCodering> LeesBTWCoderingen(db::Database& d);
// The code of that number, or nothing.
std::optional<BTWCodering> LeesBTWCodering(db::Database& d, int code);

} // namespace tv::ledger
