/*
 * Collects everything about one document number: its lines as list rows, the debit and credit
 * totals, and the period, journal and date for the heading. LeesBoekstuk fills the cells in the
 * order of BoekstukDetailKolommen, so the two must change together.
 */
#include "reports/BoekstukDetails.h"

#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Lookups.h"
#include "common/SessieKern.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::reports {

using namespace tv::common;

using common::LijstRij;
using common::LijstWaarde;

// The description column gives up the scroll bar's width, which keeps the total width of the five
// columns the same.
std::vector<common::LijstKolom> BoekstukDetailKolommen(int scrollbalkBreedte)
{
    return {
        {QStringLiteral("Grbreknr."), 2025, false},
        {QStringLiteral("Kostenplaats"), 1755, false},
        {QStringLiteral("Omschrijving"), 3045 - scrollbalkBreedte, false},
        {QStringLiteral("Debetbedrag"), 1380, true},
        {QStringLiteral("Creditbedrag"), 1380, true},
    };
}

BoekstukSpecificatie LeesBoekstuk(Session& s, const QString& boekstukNr)
{
    BoekstukSpecificatie b;
    b.boekstukNr = boekstukNr;
    // Lets the caller tell a table without mutations from a number that has no lines; the latter
    // goes through the query and yields no rows.
    if (!tabellen::HeeftMutaties(s.database())) {
        b.tabelLeeg = true;
        return b;
    }
    const auto kstpl = GedeeldeCodeOmschrijvingen(s, QStringLiteral("kstpl.dat"));
    // The document's mutations in the order they were written, each with its account's
    // description (r.rowid is Null for an account the chart lacks; an empty number names none).
    auto q = s.database().query(
        QStringLiteral("SELECT m.GrootboekReknr, m.Kostenplaats, m.Omschrijving, m.DCKode, m.Bedrag, m.Periode, "
                       "m.DagboekKode, m.BoekingsDatum, r.Omschrijving, r.rowid FROM GrootboekMutaties m "
                       "LEFT JOIN RekeningSchema r ON r.GrootboekReknr = m.GrootboekReknr AND m.GrootboekReknr <> '' "
                       "WHERE m.BoekstukNr = ? ORDER BY m.rowid"),
        {db::Value(boekstukNr)});
    bool eerste = true;
    while (q.next()) {
        // The heading data is taken from the line written first; later lines are not compared with
        // it.
        if (eerste) {
            eerste = false;
            b.periode = q.value(5).toString();
            const QString dagboek = q.value(6).toString();
            b.dagboek = dagboek + QStringLiteral(" - ") + GetDagboekOmschrijving(s, dagboek);
            b.boekdatum = FormatDatum(q.value(7).toString());
        }
        QString reknr, omschrijving;
        q.read(0, reknr);
        // The test is on the account's rowid, not its description, so an existing account with a
        // Null description is not shown as "(n/a)".
        if (q.isNull(9))
            omschrijving = QStringLiteral("(n/a)");
        else if (q.read(8, omschrijving))
            omschrijving = omschrijving.trimmed();
        const int kp = q.value(1).isNull() ? -1 : q.value(1).toInt32();
        const Currency bedrag = q.value(4).toCurrency();
        LijstRij r;
        r.cellen.reserve(AantalBoekstukDetailKolommen);
        r.cellen.push_back(LijstWaarde::tekst(tabellen::RekeningTekst(reknr, omschrijving)));
        r.cellen.push_back(LijstWaarde::tekst(kstpl->omschrijving(kp)));
        r.cellen.push_back(LijstWaarde::tekst(q.value(2).toString().trimmed()));
        // One line with a cost centre is enough to set this, and nothing resets it.
        if (kp != -1)
            b.heeftKostenplaats = true;
        // Every code other than D counts as credit. The side that does not apply gets an empty
        // cell, so each row has five: a debit of 100 fills the fourth and leaves the fifth blank.
        if (q.value(3).toString() == u"D") {
            b.totaalDebet += bedrag;
            r.cellen.push_back(LijstWaarde::bedrag(bedrag));
            r.cellen.push_back(LijstWaarde());
        } else {
            b.totaalCredit += bedrag;
            r.cellen.push_back(LijstWaarde());
            r.cellen.push_back(LijstWaarde::bedrag(bedrag));
        }
        b.regels.push_back(std::move(r));
    }
    return b;
}

} // namespace tv::reports
