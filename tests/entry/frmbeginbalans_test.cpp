// The opening-balance screen driven through its widgets: the memorial journal and its
// number, the header checks, lines typed, booked, changed and deleted, posting into the
// opening balances, leaving without posting, and a failure at each write of the posting.
#include "EntryFixture.h"

#include "entry/Beginbalans.h"
#include "entry/frmBeginbalans.h"
#include "ledger/GrootboekControle.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace tv::test {
namespace {

class FrmBeginbalans : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        Administratie(s).kostenplaats(1, QStringLiteral("Algemeen"));
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET Kostenplaats = 1 WHERE GrootboekReknr = '4100'"));
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BoekingsTeken = 'C' WHERE GrootboekReknr = '1600'"));
    }
    std::unique_ptr<frmBeginbalans> f;

    void open()
    {
        f = std::make_unique<frmBeginbalans>(s);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        QTest::qWait(80); // the start-up check runs 50 ms after the screen shows
    }
    QComboBox* rekening() const { return f->usercombo(0); }
    QComboBox* kostenplaats() const { return f->usercombo(1); }
    QComboBox* omschrijving() const { return f->usercombo(2); }
    QLineEdit* bedrag() const { return f->usertext(10); }
    QLineEdit* dc() const { return f->usertext(11); }

    void typ(QWidget* w, const QString& tekst)
    {
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QLineEdit* e = qobject_cast<QLineEdit*>(w);
        if (auto* c = qobject_cast<QComboBox*>(w))
            e = c->lineEdit();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, tekst);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void klik(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Accepts the header with the booking date 1 January 2012.
    void kop()
    {
        typ(f->usertext(2), QStringLiteral("01012012"));
        QTest::qWait(80);
        ASSERT_TRUE(rekening()->isEnabled());
    }
    void regel(const QString& reknr, const QString& tekst, const QString& bedragTekst, const QString& kant,
               const QString& kstpl = {})
    {
        typ(rekening(), reknr);
        if (!kstpl.isEmpty())
            typ(kostenplaats(), kstpl);
        typ(omschrijving(), tekst);
        typ(bedrag(), bedragTekst);
        typ(dc(), kant);
        ASSERT_TRUE(f->RegelBoekbaar()) << reknr.toStdString();
        klik(f->cmdBoekRegel());
    }
    int regels(const char* waar = "1 = 1")
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00101' AND %1").arg(QLatin1String(waar)));
    }
};

