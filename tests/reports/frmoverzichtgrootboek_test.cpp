// The ledger overview's selection screen and its recap, driven through their real widgets:
// the preset from the chart of accounts, the range fields, the enabling rules, the print
// dialog's five layouts, the hand-over to the recap and the recap's fill, sort and stop.
#include "reports/OverzichtFixture.h"
#include "reports/Periodevelden.h"
#include "support/Lijsten.h"
#include "support/CanvasRegels.h"
#include "support/Sqlitetellers.h"

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "ledger/frmGrootboek.h"
#include "printing/PrinterCatalog.h"
#include "printing/frmPrintPreview.h"
#include "printing/frmPrintManager.h"
#include "reports/frmGrootboekRecap.h"
#include "reports/frmOverzichtGrootboek.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QProcess>

namespace tv::test {
namespace {

using namespace reports;

class LedgerOverviewScreen : public OverzichtTest {
protected:
    // Cost centres 1 and 3 in use, 2 not; two accounts with mutations.
    void boek()
    {
        Administratie a(s);
        a.kostenplaats(1, QStringLiteral("Kerk")).kostenplaats(3, QStringLiteral("Jeugdwerk"));
        a.rekening(QStringLiteral("004100"), QStringLiteral("Huur"), {.lopendD = euro(19)})
            .rekening(QStringLiteral("001100"), QStringLiteral("Bank"), {.lopendC = euro(19)})
            .rekening(QStringLiteral("002000"), QStringLiteral("Kas"), {.beginD = euro(5)});
        a.klaar();
        common::SchrijfCodeLijstRecord(common::CodeLijstPad(s, QStringLiteral("kstpl.dat")), 2,
                                       common::CodeLijstRecord{0, QStringLiteral("Oud")});
        mutatie({.rek = "004100", .kp = 3, .stuk = "00001", .centen = 900});
        mutatie({.rek = "004100", .kp = 1, .stuk = "00002", .centen = 1000});
        mutatie({.rek = "001100", .stuk = "00003", .centen = 1900, .dc = "C"});
    }
    std::unique_ptr<frmOverzichtGrootboek> open()
    {
        auto f = std::make_unique<frmOverzichtGrootboek>(s);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }
    static void klik(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void typ(QLineEdit* e, const QString& tekst)
    {
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(e, tekst);
    }
    static void verlaat(QLineEdit* e)
    {
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    static QStringList kolom(const RapportLijstModel& m, int k)
    {
        QStringList l;
        for (int r = 0; r < m.aantal(); ++r)
            l << m.tekst(r, k);
        return l;
    }
    static void klikKop(QTableView* v, int k)
    {
        QHeaderView* h = v->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2));
    }
};

TEST_F(LedgerOverviewScreen, ThePresetFromTheChartOpensReadyToPrintThatAccount)
{
    boek();
    s.overdracht.DialoogVelden[0] = QStringLiteral("004100");
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("Grootboeknummer"));
    EXPECT_EQ(f->usercombo(2)->currentText(), QStringLiteral("Printer"));
    EXPECT_TRUE(f->overzichtCheck(0)->isChecked());
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("004100"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("004100"));
    EXPECT_FALSE(f->usertext(0)->isReadOnly());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    // The cost centres in use, each with its code.
    ASSERT_EQ(f->usercombo(1)->count(), 2);
    EXPECT_EQ(f->usercombo(1)->itemText(1), QStringLiteral("Jeugdwerk"));
    EXPECT_EQ(f->usercombo(1)->itemData(1).toInt(), 3);
    EXPECT_FALSE(f->usercombo(1)->isEnabled());
}

TEST_F(LedgerOverviewScreen, RangeFieldsFillOnLeavingAndRefuseAToValueBelowTheFromValue)
{
    boek();
    auto f = open();
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->usertext(0)->isReadOnly());
    f->usercombo(0)->setCurrentIndex(SorteerGrootboeknummer);
    klik(f->overzichtCheck(0));
    ASSERT_FALSE(f->usertext(0)->isReadOnly());
    typ(f->usertext(0), QStringLiteral("12"));
    verlaat(f->usertext(0));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("000012"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("000012"));
    // Equal is accepted; lower is refused, both emptied and the focus on the from-field.
    verlaat(f->usertext(1));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("000012"));
    f->usertext(1)->clear();
    typ(f->usertext(1), QStringLiteral("11"));
    adm.ui.expectMessage(OnlogischeKeuzeMelding);
    verlaat(f->usertext(1));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags & 0x70, ui::vbInformation);
    EXPECT_EQ(f->usertext(0)->text(), QString());
    EXPECT_EQ(f->usertext(1)->text(), QString());
    QApplication::processEvents();
    EXPECT_TRUE(f->usertext(0)->hasFocus());

    // A journal code of three digits is emptied on leaving; five may be typed.
    typ(f->usertext(0), QStringLiteral("5"));
    f->usercombo(0)->setCurrentIndex(SorteerDagboekkode);
    // Changing the sort order emptied the range and unticked it.
    EXPECT_EQ(f->usertext(0)->text(), QString());
    EXPECT_FALSE(f->overzichtCheck(0)->isChecked());
    klik(f->overzichtCheck(0));
    typ(f->usertext(0), QStringLiteral("1234567"));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("12345"));
    f->usertext(0)->setText(QStringLiteral("123"));
    verlaat(f->usertext(0));
    EXPECT_EQ(f->usertext(0)->text(), QString());

    // The period fields follow their box; the subtotal position shows with its box.
    EXPECT_FALSE(f->usertext(2)->isEnabled() && !f->usertext(2)->isReadOnly());
    klik(f->overzichtCheck(2));
    typ(f->usertext(2), QStringLiteral("5"));
    typ(f->usertext(3), QStringLiteral("2"));
    adm.ui.expectMessage(OnlogischeKeuzeMelding);
    verlaat(f->usertext(3));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(f->usertext(2)->text(), QString());
    f->usertext(2)->setText(QStringLiteral("3"));
    klik(f->overzichtCheck(2));
    EXPECT_EQ(f->usertext(2)->text(), QString());
    klik(f->overzichtCheck(3));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("Subtotalen op 3 positie(s)."));
    EXPECT_TRUE(f->usertext(4)->isReadOnly());
    klik(f->overzichtCheck(3));
    EXPECT_EQ(f->usertext(4)->text(), QString());
}

