/*
 * Changes the login in two steps within one dialog. Fields 0 and 1 take the current name and
 * password; fields 2 to 4 take the new ones and stay read-only until ControleerHuidigeLogin
 * succeeds on leaving field 1. The checks return a Weigering naming the field at fault, or nothing
 * when all is well. cmdOK_Click checks the new values once more, writes the access file and closes
 * the dialog.
 */
#include "shell/frmCorrigerenLogin.h"

#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "platform/ui/Ui.h"
#include "shell/Loginveld.h"
#include "shell/frmLogin.h"
#include "shell/modToegang.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

frmCorrigerenLogin::frmCorrigerenLogin(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmCorrigerenLogin"));
    setWindowTitle(ProductNaam);

    auto* kop = Kopregel(this, QStringLiteral("Wijzigen loginnaam en wachtwoord"));

    for (int i = 0; i < 5; ++i) {
        // The flag is true for 1, 3 and 4, the three password fields; 0 and 2 hold names.
        UserText[size_t(i)] = new Loginveld(QStringLiteral("UserText%1").arg(i), i == 1 || i >= 3, this);
    }
    auto* huidig = new QFormLayout;
    huidig->addRow(QStringLiteral("Inlognaam:"), UserText[0]);
    huidig->addRow(QStringLiteral("Wachtwoord:"), UserText[1]);
    auto* nieuw = new QFormLayout;
    nieuw->addRow(QStringLiteral("Inlognaam:"), UserText[2]);
    nieuw->addRow(QStringLiteral("Wachtwoord:"), UserText[3]);
    nieuw->addRow(QStringLiteral("Bevestig wachtwoord:"), UserText[4]);

    auto* knoppen = LoginKnoppen(this, cmdOK_, cmdAnnuleren_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kop);
    layout->addWidget(Scheidingslijn(this));
    layout->addWidget(new QLabel(QStringLiteral("Geef uw huidige inlognaam en wachtwoord in:"), this));
    layout->addLayout(huidig);
    layout->addWidget(Scheidingslijn(this));
    layout->addWidget(new QLabel(QStringLiteral("Geef uw nieuwe loginnaam en wachtwoord in:"), this));
    layout->addLayout(nieuw);
    layout->addWidget(Scheidingslijn(this));
    layout->addLayout(knoppen);

    for (int i = 0; i < 4; ++i)
        setTabOrder(UserText[size_t(i)], UserText[size_t(i + 1)]);
    setTabOrder(UserText[4], cmdOK_);
    setTabOrder(cmdOK_, cmdAnnuleren_);

    // The new login can be typed only once the current one is proved.
    for (int i = 2; i < 5; ++i)
        zetBewerkbaar(UserText[size_t(i)], false);
    cmdOK_->setEnabled(false);

    // Leaving the current code proves the login; leaving the confirmation compares the codes.
    regels_ = new Veldregels(s_, this, cmdAnnuleren_);
    regels_->bijVerlaten(UserText[1], [this] { return ControleerHuidigeLogin(); }, veld());
    regels_->bijVerlaten(UserText[4], [this] { return controleerNieuweCodes(); }, veld());
    regels_->knop(cmdOK_, [this] { cmdOK_Click(); });
    connect(cmdAnnuleren_, &QPushButton::clicked, this, &QDialog::reject);
    // The width is at least 380 and the height follows the layout: a hint of 300 by 250 becomes
    // 380 by 250.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

void frmCorrigerenLogin::zetBewerkbaar(QLineEdit* veld, bool bewerkbaar)
{
    veld->setReadOnly(!bewerkbaar);
    QPalette p = veld->palette();
    // The colour comes from the application's palette, since the field's own Base may already have
    // been changed by an earlier call.
    p.setColor(QPalette::Base, QApplication::palette().color(bewerkbaar ? QPalette::Base : QPalette::Button));
    veld->setPalette(p);
}

// A refused step puts the focus in `veld`.
void frmCorrigerenLogin::focusNaar(QLineEdit* veld) { common::FocusTerug(veld); }

std::function<QWidget*(int)> frmCorrigerenLogin::veld() const
{
    return [this](int i) -> QWidget* { return UserText[size_t(i)]; };
}

// Checks the typed login against the access file. On success the session takes over the name and
// its rights, the current fields are locked, the new ones open and the focus moves to the new
// name.
std::optional<Weigering> frmCorrigerenLogin::ControleerHuidigeLogin()
{
    const QString naam = NormaliseerToegang(UserText[0]->text());
    LoginUitslag uitslag = LoginUitslag::Corrupt;
    {
        // The block ends the wait pointer before a refusal can be shown.
        const Wachtpointer z;
        uitslag = ControleerLogin(s_.ToegangBestand, naam, UserText[1]->text());
    }
    if (std::optional<Weigering> w = LoginWeigering(uitslag)) {
        // An unknown name sends the user back to the name; other refusals keep the field that
        // LoginWeigering chose.
        if (uitslag == LoginUitslag::OnbekendeNaam)
            w->veld = 0;
        return w;
    }
    s_.GebruikerNaam = UserText[0]->text();
    s_.GebruikerToegang = GetGebruikersrechten(s_.ToegangBestand, naam);
    // The proved login can no longer be edited, so what was checked stays what is on screen.
    zetBewerkbaar(UserText[0], false);
    zetBewerkbaar(UserText[1], false);
    for (int i = 2; i < 5; ++i)
        zetBewerkbaar(UserText[size_t(i)], true);
    cmdOK_->setEnabled(true);
    common::FocusTerug(UserText[2]);
    return std::nullopt;
}

// The comparison is exact, including case and blanks. A mismatch empties both codes and returns to
// the first. Two empty codes count as equal here, so cmdOK_Click refuses an empty one itself.
std::optional<Weigering> frmCorrigerenLogin::controleerNieuweCodes() const
{
    if (UserText[3]->text() == UserText[4]->text())
        return std::nullopt;
    return Weigering{.melding = QStringLiteral("De ingegeven wachtwoorden zijn niet gelijk !"), .veld = 3, .legen = {3, 4}};
}

bool frmCorrigerenLogin::cmdOK_Click()
{
    // A name of blanks only counts as empty: names are stored trimmed.
    if (UserText[2]->text().trimmed().isEmpty()) {
        s_.MsgBox(QStringLiteral("Er is nog geen nieuwe inlognaam ingegeven !"), ui::vbExclamation, {}, this);
        UserText[2]->clear();
        focusNaar(UserText[2]);
        return false;
    }
    if (UserText[3]->text().isEmpty()) {
        s_.MsgBox(QStringLiteral("Er is nog geen nieuw wachtwoord ingegeven !"), ui::vbExclamation, {}, this);
        UserText[3]->clear();
        UserText[4]->clear();
        focusNaar(UserText[3]);
        return false;
    }
    // Compared again because the rule on leaving covers only field 4: someone may go back, alter
    // field 3 and then press OK.
    if (const std::optional<Weigering> w = controleerNieuweCodes()) {
        ToonWeigering(s_, this, *w, veld());
        return false;
    }

    QString fout;
    bool ok = false;
    {
        const Wachtpointer z;
        ok = SchrijfToegangBestand(s_.ToegangBestand, UserText[2]->text(), UserText[3]->text(), &fout);
    }
    if (!ok) {
        s_.MsgBox(QStringLiteral("De nieuwe inlognaam en het wachtwoord konden niet worden opgeslagen.") + CrLf + fout,
                  ui::vbCritical, {}, this);
        // The dialog stays open with its fields intact, so the user can try again.
        return false;
    }
    s_.MsgBox(QStringLiteral("De nieuwe inlognaam en bijbehorend wachtwoord zijn opgeslagen."), ui::vbInformation, {}, this);
    accept();
    return true;
}

} // namespace tv::shell
