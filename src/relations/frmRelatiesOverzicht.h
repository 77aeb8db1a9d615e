// frmRelatiesOverzicht: "Overzicht van relatiegegevens". The user chooses debtors or
// creditors, a report kind, a sort order, an optional range and code filters, and the output:
// the printer (the print dialog with the report's layouts), the screen or a CSV file (both
// through the relation recap). Opened from the menu, or from the relation screen preset for
// the relation in DialoogContext.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "relations/RelatiesOverzicht.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

namespace tv::relations {

class RelatiesOverzichtRapport;

// Opens the screen modally.
void OpenFrmRelatiesOverzicht(Session& s, QWidget* parent);

class frmRelatiesOverzicht : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatiesOverzicht(Session& s, QWidget* parent = nullptr);
    ~frmRelatiesOverzicht() override;

    // The selection as the controls hold it.
    OverzichtSelectie Selectie() const;
    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    RelatiesOverzichtRapport& rapport() const { return *rapport_; }

    // The controls, by the names of the screen.
    std::array<QComboBox*, 9> Usercombo{};
    std::array<QLineEdit*, 2> UserText{};
    std::array<QCheckBox*, 6> OverzichtCheck{};
    QPushButton *cmdExecute = nullptr, *cmdPrint = nullptr, *cmdCancel = nullptr;

protected:
    void done(int r) override;

private:
    void bouw();
    void Form_Load();
    void BlokkeerSelectie();
    void zetPreset(const QString& relnr);
    void bereikAan();
    void codeFilter(int check);
    void overzichtGekozen();
    void uitvoerGekozen();
    std::optional<common::Weigering> totVerlaten() const;
    void cmdExecute_Click();
    void cmdPrint_Click();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("RelatiesOverzicht")};
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<RelatiesOverzichtRapport> rapport_;
};

} // namespace tv::relations
