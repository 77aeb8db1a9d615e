/*
 * Runs the relation recap on screen: it picks the relations that match a selection, turns them
 * into list rows and, when an open CSV file is supplied, writes a line for each listed relation.
 * VoerRecapUit drives the rest: a narrowing SQL condition, then PastInRecap on each record, then
 * row building and delivery in batches through the caller's callbacks. A RecapStand travels
 * through the run and gathers the totals; it also carries the last open item from
 * ToonOpenstaandePosten to the CSV line, so the list rows of a relation must be built before its
 * CSV line. The statistics variant lists no relations: TelOuderdom only accumulates, and
 * ToonStatistiek turns the sums into label and value rows at the end.
 */
#include "relations/RelatiesRecap.h"

#include "common/Bedrag.h"
#include "common/CsvBestand.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "relations/Herinneringen.h"
#include "relations/OpenstaandePosten.h"

#include <QtGui/QColor>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace tv::relations {

using namespace tv::common;
using tabellen::OpenstaandePostRij;
using tabellen::RelatieRij;

// The order here must stay equal to that of RelatieCsvVelden, which supplies 23 values by
// position; a title added or moved in one needs the same change in the other.
const QStringList& RelatieCsvTitels()
{
    static const QStringList t{
        QStringLiteral("Relnr."),           QStringLiteral("Bedrijfsnaam"),      QStringLiteral("Bedrijfsadres"),
        QStringLiteral("Bedrijfswoonplaats"), QStringLiteral("Telefoon"),        QStringLiteral("Faxnummer"),
        QStringLiteral("E-mail"),           QStringLiteral("Saldo"),             QStringLiteral("Limiet"),
        QStringLiteral("Relatiegroep"),     QStringLiteral("Vertegenwoordiger"), QStringLiteral("Rayon"),
        QStringLiteral("Betaalwijze"),      QStringLiteral("Verzendwijze"),      QStringLiteral("Kortingspercentage"),
        QStringLiteral("Omzet lopend jaar"), QStringLiteral("Omzet vorig  jaar"), QStringLiteral("Banknummer"),
        QStringLiteral("Gironummer"),       QStringLiteral("Factuurnr."),        QStringLiteral("Factuurdatum"),
        QStringLiteral("Factuurbedrag"),    QStringLiteral("Bedragbetaald")};
    return t;
}

namespace {

// Text that is not entirely a whole number, such as an empty field or "12a", yields `leeg`. The
// selection passes -1 for it, which then means that nothing was chosen.
int Getal(const QString& t, int leeg)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : leeg;
}

bool Aan(const QString& t) { return t.trimmed() == u"1"; }

// The code kept with the entry at `positie` of a list of the file's records in use.
int CodeVanPositie(const Session& s, const QString& bestand, int positie)
{
    if (positie < 0)
        return -1;
    const auto records = LeesCodeLijst(CodeLijstPad(s, bestand), 25);
    int p = 0;
    // The position counts only records in use, while the result is the 1-based record number. With
    // records 1 and 3 in use and 2 free, position 1 gives code 3. The counter moves only for a
    // record in use, because && skips p++ otherwise; a position past the last one ends in -1.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].inGebruik() && p++ == positie)
            return int(i + 1);
    return -1;
}

// The kinds of list that leave out relations with a zero balance. Both the query and PastInRecap
// ask this function, which keeps the two in step.
bool MetSaldo(int soort) { return soort == RecapSaldolijst || soort == RecapOuderdomslijst || soort == RecapStatistiek; }

const QColor RecapRood(255, 0, 0);

LijstWaarde Tekst(QString t) { return LijstWaarde::tekst(std::move(t)); }

// An amount that sorts on its value, shown at the right of `breedte` characters (a longer text
// whole).
LijstWaarde Bedrag(const Session& s, Currency c, int breedte = 0)
{
    return LijstWaarde::metTekst(LijstWaarde::bedrag(c), FormatBedrag(s, c).rightJustified(breedte));
}

