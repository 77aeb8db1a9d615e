/*
 * Selects the open contribution items that qualify for a write-off and books that write-off as one
 * posting. ControleerSchoonVelden vets the input, LeesTeSchonen lists the items, and the listed
 * lines come back in a SchoonOpdracht to SchoonContributies. There the listed open amounts serve
 * only for comparison: what is settled and booked comes from a fresh read in the build step handed
 * to postMutaties. That step and the code after the posting share one result object, so the
 * message is made only once postMutaties has returned.
 */
#include "members/Schonen.h"

#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"

namespace tv::members {

using namespace tv::common;
using db::Value;

// The first failing test decides the answer, so the period is parsed only when nothing is missing.
// Year, amount and booking date are tested for presence alone; LeesTeSchonen takes the year and
// the amount already converted.
std::optional<Weigering> ControleerSchoonVelden(const SchoonVelden& v)
{
    for (const QString* t : {&v.periode, &v.boekstukNr, &v.boekingsdatum, &v.jaar, &v.bedrag, &v.omschrijving})
        if (t->trimmed().isEmpty())
            return Weigering{NietAllesIngevoerdMelding, ui::vbInformation};
    if (!v.dagboekGekozen || !v.groepGekozen || !v.tegenrekeningGekozen)
        return Weigering{NietAllesIngevoerdMelding, ui::vbInformation};
    if (!LeesBoekingsperiode(v.periode))
        return Weigering{OnjuistePeriodeMelding(), ui::vbExclamation};
    return std::nullopt;
}

SchoonSelectie LeesTeSchonen(Session& s, int relatiegroep, int jaar, Currency bedrag)
{
    SchoonSelectie sel;
    // CAST would read "20a4" as 20, so the GLOB test ensures that four real digits are compared.
    // NULL in bedragbetaald counts as nothing paid; an invoice of 50 with 60 paid is listed with
    // -10 open and lowers the totals.
    auto q = s.database().query(
        QStringLiteral("SELECT o.rowid, o.relnr, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode, "
                       "r.Bedrijfswoonplaats, o.Faktuurnr, o.Faktuurbedrag - COALESCE(o.bedragbetaald, 0), r.rowid "
                       "FROM RelatieGegevens r JOIN OpenstaandePosten o ON o.relnr = r.relnr "
                       "WHERE COALESCE(r.RecordKode, 0) <> 9 AND r.Relatiegroep = ? AND COALESCE(r.SALDO, 0) <> 0 "
                       "AND o.Faktuurbedrag = ? AND substr(o.Faktuurdatum, 1, 4) GLOB '[0-9][0-9][0-9][0-9]' "
                       "AND CAST(substr(o.Faktuurdatum, 1, 4) AS INTEGER) = ? "
                       "AND o.Faktuurbedrag <> COALESCE(o.bedragbetaald, 0) "
                       "ORDER BY r.relnr, r.rowid, o.rowid"),
        {Value(relatiegroep), Value(bedrag), Value(jaar)});
    std::int64_t relatieRij = -1;
    Currency lopend;
    while (q.next()) {
        SchoonRegel r;
        r.rowid = q.value(0).toInt();
        r.relnr = q.value(1).toString();
        r.naam = JoinVoorvoegsel(q.value(2).toString()).trimmed();
        r.adres = JoinVoorvoegsel(q.value(3).toString()).trimmed() + u' ' + q.value(4).toString();
        r.woonplaats = (FormatPostcode(q.value(5).toString()) + u' ' + q.value(6).toString()).trimmed();
        r.faktuurnr = q.value(7).toString();
        r.open = q.currency(8);
        // The running amount restarts at each relation row, which works because the query sorts by
        // relation first. Open amounts 50 and 30 for one relation and 50 for the next give 50, 80,
        // 50, while the total reaches 130. The row id is compared, so two relation rows sharing a
        // number are kept apart.
        if (q.value(9).toInt() != relatieRij) {
            relatieRij = q.value(9).toInt();
            lopend = Currency();
        }
        lopend += r.open;
        r.lopend = lopend;
        sel.totaal += r.open;
        sel.regels.push_back(std::move(r));
    }
    return sel;
}

SchoonResultaat SchoonContributies(Session& s, const SchoonOpdracht& o)
{
    SchoonResultaat res;
    entry::MutatiePostRequest req;
    req.periode0Lopend = true;
    req.tegenkolomVerlagen = true;
    req.herkomst = {QStringLiteral("Schonen"), QStringLiteral("cmdOpschonen_Click")};
    // Fills res by reference while the posting runs. After a failed posting geboekt and afwijkend
    // can therefore hold figures that were not booked; geschoond tells whether they count.
    req.opbouw = [&](db::Database& d, std::vector<entry::GrootboekMutatie>& mutaties) -> QString {
        res.geboekt = Currency();
        res.afwijkend = 0;
        // An item written off is settled on the write-off's booking date, inside the book
        // that holds the write-off, whatever day it is run.
        for (const SchoonRegel& r : o.regels) {
            // Only the listed relation's item of that number, with what is open now.
            const auto post = tabellen::LeesOpenstaandePost(d, r.rowid);
            const Currency open = post && post->relnr == r.relnr && post->Faktuurnr == r.faktuurnr ? post->openBedrag()
                                                                                                  : Currency();
            // Compared before the zero test, so an item that is gone or fully paid is counted as
            // deviating too, although nothing is written off for it.
            if (open != r.open)
                ++res.afwijkend;
            if (open.isZero())
                continue;
            tabellen::BetaalOpenstaandePostAf(d, r.rowid, r.relnr, open, o.kop.boekingsDatum);
            res.geboekt += open;
        }
        // Both mutations take this one rounded sum, so debit and credit are equal to the cent.
        res.geboekt = OpCentenAfgerond(res.geboekt);
        mutaties.push_back(EigenMutatie(o.kop, o.dagboekReknr, QStringLiteral("C"), res.geboekt));
        mutaties.push_back(EigenMutatie(o.kop, o.tegenReknr, QStringLiteral("D"), res.geboekt));
        return {};
    };
    const entry::PostResult p = entry::postMutaties(s, req);
    if (!p.ok()) {
        using PS = entry::PostResult::Status;
        res.melding = p.melding;
        res.icoon = p.status == PS::DatabaseError || p.status == PS::Busy ? ui::vbCritical : ui::vbExclamation;
        return res;
    }
    res.geschoond = true;
    // The total is compared as well as the count, with both sides rounded to cents so that smaller
    // fractions raise no notice.
    if (res.geboekt != OpCentenAfgerond(o.selectieTotaal) || res.afwijkend > 0) {
        res.melding = QStringLiteral("Let op: ") + QString::number(res.afwijkend)
                      + QStringLiteral(" post(en) bleken inmiddels (gedeeltelijk) voldaan; geboekt is ")
                      + FormatBedrag(s, res.geboekt) + u'.';
        res.icoon = ui::vbInformation;
    } else {
        // Said too when all went as listed, so the person knows the entry is booked.
        res.melding = QStringLiteral("De openstaande contributies zijn afgeboekt: ") + FormatBedrag(s, res.geboekt)
                      + QStringLiteral(" in boekstuk ") + o.kop.boekstukNr + u'.';
        res.icoon = ui::vbInformation;
    }
    return res;
}

} // namespace tv::members
