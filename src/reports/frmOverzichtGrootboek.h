// "Overzichten rekeningschema/grootboekkaarten": the selection screen of the ledger
// overview. A sort order, a range on its key, a cost centre, a period range and the output:
// "Printer" prints ledger cards or the compressed overview through the print dialog,
// "Beeldscherm" lists the selected mutations in the recap. A caller may preset one account
// in DialoogVelden(0).
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Weigering.h"

#include "reports/OverzichtGrootboek.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tv::common { class Session; class Veldregels; }

namespace tv::reports {

using common::Session;

class OverzichtGrootboekRapport;
class frmGrootboekRecap;

class frmOverzichtGrootboek : public QDialog {
    Q_OBJECT
public:
    explicit frmOverzichtGrootboek(Session& s, QWidget* parent = nullptr);
    ~frmOverzichtGrootboek() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QComboBox* usercombo(int i) const { return combo_[std::size_t(i)]; }
    QCheckBox* overzichtCheck(int i) const { return check_[std::size_t(i)]; }
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    OverzichtGrootboekRapport& rapport() const { return *rapport_; }

    // The selection as the controls hold it now.
    OverzichtSelectie selectie() const;

    // "&Sluiten" and Escape: the hand-over entries 0 to 6 are emptied.
    void reject() override;

    // Shows the recap modally; tests look at it instead.
    std::function<void(frmGrootboekRecap&)> toonRecap;

private:
    void Form_Load();
    void Usercombo_Click(int i);
    void OverzichtCheck_Click(int i, bool aan);
    std::optional<common::Weigering> selectieVanafVerlaten();
    std::optional<common::Weigering> selectieTotVerlaten();
    std::optional<common::Weigering> periodeBereikWeigering(const QLineEdit* e) const;
    std::optional<common::Weigering> periodeVanafVerlaten();
    std::optional<common::Weigering> periodeTotVerlaten();
    // A range whose to-value lies below its from-value (field `van`): both emptied, the focus
    // in the from-value.
    std::optional<common::Weigering> onlogisch(int van) const;
    void cmdExecute_Click();
    void cmdPrinten_Click();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("OverzichtGrootboek")};
    std::array<QComboBox*, 3> combo_{};
    std::array<QCheckBox*, 4> check_{};
    std::array<QLineEdit*, 5> tekst_{};
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<OverzichtGrootboekRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmOverzichtGrootboek(Session& s, QWidget* parent);

} // namespace tv::reports