TEST_F(LedgerOverviewScreen, ThePeriodRangeTakesOnlyThePeriodsOfTheYear)
{
    boek();
    auto f = open();
    klik(f->overzichtCheck(2));
    QLineEdit* van = f->usertext(2);
    QLineEdit* tm = f->usertext(3);
    ControleerPeriodebereik(adm.ui, van, tm);
    // Pressing "&Uitvoeren" leaves the field too: a refused period runs nothing, and the
    // missing sort order is not even asked for.
    f->usercombo(2)->setCurrentIndex(1); // "Beeldscherm"
    ASSERT_TRUE(f->cmdExecute()->isEnabled());
    ControleerUitvoerenWeigertPeriode(adm.ui, van, f->cmdExecute(), "16");
    ControleerAfvinkenLeegtBereik(f->overzichtCheck(2), van);

    // Sorted by period, the range on the sort key is a period range.
    f->usercombo(0)->setCurrentIndex(SorteerPeriode);
    klik(f->overzichtCheck(0));
    ControleerPeriodebereik(adm.ui, f->usertext(0), f->usertext(1));
}

TEST_F(LedgerOverviewScreen, TheRunButtonsFollowTheOutputAndAskForWhatIsMissing)
{
    boek();
    auto f = open();
    f->usercombo(2)->setCurrentIndex(1); // "Beeldscherm"
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    adm.ui.expectMessage(SorteervolgordeOntbreekt);
    klik(f->cmdExecute());
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags & 0x70, ui::vbExclamation);
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Tresvana"));
    f->usercombo(0)->setCurrentIndex(SorteerGrootboeknummer);
    f->usercombo(2)->setCurrentIndex(-1);
    adm.ui.expectMessage(UitvoerOntbreekt);
    klik(f->cmdExecute());
    EXPECT_TRUE(adm.ui.allShown());
    // "Printer": "&Uitvoeren" hands over to "Af&drukken".
    f->usercombo(2)->setCurrentIndex(0);
    klik(f->cmdExecute());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExecute()->isEnabled());

    // "Af&drukken" offers the five layouts under the report key.
    QStringList layouts;
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("grootboekoverzicht"));
        for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
            layouts << d.lstAfdrukken()->item(i)->text();
    };
    klik(f->cmdPrinten());
    EXPECT_EQ(layouts, OverzichtLayouts());
    EXPECT_EQ(s.venster.PrintKeuzes[5], QStringLiteral("Gecomprimeerd overzicht"));
    EXPECT_TRUE(s.venster.PrintKeuzes[6].isEmpty());
}

