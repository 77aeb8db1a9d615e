// Finding the relation of an invoice from the relation box: a relation number (zero-filled when
// it is shorter than the width), or a postcode with house number or a name, searched as the
// relation search dialog searches (one statement, the text bound, no wildcards).
#pragma once

#include "relations/RelatiesBetaaloverzicht.h"

#include <QtCore/QString>
#include <cstdint>

namespace tv::invoicing {

using common::Session;
using relations::RelatieInvoerSoort;

// The index name the search seeks on: "PrimaryKey", "PostcodeHuisNrIndex" or "Bedrijfsnaam".
QString RelatieZoekIndex(const Session& s, const QString& getrimd);

// What the relation box found.
struct RelatieZoekUitkomst {
    QString relnr;          // the relation found by number, or the last one of the search
    std::int64_t aantal = 0; // the relations the postcode or name search found
    bool opNummer = false;   // found by its number (then `aantal` is 1)
};
// The relation of the typed text: by its number as typed, then, for a number, zero-filled;
// for a postcode or a name the relations whose field begins with the text (in capitals) or,
// for a name, in which it follows a blank.
RelatieZoekUitkomst ZoekFaktuurRelatie(Session& s, const QString& tekst);

// What leaving the relation field does with the search's outcome `u` for the typed `tekst`
// (trimmed), searched by `index` ("PrimaryKey", a postcode or a name); `bestaat` whether the
// relation `u.relnr` exists. Enter searches an empty field too (`forceren`).
struct RelatieVerlaten {
    enum class Soort {
        Vrij,     // an empty field is left as it is
        Tonen,    // the relation `relnr` is shown
        Onbekend, // an unknown number: refused
        Wissen,   // the one relation found is gone: the field is emptied and left
        Zoeken,   // none or several found: the search dialog chooses
    };
    Soort soort = Soort::Vrij;
    QString relnr;
};
RelatieVerlaten BeslisRelatieVerlaten(const QString& tekst, bool forceren, const QString& index,
                                      const RelatieZoekUitkomst& u, bool bestaat);

} // namespace tv::invoicing
