/*
 * Reads the chart of accounts from RekeningSchema into plain structs and writes nothing. Whole
 * rows are read with SELECT * and picked apart by column name through VeldLezer; the narrower
 * readers name their columns and read them by position. Sort order and the choice of subtotal
 * lines are shared helpers, and that choice is made after a row is read, not in the SQL. The
 * readers without that choice leave the subtotal lines to their caller.
 */
#include "ledger/RekeningSchemaTabel.h"

#include "common/Subtotaalregel.h"
#include "ledger/VeldLezer.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::ledger {

using common::IsSubtotaalRegel;

namespace {

// Naming the columns would make the query fail on a table that lacks one of them; with * the row
// can still be read and the absent columns are listed in afwezig.
const QString Kolommen = QStringLiteral("SELECT * FROM RekeningSchema");

// The text is pasted behind a query, hence the leading space. With the description order, "Kas"
// and "kas" rank as equal and the account number decides between them.
QString Volgorde(RekeningVolgorde volgorde)
{
    return volgorde == RekeningVolgorde::Nummer ? QStringLiteral(" ORDER BY GrootboekReknr")
                                                : QStringLiteral(" ORDER BY Omschrijving COLLATE NOCASE, GrootboekReknr");
}

// Zonder drops a number such as "12**", Alleen drops one such as "1000", and another choice keeps
// both.
bool Gekozen(Subtotaalregels subtotalen, const QString& grootboekReknr)
{
    const bool subtotaal = IsSubtotaalRegel(grootboekReknr);
    return !((subtotalen == Subtotaalregels::Zonder && subtotaal) || (subtotalen == Subtotaalregels::Alleen && !subtotaal));
}

RekeningRij rij(const VeldLezer& v)
{
    RekeningRij r;
    v.lees("GrootboekReknr", r.GrootboekReknr);
    v.lees("Omschrijving", r.Omschrijving);
    v.lees("SoortRek", r.SoortRek);
    v.lees("Hoofdverdichting", r.Hoofdverdichting);
    v.lees("Subverdichting", r.Subverdichting);
    // A NULL code leaves the field at the value RekeningRij starts with instead of being converted
    // to a number.
    if (const db::Value kode = v.waarde("BTWKODE"); !kode.isNull())
        r.BTWKODE = kode.toInt32();
    v.lees("BTWRekening", r.BTWRekening);
    v.lees("BTWTeVorderen", r.BTWTeVorderen);
    v.lees("BTWVoorheffing", r.BTWVoorheffing);
    v.lees("Kostenplaats", r.Kostenplaats);
    v.lees("LiquiditeitsRekening", r.LiquiditeitsRekening);
    v.lees("MutatieVerdichting", r.MutatieVerdichting);
    v.lees("BoekingsTeken", r.BoekingsTeken);
    v.lees("DCpresentatie", r.DCpresentatie);
    v.lees("BeginsaldoDebet", r.BeginsaldoDebet);
    v.lees("BeginsaldoCredit", r.BeginsaldoCredit);
    v.lees("MutatieCumDebet", r.MutatieCumDebet);
    v.lees("MutatieCumCredit", r.MutatieCumCredit);
    v.lees("MutatieLopendDebet", r.MutatieLopendDebet);
    v.lees("MutatieLopendCredit", r.MutatieLopendCredit);
    v.lees("MutatieDatum", r.MutatieDatum);
    v.lees("SubAdmin", r.SubAdmin);
    v.lees("SubadminPlus", r.SubadminPlus);
    v.lees("SubAdminLeden", r.SubAdminLeden);
    v.lees("HoofdSubReknr", r.HoofdSubReknr);
    v.lees("pknnr", r.pknnr);
    // The list of absent columns travels with the row, so that vereis can still test it after the
    // query is gone.
    r.afwezig = v.afwezig();
    return r;
}

} // namespace

void RekeningRij::vereis(std::initializer_list<const char*> velden) const
{
    VereisVelden(afwezig, velden);
}

// The number is compared as passed, without trimming or padding, so the caller supplies the stored
// form: "12" does not find "0012". An empty number gives nullopt without a query.
std::optional<RekeningRij> LeesRekening(db::Database& d, const QString& grootboekReknr)
{
    if (grootboekReknr.isEmpty())
        return std::nullopt;
    auto q = d.query(Kolommen + QStringLiteral(" WHERE GrootboekReknr = ?"), {grootboekReknr});
    if (!q.next())
        return std::nullopt;
    return rij(VeldLezer(q));
}

