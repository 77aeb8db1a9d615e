/*
 * Carries an invoice from what is typed on the screen to work rows in Ordergegevens, and back
 * again to the list on the screen or to the invoicing run. Typed dates, relations and articles are
 * first checked or looked up, a line is then judged as a whole, converted to a WerkRegel and
 * stored. Number and owner together mark which rows belong to a screen, so two screens can have
 * rows under one number without touching each other's. KiesWerknummer decides under which number a
 * screen works. Amounts shown come from the same calculation the booking uses.
 */
#include "invoicing/Fakturering.h"
#include "invoicing/Faktureren.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Claimant.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"

#include <cmath>
#include <limits>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// Besides A to Z this accepts the codes 128 to 255, where the accented Latin letters are. A
// character above 255 does not count as a letter.
bool isLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 128 && u <= 255);
}

// Plain 0 to 9, narrower than QChar::isDigit, which also accepts digits of other scripts.
bool isCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

// Blank text is zero. Otherwise the session's number reading decides, with the leading number as
// fallback.
double getal(const Session& s, const QString& t)
{
    if (t.trimmed().isEmpty())
        return 0;
    if (auto v = LeesGetal(s, t))
        return *v;
    return leadingNumber(t);
}

// leesRij reads these columns by position, so a change in their order or number has to be made
// there as well. A row without an owner reads as an empty owner.
const QString WerkVelden = QStringLiteral(
    "rowid, COALESCE(Eigenaar, ''), Ordernr, Referentie, OrderRegelNr, Orderdatum, relnr, Artnr, Omschrijving1, Omschrijving2, VerpEenheid,"
    " PrijsPer, BTWcode, Vertcode, Rayoncode, Artikelgroep, VerkoopPrijs, Inkoopprijs, Aantal, KortingPercentage,"
    " MagazijnBonNr");

// The counter follows the order of WerkVelden; one column skipped or swapped would shift the
// values of the fields after it without any error.
WerkRegel leesRij(const db::Query& q)
{
    WerkRegel r;
    int k = 0;
    r.rowid = q.value(k++).toInt();
    r.Eigenaar = q.value(k++).toString();
    r.Ordernr = q.value(k++).toString();
    r.Referentie = q.value(k++).toString();
    r.OrderRegelNr = q.value(k++).toInt32();
    r.Orderdatum = q.value(k++).toString();
    r.relnr = q.value(k++).toString();
    r.Artnr = q.value(k++).toString();
    r.Omschrijving1 = q.value(k++).toString();
    r.Omschrijving2 = q.value(k++).toString();
    r.VerpEenheid = q.value(k++).toString();
    r.PrijsPer = q.value(k++).toDouble();
    r.BTWcode = q.value(k++).toInt32();
    r.Vertcode = q.value(k++).toInt32();
    r.Rayoncode = q.value(k++).toInt32();
    r.Artikelgroep = q.value(k++).toInt32();
    r.VerkoopPrijs = q.value(k++).toCurrency();
    r.Inkoopprijs = q.value(k++).toCurrency();
    r.Aantal = q.value(k++).toDouble();
    r.KortingPercentage = q.value(k++).toString();
    r.MagazijnBonNr = q.value(k++).toString();
    return r;
}

// The values every write of a row sets (besides the invoice number, line number and relation).
std::vector<db::Value> inhoud(const WerkRegel& r)
{
    // The order is shared by two statements: the SET list of WijzigWerkRegel and the columns from
    // Referentie onward in VoegWerkRegelToe. All three must change together.
    return {r.Referentie,  r.Orderdatum, r.Artnr,        r.Omschrijving1, r.Omschrijving2, r.VerpEenheid,
            r.PrijsPer,    r.BTWcode,    r.Vertcode,     r.Rayoncode,     r.Artikelgroep,  r.VerkoopPrijs,
            r.Inkoopprijs, r.Aantal,     r.KortingPercentage, r.MagazijnBonNr};
}

} // namespace