TEST_F(LedgerOverviewScreen, WithoutMutationsNothingCanBeStarted)
{
    Administratie(s).rekening(QStringLiteral("004100"), QStringLiteral("Huur"));
    s.overdracht.DialoogVelden[0] = QStringLiteral("004100");
    auto f = open();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f->usercombo(i)->isEnabled()) << i;
        EXPECT_FALSE(f->overzichtCheck(i)->isEnabled()) << i;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(f->usertext(i)->isEnabled()) << i;
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->overzichtCheck(3)->isEnabled());
    klik(f->overzichtCheck(3));
    EXPECT_TRUE(f->overzichtCheck(3)->isChecked());
}

TEST_F(LedgerOverviewScreen, TheScreenOutputHandsOverAndTheRecapFillsOnce)
{
    boek();
    auto f = open();
    f->usercombo(0)->setCurrentIndex(SorteerGrootboeknummer);
    f->usercombo(2)->setCurrentIndex(1);
    klik(f->overzichtCheck(1));
    int getoond = 0;
    std::vector<std::pair<QString, QStringList>> recaps; // debit column after a click on its head
    f->toonRecap = [&](frmGrootboekRecap& r) {
        ++getoond;
        EXPECT_EQ(r.label2()->text(), QStringLiteral("Overzicht grootboekgegevens - grootboeknummer"));
        EXPECT_EQ(r.lijstModel()->aantal(), 0);
        r.show();
        klik(r.cmdStart());
        EXPECT_FALSE(r.cmdStart()->isEnabled());
        EXPECT_EQ(r.progressBar()->value(), 100);
        const RapportLijstModel& m = *r.lijstModel();
        QStringList koppen;
        for (int k = 0; k < m.columnCount(); ++k)
            koppen << m.headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(koppen, QStringList({"dagbk.", "datum", "boekstuk", "per.", "grbrek.", "kostenplaats", "omschrijving",
                                       "debet", "credit", "relnr.", "faktnr."}));
        klikKop(r.lvwGrootboek(), RecapDebet);
        recaps.push_back({s.overdracht.DialoogVelden[10], kolom(m, RecapDebet)});
        if (m.aantal() > 0) {
            EXPECT_EQ(m.tekst(0, RecapRelatie), QStringLiteral("-"));
            EXPECT_EQ(m.tekst(0, RecapFactuur), QStringLiteral("-"));
        }
        if (s.overdracht.DialoogVelden[3] == u"0") {
            EXPECT_EQ(kolom(m, RecapKostenplaats), QStringList({"n/a", "Jeugdwerk", "Kerk"}));
            EXPECT_EQ(kolom(m, RecapRekening), QStringList({"001100-00", "004100-03", "004100-01"}));
        }
        klik(r.cmdClose());
    };
    // Ticked without a chosen cost centre: code "0", which lists the mutations of cost centre 0.
    klik(f->cmdExecute());
    EXPECT_EQ(s.overdracht.DialoogVelden[1], QStringLiteral("0"));
    EXPECT_EQ(s.overdracht.DialoogVelden[2], QStringLiteral("0"));
    EXPECT_EQ(s.overdracht.DialoogVelden[3], QStringLiteral("1"));
    EXPECT_EQ(s.overdracht.DialoogVelden[6], QStringLiteral("2"));
    EXPECT_EQ(s.overdracht.DialoogVelden[10], QStringLiteral("0"));
    // The second entry carries code 3: one row, its amount unpadded.
    f->usercombo(1)->setCurrentIndex(1);
    klik(f->cmdExecute());
    EXPECT_EQ(s.overdracht.DialoogVelden[10], QStringLiteral("3"));
    // Without the filter the amounts are padded: 9,00 sorts before 10,00.
    klik(f->overzichtCheck(1));
    klik(f->cmdExecute());
    ASSERT_EQ(recaps.size(), 3u);
    EXPECT_TRUE(recaps[0].second.isEmpty());
    EXPECT_EQ(recaps[1].second, QStringList({"9,00"}));
    EXPECT_EQ(recaps[2].second.size(), 3);
    EXPECT_EQ(recaps[2].second[0], QString());
    EXPECT_EQ(recaps[2].second[1].trimmed(), QStringLiteral("9,00"));
    EXPECT_EQ(recaps[2].second[1].size(), 15);
    EXPECT_EQ(recaps[2].second[2].trimmed(), QStringLiteral("10,00"));
    EXPECT_EQ(getoond, 3);
    // The form keeps its selection after the recap; "&Sluiten" empties the hand-over.
    EXPECT_EQ(f->usercombo(0)->currentIndex(), SorteerGrootboeknummer);
    klik(f->cmdClose());
    EXPECT_TRUE(s.overdracht.DialoogVelden[1].isEmpty());
}

