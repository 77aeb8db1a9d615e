/*
 * Answers yes/no and how-many questions about the tables of a book. The public functions are thin
 * wrappers that fix a table name and pass it to one of two private helpers; the count per relation
 * kind has its own statement because it filters on a value. No result is kept, so each call
 * queries the database afresh and sees the rows as they are then.
 */
#include "common/tabellen/Tellingen.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

namespace {

// `tabel` is one of the fixed names below, never input.
bool heeftRijen(db::Database& d, const char* tabel)
{
    // EXISTS stops at the first row it meets, so the cost does not grow with the table. The name
    // is put into the text because SQL parameters can stand for values only, not for a table.
    auto q = d.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM \"%1\")").arg(QLatin1String(tabel)));
    return q.next() && q.integer(0) != 0;
}

// Counts by walking the table or one of its indexes, so it gets slower as the table grows; where
// only "any rows?" matters, heeftRijen is the cheaper question.
std::int64_t aantal(db::Database& d, const char* tabel)
{
    auto q = d.query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(tabel)));
    // COUNT(*) gives one row even for an empty table, holding 0; the other branch covers a query
    // that yields no row at all.
    return q.next() ? q.integer(0) : 0;
}

} // namespace

bool HeeftRekeningen(db::Database& d) { return heeftRijen(d, "RekeningSchema"); }
std::int64_t AantalRekeningen(db::Database& d) { return aantal(d, "RekeningSchema"); }
bool HeeftDagboeken(db::Database& d) { return heeftRijen(d, "Dagboek"); }
bool HeeftBTWKoderingen(db::Database& d) { return heeftRijen(d, "BTWKodering"); }
std::int64_t AantalBTWKoderingen(db::Database& d) { return aantal(d, "BTWKodering"); }
bool HeeftRelaties(db::Database& d) { return heeftRijen(d, "RelatieGegevens"); }
std::int64_t AantalRelaties(db::Database& d) { return aantal(d, "RelatieGegevens"); }
std::int64_t AantalRelatiesVanSoort(db::Database& d, int relsoort)
{
    // The kind is bound as a value, so one that no row has simply gives 0. A row with a Null
    // Relsoort matches no kind, yet AantalRelaties does count it.
    auto q = d.query(QStringLiteral("SELECT COUNT(*) FROM RelatieGegevens WHERE Relsoort = ?"), {db::Value(relsoort)});
    return q.next() ? q.integer(0) : 0;
}
bool HeeftOpenstaandePosten(db::Database& d) { return heeftRijen(d, "OpenstaandePosten"); }
std::int64_t AantalOpenstaandePosten(db::Database& d) { return aantal(d, "OpenstaandePosten"); }
bool HeeftArtikelen(db::Database& d) { return heeftRijen(d, "Artikelen"); }
std::int64_t AantalArtikelen(db::Database& d) { return aantal(d, "Artikelen"); }
bool HeeftHoofdverdichtingen(db::Database& d) { return heeftRijen(d, "Hoofdverdichting"); }
bool HeeftSubverdichtingen(db::Database& d) { return heeftRijen(d, "Subverdichting"); }
bool HeeftUserGegevens(db::Database& d) { return heeftRijen(d, "UserGegevens"); }
bool HeeftBudgetten(db::Database& d) { return heeftRijen(d, "Budget"); }
std::int64_t AantalBudgetregels(db::Database& d) { return aantal(d, "Budget"); }
bool HeeftLeden(db::Database& d) { return heeftRijen(d, "LedenGegevens"); }
bool HeeftMutaties(db::Database& d) { return heeftRijen(d, "GrootboekMutaties"); }
std::int64_t AantalMutaties(db::Database& d) { return aantal(d, "GrootboekMutaties"); }
bool HeeftBetalingen(db::Database& d) { return heeftRijen(d, "Betalingen"); }
std::int64_t AantalBetalingen(db::Database& d) { return aantal(d, "Betalingen"); }
bool HeeftFaktuurHistorie(db::Database& d) { return heeftRijen(d, "FaktuurHistorie"); }
std::int64_t AantalFaktuurHistorie(db::Database& d) { return aantal(d, "FaktuurHistorie"); }
bool HeeftFaktuurMutaties(db::Database& d) { return heeftRijen(d, "FaktuurMutaties"); }
std::int64_t AantalFaktuurMutaties(db::Database& d) { return aantal(d, "FaktuurMutaties"); }
bool HeeftBTWAangifteReknrs(db::Database& d) { return heeftRijen(d, "BTWAangifteReknrs"); }
bool HeeftJournaalregels(db::Database& d) { return heeftRijen(d, "Journaal"); }
bool HeeftSubadministratieRegels(db::Database& d) { return heeftRijen(d, "JournaalSubAdministratie"); }

} // namespace tv::tabellen