// Decides whether a line is free text, whatever the case and the spaces around it: " VRIJ "
// counts. The screen checks and the invoicing run both ask it here, so they agree on which lines
// need an article.
bool IsVrijeRegel(const QString& artnr) { return artnr.trimmed().toLower() == u"vrij"; }

FaktuurInstellingen LeesFaktuurInstellingen(db::Database& d)
{
    FaktuurInstellingen f;
    if (tabellen::HeeftUserGegevens(d)) {
        const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(d);
        f.FAKTNR = std::int64_t(leadingNumber(u.FAKTNR));
        // Discount is possible as soon as one of the three fields starts with a number other than
        // zero. Without a user data row the defaults of the structure stand.
        f.kortingMogelijk = leadingNumber(u.GrbrekKortingHoog) != 0 || leadingNumber(u.GrbrekKortingLaag) != 0
                            || leadingNumber(u.GrbrekKortingNul) != 0;
    }
    return f;
}

// Gives texts such as "21% - excl.", each with its position counted from 1. The wording matters:
// PrijsExclusief recognises a price including VAT by "incl" and takes the rate from the front of
// such a text. A zero rate gets neither word.
std::vector<BtwKeuze> BtwKeuzes(const std::vector<tabellen::BTWKoderingRij>& codes)
{
    std::vector<BtwKeuze> uit;
    int p = 0;
    for (const tabellen::BTWKoderingRij& c : codes) {
        QString achter;
        if (leadingNumber(c.BTWPercentage) == 0)
            achter = QStringLiteral(" - n.v.t.");
        else
            achter = c.InEx ? QStringLiteral(" - excl.") : QStringLiteral(" - incl.");
        uit.push_back({(c.BTWPercentage + QStringLiteral("%") + achter).trimmed(), ++p, c.BTWPercentage});
    }
    return uit;
}

// Tells four cases apart: empty, good, and two kinds of wrong date. A month 13, a day 0 or a year
// more than 50 ahead of today gives Onjuist; a wrong length, a character that is no digit, a year
// outside 1800 to 2200 or a day the month lacks gives GeenCorrecteDatum.
DatumControle ControleerFaktureringDatum(const Session& s, const QString& tekst)
{
    using U = DatumControle::Uitkomst;
    QString invoer = tekst.trimmed();
    QString resultaat;
    const bool volledig = CheckDatum(s, invoer, resultaat, true);
    if (volledig && resultaat.isEmpty())
        return {U::Leeg, {}};
    // The full check widened six digits and zero-filled the text: judge the eight digits.
    if (invoer.size() != 8)
        return {U::GeenCorrecteDatum, {}};
    for (QChar c : invoer)
        if (!isCijfer(c))
            return {U::GeenCorrecteDatum, {}};
    // The text is eight digits by now, day, month and year in that order, so these conversions
    // cannot fail.
    const int dag = invoer.left(2).toInt();
    const int maand = invoer.mid(2, 2).toInt();
    const int jaar = invoer.mid(4, 4).toInt();
    if (jaar < 1800 || jaar > 2200)
        return {U::GeenCorrecteDatum, {}};
    if (maand < 1 || maand > 12 || dag < 1 || jaar > s.klok.vandaag().year() + 50)
        return {U::Onjuist, {}};
    // Comes after the month check, so the month passed on lies between 1 and 12. For 31022024 the
    // day 31 exceeds the 29 of that February.
    if (dag > GetDagenInMaand(maand, jaar))
        return {U::GeenCorrecteDatum, {}};
    return {U::Goed, FormatDatum(ConvertDatum(invoer, true))};
}

