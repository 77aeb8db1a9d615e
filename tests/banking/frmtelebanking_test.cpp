// The statement window driven through its widgets: what it shows when it opens, the journal
// choice and its fields, the booking-date fields, reading a statement file with its messages,
// the totals and the balance panel, deleting lines, the list's clicks and keys, the matching
// with its question, the ways into the line detail and the close refused while busy.
#include "banking/TelebankFixture.h"

#include "banking/Telebanking.h"
#include "banking/Telebankkoppeling.h"
#include "banking/Telebanklijst.h"
#include "common/Kleuren.h"
#include "platform/db/Database.h"
#include "printing/PrintService.h"
#include "shell/Dispatch.h"
#include "support/Buitenbestanden.h"
#include "support/DatabaseDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QDir>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>

namespace tv::test {

using namespace tv::banking;

namespace {

class TelebankScherm : public TelebankTest {};

TEST_F(TelebankScherm, OpensWithEveryJournalNoneChosenTodayAndOnlyTheListAndClose)
{
    vul();
    t.klok.zet(QDateTime(QDate(2012, 3, 5), QTime(10, 0)));
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    QStringList dagboeken;
    for (int i = 0; i < f->Usercombo0->count(); ++i)
        dagboeken << f->Usercombo0->itemText(i);
    EXPECT_EQ(dagboeken, (QStringList{"Memoriaal", "Bank"}));
    EXPECT_EQ(f->Usercombo0->itemData(1).toInt(), 5);
    EXPECT_EQ(f->Usercombo0->currentIndex(), -1);
    EXPECT_EQ(tekst(4), QStringLiteral("5 mrt 2012"));
    for (QPushButton* b : {f->cmdInlezen, f->cmdKoppel, f->cmdDetails, f->cmdDelete, f->cmdPrint, f->cmdExecute})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->cmdClose->isEnabled());
    EXPECT_TRUE(f->Usercombo0->isEnabled());
    EXPECT_EQ(f->bankFormaat(), BankFormaat::Giro);
    EXPECT_EQ(f->bankNaam(), QStringLiteral("Giro/Postbank"));
    EXPECT_EQ(f->positiesBoeknr(), 6);
    EXPECT_FALSE(f->lblBeginDatum->isVisible());
    EXPECT_FALSE(f->Usertext[14]->isVisible());
    EXPECT_FALSE(f->pictFakeForm->isVisible());
    EXPECT_EQ(f->lijst().columnCount(), 13);
    EXPECT_EQ(f->lijst().headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("relatienr."));
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    klik(f->cmdClose);
    EXPECT_FALSE(f->isVisible());
}

// Today is 15 March 2012: in another year's administration the booking date offered is that
// year's first day; the date shown proposes its period in place of the journal's 3 as soon as
// the journal is chosen, and leaving the date keeps it.
TEST_F(TelebankScherm, TheBookingDateOfferedLiesInTheOpenYear)
{
    vul();
    for (const auto& [jaar, datum, periode] : {std::tuple{"2012", "15 mrt 2012", "3"}, std::tuple{"2013", "1 jan 2013", "1"},
                                               std::tuple{"2011", "1 jan 2011", "1"}}) {
        SCOPED_TRACE(jaar);
        s.HuidigBoekjaar = QLatin1String(jaar);
        open();
        EXPECT_EQ(tekst(4), QLatin1String(datum));
        kiesDagboek(QStringLiteral("Bank"));
        EXPECT_EQ(tekst(3), QLatin1String(periode));
        QLineEdit* e = f->Usertext[4];
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        f->Usertext[5]->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(tekst(4), QLatin1String(datum));
        EXPECT_EQ(tekst(3), QLatin1String(periode));
        klik(f->cmdClose);
        f.reset();
    }
}

TEST_F(TelebankScherm, OnlyTheRabobankFormatShowsTheDateRange)
{
    vul(3);
    for (int telebank : {0, 1, 2, 3, 4}) {
        s.database().execute(QStringLiteral("UPDATE UserGegevens SET Telebank = %1").arg(telebank));
        open();
        EXPECT_EQ(f->lblBeginDatum->isVisible(), telebank == 3) << telebank;
        EXPECT_EQ(f->lblEindDatum->isVisible(), telebank == 3) << telebank;
        EXPECT_EQ(f->Usertext[13]->isVisible(), telebank == 3) << telebank;
        f.reset();
    }
}

TEST_F(TelebankScherm, AnEmptyChartLocksTheJournalListAndTheFields)
{
    vul();
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    open();
    EXPECT_FALSE(f->Usercombo0->isEnabled());
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(f->Usertext[std::size_t(i)]->isEnabled()) << i;
    EXPECT_TRUE(f->cmdClose->isEnabled());
}

TEST_F(TelebankScherm, ChoosingTheBankJournalShowsItsFieldsAndOpensTheFileButton)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    EXPECT_EQ(tekst(1), QStringLiteral("12.34.56.789"));
    EXPECT_EQ(tekst(2), QStringLiteral("Bank"));
    EXPECT_EQ(tekst(3), QStringLiteral("3"));
    EXPECT_EQ(tekst(5), QStringLiteral("000042"));
    EXPECT_EQ(tekst(6), QStringLiteral("-500,00"));
    EXPECT_EQ(f->beginSaldo(), euro(-500));
    EXPECT_EQ(f->dagboekKode(), 5);
    EXPECT_TRUE(f->cmdInlezen->isEnabled());

    // A journal without a bank account: "n/a", and no file can be read.
    kiesDagboek(QStringLiteral("Memoriaal"));
    EXPECT_EQ(tekst(1), QStringLiteral("n/a"));
    EXPECT_EQ(tekst(6), QStringLiteral("0,00"));
    EXPECT_FALSE(f->cmdInlezen->isEnabled());
}

