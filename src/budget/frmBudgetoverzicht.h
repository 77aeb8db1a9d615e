// "Budgetoverzicht": a budget year and the cost centres, and the overview of that year
// printed in one of two layouts through the print dialog. The year field takes a year from
// 2000 to 2999; after a refused year it shows the current year again while the print keeps
// the year last accepted.
#pragma once

#include "budget/BudgetoverzichtRapport.h"
#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>

namespace tv::reports { class BalansSelectie; }

namespace tv::budget {

using common::Session;

class frmBudgetoverzicht : public QDialog {
    Q_OBJECT
public:
    explicit frmBudgetoverzicht(Session& s, QWidget* parent = nullptr);

    QLineEdit* Usertext0 = nullptr;
    reports::BalansSelectie* listKostenplaats = nullptr;
    QPushButton* cmdPrinten = nullptr;
    QPushButton* cmdClose = nullptr;

    // The year the print reports.
    int BudgetJaarKeuze = 0;

    std::optional<common::Weigering> Usertext_Validate();
    void listKostenplaats_Click();
    void cmdPrinten_Click();

private:
    void DisableSelectie();

    Session& s_;
    common::Handelaar handel_{s_, this, QStringLiteral("Budgetoverzicht")};
    BudgetoverzichtKeuze keuze_;
    BudgetoverzichtRapport rapport_{s_, keuze_};
};

void OpenFrmBudgetoverzicht(Session& s, QWidget* parent);

} // namespace tv::budget
