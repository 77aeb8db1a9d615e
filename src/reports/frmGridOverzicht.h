// "Selecteren bestandgegevens": the table browser. The user chooses a table, its fields in
// print order, up to four sort fields with their directions and a record selection, runs the
// query into the grid, keeps the composition in a selection file, prints the grid and exports
// it to text, CSV or a spreadsheet, all from the screen's own menu.
#pragma once

#include "common/Foutafhandeling.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace tv::common {
class Run;
class Session;
} // namespace tv::common

namespace tv::reports {

using common::Session;

class GridModel;
class GridOverzichtRapport;
struct GridSelectie;

class frmGridOverzicht : public QDialog {
    Q_OBJECT
public:
    frmGridOverzicht(Session& s, QWidget* parent = nullptr);
    ~frmGridOverzicht() override;

    // The menu's one click event, with the tool's ID ("ID_Opslaan", ...); opening a menu
    // sends the menu's own ID.
    void onToolClick(const QString& id);
    void OpenFile();
    void SaveSelection(bool saveAs);
    void ExportToAscii();
    void ExportToCsv();
    void ExportToExcel();
    void PrintGrid(bool preview, bool landscape);

    QListWidget* lstCombo() const { return tabellen_; }
    QListWidget* lstRecap() const { return velden_; }
    QListWidget* lstVolgorde() const { return volgorde_; }
    QToolButton* cmdUp() const { return op_; }
    QToolButton* cmdDown() const { return neer_; }
    QComboBox* usercombo(int i) const { return sorteer_[std::size_t(i)]; }
    QToolButton* cmdSort(int i) const { return richting_[std::size_t(i)]; }
    QRadioButton* option1(int i) const { return optie_[std::size_t(i)]; }
    QLineEdit* usertext() const { return criterium_; }
    QTableView* grid() const { return grid_; }
    GridModel& gridModel() const { return *model_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdCancel() const { return sluiten_; }
    QLabel* pictNoData() const { return geenData_; }
    QFrame* pictFakeForm() const { return bezigPaneel_; }
    QMenuBar* menubalk() const { return menu_; }
    QAction* tool(const QString& id) const;
    bool blnBezig() const { return blnBezig_; }
    // The direction marker of sort field i: "a" ascending, "z" descending.
    QString marker(int i) const;

    // How a written workbook is opened (the desktop's program for .xlsx); tests replace it.
    std::function<bool(const QString& pad)> openWerkmap;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    common::Run exportRun();
    void Form_Load();
    void FillTableList();
    void FillFieldList();
    void lstCombo_Click();
    void lstRecap_Click();
    void lstVolgorde_Click();
    void verplaats(int richting);
    void cmdSort_Click(int i);
    void Option1_Click(int i);
    void cmdExecute_Click();
    void ExecuteQuery();
    void Nieuw();
    void zetSorteerveld(int i, bool bruikbaar);
    void zetMarker(int i, bool aflopend);
    GridSelectie selectie() const;
    void toonGridBreedtes();
    void exporteer(const QString& naam, const QByteArray* bytes, const std::function<bool(const QString&, QString*)>& schrijf);

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("GridOverzicht")};
    bool blnBezig_ = false;
    bool stil_ = false; // the screen itself changes the lists' choices
    QMenuBar* menu_ = nullptr;
    QListWidget* tabellen_ = nullptr;
    QListWidget* velden_ = nullptr;
    QListWidget* volgorde_ = nullptr;
    QToolButton* op_ = nullptr;
    QToolButton* neer_ = nullptr;
    std::array<QComboBox*, 4> sorteer_{};
    std::array<QToolButton*, 4> richting_{};
    std::array<QRadioButton*, 2> optie_{};
    QLineEdit* criterium_ = nullptr;
    GridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    QLabel* geenData_ = nullptr;
    QFrame* bezigPaneel_ = nullptr;
    QProgressBar* voortgang_ = nullptr;
    std::unique_ptr<GridOverzichtRapport> rapport_;
};

void OpenFrmGridOverzicht(Session& s, QWidget* parent);

} // namespace tv::reports
