// frmSubadminOverzicht: "Overzicht geboekte bedragen in de vvb-administratie van Zorbel" (or
// Tiskel): the member lines that journal entry booked for the linked member administration,
// by document number and booking date, ticked where the member database holds the receipt;
// the document of a line in its details, and the list on paper in four layouts. It reads the
// member database and changes nothing.
#pragma once

#include "common/BezigDialoog.h"
#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/SessieKern.h"
#include "common/Weigering.h"

#include <array>
#include <functional>
#include <memory>

namespace tv::members {

using common::Session;

class SubadminOverzichtRapport;

class frmSubadminOverzicht : public common::BezigDialoog {
    Q_OBJECT
public:
    explicit frmSubadminOverzicht(Session& s, QWidget* parent = nullptr);
    ~frmSubadminOverzicht() override;

    // The print dialog's call back (report key "VVBsub-boekingsregels").
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QLabel* label2() const { return Label2_; }
    QCheckBox* check(int i) const { return check_[std::size_t(i - 1)]; } // Check1, Check2
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    QTableView* lvwSub() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QFrame* pictFakeForm() const { return paneel_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdClose() const { return sluiten_; }
    SubadminOverzichtRapport& rapport() const { return *rapport_; }

    // Called while a fill reads, after the window events have run (tests try to close then).
    std::function<void()> tussendoor;

    bool bezig() const override { return LijstBezig_; }

private:
    void Form_Load();
    void Check_Click(int i, bool aan);
    void Usertext_GotFocus(int i);
    std::optional<common::Weigering> Usertext_Validate(int i);
    void cmdExecute_Click();
    void cmdDetails_Click();
    void cmdPrinten_Click();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("SubadminOverzicht")};
    bool LijstBezig_ = false;
    bool OpmaakBezig_ = false;
    QLabel* Label2_ = nullptr;
    std::array<QCheckBox*, 2> check_{};
    std::array<QLineEdit*, 4> tekst_{};
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QFrame* paneel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* details_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    std::unique_ptr<SubadminOverzichtRapport> rapport_;
};

// The opener of the form (menu entry "ID_Subadministratieoverzicht"): shown modally.
void OpenFrmSubadminOverzicht(Session& s, QWidget* parent);

} // namespace tv::members
