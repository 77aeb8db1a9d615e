// "Liquiditeitsoverzicht": the liquidity accounts with their balances and the liquidity
// position with its verdict, computed when the screen opens, and its print.
#pragma once

#include "common/Foutafhandeling.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tv::common { class RapportLijstModel; class Session; }

namespace tv::reports {

using common::Session;

class LiquiditeitRapport;

class frmLiquiditeit : public QDialog {
    Q_OBJECT
public:
    frmLiquiditeit(Session& s, QWidget* parent = nullptr);
    // Defined in the .cpp, where LiquiditeitRapport is a complete type; unique_ptr cannot delete
    // it from the forward declaration above.
    ~frmLiquiditeit() override;

    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    void DisableLiquiditeit();

    QTableView* lvwLiquiditeit() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QLineEdit* ResultaatText() const { return resultaat_; }
    QLabel* lblTabel() const { return lblTabel_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    // Valid once the constructor has made the report, which it does before Form_Load runs.
    LiquiditeitRapport& rapport() const { return *rapport_; }

private:
    void Form_Load();

    Session& s_;
    // Takes s_ in its initialiser, so it must stay declared after it: members are initialised in
    // declaration order.
    common::Handelaar handel{s_, this, QStringLiteral("Liquiditeit")};
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QLineEdit* resultaat_ = nullptr;
    QLabel* lblTabel_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    // Destroyed before the QDialog base deletes the child widgets, so the text field read by the
    // report's callback outlives the report.
    std::unique_ptr<LiquiditeitRapport> rapport_;
};

void OpenFrmLiquiditeit(Session& s, QWidget* parent);

} // namespace tv::reports
