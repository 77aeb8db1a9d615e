/*
 * Prints the recap from the cell texts of the screen's list, so the paper follows the rows and
 * their order there without a new query. The caller sets lijst, anoniem and jaar before Afdrukken
 * runs. One Rapportkop holds both the heading block and the columns; the loop places each cell
 * through those columns and starts a new sheet through the same object. The cell numbers in the
 * loop must fit the column set that anoniem selects.
 */
#include "relations/RecapRelatiesRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

namespace {

const QString BedragSjabloon = QStringLiteral("XXXXXXXX");
const QString NummerSjabloon = QStringLiteral("XXXXXX");

// Five number-amount pairs; the first number left at the indent, the others right-aligned.
Kolommen AnoniemeKolommen()
{
    // Each pair is 2500 wide with the amount 1250 past its number, so the last pair stands at
    // 10000 and 11250. Numbers get the even column indexes and amounts the odd ones, which
    // Afdrukken relies on with 2 * paar and 2 * paar + 1.
    std::vector<Kolom> k;
    for (int i = 0; i < 5; ++i) {
        if (i == 0)
            k.push_back({.x = 0, .kop = QStringLiteral("Nr.")});
        else
            k.push_back({.x = 2500 * i, .kop = QStringLiteral("Nr."), .uitlijning = Uitlijning::Rechts,
                         .sjabloon = NummerSjabloon, .kopAlsWaarde = true});
        k.push_back({.x = 2500 * i + 1250, .kop = QStringLiteral("Bedrag"), .uitlijning = Uitlijning::Rechts,
                     .sjabloon = BedragSjabloon, .kopAlsWaarde = true});
    }
    return Kolommen(std::move(k));
}

Kolommen KolommenMetNaam()
{
    // The first four columns are printed as plain text and the fifth as an amount, in the order of
    // the named list.
    return {{.x = 0, .kop = QStringLiteral("Nr.")},
            {.x = 1250, .kop = QStringLiteral("Naam")},
            {.x = 4250, .kop = QStringLiteral("Adres")},
            {.x = 7250, .kop = QStringLiteral("Woonplaats")},
            {.x = 10250, .kop = QStringLiteral("Bedrag"), .uitlijning = Uitlijning::Rechts, .sjabloon = BedragSjabloon,
             .kopAlsWaarde = true}};
}

} // namespace

// The three unnamed arguments have no influence on what is drawn.
void RecapRelatiesRapport::Afdrukken(PrintService& p, int, int, bool)
{
    const Rapportkop kop{.titel = QStringLiteral("Betalingen - relaties"),
                         .kolommen = anoniem ? AnoniemeKolommen() : KolommenMetNaam(),
                         .verder = {{QStringLiteral("Verslagjaar"), QString::number(jaar)}},
                         .totLijn = {LegeRegel, 0.5},
                         .naLijn = {0.5, 1},
                         .totTweedeLijn = {1},
                         .naTweedeLijn = {},
                         .koppenEindigenRegel = true,
                         .lijnOnderKoppen = false};
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    // An amount as the paper shows it: "-" for one that is zero.
    auto bedrag = [&](const QString& cel) {
        // The list gives text, so the amount is formatted again and read back before it can be
        // compared with zero.
        const QString t = FormatBedrag(s_, cel);
        const auto w = LeesBedrag(s_, t);
        return w && *w == Currency() ? QStringLiteral("-") : t;
    };
    kop.bovenaan(p);
    p.UpdatePercentage(0);
    // Without a list, or with an empty one, only the heading is printed; the loop is skipped and
    // with it the division by n.
    const int n = lijst ? lijst->aantal() : 0;
    // Counts from 1 because the shading and the percentage want the number of the row: three rows
    // report 33, 66 and 100. The list itself is read from 0 through r.
    for (int teller = 1; teller <= n; ++teller) {
        // Drawn before the cells, so that the text comes on top of the shading.
        p.DrawArcering(m, afronden(o.CurrentY), o.ScaleWidth() - m, teller, afronden(o.TextHeight()));
        p.UpdatePercentage(teller * 100 / n);
        const int r = teller - 1;
        if (anoniem) {
            for (std::size_t paar = 0; paar < 5; ++paar) {
                const QString nr = lijst->tekst(r, int(2 * paar));
                // The last rows of the anonymous grid can have empty pairs; skipping them keeps an
                // empty cell from being formatted as an amount.
                if (paar > 0 && nr.trimmed().isEmpty())
                    continue;
                kop.kolommen.cel(p, 2 * paar, nr);
                kop.kolommen.cel(p, 2 * paar + 1, bedrag(lijst->tekst(r, int(2 * paar + 1))));
            }
        } else {
            for (std::size_t k = 0; k < 4; ++k)
                kop.kolommen.cel(p, k, lijst->tekst(r, int(k)));
            kop.kolommen.cel(p, 4, bedrag(lijst->tekst(r, 4)));
        }
        p.NewLine();
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
    }
    p.UpdatePercentage(100);
}

} // namespace tv::relations
