// "telebankoverzicht": the read statement printed in landscape as all its lines, the matched
// lines or the lines still to sort out, under a heading block with the journal and the booking
// fields, and closed by the debit total, the credit total and the net mutation of the printed
// lines. It draws from a snapshot of the list and the fields taken when printing starts.
#pragma once

#include "banking/Afschriftregel.h"
#include "printing/Rapportkop.h"
#include "printing/Report.h"

#include <array>
#include <vector>

namespace tv::banking {

class TelebankRapport : public printing::Report {
public:
    QString reportKey() const override { return QStringLiteral("telebankoverzicht"); }
    QStringList layouts() const override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The snapshot: the list's lines and column captions, whether the lines were matched, and
    // the fields "Bankrekening:", "Omschrijving:", "Boekingsperiode:", "Boekingsdatum:" and
    // "Boekstuknr." (index 1 to 5).
    std::vector<Afschriftregel> regels;
    bool gekoppeld = false;
    QStringList koppen;
    std::array<QString, 6> velden;

    // The totals of the last run, of the printed lines only.
    Currency somD, somC;
};

// The heading block of the statement report and of the Interpay report: "Overzicht" with the
// list's name and whether it is matched, the journal with its bank account and the booking
// fields from the snapshot's fields, over the columns.
printing::Rapportkop BankRapportkop(const QString& lijst, bool gekoppeld, const std::array<QString, 6>& velden,
                                    printing::Kolommen kolommen);

} // namespace tv::banking
