// The print run of the relation report: the eleven layouts of "Overzicht relatiegegevens"
// (the general, balance, ageing and turnover lists with their closing lines, the statistics
// page, address labels, the three master cards and the acceptgiros) over the relations the
// selection screen chose.
#pragma once

#include "printing/Report.h"
#include "relations/RelatiesOverzicht.h"

#include <QtCore/QDate>
#include <memory>

namespace tv::common { class CodeOmschrijvingen; }

namespace tv::relations {

using printing::PrintService;

class RelatiesOverzichtRapport : public printing::Report {
public:
    explicit RelatiesOverzichtRapport(Session& s);
    ~RelatiesOverzichtRapport() override;

    QString reportKey() const override { return QStringLiteral("relatieoverzicht"); }
    QStringList layouts() const override { return OverzichtLayouts(selectie.soort); }
    bool prepare(PrintService& p, int iMethod, bool blnPrintPreview, QWidget* parent) override;
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The selection the screen holds when it prints.
    OverzichtSelectie selectie;

    // The state of the last run, for tests.
    std::int64_t RegelTeller = 0;
    std::int64_t RelatiesInOverzicht = 0;
    Currency TotaalSaldobedrag;
    std::int64_t EtiketTeller = 0;
    std::int64_t AcceptgiroTeller = 0;
    TelStatistiek statistiek;

private:
    void PrintOverzichtKop(PrintService& p);
    void CheckPaginaEinde(PrintService& p);
    void nieuweBladzijde(PrintService& p);
    void lijstRegel(PrintService& p, const tabellen::RelatieRij& r);
    void ouderdomsRegels(PrintService& p, const tabellen::RelatieRij& r);
    void statistiekPagina(PrintService& p);
    void slotregels(PrintService& p);
    void PrintAcceptgiro(PrintService& p, const tabellen::RelatieRij& r, const tabellen::OpenstaandePostRij* post);
    void PrintRelatieStamkaart(PrintService& p, const tabellen::RelatieRij& r);
    void fakturenKop(PrintService& p);
    QString code(int bestand, int code) const;

    Session& s_;
    int layout_ = 0;
    QDate vandaag_;
    QString vorigJaar_;
    bool StamkaartGeprint = false;
    bool inFakturenlijst_ = false;
    int AcceptgiroPositie = 0;
    int AcceptgiroOffsetY = 0;
    int AcceptgiroOffsetX = 0;
    std::vector<std::unique_ptr<common::CodeOmschrijvingen>> codes_;
};

} // namespace tv::relations
