// The opening-balance screen driven through its widgets: the memorial journal and its
// number, the header checks, lines typed, booked, changed and deleted, posting into the
// opening balances, leaving without posting, and a failure at each write of the posting.
#include "EntryFixture.h"
#include "common/Overdracht.h"

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "entry/Beginbalans.h"
#include "entry/JournaliseringStaat.h"
#include "entry/frmBeginbalans.h"
#include "ledger/GrootboekControle.h"
#include "support/GetypteBedragen.h"
#include "support/Lijsten.h"
#include "support/Typen.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

class OpeningBalanceScreen : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        Administratie(s).kostenplaats(1, QStringLiteral("Algemeen"));
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET Kostenplaats = 1 WHERE GrootboekReknr = '4100'"));
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BoekingsTeken = 'C' WHERE GrootboekReknr = '1600'"));
        schermen.installeer(s);
    }
    std::unique_ptr<frmBeginbalans> f;
    RekeningSchermen schermen;
    std::vector<RekeningSchermen::Geopend>& geopend = schermen.geopend;
    std::function<void()>& grootboekDoet = schermen.grootboekDoet;

    void open()
    {
        f = std::make_unique<frmBeginbalans>(s);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        wachtOpTimers(); // the start-up check runs 50 ms after the screen shows
    }
    // Until the screen's timers have run (the start-up check, the focus after the header).
    void wachtOpTimers() { ASSERT_TRUE(QTest::qWaitFor([&] { return !f || !f->TimerBezig(); })); }
    QComboBox* rekening() const { return f->usercombo(0); }
    QComboBox* kostenplaats() const { return f->usercombo(1); }
    QComboBox* omschrijving() const { return f->usercombo(2); }
    QLineEdit* bedrag() const { return f->usertext(10); }
    QLineEdit* dc() const { return f->usertext(11); }

    void typ(QWidget* w, const QString& tekst) { typOver(w, tekst); }
    // Types into a field that was emptied first, the focus staying in it.
    void tik(QWidget* w, const QString& tekst)
    {
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QLineEdit* e = qobject_cast<QLineEdit*>(w);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setEditText(QString());
            e = c->lineEdit();
        }
        e->clear();
        QTest::keyClicks(e, tekst);
        QApplication::processEvents();
    }
    // Moves the focus on, as a click in another field does.
    void naar(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QString kstpl() const { return CodeLijstPad(s, QStringLiteral("kstpl.dat")); }
    void klik(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Accepts the header with the booking date 1 January 2012.
    void kop()
    {
        typ(f->usertext(2), QStringLiteral("01012012"));
        wachtOpTimers();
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
    // A field as the state procedures leave it: "open" (enabled, unlocked), "vast" (locked),
    // "uit" (disabled); with "venster" (the window colour) or "knop" (the button face).
    static QString staat(QWidget* w)
    {
        QLineEdit* e = qobject_cast<QLineEdit*>(w);
        if (auto* c = qobject_cast<QComboBox*>(w))
            e = c->lineEdit();
        const QColor base = w->palette().color(QPalette::Base);
        QString t = !w->isEnabled() ? QStringLiteral("uit") : e->isReadOnly() ? QStringLiteral("vast") : QStringLiteral("open");
        if (base == QGuiApplication::palette().color(QPalette::Base))
            t += QStringLiteral("/venster");
        else if (base == QGuiApplication::palette().color(QPalette::Button))
            t += QStringLiteral("/knop");
        else
            t += QStringLiteral("/") + base.name();
        return t;
    }
    // The header fields 0, 1, 2, 3, 4, 6 and the line fields (three combos, amount, D/C).
    QString kopStaat() const
    {
        QStringList t;
        for (int i : {0, 1, 2, 3, 4, 6})
            t << staat(f->usertext(i));
        return t.join(u' ');
    }
    QString regelStaat() const
    {
        QStringList t;
        for (QWidget* w : std::initializer_list<QWidget*>{rekening(), kostenplaats(), omschrijving(), bedrag(), dc()})
            t << staat(w);
        return t.join(u' ');
    }
    // True when no combo of the line has a selected entry and the texts given are empty.
    bool regelLeeg(bool ookRekeningTekst = true) const
    {
        for (QComboBox* c : {rekening(), kostenplaats(), omschrijving()})
            if (c->currentIndex() != -1)
                return false;
        if (ookRekeningTekst && !rekening()->currentText().isEmpty())
            return false;
        return omschrijving()->currentText().isEmpty() && kostenplaats()->currentText().isEmpty() && bedrag()->text().isEmpty()
               && dc()->text().isEmpty();
    }
    void kiesLijstregel(int positie)
    {
        klikLijstRij(f->lvwJournaal(), positie - 1);
        QApplication::processEvents();
    }
    int regels(const char* waar = "1 = 1")
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00101' AND %1").arg(QLatin1String(waar)));
    }
};

// An opening balance typed as a treasurer types it: the line holds the amount typed; a text
// that is no amount is refused and kept; an amount below zero is no line (a side says it).
TEST_F(OpeningBalanceScreen, AnAmountTypedWithThousandsPointsIsTheAmountTyped)
{
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        open();
        kop();
        typ(rekening(), QStringLiteral("1100"));
        typ(omschrijving(), QStringLiteral("Bank"));
        tik(bedrag(), QLatin1String(g.getypt));
        EXPECT_EQ(bedrag()->text(), QLatin1String(g.getypt)) << "what is typed stays readable";
        if (!g.bedrag)
            t.ui.expectMessage(GeenBedragMelding(g.getypt));
        QTest::keyClick(bedrag(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(t.ui.allShown());
        if (!g.bedrag) {
            EXPECT_EQ(bedrag()->text(), QLatin1String(g.getypt));
            EXPECT_TRUE(QTest::qWaitFor([&] { return bedrag()->hasFocus(); }));
        } else {
            EXPECT_EQ(bedrag()->text(), FormatBedrag(s, *g.bedrag));
            typ(dc(), QStringLiteral("d"));
            EXPECT_EQ(f->RegelBoekbaar(), *g.bedrag > Currency());
            if (f->RegelBoekbaar()) {
                klik(f->cmdBoekRegel());
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE GrootboekReknr = '1100' AND Bedrag = ?"),
                                {db::Value(*g.bedrag)}),
                          1);
                t.ui.expectMessage(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!"), ui::vbYes);
            }
        }
        klik(f->cmdClose());
        EXPECT_TRUE(t.ui.allShown());
        f.reset();
    }
}

TEST_F(OpeningBalanceScreen, AnOpeningBalanceTypedAndPostedLandsInTheOpeningFields)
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
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 2);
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
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE GrootboekReknr = '1100' AND grbkstplindex = '110000' "
                                   "AND DagboekBoekdatum = '1220120101' AND GrbrekBoekdatum = '110020120101' AND DCKode = 'D'")),
              1);
    EXPECT_EQ(regels("DatumMutatieGeboekt = '20120315'"), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RekeningSchema WHERE MutatieDatum = '20120315'")), 3);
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

// The headings name the amount and the side; the date proposed lies in the open fiscal year:
// today while it does, else the year's first day.
// "Verwerken" on a line that is not complete says what it lacks and puts the focus there; no
// line is stored. Completed, the same click books it.
TEST_F(OpeningBalanceScreen, VerwerkenOnAnIncompleteLineSaysWhatItLacks)
{
    open();
    kop();
    struct Geval {
        const char *rekening, *omschrijving, *bedrag, *dc;
        const char* melding;
        int veld; // 0 account, 2 description, 10 amount, 11 D/C
    };
    const Geval gevallen[] = {
        {"", "Saldo bank", "100,00", "D", "Er is nog geen grootboekrekening ingegeven.", 0},
        {"1100", "", "100,00", "D", "Er is nog geen omschrijving ingegeven.", 2},
        {"1100", "Saldo bank", "0", "D", "Het bedrag moet groter zijn dan 0.", 10},
        {"1100", "Saldo bank", "100,00", "", "Geef bij D/C een D (debet) of een C (credit) in.", 11},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.melding);
        tik(rekening(), QLatin1String(g.rekening));
        naar(omschrijving());
        tik(omschrijving(), QLatin1String(g.omschrijving));
        tik(bedrag(), QLatin1String(g.bedrag));
        tik(dc(), QLatin1String(g.dc));
        naar(bedrag());
        ASSERT_FALSE(f->RegelBoekbaar());
        t.ui.expectMessage(QLatin1String(g.melding));
        klik(f->cmdBoekRegel());
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.lastShown().flags & 0x70, ui::vbExclamation);
        QWidget* veld = g.veld == 0 ? static_cast<QWidget*>(rekening()) : g.veld == 2 ? static_cast<QWidget*>(omschrijving())
                                                                   : g.veld == 10 ? static_cast<QWidget*>(bedrag())
                                                                                  : static_cast<QWidget*>(dc());
        EXPECT_TRUE(veld->hasFocus() || veld->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(regels(), 0);
    }
    regel(QStringLiteral("1100"), QStringLiteral("Saldo bank"), QStringLiteral("100,00"), QStringLiteral("D"));
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(regels(), 1);
}

