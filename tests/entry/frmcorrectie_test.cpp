// The correction screen driven through its widgets: loading by number, the refusals, deleting
// a line, reposting, and the close with its question, removal and rebuild.
#include "CorrectieFixture.h"
#include "common/RapportLijst.h"
#include "support/Lijsten.h"

#include "entry/CorrectieJournaalposten.h"
#include "entry/frmCorrectieJournaalposten.h"
#include "ledger/GrootboekControle.h"

#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

// Drives an opened correction screen while document 00007 is already posted, and compares the
// fields, the line list and the database tables after each action. Once a document is loaded it
// has no rows in GrootboekMutaties, though its Journaal lines remain; saving writes the ledger
// rows again. Closing with lines still listed asks whether to remove the document, and closing
// after a save rebuilds the balances. The tests share the screen f and the session s with SetUp,
// so each step builds on the state left by the one before. A message is queued with expectMessage
// before the action that raises it.
class CorrectionScreen : public CorrectieTest {
protected:
    void SetUp() override
    {
        // This override hides the base version, so the base has to be called explicitly, before
        // the posting and the screen need what it prepares.
        CorrectieTest::SetUp();
        postOrigineel(QStringLiteral("00007"));
        openScherm();
    }
};

// Loading withdraws the ledger rows but leaves the running totals of the accounts alone. Until the
// rebuild at the close, the totals and GrootboekMutaties therefore disagree on purpose.
TEST_F(CorrectionScreen, TypingANumberLoadsTheDocumentAndListsItsLines)
{
    // Read before the number is typed, since it is the reference for the check that loading leaves
    // the running credit of 8000 untouched.
    const QString saldiVoor = QString::number(veld(QStringLiteral("8000"), "MutatieLopendCredit").raw());
    typNummer(QStringLiteral("7"));
    // The typed 7 is padded with zeros to the five positions of the stored number.
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("00007"));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("5"));
    EXPECT_EQ(f->usertext(20)->text(), QStringLiteral("Bank"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("3 mrt 2012"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("3"));
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("4"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("0,00"));
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 4);
    // Cells count from 0, so row 1 is the second line of the document; row 0 holds the journal's
    // own counter line.
    EXPECT_EQ(cel(f->lvwJournaal(), 1, 0), QStringLiteral("8000 - Collecten"));
    EXPECT_EQ(cel(f->lvwJournaal(), 1, 2), QStringLiteral("150,00"));
    EXPECT_EQ(cel(f->lvwJournaal(), 1, 3), QStringLiteral("C"));
    EXPECT_EQ(LijstModel(f->lvwJournaal())->rij(1).tag, QStringLiteral("Update"));
    EXPECT_TRUE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->BoekstukGeladen && f->KopVergrendeld);
    EXPECT_EQ(f->LaatsteRegelNr, 4);
    // The rows are gone as soon as the document is loaded, not only when it is saved. Leaving the
    // screen must therefore end in a save or a removal.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00007'")), 0);
    EXPECT_EQ(QString::number(veld(QStringLiteral("8000"), "MutatieLopendCredit").raw()), saldiVoor);
}

TEST_F(CorrectionScreen, AnUnknownNumberWarnsAndEmptiesTheHeader)
{
    t.ui.expectMessage(QStringLiteral("Ingegeven boekstuknummer bestaat niet binnen journaal..."));
    typNummer(QStringLiteral("8"));
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(f->usertext(1)->text().isEmpty());
    EXPECT_FALSE(f->BoekstukGeladen);
    // Closing without a load asks nothing and rebuilds nothing.
    const QString voor = dumpDatabase(s.database());
    // The snapshot was taken after the refused number, so the comparison isolates what the close
    // itself writes, which must be nothing.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(CorrectionScreen, LineOneIsRefusedAndADeletedLineRenumbersTheRest)
{
    typNummer(QStringLiteral("7"));
    t.ui.expectMessage(QStringLiteral("De dagboekregel kan niet gecorrigeerd worden."));
    kiesRegel(1);
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->cmdDelete()->isEnabled());

    kiesRegel(3);
    ASSERT_TRUE(f->cmdDelete()->isEnabled());
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"), ui::vbNo);
    klik(f->cmdDelete());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 4);
    EXPECT_FALSE(f->cmdDelete()->isEnabled());

    kiesRegel(3);
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"), ui::vbYes);
    klik(f->cmdDelete());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 3);
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("3"));
    // The document was in balance at 0,00 and the deleted line carried 60,00, so exactly that
    // amount is now open, shown with opposite signs in the two fields. Saving stays blocked until
    // it is booked.
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("60,00"));
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("-60,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekStukRecordTeller = '00007003' "
                                   "AND GrootboekReknr = '4100' AND RecordTeller = 3")),
              1);
}

