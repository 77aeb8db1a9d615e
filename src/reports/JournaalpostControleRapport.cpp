#include "reports/JournaalpostControleRapport.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Session.h"
#include "ledger/DagboekTabel.h"
#include "printing/PrintService.h"

#include <QtCore/QHash>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The columns, x from the left print position; the amounts end where their heads end.
struct Kolom {
    int x;
    const char* kop;
    bool rechts;
};
constexpr std::array<Kolom, 7> Kolommen{{
    {0, "Boekstuk", false},
    {850, "Dagboek", false},
    {2000, "Omschrijving", false},
    {4500, "Boekdatum", false},
    {6000, "Debet bedrag", true},
    {7500, "Credit bedrag", true},
    {9000, "Boekverschil", true},
}};

class Run {
public:
    Run(Session& s, PrintService& p, const JournaalpostControleResultaat& res)
        : s_(s), p_(p), o_(p.PrintUitvoer()), res_(res)
    {
        for (const ledger::DagboekRij& d : ledger::LeesDagboeken(s.database()))
            dagboeken_.insert(d.DagboekKode, d.Omschrijving.trimmed());
    }

    void teken()
    {
        const int m = p_.PrintMarge;
        p_.PrintPageHeader();
        kop();
        const std::size_t n = res_.FoutRegels.size();
        for (std::size_t i = 1; i <= n; ++i) {
            p_.UpdatePercentage(int(double(i) / double(n) * 100));
            if (p_.IsPageFull(4)) {
                o_.NewPage();
                o_.CurrentX = p_.PrintLinks;
                o_.CurrentY = p_.PrintBoven;
                p_.PrintPageHeader();
                kop();
            }
            p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, int(i), 0);
            regel(res_.FoutRegels[i - 1]);
            p_.NewLine();
        }
    }

private:
    void op(int x, const QString& t, bool eindeRegel = false)
    {
        o_.CurrentX = p_.PrintMarge + x;
        o_.Print(t, eindeRegel);
    }
    void bedrag(const Kolom& k, Currency c)
    {
        const QString t = FormatBedrag(s_, c);
        o_.CurrentX = p_.PrintMarge + k.x + p_.GetRightAlignOffset(t, QString::fromUtf8(k.kop), false);
        o_.Print(t, false);
    }

    void kop()
    {
        op(0, QStringLiteral("Overzicht"));
        op(1700, QStringLiteral(":"));
        op(1950, QStringLiteral("Overzicht foutieve journaalposten"), true);
        p_.NewLine();
        p_.DrawHorizontalLine();
        p_.NewLine();
        for (std::size_t k = 0; k < Kolommen.size(); ++k)
            op(Kolommen[k].x, QString::fromUtf8(Kolommen[k].kop), k + 1 == Kolommen.size());
        p_.DrawHorizontalLine();
        p_.NewLine();
    }

    void regel(const JournaalpostSom& f)
    {
        op(Kolommen[0].x, f.BoekstukNr.trimmed().left(10));
        op(Kolommen[1].x, QString::number(f.DagboekKode));
        op(Kolommen[2].x, dagboeken_.value(f.DagboekKode, QStringLiteral("(n/a)")));
        op(Kolommen[3].x, FormatDatum(f.BoekingsDatum).left(12));
        bedrag(Kolommen[4], f.debet);
        bedrag(Kolommen[5], f.credit);
        bedrag(Kolommen[6], f.verschil());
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