TEST_F(TelebankScherm, TheJournalFieldsFollowTheJournalsOwnData)
{
    vul(4, [](Administratie& a) {
        a.dagboek(6, QStringLiteral("Zonder controle"),
                  {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("999999"),
                   .bankrekening = QStringLiteral("1234567")})
            .dagboek(7, QStringLiteral("Zonder rekening"),
                     {.reknr = QStringLiteral("4444"), .boekstukNr = QStringLiteral("7"),
                      .bankrekening = QStringLiteral("1234567890"), .saldoControle = true})
            .dagboek(8, QStringLiteral("Bank"), {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("9"),
                                                 .periode = QStringLiteral("4"), .bankrekening = QStringLiteral("555555555")});
    });
    open();
    kiesDagboek(QStringLiteral("Zonder controle"));
    EXPECT_EQ(tekst(6), QStringLiteral("0,00"));
    EXPECT_EQ(tekst(5), QString()); // 1000000 does not fit six places
    EXPECT_EQ(tekst(3), QStringLiteral("3")); // no period of its own: the booking date's
    EXPECT_EQ(tekst(1), QStringLiteral("1234567"));
    // The account is not in the chart: the opening balance keeps its text.
    kiesDagboek(QStringLiteral("Bank"));
    EXPECT_EQ(tekst(6), QStringLiteral("-500,00"));
    kiesDagboek(QStringLiteral("Zonder rekening"));
    EXPECT_EQ(tekst(6), QStringLiteral("-500,00"));
    EXPECT_EQ(f->beginSaldo(), euro(-500));
    EXPECT_EQ(tekst(1), QStringLiteral("1234.567.890"));
    EXPECT_TRUE(f->cmdInlezen->isEnabled());
    // Of two journals described "Bank" the second chosen shows its own fields and code.
    f->Usercombo0->setCurrentIndex(f->Usercombo0->count() - 1);
    QApplication::processEvents();
    EXPECT_EQ(f->dagboekKode(), 8);
    EXPECT_EQ(tekst(1), QStringLiteral("55.55.55.555"));
    EXPECT_EQ(tekst(5), QStringLiteral("000010"));
    EXPECT_EQ(tekst(3), QStringLiteral("3")); // the booking date's period, not the journal's 4
}

TEST_F(TelebankScherm, ChoosingAJournalWithLinesLoadedDiscardsTheStatement)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Memoriaal"));
    EXPECT_EQ(tekst(4), QStringLiteral("15 mrt 2012")); // an empty list keeps the date
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"", "20,00", "B"}})));
    ASSERT_EQ(f->lijst().aantal(), 1);
    kiesDagboek(QStringLiteral("Memoriaal"));
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(tekst(4), QString());
    EXPECT_EQ(tekst(5), QString());
    EXPECT_EQ(tekst(0), QString());
    EXPECT_EQ(tekst(2), QStringLiteral("Memoriaal"));
    EXPECT_FALSE(f->cmdKoppel->isEnabled());
    EXPECT_FALSE(f->cmdPrint->isEnabled());
}

TEST_F(TelebankScherm, TheBookingDateIsEditedAsDigitsAndMustBeAWholeDate)
{
    vul();
    open();
    QLineEdit* datum = f->Usertext[4];
    f->Usertext[3]->setFocus();
    QTest::keyClick(f->Usertext[3], Qt::Key_Tab);
    EXPECT_EVENTUALLY(datum->hasFocus());
    EXPECT_EQ(datum->text(), QStringLiteral("15032012"));
    EXPECT_EQ(datum->selectedText(), QStringLiteral("15032012"));
    datum->clear();
    QTest::keyClicks(datum, QStringLiteral("05012012"));
    f->Usertext[5]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(datum->text(), QStringLiteral("5 jan 2012"));
    // By mouse nothing is selected.
    QTest::mouseClick(datum, Qt::LeftButton);
    EXPECT_EVENTUALLY(datum->hasFocus());
    EXPECT_EQ(datum->text(), QStringLiteral("05012012"));
    EXPECT_EQ(datum->selectedText(), QString());

    for (const char* fout : {"2012", "31022012"}) {
        datum->setFocus();
        QApplication::processEvents();
        datum->clear();
        QTest::keyClicks(datum, QString::fromUtf8(fout));
        EXPECT_EQ(datum->text(), QString::fromUtf8(fout));
        t.ui.expectMessage(OnjuisteDatumTekst);
        f->Usertext[5]->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(t.ui.allShown()) << fout;
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbExclamation);
        EXPECT_EQ(datum->text(), QString()) << fout;
        EXPECT_EVENTUALLY(datum->hasFocus());
    }
    // An empty field passes.
    f->Usertext[5]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(datum->text(), QString());
    EXPECT_TRUE(f->Usertext[5]->hasFocus());
}

// The one date rule: the dashes of "10-06-2012" are dropped as typed. The date's period goes
// into "Boekingsperiode:" until a period is typed there; a date of another year proposes none.
TEST_F(TelebankScherm, ADateWithDashesIsTakenAndProposesItsPeriodUntilOneIsTyped)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    EXPECT_EQ(tekst(3), QStringLiteral("3"));
    QLineEdit* datum = f->Usertext[4];
    QLineEdit* periode = f->Usertext[3];
    auto typDatum = [&](const char* d) {
        datum->setFocus();
        QApplication::processEvents();
        datum->selectAll();
        QTest::keyClicks(datum, QString::fromUtf8(d));
        f->Usertext[5]->setFocus();
        QApplication::processEvents();
    };
    typDatum("10-06-2012");
    EXPECT_EQ(datum->text(), QStringLiteral("10 jun 2012"));
    EXPECT_EQ(tekst(3), QStringLiteral("6"));
    typDatum("31/08/2012");
    EXPECT_EQ(datum->text(), QStringLiteral("31 aug 2012"));
    EXPECT_EQ(tekst(3), QStringLiteral("8"));
    typDatum("05012011");
    EXPECT_EQ(tekst(3), QStringLiteral("8")) << "a date of another year proposes no period";

    periode->setFocus();
    QApplication::processEvents();
    periode->selectAll();
    QTest::keyClicks(periode, QStringLiteral("13"));
    typDatum("15-09-2012");
    EXPECT_EQ(datum->text(), QStringLiteral("15 sep 2012"));
    EXPECT_EQ(tekst(3), QStringLiteral("13")) << "a typed period stays";
    // A journal chosen again writes its own period, which the next date replaces.
    kiesDagboek(QStringLiteral("Memoriaal"));
    kiesDagboek(QStringLiteral("Bank"));
    typDatum("01-11-2012");
    EXPECT_EQ(tekst(3), QStringLiteral("11"));
}