QString Adres(const RelatieRij& r) { return JoinVoorvoegsel(r.Bedrijfsadres1) + u' ' + r.bedrijfshuisnr; }
QString PostcodeWoonplaats(const RelatieRij& r) { return FormatPostcode(r.Bedrijfspostkode) + u' ' + r.Bedrijfswoonplaats; }

} // namespace

// Translates the screen's numbered text fields into a selection. Unreadable choices become -1, and
// a flag is on only when its field holds "1".
OverzichtSelectie RecapSelectie(const Session& s, const std::array<QString, 100>& v)
{
    OverzichtSelectie sel;
    sel.soort = Getal(v[1], -1);
    sel.overzicht = Getal(v[2], -1);
    sel.volgorde = Getal(v[3], -1);
    sel.uitvoer = Getal(v[20], -1);
    sel.bereik = Aan(v[10]);
    sel.van = v[8];
    sel.tot = v[9];
    for (std::size_t i = 0; i < 5; ++i) {
        CodeFilter& f = sel.codes[i];
        f.aan = Aan(v[11 + i]);
        // The positions of the first four filters are in fields 4 to 7; fields 8 and 9 hold the
        // range bounds, so the fifth position comes from field 16. The flags do run on without a
        // gap, from 11 to 15.
        f.positie = Getal(i < 4 ? v[4 + i] : v[16], -1);
        // A filter that is on but has no matching record also gets -1. PastInRecap reads that as a
        // request for relations without a code, so `aan` must be tested before `code`.
        f.code = f.aan ? CodeVanPositie(s, CodeFilterBestanden()[i], f.positie) : -1;
    }
    return sel;
}

// The bounds apply to the field the list is sorted on, so the same van and tot mean a name, a
// number, a postcode or a town depending on `volgorde`. An unknown order sets no bound at all.
bool RecapInBereik(const RelatieRij& r, int volgorde, const QString& van, const QString& tot)
{
    switch (volgorde) {
    case 0: return KopInBereik(r.bedrijfsnaam, van, tot, true);
    case 1: return KopInBereik(r.relnr, van, tot, false);
    case 2: return PostcodeInBereik(r.Bedrijfspostkode, van, tot);
    case 3: return KopInBereik(r.Bedrijfswoonplaats, van, tot, true);
    case 4: return KopInBereik(r.BankNr, van.toLower(), tot.toLower(), false);
    case 5: return KopInBereik(r.PostbankNr, van.toLower(), tot.toLower(), false);
    default: return true;
    }
}

bool PastInRecap(const RelatieRij& r, const OverzichtSelectie& sel)
{
    if (r.afgevoerd() || r.Relsoort != sel.soort)
        return false;
    if (MetSaldo(sel.overzicht) && r.SALDO == Currency())
        return false;
    // Only a relation with both figures at zero drops out; one with no turnover but a profit or
    // loss stays in the list.
    if (sel.overzicht == RecapOmzetlijst && r.omzetlopendjaar == Currency() && r.winstlopendjaar == Currency())
        return false;
    // The statistics cover every relation of the kind that has a balance, so the range and the
    // code filters below are deliberately passed over.
    if (sel.overzicht == RecapStatistiek)
        return true;
    if (sel.bereik && !RecapInBereik(r, sel.volgorde, sel.van, sel.tot))
        return false;
    // The fields are matched to the filters by index, so this order must follow the one of
    // CodeFilterBestanden, from which RecapSelectie resolved the codes.
    const std::array<int, 5> velden{r.Relatiegroep, r.MailKode, r.RayonKode, r.VertKode, r.BETAALWIJZE};
    for (std::size_t i = 0; i < 5; ++i) {
        const CodeFilter& f = sel.codes[i];
        if (!f.aan)
            continue;
        // A negative filter code selects relations without a code, stored as either 0 or -1.
        // Otherwise the code must be equal.
        const bool past = f.code < 0 ? (velden[i] == 0 || velden[i] == -1) : velden[i] == f.code;
        if (!past)
            return false;
    }
    return true;
}

