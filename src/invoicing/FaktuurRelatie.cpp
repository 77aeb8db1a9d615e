/*
 * Turns the text of a relation box into one relation or a number of candidates, and then into what
 * leaving the box does. The search tries the text as a number first and as a postcode or name only
 * after that; the decision reads no data itself, so its caller must run the search first and hand
 * over the outcome, the index name and whether the relation exists.
 */
#include "invoicing/FaktuurRelatie.h"

#include "common/SessieKern.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Database.h"
#include "relations/OrderRelgegevens.h"

namespace tv::invoicing {

using namespace tv::relations;

QString RelatieZoekIndex(const Session& s, const QString& t)
{
    const RelatieInvoerSoort soort = BepaalRelatieInvoer(s, t);
    return soort == RelatieInvoerSoort::Nummer ? QStringLiteral("PrimaryKey") : ZoekIndexVan(soort);
}

RelatieZoekUitkomst ZoekFaktuurRelatie(Session& s, const QString& tekst)
{
    RelatieZoekUitkomst uit;
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return uit;
    db::Database& d = s.database();
    const RelatieInvoerSoort soort = BepaalRelatieInvoer(s, t);
    auto gevonden = [&](const QString& relnr) {
        uit.relnr = relnr;
        uit.aantal = 1;
        uit.opNummer = true;
        return uit;
    };
    // Tried whatever kind the text was judged to be, so a relation number that looks like a name
    // or postcode is still found by number.
    if (tabellen::BestaatRelatie(d, t))
        return gevonden(t);
    if (soort == RelatieInvoerSoort::Nummer) {
        if (const auto aangevuld = AangevuldRelatienummer(s, t); aangevuld && tabellen::BestaatRelatie(d, *aangevuld))
            return gevonden(*aangevuld);
        return uit;
    }
    const ZoekOpdracht z{soort == RelatieInvoerSoort::Postcode ? ZoekSleutel::PostcodeHuisnr : ZoekSleutel::Bedrijfsnaam,
                         ZonderApostrof(t).toUpper().trimmed(), true};
    if (z.tekst.isEmpty())
        return uit;
    // The loop keeps the last row's number, so `relnr` identifies the relation only when `aantal`
    // is 1.
    uit.aantal = TelGevonden(d, z);
    auto q = ZoekGevonden(d, z);
    while (q.next())
        uit.relnr = q.value(0).toString();
    return uit;
}

RelatieVerlaten BeslisRelatieVerlaten(const QString& tekst, bool forceren, const QString& index,
                                      const RelatieZoekUitkomst& u, bool bestaat)
{
    using Soort = RelatieVerlaten::Soort;
    if (tekst.isEmpty())
        return {forceren ? Soort::Zoeken : Soort::Vrij, {}};
    if (u.opNummer)
        return {Soort::Tonen, u.relnr};
    // Must come before the count: an unknown number leaves `aantal` at 0 and would otherwise fall
    // through to Zoeken.
    if (index == QLatin1String("PrimaryKey"))
        return {Soort::Onbekend, {}};
    if (u.aantal == 1)
        return {bestaat ? Soort::Tonen : Soort::Wissen, u.relnr};
    return {Soort::Zoeken, {}};
}

} // namespace tv::invoicing
