// "Wijzigen loginnaam en wachtwoord": the user proves the current login and gives a new
// name and code (twice); the access file is then replaced by the new login.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <optional>

namespace tv::shell {

using common::Session;

class frmCorrigerenLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmCorrigerenLogin(Session& s, QWidget* parent = nullptr);

    QLineEdit* userText(int i) const { return UserText[size_t(i)]; }

    // Proves the current login (on leaving the current code) and opens the new fields.
    std::optional<common::Weigering> ControleerHuidigeLogin();
    // The new login is stored; false when a check refuses or the file cannot be written.
    bool cmdOK_Click();

    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }

private:
    std::optional<common::Weigering> controleerNieuweCodes() const;
    void zetBewerkbaar(QLineEdit* veld, bool bewerkbaar);
    void focusNaar(QLineEdit* veld);
    // The form's field of a number a refusal names.
    std::function<QWidget*(int)> veld() const;

    Session& s_;
    std::array<QLineEdit*, 5> UserText{};
    common::Veldregels* regels_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
};

} // namespace tv::shell