// Empty is the answer both for no date and for a wrong one; ControleerFaktuurRegel relies on that
// to refuse a line.
QString FaktuurDatumOpslag(const Session& s, const QString& getoond)
{
    if (getoond.trimmed().isEmpty())
        return {};
    // The shown date is first brought back to its typed form, since the check works on digits
    // without separators.
    const DatumControle c = ControleerFaktureringDatum(s, ParseDatum(getoond));
    if (c.uitkomst != DatumControle::Uitkomst::Goed)
        return {};
    return ConvertDatum(ParseDatum(getoond), true);
}

// The order of the tests decides: "Utrecht." searches the town "Utrecht", "1234AB" the postcode
// and "1234" the number. The full stop comes first, so it wins over digits and letters in the same
// text.
RelatieZoekKeuze KiesRelatieZoeksoort(const QString& getypt)
{
    if (getypt.trimmed().isEmpty())
        return {RelatieZoeksoort::Geen, getypt};
    if (getypt.contains(u'.'))
        return {RelatieZoeksoort::Woonplaats, getypt.left(getypt.size() - 1)};
    bool cijfer = false, letter = false;
    // Looks at the whole text and not at its start, so a name with a digit in it is also searched
    // as a postcode.
    for (QChar c : getypt) {
        cijfer = cijfer || isCijfer(c);
        letter = letter || isLetter(c);
    }
    if (cijfer && letter)
        return {RelatieZoeksoort::Postcode, getypt};
    // Blank text has been returned above, so there is a first character.
    const QChar eerste = getypt.trimmed().at(0);
    if (isCijfer(eerste))
        return {RelatieZoeksoort::Nummer, getypt};
    // An apostrophe, a hyphen or a letter searches the names; so does any other first
    // character, which no name begins with: the field then empties silently.
    return {RelatieZoeksoort::Naam, getypt};
}

// A number leads to one relation or to onbekendNummer. The other searches give a list of hits: a
// single hit is read at once, while with several the relation stays empty and the choice is left
// to the caller.
RelatieOpzoeking ZoekFaktureringRelatie(Session& s, const QString& getypt)
{
    const RelatieZoekKeuze k = KiesRelatieZoeksoort(getypt);
    RelatieOpzoeking u;
    u.soort = k.soort;
    u.veldTekst = k.veldTekst;
    db::Database& d = s.database();
    if (k.soort == RelatieZoeksoort::Geen)
        return u;
    if (k.soort == RelatieZoeksoort::Nummer) {
        // The number is first brought to its key form with the session's number width, then tried
        // as typed for a relation stored differently.
        const QString sleutel = tabellen::RelnrSleutel(k.veldTekst, s.PositiesRelnr);
        if (!sleutel.isEmpty())
            u.relatie = tabellen::LeesRelatie(d, sleutel);
        if (!u.relatie)
            u.relatie = tabellen::LeesRelatie(d, k.veldTekst.trimmed());
        // The field takes the number as stored. For an unknown number the typed text stays, so
        // that it can be corrected.
        if (u.relatie)
            u.veldTekst = u.relatie->relnr;
        else
            u.onbekendNummer = true;
        return u;
    }
    const tabellen::RelatieIndex index = k.soort == RelatieZoeksoort::Woonplaats ? tabellen::RelatieIndex::BedrijfsWoonplaats
                                          : k.soort == RelatieZoeksoort::Postcode ? tabellen::RelatieIndex::PostcodeHuisnrIndex
                                                                                  : tabellen::RelatieIndex::Bedrijfsnaam;
    u.treffers = tabellen::ZoekRelaties(d, index, k.veldTekst.trimmed());
    // After a search on text the field is emptied, and filled again with a relation number when
    // exactly one hit could be read. If that relation disappeared in between, the field stays
    // empty although treffers holds one entry.
    u.veldTekst.clear();
    if (u.treffers.size() == 1) {
        u.relatie = tabellen::LeesRelatie(d, u.treffers.front().relnr);
        if (u.relatie)
            u.veldTekst = u.relatie->relnr;
    }
    return u;
}

