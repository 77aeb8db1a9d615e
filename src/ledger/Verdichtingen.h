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
// Adds or changes a sub grouping. In the same transaction every account of that sub
// grouping gets the new main grouping and grouping key, so all reports of the chart agree.
VerdichtingOpslag SlaSubverdichtingOp(Session& s, int nummer, const QString& omschrijving, int hoofdLink,
                                      bool nieuw);
// Deletes by number; nothing else is tested or changed.
void VerwijderHoofdverdichting(Session& s, int nummer);
void VerwijderSubverdichting(Session& s, int nummer);

} // namespace tv::ledger