TEST_F(TelebankScherm, TheRabobankRangeTakesAYearAlone)
{
    vul(3);
    open();
    QLineEdit* begin = f->Usertext[13];
    begin->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(begin, QStringLiteral("01-03-2010"));
    EXPECT_EQ(begin->text(), QStringLiteral("01032010")); // the date filter takes digits
    f->Usertext[14]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(begin->text(), QStringLiteral("1 mrt 2010"));
    QTest::keyClicks(f->Usertext[14], QStringLiteral("2010"));
    f->Usertext[3]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->Usertext[14]->text(), QStringLiteral("2010"));
}

TEST_F(TelebankScherm, ReadingAStatementListsItsLinesAndCountsThem)
{
    vul();
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET TelebankPad = '%1'").arg(t.root() + QStringLiteral("giro")));
    QDir(t.root()).mkdir(QStringLiteral("giro"));
    open();
    kiesDagboek(QStringLiteral("Bank"));
    const QString pad = bestand(giro({{"987654321", "50,00", "B"}, {"", "20,00", "A"}, {"1234567", "7,00", "B"}}));
    leesIn(pad);
    ASSERT_EQ(t.ui.askedFiles().size(), 1u);
    EXPECT_EQ(t.ui.askedFiles()[0].caption, QStringLiteral("Openen telebankier-transacties..."));
    EXPECT_EQ(t.ui.askedFiles()[0].filter, QStringLiteral("Telebankmutaties (*)"));
    EXPECT_EQ(t.ui.askedFiles()[0].dir, t.root() + QStringLiteral("giro/"));
    EXPECT_EQ(tekst(0), pad);
    EXPECT_EQ(kolom(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(kolom(3), (QStringList{"50,00", "20,00", "7,00"}));
    EXPECT_EQ(kolom(4), (QStringList{"C", "D", "C"}));
    EXPECT_EQ(kolom(1), (QStringList{"???", "???", "???"}));
    EXPECT_EQ(tekst(9), QStringLiteral("3"));
    EXPECT_EQ(tekst(10), QStringLiteral("57,00"));
    EXPECT_EQ(tekst(11), QStringLiteral("20,00"));
    EXPECT_EQ(tekst(12), QStringLiteral("37,00"));
    EXPECT_EQ(f->mutatieBedrag(), euro(37));
    EXPECT_TRUE(f->cmdKoppel->isEnabled());
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->pictFakeForm->isVisible());
    EXPECT_FALSE(f->bezigVlag());

    // Reading again replaces the list; without the folder the root folder is offered.
    QDir(t.root()).rmdir(QStringLiteral("giro"));
    leesIn(pad);
    EXPECT_EQ(f->lijst().aantal(), 3);
    EXPECT_EQ(t.ui.lastAskedFile().dir, t.root());
}

TEST_F(TelebankScherm, ACancelledChoiceChangesNothing)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"", "20,00", "B"}})));
    leesIn(QString());
    EXPECT_EQ(f->lijst().aantal(), 1);
    EXPECT_EQ(tekst(9), QStringLiteral("1"));
}

TEST_F(TelebankScherm, AFileWithoutLinesOfTheJournalEndsWithTheNoDataMessage)
{
    vul(0);
    open();
    kiesDagboek(QStringLiteral("Bank"));
    t.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden om in te lezen.\r\n"
                                      "Controleer of u het juiste dagboek, de juiste koppeling en het juiste bestand"
                                      " gekozen heeft.\r\n\r\nHuidige koppeling: ABN-AMRO"));
    leesIn(bestand(giro({{"", "20,00", "B"}})));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
    EXPECT_FALSE(f->cmdKoppel->isEnabled());
}

TEST_F(TelebankScherm, AWrongLineLeavesTheListEmptyAndNamesIt)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"", "20,00", "B"}})));
    t.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\nregel 2: het bedrag \"1.000,00\" is onjuist."));
    leesIn(bestand(giro({{"", "20,00", "B"}, {"", "1.000,00", "B"}})));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().title, FoutmeldingTitel);
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbCritical);
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(tekst(9), QStringLiteral("0"));
    EXPECT_EQ(tekst(10), QStringLiteral("0,00"));
    EXPECT_FALSE(f->bezigVlag());

    t.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: "));
    t.ui.expectMessage(GeenGeldigBestandMelding);
    leesIn(t.root() + QStringLiteral("bestaat-niet.txt"));
    ASSERT_TRUE(t.ui.allShown());
}

TEST_F(TelebankScherm, AnMt940FileOfAnotherAccountIsRefusedAndTheJournalChosenAgain)
{
    vul(1);
    open();
    kiesDagboek(QStringLiteral("Bank"));
    t.ui.expectMessage(OnjuisteRekeningMelding());
    leesIn(bestand(Bestand(Mt940Afschrift(QStringLiteral("0555555555"), QStringLiteral("1"),
                                          {QStringLiteral(":61:120305C20,00NTRF")}))));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().title, OnjuisteRekeningTitel);
    for (int i : {1, 2, 3, 4, 5})
        EXPECT_EQ(tekst(i), QString()) << i;
    EXPECT_EQ(f->Usercombo0->currentIndex(), -1);
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_FALSE(f->ladenVlag());
    EXPECT_FALSE(f->bezigVlag());
}

