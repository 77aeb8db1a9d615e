// The mutation-file screen driven through its widgets: what it shows when it opens, reading a
// file with the header, the proposed counter account and the reader's refusals, the journal
// and counter-account choices, the posting with its refusals and a failure, and the delete of
// the posted file.
#include "members/VvbMutatieFixture.h"
#include "common/Ledenkoppeling.h"

#include "members/VerwerkenVVBmutaties.h"
#include "common/Schermschaal.h"
#include "members/frmVerwerkenVVBmutaties.h"
#include "shell/Dispatch.h"
#include "support/Vensterkeuring.h"
#include "support/Typen.h"
#include "support/Weigerbestanden.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace tv::members;

// The window under test lives in f and is built on the books in s. A test fills the books first,
// then calls open(), lees() to read a file and kies() to choose from a list, and looks at the
// outcome through the public widgets.
class VvbScherm : public VvbTest {
protected:
    // The window was built with s, so it is destroyed before the base class clears up. A test that
    // opened no window leaves f null, and reset() on null does nothing.
    void TearDown() override
    {
        f.reset();
        VvbTest::TearDown();
    }
    // The ASSERT here ends open() and not the calling test, which goes on with a window that was
    // not exposed. With a window still in f, the new one is built before the old one goes, so
    // tests that reopen call f.reset() first.
    void open()
    {
        f = std::make_unique<frmVerwerkenVVBmutaties>(s);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    // List 0 holds the journals and list 1 the accounts. findText compares the whole text and
    // gives the first match, so of two entries with equal text the later one cannot be reached
    // this way, and "Bijdragen" does not find "Bijdragen " with its trailing space.
    void kies(int lijst, const QString& tekst)
    {
        QComboBox* c = f->Usercombo[std::size_t(lijst)];
        const int i = c->findText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        // Qt signals a change only when the index differs, so choosing the entry that is already
        // current does not run the screen's handler again.
        c->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // "Bl&aderen" with the file chosen in the dialog.
    void lees(const QString& pad)
    {
        // The answer is laid ready before the click, because the dialog asks for it while the
        // click is being handled. An empty path stands for Cancel.
        t.ui.answerFile(pad);
        klik(f->cmdBrowse);
    }
    QString veld(int i) const { return f->UserText[std::size_t(i)]->text(); }

    std::unique_ptr<frmVerwerkenVVBmutaties> f;
};

TEST_F(VvbScherm, TheMenuEntryOpensTheScreen)
{
    const shell::ToolActie* a = shell::ZoekToolActie(QStringLiteral("ID_InlezenontvangstenvanuitVVB-administratie"));
    // ASSERT, because the next check goes through the pointer.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->formulier, QStringLiteral("frmVerwerkenVVBmutaties"));
}

TEST_F(VvbScherm, OpenedOnlyBrowsingAndTheAccountListLeadOn)
{
    vul();
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->lblTitel->text(), QStringLiteral("Inlezen/verwerken van VVB-administratie mutaties vanuit Tiskel"));
    // The root carries its own trailing separator, so the file name is joined to it directly.
    EXPECT_EQ(veld(0), t.root() + QStringLiteral("ultimut.dat"));
    EXPECT_EQ(f->Usercombo[0]->count(), 4);
    EXPECT_EQ(f->Usercombo[0]->itemText(1), QStringLiteral("Bank"));
    // The account list leaves the subtotal line out.
    EXPECT_EQ(f->Usercombo[1]->count(), 2);
    EXPECT_EQ(f->Usercombo[1]->currentIndex(), -1);
    // Without a file there is nothing to post, so the journal list waits for one. The account list
    // is open already, since a file may propose no counter account.
    EXPECT_FALSE(f->Usercombo[0]->isEnabled());
    EXPECT_TRUE(f->Usercombo[1]->isEnabled());
    EXPECT_TRUE(f->cmdBrowse->isEnabled());
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    for (int i = 1; i < 13; ++i)
        EXPECT_TRUE(f->UserText[std::size_t(i)]->isReadOnly()) << i;
    EXPECT_FALSE(f->UserText[0]->isReadOnly());
    // KeurVenster gives a list of findings. Reporting them one by one with ADD_FAILURE shows the
    // full list in one run instead of stopping at the first.
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
}

TEST_F(VvbScherm, ALongerPathWidensItsFieldSoItShowsWhole)
{
    vul();
    // A root folder deep down, as a long temporary folder gives.
    s.RootPad = QStringLiteral("/tmp/") + QString(70, u'a') + QStringLiteral("/Tresvana/");
    open();
    EXPECT_EQ(veld(0), s.RootPad + QStringLiteral("ultimut.dat"));
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    // A short path again: the field need not stay wide.
    f->UserText[0]->setText(QStringLiteral("/a.dat"));
    // A twip is 1/1440 inch, so 6000 twips are about 4.17 inch. The minimum width is compared and
    // not the actual width, which the layout may keep larger.
    EXPECT_EQ(f->UserText[0]->minimumWidth(), TwipsNaarPixels(f.get(), 6000));
}

TEST_F(VvbScherm, WithoutJournalsNothingIsAvailable)
{
    // The settings and an account are there, so it is the lack of journals alone that has to close
    // the screen.
    Administratie(s).instellingen({}).rekening(QStringLiteral("1100"), QStringLiteral("Bank")).klaar();
    open();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 10, 11})
        EXPECT_FALSE(f->UserText[std::size_t(i)]->isEnabled()) << i;
    for (QWidget* w : {static_cast<QWidget*>(f->Usercombo[0]), static_cast<QWidget*>(f->Usercombo[1]),
                       static_cast<QWidget*>(f->cmdBrowse), static_cast<QWidget*>(f->cmdExecute)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->cmdClose->isEnabled());
}

