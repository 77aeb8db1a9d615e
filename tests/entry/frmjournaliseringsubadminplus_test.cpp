// The own-member sub-administration dialog opened from the real journal-entry screen: finding
// a member, the payment date, booking the line as the member's gift and booking it again.
#include "SchermFixture.h"
#include "common/Overdracht.h"

#include "common/RapportLijst.h"
#include "entry/JournaliseringSubAdminPlus.h"
#include "entry/frmJournaliseringSubAdminPlus.h"
#include "support/Gevonden.h"
#include "support/Typen.h"

#include <QtGui/QFont>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

#include <functional>

using namespace tv;
using namespace tv::test;
using db::Value;

namespace {

// Drives the sub-administration dialog for own members from the entry screen and checks both what
// it shows and the rows it leaves in JournaalSubAdministratie. SetUp fills four members and
// registers an opener under the dialog's name. A test enters a journal line with regel, puts its
// steps in inDialoog and clicks cmdSubAdmin; the opener then builds the dialog on the session and
// runs those steps against it. The outcome is read back through rijen and the entry screen's own
// fields. The plain search test calls the query functions directly and opens no dialog.
class OwnMembersTest : public SchermTest {
protected:
    // Read at the moment the dialog opens, so a test can put in other steps between two clicks.
    // The steps must close the dialog themselves, by OK or Escape, because the opener checks
    // afterwards that it is no longer visible.
    std::function<void(frmJournaliseringSubAdminPlus&)> inDialoog;

