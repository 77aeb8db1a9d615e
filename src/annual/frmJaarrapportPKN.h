// "Formulierkeuze jaarrapportage": the choice between the church council's and the deacons'
// annual report. "&Uitvoeren" checks the accounts' rubrics against the PKN scheme of that
// kind, asks whether to go on with what is wrong or missing, closes, and then opens the report.
#pragma once

#include "annual/Soortregels.h"
#include "common/Foutafhandeling.h"

#include <QtWidgets/QDialog>
#include <optional>

class QPushButton;
class QRadioButton;

namespace tv::common { class Session; }

namespace tv::annual {

using common::Session;

class frmJaarrapportPKN : public QDialog {
    Q_OBJECT
public:
    explicit frmJaarrapportPKN(Session& s, QWidget* parent = nullptr);

    // The report to open once the window has closed; nothing after "&Sluiten" or a decline.
    std::optional<Soort> gekozen() const { return gekozen_; }

    QRadioButton* OptSoort(int i) const { return opt_[i]; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdClose() const { return sluiten_; }

private:
    void cmdExecute_Click();
    // The check and its questions: true when the report may open.
    bool ControleerRubrieken(Soort soort);

    Session& s_;
    common::Handelaar handel;
    QRadioButton* opt_[2] = {nullptr, nullptr};
    QPushButton* execute_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    std::optional<Soort> gekozen_;
};

// Opens the chooser and, after it has closed, the report it chose.
void OpenFrmJaarrapportPKN(Session& s, QWidget* parent);

} // namespace tv::annual
