/*
 * Carries the work of an article screen: looking up typed text, working out the figures shown,
 * checking the input, and adding, changing or deleting the row. ControleerArtikel has to pass
 * before NieuwArtikel or WijzigingVan, because those turn an unreadable price into zero without a
 * message. Their results go to VoegArtikelToe and WijzigArtikel. The writes find out from the
 * database itself whether a number is taken, a row has gone or figures have appeared since the
 * screen was filled, and return that as an outcome.
 */
#include "invoicing/Artikelen.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"

#include <cmath>
#include <limits>

namespace tv::invoicing {

using namespace tv::common;

std::optional<tabellen::BTWKoderingRij> BtwOpPositie(const std::vector<tabellen::BTWKoderingRij>& codes, int positie)
{
    // Positions count from 1, so position 1 is codes[0]. Zero and negative values are refused
    // before the cast, which would turn a negative one into a huge index.
    if (positie < 1 || std::size_t(positie) > codes.size())
        return std::nullopt;
    return codes[std::size_t(positie - 1)];
}

namespace {

bool IsOmschrijvingsBegin(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\'' || u == u'-' || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 128 && u <= 255);
}

} // namespace

ArtikelnummerOpzoeking ZoekArtikelnummer(db::Database& d, const QString& tekst)
{
    using U = ArtikelnummerOpzoeking::Uitkomst;
    ArtikelnummerOpzoeking o;
    if (tekst.isEmpty())
        return o;
    // Taken before trimming, so a text that starts with a space is neither a number nor a
    // description and comes back with the default outcome.
    const QChar eerste = tekst.at(0);
    // isDigit also accepts digits of other scripts; the bound of 128 leaves 0 to 9.
    if (eerste.isDigit() && eerste.unicode() < 128) {
        o.artikel = tabellen::LeesArtikel(d, tekst.trimmed());
        o.uitkomst = o.artikel ? U::Gevonden : U::NieuwNummer;
        return o;
    }
    if (!IsOmschrijvingsBegin(eerste))
        return o;
    o.lijst = tabellen::ZoekArtikelen(d, tekst.trimmed());
    // A single hit counts as found and is loaded in full. No hit, several hits, or a single one
    // that can no longer be read give Omschrijving, with the list for the caller to look at.
    if (o.lijst.size() == 1)
        o.artikel = tabellen::LeesArtikel(d, o.lijst.front().Artikelnummer);
    o.uitkomst = o.artikel ? U::Gevonden : U::Omschrijving;
    return o;
}

QString VoorraadWaardeTekst(const Session& s, const tabellen::ArtikelRij& a)
{
    return FormatBedrag(s, a.VOORRAAD * a.Inkoopprijs.toDouble());
}

QString MargePercentageTekst(const tabellen::ArtikelRij& a)
{
    const std::int64_t t = a.omzetlopendjaar.raw();
    const std::int64_t m = a.margelopendjaar.raw();
    // Without turnover there is no percentage, and the division below would be by zero.
    if (t == 0)
        return NietVanToepassing;
    // The ratio cut toward zero at two decimals, times 100: exactly, on the stored values.
    constexpr std::int64_t grens = std::numeric_limits<std::int64_t>::max() / 100;
    // Both raw values carry the same scale, which cancels out: a margin of 100 on a turnover of
    // 300 gives 33, and a margin of -100 gives -33. Outside these bounds m * 100 could overflow 64
    // bits, so the division is then done in floating point.
    if (m > -grens && m < grens)
        return QString::number(m * 100 / t);
    return QString::number(std::trunc(static_cast<long double>(m) * 100 / static_cast<long double>(t)), 'f', 0);
}

QString PlatteTekst(const Session& s, double getal) { return PlatteGetalTekst(getal, s.DecimaalTeken); }

QString PlatteTekst(const Session& s, Currency bedrag)
{
    // The comma stands in when no decimal sign is set, as an empty text has no first character to
    // take.
    return PlatteBedragTekst(bedrag, s.DecimaalTeken.isEmpty() ? QChar(u',') : s.DecimaalTeken.at(0));
}

