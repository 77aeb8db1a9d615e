// frmDoorboekenFaktuurmutaties: "Doorboeken factuurmutaties", the queued invoice mutations
// built into one journal entry in a sales journal, printed, and posted to the ledger.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "invoicing/DoorboekenFaktuurmutaties.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <map>
#include <memory>

namespace tv::invoicing {

class FaktuurmutatiesRapport;

class frmDoorboekenFaktuurmutaties : public QDialog {
    Q_OBJECT
public:
    explicit frmDoorboekenFaktuurmutaties(Session& s, QWidget* parent = nullptr);
    ~frmDoorboekenFaktuurmutaties() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QLineEdit* usertext(int i) const { return Usertext_.at(i); }
    QLineEdit* zoekText() const { return ZoekText_; }
    QTableView* lvwAlgemeen() const { return lvwAlgemeen_; }
    QTableView* lvwJournaal() const { return lvwJournaal_; }
    QProgressBar* progressBar1() const { return ProgressBar1_; }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdPrinten() const { return cmdPrinten_; }
    QPushButton* cmdDoorboeken() const { return cmdDoorboeken_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    bool Afgedrukt() const;
    FaktuurmutatiesRapport& rapport() const { return *rapport_; }

private:
    void Form_Load();
    void VulRekeningTabel();
    void VulDagboekLijst();
    void ToonDagboekVoorstel(const tabellen::DagboekRij& d);
    void SchakelKnoppenUit();
    void BlokkeerScherm();
    void lvwAlgemeen_Click();
    void lvwAlgemeen_KeyUp();
    void ZoekText_Change();
    void dagboekBinnen(bool tab);
    void datumBinnen(bool tab);
    std::optional<common::Weigering> dagboekVerlaten();
    std::optional<common::Weigering> datumVerlaten();
    void DagboekVanCode();
    void cmdExecute_Click();
    void cmdPrinten_Click();
    void cmdDoorboeken_Click();
    void ToonJournaalpost(const Journaalpost& post);
    void zetRapport();
    DoorboekKopTekst kopTekst() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("DoorboekenFaktuurmutaties")};
    std::map<int, QLineEdit*> Usertext_;
    QLineEdit* ZoekText_ = nullptr;
    common::RapportLijstModel* dagboeken_ = nullptr;
    common::RapportLijstModel* journaal_ = nullptr;
    QTableView* lvwAlgemeen_ = nullptr;
    QTableView* lvwJournaal_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdPrinten_ = nullptr;
    QPushButton* cmdDoorboeken_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<FaktuurmutatiesRapport> rapport_;
    RekeningTabel RekeningTabel_;
    Journaalpost getoond_; // the entry last built and shown
    bool instellingenOnvolledig_ = false;
};

// The opener of the form (menu entry "ID_Doorboekenfaktuurmutaties"): shown modally.
void OpenFrmDoorboekenFaktuurmutaties(Session& s, QWidget* parent);

} // namespace tv::invoicing
