// "Onderhoud dagboeken": the journals in a list on the left, one journal's fields on the
// right with a recap of its linked ledger account, and the journal list report.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "ledger/Dagboeken.h"

#include <QtWidgets/QDialog>

#include <array>

namespace tv::ledger {

using common::Session;

class frmDagboeken : public QDialog {
    Q_OBJECT
public:
    explicit frmDagboeken(Session& s, QWidget* parent = nullptr);
    ~frmDagboeken() override;

    QLineEdit* userText(int i) const { return UserText[size_t(i)]; }
    QTableView* lvwDagboeken() const { return lvwDagboeken_; }
    QLineEdit* ZoekText() const { return ZoekText_; }
    QCheckBox* chkSaldoControle() const { return chkSaldoControle_; }
    QLabel* DCLabel() const { return DCLabel_; }
    QPushButton* cmdAdd() const { return cmdAdd_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QPushButton* cmdPrinten() const { return cmdPrinten_; }
    QPushButton* cmdDagboekSpecs() const { return cmdDagboekSpecs_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QToolButton* cmdRekSchema() const { return cmdRekSchema_; }

    bool rekeningKeuze() const { return blnRekeningKeuze; }
    bool nieuwDagboek() const { return blnNieuwDagboek; }
    DagboekenReport& report() { return report_; }

    // The handlers, as the buttons and the list call them.
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdAnnuleren_Click();
    void cmdDelete_Click();
    void cmdRekSchema_Click();
    void cmdDagboekSpecs_Click();
    void cmdPrinten_Click();
    void cmdClose_Click();
    void lvwDagboeken_Click();
    void ZoekText_Change();
    void chkSaldoControle_Click();

private:
    void FillDagboekList();
    void FillRekeningKeuze();
    void ShowDagboek(int code);
    void ShowGekoppeldeRekening(const QString& nr);
    void EnableDagboekFields();
    void LockDagboekFields();
    void DisableDagboekFields();
    void SaveDagboek();
    void vulRecap();
    void naarRust();
    std::optional<common::Weigering> verlaat(int veld);
    std::optional<common::Weigering> verlaatBankrekening();
    void binnen(int veld, bool tab);
    void kleur(QLineEdit* e, bool invoer);

    Session& s_;
    std::array<QLineEdit*, 11> UserText{};
    common::RapportLijstModel* lijst_ = nullptr;
    QTableView* lvwDagboeken_ = nullptr;
    QLineEdit* ZoekText_ = nullptr;
    QCheckBox* chkSaldoControle_ = nullptr;
    QLabel* DCLabel_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdPrinten_ = nullptr;
    QPushButton* cmdDagboekSpecs_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QToolButton* cmdRekSchema_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    DagboekenReport report_;
    bool blnRekeningKeuze = false;
    bool blnNieuwDagboek = false;
    bool blnDagboekkodeGeldig = false;
    int intLaatsteItem = -1;
    int huidigeCode_ = -1; // the code of the journal shown (saves and deletes act by it)
    QString geweigerdeBank_; // the bank account last refused with its message, as it was shown
    bool vullen_ = false;
};

void OpenFrmDagboeken(Session& s, QWidget* parent);

} // namespace tv::ledger
