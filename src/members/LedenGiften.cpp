/*
 * Collects one member's gifts of one year as display lines and prints them as a report with a
 * total per account. The reader walks the payment rows once, puts a separator line wherever the
 * account changes and adds up the total. The printer takes such a list, closes a group at each
 * separator and makes its own sums from the amount texts. The name and address helpers pick the
 * member fields by index, so the order of those fields is part of the contract between them.
 */
#include "members/LedenGiften.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Betalingen.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>

namespace tv::members {

using namespace tv::common;
using namespace tv::printing;

QString ZoekRekeningOmschrijving(Session& s, const QString& nummer)
{
    // Stored zero-filled to the account width: "800" is found as "0800".
    QString opgeslagen = PadLeftZeros(nummer.toInt(), s.PositiesGrbnr);
    // Without a padded form the number is looked up as it was given.
    if (opgeslagen.isEmpty())
        opgeslagen = nummer;
    const auto r = tabellen::LeesRekening(s.database(), opgeslagen);
    return r ? r->Omschrijving : NietGevonden;
}

Giftenlijst LeesGiften(Session& s, const QString& lidnummer, const QString& boekjaar)
{
    Giftenlijst uit;
    db::Database& d = s.database();
    // A missing payments table is reported by the flag alone, with no lines; a member without
    // gifts gets one GeenGegevens line instead.
    if (!tabellen::HeeftBetalingen(d)) {
        uit.geenBetalingen = true;
        return uit;
    }
    // The descriptions of the accounts and journals of this build, each looked up once.
    QHash<QString, QString> rekeningen, dagboeken;
    // A description that was not found is kept too, so an unknown number costs one query, however
    // many gifts carry it.
    const auto rekening = [&](const QString& nummer) {
        auto it = rekeningen.find(nummer);
        if (it == rekeningen.end())
            it = rekeningen.insert(nummer, ZoekRekeningOmschrijving(s, nummer));
        return *it;
    };
    const auto dagboek = [&](const QString& code) {
        auto it = dagboeken.find(code);
        if (it == dagboeken.end()) {
            const auto r = tabellen::LeesDagboek(d, code);
            it = dagboeken.insert(code, r ? r->Omschrijving : NietGevonden);
        }
        return *it;
    };

    tv::Currency som;
    QString huidige;
    bool eerste = true;
    for (const tabellen::BetalingRij& b : tabellen::GiftenVan(d, lidnummer.trimmed(), boekjaar)) {
        const QString& sleutel = b.GrbNrRelNrBetDatum;
        const QString nummer = tabellen::GiftSleutelRekening(sleutel);
        // Compares with the previous row only, so the rows of one account must arrive next to each
        // other. Accounts 800, 800, 810 give gift, gift, separator, gift; the flag keeps a
        // separator from standing before the first gift.
        if (!eerste && nummer != huidige)
            uit.regels.push_back({.soort = GiftRegel::Soort::Scheiding});
        eerste = false;
        huidige = nummer;
        GiftRegel g;
        g.codenr = nummer;
        g.omschrijving = rekening(nummer);
        g.waarde = b.bedragbetaald;
        g.bedrag = FormatBedrag(s, g.waarde);
        g.periode = b.Periodenr;
        g.dagboek = dagboek(b.Dagboekcode);
        g.volgnr = b.BoekstukNr;
        g.datum = FormatDatum(tabellen::GiftSleutelDatum(sleutel));
        som += g.waarde;
        uit.regels.push_back(std::move(g));
    }
    // Without gifts the list still holds one line to show, and totaal stays empty.
    if (uit.regels.empty())
        uit.regels.push_back({.soort = GiftRegel::Soort::GeenGegevens, .omschrijving = GeenGegevensTekst});
    else
        uit.totaal = FormatBedrag(s, som);
    return uit;
}

// Copies the fields out of the session by index, so DialoogVelden needs at least as many entries
// as Lidvelden.
Lidvelden LeesLidvelden(const Session& s)
{
    Lidvelden v;
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = s.overdracht.DialoogVelden[i];
    return v;
}

QString GiftenNaamregel(const Lidvelden& lid, int roepnaamGrens, const QString& vandaag)
{
    // Only the exact text "True" leads to naamDeel; any other value, an empty one included, gives
    // field 3 and field 2 as they are.
    if (lid[13] != u"True")
        return lid[3] + Spatie + lid[2];
    const QString getoond = lid[9].trimmed();
    // The birth date is held as displayed, so it is parsed and converted first; an empty one skips
    // that and is passed on empty.
    const LidNaamDelen delen{.Roepnaam = lid[12],
                             .Voorletters = lid[3],
                             .Gebdatum = getoond.isEmpty() ? QString() : ConvertDatum(ParseDatum(getoond), true)};
    return naamDeel(delen, roepnaamGrens, vandaag) + Spatie + lid[2];
}

QString GiftenAdres(const Lidvelden& lid, int roepnaamGrens, const QString& vandaag)
{
    // Three lines with CR LF between them and none after the last; empty fields still leave their
    // line.
    return GiftenNaamregel(lid, roepnaamGrens, vandaag) + CrLf + lid[5] + Spatie + lid[6] + CrLf
           + FormatPostcode(lid[7]) + Spatie + lid[8];
}

namespace {

const QString Sjabloon = QStringLiteral("XXXXX");

// The columns, each at its place from the left print position; the figures end where the
// template would end.
const Kolommen& GiftKolommen()
{
    // Built once, at the first call. Afdrukken fills the cells by their index here, 0 to 6, so a
    // column moved or inserted must be changed there as well.
    static const Kolommen k{
        {.x = 0, .kop = QStringLiteral("K/O-nr.")},
        {.x = 750, .kop = QStringLiteral("Omschrijving")},
        {.x = 4250, .kop = QStringLiteral("Bedrag"), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon},
        {.x = 5750, .kop = QStringLiteral("Periode"), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon},
        {.x = 7250, .kop = QStringLiteral("Methode")},
        {.x = 8750, .kop = QStringLiteral("Volgnr."), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon},
        {.x = 10250, .kop = QStringLiteral("Datum"), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon},
    };
    return k;
}

} // namespace

// Walks the lines once, holding the current description and two running sums; a group's total is
// printed when its separator comes, and the last group's after the loop.
void LedenGiftenRapport::Afdrukken(PrintService& p, int, int, bool)
{
    const Lidvelden& l = lid;
    const Rapportkop kop{
        .titel = QStringLiteral("Bijdragen/giften - jaar : ") + boekjaar,
        .kolommen = GiftKolommen(),
        .verder = {{.opschrift = QStringLiteral("Lidgegevens"), .tekst = l[0], .vet = true, .ervoor = {LegeRegel, 0.5}},
                   {.tekst = l[3] + Spatie + l[2], .vet = true, .alleenTekst = true},
                   {.tekst = l[5] + Spatie + l[6], .vet = true, .alleenTekst = true},
                   {.tekst = FormatPostcode(l[7]) + Spatie + l[8], .vet = true, .alleenTekst = true}},
        .vastePosities = true,
        .totLijn = {LegeRegel, 0.5},
        .naLijn = {0.5},
        .totTweedeLijn = {0.5},
        .naTweedeLijn = {0.5},
        .koppenEindigenRegel = true,
    };
    PageCanvas& o = p.PrintUitvoer();
    const Kolommen& k = kop.kolommen;
    const auto opMarge = [&](const QString& tekst) {
        o.CurrentX = p.PrintMarge;
        o.Print(tekst, true);
    };
    kop.bovenaan(p);
    tv::Currency groep, generaal;
    QString huidige;
    bool naScheiding = false;
    const std::vector<GiftRegel> geen;
    // Without a list the report prints its heading and no totals.
    const std::vector<GiftRegel>& rijen = regels ? *regels : geen;
    for (std::size_t i = 0; i < rijen.size(); ++i) {
        const GiftRegel& g = rijen[i];
        // Set before the line's kind is tested, so that a list that opens with the GeenGegevens
        // line prints that text.
        if (i == 0)
            huidige = g.omschrijving.trimmed();
        if (g.soort != GiftRegel::Soort::Gift) {
            p.NewLine(0.5);
            if (huidige.toLower() != GeenGegevensTekst.toLower()) {
                opMarge(QStringLiteral("* Totaal bedrag voor ") + huidige + QStringLiteral("  -  ") + FormatBedrag(s_, groep));
                // Only the group restarts; generaal runs on. Gifts of 10 and 5, a separator and a
                // gift of 20 print 15 here, then 20 and 35 at the end.
                groep = {};
            } else {
                opMarge(QStringLiteral("* ") + huidige);
            }
            // The separators LeesGiften makes have no description, so this empties the name until
            // the next gift sets it.
            huidige = g.omschrijving.trimmed();
            p.NewLine(0.5);
            naScheiding = true;
            continue;
        }
        // The first gift of an account stands on the page with the line that follows it.
        if (naScheiding && p.IsPageFull(1))
            kop.nieuwBlad(p);
        naScheiding = false;
        huidige = g.omschrijving.trimmed();
        const QString bedrag = FormatBedrag(s_, g.bedrag.trimmed());
        k.cel(p, 0, g.codenr.trimmed());
        k.cel(p, 1, huidige);
        k.cel(p, 2, bedrag);
        k.cel(p, 3, g.periode.trimmed());
        k.cel(p, 4, g.dagboek.trimmed());
        k.cel(p, 5, g.volgnr.trimmed());
        k.cel(p, 6, g.datum.trimmed());
        // The sums are read back from the text just printed, not from waarde, so they match the
        // figures on paper; a text that can't be read counts as zero.
        const tv::Currency waarde = LeesBedrag(s_, bedrag).value_or(tv::Currency());
        groep += waarde;
        generaal += waarde;
        p.NewLine();
        // Separators count as lines too: the second of four lines gives 50. The division is
        // reached only with at least one line.
        p.UpdatePercentage(int((i + 1) * 100 / rijen.size()));
        if (p.IsPageFull(1))
            kop.nieuwBlad(p);
    }
    // Set again here because separator lines skip the update in the loop.
    p.UpdatePercentage(100);
    // A last group that sums to nothing prints neither its line nor the grand total.
    if (groep != tv::Currency()) {
        // The closing block stays together: half a line, the group, one and a half, the total.
        if (p.IsPageFull(3))
            kop.nieuwBlad(p);
        p.NewLine(0.5);
        opMarge(QStringLiteral("* Totaal bedrag voor ") + huidige + QStringLiteral("  -  ") + FormatBedrag(s_, groep));
        p.NewLine(1.5);
        opMarge(QStringLiteral("* Totaal generaal ontvangen - ") + FormatBedrag(s_, generaal));
    }
}

} // namespace tv::members
