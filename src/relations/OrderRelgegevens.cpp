/*
 * Turns a search request into SQL over RelatieGegevens and turns the answer into list rows and
 * status texts. TelGevonden and ZoekGevonden build their statements from the same condition and
 * parameter helpers, so the count and the rows rest on the same selection. ZoekRij reads columns
 * by position and therefore depends on the select list of ZoekGevonden. The searches take key and
 * text as they stand: correcting the key and removing apostrophes are separate calls that belong
 * before them.
 */
#include "relations/OrderRelgegevens.h"

#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/JetLike.h"

namespace tv::relations {

using namespace tv::common;

namespace {

// The compared field of each key; fixed names, never input.
const char* veld(ZoekSleutel k)
{
    switch (k) {
    case ZoekSleutel::Bedrijfsnaam: return "bedrijfsnaam";
    case ZoekSleutel::Relatienr: return "relnr";
    case ZoekSleutel::PostcodeHuisnr: return "PostcodeHuisnrIndex";
    case ZoekSleutel::Woonplaats: return "Bedrijfswoonplaats";
    }
    return "relnr";
}

// Whether a later word of the field may begin with the text: the name, and the town passed by
// the opener.
bool OokLaterWoord(const ZoekOpdracht& z)
{
    return z.sleutel == ZoekSleutel::Bedrijfsnaam || (z.sleutel == ZoekSleutel::Woonplaats && !z.getypt);
}

// The condition of a search: the field begins with the text, or a later word of it does,
// without case in every letter (the connection needs db::RegistreerVouw).
QString voorwaarde(const ZoekOpdracht& z)
{
    // Without a condition the statement has no placeholders either, so parameters has to return an
    // empty list in exactly the same case.
    if (ZoektAlles(z))
        return {};
    const QString v = u'"' + QLatin1String(veld(z.sleutel)) + u'"';
    QString w = QStringLiteral(" WHERE ") + db::BegintMetSql(v);
    if (OokLaterWoord(z))
        w += QStringLiteral(" OR ") + db::WoordBegintMetSql(v);
    return w;
}

// The bound values in the order of the placeholders that voorwaarde writes: the text twice for the
// start of the field, and a third time when a later word may match. A typed town search binds two
// values, the same town passed by the opener three. A change in one of the two functions needs its
// counterpart in the other.
std::vector<db::Value> parameters(const ZoekOpdracht& z)
{
    if (ZoektAlles(z))
        return {};
    std::vector<db::Value> p{z.tekst, z.tekst};
    if (OokLaterWoord(z))
        p.emplace_back(z.tekst);
    return p;
}

} // namespace

const QStringList& ZoekSleutelTeksten()
{
    static const QStringList t{QStringLiteral("Bedrijfsnaam"), QStringLiteral("Relatienr."),
                               QStringLiteral("Postcode + huisnr."), QStringLiteral("Woonplaats")};
    return t;
}

ZoekSleutel SleutelVanIndex(const QString& indexNaam)
{
    // Compared without case because the index name is also spelled with a small n, as
    // "PostcodeHuisnrIndex".
    if (indexNaam.compare(QStringLiteral("PostcodeHuisNrIndex"), Qt::CaseInsensitive) == 0)
        return ZoekSleutel::PostcodeHuisnr;
    if (indexNaam.compare(QStringLiteral("Bedrijfsnaam"), Qt::CaseInsensitive) == 0)
        return ZoekSleutel::Bedrijfsnaam;
    return ZoekSleutel::Relatienr;
}

QString ZonderApostrof(const QString& tekst)
{
    QString t = tekst;
    t.remove(u'\'');
    return t;
}

ZoekSleutel CorrigeerSleutel(const Session& s, ZoekSleutel sleutel, const QString& tekst)
{
    const QString t = tekst.trimmed();
    const bool numeriek = IsNumeriek(s, t, false);
    // The length must match exactly: with PositiesRelnr at 6, "001234" under the name key becomes
    // a number search, while "1234" remains a name search. The postcode and town keys pass through
    // unchanged.
    if (sleutel == ZoekSleutel::Bedrijfsnaam && numeriek && t.size() == s.PositiesRelnr)
        return ZoekSleutel::Relatienr;
    if (sleutel == ZoekSleutel::Relatienr && !numeriek)
        return ZoekSleutel::Bedrijfsnaam;
    return sleutel;
}

bool ZoektAlles(const ZoekOpdracht& z)
{
    // The whole text must be the sign, so "*a" is an ordinary search. A typed "?" is looked up as
    // a plain character.
    return z.tekst == u"*" || (z.tekst == u"?" && !z.getypt);
}

std::int64_t TelGevonden(db::Database& db, const ZoekOpdracht& z)
{
    db::RegistreerVouw(db);
    auto q = db.query(QStringLiteral("SELECT COUNT(*) FROM RelatieGegevens") + voorwaarde(z), parameters(z));
    return q.next() ? q.integer(0) : 0;
}

// The column order is fixed by ZoekRij, which reads 0 to 10 by number; a new column belongs at the
// end. The arg call applies to the ORDER BY literal alone, so the condition is not scanned for
// place markers.
db::Query ZoekGevonden(db::Database& db, const ZoekOpdracht& z)
{
    db::RegistreerVouw(db);
    return db.query(QStringLiteral("SELECT relnr, Relsoort, bedrijfsnaam, Bedrijfsadres1, bedrijfshuisnr, "
                                   "Bedrijfspostkode, Bedrijfswoonplaats, BedrijfsKontakt, BedrijfsTitelKode, "
                                   "BedrijfsAdelKode, TelefoonNr1 FROM RelatieGegevens")
                        + voorwaarde(z) + QStringLiteral(" ORDER BY \"%1\", rowid").arg(QLatin1String(veld(z.sleutel))),
                    parameters(z));
}

// Reads the row the query stands on and does not advance it, so the caller must have had a
// successful next() first.
LijstRij ZoekRij(const Session& s, const db::Query& q)
{
    const QString relnr = q.value(0).toString();
    const db::Value soort = q.value(1);
    QString soortTekst = QStringLiteral("n/a");
    // Null is tested before the number is read, so a relation without a kind shows "n/a", as does
    // a kind other than 0 or 1.
    if (!soort.isNull() && soort.toInt() == 0)
        soortTekst = QStringLiteral("Debiteur");
    else if (!soort.isNull() && soort.toInt() == 1)
        soortTekst = QStringLiteral("Crediteur");
    // The outer trim removes the separator that is left over when the street or the house number
    // is empty.
    const QString adres = (q.value(3).toString().trimmed() + Spatie + q.value(4).toString().trimmed()).trimmed();
    LijstRij r;
    r.tag = relnr;
    r.cellen = {LijstWaarde::tekst(relnr),
                LijstWaarde::tekst(soortTekst),
                LijstWaarde::tekst(JoinVoorvoegsel(q.value(2).toString())),
                LijstWaarde::tekst(adres),
                LijstWaarde::tekst(FormatPostcode(q.value(5).toString())),
                LijstWaarde::tekst(q.value(6).toString()),
                LijstWaarde::tekst(FormatTitelAdel(s, int(q.value(8).toInt()), int(q.value(9).toInt()),
                                                   q.value(7).toString())),
                LijstWaarde::tekst(q.value(10).toString().trimmed())};
    return r;
}

QString GevondenTekst(std::int64_t aantal, bool afgebroken)
{
    QString t;
    if (aantal == 0)
        t = QStringLiteral("Er zijn geen relaties gevonden op de gegeven selectie.");
    else if (aantal == 1)
        t = QStringLiteral("Er is 1 relatie gevonden op de gegeven selectie.");
    else
        t = QStringLiteral("Er zijn ") + QString::number(aantal) + QStringLiteral(" relaties gevonden op de gegeven selectie.");
    if (afgebroken)
        t += QStringLiteral(" - (afgebroken)");
    return t;
}

QString VoortgangTekst(std::int64_t totaal, int procent)
{
    QString t = QStringLiteral("Totaal gevonden : ") + QString::number(totaal)
                + QStringLiteral(" - een ogenblik geduld a.u.b, de gegevens worden ingelezen en verwerkt...");
    // Zero is a real percentage and shows as "(0%)"; a negative one leaves the part out.
    if (procent >= 0)
        t += QStringLiteral("  (") + QString::number(procent) + QStringLiteral("%)");
    return t;
}

} // namespace tv::relations
