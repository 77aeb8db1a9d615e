// The start of the program, driven through its real forms: the refusals, the first start
// with the wizard, a later start with the login, and what the splash leaves in the session.
#include "Hulp.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"
#include "support/LeesBestand.h"

#include "shell/Opstart.h"
#include "shell/Loginveld.h"
#include "shell/Programma.h"
#include "shell/frmLogin.h"
#include "shell/modToegang.h"
#include "shell/wizIntroductie.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFocusEvent>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::shell;

using namespace tv;
using namespace tv::test;

namespace {

// Each test gets a new fixture, with its own environment, options and counters, so nothing carries
// over between tests. The real main window is replaced by a plain widget from a counting loader,
// which makes `geladen` the measure of how far a start came: 0 when it was refused or abandoned, 1
// when it reached the main window.
class StartUp : public ::testing::Test {
protected:
    StartUp()
    {
        // Both folders end in a slash because the tests append to them directly, as in
        // "programma/" followed by "Data/".
        opties.programmaFolder = omg.adm.root() + QStringLiteral("programma/");
        opties.gebruikersData = omg.adm.root() + QStringLiteral("gebruiker/");
        opties.instantieSlotPad = omg.slot();
        // The loader captures the fixture by pointer, which holds because the fixture outlives the
        // body of the test that runs it.
        opties.laadHoofdvenster = [this](Session& sessie) -> std::unique_ptr<QWidget> {
            ++geladen;
            // Sampled at the moment of the call: after a completed start the flag is false again,
            // so a check afterwards could not tell whether the splash was up during loading.
            splashBijLaden = sessie.venster.SplashActief;
            auto w = std::make_unique<QWidget>();
            w->show();
            return w;
        };
    }

    Session& s() { return omg.adm.session; }
    ScriptedUi& ui() { return omg.adm.ui; }
    Registry& reg() { return omg.adm.registry; }

    OpstartOmgeving omg;
    ProgrammaOpties opties;
    int geladen = 0;
    bool splashBijLaden = false;
};

TEST_F(StartUp, ASecondStartIsRefusedAndTheFirstKeepsItsLock)
{
    // Held in a local until the test ends, so the last check can show that the refused start
    // neither released nor took over the lock.
    auto eerste = InstantieSlot::neem(omg.slot());
    ASSERT_TRUE(eerste);
    // The expectation is set before Start, because the message appears inside that call.
    ui().expectMessage(QStringLiteral("U heeft Tresvana al reeds opgestart - een tweede maal is niet toegestaan!"));
    Programma tweede(s(), opties);
    EXPECT_FALSE(tweede.Start());
    EXPECT_EQ(ui().shownAt(0).flags, ui::vbCritical | ui::vbOKOnly);
    EXPECT_EQ(ui().shownAt(0).title, QStringLiteral("Tresvana"));
    EXPECT_TRUE(s().Beeindigd());
    // A refusal ends with code 1, whereas a wizard that the user closes ends with 0.
    EXPECT_EQ(s().EindCode(), 1);
    EXPECT_EQ(geladen, 0);
    EXPECT_FALSE(InstantieSlot::neem(omg.slot())); // the first still holds it
}

TEST_F(StartUp, WithoutTheInitialDatabaseItNamesTheFullPathAndEnds)
{
    QTemporaryDir leeg;
    // The path has no closing slash, so the separator in the expected text must come from the
    // program: a root of "/tmp/x" gives "/tmp/x/Data/tresvanadb.mdb".
    reg().SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("RootDir"), leeg.path());
    ui().expectMessage(QStringLiteral("Een database van Tresvana kon niet worden gevonden."));
    Programma p(s(), opties);
    EXPECT_FALSE(p.Start());
    EXPECT_EQ(ui().shownAt(0).text, QStringLiteral("Een database van Tresvana kon niet worden gevonden.\r\nVerwacht: ") +
                                            leeg.path() + QStringLiteral("/Data/tresvanadb.mdb"));
    EXPECT_EQ(ui().shownAt(0).flags, ui::vbCritical);
    EXPECT_TRUE(s().Beeindigd());
    // A root that was set explicitly is only searched. The failed start must not leave a new data
    // folder there.
    EXPECT_FALSE(QFile::exists(leeg.path() + QStringLiteral("/Data")));
}

