#include "ledger/btwRapporten.h"

#include "common/Bedrag.h"
#include "common/BtwPercentage.h"
#include "common/CodeLijst.h"
#include "common/Lookups.h"
#include "common/Session.h"
#include "ledger/btwCodering.h"
#include "platform/db/Database.h"
#include "printing/PrintService.h"

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

void tekst(PageCanvas& o, double x, const QString& t, bool eindeRegel = false)
{
    o.CurrentX = x;
    o.Print(t, eindeRegel);
}

} // namespace

void OmschrijvingenRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const double x = p.PrintMarge;
    p.PrintPageHeader();
    tekst(o, x, QStringLiteral("Tabelomschrijving"));
    tekst(o, x + 1700, QStringLiteral(":"));
    tekst(o, x + 2250, tabelnaam);
    p.NewLine();
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    tekst(o, x, QStringLiteral("Nr."));
    tekst(o, x + 850, QStringLiteral("Omschrijving"));
    p.NewLine();
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    std::vector<CodeLijstRecord> records;
    try {
        records = LeesCodeLijst(pad, 50); // the stored list, not unsaved changes
    } catch (const CodeLijstFout&) {
        return; // an unreadable list prints its headings only
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].inGebruik())
            continue;
        QString t = records[i].Omschrijving;
        t.remove(QChar(u'\0'));
        tekst(o, x, QString::number(i + 1));
        tekst(o, x + 850, t.trimmed());
        p.NewLine();
    }
}

bool BTWCoderingRapport::voorafControle(Session& s, QWidget*)
{
    return !LeesBTWCoderingen(s.database()).empty();
}

namespace {

void btwKop(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    const double x = p.PrintMarge;
    p.PrintPageHeader();
    tekst(o, x, QStringLiteral("Overzicht"));
    tekst(o, x + 1700, QStringLiteral(":"));
    tekst(o, x + 1950, QStringLiteral("BTW-coderingen"));
    p.NewLine(0.5);
    p.NewLine();
    p.DrawHorizontalLine();
    p.NewLine();
    tekst(o, x, QStringLiteral("BTW-perc."));
    tekst(o, x + 1000, QStringLiteral("Omschrijving"));
    tekst(o, x + 3500, QStringLiteral("Incl./Excl."));
    tekst(o, x + 4500, QStringLiteral("Grbreknr. BTW-Inkoop"));
    tekst(o, x + 8000, QStringLiteral("Grbreknr. BTW-Verkoop"));
    p.NewLine();
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
}

} // namespace

void BTWCoderingRapport::Afdrukken(PrintService& p, int, int, bool)
{
    const auto codes = LeesBTWCoderingen(p.s.database());
    if (codes.empty())
        return;
    PageCanvas& o = p.PrintUitvoer();
    const double x = p.PrintMarge;
    btwKop(p);
    for (const auto& c : codes) {
        if (p.IsPageFull(4)) {
            o.NewPage();
            btwKop(p);
        }
        tekst(o, x, c.BTWPercentage);
        tekst(o, x + 1000, c.Omschrijving);
        tekst(o, x + 3500, BTWInExTekst(c.BTWPercentage, c.InEx));
        if (!IsNulTarief(c.BTWPercentage)) {
            tekst(o, x + 4500, c.GrootboekreknrInkoop + QStringLiteral(" - ")
                                   + GetGrootboekOmschrijving(p.s, c.GrootboekreknrInkoop, QString()));
            tekst(o, x + 8000, c.GrootboekreknrVerkoop + QStringLiteral(" - ")
                                   + GetGrootboekOmschrijving(p.s, c.GrootboekreknrVerkoop, QString()));
        } else {
            tekst(o, x + 4500, c.GrootboekreknrInkoop);
            tekst(o, x + 8000, c.GrootboekreknrVerkoop);
        }
        p.NewLine();
    }
}