TEST_F(LedgerOverviewScreen, RecapSortsUnpaddedAmountsAsTextsAndStopsWhenClosedDuringTheFill)
{
    boek();
    mutatie({.rek = "004100", .kp = 3, .stuk = "00004", .centen = 1000});
    {
        Administratie a(s);
        for (int i = 0; i < 600; ++i)
            a.mutatie(QStringLiteral("004100"), QStringLiteral("C"), Currency::fromCents(100 + i),
                      {.periode = 2, .dagboek = 12, .boekstukNr = QStringLiteral("01%1").arg(i, 3, 10, QChar(u'0')),
                       .datum = QStringLiteral("20120201"), .kostenplaats = 1});
    }
    // With the filter on cost centre 3 the amounts stand unpadded: 10,00 before 9,00.
    OverzichtSelectie scherm{.kostenplaatsTekst = QStringLiteral("Jeugdwerk")};
    VulDialoogVelden(s, {.sorteer = SorteerBoekstuknummer, .kostenplaats = true, .kostenplaatsCode = 3}, false, 1);
    {
        frmGrootboekRecap r(s, scherm);
        r.show();
        klik(r.cmdStart());
        const RapportLijstModel& m = *r.lijstModel();
        EXPECT_EQ(kolom(m, RecapKostenplaats), QStringList({"Jeugdwerk", "Jeugdwerk"}));
        klikKop(r.lvwGrootboek(), RecapDebet);
        EXPECT_EQ(kolom(m, RecapDebet), QStringList({"10,00", "9,00"}));
        klikKop(r.lvwGrootboek(), RecapDebet);
        EXPECT_EQ(kolom(m, RecapDebet), QStringList({"9,00", "10,00"}));
    }
    // "Terug..." while the list fills: the fill stops and the window closes after it; the list
    // holds the rows it showed then.
    VulDialoogVelden(s, {.sorteer = SorteerBoekstuknummer}, false, 1);
    frmGrootboekRecap r(s, scherm);
    r.show();
    int pompen = 0, getoond = 0;
    r.bijPomp = [&] {
        if (++pompen == 1) {
            getoond = r.lijstModel()->aantal();
            klik(r.cmdClose());
        }
    };
    klik(r.cmdStart());
    EXPECT_EQ(pompen, 1);
    EXPECT_FALSE(r.isVisible());
    EXPECT_EQ(r.result(), QDialog::Rejected);
    EXPECT_EQ(getoond, 150);
    EXPECT_EQ(r.lijstModel()->aantal(), 150);
    // The rows reach the shown list when the window paints, not at every 150 read: a shown list
    // is laid out again at every change.
    {
        frmGrootboekRecap heel(s, scherm);
        heel.show();
        int invoegingen = 0;
        QObject::connect(heel.lijstModel(), &QAbstractItemModel::rowsInserted, &heel, [&] { ++invoegingen; });
        klik(heel.cmdStart());
        EXPECT_EQ(heel.lijstModel()->aantal(), 604);
        EXPECT_LT(invoegingen, 5);
    }

    // A document that does not exist: the message and an empty list.
    VulDialoogVelden(s, {.sorteer = SorteerBoekstuknummer, .bereik = true}, false, 1);
    frmGrootboekRecap leeg(s, {.van = QStringLiteral("09999"), .tm = QStringLiteral("09999")});
    leeg.show();
    adm.ui.expectMessage(NietsGevonden);
    klik(leeg.cmdStart());
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(leeg.lijstModel()->aantal(), 0);
    EXPECT_FALSE(leeg.cmdStart()->isEnabled());
}

