// The annual report workspace: "Jaarrapportage t.b.v. PKN - Gemeente" (frmJaarRapportage) and
// "Model jaarrekening t.b.v. rapportage PKN - Diaconie" (frmJaarrapportageDiaconie), one
// window built from its kind's screen table. The menu at the left switches the screens; the
// import fills them from the ledger and the member figures from the linked member database;
// "Spec." beside a rubric lists its accounts, and a double click there opens
// the account's ledger card. The window writes nothing to a database: its figures live as
// long as it is open, in the workspace every later reader (print, workbook) reads.
#pragma once

#include "annual/JaarrapportWerkruimte.h"
#include "annual/Werkmapexport.h"
#include "common/Foutafhandeling.h"

#include <QtCore/QHash>
#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QWidget;

namespace tv::common {
class Session;
class RapportLijstModel;
class Run;
class Veldregels;
} // namespace tv::common

namespace tv::annual {

using common::Session;

class JaarrapportVenster : public QDialog {
    Q_OBJECT
public:
    JaarrapportVenster(Session& s, Soort soort, QWidget* parent = nullptr);
    ~JaarrapportVenster() override;

    JaarrapportWerkruimte& werkruimte() { return *w_; }
    const JaarrapportWerkruimte& werkruimte() const { return *w_; }

    // The print button: the church council's annual accounts through the print dialog (the
    // deacons' are not available yet).
    void Afdrukken();

    // ---- the controls, for the tests
    QLineEdit* Usertext(int n) const;
    QTableView* lvwMenu() const { return menu_; }
    common::RapportLijstModel* menuModel() const { return menuModel_; }
    QLabel* Header2() const { return header2_; }
    QWidget* PictSpecificatie(int n) const;
    QWidget* PictDetails() const { return details_; }
    QWidget* PictExport() const { return export_; }
    QTableView* lvwDetails() const { return lijst_; }
    common::RapportLijstModel* detailsModel() const { return model_; }
    QPushButton* cmdTerug() const { return terug_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdExport(int i) const { return exportKnop_[i]; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    QPushButton* cmdSpecificatie(int i) const { return knoppen_.value(i); }
    // The export panel.
    QWidget* PictDetail() const { return pictDetail_; }
    QLabel* lblSheet(int n) const { return bladLabels_.count(n) ? bladLabels_.at(n) : nullptr; }
    QLabel* PictVink(int n) const { return vinkLabels_.count(n) ? vinkLabels_.at(n) : nullptr; }
    QPushButton* cmdBrowse() const { return browse_; }
    QLabel* lblExport() const { return lblExport_; }
    bool ExportTotaal() const { return exportTotaal_; }
    const QString& GekozenBestand() const { return gekozenBestand_; }
    // The export's steps and spreadsheet application (tests put recording ones in their place).
    void zetExport(std::vector<Exportstap> stappen, std::function<std::unique_ptr<workbook::ExcelApp>()> maakApp);
    QProgressBar* ProgressBar() const { return progress_; }
    QLabel* lblInlezen() const { return inlezen_; }
    QLabel* lblZorbel() const { return zorbel_; }
    // The column captions of a screen, in their order on it.
    std::vector<QLabel*> Kolomkoppen(int scherm) const;
    // The screen in view (0 for none).
    int ZichtbaarScherm() const;
    // Keeps the typed general information when it differs from what was kept (said when it
    // cannot be kept); the window's close does it.
    void bewaarAlgemeen();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bouw();
    QWidget* bouwAlgemeen();
    QWidget* bouwScherm(const Scherm& scherm);
    QLineEdit* nieuwVeld(QWidget* ouder, int n);

    void Form_Load();
    void VullenKolomkoppen();
    void lvwMenu_ItemClick(int positie);
    void InstellenTabvolgorde();
    void cmdExecute_Click();
    // The member database of the link, opened with the annual report's profile; false when no
    // usable one is linked (the figures 12 to 16 then stay as they are).
    bool KoppelLedenDatabase();
    // Counts the members into fields 12 to 16 (the deacons' TelLeden).
    void TellenLeden(common::Run& run);
    void cmdSpecificatie_Click(int index);
    void ToonRekeningMutaties();
    void cmdTerug_Click();
    void NietBeschikbaar();
    void bouwExport();
    void cmdExport_Click(int index);
    void cmdBrowse_Click();
    void ToonVinkje(int n);
    // Shows every field as the workspace holds it.
    void toonVelden();

    Session& s_;
    common::Handelaar handel;
    common::Veldregels* regels_;
    std::unique_ptr<JaarrapportWerkruimte> w_;
    bool eersteFocus_ = true;

    std::map<int, QLineEdit*> velden_;
    std::map<int, QString> algemeen_; // the general information as it was kept
    QHash<int, QPushButton*> knoppen_;
    std::map<int, std::vector<std::pair<QLabel*, Kolomkop>>> koppen_;
    QTableView* menu_ = nullptr;
    common::RapportLijstModel* menuModel_ = nullptr;
    QLabel* header2_ = nullptr;
    QStackedWidget* hoofd_ = nullptr;    // the menu with the screens, or the drill-down panel
    QStackedWidget* schermen_ = nullptr; // page 0: no screen
    QHash<int, QWidget*> scherm_;
    QWidget* details_ = nullptr;
    QWidget* export_ = nullptr;
    QTableView* lijst_ = nullptr;
    common::RapportLijstModel* model_ = nullptr;
    QPushButton* terug_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* exportKnop_[2] = {nullptr, nullptr};
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* inlezen_ = nullptr;
    QLabel* zorbel_ = nullptr;

    // The workbook export.
    QWidget* pictDetail_ = nullptr;
    std::map<int, QLabel*> bladLabels_, vinkLabels_;
    QPushButton* browse_ = nullptr;
    QLabel* lblExport_ = nullptr;
    bool exportTotaal_ = true;
    int exportKnop_Gekozen_ = 0; // the export button pressed first, which holds the mode
    QString gekozenBestand_;
    std::array<bool, 20> vinkjes_{};
    std::vector<Exportstap> stappen_;
    std::function<std::unique_ptr<workbook::ExcelApp>()> maakApp_;
};

// The church council's report.
class frmJaarRapportage : public JaarrapportVenster {
    Q_OBJECT
public:
    explicit frmJaarRapportage(Session& s, QWidget* parent = nullptr);
};

// The deacons' board's report.
class frmJaarrapportageDiaconie : public JaarrapportVenster {
    Q_OBJECT
public:
    explicit frmJaarrapportageDiaconie(Session& s, QWidget* parent = nullptr);
};

void OpenFrmJaarRapportage(Session& s, QWidget* parent);
void OpenFrmJaarrapportageDiaconie(Session& s, QWidget* parent);

inline const QString GegevensIngelezenTekst = QStringLiteral("De gegevens zijn ingelezen.");

} // namespace tv::annual
