// What the balance screens (the trial balance, the balance list, the final balance) do alike:
// the list's rows that open an account's details, the totals and check panel a run fills,
// the guard that leaves nothing to print after a failed run, the export to a
// semicolon-separated file, and the frame of the screen itself (Balansscherm).
#pragma once

#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "platform/db/Currency.h"
#include "reports/VerslagProefbalans.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPoint;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace tv::common { class Veldregels; }
namespace tv::printing { class Report; }

namespace tv::reports {

// The list of a balance screen and the ways its rows open the details of their account
// (FormOpdracht "action:getmut:" and the number, emptied afterwards): the button, a double
// click and the context menu. `rekening` gives the account number a row shows.
struct BalansLijst {
    common::Session& s;
    QWidget* scherm;
    QTableView* lijst;
    const common::RapportLijstModel* model;
    QPushButton* details;
    QMenu* menu;
    QAction* menuDetail;
    const std::function<void(QMenu&, const QPoint&)>& toonMenu;
    std::function<QString(int rij)> rekening;

    // A click on a row: "Details..." is offered for an account row.
    void klik() const;
    // A double click: an account row opens its details, another row takes the button away.
    void dubbelKlik() const;
    // The right mouse button let go over the rows: the menu, its entry offered for an
    // account row.
    void rechtsLos(const QPoint& p) const;
    // "Details...": the chosen row's account details.
    void openDetails() const;

private:
    bool gekozen() const;
    bool isRekening() const;
};

// A check label: "OK !" in dark blue when the pair is in balance, else "FOUT" in red; shown.
void ToonBalanscontrole(QLabel* l, bool inEvenwicht);

// The fields a run fills: UserText(0) to (5) beside the checks and (10) to (15) under the
// columns, the three check labels (none on a screen without checks), print and export.
struct BalansPaneel {
    const std::array<QLineEdit*, 16>& tekst;
    const std::array<QLabel*, 3>* ok;
    QPushButton* printen;
    QPushButton* exporteren;

    // The start of a run: the twelve amount fields emptied.
    void wis() const;
    void zetAfdrukbaar(bool aan) const;
    void verbergControles() const;
    // The end of a run: the totals under the columns; with rows also beside the checks,
    // print and export offered (unless all totals are zero) and the checks shown or hidden
    // as the run says; without rows print and export are off and the checks stand.
    void toon(const common::Session& s, const std::array<Currency, 6>& totalen, bool rijen,
              BalansControle controle, const std::array<bool, 3>& inEvenwicht, bool afdrukbaar) const;
};

// Until klaar(), the end of the scope is a failed run: nothing to print or export, the checks
// hidden where `controlesWeg`, and the normal pointer back.
class BalansRunBewaking {
public:
    BalansRunBewaking(const BalansPaneel& paneel, bool controlesWeg) : paneel_(paneel), controlesWeg_(controlesWeg) {}
    ~BalansRunBewaking();
    BalansRunBewaking(const BalansRunBewaking&) = delete;
    BalansRunBewaking& operator=(const BalansRunBewaking&) = delete;
    void klaar() { klaar_ = true; }

private:
    const BalansPaneel& paneel_;
    bool controlesWeg_;
    bool klaar_ = false;
};

// The export file the person chooses in the save dialog; empty when cancelled.
QString KiesBalansExport(common::Session& s, QWidget* scherm);
// Writes the lines to the file (by way of a temporary file). A failure is told as a failed
// step of the dialog is; with `meldSucces` a written file is told too. True when written.
bool SchrijfBalansExport(common::Session& s, QWidget* scherm, const QString& bestand,
                         const std::vector<QStringList>& regels, bool meldSucces);

class BalansSelectie;

// The frame of a balance screen: the title, the cost-centre selection, the "Evenwichtscontrole"
// frame, the buttons, the list under its column titles with the totals row, the details button
// and menu; the usual opening, and the start and end of a run. A screen builds its frame in
// this order, adds its own options, and does the run itself:
//
//     kop(...); selectiekolom(); evenwicht(...); knoppen(...); lijst(...); laden();
class Balansscherm : public QDialog {
    Q_OBJECT
public:
    ~Balansscherm() override;

