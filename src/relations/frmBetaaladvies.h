// frmBetaaladvies: "Betaaladvies openstaande facturen crediteuren", the creditor invoices due
// on or before a date for the chosen payment methods, optionally within a range of names or
// numbers, with a check box per row. The ticked rows print as the payment advice or go to
// the ClieOp03 wizard as a payment batch, after which the form is locked.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "relations/Selectiescherm.h"

#include <memory>

namespace tv::relations {

class BetaaladviesRapport;

class frmBetaaladvies : public Selectiescherm {
    Q_OBJECT
public:
    explicit frmBetaaladvies(Session& s, QWidget* parent = nullptr);
    ~frmBetaaladvies() override;

    BetaaladviesRapport& rapport() const { return *rapport_; }

    // The selection as the fields now hold it.
    BetaaladviesCriteria Criteria() const;

    QCheckBox* OverzichtCheck0 = nullptr;

protected:
    std::optional<KnoppenNaTelling> knoppenNaTelling(Currency totaal) const override;
    printing::Report& afdrukRapport() override;
    void vergrendelOok() override;

private:
    void bouw();
    void Form_Load();
    void Usercombo_Click();
    void OverzichtCheck_Click();
    void veldBinnen(int i, bool tab);
    // The due date left: a date shown again as a date; a wrong one refused and emptied.
    std::optional<common::Weigering> vervaldatumVerlaten();
    void cmdExecute_Click();

    std::unique_ptr<BetaaladviesRapport> rapport_;
};

// Opens the form modally (menu entry "ID_Betaaloverzichtcrediteuren").
void OpenFrmBetaaladvies(Session& s, QWidget* parent);

} // namespace tv::relations
