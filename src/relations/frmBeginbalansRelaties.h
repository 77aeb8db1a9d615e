// frmBeginbalansRelaties: "Inboeken beginbalans openstaande posten relaties". For one debtor
// or creditor at a time, the invoices still open at the start of the fiscal year are typed
// (number, date, amount) into a list of lines and saved at once as open items, which raise
// the relation's balance; nothing is booked in the ledger. The lines live on the screen only
// until they are saved.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "relations/BeginbalansRelaties.h"

#include <QtWidgets/QDialog>
#include <map>
#include <optional>

namespace tv::relations {

// Opens the screen modally (menu entry "ID_Openstaandrelaties").
void OpenFrmBeginbalansRelaties(Session& s, QWidget* parent);

class frmBeginbalansRelaties : public QDialog {
    Q_OBJECT
    // The shown relation's number, which the open-items dialog takes.
    Q_PROPERTY(QString RelatieNr READ relatieNr)
public:
    explicit frmBeginbalansRelaties(Session& s, QWidget* parent = nullptr);

    QLineEdit* usertext(int i) const { return Usertext.at(i); }
    QString relatieNr() const { return getoond_.value_or(QString()); }
    const std::vector<FactuurRegel>& regels() const { return regels_; }

    // The controls, by the names of the screen.
    QLineEdit* ZoekText = nullptr;
    QTableView* lvwAlgemeen = nullptr;
    common::RapportLijstModel* relaties = nullptr;
    QTableView* lvwJournaal = nullptr;
    common::RapportLijstModel* journaal = nullptr;
    std::map<int, QLineEdit*> Usertext;
    QPushButton *cmdOpenstaand = nullptr, *cmdBoekRegel = nullptr, *cmdDelete = nullptr, *cmdClose = nullptr,
                *cmdSave = nullptr;

    // The procedures of the screen.
    void VulRelatieLijst();
    void ToonRelatie(const QString& relnr);
    void InitRelatieInvoer();
    void BlokkeerInvoer();
    void VerwerkFactuurRegel();
    void LaadFactuurRegel(int regel);
    void VerwijderFactuurRegel();
    void ResetInvoerVelden();
    void BerekenTotaal();

    int FactuurRegelInBewerking = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void bouw();
    void ZoekText_Change();
    void lvwAlgemeen_Kies();
    void lvwJournaal_Kies();
    void veldBinnen(int i, bool tab);
    // The leave check of an invoice field: false when the field keeps the focus.
    std::optional<common::Weigering> veldVerlaten(int i);
    void cmdBoekRegel_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdOpenstaand_Click();
    void toonRegels();
    void invoer(bool aan);
    bool sluitenMag(const QString& vraag);

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("Beginbalans relaties")};
    std::optional<QString> getoond_; // the shown relation, by its number
    std::vector<FactuurRegel> regels_;
    bool vullen_ = false;    // the screen fills the entry fields itself
    common::Veldregels* veldregels_ = nullptr;
    bool geblokkeerd_ = false;
};

} // namespace tv::relations