TEST_F(VvbScherm, ReadPostedAndDeleted)
{
    vul();
    open();
    // Without a name, bestand() writes ultimut.dat in the root, which is the path the screen
    // proposes.
    const QString pad = bestand(DrieMutaties());
    lees(pad);
    ASSERT_FALSE(t.ui.askedFiles().empty());
    EXPECT_EQ(t.ui.lastAskedFile().caption, QStringLiteral("Openen mutatiebestand..."));
    EXPECT_EQ(t.ui.lastAskedFile().dir, t.root() + QStringLiteral("ultimut.dat"));
    EXPECT_EQ(t.ui.lastAskedFile().filter, QStringLiteral("Tiskel mutatiebestand (ultimut.dat)"));
    EXPECT_EQ(veld(0), pad);
    EXPECT_EQ(veld(1), QStringLiteral("3"));
    // Field 7 is the debit total, 5,00 from the one D record. Field 8 is the credit total, 10,00 +
    // 25,50 = 35,50.
    EXPECT_EQ(veld(7), QStringLiteral("5,00"));
    EXPECT_EQ(veld(8), QStringLiteral("35,50"));
    EXPECT_EQ(veld(2), QStringLiteral("2012"));
    EXPECT_EQ(veld(5), QStringLiteral("3"));
    EXPECT_EQ(veld(3), QStringLiteral("12"));
    EXPECT_EQ(veld(4), QStringLiteral("5 mrt 2012"));
    // The first record's journal proposes its account.
    EXPECT_EQ(veld(10), QStringLiteral("1100"));
    EXPECT_EQ(veld(11), QStringLiteral("Bank"));
    EXPECT_TRUE(f->Usercombo[0]->isEnabled());
    // The proposed counter account is not enough for posting: a journal has to be chosen as well.
    EXPECT_FALSE(f->cmdExecute->isEnabled());

    kies(0, QStringLiteral("Bijdragen"));
    EXPECT_EQ(veld(6), QStringLiteral("8"));
    EXPECT_EQ(veld(9), QStringLiteral("Vrijwillige bijdragen"));
    ASSERT_TRUE(f->cmdExecute->isEnabled());
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    // Three records on the counter account 1100 and one total row on the journal's account 8100.
    // The credits less the debit, 10.00 + 25.50 - 5.00 = 30.50, go to the other side as D, so that
    // both sides come to 35.50. The total row has the period, document and date of the last
    // record, and journal 8 stands in every row.
    EXPECT_EQ(mutaties(), (QStringList{
                              "1100|3|8|012|20120305|Kerkelijke bijdrage           |C|10.0000|00042|0|0",
                              "1100|3|8|000|20120305|Collecte jeugdwerk            |C|25.5000|7|0|0",
                              "1100|4|8|A12|20120410|Terugbetaling                 |D|5.0000||0|0",
                              "8100|4|8|A12|20120410|Collectief vanuit Tiskel|D|30.5000||0|0",
                          }));
    EXPECT_EQ(f->ProgressBar1->value(), 100);
    // With these four closed, the same file cannot be posted a second time from this window.
    for (QWidget* w : {static_cast<QWidget*>(f->cmdExecute), static_cast<QWidget*>(f->cmdBrowse),
                       static_cast<QWidget*>(f->Usercombo[0]), static_cast<QWidget*>(f->Usercombo[1])})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    ASSERT_TRUE(f->cmdDelete->isEnabled());

    // The path typed over after the posting: the delete still removes the posted file only.
    const QString ander = bestand("niet van het ledenpakket", QStringLiteral("ander.dat"));
    // From here the field and the posted file differ, so the two file checks at the end tell which
    // of them the delete went by.
    f->UserText[0]->setText(ander);
    // The answer No has to leave both the file and the button, so that the question can be asked
    // again.
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u het bestand ULTIMUT.DAT wilt verwijderen ?"), ui::vbNo);
    klik(f->cmdDelete);
    EXPECT_TRUE(QFile::exists(pad));
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u het bestand ULTIMUT.DAT wilt verwijderen ?"), ui::vbYes);
    klik(f->cmdDelete);
    ASSERT_TRUE(t.ui.allShown());
    // This is still the question itself: a delete that succeeds shows no message after it.
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNoCancel | ui::vbQuestion);
    EXPECT_EQ(t.ui.lastShown().title, QStringLiteral("Tresvana"));
    EXPECT_FALSE(QFile::exists(pad));
    EXPECT_TRUE(QFile::exists(ander));
    EXPECT_FALSE(f->cmdDelete->isEnabled());
}

