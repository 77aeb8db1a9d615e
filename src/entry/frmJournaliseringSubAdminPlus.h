// frmJournaliseringSubAdminPlus: "Verwerken in subadministratie leden", the dialog in which a
// journal-entry line on an account flagged for the own member register is booked as the gift
// of one member, with its payment date. "&Boeking OK!" stores the line's own-member row and
// closes; "&Terug..." may hand the part not booked back to the entry line.
#pragma once

#include "platform/db/Currency.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace tv::common { class Session; class RapportLijstModel; }

namespace tv::entry {

using common::Session;
class SubAdminRegelBron;

// Opens the dialog for the entry line of `parent` (the journal-entry screen).
void OpenFrmJournaliseringSubAdminPlus(Session& s, QWidget* parent);

class frmJournaliseringSubAdminPlus : public QDialog {
    Q_OBJECT
public:
    frmJournaliseringSubAdminPlus(Session& s, SubAdminRegelBron& regel, QWidget* parent = nullptr);

    QLineEdit* usertext(int i) const { return ut_[std::size_t(i)]; }
    QLineEdit* datumtext(int = 0) const { return Datumtext0_; }
    QComboBox* usercombo(int = 0) const { return UserCombo0_; }
    QToolButton* pictLogo() const { return pictLogo_; }
    QTableView* lvwSelectie() const { return lvwSelectie_; }
    common::RapportLijstModel* selectie() const { return selectie_; }
    QLabel* pictTeBoeken() const { return pictTeBoeken_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }

    void pictLogo_Click();
    void lvwSelectie_ItemClick();
    void cmdOK_Click();
    void cmdAnnuleren_Click();
    void reject() override; // Esc is "&Terug..."

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void ZoekLeden(bool automatisch);
    void ToonLid(const QString& regnr);
    void zetTabVolgorde();
    void datumBinnen(bool tab);
    void datumVerlaten();
    void metFout(const std::function<void()>& f);

    Session& s_;
    SubAdminRegelBron& regel_;
    std::array<QLineEdit*, 15> ut_{};
    QLineEdit* Datumtext0_ = nullptr;
    QComboBox* UserCombo0_ = nullptr;
    QToolButton* pictLogo_ = nullptr;
    QTableView* lvwSelectie_ = nullptr;
    common::RapportLijstModel* selectie_ = nullptr;
    QLabel* pictTeBoeken_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;

    Currency mutatie_;
    Currency teBoeken_;
    QString lidGetoond_;
    bool bezig_ = false;
    bool eersteFocus_ = true;
    bool sluiten_ = false;
    bool datumGetypt_ = false; // the payment date is in its typing form "ddmmyyyy"
};

} // namespace tv::entry
