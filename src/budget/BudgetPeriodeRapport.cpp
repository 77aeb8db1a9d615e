/*
 * Prints rows of eight ready-made text cells as a table under a heading and closes with the sums
 * of the last six columns. Kop builds the heading and the column places once; the print then goes
 * down the rows, adding up the amounts and drawing each line at the canvas's current height.
 * Amounts in the rows and in the total line both go through DrukBedragCel, which stays on the same
 * line unless told to end it.
 */
#include "budget/BudgetPeriodeRapport.h"

#include "budget/BudgetPeriode.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <array>
#include <cmath>

namespace tv::budget {

using namespace tv::printing;

namespace {

// The places of the columns, in twips from the page's edge: where each heading stands and
// where its values stand.
struct Plaats {
    int kopX, waardeX;
};
constexpr std::array<Plaats, 8> Plaatsen{{{250, 250}, {1200, 1200}, {4000, 4000}, {5430, 5250},
                                          {6600, 6500}, {7650, 7750}, {9200, 9000}, {10350, 10250}}};

Rapportkop Kop(const PrintService& p, const BudgetPeriodeAfdruk& a)
{
    // The places count from the page's edge but a Kolom counts from the margin, so the margin
    // comes off here and DrukBedragCel adds it back.
    const int m = p.PrintMarge;
    const QString koppen[8] = {QStringLiteral("Grbreknr."), QStringLiteral("Omschrijving"),
                               QStringLiteral("Periode - ") + a.periode.trimmed(), QStringLiteral("Budget"),
                               QStringLiteral("Afwijking"), QStringLiteral("t/m periode"),
                               QStringLiteral("Budget"), QStringLiteral("Afwijking")};
    std::vector<Kolom> k;
    for (std::size_t i = 0; i < Plaatsen.size(); ++i) {
        Kolom c{.x = Plaatsen[i].kopX - m, .kop = koppen[i], .waardeX = Plaatsen[i].waardeX - m};
        if (i >= 2) {
            c.uitlijning = Uitlijning::Rechts;
            c.sjabloon = QStringLiteral("######");
        }
        k.push_back(std::move(c));
    }
    return Rapportkop{
        .titel = QStringLiteral("Budget/periodegegevens"),
        .kolommen = Kolommen(std::move(k)),
        .verder = {{QStringLiteral("Periode"), a.periode}, {QStringLiteral("Kostenplaats"), a.kostenplaatsen}},
        .totLijn = {LegeRegel, 0.5},
        .naLijn = {LegeRegel},
        .totTweedeLijn = {0.5},
        .koppenEindigenRegel = true,
    };
}

} // namespace

void DrukBedragCel(PrintService& p, const Kolom& k, const QString& cel, bool eindeRegel)
{
    PageCanvas& u = p.PrintUitvoer();
    const double y = u.CurrentY;
    // A cell "<84>" is placed as "<84", so that its last digit stands where that of "84" would,
    // and the ">" is put back only for printing.
    const bool negatief = cel.endsWith(QLatin1Char('>'));
    const QString uitgelijnd = (negatief ? cel.chopped(1) : cel).trimmed();
    u.CurrentX = p.PrintMarge + k.waardeOffset();
    if (!uitgelijnd.isEmpty() || negatief) {
        u.CurrentX = celX(p, k, uitgelijnd);
        u.Print(negatief ? uitgelijnd + QLatin1Char('>') : uitgelijnd, eindeRegel);
    } else if (eindeRegel) {
        u.Print(QString(), true);
    }
    // The next cell of the line must start at the same height.
    if (!eindeRegel)
        u.CurrentY = y;
}

void BudgetPeriodeRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& u = p.PrintUitvoer();
    const int m = p.PrintMarge;
    const Rapportkop kop = Kop(p, a_);
    const Kolommen& k = kop.kolommen;
    kop.bovenaan(p);
    std::array<std::int64_t, 6> totaal{};
    int nummer = 0;
    const std::size_t n = a_.rijen.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& rij = a_.rijen[i];
        p.UpdatePercentage(int(std::nearbyint(100.0 * double(i + 1) / double(n))));
        // totaal[0] belongs to column 2 and totaal[5] to column 7; columns 0 and 1 are not summed.
        for (std::size_t c = 0; c < 6; ++c)
            totaal[c] += leesCel(rij[c + 2]);
        ++nummer;
        p.DrawArcering(m, int(u.CurrentY), u.ScaleWidth() - m, nummer, 0);
        k.cel(p, 0, rij[0]);
        k.cel(p, 1, rij[1]);
        for (std::size_t c = 2; c < 8; ++c)
            DrukBedragCel(p, k[c], rij[c]);
        // No cell of the row has ended the line, so the step down is made here.
        u.CurrentX = 0;
        u.CurrentY += 1.2 * u.TextHeight(QStringLiteral("X"));
        // This also runs after the last row, which keeps room for the total line.
        if (int(u.CurrentY) + 4 * u.TextHeight(QStringLiteral("X")) > p.PaginaHoogte)
            kop.nieuwBlad(p);
    }
    p.UpdatePercentage(100);
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    u.CurrentX = m;
    u.setFontBold(true);
    u.Print(QStringLiteral("Totaalbedragen"), false);
    u.setFontBold(false);
    for (std::size_t c = 0; c < 6; ++c) {
        const std::int64_t t = totaal[c];
        // A sum of -84 becomes "<84>", the form DrukBedragCel recognises as negative.
        const QString tekst = t < 0 ? QLatin1Char('<') + QString::number(-t) + QLatin1Char('>') : QString::number(t);
        DrukBedragCel(p, k[c + 2], tekst, c == 5);
    }
}

} // namespace tv::budget
