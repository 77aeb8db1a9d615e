// frmLedenOverzicht, "Overzicht van ledengegevens": the selection of the member lists. The
// person chooses a member kind, the kind of overview and a sort order, may narrow the members
// by a range on the sort field and by five codes, and for the contributions overview picks the
// fiscal year and whether members with or without gifts are wanted. "&Uitvoeren" lists them;
// "Af&drukken" prints that list or its labels and "Printen van kwitantie van giften" prints a
// receipt letter per member, both from the run's result. Opened by the member register; it
// writes nothing.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "members/LedenOverzicht.h"
#include "members/LedenOverzichtRapport.h"

#include <QtWidgets/QDialog>

#include <array>
#include <map>

namespace tv::common { class RapportLijstModel; class Veldregels; }

namespace tv::members {

void OpenFrmLedenOverzicht(Session& s, QWidget* parent);

class frmLedenOverzicht : public QDialog {
    Q_OBJECT
public:
    explicit frmLedenOverzicht(Session& s, QWidget* parent = nullptr);
    ~frmLedenOverzicht() override;

    QComboBox* usercombo(int i) const { return Usercombo.at(std::size_t(i)); }
    QLineEdit* userText(int i) const { return UserText.at(std::size_t(i)); }
    QCheckBox* overzichtCheck(int i) const { return OverzichtCheck.at(std::size_t(i)); }

    std::array<QComboBox*, 8> Usercombo{};
    std::array<QLineEdit*, 6> UserText{};
    std::array<QCheckBox*, 6> OverzichtCheck{};
    QCheckBox* chkBetaler = nullptr;
    QCheckBox* chkNonBetaler = nullptr;
    QTableView* lvwLeden = nullptr;
    common::RapportLijstModel* lijst = nullptr;
    QPushButton *cmdExecute = nullptr, *cmdPrint = nullptr, *cmdKwitantie = nullptr, *cmdCancel = nullptr;

    // The result of the last run: what the list shows and the prints read.
    const LedenOverzichtResultaat& resultaat() const { return resultaat_; }
    LedenOverzichtRapport& rapport() { return rapport_; }
    // The print protocol's report procedure (report key "ledenoverzicht").
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    void cmdExecute_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void bouw();
    void Laden();
    void DisableSelectie();
    void OverzichtCheck_Click(int i);
    void Usercombo_Validate();
    std::optional<common::Weigering> UserText_LostFocus(int i);
    void cmdPrint_Click();
    void cmdKwitantie_Click();
    void zetVeldAan(QLineEdit* e, bool aan);
    LedenOverzichtKeuzes keuzes() const;

    Session& s_;
    common::Handelaar handel_{s_, this, QStringLiteral("LedenOverzicht")};
    common::Veldregels* regels_ = nullptr;
    bool BezigMetVullen = false;
    LedenOverzichtResultaat resultaat_;
    LedenOverzichtRapport rapport_{s_, resultaat_};
};

} // namespace tv::members
