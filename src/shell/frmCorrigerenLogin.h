// "Wijzigen loginnaam en wachtwoord": the user proves the current login and gives a new
// name and code (twice); the access file is then replaced by the new login.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::shell {

using common::Session;

class frmCorrigerenLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmCorrigerenLogin(Session& s, QWidget* parent = nullptr);

    QLineEdit* userText(int i) const { return UserText[size_t(i)]; }

    // Proves the current login (on leaving the current code) and opens the new fields.
    bool ControleerHuidigeLogin();
    // The new login is stored; false when a check refuses or the file cannot be written.
    bool cmdOK_Click();

    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }

private:
    bool controleerNieuweCodes();
    void zetBewerkbaar(QLineEdit* veld, bool bewerkbaar);
    void focusNaar(QLineEdit* veld);

    Session& s_;
    std::array<QLineEdit*, 5> UserText{};
    common::Veldregels* regels_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
};

} // namespace tv::shell
