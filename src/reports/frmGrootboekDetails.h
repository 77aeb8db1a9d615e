// "Grootboekrekening detailgegevens": the posted mutations of one ledger account with four
// selections and the statistics of what is listed, the details of a listed document
// and the print of the list. Opened for the account of the hand-over "action:getmut:" in
// FormOpdracht, or without one for the account RekeningSchema stands on.
#pragma once

#include "common/Foutafhandeling.h"
#include "reports/GrootboekDetails.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

class GrootboekDetailsRapport;

class frmGrootboekDetails : public QDialog {
    Q_OBJECT
public:
    frmGrootboekDetails(Session& s, QWidget* parent = nullptr);
    ~frmGrootboekDetails() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QCheckBox* usercheck(int i) const { return check_[std::size_t(i)]; }
    QComboBox* usercombo(int i) const { return combo_[std::size_t(i)]; }
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    QLabel* dcLabel() const { return dcLabel_; }
    QLabel* dcLabel1() const { return dcLabel1_; }
    QLabel* lblGrootboekrekening() const { return kopregel_; }
    QTableView* lvwRekeningDetail() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    QPushButton* cmdDetails() const { return details_; }
    QProgressBar* progressBar() const { return progress_; }
    QMenu* mnuDetails() const { return menu_; }
    QAction* mnuDetail() const { return menuDetail_; }
    const QString& RekeningNr() const { return RekeningNr_; }
    GrootboekDetailsRapport& rapport() const { return *rapport_; }

    // The context menu shows through this, so that tests can look at it without a popup.
    std::function<void(QMenu&, const QPoint&)> toonMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    // The account's head line and, with `metRegels`, its mutations and figures.
    void ShowRekening(bool metRegels = true);
    void cmdExecute_Click();
    void cmdPrinten_Click();
    void cmdDetails_Click();
    void Usercheck_Click(int i, bool aan);
    void Usertext_LostFocus(int i);
    void lijstKlik();
    void lijstDubbelKlik();
    void lijstRechtsLos(const QPoint& p);
    void DisableSelecties();
    void toonCijfers(const GrootboekDetailResultaat& r);
    GrootboekDetailSelectie selectie() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("GrootboekDetails")};
    QString RekeningNr_;
    bool SelKostenplaats = false, SelPeriode = false, SelDagboek = false, SelBoekstuk = false;
    bool bezig_ = false; // a selection run goes on
    std::array<QCheckBox*, 4> check_{};
    std::array<QComboBox*, 2> combo_{};
    std::array<QLineEdit*, 11> tekst_{};
    QLabel* dcLabel_ = nullptr;
    QLabel* dcLabel1_ = nullptr;
    QLabel* kopregel_ = nullptr;
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    QPushButton* details_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* menuDetail_ = nullptr;
    std::unique_ptr<GrootboekDetailsRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmGrootboekDetails(Session& s, QWidget* parent);

} // namespace tv::reports
