/*
 * Prints the article overview in one of three kinds, each with its own columns. Afdrukken takes
 * the selection once, reads the lookup lists, prints the headings and then handles the articles
 * one by one as the walk delivers them. Kop builds the headings and Waardekolommen the places of
 * the values; the two are kept apart, so moving a column means changing both. Filter and values
 * come from the shared overview functions, which keeps the print equal to the list on screen.
 */
#include "invoicing/ArtikelenOverzichtRapport.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "invoicing/Artikelen.h"
#include "platform/db/Database.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <cmath>

namespace tv::invoicing {

using namespace tv::common;
using namespace tv::printing;

namespace {

// Follows the account number when the account is missing or has an empty description.
const QString Onjuist = QStringLiteral(" - Onjuiste koppeling!");

// The value columns, by their places on the page; an amount ends where its template set at its
// x would end.
enum Kol : std::size_t {
    // Each name is an index into the list Waardekolommen returns, so both must keep the same order
    // and length: KInkoop is 4 and KMargePct, the last, 22. KVervolg stands with the article list
    // but serves all three kinds.
    KNummer, KOmschrijving, KGroep, KVerkoop,
    KInkoop, KMarge, KPrijsPer, KBtw, KIncl, KNvt1, KNvt2, KVervolg, KRekening,           // Artikellijst
    KPPrijsPer, KPBtw, KPIncl, KPNvt1, KPNvt2,                                           // Prijslijst
    KAantal, KGemiddeld, KOmzet, KMargeBedrag, KMargePct,                                // Omzetlijst
};

Kolommen Waardekolommen(int m)
{
    // Positions are written as places on the page, and subtracting m makes them relative to the
    // margin: links(m) gives 0 and links(m + 750) gives 750 at any margin, while links(3950) gives
    // 3950 - m.
    auto links = [m](int x) { return Kolom{.x = x - m}; };
    auto rechts = [m](int x, const char* sjabloon) {
        return Kolom{.x = x - m, .uitlijning = Uitlijning::Rechts, .sjabloon = QString::fromLatin1(sjabloon)};
    };
    return Kolommen{links(m), links(m + 750), links(3950), rechts(5700, "#######"),
                    rechts(6800, "#######"), rechts(7800, "#####"), links(8600), links(9400), rechts(10250, "#######"),
                    rechts(9400, "#####"), rechts(10500, "#####"), links(750), links(3950),
                    links(6800), links(7800), rechts(8900, "########"), rechts(7800, "########"), rechts(8900, "########"),
                    rechts(6800, "####"), rechts(7500, "######"), rechts(8500, "######"), rechts(9500, "######"),
                    rechts(10300, "######")};
}

Rapportkop Kop(const PrintService& p, const OverzichtSelectie& sel)
{
    const int m = p.PrintMarge;
    // These first-line headings hold places on the page, margin included, unlike the second line,
    // whose x is relative to the margin.
    std::vector<Groepskop> eerste{{m, QStringLiteral("Artnr.")},
                                  {m + 750, QStringLiteral("Omschrijving")},
                                  {3950, QStringLiteral("Art.groep")},
                                  {5700, QStringLiteral("Verk.prijs")}};
    Kolommen tweede;
    // A heading's x need not be that of its values: "incl. btw" stands at 10500 in the article
    // list, while its amounts are placed from 10250.
    switch (sel.soort) {
    case OverzichtSoort::Artikellijst:
        eerste.insert(eerste.end(), {{6800, QStringLiteral("Inkoopprijs")},
                                     {7800, QStringLiteral("Marge%")},
                                     {8600, QStringLiteral("Prijs per")},
                                     {9400, QStringLiteral("Btw-tarief")},
                                     {10500, QStringLiteral("incl. btw")}});
        tweede = Kolommen{{.x = 750, .kop = QStringLiteral("vervolg-omschrijving")},
                          {.x = 3950 - m, .kop = QStringLiteral("Grbnr.")},
                          {.x = 5700 - m, .kop = QStringLiteral("Omschrijving")}};
        break;
    case OverzichtSoort::Prijslijst:
        eerste.insert(eerste.end(), {{6800, QStringLiteral("Prijs per")},
                                     {7800, QStringLiteral("Btw-tarief")},
                                     {9200, QStringLiteral("incl. btw")}});
        tweede = Kolommen{{.x = 750, .kop = QStringLiteral("vervolg-omschrijving")}};
        break;
    case OverzichtSoort::Omzetlijst:
        eerste.insert(eerste.end(), {{6800, QStringLiteral("Aantal")},
                                     {7500, QStringLiteral("Gem. prijs")},
                                     {8750, QStringLiteral("Omzet")},
                                     {9750, QStringLiteral("Marge")},
                                     {10400, QStringLiteral("Marge%")}});
        tweede = Kolommen{{.x = 750, .kop = QStringLiteral("vervolg-omschrijving")}};
        break;
    }
    return Rapportkop{
        .titel = OverzichtTitel(sel),
        .kolommen = std::move(tweede),
        .totTweedeLijn = {0.5},
        .koppenEindigenRegel = true,
        .groepen = std::move(eerste),
    };
}

} // namespace

void ArtikelenOverzichtRapport::Afdrukken(PrintService& p, int, int, bool)
{
    const OverzichtSelectie sel = selectie_();
    db::Database& d = s_.database();
    // Must live as long as the walk, because the values of each article point into its VAT list.
    const OverzichtBronnen bronnen = LeesOverzichtBronnen(s_, d);
    PageCanvas& u = p.PrintUitvoer();
    const int m = p.PrintMarge;
    const Rapportkop kop = Kop(p, sel);
    const Kolommen k = Waardekolommen(m);
    kop.bovenaan(p);

    auto bedrag = [&](Currency c) { return FormatBedrag(s_, c); };
    auto getal = [&](double g) { return FormatBedrag(s_, g); };
    const std::int64_t aantal = tabellen::AantalArtikelen(d);
    // plaats counts every article walked and drives the percentage; nummer counts only the printed
    // ones and drives the shading, so skipped articles do not disturb its pattern.
    std::int64_t plaats = 0;
    int nummer = 0;
    // Set after an article but acted on only when another one passes the filter, so a last article
    // at the foot of a page does not bring up a new page with headings alone.
    bool nieuwBlad = false;
    LeesOverzichtArtikelen(d, sel, [&](const tabellen::ArtikelRij& a) {
        const std::int64_t hier = plaats++;
        if (!InOverzicht(a, sel))
            return;
        // The page change the step after the article before asked for.
        if (nieuwBlad) {
            kop.nieuwBlad(p);
            nieuwBlad = false;
        }
        const double hoogte = u.TextHeight(QStringLiteral("X"));
        ++nummer;
        // The band is drawn before the cells, so that the texts come on top of it.
        p.DrawArcering(m, int(std::lround(u.CurrentY)), u.ScaleWidth() - m, nummer, int(std::lround(hoogte)));
        // hier is the number of articles already walked: the 51st of 200 reports 25. The test on
        // aantal avoids a division by 0.
        p.UpdatePercentage(aantal > 0 ? int(std::lround(100.0 * double(hier) / double(aantal))) : 0);
        const OverzichtWaarden w = WaardenVan(a, bronnen);
        k.cel(p, KNummer, a.Artikelnummer);
        k.cel(p, KOmschrijving, a.Omschrijving1);
        k.cel(p, KGroep, w.groep);
        k.cel(p, KVerkoop, bedrag(a.Verkoopprijs1));
        // A second description of spaces only counts as none and takes no line.
        const bool vervolg = !a.Omschrijving2.trimmed().isEmpty();
        switch (sel.soort) {
        case OverzichtSoort::Artikellijst:
            k.cel(p, KInkoop, bedrag(a.Inkoopprijs));
            k.cel(p, KMarge, VerhoudingTekst(w.margeArtikel, getal));
            k.cel(p, KPrijsPer, PlatteTekst(s_, a.PrijsPer));
            // One branch runs, and its last call passes true to end the line. An article whose VAT
            // code has no place in the list gets no VAT cells, but still needs the empty Print to
            // end its line.
            if (!w.btwOptie) {
                k.cel(p, KNvt1, NietVanToepassing);
                k.cel(p, KNvt2, NietVanToepassing, true);
            } else if (w.btw) {
                k.cel(p, KBtw, w.btwTekst);
                k.cel(p, KIncl, bedrag(w.prijsInclBtw), true);
            } else {
                u.Print(QString(), true);
            }
            // The second line, shaded as the first: the continuation and the account.
            p.DrawArcering(m, int(std::lround(u.CurrentY)), u.ScaleWidth() - m, nummer, int(std::lround(hoogte)));
            if (vervolg)
                k.cel(p, KVervolg, a.Omschrijving2);
            // Printed for every article, with or without a continuation, so an article always
            // takes two lines here: "8000 - Verkopen", or "8000 - Onjuiste koppeling!" when no
            // description is found.
            k.cel(p, KRekening,
                  a.Grootboeknummer + (w.rekening && !w.rekening->isEmpty() ? QStringLiteral(" - ") + *w.rekening : Onjuist), true);
            break;
        case OverzichtSoort::Prijslijst:
            k.cel(p, KPPrijsPer, PlatteTekst(s_, a.PrijsPer));
            if (!w.btwOptie) {
                k.cel(p, KPNvt1, NietVanToepassing);
                k.cel(p, KPNvt2, NietVanToepassing, true);
            } else if (w.btw) {
                k.cel(p, KPBtw, w.btwTekst);
                k.cel(p, KPIncl, bedrag(w.prijsInclBtw), true);
            } else {
                u.Print(QString(), true);
            }
            // Without a continuation the article keeps to one line, since the price line has
            // already been ended above.
            if (vervolg) {
                // The continuation's band runs from x 100 to the page's full width.
                p.DrawArcering(100, int(std::lround(u.CurrentY)), u.ScaleWidth(), nummer, int(std::lround(hoogte)));
                k.cel(p, KVervolg, a.Omschrijving2, true);
            }
            break;
        case OverzichtSoort::Omzetlijst:
            k.cel(p, KAantal, QString::number(a.aantallopendjaar));
            // The average has no value at quantity 0, nor the margin percentage at turnover 0;
            // VerhoudingTekst receives that empty value and decides the text shown.
            k.cel(p, KGemiddeld, VerhoudingTekst(w.gemiddeldePrijs, getal));
            k.cel(p, KOmzet, PlatteTekst(s_, a.omzetlopendjaar));
            k.cel(p, KMargeBedrag, PlatteTekst(s_, a.margelopendjaar));
            // FormatGetal may return nothing, in which case the cell is left empty.
            k.cel(p, KMargePct,
                  VerhoudingTekst(w.margeOmzet, [&](double v) { return FormatGetal(s_, v).value_or(QString()); }), true);
            if (vervolg)
                k.cel(p, KVervolg, a.Omschrijving2, true);
            break;
        }
        // The article step; the next article starts a page when fewer than three heights of
        // "X" are left above the page's end.
        u.CurrentY += 0.5 * hoogte;
        // With a height of 240 and a page height of 16000, a position of 15300 asks for a new page
        // (15300 + 720 = 16020), while 15280 reaches exactly 16000 and does not.
        if (u.CurrentY + 3 * hoogte > p.PaginaHoogte)
            nieuwBlad = true;
    });
    // The walk itself stays below the full count, as it reports the articles before the current
    // one, and a filtered-out tail reports nothing; this call completes the progress.
    p.UpdatePercentage(100);
    u.setFontBold(false);
}

} // namespace tv::invoicing
