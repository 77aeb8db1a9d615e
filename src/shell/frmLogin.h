// The login dialog "Aanmelden": the start-up form of the program, shown when the access
// file exists (and after the first-run wizard when its immediate login fails).
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>
#include <array>
#include <optional>

namespace tv::shell {

using common::Session;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(Session& s, QWidget* parent = nullptr);

    QLineEdit* userText(int i) const { return UserText[size_t(i)]; }

    // Set for the login of the user the first-run wizard has just made: a failure then
    // moves no focus.
    bool AutoLogin = false;

    // The login check of OK: true when the name and code hold; the session then has the
    // user and the dialog is accepted.
    bool LoginCheck();

    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }

private:
    Session& s_;
    std::array<QLineEdit*, 2> UserText{};
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
};

// The title of the login messages.
QString ToegangsbeheerTitel();

enum class LoginUitslag;
// The refusal of a login (a corrupt access file, an unknown name, a wrong code), with the
// critical icon and the login title; nothing for a login that holds.
std::optional<common::Weigering> LoginWeigering(LoginUitslag uitslag);
// Shows that refusal.
void MeldLoginUitslag(Session& s, LoginUitslag uitslag, QWidget* parent);

} // namespace tv::shell
