/*
 * Prints one of four lists about the chart of accounts, three from the database and the fourth
 * from the chart file itself. Afdrukken picks the layout, has Kop build the title and columns for
 * it, and then writes its rows through those same columns, so the column indexes in each case must
 * match the ones in Kop. The page header and column headings come first, and after each printed
 * line a full page is followed by a new one with the headings repeated. The member begraafplaats
 * has to be set before printing, as the fourth list depends on it.
 */
#include "banking/ImportKerkvoogdijRapport.h"

#include "banking/ImportKerkvoogdij.h"
#include "common/Bestand.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/Verdichtingen.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>

namespace tv::banking {

using namespace tv::printing;

namespace {

// The layout must lie between 1 and 4, since it also indexes the titles; the caller limits it. The
// width paginaRest, the page without both margins, is where the last column of layout 1 ends.
Rapportkop Kop(int layout, int paginaRest)
{
    static const QString titels[4] = {QStringLiteral("Rekeningschema"), QStringLiteral("Hoofdverdichtingen"),
                                      QStringLiteral("Subverdichtingen"), QStringLiteral("Rekeningschema (origineel)")};
    Kolommen kolommen;
    switch (layout) {
    case 1:
        // The values of the two grouping columns begin left of their headings, at 4850 and 7900;
        // the first ends where the second's values begin.
        kolommen = Kolommen{{.x = 0, .kop = QStringLiteral("Reknr.")},
                            {.x = 1000, .kop = QStringLiteral("Omschrijving")},
                            {.x = 4000, .kop = QStringLiteral("Bal./V&W")},
                            {.x = 4950, .kop = QStringLiteral("Hoofdverdichting"), .waardeX = 4850, .tot = 7900},
                            {.x = 8100, .kop = QStringLiteral("Subverdichting"), .waardeX = 7900, .tot = paginaRest}};
        break;
    case 2:
        // Column 2 is a heading without values, here and in layout 3: the rows fill columns 0, 1,
        // 3 and 4.
        kolommen = Kolommen{{.x = 0, .kop = QStringLiteral("Nummer")},
                            {.x = 750, .kop = QStringLiteral("Omschrijving")},
                            {.x = 3000, .kop = QStringLiteral("Subverdichting:")},
                            {.x = 4250, .kop = QStringLiteral("Nummer")},
                            {.x = 5500, .kop = QStringLiteral("Omschrijving")}};
        break;
    case 3:
        kolommen = Kolommen{{.x = 0, .kop = QStringLiteral("Nummer")},
                            {.x = 750, .kop = QStringLiteral("Omschrijving")},
                            {.x = 2250, .kop = QStringLiteral("Hoofdverdichting:")},
                            {.x = 3750, .kop = QStringLiteral("Nummer")},
                            {.x = 5000, .kop = QStringLiteral("Omschrijving")}};
        break;
    default:
        kolommen = Kolommen{{.x = 0, .kop = QStringLiteral("Reknr.")}, {.x = 1000, .kop = QStringLiteral("Omschrijving")}};
        break;
    }
    return Rapportkop{.titel = titels[layout - 1],
                      .kolommen = std::move(kolommen),
                      // The colon and title of the grouping lists stand 250 twips further right.
                      .vastePosities = layout == 1 || layout == 4,
                      .totLijn = {0.5, 1},
                      .naLijn = {0.5},
                      .totTweedeLijn = {0.1},
                      .naTweedeLijn = {0.6},
                      .koppenEindigenRegel = true};
}

} // namespace

void ImportKerkvoogdijRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    db::Database& d = s_.database();
    // This test comes before the layout is looked at, so it also holds for the print of the file,
    // and it runs before the canvas is fetched.
    if (!tabellen::HeeftRekeningen(d)) {
        s_.PrintOrientatie = 1;
        p.GeenDocument();
        return;
    }
    PageCanvas& o = p.PrintUitvoer();
    // A method number outside the range falls back to the nearest layout: 0 prints the first, 9
    // the fourth.
    const int layout = qBound(1, iMethod, 4);
    const int m = p.PrintMarge;
    const Rapportkop kop = Kop(layout, int(o.ScaleWidth()) - 2 * m);
    const Kolommen& k = kop.kolommen;
    p.PrintPageHeader();
    kop.druk(p);
    p.UpdatePercentage(0);
    int rij = 0;
    const double h = o.TextHeight();
    // Called before the cells of a row, at the height where they will stand; rij counts the shaded
    // rows across pages and is not reset on a new one.
    auto arceer = [&] { p.DrawArcering(m, int(o.CurrentY), int(o.ScaleWidth()) - m, ++rij, int(h)); };
    // Called once a row is done, so that a new page starts between rows.
    auto volgende = [&] {
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
    };