TEST_F(TelebankScherm, TheRabobankDatesFilterAndShowTheRangeTaken)
{
    vul(3);
    open();
    kiesDagboek(QStringLiteral("Bank"));
    const QString eigen = QStringLiteral("0123456789");
    f->Usertext[13]->setText(QStringLiteral("1 mrt 2010"));
    f->Usertext[14]->setText(QStringLiteral("31 mrt 2010"));
    t.ui.expectMessage(QStringLiteral("boekdatum buiten het boekjaar 2012")); // the file is of 2010
    leesIn(bestand(Bestand({RaboCsv(eigen, "20100228", "C", "1.00"), RaboCsv(eigen, "20100301", "C", "2.00", "", "N", "20100302"),
                            RaboCsv(eigen, "20100331", "D", "3.00"), RaboCsv(eigen, "20100401", "C", "4.00")})));
    EXPECT_EQ(kolom(0), (QStringList{"0001", "0002"}));
    EXPECT_EQ(f->lijst().rij(1).tag, QStringLiteral("3")); // the file's line number
    EXPECT_EQ(tekst(13), QStringLiteral("2 mrt 2010"));
    EXPECT_EQ(tekst(14), QStringLiteral("31 mrt 2010"));

    // One field alone filters nothing.
    const QByteArray vier = Bestand({RaboCsv(eigen, "20100228", "C", "1.00"), RaboCsv(eigen, "20100301", "C", "2.00"),
                                     RaboCsv(eigen, "20100331", "D", "3.00"), RaboCsv(eigen, "20100401", "C", "4.00")});
    f->Usertext[13]->setText(QStringLiteral("1 mrt 2010"));
    f->Usertext[14]->clear();
    t.ui.expectMessage(QStringLiteral("boekdatum buiten het boekjaar 2012"));
    leesIn(bestand(vier));
    EXPECT_EQ(f->lijst().aantal(), 4);
    f->Usertext[13]->clear();
    f->Usertext[14]->setText(QStringLiteral("31 mrt 2010"));
    t.ui.expectMessage(QStringLiteral("boekdatum buiten het boekjaar 2012"));
    leesIn(bestand(vier));
    EXPECT_EQ(f->lijst().aantal(), 4);
}

TEST_F(TelebankScherm, TheBalancePanelShowsAbsoluteAmountsWithDebitOrCredit)
{
    vul(4, [](Administratie& a) {
        a.rekening(QStringLiteral("1200"), QStringLiteral("Giro"), {.beginC = euro(100)})
            .dagboek(6, QStringLiteral("Giro"), {.reknr = QStringLiteral("1200"), .bankrekening = QStringLiteral("123456789"),
                                                 .saldoControle = true});
    });
    open();
    kiesDagboek(QStringLiteral("Giro"));
    EXPECT_EQ(tekst(6), QStringLiteral("-100,00"));
    leesIn(bestand(giro({{"", "50,00", "B"}, {"", "20,00", "A"}, {"", "7,00", "X"}})));
    // "X" is no "B": the Giro format reads it as money out.
    EXPECT_EQ(tekst(10), QStringLiteral("50,00"));
    EXPECT_EQ(tekst(11), QStringLiteral("27,00"));
    // The sides in the statement's own words, as its print and its totals say them: money in
    // and a balance in the bank "cr", an overdrawn balance "dt".
    leesIn(bestand(giro({{"", "50,00", "B"}, {"", "20,00", "A"}})));
    EXPECT_EQ(tekst(6), QStringLiteral("100,00"));
    EXPECT_EQ(f->DClbl1->text(), QStringLiteral("dt"));
    EXPECT_EQ(tekst(7), QStringLiteral("30,00"));
    EXPECT_EQ(f->DClbl2->text(), QStringLiteral("cr"));
    EXPECT_EQ(tekst(8), QStringLiteral("70,00"));
    EXPECT_EQ(f->DClbl3->text(), QStringLiteral("dt"));
    EXPECT_EQ(tekst(12), QStringLiteral("30,00"));
    // After a delete the new balance comes from -100,00 again.
    klikLijstRij(f->lvwTelebank, 0);
    t.ui.expectMessage(VerwijderVraag, ui::vbYes);
    klik(f->cmdDelete);
    EXPECT_EQ(tekst(8), QStringLiteral("120,00"));
    EXPECT_EQ(f->DClbl3->text(), QStringLiteral("dt"));
    EXPECT_EQ(tekst(12), QStringLiteral("-20,00"));
    EXPECT_EQ(f->nieuwSaldo(), euro(-120));

    leesIn(bestand(giro({{"", "20,00", "B"}, {"", "50,00", "A"}})));
    EXPECT_EQ(tekst(12), QStringLiteral("-30,00"));
    EXPECT_EQ(tekst(7), QStringLiteral("30,00"));
    EXPECT_EQ(f->DClbl2->text(), QStringLiteral("dt"));
}

TEST_F(TelebankScherm, DeletingAsksAndTheLastLineLeavesZeroEverywhere)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"", "20,00", "B"}})));
    klikLijstRij(f->lvwTelebank, 0);
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->cmdDetails->isEnabled());
    t.ui.expectMessage(VerwijderVraag, ui::vbNo);
    klik(f->cmdDelete);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(f->lijst().aantal(), 1);
    EXPECT_EVENTUALLY(f->lvwTelebank->hasFocus());

    t.ui.expectMessage(VerwijderVraag, ui::vbYes);
    klik(f->cmdDelete);
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(tekst(9), QStringLiteral("0"));
    for (int i : {7, 10, 11, 12})
        EXPECT_EQ(tekst(i), QStringLiteral("0,00")) << i;
    EXPECT_EQ(tekst(8), QStringLiteral("500,00")); // the begin balance
    EXPECT_FALSE(f->cmdDetails->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
}

TEST_F(TelebankScherm, TheDetailOpensOnlyAfterTheMatchingWithTheLinesPosition)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"", "20,00", "B"}, {"987654321", "50,00", "B"}})));
    klikLijstRij(f->lvwTelebank, 1);
    t.ui.expectMessage(EerstKoppelenMelding);
    klik(f->cmdDetails);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
    EXPECT_TRUE(details.isEmpty());
    // The menu entry refuses and leaves "Specificatie" disabled.
    t.ui.expectMessage(SpecificatieNaKoppelingMelding);
    f->mnuDetail->trigger();
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbCritical);
    EXPECT_FALSE(f->cmdDetails->isEnabled());

    klik(f->cmdKoppel);
    EXPECT_FALSE(f->cmdKoppel->isEnabled());
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    EXPECT_TRUE(f->gekoppeld());
    klikLijstRij(f->lvwTelebank, 1);
    klik(f->cmdDetails);
    EXPECT_EQ(details, QStringList{"2|telebank"});
    dubbelklikLijstRij(f->lvwTelebank, 0);
    EXPECT_EQ(details.size(), 2);
    EXPECT_EQ(details.back(), QStringLiteral("1|telebank"));
    QTest::keyClick(f->lvwTelebank, Qt::Key_Return);
    EXPECT_EQ(details.size(), 3);
    f->mnuDetail->trigger();
    EXPECT_EQ(details.size(), 4);
    EXPECT_FALSE(f->cmdDetails->isEnabled());
    // Without a detail dialog registered the opener table says it is not there yet.
    s.openers.remove(QStringLiteral("frmTelebankDetail"));
    klikLijstRij(f->lvwTelebank, 0);
    t.ui.expectMessage(shell::NietBeschikbaarTekst());
    klik(f->cmdDetails);
    ASSERT_TRUE(t.ui.allShown());
}

