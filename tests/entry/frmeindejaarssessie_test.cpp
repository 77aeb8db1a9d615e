// The year-end screen driven headless: what it shows for the open year, and the runs started
// from its button.
#include "entry/frmEindejaarsSessie.h"

#include "EindejaarsFixture.h"

#include "entry/posting.h"
#include "ledger/GrootboekControle.h"
#include "platform/ui/Ui.h"
#include "entry/JournaalRegel.h"
#include "shell/frmHoofdmenu.h"
#include "shell/frmReminder.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::entry;
using namespace tv::test;

namespace {

// Opens the year-end screen on prepared administrations, picks one of its options, presses the
// execute button and then reads the outcome from the widgets, the session and the database. A run
// takes place inside the button click, so the message it ends with is queued beforehand. Runs that
// open the new year also move the session to 2012 and its data folder; the transfer to an existing
// year leaves it in 2011. A refused run keeps the screen open, while a completed one closes it.
QColor Kleur(QRadioButton* o) { return o->palette().color(QPalette::WindowText); }

// Keeps a reference to the administration, so the Jaar must be declared before the Scherm and
// outlive it.
struct Scherm {
    Jaar& j;
    std::unique_ptr<frmEindejaarsSessie> f;
    explicit Scherm(Jaar& jaar) : j(jaar), f(std::make_unique<frmEindejaarsSessie>(jaar.s()))
    {
        f->show();
        f->activateWindow();
        // Showing, activating and handling the pending events come before any test step, because
        // the visibility and focus checks depend on them.
        QApplication::processEvents();
    }
};

} // namespace

TEST(YearEndScreen, ShowsTheChoicesAndTheResultOfTheSettings)
{
    struct Geval {
        QString resultaat;
        bool ingesteld;
        QString rekening;
    };
    // An account counts as set even when the chart lacks it: 7777 is shown with (n/a) as its name.
    // Both 0 and abc count as not set and leave the account labels empty.
    for (const Geval& g : {Geval{QStringLiteral("0900"), true, QStringLiteral("0900 - Algemene reserve")},
                           Geval{QStringLiteral("7777"), true, QStringLiteral("7777 - (n/a)")},
                           Geval{QStringLiteral("0"), false, {}}, Geval{QString(), false, {}},
                           Geval{QStringLiteral("abc"), false, {}}}) {
        SCOPED_TRACE(g.resultaat.toStdString());
        Jaar j(g.resultaat);
        Scherm sc(j);
        auto& f = *sc.f;
        EXPECT_TRUE(f.eindeJaarsOption(0)->isChecked());
        EXPECT_TRUE(f.eindeJaarsOption(0)->hasFocus());
        EXPECT_EQ(Kleur(f.eindeJaarsOption(0)), QColor(255, 0, 0));
        EXPECT_EQ(Kleur(f.eindeJaarsOption(1)), QColor(0, 0, 0));
        // Pictures 0 and 2 stand for a missing result account, 1 and 3 for one that is set; the
        // two pairs are never visible together.
        EXPECT_EQ(f.pictOptie(0)->isVisible(), !g.ingesteld);
        EXPECT_EQ(f.pictOptie(2)->isVisible(), !g.ingesteld);
        EXPECT_EQ(f.pictOptie(1)->isVisible(), g.ingesteld);
        EXPECT_EQ(f.pictOptie(3)->isVisible(), g.ingesteld);
        EXPECT_EQ(f.lblRekNr()->text(), g.rekening);
        EXPECT_EQ(f.lblRekNr2()->text(), g.rekening);
        EXPECT_EQ(f.lblOverzetten()->text(), QStringLiteral("De balansgegevens worden overgezet naar het boekjaar 2012."));
        EXPECT_TRUE(f.cmdExecute()->isEnabled());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Tresvana"));

        // The chosen caption turns red, the others black.
        QTest::mouseClick(f.eindeJaarsOption(2), Qt::LeftButton);
        EXPECT_EQ(Kleur(f.eindeJaarsOption(2)), QColor(255, 0, 0));
        EXPECT_EQ(Kleur(f.eindeJaarsOption(0)), QColor(0, 0, 0));
    }
    // An empty chart: nothing to run.
    Jaar j;
    // The chart is emptied before the screen is built, since the screen decides while opening
    // whether there is anything to run. The focus then falls on the close button.
    j.s().database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    Scherm sc(j);
    EXPECT_FALSE(sc.f->cmdExecute()->isEnabled());
    EXPECT_TRUE(sc.f->cmdClose()->hasFocus());
}

