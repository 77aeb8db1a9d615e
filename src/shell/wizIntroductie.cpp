/*
 * Walks a new user through three panels, welcome, login entry and completion, and stores the login
 * at the end. One button drives it: each click goes to Verder_Click, which acts on WizardStap and
 * either shows the next panel or, on the last one, writes the access file. The three input fields
 * keep their contents while the later panel is shown, because the save reads them only then. After
 * a successful save the login goes into the session's overdracht and the dialog is accepted; there
 * is no step back.
 */
#include "shell/wizIntroductie.h"

#include "common/Bestand.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Schermschaal.h"
#include "common/Veldregels.h"
#include "platform/ui/Ui.h"
#include "shell/Loginveld.h"
#include "shell/Opstart.h"
#include "shell/modToegang.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

namespace {

// Scales the font's own size by 1.4, so a heading follows the font in use: 10 points becomes 14.
QLabel* kop(const QString& tekst, QWidget* parent)
{
    auto* l = new QLabel(tekst, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    l->setFont(f);
    return l;
}

QLabel* tekst(const QString& t, QWidget* parent)
{
    auto* l = new QLabel(t, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Texts 0 to 3 fill the welcome panel and 4 and 5 the last one; another index gives an empty
// string. The constructor's loop and its two direct calls rely on this numbering.
QString WelkomTekst(int i)
{
    switch (i) {
    case 0:
        return QStringLiteral("Van harte welkom bij ") + ProductNaam + QStringLiteral(". Dit is de eerste keer dat u ") +
               ProductNaam + QStringLiteral(" start.");
    case 1:
        return QStringLiteral("Om te kunnen werken met ") + ProductNaam +
               QStringLiteral(" dient u een gebruikersnaam en wachtwoord in te geven. Bewaar deze inloggegevens goed!");
    case 2: return QStringLiteral("Na het ingeven van deze informatie wordt u toegang verleend tot ") + ProductNaam + u'.';
    case 3: return QStringLiteral("Wij wensen u veel succes met ") + ProductNaam + u'.';
    case 4:
        return QStringLiteral("Uw inlognaam en wachtwoord zijn opgeslagen. Bewaar deze op een veilige plaats, u heeft ze de "
                              "volgende keer dat u ") +
               ProductNaam + QStringLiteral(" start weer nodig.");
    case 5: return QStringLiteral("Klik op 'Starten' om met ") + ProductNaam + QStringLiteral(" te beginnen...");
    default: return {};
    }
}

QString GegevensmapTekst()
{
    return QStringLiteral("Uw administraties worden bewaard in de map:");
}

wizIntroductie::wizIntroductie(Session& s, QString programmaFolder, QWidget* parent)
    : QDialog(parent), s_(s), programmaFolder_(std::move(programmaFolder))
{
    setObjectName(QStringLiteral("wizIntroductie"));
    setWindowTitle(QStringLiteral("Welkom bij ") + ProductNaam);

    panelen_ = new QStackedWidget(this);

    // The panels are made without a parent; addWidget on the stack below takes ownership of them.
    auto* p0 = new QWidget;
    p0->setObjectName(QStringLiteral("WizardPanel0"));
    auto* l0 = new QVBoxLayout(p0);
    l0->addWidget(kop(QStringLiteral("Welkom"), p0));
    for (int i = 0; i < 4; ++i)
        l0->addWidget(tekst(WelkomTekst(i), p0));
    // Where the books of this user are kept (a first start has just laid that folder out).
    if (!s_.RootPad.isEmpty()) {
        l0->addWidget(tekst(GegevensmapTekst(), p0));
        auto* map = tekst(QDir::toNativeSeparators(MetSlash(s_.RootPad)), p0);
        map->setObjectName(QStringLiteral("lblGegevensmap"));
        // Lets the user select the path with the mouse and copy it.
        map->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l0->addWidget(map);
    }
    l0->addStretch();

    auto* p1 = new QWidget;
    p1->setObjectName(QStringLiteral("WizardPanel1"));
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(kop(QStringLiteral("Registratie"), p1));
    l1->addWidget(tekst(QStringLiteral("Inlognaam en wachtwoord voor de programmabeheerder:"), p1));
    UserText[0] = new Loginveld(QStringLiteral("UserText0"), false, p1);
    UserText[1] = new Loginveld(QStringLiteral("UserText1"), true, p1);
    UserText[2] = new Loginveld(QStringLiteral("UserText2"), true, p1);
    auto* velden = new QFormLayout;
    velden->addRow(QStringLiteral("Inlognaam:"), UserText[0]);
    velden->addRow(QStringLiteral("Wachtwoord:"), UserText[1]);
    velden->addRow(QStringLiteral("Wachtwoord (nogmaals:)"), UserText[2]);
    l1->addLayout(velden);
    l1->addWidget(tekst(QStringLiteral("Klik op 'Volgende' om door te gaan..."), p1));
    l1->addStretch();

    auto* p2 = new QWidget;
    p2->setObjectName(QStringLiteral("WizardPanel2"));
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(kop(QStringLiteral("Registratie voltooid"), p2));
    l2->addWidget(tekst(WelkomTekst(4), p2));
    l2->addWidget(tekst(WelkomTekst(5), p2));
    l2->addStretch();

    // The order of adding sets the stack's indexes 0, 1 and 2, which are also the values of
    // WizardStap that Verder_Click switches on. A panel put in between shifts those cases.
    panelen_->addWidget(p0);
    panelen_->addWidget(p1);
    panelen_->addWidget(p2);

    Verder_ = new QPushButton(QStringLiteral("&Volgende >"), this);
    Verder_->setObjectName(QStringLiteral("Verder"));
    Verder_->setDefault(true);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(Verder_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panelen_);
    layout->addLayout(knoppen);

    // textChanged also fires when code changes a field, so the clearing in Verder_Click updates
    // the button too.
    for (QLineEdit* veld : UserText)
        connect(veld, &QLineEdit::textChanged, this, &wizIntroductie::veldGewijzigd);
    (new common::Veldregels(s_, this))->knop(Verder_, [this] { Verder_Click(); });

    WizardStap = 0;
    toonPanel(0);
    // The sizes are in twips, 1440 to the inch: 7200 is 5 inches wide.
    resize(TwipsNaarPixels(this, 7200), TwipsNaarPixels(this, 4800));
    PlaatsOpEenDerde(this);
    Verder_->setFocus(Qt::OtherFocusReason);
}

// Sets the step and the visible panel together, so that the two can't drift apart.
void wizIntroductie::toonPanel(int i)
{
    WizardStap = i;
    panelen_->setCurrentIndex(i);
}

// Runs only when a text changes, so the welcome panel's button starts enabled although the fields
// are empty. A name of spaces alone counts as empty, since SchrijfToegangBestand trims the name
// and refuses an empty one.
void wizIntroductie::veldGewijzigd()
{
    Verder_->setEnabled(!UserText[0]->text().trimmed().isEmpty() && !UserText[1]->text().isEmpty() &&
                       !UserText[2]->text().isEmpty());
}

void wizIntroductie::Verder_Click()
{
    switch (WizardStap) {
    case 0:
        toonPanel(1);
        setTabOrder(UserText[0], UserText[1]);
        setTabOrder(UserText[1], UserText[2]);
        setTabOrder(UserText[2], Verder_);
        // No text has changed yet, so veldGewijzigd has not run and the button is still enabled.
        // Without this line a click with empty fields would pass the comparison below, as two
        // empty passwords are equal.
        Verder_->setEnabled(false);
        UserText[0]->setFocus(Qt::OtherFocusReason);
        return;
    case 1:
        // The comparison is exact, so "Geheim" and "geheim" are refused here although the login
        // ignores case.
        if (UserText[1]->text() != UserText[2]->text()) {
            s_.MsgBox(QStringLiteral("De ingegeven wachtwoorden zijn niet gelijk !"), ui::vbExclamation, {}, this);
            // Clearing the passwords disables the button through veldGewijzigd until both are
            // typed again; the name stays.
            UserText[1]->clear();
            UserText[2]->clear();
            UserText[1]->setFocus(Qt::OtherFocusReason);
            return;
        }
        toonPanel(2);
        Verder_->setText(QStringLiteral("&Starten"));
        return;
    // Reached on the last panel, where the click leaves the switch and saves the login.
    default:
        break;
    }

    QString fout;
    // Making the hash is slow on purpose, hence the wait cursor. Override cursors stack, so it is
    // restored once, before a message can appear.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SchrijfToegangBestand(s_.ToegangBestand, UserText[0]->text(), UserText[1]->text(), &fout);
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        s_.MsgBox(QStringLiteral("De inlognaam en het wachtwoord konden niet worden opgeslagen.") + CrLf + fout,
                  ui::vbCritical, {}, this);
        // Nothing has been handed over at this point and the dialog stays open.
        return;
    }
    // Filled only after the file is written and before accept() ends the dialog, so an accepted
    // wizard has a stored login behind it.
    s_.overdracht.FormOpdracht = QStringLiteral("ok");
    // Gives the name in the form the file holds it: " Jan " becomes "jan".
    s_.overdracht.DialoogContext = NormaliseerToegang(UserText[0]->text());
    s_.overdracht.VoorgesteldeToegangskode = UserText[2]->text().toLower();
    RegistreerInstallatie(s_, programmaFolder_);
    LaadAcceptgiroKalibratie(s_);
    accept();
}

} // namespace tv::shell