TEST_F(OpeningBalanceScreen, TheListNamesItsColumnsAndTheProposedDateLiesInTheOpenYear)
{
    struct Geval {
        const char* boekjaar;
        const char* getoond;
    };
    for (const Geval& g : {Geval{"2012", "15 mrt 2012"}, Geval{"2013", "1 jan 2013"}, Geval{"2011", "1 jan 2011"}}) {
        SCOPED_TRACE(g.boekjaar);
        s.HuidigBoekjaar = QLatin1String(g.boekjaar);
        open();
        QStringList koppen;
        for (int c = 0; c < f->lvwJournaal()->model()->columnCount(); ++c)
            koppen << f->lvwJournaal()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(koppen, (QStringList{"reknr.", "omschrijving", "bedrag", "D/C"}));
        EXPECT_EQ(f->usertext(2)->text(), QLatin1String(g.getoond));
        f->close();
    }
}

// The keyboard as a person uses it: every key goes to the control that has the focus at that
// moment, and the keys after Tab come before the screen's timers have run.
TEST_F(OpeningBalanceScreen, AnAccountTypedRightAfterTabFromTheHeaderLandsInTheAccountBox)
{
    open();
    QLineEdit* datum = f->usertext(2);
    datum->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    datum->selectAll();
    const auto toets = [](int key, QChar c = {}) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        if (c.isNull())
            QTest::keyClick(w, Qt::Key(key));
        else
            QTest::keyClick(w, c.toLatin1());
    };
    for (QChar c : QStringLiteral("01012012"))
        toets(0, c);
    toets(Qt::Key_Tab);
    for (QChar c : QStringLiteral("1100"))
        toets(0, c);
    wachtOpTimers();
    EXPECT_EQ(rekening()->currentText().left(4), QStringLiteral("1100"));
    EXPECT_TRUE(omschrijving()->currentText().isEmpty()) << omschrijving()->currentText().toStdString();
    EXPECT_TRUE(rekening()->hasFocus() || rekening()->lineEdit()->hasFocus());
    f->close();
    f.reset();
}

