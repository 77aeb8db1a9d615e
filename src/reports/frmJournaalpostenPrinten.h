// "Overzicht journaalposten": the posted mutations by period, journal, document, account,
// booking date, description and printed state, the details of a listed document, and the
// print that marks what it printed on paper.
#pragma once

#include "common/Weigering.h"
#include "reports/JournaalpostenPrinten.h"
#include "reports/Rapportscherm.h"

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tv::reports {

using common::Session;

class JournaalpostenPrintenRapport;

class frmJournaalpostenPrinten : public Selectielijstscherm {
    Q_OBJECT
public:
    frmJournaalpostenPrinten(Session& s, QWidget* parent = nullptr);
    ~frmJournaalpostenPrinten() override;

    QCheckBox* usercheck(int i) const { return check_[std::size_t(i)]; }
    // UserText(0), (1) and (4) to (8); the form has no (2) or (3).
    QLineEdit* userText(int i) const { return tekst_[std::size_t(i)]; }
    QLineEdit* datumText(int i) const { return datum_[std::size_t(i)]; }
    QComboBox* usercombo(int i) const { return i == 1 ? dagboek_ : nullptr; }
    QRadioButton* buttonIntegraal(int i) const { return integraal_[std::size_t(i)]; }
    QTableView* lvwJournaalposten() const { return lijst_; }
    JournaalpostenPrintenRapport& rapport() const { return *rapport_; }

private:
    void Form_Load() override;
    void DisableSelectie();
    void Usercheck_Click(int i, bool aan);
    std::optional<common::Weigering> periodeGeweigerd(int i) const;
    std::optional<common::Weigering> ondergrensVerlaten(int i);
    std::optional<common::Weigering> bovengrensVerlaten(int i) const;
    void datumBinnen(int i, bool tab);
    std::optional<common::Weigering> datumVerlaten(int i);
    void cmdExecute_Click();
    void cmdDetails_Click();
    void cmdPrinten_Click();
    JournaalpostSelectie selectie() const;
    JournaalpostSelectieBlok selectieBlok() const;

    bool BezigMetVullen_ = false;
    std::array<bool, 2> datumWeergave_{true, true}; // the date field shows its display form
    std::array<QCheckBox*, 6> check_{};
    std::array<QLineEdit*, 9> tekst_{};
    std::array<QLineEdit*, 2> datum_{};
    QComboBox* dagboek_ = nullptr;
    std::array<QRadioButton*, 2> integraal_{};
    std::unique_ptr<JournaalpostenPrintenRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmJournaalpostenPrinten(Session& s, QWidget* parent);

} // namespace tv::reports
