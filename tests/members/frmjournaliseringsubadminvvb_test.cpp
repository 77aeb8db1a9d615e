// The member dialog for a line on an account of the linked member administration, opened from
// the real journal-entry screen: what it shows when it opens, leaving it, the search, a
// member's details and pledge figures, the month tiles, the proposal and the booking fields.
#include "entry/SchermFixture.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "members/frmJournaliseringSubAdminVVB.h"
#include "support/Bedragen.h"
#include "support/DatabaseDump.h"
#include "support/LedenDatabases.h"
#include "support/PrintTo.h"
#include "support/SubAdminRegels.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"
#include "support/Gevonden.h"
#include "support/GetypteBedragen.h"
#include "support/Typen.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace tv;
using namespace tv::test;
using tv::members::frmJournaliseringSubAdminVVB;
using db::Value;
using P = LedenDb::Persoon;

namespace {

// Base fixture for tests that open the member dialog through the entry screen's own button. A test
// prepares the member database and the entry line, then passes its checks to openDialoog, which
// runs them while the dialog is on screen. The outcome of leaving is read afterwards from the
// fields the opener filled.
class MemberDialogTest : public SchermTest {
protected:
    // The checks a test runs inside the open dialog. openDialoog replaces them at each opening, so
    // a test can open the dialog twice with different checks.
    std::function<void(frmJournaliseringSubAdminVVB&)> inDialoog;
    std::function<void()> voorDialoog; // after the link is made, before the dialog opens
    // Optional, so that a test can drop the database object and build another in its place.
    // References handed out by zorbel() end with the object they point to.
    std::optional<LedenDb> leden;
    QString map;
    QString terug, context; // FormOpdracht and DialoogContext when the dialog is left
    bool nogOpen = false;

    void SetUp() override
    {
        EntryTest::SetUp();
        // The account needs its member flag: regel() asserts that the button to the member dialog
        // is enabled once this account is on the line.
        Administratie(s).rekening(QStringLiteral("8200"), QStringLiteral("Bijdragen"), {.subAdminLeden = true});
        // The slash at the end belongs to the path, because the same text is handed to the session
        // and to the database helpers as the folder of the member data.
        map = t.root() + QStringLiteral("vvb/");
        QDir().mkpath(map);
        s.VVBDataPad = map;
        s.koppeling.ZorbelKoppeling = true;
        LedenDb::codeLijsten(map);
        // Takes the place of the program's own opener for this dialog. The dialog is a local
        // object that is shown without an event loop of its own: the checks run straight through,
        // and it is destroyed when this function returns to the entry screen. The asserts return
        // from this function only, so a failed one skips the checks but does not stop the test
        // that clicked.
        s.openers[QStringLiteral("frmJournaliseringSubAdminVVB")] = [this](Session& ss, QWidget* ouder) {
            auto* invoer = dynamic_cast<frmJournalisering*>(ouder);
            ASSERT_NE(invoer, nullptr);
            // Runs when the entry screen already holds its link but the dialog does not exist yet,
            // so a test can damage the member database after linking and before the first read.
            if (voorDialoog)
                voorDialoog();
            frmJournaliseringSubAdminVVB d(ss, *invoer, invoer->ledenKoppeling().info(), ouder);
            d.show();
            // The activation a modal dialog gets on a real desktop: in a window that is not
            // active no focus moves, and the fields' enter and leave rules never run.
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            QApplication::processEvents();
            if (inDialoog)
                inDialoog(d);
            nogOpen = d.isVisible();
            // Copied before control goes back to the entry screen, which then works with the
            // handed back rest. The tests read these copies after openDialoog returns.
            terug = ss.overdracht.FormOpdracht;
            context = ss.overdracht.DialoogContext;
        };
    }
    LedenDb& zorbel(const QString& versie = QStringLiteral("200409"))
    {
        // The old object has to go before its file is removed and rebuilt; otherwise the file
        // would be deleted under a database object that still exists. The reference returned here
        // is valid until the next call.
        leden.reset();
        QFile::remove(QDir(map).filePath(QStringLiteral("leden.mdb")));
        leden.emplace(LedenDb::zorbel(map, 1, versie));
        leden->kerkvelden({"Status"});
        return *leden;
    }
    // The entry line on the member account, with its amount, side and reference.
    void regel(const QString& bedrag, const QString& dc, const QString& referentie = {})
    {
        openBankKop();
        // The account is typed and then left by going to the next field, so the screen handles it
        // as user input. The amount, side and reference below are simply set.
        f->usercombo(0)->setEditText(QString());
        typ(f->usercombo(0), QStringLiteral("8200"));
        naar(f->usercombo(2));
        QTest::keyClicks(f->usercombo(2)->lineEdit(), QStringLiteral("Bijdrage"));
        f->usertext(10)->setText(bedrag);
        f->usertext(11)->setText(dc);
        f->usertext(7)->setText(referentie);
        // Without this button no dialog can open. The assert leaves this helper only, so the test
        // itself goes on and fails again at its later checks.
        ASSERT_TRUE(f->cmdSubAdmin()->isEnabled());
    }
    // A row of this entry line.
    void regelRij(const SubAdminVelden& v) { subAdminRegel(s.database(), f->GetBoekStukRecordTeller(), f->GetBoekStukNr(), v); }
    // Opens the dialog and runs the given checks in it. The click is handled directly, so the
    // dialog has been closed and destroyed by the time this returns; checks may therefore capture
    // local variables of the test by reference.
    void openDialoog(std::function<void(frmJournaliseringSubAdminVVB&)> doe)
    {
        inDialoog = std::move(doe);
        f->cmdSubAdmin()->click();
        // Catches an announced message that did not appear, for example when the question about
        // the rest was expected but the dialog closed silently.
        EXPECT_TRUE(t.ui.allShown());
    }
    // Searches the way a user does: choose the search key by its index in the box, type the text
    // key by key so the field's own key handling takes part, and start with Return.
    static void zoek(frmJournaliseringSubAdminVVB& d, int soort, const QString& tekst)
    {
        d.usercombo()->setCurrentIndex(soort);
        d.usertext(0)->setFocus(Qt::OtherFocusReason);
        d.usertext(0)->clear();
        QTest::keyClicks(d.usertext(0), tekst);
        QTest::keyClick(d.usertext(0), Qt::Key_Return);
    }
    // The keys of the members found, in the order of the rows on screen, so a comparison checks
    // both the selection and the sorting.
    static QStringList tags(frmJournaliseringSubAdminVVB& d)
    {
        QStringList uit;
        for (int i = 0; i < d.selectie()->aantal(); ++i)
            uit << d.selectie()->rij(i).tag;
        return uit;
    }
    // One text per fund row: name, pledged, received and still open. A pledge of 120,00 with 70,00
    // received reads "Kerkbalans|120,00|70,00|50,00".
    static QStringList fondsRijen(frmJournaliseringSubAdminVVB& d)
    {
        QStringList uit;
        for (int i = 0; i < d.fondsen()->aantal(); ++i)
            uit << QStringList{d.fondsen()->tekst(i, 0), d.fondsen()->tekst(i, 1), d.fondsen()->tekst(i, 2),
                               d.fondsen()->tekst(i, 3)}
                       .join(u'|');
        return uit;
    }
    static void kiesFonds(frmJournaliseringSubAdminVVB& d, int rij)
    {
        d.lvwBetaling()->selectRow(rij);
        // Selecting a row from code emits no click signal in Qt, so the click handler is called by
        // hand. Without it the month tiles and the payment method would not follow the chosen
        // fund.
        d.lvwBetaling_ItemClick();
    }
    // The background colour of a month tile. The index counts from zero: 0 is January and 2 is
    // March, while the month field and the database count from 1.
    static QColor tegel(frmJournaliseringSubAdminVVB& d, int i)
    {
        return d.cmdBetalingen(i)->palette().color(d.cmdBetalingen(i)->backgroundRole());
    }
    // Moves the focus into a field, which at the same time leaves the field that had it. Both the
    // enter rule of the new field and the leave rule of the old one run. A field that already has
    // the focus gets no new enter event, so tests go to another field first.
    void binnen(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A second round handles what was posted while the first one ran, such as a focus change
        // put off until later.
        QApplication::processEvents();
    }
};

TEST_F(MemberDialogTest, OpeningShowsTheLineAndLeavingHandsTheRestBack)
{
    zorbel().persoon(P{.LokaalNr = QStringLiteral("00000001"), .Achternaam = QStringLiteral("Jansen")}).fonds(1, QStringLiteral("Kerkbalans"));
    regel(QStringLiteral("100,00"), QStringLiteral("D"));
    // A booking on a debit line is stored negative. The rest is the line amount plus the sum of
    // the rows: 100,00 + (-60,00) = 40,00, the figure expected in field 14.
    regelRij({.soort = 1, .bedrag = euro(-60), .lokaalNr = QStringLiteral("00000001"), .jaar = QStringLiteral("2012"), .fonds = 1});
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        EXPECT_EQ(gevonden<QLabel>(d, QStringLiteral("lblTitel"))->text(),
                  QStringLiteral("Verwerken in subadministratie - VVB ledenadministratie"));
        EXPECT_EQ(d.windowTitle(), s.MeldingTitel);
        EXPECT_EQ(d.usertext(13)->text(), QStringLiteral("100,00"));
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("40,00"));
        // The picture for a fully booked line stays away while 40,00 is open.
        EXPECT_TRUE(d.pictTeBoeken()->isHidden());
        EXPECT_EQ(d.datumtext()->text(), QStringLiteral("15 mrt 2012"));
        EXPECT_EQ(d.usercombo()->count(), 7);
        EXPECT_EQ(d.usercombo()->currentText(), QStringLiteral("Achternaam"));
        // The entry line has no reference here, so there is nothing to search for at opening and
        // the list starts empty, with the placeholder over the member's part.
        EXPECT_EQ(d.selectie()->aantal(), 0);
        EXPECT_TRUE(d.pictGeenPersoon()->isVisible());
        EXPECT_EQ(d.lblGeenFakturen()->text(), QStringLiteral(" Er is (nog) geen persoon geselecteerd. "));
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        EXPECT_EQ(d.betaalwijze()->count(), 3);
        EXPECT_EQ(d.lblJaar()->text(), QStringLiteral("2012"));
        EXPECT_TRUE(d.pictLetop()->isHidden());
        // The window check returns one text per defect it finds. Each becomes a failure of its
        // own, so one run names them together.
        for (const QString& fout : KeurVenster(&d))
            ADD_FAILURE() << fout.toStdString();
        // Esc does not leave the dialog
        QTest::keyClick(d.usertext(0), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // Cancel stays; No hands nothing back
        t.ui.expectMessage(QStringLiteral("Let op: Het ingevoerde bedrag is niet volledig geboekt.\r\nWilt u het mutatiebedrag aanpassen ?"),
                           ui::vbCancel);
        // The answer has to be announced before the click, because the question appears and is
        // answered while the click is being handled.
        d.cmdAnnuleren()->click();
        EXPECT_TRUE(d.isVisible());
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
        EXPECT_FALSE(d.isVisible());
    });
    // After No nothing is handed back and the context says "cancel", so the entry line below still
    // holds its full 100,00. The row of -60,00 stays stored, which gives the second opening the
    // same rest of 40,00.
    EXPECT_EQ(terug, QString());
    EXPECT_EQ(context, QStringLiteral("cancel"));
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("100,00"));

    // the close box asks the same; Yes hands the rest back and the line keeps what was booked
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbYes);
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(terug, QStringLiteral("40,00"));
    // The entry screen takes the rest off its own amount: 100,00 - 40,00 = 60,00, exactly what is
    // booked on members.
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("60,00"));
}