TEST_F(OpeningBalanceScreen, WithoutAMemorialJournalTheScreenWarnsAndCloses)
{
    s.database().execute(QStringLiteral("UPDATE Dagboek SET Omschrijving = 'Dagboek memoriaal' WHERE DagboekKode = 12"));
    t.ui.expectMessage(QStringLiteral("Er is geen dagboek 'memoriaal' aangetroffen! - Verwerking wordt gestopt!"));
    open();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(OpeningBalanceScreen, TheDocumentNumberAndTheDateAreChecked)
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

TEST_F(OpeningBalanceScreen, AChangedAndADeletedLineKeepTheNumbersWithoutGapsAndShiftF12AllowsAOneSidedDocument)
{
    open();
    kop();
    regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("100"), QStringLiteral("D"));
    regel(QStringLiteral("8000"), QStringLiteral("Fout"), QStringLiteral("30"), QStringLiteral("C"));
    regel(QStringLiteral("1600"), QStringLiteral("Kapitaal"), QStringLiteral("70"), QStringLiteral("C"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());

    // Line 2 taken back, changed in place.
    klikLijstRij(f->lvwJournaal(), 1);
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("8000 - Collecten"));
    EXPECT_EQ(bedrag()->text(), QStringLiteral("30,00"));
    EXPECT_TRUE(f->cmdDelete()->isEnabled());
    typ(bedrag(), QStringLiteral("40"));
    klik(f->cmdBoekRegel());
    EXPECT_EQ(cel(f->lvwJournaal(), 1, 2), QStringLiteral("40,00"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("-10,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());

    // Line 2 deleted: line 3 becomes line 2.
    klikLijstRij(f->lvwJournaal(), 1);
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

TEST_F(OpeningBalanceScreen, LeavingWithoutPostingRemovesOnlyTheLinesThisScreenStored)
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

TEST_F(OpeningBalanceScreen, AFailureAtAnyWriteOfThePostingLeavesTheDatabaseAsItWas)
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
    common::LijstModel(f->lvwJournaal())->leeg();
}

TEST_F(OpeningBalanceScreen, EachStateProcedureLeavesTheFieldsAsItsTableSays)
{
    const QString open3 = QStringLiteral("open/venster open/venster open/venster");
    const QString kopOpen = open3 + QStringLiteral(" vast/venster vast/knop vast/knop");
    const QString kopDicht = QStringLiteral("vast/knop vast/knop vast/knop vast/knop vast/knop vast/knop");
    const QString regelDicht = QStringLiteral("uit/knop uit/knop uit/knop uit/knop uit/knop");
    const QString regelOpen = QStringLiteral("open/venster uit/knop open/venster open/venster open/venster");
    ASSERT_NE(QGuiApplication::palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Button));

    // Loaded: the header open, the line closed and empty, the book button inactive.
    open();
    EXPECT_EQ(kopStaat(), kopOpen);
    EXPECT_EQ(regelStaat(), regelDicht);
    EXPECT_TRUE(regelLeeg());
    EXPECT_FALSE(f->RegelBoekbaar());
    EXPECT_FALSE(f->cmdBoekRegel()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(f->lvwJournaal()->isEnabled());
    for (int i : {20, 3, 4, 6})
        EXPECT_FALSE(f->usertext(i)->focusPolicy() & Qt::TabFocus) << i;
    // the tab order of the fields and buttons
    const std::vector<QWidget*> volgorde = {f->usertext(0), f->usertext(1), f->usertext(2), rekening(), kostenplaats(),
                                            omschrijving(), bedrag(), dc(), f->cmdBoekRegel(), f->cmdClose(), f->cmdSave()};
    std::vector<QWidget*> gevonden;
    QWidget* w = f->usertext(0);
    for (int stap = 0; stap < 500 && gevonden.size() < volgorde.size(); ++stap, w = w->nextInFocusChain())
        if (std::find(volgorde.begin(), volgorde.end(), w) != volgorde.end()
            && std::find(gevonden.begin(), gevonden.end(), w) == gevonden.end())
            gevonden.push_back(w);
    EXPECT_EQ(gevonden, volgorde);

    // Today's date is shown in its display form and typed as eight digits; the shown text is not cut.
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("15 mrt 2012"));
    f->usertext(2)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("15032012"));
    QTest::keyClick(f->usertext(2), Qt::Key_Tab);
    wachtOpTimers();
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->Boekdatum, QStringLiteral("20120315"));

    // The header accepted: the header locked, the line open without a cost centre.
    EXPECT_EQ(kopStaat(), kopDicht);
    EXPECT_EQ(regelStaat(), regelOpen);
    EXPECT_TRUE(regelLeeg());
    EXPECT_TRUE(f->usertext(1)->isReadOnly());

    // An account with cost centres opens the cost-centre field; one without closes it again.
    typ(rekening(), QStringLiteral("4100"));
    EXPECT_EQ(staat(kostenplaats()), QStringLiteral("open/venster"));
    typ(kostenplaats(), QStringLiteral("Alg"));
    typ(omschrijving(), QStringLiteral("Voorraad"));
    typ(bedrag(), QStringLiteral("40"));
    typ(dc(), QStringLiteral("D"));
    ASSERT_TRUE(f->RegelBoekbaar());
    klik(f->cmdBoekRegel());
    typ(rekening(), QStringLiteral("1100"));
    EXPECT_EQ(staat(kostenplaats()), QStringLiteral("uit/knop"));
    EXPECT_EQ(kostenplaats()->currentIndex(), -1);
    typ(omschrijving(), QStringLiteral("Bank"));
    typ(bedrag(), QStringLiteral("40"));
    typ(dc(), QStringLiteral("C"));
    klik(f->cmdBoekRegel());
    // after booking the line is open and empty again
    EXPECT_EQ(regelStaat(), regelOpen);
    EXPECT_TRUE(regelLeeg());

    // A line taken for change: with its cost centre the field is open with the entry selected,
    // without one it stays closed and empty.
    kiesLijstregel(1);
    EXPECT_EQ(staat(kostenplaats()), QStringLiteral("open/venster"));
    EXPECT_EQ(kostenplaats()->currentText(), QStringLiteral("Algemeen"));
    EXPECT_EQ(kopStaat(), kopDicht);
    kiesLijstregel(2);
    EXPECT_EQ(regelStaat(), regelOpen);
    EXPECT_EQ(kostenplaats()->currentIndex(), -1);
    EXPECT_TRUE(kostenplaats()->currentText().isEmpty());
    EXPECT_EQ(omschrijving()->currentText(), QStringLiteral("Bank"));
    EXPECT_EQ(dc()->text(), QStringLiteral("C"));

    // Deleting both lines: no line left, the line open and empty, nothing to save.
    for (int n = 2; n >= 1; --n) {
        kiesLijstregel(1);
        t.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"), ui::vbYes);
        klik(f->cmdDelete());
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(f->AantalRegels, n - 1);
    }
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("0"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(regels(), 0);
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_EQ(regelStaat(), regelOpen);
    EXPECT_TRUE(regelLeeg());
    EXPECT_EQ(kopStaat(), kopDicht);

    // Without a chart of accounts the list is closed too; the header is opened after it, as at
    // every load with a memorial journal.
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    open();
    EXPECT_EQ(kopStaat(), kopOpen);
    EXPECT_EQ(regelStaat(), regelDicht);
    EXPECT_FALSE(f->lvwJournaal()->isEnabled());
    EXPECT_EQ(rekening()->count(), 0);
}

TEST_F(OpeningBalanceScreen, EnterBooksACompleteLineAndF3HandsTheAmountToTheCalculator)
{
    QString gestart = QStringLiteral("-");
    const auto oud = ZetRekenmachineStarter([&](const QString& p) {
        gestart = p;
        return true;
    });
    open();
    kop();
    typ(rekening(), QStringLiteral("1100"));
    typ(omschrijving(), QStringLiteral("Bank"));
    // zero and negative amounts are not bookable; Enter on an incomplete line stores nothing
    for (const char* nul : {"0", "-5"}) {
        typ(bedrag(), QLatin1String(nul));
        typ(dc(), QStringLiteral("d"));
        EXPECT_FALSE(f->RegelBoekbaar()) << nul;
        bedrag()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(bedrag(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(regels(), 0) << nul;
    }
    bedrag()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    bedrag()->selectAll();
    QTest::keyClick(bedrag(), Qt::Key_Delete);
    QTest::keyClicks(bedrag(), QStringLiteral("12,5"));
    QTest::keyClick(bedrag(), Qt::Key_F3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12,5"));
    EXPECT_NE(gestart, QStringLiteral("-"));
    ZetRekenmachineStarter(oud);
    // a lower-case side is bookable; Enter in the amount books the line
    EXPECT_EQ(dc()->text(), QStringLiteral("D"));
    EXPECT_TRUE(f->RegelBoekbaar());
    QTest::keyClick(bedrag(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(regels("RecordTeller = 1 AND GrootboekReknr = '1100' AND DCKode = 'D' AND Bedrag = 125000"), 1);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("12,50"));
    // Enter in the D/C field books too
    typ(rekening(), QStringLiteral("1600"));
    typ(omschrijving(), QStringLiteral("Kapitaal"));
    typ(bedrag(), QStringLiteral("12,5"));
    dc()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(dc(), QStringLiteral("c"));
    QTest::keyClick(dc(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 2);
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f->cmdSave()->isEnabled());
    t.ui.expectMessage(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!"), ui::vbYes);
    klik(f->cmdClose());
    EXPECT_TRUE(t.ui.allShown());
}

// Every writing action of the screen with each of its writes failing in turn: the database
// stays as it was, the screen shows what is stored and stays open, and the action then succeeds.
TEST_F(OpeningBalanceScreen, AFailureAtEachWriteOfStoringChangingDeletingPostingAndLeavingLeavesTheBooksAsTheyWere)
{
    struct Actie {
        const char* wat;
        std::vector<QString> vooraf; // questions before it writes, answered Ja
        QString fout;                // the box when it fails
        QString klaar;               // the message when it succeeds ("" none)
        std::function<void()> doe;
        std::function<bool()> gelukt;
    };
    const auto elkeFout = [&](const Actie& a) {
        SCOPED_TRACE(a.wat);
        const QString voor = dumpDatabase(s.database());
        const int lijst = aantalRijen(f->lvwJournaal());
        const int aantal = f->AantalRegels;
        const QString saldo = f->usertext(4)->text();
        const int fouten = faalBijElkeSchrijfactie(
            s.database(),
            [&] {
                for (const QString& v : a.vooraf)
                    t.ui.expectMessage(v, ui::vbYes);
                t.ui.expectOneOf(a.klaar.isEmpty() ? QStringList{a.fout} : QStringList{a.fout, a.klaar});
                const std::size_t getoond = t.ui.shown().size();
                a.doe();
                const bool ok = a.gelukt();
                if (ok)
                    t.ui.clear();
                else
                    EXPECT_GT(t.ui.shown().size(), getoond);
                return ok;
            },
            [&](int n) {
                EXPECT_EQ(dumpDatabase(s.database()), voor) << "write " << n;
                EXPECT_TRUE(t.ui.lastShown().text.contains(a.fout)) << t.ui.lastShown().text.toStdString();
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(aantalRijen(f->lvwJournaal()), lijst);
                EXPECT_EQ(f->AantalRegels, aantal);
                EXPECT_EQ(f->usertext(4)->text(), saldo);
            });
        EXPECT_GT(fouten, 0);
    };
    const QString vraag = QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?");

    open();
    kop();
    regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("100"), QStringLiteral("D"));
    regel(QStringLiteral("4100"), QStringLiteral("Voorraad"), QStringLiteral("20"), QStringLiteral("D"), QStringLiteral("Alg"));
    regel(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("30"), QStringLiteral("C"));

    // a new line: the fields keep what was typed after a failure
    typ(rekening(), QStringLiteral("1600"));
    typ(omschrijving(), QStringLiteral("Kapitaal"));
    typ(bedrag(), QStringLiteral("90"));
    ASSERT_TRUE(f->RegelBoekbaar());
    elkeFout({"storing a line", {}, QStringLiteral("'SaveJournaalpostRegel'"), {}, [&] { klik(f->cmdBoekRegel()); },
              [&] { return aantalRijen(f->lvwJournaal()) == 4; }});
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(regels("RecordTeller = 4 AND BoekStukRecordTeller = '00101004'"), 1);

    // a line taken for change
    kiesLijstregel(2);
    typ(bedrag(), QStringLiteral("25"));
    elkeFout({"changing a line", {}, QStringLiteral("'SaveJournaalpostRegel'"), {}, [&] { klik(f->cmdBoekRegel()); },
              [&] { return cel(f->lvwJournaal(), 1, 2) == QStringLiteral("25,00"); }});
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(regels("RecordTeller = 2 AND Bedrag = 250000"), 1);

    // deleting line 2 of 4 renumbers 3 and 4
    elkeFout({"deleting a line", {vraag}, QStringLiteral("'DeleteJournaalpostRegel'"), {},
              [&] {
                  kiesLijstregel(2);
                  klik(f->cmdDelete());
              },
              [&] { return f->AantalRegels == 3; }});
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("3"));
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 3);
    EXPECT_EQ(regels(), 3);
    EXPECT_EQ(regels("RecordTeller = 2 AND GrootboekReknr = '8000' AND BoekStukRecordTeller = '00101002'"), 1);
    EXPECT_EQ(regels("RecordTeller = 3 AND GrootboekReknr = '1600' AND BoekStukRecordTeller = '00101003'"), 1);
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("-20,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    regel(QStringLiteral("1100"), QStringLiteral("Kas"), QStringLiteral("20"), QStringLiteral("D"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());

    // posting: after a failure the lines stay unposted and "&Opslaan" can be clicked again
    elkeFout({"posting", {}, QStringLiteral("Er is een onbekende fout opgetreden in de module Journalisering: 'cmdSave_Click'"),
              QStringLiteral("De boekingen zijn opgeslagen."), [&] { klik(f->cmdSave()); },
              [&] { return !f->isVisible(); }});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00101' AND Periode = 0")), 4);
    EXPECT_EQ(regels("MutatieGeboekt = 1"), 4);
    EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);

    // leaving a second document unposted
    t.ui.expectMessage(QStringLiteral("Er zijn beginbalans boekingen aangetroffen! - Wilt u dit programma stoppen?"), ui::vbNo);
    open();
    EXPECT_TRUE(t.ui.allShown());
    ASSERT_TRUE(f->isVisible());
    kop();
    EXPECT_EQ(f->HuidigBoekstukNr, QStringLiteral("00102"));
    regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("10"), QStringLiteral("D"));
    regel(QStringLiteral("1600"), QStringLiteral("Kapitaal"), QStringLiteral("5"), QStringLiteral("C"));
    elkeFout({"leaving", {QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!")},
              QStringLiteral("'VerwijderOngeboekteRegels'"), {}, [&] { klik(f->cmdClose()); },
              [&] { return !f->isVisible(); }});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00102'")), 0);
    EXPECT_EQ(regels("MutatieGeboekt = 1"), 4);
}

// ---------------------------------------------------------------------------------------------
// the line fields while typing and when left

TEST_F(OpeningBalanceScreen, TheAccountBoxCompletesInTheOrderOfItsFirstCharacter)
{
    open();
    kop();
    struct Geval {
        const char* getypt;
        const char* tekst;        // the box's text afterwards
        const char* geselecteerd; // the completed rest, selected
        int cursor;               // the caret after the typed characters
        bool kostenplaats;        // the cost-centre box is opened for the account
    };
    const Geval gevallen[] = {
        {"1", "1100 - Bank", "100 - Bank", 1, false},
        {"4", "4100 - Kantoorkosten", "100 - Kantoorkosten", 1, true},
        {"k", "Kantoorkosten - 4100", "antoorkosten - 4100", 1, true}, // by description, in any case
        {"cr", "Crediteuren - 1600", "editeuren - 1600", 2, false},
        {"-", "", "", 0, false}, // neither a digit nor a letter
        {"9", "9", "", 1, false}, // no account begins with it: the digit stays
        {"z", "", "", 0, false},  // no description begins with it: the letter goes
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        tik(rekening(), QLatin1String(g.getypt));
        EXPECT_EQ(rekening()->currentText(), QLatin1String(g.tekst));
        EXPECT_EQ(rekening()->lineEdit()->selectedText(), QLatin1String(g.geselecteerd));
        if (g.geselecteerd[0] == 0) {
            EXPECT_EQ(rekening()->lineEdit()->cursorPosition(), g.cursor);
        }
        if (g.tekst[0] != 0 && g.tekst[0] != '9') {
            EXPECT_EQ(kostenplaats()->isEnabled(), g.kostenplaats);
        }
        EXPECT_TRUE(t.ui.shown().empty()); // typing never shows a message
    }
    // Backspace shortens a completed text without completing it again
    tik(rekening(), QStringLiteral("41"));
    ASSERT_EQ(rekening()->currentText(), QStringLiteral("4100 - Kantoorkosten"));
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("41"));
    rekening()->setEditText(QString());
}

// A full-width number that is no account offers to create it in the chart; the account
// made there stays in the box as if it had been chosen.
TEST_F(OpeningBalanceScreen, AnUnknownFullWidthNumberOffersANewAccount)
{
    struct Geval {
        const char* naam;
        const char* getypt;
        int antwoord;       // 0: no question
        bool maakAan;       // the chart double creates the account
        const char* tekst;  // the box afterwards
        const char* dc;     // the D/C field afterwards
        bool focusBlijft;
        bool onbekend;      // "Er is een onbekend rekeningnummer ingegeven."
    };
    const Geval gevallen[] = {
        {"aangemaakt", "9999", ui::vbYes, true, "9999 - Reserve", "C", false, false},
        {"niet aangemaakt", "9999", ui::vbYes, false, "", "", true, true},
        {"Nee", "9999", ui::vbNo, false, "", "", true, false},
        {"te kort", "999", 0, false, "", "", true, true},
        {"te lang", "99999", 0, false, "", "", true, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        s.database().execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = '9999'"));
        open();
        kop();
        geopend.clear();
        grootboekDoet = [this, g] {
            if (g.maakAan)
                Administratie(s).rekening(QStringLiteral("9999"), QStringLiteral("Reserve"), {.boekingsTeken = QStringLiteral("C")});
        };
        tik(rekening(), QLatin1String(g.getypt));
        if (g.antwoord)
            t.ui.expectMessage(QStringLiteral("Het rekeningnummer '9999' is niet bekend.\r\n"
                                              "Wilt u een nieuwe grootboekrekening aanmaken ?"),
                               g.antwoord);
        if (g.onbekend)
            t.ui.expectMessage(QStringLiteral("Er is een onbekend rekeningnummer ingegeven."));
        naar(omschrijving());
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.shown().size(), size_t((g.antwoord ? 1 : 0) + (g.onbekend ? 1 : 0)));
        if (g.antwoord) {
            EXPECT_TRUE(t.ui.shownAt(0).flags & ui::vbQuestion);
            EXPECT_EQ(t.ui.shownAt(0).flags & ui::vbDefaultButton2, 0); // Ja is the default
        }
        if (g.antwoord == ui::vbYes) {
            ASSERT_EQ(geopend.size(), 1u);
            EXPECT_EQ(geopend[0].naam, QStringLiteral("frmGrootboek"));
            EXPECT_EQ(geopend[0].opdracht, QStringLiteral("action:addgrb:9999"));
        } else {
            EXPECT_TRUE(geopend.empty());
        }
        EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
        EXPECT_EQ(rekening()->currentText(), QLatin1String(g.tekst));
        EXPECT_EQ(dc()->text(), QLatin1String(g.dc));
        EXPECT_EQ(rekening()->hasFocus(), g.focusBlijft);
        if (g.maakAan) {
            // the new account is booked like a chosen one
            EXPECT_TRUE(omschrijving()->hasFocus());
            typ(omschrijving(), QStringLiteral("Reserve"));
            typ(bedrag(), QStringLiteral("10"));
            ASSERT_TRUE(f->RegelBoekbaar());
            klik(f->cmdBoekRegel());
            EXPECT_EQ(regels("GrootboekReknr = '9999' AND DCKode = 'C'"), 1);
            t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
        }
        f->close();
        EXPECT_TRUE(t.ui.allShown());
        t.ui.clear();
    }
}

TEST_F(OpeningBalanceScreen, AnUnknownCostCentreIsAddedInTheFirstFreeRecordOrRefused)
{
    SchrijfCodeLijst(kstpl(), {CodeLijstRecord{-1, QStringLiteral("Algemeen")},
                               CodeLijstRecord{0, QStringLiteral("(niet ingesteld)")},
                               CodeLijstRecord{0, QStringLiteral("(niet ingesteld)")}});
    open();
    kop();
    tik(rekening(), QStringLiteral("4100"));
    naar(kostenplaats());
    ASSERT_TRUE(kostenplaats()->isEnabled());

    // Nee: the box emptied, the focus kept, nothing added
    tik(kostenplaats(), QStringLiteral("Zending"));
    t.ui.expectMessage(QStringLiteral("'Zending' is geen aanwezige kostenplaats. Wilt u deze toevoegen ?"), ui::vbNo);
    naar(omschrijving());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(t.ui.lastShown().flags & ui::vbDefaultButton2); // Nee is the default
    EXPECT_TRUE(kostenplaats()->currentText().isEmpty());
    EXPECT_TRUE(kostenplaats()->hasFocus());
    EXPECT_EQ(LeesCodeLijstRecord(kstpl(), 2).Actief, 0);

    // Ja: the name lands in record 2 and is chosen
    tik(kostenplaats(), QStringLiteral("Zending"));
    t.ui.expectMessage(QStringLiteral("'Zending' is geen aanwezige kostenplaats. Wilt u deze toevoegen ?"), ui::vbYes);
    naar(omschrijving());
    EXPECT_TRUE(t.ui.allShown());
    const CodeLijstRecord r = LeesCodeLijstRecord(kstpl(), 2);
    EXPECT_EQ(r.Actief, -1);
    EXPECT_EQ(r.Omschrijving.trimmed(), QStringLiteral("Zending"));
    EXPECT_EQ(LeesCodeLijstRecord(kstpl(), 3).Actief, 0);
    EXPECT_EQ(kostenplaats()->currentText(), QStringLiteral("Zending"));
    EXPECT_EQ(GetCodeComboValue(kostenplaats(), -1), 2);
    EXPECT_TRUE(omschrijving()->hasFocus());
    // the line is booked on it
    typ(omschrijving(), QStringLiteral("Zendingsbus"));
    typ(bedrag(), QStringLiteral("15"));
    typ(dc(), QStringLiteral("D"));
    ASSERT_TRUE(f->RegelBoekbaar());
    klik(f->cmdBoekRegel());
    EXPECT_EQ(regels("GrootboekReknr = '4100' AND Kostenplaats = 2"), 1);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 1);

    // a lower-case letter completes to the centre in either case
    tik(rekening(), QStringLiteral("4100"));
    naar(kostenplaats());
    tik(kostenplaats(), QStringLiteral("z"));
    EXPECT_EQ(kostenplaats()->currentText(), QStringLiteral("Zending"));
    t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
    f->close();
}

TEST_F(OpeningBalanceScreen, F5OpensTheDetailsOfTheAccountInTheBox)
{
    open();
    kop();
    tik(rekening(), QStringLiteral("80"));
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_F5);
    ASSERT_EQ(geopend.size(), 1u);
    EXPECT_EQ(geopend[0].naam, QStringLiteral("frmGrootboekDetails"));
    EXPECT_EQ(geopend[0].opdracht, QStringLiteral("action:getmut:8000"));
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    // no entry matches, or nothing typed: nothing opens
    for (const char* tekst : {"9", ""}) {
        tik(rekening(), QLatin1String(tekst));
        QTest::keyClick(rekening()->lineEdit(), Qt::Key_F5);
    }
    EXPECT_EQ(geopend.size(), 1u);
    EXPECT_TRUE(t.ui.shown().empty());
}

