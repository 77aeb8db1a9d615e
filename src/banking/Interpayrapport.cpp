/*
 * Prints the Interpay list as a report: a heading, one shaded row per line, and a block with the
 * debit, credit and net totals. The rows come from `regels` as they stand, and the totals are
 * summed while the rows are printed, so the block can only follow the loop. Page breaks are
 * decided before a row or the block is drawn, and each new page goes through the same Rapportkop.
 */
#include "banking/Interpayrapport.h"

#include "banking/Telebankrapport.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <cmath>

namespace tv::banking {

using namespace tv::printing;

namespace {

const QString Sjabloon = QStringLiteral("XXXXXXXX");

// The entries stand in GmuKol order because Afdrukken picks a column by that number. A heading
// missing from `koppen` becomes empty text.
Kolommen RegelKolommen(const QStringList& koppen)
{
    auto kop = [&](int k) { return koppen.value(k); };
    const auto R = Uitlijning::Rechts;
    return Kolommen{
        {.x = 0, .kop = kop(GmuKol::Nr)},
        {.x = 500, .kop = kop(GmuKol::Koppeling)},
        {.x = 1300, .kop = kop(GmuKol::Grbrek)},
        {.x = 2400, .kop = kop(GmuKol::Bedrag), .uitlijning = R, .waardeX = 2150, .sjabloon = Sjabloon},
        {.x = 3100, .kop = kop(GmuKol::DC)},
        {.x = 3500, .kop = kop(GmuKol::ValDatum), .uitlijning = R, .sjabloon = Sjabloon},
        {.x = 4600, .kop = kop(GmuKol::BoekDatum), .uitlijning = R, .sjabloon = Sjabloon},
        {.x = 5600, .kop = kop(GmuKol::Tegenrekening)},
        {.x = 6750, .kop = kop(GmuKol::Relatienr)},
        {.x = 7500, .kop = kop(GmuKol::Factuurnr)},
        {.x = 8300, .kop = kop(GmuKol::Kenmerk), .waardeX = 8100},
        {.x = 9400, .kop = kop(GmuKol::Naam)},
        {.x = 11875, .kop = kop(GmuKol::Adres)},
        {.x = 14100, .kop = kop(GmuKol::Woonplaats)},
    };
}

} // namespace

void InterpayRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const common::Session& s = p.s;
    const int m = p.PrintMarge;
    // The totals are members, so without this reset a second print would add to the first.
    somD = Currency();
    somC = Currency();

    const Rapportkop kop = BankRapportkop(QStringLiteral("Interpaymutaties"),
                                          regels.empty() || regels.front()[GmuKol::Koppeling] != NietGekoppeld,
                                          velden, RegelKolommen(koppen));
    kop.bovenaan(p);
    p.UpdatePercentage(0);
    const Kolommen& k = kop.kolommen;
    const int n = int(regels.size());
    // With an empty list the loop, and with it the division by `n`, is skipped; the report then
    // goes straight to its totals.
    for (int teller = 1; teller <= n; ++teller) {
        const Gmuregel& r = regels[std::size_t(teller - 1)];
        // Halves to the even number, as the progress has always been rounded.
        p.UpdatePercentage(int(std::nearbyint(double(teller) / n * 100)));
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
        p.DrawArcering(m, int(std::lround(o.CurrentY)), int(o.ScaleWidth()) - m, teller, 0);
        // Only "nee" gets the bold number with an asterisk; "XXX" prints plain. Bold is switched
        // off at once so that the other cells of the row stay normal.
        if (r[GmuKol::Koppeling].trimmed() == u"nee") {
            o.setFontBold(true);
            k.cel(p, 0, r[GmuKol::Nr] + u'*');
            o.setFontBold(false);
        } else {
            k.cel(p, 0, r[GmuKol::Nr]);
        }
        // The amount is formatted anew from its value; the other cells print the line's own text.
        for (int c = GmuKol::Koppeling; c < GmuKol::Aantal; ++c)
            k.cel(p, std::size_t(c), c == GmuKol::Bedrag ? common::FormatBedrag(s, r.bedrag) : r[c]);
        const QString zijde = r[GmuKol::DC].trimmed().toUpper();
        // A line with another side is printed but counts in neither total.
        if (zijde == u"D")
            somD += r.bedrag;
        else if (zijde == u"C")
            somC += r.bedrag;
        p.NewLine();
    }

    // The totals block: on a new page when its lines would pass the bottom of this one.
    if (p.IsPageFull(8))
        kop.nieuwBlad(p);
    p.NewLine();
    p.NewLine();
    const Kolom bedrag{.x = 3500, .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon};
    auto regel = [&](const QString& tekst, const QString& waarde) {
        o.CurrentX = m;
        o.Print(tekst, false);
        cel(p, bedrag, waarde, true);
    };
    regel(QStringLiteral("Totaalbedrag debetmutaties : "), common::FormatBedrag(s, somD));
    regel(QStringLiteral("Totaalbedrag creditmutaties : "), common::FormatBedrag(s, somC));
    regel(QString(), QString(20, u'-'));
    // Debit minus credit: 100 debit and 250 credit give -150, printed as 150 with "credit". A net
    // of zero reads "debet".
    const Currency netto = somD - somC;
    o.CurrentX = m;
    o.Print(QStringLiteral("Netto mutatie : "), false);
    cel(p, bedrag, common::FormatBedrag(s, netto < Currency() ? -netto : netto));
    o.CurrentX = m + 4300;
    o.Print(netto < Currency() ? QStringLiteral("credit") : QStringLiteral("debet"), true);
    p.UpdatePercentage(100);
}

} // namespace tv::banking
