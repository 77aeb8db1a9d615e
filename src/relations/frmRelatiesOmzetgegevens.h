// frmRelatiesOmzetgegevens: what the debtor on the relation screen bought, per article group,
// this fiscal year beside the last, from the invoice history; "&Afdrukken" prints the list as
// it stands. The relation comes in DialoogVelden as the relation screen shows it.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "relations/RelatiesOmzet.h"

#include <QtWidgets/QDialog>
#include <memory>

namespace tv::relations {

class RelatiesOmzetRapport;

void OpenFrmRelatiesOmzetgegevens(Session& s, QWidget* parent);

class frmRelatiesOmzetgegevens : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatiesOmzetgegevens(Session& s, QWidget* parent = nullptr);
    ~frmRelatiesOmzetgegevens() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    RelatiesOmzetRapport& rapport() const { return *rapport_; }
    common::RapportLijstModel* lijst() const { return model_; }
    // The figures of the last computation.
    const OmzetUitkomst& uitkomst() const { return uitkomst_; }

    QLabel *Label11 = nullptr, *Label16 = nullptr;
    QTableView* lvwOmzet = nullptr;
    QPushButton *cmdExecute = nullptr, *cmdPrinten = nullptr, *cmdClose = nullptr;

private:
    void Form_Load();
    void cmdExecute_Click();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("RelatiesOmzetgegevens")};
    common::RapportLijstModel* model_ = nullptr;
    std::unique_ptr<RelatiesOmzetRapport> rapport_;
    OmzetUitkomst uitkomst_;
};

} // namespace tv::relations
