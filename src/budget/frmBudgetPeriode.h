// "Budget/mutatie periode vergelijking": per ledger account the budget against the posted
// amounts of one period and of the periods up to it, for balance accounts, profit-and-loss
// accounts or both, over every cost centre ("integraal") or over the ticked ones. One run per
// opening: the run locks the selection, so the print always describes the rows it shows.
#pragma once

#include "budget/BudgetPeriodeRapport.h"
#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

namespace tv::reports { class BalansSelectie; }

namespace tv::budget {

using common::Session;

// The cost-centre list of both budget report screens: "integraal" (0), then the cost centres
// in use among records 1 to `aantal` of the code list, each ticked by a click or Space,
// "integraal" never beside a cost centre. A list that cannot be read gives its message once
// and holds "integraal" alone; a missing list is not made.
void FillListbox(Session& s, reports::BalansSelectie& lijst, QWidget* scherm, const QString& bestand, int aantal);

class frmBudgetPeriode : public QDialog {
    Q_OBJECT
public:
    explicit frmBudgetPeriode(Session& s, QWidget* parent = nullptr);

    QLineEdit* Usertext0 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    reports::BalansSelectie* listKostenplaats = nullptr;
    QTableView* lvwBudget = nullptr;
    common::RapportLijstModel* budget = nullptr;
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdPrinten = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdExecute_Click();
    void cmdPrinten_Click();
    // What the print shows now.
    BudgetPeriodeAfdruk afdruk() const;

private:
    void DisableSelectie();

    Session& s_;
    common::Handelaar handel_{s_, this, QStringLiteral("Budget/mutatie periode vergelijking")};
    BudgetPeriodeAfdruk afdruk_;
    BudgetPeriodeRapport rapport_{afdruk_};
};

void OpenFrmBudgetPeriode(Session& s, QWidget* parent);

} // namespace tv::budget
