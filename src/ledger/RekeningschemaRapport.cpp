/*
 * Prints the chart of accounts in six layouts, from data read in full before the first page
 * starts. Afdrukken loads the main and sub groupings into hashes and the accounts into a list
 * sorted for the layout, then walks that list once and prints the accounts that pass the subtotal
 * filter. An account reaches its main grouping through its sub grouping, except in layout 4, where
 * both numbers are cut from its sort key. Within a row the order is fixed: raise the row counter,
 * shade, print the cells, end the line.
 */
#include "ledger/RekeningschemaRapport.h"

#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

struct Hoofd {
    QString omschrijving;
};
struct Sub {
    QString omschrijving;
    // Key into the main groupings. A link with no match there leaves the main grouping cell blank.
    int hoofdLink = 0;
};

// Pads with zeros to at least three digits: 7 becomes "007", while 1234 stays "1234" because the
// width never cuts.
QString nummer3(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// A code other than 0 or 1 yields an empty text, so the cell stays blank and the row still prints.
QString soortTekst(int soortRek)
{
    switch (soortRek) {
    case 0: return QStringLiteral("Balans");
    case 1: return QStringLiteral("V&W-rek.");
    default: return {};
    }
}

// The match is exact and case-sensitive, so an empty sign or a lower-case "d" gives the caller's
// fallback text.
QString debetCredit(const QString& teken, const QString& anders)
{
    if (teken == QLatin1String("D"))
        return QStringLiteral("Debet");
    if (teken == QLatin1String("C"))
        return QStringLiteral("Credit");
    return anders;
}

QString jaNee(bool b) { return b ? QStringLiteral("Ja") : QStringLiteral("Nee"); }

// The columns of each layout. Layout 1 prints the groupings a little left of their
// headings, and its "Geen hoofd- en subverdichting aanwezig!" under the heading.
printing::Kolommen kolommen(int layout)
{
    // The order of each list matters as much as its positions: the enums in Afdrukken use the
    // place in the list as column number. In layout 1 the limits 7850 and 10450 each lie 50 before
    // the place where the next column prints, 7900 and 10500.
    switch (layout) {
    case 1:
        return {{.x = 0, .kop = "Reknr."},
                {.x = 1000, .kop = "Omschrijving"},
                {.x = 4000, .kop = "Bal./V&W"},
                {.x = 4950, .kop = "Hoofdverdichting", .waardeX = 4850, .tot = 7850},
                {.x = 8100, .kop = "Subverdichting", .waardeX = 7900, .tot = 10450},
                {.x = 10500, .kop = "SubAdm"},
                {.x = 11450, .kop = "BTW"},
                {.x = 12200, .kop = "D/C"},
                {.x = 12950, .kop = "Kpl."},
                {.x = 13500, .kop = "Liq."},
                {.x = 14050, .kop = "Verd."},
                {.x = 14600, .kop = "Presentatie"}};
    case 2:
        return {{.x = 0, .kop = "Reknr."},
                {.x = 1000, .kop = "Omschrijving"},
                {.x = 4000, .kop = "Bal./V&W"},
                {.x = 4850, .kop = "Hoofdverdichting"},
                {.x = 7900, .kop = "Subverdichting"}};
    case 3:
        return {{.x = 0, .kop = "Reknr."}, {.x = 1000, .kop = "Omschrijving"}};
    case 4:
        return {{.x = 250, .kop = "Hoofd-"},
                {.x = 750, .kop = "Subverdichting"},
                {.x = 2000, .kop = "Reknr."},
                {.x = 3000, .kop = "Omschrijving"},
                {.x = 7000, .kop = "Balans/V&W-rek."}};
    case 5:
        return {{.x = 0, .kop = "Grbnr"},
                {.x = 1000, .kop = "PKNnr."},
                {.x = 2250, .kop = "Omschrijving"},
                {.x = 6000, .kop = "Balans/V&W-rek."},
                {.x = 7500, .kop = "Hoofdverdichting"}};
    // Serves layout 6, as Afdrukken clamps the number to 1 to 6 before it comes here.
    default:
        return {{.x = 0, .kop = "PKNnr"},
                {.x = 1000, .kop = "Grbnr."},
                {.x = 2250, .kop = "Omschrijving"},
                {.x = 6000, .kop = "Balans/V&W-rek."},
                {.x = 7500, .kop = "Hoofdverdichting"}};
    }
}

// The title block: ":" and the title at fixed places, the last heading ending its line.
printing::Rapportkop titelBlok(int layout)
{
    return {.titel = QStringLiteral("Rekeningschema"),
            .kolommen = kolommen(layout),
            .vastePosities = true,
            .totLijn = {0.5, 1},
            .totTweedeLijn = {0.1},
            .naTweedeLijn = {0.6},
            .koppenEindigenRegel = true};
}

// Runs the screen's reset when the run ends, also when it ends by a failure.
struct NaRun {
    // Holds a reference, not a copy, so the function must outlive this object. It must not throw
    // either: a destructor is noexcept by default, and an exception leaving it ends the program.
    const std::function<void()>& f;
    ~NaRun()
    {
        if (f)
            f();
    }
};

} // namespace

