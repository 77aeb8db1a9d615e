// frmOverzichtFaktuurHistorie: "Overzicht van historische factuurgegevens". The kind of
// overview, the sort order, an optional range and four filters select invoiced lines of the
// invoice history; "&Uitvoeren" lists them, "Af&drukken" prints the list through the print
// dialog or, for the kind "Kopie-faktuur", prints copies of the invoices in the range.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "invoicing/FaktuurHistorieOverzicht.h"
#include "invoicing/FaktuurSommen.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

namespace tv::invoicing {

class FaktuurHistorieRapport;

// Opens the screen modally (menu entry "ID_Overzichtfakt.historie").
void OpenFrmOverzichtFaktuurHistorie(Session& s, QWidget* parent);

class frmOverzichtFaktuurHistorie : public QDialog {
    Q_OBJECT
public:
    explicit frmOverzichtFaktuurHistorie(Session& s, QWidget* parent = nullptr);
    ~frmOverzichtFaktuurHistorie() override;

    // The print dialog's call back: the list refilled and printed, or the copy invoices.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    // The selection as the controls now hold it.
    HistorieSelectie Selectie() const;
    void DisableSelectie();
    // Fills the list from the selection; in print mode the progress goes to the print dialog.
    void FillHistorieList(bool PrintMode);

    bool Bezig() const { return bezig_; }
    // The rates of the VAT codes in key order and the VAT option, as the screen opened.
    const std::vector<QString>& BTWPercentages() const { return btw_.percentages; }
    bool FaktuurBTWOptie() const { return btwOptie_; }
    common::RapportLijstModel& lijst() const { return *lijst_; }
    FaktuurHistorieRapport& rapport() const { return *rapport_; }

    // The controls, by the names of the screen (Usercombo(5) does not exist).
    std::array<QComboBox*, 7> Usercombo{};
    std::array<QCheckBox*, 5> OverzichtCheck{};
    std::array<QLineEdit*, 2> Usertext{};
    QTableView* lvwHistorie = nullptr;
    QPushButton *cmdExecute = nullptr, *cmdPrinten = nullptr, *cmdCancel = nullptr;
    // Called after every pump of a fill (tests).
    std::function<void()> tussendoor;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void bouw();
    void Form_Load();
    void SoortOfVolgorde_Click();
    void OverzichtCheck_Click(int i);
    void cmdExecute_Click();
    void cmdPrinten_Click();
    std::optional<QString> ontbrekendeKeuze() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("OverzichtFaktuurHistorie")};
    common::Veldregels* regels_ = nullptr;
    common::RapportLijstModel* lijst_ = nullptr;
    std::unique_ptr<FaktuurHistorieRapport> rapport_;
    BtwTabel btw_;
    bool btwOptie_ = false;
    bool bezig_ = false;
    std::optional<QString> geenKeuze_; // why the selection is switched off, when it is
    std::int64_t geselecteerd_ = 0;
};

} // namespace tv::invoicing
