// frmJournaliseringSubAdmin: "Verwerken in subadministratie", the dialog in which the amount
// of a journal-entry line on a debtor or creditor account is spread over the open invoices of
// one relation. Each "&Boeking OK!" stores the amount on the invoice shown as a row of the
// entry line at once; "&Terug..." may hand the part not booked back to the entry line.
#pragma once

#include "common/Schermklassen.h"
#include "entry/SubAdminZoekDialoog.h"

namespace tv::relations {

using common::Session;

// The property of the dialog that is true while invoice entry ("frmRelatiesFakturen"), opened
// from it with the dialog as its parent, runs on its behalf.
inline constexpr const char* SubadminInvoerActief = "SubadminInvoerActief";

// Opens the dialog for the entry line of `parent` (the journal-entry screen).
void OpenFrmJournaliseringSubAdmin(Session& s, QWidget* parent);

class frmJournaliseringSubAdmin : public entry::SubAdminZoekDialoog {
    Q_OBJECT
public:
    frmJournaliseringSubAdmin(Session& s, entry::SubAdminRegelBron& regel, QWidget* parent = nullptr);

    QTableView* lvwFakturen() const { return lvwFakturen_; }
    common::RapportLijstModel* fakturen() const { return fakturen_; }
    QLabel* lblRelatie() const { return lblRelatie_; }
    QLabel* pictErrorIcon() const { return pictErrorIcon_; }
    QFrame* pictGeenFakturen() const { return pictGeenFakturen_; }
    QPushButton* cmdInvoerenFaktuur() const { return cmdInvoerenFaktuur_; }
    int relatiesoort() const { return soort_; }

    void pictLogo_Click() override;
    void lvwFakturen_Click();
    void cmdOK_Click();
    void cmdInvoerenFaktuur_Click();

protected:
    bool eigenToets(QObject* o, QKeyEvent* k) override;
    // Shows relation `relnr` and its open invoices.
    void toonRij(const QString& relnr) override;

private:
    void Form_Load();
    void ZoekRelaties(bool automatisch);
    void VulOpenstaandeFacturen(const QString& relnr);
    void ToonFactuur(const QString& faktuurnr);
    void WisRelatiegegevens();
    void WisFactuurSpecificatie();
    void ToonGeenFakturen();
    void VerbergGeenFakturen();
    void OpenBedragVeld();
    void ZetTabVolgorde(int modus);
    void zetTeBoeken();
    void kiesFactuurRij(const QString& faktuurnr);

    QTableView* lvwFakturen_ = nullptr;
    common::RapportLijstModel* fakturen_ = nullptr;
    QLabel* lblRelatie_ = nullptr;
    QLabel* pictErrorIcon_ = nullptr;
    QFrame* pictGeenFakturen_ = nullptr;
    QPushButton* cmdInvoerenFaktuur_ = nullptr;

    QString dc_;
    int soort_ = 0;
    int soortGetoond_ = 0;
    QString zoektekst_;
    QString factuurGetoond_;
    bool gebonden_ = false;
};

} // namespace tv::relations
