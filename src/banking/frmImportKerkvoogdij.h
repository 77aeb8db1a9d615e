// frmImportKerkvoogdij: "Importeren van het landelijk rekeningschema [PKN]". Fills the open
// administration with the church council's or the deacons' board's national chart of accounts,
// after two questions when it already has a chart (which empties its books), shows what was
// stored, and prints the imported chart, its groupings and the chart file. One run per opening.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

#include <array>
#include <memory>

namespace tv::banking {

using common::Session;

class ImportKerkvoogdijRapport;

class frmImportKerkvoogdij : public QDialog {
    Q_OBJECT
public:
    explicit frmImportKerkvoogdij(Session& s, QWidget* parent = nullptr);
    ~frmImportKerkvoogdij() override;

    QRadioButton* optKeuze(int i) const { return optKeuze_[std::size_t(i)]; }
    QCheckBox* chkBegraafplaats() const { return chkBegraafplaats_; }
    QLineEdit* usertext(int i) const { return Usertext_[std::size_t(i)]; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

private:
    void Form_Load();
    void optKeuze_Click(int index);
    void cmdExecute_Click();
    void cmdPrinten_Click();

    Session& s_;
    common::Handelaar handel;
    bool bezig_ = false;
    std::array<QRadioButton*, 2> optKeuze_{};
    QCheckBox* chkBegraafplaats_ = nullptr;
    std::array<QLineEdit*, 5> Usertext_{};
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    std::unique_ptr<ImportKerkvoogdijRapport> rapport_;
};

// Opens the screen modally (menu entry "ID_ImporterenKerkvoogdijgegevens").
void OpenFrmImportKerkvoogdij(Session& s, QWidget* parent);

} // namespace tv::banking
