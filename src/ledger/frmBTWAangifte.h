// The VAT-return screen: the accounts that take part in the return with their kinds, the
// period choice, the computed return per account, and the printed return.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "ledger/btwAangifte.h"

#include <QtWidgets/QDialog>
#include <array>
#include <optional>

namespace tv::ledger {

using common::Session;
// A forward declaration is enough for rapport() to name the type as its return value; code that
// calls rapport() needs the full definition.
class BTWAangifteRapport;

// Holds a reference to the session, which must outlive the dialog. The getters hand out the
// dialog's own widgets; callers must not delete them.
class frmBTWAangifte : public QDialog {
    Q_OBJECT
public:
    explicit frmBTWAangifte(Session& s, QWidget* parent = nullptr);
    ~frmBTWAangifte() override;

    // The index is not checked: i must lie in 0 to 11, and a slot that was given no widget yields
    // null.
    QLineEdit* usertext(int i) const { return UserText[std::size_t(i)]; }
    QToolButton* cmdRekeningschema() const { return cmdRekeningschema_; }
    QTableView* lvwBTWrekening() const { return lvwBTWrekening_; }
    // Valid indexes run from 0 to AantalBTWSoorten - 1; nothing checks them here.
    QRadioButton* BTWOptie(int i) const { return BTWOptie_[std::size_t(i)]; }
    QPushButton* cmdBTW() const { return cmdBTW_; }
    QRadioButton* OptionPeriode(int i) const { return OptionPeriode_[std::size_t(i)]; }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QPushButton* cmdPrinten() const { return cmdPrinten_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QFrame* pictFakeForm() const { return pictFakeForm_; }
    QTableView* lvwRekSchema() const { return lvwRekSchema_; }

    bool rekSchemaOpen() const { return RekSchemaOpen; }
    bool totaalBerekening() const { return TotaalBerekening; }
    // The last run, while the screen is open.
    const std::optional<BTWAangifteResultaat>& resultaat() const { return resultaat_; }

    // What "Af&drukken" prints: the boxes of the last run and the listed accounts.
    BTWAangifteRapport rapport() const;

    // Qt calls this for Escape as well, so whatever has to happen on leaving without a button
    // belongs here.
    void reject() override;

protected:
    // Sees only the events of objects on which this dialog is installed as filter; returning true
    // keeps an event from reaching its object.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void HideRekSchema();
    void leegInvoer();
    void vulLijst();
    void FillRekSchema();
    void LockAangifteForm();
    void zetCmdBTW(bool aan);
    void cmdRekeningschema_Click();
    void lvwRekSchema_ItemClick();
    void lvwBTWrekening_ItemClick();
    void BTWOptie_Click();
    void cmdBTW_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void OptionPeriode_Click(int index);
    // An empty result means that the field is accepted; otherwise the caller gets the refusal
    // back.
    std::optional<common::Weigering> UserText_Validate(int index) const;
    void cmdExecute_Click();
    void cmdPrinten_Click();
    void kiesOptie(std::optional<int> soort);

    Session& s_;
    std::array<QLineEdit*, 12> UserText{}; // 0 account, 1 from, 2 to, 11 description
    QToolButton* cmdRekeningschema_ = nullptr;
    common::RapportLijstModel* rekeningen_ = nullptr;
    QTableView* lvwBTWrekening_ = nullptr;
    std::array<QRadioButton*, AantalBTWSoorten> BTWOptie_{};
    QPushButton* cmdBTW_ = nullptr;
    std::array<QRadioButton*, 2> OptionPeriode_{};
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdPrinten_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QFrame* pictFakeForm_ = nullptr;
    common::RapportLijstModel* rekSchema_ = nullptr;
    QTableView* lvwRekSchema_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    bool RekSchemaOpen = false;
    bool TotaalBerekening = true;
    // Rows count from 0, so -1 stands for no remembered row.
    int onthoudenRij_ = -1;
    // Being optional, it keeps "nothing computed yet" apart from a computed return whose amounts
    // are all zero.
    std::optional<BTWAangifteResultaat> resultaat_;
};

// Opens the screen modally (menu "ID_AangifteBTW").
void ToonBTWAangifte(Session& s, QWidget* parent = nullptr);

} // namespace tv::ledger