TEST_F(FrmBeginbalans, AnOpeningBalanceTypedAndPostedLandsInTheOpeningFields)
{
    open();
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(f->usertext(20)->text(), QStringLiteral("Memoriaal"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("00101"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("0"));
    EXPECT_FALSE(rekening()->isEnabled());
    kop();

    regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("150"), QStringLiteral("d"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("150,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    // the account of the line just booked is proposed again
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("1100"));
    regel(QStringLiteral("4100"), QStringLiteral("Voorraad"), QStringLiteral("50"), QStringLiteral("D"),
          QStringLiteral("Alg"));
    EXPECT_EQ(f->lvwJournaal()->topLevelItemCount(), 2);
    // an account's own side fills an empty D/C
    typ(rekening(), QStringLiteral("1600"));
    EXPECT_EQ(dc()->text(), QStringLiteral("C"));
    typ(omschrijving(), QStringLiteral("Eigen vermogen"));
    typ(bedrag(), QStringLiteral("200"));
    ASSERT_TRUE(f->RegelBoekbaar());
    klik(f->cmdBoekRegel());
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("3"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    EXPECT_EQ(regels("MutatieGeboekt = 0"), 3);

    t.ui.expectMessage(QStringLiteral("De boekingen zijn opgeslagen."));
    klik(f->cmdSave());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(regels("MutatieGeboekt = 1"), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00101' AND Periode = 0 "
                                   "AND DagboekKode = 12 AND BoekingsDatum = '20120101' AND BTWEXBedrag = Bedrag")),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE grbkstplindex = '410001'")), 1);
    EXPECT_EQ(veld(QStringLiteral("1100"), "BeginsaldoDebet"), euro(150));
    EXPECT_EQ(veld(QStringLiteral("4100"), "BeginsaldoDebet"), euro(50));
    EXPECT_EQ(veld(QStringLiteral("1600"), "BeginsaldoCredit"), euro(200));
    EXPECT_TRUE(veld(QStringLiteral("1100"), "MutatieLopendDebet").isZero());
    auto q = s.database().query(QStringLiteral("SELECT BoekstukNr, BoekingsDatum, Periodenummer FROM Dagboek WHERE DagboekKode = 12"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("00101"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("20120101"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("1")); // the period stays
    EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);

    // Opening the screen again finds the opening balance.
    t.ui.expectMessage(QStringLiteral("Er zijn beginbalans boekingen aangetroffen! - Wilt u dit programma stoppen?"), ui::vbYes);
    open();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FrmBeginbalans, WithoutAMemorialJournalTheScreenWarnsAndCloses)
{
    s.database().execute(QStringLiteral("UPDATE Dagboek SET Omschrijving = 'Dagboek memoriaal' WHERE DagboekKode = 12"));
    t.ui.expectMessage(QStringLiteral("Er is geen dagboek 'memoriaal' aangetroffen! - Verwerking wordt gestopt!"));
    open();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FrmBeginbalans, TheDocumentNumberAndTheDateAreChecked)
{
    bankDocument(QStringLiteral("00200"));
    open();
    struct Geval {
        const char* typ;
        const char* melding; // nullptr: accepted
        const char* daarna;
    };
    const Geval gevallen[] = {
        {"00", "Er is nog geen correct boekstuknummer ingegeven.", "00"},
        {"1-2", "Er is nog geen correct boekstuknummer ingegeven.", "1-2"},
        {"0", nullptr, "00000"},
        {"00200", "Het boekstuknummer '00200' is reeds in gebruik.", "100"}, // the search starts at the last number
        {"12", nullptr, "00012"},
    };
    // Each number is left back to the journal field, so the date is not left meanwhile.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.typ);
        if (g.melding)
            t.ui.expectMessage(QLatin1String(g.melding));
        QLineEdit* e = f->usertext(1);
        e->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, QLatin1String(g.typ));
        QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(e->text(), QLatin1String(g.daarna));
        // a refused number keeps the focus; the next one is typed over it
        EXPECT_EQ(f->usertext(1)->hasFocus(), g.melding != nullptr);
    }
    // Leaving the journal field puts the memorial journal and its next number back.
    typ(f->usertext(0), QStringLiteral("5"));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("00101"));
    for (const char* datum : {"2012", "12345", "31022012"}) {
        SCOPED_TRACE(datum);
        t.ui.expectMessage(QStringLiteral("Er is geen correcte boekingsdatum ingegeven."));
        typ(f->usertext(2), QLatin1String(datum));
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_FALSE(rekening()->isEnabled());
    }
    typ(f->usertext(2), QStringLiteral("290212"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("29 feb 2012"));
    EXPECT_EQ(f->Boekdatum, QStringLiteral("20120229"));
    // the proposed number was checked before the header was accepted
    EXPECT_EQ(f->VorigBoekstukNr, QStringLiteral("00101"));
    EXPECT_TRUE(rekening()->isEnabled());
}

TEST_F(FrmBeginbalans, AChangedAndADeletedLineKeepTheNumbersWithoutGapsAndShiftF12AllowsAOneSidedDocument)
{
    open();
    kop();
    regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("100"), QStringLiteral("D"));
    regel(QStringLiteral("8000"), QStringLiteral("Fout"), QStringLiteral("30"), QStringLiteral("C"));
    regel(QStringLiteral("1600"), QStringLiteral("Kapitaal"), QStringLiteral("70"), QStringLiteral("C"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());

    // Line 2 taken back, changed in place.
    QTreeWidgetItem* item = f->lvwJournaal()->topLevelItem(1);
    f->lvwJournaal()->setCurrentItem(item);
    emit f->lvwJournaal()->itemClicked(item, 0);
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("8000 - Collecten"));
    EXPECT_EQ(bedrag()->text(), QStringLiteral("30,00"));
    EXPECT_TRUE(f->cmdDelete()->isEnabled());
    typ(bedrag(), QStringLiteral("40"));
    klik(f->cmdBoekRegel());
    EXPECT_EQ(f->lvwJournaal()->topLevelItem(1)->text(2), QStringLiteral("40,00"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("-10,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());

    // Line 2 deleted: line 3 becomes line 2.
    item = f->lvwJournaal()->topLevelItem(1);
    f->lvwJournaal()->setCurrentItem(item);
    emit f->lvwJournaal()->itemClicked(item, 0);
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"), ui::vbYes);
    klik(f->cmdDelete());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->AantalRegels, 2);
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("2"));
    EXPECT_EQ(regels("RecordTeller = 2 AND GrootboekReknr = '1600' AND BoekStukRecordTeller = '00101002'"), 1);
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("30,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());

    // Shift-F12 in the account box: a one-sided document may be saved.
    rekening()->setFocus();
    t.ui.expectMessage(QStringLiteral("U heeft de toetscombinatie SHIFT-F12 ingetoetst!"), ui::vbYes);
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(t.ui.allShown());
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    t.ui.expectMessage(QStringLiteral("De boekingen zijn opgeslagen."));
    klik(f->cmdSave());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(veld(QStringLiteral("1100"), "BeginsaldoDebet"), euro(100));
    EXPECT_EQ(veld(QStringLiteral("1600"), "BeginsaldoCredit"), euro(70));
}

TEST_F(FrmBeginbalans, LeavingWithoutPostingRemovesOnlyTheLinesThisScreenStored)
{
    // an unposted line of another document stays
    bankDocument(QStringLiteral("00300"));
    open();
    kop();
    regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("100"), QStringLiteral("D"));
    regel(QStringLiteral("1600"), QStringLiteral("Kapitaal"), QStringLiteral("60"), QStringLiteral("C"));
    const QString vraag = QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!");
    t.ui.expectMessage(vraag, ui::vbNo);
    klik(f->cmdClose());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(regels(), 2);
    t.ui.expectMessage(vraag, ui::vbYes);
    klik(f->cmdClose());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(regels(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00300'")), 2);
}

TEST_F(FrmBeginbalans, AFailureAtAnyWriteOfThePostingLeavesTheDatabaseAsItWas)
{
    open();
    kop();
    regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("100"), QStringLiteral("D"));
    regel(QStringLiteral("4100"), QStringLiteral("Voorraad"), QStringLiteral("20"), QStringLiteral("D"), QStringLiteral("Alg"));
    regel(QStringLiteral("1600"), QStringLiteral("Kapitaal"), QStringLiteral("120"), QStringLiteral("C"));
    const QString voor = dumpDatabase(s.database());
    const int fouten = faalBijElkeSchrijfactie(
        s.database(), [&] { return PostBeginbalans(s, f->HuidigBoekstukNr, false).ok(); },
        [&](int n) { EXPECT_EQ(dumpDatabase(s.database()), voor) << n; });
    EXPECT_GT(fouten, 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE Periode = 0")), 3);
    EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
    f->lvwJournaal()->clear();
}

} // namespace
} // namespace tv::test
