// "Overzicht openstaande posten": the print of the open-items dialog, the rows in the order
// the list shows them under a heading block with the relation's data, and the relation's
// balance (as the dialog's "Saldo:" box shows it) as the grand total.
#pragma once

#include "printing/Report.h"

#include <QtCore/QString>

namespace tv::common { class RapportLijstModel; }

namespace tv::relations {

using common::Session;

// What the heading block prints: the dialog's boxes as shown.
struct OpenstaandePostenKop {
    QString relnr, saldo, limiet, naam, kontakt, adres, woonplaats, telnr, faxnr;
    bool actueel = true;
};

class OpenstaandePostenRapport : public printing::Report {
public:
    OpenstaandePostenRapport(Session& s, const common::RapportLijstModel& lijst) : s_(s), lijst_(lijst) {}

    QString reportKey() const override { return QStringLiteral("openstaandeposten"); }
    QStringList layouts() const override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // Set by the dialog before each print request.
    OpenstaandePostenKop kop;

private:
    Session& s_;
    const common::RapportLijstModel& lijst_;
};

} // namespace tv::relations
