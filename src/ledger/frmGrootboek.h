// frmGrootboek: the chart-of-accounts screen. A list of the ledger accounts with a quick
// search, and a panel in which one account is shown, added, changed or deleted.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

namespace tv::ledger {

using common::Session;

class RekeningschemaRapport;

// Opens the chart-of-accounts screen modally (menu entry "ID_Rekeningschema", and the
// commands "action:addgrb:<number>" / "action:getgrb:<number>" in FormOpdracht).
void OpenFrmGrootboek(Session& s, QWidget* parent);

class frmGrootboek : public QDialog {
public:
    frmGrootboek(Session& s, QWidget* parent = nullptr);
    ~frmGrootboek() override;

    // The form's load; false when the screen must not open (no settings record).
    bool Laden();

    // The controls, by the names of the screen.
    std::unique_ptr<RekeningschemaRapport> report_; // the chart-of-accounts overviews
    QLineEdit* ZoekText;
    QTableView* lvwRekening;
    std::array<QLineEdit*, 8> UserText{};
    std::array<common::VergrendelCombo*, 3> UserCombo{};
    std::array<QRadioButton*, 3> BoekingsTeken{};
    std::array<QRadioButton*, 3> PresentatieOption{};
    std::array<QCheckBox*, 9> Check{};
    QLabel* DCLabel;
    QLabel* lblPKN;
    QPushButton *cmdDetail, *cmdGrootboekkaart, *cmdAnnuleren, *cmdClose, *cmdAdd, *cmdDelete, *cmdSave,
        *cmdPrintVoorbeeld;

    // The procedures of the screen.
    void FillRekeningList();
    void FillSubtotaalList();
    void SelectListIndex(int positie);
    void EnableDetailFields();
    void ClearDetailFields();
    void ShowGrootboekRekening();
    void SaveGrootboekRekening();

    // Form state.
    bool blnNieuweRekening = false;
    bool blnRekeningnrGeldig = false;
    bool blnSelecteerAlles = false;
    bool blnSubtotaalLijst = false;
    bool blnViaOpdracht = false;
    bool blnNegeerEvents = false;
    bool blnKostenplaatsen = false;
    bool blnSubAdminMogelijk = false;
    bool blnSubadminPlusMogelijk = false;
    bool blnSubAdminLedenMogelijk = false;
    bool BezigMetVullen = false;
    int lngLijstIndex = 0;
    QString strRekeningnr;
    QString strBoekingsTeken = QStringLiteral("X");
    QString strDCpresentatie = QStringLiteral("S");

private:
    void bouw();
    void Check_Click(int index);
    void ZoekText_Change();
    void lvwRekening_Kies();
    void UserCombo0_Click();
    void UserCombo1_Click();
    std::optional<common::Weigering> Usertext_LostFocus(int index);
    void Usertext_GotFocus(int index, bool tab);
    bool cmdAdd_Click(bool focus);
    void cmdDelete_Click();
    void cmdAnnuleren_Click();
    void cmdDetail_Click();
    void cmdGrootboekkaart_Click();
    void stap(const std::function<void()>& f, bool stil);
    void zetBoekingsTeken(int i);
    void zetPresentatie(int i);
    void optiesUit(QButtonGroup* g);
    bool seekRekening(const QString& reknr);
    // The accounts, or with `subtotalen` only the subtotal lines.
    void vulLijst(bool subtotalen);

    Session& s_;
    QButtonGroup* boekingsGroep_;
    QButtonGroup* presentatieGroep_;
    common::RapportLijstModel* rekeningen_ = nullptr;
    bool missendVeldGemeld_ = false;
    // The stored values of the shown account that the save keeps.
    int opgeslagenSub_ = -1, opgeslagenBtw_ = -1, opgeslagenHoofd_ = -1;
    QString opgeslagenDatum_;
};

} // namespace tv::ledger
