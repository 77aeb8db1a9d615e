// The confirmation of deleting a fiscal year: OK becomes usable only once the deletion code
// of the day is typed.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::shell {

using common::Session;

class frmVerwijderBoekjaar : public QDialog {
    Q_OBJECT
public:
    // naam, adres, woonplaats: the columns of the chooser's chosen administration row.
    frmVerwijderBoekjaar(Session& s, const QString& naam, const QString& adres, const QString& woonplaats,
                         QWidget* parent = nullptr);

    QLineEdit* userText(int i) const { return userText_[size_t(i)]; }
    QPushButton* cmdOK() const { return cmdOK_; }
    void reject() override; // Annuleren / Esc

private:
    void controleer();

    Session& s_;
    std::array<QLineEdit*, 6> userText_{};
    QPushButton* cmdOK_;
    QPushButton* cmdTerug_;
};

// The numeric value of a typed text: leading blanks skipped, reading stops at the first
// character that cannot belong to a number; 0 when there is none.
long long LeesGetal(const QString& tekst);

} // namespace tv::shell