TEST_F(VvbScherm, AFailedDeleteSaysWhyAndKeepsTheButton)
{
    vul();
    open();
    const QString pad = bestand(DrieMutaties());
    lees(pad);
    kies(0, QStringLiteral("Bijdragen"));
    klik(f->cmdExecute);
    ASSERT_TRUE(f->cmdDelete->isEnabled());
    // Taking the file away behind the window's back makes the coming delete fail.
    QFile::remove(pad);
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u het bestand ULTIMUT.DAT wilt verwijderen ?"), ui::vbYes);
    // The opening of the message is enough for expectMessage. The size check further on shows that
    // a reason follows the line break.
    t.ui.expectMessage(QStringLiteral("Het bestand ULTIMUT.DAT kon niet worden verwijderd.\r\n"));
    klik(f->cmdDelete);
    ASSERT_TRUE(t.ui.allShown());
    // The mask 0x70 keeps the icon bits of the message flags and drops the button bits, so the
    // check holds whichever buttons are shown.
    EXPECT_EQ(t.ui.lastShown().flags & 0x70, ui::vbCritical);
    EXPECT_GT(t.ui.lastShown().text.size(), QStringLiteral("Het bestand ULTIMUT.DAT kon niet worden verwijderd.\r\n").size());
    EXPECT_TRUE(f->cmdDelete->isEnabled());
}

