// The small questions about the tables of an administration: does a table hold rows, and how
// many. Each is one indexed or counting query; every library asks them here, never with a
// query or a recordset count of its own. A table the database lacks is a failure (db::DbError),
// as a damaged or foreign file must not pass for an empty one.
#pragma once

#include <cstdint>

namespace tv::db { class Database; }

namespace tv::tabellen {

bool HeeftRekeningen(db::Database& d);
// The number of rows of the chart, subtotal lines included (to size a list or a progress bar).
std::int64_t AantalRekeningen(db::Database& d);
bool HeeftDagboeken(db::Database& d);
bool HeeftBTWKoderingen(db::Database& d);
std::int64_t AantalBTWKoderingen(db::Database& d);
bool HeeftRelaties(db::Database& d);
// Every relation record, debtors and creditors together.
std::int64_t AantalRelaties(db::Database& d);
// The relations of one kind (Relsoort 0 debtors, 1 creditors).
std::int64_t AantalRelatiesVanSoort(db::Database& d, int relsoort);
bool HeeftOpenstaandePosten(db::Database& d);
std::int64_t AantalOpenstaandePosten(db::Database& d);
bool HeeftArtikelen(db::Database& d);
std::int64_t AantalArtikelen(db::Database& d);
bool HeeftHoofdverdichtingen(db::Database& d);
bool HeeftSubverdichtingen(db::Database& d);
bool HeeftUserGegevens(db::Database& d);
bool HeeftBudgetten(db::Database& d);
std::int64_t AantalBudgetregels(db::Database& d);
// The own member register (LedenGegevens).
bool HeeftLeden(db::Database& d);

// The ledger mutations (GrootboekMutaties).
bool HeeftMutaties(db::Database& d);
std::int64_t AantalMutaties(db::Database& d);

// The tables their own modules read, asked only whether they hold rows.
bool HeeftBetalingen(db::Database& d);
std::int64_t AantalBetalingen(db::Database& d);
bool HeeftFaktuurHistorie(db::Database& d);
std::int64_t AantalFaktuurHistorie(db::Database& d);
bool HeeftFaktuurMutaties(db::Database& d);
std::int64_t AantalFaktuurMutaties(db::Database& d);
bool HeeftBTWAangifteReknrs(db::Database& d);
bool HeeftJournaalregels(db::Database& d);
// The sub-administration lines of entry lines (JournaalSubAdministratie), of any kind.
bool HeeftSubadministratieRegels(db::Database& d);

} // namespace tv::tabellen
