// The maintenance forms driven through their widgets, headless.
#include "settings/frmCompactDatabase.h"
#include "settings/frmStambestanden.h"
#include "settings/wizBackup.h"
#include "settings/wizRestore.h"

#include "common/Logbestand.h"
#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/Lijsten.h"
#include "support/Mapinhoud.h"
#include "support/OpgehoudenRun.h"
#include "support/Weigerbestanden.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <functional>
#include <map>
#include <memory>

#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::settings;

using namespace tv;
using namespace tv::test;

namespace {

// The entries of a year folder by name and bytes, but the database (compared by its dump), the
// presence lock and the log.
std::map<QString, QByteArray> bestanden(const QString& map)
{
    return mapInhoud(map, {DatabaseBestandsnaam, QLatin1String(db::PresenceLock::FileName), LogBestandsnaam});
}

} // namespace

// The year as it was at the backup comes back: every table and every file of the folder, the
// rows and files added after the backup gone and the ones changed as they were.
TEST(MaintenanceScreens, BackupThenRestoreThroughTheWizards)
{
    TestAdministratie a;
    const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (15-03-2012).ZIP");
    a.session.database().execute(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving) VALUES (7, 'Kas')"));
    schrijfBestand(a.yearDir() + QStringLiteral("kstpl.dat"), "bij de backup");
    const QString dumpBijBackup = dumpDatabase(a.session.database());
    const auto bestandenBijBackup = bestanden(a.yearDir());
    {
        wizBackup w(a.session);
        w.show();
        EXPECT_EQ(w.txtUser(0)->text(), "(geen gegevens bekend)");
        EXPECT_FALSE(w.Verder()->isEnabled());
        a.ui.answerFile(QString()); // cancelled: still nothing to start
        QTest::mouseClick(w.cmdBrowse(), Qt::LeftButton);
        EXPECT_FALSE(w.Verder()->isEnabled());
        a.ui.answerFile(archief);
        QTest::mouseClick(w.cmdBrowse(), Qt::LeftButton);
        ASSERT_TRUE(w.Verder()->isEnabled());
        EXPECT_FALSE(QFile::exists(archief)); // the test wrote nothing under the chosen name
        a.ui.expectMessage(QStringLiteral("Het comprimeren en plaatsen van het veiligheidsbestand is voltooid"));
        QTest::mouseClick(w.Verder(), Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_TRUE(QFile::exists(archief));
        EXPECT_TRUE(a.session.DatabaseOpen());
    }
    // The year moves on after the backup.
    a.session.database().execute(QStringLiteral("UPDATE Dagboek SET Omschrijving = 'Kas en bank' WHERE DagboekKode = 7"));
    a.session.database().execute(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving) VALUES (8, 'Later')"));
    schrijfBestand(a.yearDir() + QStringLiteral("kstpl.dat"), "na de backup");
    schrijfBestand(a.yearDir() + QStringLiteral("later.dat"), "na de backup");
    ASSERT_NE(dumpDatabase(a.session.database()), dumpBijBackup);
    {
        wizRestore w(a.session);
        w.show();
        EXPECT_TRUE(w.txtUser(0)->text().startsWith(QStringLiteral("15 mrt 2012 - ")));
        a.ui.answerFile(archief);
        QTest::mouseClick(w.cmdBrowse(), Qt::LeftButton);
        ASSERT_TRUE(w.Verder()->isEnabled());
        a.ui.expectMessage(QStringLiteral("Het uitpakken en terugplaatsen van het veiligheidsbestand is voltooid."));
        QTest::mouseClick(w.Verder(), Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        ASSERT_TRUE(a.session.DatabaseOpen());
    }
    EXPECT_EQ(dumpDatabase(a.session.database()), dumpBijBackup);
    EXPECT_EQ(bestanden(a.yearDir()), bestandenBijBackup);
}

// An archive that is no regular file (a named pipe, a folder) is refused at the choice, naming
// it; the wizard stays open with nothing to start, and another archive can be chosen.
TEST(MaintenanceScreens, TheRestoreWizardRefusesAnArchiveThatIsNoRegularFileAtTheChoice)
{
    TestAdministratie a;
    const QString dump = dumpDatabase(a.session.database());
    const auto voor = bestanden(a.yearDir());
    wizRestore w(a.session);
    w.show();
    for (const Weigerbestand& b : Weigerbestanden(a.root(), -1, QStringLiteral(".ZIP"))) {
        SCOPED_TRACE(b.pad.toStdString());
        a.ui.answerFile(b.pad);
        a.ui.expectMessage(WeigerTekst(b));
        QTest::mouseClick(w.cmdBrowse(), Qt::LeftButton);
        ASSERT_TRUE(a.ui.allShown());
        ExpectWeigering(a.ui, b, a.session.MeldingTitel);
        EXPECT_FALSE(w.Verder()->isEnabled());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.cmdBrowse()->isEnabled());
    }
    const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (15-03-2012).ZIP");
    schrijfBestand(archief, "PK");
    a.ui.answerFile(archief);
    QTest::mouseClick(w.cmdBrowse(), Qt::LeftButton);
    EXPECT_TRUE(w.Verder()->isEnabled());
    EXPECT_EQ(dumpDatabase(a.session.database()), dump);
    EXPECT_EQ(bestanden(a.yearDir()), voor);
}

TEST(MaintenanceScreens, CompactionForm)
{
    TestAdministratie a;
    frmCompactDatabase f(a.session);
    f.show();
    ASSERT_EQ(f.DbList()->count(), 1);
    EXPECT_EQ(f.DbList()->item(0)->text(), "TRESVANADB.MDB");
    EXPECT_EQ(f.DbList()->item(0)->checkState(), Qt::Checked);
    a.ui.expectMessage(QStringLiteral("met succes van eventuele fouten hersteld en gecomprimeerd"));
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(a.session.DatabaseOpen());
}

// While a compaction checks its copy or a restore the unpacked database (half a minute on a large
// book, and nothing tells how far the check is), the bars show that work goes on without a
// fraction and the window says what it does; after the check the bars have their fraction again.
TEST(MaintenanceScreens, WhileTheDatabaseIsCheckedTheBarsShowWorkWithoutAFraction)
{
    TestAdministratie a;
    const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (15-03-2012).ZIP");
    a.ui.expectMessage(QStringLiteral("Het comprimeren en plaatsen van het veiligheidsbestand is voltooid"));
    ASSERT_TRUE(MaakBackup(a.session, archief));

    // What the window shows: each bar's range and value, and the status text.
    const auto stand = [](std::initializer_list<const QProgressBar*> balken, const QLabel* status) {
        QString t;
        for (const QProgressBar* b : balken)
            t += QStringLiteral("%1..%2 ").arg(b->minimum()).arg(b->maximum()) +
                 (b->maximum() > 0 ? QString::number(b->value()) : QString()) + QStringLiteral(" | ");
        return t + status->text();
    };
    struct Geval {
        const char* wat;
        std::function<std::unique_ptr<QDialog>(FoutHaak)> open; // the screen, with its hook
        std::function<void(QDialog&)> start;
        std::function<QString(QDialog&)> toont;
        QString voltooid, tijdens, erna;
    };
    const Geval gevallen[] = {
        {"compaction",
         [&](FoutHaak h) {
             auto f = std::make_unique<frmCompactDatabase>(a.session);
             f->stapHaak = std::move(h);
             return f;
         },
         [](QDialog& d) { QTest::mouseClick(static_cast<frmCompactDatabase&>(d).cmdExecute(), Qt::LeftButton); },
         [&](QDialog& d) {
             auto& f = static_cast<frmCompactDatabase&>(d);
             return stand({f.ProgressBar()}, f.lblStatus());
         },
         QStringLiteral("met succes van eventuele fouten hersteld en gecomprimeerd"),
         QStringLiteral("0..0  | Controleren van de gecomprimeerde database"), QStringLiteral("0..100 100 | ")},
        {"restore",
         [&](FoutHaak h) {
             auto w = std::make_unique<wizRestore>(a.session);
             w->stapHaak = std::move(h);
             return w;
         },
         [&](QDialog& d) {
             auto& w = static_cast<wizRestore&>(d);
             a.ui.answerFile(archief);
             QTest::mouseClick(w.cmdBrowse(), Qt::LeftButton);
             QTest::mouseClick(w.Verder(), Qt::LeftButton);
         },
         [&](QDialog& d) {
             auto& w = static_cast<wizRestore&>(d);
             return stand({w.ProgressBarOnderdeel(), w.ProgressBarTotaal()}, w.lblStatusDetail());
         },
         QStringLiteral("Het uitpakken en terugplaatsen van het veiligheidsbestand is voltooid."),
         QStringLiteral("0..0  | 0..0  | Controleren van de uitgepakte database"),
         QStringLiteral("0..100 100 | 0..100 100 | Uitpakken en terugplaatsen van de datagegevens")},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        QDialog* scherm = nullptr;
        QStringList gezien; // what the window showed while the check was held up
        test::OpgehoudenRun op(std::chrono::milliseconds(300), [&] {
            if (!gezien.contains(g.toont(*scherm)))
                gezien << g.toont(*scherm);
        });
        const std::unique_ptr<QDialog> d = g.open([&](const QString& stap, const QString&) {
            if (stap == u"controle")
                op.houOp();
        });
        scherm = d.get();
        d->show();
        a.ui.expectMessage(g.voltooid);
        g.start(*d);
        ASSERT_TRUE(a.ui.allShown());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_GT(op.beurten(), 0);
        EXPECT_EQ(gezien.join(u" / ").toStdString(), g.tijdens.toStdString());
        EXPECT_EQ(g.toont(*d).toStdString(), g.erna.toStdString());
        EXPECT_TRUE(a.session.DatabaseOpen());
    }
}

// The list of databases ticks as the code lists do: a click in an entry's tick column, on its
// box or beside it, turns the box, a double click there turns it once; a click on the name
// only chooses the entry.
TEST(MaintenanceScreens, TheCompactionListTicksByItsTickColumn)
{
    TestAdministratie a;
    frmCompactDatabase f(a.session);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QListWidget* l = f.DbList();
    ASSERT_EQ(l->count(), 1);
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(0); // each click one of its own
    const auto [vakje, tekst] = VinkplekkenVan(l, 0);
    const struct {
        const char* waar;
        QPoint p;
        bool dubbel;
        Qt::CheckState na;
    } gevallen[] = {
        {"left of the box", QPoint(l->visualItemRect(l->item(0)).left(), vakje.center().y()), false, Qt::Unchecked},
        {"the box, double-clicked", vakje.center(), true, Qt::Checked},
        {"the name", QPoint(tekst.left() + 10, tekst.center().y()), false, Qt::Checked},
        {"between the box and the name", QPoint(vakje.right() + 1, vakje.center().y()), false, Qt::Unchecked},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waar);
        if (g.dubbel)
            dubbelklikAlsMuis(l->viewport(), g.p);
        else
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, g.p);
        EXPECT_EQ(l->item(0)->checkState(), g.na);
    }
    hints->setMouseDoubleClickInterval(interval);
}