TEST_F(CorrectionScreen, SavingRepostsAndEmptiesTheScreenAndTheCloseRebuildsWithThePanel)
{
    typNummer(QStringLiteral("7"));
    klik(f->cmdSave());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    EXPECT_TRUE(f->usertext(1)->text().isEmpty());
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->usertext(1)->hasFocus());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00007'")), 4);
    // Saving writes the four ledger rows but only marks the balances as due for recalculation; the
    // work itself is left to the close.
    EXPECT_TRUE(HerberekenenNodig(s));

    bool paneelGezien = false;
    // The hook runs inside the close below, so it must be set first. It is the only moment at
    // which the panel, the busy flag and the disabled number field can be observed.
    f->tijdensHerberekenen = [&] {
        paneelGezien = f->pictFakeForm()->isVisible() && f->BezigMetHerberekenen && !f->usertext(1)->isEnabled();
        // A close meanwhile is refused without a message.
        f->close();
        EXPECT_TRUE(f->isVisible());
    };
    f->close();
    // This also proves that the hook ran at all; without it the checks inside the hook could be
    // skipped unnoticed.
    EXPECT_TRUE(paneelGezien);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(HerberekenenNodig(s));
    EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
}

// The same question is answered twice on one loaded document: No has to leave it fit for the
// second attempt.
TEST_F(CorrectionScreen, ClosingWithListedLinesAsksNoKeepsEverythingYesRemovesTheDocument)
{
    typNummer(QStringLiteral("7"));
    const QString vraag = QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet opgeslagen zijn!\r\n\r\n"
                                         "Weet u zeker dat u het journaliseren wilt beëindigen?\r\n"
                                         "(Deze journaalpost zal volledig worden verwijderd uit uw administratie!)");
    t.ui.expectMessage(vraag, ui::vbNo);
    // Taken after the load, so the ledger rows are already withdrawn in it. No means that nothing
    // changes from that point on, not that the posting is restored.
    const QString voor = dumpDatabase(s.database());
    klik(f->cmdClose());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    t.ui.expectMessage(vraag, ui::vbYes);
    klik(f->cmdClose());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00007'")), 0);
    EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
    // The removed document had put 150,00 on the credit side of 8000. Zero here shows that the
    // rebuild took that amount out of the running total, beyond the deletion of the lines.
    EXPECT_TRUE(veld(QStringLiteral("8000"), "MutatieLopendCredit").isZero());
}

TEST_F(CorrectionScreen, ADocumentWithAReferenceLineIsNotRemovedAtTheClose)
{
    s.database().execute(QStringLiteral("UPDATE Journaal SET relnr = 'D0001' WHERE BoekStukRecordTeller = '00007002'"));
    typNummer(QStringLiteral("7"));
    EXPECT_EQ(cel(f->lvwJournaal(), 1, 6), QStringLiteral("D0001"));
    t.ui.expectMessage(QStringLiteral("Met deze boeking is er in de subadministratie een boeking aangebracht"));
    kiesRegel(2);
    t.ui.expectMessage(QStringLiteral("Deze journaalpost bevat boekingen in de subadministratie en kan niet worden verwijderd."));
    klik(f->cmdClose());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00007'")), 4);
    // Saving it is the way out.
    klik(f->cmdSave());
    // No question is queued here: saving has emptied the list, so nothing remains for the close to
    // ask about.
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(CorrectionScreen, EnterInTheNumberLoadsTheDocument)
{
    f->usertext(1)->setFocus();
    QTest::keyClicks(f->usertext(1), QStringLiteral("7"));
    QTest::keyClick(f->usertext(1), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f->BoekstukGeladen);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 4);
    // The focus arrives in the account field with a delay, so the test waits for it instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->usercombo(0)->hasFocus(); }));
}

