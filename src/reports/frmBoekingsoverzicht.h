// "Overzicht boekingsregels grootboekmutaties": the booking lines by amount, booking date and
// cost centre in a compact or an extended presentation, sortable by any column, with the
// details of a listed document, the recap of the amount classes and the print.
#pragma once

#include "common/Weigering.h"
#include "reports/BoekingsoverzichtRapport.h"
#include "reports/Rapportscherm.h"

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;

namespace tv::reports {

using common::Session;

class frmBoekingsregelsRecap;

class frmBoekingsoverzicht : public Selectielijstscherm {
    Q_OBJECT
public:
    frmBoekingsoverzicht(Session& s, QWidget* parent = nullptr);
    ~frmBoekingsoverzicht() override;

    QCheckBox* check(int i) const { return check_[std::size_t(i - 1)]; } // Check1 .. Check3
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    QComboBox* usercombo(int i) const { return i == 0 ? kostenplaats_ : nullptr; }
    QRadioButton* presentatieButton(int i) const { return presentatie_[std::size_t(i)]; }
    QTableView* lvwBoekingen() const { return lijst_; }
    QFrame* pictFakeForm() const { return paneel_; }
    QPushButton* cmdRecap() const { return recap_; }
    Currency BedragVanaf() const { return BedragVanaf_; }
    Currency BedragTotEnMet() const { return BedragTotEnMet_; }
    const QString& DatumVanaf() const { return DatumVanaf_; }
    const QString& DatumTotEnMet() const { return DatumTotEnMet_; }
    BoekingsoverzichtRapport& rapport() const { return *rapport_; }

    // Shows the recap window modally; tests look at it instead.
    std::function<void(frmBoekingsregelsRecap&)> toonRecap;

private:
    void Form_Load() override;
    void Check_Click(int i, bool aan);
    std::optional<common::Weigering> bedragVerlaten(int i);
    void datumBinnen(int i);
    std::optional<common::Weigering> datumVerlaten(int i);
    void cmdExecute_Click();
    void cmdDetails_Click();
    void cmdRecap_Click();
    void cmdPrinten_Click();

    Currency BedragVanaf_, BedragTotEnMet_;
    QString DatumVanaf_, DatumTotEnMet_;
    std::array<QCheckBox*, 3> check_{};
    std::array<QLineEdit*, 4> tekst_{};
    QComboBox* kostenplaats_ = nullptr;
    std::array<QRadioButton*, 2> presentatie_{};
    QFrame* paneel_ = nullptr;
    QPushButton* recap_ = nullptr;
    std::unique_ptr<BoekingsoverzichtRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmBoekingsoverzicht(Session& s, QWidget* parent);

} // namespace tv::reports