TEST_F(VvbScherm, WhatTheReaderSeesAndWhatCanBePosted)
{
    vul();
    const QString voor = dump();
    const QString fout = QStringLiteral("Foutmelding");
    // One file and what should come of it. When geboekt is -1, weigering holds the message at the
    // posting; if that is empty too, the file was already refused while reading and the posting is
    // not tried.
    struct Geval {
        const char* naam;
        QByteArray inhoud;
        QStringList meldingen; // at "Bl&aderen", in order
        QString aantal;
        int geboekt; // mutations written by "&Uitvoeren" (the total row included); -1: the button refuses
        QString weigering;
    };
    const QByteArray drie = DrieMutaties();
    // Records count from 1. In the cases that use this text the first record is the fixture's
    // default and the second has the one wrong value, so the number 2 shows that the reader names
    // the right record.
    const QString onjuist = QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: ");
    // The count is the file size divided by the record length of 79 bytes, fractions included: 10
    // / 79 = 0,126582278481013 and (3 * 79 + 10) / 79 = 3,12658227848101. The loose piece is not
    // posted: three whole records and the total row give 4. A single record with the total row
    // gives 2.
    const std::vector<Geval> gevallen{
        {"leeg", QByteArray(), {}, QStringLiteral("0"), -1, GeenMutatiesMelding},
        {"10 bytes", drie.left(10), {OnvolledigeMutatieTekst(1)}, QStringLiteral("0,126582278481013"), -1, GeenMutatiesMelding},
        {"drie en een stuk", drie + drie.left(10), {OnvolledigeMutatieTekst(4)}, QStringLiteral("3,12658227848101"), 4, {}},
        {"teken X", VvbBestand({{}, {.dc = "X"}}), {onjuist + QStringLiteral("onbekend boekingsteken 'X'")}, {}, -1, {}},
        {"teken d", VvbBestand({{}, {.dc = "d"}}), {onjuist + QStringLiteral("onbekend boekingsteken 'd'")}, {}, -1, {}},
        {"bedrag", VvbBestand({{}, {.bedrag = "12,3A"}}), {onjuist + QStringLiteral("geen geldig bedrag")}, {}, -1, {}},
        {"datum", VvbBestand({{}, {.datum = "20121332"}}), {onjuist + QStringLiteral("geen geldige datum")}, {}, -1, {}},
        {"onbekend dagboek", VvbBestand({{.dagboek = "44"}}),
         {QStringLiteral("Er zijn geen gegevens of onjuiste gegevens aangetroffen in Tiskel...!\r\n\r\nU dient eerst het korrekte grootboeknummer in te geven!")},
         QStringLiteral("1"), 2, {}},
        {"dagboek zonder rekening", VvbBestand({{.dagboek = "09"}}),
         {QStringLiteral("U heeft een dagboek gekozen zonder tegenrekening!\r\n\r\nDit is niet toegestaan - ander dagboek kiezen s.v.p.")},
         QStringLiteral("1"), 2, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A fresh window for each case, so that no choice or count from the case before is left in
        // the widgets.
        f.reset();
        open();
        // Queued before the read, since the messages come up while the button's click is being
        // handled.
        for (const QString& m : g.meldingen)
            t.ui.expectMessage(m);
        lees(bestand(g.inhoud));
        ASSERT_TRUE(t.ui.allShown());
        // A case without messages has none of its own to look at, and lastShown() would not be
        // about this file.
        if (!g.meldingen.isEmpty()) {
            const ShownMessage& m = t.ui.lastShown();
            if (m.text.startsWith(QStringLiteral("Mutatie "))) {
                EXPECT_EQ(m.title, fout);
            }
            // The icon goes by how the text opens: critical for a wrong record, information for
            // "Let op" and "Er zijn", exclamation for the rest.
            EXPECT_EQ(m.flags & 0x70, m.text.startsWith(QStringLiteral("Mutatie ")) ? ui::vbCritical
                                      : m.text.startsWith(QStringLiteral("Let op")) || m.text.startsWith(QStringLiteral("Er zijn"))
                                          ? ui::vbInformation
                                          : ui::vbExclamation);
        }
        EXPECT_EQ(veld(1), g.aantal);
        if (g.meldingen.size() == 1 && g.meldingen.front().startsWith(QStringLiteral("Mutatie "))) {
            // A refused file: no journal can be chosen, nothing can be posted.
            EXPECT_FALSE(f->Usercombo[0]->isEnabled());
            EXPECT_FALSE(f->cmdExecute->isEnabled());
            EXPECT_TRUE(f->mutaties().empty());
            continue;
        }
        // The records land on 1100 (chosen when the file proposes none) in journal 8.
        kies(1, QStringLiteral("Bank"));
        kies(0, QStringLiteral("Bijdragen"));
        if (!g.weigering.isEmpty())
            t.ui.expectMessage(g.weigering);
        klik(f->cmdExecute);
        ASSERT_TRUE(t.ui.allShown());
        if (g.geboekt < 0) {
            // voor dates from before the first posting, and the DELETE below does not put the
            // balances back. The cases refused at the posting therefore have to stand in the table
            // before the first one that posts.
            EXPECT_EQ(dump(), voor);
            EXPECT_TRUE(f->cmdExecute->isEnabled());
        } else {
            // mutaties() returns what is in the table, so the count fits only because the rows of
            // the previous posted case were deleted.
            EXPECT_EQ(mutaties().size(), g.geboekt);
            controleerBoeken();
            // The next case starts from no mutations, with the balances as this one left them.
            s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties"));
            neemBoeken();
        }
    }
}

TEST_F(VvbScherm, AMissingFileOrOneThatCannotBeReadIsTold)
{
    vul();
    open();
    // Cancelled while the proposed file is not there.
    t.ui.expectMessage(QStringLiteral("ultimut.dat is niet aangetroffen...."));
    lees(QString());
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags & 0x70, ui::vbCritical);
    // Cancelled while it is: nothing.
    bestand(DrieMutaties());
    lees(QString());
    // An empty count shows that the cancelled dialog did not read the proposed file, although it
    // is there.
    EXPECT_EQ(veld(1), QString());
    // A file that is gone by the time it is read.
    t.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n"));
    // Two messages in this order: first the failure of the read, then the one that names the
    // missing file.
    t.ui.expectMessage(QStringLiteral("ultimut.dat is niet aangetroffen...."));
    lees(t.root() + QStringLiteral("weg.dat"));
    ASSERT_TRUE(t.ui.allShown());
}

