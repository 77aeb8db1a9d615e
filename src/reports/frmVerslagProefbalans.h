// "Proefbalans": the trial balance of the whole administration ("integraal") or of chosen
// cost centres, with optional subtotals, the column totals and the balance check; a line
// opens the account's details, the list prints (portrait or landscape) and exports to a
// semicolon-separated file.
#pragma once

#include "reports/Balansscherm.h"
#include "reports/VerslagProefbalans.h"

#include <memory>

namespace tv::reports {

using common::Session;

class VerslagProefbalansRapport;

class frmVerslagProefbalans : public Balansscherm {
    Q_OBJECT
public:
    frmVerslagProefbalans(Session& s, QWidget* parent = nullptr);
    ~frmVerslagProefbalans() override;

    QTableView* lvwProefbalans() const { return lijst_; }
    QLabel* label10() const { return label10_; }
    int SubtotaalNiveau() const { return SubtotaalNiveau_; }
    VerslagProefbalansRapport& rapport() const { return *rapport_; }

private:
    void cmdExecute_Click() override;
    void cmdPrinten_Click() override;
    void cmdExporteren_Click() override;
    void chkSubtotalen_Click(bool aan) override;
    void OKLabel_Click(int i);
    ProefbalansSelectie selectie() const;

    int SubtotaalNiveau_ = 0;
    QLabel* label10_ = nullptr;
    std::unique_ptr<VerslagProefbalansRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmVerslagProefbalans(Session& s, QWidget* parent);

} // namespace tv::reports
