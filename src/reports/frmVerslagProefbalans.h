// "Proefbalans": the trial balance of the whole administration ("integraal") or of chosen
// cost centres, with optional subtotals, the column totals and the balance check; a line
// opens the account's details, the list prints (portrait or landscape) and exports to a
// semicolon-separated file.
#pragma once

#include "common/Foutafhandeling.h"
#include "reports/BalansSelectie.h"
#include "reports/Balansscherm.h"
#include "reports/VerslagProefbalans.h"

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

class VerslagProefbalansRapport;

class frmVerslagProefbalans : public QDialog {
    Q_OBJECT
public:
    frmVerslagProefbalans(Session& s, QWidget* parent = nullptr);
    ~frmVerslagProefbalans() override;

    // Fills listKostenplaats(index) from records 1 to `aantal` of the code-list file.
    void FillListbox(int index, const QString& bestand, int aantal);
    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QListWidget* listKostenplaats(int = 0) const { return selectie_->lijst(); }
    QCheckBox* chkSubtotalen() const { return subtotalen_; }
    QTableView* lvwProefbalans() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    QLabel* okLabel(int i) const { return ok_[std::size_t(i)]; }
    QLabel* label10() const { return label10_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdExporteren() const { return exporteren_; }
    QPushButton* cmdClose() const { return sluiten_; }
    QMenu* mnuDetails() const { return menu_; }
    QAction* mnuDetail() const { return menuDetail_; }
    int SubtotaalNiveau() const { return SubtotaalNiveau_; }
    VerslagProefbalansRapport& rapport() const { return *rapport_; }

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
    void OKLabel_Click(int i);
    BalansPaneel paneel() const;
    BalansLijst balansRijen();
    ProefbalansSelectie selectie() const;
    void zetControle(int i, bool inEvenwicht);

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("VerslagProefbalans")};
    int SubtotaalNiveau_ = 0;
    BalansSelectie* selectie_ = nullptr;
    QCheckBox* subtotalen_ = nullptr;
    QLabel* label10_ = nullptr;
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
    std::unique_ptr<VerslagProefbalansRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmVerslagProefbalans(Session& s, QWidget* parent);

} // namespace tv::reports