// A file too large, a named pipe and a folder are refused as files the screen does not read,
// naming the file, not as a failure: nothing of the file read before stays in view, nothing can
// be posted until another file is read and its journal chosen, and that file then posts.
TEST_F(VvbScherm, AFileTooLargeOrNoRegularFileIsRefusedNamingIt)
{
    vul();
    open();
    const QString voor = dump();
    for (const Weigerbestand& b : Weigerbestanden(t.root(), MaxVvbMutatiebestand, QStringLiteral(".dat"), DrieMutaties())) {
        SCOPED_TRACE(b.pad.toStdString());
        // A good file is read and its journal chosen before each refusal, so that there is
        // something in view to be cleared and an enabled button to be closed.
        lees(bestand(DrieMutaties()));
        kies(0, QStringLiteral("Bijdragen"));
        ASSERT_TRUE(f->cmdExecute->isEnabled());
        t.ui.expectMessage(WeigerTekst(b));
        lees(b.pad);
        ASSERT_TRUE(t.ui.allShown());
        ExpectWeigering(t.ui, b, s.MeldingTitel);
        // These fields hold the figures of the file and, in 6 and 9, the journal and its account.
        // Left standing, they would describe a file that is no longer the one to be posted.
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9})
            EXPECT_EQ(veld(i), QString()) << i;
        EXPECT_FALSE(f->cmdExecute->isEnabled());
        EXPECT_FALSE(f->Usercombo[0]->isEnabled());
        EXPECT_EQ(f->Usercombo[0]->currentIndex(), -1);
        EXPECT_TRUE(f->cmdBrowse->isEnabled());
    }
    EXPECT_EQ(dump(), voor);
    lees(bestand(DrieMutaties()));
    EXPECT_EQ(veld(1), QStringLiteral("3"));
    // The refusal also dropped the journal, so reading a good file does not bring the button back
    // by itself.
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    kies(0, QStringLiteral("Bijdragen"));
    ASSERT_TRUE(f->cmdExecute->isEnabled());
    klik(f->cmdExecute);
    // Three records and the total row. More than 4 would mean that something of the earlier rounds
    // had been posted after all.
    EXPECT_EQ(mutaties().size(), 4);
}

TEST_F(VvbScherm, TheJournalAndAccountChoices)
{
    // Two descriptions that occur twice: journal 12 differs from journal 8 by a trailing space,
    // and account 1200 is called "Bank" like 1100. Their numbers tell in the fields which one was
    // taken.
    vul([](Administratie& a) {
        a.dagboek(12, QStringLiteral("Bijdragen "), {.reknr = QStringLiteral("1100")})
            .rekening(QStringLiteral("1200"), QStringLiteral("Bank"));
    });
    open();
    lees(bestand(DrieMutaties()));
    // A journal without account is refused and disables "&Uitvoeren" after an accepted one.
    kies(0, QStringLiteral("Bijdragen"));
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    t.ui.expectMessage(QStringLiteral("U heeft een dagboek gekozen zonder tegenrekening!"));
    kies(0, QStringLiteral("Memoriaal"));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags & 0x70, ui::vbExclamation);
    // The refused choice also wipes the accepted one: journal 8 does not come back, and without a
    // journal the button closes.
    EXPECT_EQ(veld(6), QString());
    EXPECT_EQ(veld(9), QString());
    EXPECT_EQ(f->Usercombo[0]->currentIndex(), -1);
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    // Of two journals of one description the first in the description index is taken: the
    // list's last entry is journal 12 "Bijdragen ", and "Bijdragen" (8) comes first.
    f->Usercombo[0]->setCurrentIndex(f->Usercombo[0]->count() - 1);
    QApplication::processEvents();
    EXPECT_EQ(f->Usercombo[0]->currentText(), QStringLiteral("Bijdragen"));
    EXPECT_EQ(veld(6), QStringLiteral("8"));
    // The same for the accounts: "Bank" is 1100, never 1200.
    kies(1, QStringLiteral("Vrijwillige bijdragen"));
    EXPECT_EQ(veld(10), QStringLiteral("8100"));
    EXPECT_EQ(veld(12), QStringLiteral("8100"));
    EXPECT_EQ(veld(11), QStringLiteral("Vrijwillige bijdragen"));
    // The second "Bank" of the list is 1200.
    f->Usercombo[1]->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(f->Usercombo[1]->currentText(), QStringLiteral("Bank"));
    EXPECT_EQ(veld(10), QStringLiteral("1100"));
    EXPECT_TRUE(f->cmdExecute->isEnabled());
}

