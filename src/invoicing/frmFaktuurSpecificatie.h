// frmFaktuurSpecificatie: one invoice of a relation, read-only: the relation's name block, the
// open item's date, amount, balance and age, and the invoiced lines; "&Kopiefactuur" prints a
// copy. Opened from a relation's open items and from invoice entry's invoice list, which hand
// over the invoice number in DialoogVelden entry 90 and the relation number in entry 91.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "invoicing/FaktuurSpecificatie.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <map>

namespace tv::invoicing {

class frmFaktuurSpecificatie : public QDialog {
    Q_OBJECT
public:
    frmFaktuurSpecificatie(Session& s, const QString& relnr, const QString& faktuurnr, QWidget* parent = nullptr);

    QLineEdit* usertext(int i) const { return Usertext_.at(i); }
    QTableView* lvwFakturen() const { return lvwFakturen_; }
    QPushButton* cmdFaktuur() const { return cmdFaktuur_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }
    const FaktuurSpecificatieGegevens& gegevens() const { return g_; }
    bool FaktuurOnbekend() const { return g_.FaktuurOnbekend; }

private:
    void Form_Load(const QString& relnr, const QString& faktuurnr);
    void ToonFaktuurGegevens();
    void VulFaktuurRegels();
    void cmdFaktuur_Click();
    void cmdAnnuleren_Click();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("FaktuurSpecificatie")};
    std::map<int, QLineEdit*> Usertext_;
    common::RapportLijstModel* regels_ = nullptr;
    QTableView* lvwFakturen_ = nullptr;
    QPushButton* cmdFaktuur_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
    FaktuurSpecificatieGegevens g_;
};

// The opener of the form: the invoice of DialoogVelden entry 90 of the relation of entry 91.
void OpenFrmFaktuurSpecificatie(Session& s, QWidget* parent);

} // namespace tv::invoicing
