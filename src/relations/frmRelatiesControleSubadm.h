// frmRelatiesControleSubadm: "Saldocontrole sub-administratie debiteuren/crediteuren met
// grootboekrekening". Compares every relation's balance with its open items and the open
// items of debtors and creditors with the two control accounts; optionally corrects the
// balances; previews and prints the relations that differ.
#pragma once

#include "common/Schermklassen.h"
#include "relations/RelatiesControleSubadm.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::relations {

void OpenFrmRelatiesControleSubadm(Session& s, QWidget* parent);

class frmRelatiesControleSubadm : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatiesControleSubadm(Session& s, QWidget* parent = nullptr);

    QLineEdit* usertext(int i) const { return ut_[std::size_t(i)]; }
    QPlainTextEdit* txtAdres() const { return TxtAdres_; }
    QCheckBox* controleCheck() const { return ControleCheck_; }
    QProgressBar* progressBar() const { return ProgressBar_; }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdPrint() const { return cmdPrint_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    const std::vector<SaldoVerschil>& verschillen() const { return verschillen_; }

    void cmdExecute_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void ControleerSubadministratie(bool opslaan);
    void PrintStatusrapport(bool voorbeeld);

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Timer1_Timer();

    Session& s_;
    std::array<QLineEdit*, 21> ut_{};
    QPlainTextEdit* TxtAdres_ = nullptr;
    QCheckBox* ControleCheck_ = nullptr;
    QProgressBar* ProgressBar_ = nullptr;
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    std::vector<SaldoVerschil> verschillen_;
    bool bezig_ = false;
    bool timerAan_ = false;
};

} // namespace tv::relations
