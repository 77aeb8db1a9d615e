// The VAT-return screen: the accounts that take part in the return with their kinds, the
// period choice, the computed return per account, and the printed return.
#pragma once

#include "ledger/btwAangifte.h"

#include <QtWidgets/QDialog>
#include <array>
#include <optional>

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace tv::common { class Session; }

namespace tv::ledger {

using common::Session;
class BTWAangifteRapport;

class frmBTWAangifte : public QDialog {
    Q_OBJECT
public:
    explicit frmBTWAangifte(Session& s, QWidget* parent = nullptr);
    ~frmBTWAangifte() override;

    QLineEdit* usertext(int i) const { return UserText[std::size_t(i)]; }
    std::array<QLineEdit*, 12> UserText{}; // 0 account, 1 from, 2 to, 11 description
    QToolButton* cmdRekeningschema = nullptr;
    QTreeWidget* lvwBTWrekening = nullptr;
    std::array<QRadioButton*, AantalBTWSoorten> BTWOptie{};
    QPushButton* cmdBTW = nullptr;
    std::array<QRadioButton*, 2> OptionPeriode{};
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrinten = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* pictFakeForm = nullptr;
    QTreeWidget* lvwRekSchema = nullptr;

    bool rekSchemaOpen() const { return RekSchemaOpen; }
    bool totaalBerekening() const { return TotaalBerekening; }
    // The last run, while the screen is open.
    const std::optional<BTWAangifteResultaat>& resultaat() const { return resultaat_; }

    // What "Af&drukken" prints: the boxes of the last run and the listed accounts.
    BTWAangifteRapport rapport() const;

    void reject() override;

protected:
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
    void UserText_Validate(int index);
    void cmdExecute_Click();
    void cmdPrinten_Click();
    bool tabelHeeftRijen();
    void kiesOptie(std::optional<int> soort);

    Session& s_;
    bool RekSchemaOpen = false;
    bool TotaalBerekening = true;
    int onthoudenRij_ = -1;
    QLineEdit* focusTerug_ = nullptr; // the refused box the focus is sent back to
    std::optional<BTWAangifteResultaat> resultaat_;
};

// Opens the screen modally (menu "ID_AangifteBTW").
void ToonBTWAangifte(Session& s, QWidget* parent = nullptr);

} // namespace tv::ledger
