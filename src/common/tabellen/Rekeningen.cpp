/*
 * Reads the chart of accounts, RekeningSchema, as full rows, as names, as balances or by pknnr,
 * and makes the texts that show an account. LeesRekeningen and LeesRekeningNamen build their
 * statements from the same two helpers, Keuze for the condition and Volgorde for the order, so
 * both filter and sort alike. The display texts come down to LeesRekening: RekeningOmschrijving
 * looks the account up and puts the caller's text in place of a missing one, and RekeningTekst
 * joins the result to the number.
 */
#include "common/tabellen/Rekeningen.h"

#include "common/Subtotaalregel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

namespace {

// The clause starts with a blank because it is appended straight to the statement. Omschrijving
// and pknnr fall back on the account number for equal values, HoofdSubReknr on the rowid.
QString Volgorde(RekeningVolgorde volgorde)
{
    switch (volgorde) {
    case RekeningVolgorde::Nummer: return QStringLiteral(" ORDER BY GrootboekReknr");
    case RekeningVolgorde::Omschrijving: return QStringLiteral(" ORDER BY Omschrijving COLLATE NOCASE, GrootboekReknr");
    case RekeningVolgorde::HoofdSubReknr: return QStringLiteral(" ORDER BY HoofdSubReknr, rowid");
    case RekeningVolgorde::Pknnr: return QStringLiteral(" ORDER BY pknnr, GrootboekReknr");
    }
    return {};
}

// Gives the WHERE clause, or nothing when subtotal lines may come along. It has to be appended
// before Volgorde, as SQL wants WHERE ahead of ORDER BY.
QString Keuze(Subtotaalregels subtotalen)
{
    switch (subtotalen) {
    case Subtotaalregels::Ook: return {};
    case Subtotaalregels::Zonder: return QStringLiteral(" WHERE ") + common::GeenSubtotaalRegelSql();
    case Subtotaalregels::Alleen: return QStringLiteral(" WHERE ") + common::SubtotaalRegelSql();
    }
    return {};
}

} // namespace

void RekeningRij::vereis(std::initializer_list<const char*> velden) const
{
    VereisVelden(afwezig, velden);
}

std::optional<RekeningRij> LeesRekening(db::Database& d, const QString& grootboekReknr)
{
    // An empty number counts as no account and runs no query; RekeningOmschrijving then answers
    // with its onbekend.
    if (grootboekReknr.isEmpty())
        return std::nullopt;
    auto q = d.query(QStringLiteral("SELECT * FROM RekeningSchema WHERE GrootboekReknr = ?"), {grootboekReknr});
    return EersteRij<RekeningRij>(q);
}

std::optional<RekeningRij> LeesRekeningMetOmschrijving(db::Database& d, const QString& omschrijving)
{
    // A subtotal line with the same description is passed over. Among the accounts left the
    // stored, untrimmed text decides the order, then the rowid.
    auto q = d.query(QStringLiteral("SELECT * FROM RekeningSchema WHERE trim(Omschrijving) = ? COLLATE NOCASE AND ")
                         + common::GeenSubtotaalRegelSql()
                         + QStringLiteral(" ORDER BY Omschrijving, rowid LIMIT 1"),
                     {omschrijving.trimmed()});
    return EersteRij<RekeningRij>(q);
}

std::optional<QString> LeesRekeningOmschrijving(db::Database& d, const QString& grootboekReknr)
{
    if (grootboekReknr.isEmpty())
        return std::nullopt;
    auto q = d.query(QStringLiteral("SELECT Omschrijving FROM RekeningSchema WHERE GrootboekReknr = ?"), {grootboekReknr});
    if (!q.next())
        return std::nullopt;
    // An account without a description still gives a value here; nullopt means that the account
    // itself was not found. The text is not trimmed, unlike that of RekeningOmschrijving.
    return q.value(0).toString();
}

std::vector<RekeningRij> LeesRekeningen(db::Database& d, RekeningVolgorde volgorde, Subtotaalregels subtotalen)
{
    auto q = d.query(QStringLiteral("SELECT * FROM RekeningSchema") + Keuze(subtotalen) + Volgorde(volgorde));
    return AlleRijen<RekeningRij>(q);
}