TEST_F(LedgerOverviewScreen, TheChartsLedgerCardButtonOpensTheFormForItsAccount)
{
    boek();
    QStringList gezien;
    s.openers.insert(QStringLiteral("frmOverzichtGrootboek"), [&](Session& ss, QWidget* p) {
        frmOverzichtGrootboek f(ss, p);
        gezien << f.usercombo(0)->currentText() << f.usertext(0)->text() << f.usertext(1)->text()
               << (f.cmdPrinten()->isEnabled() ? QStringLiteral("afdrukken") : QString());
    });
    ledger::frmGrootboek f(s);
    ASSERT_TRUE(f.Laden());
    f.show();
    const int rij = int(kolomTeksten(f.lvwRekening).indexOf(QStringLiteral("004100")));
    ASSERT_GE(rij, 0);
    klikLijstRij(f.lvwRekening, rij);
    QTest::mouseClick(f.cmdGrootboekkaart, Qt::LeftButton);
    EXPECT_EQ(gezien, QStringList({"Grootboeknummer", "004100", "004100", "afdrukken"}));
    EXPECT_TRUE(s.overdracht.DialoogVelden[0].isEmpty());
}

TEST_F(LedgerOverviewScreen, AFailingReadShowsTheUnexpectedErrorAndLeavesTheWindowOpen)
{
    boek();
    VulDialoogVelden(s, {.sorteer = SorteerGrootboeknummer}, false, 1);
    frmGrootboekRecap r(s, {});
    r.show();
    s.database().execute(QStringLiteral("ALTER TABLE GrootboekMutaties RENAME TO Weg"));
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module GrootboekRecap"));
    klik(r.cmdStart());
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(r.lijstModel()->aantal(), 0);
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module OverzichtGrootboek"));
    auto f = open();
    EXPECT_TRUE(adm.ui.allShown());
}

QString pdfTekst(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(LedgerOverviewScreen, EveryLayoutPrintsThroughThePdfEntryAndThePreviewWithTheProgressMoving)
{
    boek();
    printing::QtPrinterCatalog qt;
    p.setCatalog(qt);
    auto f = open();
    f->usercombo(0)->setCurrentIndex(SorteerGrootboeknummer);
    f->usercombo(2)->setCurrentIndex(0);
    for (int layout = 1; layout <= 5; ++layout) {
        const QString pdf = adm.root() + QStringLiteral("overzicht%1.pdf").arg(layout);
        std::vector<int> voortgang;
        p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
            d.show();
            d.lstAfdrukken()->setCurrentRow(layout - 1);
            emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(layout - 1));
            d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
            qt.pdfBestand = pdf;
            QObject::connect(d.progressBar(), &QProgressBar::valueChanged, [&](int v) { voortgang.push_back(v); });
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        };
        klik(f->cmdPrinten());
        ASSERT_TRUE(QFileInfo::exists(pdf)) << layout;
        const QString tekst = pdfTekst(pdf);
        EXPECT_TRUE(tekst.contains(layout == 5 ? QStringLiteral("Grootboekrekening") : QStringLiteral("Grootboekkaart van rekening")))
            << layout << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Saldo mutaties"))) << layout;
        ASSERT_FALSE(voortgang.empty()) << layout;
        EXPECT_EQ(voortgang.back(), 100);
        if (layout < 5) {
            EXPECT_GT(voortgang.size(), 2u) << layout;
        }
    }
    // The preview: drawn, shown, and drawn again for the printer from its print command.
    p.setCatalog(catalog);
    p.SelectPrinter(QStringLiteral("Balie"));
    int voorbeelden = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++voorbeelden;
        return true;
    };
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(4);
        emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(4));
        d.userCombo()->setCurrentText(QStringLiteral("Balie"));
        QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
    };
    klik(f->cmdPrinten());
    EXPECT_EQ(voorbeelden, 1);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("Gecomprimeerd"), true) || laatsteRun().find(QStringLiteral("Grootboekrekening")));
}

