// "Saldibalans": the balance list of the whole administration ("integraal") or of ticked cost
// centres, over the book year or a range of booking periods, with optional subtotals, the
// column totals and the three balance checks; a row opens the account's details, the list
// prints (portrait, or landscape with the budget realisation) and exports to a
// semicolon-separated file.
#pragma once

#include "reports/Balansscherm.h"
#include "reports/VerslagSaldibalans.h"

#include <memory>

namespace tv::reports {

using common::Session;

class VerslagSaldibalansRapport;

class frmVerslagSaldibalans : public Balansscherm {
    Q_OBJECT
public:
    frmVerslagSaldibalans(Session& s, QWidget* parent = nullptr);
    ~frmVerslagSaldibalans() override;

    // True when a ticked entry of the cost-centre list carries the code.
    bool IsKostenplaatsSelected(int code) const;

    QCheckBox* usercheck(int = 0) const { return periodeSelectie_; }
    QTableView* lvwSaldibalans() const { return lijst_; }
    int SubtotaalNiveau() const { return SubtotaalNiveau_; }
    VerslagSaldibalansRapport& rapport() const { return *rapport_; }

private:
    void cmdExecute_Click() override;
    void cmdExporteren_Click() override;
    void chkSubtotalen_Click(bool aan) override;
    void Usercheck_Click(bool aan);
    void vanafVerlaten();
    void tmVerlaten();
    SaldibalansSelectie selectie() const;

    int SubtotaalNiveau_ = 0;
    QCheckBox* periodeSelectie_ = nullptr;
    std::unique_ptr<VerslagSaldibalansRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmVerslagSaldibalans(Session& s, QWidget* parent);

} // namespace tv::reports
