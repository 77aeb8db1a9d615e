/*
 * Draws a report of unbalanced documents as a table, one shaded line for each. Afdrukken makes a
 * Run for a single print; its constructor reads the journal descriptions, after which teken puts
 * the heading on the page and walks FoutRegels in the order the check left them, with regel
 * filling the cells. Figures come from the check's result, which is held by reference and must
 * outlive the print.
 */
#include "reports/JournaalpostControleRapport.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/tabellen/Dagboeken.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The heading block and its columns, x from the left print position; the amounts end where
// their heads end.
enum Kolom { KolStuk, KolDagboek, KolOmschrijving, KolDatum, KolDebet, KolCredit, KolVerschil };
// The columns stand in the order of the Kolom enum, because cel uses the enum value as index. A
// column added here needs its enum value at the same place.
const printing::Rapportkop& Kop()
{
    static const printing::Rapportkop kop{
        .titel = QStringLiteral("Overzicht foutieve journaalposten"),
        .kolommen = {{.x = 0, .kop = QStringLiteral("Boekstuk")},
                     {.x = 850, .kop = QStringLiteral("Dagboek")},
                     {.x = 2000, .kop = QStringLiteral("Omschrijving")},
                     {.x = 4500, .kop = QStringLiteral("Boekdatum")},
                     {.x = 6000, .kop = QStringLiteral("Debet bedrag"), .uitlijning = Uitlijning::Rechts},
                     {.x = 7500, .kop = QStringLiteral("Credit bedrag"), .uitlijning = Uitlijning::Rechts},
                     {.x = 9000, .kop = QStringLiteral("Boekverschil"), .uitlijning = Uitlijning::Rechts}},
        .titelX = 1950,
        .totLijn = {1},
        .naLijn = {1},
        .totTweedeLijn = {},
        .naTweedeLijn = {1},
        .koppenEindigenRegel = true,
    };
    return kop;
}

class Run {
public:
    Run(Session& s, PrintService& p, const JournaalpostControleResultaat& res)
        : s_(s), p_(p), o_(p.PrintUitvoer()), res_(res)
    {
        for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s.database()))
            dagboeken_.insert(d.DagboekKode, d.Omschrijving.trimmed());
    }

    void teken()
    {
        const int m = p_.PrintMarge;
        Kop().bovenaan(p_);
        const std::size_t n = res_.FoutRegels.size();
        for (std::size_t i = 1; i <= n; ++i) {
            // The division is reached only with at least one row. Counting from 1 lets the last
            // row give 100; row 3 of 8 gives 37.5, cut to 37.
            p_.UpdatePercentage(int(double(i) / double(n) * 100));
            if (p_.IsPageFull(4))
                Kop().nieuwBlad(p_);
            // The shading goes down before the cells, so that it cannot cover their text.
            p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, int(i), 0);
            regel(res_.FoutRegels[i - 1]);
            p_.NewLine();
        }
    }

private:
    void cel(Kolom k, const QString& t) { Kop().kolommen.cel(p_, std::size_t(k), t); }

    void regel(const JournaalpostSom& f)
    {
        cel(KolStuk, f.BoekstukNr.trimmed().left(10));
        cel(KolDagboek, QString::number(f.DagboekKode));
        // A journal code without a journal row still prints its line, with "(n/a)" as description.
        cel(KolOmschrijving, dagboeken_.value(f.DagboekKode, QStringLiteral("(n/a)")));
        cel(KolDatum, FormatDatum(f.BoekingsDatum).left(12));
        cel(KolDebet, FormatBedrag(s_, f.debet));
        cel(KolCredit, FormatBedrag(s_, f.credit));
        // Debit minus credit: 100.00 against 120.00 prints as a negative difference of 20.00.
        cel(KolVerschil, FormatBedrag(s_, f.verschil()));
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const JournaalpostControleResultaat& res_;
    QHash<int, QString> dagboeken_;
};

} // namespace

void JournaalpostControleRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run(s_, p, res_).teken();
}

} // namespace tv::reports
