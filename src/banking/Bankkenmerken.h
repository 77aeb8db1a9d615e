// Each statement line imported once: the identity a line has at its bank (its statement, its
// entry, its place and amount) is stored with the posting that booked it, and a statement
// read again leaves out every line whose identity stands with a posting that still exists.
#pragma once

#include "banking/Telebankregel.h"

#include <QtCore/QString>
#include <set>
#include <vector>

namespace tv::db { class Database; }

namespace tv::banking {

// An identity as it is stored: as it is when it fits the field, else its SHA-256 in hex.
QString KenmerkOpslag(const QString& kenmerk);

// Of these identities, the ones stored with a posting whose document still has its
// mutations (a document removed since frees its lines).
std::set<QString> GeboekteKenmerken(db::Database& d, const std::vector<QString>& kenmerken);

// The identities of the lines stored with the document; inside the posting's transaction.
void BewaarKenmerken(db::Database& d, const std::vector<QString>& kenmerken, int dagboekKode,
                     const QString& boekstukNr, const QString& boekjaar);

// The lines of a statement just read without those already posted, and without a second line
// of the same identity (an overlapping download read into one file). Lines without an identity
// all stay: two genuine equal lines of one statement differ in their place.
struct NieuweRegels {
    std::vector<Telebankregel> regels;
    int overgeslagen = 0;
    Currency overgeslagenNetto; // the left-out lines' credits less their debits
};
NieuweRegels LaatGeboekteRegelsWeg(db::Database& d, std::vector<Telebankregel> regels);

// "12 regels van dit afschrift zijn al geboekt en zijn overgeslagen."
QString OvergeslagenMelding(int aantal);
// A line of the list whose identity was posted meanwhile: the posting refuses.
QString AlGeboektMelding(int regel);

} // namespace tv::banking
