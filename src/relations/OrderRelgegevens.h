// The rules of the relation search dialog: the search keys, the correction of the chosen key
// by the form of the text, the match rules of each key and the row a found relation shows.
// A search is one prepared statement with the text bound as a parameter; the text is compared
// as it stands ("%", "_", "*" and "?" inside it are plain characters) and without regard to
// case in every letter, not in A to Z alone.
#pragma once

#include "platform/db/Query.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <vector>

namespace tv::common { class Session; struct LijstRij; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// The keys of "Zoeksleutel:", in the order of the list.
enum class ZoekSleutel { Bedrijfsnaam = 0, Relatienr = 1, PostcodeHuisnr = 2, Woonplaats = 3 };
// "Bedrijfsnaam", "Relatienr.", "Postcode + huisnr.", "Woonplaats".
const QStringList& ZoekSleutelTeksten();
// The key an opener's index name selects: "PostcodeHuisNrIndex" the postcode, "Bedrijfsnaam"
// the name, anything else the number.
ZoekSleutel SleutelVanIndex(const QString& indexNaam);

// The text without its apostrophes.
QString ZonderApostrof(const QString& tekst);

// Digits as long as a relation number search the number; a text that is no number searches
// the name; otherwise the key stays.
ZoekSleutel CorrigeerSleutel(const Session& s, ZoekSleutel sleutel, const QString& tekst);

// One search: the text (without apostrophes, not trimmed), its key, and whether the user typed
// it (a search passed by the opener finds a bit more: "?" lists everything and a town may
// also match a later word).
struct ZoekOpdracht {
    ZoekSleutel sleutel = ZoekSleutel::Relatienr;
    QString tekst;
    bool getypt = false;
};
// Whether the text selects every relation: "*", or "?" passed by the opener.
bool ZoektAlles(const ZoekOpdracht& z);

// The number of relations the search finds.
std::int64_t TelGevonden(db::Database& db, const ZoekOpdracht& z);
// The relations found, ordered by the key's field (equal keys in the order they were added),
// with the fields a row shows.
db::Query ZoekGevonden(db::Database& db, const ZoekOpdracht& z);
// The list row of the current row of ZoekGevonden: number, kind, name, address, postcode,
// town, contact and telephone, the tag holding the number.
common::LijstRij ZoekRij(const Session& s, const db::Query& q);

// The status after a search.
QString GevondenTekst(std::int64_t aantal, bool afgebroken);
// The status while the rows are read (without a percentage before the first step).
QString VoortgangTekst(std::int64_t totaal, int procent = -1);

} // namespace tv::relations