std::vector<LijstKolom> RecapLaadKolommen()
{
    return {{QStringLiteral("relnr."), 750}, {QStringLiteral("naam"), 1750}, {QStringLiteral("adres"), 1750},
            {QStringLiteral("postcode/woonplaats"), 1750}};
}

// The columns must match, in number and order, the cells RecapRelatieRij pushes for the same kind:
// ten for the general and turnover lists, six for the balance and ageing lists. An unknown kind
// keeps just the four leading columns.
std::vector<LijstKolom> RecapKolommen(int soort)
{
    if (soort == RecapStatistiek)
        return {{QStringLiteral("omschrijving"), 3500}, {QStringLiteral("gegevens"), 3500}};
    std::vector<LijstKolom> k = RecapLaadKolommen();
    auto bedrag = [](const char* kop) { return LijstKolom{QString::fromUtf8(kop), 1250, true, true}; };
    const LijstKolom codes[] = {{QStringLiteral("relgroep"), 1250}, {QStringLiteral("rayon"), 1250},
                                {QStringLiteral("vert."), 1250}};
    switch (soort) {
    case RecapAlgemeen:
        k.insert(k.end(), {{QStringLiteral("telnr"), 1000}, {QStringLiteral("faxnr."), 1000},
                           {QStringLiteral("e-mail"), 1250}});
        k.insert(k.end(), std::begin(codes), std::end(codes));
        break;
    case RecapSaldolijst:
    case RecapOuderdomslijst:
        k.insert(k.end(), {{QStringLiteral("telnr"), 1250}, bedrag("saldo")});
        break;
    case RecapOmzetlijst:
        k.insert(k.end(), {{QStringLiteral("telnr"), 1250}, bedrag("omzet"), bedrag("winst")});
        k.insert(k.end(), std::begin(codes), std::end(codes));
        break;
    default: break;
    }
    return k;
}

// Holds the code lists whose descriptions appear in the rows. VoerRecapUit builds it once per run
// and shares it between the list rows and the CSV lines.
RecapCodes::RecapCodes(const Session& s)
    : relatiegroep(CodeLijstPad(s, QStringLiteral("relgrpkd.dat"))),
      rayon(CodeLijstPad(s, QStringLiteral("rayonkd.dat"))),
      vertegenwoordiger(CodeLijstPad(s, QStringLiteral("vertkd.dat"))),
      betaalwijze(CodeLijstPad(s, QStringLiteral("betkd.dat"))),
      verzendwijze(CodeLijstPad(s, QStringLiteral("vzkode.dat")))
{
}

LijstRij RecapRelatieRij(const Session& s, const RelatieRij& r, int soort, const RecapCodes& codes)
{
    LijstRij rij;
    auto& c = rij.cellen;
    c = {Tekst(r.relnr), Tekst(JoinVoorvoegsel(r.bedrijfsnaam)), Tekst(Adres(r)), Tekst(PostcodeWoonplaats(r))};
    // Without a kind the row ends after the four cells that belong to RecapLaadKolommen.
    if (soort == RecapGeenSoort)
        return rij;
    c.push_back(Tekst(r.TelefoonNr1));
    auto omschrijvingen = [&] {
        c.push_back(Tekst(codes.relatiegroep.omschrijving(r.Relatiegroep)));
        c.push_back(Tekst(codes.rayon.omschrijving(r.RayonKode)));
        c.push_back(Tekst(codes.vertegenwoordiger.omschrijving(r.VertKode)));
    };
    switch (soort) {
    case RecapAlgemeen:
        c.push_back(Tekst(r.Faxnr));
        c.push_back(Tekst(r.Email));
        omschrijvingen();
        break;
    case RecapSaldolijst:
    case RecapOuderdomslijst:
        c.push_back(Bedrag(s, r.SALDO, 12));
        rij.kleur = RecapRood;
        rij.vet = true;
        break;
    case RecapOmzetlijst:
        c.push_back(Bedrag(s, r.omzetlopendjaar));
        c.push_back(Bedrag(s, r.winstlopendjaar));
        omschrijvingen();
        break;
    default: break;
    }
    return rij;
}

