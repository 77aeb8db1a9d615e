// "Overzicht boekingsregels grootboekmutaties": the booking lines by amount, booking date and
// cost centre in a compact or an extended presentation, sortable by any column, with the
// details of a listed document, the recap of the amount classes and the print.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/BezigDialoog.h"
#include "reports/BoekingsoverzichtRapport.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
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

class frmBoekingsregelsRecap;

class frmBoekingsoverzicht : public common::BezigDialoog {
    Q_OBJECT
public:
    frmBoekingsoverzicht(Session& s, QWidget* parent = nullptr);
    ~frmBoekingsoverzicht() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QCheckBox* check(int i) const { return check_[std::size_t(i - 1)]; } // Check1 .. Check3
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    QComboBox* usercombo(int i) const { return i == 0 ? kostenplaats_ : nullptr; }
    QRadioButton* presentatieButton(int i) const { return presentatie_[std::size_t(i)]; }
    QTableView* lvwBoekingen() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QFrame* pictFakeForm() const { return paneel_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdRecap() const { return recap_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    bool BezigMetSelectie() const { return BezigMetSelectie_; }
    Currency BedragVanaf() const { return BedragVanaf_; }
    Currency BedragTotEnMet() const { return BedragTotEnMet_; }
    const QString& DatumVanaf() const { return DatumVanaf_; }
    const QString& DatumTotEnMet() const { return DatumTotEnMet_; }
    BoekingsoverzichtRapport& rapport() const { return *rapport_; }

    // Called while a run reads, after the window events have run (tests try to close the
    // window then).
    std::function<void()> tussendoor;
    // Shows the recap window modally; tests look at it instead.
    std::function<void(frmBoekingsregelsRecap&)> toonRecap;

    // Closing is refused while a run reads.
    bool bezig() const override { return BezigMetSelectie_; }

private:
    void Form_Load();
    void Check_Click(int i, bool aan);
    bool bedragVerlaten(int i);
    void datumBinnen(int i);
    bool datumVerlaten(int i);
    void cmdExecute_Click();
    void cmdDetails_Click();
    void cmdRecap_Click();
    void cmdPrinten_Click();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("Boekingsoverzicht")};
    bool BezigMetSelectie_ = false;
    Currency BedragVanaf_, BedragTotEnMet_;
    QString DatumVanaf_, DatumTotEnMet_;
    std::array<QCheckBox*, 3> check_{};
    std::array<QLineEdit*, 4> tekst_{};
    QComboBox* kostenplaats_ = nullptr;
    std::array<QRadioButton*, 2> presentatie_{};
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QFrame* paneel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* details_ = nullptr;
    QPushButton* recap_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<BoekingsoverzichtRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmBoekingsoverzicht(Session& s, QWidget* parent);

} // namespace tv::reports
