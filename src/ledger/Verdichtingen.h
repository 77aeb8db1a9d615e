// The two grouping levels of the chart of accounts: main groupings (Hoofdverdichting) and
// sub groupings (Subverdichting, each linked to a main grouping by HoofdLink).
#pragma once

#include "common/tabellen/Verdichtingen.h"
#include "ledger/Rekeningschema.h"

#include <QtCore/QString>
#include <optional>
#include <utility>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::ledger {

using common::Session;

// A grouping number as typed (at most 3 characters of digits and "-"): a whole number in
// -99..999, or nullopt for anything else ("", "-", "1-2", "--1").
std::optional<int> ParseVerdichtingNummer(const QString& tekst);

// The message shown for a grouping number that is no whole number.
inline const QString OnjuistVerdichtingNummer = QStringLiteral("Het nummer is onjuist...opnieuw s.v.p.");

bool HoofdverdichtingBestaat(Session& s, int nummer);
bool SubverdichtingBestaat(Session& s, int nummer);
// The description of a main grouping, or nullopt when it does not exist.
std::optional<QString> HoofdOmschrijvingVan(Session& s, int nummer);
// The sub groupings in number order: (number, description).
std::vector<std::pair<int, QString>> LeesSubverdichtingen(Session& s);
// A sub grouping with the main grouping it links to.
using tabellen::SubverdichtingRij;
// The sub groupings by main grouping, then by number (index Hoofdlink).
std::vector<SubverdichtingRij> LeesSubverdichtingenPerHoofd(Session& s);
// The main groupings in number order: (number, description).
std::vector<std::pair<int, QString>> LeesHoofdverdichtingen(Session& s);
// The main grouping a sub grouping links to (HoofdLink), or nullopt when the sub grouping
// does not exist. An empty link reads as the column default 0.
std::optional<int> HoofdLinkVan(Session& s, int subverdichting);

// How a save of a grouping ended.
enum class VerdichtingOpslag { Opgeslagen, Bestaat, Verdwenen };

// Adds (nieuw) or changes a main grouping by its number; the unique index refuses a
// number that exists.
VerdichtingOpslag SlaHoofdverdichtingOp(Session& s, int nummer, const QString& omschrijving, bool nieuw);
// Adds or changes a sub grouping. In the same transaction its accounts follow it
// (VolgSubverdichtingen), so all reports of the chart agree.
VerdichtingOpslag SlaSubverdichtingOp(Session& s, int nummer, const QString& omschrijving, int hoofdLink,
                                      bool nieuw);
// The one rule for the fields an account takes from its sub grouping: every account that is
// no subtotal line and whose Subverdichting names an existing sub grouping gets that sub
// grouping's HoofdLink as Hoofdverdichting and the grouping key HoofdSubReknr made from both
// (MaakHoofdSubReknr); an account whose sub grouping does not exist keeps its fields. Only
// the accounts of `subverdichting` when one is given. One statement in one transaction,
// writing only the accounts that differ; a failing write throws (db::DbError) and leaves the
// chart as it was. Returns the number of accounts changed. The sub grouping screen and the
// final balance's opening both call it.
int VolgSubverdichtingen(db::Database& d, std::optional<int> subverdichting = std::nullopt);

// Deletes by number; nothing else is tested or changed.
void VerwijderHoofdverdichting(Session& s, int nummer);
void VerwijderSubverdichting(Session& s, int nummer);

} // namespace tv::ledger
