// The print of the ledger overview: ledger cards of all or only the booked accounts, one
// per page or one below the other (layouts 1 to 4), and the compressed list of the ledger
// mutations (layout 5), with the selection of the overview screen as it stands when the
// print runs.
#pragma once

#include "printing/Report.h"
#include "reports/OverzichtGrootboek.h"

#include <functional>

namespace tv::reports {

using common::Session;
using printing::PrintService;
using printing::Report;

class OverzichtGrootboekRapport : public Report {
public:
    OverzichtGrootboekRapport(Session& s, std::function<OverzichtSelectie()> selectie)
        : s_(s), selectie_(std::move(selectie))
    {
    }

    QString reportKey() const override { return QStringLiteral("grootboekoverzicht"); }
    QStringList layouts() const override { return OverzichtLayouts(); }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The walk of one card's mutations; tests put a literal walk of the whole table here.
    using KaartWalk = std::function<void(db::Database&, const KaartFeiten&, const QString& reknr, bool verdicht,
                                         const PeriodeFilter&, const KaartStapper&, const std::function<void()>& tussendoor)>;
    KaartWalk kaartStappen = [](db::Database& d, const KaartFeiten& feiten, const QString& reknr, bool verdicht,
                                const PeriodeFilter& f, const KaartStapper& stap, const std::function<void()>& tussendoor) {
        KaartStappen(d, feiten, reknr, verdicht, f, stap, tussendoor);
    };

    // The card of the current step has been printed (kept between runs, as the screen keeps it).
    bool KaartGedrukt = false;
    Currency TotaalDebet, TotaalCredit;

private:
    Session& s_;
    std::function<OverzichtSelectie()> selectie_;
};

} // namespace tv::reports
