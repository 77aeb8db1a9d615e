// "Onderhoud dagboeken": the journals in a list on the left, one journal's fields on the
// right with a recap of its linked ledger account, and the journal list report.
#pragma once

#include "ledger/Dagboeken.h"

#include <QtWidgets/QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace tv::common { class Session; }

namespace tv::ledger {

using common::Session;

class frmDagboeken : public QDialog {
    Q_OBJECT
public:
    explicit frmDagboeken(Session& s, QWidget* parent = nullptr);
    ~frmDagboeken() override;

    QLineEdit* userText(int i) const { return UserText[size_t(i)]; }
    QTreeWidget* lvwDagboeken = nullptr;
    QLineEdit* ZoekText = nullptr;
    QCheckBox* chkSaldoControle = nullptr;
    QLabel* DCLabel = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdAnnuleren = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrinten = nullptr;
    QPushButton* cmdDagboekSpecs = nullptr;
    QPushButton* cmdClose = nullptr;
    QToolButton* cmdRekSchema = nullptr;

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

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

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
    void verlaat(int veld);
    void knop(QWidget* b);
    void kleur(QLineEdit* e, bool invoer);
    bool dagboekLeeg();

    Session& s_;
    std::array<QLineEdit*, 11> UserText{};
    DagboekenReport report_;
    bool blnRekeningKeuze = false;
    bool blnNieuwDagboek = false;
    bool blnDagboekkodeGeldig = false;
    int intLaatsteItem = -1;
    int huidigeCode_ = -1; // the code of the journal shown (saves and deletes act by it)
    bool vullen_ = false;
};

void OpenFrmDagboeken(Session& s, QWidget* parent);

} // namespace tv::ledger
