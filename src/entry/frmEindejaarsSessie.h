// "Eindejaarssessie en afsluiting van huidig boekjaar": the three ways to close the open
// fiscal year (a new year empty, a new year with the balances, the balances into the
// existing next year), with whether the result account is set, and the run of the choice.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

#include <array>

namespace tv::entry {

using common::Session;

class frmEindejaarsSessie : public QDialog {
    Q_OBJECT
public:
    explicit frmEindejaarsSessie(Session& s, QWidget* parent = nullptr);
    ~frmEindejaarsSessie() override;

    QRadioButton* eindeJaarsOption(int i) const { return EindeJaarsOption[size_t(i)]; }
    QWidget* pictOptie(int i) const { return PictOptie[size_t(i)]; }

    bool bezig() const { return bezig_; }

    void EindeJaarsOption_Click(int index);
    void cmdExecute_Click();
    void cmdClose_Click();
    void reject() override;

    QLabel* lblRekNr() const { return lblRekNr_; }
    QLabel* lblRekNr2() const { return lblRekNr2_; }
    QLabel* lblOverzetten() const { return lblOverzetten_; }
    QProgressBar* ProgressBar1() const { return ProgressBar1_; }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdClose() const { return cmdClose_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Session& s_;
    std::array<QRadioButton*, 3> EindeJaarsOption{};
    std::array<QWidget*, 4> PictOptie{};
    bool bezig_ = false;
    QLabel* lblRekNr_ = nullptr;
    QLabel* lblRekNr2_ = nullptr;
    QLabel* lblOverzetten_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

void OpenFrmEindejaarsSessie(Session& s, QWidget* parent);

} // namespace tv::entry