void BTWAangifteRapport::kop(PrintService& p, int iMethod)
{
    PageCanvas& o = p.PrintUitvoer();
    const double x = p.PrintMarge;
    p.PrintPageHeader();
    tekst(o, x, QStringLiteral("Overzicht"));
    tekst(o, x + 1700, QStringLiteral(":"));
    tekst(o, x + 1950, QStringLiteral("BTW-aangifte"), true);
    tekst(o, x, QStringLiteral("Periode"));
    tekst(o, x + 1700, QStringLiteral(":"));
    tekst(o, x + 1950, totaal ? QStringLiteral("Alle perioden") : vanaf + QStringLiteral(" - ") + tm);
    p.NewLine();
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    if (iMethod == 2) {
        tekst(o, x, QStringLiteral("Grbreknr."));
        tekst(o, x + 1000, QStringLiteral("Omschrijving"));
        tekst(o, x + 3500, QStringLiteral("BTW-koppeling"));
        tekst(o, x + 6750, QStringLiteral("Bedrag"));
        p.NewLine();
        p.NewLine(0.5);
        p.DrawHorizontalLine();
        p.NewLine(0.5);
    }
}

void BTWAangifteRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    if (iMethod != 1 && iMethod != 2)
        return;
    PageCanvas& o = p.PrintUitvoer();
    const double x = p.PrintMarge;
    kop(p, iMethod);
    const QString sjabloon = QStringLiteral("Omzetbedrag BTW");
    const auto kolomA = [&](const QString& t, bool eind = false) { tekst(o, 5500 + p.GetRightAlignOffset(t, sjabloon, false), t, eind); };
    const auto kolomB = [&](const QString& t, bool eind = true) { tekst(o, 8750 + p.GetRightAlignOffset(t, sjabloon, false), t, eind); };
    const auto leeg = [&] { o.Print(QString(), true); };
    const auto getal = [](std::int64_t v) { return QString::number(v); };
    if (iMethod == 1) {
        const auto& k = BTWSoortTeksten();
        const BTWVakken& v = vakken;
        p.NewLine();
        tekst(o, x, QStringLiteral("Door u verrichte binnenlandse leveringen/diensten"), true);
        leeg();
        kolomA(QStringLiteral("Bedrag waarover omzetbelasting"));
        kolomB(QStringLiteral("Omzetbelasting"));
        kolomA(QStringLiteral("wordt berekend"), true);
        leeg();
        const std::pair<std::int64_t, std::int64_t> vak[] = {
            {v.omzet1a, v.btw1a}, {v.omzet1b, v.btw1b}, {v.omzet1c, v.btw1c}, {v.omzet1d, v.btw1d}};
        for (int i = 0; i < 4; ++i) {
            tekst(o, x, k[std::size_t(i)]);
            kolomA(getal(vak[i].first));
            kolomB(getal(vak[i].second));
            leeg();
        }
        tekst(o, x, k[5]);
        kolomA(getal(v.omzet1e), true);
        leeg();
        kolomB(QStringLiteral("-------------------"));
        leeg();
        tekst(o, x, QStringLiteral("[5a] - Verschuldigde omzetbelasting"));
        kolomB(getal(v.v5a));
        leeg();
        tekst(o, x, QStringLiteral("[5b] - Voorbelasting"));
        kolomB(getal(v.v5b));
        leeg();
        kolomB(QStringLiteral("-------------------"));
        leeg();
        tekst(o, x, v.teBetalen() ? QStringLiteral("[5g] - Te betalen BTW") : QStringLiteral("[5g] - Terug te vragen BTW"));
        kolomB(getal(v.v5g));
        leeg();
        return;
    }
    // The recapitulation: a new page with the headings whenever the page is full.
    leeg();
    const int n = int(regels.size());
    for (int i = 1; i <= n; ++i) {
        const Regel& r = regels[std::size_t(i - 1)];
        if (p.IsPageFull(4)) {
            o.NewPage();
            kop(p, 2);
            leeg();
        }
        p.UpdatePercentage(int(std::lround(double(i) / n * 100)));
        p.DrawArcering(int(x), int(o.CurrentY), int(o.ScaleWidth() - x), i, int(o.TextHeight(QStringLiteral("X"))));
        tekst(o, x, r.reknr);
        tekst(o, x + 1000, r.omschrijving);
        tekst(o, x + 3500, r.soort);
        const QString bedrag = FormatBedrag(p.s, r.bedrag);
        tekst(o, x + 6750 + p.GetRightAlignOffset(bedrag, QStringLiteral("Bedrag"), false), bedrag);
        p.NewLine();
    }
}

} // namespace tv::ledger