std::vector<RekeningRij> LeesRekeningen(db::Database& d, RekeningVolgorde volgorde, Subtotaalregels subtotalen)
{
    auto q = d.query(Kolommen + Volgorde(volgorde));
    std::vector<RekeningRij> uit;
    // One reader serves the whole loop: it is tied to the query and reads the row on which the
    // query stands at that moment.
    const VeldLezer velden(q);
    while (q.next()) {
        RekeningRij r = rij(velden);
        if (Gekozen(subtotalen, r.GrootboekReknr))
            uit.push_back(std::move(r));
    }
    return uit;
}

// Subtotal lines are counted too, so the number can be higher than that of the rows LeesRekeningen
// gives with Zonder.
std::int64_t AantalRekeningen(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT COUNT(*) FROM RekeningSchema"));
    return q.next() ? q.integer(0) : 0;
}

// Hands over the names one by one without building a list. The callback runs between two reads of
// the query and may take the strings out of the struct it receives.
void LeesRekeningNamen(db::Database& d, RekeningVolgorde volgorde, Subtotaalregels subtotalen,
                       const std::function<void(RekeningNaam&&)>& elk)
{
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, Omschrijving FROM RekeningSchema") + Volgorde(volgorde));
    while (q.next()) {
        RekeningNaam r{q.value(0).toString(), q.value(1).toString()};
        if (Gekozen(subtotalen, r.GrootboekReknr))
            elk(std::move(r));
    }
}

std::vector<RekeningSaldi> LeesRekeningSaldi(db::Database& d)
{
    // The values below are read by position, so a column inserted in the middle shifts the numbers
    // after it.
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, Omschrijving, BeginsaldoDebet, BeginsaldoCredit, "
                                    "MutatieCumDebet, MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit, "
                                    "SoortRek, Hoofdverdichting, Subverdichting "
                                    "FROM RekeningSchema ORDER BY GrootboekReknr"));
    std::vector<RekeningSaldi> uit;
    while (q.next()) {
        RekeningSaldi r;
        r.GrootboekReknr = q.value(0).toString();
        r.Omschrijving = q.value(1).toString();
        r.BeginsaldoDebet = q.currency(2);
        r.BeginsaldoCredit = q.currency(3);
        r.MutatieCumDebet = q.currency(4);
        r.MutatieCumCredit = q.currency(5);
        r.MutatieLopendDebet = q.currency(6);
        r.MutatieLopendCredit = q.currency(7);
        // Pairs a column position with the field it fills; a NULL leaves the field at its starting
        // value. The pointers refer to r, so this has to run before r is moved into the list.
        for (auto [kolom, veld] : {std::pair{8, &r.SoortRek}, {9, &r.Hoofdverdichting}, {10, &r.Subverdichting}})
            if (const db::Value v = q.value(kolom); !v.isNull())
                *veld = v.toInt32();
        uit.push_back(std::move(r));
    }
    return uit;
}

std::vector<PknRekening> LeesPknRekeningen(db::Database& d)
{
    // Accounts with a NULL, empty or blank code are left out. Sorting by code first puts the
    // accounts of one code next to each other, and rowid fixes the order of rows that are
    // otherwise equal.
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, pknnr, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, "
                                    "MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema "
                                    "WHERE pknnr IS NOT NULL AND trim(pknnr) <> '' ORDER BY pknnr, GrootboekReknr, rowid"));
    std::vector<PknRekening> uit;
    // The values follow the member order of PknRekening. The six amounts share one type, so the
    // compiler would not notice two of them being swapped.
    while (q.next())
        uit.push_back({q.value(0).toString(), q.value(1).toString(), q.currency(2), q.currency(3), q.currency(4),
                       q.currency(5), q.currency(6), q.currency(7)});
    return uit;
}

std::vector<RekeningRubriek> LeesRekeningRubrieken(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, pknnr FROM RekeningSchema ORDER BY GrootboekReknr, rowid"));
    std::vector<RekeningRubriek> uit;
    while (q.next()) {
        // Unlike LeesPknRekeningen this keeps accounts without a code, and it keeps NULL (nullopt)
        // apart from an empty text.
        const db::Value pkn = q.value(1);
        uit.push_back({q.value(0).toString(), pkn.isNull() ? std::nullopt : std::optional<QString>(pkn.toString())});
    }
    return uit;
}

} // namespace tv::ledger
