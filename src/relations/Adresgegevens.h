// The field map of the two relation address dialogs (frmRelatiesBedrijfadres and
// frmOrderAdres): 24 text boxes, whose index is also their entry of the dialog values, and
// six code lists (entries 40 to 45), each with its field of RelatieGegevens, its label,
// length and typing rule; and the typing rules themselves.
#pragma once

#include "common/tabellen/Relaties.h"

#include <QtCore/QString>
#include <vector>

namespace tv::common { class Session; }

namespace tv::relations {

using common::Session;

// How a box takes what is typed and how its text is kept.
enum class Invoer {
    Vrij,        // every character
    Hoofdletter, // turned into upper case (house numbers, towns, KvK place)
    Postcode,    // the postcode rule (PostcodeToets)
    Telefoon,    // key filter "telefoon"
    Alpha,       // key filter "alpha"
};

struct AdresVeld {
    int index;            // UserText(index), entry `index` of the dialog values
    const char* veld;     // the field of RelatieGegevens
    int maxLengte;        // 0: no limit
    Invoer invoer;
    bool naamVorm;        // name case on every change (street, second line, contact)
    QString tabellen::RelatieRij::*lid; // the member of the row
};
const std::vector<AdresVeld>& AdresVelden();

struct AdresLijst {
    int index;            // UserCombo(index); entry index + 30 of the dialog values
    const char* veld;
    const char* bestand;  // its code-list file
    int tabellen::RelatieRij::*lid;
};
const std::vector<AdresLijst>& AdresLijsten();

// The postcode rule for a typed character (its code; 8 is Backspace). The box holds `tekst`
// with `selStart`/`selLengte` selected and the caret at `caret`. Returns the character to
// take (0 to drop it) and whether the box is first emptied (its whole text was selected).
struct PostcodeTypen {
    int teken = 0;
    bool eerstLeegmaken = false;
};
PostcodeTypen PostcodeToets(const Session& s, const QString& tekst, int selStart, int selLengte, int caret, int teken);

// The name case of a street, second address line or contact: every word capitalised, then
// the prefixes of the year's list in lower case ("van der berg" -> "van der Berg"). The
// length does not change.
QString NaamVorm(const Session& s, const QString& tekst);

// What "Wijzigingen opslaan..." of frmOrderAdres writes: the 24 texts (through NullToBlank)
// and six codes of the row, today's date and the search key, into the relation by its
// number. False when the relation is not there (nothing is written).
bool SlaAdresgegevensOp(db::Database& db, const tabellen::RelatieRij& adres, const QString& vandaag);

} // namespace tv::relations
