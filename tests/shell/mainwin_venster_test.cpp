// The main window: start-up, menu states, the dispatch of every tool id, reminders, the
// about box and the change of administration.
#include "support/Fixture.h"
#include <QtCore/QDate>
#include "common/Datum.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"
#include "support/Lijsten.h"
#include "support/MainwinSupport.h"

#include "platform/db/Database.h"
#include "shell/Administraties.h"
#include "shell/Dispatch.h"
#include "shell/Hoofdmenu.h"
#include "shell/frmAbout.h"
#include "shell/frmBoekjaar.h"
#include "shell/frmHoofdmenu.h"
#include "shell/frmReminder.h"

#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::shell;

namespace tv::test {
namespace {

// Drives the main window against a temporary administration 01 with year 2012, without a user at
// the screen. A test first writes its settings and registers its openers, then lets start() load
// the window, and finally triggers actions and compares the window, the session and the messages
// shown. Messages and modal dialogs have to be announced before the call that raises them, because
// they are answered while that call is still running. An opener put in the session's table
// replaces a real form, and geopend collects the names of those made with registreer(). The window
// is declared after the administration, so it is destroyed before the session it was built on.
struct Window : ::testing::Test {
    TestAdministratie t{QStringLiteral("01"), QStringLiteral("2012"), false};
    QStringList geopend; // forms opened through the opener table
    std::unique_ptr<frmHoofdmenu> w;

