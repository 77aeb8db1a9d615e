// Qt's stock dialogs speak Dutch once the program has started: the message boxes, the file
// and folder choices, the question for a text and the page set-up, each opened through the
// way the program opens it.
#include "support/Fixture.h"
#include "support/MainwinSupport.h"
#include "support/Vensterkeuring.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "platform/ui/Ui.h"
#include "shell/Dispatch.h"
#include "shell/Opstart.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

struct Gezien {
    QStringList teksten;
    QStringList engels;
    bool getoond = false;
};

// Runs `open` (which opens a modal dialog) and closes the dialog once it is read.
Gezien lees(const std::function<void()>& open)
{
    Gezien g;
    opModal(QString(), [&g](QWidget* w) {
        g.getoond = true;
        g.teksten = ZichtbareTeksten(w);
        g.engels = EngelseTeksten(w);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    open();
    return g;
}

void isNederlands(const Gezien& g, const QStringList& verwacht)
{
    ASSERT_TRUE(g.getoond);
    EXPECT_EQ(g.engels, QStringList()) << g.teksten.join(u'|').toStdString();
    for (const QString& t : verwacht)
        EXPECT_TRUE(g.teksten.contains(t)) << t.toStdString() << " not in " << g.teksten.join(u'|').toStdString();
}

TEST(StockDialogs, MessagesHaveDutchButtons)
{
    ui::UiServices& u = ui::qtUiServices();
    const struct {
        int knoppen;
        QStringList teksten;
    } gevallen[] = {
        {ui::vbOKOnly, {QStringLiteral("OK")}},
        {ui::vbOKCancel, {QStringLiteral("OK"), QStringLiteral("Annuleren")}},
        {ui::vbYesNo, {QStringLiteral("Ja"), QStringLiteral("Nee")}},
        {ui::vbYesNoCancel, {QStringLiteral("Ja"), QStringLiteral("Nee"), QStringLiteral("Annuleren")}},
        {ui::vbRetryCancel, {QStringLiteral("Opnieuw"), QStringLiteral("Annuleren")}},
        {ui::vbAbortRetryIgnore, {QStringLiteral("Afbreken"), QStringLiteral("Opnieuw"), QStringLiteral("Negeren")}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.knoppen);
        isNederlands(lees([&] { u.message(nullptr, QStringLiteral("Wilt u de wijzigingen opslaan?"), g.knoppen | ui::vbQuestion, QStringLiteral("Tresvana")); }),
                     g.teksten);
    }
}

TEST(StockDialogs, FileChoicesAndTheTextQuestionAreDutch)
{
    ui::UiServices& u = ui::qtUiServices();
    TestAdministratie t;
    isNederlands(lees([&] { u.saveFileName(nullptr, QStringLiteral("Afdrukken naar een PDF-bestand"), t.root(), QStringLiteral("PDF-bestanden (*.pdf)")); }),
                 {QStringLiteral("Annuleren")});
    isNederlands(lees([&] { u.openFileName(nullptr, QStringLiteral("Terugplaatsen"), t.root(), QStringLiteral("Zip-bestanden (*.zip)")); }),
                 {QStringLiteral("Annuleren")});
    isNederlands(lees([&] { u.folderName(nullptr, QStringLiteral("Map voor de reservekopie"), t.root()); }),
                 {QStringLiteral("Annuleren")});
    QString waarde;
    isNederlands(lees([&] { u.inputText(nullptr, QStringLiteral("Naam:"), QStringLiteral("Tresvana"), waarde); }),
                 {QStringLiteral("OK"), QStringLiteral("Annuleren")});
}

TEST(StockDialogs, ThePageSetupIsDutch)
{
    TestAdministratie t;
    shell::RegistreerShellFormulieren(t.session);
    isNederlands(lees([&] { t.session.openers.value(QStringLiteral("PrinterInstelling"))(t.session, nullptr); }),
                 {QStringLiteral("Annuleren")});
}

// The program started on a machine that names no locale of its own (LANG=C.UTF-8 or POSIX, a
// bare machine's default) and on a Dutch one: each time a second process of this test program,
// started with only that locale, runs the program's start-up (DISABLED_ below) and reads what
// the treasurer sees. In one process the locale Qt read at its start cannot be changed.
TEST(StartUpLocale, ABareAndADutchLocaleGiveDutchAmountsAndDialogs)
{
    for (const char* lang : {"C.UTF-8", "POSIX", "nl_NL.UTF-8"}) {
        SCOPED_TRACE(lang);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* naam : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QLatin1String(naam));
        env.insert(QStringLiteral("LANG"), QLatin1String(lang));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=StartUpLocale.DISABLED_*")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString uitvoer = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << uitvoer.toStdString();
        EXPECT_TRUE(uitvoer.contains(QStringLiteral("[  PASSED  ] 1 test"))) << uitvoer.toStdString();
    }
}

// The second process of the test above.
TEST(StartUpLocale, DISABLED_TheProgramsStartUp)
{
    // As the program starts: Qt's reading of the system's locale, not the test program's Dutch.
    QLocale::setDefault(QLocale::system());
    shell::ZetProgrammaOpstart();
    TestAdministratie t;
    shell::VerzamelLokaleInstellingen(t.session, 17);
    EXPECT_EQ(FormatBedrag(t.session, 1160.50), QStringLiteral("1.160,50"));
    EXPECT_EQ(LeesBedrag(t.session, QStringLiteral("1.160,50")), Currency::fromRaw(11605000));
    EXPECT_EQ(t.session.KorteDatumNotatie, QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(common::FormatDatum(QStringLiteral("20120115")), QStringLiteral("15 jan 2012"));
    ui::UiServices& u = ui::qtUiServices();
    isNederlands(lees([&] { u.message(nullptr, QStringLiteral("Wilt u de wijzigingen opslaan?"), ui::vbYesNoCancel | ui::vbQuestion, QStringLiteral("Tresvana")); }),
                 {QStringLiteral("Ja"), QStringLiteral("Nee"), QStringLiteral("Annuleren")});
    isNederlands(lees([&] { u.saveFileName(nullptr, QStringLiteral("Afdrukken naar een PDF-bestand"), t.root(), QStringLiteral("PDF-bestanden (*.pdf)")); }),
                 {QStringLiteral("Annuleren")});
}

} // namespace
} // namespace tv::test
