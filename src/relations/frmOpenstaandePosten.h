// frmOpenstaandePosten: "Overzicht openstaande posten", the open items of one relation with
// their age in days, in the current view (what is still open) or the history (every item the
// table holds); a debtor's invoice with its lines, the delete of one item (behind a
// click on "Saldo:") and the printed list. The relation register, the opening open-items
// entry and invoice entry open it, each telling who it is through DialoogContext.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "relations/OpenstaandePosten.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

namespace tv::relations {

class OpenstaandePostenRapport;

// Opens the dialog modally for the opener named in DialoogContext: the relation register
// (its number, balance and limit boxes), or another form that carries the relation number as
// its property "RelatieNr" (the opening open-items entry, invoice entry).
void OpenFrmOpenstaandePosten(Session& s, QWidget* parent);

class frmOpenstaandePosten : public QDialog {
    Q_OBJECT
public:
    frmOpenstaandePosten(Session& s, OpenstaandePostenAanroep aanroep, QWidget* parent = nullptr);
    ~frmOpenstaandePosten() override;

    // The print dialog's call back (one layout).
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    OpenstaandePostenRapport& rapport() const { return *rapport_; }

    QLineEdit* userText(int i) const { return UserText[std::size_t(i)]; }

    // The controls, by the names of the screen.
    std::array<QLineEdit*, 13> UserText{};
    QTableView* lvwOpenstaand = nullptr;
    common::RapportLijstModel* lijst = nullptr;
    QLabel* Label14 = nullptr; // "Saldo:"
    QPushButton *cmdActueel = nullptr, *cmdHistorie = nullptr, *cmdDetails = nullptr, *cmdDelete = nullptr,
                *cmdPrinten = nullptr, *cmdClose = nullptr;

    // Form state.
    bool blnActueel = true;
    int iRelsoort = 0;

    // The fills and actions of the buttons.
    void VulActueel();
    void VulHistorie();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bouw();
    void vul(bool actueel);
    void lijstKlik();
    void Specificatie();
    void cmdDelete_Click();
    void cmdPrinten_Click();
    void zetRapportKop();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("Openstaande posten")};
    OpenstaandePostenAanroep aanroep_;
    std::unique_ptr<OpenstaandePostenRapport> rapport_;
};

} // namespace tv::relations
