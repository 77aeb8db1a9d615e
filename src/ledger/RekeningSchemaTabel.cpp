#include "ledger/RekeningSchemaTabel.h"

#include "common/Subtotaalregel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::ledger {

using common::IsSubtotaalRegel;

namespace {

const QString Kolommen = QStringLiteral(
    "SELECT GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting, Subverdichting, BTWKODE, BTWRekening, "
    "BTWTeVorderen, BTWVoorheffing, Kostenplaats, LiquiditeitsRekening, MutatieVerdichting, BoekingsTeken, "
    "DCpresentatie, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, MutatieLopendDebet, "
    "MutatieLopendCredit, MutatieDatum, SubAdmin, SubadminPlus, SubAdminLeden, HoofdSubReknr, pknnr "
    "FROM RekeningSchema");

RekeningRij rij(const db::Query& q)
{
    RekeningRij r;
    int i = 0;
    r.GrootboekReknr = q.value(i++).toString();
    r.Omschrijving = q.value(i++).toString();
    r.SoortRek = q.value(i++).toInt32();
    r.Hoofdverdichting = q.value(i++).toInt32();
    r.Subverdichting = q.value(i++).toInt32();
    const db::Value kode = q.value(i++);
    r.BTWKODE = kode.isNull() ? -1 : kode.toInt32();
    r.BTWRekening = q.value(i++).toBool();
    r.BTWTeVorderen = q.value(i++).toBool();
    r.BTWVoorheffing = q.value(i++).toBool();
    r.Kostenplaats = q.value(i++).toBool();
    r.LiquiditeitsRekening = q.value(i++).toBool();
    r.MutatieVerdichting = q.value(i++).toBool();
    r.BoekingsTeken = q.value(i++).toString();
    r.DCpresentatie = q.value(i++).toString();
    r.BeginsaldoDebet = q.currency(i++);
    r.BeginsaldoCredit = q.currency(i++);
    r.MutatieCumDebet = q.currency(i++);
    r.MutatieCumCredit = q.currency(i++);
    r.MutatieLopendDebet = q.currency(i++);
    r.MutatieLopendCredit = q.currency(i++);
    r.MutatieDatum = q.value(i++).toString();
    r.SubAdmin = q.value(i++).toBool();
    r.SubadminPlus = q.value(i++).toBool();
    r.SubAdminLeden = q.value(i++).toBool();
    r.HoofdSubReknr = q.value(i++).toString();
    r.pknnr = q.value(i++).toString();
    return r;
}

} // namespace

std::optional<RekeningRij> LeesRekening(db::Database& d, const QString& grootboekReknr)
{
    if (grootboekReknr.isEmpty())
        return std::nullopt;
    auto q = d.query(Kolommen + QStringLiteral(" WHERE GrootboekReknr = ?"), {grootboekReknr});
    if (!q.next())
        return std::nullopt;
    return rij(q);
}

std::vector<RekeningRij> LeesRekeningen(db::Database& d, RekeningVolgorde volgorde, Subtotaalregels subtotalen)
{
    auto q = d.query(Kolommen
                     + (volgorde == RekeningVolgorde::Nummer
                            ? QStringLiteral(" ORDER BY GrootboekReknr")
                            : QStringLiteral(" ORDER BY Omschrijving COLLATE NOCASE, GrootboekReknr")));
    std::vector<RekeningRij> uit;
    while (q.next()) {
        RekeningRij r = rij(q);
        const bool subtotaal = IsSubtotaalRegel(r.GrootboekReknr);
        if ((subtotalen == Subtotaalregels::Zonder && subtotaal) || (subtotalen == Subtotaalregels::Alleen && !subtotaal))
            continue;
        uit.push_back(std::move(r));
    }
    return uit;
}

} // namespace tv::ledger
