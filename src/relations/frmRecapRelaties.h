// frmRecapRelaties: "Recapitulatie betalingen relaties", what each debtor or creditor paid in
// one year, named or anonymous, with the total of the year's payments of that kind; it prints
// and exports the list as shown.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>

#include <array>
#include <memory>

namespace tv::relations {

using common::Session;

class RecapRelatiesRapport;

class frmRecapRelaties : public QDialog {
    Q_OBJECT
public:
    explicit frmRecapRelaties(Session& s, QWidget* parent = nullptr);
    ~frmRecapRelaties() override;

    QLineEdit* userText(int i) const { return UserText_[std::size_t(i)]; }
    QComboBox* usercombo(int = 0) const { return Usercombo_; }
    QCheckBox* chkAnoniem() const { return chkAnoniem_; }
    // The list of the layout chosen now, and its rows.
    QTableView* lvwRecap() const;
    common::RapportLijstModel* lijst() const;
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdExporteren() const { return exporteren_; }
    QPushButton* cmdClose() const { return sluiten_; }
    int jaar() const { return jaar_; }
    int relsoort() const { return relsoort_; }

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

private:
    void Form_Load();
    void DisableSelection();
    void chkAnoniem_Click();
    std::optional<common::Weigering> Jaar_Validate();
    void Usercombo_Validate();
    void cmdExecute_Click();
    void cmdPrinten_Click();
    void cmdExporteren_Click();
    void zetRapport();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("RecapRelaties")};
    std::array<QLineEdit*, 3> UserText_{};
    QComboBox* Usercombo_ = nullptr;
    QCheckBox* chkAnoniem_ = nullptr;
    QStackedWidget* lijsten_ = nullptr;
    std::array<common::RapportLijstModel*, 2> modellen_{}; // named, anonymous
    std::array<QTableView*, 2> views_{};
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* exporteren_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    int relsoort_ = 0;
    int jaar_ = 0;
    bool bezig_ = false; // the gathering runs
    std::unique_ptr<RecapRelatiesRapport> rapport_;
};

// Opens the screen modally (menu entry "ID_Recapitulatiebetalingenrelaties").
void OpenFrmRecapRelaties(Session& s, QWidget* parent);

} // namespace tv::relations
