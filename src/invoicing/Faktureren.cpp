/*
 * Turns the work rows of one screen into a single Faktuur model, whose amounts are then both
 * written to the database and put on paper, so that the two cannot differ by a cent. Rounding
 * happens while the model is built; booking and printing do no arithmetic on line amounts beyond
 * the margin. The steps depend on their order: booking may give the model another number than the
 * screen showed, and the page takes its number from the model. Throughout, the model's ordernr
 * stays the number the work rows carry, while nummer becomes the booked one.
 */
#include "invoicing/Faktureren.h"
#include "invoicing/Fakturering.h"

#include "common/Bedrag.h"
#include "common/BtwPercentage.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "printing/PageCanvas.h"

#include <cmath>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// Rounded to cents, halves away from zero.
Currency centen(double v)
{
    // A value that Currency cannot take over from the double counts as zero.
    return Currency::fromDouble(v).value_or(Currency()).roundedHalfAwayFromZero(2);
}

double percentage(const Session& s, const QString& t)
{
    // The session's number reading goes first; text it does not accept is judged by its leading
    // number instead.
    if (auto v = LeesGetal(s, t))
        return *v;
    return leadingNumber(t);
}

enum class Klasse { Nul, Laag, Hoog };
// Chooses the discount column of a queue row. Codes 2 and 3 are low, 4 and 5 high, and the rest, 1
// included, lands in Nul.
Klasse klasseVan(int btwcode)
{
    if (btwcode == 2 || btwcode == 3)
        return Klasse::Laag;
    if (btwcode == 4 || btwcode == 5)
        return Klasse::Hoog;
    return Klasse::Nul;
}

} // namespace

RegelBedragen RegelBedragenVan(const Session& s, double aantal, Currency prijs, double prijsPer,
                               const QString& kortingPercentage)
{
    RegelBedragen b;
    b.bruto = centen(aantal * prijs.toDouble() * prijsPer);
    b.netto = b.bruto;
    if (!kortingPercentage.trimmed().isEmpty())
        b.netto = centen(b.bruto.toDouble() * (100 - percentage(s, kortingPercentage)) / 100);
    b.korting = b.bruto - b.netto;
    return b;
}

QString ArtikelWegTekst(const QString& artnr)
{
    return QStringLiteral("Artikel ") + artnr + QStringLiteral(" bestaat niet meer; de factuur is niet gemaakt.");
}

QString GeenPercentageTekst(int code)
{
    return QStringLiteral("Voor BTW-code ") + QString::number(code)
           + QStringLiteral(" is geen percentage bekend; de factuur is niet gemaakt.");
}