// Gives the days between the invoice date and a reference day, which is today unless the item is
// settled. An invoice of 1 March seen on 31 March is 30 days old while open, but stays at 10 once
// settled on 11 March. A settled item without a usable payment date is measured up to today, and
// an age that cannot be determined counts as 0.
std::int64_t BepaalOuderdom(const OpenstaandePostRij& post, const QDate& vandaag)
{
    QDate peil = vandaag;
    bool ok = false;
    // A part-paid item keeps ageing from its invoice date; only a settled one stops at its payment.
    if (post.openBedrag() == Currency() && post.Betaaldatum.trimmed().toLongLong(&ok) != 0 && ok)
        peil = OpgeslagenDatum(post.Betaaldatum).value_or(vandaag);
    return DagenSinds(post.Faktuurdatum, peil).value_or(0);
}

std::vector<LijstRij> ToonOpenstaandePosten(const Session& s, RecapStand& stand,
                                            const std::vector<OpenstaandePostRij>& posten, const QDate& vandaag)
{
    // Cleared first, so that a relation without open items leaves its invoice columns empty
    // instead of repeating those of the previous relation.
    stand.CsvFactuurVelden = {};
    std::vector<LijstRij> rijen;
    const OpenstaandePostRij* laatste = nullptr;
    for (const OpenstaandePostRij& p : posten) {
        const Currency open = p.openBedrag();
        if (open == Currency())
            continue;
        const std::int64_t dagen = BepaalOuderdom(p, vandaag);
        LijstRij rij;
        // Six cells, as wide as the relation row above it in the ageing list. They fall under that
        // list's own headings: the open amount stands in the postcode column and the age in the
        // telephone column, with the balance column left blank.
        rij.cellen = {Tekst(QStringLiteral(">>>>>")), Tekst(QStringLiteral("faktnr. ") + p.Faktuurnr),
                      Tekst(FormatDatum(p.Faktuurdatum)), Tekst(FormatBedrag(s, open).rightJustified(12)),
                      Tekst(QString::number(dagen).rightJustified(4) + QStringLiteral(" dagen")), Tekst(QString())};
        rijen.push_back(std::move(rij));
        // Set in the same step as the push, so rijen.back() below is the row of this very item and
        // its cell 2 holds the invoice date already formatted.
        laatste = &p;
    }
    // Only the last listed item goes into the CSV row.
    if (laatste)
        stand.CsvFactuurVelden = {laatste->Faktuurnr, rijen.back().cellen[2].alsTekst(),
                                  FormatBedrag(s, laatste->Faktuurbedrag), FormatBedrag(s, laatste->bedragbetaald)};
    return rijen;
}

// Values in the order of RelatieCsvTitels. The representative comes before the region here, the
// reverse of the list on screen. The last four come from the open item kept in CsvFactuurVelden
// and are empty for lists other than the ageing list.
QStringList RelatieCsvVelden(const Session& s, const RelatieRij& r, const RecapCodes& codes,
                             const std::array<QString, 4>& factuur)
{
    return {r.relnr,
            JoinVoorvoegsel(r.bedrijfsnaam),
            Adres(r),
            PostcodeWoonplaats(r),
            r.TelefoonNr1,
            r.Faxnr,
            r.Email,
            FormatBedrag(s, r.SALDO),
            FormatBedrag(s, r.LIMIET),
            codes.relatiegroep.omschrijving(r.Relatiegroep),
            codes.vertegenwoordiger.omschrijving(r.VertKode),
            codes.rayon.omschrijving(r.RayonKode),
            codes.betaalwijze.omschrijving(r.BETAALWIJZE),
            codes.verzendwijze.omschrijving(r.Verzendwijze),
            r.KortingsPercentage,
            FormatBedrag(s, r.omzetlopendjaar),
            FormatBedrag(s, r.omzetvorigjaar),
            r.BankNr,
            r.PostbankNr,
            factuur[0],
            factuur[1],
            factuur[2],
            factuur[3]};
}

