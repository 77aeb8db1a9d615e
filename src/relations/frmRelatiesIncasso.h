// frmRelatiesIncasso: "Overzicht incassoposten relaties", the debtor invoices to collect by
// direct debit: debtors of the direct-debit payment methods, optionally within a range of
// invoice dates, with a check box per row. The ticked rows print as "Incasso-overzicht" or go
// to the ClieOp03 wizard as a collection batch, after which the form is locked. The list
// keeps the order of the run.
#pragma once

#include "common/Weigering.h"
#include "relations/Selectiescherm.h"

#include <memory>

namespace tv::relations {

class RelatiesIncassoRapport;
struct IncassoCriteria;

class frmRelatiesIncasso : public Selectiescherm {
    Q_OBJECT
public:
    explicit frmRelatiesIncasso(Session& s, QWidget* parent = nullptr);
    ~frmRelatiesIncasso() override;

    RelatiesIncassoRapport& rapport() const { return *rapport_; }

    IncassoCriteria Criteria() const;

    // Hidden; the report places the closing values by it.
    QLineEdit* FormatText = nullptr;

protected:
    std::optional<KnoppenNaTelling> knoppenNaTelling(Currency totaal) const override;
    printing::Report& afdrukRapport() override;

private:
    void bouw();
    void Form_Load();
    void veldBinnen(int i, bool tab);
    // A date field left: a date shown again as a date, a wrong one refused and emptied; a
    // to-date before the from-date emptied with its message.
    std::optional<common::Weigering> veldVerlaten(int i);
    void cmdExecute_Click();

    std::unique_ptr<RelatiesIncassoRapport> rapport_;
};

// Opens the form modally (menu entry "ID_Incasso-overzichtdebiteuren").
void OpenFrmRelatiesIncasso(Session& s, QWidget* parent);

} // namespace tv::relations