// ING and Rabobank number a statement 0 (":28C:00000"): its lines open and go like any other.
TEST_F(TelebankScherm, EveryLineOpensAndGoesWhateverItsStatementNumber)
{
    vul(1);
    open();
    kiesDagboek(QStringLiteral("Bank"));
    t.ui.expectMessage(QStringLiteral("boekdatum buiten het boekjaar 2012")); // the file is of 2010
    t.ui.expectMessage(QStringLiteral("Het eindsaldo van het afschrift"));
    leesIn(bestand(Mt940(Mt940Afschrift(QStringLiteral("0123456789"), QStringLiteral("00000"),
                                        {QStringLiteral(":61:100104C20,00NTRFNONREF"), QStringLiteral(":86:Gift"),
                                         QStringLiteral(":61:100104C30,00NTRFNONREF"), QStringLiteral(":86:Collecte")}))));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(kolom(0), (QStringList{"00000", "00000"}));
    klikLijstRij(f->lvwTelebank, 0);
    EXPECT_TRUE(f->cmdDetails->isEnabled());
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    // The right button shows the menu with its entry enabled.
    const QRect r = f->lvwTelebank->visualRect(f->lijst().index(0, 0));
    QTest::mouseClick(f->lvwTelebank->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(f->mnuDetail->isEnabled());
    klik(f->cmdKoppel);
    dubbelklikLijstRij(f->lvwTelebank, 1);
    EXPECT_EQ(details, QStringList{"2|telebank"});
    // Delete removes it at once, without the question.
    klikLijstRij(f->lvwTelebank, 0);
    QTest::keyClick(f->lvwTelebank, Qt::Key_Delete);
    EXPECT_EQ(kolom(3), QStringList{"30,00"});
    EXPECT_EQ(tekst(9), QStringLiteral("1"));
    EXPECT_EQ(f->sessie().aantal(), 1);
    EXPECT_TRUE(rijGeselecteerd(f->lvwTelebank));
    QTest::keyClick(f->lvwTelebank, Qt::Key_Delete);
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(tekst(9), QStringLiteral("0"));
    EXPECT_FALSE(f->cmdDelete->isEnabled());
}

TEST_F(TelebankScherm, EveryHeadClickFlipsTheOrderAndAmountsSortByValue)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"", "100,00", "B"}, {"", "20,00", "B"}, {"", "3,00", "B"}})));
    klikLijstKop(f->lvwTelebank, Kol::Bedrag);
    EXPECT_EQ(kolom(3), (QStringList{"3,00", "20,00", "100,00"}));
    klikLijstKop(f->lvwTelebank, Kol::Bedrag);
    EXPECT_EQ(kolom(3), (QStringList{"100,00", "20,00", "3,00"}));
    klikLijstKop(f->lvwTelebank, Kol::Nr);
    EXPECT_EQ(kolom(0), (QStringList{"1", "2", "3"}));
    klikLijstKop(f->lvwTelebank, Kol::Omschrijving1);
    EXPECT_EQ(kolom(0), (QStringList{"1", "2", "3"})); // descending; equal texts keep their order
    // The detail's position is the row as shown.
    klik(f->cmdKoppel);
    klikLijstRij(f->lvwTelebank, 0);
    klik(f->cmdDetails);
    EXPECT_EQ(details, QStringList{"1|telebank"});
    // The session follows the list's order: its first line is the one shown first.
    EXPECT_EQ(f->sessie().regels().front().bedrag, euro(100));
}

// The label in the grid row of a field.
QString LabelVoor(QWidget* venster, QWidget* veld)
{
    for (QGridLayout* g : venster->findChildren<QGridLayout*>()) {
        const int i = g->indexOf(veld);
        if (i < 0)
            continue;
        int rij = 0, kolom = 0, rijen = 0, kolommen = 0;
        g->getItemPosition(i, &rij, &kolom, &rijen, &kolommen);
        if (auto* l = qobject_cast<QLabel*>(g->itemAtPosition(rij, kolom - 1)->widget()))
            return l->text();
    }
    return {};
}

TEST_F(TelebankScherm, MoneyReceivedIsCalledCreditAndAStatementNumberShowsWhole)
{
    vul(1);
    open();
    kiesDagboek(QStringLiteral("Bank"));
    // The file's own balances fit neither its lines nor the journal: said, and read all the same.
    t.ui.expectMessage(QStringLiteral("boekdatum buiten het boekjaar 2012")); // the file is of 2010
    t.ui.expectMessage(QStringLiteral("Het eindsaldo van het afschrift (1.020,00) is niet het beginsaldo (1.000,00) met "
                                      "de ingelezen regels (70,00).\r\n\r\nHet beginsaldo van het afschrift (1.000,00) "
                                      "sluit niet aan op het saldo van het dagboek (-500,00)."));
    leesIn(bestand(Bestand(Mt940Afschrift(QStringLiteral("0123456789"), QStringLiteral("00001/001"),
                                          {":61:100104C100,00NTRF", ":61:100104D30,00NTRF"}))));
    ASSERT_EQ(f->lijst().aantal(), 2);
    // As the lines' d/c and the print call it: money received is credit.
    EXPECT_EQ(tekst(10), QStringLiteral("100,00"));
    EXPECT_EQ(LabelVoor(f.get(), f->Usertext[10]), QStringLiteral("Mut. credit:"));
    EXPECT_EQ(tekst(11), QStringLiteral("30,00"));
    EXPECT_EQ(LabelVoor(f.get(), f->Usertext[11]), QStringLiteral("Mut. debet:"));
    // The "nr." column is as wide as the statement number.
    EXPECT_EQ(kolom(Kol::Nr), (QStringList{"00001/001", "00001/001"}));
    EXPECT_GE(f->lvwTelebank->columnWidth(Kol::Nr), f->lvwTelebank->fontMetrics().horizontalAdvance(QStringLiteral("00001/001")));
}