TEST_F(StartUp, AFirstStartRunsTheWizardAndLogsTheNewUserIn)
{
    // Registered before Start because the wizard is modal: this function runs while Start is still
    // waiting for the window to close.
    wanneerModaal<wizIntroductie>([this](wizIntroductie* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Welkom bij Tresvana"));
        // Every window carries the program's icon, the ledger of the menu entry, at the sizes
        // a desktop asks for.
        const QIcon icoon = QApplication::windowIcon();
        // Equal cache keys mean that both share the same icon data, which is stricter than two
        // icons that look alike.
        EXPECT_EQ(w->windowIcon().cacheKey(), icoon.cacheKey());
        EXPECT_EQ(icoon.availableSizes().size(), 7);
        // Three sample points fix the drawing at 64 by 64: blue at (5, 32), white at (20, 30) and
        // a transparent corner at (1, 1). The colours are compared exactly, so a redrawn icon
        // needs new values here.
        const QImage beeld = icoon.pixmap(64, 64).toImage();
        EXPECT_EQ(beeld.pixelColor(5, 32), QColor(0x1f, 0x4e, 0x79));
        EXPECT_EQ(beeld.pixelColor(20, 30), QColor(Qt::white));
        EXPECT_EQ(beeld.pixelColor(1, 1).alpha(), 0);
        QTest::mouseClick(w->Verder(), Qt::LeftButton);
        EXPECT_EQ(w->WizardStap, 1);
        EXPECT_FALSE(w->Verder()->isEnabled());
        // Typed key by key so that the field's handling of keystrokes takes part. The leading
        // blank stays visible in the field, but the name is stored as "jan".
        QTest::keyClicks(w->userText(0), QStringLiteral(" Jan:"));
        EXPECT_EQ(w->userText(0)->text(), QStringLiteral(" Jan")); // ":" cannot be typed
        QTest::keyClicks(w->userText(1), QStringLiteral("Geheim"));
        // A name and one code are not enough; the button waits for the repeated code as well.
        EXPECT_FALSE(w->Verder()->isEnabled());
        // Codes that differ only in case are refused.
        QTest::keyClicks(w->userText(2), QStringLiteral("geheim"));
        ASSERT_TRUE(w->Verder()->isEnabled());
        // The wizard compares the two codes strictly, while the login ignores case: a later start
        // accepts "GEHEIM " for a stored "geheim".
        ui().expectMessage(QStringLiteral("De ingegeven wachtwoorden zijn niet gelijk !"));
        QTest::mouseClick(w->Verder(), Qt::LeftButton);
        EXPECT_EQ(ui().lastShown().flags, ui::vbExclamation);
        EXPECT_EQ(ui().lastShown().title, QStringLiteral("Tresvana"));
        EXPECT_EQ(w->WizardStap, 1);
        // Only the codes are cleared. The name stays, which is why the second attempt below types
        // just the two codes and still moves on to step 2.
        EXPECT_TRUE(w->userText(1)->text().isEmpty() && w->userText(2)->text().isEmpty());
        EXPECT_FALSE(QFile::exists(omg.toegang()));

        QTest::keyClicks(w->userText(1), QStringLiteral("Geheim"));
        QTest::keyClicks(w->userText(2), QStringLiteral("Geheim"));
        QTest::mouseClick(w->Verder(), Qt::LeftButton);
        EXPECT_EQ(w->WizardStap, 2);
        EXPECT_EQ(w->Verder()->text(), QStringLiteral("&Starten"));
        QTest::mouseClick(w->Verder(), Qt::LeftButton);
    });
    Programma p(s(), opties);
    ASSERT_TRUE(p.Start());

    // No login dialog was needed: the new user is in, named as stored.
    EXPECT_EQ(geladen, 1);
    EXPECT_EQ(s().GebruikerNaam, QStringLiteral("jan"));
    EXPECT_EQ(s().GebruikerToegang, VolledigeRechten);
    EXPECT_TRUE(s().overdracht.VoorgesteldeToegangskode.isEmpty() && s().overdracht.DialoogContext.isEmpty() && s().overdracht.FormOpdracht.isEmpty());

    // The line in the file is the name, a colon and the hash. With the colon as separator, a name
    // containing one could not be read back unambiguously, hence the key refused in the wizard.
    const QByteArray inhoud = leesBestand(omg.toegang());
    EXPECT_TRUE(inhoud.startsWith("jan:$argon2id$"));
    // Covers the code in lower case, as typed, and joined to the name, each both plain and
    // scrambled, so no readable or merely scrambled form may reach the file.
    for (const QString& vorm : {QStringLiteral("geheim"), QStringLiteral("Geheim"), QStringLiteral("jan:geheim")}) {
        EXPECT_FALSE(inhoud.contains(vorm.toUtf8()));
        EXPECT_FALSE(inhoud.contains(ScrambleText(vorm).toLatin1()));
    }

    for (const RegistryRoot root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        EXPECT_EQ(reg().GetRegistryValue(root, RegistrySleutel, QStringLiteral("InstallDir")), opties.programmaFolder);
    // The label defaults wait for the next start.
    EXPECT_TRUE(reg().GetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QStringLiteral("AantalHorizontaal")).isEmpty());

    // The splash showed while the main window loaded, and read the local settings.
    EXPECT_TRUE(splashBijLaden);
    EXPECT_FALSE(s().venster.SplashActief);
    EXPECT_EQ(s().KorteDatumNotatie, QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(s().DataPad, omg.adm.dataDir());
    EXPECT_EQ(reg().GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle")), QStringLiteral("1"));
    EXPECT_TRUE(s().DatabaseOpen());
    // Asserted rather than expected, since the next line dereferences the pointer.
    ASSERT_TRUE(p.hoofdvenster());
    EXPECT_TRUE(p.hoofdvenster()->isVisible());
}

// Without a "RootDir", a first start lays out the user's data folder from the template folder
// beside the program, says in the wizard where the books are kept, and works there.
TEST_F(StartUp, AFirstStartLaysOutTheUsersDataFolderAndSaysWhereTheBooksAre)
{
    reg().SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("RootDir"), QString());
    const QString sjabloon = opties.programmaFolder + QStringLiteral("Data/");
    // QFile::copy does not create folders, so the template folder has to exist first.
    QDir().mkpath(sjabloon);
    ASSERT_TRUE(QFile::copy(omg.adm.dataDir() + QStringLiteral("TresvanaDB.mdb"), sjabloon + QStringLiteral("TresvanaDB.mdb")));
    const QString root = opties.gebruikersData + QStringLiteral("Kelva/Tresvana/");
    // Filled inside the wizard and compared after Start. If the label is not found the string
    // stays empty and the comparison fails, without a null pointer being used.
    QString getoond;
    wanneerModaal<wizIntroductie>([&getoond](wizIntroductie* w) {
        if (auto* map = w->findChild<QLabel*>(QStringLiteral("lblGegevensmap")))
            getoond = map->text();
        // Closing the wizard ends the start, yet the folder checks below still hold, because the
        // data folder is laid out before the wizard appears.
        w->close();
    });
    Programma p(s(), opties);
    EXPECT_FALSE(p.Start()); // the wizard was closed
    EXPECT_EQ(getoond, root);
    EXPECT_EQ(s().RootPad, root);
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("Data/TresvanaDB.mdb")).isFile());
    // The template stays as it was: the books live in the user's folder only.
    EXPECT_FALSE(QFileInfo::exists(sjabloon + QStringLiteral("access.dat")));
    EXPECT_TRUE(ui().shown().empty());
}

