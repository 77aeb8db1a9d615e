// The VAT codes (BTWKodering): the next free code, saving and deleting by code. The codes
// are read through common/tabellen/BTWKoderingen.h.
#pragma once

#include "common/tabellen/BTWKoderingen.h"

#include <QtCore/QString>
#include <optional>

namespace tv::db { class Database; }

namespace tv::ledger {

// The first code from 1 upward that is not stored (with codes 1..n without gaps: n + 1).
int EersteVrijeBTWKode(db::Database& d);

// "n.v.t." for a zero rate, else "exclusief" or "inclusief".
QString BTWInExTekst(const QString& percentage, bool inEx);

// What the screen saves. `percentage` is the stored form ("21,00"). `inEx` nothing: neither
// option chosen (a new code then takes the column default, a shown code keeps its value).
struct BTWCoderingInvoer {
    std::optional<int> code; // nothing: a new code
    QString percentage;
    QString omschrijving;
    std::optional<bool> inEx;
    QString inkoop;
    QString verkoop;
};
// Stores the code and returns its number. A new code gets the first free code, chosen and
// inserted in one transaction. A zero rate is stored with empty accounts and InEx True.
int SaveBTWCodering(db::Database& d, const BTWCoderingInvoer& invoer);
void DeleteBTWCodering(db::Database& d, int code);

} // namespace tv::ledger