TEST(YearEndScreen, ARefusalLeavesTheScreenOpenForAnotherChoice)
{
    Jaar j(QStringLiteral("0"));
    Scherm sc(j);
    auto& f = *sc.f;
    QTest::mouseClick(f.eindeJaarsOption(1), Qt::LeftButton);
    j.t.ui.expectMessage(GeenResultaatRekeningTekst);
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(j.t.ui.allShown());
    // The mask 0x70 keeps the icon bits of the message box flags and drops the buttons. The
    // exclamation icon is 48, or 0x30, and passes through unchanged.
    EXPECT_EQ(j.t.ui.lastShown().flags & 0x70, ui::vbExclamation);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.cmdClose()->isEnabled());
    EXPECT_TRUE(f.cmdExecute()->isEnabled());
    // The busy state must be cleared after a refusal too, otherwise the screen could no longer be
    // closed or run again.
    EXPECT_FALSE(f.bezig());

    // The empty run then creates the year and closes the screen.
    QTest::mouseClick(f.eindeJaarsOption(0), Qt::LeftButton);
    // The administration still has 0 as its result account, so this also shows that the first
    // option does not need one.
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.ProgressBar1()->value(), 100);
    EXPECT_EQ(j.s().HuidigBoekjaar, QStringLiteral("2012"));
    // The session now points at the folder of the new year; code that uses it after the run works
    // on that year.
    EXPECT_EQ(j.s().DataPad, j.nieuw());
}

