/*
 * Prints one debtor's turnover for two years, taking the figures as ready text from the list
 * model, so that no amount is worked out again on paper. The heading is built once from the
 * relation's entries in DialoogVelden and the fiscal year, put on the first page and repeated at a
 * page break. Rows follow in list order; a blank first cell switches from cells to rules. `lijst`
 * has to be set before Afdrukken runs, or the report is a heading without rows.
 */
#include "relations/RelatiesOmzetRapport.h"

#include "common/RapportLijst.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

void RelatiesOmzetRapport::Afdrukken(PrintService& p, int, int, bool)
{
    const auto& v = s_.overdracht.DialoogVelden;
    const int jaar = s_.HuidigBoekjaar.toInt();
    auto jaarkop = [](int j) {
        return QStringLiteral("\u00BB\u00BB Omzetgegevens - jaar : %1 \u00AB\u00AB").arg(j);
    };
    // The x of the report's columns count from the page's edge; the table's from the print margin.
    const int m = p.PrintMarge;
    // The template fixes the right edge, so figures of unequal length line up in one column. The
    // shift from page edge to print margin is made here for all eight value columns.
    auto waarde = [&](int x, const char* sjabloon) {
        return Kolom{.x = x - m, .kop = QString(), .uitlijning = Uitlijning::Rechts, .sjabloon = QString::fromUtf8(sjabloon)};
    };
    const Rapportkop kop{
        .titel = QStringLiteral("Omzetgegevens"),
        .kolommen = {{.x = 250 - m, .kop = QStringLiteral("Artgroep")},
                     {.x = 1000 - m, .kop = QStringLiteral("Omschrijving")},
                     {.x = 4250 - m, .kop = QStringLiteral("Aantal")},
                     {.x = 5500 - m, .kop = QStringLiteral("Omzetbedrag")},
                     {.x = 7000 - m, .kop = QStringLiteral("Margebedrag")},
                     {.x = 8500 - m, .kop = QStringLiteral("-%-")},
                     {.x = 10000 - m, .kop = QStringLiteral("Aantal")},
                     {.x = 11250 - m, .kop = QStringLiteral("Omzetbedrag")},
                     {.x = 12750 - m, .kop = QStringLiteral("Margebedrag")},
                     {.x = 14250 - m, .kop = QStringLiteral("-%-")}},
        .verder = {{QStringLiteral("Relatiegegevens"), v[0], true},
                   {{}, v[1] + u' ' + v[2], true, true},
                   {{}, v[4] + u' ' + v[5], true, true}},
        .vastePosities = true,
        .opschriftX = p.PrintLinks,
        .totLijn = {LegeRegel, 1},
        .naLijn = {},
        .totTweedeLijn = {},
        .naTweedeLijn = {1},
        .koppenEindigenRegel = true,
        .groepen = {{5500, jaarkop(jaar), true}, {11250, jaarkop(jaar - 1), true}},
    };
    // The values of list columns 2 to 5 and 7 to 10, right-aligned over their templates.
    const std::vector<std::pair<int, Kolom>> waarden{
        {2, waarde(4250, "Aantal")},  {3, waarde(5500, "Omzetbedrag")},  {4, waarde(7000, "Margebedrag")},
        {5, waarde(8500, "Percentage")}, {7, waarde(10000, "Aantal")}, {8, waarde(11250, "Omzetbedrag")},
        {9, waarde(12750, "Margebedrag")}, {10, waarde(14250, "Percentage")}};

    PageCanvas& o = p.PrintUitvoer();
    kop.bovenaan(p);
    const int n = lijst ? lijst->aantal() : 0;
    for (int r = 0; r < n; ++r) {
        // Tested before the row is printed, so that a row without room starts below a fresh
        // heading.
        if (p.IsPageFull(1))
            kop.nieuwBlad(p);
        const QString tekst = lijst->tekst(r, 0).trimmed();
        // The blank row stands before the totals: it takes a line of its own, and the rules drawn
        // after it mark off the sales, margin and percentage of both years. The quantity columns
        // at 4250 and 10000 get no rule.
        if (tekst.isEmpty()) {
            o.Print(QString(), true);
            for (int x : {5500, 7000, 8500, 11250, 12750, 14250}) {
                int tot = p.PrintLinks + x + 955;
                p.DrawHorizontalLine(p.PrintLinks + x, tot);
            }
            continue;
        }
        kop.kolommen.cel(p, 0, tekst);
        kop.kolommen.cel(p, 1, lijst->tekst(r, 1).trimmed());
        for (const auto& [kolom, k] : waarden)
            cel(p, k, lijst->tekst(r, kolom).trimmed());
        // None of the cells above ends the line, so the row is closed here.
        p.NewLine();
    }
    p.UpdatePercentage(100);
}

} // namespace tv::relations