    switch (layout) {
    case 1: {
        // Both groupings are read into hashes once, so each account finds its names without a
        // query of its own.
        QHash<int, tabellen::HoofdverdichtingRij> hoofden;
        for (auto& r : tabellen::LeesHoofdverdichtingen(d))
            hoofden.insert(r.Hoofdverdichting, r);
        QHash<int, tabellen::SubverdichtingRij> subs;
        for (auto& r : tabellen::LeesSubverdichtingen(d))
            subs.insert(r.Subverdichting, r);
        const auto rekeningen = tabellen::LeesRekeningen(d, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Ook);
        for (std::size_t i = 0; i < rekeningen.size(); ++i) {
            const tabellen::RekeningRij& r = rekeningen[i];
            // The size cannot be zero inside the loop; row 50 of 200 gives 25.
            p.UpdatePercentage(int(i * 100 / rekeningen.size()));
            arceer();
            k.cel(p, 0, r.GrootboekReknr);
            k.cel(p, 1, r.Omschrijving);
            k.cel(p, 2, r.SoortRek == 0 ? QStringLiteral("Balans") : QStringLiteral("V&W"));
            // The lookup may fail for a subtotal, which is why that case is tested first and sub
            // is used only in the last branch.
            const auto sub = subs.constFind(r.Subverdichting);
            if (common::IsSubtotaalRegel(r.GrootboekReknr)) {
                p.NewLine(); // a subtotal line belongs to no grouping: its columns stay empty
            } else if (sub == subs.constEnd()) {
                cel(p, {.x = 4950}, QStringLiteral("Geen hoofd- en subverdichting aanwezig!"), true);
            } else {
                // The main grouping is found through the sub grouping's link and not through the
                // account's own field. If the link leads nowhere, its column stays empty and the
                // sub grouping is still printed.
                if (const auto hoofd = hoofden.constFind(sub->HoofdLink); hoofd != hoofden.constEnd())
                    k.cel(p, 3, hoofd->HoofdOmschrijving);
                k.cel(p, 4, sub->SubOmschrijving, true);
            }
            volgende();
        }
        break;
    }
    case 2: {
        // Each main grouping goes through the whole list of sub groupings and takes those linked
        // to it. A sub grouping with a link to no existing main grouping does not appear here;
        // layout 3 does show it.
        const auto subs = tabellen::LeesSubverdichtingen(d, tabellen::SubverdichtingVolgorde::Hoofdlink);
        const auto hoofden = tabellen::LeesHoofdverdichtingen(d);
        for (std::size_t i = 0; i < hoofden.size(); ++i) {
            const auto& hoofd = hoofden[i];
            p.UpdatePercentage(int(i * 100 / hoofden.size()));
            k.cel(p, 0, QString::number(hoofd.Hoofdverdichting));
            k.cel(p, 1, hoofd.HoofdOmschrijving);
            // The main grouping's cells leave the line open, so its first sub grouping comes on
            // the same line and the next ones below it.
            bool gevonden = false;
            for (const auto& sub : subs) {
                if (sub.HoofdLink != hoofd.Hoofdverdichting)
                    continue;
                gevonden = true;
                k.cel(p, 3, QString::number(sub.Subverdichting));
                k.cel(p, 4, sub.SubOmschrijving, true);
                volgende();
            }
            if (!gevonden)
                volgende();
            // After sub groupings this gives an empty line before the next main grouping; without
            // them it ends the main grouping's own line.
            p.NewLine();
            volgende();
        }
        break;
    }
    case 3: {
        QHash<int, QString> hoofden;
        for (const auto& r : tabellen::LeesHoofdverdichtingen(d))
            hoofden.insert(r.Hoofdverdichting, r.HoofdOmschrijving);
        for (const auto& sub : tabellen::LeesSubverdichtingen(d)) {
            arceer();
            k.cel(p, 0, QString::number(sub.Subverdichting));
            k.cel(p, 1, sub.SubOmschrijving);
            k.cel(p, 3, QString::number(sub.HoofdLink));
            // The text stands in for the name when the linked number is not among the main
            // groupings.
            k.cel(p, 4, hoofden.value(sub.HoofdLink, QStringLiteral("onbekende hoofdverdichting!")));
            p.NewLine();
            volgende();
        }
        break;
    }
    default: {
        // The list comes from the file as it is at the moment of printing, not from the database,
        // under the same size limit as the import.
        const common::GelezenBestand b = common::LeesGewoonBestand(s_.WerkBestandPad, MaxSchemaBestand);
        if (!b.gelezen()) {
            cel(p, {.x = 0}, QStringLiteral("Het bestand ") + s_.WerkBestandPad + QStringLiteral(" kan niet worden gelezen."), true);
            // This leaves the switch and not the method, so the closing steps below still run
            // after the message.
            break;
        }
        // The same appendix choice as at the import keeps the list in step with the accounts that
        // were taken.
        for (const OrigineleRekening& r : LeesOrigineelSchema(b.inhoud, begraafplaats)) {
            arceer();
            k.cel(p, 0, r.code);
            k.cel(p, 1, r.omschrijving, true);
            volgende();
        }
        break;
    }
    }
    // Reached by every layout, also when the file could not be read, so the progress ends at 100
    // and bold is switched off.
    p.UpdatePercentage(100);
    o.setFontBold(false);
}

} // namespace tv::banking
