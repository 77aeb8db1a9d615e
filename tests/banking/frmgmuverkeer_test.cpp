// The Interpay screen driven through its widgets: the dead state without the settings'
// accounts, the file choice and the reader with its balances and refusals, the journal choice
// and its bank-account rule, the matching, the detail button, and the posting with its
// settlements, its refusals and a failure at each write.
#include "banking/InterpayFixture.h"

#include "banking/Gmubestand.h"
#include "banking/Interpay.h"
#include "banking/Interpayboeking.h"
#include "banking/Telebankboeking.h"
#include "banking/Telebanking.h"
#include "common/Boekingsperiode.h"
#include "common/Datum.h"
#include "common/Kleuren.h"
#include "shell/Dispatch.h"
#include "support/Sqlitetellers.h"
#include "support/DatabaseDump.h"
#include "support/Weigerbestanden.h"

namespace tv::test {

using namespace tv::banking;

namespace {

// The file of the reading example: 123,45, 100,00 and 26,55.
QByteArray DrieBetalingen()
{
    // Amounts go in as cents and dates as yymmdd, so 12345 is 123,45 and 850131 is 31 January
    // 1985. The three add up to 25000 cents, the 250,00 the balance test expects. The blanks
    // around "Jansen" and inside the third reference are there on purpose: the name must lose them
    // and the reference must keep them.
    return GmuBestand({{12345, "0123456789", "0000000000012345", "850131", " Jansen "},
                       {10000, "P1234567", "", "790131", "Pietersen"},
                       {2655, "0000000000", "  00000000042   ", "000131", "Derde"}});
}

// One balance, one side: the Interpay window says of a balance what the statement window says
// of it, written out ("1.491,73 cr" there is "1.491,73 credit" here).
TEST_F(InterpayTest, ABalanceHasTheSameSideInTheInterpayAndTheStatementWindow)
{
    // The values stand on both sides of the boundary: zero itself belongs to the credit side, and
    // one cent below it is already debit.
    for (const Currency b : {euro(1491.73), euro(0), euro(-100), euro(-0.01)}) {
        SCOPED_TRACE(b.toPlainString().toStdString());
        const Saldotekst telebank = SaldoTekst(s, b);
        const Saldotekst interpay = InterpaySaldo(s, b);
        EXPECT_EQ(interpay.bedrag, telebank.bedrag);
        // The statement window's "cr" is translated first, since the two windows agree on the side
        // but not on the word for it.
        EXPECT_EQ(interpay.dc, telebank.dc == u"cr" ? QStringLiteral("credit") : QStringLiteral("debet"));
        // This ties the side to the sign of the amount itself. Without it both windows could be
        // wrong in the same way and still agree with each other.
        EXPECT_EQ(interpay.dc, b < Currency() ? QStringLiteral("debet") : QStringLiteral("credit"));
    }
}

TEST_F(InterpayTest, WithoutTheThreeAccountsOnlyClosingWorks)
{
    // The settings name the debtors' and the creditors' account but leave out another one, and a
    // journal does exist. So it is the incomplete set of accounts, not an empty administration,
    // that locks the screen.
    Administratie a(s);
    a.instellingen({.debiteuren = QStringLiteral("1300"), .crediteuren = QStringLiteral("1600")});
    a.dagboek(7, QStringLiteral("Interpay ontvangsten"));
    a.klaar();
    // The message comes while the screen opens, so it has to be announced before openInterpay.
    t.ui.expectMessage(GeenInterpayrekeningenMelding);
    openInterpay();
    // The mask 0x30 keeps the icon bits of the message box flags. vbCritical is 0x10 and
    // vbExclamation 0x30, so the comparison tells the two apart whatever buttons the box has.
    EXPECT_EQ(t.ui.lastShown().flags & 0x30, ui::vbCritical);
    // The casts bring buttons, combo box and line edits to one pointer type, which a braced list
    // in a range-for needs to deduce its element type.
    for (QWidget* w : {static_cast<QWidget*>(g->cmdBrowse), static_cast<QWidget*>(g->cmdInlezen),
                       static_cast<QWidget*>(g->cmdKoppel), static_cast<QWidget*>(g->cmdExecute),
                       static_cast<QWidget*>(g->cmdPrint), static_cast<QWidget*>(g->cmdDetails),
                       static_cast<QWidget*>(g->Usercombo0), static_cast<QWidget*>(g->Usertext[0])})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Starts at 1 because field 0 is already in the list above; together they cover all twelve
    // fields.
    for (int i = 1; i <= 11; ++i)
        EXPECT_FALSE(g->Usertext[std::size_t(i)]->isEnabled()) << i;
    EXPECT_TRUE(g->cmdClose->isEnabled());
    klik(g->cmdClose);
    EXPECT_FALSE(g->isVisible());
}

TEST_F(InterpayTest, TheJournalMenuOpensTheScreen)
{
    const shell::ToolActie* a = shell::ZoekToolActie(QStringLiteral("ID_GMU-mutatiesinlezen"));
    // An assertion that ends the test, since the next line follows the pointer.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->formulier, QStringLiteral("frmGMUverkeer"));
}

TEST_F(InterpayTest, OpenedTheFieldsAreLockedWithTodayAndOnlyBrowsingLeadsOn)
{
    vulInterpay();
    openInterpay();
    EXPECT_EQ(veld(4), QStringLiteral("15 mrt 2012"));
    // Read-only is not the same as disabled: the user cannot type here, but setText still works,
    // and the posting tests below use that to set another date, period or number.
    for (QLineEdit* e : g->Usertext)
        EXPECT_TRUE(e->isReadOnly());
    EXPECT_FALSE(g->Usercombo0->isEnabled());
    // The journals are loaded when the screen opens, although the box stays locked until a file is
    // chosen.
    EXPECT_EQ(g->Usercombo0->count(), 4);
    // "&Koppelen" too waits for a file.
    for (QPushButton* b : {g->cmdInlezen, g->cmdExecute, g->cmdPrint, g->cmdDetails, g->cmdKoppel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(g->cmdBrowse->isEnabled());
    // A cancelled choice changes nothing; a chosen file opens the journal box.
    kiesBestand(QString());
    EXPECT_FALSE(g->Usercombo0->isEnabled());
    kiesBestand(bestand(DrieBetalingen(), QStringLiteral("verwinfo.txt")));
    // Without a recorded question there is no last one to look at, so the test stops here instead
    // of going on.
    ASSERT_FALSE(t.ui.askedFiles().empty());
    EXPECT_EQ(t.ui.lastAskedFile().caption, QStringLiteral("Openen GMU/VerwInfo bestand..."));
    EXPECT_EQ(t.ui.lastAskedFile().filter, QStringLiteral("GMU/VerwInfobestand (*)"));
    // The name is joined straight to the root, so t.root() must end in a separator.
    EXPECT_EQ(veld(0), t.root() + QStringLiteral("verwinfo.txt"));
    EXPECT_TRUE(g->Usercombo0->isEnabled());
    // A file alone is not enough to read: the button waits for the journal as well.
    EXPECT_FALSE(g->cmdInlezen->isEnabled());
}

// Today is 15 March 2012. In another year's administration the booking date is that year's first
// day. No period is typed here: the date's month takes the place of the journal's own period,
// but a journal standing at the opening balance or a closing period keeps it.
TEST_F(InterpayTest, TheBookingDateLiesInTheOpenYearAndProposesItsPeriod)
{
    vulInterpay();
    // One row is a financial year, the journal's own period, and the date and period the screen
    // must then show. In 2013 with period 5, today falls outside the year, so the date becomes 1
    // jan 2013 and its month gives period 1, not 5. Period 12 is an ordinary month and gives way
    // to March's 3, while 0, 13 and 15 stay.
    struct Geval { const char* boekjaar; const char* dagboekPeriode; const char* datum; const char* periode; };
    const Geval gevallen[] = {
        {"2012", "5", "15 mrt 2012", "3"},  {"2013", "5", "1 jan 2013", "1"}, {"2011", "3", "1 jan 2011", "1"},
        {"2013", "0", "1 jan 2013", "0"},   {"2012", "13", "15 mrt 2012", "13"}, {"2012", "15", "15 mrt 2012", "15"},
        {"2012", "12", "15 mrt 2012", "3"},
    };
    for (const Geval& c : gevallen) {
        SCOPED_TRACE(std::string(c.boekjaar) + " " + c.dagboekPeriode);
        // Year and journal period are both set before the screen opens, because the booking date
        // is already filled in at opening.
        s.HuidigBoekjaar = QLatin1String(c.boekjaar);
        s.database().execute(QStringLiteral("UPDATE Dagboek SET Periodenummer = ? WHERE DagboekKode = 7"),
                             {db::Value(QLatin1String(c.dagboekPeriode))});
        openInterpay();
        EXPECT_EQ(veld(4), QLatin1String(c.datum));
        // The file comes before the journal, as the journal box is locked until a file has been
        // chosen.
        kiesBestand(bestand(DrieBetalingen(), QStringLiteral("verwinfo.txt")));
        kiesJournaal(QStringLiteral("Interpay ontvangsten"));
        EXPECT_EQ(veld(3), QLatin1String(c.periode));
        klik(g->cmdClose);
        // Dropping the window makes the next round start from a newly opened one, with nothing
        // left of the previous year or journal.
        g.reset();
    }
}

TEST(InterpayPeriodRule, TheDatesMonthUnlessTheJournalStandsAtAPeriodNoDateGives)
{
    // The arguments are the journal's period, the date as yyyymmdd and the open year. The month
    // comes back without a leading zero, "3" and not "03".
    EXPECT_EQ(InterpayPeriode(QStringLiteral("05"), QStringLiteral("20120315"), QStringLiteral("2012")), u"3");
    // A period that stays is returned just as it was written: "00" does not become "0".
    EXPECT_EQ(InterpayPeriode(QStringLiteral("00"), QStringLiteral("20120315"), QStringLiteral("2012")), u"00");
    // December would give 12, but 14 is a closing period and wins from the date.
    EXPECT_EQ(InterpayPeriode(QStringLiteral("14"), QStringLiteral("20121215"), QStringLiteral("2012")), u"14");
    // A date of another year or none: the journal's period stays.
    EXPECT_EQ(InterpayPeriode(QStringLiteral("5"), QStringLiteral("20130315"), QStringLiteral("2012")), u"5");
    EXPECT_EQ(InterpayPeriode(QStringLiteral("5"), QString(), QStringLiteral("2012")), u"5");
    // A journal without a period has nothing to keep, so the month of the date fills it.
    EXPECT_EQ(InterpayPeriode(QString(), QStringLiteral("20120315"), QStringLiteral("2012")), u"3");
}

TEST_F(InterpayTest, ThreePaymentsReadIntoTheListWithTheBalances)
{
    vulInterpay();
    openInterpay();
    leesGmu(DrieBetalingen());
    // No message was announced, so this holds only if the reading went through without one that
    // was not expected.
    ASSERT_TRUE(t.ui.allShown());
    // The columns below are compared as whole lists. Stopping on a wrong row count keeps one cause
    // from showing up as ten failures.
    ASSERT_EQ(aantalRijen(g->lvwGMU), 3);
    EXPECT_EQ(gmuKolom(GmuKol::Nr), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(gmuKolom(GmuKol::Koppeling), (QStringList{"???", "???", "???"}));
    EXPECT_EQ(gmuKolom(GmuKol::Bedrag), (QStringList{"123,45", "100,00", "26,55"}));
    EXPECT_EQ(gmuKolom(GmuKol::DC), (QStringList{"C", "C", "C"}));
    // Two-digit years are spread over two centuries: 85 becomes 1985, 79 becomes 2079 and 00
    // becomes 2000. The turning point therefore lies after 79 and no later than 85.
    EXPECT_EQ(gmuKolom(GmuKol::ValDatum), (QStringList{"31 jan 1985", "31 jan 2079", "31 jan 2000"}));
    EXPECT_EQ(gmuKolom(GmuKol::BoekDatum), gmuKolom(GmuKol::ValDatum));
    // The counter account keeps the file's width of ten characters, so P1234567 comes back with
    // two blanks behind it.
    EXPECT_EQ(gmuKolom(GmuKol::Tegenrekening), (QStringList{"0123456789", "P1234567  ", "0000000000"}));
    // A reference with text in it keeps its blanks to the full 16 characters, while one that is
    // wholly blank comes back as an empty text.
    EXPECT_EQ(gmuKolom(GmuKol::Kenmerk), (QStringList{"0000000000012345", "", "  00000000042   "}));
    // Names, unlike accounts and references, are stripped of the blanks around them.
    EXPECT_EQ(gmuKolom(GmuKol::Naam), (QStringList{"Jansen", "Pietersen", "Derde"}));
    EXPECT_EQ(gmuKolom(GmuKol::Woonplaats), (QStringList{"Dorp", "Dorp", "Dorp"}));
    // The journal's fields, and the balances: -100,00 and a file total of 250,00.
    EXPECT_EQ(veld(1), QStringLiteral("n/a"));
    EXPECT_EQ(veld(2), QStringLiteral("Interpay ontvangsten"));
    EXPECT_EQ(veld(3), QStringLiteral("3"));
    EXPECT_EQ(veld(5), QStringLiteral("000042"));
    EXPECT_EQ(veld(9), QStringLiteral("3"));
    EXPECT_EQ(veld(10), QStringLiteral("1150"));
    EXPECT_EQ(veld(11), QStringLiteral("Interpay tussenrekening"));
    // Gathers the three amounts with their sides in one list, so that the same expectation can be
    // held against the screen twice.
    auto saldi = [&] {
        return QStringList{veld(6), g->DClbl1->text(), veld(7), g->DClbl2->text(), veld(8), g->DClbl3->text()};
    };
    // The sides as the statement window gives the same balances: an overdrawn account "debet",
    // money in and a balance in the bank "credit".
    const QStringList verwacht{"100,00", "debet", "250,00", "credit", "150,00", "credit"};
    // The old balance of -100,00 is shown without its sign as 100,00 "debet"; with the 250,00 of
    // the file it becomes 150,00 "credit".
    EXPECT_EQ(saldi(), verwacht);
    EXPECT_TRUE(g->cmdKoppel->isEnabled());
    EXPECT_TRUE(g->cmdPrint->isEnabled());
    // Posting waits for the matching, which fills in the ledger accounts the posting needs.
    EXPECT_FALSE(g->cmdExecute->isEnabled());
    // Reading the same file again gives the same.
    klik(g->cmdInlezen);
    // The second reading replaces the list. If it added to it there would be six rows and a total
    // of 500,00.
    EXPECT_EQ(aantalRijen(g->lvwGMU), 3);
    EXPECT_EQ(saldi(), verwacht);
}

TEST_F(InterpayTest, AWrongFileIsRefusedWithItsLineAndNothingChanges)
{
    vulInterpay();
    openInterpay();
    // A file with the part of the message that tells this refusal from the others.
    struct Geval { QByteArray inhoud; QString melding; };
    const QByteArray kop = "010 VERWIN\r\n";
    // The date case has 3 + 26 = 29 characters before the date, so the date starts at position 30;
    // 853231 is year 85, month 32, day 31. The control characters are given with their length,
    // because the leading zero byte would otherwise end the text at once.
    const std::vector<Geval> gevallen{
        {"010 verwin\r\n100000000001000\r\n515\r\n", OnjuistBestandMelding},
        {QByteArray(), OnjuistBestandMelding},
        {kop + "100000000001000\r\n505A\r\n100000000002000\r\n515\r\n",
         QStringLiteral("Regel 4 (recordsoort 100): de vorige betaling is niet afgesloten met een 515-record.")},
        {kop + "100000000001000\r\n515\r\n515\r\n",
         QStringLiteral("Regel 4 (recordsoort 515): er is geen betaling geopend met een 100-record.")},
        {kop + "1000000000\r\n515\r\n",
         QStringLiteral("Regel 2 (recordsoort 100): het bedrag op positie 4 tot en met 16 bestaat niet uit 13 cijfers.")},
        {kop + "1000000000001000\r\n500" + QByteArray(26, ' ') + "853231\r\n515\r\n",
         QStringLiteral("Regel 3 (recordsoort 500): de datum 853231 bestaat niet.")},
        {kop + "1000000000001000\r\n505",
         QStringLiteral("Einde van het bestand: de laatste betaling is niet afgesloten met een 515-record.")},
        {kop + QByteArray("\x00\x02\x03\xfe\xff", 5) + "\r\n",
         QStringLiteral("Regel 2: de regel bevat stuurtekens; dit is geen tekstbestand.")},
    };
    // The dump is taken once before all refusals and compared after the last, so a write by one of
    // them shows up at the end.
    const QString voor = dumpDatabase(s.database());
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.melding.toStdString());
        t.ui.expectMessage(geval.melding);
        leesGmu(geval.inhoud);
        ASSERT_TRUE(t.ui.allShown());
        // The table mostly holds the specific sentence only; this checks that the general message
        // about a wrong file comes first in all of them.
        EXPECT_TRUE(t.ui.lastShown().text.startsWith(OnjuistBestandMelding));
        EXPECT_EQ(t.ui.lastShown().flags & 0x30, ui::vbCritical);
        EXPECT_EQ(aantalRijen(g->lvwGMU), 0);
        // The file name is cleared along with the refusal, so the screen is back at the choice of
        // a file and the next round can begin.
        EXPECT_EQ(veld(0), QString());
        EXPECT_TRUE(g->cmdBrowse->isEnabled());
        EXPECT_FALSE(g->cmdPrint->isEnabled());
    }
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    // LF-only and CR-only files read as the same payments.
    for (const char* einde : {"\n", "\r"}) {
        // Each round starts from a fresh copy with \r\n. After a replacement there would be no
        // \r\n left for the next ending to replace.
        QByteArray b = DrieBetalingen();
        b.replace("\r\n", einde);
        leesGmu(b);
        // The ending is printed as its number, 10 or 13, since the character itself would not be
        // visible in the output.
        EXPECT_EQ(gmuKolom(GmuKol::Bedrag), (QStringList{"123,45", "100,00", "26,55"})) << int(einde[0]);
    }
}

// A file too large, a named pipe and a folder are refused as files the screen does not read,
// naming the file, not as a wrong Interpay file: the choice is undone, nothing is written, and
// another file then reads.
TEST_F(InterpayTest, AFileTooLargeOrNoRegularFileIsRefusedNamingIt)
{
    vulInterpay();
    openInterpay();
    const QString voor = dumpDatabase(s.database());
    // The contents handed in are payments that do read, as the end of this test shows, so a
    // refusal here is about the size or the kind of file and not about its records.
    for (const Weigerbestand& b : Weigerbestanden(t.root(), MaxTelebankbestand, QStringLiteral(".txt"), DrieBetalingen())) {
        SCOPED_TRACE(b.pad.toStdString());
        kiesBestand(b.pad);
        // The refusal comes at the reading and not at the choice, so each round also needs a
        // journal before the button can be clicked.
        kiesJournaal(QStringLiteral("Interpay ontvangsten"));
        t.ui.expectMessage(WeigerTekst(b));
        klik(g->cmdInlezen);
        ASSERT_TRUE(t.ui.allShown());
        ExpectWeigering(t.ui, b, s.MeldingTitel);
        EXPECT_EQ(aantalRijen(g->lvwGMU), 0);
        // The choice is undone: the file field and the field filled by the reading are both empty,
        // and browsing is the way on.
        EXPECT_EQ(veld(0), QString());
        EXPECT_EQ(veld(9), QString());
        EXPECT_TRUE(g->cmdBrowse->isEnabled());
        EXPECT_FALSE(g->cmdKoppel->isEnabled());
        EXPECT_FALSE(g->cmdPrint->isEnabled());
    }
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    // The same window reads a good file afterwards, which shows that a refusal leaves nothing
    // behind that blocks it.
    leesGmu(DrieBetalingen());
    EXPECT_EQ(gmuKolom(GmuKol::Bedrag), (QStringList{"123,45", "100,00", "26,55"}));
    EXPECT_TRUE(g->cmdKoppel->isEnabled());
}

TEST_F(InterpayTest, AJournalWithoutDocumentNumberCannotBeRead)
{
    // The function handed to vulInterpay adds to the standard administration before the screen
    // opens. This journal has its ledger account 1150, so the missing document number is the
    // reason for the refusal.
    vulInterpay([](Administratie& a) { a.dagboek(9, QStringLiteral("Interpay zonder nummer"), {.reknr = QStringLiteral("1150")}); });
    openInterpay();
    t.ui.expectMessage(GeenBoekingsveldenMelding);
    leesGmu(DrieBetalingen(), QStringLiteral("Interpay zonder nummer"));
    ASSERT_TRUE(t.ui.allShown());
    // An exclamation and not a critical icon, unlike the refusal of a wrong file.
    EXPECT_EQ(t.ui.lastShown().flags & 0x30, ui::vbExclamation);
    EXPECT_EQ(aantalRijen(g->lvwGMU), 0);
}

TEST_F(InterpayTest, AJournalWithoutBankAccountIsRefusedUnlessItIsAnInterpayJournal)
{
    // Both added journals carry an IBAN as their bank account, one Dutch and one German, next to
    // the old-style number of "Bank".
    vulInterpay([](Administratie& a) {
        a.dagboek(9, QStringLiteral("Rabobank"), {.reknr = QStringLiteral("1100"), .bankrekening = QStringLiteral("NL44RABO0123456789")})
            .dagboek(10, QStringLiteral("Sparkasse"), {.reknr = QStringLiteral("1100"), .bankrekening = QStringLiteral("DE89370400440532013000")});
    });
    openInterpay();
    kiesBestand(bestand(DrieBetalingen(), QStringLiteral("verwinfo.txt")));
    // The Interpay journal needs no bank account; "Bank" has one, and so have the two journals
    // whose account is an IBAN (one of another country, with no old number behind it).
    for (const char* dagboek : {"Interpay ontvangsten", "Rabobank", "Sparkasse", "Bank"}) {
        // Each choice is made in the same window, so an accepted journal must also leave the box
        // open for the next one.
        kiesJournaal(QString::fromUtf8(dagboek));
        EXPECT_TRUE(t.ui.allShown()) << dagboek;
        EXPECT_TRUE(g->cmdInlezen->isEnabled()) << dagboek;
    }
    // "Bank" was the last one chosen, and its number is shown with dots. It comes last in the list
    // above for this check.
    EXPECT_EQ(veld(1), QStringLiteral("12.34.56.789"));
    t.ui.expectMessage(QStringLiteral("Er is geen bank- of postbanknummer aan dit dagboek gekoppeld!\r\n\r\nVerwerking wordt gestopt!"));
    kiesJournaal(QStringLiteral("Giro"));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().title, IncompleteGegevensTitel);
    EXPECT_EQ(t.ui.lastShown().flags & 0x30, ui::vbCritical);
    // The refusal empties and disables all twelve fields but leaves the booking date in field 4,
    // which belongs to the day and not to the journal.
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(g->Usertext[std::size_t(i)]->isEnabled()) << i;
        EXPECT_EQ(veld(i), i == 4 ? QStringLiteral("15 mrt 2012") : QString()) << i;
    }
    EXPECT_FALSE(g->Usercombo0->isEnabled());
    EXPECT_EQ(g->Usercombo0->currentIndex(), -1);
    // -1 means that no journal is chosen, so the code of the refused journal cannot be used later
    // on.
    EXPECT_EQ(g->dagboekKode(), -1);
    // A new file opens the box again.
    kiesBestand(bestand(DrieBetalingen(), QStringLiteral("verwinfo.txt")));
    EXPECT_TRUE(g->Usercombo0->isEnabled());
    EXPECT_TRUE(g->Usertext[1]->isEnabled());
}

TEST(InterpayJournalRule, TheBankAccountAsShownDecides)
{
    // The account as the screen shows it, the journal's description, and whether the journal is
    // refused.
    struct Geval { const char* bank; const char* omschrijving; bool geweigerd; };
    // A description with "Interpay" in it passes without an account, in capitals or not. Otherwise
    // the account must be a usable one: an IBAN passes with or without blanks, while "n/a", an
    // empty or blank text, "0", "NL12" and the cut-off "NL44RABO01234" are refused.
    for (const Geval& g : {Geval{"n/a", "Interpay ontvangsten", false}, Geval{"n/a", "ONTVANGSTEN INTERPAY", false},
                           Geval{"n/a", "Bank", true}, Geval{"", "Bank", true}, Geval{"12.34.56.789", "Bank", false},
                           Geval{"NL12", "Bank", true}, Geval{"  ", "Kas", true}, Geval{"0", "Kas", true},
                           Geval{"NL44RABO0123456789", "Bank", false}, Geval{"NL44 RABO 0123 4567 89", "Bank", false},
                           Geval{"DE89370400440532013000", "Bank", false}, Geval{"NL44RABO01234", "Bank", true}})
        EXPECT_EQ(DagboekZonderBank(QString::fromUtf8(g.bank), QString::fromUtf8(g.omschrijving)), g.geweigerd)
            << g.bank << " / " << g.omschrijving;
}

TEST_F(InterpayTest, MatchingFindsTheOpenInvoiceByTheLastFiveDigitsOfTheReference)
{
    vulInterpay();
    openInterpay();
    // Each line is one outcome: customer invoices by 12345 and 777, where the 9999999999 before
    // the last five digits does not count, a supplier invoice by 456, a number that nobody has, no
    // reference at all, and an invoice of a third kind by 222.
    leesGmu(GmuBestand({{10000, "0123456789", "0000000000012345"},
                        {500, "0123456789", "9999999999900777"},
                        {300, "0123456789", "0000000000000456"},
                        {200, "0123456789", "0000000000054321"},
                        {100, "0123456789", ""},
                        {50, "0123456789", "0000000000000222"}}));
    ASSERT_EQ(aantalRijen(g->lvwGMU), 6);
    // Before matching the detail is refused.
    klikLijstRij(g->lvwGMU, 0);
    EXPECT_TRUE(g->cmdDetails->isEnabled());
    // The detail needs the result of the matching, so it is refused with a message and the button
    // goes off until there is something to show.
    t.ui.expectMessage(SpecificatieNaKoppelingMelding);
    klik(g->cmdDetails);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_FALSE(g->cmdDetails->isEnabled());
    // `details` collects what the detail opener was called with; nothing may have reached it yet.
    EXPECT_TRUE(details.isEmpty());

    {
        // The look-ups of every line in one read, none in a lock of its own (only the settings,
        // read before the run).
        LosseLezingen los(t.session.database().handle());
        // The counter lives only in this block, so it counts the reads of this click and not those
        // the test itself does afterwards.
        klik(g->cmdKoppel);
        EXPECT_LE(los.aantal(), 1) << los.eerste();
    }
    EXPECT_EQ(gmuKolom(GmuKol::Koppeling), (QStringList{"ja", "ja", "ja", "nee", "???", "ja"}));
    EXPECT_EQ(gmuKolom(GmuKol::Grbrek), (QStringList{"1300", "1300", "1600", "1999", "???", "???"}));
    EXPECT_EQ(gmuKolom(GmuKol::Relatienr), (QStringList{"00000123", "00000200", "00000456", "???", "???", "00000500"}));
    EXPECT_EQ(gmuKolom(GmuKol::Factuurnr), (QStringList{"F-7", "A-7", "I-9", "???", "???", "K-2"}));
    const common::RapportLijstModel& m = g->lijst();
    // The tag holds the kind of relation as text, 0, 1 or 2, and stays empty where no relation was
    // found.
    EXPECT_EQ((QStringList{m.rij(0).tag, m.rij(2).tag, m.rij(3).tag, m.rij(4).tag, m.rij(5).tag}),
              (QStringList{"0", "1", "", "", "2"}));
    EXPECT_EQ(m.rij(0).kleur, common::Kleuren::Zwart);
    EXPECT_EQ(m.rij(3).kleur, common::Kleuren::Rood);
    // The colour is set by the matching, so the line that was passed over has none at all: neither
    // the black of a match nor the red of a miss.
    EXPECT_FALSE(m.rij(4).kleur.isValid());
    // Matching is done once for each reading; a new one starts with reading the file again.
    EXPECT_FALSE(g->cmdKoppel->isEnabled());
    EXPECT_TRUE(g->cmdExecute->isEnabled());
    // The matching itself switches the detail button on again; no line was clicked since the
    // refusal above.
    EXPECT_TRUE(g->cmdDetails->isEnabled());

    // After matching the detail opens for the chosen line, through the opener table.
    klikLijstRij(g->lvwGMU, 2);
    klik(g->cmdDetails);
    EXPECT_EQ(details, (QStringList{"3|interpay"}));
    EXPECT_FALSE(g->cmdDetails->isEnabled());
    // The double click opens the detail by itself, even though the button has just gone off.
    dubbelklikLijstRij(g->lvwGMU, 0);
    EXPECT_EQ(details.last(), QStringLiteral("1|interpay"));
}

TEST_F(InterpayTest, MatchingAlsoFindsTheInvoiceAndRelationNumberTheInvoiceAsksToQuote)
{
    // The added invoice has no payment reference of its own, so a match can come only from its
    // invoice number.
    vulInterpay([](Administratie& a) {
        a.relatie(QStringLiteral("10000001"), QStringLiteral("Huurder"))
            .openstaandePost(QStringLiteral("10000001"), {.faktuurnr = QStringLiteral("20260001"),
                                                          .datum = QStringLiteral("20120301"), .bedrag = euro(242)});
    });
    openInterpay();
    // "BIJ BETALING S.V.P. VERMELDEN: 20260001 / 10000001" in the file's 16 characters; the
    // invoice number alone, filled with zeros (the two pay the invoice in two parts); and a
    // relation number that is not the invoice's.
    leesGmu(GmuBestand({{10000, "0123456789", "20260001/1000000"},
                        {14200, "0123456789", "0000000020260001"},
                        {24200, "0123456789", "20260001 9999999"}}));
    // The first reference is 8 + 1 + 7 = 16 characters, so the relation number has lost its last
    // digit and 1000000 must count as the beginning of 10000001. 9999999 is no beginning of it,
    // and then the right invoice number is not enough. The first two amounts, 100,00 and 142,00,
    // make up the 242,00 exactly.
    klik(g->cmdKoppel);
    EXPECT_EQ(gmuKolom(GmuKol::Koppeling), (QStringList{"ja", "ja", "nee"}));
    EXPECT_EQ(gmuKolom(GmuKol::Relatienr), (QStringList{"10000001", "10000001", "???"}));
    EXPECT_EQ(gmuKolom(GmuKol::Factuurnr), (QStringList{"20260001", "20260001", "???"}));
    EXPECT_EQ(gmuKolom(GmuKol::Grbrek), (QStringList{"1300", "1300", "1999"}));
}

TEST_F(InterpayTest, AReferenceStoredWithALeadingZeroIsNotFound)
{
    vulInterpay([](Administratie& a) {
        // F-7's reference gone: only "012345" is left, and matching seeks "12345".
        a.openstaandePost(QStringLiteral("00000123"), {.faktuurnr = QStringLiteral("F-8"), .datum = QStringLiteral("20111201"),
                                                       .bedrag = euro(1), .betalingskenmerk = QStringLiteral("12346")});
    });
    s.database().execute(QStringLiteral("UPDATE OpenstaandePosten SET Betalingskenmerk = NULL WHERE Faktuurnr = 'F-7'"));
    openInterpay();
    leesGmu(GmuBestand({{10000, "0123456789", "0000000000012345"}}));
    klik(g->cmdKoppel);
    EXPECT_EQ(gmuKolom(GmuKol::Koppeling), (QStringList{"nee"}));
    EXPECT_EQ(gmuKolom(GmuKol::Grbrek), (QStringList{"1999"}));
}

// ---- posting

class InterpayBoeking : public InterpayTest {
protected:
    // The posting example: 100,00 on "F-7" of 00000123 from bank account 0123456789 and 150,00
    // on "A-7" of 00000200 from giro account P1234567, read into "Interpay ontvangsten",
    // matched; the booking date 5 jan 2012.
    void laadVoorbeeld()
    {
        // The steps depend on each other: the administration before the screen, the file before
        // the matching, and the date last. The period was proposed from 15 March when the journal
        // was chosen and stays 3, although the date is then put in January.
        vulInterpay();
        openInterpay();
        leesGmu(GmuBestand({{10000, "0123456789", "0000000000012345", "120104", "Jansen"},
                            {15000, "P1234567", "0000000000000777", "120103", "Pietersen met een naam van veertig tekens"}}));
        klik(g->cmdKoppel);
        g->Usertext[4]->setText(QStringLiteral("5 jan 2012"));
    }
};

TEST_F(InterpayBoeking, TheFileBecomesOneDocumentWithItsSettlements)
{
    laadVoorbeeld();
    klik(g->cmdExecute);
    // Both payments fit what is open of their invoices, so the posting succeeds without a word.
    EXPECT_TRUE(t.ui.shown().empty());
    // The first row debits the journal's account for the whole file, 250, and each payment credits
    // 1300, so the document balances: 100 + 150 = 250. Descriptions are cut at 30 characters,
    // which ends the long name at "vee". The last two columns are sort keys: account plus date,
    // and the journal code right-aligned in two places plus date, so journal 7 gives " 720120105".
    EXPECT_EQ(rijen(QStringLiteral(
                  "SELECT GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, BoekstukNr, BoekingsDatum, "
                  "Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Relsoort, Faktuurnr, BTWKODE, BtwBedrag, "
                  "BTWEXBedrag, grbkstplindex, GrbrekBoekdatum, DagboekBoekdatum FROM GrootboekMutaties ORDER BY rowid")),
              (Rijen{
                  "1150|-1|2012|3|7|000042|20120105|mutatieboeking interpay|D|250|0||0||-1|0|250|115000|115020120105| 720120105",
                  "1300|-1|2012|3|7|000042|20120105|Jansen|C|100|-1|00000123|0|F-7|-1|0|100|130000|130020120105| 720120105",
                  "1300|-1|2012|3|7|000042|20120105|Pietersen met een naam van vee|C|150|-1|00000200|0|A-7|-1|0|150|130000|130020120105| 720120105",
              }));
    // The running totals of the ledger accounts move along with the rows, and their date is the
    // booking date.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, MutatieLopendDebet, MutatieLopendCredit, MutatieDatum "
                                   "FROM RekeningSchema WHERE GrootboekReknr IN ('1150', '1300') ORDER BY GrootboekReknr")),
              (Rijen{"1150|250|0|20120105", "1300|0|250|20120105"}));
    // The invoice gets the date of the payment from the file, 4 and 3 January, not the booking
    // date of 5 January.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald, Betaaldatum FROM OpenstaandePosten "
                                   "WHERE Faktuurnr IN ('F-7', 'A-7') ORDER BY rowid")),
              (Rijen{"00000123|F-7|100|20120104", "00000200|A-7|150|20120103"}));
    // Each settlement has a payment record of its own, with the document number as the link to the
    // ledger rows.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr, Periodenr, "
                                   "Dagboekcode, Boekjaar, GrbNrRelNrBetDatum FROM Betalingen ORDER BY rowid")),
              (Rijen{"00000123|0|F-7|20120104|100|000042|-1|-1|2012|", "00000200|0|A-7|20120103|150|000042|-1|-1|2012|"}));
    // The balances drop by the payments, 400 to 300 and 150 to 0. An ordinary account goes to
    // BankNr without its leading zero, a P account to PostbankNr without the P; the relation's
    // other number is left alone.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, SALDO, BankNr, PostbankNr FROM RelatieGegevens "
                                   "WHERE relnr IN ('00000123', '00000200') ORDER BY relnr")),
              (Rijen{"00000123|300|123456789|7777", "00000200|0|222222222|1234567"}));
    // The journal remembers the number, date and period just used, from which the next document is
    // proposed.
    EXPECT_EQ(een(QStringLiteral("SELECT BoekstukNr || '|' || BoekingsDatum || '|' || Periodenummer FROM Dagboek WHERE DagboekKode = 7")),
              QStringLiteral("000042|20120105|3"));

    // The screen is emptied for the next file; the journal fields' account stays.
    EXPECT_EQ(aantalRijen(g->lvwGMU), 0);
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(veld(i), QString()) << i;
    EXPECT_EQ(veld(10), QStringLiteral("1150"));
    EXPECT_EQ(g->Usercombo0->currentIndex(), -1);
    for (QPushButton* b : {g->cmdInlezen, g->cmdExecute, g->cmdPrint, g->cmdKoppel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(g->cmdClose->isEnabled());
    // The next journal choice proposes the next number.
    kiesBestand(bestand(DrieBetalingen(), QStringLiteral("verwinfo.txt")));
    kiesJournaal(QStringLiteral("Interpay ontvangsten"));
    EXPECT_EQ(veld(5), QStringLiteral("000043"));
}

TEST_F(InterpayBoeking, UnplacedLinesWaitOnTheSuspenseAccountAndPeriodZeroOpensTheBalance)
{
    // The added invoice number has letters in it, and journal 9 stands at period 0, so one file
    // covers both the alphanumeric settlement and the opening balance.
    vulInterpay([](Administratie& a) {
        a.relatie(QStringLiteral("00000600"), QStringLiteral("Alfanumeriek"), {.bankNr = QStringLiteral("333333333")})
            .openstaandePost(QStringLiteral("00000600"), {.faktuurnr = QStringLiteral("B-12"), .datum = QStringLiteral("20111201"),
                                                          .bedrag = euro(20), .betalingskenmerk = QStringLiteral("600")});
        a.dagboek(9, QStringLiteral("Interpay beginbalans"),
                  {.reknr = QStringLiteral("1150"), .boekstukNr = QStringLiteral("7"), .periode = QStringLiteral("0")});
    });
    openInterpay();
    leesGmu(GmuBestand({{2000, "0000000000", "0000000000000600"}, // alphanumeric invoice, no account number
                        {700, "0123456789", ""},                  // no reference: "???"
                        {500, "0123456789", "0000000000000222"},  // an invoice of kind 2: "???" account
                        {300, "0123456789", "0000000000099999"}}),  // nothing found: "nee"
            QStringLiteral("Interpay beginbalans"));
    ASSERT_EQ(aantalRijen(g->lvwGMU), 4);
    klik(g->cmdKoppel);
    klik(g->cmdExecute);
    // The message text is printed on failure, so that an unexpected refusal can be read from the
    // output.
    ASSERT_TRUE(t.ui.shown().empty()) << t.ui.lastShown().text.toStdString();
    // The debit is 20 + 7 + 5 + 3 = 35. The three lines without a usable account go to 1999
    // without relation or invoice, also the 5,00 that matching did tie to a relation.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, Periode, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr "
                                   "FROM GrootboekMutaties ORDER BY rowid")),
              (Rijen{"1150|0|D|35|0||", "1300|0|C|20|-1|00000600|B-12", "1999|0|C|7|0||", "1999|0|C|5|0||",
                     "1999|0|C|3|0||"}));
    // Period 0 goes to the opening balance.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, BeginsaldoDebet, BeginsaldoCredit, MutatieLopendDebet, "
                                   "MutatieLopendCredit FROM RekeningSchema WHERE GrootboekReknr IN ('1150', '1300', '1999') "
                                   "ORDER BY GrootboekReknr")),
              (Rijen{"1150|35|100|0|0", "1300|0|20|0|0", "1999|0|15|0|0"}));
    // B-12 is settled, while K-2 stays at 0 although its line was matched: without an account of
    // its own the money waits on 1999 and may not count as paid.
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = 'B-12'")), QStringLiteral("20"));
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = 'K-2'")), QStringLiteral("0"));
    // A counter account of zeros leaves the stored bank number.
    EXPECT_EQ(een(QStringLiteral("SELECT BankNr FROM RelatieGegevens WHERE relnr = '00000600'")), QStringLiteral("333333333"));
    // The one record belongs to B-12; what waits on the suspense account is not a payment of an
    // invoice.
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM Betalingen")), QStringLiteral("1"));
}

