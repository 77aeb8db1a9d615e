// frmRelaties: the relation register "Onderhoud relatiegegevens". The list of debtors and
// creditors with a quick search, and the fields of one relation, which is shown, added,
// changed, deactivated, reactivated or removed; from here open the address details, the
// open items, the reminders, the relation reports and the turnover of a relation.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "common/tabellen/Relaties.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <map>
#include <optional>

namespace tv::relations {

enum class RelatieWijziging;

using common::Session;

// Opens the register modally (menu entry "ID_Relatiebeheer", tool bar key "relatiebeheer").
void OpenFrmRelaties(Session& s, QWidget* parent);

class frmRelaties : public QDialog {
    Q_OBJECT
public:
    explicit frmRelaties(Session& s, QWidget* parent = nullptr);
    ~frmRelaties() override;

    // The form's load; false when the screen must not open (no number step set).
    bool Laden();

    QLineEdit* usertext(int i) const { return Usertext.at(i); }
    common::VergrendelCombo* usercombo(int i) const { return Usercombo.at(size_t(i)); }

    // The controls, by the names of the screen.
    QLineEdit* ZoekText;
    QTableView* lvwRelaties;
    common::RapportLijstModel* lijst;
    std::map<int, QLineEdit*> Usertext;
    std::array<common::VergrendelCombo*, 9> Usercombo{};
    QPlainTextEdit* txtAdres;
    QPlainTextEdit* RelatieMemo;
    QLabel *lblStatus, *lblBetaaldagen, *pictNotitie;
    QCheckBox* BTWCheck;
    // The SEPA block: BIC Usertext(22), mandate id (23), mandate date (24) and the sequence type
    // of the next collection ("FRST", "RCUR", "OOFF").
    common::VergrendelCombo* cboMandaatSoort = nullptr;
    QWidget *PictReactiveren, *PictRemove;
    QToolButton *PictMemo, *cmdEmail, *cmdSaldoSpec, *cmdOmzet;
    QPushButton *cmdAdd, *cmdSave, *cmdAnnuleren, *cmdDelete, *cmdOpenstaandePosten, *cmdOverzichtRelaties,
        *cmdHerinnering, *cmdClose, *cmdReactiveren, *cmdRemove, *cmdAdresDetail;

    // The procedures of the screen.
    void ShowFields(const tabellen::RelatieRij& r);
    bool SaveFields();
    void FillRelationList();
    void EnableFields();
    void DisableFields();
    void SetTabOrder();
    bool ProposeRelationNumber();
    void UpdateDekking();

    // Screen state.
    bool NieuweRelatie = false;
    bool RecordGewijzigd = false;
    bool BezigMetVullen = false;
    int GekozenRegel = 0; // position from 1 in the list; 0 when none was chosen
    QString GekozenRelnr;
    tabellen::RelatieIndex lijstIndex = tabellen::RelatieIndex::PrimaryKey; // the order of the list

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void bouw();
    void stap(const std::function<void()>& f);
    void lvwRelaties_Kies(bool toets);
    void ZoekText_Change();
    void Usertext_GotFocus(int i, bool tab);
    std::optional<common::Weigering> Usertext_LostFocus(int i);
    std::optional<common::Weigering> zoekNummervak();
    void vulLijst(const std::vector<tabellen::RelatieRegel>& regels);
    void toonGevonden(const QString& relnr);
    void Usercombo_Click();
    void BTWCheck_Click();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdAnnuleren_Click();
    void cmdDelete_Click();
    void cmdReactiveren_Click();
    void cmdRemove_Click();
    void cmdEmail_Click();
    void PictMemo_Click();
    void cmdAdresDetail_Click();
    void cmdOpenstaandePosten_Click();
    void cmdSaldoSpec_Click();
    void cmdOverzichtRelaties_Click();
    void cmdHerinnering_Click();
    void cmdOmzet_Click();
    void sluitMemo();
    void naarBladeren();
    // The list read again and usable, the detail fields closed.
    void lijstOpnieuw();
    // No relation shown: the address button off, the two panels hidden, no status.
    void geenRelatieGetoond();
    void relatieWeg();
    bool WijzigingGelukt(RelatieWijziging w);
    void zetStatus(bool actueel);
    void zetKleur(QWidget* w, const QColor& c);
    std::optional<tabellen::RelatieRij> huidigeRelatie();

    Session& s_;
    int stapGrootte_ = 0;
    bool openen_ = false;
    std::optional<tabellen::RelatieRij> getoond_; // the relation shown, as read
};

} // namespace tv::relations