// The headings name what the columns hold, as on the entry screen; a counter line of a
// memorial document moves nothing and shows neither amount nor side.
TEST_F(CorrectionScreen, TheListHeadingsNameTheirColumnsAndAZeroCounterLineShowsNoSide)
{
    const KopWaarden k = kop(12, QStringLiteral("00101"));
    ASSERT_TRUE(tegenregel(k, 0).ok());
    ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("4100"), "D", 40)).ok());
    ASSERT_TRUE(nieuweRegel(k, 3, regel(QStringLiteral("8000"), "C", 40)).ok());
    GeenSubAdministratie geen;
    PostRequest req;
    req.boekstukNr = QStringLiteral("00101");
    ASSERT_TRUE(postDocument(s, req, geen).ok());
    QStringList koppen;
    for (int c = 0; c < f->lvwJournaal()->model()->columnCount(); ++c)
        koppen << f->lvwJournaal()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(koppen, (QStringList{"reknr.", "omschrijving", "bedrag", "D/C", "BTW-code", "BTW-bedrag", "relnr."}));
    typNummer(QStringLiteral("101"));
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 3);
    // A zero amount is shown as an empty cell, not as 0,00, and its side is left out with it.
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 2), QString());
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 3), QString());
    EXPECT_EQ(cel(f->lvwJournaal(), 1, 3), QStringLiteral("D"));
}

// The read-only end balance keeps its tab stop, but after the buttons, not in the line.
TEST_F(CorrectionScreen, TabFromTheSideGoesOnToTheButtonsNotToTheEndBalance)
{
    typNummer(QStringLiteral("7"));
    // The load moves the focus to the account field later on. Waiting for that first keeps the
    // late move from pulling the focus away during the Tab steps.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->usercombo(0)->hasFocus(); }));
    f->usertext(11)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList weg;
    for (int i = 0; i < 3; ++i) {
        // Each key goes to the widget that has the focus at that moment, so the list records the
        // real chain of tab stops.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        weg << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(weg, (QStringList{"lvwJournaal", "cmdClose", "cmdSave"}));
}

// A document of an older book posted in period 20 lies outside every period column: loaded,
// its period is open to be put right, and it is reposted only with a period of the year.
TEST_F(CorrectionScreen, ADocumentWithAPeriodAboveFifteenIsRepostedInTheCorrectedPeriod)
{
    // The third argument is the period: 20 lies above 15, the highest period accepted. Both lines
    // carry 30, so the period is the only obstacle to saving.
    const KopWaarden k = kop(5, QStringLiteral("00008"), 20);
    ASSERT_TRUE(tegenregel(k, 30).ok());
    ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("8000"), "C", 30)).ok());
    GeenSubAdministratie geen;
    PostRequest req;
    req.boekstukNr = QStringLiteral("00008");
    ASSERT_TRUE(postDocument(s, req, geen).ok());

    typNummer(QStringLiteral("8"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("20"));
    EXPECT_FALSE(f->usertext(3)->isReadOnly());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->usertext(3)->hasFocus(); }));
    // Only the period is opened for correction; the date stays locked.
    EXPECT_TRUE(f->usertext(2)->isReadOnly());
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    t.ui.expectMessage(QStringLiteral("Er is geen correcte boekingsperiode ingegeven."));
    klik(f->cmdSave());
    EXPECT_TRUE(t.ui.allShown());
    // The load had withdrawn the two rows, and the refused save must not have written any of them
    // back.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00008'")), 0);

    f->usertext(3)->setFocus();
    // Selecting the old text makes the typed 12 replace 20 instead of being added to it.
    f->usertext(3)->selectAll();
    QTest::keyClicks(f->usertext(3), QStringLiteral("12"));
    klik(f->cmdSave());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00008' AND Periode = 12")), 2);
    // The corrected period has to reach the journal lines as well as the ledger rows, otherwise
    // the two tables would disagree about this document.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00008' AND Periode = 12")), 2);
    // the period field is open for the next document, and a document of the year keeps its own
    typNummer(QStringLiteral("7"));
    EXPECT_TRUE(f->usertext(3)->isReadOnly());
    klik(f->cmdSave());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00007' AND Periode = 3")), 4);
}

} // namespace
} // namespace tv::test