TEST_F(InterpayBoeking, ALineTiedByHandIsSettledAlsoWithoutItsTag)
{
    laadVoorbeeld();
    // The second line as the line detail leaves a line that matching could not place: tied to
    // relation 00000200's invoice A-7, the tag empty as an older detail left it.
    Gmuregel r = GmuregelVan(g->lijst(), 1);
    // `r` is a copy of the line. The list, and with it the posting, sees the changes only after
    // SchrijfGmuregel.
    r[GmuKol::Koppeling] = QStringLiteral("aangepast!");
    r[GmuKol::Grbrek] = QStringLiteral("1300");
    r[GmuKol::Relatienr] = QStringLiteral("00000200");
    r[GmuKol::Factuurnr] = QStringLiteral("A-7");
    r.tag.clear();
    SchrijfGmuregel(g->lijst(), 1, r);
    klik(g->cmdExecute);
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = 'A-7'")), QStringLiteral("150"));
    // With the tag empty the posting must find the kind of relation by another way and still write
    // 0 for a customer, both in the ledger and in the payment record.
    EXPECT_EQ(een(QStringLiteral("SELECT Relsoort FROM GrootboekMutaties WHERE RelatieNr = '00000200'")), QStringLiteral("0"));
    EXPECT_EQ(een(QStringLiteral("SELECT Relsoort FROM Betalingen WHERE relnr = '00000200'")), QStringLiteral("0"));
}

