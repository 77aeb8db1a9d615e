// frmVerwerkenVVBmutaties: "Inlezen/verwerken van VVB-administratie mutaties", the receipts
// that the linked member administration exported as "ultimut.dat" posted in a chosen journal.
// The treasurer chooses and reads the file (its count, totals and first record show), the
// journal and, when the proposed one does not suit, the counter account, posts the file and
// may then delete it. The fields only show; the path can be typed over.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "members/VvbMutatiebestand.h"

#include <QtWidgets/QDialog>
#include <array>
#include <vector>

namespace tv::members {

class frmVerwerkenVVBmutaties : public QDialog {
    Q_OBJECT
public:
    explicit frmVerwerkenVVBmutaties(common::Session& s, QWidget* parent = nullptr);
    ~frmVerwerkenVVBmutaties() override;

    // ---- the screen's state
    // The file last chosen, and the file last posted (the one the delete removes).
    const QString& gekozenPad() const { return GekozenPad_; }
    const QString& geboektPad() const { return GeboektPad_; }
    // The records of the last file read whole and valid; none after a refused read.
    const std::vector<VVBMutatieRecord>& mutaties() const { return Mutaties_; }
    // The chosen journal's own account.
    const QString& dagboekRekening() const { return DagboekRekening_; }
    // "Zorbel", "Tiskel" or "onbekend".
    const QString& productNaam() const { return ProductNaam_; }

    // ---- the controls, by the names of the screen
    QLabel* lblTitel = nullptr;
    std::array<QLineEdit*, 13> UserText{};
    std::array<QComboBox*, 2> Usercombo{};
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton *cmdBrowse = nullptr, *cmdExecute = nullptr, *cmdDelete = nullptr, *cmdClose = nullptr;

private:
    void bouw();
    void Form_Load();
    void DisableInvoer();
    void cmdBrowse_Click();
    void LeesBestand(const QString& pad);
    void ToonKop(const VVBMutatieRecord& eerste, bool& stoppen);
    void Usercombo_Click(int index);
    void KiesDagboek();
    void KiesTegenrekening();
    void LeegKeuze(int index);
    void cmdExecute_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    common::Session& s_;
    common::Handelaar handel;
    common::Veldregels* regels_ = nullptr;

    bool Bezig_ = false;
    bool KeuzeLegen_ = false; // the screen itself empties a list's choice: its clicks are ignored
    QString GekozenPad_;
    QString GeboektPad_;
    std::vector<VVBMutatieRecord> Mutaties_;
    Currency Debet_, Credit_;
    QString DagboekRekening_;
    QString ProductNaam_;
};

// The proposed path: "ultimut.dat" in the data root folder.
QString VoorgesteldMutatiebestand(const common::Session& s);

// Opens the screen modally (menu entry "ID_InlezenontvangstenvanuitVVB-administratie").
void OpenFrmVerwerkenVVBmutaties(common::Session& s, QWidget* parent);

} // namespace tv::members