// The state of the file is checked once, after the whole line; VoerRecapUit turns a false into an
// exception.
bool SchrijfCsvRegel(const Session& s, CsvBestand& csv, const RelatieRij& r, const RecapCodes& codes,
                     const std::array<QString, 4>& factuur)
{
    for (const QString& v : RelatieCsvVelden(s, r, codes, factuur))
        csv.veld(v);
    csv.regelEinde();
    return csv.goed();
}

// Adds one relation to the statistics. The outstanding amount is the sum of the balances, whereas
// the age bands sum the open amounts of the items. Each item passed in counts, so a settled one
// adds nothing to a band but does weigh in the number of invoices and the average age.
void TelOuderdom(RecapStand& stand, const RelatieRij& r, const std::vector<OpenstaandePostRij>& posten,
                 const std::array<int, 3>& grens, const QDate& vandaag)
{
    ++stand.RelatiesMetSaldo;
    stand.UitstaandBedrag += r.SALDO;
    for (const OpenstaandePostRij& p : posten) {
        ++stand.AantalFacturen;
        const std::int64_t dagen = BepaalOuderdom(p, vandaag);
        stand.OuderdomGrens = grens;
        // The classes start at 1 and the array at 0: class 1 goes to slot 0, which ToonStatistiek
        // shows as younger than the first limit.
        stand.OuderdomBedrag[std::size_t(OuderdomKlasse(dagen, grens) - 1)] += p.openBedrag();
        stand.TotaalOuderdom += dagen;
    }
}

// Returns an empty row as a spacer, followed by the total in the same red and bold as the
// balances.
std::vector<LijstRij> ToonTotaalRegel(const Session& s, const RecapStand& stand)
{
    LijstRij totaal;
    totaal.cellen = {Tekst(QStringLiteral("totaal")), Tekst(FormatBedrag(s, stand.TotaalSaldo))};
    totaal.kleur = RecapRood;
    totaal.vet = true;
    return {LijstRij{.cellen = {Tekst(QString())}}, std::move(totaal)};
}

// Writes a number with at most one decimal, leaving out a zero on either side of the separator.
// With a comma as separator 12.34 gives "12,3", 0.5 gives ",5" and 3 gives "3,". Rounding to whole
// tenths comes before the split, so 9.96 carries over to "10,", and -0.04 rounds to zero and loses
// its sign.
QString EenDecimaalPatroon(const Session& s, double waarde)
{
    const double tienden = std::round(std::fabs(waarde) * 10);
    const auto geheel = std::int64_t(tienden / 10);
    const int decimaal = int(std::fmod(tienden, 10));
    QString t = waarde < 0 && tienden != 0 ? QStringLiteral("-") : QString();
    if (geheel != 0)
        t += QString::number(geheel);
    t += s.DecimaalTeken;
    if (decimaal != 0)
        t += QString::number(decimaal);
    return t;
}