// The preview of every account's card from the print dialog on a book of many accounts: the
// run tells its progress at every percent, each time outside any read, so that the window
// paints between the cards' look-ups (at most every 50 ms, which the benchmark measures on a
// large book), and the cards' look-ups between two reports share one read instead of each
// taking the file's lock.
TEST_F(LedgerOverviewScreen, TheCardsPreviewPaintsBetweenItsReadsAndReadsInFewLocks)
{
    constexpr int Rekeningen = 100;
    {
        Administratie a(s);
        for (int i = 0; i < Rekeningen; ++i)
            a.rekening(QStringLiteral("%1").arg(100000 + i), QStringLiteral("Rekening"), {.lopendD = euro(2)});
        for (int i = 0; i < 3 * Rekeningen; ++i)
            a.mutatie(QStringLiteral("%1").arg(100000 + i % Rekeningen), QStringLiteral("D"), euro(1),
                      {.periode = 1 + i % 12, .dagboek = 12, .boekstukNr = QString::number(i).rightJustified(5, u'0'),
                       .datum = QStringLiteral("201201%1").arg(10 + i % 20), .omschrijving = QStringLiteral("Mutatie")});
        a.klaar();
    }
    sqlite3* h = s.database().handle();
    auto f = open();
    f->usercombo(0)->setCurrentIndex(SorteerGrootboeknummer);
    f->usercombo(2)->setCurrentIndex(0);
    std::string eersteLosse;
    int meldingenInLezing = 0, beurten = 0, beurtenInLezing = 0, losseLezingen = -1;
    std::vector<int> procenten;
    p.toonVoorbeeld = [](printing::frmPrintPreview&) { return false; };
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(0));
        d.userCombo()->setCurrentText(QStringLiteral("Balie"));
        const auto dialoog = p.voortgang;
        p.voortgang = [&](int v) {
            meldingenInLezing += !sqlite3_get_autocommit(h);
            procenten.push_back(v);
            dialoog(v);
        };
        // An event turn of the window during the run.
        QTimer beurt;
        beurt.setInterval(0);
        QObject::connect(&beurt, &QTimer::timeout, [&] {
            if (!d.bezig())
                return;
            ++beurten;
            beurtenInLezing += !sqlite3_get_autocommit(h);
        });
        beurt.start();
        LosseLezingen los(h);
        adm.ui.expectMessage(QStringLiteral("Er zijn meer dan 40 pagina's gevonden, in het afdrukvoorbeeld worden "
                                            "maximaal 40 pagina's getoond."));
        QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
        losseLezingen = los.aantal();
        eersteLosse = los.eerste();
    };
    klik(f->cmdPrinten());
    ASSERT_TRUE(adm.ui.allShown());
    // A report at every percent of the accounts passed, until the preview's 40 pages ended the
    // run well before its last account (and the run's end told 100).
    ASSERT_GT(procenten.size(), 20u);
    EXPECT_EQ(procenten.back(), 100);
    EXPECT_LT(procenten[procenten.size() - 2], 90);
    for (std::size_t i = 1; i + 1 < procenten.size(); ++i)
        EXPECT_LE(procenten[i] - procenten[i - 1], 1) << i;
    EXPECT_EQ(meldingenInLezing, 0);
    EXPECT_GE(beurten, 1);
    EXPECT_EQ(beurtenInLezing, 0);
    // The chart, the settings and the facts of the run, then one read between two reports:
    // not the two or more look-ups of every card in a lock of their own.
    EXPECT_GE(losseLezingen, 0);
    EXPECT_LT(losseLezingen, 10) << eersteLosse;
}

} // namespace
} // namespace tv::test