// The line detail ties the second payment (150,00) to Z-1 of 00000300, of which 10,00 is open:
// the invoice takes that, the rest waits on the suspense account, and the posting says so.
TEST_F(InterpayBoeking, ALineTiedByHandToAnInvoiceSettlesNoMoreThanIsOpenOfIt)
{
    laadVoorbeeld();
    Gmuregel r = GmuregelVan(g->lijst(), 1);
    r[GmuKol::Koppeling] = QStringLiteral("aangepast!");
    r[GmuKol::Grbrek] = QStringLiteral("1300");
    r[GmuKol::Relatienr] = QStringLiteral("00000300");
    r[GmuKol::Factuurnr] = QStringLiteral("Z-1");
    r.tag = QStringLiteral("0");
    SchrijfGmuregel(g->lijst(), 1, r);
    t.ui.expectMessage(QStringLiteral("De Interpay-gegevens zijn geboekt.\r\n\r\nVan regel 2 (150,00) gaat 10,00 naar factuur "
                                      "Z-1 van relatie 00000300, wat daarvan nog openstond; 140,00 staat op de uitzoekrekening."));
    klik(g->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = 'Z-1'")), QStringLiteral("10"));
    // The payment is split into two credits that together make 150. The part on 1999 keeps the
    // relation and the invoice, so that it can be traced later.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                   "WHERE RelatieNr = '00000300' ORDER BY rowid")),
              (Rijen{"1300|C|10|00000300|Z-1", "1999|C|140|00000300|Z-1"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald FROM Betalingen WHERE relnr = '00000300'")),
              Rijen{"00000300|Z-1|10"});
}

TEST_F(InterpayBoeking, ALineTiedToAnInvoiceButBookedOnTheSuspenseAccountSettlesNothing)
{
    laadVoorbeeld();
    Gmuregel r = GmuregelVan(g->lijst(), 1);
    r[GmuKol::Koppeling] = QStringLiteral("aangepast!");
    // The account decides here, not the invoice: with 1999 on the line the money still has to be
    // sorted out, so A-7 stays open although the line names it.
    r[GmuKol::Grbrek] = QStringLiteral("1999");
    r[GmuKol::Relatienr] = QStringLiteral("00000200");
    r[GmuKol::Factuurnr] = QStringLiteral("A-7");
    SchrijfGmuregel(g->lijst(), 1, r);
    klik(g->cmdExecute);
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = 'A-7'")), QStringLiteral("0"));
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM Betalingen WHERE relnr = '00000200'")), QStringLiteral("0"));
    // The ledger row keeps the relation, which is also how this query can find it.
    EXPECT_EQ(een(QStringLiteral("SELECT GrootboekReknr FROM GrootboekMutaties WHERE RelatieNr = '00000200'")),
              QStringLiteral("1999"));
}

// A file that pays an invoice paid in full, one paid too much, one paid in part, and one
// invoice twice: matching asks as the statement window asks, and what goes on settles only
// what is still open.
class InterpayBetaald : public InterpayBoeking {
protected:
    void laadBetaald()
    {
        // P-1 is paid in full (80 of 80), D-1 in part (40 of 100, so 60 open) and T-1 too much (60
        // of 50). The relations' balances fit these amounts: nothing, 60 and -10.
        vulInterpay([](Administratie& a) {
            a.relatie(QStringLiteral("00000700"), QStringLiteral("Betaald"))
                .openstaandePost(QStringLiteral("00000700"), {.faktuurnr = QStringLiteral("P-1"), .datum = QStringLiteral("20111201"),
                                                              .bedrag = euro(80), .betaald = euro(80), .betalingskenmerk = QStringLiteral("700")})
                .relatie(QStringLiteral("00000800"), QStringLiteral("Deels"), {.saldo = euro(60)})
                .openstaandePost(QStringLiteral("00000800"), {.faktuurnr = QStringLiteral("D-1"), .datum = QStringLiteral("20111201"),
                                                              .bedrag = euro(100), .betaald = euro(40), .betalingskenmerk = QStringLiteral("800")})
                .relatie(QStringLiteral("00000900"), QStringLiteral("Te veel"), {.saldo = euro(-10)})
                .openstaandePost(QStringLiteral("00000900"), {.faktuurnr = QStringLiteral("T-1"), .datum = QStringLiteral("20111201"),
                                                              .bedrag = euro(50), .betaald = euro(60), .betalingskenmerk = QStringLiteral("900")});
        });
        openInterpay();
        // The file adds up to 395,00. The fourth line pays the whole 250,00 of F-7, which leaves
        // nothing for the fifth.
        leesGmu(GmuBestand({{8000, "0123456789", "0000000000000700"},
                            {3000, "0123456789", "0000000000000800"},
                            {2500, "0123456789", "0000000000000900"},
                            {25000, "0123456789", "0000000000012345"},
                            {1000, "0123456789", "0000000000012345"}}));
        // An ASSERT returns from the function it stands in, so this helper has to return void.
        ASSERT_EQ(aantalRijen(g->lvwGMU), 5);
        g->Usertext[4]->setText(QStringLiteral("5 jan 2012"));
    }
    // "&Koppelen", the fifth line's message and the question answered with `antwoord`.
    void koppel(int antwoord)
    {
        // The order of the two expectations is the order on the screen: first the notice about the
        // double payment, then the question. F-7 is missing from the question because it was still
        // unpaid before this file.
        t.ui.expectMessage(QStringLiteral("Regel 5 betaalt factuur F-7 van relatie 00000123, die regel 4 van dit bestand al "
                                          "betaalt; regel 5 staat op de uitzoekrekening."));
        t.ui.expectMessage(QStringLiteral("Er zijn 2 reeds betaalde facturen aangetroffen!\r\n"
                                          "Er is een deels betaalde factuur aangetroffen!\r\n\r\n"
                                          "Factuur P-1 van relatie 00000700: al betaald\r\n"
                                          "Factuur D-1 van relatie 00000800: deels betaald, nog open 60,00\r\n"
                                          "Factuur T-1 van relatie 00000900: al 10,00 te veel betaald\r\n\r\n"
                                          "Weet u zeker dat u deze Interpay-gegevens wilt verwerken?"),
                           antwoord);
        klik(g->cmdKoppel);
        ASSERT_TRUE(t.ui.allShown());
        // The second button, No, is the default, so a stray Enter does not go on with invoices
        // that are already paid.
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNo | ui::vbDefaultButton2);
        EXPECT_EQ(t.ui.lastShown().title, s.MeldingTitel);
    }
};

TEST_F(InterpayBetaald, APaidInvoiceWaitsOnTheSuspenseAccountAfterTheQuestion)
{
    laadBetaald();
    koppel(ui::vbYes);
    // "XXX" marks an invoice with nothing open any more. A partly paid one is an ordinary "ja",
    // since it can still take money, and the second payment of F-7 falls back to "nee".
    EXPECT_EQ(gmuKolom(GmuKol::Koppeling), (QStringList{"XXX", "ja", "XXX", "ja", "nee"}));
    EXPECT_EQ(gmuKolom(GmuKol::Grbrek), (QStringList{"1999", "1300", "1999", "1300", "1999"}));
    EXPECT_EQ(gmuKolom(GmuKol::Relatienr), (QStringList{"00000700", "00000800", "00000900", "00000123", "00000123"}));
    // The fifth line loses the invoice but keeps its relation, so it is still known who paid.
    EXPECT_EQ(gmuKolom(GmuKol::Factuurnr), (QStringList{"P-1", "D-1", "T-1", "F-7", "???"}));
    EXPECT_TRUE(g->cmdExecute->isEnabled());

    klik(g->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    // 80 + 30 + 25 + 250 + 10 = 395. Payments of invoices paid before go to 1999 with their
    // invoice, the double payment of F-7 with its relation alone.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                   "ORDER BY rowid")),
              (Rijen{"1150|D|395||", "1999|C|80|00000700|P-1", "1300|C|30|00000800|D-1", "1999|C|25|00000900|T-1",
                     "1300|C|250|00000123|F-7", "1999|C|10|00000123|"}));
    // Only what was still open is settled.
    EXPECT_EQ(rijen(QStringLiteral("SELECT Faktuurnr, bedragbetaald FROM OpenstaandePosten "
                                   "WHERE Faktuurnr IN ('P-1', 'D-1', 'T-1', 'F-7') ORDER BY Faktuurnr")),
              (Rijen{"D-1|70", "F-7|250", "P-1|80", "T-1|60"}));
    // Balances follow the settlements only: 400 - 250 = 150 and 60 - 30 = 30. Money on the
    // suspense account does not lower the balance of its relation.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, SALDO FROM RelatieGegevens WHERE relnr IN ('00000123', '00000700', "
                                   "'00000800', '00000900') ORDER BY relnr")),
              (Rijen{"00000123|150", "00000700|0", "00000800|30", "00000900|-10"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald FROM Betalingen ORDER BY rowid")),
              (Rijen{"00000800|D-1|30", "00000123|F-7|250"}));
}

