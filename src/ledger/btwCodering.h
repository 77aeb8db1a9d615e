// The VAT codes (BTWKodering): reading them for the list and the report, the next free
// code, saving and deleting by code.
#pragma once

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::ledger {

struct BTWCodering {
    int BTWKODE = 0;
    QString BTWPercentage;
    QString Omschrijving;
    bool InEx = false;
    QString GrootboekreknrInkoop;
    QString GrootboekreknrVerkoop;
};

// Every code in key order.
std::vector<BTWCodering> LeesBTWCoderingen(db::Database& d);
std::optional<BTWCodering> LeesBTWCodering(db::Database& d, int code);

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
