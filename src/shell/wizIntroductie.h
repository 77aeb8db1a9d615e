// The first-run wizard "Welkom bij Tresvana": at a start without access file it takes the
// login of the program's administrator, writes the access file and hands the new login to
// the start-up, which logs it in at once.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::shell {

using common::Session;

class wizIntroductie : public QDialog {
    Q_OBJECT
public:
    // `programmaFolder` is registered as "InstallDir".
    wizIntroductie(Session& s, QString programmaFolder, QWidget* parent = nullptr);

    QLineEdit* userText(int i) const { return UserText[size_t(i)]; }
    int WizardStap = 0;

    void Verder_Click();

    QPushButton* Verder() const { return Verder_; }

private:
    void veldGewijzigd();
    void toonPanel(int i);

    Session& s_;
    QString programmaFolder_;
    QStackedWidget* panelen_ = nullptr;
    std::array<QLineEdit*, 3> UserText{};
    QPushButton* Verder_ = nullptr;
};

// The texts of the "Welkom" panel, built with the product name.
QString WelkomTekst(int i);
// The line above the folder the books are kept in (the root folder), on the "Welkom" panel
// and in the about box.
QString GegevensmapTekst();

} // namespace tv::shell