// The description is stored trimmed and cut to 30 characters; the list shows it as typed.
TEST_F(OpeningBalanceScreen, ALongDescriptionIsStoredAsItsFirstThirtyCharacters)
{
    const QString veertig = QStringLiteral("Saldo spaarrekening zending en diaconie");
    ASSERT_EQ(veertig.size() + 1, 40);
    open();
    kop();
    struct Geval {
        const char* wijze;
        bool getypt; // typed key by key; otherwise pasted whole
        QString tekst;
        QString lijst;
    };
    const Geval gevallen[] = {
        {"getypt", true, veertig + u'!', veertig.left(30)}, // typing stops at 30
        // a text put in the box whole is listed whole and stored cut
        {"geheel", false, QStringLiteral("  ") + veertig + u'!', QStringLiteral("  ") + veertig + u'!'},
    };
    int n = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wijze);
        typ(rekening(), QStringLiteral("1100"));
        if (g.getypt) {
            typ(omschrijving(), g.tekst);
        } else {
            naar(omschrijving());
            omschrijving()->setEditText(g.tekst);
            naar(bedrag());
        }
        typ(bedrag(), QStringLiteral("10"));
        typ(dc(), QStringLiteral("D"));
        ASSERT_TRUE(f->RegelBoekbaar());
        klik(f->cmdBoekRegel());
        ++n;
        ASSERT_EQ(aantalRijen(f->lvwJournaal()), n);
        EXPECT_EQ(cel(f->lvwJournaal(), n - 1, 1), g.lijst);
        auto q = s.database().query(QStringLiteral("SELECT Omschrijving FROM Journaal WHERE BoekStukRecordTeller = ?"),
                                    {db::Value(QStringLiteral("00101%1").arg(n, 3, 10, QLatin1Char('0')))});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), veertig.left(30));
    }
    t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
    f->close();
}

