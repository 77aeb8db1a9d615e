// frmPrintenFaktureringsverslag: "Printen van factureringsverslag". The sort order, the kind
// of report and either the whole history or a range of invoice or relation numbers; the
// print goes through the print dialog.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "invoicing/FaktureringsVerslag.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

namespace tv::invoicing {

// Opens the screen modally (menu entry "ID_Printenfaktureringsverslag").
void OpenFrmPrintenFaktureringsverslag(Session& s, QWidget* parent);

class frmPrintenFaktureringsverslag : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintenFaktureringsverslag(Session& s, QWidget* parent = nullptr);
    ~frmPrintenFaktureringsverslag() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    VerslagSelectie Selectie() const;
    void DisableSelectie();
    FaktureringsVerslagRapport& rapport() const { return *rapport_; }

    // The controls, by the names of the screen.
    std::array<QComboBox*, 2> Usercombo{};
    std::array<QCheckBox*, 2> OverzichtCheck{};
    std::array<QLineEdit*, 3> Usertext{};
    QPushButton *cmdPrinten = nullptr, *cmdCancel = nullptr;

private:
    void bouw();
    void Form_Load();
    void OverzichtCheck_Click(int i);
    void Usercombo_Click(int i);
    void cmdPrinten_Click();
    int bereikLengte() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("PrintenFaktureringsverslag")};
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<FaktureringsVerslagRapport> rapport_;
};

} // namespace tv::invoicing
