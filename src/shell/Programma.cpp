/*
 * Runs the start-up as one fixed sequence and then the event loop. Start takes the lock, settles
 * and if needed fills the data folder, opens the database, gets the user logged in and loads the
 * main window behind a splash. Each step relies on the ones before it, and each way out goes
 * through `stop`, which ends the session with an exit code that RunProgram hands back. Login,
 * wizard and main window share the one Session, so after each of them the code also asks whether
 * the session was ended meanwhile.
 */
#include "shell/Programma.h"
#include "shell/Programmaicoon.h"

#include "common/Bestand.h"
#include "common/Run.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "platform/help/Hulp.h"
#include "platform/ui/Ui.h"
#include "shell/Opstart.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"
#include "shell/wizIntroductie.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

#include <exception>

namespace tv::shell {

using namespace tv::common;

namespace {

std::unique_ptr<QWidget> kaalHoofdvenster(Session&)
{
    auto w = std::make_unique<QMainWindow>();
    w->setObjectName(QStringLiteral("frmHoofdmenu"));
    w->setWindowTitle(ProductNaam);
    // The first call creates the status bar.
    w->statusBar();
    w->resize(1024, 768);
    w->show();
    return w;
}

} // namespace

Programma::Programma(Session& s, ProgrammaOpties opties) : s_(s), opties_(std::move(opties))
{
    // Empty options are filled in here, so Start can use them unchecked. The tests look at the
    // member, because the parameter has been moved from.
    if (opties_.programmaFolder.isEmpty())
        opties_.programmaFolder = MetSlash(QCoreApplication::applicationDirPath());
    if (opties_.gebruikersData.isEmpty())
        opties_.gebruikersData = GetSpecialFolderPad();
    if (opties_.instantieSlotPad.isEmpty())
        opties_.instantieSlotPad = StandaardInstantieSlotPad(s.registry);
    if (!opties_.laadHoofdvenster)
        opties_.laadHoofdvenster = kaalHoofdvenster;
}

// Defined here because the header only declares InstantieSlot, and unique_ptr needs the full type
// to delete it. Members go in reverse order, so the window is gone before the lock is released.
Programma::~Programma() = default;

bool Programma::stop(int code)
{
    // The fixed false lets Start leave with `return stop(code)`.
    s_.Beeindig(code);
    return false;
}

bool Programma::Start()
{
    // Comes first because GeenDatabaseMelding puts this title in its text.
    s_.MeldingTitel = ProductNaam;

    // Taken before any folder or database is touched, and held in the member for as long as this
    // object lives.
    slot_ = InstantieSlot::neem(opties_.instantieSlotPad);
    if (!slot_) {
        s_.MsgBox(TweedeInstantieMelding(), ui::vbCritical | ui::vbOKOnly, ProductNaam);
        return stop(1);
    }

    s_.PrintOrientatie = 1;
    ZetStandaardLettertype();
    // Every window carries the program's icon (the menu entry's), not the toolkit's.
    QApplication::setWindowIcon(ProgrammaIcoon());
    const Rootkeuze root =
        BepaalRootPad(s_.registry, opties_.gebruikersData, opties_.programmaFolder, SjabloonMap(opties_.programmaFolder));
    if (!root.aanleggenUit.isEmpty()) {
        const QString doel = MetSlash(root.pad) + QStringLiteral("Data/");
        if (const std::optional<QString> fout = LegGegevensmapAan(root.aanleggenUit, doel)) {
            s_.MsgBox(GegevensmapNietAangelegdMelding(doel, *fout), ui::vbCritical);
            return stop(1);
        }
    }
    const QString hulpmap = HulpMap(opties_.programmaFolder);
    ZetPaden(s_, root.pad, hulpmap);
    help::ZetHulpmap(hulpmap);
    common::Bijwerken();

    if (!BestaatBestand(s_.HoofdDatabasePad)) {
        s_.MsgBox(GeenDatabaseMelding(s_), ui::vbCritical);
        return stop(1);
    }
    if (!s_.OpenAdministratieDatabase()) {
        s_.MsgBox(QStringLiteral("Er is een ernstige fout opgetreden.") + CrLf + CrLf + QStringLiteral("Omschrijving: ") +
                      s_.DatabaseFout + CrLf + CrLf + QStringLiteral("Programma wordt afgesloten."),
                  ui::vbCritical);
        return stop(1);
    }

    {
        frmLogin login(s_);
        // The access file decides between an ordinary login and a first start; the template copy
        // leaves that file out, so a freshly laid out folder leads to the wizard.
        if (BestaatBestand(s_.ToegangBestand)) {
            InitRegistryDefaults(s_, opties_.programmaFolder);
            if (login.exec() != QDialog::Accepted || s_.Beeindigd())
                return stop(0);
        } else {
            // Cleared so that an "ok" left from earlier cannot be taken for the wizard's answer.
            s_.overdracht.FormOpdracht.clear();
            {
                wizIntroductie wizard(s_, opties_.programmaFolder);
                wizard.exec();
            }
            if (s_.overdracht.FormOpdracht != u"ok" || s_.Beeindigd())
                return stop(0);
            login.AutoLogin = true;
            login.userText(0)->setText(s_.overdracht.DialoogContext);
            login.userText(1)->setText(s_.overdracht.VoorgesteldeToegangskode);
            // The new code has done its work; it stays nowhere in the session.
            s_.overdracht.FormOpdracht.clear();
            s_.overdracht.DialoogContext.clear();
            s_.overdracht.VoorgesteldeToegangskode.clear();
            // The new user's details are tried without showing the dialog; only if they are
            // refused does the ordinary login appear.
            if (!login.LoginCheck()) {
                login.AutoLogin = false;
                if (login.exec() != QDialog::Accepted || s_.Beeindigd())
                    return stop(0);
            }
        }
    }

    auto splash = std::make_unique<frmSplash>(s_);
    splash->Form_Load();
    try {
        hoofdvenster_ = opties_.laadHoofdvenster(s_);
    } catch (const std::exception& e) {
        hoofdvenster_.reset();
        splash.reset();
        s_.MsgBox(QStringLiteral("Er is een onbekende fout opgetreden bij het starten van het programma.") + CrLf +
                      QStringLiteral("Foutmelding: ") + QString::fromUtf8(e.what()),
                  ui::vbCritical);
        return stop(1);
    }
    splash.reset();
    // A loader may return no window or end the session while loading. If the session was ended,
    // its own exit code is kept; otherwise the code is 0.
    if (!hoofdvenster_ || s_.Beeindigd()) {
        hoofdvenster_.reset();
        return stop(s_.Beeindigd() ? s_.EindCode() : 0);
    }
    return true;
}

int RunProgram(Session& s, ProgrammaOpties opties)
{
    Programma programma(s, std::move(opties));
    if (!programma.Start())
        return s.EindCode();
    const int rc = QApplication::exec();
    // Read before the database is closed, and a code given to Beeindig goes before that of the
    // event loop.
    const bool beeindigd = s.Beeindigd();
    s.CloseAdministratieDatabase();
    return beeindigd ? s.EindCode() : rc;
}

} // namespace tv::shell