TEST_F(InterpayBetaald, NotGoingOnEmptiesTheListAndTheFileReadsAgain)
{
    laadBetaald();
    // Taken after the reading and before the matching, so the comparison shows that neither the
    // matching nor the refusal to go on writes anything.
    const QString voor = dumpDatabase(s.database());
    koppel(ui::vbNo);
    EXPECT_EQ(aantalRijen(g->lvwGMU), 0);
    for (QPushButton* b : {g->cmdKoppel, g->cmdExecute, g->cmdPrint, g->cmdDetails})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(veld(7), QString());
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    // The file and the journal are still chosen, so reading again is one click. The button is
    // checked first, because a click on a disabled one would do nothing.
    ASSERT_TRUE(g->cmdInlezen->isEnabled());
    klik(g->cmdInlezen);
    EXPECT_EQ(aantalRijen(g->lvwGMU), 5);
    // Again 395,00: the total starts anew and is not added to the earlier one.
    EXPECT_EQ(veld(7), QStringLiteral("395,00"));
    EXPECT_TRUE(g->cmdKoppel->isEnabled());
}

// Several payments of one invoice, read with the list in the file's order or sorted on a
// column before "&Koppelen": in the file's own order each takes what the ones before leave open
// of the invoice, and no more. The part an invoice cannot take, and a payment of an invoice the
// lines before pay in full, wait on the suspense account, named after "&Koppelen" with the
// relation and the invoice.
class InterpayVolgorde : public InterpayBoeking, public ::testing::WithParamInterface<int> {
protected:
    // TestBody is pure virtual in testing::Test. The empty body makes this fixture a complete
    // class; the class made by TEST_P overrides it with the real test.
    void TestBody() override {}
};

