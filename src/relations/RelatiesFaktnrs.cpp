/*
 * Tells whether a form was opened by one that hands over a relation, and builds the columns and
 * rows of that relation's invoice list. The cells of a row follow the order of the columns, so the
 * two must change together.
 */
#include "relations/RelatiesFaktnrs.h"

#include "common/tabellen/OpenstaandePosten.h"

namespace tv::relations {

using namespace tv::common;

bool DoorFacturenGeopend(const QString& aanroeper, bool ookFaktnrs)
{
    const QString a = aanroeper.toLower();
    return a == AanroepFacturen || (ookFaktnrs && a == u"frmrelatiesfaktnrs");
}

std::vector<LijstKolom> FactuurlijstKolommen(int scrollbalkBreedte)
{
    // The first column gives up the scroll bar's width, so columns and bar together stay 8900 wide
    // (1400 + 5 x 1500).
    return {{QStringLiteral("factuurnr."), 1400 - scrollbalkBreedte},
            {QStringLiteral("fact. datum"), 1500, true},
            {QStringLiteral("fact. bedrag"), 1500, true},
            {QStringLiteral("datum betaald"), 1500, true},
            {QStringLiteral("bedrag betaald"), 1500, true},
            {QStringLiteral("saldo"), 1500, true}};
}

std::vector<LijstRij> Factuurlijst(db::Database& db, const QString& relnr)
{
    std::vector<LijstRij> rijen;
    // A blank date becomes an empty cell instead of a date value.
    auto datum = [](const QString& d) { return d.trimmed().isEmpty() ? LijstWaarde() : LijstWaarde::datum(d); };
    for (const tabellen::OpenstaandePostRij& p : tabellen::OpenstaandePostenVan(db, relnr.trimmed())) {
        LijstRij r;
        r.tag = p.Faktuurnr;
        r.id = p.rowid;
        r.cellen = {LijstWaarde::tekst(p.Faktuurnr), datum(p.Faktuurdatum),      LijstWaarde::bedrag(p.Faktuurbedrag),
                    datum(p.Betaaldatum),            LijstWaarde::bedrag(p.bedragbetaald), LijstWaarde::bedrag(p.openBedrag())};
        rijen.push_back(std::move(r));
    }
    return rijen;
}

} // namespace tv::relations