TEST_F(TelebankScherm, TheMatchingMarksTheLinesAndEndsHalfWayOnItsBar)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"987654321", "50,00", "B"}, {"", "20,00", "A"}, {"1234567", "7,00", "B"}})));
    std::vector<int> waarden;
    QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, f.get(), [&](int w) { waarden.push_back(w); });
    klik(f->cmdKoppel);
    EXPECT_EQ(kolom(1), (QStringList{"ja", "nee", "nee"}));
    EXPECT_EQ(kolom(2), (QStringList{"1300", "1999", "1999"}));
    EXPECT_EQ(kolom(8), (QStringList{"100", "-", "nee"}));
    EXPECT_EQ(kolom(9), (QStringList{"F1", "-", "nee"}));
    EXPECT_TRUE(f->lijst().aangevinkt(0));
    EXPECT_TRUE(f->lijst().rij(2).vet);
    EXPECT_EQ(f->lijst().rij(2).kleur, common::Kleuren::Rood);
    EXPECT_EQ(f->lijst().rij(0).tag, QStringLiteral("0"));
    EXPECT_EQ(waarden.back(), 100);
    EXPECT_EQ(f->ProgressBar->maximum(), 100);
    EXPECT_FALSE(f->pictFakeForm->isVisible());
    EXPECT_FALSE(f->bezigVlag());
    // The totals stay.
    EXPECT_EQ(tekst(12), QStringLiteral("37,00"));
}

TEST_F(TelebankScherm, APaidInvoiceAsksAndNoDiscardsTheStatement)
{
    vul(4, [](Administratie& a) {
        a.openstaandePost(QStringLiteral("200"), {.faktuurnr = QStringLiteral("2004"), .datum = QStringLiteral("20120201"),
                                                  .bedrag = euro(30), .betaald = euro(30)});
    });
    open();
    kiesDagboek(QStringLiteral("Bank"));
    // The description names invoice 2004.
    const QString pad = bestand(Bestand({GiroRegel(QStringLiteral("123456789"), QStringLiteral("20120305"), QString(),
                                                   QStringLiteral("Factuur 2004"), QStringLiteral("30,00"),
                                                   QStringLiteral("B"))}));
    const QString vraag = QStringLiteral("Er is reeds een betaalde factuur aangetroffen!\r\n\r\n"
                                         "Factuur 2004 van relatie 200: al betaald\r\n\r\n"
                                         "Weet u zeker dat u deze sessie van telebankieren wilt verwerken?");
    leesIn(pad);
    t.ui.expectMessage(vraag, ui::vbYes);
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_EQ(kolom(1), QStringList{"XXX"});
    EXPECT_TRUE(f->cmdExecute->isEnabled());

    leesIn(pad);
    f->Usertext[4]->setText(QStringLiteral("1 jan 2012"));
    t.ui.expectMessage(vraag, ui::vbNo);
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(tekst(4), QStringLiteral("15 mrt 2012"));
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdKoppel->isEnabled());
    EXPECT_EQ(tekst(2), QStringLiteral("Bank"));
}

TEST_F(TelebankScherm, ClosingDuringAReadDoesNothing)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    // The person tries to close while the read reports its progress.
    bool bezig = false;
    QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, f.get(), [&](int w) {
        if (w != 100)
            return;
        bezig = f->bezigVlag();
        f->close();
        f->reject();
        f->cmdClose->click();
    });
    leesIn(bestand(giro({{"", "20,00", "B"}})));
    EXPECT_TRUE(bezig);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->lijst().aantal(), 1);
}

TEST_F(TelebankScherm, WhileBusyTheListsKeysAndMenuDoNothing)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"", "20,00", "B"}, {"", "30,00", "B"}})));
    klikLijstRij(f->lvwTelebank, 0);
    // The matching is under way when the person presses Delete and Enter and picks the menu.
    bool bezig = false;
    QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, f.get(), [&](int w) {
        if (w == 0 || !f->bezigVlag())
            return;
        bezig = true;
        QTest::keyClick(f->lvwTelebank, Qt::Key_Delete);
        QTest::keyClick(f->lvwTelebank, Qt::Key_Return);
        f->mnuDetail->trigger();
        f->cmdDelete->click();
    });
    klik(f->cmdKoppel);
    EXPECT_TRUE(bezig);
    EXPECT_EQ(f->lijst().aantal(), 2);
    EXPECT_TRUE(details.isEmpty());
    EXPECT_TRUE(f->gekoppeld());
}

TEST_F(TelebankScherm, ReadingMatchingAndPrintingWriteNothing)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    db::Database& d = s.database();
    const QString voor = dumpDatabase(d);
    int schrijfacties = 0;
    d.setWriteHook([&](const QString&) { ++schrijfacties; });
    leesIn(bestand(giro({{"987654321", "50,00", "B"}, {"", "20,00", "A"}})));
    ASSERT_EQ(f->lijst().aantal(), 2);
    klik(f->cmdKoppel);
    ASSERT_TRUE(f->gekoppeld());
    // The print dialog is offered and nothing is written.
    bool dialoog = false;
    printing::printService(s).toonAfdrukbeheer = [&](printing::frmPrintManager&) { dialoog = true; };
    klik(f->cmdPrint);
    EXPECT_TRUE(dialoog);
    t.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\nregel 1: het bedrag \"x\" is onjuist."));
    leesIn(bestand(giro({{"", "x", "B"}})));
    ASSERT_TRUE(t.ui.allShown());
    d.setWriteHook({});
    EXPECT_EQ(schrijfacties, 0);
    EXPECT_EQ(dumpDatabase(d), voor);
}