TEST_F(StartUp, ADataFolderThatCannotBeLaidOutIsNamedAndEndsTheStart)
{
    reg().SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("RootDir"), QString());
    const QString sjabloon = opties.programmaFolder + QStringLiteral("Data/");
    QDir().mkpath(sjabloon);
    ASSERT_TRUE(QFile::copy(omg.adm.dataDir() + QStringLiteral("TresvanaDB.mdb"), sjabloon + QStringLiteral("TresvanaDB.mdb")));
    // A file where the folder "Kelva" must come.
    QDir().mkpath(opties.gebruikersData);
    // A plain file on the path stops the folder from being made even for a user with full rights,
    // which changed permissions would not guarantee.
    QFile blokkade(opties.gebruikersData + QStringLiteral("Kelva"));
    ASSERT_TRUE(blokkade.open(QIODevice::WriteOnly));
    blokkade.close();
    // The message names the whole data folder that was wanted, not the part of the path that is
    // blocked.
    const QString doel = opties.gebruikersData + QStringLiteral("Kelva/Tresvana/Data/");
    ui().expectMessage(GegevensmapNietAangelegdMelding(doel, QStringLiteral("De map kon niet worden gemaakt.")));
    Programma p(s(), opties);
    EXPECT_FALSE(p.Start());
    EXPECT_TRUE(ui().allShown());
    EXPECT_EQ(ui().lastShown().flags, ui::vbCritical);
    EXPECT_EQ(s().EindCode(), 1);
    EXPECT_EQ(geladen, 0);
}

