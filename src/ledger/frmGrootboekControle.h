// "Controle grootboekrekening / mutaties": recomputes every account's balance from the
// ledger mutations, counts the accounts that agree and differ, optionally corrects the
// differing ones, and prints the status report of the differences.
#pragma once

#include "ledger/GrootboekControle.h"

#include <QtWidgets/QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tv::common { class Session; }

namespace tv::ledger {

using common::Session;

class frmGrootboekControle : public QDialog {
    Q_OBJECT
public:
    explicit frmGrootboekControle(Session& s, QWidget* parent = nullptr);
    ~frmGrootboekControle() override;

    QLineEdit* userText(int i) const { return UserText[size_t(i)]; }
    QCheckBox* chkControle = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* pictLetOp = nullptr;
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdPrinten = nullptr;
    QPushButton* cmdClose = nullptr;

    bool bezig() const { return bezig_; }
    const GrootboekControleResultaat& resultaat() const { return resultaat_; }
    GrootboekControleReport& report() { return report_; }

    void cmdExecute_Click();
    void cmdPrinten_Click();
    void cmdClose_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void toonTellers();

    Session& s_;
    std::array<QLineEdit*, 11> UserText{};
    GrootboekControleResultaat resultaat_;
    GrootboekControleReport report_;
    bool bezig_ = false;
};

void OpenFrmGrootboekControle(Session& s, QWidget* parent);

} // namespace tv::ledger
