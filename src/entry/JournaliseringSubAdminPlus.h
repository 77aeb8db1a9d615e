// What the own-member sub-administration dialog finds and stores: the member searches of the
// own member register (LedenGegevens), a member by number, and the booking of an entry line
// as the gift of one member (a JournaalSubAdministratie row of kind 7).
#pragma once

#include "common/tabellen/Leden.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::entry {

using common::Session;

// "*" searches every member.
using tabellen::LedenZoekwijze;
enum class LedenZoeksleutel { Achternaam = 0, Lidnummer = 1 };

// From the search button the key decides; at opening a text of digits (and separators)
// searches the numbers, any other the surnames. "*" lists all in both.
LedenZoekwijze KiesLedenZoekwijze(const Session& s, bool automatisch, LedenZoeksleutel sleutel, const QString& tekst);

struct EigenLid {
    QString Regnr;
    QString naam;   // Achternaam + " / " + Voorletters, as stored
    QString adres;  // street and house number
    QString Woonplaats;
    QString BankNr; // as stored
    QString TelefoonNr;
    int recordcode = 0;
    int lidsoort = 0;
    bool actief() const { return recordcode == 1; }
};

// The members the search selects, the text bound as a value; by surname (the number search by
// number), equal keys by number.
std::vector<EigenLid> ZoekEigenLeden(db::Database& d, LedenZoekwijze wijze, const QString& tekst);
std::optional<EigenLid> LeesEigenLid(db::Database& d, const QString& regnr);

// The gift of the entry line: the line's own-member row, replaced when it already has one (a
// line belongs to one member). One transaction.
struct EigenLidBoeking {
    QString sleutel;    // the line key
    QString boekstukNr; // the document number, zero-filled
    QString regnr;
    int lidsoort = 0;
    Currency bedrag;    // the whole line amount
    QString jaar;       // the fiscal year
    double grootboeknr = 0;
    QString datumOntvangen; // "yyyymmdd" or ""
};
void SaveEigenLidRegel(Session& s, const EigenLidBoeking& b);

} // namespace tv::entry
