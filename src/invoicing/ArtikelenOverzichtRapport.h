// The printed article overviews of the selection screen: the article list, the price list and
// the turnover list, one or two lines per article under the heading block, in the chosen order,
// over the articles that pass the range and the group. One layout; every call draws one
// document whatever the copies.
#pragma once

#include "invoicing/ArtikelenOverzicht.h"
#include "printing/Report.h"

#include <functional>

namespace tv::invoicing {

class ArtikelenOverzichtRapport : public printing::Report {
public:
    // `selectie` reads the choices from the selection screen's controls when asked.
    ArtikelenOverzichtRapport(Session& s, std::function<OverzichtSelectie()> selectie)
        : s_(s), selectie_(std::move(selectie))
    {
    }
    QString reportKey() const override { return ArtikelOverzichtSleutel; }
    QStringList layouts() const override { return {OverzichtLayout(selectie_())}; }
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    std::function<OverzichtSelectie()> selectie_;
};

} // namespace tv::invoicing
