// "Reorganiseren van budgetgegevens": the budget years present in a list, and one of four
// runs on the table: last year's budgets taken over into the current fiscal year, or the
// budgets of the chosen year, of the year before it, or of every year removed. A run that
// loses budgets asks first, naming what goes ("Nee" its default, and "Nee" leaves the screen as
// it was); a run that went through says what it did. One run per opening of the screen.
#pragma once

#include "budget/BudgetOverzet.h"
#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::budget {

using common::Session;

class frmBudgetOverzet : public QDialog {
    Q_OBJECT
public:
    explicit frmBudgetOverzet(Session& s, QWidget* parent = nullptr);

    QTableView* lvwBudgetJaren = nullptr;
    common::RapportLijstModel* jaren = nullptr;
    QLineEdit* Usertext0 = nullptr;
    std::array<QRadioButton*, 4> BudgetOption{};
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdClose = nullptr;

    void FillBudgetJaren();
    void lvwBudgetJaren_Click();
    void BudgetOption_Click(int index);
    void cmdExecute_Click();

private:
    // The chosen option, -1 for none.
    int gekozen() const;
    // The year selected in the list, empty for none.
    QString gekozenJaar() const;

    Session& s_;
    common::Handelaar handel_{s_, this, QStringLiteral("Reorganiseren budgetgegevens")};
    QButtonGroup* opties_ = nullptr;
    bool hoogsteGekozen_ = false; // options 0 and 2 stay disabled until the screen closes
};

void OpenFrmBudgetOverzet(Session& s, QWidget* parent);

} // namespace tv::budget