TEST_F(StartUp, AnAbandonedWizardEndsWithoutAMessageOrAccessFile)
{
    wanneerModaal<wizIntroductie>([](wizIntroductie* w) {
        QTest::mouseClick(w->Verder(), Qt::LeftButton);
        QTest::keyClicks(w->userText(0), QStringLiteral("   "));
        // The codes are filled in and equal, so the blank name is the only thing left that can
        // keep the button disabled.
        QTest::keyClicks(w->userText(1), QStringLiteral("a"));
        QTest::keyClicks(w->userText(2), QStringLiteral("a"));
        EXPECT_FALSE(w->Verder()->isEnabled()); // a name of blanks is no name
        w->close();
    });
    Programma p(s(), opties);
    EXPECT_FALSE(p.Start());
    EXPECT_TRUE(s().Beeindigd());
    EXPECT_EQ(s().EindCode(), 0);
    EXPECT_FALSE(QFile::exists(omg.toegang()));
    EXPECT_EQ(geladen, 0);
    EXPECT_TRUE(ui().shown().empty());
}

TEST_F(StartUp, ALaterStartAsksTheLoginAndRefusesWhatDoesNotHold)
{
    // An access file that exists before Start is what leads to the login instead of the wizard.
    ASSERT_TRUE(SchrijfToegangBestand(omg.toegang(), QStringLiteral("jan"), QStringLiteral("geheim")));
    // One handler makes all four attempts on the same dialog, so each refusal must leave it open
    // for the next.
    wanneerModaal<frmLogin>([this](frmLogin* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Tresvana")) << "no year is open at the login";
        // The code is right and only the name is wrong, so the message must be the one about the
        // name.
        QTest::keyClicks(d->userText(0), QStringLiteral("piet"));
        QTest::keyClicks(d->userText(1), QStringLiteral("geheim"));
        ui().expectMessage(QStringLiteral("Er is een onbekende gebruikersnaam ingegeven !"));
        QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
        EXPECT_EQ(ui().lastShown().title, QStringLiteral("Tresvana toegangsbeheer"));
        EXPECT_EQ(ui().lastShown().flags, ui::vbCritical);
        EXPECT_TRUE(d->isVisible());

        // setText replaces the earlier input, where keyClicks would add to it. " Jan " matches the
        // stored "jan", so the refusal that follows concerns the code alone.
        d->userText(0)->setText(QStringLiteral(" Jan "));
        // Begins with the correct code, so a comparison of only the first characters would wrongly
        // let it through.
        d->userText(1)->setText(QStringLiteral("GEHEIMPJE"));
        ui().expectMessage(QStringLiteral("De ingegeven toegangskode is niet correct !"));
        QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
        EXPECT_EQ(ui().lastShown().title, QStringLiteral("Tresvana toegangsbeheer"));
        EXPECT_EQ(ui().lastShown().flags, ui::vbCritical);
        EXPECT_TRUE(d->isVisible());

        // The access file disappears while the dialog is open: the dialog stays.
        QFile::rename(omg.toegang(), omg.toegang() + QStringLiteral(".weg"));
        d->userText(1)->setText(QStringLiteral("GEHEIM "));
        ui().expectMessage(QStringLiteral("De toegangsgegevens zijn corrupt !"));
        QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
        EXPECT_EQ(ui().lastShown().title, QStringLiteral("Tresvana toegangsbeheer"));
        EXPECT_TRUE(d->isVisible());

        // With the file back, the same input is accepted without retyping. The file is therefore
        // read at each attempt, and the corrupt message leaves the fields filled.
        QFile::rename(omg.toegang() + QStringLiteral(".weg"), omg.toegang());
        QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
    });
    Programma p(s(), opties);
    ASSERT_TRUE(p.Start());
    EXPECT_EQ(s().GebruikerNaam, QStringLiteral(" Jan ")); // as typed
    EXPECT_EQ(geladen, 1);
    // A start with an access file writes the label defaults.
    EXPECT_EQ(reg().GetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QStringLiteral("AantalHorizontaal")), QStringLiteral("3"));
}

