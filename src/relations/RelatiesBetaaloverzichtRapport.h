// "Historisch overzicht betalingen": one relation's payments of a year as its screen lists
// them, under a heading block with the relation's data on every page.
#pragma once

#include "printing/Report.h"

namespace tv::common { class RapportLijstModel; }

namespace tv::relations {

using common::Session;
using printing::PrintService;

class RelatiesBetaaloverzichtRapport : public printing::Report {
public:
    explicit RelatiesBetaaloverzichtRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("relatiebetaalhistorie"); }
    QStringList layouts() const override { return {QStringLiteral("Historisch overzicht betalingen")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // What the screen shows: its list, the year in effect and its relation fields.
    const common::RapportLijstModel* lijst = nullptr;
    int jaar = 0;
    QString relnr, soort, naam, adres, huisnr, postcode, woonplaats;

private:
    void kop(PrintService& p) const;
    Session& s_;
};

} // namespace tv::relations