// The free-text word is tested before anything else, because it starts with a letter and would
// otherwise be searched as a description. Blank text returns the result with its defaults.
ArtikelOpzoeking ZoekFaktureringArtikel(Session& s, const QString& getypt)
{
    ArtikelOpzoeking u;
    const QString t = getypt.trimmed();
    if (t.isEmpty())
        return u;
    if (IsVrijeRegel(t)) {
        u.soort = ArtikelZoeksoort::Vrij;
        return u;
    }
    db::Database& d = s.database();
    if (isCijfer(t.at(0))) {
        u.soort = ArtikelZoeksoort::Nummer;
        // With an article width of 8, "123" is tried first as typed and then as "00000123".
        u.artikel = tabellen::LeesArtikel(d, t);
        // An article stored with leading zeros to the article width is found by the number
        // typed without them, when no article has the number as typed.
        if (!u.artikel && t.size() < s.PositiesArtnr)
            u.artikel = tabellen::LeesArtikel(d, QString(s.PositiesArtnr - t.size(), u'0') + t);
        u.onbekendNummer = !u.artikel;
        return u;
    }
    u.soort = ArtikelZoeksoort::Omschrijving;
    // A single asterisk asks for the full list in order of description; other text is a search. In
    // both cases one hit is read as the chosen article.
    u.alle = t == u"*";
    u.treffers = u.alle ? tabellen::ArtikelLijst(d, tabellen::ArtikelIndex::Omschrijving1) : tabellen::ZoekArtikelen(d, t);
    if (u.treffers.size() == 1)
        u.artikel = tabellen::LeesArtikel(d, u.treffers.front().Artikelnummer);
    return u;
}

QString VastBedrag(const Session& s, double waarde)
{
    // A value that cannot be formatted shows as zero with the session's decimal sign, for example
    // "0,00".
    return FormatGetal(s, waarde, 2, true).value_or(QStringLiteral("0") + s.MonDecimaalTeken + QStringLiteral("00"));
}

// The amounts of the line as the invoice books them, rounded once as the run rounds them (the
// price factor left out, as on the screen while typing).
ToonBedragen BedragenBijAantal(const Session& s, Currency prijs, const QString& aantal)
{
    // With no quantity yet, or text that does not start with a number, both amounts stay empty
    // instead of showing zero. The discount stays empty in the other case too, as
    // BedragenBijKorting supplies it.
    if (leadingNumber(aantal) == 0)
        return {};
    return {FaktuurBedrag(s, RegelBedragenVan(s, getal(s, aantal), prijs, 1, {}).bruto), std::nullopt};
}

ToonBedragen BedragenBijKorting(const Session& s, Currency prijs, const QString& aantal, const QString& korting)
{
    if (korting.trimmed().isEmpty() || leadingNumber(aantal) == 0)
        return {};
    // Four pieces at 12.50 with 10 percent discount give 50.00 gross, so 45.00 and 5.00 are shown.
    const RegelBedragen b = RegelBedragenVan(s, getal(s, aantal), prijs, 1, korting);
    return {FaktuurBedrag(s, b.netto), FaktuurBedrag(s, b.korting)};
}