TEST_F(VvbScherm, NoValidCounterAccountOrJournalAccountRefusesThePosting)
{
    vul();
    const QString voor = dump();
    // The first record's journal unknown and no account chosen.
    open();
    t.ui.expectMessage(QStringLiteral("Er zijn geen gegevens of onjuiste gegevens"));
    lees(bestand(VvbBestand({{.dagboek = "44"}})));
    // The journal is chosen so that the button opens and the posting gets as far as checking the
    // counter account.
    kies(0, QStringLiteral("Bijdragen"));
    t.ui.expectMessage(GeenTegenrekeningMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(dump(), voor);
    // A chosen journal whose account is not in the chart is accepted with "(n/a)", and refused
    // at the posting.
    f.reset();
    open();
    lees(bestand(DrieMutaties()));
    kies(0, QStringLiteral("Opgeheven"));
    EXPECT_EQ(veld(9), QStringLiteral("(n/a)"));
    ASSERT_TRUE(f->cmdExecute->isEnabled());
    // The same message as for a missing counter account, though here 1100 is proposed and it is
    // the journal's account that cannot be found.
    t.ui.expectMessage(GeenTegenrekeningMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags & 0x70, ui::vbExclamation);
    EXPECT_EQ(dump(), voor);
    EXPECT_TRUE(f->cmdExecute->isEnabled());
}

TEST_F(VvbScherm, AFailureRollsBackAndTheButtonStaysUsable)
{
    vul();
    open();
    lees(bestand(DrieMutaties()));
    kies(0, QStringLiteral("Bijdragen"));
    const QString voor = dump();
    int schrijfacties = 0;
    // The third write fails and the first two go through, so there is work to roll back. A failure
    // at the first write would leave the books unchanged even without a rollback.
    s.database().setWriteHook([&](const QString&) {
        if (++schrijfacties == 3)
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schijf vol"));
    });
    t.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\nschijf vol"));
    klik(f->cmdExecute);
    // Taken off before the next ASSERT, which may leave the test: the hook refers to the local
    // counter and must not outlive it.
    s.database().setWriteHook({});
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_EQ(t.ui.lastShown().flags & 0x70, ui::vbCritical);
    EXPECT_EQ(dump(), voor);
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    EXPECT_TRUE(f->cmdBrowse->isEnabled());
    // Nothing was posted, so the file is still needed and may not be offered for deletion.
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    // The second try uses the records still in the window, without reading the file again. Exactly
    // 4 rows show that the failed try left none behind.
    klik(f->cmdExecute);
    EXPECT_EQ(mutaties().size(), 4);
}

TEST_F(VvbScherm, WithBothLinksTheTitleNamesTiskelAndTheRestZorbel)
{
    // Set before the window is built and the file is read, as both the dialog's filter and the
    // total row take their name from it.
    s.koppeling.ZorbelKoppeling = true;
    vul();
    open();
    EXPECT_EQ(f->lblTitel->text(), QStringLiteral("Inlezen/verwerken van VVB-administratie mutaties vanuit Tiskel"));
    lees(bestand(DrieMutaties()));
    EXPECT_EQ(t.ui.lastAskedFile().filter, QStringLiteral("Zorbel mutatiebestand (ultimut.dat)"));
    kies(0, QStringLiteral("Bijdragen"));
    klik(f->cmdExecute);
    // The total row is written last, so it is the one at the back. The amount is left off here,
    // since the name is what matters.
    EXPECT_TRUE(mutaties().back().startsWith(QStringLiteral("8100|4|8|A12|20120410|Collectief vanuit Zorbel|D|")));
}

} // namespace
} // namespace tv::test