    // Fills listKostenplaats(index) from records 1 to `aantal` of the code-list file.
    void FillListbox(int index, const QString& bestand, int aantal);
    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QListWidget* listKostenplaats(int = 0) const;
    QCheckBox* chkSubtotalen() const { return subtotalen_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QLineEdit* usertext(int i) const { return tekst_[std::size_t(i)]; }
    // The check labels; none on a screen without checks.
    QLabel* okLabel(int i) const { return ok_[std::size_t(i)]; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdExporteren() const { return exporteren_; }
    QPushButton* cmdClose() const { return sluiten_; }
    QMenu* mnuDetails() const { return menu_; }
    QAction* mnuDetail() const { return menuDetail_; }

    // The context menu shows through this, so that tests can look at it without a popup.
    std::function<void(QMenu&, const QPoint&)> toonMenu;

protected:
    // How a failing handler is told: the unexpected-failure message of `module` with the
    // handler's name, or, when `procedure` is given, always with that name.
    struct Foutmelding {
        QString module;
        QString procedure;
    };
    // The screen `naam`: modal, titled with the product name.
    Balansscherm(common::Session& s, QWidget* parent, const char* naam, Foutmelding fout);

    // Where "Details..." stands: in the column of buttons, or alone under the totals.
    enum class Detailsknop { BijKnoppen, Onder };

    // The bold title (Label25) over the screen; with `regel`, the larger title over a line.
    void kop(const QString& titel, bool regel = false);
    // "Selectiegegevens" (Label94) over the cost centres (chosen by selecting) and
    // "Subtotalen weergeven."; the screen adds its further options to the column.
    QVBoxLayout* selectiekolom();
    // The screen's own selection part, beside the check frame.
    void selectiedeel(QLayout* deel);
    // The check frame with the rows' captions; the fields are named `veldnaam` 0 to 15. With
    // `controles` the three check labels, which call `okKlik` when given.
    void evenwicht(const std::array<QString, 3>& rijen, const QString& veldnaam, bool controles,
                   std::function<void(int)> okKlik = {});
    // "&Uitvoeren", ("Details..."), "Af&drukken", "&Exporteren" and "&Sluiten".
    void knoppen(Detailsknop details);
    // "Selectieresultaat", the column titles (Label10, returned), the list `naam` with its
    // rows that open their account, the totals row, the details button when it stands under
    // the list, and the context menu.
    QLabel* lijst(const QString& kolomtitels, std::vector<common::LijstKolom> kolommen, const char* naam);
    // The end of the frame: the report the screen prints, then Form_Load under the failure
    // handling and the normal pointer.
    void laden(printing::Report& rapport);

    // The usual opening: print, export and details off, the run off without accounts, the
    // cost centres read.
    virtual void Form_Load();
    virtual void cmdExecute_Click() = 0;
    // The print dialog over the report.
    virtual void cmdPrinten_Click();
    virtual void cmdExporteren_Click() = 0;
    virtual void chkSubtotalen_Click(bool aan) = 0;
    // The account number row `rij` of the list shows: its first column.
    virtual QString rekeningVanRij(int rij) const;
    // The field rules of the screen, whose buttons take the focus first: a screen's own
    // leave checks go here, so a refused field stops the button that was pressed.
    common::Veldregels& veldregels() const { return *regels_; }

    // The start of a run: `onbetrouwbaar` told while invoice mutations wait to be posted, the
    // busy pointer, details off, the list and the amount fields emptied. The panel it returns
    // is the one the run fills.
    BalansPaneel beginRun(const QString& onbetrouwbaar);
    // The rows of a run into the list, painted once.
    void toonRijen(std::vector<common::LijstRij> rijen);
    // The six totals under the columns, as they stand.
    std::array<QString, 6> kolomtotalen() const;
    BalansLijst balansRijen();

    bool eventFilter(QObject* o, QEvent* e) override;

    common::Session& s_;
    common::Handelaar handel;
    common::Veldregels* regels_ = nullptr;
    QVBoxLayout* hoofd_ = nullptr;
    QHBoxLayout* boven_ = nullptr;
    BalansSelectie* selectie_ = nullptr;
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

private:
    printing::Report* rapport_ = nullptr;
    QString veldnaam_;
    bool controles_ = false;
    Detailsknop detailsknop_ = Detailsknop::Onder;
};

} // namespace tv::reports
