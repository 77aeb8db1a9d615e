// The status report of the sub-administration check: "Overzicht geconstateerde
// saldoverschillen tussen saldo relaties en openstaande posten.", one line per relation whose
// balance differs, with the stored balance, the balance of its open items and the difference.
#pragma once

#include "printing/Report.h"
#include "relations/RelatiesControleSubadm.h"

namespace tv::relations {

using printing::PrintService;

class RelatiesControleSubadmRapport : public printing::Report {
public:
    RelatiesControleSubadmRapport(Session& s, const std::vector<SaldoVerschil>& verschillen)
        : s_(s), verschillen_(verschillen) {}

    QString reportKey() const override { return QStringLiteral("controlesubadm"); }
    QStringList layouts() const override { return {QStringLiteral("Statusrapport subadministratie")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // Where the amount columns end (twips from the page's edge).
    static constexpr int KolomBreedte = 1335;
    static constexpr int FoutSaldoX = 3850, WerkelijkSaldoX = 5500, VerschilX = 8000;

private:
    void kop(PrintService& p) const;
    Session& s_;
    const std::vector<SaldoVerschil>& verschillen_;
};

} // namespace tv::relations