std::optional<Weigering> ControleerArtikel(const Session& s, const ArtikelPaneel& p, bool btwOptie)
{
    // The message names what is missing, and only that.
    const std::pair<bool, const char*> vereist[] = {
        {p.nummer.isEmpty(), "- er is geen artikelnummer ingevoerd."},
        {p.omschrijving1.isEmpty(), "- er is geen omschrijving ingevoerd."},
        {p.groep < 0, "- er is geen artikelgroep ingevoerd."},
        {p.prijsPer.isEmpty(), "- er is geen prijs per ingevoerd."},
        {btwOptie && p.btw < 0, "- er is geen BTWkode ingevoerd."},
        {p.grootboek.isEmpty(), "- er is geen grootboekrekening ingevoerd."},
    };
    QStringList regels{VereisteArtikelgegevensKop};
    for (const auto& [ontbreekt, regel] : vereist)
        if (ontbreekt)
            regels << QString::fromUtf8(regel);
    // The heading is always in the list, so a second entry means something is missing. All missing
    // items are reported in one message, and the focus goes to the article number whichever they
    // are.
    if (regels.size() > 1)
        return Weigering{.melding = regels.join(QStringLiteral("\r\n")), .icoon = ui::vbCritical, .veld = VeldArtikelnummer};
    const std::pair<const std::optional<Currency>*, int> prijzen[] = {
        {&p.inkoopprijs, VeldInkoopprijs}, {&p.verkoopprijs1, VeldVerkoopprijs1}, {&p.verkoopprijs2, VeldVerkoopprijs2}};
    // An empty optional is a price that could not be read. The first one in this order is
    // reported, with the focus on its own box.
    for (const auto& [prijs, veld] : prijzen)
        if (!*prijs)
            return Weigering{.melding = OnjuistArtikelBedragMelding, .icoon = ui::vbExclamation, .veld = veld};
    return std::nullopt;
}

tabellen::ArtikelRij NieuwArtikel(const Session& s, const ArtikelPaneel& p)
{
    // Fields that are not set here, the running year's figures among them, keep the defaults of
    // ArtikelRij.
    tabellen::ArtikelRij a;
    a.recordcode = 1;
    a.Artikelnummer = p.nummer;
    a.Omschrijving1 = p.omschrijving1;
    a.Omschrijving2 = p.omschrijving2;
    a.Artikelgroep = p.groep;
    a.VerpEenheid = p.eenheid;
    a.Eenheid = 0;
    a.Inkoopprijs = p.inkoopprijs.value_or(Currency());
    a.Verrekenprijs = 0;
    a.Verkoopprijs1 = p.verkoopprijs1.value_or(Currency());
    a.Verkoopprijs2 = p.verkoopprijs2.value_or(Currency());
    a.AdviesVerkoopprijs = 0;
    a.BTWcode = p.btw;
    a.VOORRAAD = leadingNumber(p.voorraad);
    a.MutatieDatum = ConvertDatum(ParseDatum(p.mutatiedatum), true);
    a.Grootboeknummer = p.grootboek;
    a.Kostenplaats = -1;
    a.PrijsPer = leadingNumber(p.prijsPer);
    a.ArtikelKorting = false;
    a.ArtikelKortingPercentage = 0;
    return a;
}

ArtikelWijziging WijzigingVan(const Session& s, const ArtikelPaneel& p, const QString& getoondeVoorraad)
{
    ArtikelWijziging w;
    w.omschrijving1 = p.omschrijving1;
    w.omschrijving2 = p.omschrijving2;
    w.eenheid = p.eenheid;
    w.grootboek = p.grootboek;
    w.groep = p.groep;
    w.btw = p.btw;
    w.inkoopprijs = p.inkoopprijs.value_or(Currency());
    w.verkoopprijs1 = p.verkoopprijs1.value_or(Currency());
    w.verkoopprijs2 = p.verkoopprijs2.value_or(Currency());
    w.prijsPer = leadingNumber(p.prijsPer);
    // The stock goes along only when its text differs from what was shown, so saving another field
    // does not put back an old stock over one booked in the meantime. Texts are compared, not
    // numbers: "5" changed into "5,0" counts as a change.
    if (p.voorraad != getoondeVoorraad)
        w.voorraad = leadingNumber(p.voorraad);
    return w;
}