// The first option runs in the refusal test; here the second option opens a year with balances and
// the third transfers them to a year that already exists.
TEST(YearEndScreen, TheThreeRuns)
{
    {
        Jaar j;
        Scherm sc(j);
        QTest::mouseClick(sc.f->eindeJaarsOption(1), Qt::LeftButton);
        j.t.ui.expectMessage(NieuwJaarGeopendTekst);
        QTest::mouseClick(sc.f->cmdExecute(), Qt::LeftButton);
        ASSERT_TRUE(j.t.ui.allShown());
        EXPECT_FALSE(sc.f->isVisible());
        // The opening entries balance: 230 debit on the bank against 150 credit for the creditors
        // and 80 credit for the result, booked on account 0900.
        EXPECT_EQ(Rijen(j.s().database(), QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties ORDER BY 1")),
                  (QStringList{"0900|C|80", "1000|D|230", "1600|C|150"}));
    }
    TweeJaren j;
    Scherm sc(j);
    QTest::mouseClick(sc.f->eindeJaarsOption(2), Qt::LeftButton);
    j.t.ui.expectMessage(Overgezet);
    QTest::mouseClick(sc.f->cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_FALSE(sc.f->isVisible());
    // The session stays in 2011, so the transferred rows have to be read from the other year's
    // database through open().
    EXPECT_EQ(j.s().HuidigBoekjaar, QStringLiteral("2011"));
    EXPECT_EQ(Rijen(*j.open(), QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE Beginbalans <> 0")),
              QStringList{"3"});
}

TEST(YearEndScreen, ClosingIsRefusedWhileARunIsBusy)
{
    Jaar j;
    Scherm sc(j);
    auto& f = *sc.f;
    // Every step of the run's progress tries the three ways out: the close box, Escape and
    // the close button.
    std::vector<bool> nogOpen;
    // The handler runs in the middle of the run, each time the progress value changes. That is how
    // a single-threaded test can try to close a busy screen.
    QObject::connect(f.ProgressBar1(), &QProgressBar::valueChanged, &f, [&](int) {
        // Progress changes outside a run are skipped, because closing is allowed then.
        if (!f.bezig())
            return;
        EXPECT_FALSE(f.cmdClose()->isEnabled());
        EXPECT_FALSE(f.cmdExecute()->isEnabled());
        f.close();
        nogOpen.push_back(f.isVisible());
        QTest::keyClick(&f, Qt::Key_Escape);
        nogOpen.push_back(f.isVisible());
        // The handler is called directly since the button is disabled during the run, and a
        // simulated click on it would have no effect.
        f.cmdClose_Click();
        nogOpen.push_back(f.isVisible());
    });
    QTest::mouseClick(f.eindeJaarsOption(1), Qt::LeftButton);
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(j.t.ui.allShown());
    // Without recorded attempts the loop below would pass without checking anything.
    ASSERT_FALSE(nogOpen.empty());
    for (const bool open : nogOpen)
        EXPECT_TRUE(open);
    // Done: the run closes the screen itself.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(j.s().HuidigBoekjaar, QStringLiteral("2012"));
}

TEST(YearEndScreen, AYearBookedThroughJournalEntryIsClosedWithItsBalance)
{
    Jaar j;
    Session& s = j.s();
    s.PositiesBoeknr = 4;
    // Two documents of the memorial journal, stored line by line and posted: a gift of 95
    // on the bank and costs of 40.50 owed to the creditor.
    struct Regel {
        const char* reknr;
        const char* dc;
        std::int64_t centen;
    };
    // Stores the lines one at a time and then posts the document. The lambda returns nothing, as
    // ASSERT_TRUE requires, and a failed assertion leaves the lambda only.
    auto boek = [&](const QString& nr, int periode, const QString& datum, std::vector<Regel> regels) {
        int regelNr = 0;
        for (const Regel& r : regels) {
            OpslagVerzoek v;
            v.kop = KopWaarden{5, nr, datum, QString(), periode};
            // The first line has no stored number yet; later lines pass the number so that they
            // join the same document.
            v.opgeslagenBoekstukNr = regelNr ? nr : QString();
            v.regelNr = ++regelNr;
            v.regel.grootboekReknr = QLatin1String(r.reknr);
            v.regel.dcKode = QLatin1String(r.dc);
            // A raw Currency counts ten-thousandths, so cents are multiplied by 100: 9500 cents
            // become 950000, which is 95,00.
            v.regel.bedrag = Currency::fromRaw(r.centen * 100);
            v.regel.omschrijving = QStringLiteral("Regel");
            ASSERT_TRUE(SaveJournaalpostRegel(s, v).ok());
        }
        GeenSubAdministratie geen;
        PostRequest req;
        req.boekstukNr = nr;
        ASSERT_TRUE(postDocument(s, req, geen).ok());
    };
    boek(QStringLiteral("0008"), 9, QStringLiteral("20110909"), {{"1000", "D", 9500}, {"8000", "C", 9500}});
    boek(QStringLiteral("0009"), 10, QStringLiteral("20111010"), {{"4000", "D", 4050}, {"1600", "C", 4050}});
    ASSERT_EQ(ledger::ControleerGrootboek(s.database(), false).onjuist, 0);
    // The closing balance sheet: bank 230 + 95, creditors 150 + 40.50, profit 80 + 54.50.
    const QStringList verwacht{"0900|0|134.5", "1000|325|0", "1600|0|190.5", "1700|0|0", "4000|0|0", "8000|0|0"};

    shell::frmHoofdmenu hoofd(s);
    hoofd.show();
    // The main window is handed to the screen so that its status text follows the change of year.
    // It is declared first and therefore outlives the screen.
    frmEindejaarsSessie f(s, &hoofd);
    f.show();
    QApplication::processEvents();
    QTest::mouseClick(f.eindeJaarsOption(1), Qt::LeftButton);
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_FALSE(f.isVisible());

    EXPECT_EQ(hoofd.statusTekst(1), QStringLiteral("Administratie: 01 : KERK OOST : Boekjaar : 2012"));
    EXPECT_EQ(s.DataPad, j.nieuw());
    // Fetched after the run, when the session has already moved to the new year, so the queries
    // below read that year's tables.
    auto& d = s.database();
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT GrootboekReknr, BeginsaldoDebet, BeginsaldoCredit FROM RekeningSchema "
                                      "ORDER BY GrootboekReknr")),
              verwacht);
    // The old result of 80 and the new profit of 54.50 arrive as a single credit entry, described
    // with the year that was closed.
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT Omschrijving, DCKode, Bedrag FROM GrootboekMutaties "
                                      "WHERE GrootboekReknr = '0900'")),
              QStringList{"Resultaat 2011|C|134.5"});
    EXPECT_EQ(ledger::ControleerGrootboek(d, false).onjuist, 0);
}