std::vector<std::pair<QString, QString>> ToonStatistiek(const Session& s, const RecapStand& st,
                                                        std::int64_t relatiesAanwezig)
{
    // A quotient whose divisor is 0 while its dividend is 0 too is the 0 the list always showed.
    auto of0 = [](std::optional<double> q) { return q.value_or(0.0); };
    const Currency& uitstaand = st.UitstaandBedrag;
    // The share is taken of the summed balances, not of the four bands together, so the
    // percentages need not add up to 100. The percent sign is dropped when no share can be given.
    auto deel = [&](int b) {
        const Currency bedrag = st.OuderdomBedrag[std::size_t(b)];
        const QString aandeel = StatistiekPercentage(s, Verhouding(bedrag, uitstaand));
        return FormatBedrag(s, bedrag) + QStringLiteral(" - ") + aandeel +
               (aandeel == NietVanToepassing ? QString() : QStringLiteral(" %"));
    };
    // With no invoices counted there is no quotient: the list then shows a zero amount if nothing
    // is outstanding, and the not-applicable text if there are balances without items.
    const auto factuurbedrag = Verhouding(uitstaand, Currency::fromUnits(st.AantalFacturen));
    const QString gemiddeldFactuurbedrag =
        factuurbedrag ? FormatBedrag(s, *factuurbedrag)
                      : (uitstaand == Currency() ? FormatBedrag(s, Currency()) : NietVanToepassing);
    // Limits of 30, 60 and 90 give the labels "< 30", "> 30 < 60", "> 60 < 90" and "> 90". On
    // which side an age equal to a limit falls is decided by OuderdomKlasse, not by these texts.
    const auto& g = st.OuderdomGrens;
    const QString n1 = QString::number(g[0]), n2 = QString::number(g[1]), n3 = QString::number(g[2]);
    return {
        {QStringLiteral("Relaties aanwezig :"), QString::number(relatiesAanwezig)},
        {QStringLiteral("Relaties met saldo :"), QString::number(st.RelatiesMetSaldo)},
        {QStringLiteral("Uitstaand bedrag :"), FormatBedrag(s, uitstaand)},
        {QStringLiteral("Gemiddeld bedrag :"),
         FormatBedrag(s, of0(Verhouding(uitstaand, Currency::fromUnits(st.RelatiesMetSaldo))))},
        {},
        {QStringLiteral("Aantal facturen :"), QString::number(st.AantalFacturen)},
        {QStringLiteral("Aantal facturen per relatie :"),
         FormatBedrag(s, of0(Verhouding(st.AantalFacturen, st.RelatiesMetSaldo)))},
        {QStringLiteral("Gemiddeld factuurbedrag :"), gemiddeldFactuurbedrag},
        {},
        {QStringLiteral("Uitstaand bedrag naar ouderdom :"), QString()},
        {QStringLiteral("< ") + n1, deel(0)},
        {QStringLiteral("> ") + n1 + QStringLiteral(" < ") + n2, deel(1)},
        {QStringLiteral("> ") + n2 + QStringLiteral(" < ") + n3, deel(2)},
        {QStringLiteral("> ") + n3, deel(3)},
        {},
        {QStringLiteral("Gemiddelde ouderdom"),
         EenDecimaalPatroon(s, of0(Verhouding(st.TotaalOuderdom, st.AantalFacturen))) + QStringLiteral(" dagen")},
    };
}