// The rest here is 100,00 - 99,50 = 0,50. It is enough to bring up the question; a rest of zero
// closes the dialog silently.
TEST_F(MemberDialogTest, ARestOfHalfACentAsksAndNothingLeftDoesNot)
{
    zorbel().fonds(1, QStringLiteral("Kerkbalans"));
    regel(QStringLiteral("100,00"), QStringLiteral("C"));
    // A credit line stores its bookings positive. The member named here is not in the member
    // database, yet the row counts as booked, because the rest follows from the rows of the entry
    // line.
    regelRij({.soort = 1, .bedrag = euro(99.5), .lokaalNr = QStringLiteral("00000001"), .jaar = QStringLiteral("2012"), .fonds = 1});
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("0,50"));
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbYes);
        d.cmdAnnuleren()->click();
    });
    EXPECT_EQ(terug, QStringLiteral("0,50"));
    // Handing back 0,50 leaves 99,50 on the line, equal to the row, so the second opening starts
    // with nothing left to book.
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("99,50"));
    // now fully booked: the picture shows and the dialog closes without a question
    openDialoog([](frmJournaliseringSubAdminVVB& d) {
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(d.pictTeBoeken()->isHidden());
        d.cmdAnnuleren()->click();
        EXPECT_FALSE(d.isVisible());
    });
    // Empty again: closing a fully booked line hands back no rest, so the entry amount is left
    // alone.
    EXPECT_EQ(terug, QString());
}