// Stops at the first objection, so the order of the checks is the order in which the user gets to
// see the messages. A result without a refusal holds the article that was found, nothing for a
// free-text line, or nietsDoen.
RegelControle ControleerFaktuurRegel(Session& s, const FaktuurRegelInvoer& in)
{
    RegelControle c;
    const bool vrij = IsVrijeRegel(in.artnr);
    auto weiger = [&](const QString& m, int icoon, int veld) {
        c.weigering = Weigering{m, icoon, {}, veld};
        return c;
    };
    // A date that cannot be stored gets the same message as a missing one.
    if (in.datum.trimmed().isEmpty() || FaktuurDatumOpslag(s, in.datum).isEmpty())
        return weiger(QStringLiteral("Er is nog geen faktuurdatum ingegeven."), ui::vbInformation, 13);
    if (in.relnr.trimmed().isEmpty())
        return weiger(QStringLiteral("Er is nog geen relatie ingegeven."), ui::vbInformation, 13);
    if (!vrij && in.aantal.trimmed().isEmpty())
        return weiger(QStringLiteral("Er is nog geen aantal ingevuld...opnieuw s.v.p."), ui::vbInformation, 13);
    // Blank and unreadable both give no value here, so the next test looks at the text again: a
    // free-text line may leave the quantity blank but may not hold nonsense.
    const std::optional<int> aantal = LeesAantal(s, in.aantal);
    if (!in.aantal.trimmed().isEmpty() && !aantal)
        return weiger(OnjuistAantalTekst, ui::vbInformation, 13);
    if (aantal.value_or(0) > MaxAantalPerRegel)
        return weiger(QStringLiteral("U kunt maximaal 32000 stuks per keer verwerken."), ui::vbInformation, 13);
    const QString korting = in.korting.trimmed();
    // Two tests are needed: the leading number catches a percentage that is too high, and
    // LeesGetal refuses text such as "5abc" that merely begins with a number. Blank means no
    // discount and passes.
    if (leadingNumber(korting) > MaxKortingPercentage || (!korting.isEmpty() && !LeesGetal(s, korting)))
        return weiger(QStringLiteral("Onlogisch kortingspercentage ingegeven."), ui::vbInformation, 14);
    // Tested before the lookup, so that without articles the line is dropped silently and no
    // message about an unknown article number appears.
    if (!tabellen::HeeftArtikelen(s.database())) {
        c.nietsDoen = true;
        return c;
    }
    if (!vrij) {
        // Handed back in the result, so the caller can pass it to MaakWerkRegel without reading it
        // again.
        c.artikel = tabellen::LeesArtikel(s.database(), in.artnr.trimmed());
        if (!c.artikel)
            return weiger(QStringLiteral("Het artikelnr. (") + in.artnr + QStringLiteral(") kon niet worden gevonden."),
                          ui::vbExclamation, -1);
    }
    return c;
}

