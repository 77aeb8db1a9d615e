// The selection and balance-check panels of the balance screens (the trial balance, the
// balance list and the final balance): the cost-centre list under "Kostenplaatsen:", with
// "integraal" first and never beside a cost centre, and the "Evenwichtscontrole" frame of
// three debit/credit pairs with their check labels.
#pragma once

#include "reports/Rapportselectie.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <array>
#include <functional>

class QAction;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QWidget;

namespace tv::reports {

class BalansSelectie : public QObject {
public:
    // How the cost centres are chosen: by selecting several entries, or by ticking them one
    // click (or Space) at a time.
    enum class Keuze { Selecteren, Aanvinken };
    // A missing code list: "integraal" alone, or first an empty list made.
    enum class Codelijst { Lezen, LeegAanmaken };

    // Made on `scherm`, which owns it. A choice of the person keeps "integraal" apart.
    BalansSelectie(QWidget* scherm, Keuze keuze, Codelijst codelijst = Codelijst::Lezen);

    // "Kostenplaatsen:" (Label1) beside the list (listKostenplaats0) in a row for the screen
    // to place; or the two placed by the screen itself.
    QHBoxLayout* rij();
    QLabel* label() const { return label_; }
    QListWidget* lijst() const { return lijst_; }

    // "integraal" and the cost centres of records 1 to `aantal` of the code list, "integraal"
    // chosen. A list that cannot be read leaves "integraal" alone, and its failure is thrown
    // once the list stands.
    void vul(const QString& bestand, int aantal);
    // "integraal", or the chosen cost centres in list order.
    KostenplaatsSelectie selectie() const;
    // True when an entry with the code is chosen.
    bool gekozen(int code) const;
    // A click on entry `rij` of a list of ticks (or Space on it): the tick turns over.
    void klik(int rij);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool isGekozen(int rij) const;
    void zonderIntegraal();

    QListWidget* lijst_;
    QLabel* label_;
    QHBoxLayout* rij_ = nullptr;
    Keuze keuze_;
    Codelijst codelijst_;
    bool bezig_ = false;
};

// A display field of an amount of a balance screen (`veldnaam` and i), right-aligned and out
// of the tab order, put in tekst[i].
QLineEdit* Balansveld(QWidget* ouder, const QString& veldnaam, int i, std::array<QLineEdit*, 16>& tekst);

// The "Totaaltelling:" row (Picture4, its caption Label8) under the amount columns, with the
// display fields `veldnaam` 10 to 15.
QWidget* Totaalrij(QWidget* scherm, const QString& veldnaam, std::array<QLineEdit*, 16>& tekst);
// The list's context menu (mnuDetails) with its one entry "Grootboekrekening details..."
// (mnuDetail, into `detail`), which runs `openen`.
QMenu* Detailsmenu(QWidget* scherm, QAction*& detail, std::function<void()> openen);

// The "Evenwichtscontrole" frame (Frame1): "debet" and "credit" over three rows, each its
// caption, two display fields (`veldnaam` 0 to 5, into `tekst`) and, when `ok` is given, a
// hidden bold check label (OKLabel0 to 2) that calls `okKlik(i)` on a left click.
QGroupBox* Evenwichtspaneel(QWidget* scherm, const std::array<QString, 3>& rijen, const QString& veldnaam,
                            std::array<QLineEdit*, 16>& tekst, std::array<QLabel*, 3>* ok = nullptr,
                            std::function<void(int)> okKlik = {});

} // namespace tv::reports
