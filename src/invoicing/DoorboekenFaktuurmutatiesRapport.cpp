#include "invoicing/DoorboekenFaktuurmutatiesRapport.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::invoicing {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The x of each column of the queue layout from the page's edge; every heading and value
// ends where "XXXXXXX" printed there would end. The account and article columns stand at 9500
// and 10150 instead of the layout's 9750 and 10500: in the report font the article column
// would end beyond the printable width of A4 (a quarter inch from the edge).
enum Kolom { KolRelnr, KolFaktnr, KolDatum, KolBedrag, KolNetto, KolHoog, KolLaag, KolNul, KolBtwHoog, KolBtwLaag,
             KolGrbrek, KolArtnr };
const int MutatieX[] = {0, 750, 1750, 2750, 3750, 4750, 5750, 6750, 7750, 8750, 9500, 10150};
const char* const MutatieKop[] = {"Relnr.",   "Faktnr.",  "Faktdatum", "Faktbedrag", "Nettobedrag", "Hoog tarief",
                                  "Laag tarief", "Nul tarief", "BTW-hoog", "BTW-laag",  "Grbrek.",     "Artnr."};

class Run {
public:
    Run(Session& s, PrintService& p, const FaktuurmutatiesRapport& r, int layout)
        : s_(s), p_(p), o_(p.PrintUitvoer()), r_(r), layout_(layout)
    {
        const int m = p.PrintMarge;
        std::vector<printing::Kolom> k;
        if (layout == 1) {
            for (int i = 0; i < 12; ++i)
                k.push_back({.x = MutatieX[i] - m, .kop = QString::fromUtf8(MutatieKop[i]), .uitlijning = Uitlijning::Rechts,
                             .sjabloon = QStringLiteral("XXXXXXX"), .kopAlsWaarde = true});
        } else {
            const int x[] = {m, 1000, 3750, 5500};
            for (std::size_t i = 0; i < 4; ++i)
                k.push_back({.x = x[i] - m, .kop = i < r.kolommen.size() ? r.kolommen[i].tekst : QString()});
        }
        kop_.titel = layout == 1 ? QStringLiteral("Factuurmutaties") : QStringLiteral("Journaalpost");
        kop_.verder = {{QStringLiteral("Dagboek"), r.kop[0]},
                       {QStringLiteral("Boekstuknummer"), r.kop[1]},
                       {QStringLiteral("Boekingsdatum"), r.kop[2]},
                       {QStringLiteral("Periode"), r.kop[3]}};
        kop_.kolommen = printing::Kolommen(std::move(k));
        kop_.totLijn = {LegeRegel, 0.5};
        kop_.naLijn = {0.5};
        kop_.koppenEindigenRegel = true;
        kop_.totTweedeLijn = {0.5};
        kop_.naTweedeLijn = {0.5};
    }

    void teken()
    {
        kop_.bovenaan(p_);
        if (layout_ == 1)
            mutaties();
        else
            journaalpost();
    }

private:
    // A new page once fewer than two text lines of room are left.
    void paginaControle()
    {
        if (o_.CurrentY + 2 * o_.TextHeight(QStringLiteral("X")) > p_.PaginaHoogte)
            kop_.nieuwBlad(p_);
    }

    void mutaties()
    {
        auto& d = s_.database();
        const std::int64_t totaal = tabellen::AantalFaktuurMutaties(d);
        auto q = d.query(QStringLiteral("SELECT relnr, Faktuurnr, Faktuurdatum, Faktuurbedrag, Nettobedrag, "
                                        "KortingBedragHoog, KortingBedragLaag, KortingBedragNul, BTWBedragHoog, "
                                        "BTWBedragLaag, GrootboekReknr, ArtikelNr FROM FaktuurMutaties "
                                        "ORDER BY Faktuurnr, rowid"));
        std::int64_t aantal = 0;
        int procent = -1;
        QString vorige;
        bool eerste = true;
        const auto& k = kop_.kolommen;
        while (q.next()) {
            const int nu = totaal > 0 ? int(aantal * 100 / totaal) : 0;
            if (nu != procent)
                p_.UpdatePercentage(procent = nu);
            ++aantal;
            const QString faktnr = q.value(1).toString().trimmed();
            if (!eerste && faktnr != vorige)
                p_.NewLine();
            eerste = false;
            vorige = faktnr;
            p_.DrawArcering(0, afronden(o_.CurrentY), o_.ScaleWidth(), int(aantal), afronden(o_.TextHeight()));
            const QString reknr = q.value(10).toString();
            const bool metRekening = NumeriekeWaarde(reknr.trimmed()) != 0;
            k.cel(p_, KolRelnr, q.value(0).toString().trimmed());
            k.cel(p_, KolFaktnr, faktnr);
            k.cel(p_, KolDatum, FormatDatum(q.value(2).toString()));
            for (int c = 3; c <= 9; ++c)
                k.cel(p_, std::size_t(c), FormatBedrag(s_, q.currency(c)), !metRekening && c == 9);
            if (metRekening) {
                k.cel(p_, KolGrbrek, reknr);
                k.cel(p_, KolArtnr, q.value(11).toString(), true);
            }
            paginaControle();
        }
        const int m = p_.PrintMarge;
        o_.Print(QString(), true);
        o_.CurrentX = m;
        o_.Print(QStringLiteral("Aantal posten"), false);
        o_.CurrentX = m + 1700;
        o_.Print(QStringLiteral(":"), false);
        o_.CurrentX = m + 1950;
        o_.Print(QString::number(aantal), true);
    }

    void journaalpost()
    {
        const int m = p_.PrintMarge;
        int n = 0;
        for (const auto& regel : r_.regels) {
            ++n;
            p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, n, afronden(o_.TextHeight()));
            const double y = o_.CurrentY;
            o_.CurrentX = m;
            o_.Print(regel[0], false);
            double x = r_.kolommen.empty() ? 0 : r_.kolommen[0].breedte;
            for (std::size_t c = 1; c < r_.kolommen.size() && c < 4; ++c) {
                const auto& kol = r_.kolommen[c];
                double cx = x;
                if (kol.rechts)
                    cx += o_.TextWidth(kol.tekst) - o_.TextWidth(regel[c]);
                o_.CurrentX = cx;
                o_.CurrentY = y;
                o_.Print(regel[c], false);
                x += kol.breedte;
            }
            o_.CurrentY = y;
            p_.NewLine();
            paginaControle();
        }
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const FaktuurmutatiesRapport& r_;
    int layout_;
    printing::Rapportkop kop_;
};

} // namespace

void FaktuurmutatiesRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    SetBusyPointer();
    p.UpdatePercentage(0);
    Run(s_, p, *this, iMethod == 2 ? 2 : 1).teken();
    p.UpdatePercentage(100);
    SetDefaultPointer();
}

} // namespace tv::invoicing
