// The code-list maintenance screen, driven through its widgets.
#include "ledger/frmOnderhoudOmschrijvingen.h"
#include "common/Overdracht.h"
#include "ledger/frmOnderhoudOmschrijvingenWijzigen.h"

#include "common/CodeLijst.h"
#include "support/Bestandslimiet.h"
#include "support/Fixture.h"
#include "support/Lijsten.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::ledger;

namespace tv {
namespace {


// Each test gets its own instance of this fixture, so every case starts with a separate
// administration, session and message stub. The helpers work on both sides of the screen: they
// write or read the code-list files in the year directory, and they drive the form through its
// widgets. A typical test stores records first, since the form loads its first table on
// construction, then clicks or ticks, and finally reads the file back to see what was really
// saved.
class DescriptionsTest : public ::testing::Test {
protected:
    test::TestAdministratie adm;
    QString pad(const char* bestand) { return adm.yearDir() + QString::fromLatin1(bestand); }
    // A file that can't be opened gives an empty array, so a missing file and an empty one look
    // the same here; tests that care about existence ask QFile::exists.
    QByteArray inhoud(const char* bestand)
    {
        QFile f(pad(bestand));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    void schrijf(const char* bestand, const std::vector<CodeLijstRecord>& r) { SchrijfCodeLijst(pad(bestand), r); }
    // Asks for 50 entries, the number that the screen shows for a table, even if fewer were
    // written with schrijf.
    std::vector<CodeLijstRecord> lees(const char* bestand) { return LeesCodeLijst(pad(bestand), 50); }
    static QStringList teksten(const QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
    static void klik(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void kiesTabel(frmOnderhoudOmschrijvingen& f, int rij)
    {
        test::klikLijstRij(f.lvwOmschrijvingen(), rij);
    }
};

// Table files are made on demand: constructing the form makes the file of table 1, and the file of
// another table appears once its row is chosen. Rows count from 0 and tables from 1, so choosing
// row 2 gives table 3.
TEST_F(DescriptionsTest, OpeningCreatesTheFirstListOnly)
{
    frmOnderhoudOmschrijvingen f(adm.session);
    f.show();
    EXPECT_EQ(inhoud("aanmaankd.dat"), [] {
        QFile g(QStringLiteral(TV_FIXTURES_DIR "/codelijst_nieuw50.dat"));
        g.open(QIODevice::ReadOnly);
        return g.readAll();
    }());
    EXPECT_FALSE(QFile::exists(pad("kstpl.dat")));
    // A fatal check, because the loop below dereferences item(i) for all 50 rows and item()
    // returns null beyond the end.
    ASSERT_EQ(f.lstOmschrijving()->count(), 50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(f.lstOmschrijving()->item(i)->text(), "(niet ingesteld)");
        EXPECT_EQ(f.lstOmschrijving()->item(i)->checkState(), Qt::Unchecked);
    }
    EXPECT_EQ(test::aantalRijen(f.lvwOmschrijvingen()), 20);
    EXPECT_EQ(test::cel(f.lvwOmschrijvingen(), 19), "Leden - Lidgroep");
    // The screen says that an entry is in use only with its box ticked.
    const QLabel* uitleg = f.findChild<QLabel*>(QStringLiteral("lblInGebruik"));
    ASSERT_TRUE(uitleg);
    EXPECT_EQ(uitleg->text(), InGebruikUitleg);
    EXPECT_TRUE(uitleg->isVisible());
    EXPECT_TRUE(f.cmdEdit()->isEnabled());
    EXPECT_FALSE(f.cmdOpslaan()->isEnabled());
    kiesTabel(f, 2);
    EXPECT_TRUE(QFile::exists(pad("kstpl.dat")));
    EXPECT_EQ(f.huidigeTabel(), 3);
}

// Loading and saving both normalise. Three short records are shown as 50 entries, and an entry
// counts as ticked only when it has both the flag and a text. Saving writes back what is shown, so
// the flagged blank record at index 1 ends up with flag 0 and the placeholder text.
TEST_F(DescriptionsTest, StoredRecordsAsShownAndSavedInFull)
{
    schrijf("aanmaankd.dat", {{-1, "Eerste"}, {-1, "   "}, {0, "Oud"}});
    frmOnderhoudOmschrijvingen f(adm.session);
    EXPECT_EQ(teksten(f.lstOmschrijving()).mid(0, 4), (QStringList{"Eerste", "(niet ingesteld)", "Oud", "(niet ingesteld)"}));
    EXPECT_EQ(f.lstOmschrijving()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.lstOmschrijving()->item(1)->checkState(), Qt::Unchecked); // flagged but blank
    EXPECT_EQ(f.lstOmschrijving()->item(2)->checkState(), Qt::Unchecked); // a text not in use
    EXPECT_EQ(f.lstOmschrijving()->count(), 50);

    // Ticking an entry that still has the placeholder text is allowed; the save below keeps the
    // flag as -1 next to that text.
    f.lstOmschrijving()->item(4)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.gewijzigd());
    EXPECT_TRUE(f.cmdOpslaan()->isEnabled());
    klik(f.cmdOpslaan());
    EXPECT_FALSE(f.gewijzigd());
    // The whole list is written, not just the three records it started with: 50 records of 52
    // bytes make 2600 bytes.
    EXPECT_EQ(inhoud("aanmaankd.dat").size(), 50 * 52);
    auto r = lees("aanmaankd.dat");
    EXPECT_EQ(r[1].Actief, 0);
    EXPECT_EQ(r[1].Omschrijving.trimmed(), "(niet ingesteld)");
    EXPECT_EQ(r[4].Actief, -1);
    EXPECT_EQ(r[4].Omschrijving.trimmed(), "(niet ingesteld)");
}

TEST_F(DescriptionsTest, EditingAnEntry)
{
    schrijf("aanmaankd.dat", {{-1, "Kas"}});
    frmOnderhoudOmschrijvingen f(adm.session);
    // Without a value this stands for a dialog closed with no change. The stub captures it by
    // reference, so assigning it later steers the next click on the edit button.
    std::optional<QString> antwoord;
    f.wijzigDialoog = [&](const QString& huidig) {
        // The form has to put the current text in the shared session context before it calls the
        // dialog, as the real dialog reads its old text from there.
        EXPECT_EQ(huidig, adm.session.overdracht.DialoogContext);
        return antwoord;
    };
    klik(f.cmdEdit()); // unchanged
    EXPECT_FALSE(f.gewijzigd());

    // Typing over "(niet ingesteld)" checks the entry.
    f.lstOmschrijving()->setCurrentRow(3);
    antwoord = QStringLiteral("Bank");
    klik(f.cmdEdit());
    EXPECT_EQ(f.lstOmschrijving()->item(3)->text(), "Bank");
    EXPECT_EQ(f.lstOmschrijving()->item(3)->checkState(), Qt::Checked);
    EXPECT_TRUE(f.gewijzigd());
    EXPECT_TRUE(adm.session.overdracht.FormOpdracht.isEmpty());

    // Clearing a checked entry keeps its flag; the next load shows it unused.
    f.lstOmschrijving()->setCurrentRow(0);
    // An optional holding an empty string is not the same as an empty optional: it means that the
    // text was cleared, and so counts as a change.
    antwoord = QString();
    klik(f.cmdEdit());
    EXPECT_EQ(f.lstOmschrijving()->item(0)->checkState(), Qt::Checked);
    klik(f.cmdOpslaan());
    auto r = lees("aanmaankd.dat");
    EXPECT_EQ(r[0].Actief, -1);
    EXPECT_EQ(r[0].Omschrijving.trimmed(), "");
    f.LoadOmschrijvingTabel("aanmaankd.dat");
    EXPECT_EQ(f.lstOmschrijving()->item(0)->text(), "(niet ingesteld)");
    EXPECT_EQ(f.lstOmschrijving()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.lstOmschrijving()->item(3)->text(), "Bank");
}

// A click in an entry's tick column ticks it, whether it hits the box itself or lands beside
// it, and a double click there turns it once, as a single click does; a click on the text only
// chooses the entry. Every click marks the list changed.
TEST_F(DescriptionsTest, AClickInTheTickColumnTicksTheEntry)
{
    frmOnderhoudOmschrijvingen f(adm.session);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QListWidget* l = f.lstOmschrijving();
    // Each click one of its own, never the second of a double click.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int dubbelklik = hints->mouseDoubleClickInterval();
    // With an interval of 0, and the 10 ms delay that klik puts before each click, two clicks on
    // the same spot stay two single clicks. Otherwise the unticking click further on could be
    // taken as half of a double click.
    hints->setMouseDoubleClickInterval(0);
    const auto klik = [l](const QPoint& p) { QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p, 10); };
    enum Plek { Vakje, LinksErvan, Tussen, Tekst };
    const struct {
        int rij;
        const char* waar;
        Plek plek;
        bool vinkt;
        bool dubbel = false;
    } gevallen[] = {{2, "the box", Vakje, true},
                    {3, "left of the box", LinksErvan, true},
                    {4, "between the box and the text", Tussen, true},
                    {5, "the text", Tekst, false},
                    {6, "the box, double-clicked", Vakje, true, true},
                    {7, "the text, double-clicked", Tekst, false, true}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waar);
        // The helper gives the areas of the tick box and the text for this row, so the points
        // follow the actual style and font instead of fixed pixels.
        const auto [vinkje, tekst] = test::VinkplekkenVan(l, g.rij);
        const int y = vinkje.center().y();
        // QRect::right() is the last pixel inside the box, so one more is the first pixel beside
        // it: a box from x = 4 with width 13 has right() 16, and the click lands on 17.
        const QPoint p = g.plek == Vakje        ? vinkje.center()
                         : g.plek == LinksErvan ? QPoint(l->visualItemRect(l->item(g.rij)).left(), y)
                         : g.plek == Tussen     ? QPoint(vinkje.right() + 1, y)
                                                : QPoint(tekst.left() + 10, y);
        ASSERT_EQ(l->item(g.rij)->checkState(), Qt::Unchecked);
        if (g.dubbel)
            test::dubbelklikAlsMuis(l->viewport(), p);
        else
            klik(p);
        EXPECT_EQ(l->item(g.rij)->checkState(), g.vinkt ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(l->currentRow(), g.rij) << "the entry clicked is the one chosen";
        // Nothing saves or reloads between the cases, so the mark set by the first case, row 2,
        // still stands when the later rows are clicked.
        EXPECT_EQ(f.gewijzigd(), g.vinkt || g.rij > 2);
        if (g.vinkt) {
            klik(p);
            EXPECT_EQ(l->item(g.rij)->checkState(), Qt::Unchecked) << "a second click unticks";
        }
    }
    // The style hints belong to the whole application, so the old interval is put back for the
    // tests that follow.
    hints->setMouseDoubleClickInterval(dubbelklik);
}

// The dialog takes the old text from the session context when it is built, so the context is set
// before each construction. On OK it compares trimmed texts: " Kas " equals "Kas" and gives no
// result, while "kas" differs by case and an empty text counts as a change. Only a change sets the
// "update" command and puts the new text in the context.
TEST_F(DescriptionsTest, TheEditDialogComparesTrimmedButWithCase)
{
    struct Geval { const char* nieuw; bool wijziging; };
    const Geval gevallen[] = {{" Kas ", false}, {"Kas", false}, {"kas", true}, {"", true}};
    for (const auto& g : gevallen) {
        adm.session.overdracht.DialoogContext = QStringLiteral("Kas");
        adm.session.overdracht.FormOpdracht = QStringLiteral("iets");
        frmOnderhoudOmschrijvingenWijzigen d(adm.session);
        EXPECT_TRUE(adm.session.overdracht.FormOpdracht.isEmpty());
        EXPECT_EQ(d.usertext(0)->text(), "Kas");
        d.show();
        // Selecting all and deleting first makes the typed text the full content, whatever the
        // field was filled with.
        QTest::keyClick(d.usertext(1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d.usertext(1), Qt::Key_Delete);
        QTest::keyClicks(d.usertext(1), QString::fromUtf8(g.nieuw));
        QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
        EXPECT_EQ(d.resultaat().has_value(), g.wijziging) << g.nieuw;
        EXPECT_EQ(adm.session.overdracht.FormOpdracht == "update", g.wijziging);
        if (g.wijziging) {
            EXPECT_EQ(adm.session.overdracht.DialoogContext, QString::fromUtf8(g.nieuw));
        }
    }
}

TEST_F(DescriptionsTest, ChoosingAnotherTableWithChanges)
{
    frmOnderhoudOmschrijvingen f(adm.session);
    f.show();
    f.lstOmschrijving()->item(0)->setCheckState(Qt::Checked);
    // The expected message and its answer are set up before the click, because the question comes
    // up while the row change is being handled.
    adm.ui.expectMessage("De omschrijvingen in de tabel zijn gewijzigd, wilt u deze opslaan ?", ui::vbCancel);
    kiesTabel(f, 2);
    EXPECT_EQ(f.huidigeTabel(), 1);
    EXPECT_TRUE(f.gewijzigd());
    EXPECT_EQ(f.lstOmschrijving()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(test::huidigeRij(f.lvwOmschrijvingen()), 0);

    adm.ui.expectMessage("wilt u deze opslaan", ui::vbYes);
    kiesTabel(f, 2);
    EXPECT_EQ(f.huidigeTabel(), 3);
    EXPECT_FALSE(f.gewijzigd());
    auto r = lees("aanmaankd.dat");
    EXPECT_EQ(r[0].Actief, -1);

    f.lstOmschrijving()->item(0)->setCheckState(Qt::Checked);
    adm.ui.expectMessage("wilt u deze opslaan", ui::vbNo);
    kiesTabel(f, 5);
    EXPECT_EQ(f.huidigeTabel(), 6);
    r = lees("kstpl.dat");
    EXPECT_EQ(r[0].Actief, 0);
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(DescriptionsTest, SearchChoosesTheTable)
{
    frmOnderhoudOmschrijvingen f(adm.session);
    f.show();
    // The search ignores case and picks a table as the text is typed. The last row, "Leden -
    // Lidgroep", also fits this text, yet table 19 is chosen and not table 20.
    QTest::keyClicks(f.ZoekText(), "leden - l");
    EXPECT_EQ(f.huidigeTabel(), 19);
    EXPECT_EQ(f.huidigPad(), pad("lidsoort.dat"));
    QTest::keyClicks(f.ZoekText(), "x"); // matches nothing: selection gone, entries stay
    EXPECT_TRUE(f.lvwOmschrijvingen()->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(f.huidigeTabel(), 19);
    EXPECT_EQ(f.lstOmschrijving()->count(), 50);
}

TEST_F(DescriptionsTest, AFailedSaveLeavesTheFileAndTheChanges)
{
    schrijf("aanmaankd.dat", {{-1, "Kas"}});
    const QByteArray oud = inhoud("aanmaankd.dat");
    frmOnderhoudOmschrijvingen f(adm.session);
    f.lstOmschrijving()->item(1)->setCheckState(Qt::Checked);
    adm.ui.expectMessage("De omschrijvingen konden niet worden opgeslagen; de tabel is niet gewijzigd.");
    {
        // A full list needs 2600 bytes, more than the 1000 given here, so the save can't complete.
        // The inner block ends the limit before the file is read back.
        test::Bestandslimiet limiet(1000);
        klik(f.cmdOpslaan());
    }
    EXPECT_EQ(inhoud("aanmaankd.dat"), oud);
    EXPECT_TRUE(f.gewijzigd());
    EXPECT_TRUE(adm.ui.allShown());
}

// Cancelling reads the table from its file again, which drops the tick and the change mark but
// keeps the current row, so the user stays at the same entry.
TEST_F(DescriptionsTest, CancelReloadsTheStoredEntries)
{
    frmOnderhoudOmschrijvingen f(adm.session);
    f.lstOmschrijving()->setCurrentRow(7);
    f.lstOmschrijving()->item(7)->setCheckState(Qt::Checked);
    klik(f.cmdAnnuleren());
    EXPECT_EQ(f.lstOmschrijving()->item(7)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.lstOmschrijving()->currentRow(), 7);
    EXPECT_FALSE(f.gewijzigd());
    EXPECT_FALSE(f.cmdOpslaan()->isEnabled());
}

} // namespace
} // namespace tv