// Line 999 is the last a document takes; the 1000th is refused with nothing stored, its
// fields kept; leaving then removes all 999.
TEST_F(OpeningBalanceScreen, TheThousandthLineIsRefused)
{
    open();
    kop();
    // the screen has booked 998 lines already
    const KopWaarden k = EntryTest::kop(12, QStringLiteral("00101"), 0, QStringLiteral("20120101"), QStringLiteral("1 jan 2012"));
    {
        db::Transaction tx(s.database());
        for (int n = 1; n <= 998; ++n)
            ASSERT_TRUE(nieuweRegel(k, n, EntryTest::regel(QStringLiteral("1100"), n % 2 ? "D" : "C", 1)).ok()) << n;
        tx.commit();
    }
    f->HuidigBoekstukNr = f->VorigBoekstukNr = QStringLiteral("00101");
    f->AantalRegels = 998;
    regel(QStringLiteral("1100"), QStringLiteral("Regel 999"), QStringLiteral("5"), QStringLiteral("D"));
    EXPECT_EQ(f->AantalRegels, 999);
    EXPECT_EQ(regels("BoekStukRecordTeller = '00101999'"), 1);

    const QString voor = dumpDatabase(s.database());
    t.ui.expectMessage(QStringLiteral("Een journaalpost kan niet meer dan 999 regels bevatten."));
    regel(QStringLiteral("1600"), QStringLiteral("Regel 1000"), QStringLiteral("5"), QStringLiteral("C"));
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->AantalRegels, 999);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(bedrag()->text(), QStringLiteral("5,00"));
    EXPECT_EQ(omschrijving()->currentText(), QStringLiteral("Regel 1000"));

    t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
    klik(f->cmdClose());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(regels(), 0);
}