TEST_P(InterpayVolgorde, AnInvoiceTakesWhatIsOpenOfItInTheFilesOrderNeverMore)
{
    vulInterpay();
    openInterpay();
    // F-7 of 00000123 is 250,00 open, A-7 of 00000200 150,00.
    leesGmu(GmuBestand({{30000, "0123456789", "0000000000012345", "120104", "Jansen"},
                        {10000, "0123456789", "0000000000000777", "120104", "Pietersen"},
                        {1000, "0123456789", "0000000000012345", "120104", "Jansen"},
                        {10000, "0123456789", "0000000000000777", "120104", "Pietersen"}}));
    ASSERT_EQ(aantalRijen(g->lvwGMU), 4);
    // -1 stands for no sorting; any other value is the column whose header is clicked.
    if (GetParam() >= 0)
        klikLijstKop(g->lvwGMU, GetParam());
    // Each line of the file by its place in the list.
    const QStringList nrs = gmuKolom(GmuKol::Nr);
    // Gives the place of a payment in the list counted from 1, while its number stays that of the
    // file. The messages speak of the place, the sharing of an invoice goes by the number.
    auto plek = [&](int nr) { return nrs.indexOf(QString::number(nr)) + 1; };
    // The third payment finds F-7 already taken by the first, which brings 300,00 for 250,00. "%1"
    // stands twice in the text, and one arg call fills both.
    const QString uitzoeken = QStringLiteral("Regel %1 betaalt factuur F-7 van relatie 00000123, die regel %2 van dit bestand "
                                             "al betaalt; regel %1 staat op de uitzoekrekening.\r\n")
                                  .arg(plek(3))
                                  .arg(plek(1));
    // F-7 takes 250,00 of the 300,00. A-7 takes the first 100,00 whole and then only 50,00 of the
    // second, because 150,00 was open.
    QStringList resten{QStringLiteral("Van regel %1 (300,00) gaat 250,00 naar factuur F-7 van relatie 00000123, wat daarvan "
                                      "nog openstond; 50,00 staat op de uitzoekrekening.")
                           .arg(plek(1)),
                       QStringLiteral("Van regel %1 (100,00) gaat 50,00 naar factuur A-7 van relatie 00000200, wat daarvan "
                                      "nog openstond; 50,00 staat op de uitzoekrekening.")
                           .arg(plek(4))};
    // The messages follow the list from top to bottom, so they change places when sorting puts the
    // fourth payment above the first.
    if (plek(4) < plek(1))
        std::swap(resten[0], resten[1]);
    t.ui.expectMessage(uitzoeken + resten.join(QStringLiteral("\r\n")));
    klik(g->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    g->Usertext[4]->setText(QStringLiteral("5 jan 2012"));
    // The posting names them again.
    t.ui.expectMessage(QStringLiteral("De Interpay-gegevens zijn geboekt.\r\n\r\n") + resten.join(QStringLiteral("\r\n")));
    klik(g->cmdExecute);
    ASSERT_TRUE(t.ui.allShown()) << t.ui.lastShown().text.toStdString();

    EXPECT_EQ(rijen(QStringLiteral("SELECT Faktuurnr, bedragbetaald FROM OpenstaandePosten "
                                   "WHERE Faktuurnr IN ('F-7', 'A-7') ORDER BY Faktuurnr")),
              (Rijen{"A-7|150", "F-7|250"}));
    // Ordered on the values themselves, so one expectation fits all sortings, whatever order the
    // rows were written in. The credits add up to 50 + 100 + 250 + 10 + 50 + 50 = 510, the total
    // of the file.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                   "ORDER BY 1, 2, 3, 4, 5")),
              (Rijen{"1150|D|510||", "1300|C|50|00000200|A-7", "1300|C|100|00000200|A-7", "1300|C|250|00000123|F-7",
                     "1999|C|10|00000123|", "1999|C|50|00000123|F-7", "1999|C|50|00000200|A-7"}));
    // A-7 gets two records, 100 and 50, in each of the sortings. Sharing it out in list order
    // could give other parts.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald FROM Betalingen ORDER BY 1, 2, 3")),
              (Rijen{"00000123|F-7|250", "00000200|A-7|50", "00000200|A-7|100"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, SALDO FROM RelatieGegevens WHERE relnr IN ('00000123', '00000200') "
                                   "ORDER BY relnr")),
              (Rijen{"00000123|150", "00000200|0"}));
}

