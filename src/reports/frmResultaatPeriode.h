// "Resultaat per boekingsperiode": the costs, revenues, difference and cumulative result per
// booking period of the balance accounts, computed once per opening, and its print.
#pragma once

#include "common/Foutafhandeling.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <memory>

class QPushButton;
class QTableView;

namespace tv::common { class RapportLijstModel; class Session; }

namespace tv::reports {

using common::Session;

class ResultaatPeriodeRapport;

class frmResultaatPeriode : public QDialog {
    Q_OBJECT
public:
    frmResultaatPeriode(Session& s, QWidget* parent = nullptr);
    ~frmResultaatPeriode() override;

    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QTableView* lvwAlgemeen() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    ResultaatPeriodeRapport& rapport() const { return *rapport_; }

private:
    void Form_Load();
    void cmdExecute_Click();

    Session& s_;
    // handel is built from s_, so s_ must stay declared above it: members are initialised in the
    // order of their declaration, not in that of a constructor's list.
    common::Handelaar handel{s_, this, QStringLiteral("ResultaatPeriode")};
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    // The report type is just forward declared here. unique_ptr needs the complete type to delete
    // it, which is why the destructor is declared but not defined in this header; an implicit one
    // would not compile for a user that knows no more than this declaration.
    std::unique_ptr<ResultaatPeriodeRapport> rapport_;
};

void OpenFrmResultaatPeriode(Session& s, QWidget* parent);

} // namespace tv::reports
