#include "invoicing/FaktuurHistorieOverzicht.h"

#include "common/Bedrag.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::invoicing {

using namespace tv::common;

namespace {

// The order of each sort: the columns of its index, then the order of adding.
const char* const Volgorde[] = {
    "h.\"RelnrFaktnr\", h.rowid", "h.\"Faktuurnr\", h.rowid", "h.\"ArtikelNr\", h.rowid",
    "h.\"ArtGroep\", h.rowid",    "h.\"VertKode\", h.rowid",  "h.\"RayonKode\", h.rowid",
};

LijstKolom links(const char* kop, int breedte) { return {.kop = QString::fromUtf8(kop), .breedte = breedte}; }
LijstKolom rechts(const char* kop, int breedte, bool opWaarde = false)
{
    return {.kop = QString::fromUtf8(kop), .breedte = breedte, .rechts = true, .opWaarde = opWaarde};
}

} // namespace

QStringList HistorieSoortTeksten()
{
    return {QStringLiteral("Gecomprimeerd overzicht"), QStringLiteral("Uitgebreid overzicht"),
            QStringLiteral("Kopie-faktuur")};
}

QStringList HistorieVolgordeTeksten()
{
    return {QStringLiteral("Relatienummer"), QStringLiteral("Factuurnummer"),    QStringLiteral("Artikelnummer"),
            QStringLiteral("Artikelgroep"),  QStringLiteral("Vertegenwoordiger"), QStringLiteral("Rayonkode")};
}

std::optional<int> HistorieBereikLengte(const Session& s, int volgorde)
{
    switch (volgorde) {
    case OpRelatienummer:
        return s.PositiesRelnr;
    case OpFactuurnummer:
        return s.PositiesFaktnr;
    case OpArtikelnummer:
        return s.PositiesArtnr;
    default:
        return std::nullopt;
    }
}

bool InHistorieBereik(const QString& veld, const QString& van, const QString& tm)
{
    const QString v = van.trimmed();
    const QString t = tm.trimmed();
    const QString deel = veld.left(v.size());
    return QString::compare(deel, v, Qt::CaseSensitive) >= 0 && QString::compare(deel, t, Qt::CaseSensitive) <= 0;
}

std::vector<LijstKolom> HistorieKolommen(int soort)
{
    if (soort == SoortGecomprimeerd)
        return {links("relnr.", 750),           links("faktnr.", 950),        rechts("fakt.datum", 1250, true),
                links("artnr.", 750),           links("omschrijving", 1750),  rechts("verk.prijs", 1250, true),
                rechts("korting-%", 1000),      rechts("aantal", 750),        rechts("artgroep", 1000),
                rechts("vert.kode", 1000),      rechts("rayonkode", 1000)};
    if (soort == SoortUitgebreid) {
        LijstKolom datum = links("fakt.datum", 1250);
        datum.opWaarde = true;
        return {links("relnr.", 750),      links("naam", 2000),          links("adres", 2000),
                links("postcode/woonplaats", 2500), links("faktnr.", 950), datum,
                links("artnr.", 750),      links("omschrijving", 1750),  rechts("verk.prijs", 1250, true),
                rechts("korting-%", 1000), rechts("aantal", 750),        rechts("artgroep", 1000),
                rechts("vert.kode", 1000), rechts("rayonkode", 1000)};
    }
    return {};
}

QString HistorieKode(std::int64_t kode) { return kode == -1 ? QStringLiteral("n/a") : QString::number(kode); }

