/*
 * Prints the code-list, VAT-code and VAT-return reports on the PrintService handed to Afdrukken.
 * Each report puts a Rapportkop at the top of the page and then writes its lines: the lists
 * through the columns of that heading, the VAT return itself at fixed x positions. The code-list
 * report reads its file and the VAT-code report its table at the moment of printing, whereas the
 * VAT return prints values its caller has filled in beforehand. The VAT-code list and the
 * recapitulation ask IsPageFull before a row and repeat the heading on a new page.
 */
#include "ledger/btwRapporten.h"

#include "common/Bedrag.h"
#include "common/BtwPercentage.h"
#include "common/CodeLijst.h"
#include "common/SessieKern.h"
#include "common/tabellen/Rekeningen.h"
#include "ledger/btwCodering.h"
#include "platform/db/Database.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

// Sets the position before printing, because two texts may share a line: with eindeRegel false the
// line stays open for the next column.
void tekst(PageCanvas& o, double x, const QString& t, bool eindeRegel = false)
{
    o.CurrentX = x;
    o.Print(t, eindeRegel);
}

} // namespace

void OmschrijvingenRapport::Afdrukken(PrintService& p, int, int, bool)
{
    const printing::Rapportkop kop{.titel = tabelnaam,
                                   .kolommen = {{.x = 0, .kop = "Nr."}, {.x = 850, .kop = "Omschrijving"}},
                                   .opschrift = QStringLiteral("Tabelomschrijving"),
                                   .titelX = 2250};
    kop.bovenaan(p);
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
        // trimmed() strips white space but not NUL characters, so these go first; otherwise spaces
        // in front of them would stay.
        t.remove(QChar(u'\0'));
        // The number is the record's place in the file, not a count of printed lines: with records
        // 1 and 3 in use the list shows 1 and 3.
        kop.kolommen.cel(p, 0, QString::number(i + 1));
        kop.kolommen.cel(p, 1, t.trimmed());
        p.NewLine();
    }
}

bool BTWCoderingRapport::voorafControle(Session& s, QWidget*)
{
    return !tabellen::LeesBTWKoderingen(s.database()).empty();
}

namespace {

// The values are the column positions in btwKop and are passed to cel as indexes, so both orders
// must change together.
enum BtwKolom { KolPercentage, KolOmschrijving, KolInEx, KolInkoop, KolVerkoop };

const printing::Rapportkop& btwKop()
{
    static const printing::Rapportkop kop{.titel = QStringLiteral("BTW-coderingen"),
                                          .kolommen = {{.x = 0, .kop = "BTW-perc."},
                                                       {.x = 1000, .kop = "Omschrijving"},
                                                       {.x = 3500, .kop = "Incl./Excl."},
                                                       {.x = 4500, .kop = "Grbreknr. BTW-Inkoop"},
                                                       {.x = 8000, .kop = "Grbreknr. BTW-Verkoop"}},
                                          .totLijn = {0.5, 1},
                                          .naLijn = {1}};
    return kop;
}

} // namespace

void BTWCoderingRapport::Afdrukken(PrintService& p, int, int, bool)
{
    const auto codes = tabellen::LeesBTWKoderingen(p.s.database());
    // The table is read again here, apart from voorafControle, so an empty result is still
    // possible and must not leave a page with headings only.
    if (codes.empty())
        return;
    const printing::Rapportkop& kop = btwKop();
    const printing::Kolommen& k = kop.kolommen;
    kop.bovenaan(p);
    for (const auto& c : codes) {
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
        k.cel(p, KolPercentage, c.BTWPercentage);
        k.cel(p, KolOmschrijving, c.Omschrijving);
        k.cel(p, KolInEx, BTWInExTekst(c.BTWPercentage, c.InEx));
        // A zero rate is stored with empty accounts, so its fields are printed as they are,
        // without an account lookup.
        if (!IsNulTarief(c.BTWPercentage)) {
            k.cel(p, KolInkoop, tabellen::RekeningTekst(p.s.database(), c.GrootboekreknrInkoop));
            k.cel(p, KolVerkoop, tabellen::RekeningTekst(p.s.database(), c.GrootboekreknrVerkoop));
        } else {
            k.cel(p, KolInkoop, c.GrootboekreknrInkoop);
            k.cel(p, KolVerkoop, c.GrootboekreknrVerkoop);
        }
        p.NewLine();
    }
}

printing::Rapportkop BTWAangifteRapport::kop(int iMethod) const
{
    printing::Rapportkop k{
        .titel = QStringLiteral("BTW-aangifte"),
        .verder = {{QStringLiteral("Periode"), totaal ? QStringLiteral("Alle perioden") : vanaf + QStringLiteral(" - ") + tm}}};
    // The return has no columns under its heading; the recapitulation lists its accounts.
    if (iMethod == 2)
        k.kolommen = {{.x = 0, .kop = "Grbreknr."},
                      {.x = 1000, .kop = "Omschrijving"},
                      {.x = 3500, .kop = "BTW-koppeling"},
                      {.x = 6750, .kop = "Bedrag", .uitlijning = printing::Uitlijning::Rechts}};
    return k;
}

void BTWAangifteRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    if (iMethod != 1 && iMethod != 2)
        return;
    PageCanvas& o = p.PrintUitvoer();
    const double x = p.PrintMarge;
    const printing::Rapportkop koptekst = kop(iMethod);
    koptekst.bovenaan(p);
    const QString sjabloon = QStringLiteral("Omzetbedrag BTW");
    // kolomA leaves the line open and kolomB ends it by default, so a call of A followed by B
    // fills one line. Both measure against the same sample text to line up their right edges.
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
        // Captions 0 to 3 belong to the pairs in vak by position: i = 1 prints the caption k[1]
        // beside omzet1b and btw1b.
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
        // teBetalen() chooses the caption only; the figure beside it is v5g in both cases.
        tekst(o, x, v.teBetalen() ? QStringLiteral("[5g] - Te betalen BTW") : QStringLiteral("[5g] - Terug te vragen BTW"));
        kolomB(getal(v.v5g));
        leeg();
        return;
    }
    // The recapitulation: a new page with the headings whenever the page is full.
    leeg();
    const int n = int(regels.size());
    // i counts from 1 so that the last row reaches 100 percent: with n = 3 the steps are 33, 67
    // and 100. Without rows the loop is skipped and nothing is divided by zero.
    for (int i = 1; i <= n; ++i) {
        const Regel& r = regels[std::size_t(i - 1)];
        if (p.IsPageFull(4)) {
            koptekst.nieuwBlad(p);
            leeg();
        }
        p.UpdatePercentage(int(std::lround(double(i) / n * 100)));
        // The band is drawn at the current height before the cells, so the text is printed over
        // it.
        p.DrawArcering(int(x), int(o.CurrentY), int(o.ScaleWidth() - x), i, int(o.TextHeight(QStringLiteral("X"))));
        const printing::Kolommen& k = koptekst.kolommen;
        k.cel(p, 0, r.reknr);
        k.cel(p, 1, r.omschrijving);
        k.cel(p, 2, r.soort);
        k.cel(p, 3, FormatBedrag(p.s, r.bedrag));
        p.NewLine();
    }
}

} // namespace tv::ledger