void LeesRekeningNamen(db::Database& d, RekeningVolgorde volgorde, Subtotaalregels subtotalen,
                       const std::function<void(RekeningNaam&&)>& elk)
{
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, Omschrijving FROM RekeningSchema") + Keuze(subtotalen)
                     + Volgorde(volgorde));
    // The reader is made once, ahead of the loop, and serves every row. Each name goes to elk as a
    // temporary that it may move from, so the whole list is never held here.
    const RijLezer<RekeningNaam> lezer(q);
    while (q.next())
        elk(lezer.rij());
}

std::vector<RekeningSaldi> LeesRekeningSaldi(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT rowid, GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting, Subverdichting, "
                                    "BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, "
                                    "MutatieLopendDebet, MutatieLopendCredit "
                                    "FROM RekeningSchema ORDER BY GrootboekReknr"));
    // Read by position, as selected: every trial balance and balance list reads the whole
    // chart (10^4 accounts), and the columns need no lookup by name.
    std::vector<RekeningSaldi> uit;
    while (q.next()) {
        // The reference is good only until the next emplace_back, which may move the rows; it is
        // not used beyond this pass.
        RekeningSaldi& r = uit.emplace_back();
        // The positions follow the select list above, so a column added in the middle shifts every
        // number after it.
        r.rowid = q.integer(0);
        q.read(1, r.GrootboekReknr);
        q.read(2, r.Omschrijving);
        std::int64_t n = 0;
        // n serves three columns in turn. Without the test, a read that yields nothing could leave
        // the previous column's number to be stored, such as SoortRek in Hoofdverdichting; with it
        // the field keeps its default.
        if (q.read(3, n))
            r.SoortRek = int(n);
        if (q.read(4, n))
            r.Hoofdverdichting = int(n);
        if (q.read(5, n))
            r.Subverdichting = int(n);
        q.read(6, r.BeginsaldoDebet);
        q.read(7, r.BeginsaldoCredit);
        q.read(8, r.MutatieCumDebet);
        q.read(9, r.MutatieCumCredit);
        q.read(10, r.MutatieLopendDebet);
        q.read(11, r.MutatieLopendCredit);
    }
    return uit;
}

std::vector<PknRekening> LeesPknRekeningen(db::Database& d)
{
    // Accounts whose pknnr is Null or only blanks are left out. The order puts accounts with the
    // same pknnr next to each other.
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, pknnr, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, "
                                    "MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema "
                                    "WHERE pknnr IS NOT NULL AND trim(pknnr) <> '' ORDER BY pknnr, GrootboekReknr, rowid"));
    return AlleRijen<PknRekening>(q);
}

std::vector<RekeningRubriek> LeesRekeningRubrieken(db::Database& d)
{
    // Unlike LeesPknRekeningen, this keeps the accounts without a pknnr.
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, pknnr FROM RekeningSchema ORDER BY GrootboekReknr, rowid"));
    return AlleRijen<RekeningRubriek>(q);
}

QString RekeningTekst(const QString& grootboekReknr, const QString& omschrijving)
{
    return grootboekReknr + QStringLiteral(" - ") + omschrijving;
}

QString RekeningOmschrijving(db::Database& d, const QString& grootboekReknr, const QString& onbekend)
{
    const auto r = LeesRekening(d, grootboekReknr);
    // Only a missing account gives onbekend, returned as it was passed; an account whose
    // description is blank gives an empty text.
    return r ? r->Omschrijving.trimmed() : onbekend;
}

QString RekeningTekst(db::Database& d, const QString& grootboekReknr, const QString& onbekend)
{
    // With "?" as onbekend, an unknown account 9999 reads "9999 - ?"; the number is shown whether
    // or not it exists.
    return RekeningTekst(grootboekReknr, RekeningOmschrijving(d, grootboekReknr, onbekend));
}

} // namespace tv::tabellen