// Carries out the whole run and returns the final totals. Each callback and the CSV file may be
// absent. The file must already be open, and the title line is not written here. A failed write or
// close throws std::runtime_error, by which time earlier batches have already been delivered.
RecapStand VoerRecapUit(Session& s, const OverzichtSelectie& sel, const RecapUitvoer& uit)
{
    db::Database& db = s.database();
    RecapStand stand;
    const RecapCodes codes(s);
    const int soort = sel.overzicht;
    const bool statistiek = soort == RecapStatistiek;
    // Read once, so that all ages in a run refer to the same day, even if it passes midnight.
    const QDate vandaag = s.klok.vandaag();
    std::array<int, 3> grens{};
    if (statistiek) {
        const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(db);
        // Kind 0 uses the debtor limits, any other kind the creditor limits.
        grens = sel.soort == 0 ? std::array<int, 3>{u.DebiteurDagen1, u.DebiteurDagen2, u.DebiteurDagen3}
                               : std::array<int, 3>{u.KrediteurDagen1, u.KrediteurDagen2, u.KrediteurDagen3};
    }

    // The cheap part of the rule narrows the query; PastInRecap applies the whole of it.
    QString waar = QStringLiteral("IFNULL(RecordKode, 0) <> 9 AND IFNULL(Relsoort, 0) = ?");
    // These conditions may be wider than PastInRecap but never narrower, since a record the query
    // drops is not seen again. IFNULL makes a missing amount count as zero.
    if (MetSaldo(soort))
        waar += QStringLiteral(" AND IFNULL(SALDO, 0) <> 0");
    else if (soort == RecapOmzetlijst)
        waar += QStringLiteral(" AND (IFNULL(omzetlopendjaar, 0) <> 0 OR IFNULL(winstlopendjaar, 0) <> 0)");

    // The reads between two pumps share one snapshot, so a relation's open items cost no lock
    // of their own; it ends before the window paints, and no read stays open while it does.
    std::optional<db::ReadTransaction> lezing;
    std::vector<LijstRij> wachtend;
    // Hands over the waiting rows and lets the window work. The vector is cleared after the move
    // to give it a known empty state, and also when nobody takes the rows, so it cannot keep
    // growing.
    auto lever = [&] {
        lezing.reset();
        if (!wachtend.empty() && uit.rijen)
            uit.rijen(std::move(wachtend));
        wachtend.clear();
        if (uit.pomp)
            uit.pomp();
    };
    // Stays empty when the caller wants no progress. Otherwise it ends the shared read first, as
    // `lever` does, because the callback may paint too.
    std::function<void(int)> voortgang;
    if (uit.voortgang)
        voortgang = [&](int p) {
            lezing.reset();
            uit.voortgang(p);
        };
    auto schrijfMislukt = [&] { throw std::runtime_error(uit.csv->fout().toStdString()); };

    WandelRelaties(db, waar, {sel.soort}, sel.volgorde, [&](const RelatieRij& r) {
        if (!PastInRecap(r, sel))
            return;
        // Opened only for a relation that passes, and again after each pump or progress report has
        // ended the previous one.
        if (!lezing)
            lezing.emplace(db);
        if (statistiek) {
            TelOuderdom(stand, r, tabellen::OpenstaandePostenVan(db, r.relnr), grens, vandaag);
            return;
        }
        ++stand.AantalRelaties;
        wachtend.push_back(RecapRelatieRij(s, r, soort, codes));
        if (soort == RecapSaldolijst || soort == RecapOuderdomslijst)
            stand.TotaalSaldo += r.SALDO;
        stand.CsvFactuurVelden = {};
        if (soort == RecapOuderdomslijst)
            for (LijstRij& p : ToonOpenstaandePosten(s, stand, tabellen::OpenstaandePostenVan(db, r.relnr), vandaag))
                wachtend.push_back(std::move(p));
        // Counts relations, not rows, and comes after the open items were added, so a relation and
        // its items arrive in the same batch.
        if (stand.AantalRelaties % 50 == 0)
            lever();
        if (uit.csv && uit.csv->isOpen() && !SchrijfCsvRegel(s, *uit.csv, r, codes, stand.CsvFactuurVelden))
            schrijfMislukt();
    }, voortgang);

    // Delivers the last batch, usually smaller than 50 relations, before the closing rows replace
    // the contents of `wachtend`.
    lever();
    if (soort == RecapSaldolijst || soort == RecapOuderdomslijst)
        wachtend = ToonTotaalRegel(s, stand);
    else if (statistiek)
        for (auto& [label, waarde] : ToonStatistiek(s, stand, tabellen::AantalRelatiesVanSoort(db, sel.soort)))
            wachtend.push_back(LijstRij{.cellen = {Tekst(label), Tekst(waarde)}});
    lever();
    if (uit.voortgang)
        uit.voortgang(100);
    // Closing can report a failure that the separate lines did not, so its result is checked as
    // well.
    if (uit.csv && uit.csv->isOpen() && !uit.csv->sluit())
        schrijfMislukt();
    return stand;
}

} // namespace tv::relations
