/*
 * Collects what the screen of one invoice shows, and formats its lines for the list. The reading
 * goes from VAT data through the relation to its open item and then the invoice lines, and stops
 * at the open item when there is none.
 */
#include "invoicing/FaktuurSpecificatie.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "relations/OpenstaandePosten.h"


namespace tv::invoicing {

using namespace tv::common;
using db::Value;

FaktuurSpecificatieGegevens LeesFaktuurSpecificatie(Session& s, const QString& relnr, const QString& faktuurnr,
                                                    const QDate& vandaag)
{
    db::Database& d = s.database();
    // One view of the file for every read, and one lock for them all.
    const db::ReadTransaction lezen(d);
    FaktuurSpecificatieGegevens g;
    for (const tabellen::BTWKoderingRij& c : tabellen::LeesBTWKoderingen(d))
        g.BTWPercentages.push_back(c.BTWPercentage);
    // Read before the open item is looked up, so the rates and the option are filled even when the
    // invoice turns out to be unknown.
    g.FaktuurBTWOptie = tabellen::LeesUserGegevens(d).BTWOptie;
    g.relnr = relnr;
    g.faktuurnr = faktuurnr;
    // A missing relation does not end the reading: its name block stays empty and the open item is
    // still looked up by `relnr`.
    if (const auto r = tabellen::LeesRelatie(d, relnr)) {
        g.naam = r->bedrijfsnaam;
        g.adres = r->Bedrijfsadres1 + Spatie + r->bedrijfshuisnr;
        g.woonplaats = FormatPostcode(r->Bedrijfspostkode) + Spatie + r->Bedrijfswoonplaats;
        g.telefoon = r->TelefoonNr1;
    }
    // The relation's own item of that number.
    const std::optional<tabellen::OpenstaandePostRij> p = tabellen::OpenstaandePostVan(d, relnr, faktuurnr);
    if (!p) {
        g.FaktuurOnbekend = true;
        return g;
    }
    g.datum = FormatDatum(p->Faktuurdatum);
    g.bedrag = FormatBedrag(s, p->Faktuurbedrag);
    g.saldo = FormatBedrag(s, p->openBedrag());
    // Without an age the field stays an empty text, which differs from an age of "0".
    if (const auto dagen = relations::OuderdomTotBetaling(*p, vandaag))
        g.ouderdom = QString::number(*dagen);
    g.regels = LeesFaktuurRegels(d, relnr, faktuurnr);
    return g;
}

std::vector<QString> FaktuurRegelTeksten(const Session& s, const FaktuurHistorieRegel& r)
{
    // The discount is stored as text. One that reads as a number is shown with one decimal, so 5
    // becomes 5 with a zero behind the separator; anything else is shown as it was stored.
    QString korting = r.KortingPercentage;
    if (const auto pct = LeesGetal(s, r.KortingPercentage.trimmed()))
        korting = FormatGetal(s, *pct, 1, true).value_or(korting);
    return {r.ArtikelNr, r.ArtOmschrijving1, FormatGetal(s, r.VerkoopPrijs.toDouble(), 2, true).value_or(QString()),
            korting, PlatteGetalTekst(r.Aantal, s.DecimaalTeken)};
}

} // namespace tv::invoicing