// Whole numbers alone are accepted: 2.5 gives no value. The limit is tested before the cast,
// because converting a double outside the range of int is undefined in C++.
std::optional<int> LeesAantal(const Session& s, const QString& aantal)
{
    const std::optional<double> v = LeesGetal(s, aantal);
    if (!v || std::floor(*v) != *v || std::fabs(*v) > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

// No value means that the price can stay as it is. With "21% - incl." a price of 121.00 is divided
// by 1.21 and becomes 100.00.
std::optional<Currency> PrijsExclusief(Currency prijs, const QString& btwTekst)
{
    if (!btwTekst.contains(QStringLiteral("incl")))
        return std::nullopt;
    const double p = leadingNumber(btwTekst);
    return OpCentenAfgerond(prijs.toDouble() / ((p + 100) / 100));
}

// Puts the typed fields and the article into one row. The owner is not filled in here; it has to
// be set before the row is stored, because the reads further down match on it.
WerkRegel MaakWerkRegel(const Session& s, const FaktuurKopInvoer& kop, const QString& artnr, const QString& omschrijving,
                        Currency prijs, const QString& aantal, const QString& korting, int btwcode,
                        const std::optional<tabellen::ArtikelRij>& artikel, const std::optional<tabellen::RelatieRij>& relatie)
{
    WerkRegel r;
    r.Ordernr = kop.ordernr;
    r.Referentie = kop.referentie;
    r.Orderdatum = FaktuurDatumOpslag(s, kop.datum);
    r.relnr = kop.relnr;
    r.Artnr = artnr;
    r.Omschrijving1 = omschrijving;
    // A free-text line stops here with its text and heading fields. Quantity and prices keep the
    // defaults of WerkRegel, and "-1" stands in the place of the packing unit.
    if (IsVrijeRegel(artnr) || !artikel) {
        r.VerpEenheid = QStringLiteral("-1");
        return r;
    }
    r.Omschrijving2 = artikel->Omschrijving2;
    r.VerpEenheid = artikel->VerpEenheid;
    r.PrijsPer = artikel->PrijsPer;
    r.BTWcode = btwcode;
    // Without a relation both codes become -1.
    r.Vertcode = relatie ? relatie->VertKode : -1;
    r.Rayoncode = relatie ? relatie->RayonKode : -1;
    r.Artikelgroep = artikel->Artikelgroep;
    r.VerkoopPrijs = prijs;
    r.Inkoopprijs = artikel->Inkoopprijs;
    r.Aantal = LeesAantal(s, aantal).value_or(0);
    r.KortingPercentage = korting;
    return r;
}

// The line number is worked out inside the INSERT itself: the highest under this number and owner
// plus one, or 1 for the first line. Reading it in a separate query would let another insert come
// in between.
std::int64_t VoegWerkRegelToe(db::Database& d, const WerkRegel& r)
{
    // Number and owner appear twice, in reverse order the second time: first as values to store,
    // then as the condition of the subquery.
    std::vector<db::Value> p{r.Eigenaar, r.Ordernr, r.Ordernr, r.Eigenaar, r.relnr};
    for (db::Value& v : inhoud(r))
        p.push_back(std::move(v));
    d.execute(QStringLiteral(
                  "INSERT INTO Ordergegevens (recordcode, Eigenaar, Ordernr, OrderRegelNr, relnr, Referentie, Orderdatum,"
                  " Artnr, Omschrijving1, Omschrijving2, VerpEenheid, PrijsPer, BTWcode, Vertcode, Rayoncode, Artikelgroep,"
                  " VerkoopPrijs, Inkoopprijs, Aantal, KortingPercentage, MagazijnBonNr, Uitgeleverd, Gefaktureerd, Backorder)"
                  " SELECT 1, ?, ?, COALESCE((SELECT MAX(OrderRegelNr) FROM Ordergegevens WHERE Ordernr = ?"
                  " AND COALESCE(Eigenaar, '') = ?), 0) + 1, ?,"
                  " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0"),
              p);
    // Has to be read before another insert on this connection replaces it. It is the handle by
    // which the line is changed later.
    return d.lastInsertRowId();
}

// False means that no row with this rowid exists any more under the number and owner. Line number
// and relation are not in the SET list, so the line keeps its place.
bool WijzigWerkRegel(db::Database& d, std::int64_t rowid, const WerkRegel& r)
{
    std::vector<db::Value> p = inhoud(r);
    p.push_back(rowid);
    p.push_back(r.Ordernr);
    p.push_back(r.Eigenaar);
    return d.execute(QStringLiteral("UPDATE Ordergegevens SET recordcode = 1, Referentie = ?, Orderdatum = ?, Artnr = ?,"
                                    " Omschrijving1 = ?, Omschrijving2 = ?, VerpEenheid = ?, PrijsPer = ?, BTWcode = ?,"
                                    " Vertcode = ?, Rayoncode = ?, Artikelgroep = ?, VerkoopPrijs = ?, Inkoopprijs = ?,"
                                    " Aantal = ?, KortingPercentage = ?, MagazijnBonNr = ?, Uitgeleverd = 0,"
                                    " Gefaktureerd = 0, Backorder = 0 WHERE rowid = ? AND Ordernr = ?"
                                    " AND COALESCE(Eigenaar, '') = ?"),
                     p)
           > 0;
}

std::vector<WerkRegel> LeesWerkRegels(db::Database& d, const QString& ordernr, const QString& eigenaar)
{
    // The rowid settles equal line numbers, which can occur after KiesWerknummer has taken over
    // rows of more than one owner. The invoice prints its lines in this order.
    auto q = d.query(QStringLiteral("SELECT %1 FROM Ordergegevens WHERE Ordernr = ? AND COALESCE(Eigenaar, '') = ?"
                                    " ORDER BY OrderRegelNr, rowid")
                         .arg(WerkVelden),
                     {ordernr, eigenaar});
    std::vector<WerkRegel> uit;
    while (q.next())
        uit.push_back(leesRij(q));
    return uit;
}

// Number and owner are part of the condition, so a rowid that belongs to another screen's row
// gives nothing.
std::optional<WerkRegel> LeesWerkRegel(db::Database& d, const QString& ordernr, const QString& eigenaar,
                                       std::int64_t rowid)
{
    auto q = d.query(
        QStringLiteral("SELECT %1 FROM Ordergegevens WHERE rowid = ? AND Ordernr = ? AND COALESCE(Eigenaar, '') = ?")
            .arg(WerkVelden),
        {rowid, ordernr, eigenaar});
    if (!q.next())
        return std::nullopt;
    return leesRij(q);
}

bool HeeftWerkRegels(db::Database& d, const QString& ordernr, const QString& eigenaar)
{
    auto q = d.query(
        QStringLiteral("SELECT EXISTS(SELECT 1 FROM Ordergegevens WHERE Ordernr = ? AND COALESCE(Eigenaar, '') = ?)"),
        {ordernr, eigenaar});
    return q.next() && q.integer(0) != 0;
}

// Clears everything under this number and owner, unlike bookInvoice, which deletes by rowid. Rows
// of another owner under the same number stay.
void VerwijderWerkRegels(db::Database& d, const QString& ordernr, const QString& eigenaar)
{
    d.execute(QStringLiteral("DELETE FROM Ordergegevens WHERE Ordernr = ? AND COALESCE(Eigenaar, '') = ?"),
              {ordernr, eigenaar});
}

// A hit in either the open items or the history is enough. bookInvoice asks this inside its
// transaction, where the answer still holds at the moment of writing; KiesWerknummer uses it for a
// number to work under.
bool FaktuurnummerInGebruik(db::Database& d, std::int64_t nr)
{
    if (tabellen::OpenstaandePostMetFaktuurnr(d, QString::number(nr)))
        return true;
    auto q = d.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM FaktuurHistorie WHERE Faktuurnr = ?)"), {nr});
    return q.next() && q.integer(0) != 0;
}

// Walks upward from the proposal, at least 1, to the first number that is neither invoiced nor in
// use by a running screen. With 1205 in use elsewhere and 1206 invoiced, the result is 1207 with
// 1205 in bezet; numbers already invoiced are not reported there. The number can still change at
// booking.
WerknummerKeuze KiesWerknummer(Session& s, const QString& eigenaar, std::int64_t voorstel)
{
    db::Database& d = s.database();
    // The other owners of rows under the number: whether one still runs, and those that do not.
    auto anderen = [&](const QString& nr, std::vector<QString>& verlaten) {
        verlaten.clear();
        bool bezet = false;
        auto q = d.query(QStringLiteral("SELECT DISTINCT COALESCE(Eigenaar, '') FROM Ordergegevens WHERE Ordernr = ?"), {nr});
        while (q.next()) {
            const QString ander = q.value(0).toString();
            // The screen's own rows are no obstacle; it may go on with a number it is already
            // working on.
            if (ander == eigenaar)
                continue;
            // Sorts the owners by whether their claim still lives. One living owner blocks the
            // number, even when others have left rows behind.
            if (db::Claimant::leeft(s.DataPad, FaktureringClaimSoort, ander))
                bezet = true;
            else
                verlaten.push_back(ander);
        }
        return bezet;
    };
    WerknummerKeuze k;
    for (std::int64_t nr = std::max<std::int64_t>(voorstel, 1);; ++nr) {
        const QString tekst = QString::number(nr);
        if (FaktuurnummerInGebruik(d, nr))
            continue; // an invoice has it already (one typed in invoice entry, say)
        std::vector<QString> verlaten;
        if (anderen(tekst, verlaten)) {
            k.bezet.push_back(nr);
            continue;
        }
        if (!verlaten.empty()) {
            // Taken over under the write lock, so that two screens never both take them.
            db::Transaction tx(d);
            // Asked again because the first answer was given without the lock: another screen may
            // have taken the rows meanwhile. The list of abandoned owners is rebuilt as well, and
            // leaving here drops a transaction in which nothing was changed.
            if (anderen(tekst, verlaten)) {
                k.bezet.push_back(nr);
                continue;
            }
            // The rows become this screen's own and keep their line numbers, so its list begins
            // with the lines that were left behind.
            for (const QString& ander : verlaten)
                d.execute(QStringLiteral("UPDATE Ordergegevens SET Eigenaar = ? WHERE Ordernr = ? AND COALESCE(Eigenaar, '') = ?"),
                          {eigenaar, tekst, ander});
            tx.commit();
        }
        k.nummer = nr;
        return k;
    }
}

// Meant for a result with at least one number in bezet. One number takes the singular wording;
// 1205 and 1206 are joined as "1205, 1206" in the plural one.
QString WerknummerBezetTekst(const WerknummerKeuze& k)
{
    QStringList nrs;
    for (std::int64_t n : k.bezet)
        nrs << QString::number(n);
    return (k.bezet.size() == 1 ? QStringLiteral("Factuurnummer ") : QStringLiteral("De factuurnummers "))
           + nrs.join(QStringLiteral(", "))
           + (k.bezet.size() == 1 ? QStringLiteral(" wordt") : QStringLiteral(" worden"))
           + QStringLiteral(" op dit moment op een andere computer gemaakt; deze factuur krijgt nummer ")
           + QString::number(k.nummer) + u'.';
}

// Builds the list and its totals in one pass. Relation and reference are overwritten by each row,
// so those of the last row remain.
FaktuurRegelsLijst BouwFaktuurRegels(const Session& s, const std::vector<WerkRegel>& rijen,
                                     const std::vector<tabellen::BTWKoderingRij>& codes)
{
    FaktuurRegelsLijst l;
    // Each line's amounts as the run books them, rounded once to the cent, and their sums: the
    // screen's totals are what the invoice books.
    Currency korting, totaal;
    bool metKorting = false;
    for (const WerkRegel& r : rijen) {
        l.relnr = r.relnr;
        l.referentie = r.Referentie;
        QString btw;
        // Code -1 is not looked up, and a code missing from the list leaves the percentage blank.
        if (r.BTWcode != -1)
            for (const tabellen::BTWKoderingRij& c : codes)
                if (c.BTWKODE == r.BTWcode)
                    btw = c.BTWPercentage;
        const RegelBedragen b = RegelBedragenVan(s, r.Aantal, r.VerkoopPrijs, r.PrijsPer, r.KortingPercentage);
        // Remembers whether a percentage was filled in at all: a line with "0" shows a discount
        // total of zero, while without any percentage the total stays blank.
        if (!r.KortingPercentage.trimmed().isEmpty()) {
            korting += b.korting;
            metKorting = true;
        }
        totaal += b.netto;
        // The rowid travels with the texts, so a selected line leads back to its row. The order of
        // the texts is the column order: article, description, price, VAT, quantity, discount
        // percentage, net amount.
        l.regels.push_back({r.rowid,
                            {r.Artnr, r.Omschrijving1, FormatBedrag(s, r.VerkoopPrijs), btw, QString::number(r.Aantal),
                             r.KortingPercentage, FormatBedrag(s, b.netto)}});
    }
    if (metKorting)
        l.korting = FaktuurBedrag(s, korting);
    // An empty list keeps a blank total instead of showing zero.
    if (!rijen.empty())
        l.totaal = FaktuurBedrag(s, totaal);
    return l;
}

} // namespace tv::invoicing