INSTANTIATE_TEST_SUITE_P(FileOrderAndSorted, InterpayVolgorde,
                         ::testing::Values(-1, int(GmuKol::Nr), int(GmuKol::Bedrag), int(GmuKol::Naam)),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // A test name may hold only letters, digits and underscores and must
                             // be unique, so -1 gets a word instead of its minus sign.
                             return i.param < 0 ? std::string("FileOrder") : "SortedOnColumn" + std::to_string(i.param);
                         });

// One refusal of the posting: what is changed before "&Boeken..." and the message.
struct Weigergeval {
    // Becomes the last part of the test's name, so it must be unique and without blanks.
    const char* naam;
    // Gets both the database and the screen; each case changes one of the two.
    std::function<void(db::Database&, frmGMUverkeer&)> zet;
    QString melding;
};

class InterpayWeigering : public InterpayBoeking, public ::testing::WithParamInterface<Weigergeval> {
protected:
    void TestBody() override {}
};

TEST_P(InterpayWeigering, WritesNothingAndKeepsTheList)
{
    laadVoorbeeld();
    // The change comes after the matching, so it is the posting that has to notice it, and before
    // the dump, so the change itself does not count as a write.
    GetParam().zet(s.database(), *g);
    const QString voor = dumpDatabase(s.database());
    t.ui.expectMessage(GetParam().melding);
    klik(g->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    // The list and the button are still there, so the user can put the cause right and post again
    // without reading the file anew.
    EXPECT_EQ(aantalRijen(g->lvwGMU), 2);
    EXPECT_TRUE(g->cmdExecute->isEnabled());
    EXPECT_TRUE(g->cmdClose->isEnabled());
}

void Sql(db::Database& d, const char* sql) { d.execute(QString::fromUtf8(sql)); }

// Most cases spoil exactly one thing the posting depends on. Both lines use account 1300, and the
// message names the first of them. The date 31 feb 2012 has the right form but does not exist.
// Period 16 lies just above 15, which the period test above accepts, and 20 well above it.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, InterpayWeigering,
    ::testing::Values(
        Weigergeval{"LineAccountMissing", [](db::Database& d, frmGMUverkeer&) { Sql(d, "DELETE FROM RekeningSchema WHERE GrootboekReknr = '1300'"); },
                    QStringLiteral("Grootboekrekening 1300 van regel 1 komt niet voor in het rekeningschema; er is niets geboekt.")},
        Weigergeval{"JournalAccountMissing",
                    [](db::Database& d, frmGMUverkeer&) { Sql(d, "DELETE FROM RekeningSchema WHERE GrootboekReknr = '1150'"); },
                    DagboekrekeningOntbreekt},
        Weigergeval{"JournalGone", [](db::Database& d, frmGMUverkeer&) { Sql(d, "DELETE FROM Dagboek WHERE DagboekKode = 7"); },
                    QStringLiteral("Het dagboek 7 is niet (meer) aanwezig.")},
        Weigergeval{"NoDate", [](db::Database&, frmGMUverkeer& g) { g.Usertext[4]->setText(QStringLiteral("31 feb 2012")); },
                    OnjuisteBoekingsdatumMelding},
        Weigergeval{"NoDocumentNumber", [](db::Database&, frmGMUverkeer& g) { g.Usertext[5]->clear(); }, GeenBoekstuknummerMelding},
        Weigergeval{"NoPeriod", [](db::Database&, frmGMUverkeer& g) { g.Usertext[3]->clear(); }, GeenPeriodeMelding},
        Weigergeval{"PeriodTwenty", [](db::Database&, frmGMUverkeer& g) { g.Usertext[3]->setText(QStringLiteral("20")); },
                    common::OnjuistePeriodeMelding()},
        Weigergeval{"PeriodSixteen", [](db::Database&, frmGMUverkeer& g) { g.Usertext[3]->setText(QStringLiteral("16")); },
                    common::OnjuistePeriodeMelding()}),
    [](const ::testing::TestParamInfo<Weigergeval>& i) { return std::string(i.param.naam); });

