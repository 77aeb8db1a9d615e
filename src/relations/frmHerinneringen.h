// frmHerinneringen: "Overzicht herinneringen / aanmaningen". The selection panel (sort order,
// an optional range, the last booking date, a minimum balance) and, after "&Uitvoeren", the
// result panel with every debtor to remind and its items that are not fully paid; from there
// the printed reminder list and the reminder letters merged from a template of the user's.
#pragma once

#include "common/Foutafhandeling.h"

#include "common/Schermklassen.h"
#include "relations/Herinneringen.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

namespace tv::relations {

class HerinneringenRapport;

// Opens the screen modally (menu entry "ID_Printenaanmaningen", the register's "&Herinnering").
void OpenFrmHerinneringen(Session& s, QWidget* parent);

class frmHerinneringen : public QDialog {
    Q_OBJECT
public:
    explicit frmHerinneringen(Session& s, QWidget* parent = nullptr);
    ~frmHerinneringen() override;

    // The print dialog's call back: layout 2 merges the letters, any other prints the list.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    HerinneringenRapport& rapport() const { return *rapport_; }

    // The selection as the fields now hold it.
    HerinneringSelectie Selectie() const;
    // Disables the selection (an empty register, or a template refused).
    void DisableSelectie();

    QLineEdit* userText(int i) const { return UserText[std::size_t(i)]; }

    // The controls, by the names of the screen.
    common::VergrendelCombo* Usercombo0 = nullptr;
    QCheckBox* OverzichtCheck0 = nullptr;
    std::array<QLineEdit*, 4> UserText{};
    QProgressBar* ProgressBar = nullptr;
    QPushButton *cmdExecute = nullptr, *cmdClose0 = nullptr;
    QWidget* pictContainer1 = nullptr;
    QTableView* lvwRel = nullptr;
    common::RapportLijstModel* lijst = nullptr;
    QPushButton *cmdPrinten = nullptr, *cmdClose2 = nullptr, *cmdTerug = nullptr;

    bool Bezig() const { return bezig_; }
    // The day the screen was opened: every age is counted to it.
    QDate laadDatum() const { return laadDatum_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void bouw();
    void OverzichtCheck_Click();
    void cmdExecute_Click();
    void cmdTerug_Click();
    void cmdPrinten_Click();
    void datumBinnen(bool tab);
    std::optional<common::Weigering> vanafVerlaten();
    std::optional<common::Weigering> totVerlaten();
    std::optional<common::Weigering> datumVerlaten();
    std::optional<common::Weigering> bedragVerlaten();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("Herinneringen")};
    QDate laadDatum_;
    bool bezig_ = false;
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<HerinneringenRapport> rapport_;
};

} // namespace tv::relations
