// "Controle grootboekrekening / mutaties": recomputes every account's balance from the
// ledger mutations, counts the accounts that agree and differ, optionally corrects the
// differing ones, and prints the status report of the differences.
#pragma once

#include "common/Schermklassen.h"
#include "ledger/GrootboekControle.h"

#include <QtWidgets/QDialog>

#include <array>

namespace tv::ledger {

using common::Session;

// The result, the report and the busy flag are members, so what a run leaves in them can be read
// through the accessors for as long as the dialog exists.
class frmGrootboekControle : public QDialog {
    Q_OBJECT
public:
    explicit frmGrootboekControle(Session& s, QWidget* parent = nullptr);
    ~frmGrootboekControle() override;

    // The caller keeps i within 0 to 10, as the array holds eleven fields and the index is not
    // checked here.
    QLineEdit* userText(int i) const { return UserText[size_t(i)]; }

    bool bezig() const { return bezig_; }
    const GrootboekControleResultaat& resultaat() const { return resultaat_; }
    // Unlike the result this is a non-const reference: a caller works on the dialog's own report
    // and must not hold it after the dialog is gone.
    GrootboekControleReport& report() { return report_; }

    void cmdExecute_Click();
    void cmdPrinten_Click();
    void cmdClose_Click();
    // Escape reaches a QDialog through reject() and the window's close button through
    // closeEvent(), so a rule about closing has to hold in both.
    void reject() override;

    QCheckBox* chkControle() const { return chkControle_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* pictLetOp() const { return pictLetOp_; }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdPrinten() const { return cmdPrinten_; }
    QPushButton* cmdClose() const { return cmdClose_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void toonTellers();

    Session& s_;
    // The braces start all eleven pointers at null.
    std::array<QLineEdit*, 11> UserText{};
    GrootboekControleResultaat resultaat_;
    GrootboekControleReport report_;
    bool bezig_ = false;
    QCheckBox* chkControle_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* pictLetOp_ = nullptr;
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdPrinten_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

void OpenFrmGrootboekControle(Session& s, QWidget* parent);

} // namespace tv::ledger
