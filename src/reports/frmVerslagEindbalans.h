// "Balans en Verlies- en Winstrekening": the final balance of the open fiscal year with the
// year's budget, plain (optionally with subtotals, or for chosen cost centres), grouped by main
// and sub grouping, or extended; the balance check, the drill-down into an account, the print
// (portrait or landscape) and the export to a semicolon-separated file.
#pragma once

#include "common/Foutafhandeling.h"
#include "reports/Balansscherm.h"
#include "reports/VerslagEindbalans.h"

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

class BalansSelectie;
class VerslagEindbalansRapport;

class frmVerslagEindbalans : public QDialog {
    Q_OBJECT
public:
    frmVerslagEindbalans(Session& s, QWidget* parent = nullptr);
    ~frmVerslagEindbalans() override;

    // Fills listKostenplaats(index) from records 1 to `MaxAantal` of the code-list file.
    void FillListbox(int index, const QString& FileName, int MaxAantal);
    // True when a selected entry of the cost-centre list carries the code (0: "integraal").
    bool IsKostenplaatsGeselecteerd(int Kostenplaats) const;
    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QListWidget* listKostenplaats(int = 0) const { return kostenplaatsen_; }
    QCheckBox* chkSubtotalen() const { return subtotalen_; }
    QCheckBox* chkHoofdSub() const { return hoofdSub_; }
    QCheckBox* chkUitgebreid() const { return uitgebreid_; }
    QTableView* lvwEindbalans() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    QLabel* bandkop() const { return bandkop_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdExporteren() const { return exporteren_; }
    QPushButton* cmdClose() const { return sluiten_; }
    QMenu* mnuDetails() const { return menu_; }
    QAction* mnuDetail() const { return menuDetail_; }
    bool HoofdSub() const { return HoofdSub_; }
    bool Uitgebreid() const { return Uitgebreid_; }
    int SubTelling() const { return SubTelling_; }
    const QString& CsvBestandsnaam() const { return CsvBestandsnaam_; }
    // The result of the last run, as the list shows it.
    const EindbalansResultaat& resultaat() const { return resultaat_; }
    VerslagEindbalansRapport& rapport() const { return *rapport_; }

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
    void chkHoofdSub_Click(bool aan);
    void chkUitgebreid_Click(bool aan);
    // The account of a row: the third column in the grouped presentations, the first
    // otherwise.
    QString rekeningVanRij(int rij) const;
    BalansPaneel paneel() const;
    BalansLijst balansRijen();
    void optieGewijzigd();
    EindbalansOpties opties() const;
    void zetKolommen(EindbalansPresentatie p);
    // The width in twips of the list's first column as it stands.
    int eersteKolomTwips() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("VerslagEindbalans")};
    bool HoofdSub_ = false;
    bool Uitgebreid_ = false;
    int SubTelling_ = 0;
    QString CsvBestandsnaam_;
    EindbalansResultaat resultaat_;
    BalansSelectie* selectie_ = nullptr;
    QListWidget* kostenplaatsen_ = nullptr;
    QCheckBox* subtotalen_ = nullptr;
    QCheckBox* hoofdSub_ = nullptr;
    QCheckBox* uitgebreid_ = nullptr;
    QLabel* bandkop_ = nullptr;
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    std::array<QLineEdit*, 16> tekst_{};
    QPushButton* execute_ = nullptr;
    QPushButton* details_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* exporteren_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* menuDetail_ = nullptr;
    std::unique_ptr<VerslagEindbalansRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmVerslagEindbalans(Session& s, QWidget* parent);

} // namespace tv::reports