// Reads the database but writes nothing. There are three outcomes: an invoice, a refusal, or
// neither when the number and owner have no work rows; the caller has to tell the last two apart.
FaktuurOpbouw buildInvoice(Session& s, const FaktuurAanvraag& a)
{
    db::Database& d = s.database();
    FaktuurOpbouw uit;
    Faktuur f;
    f.nummer = a.faktuurnummer;
    f.ordernr = QString::number(a.faktuurnummer);
    f.eigenaar = a.eigenaar;
    const std::vector<WerkRegel> rijen = LeesWerkRegels(d, f.ordernr, f.eigenaar);
    if (rijen.empty())
        return uit;
    // The number is tried as it stands and then trimmed, so that spaces around it do not make an
    // existing relation look deleted.
    auto relatie = tabellen::LeesRelatie(d, a.relnr);
    if (!relatie)
        relatie = tabellen::LeesRelatie(d, a.relnr.trimmed());
    if (!relatie) {
        uit.weigering = Weigering{RelatieWegTekst};
        return uit;
    }
    f.relatie = *relatie;
    f.datum = FaktuurDatumOpslag(s, a.datum);
    f.datumTekst = a.datum;
    f.referentie = a.referentie;
    f.btwOptie = s.BTWOptie;
    f.eigenLayout = a.eigenLayout;
    f.kop = a.kop;
    f.sluittekst = LeesSluitregel(d);

    // Indexed directly by VAT code, hence 100 places for codes 0 to 99. The sums are kept per code
    // first because the grouping further down depends on the length of the VAT list.
    std::vector<Currency> nettoPerCode(100), kortingPerCode(100);
    for (const WerkRegel& w : rijen) {
        FaktuurLijn l;
        l.werk = w;
        l.vrij = IsVrijeRegel(w.Artnr);
        if (!l.vrij) {
            auto art = tabellen::LeesArtikel(d, w.Artnr);
            if (!art)
                art = tabellen::LeesArtikel(d, w.Artnr.trimmed());
            if (!art) {
                uit.weigering = Weigering{ArtikelWegTekst(w.Artnr.trimmed())};
                return uit;
            }
            l.grootboek = art->Grootboeknummer;
            // The number as stored, which may differ in spaces from the one on the work row. The
            // stock update in bookInvoice matches on this one.
            l.artikelnummer = art->Artikelnummer;
            const RegelBedragen b = RegelBedragenVan(s, w.Aantal, w.VerkoopPrijs, w.PrijsPer, w.KortingPercentage);
            l.bruto = b.bruto;
            l.netto = b.netto;
            l.korting = b.korting;
            // An article without a purchase price keeps cost zero, and its whole net amount then
            // counts as profit.
            l.kostprijs = w.Inkoopprijs.isZero() ? Currency() : centen(w.Aantal * w.Inkoopprijs.toDouble() * w.PrijsPer);
            if (!l.kostprijs.isZero())
                l.kostprijs -= l.korting;
            f.totaalBruto += l.bruto;
            f.totaalNetto += l.netto;
            // Turnover and profit to the cent.
            f.omzet += l.netto;
            f.winst += l.netto - l.kostprijs;
            // A code outside 0 to 99 is in no group; its amount counts in the subtotal only.
            if (w.BTWcode >= 0 && w.BTWcode <= 99) {
                nettoPerCode[std::size_t(w.BTWcode)] += l.netto;
                kortingPerCode[std::size_t(w.BTWcode)] += l.korting;
            }
        }
        f.regels.push_back(std::move(l));
    }

    f.faktuurTotaal = f.totaalNetto.roundedHalfAwayFromZero(2);
    if (f.btwOptie) {
        // Codes are taken to run from 1 up to the length of the VAT list. The limit of 99 keeps
        // the index inside the two vectors.
        const int codes = std::min<int>(int(tabellen::LeesBTWKoderingen(d).size()), 99);
        struct Groep {
            int tariefCode;
            Currency netto, korting;
        } groepen[3] = {{1, {}, {}}, {3, {}, {}}, {5, {}, {}}};
        for (int code = 1; code <= codes; ++code) {
            // Code 1 goes to the zero group, 2 and 3 to low, 4 and 5 to high. Higher codes are
            // skipped here, so their amounts stay in the subtotal without VAT.
            const int g = code == 1 ? 0 : (code <= 3 ? 1 : (code <= 5 ? 2 : -1));
            if (g < 0)
                continue;
            groepen[g].netto += nettoPerCode[std::size_t(code)];
            groepen[g].korting += kortingPerCode[std::size_t(code)];
        }
        // Taken before the groups with a zero net sum are dropped: lines with 100 percent discount
        // leave no net amount, yet their discount still belongs in the closing row.
        f.kortingNul = groepen[0].korting;
        f.kortingLaag = groepen[1].korting;
        f.kortingHoog = groepen[2].korting;
        for (int g = 0; g < 3; ++g) {
            // A group without a net sum needs no rate and gets no VAT line. That includes a group
            // whose positive and negative lines cancel out.
            if (groepen[g].netto.isZero())
                continue;
            // Codes count from 1 and the list from 0, so the low group (code 3) reads position 2.
            // A list that is too short gives an empty rate, which is refused below.
            const std::size_t pos = std::size_t(groepen[g].tariefCode - 1);
            const QString tarief = pos < a.btwPercentages.size() ? a.btwPercentages[pos] : QString();
            const auto p = LeesBTWPercentage(tarief);
            if (tarief.trimmed().isEmpty() || !p) {
                uit.weigering = Weigering{GeenPercentageTekst(groepen[g].tariefCode)};
                return uit;
            }
            FaktuurBtwGroep b{groepen[g].tariefCode, tarief, groepen[g].netto, groepen[g].korting, std::nullopt};
            if (g > 0) {
                // VAT is rounded once over the group sum, not per line: 21 percent of 26.97 is
                // 5.6637, so 5.66. The zero group keeps no amount at all, which printInvoice
                // passes on as an absent value.
                b.btw = centen(*p * groepen[g].netto.toDouble() / 100);
                (g == 1 ? f.btwLaag : f.btwHoog) = *b.btw;
            }
            f.groepen.push_back(b);
        }
        // The net total has to be copied before the next statement adds the VAT: 26.97 stays here
        // and faktuurTotaal becomes 32.63.
        f.nettoTotaal = f.faktuurTotaal;
        f.faktuurTotaal = (f.faktuurTotaal + f.btwLaag + f.btwHoog).roundedHalfAwayFromZero(2);
    }
    uit.faktuur = std::move(f);
    return uit;
}

