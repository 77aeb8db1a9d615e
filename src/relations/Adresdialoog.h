// The screen both relation address dialogs share: the company block with its contact, the
// invoice block with its contact, the general data, the six code lists and the two copy
// buttons, with the typing rules of every box. frmRelatiesBedrijfadres and frmOrderAdres
// differ only in their captions, where the values come from and where they go.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <map>

namespace tv::common { class Veldregels; }
namespace tv::tabellen { struct RelatieRij; }

namespace tv::relations {

using common::Session;

struct AdresdialoogTeksten {
    QString kop;          // the heading line
    QString bedrijf;      // the company block's heading
    QString factuur;      // the invoice block's heading
    QString kontakt;      // both contact blocks' heading
    QString kopie;        // the copy buttons
};

class Adresdialoog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* usertext(int i) const { return UserText.at(i); }
    QComboBox* usercombo(int i) const { return UserCombo.at(i); }

    std::map<int, QLineEdit*> UserText;  // 0-14 and 20-28: the entry of the same number
    std::map<int, QComboBox*> UserCombo; // 10-15: entries 40-45
    QPushButton *cmdKopieAdres, *cmdKopieKontakt;

protected:
    Adresdialoog(Session& s, QWidget* parent, const AdresdialoogTeksten& teksten);
    // Fills the six lists from their code-list files.
    void vulLijsten();
    // The texts and codes of the boxes as a row (relnr left empty); a list's code through
    // GetCodeComboValue with -1 as default.
    void leesIn(tabellen::RelatieRij& r) const;

    QWidget* knoppenVlak; // where the dialog puts its closing buttons
    Session& s_;
    // The rules of the fields and buttons; the postcode is put in its form whatever control
    // takes the focus, the closing buttons too.
    common::Veldregels* regels_;

private:
    void cmdKopieAdres_Click();
    void cmdKopieKontakt_Click();
};

} // namespace tv::relations
