#include "invoicing/FaktuurHistorieRapport.h"

#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "invoicing/FaktuurSommen.h"
#include "invoicing/FaktuurSpecificatieRapport.h"
#include "invoicing/FaktuurPagina.h"
#include "platform/db/Transaction.h"
#include "printing/PageCanvas.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <cmath>

namespace tv::invoicing {

using namespace tv::common;
using printing::PageCanvas;
using printing::PrintService;

QString HistorieRapportTitel(const QString& volgordeTekst, const QString& soortTekst)
{
    return QStringLiteral("Overzicht faktuurhistorie - (") + volgordeTekst.toLower() + QStringLiteral(" -  ") +
           soortTekst.toLower() + QStringLiteral(")");
}

QStringList FaktuurHistorieRapport::layouts() const
{
    return {QStringLiteral("Factuurhistorie ") + (soortTekst ? soortTekst() : QString())};
}

void FaktuurHistorieRapport::Afdrukken(PrintService& p, int, int, bool)
{
    lijst_.leeg();
    const int k = soort ? soort() : -1;
    if (k == SoortKopie) {
        if (kopieen)
            kopieen(p);
        return;
    }
    if (vul)
        vul();
    PrintHistorieLijst(p, lijst_, k, volgorde ? volgorde() : 0,
                       HistorieRapportTitel(volgordeTekst ? volgordeTekst() : QString(), soortTekst ? soortTekst() : QString()));
}

void PrintHistorieLijst(PrintService& p, const RapportLijstModel& lijst, int soort, int volgorde, const QString& titel)
{
    PageCanvas& o = p.PrintUitvoer();
    const int M = p.PrintMarge;
    const bool uitgebreid = soort == SoortUitgebreid;
    // The title of list column n (1 the first).
    auto kop = [&](int n) {
        const auto& k = lijst.kolommen();
        return std::size_t(n - 1) < k.size() ? k[std::size_t(n - 1)].kop : QString();
    };
    auto op = [&](int x, const QString& t) {
        o.CurrentX = M + x;
        o.Print(t, false);
    };
    auto rechtsOp = [&](int x, const QString& t, const QString& sjabloon) {
        o.CurrentX = M + x + p.GetRightAlignOffset(t, sjabloon, false);
        o.Print(t, false);
    };
    auto arcering = [&](int x, std::int64_t rij) {
        p.DrawArcering(M + x, int(std::lround(o.CurrentY)), o.ScaleWidth() - M, int(rij), 0);
    };
    static constexpr int Compact[] = {0, 750, 1620, 2550, 3240, 6300, 7050, 7905, 8490, 9315, 10140};
    static constexpr int Waarden[] = {6300, 7100, 7900, 8500, 9300, 10100};
    auto waardeKoppen = [&] {
        for (int i = 0; i < 6; ++i)
            op(Waarden[i], kop(9 + i));
    };

    const printing::Rapportkop titelblok{.titel = titel, .naLijn = {1}};
    auto koppen = [&] {
        titelblok.titelblok(p);
        if (!uitgebreid) {
            for (int i = 0; i < 11; ++i)
                op(Compact[i], kop(i + 1));
        } else if (volgorde == OpRelatienummer) {
            op(0, kop(1));
            op(2550, kop(5));
            op(3200, kop(6));
            p.NewLine();
            op(0, QStringLiteral("NAW"));
            op(2550, kop(7));
            op(3200, kop(8));
            waardeKoppen();
        } else if (volgorde == OpFactuurnummer) {
            op(0, kop(5));
            p.NewLine();
            op(0, kop(1));
            op(1200, kop(6));
            op(2550, kop(7));
            op(3200, kop(8));
            waardeKoppen();
        } else if (volgorde == OpArtikelnummer) {
            op(0, kop(7));
            p.NewLine();
            op(0, kop(8));
            op(3000, QStringLiteral("NAW"));
            op(4400, kop(5));
            op(5200, kop(6));
            waardeKoppen();
        } else {
            const int x[] = {0, 750, 3060, 5255, 9300, 10100};
            for (int i = 0; i < 6; ++i)
                op(x[i], kop(i + 1));
            o.Print(QString(), true);
            op(0, kop(7));
            op(750, kop(8));
            waardeKoppen();
        }
        p.NewLine();
        p.NewLine(0.5);
        p.DrawHorizontalLine();
        p.NewLine(0.5);
    };

    p.PrintPageHeader();
    koppen();

    const QString Geen = QStringLiteral("-1");
    QString relatieSleutel = Geen, faktuurSleutel = Geen, artikelSleutel = Geen;
    double blokBoven = 0, blokOnder = 0;
    std::int64_t regelsInFaktuur = 0;
    bool nieuweBlad = false;
    const std::int64_t aantal = lijst.aantal();
    for (std::int64_t teller = 1; teller <= aantal; ++teller) {
        p.UpdatePercentage(int(std::lround(double(teller) / double(aantal) * 100.0 / 2.0 + 50.0)));
        const int r = int(teller - 1);
        auto cel = [&](int k) { return lijst.tekst(r, k); };
        if (!uitgebreid) {
            arcering(0, teller);
            op(0, cel(0));
            for (int k = 1; k <= 10; ++k) {
                if (lijst.kolommen()[std::size_t(k)].rechts)
                    rechtsOp(Compact[k], cel(k), kop(k + 1));
                else
                    op(Compact[k], cel(k));
            }
        } else {
            if (nieuweBlad) {
                relatieSleutel = faktuurSleutel = artikelSleutel = Geen;
                blokOnder = 0;
                nieuweBlad = false;
            }
            // The values of a detail line from the price on; the price not on a free line.
            auto waarden = [&](bool prijs) {
                if (prijs)
                    rechtsOp(6300, cel(8).trimmed(), kop(9));
                const int x[] = {6900, 7700, 8300, 9100, 9900};
                for (int i = 0; i < 5; ++i)
                    rechtsOp(x[i], cel(9 + i).trimmed(), kop(10 + i));
            };
            auto detail = [&] {
                const QString artnr = cel(6).trimmed();
                const bool vrij = artnr == u"vrij";
                if (!vrij)
                    rechtsOp(2550, artnr, kop(5));
                op(3200, cel(7));
                waarden(!vrij);
            };
            // A new group starts under the previous block, one empty line after it on a page.
            auto openGroep = [&](const QString& sleutel) {
                if (o.CurrentY < blokOnder)
                    o.CurrentY = blokOnder;
                if (sleutel != Geen)
                    p.NewLine();
                blokBoven = o.CurrentY;
            };
            auto blokRegel = [&](int x, const QString& t) {
                op(x, t);
                p.NewLine();
            };
            if (volgorde >= OpArtikelgroep) {
                arcering(0, teller);
                const int x[] = {0, 750, 3060, 5255, 9300, 10100};
                for (int i = 0; i < 6; ++i)
                    op(x[i], cel(i));
                p.NewLine();
                op(0, cel(6));
                op(750, cel(7));
                for (int i = 0; i < 6; ++i)
                    rechtsOp(Waarden[i], cel(8 + i), kop(9 + i));
            } else if (volgorde == OpRelatienummer) {
                if (cel(0) != relatieSleutel) {
                    openGroep(relatieSleutel);
                    for (int k = 0; k < 4; ++k)
                        blokRegel(0, cel(k));
                    blokOnder = o.CurrentY;
                    o.CurrentY = blokBoven;
                    relatieSleutel = cel(0);
                    faktuurSleutel = Geen;
                }
                if (cel(4) != faktuurSleutel) {
                    if (faktuurSleutel != Geen)
                        p.NewLine();
                    rechtsOp(2550, cel(4).trimmed(), kop(5));
                    op(3200, cel(5));
                    p.NewLine();
                    faktuurSleutel = cel(4);
                    regelsInFaktuur = 1;
                } else {
                    arcering(2550, ++regelsInFaktuur);
                }
                detail();
            } else if (volgorde == OpFactuurnummer) {
                if (cel(4) != faktuurSleutel) {
                    openGroep(faktuurSleutel);
                    op(0, cel(4).trimmed());
                    op(1200, cel(5));
                    p.NewLine();
                    for (int k = 0; k < 4; ++k)
                        blokRegel(0, cel(k));
                    blokOnder = o.CurrentY;
                    o.CurrentY = blokBoven;
                    faktuurSleutel = cel(4);
                    regelsInFaktuur = 1;
                } else {
                    arcering(2550, ++regelsInFaktuur);
                }
                detail();
            } else {
                if (cel(6) != artikelSleutel) {
                    openGroep(artikelSleutel);
                    blokRegel(0, cel(6).trimmed());
                    blokRegel(0, cel(7));
                    o.CurrentY = blokBoven;
                    artikelSleutel = cel(6);
                } else {
                    if (o.CurrentY < blokOnder)
                        o.CurrentY = blokOnder;
                    p.NewLine();
                    p.NewLine();
                }
                const double top = o.CurrentY;
                for (int k = 0; k < 3; ++k)
                    blokRegel(3000, cel(k));
                op(3000, cel(3));
                blokOnder = o.CurrentY;
                o.CurrentY = top;
                op(4400, cel(4).trimmed());
                op(5200, cel(5));
                p.NewLine();
                waarden(true);
            }
        }
        p.NewLine();
        if (p.IsPageFull(5)) {
            o.NewPage();
            o.CurrentX = p.PrintLinks;
            o.CurrentY = p.PrintBoven;
            nieuweBlad = true;
            p.PrintPageHeader();
            koppen();
        }
    }
}

std::optional<QString> KopieSelectieMelding(Session& s, const HistorieSelectie& sel)
{
    bool vanGeheel = false, tmGeheel = false;
    const std::int64_t van = sel.van.trimmed().toLongLong(&vanGeheel);
    const std::int64_t tm = sel.tm.trimmed().toLongLong(&tmGeheel);
    if (!sel.bereik || !vanGeheel || !tmGeheel)
        return QStringLiteral("Vul bij \"Selectie vanaf:\" de factuurnummers in waarvan u een kopie wilt afdrukken.");
    if (LeesFaktuurRegelsVanTot(s.database(), van, tm).empty())
        return QStringLiteral("Er zijn geen facturen gevonden met een factuurnummer van %1 t/m %2.")
            .arg(sel.van.trimmed(), sel.tm.trimmed());
    return std::nullopt;
}

void PrintKopieFakturen(PrintService& p, Session& s, const HistorieSelectie& sel, const BtwTabel& btw, bool btwOptie)
{
    bool vanGeheel = false, tmGeheel = false;
    const std::int64_t van = sel.van.trimmed().toLongLong(&vanGeheel);
    const std::int64_t tm = sel.tm.trimmed().toLongLong(&tmGeheel);
    if (!sel.bereik || !vanGeheel || !tmGeheel)
        return;
    const db::ReadTransaction lezen(s.database());
    const std::vector<FaktuurHistorieRegel> regels = LeesFaktuurRegelsVanTot(s.database(), van, tm);
    PageCanvas& o = p.PrintUitvoer();
    std::size_t i = 0;
    while (i < regels.size()) {
        // The lines of one invoice follow each other in the number's order.
        std::size_t j = i;
        while (j < regels.size() && regels[j].Faktuurnr == regels[i].Faktuurnr)
            ++j;
        const std::vector<FaktuurHistorieRegel> faktuur(regels.begin() + std::ptrdiff_t(i), regels.begin() + std::ptrdiff_t(j));
        if (i > 0)
            FaktuurNieuwePagina(o);
        PrintKopieFaktuurPaginas(o, MaakHistorieKopie(s, faktuur, btw, btwOptie));
        p.UpdatePercentage(int(std::lround(double(j) / double(regels.size()) * 100.0)));
        i = j;
    }
}

} // namespace tv::invoicing
