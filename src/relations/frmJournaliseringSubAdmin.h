// frmJournaliseringSubAdmin: "Verwerken in subadministratie", the dialog in which the amount
// of a journal-entry line on a debtor or creditor account is spread over the open invoices of
// one relation. Each "&Boeking OK!" stores the amount on the invoice shown as a row of the
// entry line at once; "&Terug..." may hand the part not booked back to the entry line.
#pragma once

#include "platform/db/Currency.h"

#include <QtWidgets/QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace tv::common { class Session; class RapportLijstModel; }
namespace tv::entry { class SubAdminRegelBron; }

namespace tv::relations {

using common::Session;

// The property of the dialog that is true while invoice entry ("frmRelatiesFakturen"), opened
// from it with the dialog as its parent, runs on its behalf.
inline constexpr const char* SubadminInvoerActief = "SubadminInvoerActief";

// Opens the dialog for the entry line of `parent` (the journal-entry screen).
void OpenFrmJournaliseringSubAdmin(Session& s, QWidget* parent);

class frmJournaliseringSubAdmin : public QDialog {
    Q_OBJECT
public:
    frmJournaliseringSubAdmin(Session& s, entry::SubAdminRegelBron& regel, QWidget* parent = nullptr);

    QLineEdit* usertext(int i) const { return ut_[std::size_t(i)]; }
    QComboBox* usercombo(int = 0) const { return UserCombo0_; }
    QToolButton* pictLogo() const { return pictLogo_; }
    QTableView* lvwSelectie() const { return lvwSelectie_; }
    QTableView* lvwFakturen() const { return lvwFakturen_; }
    common::RapportLijstModel* selectie() const { return selectie_; }
    common::RapportLijstModel* fakturen() const { return fakturen_; }
    QLabel* lblRelatie() const { return lblRelatie_; }
    QLabel* pictTeBoeken() const { return pictTeBoeken_; }
    QLabel* pictErrorIcon() const { return pictErrorIcon_; }
    QFrame* pictGeenFakturen() const { return pictGeenFakturen_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }
    QPushButton* cmdInvoerenFaktuur() const { return cmdInvoerenFaktuur_; }
    int relatiesoort() const { return soort_; }
    Currency teBoeken() const { return teBoeken_; }

    void pictLogo_Click();
    void lvwSelectie_ItemClick();
    void lvwFakturen_Click();
    void cmdOK_Click();
    void cmdAnnuleren_Click();
    void cmdInvoerenFaktuur_Click();

    void reject() override; // Esc is "&Terug..."

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void ZoekRelaties(bool automatisch);
    void ToonRelatie(const QString& relnr);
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
    void metFout(const std::function<void()>& f);

    Session& s_;
    entry::SubAdminRegelBron& regel_;
    std::array<QLineEdit*, 20> ut_{};
    QComboBox* UserCombo0_ = nullptr;
    QToolButton* pictLogo_ = nullptr;
    QTableView* lvwSelectie_ = nullptr;
    QTableView* lvwFakturen_ = nullptr;
    common::RapportLijstModel* selectie_ = nullptr;
    common::RapportLijstModel* fakturen_ = nullptr;
    QLabel* lblRelatie_ = nullptr;
    QLabel* pictTeBoeken_ = nullptr;
    QLabel* pictErrorIcon_ = nullptr;
    QFrame* pictGeenFakturen_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
    QPushButton* cmdInvoerenFaktuur_ = nullptr;

    Currency mutatie_;
    Currency teBoeken_;
    QString dc_;
    int soort_ = 0;
    int soortGetoond_ = 0;
    QString zoektekst_;
    QString factuurGetoond_;
    bool bezig_ = false;
    bool eersteFocus_ = true;
    bool gebonden_ = false;
    bool sluiten_ = false;
};

} // namespace tv::relations
