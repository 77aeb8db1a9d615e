#include "reports/BoekstukDetailsRapport.h"

#include "printing/PrintService.h"

namespace tv::reports {

using namespace tv::printing;

namespace {

struct Kolom {
    int kopX;       // from the margin
    const char* kop;
    int waardeX;    // from the margin
    const char* rechtsOp; // the template a right-aligned value ends on; nullptr: left-aligned
};
constexpr std::array<Kolom, AantalBoekstukDetailKolommen> Kolommen{{
    {0, "Grbreknr.:", 0, nullptr},
    {3000, "Kostenplaats:", 3000, nullptr},
    {5000, "Omschrijving:", 5000, nullptr},
    {8200, "Debetbedrag:", 8150, "Debetbedrag"},
    {9500, "Creditbedrag:", 9500, "Creditbedrag"},
}};

} // namespace

void BoekstukDetailsRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    auto op = [&](int x, const QString& t) {
        o.CurrentX = x;
        o.Print(t, false);
    };
    auto kopblok = [&] {
        o.setFontBold(false);
        const std::array<std::pair<const char*, QString>, 5> regels{{
            {"Overzicht", QStringLiteral("Specificatie journaalpost")},
            {"Periode", velden[0]},
            {"Dagboek", velden[1]},
            {"Boekstuknummer", velden[2]},
            {"Boekdatum", velden[3]},
        }};
        for (const auto& [bijschrift, waarde] : regels) {
            op(m, QString::fromUtf8(bijschrift));
            op(1700, QStringLiteral(":"));
            op(1950, waarde);
            p.NewLine();
        }
        p.NewLine();
        for (const Kolom& k : Kolommen)
            op(m + k.kopX, QString::fromUtf8(k.kop));
        p.NewLine();
        p.DrawHorizontalLine();
        p.NewLine(0.5);
    };
    auto nieuweBladzijde = [&] {
        o.NewPage();
        o.CurrentX = p.PrintLinks;
        o.CurrentY = p.PrintBoven;
        p.PrintPageHeader();
        kopblok();
    };

    p.PrintPageHeader();
    kopblok();
    const int n = lijst_.aantal();
    for (int i = 1; i <= n; ++i) {
        if (p.IsPageFull(4))
            nieuweBladzijde();
        p.UpdatePercentage(int(double(i) / n * 100));
        p.DrawArcering(m, afronden(o.CurrentY), o.ScaleWidth() - m, i, 0);
        for (int k = 0; k < AantalBoekstukDetailKolommen; ++k) {
            const Kolom& kol = Kolommen[std::size_t(k)];
            const QString t = lijst_.tekst(i - 1, k);
            if (kol.rechtsOp)
                op(m + kol.waardeX + p.GetRightAlignOffset(t, QString::fromUtf8(kol.rechtsOp), false), t);
            else
                op(m + kol.waardeX, t);
        }
        p.NewLine();
    }

    if (p.IsPageFull(4))
        nieuweBladzijde();
    p.NewLine();
    auto strepen = [&] {
        int e1 = m + 8200 + afronden(o.TextWidth(QStringLiteral("Creditbedrag")));
        p.DrawHorizontalLine(m + 8200, e1);
        int e2 = m + 9500 + afronden(o.TextWidth(QStringLiteral("CreditbedragX")));
        p.DrawHorizontalLine(m + 9500, e2);
    };
    strepen();
    p.NewLine(0.5);
    o.setFontBold(true);
    op(m + 5000, QStringLiteral("Totaaltelling journaalpost:"));
    op(m + 8150 + p.GetRightAlignOffset(velden[4], QStringLiteral("debetbedrag"), false), velden[4]);
    const QString credit = velden[5].trimmed();
    op(m + 9500 + p.GetRightAlignOffset(credit, QStringLiteral("creditbedrag"), false), credit);
    p.NewLine();
    o.setFontBold(false);
    p.NewLine(0.5);
    strepen();
    p.NewLine(0.1);
    strepen();
}

} // namespace tv::reports