TEST(MaintenanceScreens, TransferFormAsksForATargetAndConfirmation)
{
    TestAdministratie a;
    a.session.AdministratieTekst = QStringLiteral("01 : KERK : Boekjaar : 2012");
    const QString doel = a.addYear(QStringLiteral("02"), QStringLiteral("2012"));
    const QByteArray voor = [&] {
        QFile f(doel + DatabaseBestandsnaam);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    frmStambestanden f(a.session);
    f.show();
    EXPECT_EQ(f.Label2()->text(), "Stambestanden overzetten naar nieuwe administratie  - admnr. : 01 : kerk : boekjaar : 2012");
    ASSERT_EQ(aantalRijen(f.lvwAdministratie()), 1);
    EXPECT_FALSE(f.chkArtikelen()->isEnabled());

    a.ui.expectMessage(QStringLiteral("U heeft nog geen doeladministratie gekozen."));
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);

    klikLijstRij(f.lvwAdministratie(), 0);
    EXPECT_EQ(f.lblAdminNr()->text(), QStringLiteral("02"));
    f.optOverzetten(1)->setChecked(true);
    EXPECT_TRUE(f.chkArtikelen()->isEnabled());
    a.ui.expectMessage(QStringLiteral("Weet u zeker dat u de geselecteerde stamgegevens wilt overzetten naar:\r\nNummer: 02"),
                       ui::vbNo);
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QFile na(doel + DatabaseBestandsnaam);
    na.open(QIODevice::ReadOnly);
    EXPECT_EQ(na.readAll(), voor);
}