std::vector<LijstRij> HistorieRijen(Session& s, const HistorieSelectie& sel, const HistorieVoortgang& voortgang,
                                    bool elkeRij)
{
    std::vector<LijstRij> rijen;
    if (sel.soort != SoortGecomprimeerd && sel.soort != SoortUitgebreid)
        return rijen;
    if (sel.volgorde < 0 || sel.volgorde > OpRayonkode)
        return rijen;
    db::Database& d = s.database();
    const bool uitgebreid = sel.soort == SoortUitgebreid;

    // The filters are bound values; the order comes from the fixed table above only.
    QString waar;
    std::vector<db::Value> w;
    auto filter = [&](const char* veld, const std::optional<int>& kode) {
        if (!kode)
            return;
        waar += waar.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        waar += QStringLiteral("h.\"%1\" = ?").arg(QString::fromLatin1(veld));
        w.emplace_back(std::int64_t(*kode));
    };
    filter("ArtGroep", sel.artGroep);
    filter("RayonKode", sel.rayonKode);
    filter("VertKode", sel.vertKode);
    if (sel.artikel) {
        waar += waar.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        waar += QStringLiteral("TRIM(h.\"ArtikelNr\") = ? COLLATE NOCASE");
        w.emplace_back(sel.artikel->trimmed());
    }
    QString sql = QStringLiteral("SELECT h.relnr, h.Faktuurnr, h.Faktuurdatum, h.ArtikelNr, h.ArtOmschrijving1, "
                                 "h.VerkoopPrijs, h.KortingPercentage, h.Aantal, h.ArtGroep, h.VertKode, h.RayonKode");
    if (uitgebreid)
        // The relation's first row of that number, through its key.
        sql += QStringLiteral(", r.rowid, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode, "
                              "r.Bedrijfswoonplaats FROM FaktuurHistorie h LEFT JOIN RelatieGegevens r ON r.rowid = "
                              "(SELECT MIN(x.rowid) FROM RelatieGegevens x WHERE x.relnr = h.relnr)");
    else
        sql += QStringLiteral(" FROM FaktuurHistorie h");
    sql += waar + QStringLiteral(" ORDER BY ") + QString::fromLatin1(Volgorde[sel.volgorde]);

    const std::int64_t totaal = voortgang ? tabellen::AantalFaktuurHistorie(d) : 0;
    // The range applies to the sorts with a range field only.
    const bool bereik = sel.bereik && sel.volgorde <= OpArtikelnummer;
    const int bereikKolom = sel.volgorde == OpRelatienummer ? 0 : sel.volgorde == OpFactuurnummer ? 1 : 3;

    std::int64_t gelezen = 0, geselecteerd = 0;
    auto q = d.query(sql, w);
    while (q.next()) {
        ++gelezen;
        if (elkeRij && voortgang)
            voortgang(gelezen, totaal);
        if (bereik) {
            const QString veld = q.value(bereikKolom).toString();
            if (!InHistorieBereik(veld, sel.van, sel.tm))
                continue;
        }
        ++geselecteerd;
        const QString relnr = q.value(0).toString();
        std::vector<LijstWaarde> waarden;
        waarden.reserve(10);
        waarden.push_back(LijstWaarde::tekst(QString::number(q.integer(1))));
        waarden.push_back(LijstWaarde::datum(q.value(2).toString()));
        waarden.push_back(LijstWaarde::tekst(q.value(3).toString()));
        waarden.push_back(LijstWaarde::tekst(q.value(4).toString()));
        waarden.push_back(LijstWaarde::bedrag(q.currency(5)));
        waarden.push_back(LijstWaarde::tekst(FormatGetal(s, q.value(6).toString(), 2).value_or(QString())));
        const QString aantal = PlatteGetalTekst(q.value(7).toDouble(), s.DecimaalTeken);
        waarden.push_back(LijstWaarde::tekst(aantal));
        for (int k : {8, 9, 10})
            waarden.push_back(LijstWaarde::tekst(HistorieKode(q.isNull(k) ? 0 : q.integer(k))));

        LijstRij rij;
        rij.cellen.reserve(uitgebreid ? 14 : 11);
        rij.cellen.push_back(LijstWaarde::tekst(relnr));
        if (uitgebreid) {
            if (!q.isNull(11)) {
                rij.cellen.push_back(LijstWaarde::tekst(JoinVoorvoegsel(q.value(12).toString().trimmed())));
                rij.cellen.push_back(LijstWaarde::tekst(JoinVoorvoegsel(q.value(13).toString().trimmed()) + u' ' +
                                                        q.value(14).toString().trimmed()));
                rij.cellen.push_back(LijstWaarde::tekst(FormatPostcode(q.value(15).toString()) + QStringLiteral("  ") +
                                                        q.value(16).toString().left(25)));
            } else {
                rij.cellen.resize(4);
            }
            if (sel.artikel) {
                // With the article filter only the quantity, in the column "verk.prijs".
                rij.cellen.resize(8);
                rij.cellen.push_back(LijstWaarde::tekst(aantal));
                rij.cellen.resize(14);
            } else {
                for (LijstWaarde& v : waarden)
                    rij.cellen.push_back(std::move(v));
            }
        } else {
            for (LijstWaarde& v : waarden)
                rij.cellen.push_back(std::move(v));
        }
        rijen.push_back(std::move(rij));
        if (!elkeRij && voortgang && geselecteerd % 50 == 0)
            voortgang(gelezen, totaal);
    }
    return rijen;
}

} // namespace tv::invoicing
