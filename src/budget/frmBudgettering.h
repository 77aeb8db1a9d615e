// The two budget screens. "Invoeren van budgetgegevens" (frmBudgettering): per ledger account,
// cost centre and year the year's budget, its kind and its split over the twelve months,
// beside the account's actual balance and last year's budget. "Budgetgegevens inboeken"
// (frmBeginbalansBudget): the same entry on the opening-balance menu without the balance and
// the previous-year block, whose save moves the row shown to the key the fields form.
// One screen class does both; the two forms differ only in their mode.
#pragma once

#include "budget/Budgettering.h"
#include "budget/BudgetteringRapport.h"
#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>
#include <map>
#include <optional>

namespace tv::budget {

class BudgetScherm : public QDialog {
    Q_OBJECT
public:
    enum class Soort {
        Invoer,     // frmBudgettering: with the actual balance and the previous-year block
        Beginbalans // frmBeginbalansBudget: seventeen fields; a save moves the row shown
    };
    BudgetScherm(Session& s, Soort soort, QWidget* parent = nullptr);
    ~BudgetScherm() override;

    Soort soort() const { return soort_; }
    QLineEdit* usertext(int i) const { return Usertext.at(i); }
    common::VergrendelCombo* usercombo(int i) const { return Usercombo.at(std::size_t(i)); }

    // The controls, by the names of the screen.
    QLineEdit* ZoekText = nullptr;
    QTableView* lvwAlgemeen = nullptr;
    common::RapportLijstModel* rekeningen = nullptr;
    std::map<int, QLineEdit*> Usertext;
    std::array<common::VergrendelCombo*, 3> Usercombo{};
    QLabel* DCLabel = nullptr;
    QToolButton* cmdRekeningschema = nullptr;
    QPushButton *cmdSave = nullptr, *cmdDelete = nullptr, *cmdAnnuleren = nullptr, *cmdPrinten = nullptr,
                *cmdClose = nullptr;

    // The screen state.
    bool NieuwBudget = false;
    QString BudgetSleutel;
    QString GekozenRekening;
    int VorigeSelectie = 0;
    bool SchermVullen = false;
    Currency VerdeeldTotaal;

    // The procedures of the screen.
    void FillRekeningList();
    void ZoekText_Change();
    void lvwAlgemeen_Click();
    void ShowBudgetRekening(const tabellen::RekeningRij& r);
    void ClearBudgetVelden();
    void Usercombo_Click(int index);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdAnnuleren_Click();
    void cmdRekeningschema_Click();
    void cmdPrinten_Click();
    void cmdClose_Click();
    void DisableBudgetScherm();

    BudgetgegevensRapport& rapport() { return rapport_; }

private:
    void bouw();
    void laden();
    std::optional<common::Weigering> rekeningVerlaten();
    std::optional<common::Weigering> totaalVerlaten();
    void binnen(QLineEdit* e, bool tab);
    void zet(int i, const QString& tekst);
    void invoer(int i, bool aan, bool wit);
    void combo(int i, bool aan, bool wit, bool kiezen);
    void leegNaOpslag(int tot);
    void toonLijst(const std::vector<tabellen::RekeningNaam>& lijst);
    void zetMaanden(const std::array<std::int64_t, 12>& m);
    int laatsteVeld() const { return soort_ == Soort::Invoer ? VeldVorigJanuari + 11 : VeldDecember; }
    QWidget* veld(int i) const;

    Session& s_;
    Soort soort_;
    // Every handler runs under the one failure wrapper: a database failure ends it with the
    // unexpected-failure message and the screen stays open.
    common::Handelaar handel_;
    common::Veldregels* regels_ = nullptr;
    BudgetgegevensRapport rapport_;
    std::optional<tabellen::RekeningRij> getoond_; // the account shown
};

class frmBudgettering : public BudgetScherm {
    Q_OBJECT
public:
    explicit frmBudgettering(Session& s, QWidget* parent = nullptr) : BudgetScherm(s, Soort::Invoer, parent) {}
};

class frmBeginbalansBudget : public BudgetScherm {
    Q_OBJECT
public:
    explicit frmBeginbalansBudget(Session& s, QWidget* parent = nullptr) : BudgetScherm(s, Soort::Beginbalans, parent) {}
};

// Open the screens modally (menu entries "ID_Budgetgegevens" and "ID_Inboekenbudgetgegevens").
void OpenFrmBudgettering(Session& s, QWidget* parent);
void OpenFrmBeginbalansBudget(Session& s, QWidget* parent);

} // namespace tv::budget