    void SetUp() override
    {
        t.session.DataPad = t.dataDir();
        // The chooser preselects the choice recorded here. start() only clicks the button and
        // picks no year itself, so it relies on this line having run.
        SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2012"));
        for (const char* n : {"PrinterInstelling", "ShowHelp", "OpenWebsite"})
            registreer(QLatin1String(n));
    }
    void registreer(const QString& naam)
    {
        // The name is captured by value, because the lambda stays in the session's table long
        // after the reference parameter has gone.
        t.session.openers.insert(naam, [this, naam](Session&, QWidget*) { geopend << naam; });
    }
    // Starts the main window, choosing the preselected year in the chooser.
    void start()
    {
        w = std::make_unique<frmHoofdmenu>(t.session);
        // Replaced before loading, so that the reminder about a missing printer does not depend on
        // the machine the tests run on.
        w->heeftPrinter = [] { return true; };
        // The handler has to be in place before MDIForm_Load, which shows the chooser modally and
        // does not return until it has been dealt with.
        opModal(QStringLiteral("frmBoekjaar"), [](QWidget* k) {
            QTest::mouseClick(k->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        // An ASSERT leaves only the function it stands in, and that function must return void;
        // after a failed load the body of the calling test still goes on.
        ASSERT_TRUE(w->MDIForm_Load());
    }
};

TEST_F(Window, OpeningShowsTitleStatusAndMenuStatesByTheSettings)
{
    // Written before start(), since loading the window reads the record: the 6 given here is what
    // PositiesGrbnr must hold afterwards, and btw = false is what disables the VAT items.
    schrijfInstellingen(t.yearDir(), {.denominatie = 1, .subadminsoort = 3, .btw = false, .posities = 6});
    t.session.GebruikerNaam = QStringLiteral(" Jan "); // as typed at the login; stored as "jan"
    start();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tresvana 2012"));
    EXPECT_EQ(w->statusTekst(2), QStringLiteral("jan"));
    EXPECT_EQ(w->statusTekst(1), QStringLiteral("Administratie: 01 : KERK CENTRUM : Boekjaar : 2012"));
    EXPECT_TRUE(w->InstellingenGelezen());
    EXPECT_EQ(t.session.PositiesGrbnr, 6);
    EXPECT_FALSE(w->actie(QStringLiteral("ID_BTW-coderingen"))->isEnabled());
    EXPECT_FALSE(w->actie(QStringLiteral("ID_AangifteBTW"))->isEnabled());
    EXPECT_FALSE(w->actie(QStringLiteral("ID_JaarrapportagePKN"))->isVisible());
    EXPECT_FALSE(w->actie(QStringLiteral("ID_ImporterenKerkvoogdijgegevens"))->isVisible());
    EXPECT_TRUE(w->actie(QStringLiteral("ID_Onderhoudledengegevens"))->isVisible());
    EXPECT_FALSE(w->actie(QStringLiteral("ID_Subadministratieoverzicht"))->isVisible());
    EXPECT_FALSE(w->actie(QStringLiteral("ID_InlezenontvangstenvanuitVVB-administratie"))->isEnabled());
    EXPECT_EQ(w->actie(QStringLiteral("ID_OverTresvana"))->text(), QStringLiteral("&Over Tresvana"));
    EXPECT_TRUE(t.session.PrintArcering);
    EXPECT_EQ(t.session.PrintArceringSterkte, 240);
    // One year folder: the change of administration is disabled at the next click.
    w->ActiveToolBars_ToolClick(QStringLiteral("ID_mnuBeheer"));
    EXPECT_FALSE(w->actie(QStringLiteral("ID_Administratiekiezen"))->isEnabled());
    // A second year made meanwhile (by the year-end, which lists nothing) counts at the next
    // click: going back to the other year needs no restart.
    t.addYear(QStringLiteral("01"), QStringLiteral("2013"));
    w->ActiveToolBars_ToolClick(QStringLiteral("ID_mnuBeheer"));
    EXPECT_TRUE(w->actie(QStringLiteral("ID_Administratiekiezen"))->isEnabled());
}

TEST_F(Window, WithoutASettingsRecordTheSettingsScreenOpens)
{
    // The settings screen is reached through the dispatch; until it is there, its message.
    t.ui.expectMessage(QStringLiteral("Deze administratie bevat geen gegevens"));
    // start() is not used here because this chooser also has to be closed by the handler after its
    // button has been clicked.
    w = std::make_unique<frmHoofdmenu>(t.session);
    w->heeftPrinter = [] { return true; };
    opModal(QStringLiteral("frmBoekjaar"), [](QWidget* k) {
        QTest::mouseClick(k->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        k->close(); // the choice is recorded: closing returns to the main window
    });
    // No opener for the settings screen is registered in this test, so the dispatch answers with
    // its not-available text. SwitchingAdministrationReadsTheNewSettings does register
    // frmUsergegevens and sees it opened instead.
    t.ui.expectMessage(NietBeschikbaarTekst());
    ASSERT_TRUE(w->MDIForm_Load());
    EXPECT_FALSE(w->InstellingenGelezen());
    EXPECT_TRUE(t.ui.allShown());
}

TEST_F(Window, AChooserWithoutAChoiceEndsTheProgram)
{
    // start() would not do, as it asserts that loading succeeds. Here Escape leaves the chooser
    // without a year, and the refusal must show in the return value as well as in
    // ProgrammaBeeindigd().
    w = std::make_unique<frmHoofdmenu>(t.session);
    opModal(QStringLiteral("frmBoekjaar"), [](QWidget* k) { QTest::keyClick(k, Qt::Key_Escape); });
    EXPECT_FALSE(w->MDIForm_Load());
    EXPECT_TRUE(w->ProgrammaBeeindigd());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Window, EveryToolIdReachesItsFormOrTheNotYetAvailableMessage)
{
    schrijfInstellingen(t.yearDir(), {.btw = true});
    voegRecordToe(t.yearDir(), QStringLiteral("RekeningSchema"),
                  {{QStringLiteral("GrootboekReknr"), QStringLiteral("00001300")},
                   {QStringLiteral("Omschrijving"), QStringLiteral("Debiteuren")}});
    // Only the debtors account is linked, and to an account that exists in the chart. The
    // ID_Telebank message must therefore give 00001300 with its description, and report the other
    // two accounts as absent.
    db::Database::open(t.yearDir() + DatabaseBestandsnaam)
        ->execute(QStringLiteral("UPDATE UserGegevens SET GrbRekDebiteuren = ?"), {QStringLiteral("00001300")});
    start();
    registreer(QStringLiteral("frmGrootboek"));
    registreer(QStringLiteral("frmUsergegevens"));
    // This opener fails on purpose: the exception must not escape from trigger() but end up in an
    // error message, and the loop must be able to go on with the next tool.
    t.session.openers.insert(QStringLiteral("frmDagboeken"), [](Session&, QWidget*) {
        throw std::runtime_error("kapot");
    });
    int formulieren = 0;
    for (const ToolActie& a : DispatchTabel()) {
        QAction* act = w->actie(a.id);
        ASSERT_TRUE(act) << a.id.toStdString();
        // These two would close the window or bring up the chooser in the middle of the loop.
        // Afsluiten is triggered at the end of this test, Administratiekiezen in
        // SwitchingAdministrationReadsTheNewSettings.
        if (a.soort == ToolSoort::Afsluiten || a.soort == ToolSoort::Administratiekiezen)
            continue;
        // QAction::trigger() does nothing on a disabled action, so the menu states that follow
        // from the settings are overruled to reach every remaining row.
        act->setEnabled(true);
        act->setVisible(true);
        geopend.clear();
        // Each branch prepares the answer before the trigger below. frmDagboeken needs a branch of
        // its own ahead of the last one: it does have an opener, so the test for a missing opener
        // would expect no message for it. A form with a recording opener matches no branch and
        // must stay silent.
        if (a.id == QStringLiteral("ID_Telebank")) {
            t.ui.expectMessage(QStringLiteral("Debiteuren: Aanwezig (00001300 - Debiteuren)") + CrLf + QStringLiteral("Crediteuren: Niet aanwezig.")
                               + CrLf + QStringLiteral("Uitzoekrekening: Niet aanwezig."));
        } else if (a.formulier == QStringLiteral("frmAbout")) {
            opModal(QStringLiteral("frmAbout"), [](QWidget* d) {
                auto* about = static_cast<frmAbout*>(d);
                EXPECT_EQ(about->windowTitle(), QStringLiteral("Over Tresvana"));
                EXPECT_EQ(about->lblVersie()->text(), QStringLiteral("Versie : 10.3"));
                // The date of this build (tests/shell/bouwdatum_test.cpp), not a fixed one.
                EXPECT_EQ(about->lblBuild()->text(), QStringLiteral("Build datum : ") + FormatLangeDatum(ProgrammaDatum));
                EXPECT_TRUE(QDate::fromString(ProgrammaDatum, QStringLiteral("yyyyMMdd")).isValid()) << ProgrammaDatum.toStdString();
                QTest::mouseClick(about->cmdOK(), Qt::LeftButton);
            });
        } else if (a.formulier == QStringLiteral("frmDagboeken")) {
            t.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module Hoofdmenu: 'frmDagboeken'"));
        } else if (!t.session.openers.contains(a.formulier)) {
            t.ui.expectMessage(NietBeschikbaarTekst());
        }
        act->trigger();
        EXPECT_TRUE(t.ui.allShown()) << a.id.toStdString();
        // The opener of frmDagboeken throws before anything is recorded, so there is no name to
        // compare for it.
        if (t.session.openers.contains(a.formulier) && a.formulier != QStringLiteral("frmAbout")
            && a.formulier != QStringLiteral("frmDagboeken")) {
            EXPECT_EQ(geopend, QStringList{a.formulier}) << a.id.toStdString();
        }
        ++formulieren;
        // Qt stacks override cursors, so one left behind would stay over the whole application.
        // This also holds for the action whose opener throws.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The two kinds skipped above account for the 2, which holds as long as the table has one row
    // of each.
    EXPECT_EQ(formulieren, int(DispatchTabel().size()) - 2);
    const auto fout = std::find_if(t.ui.shown().begin(), t.ui.shown().end(),
                                   [](const ShownMessage& m) { return m.text.contains(QStringLiteral("onbekende fout")); });
    ASSERT_NE(fout, t.ui.shown().end());
    // The expectation in the loop gives only the first part of this text; the end must carry the
    // error number 0 and the what() of the exception.
    EXPECT_TRUE(fout->text.endsWith(QStringLiteral("Foutmelding: 0 - kapot")));
    // The mask keeps only the icon bits, so the choice of buttons in the same flags does not
    // affect the comparison.
    EXPECT_EQ(fout->flags & 0x70, ui::vbCritical);

    // The second tool bar.
    for (const ToolbarKnop& k : ToolbarKnoppen()) {
        // This holds because no button leads to a form with an opener in this test. Registering
        // one above for such a form would make its button open that form, and the message would
        // stay out.
        t.ui.expectMessage(NietBeschikbaarTekst());
        w->toolbarKnop(k.key)->trigger();
    }
    EXPECT_TRUE(t.ui.allShown());
    // Afsluiten closes the main window and the database.
    w->show();
    // Kept for last, since the steps before it need the open window and database.
    w->actie(QStringLiteral("ID_Afsluiten"))->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(t.session.DatabaseOpen());
}

// A form opened from the menu or the tool bar finds the hand-over texts empty, whatever an
// earlier form left there (the relation register leaves a name in entry 0, which the ledger
// overview would take for a preset account).
TEST_F(Window, AFormOpenedFromTheMenuFindsNoLeftOverHandOver)
{
    schrijfInstellingen(t.yearDir(), {.btw = true});
    start();
    QStringList gezien;
    for (const char* naam : {"frmOverzichtGrootboek", "frmRelaties"})
        t.session.openers.insert(QLatin1String(naam), [&gezien](Session& s, QWidget*) {
            // Joins entries 0 and 99 as the form sees them on opening: two empty texts give "|",
            // while texts left in place would give "Bakker BV|000012".
            gezien << s.overdracht.DialoogVelden[0] + u'|' + s.overdracht.DialoogVelden[99];
        });
    t.session.overdracht.DialoogVelden[0] = QStringLiteral("Bakker BV");
    t.session.overdracht.DialoogVelden[99] = QStringLiteral("000012");
    w->actie(QStringLiteral("ID_Overzichtgrootboekgegevens"))->trigger();
    // Filled again because the first opening has already emptied it; otherwise the tool bar route
    // would pass without clearing anything itself.
    t.session.overdracht.DialoogVelden[0] = QStringLiteral("Bakker BV");
    w->toolbarKnop(QStringLiteral("relatiebeheer"))->trigger();
    EXPECT_EQ(gezien, QStringList({"|", "|"}));
}

TEST_F(Window, RemindersForANewAndAFullAdministration)
{
    schrijfInstellingen(t.yearDir());
    start();
    ASSERT_TRUE(w->reminder());
    EXPECT_TRUE(t.session.venster.ReminderActief);
    EXPECT_EQ(w->reminder()->rijen(),
              (QStringList{"Er zijn nog geen hoofdverdichtingen.", "Er zijn nog geen subverdichtingen.",
                           "Er zijn nog geen grootboekrekeningen.", "Er zijn nog geen dagboeken."}));
    // Every check on: seven rows, no fiscal-year row.
    t.addYear(QStringLiteral("01"), QStringLiteral("2013"));
    t.session.koppeling.ZorbelKoppeling = true;
    t.session.VVBDataPad = t.root() + QStringLiteral("leeg/");
    voegRecordToe(t.yearDir(), QStringLiteral("FaktuurMutaties"));
    w->heeftPrinter = [] { return false; };
    w->Reminder();
    // One character for each check, X where it raises a reminder. The first six and the eighth are
    // set, which makes the seven rows expected below.
    EXPECT_EQ(t.session.overdracht.FormOpdracht, QStringLiteral("XXXXXX-X--"));
    EXPECT_EQ(w->reminder()->rijen(),
              (QStringList{"Er is geen printer aangesloten.", "De folder van het VVB pakket is incorrect.",
                           "Er zijn nog geen hoofdverdichtingen.", "Er zijn nog geen subverdichtingen.",
                           "Er zijn nog geen grootboekrekeningen.", "Er zijn nog geen dagboeken.",
                           "Factuurmutaties zijn niet doorgeboekt!"}));
    // A click closes it; the dispatch leaves it closed.
    QTest::mouseClick(w->reminder(), Qt::LeftButton);
    EXPECT_FALSE(t.session.venster.ReminderActief);
}

// The church chart import fills the chart: the reminders are made again when it closes, so the
// panel no longer says there are no accounts.
TEST_F(Window, TheChartImportRefreshesTheReminders)
{
    schrijfInstellingen(t.yearDir());
    start();
    ASSERT_TRUE(w->reminder());
    // Establishes that the line is there beforehand, so that its absence at the end can only come
    // from the import.
    ASSERT_TRUE(w->reminder()->rijen().contains(QStringLiteral("Er zijn nog geen grootboekrekeningen.")));
    // Plays the part of the import form by writing one account straight into the year's database
    // while the dispatch has it open.
    t.session.openers.insert(QStringLiteral("frmImportKerkvoogdij"), [this](Session&, QWidget*) {
        voegRecordToe(t.yearDir(), QStringLiteral("RekeningSchema"),
                      {{QStringLiteral("GrootboekReknr"), QStringLiteral("1000")},
                       {QStringLiteral("Omschrijving"), QStringLiteral("Kas")}});
    });
    QAction* act = w->actie(QStringLiteral("ID_ImporterenKerkvoogdijgegevens"));
    ASSERT_TRUE(act);
    act->setEnabled(true);
    act->trigger();
    ASSERT_TRUE(w->reminder());
    EXPECT_FALSE(w->reminder()->rijen().contains(QStringLiteral("Er zijn nog geen grootboekrekeningen.")));
    // The journals are still missing, so this line must remain: it shows that the panel was made
    // again and not merely emptied.
    EXPECT_TRUE(w->reminder()->rijen().contains(QStringLiteral("Er zijn nog geen dagboeken.")));
}

TEST_F(Window, TheFiscalYearCheckOnlyInAnotherCalendarYear)
{
    // Works on an administration of its own and without a window, as the flags and their rows can
    // be computed from the session alone.
    TestAdministratie a(QStringLiteral("01"), QStringLiteral("2011"));
    a.addYear(QStringLiteral("01"), QStringLiteral("2012"));
    a.session.RootPad = a.root();
    EXPECT_TRUE(ReminderRegels(ReminderVlaggen(a.session, true)).contains(QStringLiteral("Controleer het gekozen boekjaar.")));
    // Only the clock changes between the two checks. Once it stands in 2011, the same as the
    // chosen year 2011, the row must be gone.
    a.klok.zet(QDateTime(QDate(2011, 6, 1), QTime(9, 0)));
    EXPECT_FALSE(ReminderRegels(ReminderVlaggen(a.session, true)).contains(QStringLiteral("Controleer het gekozen boekjaar.")));
}

TEST_F(Window, SwitchingAdministrationReadsTheNewSettings)
{
    schrijfInstellingen(t.yearDir(), {.btw = true, .posities = 6});
    const QString tweede = t.addYear(QStringLiteral("02"), QStringLiteral("2026"));
    start();
    EXPECT_EQ(t.session.PositiesGrbnr, 6);
    w->ActiveToolBars_ToolClick(QStringLiteral("ID_mnuBeheer"));
    EXPECT_TRUE(w->actie(QStringLiteral("ID_Administratiekiezen"))->isEnabled());
    registreer(QStringLiteral("frmUsergegevens"));
    // Administration 02 has no settings record: the copies are reset, the settings screen opens.
    t.ui.expectMessage(QStringLiteral("Deze administratie bevat geen gegevens"));
    // By the time the chooser appears the old year has already been closed, which is why the title
    // and the status text are checked inside the handler.
    opModal(QStringLiteral("frmBoekjaar"), [this](QWidget* k) {
        EXPECT_EQ(w->statusTekst(1), QStringLiteral("Administratie: (er is nog geen administratie gekozen)"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tresvana")) << "no year open";
        auto* lijst = k->findChild<QTableView*>(QStringLiteral("lvwAdministratie"));
        lijst->selectionModel()->select(lijst->model()->index(1, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Loads the years of the administration just selected, so that the button below confirms a
        // year of 02 and not one of 01.
        static_cast<frmBoekjaar*>(k)->FillBoekjarenList(cel(lijst, 1));
        QTest::mouseClick(k->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        k->close();
    });
    w->actie(QStringLiteral("ID_Administratiekiezen"))->trigger();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(geopend, QStringList{QStringLiteral("frmUsergegevens")});
    EXPECT_EQ(t.session.HuidigAdminNr, QStringLiteral("02"));
    // The 6 read from administration 01 must not linger: a missing record sets the copies back to
    // 0 and false.
    EXPECT_EQ(t.session.PositiesGrbnr, 0);
    EXPECT_FALSE(t.session.BTWOptie);
    EXPECT_FALSE(w->actie(QStringLiteral("ID_BTW-coderingen"))->isEnabled());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tresvana 2026")) << "the title names the year open";
    // DataPad moves along with the choice: SetUp put the general data folder in it, and now it
    // must be the folder addYear returned for 02 and 2026.
    EXPECT_TRUE(t.session.DataPad == tweede);
}

} // namespace
} // namespace tv::test