TEST_F(InterpayBoeking, AFailureAtEachWriteLeavesEveryTableAsItWasAndKeepsTheList)
{
    laadVoorbeeld();
    db::Database& d = s.database();
    const QString voor = dumpDatabase(d);
    const QStringList bedragen = gmuKolom(GmuKol::Bedrag);
    // A failed run shows its failure; the run that succeeds shows nothing.
    t.ui.allowAnything();
    // Set anew at the start of each run, so that one run's messages can be told from those before
    // it.
    std::size_t getoond = 0;
    const int mislukt = faalBijElkeSchrijfactie(
        d,
        [&] {
            getoond = t.ui.shown().size();
            klik(g->cmdExecute);
            // An empty list is the sign that the posting succeeded, which ends the series of runs.
            return aantalRijen(g->lvwGMU) == 0;
        },
        [&](int n) {
            // Exactly one message for a failure, not one for each step that stops after it.
            ASSERT_EQ(t.ui.shown().size(), getoond + 1) << n;
            EXPECT_EQ(t.ui.lastShown().flags & 0x30, ui::vbCritical) << n;
            EXPECT_TRUE(t.ui.lastShown().text.contains(NietsGeboektTekst)) << n;
            // What was written before the failing step must be gone as well, so the whole posting
            // has to be one transaction.
            EXPECT_EQ(dumpDatabase(d), voor) << "write " << n;
            EXPECT_EQ(gmuKolom(GmuKol::Bedrag), bedragen) << n;
            EXPECT_TRUE(g->cmdExecute->isEnabled()) << n;
            EXPECT_TRUE(g->cmdClose->isEnabled()) << n;
            // The flag must be down again after a failure too, or the next run could not be told
            // from one still going on.
            EXPECT_FALSE(g->bezigVlag()) << n;
        });
    // `getoond` was set at the start of the last run, so equality means that the successful run
    // showed nothing.
    EXPECT_EQ(t.ui.shown().size(), getoond);
    // Guards the test itself: with few failures the series would have missed most of the writes,
    // and the checks above would prove little.
    EXPECT_GT(mislukt, 8);
    // One document of three rows: the failed runs before it have left none of theirs behind.
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), QStringLiteral("3"));
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM Betalingen")), QStringLiteral("2"));
}

} // namespace

} // namespace tv::test