// The reference of the entry line serves as a search text at opening. It is compared with several
// numbers of a member, so each person below except the last matches "1234" in a different place.
TEST_F(MemberDialogTest, TheReferenceFindsMembersWhenTheDialogOpens)
{
    zorbel()
        .persoon(P{.LokaalNr = QStringLiteral("00001234"), .PEKode = QStringLiteral("00000012"), .Achternaam = QStringLiteral("Jansen")})
        .persoon(P{.LokaalNr = QStringLiteral("00000001"), .PEKode = QStringLiteral("00001234"), .Achternaam = QStringLiteral("Bakker")})
        .persoon(P{.LokaalNr = QStringLiteral("00000002"), .PEKode = QStringLiteral("00000013"), .Achternaam = QStringLiteral("Visser"),
                   .BankNr = Value(QStringLiteral("123456789"))})
        .persoon(P{.LokaalNr = QStringLiteral("00000003"), .PEKode = QStringLiteral("00000015"), .Achternaam = QStringLiteral("Dekker"),
                   .BankNr = Value(QStringLiteral("99991234"))})
        .persoon(P{.LokaalNr = QStringLiteral("00000004"), .PEKode = QStringLiteral("00000017"), .Achternaam = QStringLiteral("Vries"),
                   .PostbankNr = Value(QStringLiteral("1234999"))})
        .persoon(P{.LokaalNr = QStringLiteral("00000005"), .PEKode = QStringLiteral("00000020"), .Achternaam = QStringLiteral("Kerkhof"),
                   .BankNr = Value(QStringLiteral("555555555"))})
        .fonds(1, QStringLiteral("Kerkbalans"));
    regel(QStringLiteral("25,00"), QStringLiteral("C"), QStringLiteral("1234"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        // Matches come from the person number of 00000001, the bank numbers of 00000003 and
        // 00000002, the member number 00001234 and the giro number of 00000004. The bank number
        // 555555555 does not match. The rows follow the surnames: Bakker, Dekker, Jansen, Visser,
        // Vries.
        EXPECT_EQ(tags(d), (QStringList{"00000001", "00000003", "00001234", "00000002", "00000004"}));
        EXPECT_EQ(d.staat().LidSleutel, QStringLiteral("00000001")); // row 1 is shown
        EXPECT_EQ(d.usertext(21)->text(), QStringLiteral("00000001"));
        EXPECT_TRUE(d.lvwSelectie()->selectionModel()->isRowSelected(0, {}));
        // The context is written on leaving, as the first test shows, so it has to be empty while
        // the dialog is still open.
        EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
        EXPECT_FALSE(d.pictGeenPersoon()->isVisible());
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

TEST_F(MemberDialogTest, SearchingByTheKeysOfTheDialog)
{
    // The partner's name is stored as "Berg/van der", with the prefix after the slash, and is
    // shown the right way round. The two spellings O'Neill and Oneill are there to prove that the
    // apostrophe counts in a search.
    auto& l = zorbel();
    l.persoon(P{.LokaalNr = QStringLiteral("00000001"), .PEKode = QStringLiteral("00000012"), .Achternaam = QStringLiteral("Jansen"),
                .Partner = QStringLiteral("Berg/van der"), .NaamGebruik = 2})
        .persoon(P{.LokaalNr = QStringLiteral("00000002"), .PEKode = QStringLiteral("00000013"), .Achternaam = QStringLiteral("O'Neill")})
        .persoon(P{.LokaalNr = QStringLiteral("00000003"), .PEKode = QStringLiteral("00000014"), .Achternaam = QStringLiteral("Oneill")})
        .fonds(1, QStringLiteral("Kerkbalans"));
    regel(QStringLiteral("25,00"), QStringLiteral("C"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        // an empty search text searches nothing
        d.pictLogo()->click();
        EXPECT_EQ(d.selectie()->aantal(), 0);
        // Capitals do not matter: "jans" finds Jansen.
        zoek(d, 0, QStringLiteral("jans"));
        EXPECT_EQ(tags(d), QStringList{"00000001"});
        EXPECT_EQ(d.selectie()->tekst(0, 2), QStringLiteral("J. van der Berg - Jansen"));
        // This member has no bank number, so the column for it stays empty.
        EXPECT_EQ(d.selectie()->tekst(0, 4), QString());
        // the details name it by the other table
        EXPECT_TRUE(d.txtAdres()->toPlainText().startsWith(QStringLiteral("J. van der Berg\n")));
        // an apostrophe is typed and searched for as it stands
        zoek(d, 0, QStringLiteral("O'N"));
        EXPECT_EQ(d.usertext(0)->text(), QStringLiteral("O'N"));
        // Member 00000003, Oneill, must not appear. If the apostrophe were dropped or broke the
        // query, this list would differ.
        EXPECT_EQ(tags(d), QStringList{"00000002"});
        // refused keys empty the search text without a message
        for (const char* sleutel : {"12-15,17", "AB"}) {
            // Key 5 takes a number or a range. A range mixed with a list, and letters, are
            // refused. The one row left by the previous search must vanish as well, so that no old
            // result stands beside an emptied search text.
            zoek(d, 5, QLatin1String(sleutel));
            EXPECT_TRUE(d.usertext(0)->text().isEmpty()) << sleutel;
            EXPECT_EQ(d.selectie()->aantal(), 0) << sleutel;
            EXPECT_TRUE(d.pictGeenPersoon()->isVisible());
        }
        zoek(d, 5, QStringLiteral("12-13"));
        // The range includes both ends: person numbers 12 and 13 are found and 14 is not.
        EXPECT_EQ(tags(d), (QStringList{"00000001", "00000002"}));
        t.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."));
        // A search without a result does give a message, unlike a refused key. It also clears the
        // current member, so nothing can be booked on someone who is no longer listed.
        zoek(d, 0, QStringLiteral("PIETERSEN"));
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(d.selectie()->aantal(), 0);
        EXPECT_TRUE(d.staat().LidSleutel.isEmpty());
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// The search lets events through while it fills the list. This test proves that a close request in
// that time is refused, that Esc ends the search with a partial list, and that the dialog is
// usable again afterwards.
TEST_F(MemberDialogTest, EscDuringASearchKeepsTheRowsSoFarAndTheCloseBoxWaits)
{
    auto& l = zorbel();
    // One transaction around the 450 inserts, so they are not committed one by one.
    l.db().execute(QStringLiteral("BEGIN"));
    // Numbers and names are padded with zeros, as in 00000001 with "Lid 001", so sorting by name
    // gives the order of the numbers and the first row is known to be member 1.
    for (int i = 1; i <= 450; ++i)
        l.persoon(P{.LokaalNr = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                    .Achternaam = QStringLiteral("Lid %1").arg(i, 3, 10, QLatin1Char('0'))});
    l.db().execute(QStringLiteral("COMMIT"));
    l.fonds(1, QStringLiteral("Kerkbalans"));
    regel(QStringLiteral("25,00"), QStringLiteral("C"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        // The star finds every member, which makes the search long enough to be interrupted
        // halfway.
        d.usertext(0)->setText(QStringLiteral("*"));
        d.usertext(0)->setFocus(Qt::OtherFocusReason);
        // both wait for the first let-through of the search: the close box is refused, Esc stops it
        QCoreApplication::postEvent(&d, new QCloseEvent);
        // Posted and not sent: a sent key would arrive at once, before the search starts, when Esc
        // has no effect. A posted event waits in the queue until the search processes events. Qt
        // owns and deletes the posted objects.
        QCoreApplication::postEvent(d.usertext(0), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        d.pictLogo()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_GT(d.selectie()->aantal(), 0);
        // At least one row and fewer than 450 proves that the search stopped midway, neither
        // before the first row nor after the last.
        EXPECT_LT(d.selectie()->aantal(), 450);
        EXPECT_EQ(d.staat().LidSleutel, QStringLiteral("00000001"));
        // Both flags must be down after a stopped search. A busy flag left up would keep refusing
        // the close box, and a stop request left up would end the next search early.
        EXPECT_FALSE(d.staat().Bezig);
        EXPECT_FALSE(d.staat().StopGevraagd);
        // idle, Esc does nothing
        QTest::keyClick(d.usertext(0), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // the whole search lists every member
        QTest::keyClick(d.usertext(0), Qt::Key_Return);
        // Exactly 450: the new search starts over and does not add to the rows kept from the
        // interrupted one.
        EXPECT_EQ(d.selectie()->aantal(), 450);
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

TEST_F(MemberDialogTest, TheFundsInTheOrderOfTheVersionsIndex)
{
    // A member database version and the order in which its funds must appear. Fund 1 has record
    // number 2 and fund 2 has record number 1, so the two possible orders can be told apart.
    struct Geval {
        const char* versie;
        const char* volgorde;
    } gevallen[] = {{"200212a", "Zending|Kerkbalans"}, {"200300", "Kerkbalans|Zending"}, {"200409", "Zending|Kerkbalans"}};
    for (const Geval& g : gevallen) {
        // The entry screen is closed first, because the next step removes and rebuilds the member
        // database it is linked to.
        sluit();
        // the primary key (the record number) puts fund 2 first
        zorbel(QLatin1String(g.versie)).fonds(1, QStringLiteral("Kerkbalans"), 2).fonds(2, QStringLiteral("Zending"), 1).fonds(3, QStringLiteral(" "), 3);
        regel(QStringLiteral("25,00"), QStringLiteral("C"));
        openDialoog([this, &g](frmJournaliseringSubAdminVVB& d) {
            QStringList namen;
            for (int i = 0; i < d.fondsen()->aantal(); ++i)
                namen << d.fondsen()->tekst(i, 0);
            // Two names are expected although three funds exist: the fund whose name is a single
            // space is left out of the list.
            EXPECT_EQ(namen.join(u'|'), QLatin1String(g.volgorde)) << g.versie;
            EXPECT_EQ(d.fondsen()->tekst(0, 1), QStringLiteral("0,00"));
            // Two funds fit without a scroll bar, so the first column has its full width, given in
            // twips and converted to pixels for this window.
            EXPECT_EQ(d.lvwBetaling()->horizontalHeader()->sectionSize(0), TwipsNaarPixels(&d, 4545));
            t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
            d.cmdAnnuleren()->click();
        });
    }
    // seven funds narrow the first column by the scroll bar
    sluit();
    auto& l = zorbel();
    for (int i = 1; i <= 7; ++i)
        l.fonds(i, QStringLiteral("Fonds %1").arg(i));
    regel(QStringLiteral("25,00"), QStringLiteral("C"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        EXPECT_EQ(d.fondsen()->aantal(), 7);
        // The width of the scroll bar is subtracted before the conversion, so it is in twips like
        // the 4545. Subtracting after converting would mix the two units.
        EXPECT_EQ(d.lvwBetaling()->horizontalHeader()->sectionSize(0), TwipsNaarPixels(&d, 4545 - s.ScrollbalkBreedte));
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// A member with an address, a pledge of 120,00 on fund 1 and receipts for all months but March
// and May; this entry line has a row on fund 41 and one on fund 0.
class MemberViewTest : public MemberDialogTest {
protected:
    // The member number is written with leading zeros for the person and the receipts but as "123"
    // for the pledges, so the figures are right only if both forms count as the same member. The
    // twelve-character text marks the pledged months: twelve times X on fund 1, January alone on
    // fund 2. Payment method 9 is not in the list of methods, on purpose.
    void lid(LedenDb& l)
    {
        l.persoon(P{.LokaalNr = QStringLiteral("00000123"), .PEKode = QStringLiteral("00000007"), .Achternaam = QStringLiteral("Jansen"),
                    .HuisLetter = QStringLiteral("a"), .Postcode = QStringLiteral("1234AB"), .Wijk = QStringLiteral("3"),
                    .Status = Value(2), .BankNr = Value(QStringLiteral("123456789")), .PostbankNr = Value(QStringLiteral("7654321"))})
            .persoon(P{.LokaalNr = QStringLiteral("00000124"), .Achternaam = QStringLiteral("Jansma"), .Postcode = QStringLiteral("9999ZZ")})
            .postcode(QStringLiteral("1234AB"), 1, 2, 20, QStringLiteral("Kerkstraat"), QStringLiteral("Ons Dorp"))
            .wijk(QStringLiteral("3"), QStringLiteral("Noord"))
            .fonds(1, QStringLiteral("Kerkbalans"))
            .fonds(2, QStringLiteral("Zending"))
            .fonds(41, QStringLiteral("Orgel"))
            .toezegging(QStringLiteral("123"), 2012, 1, euro(120), {}, QStringLiteral("XXXXXXXXXXXX"))
            .betaalwijze(2)
            .toezegging(QStringLiteral("123"), 2012, 2, euro(50), {}, QStringLiteral("X-----------"))
            .betaalwijze(9);
        // Seven receipts of 10,00 make 70,00 on fund 1. March, May, October, November and December
        // stay without a receipt.
        for (int m : {1, 2, 4, 6, 7, 8, 9})
            l.ontvangst(QStringLiteral("00000123"), 2012, 1, m, euro(10));
        l.ontvangst(QStringLiteral("00000123"), 2012, 2, 3, euro(5)); // an unpledged month received
    }
};

// Follows one member through the whole view: details, fund figures, tiles, another year, a second
// member, and finally a member who has disappeared from the database.
TEST_F(MemberViewTest, TheMembersDetailsFiguresAndTiles)
{
    lid(zorbel());
    regel(QStringLiteral("30,00"), QStringLiteral("C"), QStringLiteral("Jans"));
    // The member number is without zeros here too. Fund 41 has no pledge for this member, so it is
    // in the figures because of this row alone: 0,00 pledged, 15,00 received, -15,00 open.
    regelRij({.soort = 1, .bedrag = euro(15), .lokaalNr = QStringLiteral("123"), .jaar = QStringLiteral("2012"), .fonds = 41, .maand = 1});
    regelRij({.soort = 1, .bedrag = euro(4), .lokaalNr = QStringLiteral("123"), .jaar = QStringLiteral("2012"), .fonds = 0, .maand = 1});
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        // The reference "Jans" is part of both surnames. The first row is chosen, so the checks
        // below are about member 00000123.
        ASSERT_EQ(tags(d), (QStringList{"00000123", "00000124"}));
        EXPECT_EQ(d.usertext(20)->text(), QStringLiteral("00000007"));
        EXPECT_EQ(d.usertext(21)->text(), QStringLiteral("00000123"));
        EXPECT_EQ(d.usertext(22)->text(), QStringLiteral("Noord"));
        EXPECT_EQ(d.usertext(23)->text(), QStringLiteral("Doopl"));
        // A number of nine digits is shown in groups of two, two, two and three: 123456789 becomes
        // 12.34.56.789.
        EXPECT_EQ(d.usertext(24)->text(), QStringLiteral("12.34.56.789"));
        EXPECT_EQ(d.usertext(25)->text(), QStringLiteral("7654321"));
        EXPECT_TRUE(d.usertext(24)->isReadOnly()); // the bank numbers are not kept
        EXPECT_EQ(d.txtAdres()->toPlainText(), QStringLiteral("J. Jansen\nKerkstraat 12/a\n1234 AB Ons Dorp"));
        // receipts for fund 1 are 70,00; fund 41 shows this line's row, fund 0 counts nowhere
        EXPECT_EQ(fondsRijen(d), (QStringList{"Kerkbalans|120,00|70,00|50,00", "Zending|50,00|5,00|45,00", "Orgel|0,00|15,00|-15,00"}));
        // Choosing a member is not enough to book: the fund, the amount and the month are still
        // missing.
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        kiesFonds(d, 0);
        EXPECT_EQ(d.betaalwijze()->currentText(), QStringLiteral("Acceptgiro"));
        EXPECT_FALSE(IsCodeComboRood(d.betaalwijze()));
        const QColor groen(0, 255, 0), rood(255, 0, 0);
        // Tile indexes, one lower than the months: 0, 1, 3, 5, 6, 7 and 8 are the seven months
        // with a receipt.
        for (int m : {0, 1, 3, 5, 6, 7, 8})
            EXPECT_EQ(tegel(d, m), groen) << m;
        // Pledged but not received: March, May and October to December.
        for (int m : {2, 4, 9, 10, 11})
            EXPECT_EQ(tegel(d, m), rood) << m;
        // fund 2: only January pledged; March received without pledge is blue; its method is not listed
        kiesFonds(d, 1);
        EXPECT_EQ(tegel(d, 0), rood);
        EXPECT_EQ(tegel(d, 2), QColor(0, 0, 255));
        // February is neither pledged nor received on this fund, so its tile keeps the plain
        // button colour.
        EXPECT_EQ(tegel(d, 1), common::Knopvlak());
        // The pledge on fund 2 has method 9, which the list does not contain. Nothing is selected
        // and the box turns red to ask for a choice.
        EXPECT_EQ(d.betaalwijze()->currentIndex(), -1);
        EXPECT_TRUE(IsCodeComboRood(d.betaalwijze()));
        d.betaalwijze()->setCurrentIndex(0);
        // Setting the index from code does not emit this signal in Qt; a user's choice does. The
        // test sends it so the red colour is taken away.
        emit d.betaalwijze()->activated(0);
        EXPECT_FALSE(IsCodeComboRood(d.betaalwijze()));
        // another year: the warning, no pledges; back again
        d.upDown(true)->click();
        EXPECT_EQ(d.lblJaar()->text(), QStringLiteral("2013"));
        // The year on screen now differs from 2012, the year of the entry. The warning is tied to
        // that difference and disappears on going back.
        EXPECT_FALSE(d.pictLetop()->isHidden());
        EXPECT_EQ(fondsRijen(d).value(0), QStringLiteral("Kerkbalans|0,00|0,00|0,00"));
        d.upDown(false)->click();
        EXPECT_TRUE(d.pictLetop()->isHidden());
        EXPECT_EQ(fondsRijen(d).value(0), QStringLiteral("Kerkbalans|120,00|70,00|50,00"));
        // the second member has no address in the table: the name line only
        d.lvwSelectie()->selectRow(1);
        d.lvwSelectie_ItemClick();
        EXPECT_EQ(d.txtAdres()->toPlainText(), QStringLiteral("J. Jansma\n"));
        EXPECT_EQ(d.usertext(24)->text(), QString());
        // a member gone from the member administration meanwhile
        leden->db().execute(QStringLiteral("DELETE FROM Leden WHERE LokaalNr = '00000123'"));
        // The list was filled before the delete and still has the row. Choosing it reads the
        // database again, finds nobody, and must clear the details of the member shown before.
        d.lvwSelectie()->selectRow(0);
        d.lvwSelectie_ItemClick();
        EXPECT_EQ(d.lblGeenFakturen()->text(), QStringLiteral(" Het gekozen lid is niet (meer) aanwezig in het VVB pakket. "));
        EXPECT_TRUE(d.pictGeenPersoon()->isVisible());
        EXPECT_TRUE(d.staat().LidSleutel.isEmpty());
        EXPECT_TRUE(d.txtAdres()->toPlainText().isEmpty());
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// Covers the entry fields with the proposal and the keeping of bank numbers both switched on. Most
// steps move the focus, since the proposal, the formatting and the number checks run on entering
// or leaving a field.
TEST_F(MemberViewTest, TheProposalAndTheBookingFields)
{
    lid(zorbel());
    s.VVBAutoBedragPeriode = true;
    s.VVBBankGiroUpdate = true;
    regel(QStringLiteral("30,00"), QStringLiteral("C"), QStringLiteral("123"));
    // A row without an amount, there for its bank numbers. They go before those of the member
    // table, so 987654321 is shown and not 123456789, in the field as well as in the list.
    regelRij({.soort = 1, .lokaalNr = QStringLiteral("00000123"), .jaar = QStringLiteral("2012"), .fonds = 2, .maand = 1,
              .bankNr = QStringLiteral("987654321"), .postbankNr = QStringLiteral("1111111")});
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        ASSERT_EQ(d.staat().LidSleutel, QStringLiteral("00000123"));
        // this line's row gives the bank numbers, which can be changed
        EXPECT_EQ(d.usertext(24)->text(), QStringLiteral("98.76.54.321"));
        EXPECT_EQ(d.usertext(25)->text(), QStringLiteral("1111111"));
        EXPECT_EQ(d.selectie()->tekst(0, 4), QStringLiteral("98.76.54.321"));
        EXPECT_FALSE(d.usertext(24)->isReadOnly());
        // no fund chosen: nothing proposed
        binnen(d.usertext(11));
        EXPECT_TRUE(d.usertext(11)->text().isEmpty());
        kiesFonds(d, 0);
        // Field 11 already has the focus from the step before, so the focus goes to the month
        // first. Going back then counts as entering and triggers the proposal, now with a fund
        // chosen.
        binnen(d.usertext(12));
        binnen(d.usertext(11));
        // the instalment of 10,00 for the first red month, March
        EXPECT_EQ(d.usertext(11)->text(), QStringLiteral("10,00"));
        // Tile index 2 is the first red one, which is month 3. The amount comes from 120,00 over
        // twelve pledged months, and the 30,00 to book leaves room for it.
        EXPECT_EQ(d.usertext(12)->text(), QStringLiteral("3"));
        EXPECT_TRUE(d.cmdOK()->isEnabled());
        // month 0 names no month; 13 is refused
        d.usertext(12)->setText(QStringLiteral("0"));
        EXPECT_TRUE(d.cmdOK()->isEnabled());
        d.usertext(12)->setText(QStringLiteral("13"));
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        // an amount typed is formatted on leaving and kept
        d.usertext(11)->setText(QStringLiteral("7,5"));
        binnen(d.usertext(12));
        EXPECT_EQ(d.usertext(11)->text(), QStringLiteral("7,50"));
        binnen(d.usertext(11));
        // The amount field is entered again here. Since it is not empty, the proposal of 10,00
        // must not replace the 7,50.
        EXPECT_EQ(d.usertext(11)->text(), QStringLiteral("7,50"));
        // a letter cannot be typed into the month
        d.usertext(12)->clear();
        QTest::keyClicks(d.usertext(12), QStringLiteral("a1"));
        EXPECT_EQ(d.usertext(12)->text(), QStringLiteral("1"));

        // the bank number: without its points while typed; an IBAN shows in its groups
        binnen(d.usertext(24));
        // Entering takes the points out, so the user edits the bare digits; leaving puts them
        // back.
        EXPECT_EQ(d.usertext(24)->text(), QStringLiteral("987654321"));
        d.usertext(24)->clear();
        QTest::keyClicks(d.usertext(24), QStringLiteral("nl44rabo0123456789"));
        binnen(d.usertext(25));
        // Letters typed small come out as capitals, in groups of four with the last two digits on
        // their own.
        EXPECT_EQ(d.usertext(24)->text(), QStringLiteral("NL44 RABO 0123 4567 89"));
        binnen(d.usertext(24));
        EXPECT_EQ(d.usertext(24)->text(), QStringLiteral("NL44RABO0123456789"));
        d.usertext(24)->clear();
        QTest::keyClicks(d.usertext(24), QStringLiteral("123456789"));
        binnen(d.usertext(25));
        EXPECT_EQ(d.usertext(24)->text(), QStringLiteral("12.34.56.789"));
        // a number failing the eleven-test keeps the focus
        binnen(d.usertext(24));
        // The test weighs the digits 9 down to 1 and wants a sum divisible by 11. For 123456789
        // that is 165 = 15 x 11; with a final 8 it is 164, which leaves 10.
        d.usertext(24)->setText(QStringLiteral("123456788"));
        t.ui.expectMessage(QStringLiteral("Dit is geen correct bankrekeningnummer."));
        binnen(d.usertext(25));
        EXPECT_TRUE(t.ui.allShown());
        // The focus returns to the field a moment after the message, not within the same call, so
        // the check waits for it.
        EXPECT_EVENTUALLY(d.usertext(24)->hasFocus());
        // An empty number passes the check. Emptying the field lets the focus leave without a
        // second message, so the test can close the dialog.
        d.usertext(24)->clear();
        binnen(d.usertext(25));
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// The proposal is limited by the rest of the entry line: with 8,00 to book the instalment of 10,00
// becomes 8,00. With the setting off the field stays empty, although 30,00 would cover an
// instalment.
TEST_F(MemberViewTest, LessToBookOrTheSettingOffChangeTheProposal)
{
    struct Geval {
        const char* bedrag;
        bool auto_;
        const char* voorstel;
    } gevallen[] = {{"8,00", true, "8,00"}, {"30,00", false, ""}};
    for (const Geval& g : gevallen) {
        sluit();
        lid(zorbel());
        s.VVBAutoBedragPeriode = g.auto_;
        regel(QLatin1String(g.bedrag), QStringLiteral("C"), QStringLiteral("123"));
        openDialoog([this, &g](frmJournaliseringSubAdminVVB& d) {
            kiesFonds(d, 0);
            // A detour by the month field, so that going to the amount is a real entry and gives
            // the proposal its chance.
            binnen(d.usertext(12));
            binnen(d.usertext(11));
            EXPECT_EQ(d.usertext(11)->text(), QLatin1String(g.voorstel)) << g.bedrag;
            t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
            d.cmdAnnuleren()->click();
        });
    }
}

// The booking through the dialog's fields: a fund row, a payment method, an amount and a month.
class MemberBookingTest : public MemberViewTest {
protected:
    // Sets the fields directly, without focus or typing. The fund comes first because choosing it
    // also sets the method of its pledge, which would overwrite a method set earlier. A method
    // index of -1 leaves nothing chosen.
    static void vul(frmJournaliseringSubAdminVVB& d, const QString& bedrag, const QString& maand, int fondsRij = 0, int wijze = 0)
    {
        kiesFonds(d, fondsRij);
        d.betaalwijze()->setCurrentIndex(wijze);
        emit d.betaalwijze()->activated(wijze);
        d.usertext(11)->setText(bedrag);
        d.usertext(12)->setText(maand);
    }
    // Fills the fields and books. The assert returns from this helper only: after a refusal the
    // test continues, and its later checks on rows and figures fail too.
    static void boek(frmJournaliseringSubAdminVVB& d, const QString& bedrag, const QString& maand)
    {
        vul(d, bedrag, maand);
        ASSERT_TRUE(d.cmdOK()->isEnabled()) << bedrag.toStdString() << " " << maand.toStdString();
        d.cmdOK()->click();
    }
    // The rows of the member lines: amount, month, method and the bank numbers.
    QStringList rijen()
    {
        QStringList uit;
        // Reads the whole table in the order of insertion, not just this entry line. A text runs
        // amount, month, method, bank number, giro number, member, year, fund, for example
        // "50,00|3|1|987654321|1234567|00000123|2012|1".
        auto q = s.database().query(QStringLiteral("SELECT Bedrag, MaandBetaald, BETAALWIJZE, BankNr, PostbankNr, LokaalNr, Jaar, "
                                                   "FondsNr FROM JournaalSubAdministratie ORDER BY rowid"));
        while (q.next())
            uit << QStringList{common::FormatBedrag(s, q.currency(0)), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                               q.value(7).toString()}
                       .join(u'|');
        return uit;
    }
};

// One run of bookings on a single line of 100,00. Each step builds on the rows and the rest left
// by the one before, so the steps cannot be reordered or dropped without changing the later
// figures.
TEST_F(MemberBookingTest, BookingsOnACreditLineAddUpPerMonthAndHandBackTheReference)
{
    lid(zorbel());
    s.VVBBankGiroUpdate = true;
    regel(QStringLiteral("100,00"), QStringLiteral("C"), QStringLiteral("123"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        ASSERT_EQ(d.staat().LidSleutel, QStringLiteral("00000123"));
        // a booking taken back removes its row
        boek(d, QStringLiteral("25,00"), QStringLiteral("6"));
        // The entry line's reference is replaced by the number of rows stored for it, not by the
        // number of bookings made.
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("VVB (1)"));
        boek(d, QStringLiteral("-25,00"), QStringLiteral("6"));
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("VVB (0)"));
        // 25,00 and -25,00 on the same month add up to zero, and a row of zero is deleted, not
        // kept.
        EXPECT_TRUE(rijen().isEmpty());

        boek(d, QStringLiteral("25,00"), QStringLiteral("3"));
        // the fields are emptied, the member shown again with the booking counted
        EXPECT_TRUE(d.usertext(11)->text().isEmpty());
        EXPECT_TRUE(d.usertext(12)->text().isEmpty());
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        // 100,00 - 25,00 = 75,00. On the fund the booking joins the earlier receipts: 70,00 +
        // 25,00 = 95,00, which leaves 25,00 of the pledge.
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("75,00"));
        EXPECT_EQ(fondsRijen(d).value(0), QStringLiteral("Kerkbalans|120,00|95,00|25,00"));
        EXPECT_EQ(tegel(d, 2), QColor(0, 255, 0));
        // Showing the member again also restores the method of the pledge, the one that choosing
        // this fund gives.
        EXPECT_EQ(d.betaalwijze()->currentText(), QStringLiteral("Acceptgiro"));
        EXPECT_EQ(d.staat().GeboektBedrag, euro(25));
        // the same month again: one row, with the bank number typed last (without its points)
        d.usertext(24)->setText(QStringLiteral("98.76.54.321"));
        d.usertext(25)->setText(QStringLiteral("1234567"));
        boek(d, QStringLiteral("25,00"), QStringLiteral("3"));
        // Both bookings fall in the same month for the same member and fund, so the row is changed
        // to 25,00 + 25,00 = 50,00. Its bank numbers are replaced by the newest ones, stored as
        // bare digits.
        EXPECT_EQ(rijen(), QStringList{"50,00|3|1|987654321|1234567|00000123|2012|1"});
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("VVB (1)"));
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("50,00"));
        // The list of members found is updated at once, without a new search.
        EXPECT_EQ(d.selectie()->tekst(0, 4), QStringLiteral("98.76.54.321"));
        EXPECT_EQ(d.selectie()->tekst(0, 5), QStringLiteral("1234567"));
        EXPECT_TRUE(d.pictTeBoeken()->isHidden());
        // another month is another row
        boek(d, QStringLiteral("25,00"), QStringLiteral("4"));
        // April already had a receipt from an earlier entry, but this entry line had no row for
        // it, so the count rises from 1 to 2.
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("VVB (2)"));
        // nothing left: the picture shows, and a later booking does not hide it
        boek(d, QStringLiteral("25,00"), QStringLiteral("5"));
        // 50,00 for March, 25,00 for April and 25,00 for May make up the full 100,00.
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(d.pictTeBoeken()->isHidden());
        boek(d, QStringLiteral("-25,00"), QStringLiteral("5"));
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("25,00"));
        EXPECT_FALSE(d.pictTeBoeken()->isHidden());
        // Taking back May deletes its row, so the count is 2 again and 25,00 is open.
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("VVB (2)"));
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
    // The reference now holds the count written by the dialog, so the user can no longer type over
    // it.
    EXPECT_TRUE(f->usertext(7)->isReadOnly());
    EXPECT_EQ(rijen(), (QStringList{"50,00|3|1|987654321|1234567|00000123|2012|1", "25,00|4|1|987654321|1234567|00000123|2012|1"}));
}

// Without the member administration's list of payment methods the box says what is missing
// and stays out of the way: the booking goes without a method.
TEST_F(MemberBookingTest, WithoutTheListOfPaymentMethodsTheBoxSaysSoAndTheBookingGoesWithoutOne)
{
    lid(zorbel());
    // Both file names are removed, so no list is left to fall back on. This must happen before the
    // dialog opens.
    for (const char* naam : {"betwijze.dat", "betwijzen.dat"})
        QFile::remove(QDir(map).filePath(QLatin1String(naam)));
    regel(QStringLiteral("100,00"), QStringLiteral("C"), QStringLiteral("123"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        QComboBox* wijze = d.betaalwijze();
        EXPECT_FALSE(wijze->isEnabled());
        EXPECT_EQ(wijze->count(), 0);
        EXPECT_EQ(wijze->placeholderText(), QStringLiteral("geen betaalwijzen gevonden"));
        EXPECT_TRUE(wijze->toolTip().startsWith(QStringLiteral("De lijst met betaalwijzen (betwijze")));
        EXPECT_TRUE(wijze->toolTip().endsWith(QStringLiteral("; er wordt geboekt zonder betaalwijze.")));
        EXPECT_TRUE(wijze->toolTip().contains(QDir::toNativeSeparators(map)));
        kiesFonds(d, 0);
        EXPECT_FALSE(IsCodeComboRood(wijze)) << "nothing to choose is no wrong choice";
        // The fields are filled one by one here, because vul() would also set a method and there
        // is none to choose.
        d.usertext(11)->setText(QStringLiteral("25,00"));
        d.usertext(12)->setText(QStringLiteral("3"));
        ASSERT_TRUE(d.cmdOK()->isEnabled());
        d.cmdOK()->click();
        // The method is stored as -1 when nothing was chosen. The bank numbers are those of the
        // member table.
        EXPECT_EQ(rijen(), QStringList{"25,00|3|-1|123456789|7654321|00000123|2012|1"});
        // The window is checked in this state as well, since the disabled box shows a text of its
        // own.
        for (const QString& fout : KeurVenster(&d))
            ADD_FAILURE() << fout.toStdString();
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// A member's IBAN shows whole, with its spaces, in the bank field and in the list of members
// found.
TEST_F(MemberViewTest, AnIbanShowsWholeInTheBankFieldAndTheList)
{
    lid(zorbel());
    // Done before the dialog opens, which reads the member at opening.
    leden->db().execute(QStringLiteral("UPDATE Leden SET BankNr = 'NL91ABNA0417164300' WHERE LokaalNr = '00000123'"));
    regel(QStringLiteral("30,00"), QStringLiteral("C"), QStringLiteral("Jans"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        EXPECT_EQ(d.usertext(24)->text(), QStringLiteral("NL91 ABNA 0417 1643 00"));
        EXPECT_EQ(d.selectie()->tekst(0, 4), QStringLiteral("NL91 ABNA 0417 1643 00"));
        // The window check runs with the long number in place, as that is the widest text these
        // two places show here.
        for (const QString& fout : KeurVenster(&d))
            ADD_FAILURE() << fout.toStdString();
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// The sign is turned when storing: the user types 25,00 on a debit line and -25,00 is written. Two
// bookings in one month add up to a single row of -50,00.
TEST_F(MemberBookingTest, ADebitLineStoresTheBookingsNegative)
{
    lid(zorbel());
    regel(QStringLiteral("100,00"), QStringLiteral("D"), QStringLiteral("123"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        boek(d, QStringLiteral("25,00"), QStringLiteral("3"));
        boek(d, QStringLiteral("25,00"), QStringLiteral("3"));
        EXPECT_EQ(rijen(), QStringList{"-50,00|3|1|123456789|7654321|00000123|2012|1"});
        // the entry amount plus the rows' sum: the amount less 50,00
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("50,00"));
        // A debit lowers what was received: 70,00 - 50,00 = 20,00, so 100,00 of the pledge of
        // 120,00 is open again.
        EXPECT_EQ(fondsRijen(d).value(0), QStringLiteral("Kerkbalans|120,00|20,00|100,00"));
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("VVB (1)"));
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// The amount typed is the amount booked on the member, each row of the typed-amount table, each
// in a month of its own; a text that is no amount is refused and kept. The field holds eight
// positions: "-1.000,01" does not fit and is left out.
TEST_F(MemberBookingTest, TheAmountTypedIsTheAmountBooked)
{
    lid(zorbel());
    regel(QStringLiteral("5000,00"), QStringLiteral("C"), QStringLiteral("123"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        // Counts bookings, not table rows, so skipped texts use up no month. Month 13 would be
        // refused, so this test has room for twelve valid amounts in the table.
        int maand = 0;
        for (const GetyptBedrag& g : GetypteBedragen) {
            if (std::strlen(g.getypt) > 8)
                continue;
            SCOPED_TRACE(g.getypt);
            // A booking shows the member again and empties the fields, so the fund and the method
            // are chosen anew for each amount.
            kiesFonds(d, 0);
            d.betaalwijze()->setCurrentIndex(0);
            emit d.betaalwijze()->activated(0);
            QLineEdit* e = d.usertext(11);
            // False means the text is no amount and has been dealt with. The expected amount is
            // read only after this check, because such an entry may have none.
            if (!TypBedrag(e, g, t.ui))
                continue;
            EXPECT_EQ(e->text(), common::FormatBedrag(s, *g.bedrag));
            d.usertext(12)->setText(QString::number(++maand));
            ASSERT_TRUE(d.cmdOK()->isEnabled());
            d.cmdOK()->click();
            // Each booking has a month of its own, so the month alone finds its row.
            auto q = s.database().query(QStringLiteral("SELECT Bedrag FROM JournaalSubAdministratie WHERE MaandBetaald = ?"),
                                        {Value(maand)});
            ASSERT_TRUE(q.next());
            // Compared with the sign as typed, since a credit line stores it unchanged.
            EXPECT_EQ(q.currency(0), *g.bedrag);
        }
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

TEST_F(MemberBookingTest, IncompleteInputIsRefusedAndKept)
{
    lid(zorbel());
    regel(QStringLiteral("100,00"), QStringLiteral("C"), QStringLiteral("123"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        // Each case has one thing wrong and the rest correct, so a failure points at a single
        // rule. The last one leaves the payment method unchosen.
        struct Geval {
            const char *naam, *bedrag, *maand;
            int wijze;
        } gevallen[] = {{"a zero amount", "0,00", "3", 0}, {"no amount", "", "3", 0}, {"month 13", "25,00", "13", 0},
                        {"month -1", "25,00", "-1", 0},   {"no month", "25,00", " ", 0},  {"no method", "25,00", "3", -1}};
        for (const Geval& g : gevallen) {
            vul(d, QLatin1String(g.bedrag), QLatin1String(g.maand), 0, g.wijze);
            EXPECT_FALSE(d.cmdOK()->isEnabled()) << g.naam;
            t.ui.expectMessage(QStringLiteral("U heeft nog niet alle velden correct ingevuld."));
            // A click on a disabled button does nothing in Qt, so the handler is called directly.
            // It has to refuse by itself and not rely on the button being disabled.
            d.cmdOK_Click();
            EXPECT_TRUE(t.ui.allShown()) << g.naam;
            // The mask keeps the bits of the message flags that hold the icon, so the buttons do
            // not affect the comparison.
            EXPECT_EQ(t.ui.lastShown().flags & 0x70, ui::vbExclamation) << g.naam;
            EXPECT_EQ(d.usertext(11)->text(), QLatin1String(g.bedrag)) << g.naam;
            EXPECT_EQ(d.usertext(12)->text(), QLatin1String(g.maand)) << g.naam;
            EXPECT_TRUE(rijen().isEmpty()) << g.naam;
        }
        // The reference is still the one typed on the line: no refused attempt wrote a row count
        // into it.
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("123"));
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
    // an entry line that is neither debit nor credit books nothing
    sluit();
    lid(zorbel());
    // The side is empty. The dialog needs debit or credit to know the sign of a booking, so
    // correct fields are refused too.
    regel(QStringLiteral("100,00"), QString(), QStringLiteral("123"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        vul(d, QStringLiteral("25,00"), QStringLiteral("3"));
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        t.ui.expectMessage(QStringLiteral("U heeft nog niet alle velden correct ingevuld."));
        d.cmdOK_Click();
        EXPECT_TRUE(rijen().isEmpty());
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// Proves that a failed write leaves the database, the typed values and the reference as they were,
// and that the dialog can simply try again.
TEST_F(MemberBookingTest, AFailingWriteStoresNothingAndKeepsTheTypedValues)
{
    lid(zorbel());
    regel(QStringLiteral("100,00"), QStringLiteral("C"), QStringLiteral("123"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        db::Database& adm = s.database();
        // adding a row, changing it, removing it: each one write, each failing once
        for (const char* bedrag : {"25,00", "10,00", "-35,00"}) {
            // Taken anew in each round, because the round before ended with a successful booking.
            const QString voor = dumpDatabase(adm), referentie = f->usertext(7)->text();
            vul(d, QLatin1String(bedrag), QStringLiteral("3"));
            // Makes any write to the administration throw, so the booking fails at the database
            // itself.
            adm.setWriteHook([](const QString&) {
                throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
            });
            t.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module JournaliseringSubAdminVVB: "
                                              "'SaveSubAdmRegel'"));
            d.cmdOK()->click();
            // Removed before the second click further on, which must reach the database normally.
            adm.setWriteHook({});
            EXPECT_TRUE(t.ui.allShown()) << bedrag;
            EXPECT_EQ(dumpDatabase(adm), voor) << bedrag;
            EXPECT_EQ(d.usertext(11)->text(), QLatin1String(bedrag));
            EXPECT_EQ(d.usertext(12)->text(), QStringLiteral("3"));
            EXPECT_EQ(f->usertext(7)->text(), referentie);
            // A busy flag left up after the error would block the next attempt.
            EXPECT_FALSE(d.staat().Bezig);
            // the same click books once the database writes again
            d.cmdOK()->click();
            EXPECT_NE(dumpDatabase(adm), voor) << bedrag;
        }
        // Each amount was booked once, by the second click, so the sum is zero and no row remains.
        EXPECT_TRUE(rijen().isEmpty());
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("VVB (0)"));
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
}

// The member is found and chosen, but without funds there is nothing to book on. The placeholder
// then gives that reason instead of the missing member.
TEST_F(MemberDialogTest, WithoutFundsTheDialogSaysSo)
{
    zorbel().persoon(P{.LokaalNr = QStringLiteral("00000001"), .Achternaam = QStringLiteral("Jansen")});
    // the sister product's lists are read only: missing ones stay missing
    for (const char* naam : {"betwijzen.dat", "status.dat"})
        QFile::remove(QDir(map).filePath(QLatin1String(naam)));
    regel(QStringLiteral("25,00"), QStringLiteral("C"), QStringLiteral("Jansen"));
    openDialoog([this](frmJournaliseringSubAdminVVB& d) {
        EXPECT_EQ(d.betaalwijze()->count(), 0);
        EXPECT_TRUE(d.usertext(23)->text().isEmpty());
        EXPECT_EQ(d.staat().LidSleutel, QStringLiteral("00000001"));
        // The fund list is not set up at all: it has no columns, not merely no rows.
        EXPECT_EQ(d.fondsen()->kolommen().size(), 0u);
        EXPECT_TRUE(d.pictGeenPersoon()->isVisible());
        EXPECT_EQ(d.lblGeenFakturen()->text(), QStringLiteral(" Er zijn geen fondsen gedefinieerd in het VVB pakket. "));
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
    });
    // Checked after the dialog has closed, so a file written on leaving would be noticed too.
    for (const char* naam : {"betwijzen.dat", "status.dat"})
        EXPECT_FALSE(QFile::exists(QDir(map).filePath(QLatin1String(naam)))) << naam;
}

// A table that cannot be read costs one message per member shown. What was read from the other
// tables stays on screen and the dialog keeps working.
TEST_F(MemberDialogTest, AMemberDatabaseThatCannotBeReadShowsTheFailureOnceAndTheDialogGoesOn)
{
    zorbel()
        .persoon(P{.LokaalNr = QStringLiteral("00000001"), .Achternaam = QStringLiteral("Jansen")})
        .persoon(P{.LokaalNr = QStringLiteral("00000002"), .Achternaam = QStringLiteral("Jansma")})
        .fonds(1, QStringLiteral("Kerkbalans"))
        .toezegging(QStringLiteral("00000002"), 2012, 1, euro(120));
    regel(QStringLiteral("25,00"), QStringLiteral("C"), QStringLiteral("Jans"));
    // the receipts table goes missing after the link was made
    voorDialoog = [this] { leden->db().execute(QStringLiteral("ALTER TABLE Ontvangsten RENAME TO Weg")); };
    const QString melding = QStringLiteral("Er is een onbekende fout opgetreden.\r\n") + s.MeldingTitel
                            + QStringLiteral(" kan hierdoor geen toegang krijgen tot de database.\r\n\r\n");
    // Announced before opening, because the reference finds members and the first one is read
    // while the dialog opens.
    t.ui.expectMessage(melding);
    openDialoog([&, this](frmJournaliseringSubAdminVVB& d) {
        EXPECT_TRUE(t.ui.allShown());
        // One message for the opening, even though the receipts are needed for more than one part
        // of the view.
        EXPECT_EQ(t.ui.shown().size(), 1u);
        EXPECT_TRUE(t.ui.lastShown().text.contains(QStringLiteral("no such table"))) << t.ui.lastShown().text.toStdString();
        // the list stands and the member is shown with what could be read
        EXPECT_EQ(tags(d), (QStringList{"00000001", "00000002"}));
        EXPECT_EQ(d.staat().LidSleutel, QStringLiteral("00000001"));
        EXPECT_FALSE(d.staat().Bezig);
        t.ui.expectMessage(melding);
        QTableView* lijst = d.lvwSelectie();
        // A real mouse click on the second row, through the list's own signals and not by calling
        // the handler.
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualRect(lijst->model()->index(1, 0)).center());
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.shown().size(), 2u);
        EXPECT_EQ(d.staat().LidSleutel, QStringLiteral("00000002"));
        // The pledge could be read and the receipts could not, so they count as 0,00 and the full
        // 120,00 is open.
        EXPECT_EQ(fondsRijen(d), QStringList{"Kerkbalans|120,00|0,00|120,00"});
        EXPECT_FALSE(d.staat().Bezig);
        // Enter in the payment methods searches too
        d.usertext(0)->setText(QStringLiteral("JANSMA"));
        t.ui.expectMessage(melding);
        d.betaalwijze()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(d.betaalwijze(), Qt::Key_Return);
        EXPECT_EQ(tags(d), QStringList{"00000002"});
        t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
        d.cmdAnnuleren()->click();
        EXPECT_FALSE(d.isVisible());
    });
}

// The same dialog on the other member administration, once for each of its two database layouts,
// with the same outcome expected for both.
TEST_F(MemberDialogTest, TiskelMembersByNumberShowThisLinesMonths)
{
    for (int layout : {1, 2}) {
        sluit();
        // Both rounds use the same administration. A row left from the first would count in the
        // figures of the second.
        s.database().execute(QStringLiteral("DELETE FROM JournaalSubAdministratie"));
        // One link is switched off and the other on, so the dialog can only work with the database
        // built below.
        s.koppeling.ZorbelKoppeling = false;
        s.koppeling.TiskelKoppeling = true;
        leden.reset();
        QFile::remove(QDir(map).filePath(QStringLiteral("TiskelDB.MDB")));
        leden.emplace(LedenDb::tiskel(map, layout));
        leden->persoon(P{.LokaalNr = QStringLiteral("123"), .Achternaam = QStringLiteral("Mol"), .NaamGebruik = 0})
            .fonds(1, QStringLiteral("Kerkbalans"))
            .toezegging(QStringLiteral("123"), 2012, 1, euro(120), {}, QStringLiteral("XX----------"))
            .maandenBetaald(QStringLiteral("-v-V--------"));
        // A receipt of 10,00 for January. With the row of 10,00 for May it makes 20,00 received;
        // the mark for April adds no amount, so 100,00 of the pledge stays open.
        leden->ontvangst(QStringLiteral("123"), 2012, 1, 1, euro(10));
        regel(QStringLiteral("25,00"), QStringLiteral("C"), QStringLiteral("123"));
        regelRij({.soort = 1, .bedrag = euro(10), .lokaalNr = QStringLiteral("123"), .jaar = QStringLiteral("2012"), .fonds = 1,
                  .maand = 5});
        openDialoog([this, layout](frmJournaliseringSubAdminVVB& d) {
            // This link offers five search keys, against seven for the other one.
            EXPECT_EQ(d.usercombo()->count(), 5) << layout;
            EXPECT_EQ(d.lvwSelectie()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Lokaalnr."));
            ASSERT_EQ(tags(d), QStringList{"123"}) << layout;
            // Tiskel's name use 0 shows the initials only
            EXPECT_EQ(d.txtAdres()->toPlainText(), QStringLiteral("J. \n"));
            EXPECT_EQ(fondsRijen(d), QStringList{"Kerkbalans|120,00|20,00|100,00"}) << layout;
            kiesFonds(d, 0);
            // January's receipt is undone by the pledge's marks ("-"), April's "V" marks it,
            // a small "v" is no mark; May is this line's row
            EXPECT_EQ(d.staat().BetaaldeMaanden, QStringLiteral("---XX-------")) << layout;
            EXPECT_EQ(tegel(d, 0), QColor(0, 255, 0)) << layout; // pledged and paid
            // February is pledged, and the small "v" in its place does not count as paid, so the
            // tile is red.
            EXPECT_EQ(tegel(d, 1), QColor(255, 0, 0)) << layout;
            // April and May lie outside the two pledged months but are marked as paid, which gives
            // blue.
            EXPECT_EQ(tegel(d, 3), QColor(0, 0, 255)) << layout;
            EXPECT_EQ(tegel(d, 4), QColor(0, 0, 255)) << layout;
            t.ui.expectMessage(QStringLiteral("niet volledig geboekt"), ui::vbNo);
            d.cmdAnnuleren()->click();
        });
    }
}

} // namespace