TEST_F(StartUp, CancellingTheLoginEndsTheProgram)
{
    ASSERT_TRUE(SchrijfToegangBestand(omg.toegang(), QStringLiteral("jan"), QStringLiteral("geheim")));
    wanneerModaal<frmLogin>([](frmLogin* d) { QTest::mouseClick(d->cmdAnnuleren(), Qt::LeftButton); });
    Programma p(s(), opties);
    EXPECT_FALSE(p.Start());
    EXPECT_TRUE(s().Beeindigd());
    EXPECT_FALSE(s().DatabaseOpen());
    EXPECT_EQ(geladen, 0);
    EXPECT_TRUE(s().GebruikerNaam.isEmpty());
}

TEST_F(StartUp, AMainWindowThatEndsTheProgramWhileLoadingStopsTheStart)
{
    ASSERT_TRUE(SchrijfToegangBestand(omg.toegang(), QStringLiteral("jan"), QStringLiteral("geheim")));
    // The login has to succeed here, otherwise the loader below would not be reached.
    wanneerModaal<frmLogin>([](frmLogin* d) {
        d->userText(0)->setText(QStringLiteral("jan"));
        d->userText(1)->setText(QStringLiteral("geheim"));
        QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
    });
    // As when the administration chooser is closed without a choice.
    opties.laadHoofdvenster = [](Session& sessie) -> std::unique_ptr<QWidget> {
        // The session is ended from inside the loader and no window is returned, so Start has to
        // notice the end before it uses the result. The splash must come down on this path too.
        sessie.Beeindig(0);
        return nullptr;
    };
    Programma p(s(), opties);
    EXPECT_FALSE(p.Start());
    EXPECT_TRUE(s().Beeindigd());
    EXPECT_FALSE(s().venster.SplashActief);
    EXPECT_FALSE(p.hoofdvenster());
}

// A login field entered by Tab shows its text selected, entered otherwise not; the focus
// coming back from a message box, a popup or the menu leaves the selection as it was.
TEST(LoginField, OnlyAMoveBetweenFieldsChangesTheSelection)
{
    const struct {
        Qt::FocusReason reden;
        bool geselecteerdNa; // with all text selected before
    } gevallen[] = {
        {Qt::TabFocusReason, true},           {Qt::MouseFocusReason, false},
        {Qt::ActiveWindowFocusReason, true},  {Qt::PopupFocusReason, true},
        {Qt::MenuBarFocusReason, true},
    };
    Loginveld veld(QStringLiteral("UserText0"), false);
    veld.setText(QStringLiteral("jan"));
    for (const auto& g : gevallen) {
        SCOPED_TRACE(int(g.reden));
        // Selected again for each row, because the mouse row clears the selection and the rows
        // after it expect to find it intact.
        veld.selectAll();
        QFocusEvent in(QEvent::FocusIn, g.reden);
        // The event is sent by hand, so the reason can be chosen freely and no visible window is
        // needed. sendEvent handles it before returning, so the result can be read at once.
        QApplication::sendEvent(&veld, &in);
        EXPECT_EQ(veld.hasSelectedText(), g.geselecteerdNa);
    }
}

} // namespace