// Today is 19 December 2012 and the journal's own period is 1: the date offered is today's,
// and the period shown beside it is December's, so that accepting both posts in period 12.
TEST_F(TelebankScherm, ADecemberDateOfferedProposesPeriodTwelveOverTheJournalsOne)
{
    vul();
    s.database().execute(QStringLiteral("UPDATE Dagboek SET Periodenummer = '1' WHERE DagboekKode = 5"));
    t.klok.zet(QDateTime(QDate(2012, 12, 19), QTime(10, 0)));
    open();
    EXPECT_EQ(tekst(4), QStringLiteral("19 dec 2012"));
    kiesDagboek(QStringLiteral("Bank"));
    EXPECT_EQ(tekst(4), QStringLiteral("19 dec 2012"));
    EXPECT_EQ(tekst(3), QStringLiteral("12"));
}

// A folder or a file beyond the statement limit is refused as such: the reason and the path with
// a warning under the program's own title, as every window words it, never as an unexpected
// fault under "Foutmelding".
TEST_F(TelebankScherm, AFolderOrAFileTooLargeIsRefusedNotReportedAsAFault)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    QDir(t.root()).mkdir(QStringLiteral("map"));
    QFile groot(t.root() + QStringLiteral("groot.txt"));
    ASSERT_TRUE(groot.open(QIODevice::WriteOnly));
    ASSERT_TRUE(groot.resize(MaxTelebankbestand + 1)); // sparse: no disk space is used
    groot.close();
    for (const auto& [pad, reden] : {std::pair{t.root() + QStringLiteral("map"), GeenGewoonBestandMelding},
                                     std::pair{t.root() + QStringLiteral("groot.txt"), TeGrootBestandMelding}}) {
        SCOPED_TRACE(pad.toStdString());
        const std::size_t voor = t.ui.shown().size();
        t.ui.expectMessage(reden);
        leesIn(pad);
        ASSERT_TRUE(t.ui.allShown());
        ASSERT_EQ(t.ui.shown().size(), voor + 1);
        EXPECT_EQ(t.ui.lastShown().text, reden + QStringLiteral("\r\n\r\n") + pad);
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbExclamation);
        EXPECT_NE(t.ui.lastShown().title, FoutmeldingTitel);
        EXPECT_EQ(f->lijst().aantal(), 0);
        EXPECT_FALSE(f->cmdKoppel->isEnabled());
    }
}

// A statement read and matched but not posted is lost on closing: "Sluiten" and the window's
// own close ask first, No keeps the window with its lines, Yes closes. Read but not matched, or
// matched and posted, the window closes without a question.
TEST_F(TelebankScherm, ClosingAMatchedStatementNotPostedAsksFirst)
{
    vul();
    auto leesEnKoppel = [&] {
        open();
        kiesDagboek(QStringLiteral("Bank"));
        leesIn(bestand(giro({{"987654321", "50,00", "B"}, {"", "20,00", "A"}})));
        ASSERT_EQ(f->lijst().aantal(), 2);
        klik(f->cmdKoppel);
        ASSERT_TRUE(f->gekoppeld());
    };
    leesEnKoppel();
    t.ui.expectMessage(NietGeboektVraag(), ui::vbNo);
    klik(f->cmdClose);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->lijst().aantal(), 2);
    t.ui.expectMessage(NietGeboektVraag(), ui::vbNo);
    f->close();
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_TRUE(f->isVisible());
    t.ui.expectMessage(NietGeboektVraag(), ui::vbYes);
    klik(f->cmdClose);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
    f.reset();

    // Read only.
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"987654321", "50,00", "B"}})));
    const std::size_t gelezen = t.ui.shown().size();
    klik(f->cmdClose);
    EXPECT_EQ(t.ui.shown().size(), gelezen);
    EXPECT_FALSE(f->isVisible());
    f.reset();

    // Matched and posted.
    leesEnKoppel();
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    const std::size_t geboekt = t.ui.shown().size();
    klik(f->cmdClose);
    EXPECT_EQ(t.ui.shown().size(), geboekt);
    EXPECT_FALSE(f->isVisible());
}

// Three payments of 50,00 from the IBAN of relation 100, each quoting invoice F1 of 50,00: the
// first settles it, the others go to the suspense account with the invoice named ("XXX") and the
// window says so; the posting pays the invoice once.
TEST_F(TelebankScherm, AnInvoiceIsSettledByOneLineAndTheWindowNamesTheOthers)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"987654321", "50,00", "B"}, {"987654321", "50,00", "B"}, {"987654321", "50,00", "B"}})));
    ASSERT_EQ(f->lijst().aantal(), 3);
    t.ui.expectMessage(AlInAfschriftBetaaldMelding({{2, 1, QStringLiteral("F1"), QStringLiteral("100")},
                                                    {3, 1, QStringLiteral("F1"), QStringLiteral("100")}}));
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().text,
              QStringLiteral("Regel 2 betaalt factuur F1 van relatie 100, die regel 1 van dit afschrift al betaalt; regel 2 "
                             "staat op de uitzoekrekening.\r\nRegel 3 betaalt factuur F1 van relatie 100, die regel 1 van dit "
                             "afschrift al betaalt; regel 3 staat op de uitzoekrekening."));
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"ja", "XXX", "XXX"}));
    EXPECT_EQ(kolom(Kol::Grbrek), (QStringList{"1300", "1999", "1999"}));
    EXPECT_EQ(kolom(Kol::Relatienr), (QStringList{"100", "100", "100"}));
    EXPECT_EQ(kolom(Kol::Factuurnr), (QStringList{"F1", "F1", "F1"}));
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = 'F1'")), QStringLiteral("50"));
}

