// "interpayoverzicht": the Interpay list printed in landscape, every line with its fourteen
// columns under a heading block with the journal and the booking fields, the unmatched lines'
// numbers marked, and closed by the debit total, the credit total and the net mutation. It
// draws from a snapshot of the list and the fields taken when printing starts.
#pragma once

#include "banking/Interpaylijst.h"
#include "printing/Report.h"

#include <array>
#include <vector>

namespace tv::banking {

class InterpayRapport : public printing::Report {
public:
    QString reportKey() const override { return QStringLiteral("interpayoverzicht"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht interpay mutaties (Landscape)")}; }
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The snapshot: the list's lines and column captions, and the fields "Bankrekening:",
    // its description, "Boekingsperiode:", "Boekingsdatum:" and "Boekstuknr.:" (index 1 to 5).
    std::vector<Gmuregel> regels;
    QStringList koppen;
    std::array<QString, 6> velden;

    // The totals of the last run.
    Currency somD, somC;
};

} // namespace tv::banking
