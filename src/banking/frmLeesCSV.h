// frmLeesCSV: "Inlezen van .csv-bestanden". Shows any comma-separated file as a list, one row
// per line, counts its records, sorts the list by a clicked column and prints it. It only
// reads the chosen file: nothing of the administration is touched and no file is written.
// One file per opening: "Bl&aderen" and "&Inlezen" each work once.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

#include <array>
#include <memory>

namespace tv::banking {

using common::Session;

class CsvModel;
class LeesCSVRapport;

class frmLeesCSV : public QDialog {
    Q_OBJECT
public:
    explicit frmLeesCSV(Session& s, QWidget* parent = nullptr);
    ~frmLeesCSV() override;

    QLineEdit* usertext(int i) const { return Usertext_[std::size_t(i)]; }
    QTableView* lvwCSV() const { return lvwCSV_; }
    CsvModel& lijst() const { return *model_; }
    QPushButton* cmdBrowse() const { return browse_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

private:
    void Form_Load();
    void cmdBrowse_Click();
    void LeesKopregel();
    void cmdExecute_Click();
    void lvwCSV_ColumnClick(int kolom);
    void cmdPrinten_Click();
    void zetKolombreedtes();
    void zetRapport();

    Session& s_;
    common::Handelaar handel;
    bool bezig_ = false;
    QString pad_;
    QStringList kopvelden_;
    std::array<QLineEdit*, 2> Usertext_{};
    CsvModel* model_ = nullptr;
    QTableView* lvwCSV_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    std::unique_ptr<LeesCSVRapport> rapport_;
};

// Opens the screen modally (menu entry "ID_OpenenCSV-bestanden").
void OpenFrmLeesCSV(Session& s, QWidget* parent);

} // namespace tv::banking