// A creditor's statement of four entries (camt/oca/test-camt053.xml): 754,25 collected on its
// invoice 435005714488 of 754,25 (the invoice number in the end-to-end id), and a batch of
// 564,05 and 100,00 from the same account. With the list sorted on "bedrag" the two smaller
// lines come first, yet the invoice takes the 754,25 line of the file's own order: it is paid
// 754,25, never more, and the other two wait on the suspense account with the relation and the
// invoice named, in the window after "Koppelen" and in the posting's message.
TEST_F(TelebankScherm, LinesOfOneInvoiceSettleItInTheFilesOrderWhateverTheListShows)
{
    TV_BUITEN_FIXTURES(map, QStringLiteral("bank/statements"));
    vul(1, [](Administratie& a) {
        a.relatie(QStringLiteral("00000201"), QStringLiteral("Insurance Company"),
                  {.soort = 1, .saldo = euro(754.25), .bankNr = QStringLiteral("NL46ABNA0499998748")})
            .openstaandePost(QStringLiteral("00000201"), {.soort = 1, .faktuurnr = QStringLiteral("435005714488"),
                                                          .datum = QStringLiteral("20131215"), .bedrag = euro(754.25)});
    });
    s.database().execute(
        QStringLiteral("UPDATE Dagboek SET Bankrekening = 'NL77ABNA0574908765', SaldoControle = 0 WHERE DagboekKode = 5"));
    t.ui.allowAnything();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(map + QStringLiteral("/camt/oca/test-camt053.xml"));
    ASSERT_EQ(f->lijst().aantal(), 4);
    klikLijstKop(f->lvwTelebank, Kol::Bedrag);
    ASSERT_EQ(kolom(Kol::Bedrag), (QStringList{"100,00", "564,05", "754,25", "1.405,31"}));
    klik(f->cmdKoppel);
    EXPECT_EQ(t.ui.lastShown().text,
              QStringLiteral("Regel 1 betaalt factuur 435005714488 van relatie 00000201, die regel 3 van dit afschrift al "
                             "betaalt; regel 1 staat op de uitzoekrekening.\r\nRegel 2 betaalt factuur 435005714488 van "
                             "relatie 00000201, die regel 3 van dit afschrift al betaalt; regel 2 staat op de "
                             "uitzoekrekening."));
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"XXX", "XXX", "ja", "nee"}));
    EXPECT_EQ(kolom(Kol::Grbrek), (QStringList{"1999", "1999", "1600", "1999"}));
    EXPECT_EQ(kolom(Kol::Factuurnr), (QStringList{"435005714488", "435005714488", "435005714488", "nee"}));
    f->Usertext[3]->setText(QStringLiteral("1"));
    f->Usertext[4]->setText(QStringLiteral("5 jan 2012"));
    klik(f->cmdExecute);
    EXPECT_EQ(t.ui.lastShown().text,
              TelebankGeboektMelding
                  + QStringLiteral("\r\n\r\nRegel 1 (100,00) staat op de uitzoekrekening: factuur 435005714488 van relatie "
                                   "00000201 is al betaald.\r\nRegel 2 (564,05) staat op de uitzoekrekening: factuur "
                                   "435005714488 van relatie 00000201 is al betaald."));
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = '435005714488'")),
              QStringLiteral("754.25"));
    EXPECT_EQ(een(QStringLiteral("SELECT SALDO FROM RelatieGegevens WHERE relnr = '00000201'")), QStringLiteral("0"));
}

// Money paid to a debtor (20,00, a refund), which its text would match to the debtor's invoice
// F1, then the debtor's payment of 50,00 of F1. Money back that is no return of the program's
// own collection pays no invoice and takes none back: it waits on the suspense account with the
// relation named, and the 50,00 pays F1 whole. The window shows before "Boeken..." what the
// posting books.
TEST_F(TelebankScherm, MoneyBackThatIsNoReturnOfAnOwnItemWaitsOnTheSuspenseAccountAndTheInvoiceTakesItsPayment)
{
    vul(4, [](Administratie& a) {
        a.openstaandePost(QStringLiteral("100"),
                          {.faktuurnr = QStringLiteral("F2"), .datum = QStringLiteral("20120201"), .bedrag = euro(30)});
    });
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"987654321", "20,00", "A"}, {"987654321", "50,00", "B"}})));
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"nee", "ja"}));
    EXPECT_EQ(kolom(Kol::Grbrek), (QStringList{"1999", "1300"}));
    EXPECT_EQ(kolom(Kol::Relatienr), (QStringList{"100", "100"}));
    EXPECT_EQ(kolom(Kol::Factuurnr), (QStringList{"nee", "F1"}));
    boekAfschrift(QStringLiteral("3"), QStringLiteral("5 mrt 2012"), QStringLiteral("000042"));
    EXPECT_EQ(rijen(QStringLiteral("SELECT Faktuurnr, bedragbetaald FROM OpenstaandePosten ORDER BY Faktuurnr")),
              (Rijen{"F1|50", "F2|0"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                   "WHERE GrootboekReknr <> '1100' ORDER BY rowid")),
              (Rijen{"1999|D|20|100|", "1300|C|50|100|F1"}));
}

// ---- the menu's check

class TelebankMenu : public TelebankTest {};

TEST_F(TelebankMenu, TheCheckNamesEachAccountPresentOrMissing)
{
    vul();
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET GrbRekCrediteuren = '0'"));
    t.ui.expectMessage(QStringLiteral("Niet alle noodzakelijke grootboekrekeningen voor het telebankieren zijn ingevuld.\r\n"
                                      "\r\nDebiteuren: Aanwezig (1300 - Debiteuren)\r\nCrediteuren: Niet aanwezig.\r\n"
                                      "Uitzoekrekening: Aanwezig (1999 - Uitzoeken)\r\n\r\n"
                                      "U kunt deze gegevens bij de bedrijfsgegevens invoeren."));
    EXPECT_FALSE(shell::CheckTelebankRekeningen(s));
    ASSERT_TRUE(t.ui.allShown());

    // An account the chart does not hold is missing too.
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET GrbRekCrediteuren = '1600', GrbRekUitzoeken = '1998'"));
    t.ui.expectMessage(QStringLiteral("Uitzoekrekening: Niet aanwezig."));
    EXPECT_FALSE(shell::CheckTelebankRekeningen(s));
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET GrbRekUitzoeken = '1999'"));
    EXPECT_TRUE(shell::CheckTelebankRekeningen(s));
    // Without a settings record nothing opens and nothing is shown.
    s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
    EXPECT_FALSE(shell::CheckTelebankRekeningen(s));
}

} // namespace

} // namespace tv::test