    void SetUp() override
    {
        EntryTest::SetUp();
        s.HuidigBoekjaar = QStringLiteral("2012");
        // The account has to carry subadminPlus and be the one regel types, since regel relies on
        // cmdSubAdmin being enabled for it.
        Administratie(s).rekening(QStringLiteral("8100"), QStringLiteral("Giften"), {.subadminPlus = true});
        lid("42", "Jansen", "J.", 1, 2);
        lid("43", "Bakker Jansma", "P.", 9, 1);
        lid("44", "Pietersen", "K.", 1, 1);
        lid("420", "Jans_en", "Q.", 1, 1);
        s.openers[QStringLiteral("frmJournaliseringSubAdminPlus")] = [this](Session& ss, QWidget* ouder) {
            // The dialog gets its line from the screen that opened it, so the parent must also
            // implement SubAdminRegelBron. The assertion leaves only this lambda, not the test.
            auto* regel = dynamic_cast<SubAdminRegelBron*>(ouder);
            ASSERT_NE(regel, nullptr);
            frmJournaliseringSubAdminPlus d(ss, *regel, ouder);
            d.show();
            // The activation a modal dialog gets on a real desktop: in a window that is not
            // active no focus moves, and the date field's enter and leave rules never run.
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            QApplication::processEvents();
            if (inDialoog)
                inDialoog(d);
            EXPECT_FALSE(d.isVisible());
        };
    }
    // Code 9 marks the member the booking test expects in red; the others have 1. The lidsoort
    // comes back as Relsoort in the booked row: 2 for member 42.
    void lid(const char* nr, const char* naam, const char* voorletters, int recordcode, int lidsoort)
    {
        addRow(s.LedenGegevens(), {{"Regnr", nr},
                                   {"Achternaam", naam},
                                   {"Voorletters", voorletters},
                                   {"Adres", "Dorpsstraat"},
                                   {"Huisnr", "3"},
                                   {"Woonplaats", "Ede"},
                                   {"BankNr", "123456789"},
                                   {"recordcode", recordcode},
                                   {"lidsoort", lidsoort}});
    }
    // Enters a credit line of 25,00 on account 8100 and stops short of opening the dialog, so that
    // a test can set inDialoog first. The combo is emptied before typing so that the number is not
    // added to text already there.
    void regel()
    {
        openBankKop(QStringLiteral("25"));
        f->usercombo(0)->setEditText(QString());
        typ(f->usercombo(0), QStringLiteral("8100"));
        naar(f->usercombo(2));
        QTest::keyClicks(f->usercombo(2)->lineEdit(), QStringLiteral("Gift"));
        f->usertext(10)->setText(QStringLiteral("25,00"));
        f->usertext(11)->setText(QStringLiteral("C"));
        ASSERT_TRUE(f->cmdSubAdmin()->isEnabled());
    }
    // Gives each row as one string with bars between the columns, in order of insertion, so that a
    // single comparison checks both the contents and the number of rows. A null column reads as
    // empty text.
    QStringList rijen()
    {
        QStringList uit;
        auto q = s.database().query(QStringLiteral("SELECT BoekStukRecordTeller, subadmsoort, relnr, FAKTNR, Relsoort, Bedrag, "
                                                   "Jaar, Grootboeknr, datumOntvangen, MutatieGeboekt "
                                                   "FROM JournaalSubAdministratie ORDER BY rowid"));
        while (q.next())
            uit << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), FormatBedrag(s, q.currency(5)), q.value(6).toString(),
                            q.value(7).toString(), q.value(8).toString())
                       .arg(q.value(9).toString());
        return uit;
    }
    static void zoek(frmJournaliseringSubAdminPlus& d, const QString& tekst)
    {
        d.usertext(0)->setFocus(Qt::OtherFocusReason);
        d.usertext(0)->clear();
        QTest::keyClicks(d.usertext(0), tekst);
        QTest::keyClick(d.usertext(0), Qt::Key_Return);
    }
    // Moves focus into the date field and out again, because the typed text is converted on
    // leaving: 150312 becomes 15 mrt 2012. Events are handled before the clear so that the rules
    // for entering the field have already run.
    void datum(frmJournaliseringSubAdminPlus& d, const QString& getypt)
    {
        d.datumtext()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        d.datumtext()->clear();
        QTest::keyClicks(d.datumtext(), getypt);
        d.usertext(0)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(OwnMembersTest, SearchingByNameOrNumber)
{
    const auto nummers = [&](LedenZoekwijze w, const char* tekst) {
        QStringList uit;
        for (const EigenLid& l : ZoekEigenLeden(s.database(), w, QLatin1String(tekst)))
            uit << l.Regnr;
        return uit;
    };
    // a surname beginning so, or with a later word beginning so; "_" is no pattern
    EXPECT_EQ(nummers(LedenZoekwijze::Achternaam, "jans"), (QStringList{"43", "420", "42"}));
    // As a LIKE wildcard the underscore would stand for any character, and Jansen and Bakker
    // Jansma would be found too.
    EXPECT_EQ(nummers(LedenZoekwijze::Achternaam, "Jans_"), QStringList{"420"});
    // A number is matched from its start, so 42 also brings up 420.
    EXPECT_EQ(nummers(LedenZoekwijze::Lidnummer, "42"), (QStringList{"42", "420"}));
    // The count of four includes the member with record code 9.
    EXPECT_EQ(nummers(LedenZoekwijze::Alles, "*").size(), 4);
    // With the flag true, a text of digits is searched as a member number even though the surname
    // key is chosen; with false the chosen key stands.
    EXPECT_EQ(KiesLedenZoekwijze(s, true, LedenZoeksleutel::Achternaam, QStringLiteral("42")), LedenZoekwijze::Lidnummer);
    EXPECT_EQ(KiesLedenZoekwijze(s, false, LedenZoeksleutel::Achternaam, QStringLiteral("42")), LedenZoekwijze::Achternaam);
}

// A name is found as a person types it: without case in every letter, not in A to Z alone,
// and with its apostrophe.
TEST_F(OwnMembersTest, AccentedCapitalsAndAnApostropheAreFoundAsTyped)
{
    lid("45", "Ötzi-Çelik", "A.", 1, 1);
    lid("46", "d'Ancona", "B.", 1, 1);
    lid("47", "Maas Ébène", "C.", 1, 1);
    const auto nummers = [&](const QString& tekst) {
        QStringList uit;
        for (const EigenLid& l : ZoekEigenLeden(s.database(), LedenZoekwijze::Achternaam, tekst))
            uit << l.Regnr;
        return uit;
    };
    EXPECT_EQ(nummers(QStringLiteral("ötzi")), QStringList{"45"});
    EXPECT_EQ(nummers(QStringLiteral("ÖTZI-ç")), QStringList{"45"});
    EXPECT_EQ(nummers(QStringLiteral("ébè")), QStringList{"47"}) << "a later word";
    EXPECT_EQ(nummers(QStringLiteral("D'ANC")), QStringList{"46"});
    EXPECT_TRUE(nummers(QStringLiteral("ozi")).isEmpty()) << "an accent is a letter of its own";

    regel();
    // The same names go through the dialog's search field, which shows that the keystrokes arrive
    // unchanged and that a single hit fills the panel without a click in the list.
    inDialoog = [this](frmJournaliseringSubAdminPlus& d) {
        d.usertext(0)->setFocus(Qt::OtherFocusReason);
        tikTekens(d.usertext(0), QStringLiteral("ötzi"));
        QTest::keyClick(d.usertext(0), Qt::Key_Return);
        ASSERT_EQ(d.selectie()->aantal(), 1);
        EXPECT_EQ(d.selectie()->rij(0).tag, QStringLiteral("45"));
        EXPECT_EQ(d.usertext(10)->text(), QStringLiteral("Ötzi-Çelik / A."));
        d.usertext(0)->clear();
        tikTekens(d.usertext(0), QStringLiteral("d'anc"));
        EXPECT_EQ(d.usertext(0)->text(), QStringLiteral("d'anc"));
        QTest::keyClick(d.usertext(0), Qt::Key_Return);
        ASSERT_EQ(d.selectie()->aantal(), 1);
        EXPECT_EQ(d.selectie()->rij(0).tag, QStringLiteral("46"));
        // The answer must be ready before Escape, as the question comes up while that key is
        // handled. The 25,00 is still unbooked here, and answering No lets the dialog close.
        t.ui.expectMessage(QStringLiteral("Let op: Het te boeken bedrag heeft nog een saldo."), ui::vbNo);
        QTest::keyClick(&d, Qt::Key_Escape);
    };
    f->cmdSubAdmin()->click();
    EXPECT_TRUE(t.ui.allShown());
}

TEST_F(OwnMembersTest, BookingTheLineAsAGiftAndBookingItAgain)
{
    regel();
    // The line's key is taken before the dialog opens, to be compared with the first column of the
    // booked row.
    const QString sleutel = f->GetBoekStukRecordTeller();
    inDialoog = [this](frmJournaliseringSubAdminPlus& d) {
        EXPECT_EQ(gevonden<QLabel>(d, QStringLiteral("lblTitel"))->text(), QStringLiteral("Verwerken in subadministratie leden"));
        EXPECT_EQ(d.usertext(13)->text(), QStringLiteral("25,00"));
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("25,00"));
        EXPECT_EQ(d.datumtext()->text(), QStringLiteral("15 mrt 2012"));
        EXPECT_FALSE(d.cmdOK()->isEnabled()); // no member shown yet
        // Finds 43, 420 and 42 in surname order, which puts Jansen in row 2, the row read and
        // selected below.
        zoek(d, QStringLiteral("Jans"));
        ASSERT_EQ(d.selectie()->aantal(), 3);
        // the struck-off member is listed in red and bold, as the list shows it
        EXPECT_EQ(d.selectie()->rij(0).tag, QStringLiteral("43"));
        const QModelIndex afgevoerd = d.lvwSelectie()->model()->index(0, 0);
        EXPECT_EQ(afgevoerd.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_TRUE(afgevoerd.data(Qt::FontRole).value<QFont>().bold());
        const QModelIndex actief = d.lvwSelectie()->model()->index(2, 0);
        // An invalid value means the model sets no colour or font, so the view falls back on its
        // defaults.
        EXPECT_FALSE(actief.data(Qt::ForegroundRole).isValid());
        EXPECT_FALSE(actief.data(Qt::FontRole).isValid());
        EXPECT_EQ(d.selectie()->tekst(2, 4), QStringLiteral("12.34.56.789"));
        d.lvwSelectie()->selectRow(2);
        // Selecting a row from code sends no click, so the click handler is called directly to
        // fill the panel.
        d.lvwSelectie_ItemClick();
        EXPECT_EQ(d.usertext(1)->text(), QStringLiteral("42"));
        EXPECT_EQ(d.usertext(10)->text(), QStringLiteral("Jansen / J."));
        // six digits that form no date empty the field
        datum(d, QStringLiteral("310212"));
        EXPECT_TRUE(d.datumtext()->text().isEmpty());
        datum(d, QStringLiteral("15-01-2012")); // with dashes, as every date field takes it
        EXPECT_EQ(d.datumtext()->text(), QStringLiteral("15 jan 2012"));
        datum(d, QStringLiteral("150312"));
        EXPECT_EQ(d.datumtext()->text(), QStringLiteral("15 mrt 2012"));
        // The date left in the field at OK is the one booked: 15032012 is stored as 20120315.
        datum(d, QStringLiteral("15032012"));
        d.cmdOK()->click();
    };
    // The click returns only after the opener has run, so the steps in the dialog are finished
    // before the checks below.
    f->cmdSubAdmin()->click();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(rijen(), QStringList{sleutel + QStringLiteral("|7|42||2|25,00|2012|8100|20120315|0")});
    // The entry screen takes over the member number and locks the field, while the amount of the
    // line stays as it was.
    EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("42"));
    EXPECT_TRUE(f->usertext(7)->isReadOnly());
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("25,00"));

    // Opened again for the line: the member by its number, nothing left to book; a second
    // booking replaces the line's row.
    inDialoog = [this](frmJournaliseringSubAdminPlus& d) {
        // The line's 25,00 less the 25,00 already booked leaves nothing.
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(d.pictTeBoeken()->isHidden());
        // The panel of the member shown: every field locked, the amounts to the right, the
        // icon beside what is left to book.
        for (int i : {1, 10, 11, 12, 13, 14}) {
            EXPECT_TRUE(d.usertext(i)->isReadOnly()) << i;
        }
        for (int i : {13, 14}) {
            EXPECT_TRUE(d.usertext(i)->alignment() & Qt::AlignRight) << i;
        }
        EXPECT_EQ(d.pictTeBoeken()->y(), d.usertext(14)->y());
        EXPECT_GT(d.pictTeBoeken()->x(), d.usertext(14)->geometry().right());
        EXPECT_EQ(d.usertext(11)->x(), d.usertext(10)->x());
        EXPECT_GT(d.usertext(12)->y(), d.usertext(11)->y());
        // No search is typed here: the dialog looks up the line's member number itself. That finds
        // two members by prefix, yet the panel shows the exact one.
        ASSERT_EQ(d.selectie()->aantal(), 2); // 42 and 420
        EXPECT_EQ(d.usertext(1)->text(), QStringLiteral("42"));
        // An empty date does not hold up OK; the row then has an empty datumOntvangen.
        d.datumtext()->setText(QString());
        d.cmdOK()->click();
    };
    f->cmdSubAdmin()->click();
    // Still one row under the same key, now without its date, so the second booking did not add to
    // the first.
    EXPECT_EQ(rijen(), QStringList{sleutel + QStringLiteral("|7|42||2|25,00|2012|8100||0")});
}

// Leaving with an unbooked amount must write no row, keep the 25,00 on the line and report cancel
// through the session's overdracht.
TEST_F(OwnMembersTest, BackWithARestHandsItBack)
{
    regel();
    inDialoog = [this](frmJournaliseringSubAdminPlus& d) {
        EXPECT_TRUE(d.selectie()->aantal() == 0);
        t.ui.expectMessage(QStringLiteral("Let op: Het te boeken bedrag heeft nog een saldo."), ui::vbNo);
        QTest::keyClick(&d, Qt::Key_Escape);
        // The session outlives the dialog, so what the dialog handed back can be read here after
        // Escape has closed it.
        EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("cancel"));
    };
    f->cmdSubAdmin()->click();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(rijen().isEmpty());
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("25,00"));
}

} // namespace