// The titles stand in the order of the layout numbers: the first belongs to layout 1 and the two
// cross-references to 5 and 6. A new title in the middle would shift the ones after it.
QStringList RekeningschemaRapport::layouts() const
{
    QStringList l{QStringLiteral("Overzicht rekeningschema (Landscape)"), QStringLiteral("Overzicht rekeningschema (Compact)"),
                  QStringLiteral("Overzicht omschrijvingen subtotalen"), QStringLiteral("Overzicht hoofd- subverdichtingen")};
    if (s_.Denominatie == 0) {
        l << QStringLiteral("Overzicht cross-reference grbreknr. <-> PKNnr")
          << QStringLiteral("Overzicht cross-reference PKNnr. <-> grbreknr.");
    }
    return l;
}

bool RekeningschemaRapport::voorafControle(Session& s, QWidget*)
{
    if (tabellen::HeeftRekeningen(s.database()))
        return true;
    s.PrintOrientatie = 1;
    return false;
}

void RekeningschemaRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    // Tests again for an empty chart, so a direct call prints nothing either. This return comes
    // before the reset object exists, so naRun is not called here.
    if (!tabellen::HeeftRekeningen(s_.database())) {
        s_.PrintOrientatie = 1;
        return;
    }
    // Has to be a named local: a temporary would be destroyed at the end of this statement and run
    // the reset before anything is printed.
    const NaRun reset{naRun};
    // Numbers outside the range go to the nearest layout: 0 becomes 1 and 9 becomes 6.
    const int layout = qBound(1, iMethod, 6);
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    db::Database& d = s_.database();

    // Both groupings are loaded once, so the row loop needs no database call for its lookups. If a
    // number occurs twice, the row read last wins, because insert replaces the earlier entry.
    QHash<int, Hoofd> hoofden;
    for (const tabellen::HoofdverdichtingRij& h : tabellen::LeesHoofdverdichtingen(d))
        hoofden.insert(h.Hoofdverdichting, {h.HoofdOmschrijving});
    QHash<int, Sub> subs;
    for (const tabellen::SubverdichtingRij& sv : tabellen::LeesSubverdichtingen(d))
        subs.insert(sv.Subverdichting, {sv.SubOmschrijving, sv.HoofdLink});
    // Layout 4 depends on its order: it prints a header whenever the group number changes, so
    // unsorted accounts would repeat headers. Layout 3 likewise relies on number order for its
    // blank lines between first characters.
    const tabellen::RekeningVolgorde volgorde = layout == 5   ? tabellen::RekeningVolgorde::Pknnr
                                              : layout == 4 ? tabellen::RekeningVolgorde::HoofdSubReknr
                                                            : tabellen::RekeningVolgorde::Nummer;
    const std::vector<tabellen::RekeningRij> rekeningen = tabellen::LeesRekeningen(d, volgorde);
    const std::int64_t totaal = std::int64_t(rekeningen.size());

    const printing::Rapportkop kop = titelBlok(layout);
    // Refers into kop, which therefore has to live as long as the rows are being printed.
    const printing::Kolommen& k = kop.kolommen;
    // Layouts 1 and 2 say that the grouping is missing under the first heading of layout 1.
    const printing::Kolom geenVerdichting{.x = 4950};
    kop.bovenaan(p);

    int regels = 0;
    bool getekend = false;
    // These flags and the last numbers below carry over page breaks, so a group that continues on
    // a new page does not get its header again.
    bool hoofdKop = false, subKop = false;
    int laatsteHoofd = 0, laatsteSub = 0;
    QString laatsteSubtotaal;
    QString vorigePkn;
    bool eersteGezien = false;
    std::int64_t rij = 0;

    // Reads the row counter and CurrentY at the moment of the call. Call it after raising regels
    // and before the first cell, so that the text lands on top of the shading and on the same
    // line.
    auto arcering = [&](int x1) {
        p.DrawArcering(x1, int(o.CurrentY), o.ScaleWidth() - x, regels, 0);
    };
    // The main grouping column of layouts 5 and 6.
    auto hoofdKolom = [&](std::size_t kolom, int sub) {
        // Goes from sub to main grouping in two lookups. An unknown sub grouping prints the
        // message, whereas a known one with a dead link prints nothing. Neither path ends the
        // line; the caller does that.
        const auto s = subs.constFind(sub);
        if (s == subs.cend()) {
            k.cel(p, kolom, QStringLiteral("Geen hoofdverdichting aanwezig!"));
            return;
        }
        const auto h = hoofden.constFind(s->hoofdLink);
        if (h != hoofden.cend())
            k.cel(p, kolom, h->omschrijving);
    };
    // A bold grouping header of layout 4 on a line of its own.
    auto groepKop = [&](std::size_t kolom, const QString& tekst) {
        o.setFontBold(true);
        k.cel(p, kolom, tekst, true);
        o.setFontBold(false);
    };

    for (const tabellen::RekeningRij& r : rekeningen) {
        // Counts skipped accounts too, since totaal includes them; otherwise the percentage would
        // stop short of 100. Multiplying before dividing keeps the fraction: row 3 of 8 gives 300
        // / 8 = 37.
        ++rij;
        p.UpdatePercentage(totaal > 0 ? int(rij * 100 / totaal) : 0);
        const QString& nr = r.GrootboekReknr;
        const bool subtotaal = common::EindigtOpSubtotaalTeken(nr);
        const bool tekent = layout == 3 ? subtotaal : !subtotaal;
        if (!tekent)
            continue;
        // The page check runs between records that print: a report never ends with a page
        // of headings alone.
        if (getekend && p.IsPageFull(4))
            kop.nieuwBlad(p);
        // Set only after the filter, so skipped accounts do not count as printed. The first
        // printed row thus passes the page check untested and stays under the headings already on
        // the page.
        getekend = true;
        const QString omschrijving = r.Omschrijving;
        const QString soort = soortTekst(r.SoortRek);
        const int subNr = r.Subverdichting;

        switch (layout) {
        case 1:
        case 2: {
            // Follows the column order of layout 1. Layout 2 has just the first five columns, so
            // it must leave this branch before SubAdm is used as an index.
            enum { Reknr, Omschrijving, Soort, Hoofd, Sub, SubAdm, Btw, DC, Kpl, Liq, Verd, Presentatie };
            ++regels;
            arcering(x);
            k.cel(p, Reknr, nr);
            k.cel(p, Omschrijving, omschrijving);
            k.cel(p, Soort, soort);
            const auto s = subs.constFind(subNr);
            if (s == subs.cend()) {
                printing::cel(p, geenVerdichting, QStringLiteral("Geen hoofd- en subverdichting aanwezig!"));
            } else {
                const auto h = hoofden.constFind(s->hoofdLink);
                // Layout 1 prints the bare description in its limited width, while layout 2 puts
                // the number in front: main grouping 12 starts with "012 - ".
                if (h != hoofden.cend())
                    k.cel(p, Hoofd, layout == 1 ? h->omschrijving : nummer3(h.key()) + QStringLiteral(" - ") + h->omschrijving);
                k.cel(p, Sub, layout == 1 ? s->omschrijving : nummer3(s.key()) + QStringLiteral(" - ") + s->omschrijving);
            }
            if (layout == 2) {
                p.NewLine();
                break;
            }
            QString subAdm;
            // The first flag that is set decides: an account with both SubAdmin and SubAdminLeden
            // shows "D/Cred.". A member account without either link active keeps an empty cell.
            if (r.SubAdmin)
                subAdm = QStringLiteral("D/Cred.");
            else if (r.SubadminPlus)
                subAdm = QStringLiteral("B/Gift");
            else if (r.SubAdminLeden)
                subAdm = s_.koppeling.TiskelKoppeling   ? QStringLiteral("Tiskel")
                       : s_.koppeling.ZorbelKoppeling ? QStringLiteral("Zorbel")
                                            : QString();
            k.cel(p, SubAdm, subAdm);
            k.cel(p, Btw, !s_.BTWOptie ? QStringLiteral("n.v.t.") : jaNee(r.BTWRekening));
            k.cel(p, DC, debetCredit(r.BoekingsTeken, QStringLiteral("n/a")));
            k.cel(p, Kpl, jaNee(r.Kostenplaats));
            k.cel(p, Liq, jaNee(r.LiquiditeitsRekening));
            k.cel(p, Verd, jaNee(r.MutatieVerdichting));
            // The last cell ends the line itself, so this layout needs no NewLine.
            k.cel(p, Presentatie, debetCredit(r.DCpresentatie, QStringLiteral("Standaard")), true);
            break;
        }
        case 3:
            // Puts a blank line before each new first character, for instance between subtotals
            // starting with "1" and those starting with "2". The remembered number starts empty,
            // so the first subtotal gets one as well.
            if (nr.left(1) != laatsteSubtotaal.left(1) || laatsteSubtotaal.isEmpty())
                p.NewLine();
            k.cel(p, 0, nr);
            k.cel(p, 1, omschrijving, true);
            laatsteSubtotaal = nr;
            break;
        case 4: {
            enum { HoofdKop, SubKop, Reknr, Omschrijving, Soort };
            ++regels;
            const QString sleutel = r.HoofdSubReknr;
            bool ok = false;
            // The key holds the main number in its first three characters and the sub number in
            // the next three: "012034" gives 12 and 34. An empty or non-numeric part sets ok to
            // false, and then no header prints.
            const int hoofdNr = sleutel.left(3).toInt(&ok);
            if (ok && hoofden.contains(hoofdNr)) {
                const QString tekst = nummer3(hoofdNr) + QStringLiteral(" - ") + hoofden.value(hoofdNr).omschrijving;
                // A separate flag marks the first header because 0, the starting value of
                // laatsteHoofd, could itself be a group number. The first header has its blank
                // line after it, later ones before it.
                if (!hoofdKop) {
                    groepKop(HoofdKop, tekst);
                    laatsteHoofd = hoofdNr;
                    hoofdKop = true;
                    p.NewLine();
                } else if (hoofdNr != laatsteHoofd) {
                    laatsteHoofd = hoofdNr;
                    p.NewLine();
                    groepKop(HoofdKop, tekst);
                }
            }
            const int subSleutel = sleutel.mid(3, 3).toInt(&ok);
            if (ok && subs.contains(subSleutel)) {
                const QString tekst = nummer3(subSleutel) + QStringLiteral(" - ") + subs.value(subSleutel).omschrijving;
                if (!subKop) {
                    groepKop(SubKop, tekst);
                    laatsteSub = subSleutel;
                    subKop = true;
                    p.NewLine();
                } else if (subSleutel != laatsteSub) {
                    laatsteSub = subSleutel;
                    p.NewLine();
                    groepKop(SubKop, tekst);
                    p.NewLine();
                }
            }
            // Shades from the account number column onwards, leaving the indent under the group
            // headers clear.
            arcering(x + k[Reknr].x);
            k.cel(p, Reknr, nr);
            k.cel(p, Omschrijving, omschrijving);
            k.cel(p, Soort, soort, true);
            break;
        }
        case 5: {
            enum { Reknr, Pkn, Omschrijving, Soort, Hoofd };
            ++regels;
            arcering(x);
            k.cel(p, Reknr, nr);
            k.cel(p, Pkn, r.pknnr);
            k.cel(p, Omschrijving, omschrijving);
            k.cel(p, Soort, soort);
            hoofdKolom(Hoofd, subNr);
            p.NewLine();
            break;
        }
        default: {
            enum { Pkn, Reknr, Omschrijving, Soort, Hoofd };
            ++regels;
            const QString pkn = r.pknnr;
            // Adopts the first number without a blank line. The flag is needed because an empty
            // pknnr looks the same as the starting value of vorigePkn.
            if (!eersteGezien) {
                vorigePkn = pkn;
                eersteGezien = true;
            }
            if (pkn != vorigePkn) {
                vorigePkn = pkn;
                p.NewLine();
            }
            arcering(x);
            k.cel(p, Pkn, pkn);
            k.cel(p, Reknr, nr);
            k.cel(p, Omschrijving, omschrijving);
            k.cel(p, Soort, soort);
            hoofdKolom(Hoofd, subNr);
            p.NewLine();
            break;
        }
        }
    }
    o.setFontBold(false);
}

} // namespace tv::ledger
