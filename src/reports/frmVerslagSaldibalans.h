// "Saldibalans": the balance list of the whole administration ("integraal") or of ticked cost
// centres, over the book year or a range of booking periods, with optional subtotals, the
// column totals and the three balance checks; a row opens the account's details, the list
// prints (portrait, or landscape with the budget realisation) and exports to a
// semicolon-separated file.
#pragma once

#include "common/Foutafhandeling.h"
#include "reports/BalansSelectie.h"
#include "reports/Balansscherm.h"
#include "reports/VerslagSaldibalans.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

class VerslagSaldibalansRapport;

class frmVerslagSaldibalans : public QDialog {
    Q_OBJECT
public:
    frmVerslagSaldibalans(Session& s, QWidget* parent = nullptr);
    ~frmVerslagSaldibalans() override;

    // Fills listKostenplaats(index) from records 1 to `aantal` of the code-list file, which
    // is created empty when it is missing.
    void FillListbox(int index, const QString& bestand, int aantal);
    // True when a ticked entry of the cost-centre list carries the code.
    bool IsKostenplaatsSelected(int code) const;
    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QListWidget* listKostenplaats(int = 0) const { return selectie_->lijst(); }
    QCheckBox* usercheck(int = 0) const { return periodeSelectie_; }
    QCheckBox* chkSubtotalen() const { return subtotalen_; }
    QTableView* lvwSaldibalans() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    QLabel* okLabel(int i) const { return ok_[std::size_t(i)]; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdExporteren() const { return exporteren_; }
    QPushButton* cmdClose() const { return sluiten_; }
    QMenu* mnuDetails() const { return menu_; }
    QAction* mnuDetail() const { return menuDetail_; }
    int SubtotaalNiveau() const { return SubtotaalNiveau_; }
    VerslagSaldibalansRapport& rapport() const { return *rapport_; }

    // The context menu shows through this, so that tests can look at it without a popup.
    std::function<void(QMenu&, const QPoint&)> toonMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void cmdExecute_Click();
    void cmdPrinten_Click();
    void cmdExporteren_Click();
    void chkSubtotalen_Click(bool aan);
    void Usercheck_Click(bool aan);
    void vanafVerlaten();
    void tmVerlaten();
    SaldibalansSelectie selectie() const;
    BalansPaneel paneel() const;
    BalansLijst balansRijen();

    Session& s_;
    // Every failure of the screen is told as the module's own unexpected failure.
    common::Handelaar handel{common::MeldOnbekendeFout(s_, this, {QString(), QStringLiteral("Saldibalans")})};
    int SubtotaalNiveau_ = 0;
    BalansSelectie* selectie_ = nullptr;
    QCheckBox* periodeSelectie_ = nullptr;
    QCheckBox* subtotalen_ = nullptr;
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    std::array<QLineEdit*, 16> tekst_{};
    std::array<QLabel*, 3> ok_{};
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* details_ = nullptr;
    QPushButton* exporteren_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* menuDetail_ = nullptr;
    std::unique_ptr<VerslagSaldibalansRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmVerslagSaldibalans(Session& s, QWidget* parent);

} // namespace tv::reports
