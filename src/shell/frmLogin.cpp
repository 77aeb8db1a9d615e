/*
 * Shows the login dialog, checks the name and code against the access file and puts the user in
 * the session. OK leads to LoginCheck, which either reports a refusal and keeps the dialog open,
 * or fills the session and accepts. The refusal is built apart from its display, so the same texts
 * can be used without the dialog.
 */
#include "shell/frmLogin.h"

#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "platform/ui/Ui.h"
#include "shell/Loginveld.h"
#include "shell/Opstart.h"
#include "shell/modToegang.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

QString ToegangsbeheerTitel() { return ProductNaam + QStringLiteral(" toegangsbeheer"); }

frmLogin::frmLogin(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(ProductNaam);

    auto* kop = Kopregel(this, QStringLiteral("Aanmelden"));
    auto* vraag = new QLabel(QStringLiteral("Geef uw inlognaam en wachtwoord in:"), this);

    // Index 0 is the name and index 1 the code; LoginCheck picks the field to return to by these
    // numbers.
    UserText[0] = new Loginveld(QStringLiteral("UserText0"), false, this);
    UserText[1] = new Loginveld(QStringLiteral("UserText1"), true, this);
    auto* velden = new QFormLayout;
    velden->addRow(QStringLiteral("Inlognaam:"), UserText[0]);
    velden->addRow(QStringLiteral("Wachtwoord:"), UserText[1]);

    auto* knoppen = LoginKnoppen(this, cmdOK_, cmdAnnuleren_);
    cmdOK_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kop);
    layout->addWidget(vraag);
    layout->addLayout(velden);
    layout->addLayout(knoppen);
    setTabOrder(UserText[0], UserText[1]);
    setTabOrder(UserText[1], cmdOK_);
    setTabOrder(cmdOK_, cmdAnnuleren_);

    (new common::Veldregels(s_, this, cmdAnnuleren_))->knop(cmdOK_, [this] { LoginCheck(); });
    // Cancelling ends the program: the start-up goes no further once the dialog is rejected.
    connect(cmdAnnuleren_, &QPushButton::clicked, this, &QDialog::reject);

    // Fixes the size at what the finished layout asks for, with a width of at least 360 pixels, so
    // it must follow the adding of all rows.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
    PlaatsOpEenDerde(this);
}

std::optional<common::Weigering> LoginWeigering(LoginUitslag uitslag)
{
    QString tekst;
    switch (uitslag) {
    case LoginUitslag::Juist: return std::nullopt;
    case LoginUitslag::Corrupt: tekst = QStringLiteral("De toegangsgegevens zijn corrupt !"); break;
    case LoginUitslag::OnbekendeNaam: tekst = QStringLiteral("Er is een onbekende gebruikersnaam ingegeven !"); break;
    case LoginUitslag::OnjuisteCode: tekst = QStringLiteral("De ingegeven toegangskode is niet correct !"); break;
    }
    return common::Weigering{tekst, ui::vbCritical, ToegangsbeheerTitel()};
}

void MeldLoginUitslag(Session& s, LoginUitslag uitslag, QWidget* parent)
{
    if (const std::optional<common::Weigering> w = LoginWeigering(uitslag))
        common::ToonWeigering(s, parent, *w);
}

// The normalised name serves for both the check and the rights, so the two look up the same user.
bool frmLogin::LoginCheck()
{
    const QString naam = NormaliseerToegang(UserText[0]->text());
    const LoginUitslag uitslag = ControleerLogin(s_.ToegangBestand, naam, UserText[1]->text());
    if (uitslag != LoginUitslag::Juist) {
        MeldLoginUitslag(s_, uitslag, this);
        // A corrupt file cannot be mended by typing again, so only a wrong name or code sends the
        // focus back to its field.
        if (!AutoLogin && uitslag != LoginUitslag::Corrupt) {
            QLineEdit* veld = UserText[uitslag == LoginUitslag::OnbekendeNaam ? 0 : 1];
            common::FocusTerug(veld);
        }
        return false;
    }
    // Keeps the name as typed; the main window normalises it for display. The session is filled
    // before accept(), so it is complete once the dialog ends.
    s_.GebruikerNaam = UserText[0]->text();
    s_.GebruikerToegang = GetGebruikersrechten(s_.ToegangBestand, naam);
    accept();
    return true;
}

} // namespace tv::shell
