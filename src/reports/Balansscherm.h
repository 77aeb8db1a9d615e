// What the balance screens (the trial balance, the balance list, the final balance) do alike:
// the list's rows that open an account's details, the totals and check panel a run fills,
// the guard that leaves nothing to print after a failed run, and the export to a
// semicolon-separated file.
#pragma once

#include "platform/db/Currency.h"
#include "reports/VerslagProefbalans.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QTableView;
class QWidget;

namespace tv::common {
class RapportLijstModel;
class Session;
} // namespace tv::common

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

} // namespace tv::reports