namespace {

// These overloads let the one lambda in VoegArtikelToe turn fields of different types into query
// values.
db::Value Waarde(const QString& v) { return v; }
db::Value Waarde(int v) { return v; }
db::Value Waarde(bool v) { return v; }
db::Value Waarde(double v) { return v; }
db::Value Waarde(Currency v) { return v; }

} // namespace

ArtikelOpslag VoegArtikelToe(db::Database& d, const tabellen::ArtikelRij& a)
{
    QStringList namen, vragen;
    std::vector<db::Value> waarden;
    tabellen::ArtikelRij r = a;
    // Name, question mark and value are added in the same visit, so the three lists stay in step
    // whatever fields the row has.
    tabellen::ArtikelRij::velden(r, [&](const char* naam, auto& veld) {
        namen << u'"' + QLatin1String(naam) + u'"';
        vragen << QStringLiteral("?");
        waarden.push_back(Waarde(veld));
    });
    try {
        d.execute(QStringLiteral("INSERT INTO Artikelen (%1) VALUES (%2)").arg(namen.join(u", "), vragen.join(u", ")), waarden);
    } catch (const db::DbError& e) {
        // A number already in use is an ordinary outcome for the caller; other database errors are
        // passed on.
        if (e.isDuplicate())
            return ArtikelOpslag::NummerBestaat;
        throw;
    }
    return ArtikelOpslag::Opgeslagen;
}

ArtikelOpslag WijzigArtikel(db::Database& d, const QString& nummer, const ArtikelWijziging& w)
{
    QString sql = QStringLiteral(
        "UPDATE Artikelen SET Omschrijving1 = ?, Omschrijving2 = ?, Artikelgroep = ?, VerpEenheid = ?, Inkoopprijs = ?,"
        " Verkoopprijs1 = ?, Verkoopprijs2 = ?, BTWcode = ?, Grootboeknummer = ?, PrijsPer = ?");
    std::vector<db::Value> waarden{w.omschrijving1, w.omschrijving2, w.groep, w.eenheid, w.inkoopprijs, w.verkoopprijs1,
                                   w.verkoopprijs2, w.btw, w.grootboek, w.prijsPer};
    // Values bind by position: the ten fixed ones, then the stock if present, and the number last
    // for the WHERE clause.
    if (w.voorraad) {
        sql += QStringLiteral(", VOORRAAD = ?");
        waarden.emplace_back(*w.voorraad);
    }
    sql += QStringLiteral(" WHERE Artikelnummer = ?");
    waarden.emplace_back(nummer);
    // SQLite counts matched rows even when their values stay the same, so 0 means the article is
    // gone and not that nothing was changed.
    return d.execute(sql, waarden) == 0 ? ArtikelOpslag::IntussenVerwijderd : ArtikelOpslag::Opgeslagen;
}

bool KanArtikelVerwijderen(const tabellen::ArtikelRij& a)
{
    // Judges the row as it was read; VerwijderArtikel repeats the condition in its DELETE, because
    // the figures may have changed since.
    return a.aantallopendjaar == 0 && a.omzetlopendjaar == Currency();
}

ArtikelVerwijdering VerwijderArtikel(db::Database& d, const QString& nummer)
{
    // The delete and the look-up that explains a miss share one transaction, so no other program
    // can change the article between them.
    db::Transaction tx(d);
    // IFNULL is needed because NULL = 0 is not true in SQL: without it an article with empty
    // figures could not be deleted.
    const int weg = d.execute(
        QStringLiteral("DELETE FROM Artikelen WHERE Artikelnummer = ? AND IFNULL(aantallopendjaar, 0) = 0 AND IFNULL(omzetlopendjaar, 0) = 0"),
        {nummer});
    ArtikelVerwijdering uit = ArtikelVerwijdering::Verwijderd;
    // Nothing deleted has two causes: an article that is still there has running figures,
    // otherwise it was already gone.
    if (weg == 0)
        uit = tabellen::LeesArtikel(d, nummer) ? ArtikelVerwijdering::LopendeGegevens : ArtikelVerwijdering::IntussenVerwijderd;
    tx.commit();
    return uit;
}

} // namespace tv::invoicing
