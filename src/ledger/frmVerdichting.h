// The two grouping screens: frmHoofdverdichting (main groupings) and frmSubverdichting (sub
// groupings, each linked to a main grouping). They share their states, flags and events;
// the sub-grouping screen adds the link fields and a pick list of main groupings.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

namespace tv::printing { class Report; }

namespace tv::ledger {

using common::Session;
using printing::Report;

// Open the screens modally (menu entries "ID_Hoofdverdichting" and "ID_Subverdichting").
void OpenFrmHoofdverdichting(Session& s, QWidget* parent);
void OpenFrmSubverdichting(Session& s, QWidget* parent);

class VerdichtingScherm : public QDialog {
public:
    ~VerdichtingScherm() override;

    void Laden();

    // The controls, by the names of the screen.
    std::array<QLineEdit*, 4> Usertext{}; // 2 and 3 only on the sub-grouping screen
    QTableView* lvwAlgemeen;
    common::RapportLijstModel* lijst_ = nullptr;
    QPushButton *cmdAdd, *cmdSave, *cmdAnnuleren, *cmdDelete, *cmdPrinten, *cmdClose;
    QToolButton* cmdHoofdverdichting = nullptr;

    // Form state.
    bool blnToevoegen = false;  // the adding flag
    bool blnOpslaan = false;    // the ready-to-save flag
    bool blnKeuzeLijst = false; // the list shows main groupings to pick from
    bool BezigMetVullen = false;
    int geselecteerdeRij = -1;
    QString geselecteerdNummer;

    // Prints the overview on the printer or in the preview (the print dialog does this
    // through the screen's report).
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    Report& rapport() { return *rapport_; }

protected:
    VerdichtingScherm(Session& s, bool sub, QWidget* parent);

private:
    void bouw();
    void rust();
    void bewerk();
    void toevoegStand();
    void vul();
    void vulKeuze();
    bool tabelLeeg(bool sub);
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdAnnuleren_Click();
    void cmdDelete_Click();
    void cmdHoofdverdichting_Click();
    void lvwAlgemeen_Click();
    std::optional<common::Weigering> Usertext_LostFocus();
    void toon(int nummer);
    void ShowKoppeling(int nummer, const QString& omschrijving);
    QString wat() const;

    Session& s_;
    bool sub_;
    bool afdrukkenGeblokkeerd_ = false;
    std::unique_ptr<Report> rapport_;
};

class frmHoofdverdichting : public VerdichtingScherm {
public:
    explicit frmHoofdverdichting(Session& s, QWidget* parent = nullptr) : VerdichtingScherm(s, false, parent) {}
};

class frmSubverdichting : public VerdichtingScherm {
public:
    explicit frmSubverdichting(Session& s, QWidget* parent = nullptr) : VerdichtingScherm(s, true, parent) {}
};

} // namespace tv::ledger
