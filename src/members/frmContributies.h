// frmContributies: "Collectief aanmaken contributies bij relaties", one contribution charged
// to every relation of a relation group as open items with one entry for the total, and the
// printed overview of the claims.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "members/Contributies.h"

#include <QtWidgets/QDialog>
#include <array>
#include <map>
#include <memory>

namespace tv::common { template <class V> class Invoervelden; }

namespace tv::members {

class ContributiesRapport;

class frmContributies : public QDialog {
    Q_OBJECT
public:
    explicit frmContributies(Session& s, QWidget* parent = nullptr);
    ~frmContributies() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QLineEdit* usertext(int i) const { return Usertext_.at(i); }
    common::VergrendelCombo* usercombo(int i) const { return Usercombo_.at(std::size_t(i)); }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdPrinten() const { return cmdPrinten_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    ContributiesRapport& rapport() const { return *rapport_; }

    void reject() override;

private:
    void Form_Load();
    void AllesUit();
    void Vergrendel(bool aan);
    void bouwVeldregels();
    QLineEdit* veld(ContributieVeld v) const;
    void veldBinnen(ContributieVeld v, bool tab);
    std::optional<common::Weigering> Usercombo_Validate();
    void cmdExecute_Click();
    void cmdPrinten_Click();
    ContributieVelden velden() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("Contributies")};
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<common::Invoervelden<ContributieVeld>> velden_;
    std::map<int, QLineEdit*> Usertext_;
    std::array<common::VergrendelCombo*, 3> Usercombo_{};
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdPrinten_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    std::unique_ptr<ContributiesRapport> rapport_;
    std::vector<tabellen::DagboekRij> dagboeken_;
    bool bezig_ = false;
    bool omzetten_ = false; // a date field is being turned into its digits or back
};

// The opener of the form (menu entry "ID_Contributiebeheer"): shown modally.
void OpenFrmContributies(Session& s, QWidget* parent);

} // namespace tv::members