// Expects a model from buildInvoice. The refusals return before the commit, so the updates of
// earlier lines are dropped with the transaction; keep any new check ahead of that commit.
std::optional<Weigering> bookInvoice(Session& s, Faktuur& f)
{
    db::Database& d = s.database();
    db::Transaction tx(d);
    // The number is taken under the write lock: another computer's invoice moves it on.
    // A number an invoice holds already (one typed in invoice entry) is passed over.
    std::int64_t nr = 1;
    // With "1204" as the last number the search starts at 1205. Without a user data row it starts
    // at 1.
    if (tabellen::HeeftUserGegevens(d))
        nr = std::int64_t(leadingNumber(tabellen::LeesUserGegevens(d).FAKTNR)) + 1;
    while (FaktuurnummerInGebruik(d, nr))
        ++nr;
    const QString nrTekst = QString::number(nr);
    const tabellen::RelatieRij& r = f.relatie;
    const QString vandaag = Vandaag(s);
    for (const FaktuurLijn& l : f.regels) {
        const WerkRegel& w = l.werk;
        if (!l.vrij) {
            const Currency omzet = l.netto; // to the cent, as every stored sum
            const int n = d.execute(QStringLiteral("UPDATE Artikelen SET VOORRAAD = VOORRAAD - ?, aantallopendjaar = aantallopendjaar + ?,"
                                                   " omzetlopendjaar = omzetlopendjaar + ?, margelopendjaar = margelopendjaar + ?,"
                                                   " MutatieDatum = ? WHERE Artikelnummer = ?"),
                                    {w.Aantal, std::int64_t(w.Aantal), omzet, omzet - l.kostprijs, vandaag, l.artikelnummer});
            // No row touched means the article was deleted after buildInvoice read it.
            if (n == 0)
                return Weigering{ArtikelWegTekst(w.Artnr.trimmed())};
            const Klasse k = klasseVan(w.BTWcode);
            // A column name cannot be bound as a parameter, so it is put into the statement text;
            // it is one of these three literals.
            const QString kolom = k == Klasse::Laag   ? QStringLiteral("KortingBedragLaag")
                                  : k == Klasse::Hoog ? QStringLiteral("KortingBedragHoog")
                                                      : QStringLiteral("KortingBedragNul");
            // Article rows carry zero VAT. The VAT stands in the closing row alone, so adding up
            // the queue counts it once, whereas the gross amounts occur in both kinds of row.
            d.execute(QStringLiteral("INSERT INTO FaktuurMutaties (recordcode, relnr, Relsoort, Faktuurnr, Faktuurdatum,"
                                     " Faktuurbedrag, Nettobedrag, %1, BTWBedragHoog, BTWBedragLaag, GrootboekReknr, ArtikelNr)"
                                     " VALUES (1, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)")
                          .arg(kolom),
                      {r.relnr, r.Relsoort, nrTekst, f.datum, l.bruto, l.netto, l.korting, l.grootboek, l.artikelnummer});
        }
        // Free-text lines are kept in the history too, as it holds the full list of lines. The
        // number is bound as an integer here, in the same form FaktuurnummerInGebruik searches
        // this table; the queue rows hold it as text. RelnrFaktnr joins both numbers: "00012" and
        // 1205 give "000121205".
        d.execute(QStringLiteral("INSERT INTO FaktuurHistorie (recordcode, relnr, Relsoort, Orderdatum, Ordernummer,"
                                 " OrderReferentie, MagazijnBonNr, Faktuurnr, Faktuurdatum, ArtikelNr, ArtOmschrijving1,"
                                 " ArtOmschrijving2, ArtGroep, VerpEenheid, PrijsPer, VerkoopPrijs, Inkoopprijs, VertKode,"
                                 " RayonKode, BTWKODE, KortingPercentage, Aantal, AdminKosten, Kredietbeperking, RelnrFaktnr)"
                                 " VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
                  {r.relnr, r.Relsoort, w.Orderdatum, nr, w.Referentie, w.MagazijnBonNr, nr, w.Orderdatum, w.Artnr,
                   w.Omschrijving1, w.Omschrijving2, w.Artikelgroep, w.VerpEenheid, w.PrijsPer, w.VerkoopPrijs,
                   w.Inkoopprijs, w.Vertcode, w.Rayoncode, w.BTWcode, w.KortingPercentage, w.Aantal, r.relnr + nrTekst});
    }
    d.execute(QStringLiteral("INSERT INTO FaktuurMutaties (recordcode, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag,"
                             " Nettobedrag, KortingBedragLaag, KortingBedragHoog, KortingBedragNul, BTWBedragHoog,"
                             " BTWBedragLaag, GrootboekReknr, ArtikelNr) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '0')"),
              {r.relnr, r.Relsoort, nrTekst, f.datum, f.totaalBruto, f.nettoTotaal, f.kortingLaag, f.kortingHoog,
               f.kortingNul, f.btwHoog, f.btwLaag});
    tabellen::NieuwePost post;
    post.relnr = r.relnr;
    post.Relsoort = r.Relsoort;
    post.Faktuurnr = nrTekst;
    post.Faktuurdatum = f.datum;
    post.Faktuurbedrag = f.faktuurTotaal;
    post.BtwBedrag = f.btwHoog;
    post.Ordernr = nrTekst;
    post.RappelData = QString();
    // The relation's turnover and profit go along with the open item. A false result is reported
    // as a relation that has gone.
    if (!tabellen::BoekOpenstaandePost(d, post, {.omzetlopendjaar = f.omzet, .winstlopendjaar = f.winst}))
        return Weigering{RelatieWegTekst};
    d.execute(QStringLiteral("UPDATE UserGegevens SET FAKTNR = ? WHERE ") + tabellen::EersteUserGegevensSql(), {nrTekst});
    // Matches on the number the rows were typed under, not on the one just booked. Going by rowid
    // leaves a row added after buildInvoice in place for a later run.
    for (const FaktuurLijn& l : f.regels)
        d.execute(QStringLiteral("DELETE FROM Ordergegevens WHERE rowid = ? AND Ordernr = ? AND COALESCE(Eigenaar, '') = ?"),
                  {l.werk.rowid, f.ordernr, f.eigenaar});
    tx.commit();
    // Set after the commit, so a failed booking leaves the model with its old number.
    f.nummer = nr;
    return std::nullopt;
}

// Takes the number from the model as it is at that moment, so for a new invoice it has to run
// after bookInvoice.
FaktuurPaginaKop FaktuurKopVan(const Faktuur& f, std::optional<QImage> logo)
{
    const tabellen::RelatieRij& r = f.relatie;
    FaktuurPaginaKop k;
    k.eigenLayout = f.eigenLayout;
    k.kop = f.kop;
    k.logo = std::move(logo);
    k.faktuuradres = FaktuurAdresVan(r);
    k.verzendadres = VerzendAdresVan(r);
    k.faktuurnummer = QString::number(f.nummer);
    k.relnr = r.relnr;
    k.datum = f.datumTekst;
    k.referentie = f.referentie;
    return k;
}

void printInvoice(Session& s, printing::PageCanvas& c, const Faktuur& f, const std::optional<QImage>& logo)
{
    const FaktuurPaginaKop kop = FaktuurKopVan(f, f.eigenLayout ? logo : std::nullopt);
    int pagina = 1;
    PrintFaktuurKop(c, kop, pagina);
    for (const FaktuurLijn& l : f.regels) {
        const WerkRegel& w = l.werk;
        // The texts are filled in before the page check, because the height of the line is
        // measured from them. Room for the closing block is kept free on each page, since the
        // totals follow directly after whichever line comes last.
        FaktuurPaginaRegel p;
        p.vrij = l.vrij;
        p.artnr = w.Artnr;
        p.aantal = QString::number(w.Aantal);
        p.eenheid = w.VerpEenheid;
        p.omschrijving1 = w.Omschrijving1;
        p.omschrijving2 = w.Omschrijving2;
        p.stuksprijs = FaktuurBedrag(s, w.VerkoopPrijs);
        p.bruto = FaktuurBedrag(s, l.bruto);
        p.korting = FaktuurBedrag(s, l.korting);
        p.netto = FaktuurBedrag(s, l.netto);
        // A line that would reach the closing block goes to a new page under the header again.
        if (c.CurrentY + FaktuurRegelHoogte(p) > c.ScaleHeight() - SlotblokHoogte) {
            FaktuurNieuwePagina(c);
            PrintFaktuurKop(c, kop, ++pagina, true);
        }
        PrintFaktuurRegel(c, p);
    }
    FaktuurPaginaTotalen t;
    t.btwOptie = f.btwOptie;
    t.subtotaal = FaktuurBedrag(s, f.totaalNetto);
    for (const FaktuurBtwGroep& g : f.groepen) {
        // buildInvoice has already refused a rate it could not read, so the zero is a fallback for
        // the text alone; the VAT amount comes from the model and is not calculated again.
        const double p = LeesBTWPercentage(g.tarief).value_or(0);
        t.btwRegels.push_back({VastBedrag(s, p), FaktuurBedrag(s, g.grondslag),
                               g.btw ? std::optional<QString>(FaktuurBedrag(s, *g.btw)) : std::nullopt});
    }
    t.faktuurbedrag = FaktuurBedrag(s, f.faktuurTotaal);
    t.betalingskenmerk = QString::number(f.nummer) + QStringLiteral(" / ") + f.relatie.relnr;
    t.sluittekst = f.sluittekst;
    // The invoice ends with its totals: no page break after them, which paper never showed
    // and the preview showed as an empty last page.
    PrintFaktuurTotalen(c, t);
}

} // namespace tv::invoicing
