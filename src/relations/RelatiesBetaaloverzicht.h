// The payment history of one relation: what a typed relation text is (a number, a postcode
// with house number or a name), the payments of one year under the relation's number grouped
// by invoice with each group's total, and the CSV file of the list as shown.
#pragma once

#include "common/RapportLijst.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// What the relation box holds, decided in this order: digits as long as a relation number, any
// number text, a postcode in its first six characters, a digit and the length of a number, and
// otherwise a name.
enum class RelatieInvoerSoort { Nummer, Postcode, Naam };
RelatieInvoerSoort BepaalRelatieInvoer(const Session& s, const QString& getrimd);
// The index name the search dialog gets for a postcode or a name.
QString ZoekIndexVan(RelatieInvoerSoort soort);
// A number shorter than the relation number, zero-filled to it ("12" -> "000012"); nothing when
// it is not shorter or has no number value.
std::optional<QString> AangevuldRelatienummer(const Session& s, const QString& getrimd);

inline const QString OnbekendRelatienummerMelding =
    QStringLiteral("Er is een onbekend relatienummer ingegeven. opnieuw s.v.p.");
inline const QString GeenBetalingenMelding = QStringLiteral("Er zijn GEEN gegevens op de ingevoerde selectie gevonden!");
inline const QString GeenBetalingenTitel = QStringLiteral("Historisch overzichte relaties");

// The six columns of the list.
std::vector<common::LijstKolom> BetaalHistorieKolommen();
// "20120305" -> "2012-03-05"; any other text as it stands.
QString BetaaldatumTekst(const QString& yyyymmdd);
// The relation's payments dated in the year (its number, whatever their kind), by invoice
// number and date: a run of one invoice ends with the run's total in the last column, and a
// blank row stands between two runs.
std::vector<common::LijstRij> BetaalHistorieRijen(const Session& s, db::Database& db, const QString& relnr, int jaar);

// The lines of the CSV file: the headings, every row as shown (blank ones too), the closing line.
std::vector<QStringList> BetaalHistorieExportRegels(const common::RapportLijstModel& lijst);

} // namespace tv::relations
