// frmSchonen: "Schonen van openstaande contributiebedragen", the open claims of one amount and
// year of a relation group listed, printed, and written off to a contra account.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "members/Schonen.h"

#include <QtWidgets/QDialog>
#include <array>
#include <map>
#include <memory>

namespace tv::members {

class SchonenRapport;

class frmSchonen : public QDialog {
    Q_OBJECT
public:
    explicit frmSchonen(Session& s, QWidget* parent = nullptr);
    ~frmSchonen() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QLineEdit* usertext(int i) const { return Usertext_.at(i); }
    common::VergrendelCombo* usercombo(int i) const { return Usercombo_.at(std::size_t(i)); }
    QTableView* lvwData() const { return lvwData_; }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdPrinten() const { return cmdPrinten_; }
    QPushButton* cmdOpschonen() const { return cmdOpschonen_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    SchonenRapport& rapport() const { return *rapport_; }
    // The list's sort key and direction as the last head click left them; the rows keep
    // their order.
    int sorteerSleutel() const { return sleutel_; }
    bool aflopend() const { return aflopend_; }

private:
    void Form_Load();
    void LeegEnVergrendel();
    void Usertext_GotFocus(int i, bool tab);
    std::optional<common::Weigering> Usertext_Validate(int i);
    Currency bedrag() const;
    void cmdExecute_Click();
    void cmdOpschonen_Click();
    void cmdPrinten_Click();
    void lvwData_ColumnClick(int kolom);
    SchoonVelden velden() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("Schonen")};
    common::Veldregels* regels_ = nullptr;
    std::map<int, QLineEdit*> Usertext_;
    std::array<common::VergrendelCombo*, 3> Usercombo_{};
    common::RapportLijstModel* lijst_ = nullptr;
    QTableView* lvwData_ = nullptr;
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdPrinten_ = nullptr;
    QPushButton* cmdOpschonen_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    std::unique_ptr<SchonenRapport> rapport_;
    std::vector<tabellen::DagboekRij> dagboeken_;
    int sleutel_ = 0;
    bool aflopend_ = false;
    bool omzetten_ = false;
};

// The opener of the form (menu entry "ID_Schonen"): shown modally.
void OpenFrmSchonen(Session& s, QWidget* parent);

} // namespace tv::members