TEST_F(OpeningBalanceScreen, AMemorialJournalWithItsOwnAccountIsRefusedWhenTheHeaderIsAccepted)
{
    s.database().execute(QStringLiteral("UPDATE Dagboek SET GrootboekReknr = '1100' WHERE DagboekKode = 12"));
    open();
    t.ui.expectMessage(QStringLiteral("Er is een tegenrekening bij het dagboek aangetroffen, dit mag niet!"));
    typ(f->usertext(2), QStringLiteral("01012012"));
    wachtOpTimers();
    EXPECT_TRUE(t.ui.allShown());
    ASSERT_EQ(t.ui.shown().size(), 1u);
    EXPECT_EQ(t.ui.shownAt(0).title, QStringLiteral("Foutmelding dagboekgegevens"));
    EXPECT_TRUE(t.ui.shownAt(0).flags & ui::vbExclamation);
    // nothing can be entered
    EXPECT_FALSE(rekening()->isEnabled());
    EXPECT_FALSE(f->usertext(1)->isReadOnly());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
}

// Leaving removes this screen's own lines only: a line of the same number in another journal,
// written meanwhile by another computer, stays, also under the key of a line this screen lost.
TEST_F(OpeningBalanceScreen, LeavingKeepsTheLinesOfTheSameNumberInAnotherJournal)
{
    open();
    kop();
    regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("100"), QStringLiteral("D"));
    regel(QStringLiteral("1600"), QStringLiteral("Kapitaal"), QStringLiteral("60"), QStringLiteral("C"));
    // line 2 was removed elsewhere and its key taken by the bank journal, with a line 3 besides
    s.database().execute(QStringLiteral("DELETE FROM Journaal WHERE BoekStukRecordTeller = '00101002'"));
    const KopWaarden bank = EntryTest::kop(5, QStringLiteral("00101"));
    ASSERT_TRUE(nieuweRegel(bank, 2, EntryTest::regel(QStringLiteral("8000"), "C", 25, QStringLiteral("Collecte"))).ok());
    ASSERT_TRUE(nieuweRegel(bank, 3, EntryTest::regel(QStringLiteral("8000"), "C", 35, QStringLiteral("Collecte"))).ok());
    t.ui.expectMessage(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!"), ui::vbYes);
    klik(f->cmdClose());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE DagboekKode = 12")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE DagboekKode = 5 AND BoekstukNr = '00101'")), 2);
}

