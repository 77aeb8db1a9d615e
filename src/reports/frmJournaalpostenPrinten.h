// "Overzicht journaalposten": the posted mutations by period, journal, document, account,
// booking date, description and printed state, the details of a listed document, and the
// print that marks what it printed on paper.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/BezigDialoog.h"
#include "reports/JournaalpostenPrinten.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tv::common {
class Session;
class Veldregels;
} // namespace tv::common

namespace tv::reports {

using common::Session;

class JournaalpostenPrintenRapport;

class frmJournaalpostenPrinten : public common::BezigDialoog {
    Q_OBJECT
public:
    frmJournaalpostenPrinten(Session& s, QWidget* parent = nullptr);
    ~frmJournaalpostenPrinten() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QCheckBox* usercheck(int i) const { return check_[std::size_t(i)]; }
    // UserText(0), (1) and (4) to (8); the form has no (2) or (3).
    QLineEdit* userText(int i) const { return tekst_[std::size_t(i)]; }
    QLineEdit* datumText(int i) const { return datum_[std::size_t(i)]; }
    QComboBox* usercombo(int i) const { return i == 1 ? dagboek_ : nullptr; }
    QRadioButton* buttonIntegraal(int i) const { return integraal_[std::size_t(i)]; }
    QTableView* lvwJournaalposten() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdClose() const { return sluiten_; }
    bool BezigMetSelectie() const { return BezigMetSelectie_; }
    JournaalpostenPrintenRapport& rapport() const { return *rapport_; }

    // Called while a run reads, after the window events have run (tests try to close the
    // window then).
    std::function<void()> tussendoor;

    // Closing is refused while a run reads.
    bool bezig() const override { return BezigMetSelectie_; }

private:
    void Form_Load();
    void DisableSelectie();
    void Usercheck_Click(int i, bool aan);
    bool ondergrensVerlaten(int i);
    bool bovengrensVerlaten(int i);
    void datumBinnen(int i, bool tab);
    bool datumVerlaten(int i);
    void cmdExecute_Click();
    void cmdDetails_Click();
    void cmdPrinten_Click();
    JournaalpostSelectie selectie() const;
    JournaalpostSelectieBlok selectieBlok() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("JournaalpostenPrinten")};
    bool BezigMetSelectie_ = false;
    bool BezigMetVullen_ = false;
    std::array<bool, 2> datumWeergave_{true, true}; // the date field shows its display form
    std::array<QCheckBox*, 6> check_{};
    std::array<QLineEdit*, 9> tekst_{};
    std::array<QLineEdit*, 2> datum_{};
    QComboBox* dagboek_ = nullptr;
    std::array<QRadioButton*, 2> integraal_{};
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* details_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<JournaalpostenPrintenRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmJournaalpostenPrinten(Session& s, QWidget* parent);

} // namespace tv::reports