// Shift-F12 asks only in a journal whose description holds "memoriaal", and only with Shift
// alone; otherwise the key does nothing and "&Opslaan" stays off.
TEST_F(OpeningBalanceScreen, ShiftF12IsRefusedOutsideAMemorialJournalOrWithOtherModifiers)
{
    struct Geval {
        const char* omschrijving;
        Qt::KeyboardModifiers toetsen;
        bool vraagt;
    };
    const Geval gevallen[] = {
        {"Memo correcties", Qt::ShiftModifier, false}, // begins with mem, holds no "memoriaal"
        {"MEMORIAAL", Qt::ShiftModifier, true},
        {"Memoriaal", Qt::ShiftModifier | Qt::ControlModifier, false},
        {"Memoriaal", Qt::ShiftModifier | Qt::AltModifier, false},
        {"Memoriaal", Qt::NoModifier, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.omschrijving) + " " + std::to_string(int(g.toetsen)));
        s.database().execute(QStringLiteral("UPDATE Dagboek SET Omschrijving = ? WHERE DagboekKode = 12"),
                             {db::Value(QLatin1String(g.omschrijving))});
        open();
        kop();
        regel(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("100"), QStringLiteral("D"));
        ASSERT_FALSE(f->cmdSave()->isEnabled());
        rekening()->setFocus();
        if (g.vraagt)
            t.ui.expectMessage(QStringLiteral("U heeft de toetscombinatie SHIFT-F12 ingetoetst!\r\n\r\n"
                                              "Wilt u daadwerkelijk een enkelzijdige boeking verrichten ?"),
                               ui::vbNo);
        QTest::keyClick(rekening()->lineEdit(), Qt::Key_F12, g.toetsen);
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.shown().size(), g.vraagt ? 1u : 0u);
        if (g.vraagt) {
            EXPECT_TRUE(t.ui.shownAt(0).flags & ui::vbDefaultButton2);
        }
        EXPECT_FALSE(f->cmdSave()->isEnabled()); // Nee changes nothing either
        t.ui.clear();
        t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
        f->close();
        EXPECT_TRUE(t.ui.allShown());
        t.ui.clear();
    }
}

} // namespace
} // namespace tv::test
