// The gifts of one member in one fiscal year, "Overzicht bijdragen/giften": the rows by
// account, the name line, the screen as the member register opens it, and the print.
#include "members/LedenFixture.h"
#include "common/Overdracht.h"

#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Schermschaal.h"
#include "members/LedenGiften.h"
#include "members/frmLedenGiften.h"
#include "printing/PrintTestSupport.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace tv::members;

// Rounds to whole cents rather than cutting off, since an amount such as 0.29 times 100 can land
// just below 29 in a double. Negative amounts work as well.
Currency euro(double e) { return Currency::fromCents(std::llround(e * 100)); }

// Member 42 with gifts on two accounts in 2012, and rows that must never show: another
// member's between them in key order, a relation's, and last year's.
class MemberGifts : public PrintTest {
protected:
    // The gifts go in out of order, 8100 before 0800 and March before January, so a correct list
    // can only come from sorting. The amounts 999, 888, 777 and 666 belong to rows that must stay
    // out; each is large enough to give itself away in a total.
    MemberGifts()
    {
        // Account numbers have four positions here. That is why the account is stored as 0800
        // while the list shows 800.
        s.PositiesGrbnr = 4;
        Administratie a(s);
        a.instellingen({.positiesGrbnr = 4, .roepnaam = QStringLiteral("18")})
            .rekening(QStringLiteral("0800"), QStringLiteral("Vrijwillige bijdragen"))
            .rekening(QStringLiteral("8100"), QStringLiteral("Collecte zending"))
            .dagboek(5, QStringLiteral("Bank"))
            .gift(QStringLiteral("42"), {.reknr = QStringLiteral("8100"), .datum = QStringLiteral("20120201"),
                                        .bedrag = euro(10), .boekstukNr = QStringLiteral("00007")})
            .gift(QStringLiteral("42"), {.reknr = QStringLiteral("0800"), .datum = QStringLiteral("20120301"),
                                        .bedrag = euro(25.5), .periode = QStringLiteral("3")})
            .gift(QStringLiteral("42"), {.reknr = QStringLiteral("0800"), .datum = QStringLiteral("20120105"),
                                        .bedrag = euro(100), .periode = QStringLiteral("1"), .dagboek = QStringLiteral("9")})
            .gift(QStringLiteral("421"), {.reknr = QStringLiteral("0800"), .datum = QStringLiteral("20120201"),
                                         .bedrag = euro(999)})
            .gift(QStringLiteral("42"), {.reknr = QStringLiteral("0800"), .datum = QStringLiteral("20120202"),
                                        .bedrag = euro(888), .soort = 0})
            .gift(QStringLiteral("42"), {.reknr = QStringLiteral("0800"), .datum = QStringLiteral("20120203"),
                                        .bedrag = euro(777), .soort = 1})
            .gift(QStringLiteral("42"), {.reknr = QStringLiteral("0800"), .datum = QStringLiteral("20110601"),
                                        .bedrag = euro(666), .jaar = QStringLiteral("2011")});
        // The values are read by position: 0 is the member number, 1 the family number, 4 the
        // status, 9 the birth date, 11 the family relation and 13 the call-name option.
        geefDoor({"42", "17", "Jansen", "J.", "", "Dorpsstraat", "12A", "1234AB", "EDE", "5 jan 1950", "Man",
                  "Gezinshoofd", "Piet", "True"});
    }
    void TearDown() override
    {
        // The screen is closed first; after that no message can still come from it, and the check
        // that each expected message was shown is final.
        f.reset();
        EXPECT_TRUE(adm.ui.allShown());
    }
    void geefDoor(std::initializer_list<const char*> velden)
    {
        // Clears every field first, so that a shorter list leaves nothing behind from an earlier
        // call. The list may not hold more values than DialoogVelden has places.
        for (auto& v : s.overdracht.DialoogVelden)
            v.clear();
        std::size_t i = 0;
        for (const char* v : velden)
            s.overdracht.DialoogVelden[i++] = QString::fromUtf8(v);
    }
    void open()
    {
        // Tests change the passed fields and the database before calling this, because Laden reads
        // them while filling the screen.
        f = std::make_unique<frmLedenGiften>(s);
        f->Laden();
        f->show();
        f->activateWindow();
        // Typing and Tab need a window that has the focus, so the tests wait until it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    QStringList rij(int r) const
    {
        QStringList l;
        for (int k = 0; k < f->lijst->columnCount(); ++k)
            l << f->lijst->tekst(r, k);
        return l;
    }
    // Needs open() first, as it prints from the screen in f. A test that wants another paper
    // height sets it before this call, so that the page setup here picks it up.
    RecordingCanvas& druk()
    {
        p.SetupPrinterPage();
        f->Afdrukken(1, 1, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    // Empty until open() is called, which lets each test arrange its data first.
    std::unique_ptr<frmLedenGiften> f;
};

TEST_F(MemberGifts, TheListGroupsTheYearsGiftsByAccount)
{
    // The member number has spaces around it and must still be found, without also bringing in
    // member 421.
    const Giftenlijst g = LeesGiften(s, QStringLiteral(" 42 "), QStringLiteral("2012"));
    // Two gifts on 0800, a separator and one gift on 8100.
    ASSERT_EQ(g.regels.size(), 4u);
    EXPECT_EQ(g.regels[0].codenr, QStringLiteral("800"));
    EXPECT_EQ(g.regels[0].omschrijving, QStringLiteral("Vrijwillige bijdragen")) << "found as 0800";
    EXPECT_EQ(g.regels[0].datum, QStringLiteral("5 jan 2012")) << "within an account by date received";
    // This gift refers to journal 9, and the fixture defines only journal 5. A missing journal
    // shows as n/a and does not drop the gift.
    EXPECT_EQ(g.regels[0].dagboek, QStringLiteral("n/a"));
    EXPECT_EQ(g.regels[1].dagboek, QStringLiteral("Bank"));
    EXPECT_EQ(g.regels[2].soort, GiftRegel::Soort::Scheiding);
    EXPECT_EQ(g.regels[3].codenr, QStringLiteral("8100"));
    // 100,00 + 25,50 + 10,00; the separator adds nothing.
    EXPECT_EQ(g.totaal, QStringLiteral("135,50"));
    // The year is compared as given: the gift of 666 is stored under 2011, and "11" does not find
    // it. What comes back is one row that says so, with an empty total instead of a zero.
    const Giftenlijst elf = LeesGiften(s, QStringLiteral("42"), QStringLiteral("11"));
    ASSERT_EQ(elf.regels.size(), 1u);
    EXPECT_EQ(elf.regels[0].soort, GiftRegel::Soort::GeenGegevens);
    EXPECT_EQ(elf.totaal, QString());
}

TEST_F(MemberGifts, TheNameLineFollowsTheCallNameRule)
{
    struct Geval {
        const char* gebdatum;
        const char* optie;
        const char* naam;
    };
    const Geval gevallen[] = {
        {"16 mrt 1994", "True", "Piet Jansen"}, // 17
        {"15 mrt 1994", "True", "J. Jansen"},   // 18
        {"", "True", "J. Jansen"},              // no age without a birth date
        {"16 mrt 1994", "False", "J. Jansen"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.gebdatum);
        // A fresh copy in each round, so the changes to fields 9 and 13 do not carry over to the
        // next case.
        Lidvelden l = LeesLidvelden(s);
        l[9] = QLatin1String(g.gebdatum);
        l[13] = QLatin1String(g.optie);
        // With the limit at 18, someone born on 16 March 1994 is still 17 on 15 March 2012 and
        // goes by the call name; one born a day earlier is 18 and gets the initials.
        EXPECT_EQ(GiftenNaamregel(l, 18, QStringLiteral("20120315")), QLatin1String(g.naam));
    }
    EXPECT_EQ(GiftenAdres(LeesLidvelden(s), 18, QStringLiteral("20120315")),
              QStringLiteral("J. Jansen\r\nDorpsstraat 12A\r\n1234 AB EDE"));
}

TEST_F(MemberGifts, TheScreenShowsTheMemberAndTheList)
{
    // Differs from the fixture's member in status, birth date and relation: a struck-off child,
    // young enough for the call name.
    geefDoor({"42", "17", "Jansen", "J.", "afgevoerd", "Dorpsstraat", "12A", "1234AB", "EDE", "16 mrt 1994", "Man",
              "Kind", "Piet", "True"});
    open();
    // The title keeps the initials, while the address below it follows the call-name rule for the
    // same member.
    EXPECT_EQ(f->Label11->text(), QStringLiteral("Overzicht bijdragen/giften - J. Jansen -  boekjaar : 2012"));
    EXPECT_EQ(f->TxtAdres->toPlainText(), QStringLiteral("Piet Jansen\nDorpsstraat 12A\n1234 AB EDE"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("afgevoerd"));
    // QRect::right() lies one pixel inside the real edge, hence the + 1. The line ends at 8040
    // twips with a status beside it, and at 9740 in the test below where the status is empty.
    EXPECT_EQ(f->Line2->geometry().right() + 1, TwipsNaarPixels(f.get(), 8040));
    // The numbers of these boxes are not the positions of the passed fields: box 5 shows field 1,
    // and box 3 shows field 11.
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("42"));
    EXPECT_EQ(f->userText(5)->text(), QStringLiteral("17"));
    EXPECT_EQ(f->userText(3)->text(), QStringLiteral("Kind"));
    ASSERT_EQ(f->lijst->aantal(), 4);
    EXPECT_EQ(rij(0), (QStringList{"800", "Vrijwillige bijdragen", "100,00", "1", "n/a", "00001", "5 jan 2012"}));
    EXPECT_EQ(rij(2), (QStringList{"", "", "", "", "", "", ""}));
    EXPECT_EQ(rij(3), (QStringList{"8100", "Collecte zending", "10,00", "3", "Bank", "00007", "1 feb 2012"}));
    EXPECT_EQ(f->userText(4)->text(), QStringLiteral("135,50"));
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();

    // Another year: the list of that year once the field is left; the title keeps its year.
    QTest::mouseClick(f->userText(6), Qt::LeftButton);
    // Selects the old year, so that the typed digits replace it and are not added to it.
    f->userText(6)->selectAll();
    QTest::keyClicks(f->userText(6), QStringLiteral("11"));
    QTest::keyClick(f->userText(6), Qt::Key_Tab);
    // The new list is loaded by deferred work after the field is left. Without this wait the
    // checks would still see the old rows.
    WachtOpUitgesteld();
    ASSERT_EQ(f->lijst->aantal(), 1);
    EXPECT_EQ(rij(0).mid(0, 2), (QStringList{"", "Geen gegevens aanwezig"}));
    EXPECT_EQ(f->userText(4)->text(), QString());
    EXPECT_TRUE(f->Label11->text().endsWith(QStringLiteral("2012")));
}

TEST_F(MemberGifts, AnEmptyPaymentsTableSaysSo)
{
    // Removes the payments of everyone, not just this member's: the message is about an empty
    // table, whereas a member without gifts gets a row in the list.
    s.database().execute(QStringLiteral("DELETE FROM Betalingen"));
    // Has to be announced before open(), since the message appears while the screen loads.
    adm.ui.expectMessage(QStringLiteral("Er zijn geen gegevens als betalingen/ontvangst aangetroffen"));
    open();
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Leeg bestand!"));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    EXPECT_EQ(f->lijst->aantal(), 0);
    EXPECT_TRUE(f->lblStatus->text().isEmpty());
    EXPECT_EQ(f->Line2->geometry().right() + 1, TwipsNaarPixels(f.get(), 9740));
}

TEST_F(MemberGifts, ThePrintMatchesItsGoldenPage)
{
    open();
    EXPECT_EQ(f->rapport().reportKey(), QStringLiteral("giften"));
    EXPECT_EQ(f->rapport().layouts(), QStringList{QStringLiteral("Overzicht bijdragen/giften")});
    RecordingCanvas& c = druk();
    EXPECT_EQ(c.pages(), 1);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("ledengiften")));
}

TEST_F(MemberGifts, ANoDataListPrintsOneLine)
{
    open();
    // No gift in the fixture belongs to 2010. The click gives the field the focus, so that the Tab
    // after it really leaves the field and loads that year.
    f->userText(6)->setText(QStringLiteral("2010"));
    QTest::mouseClick(f->userText(6), Qt::LeftButton);
    QTest::keyClick(f->userText(6), Qt::Key_Tab);
    WachtOpUitgesteld();
    const QString dump = PaginaDump(druk());
    EXPECT_TRUE(dump.contains(QStringLiteral("\"* Geen gegevens aanwezig\""))) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("Totaal")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Bijdragen/giften - jaar : 2010\"")));
}

TEST_F(MemberGifts, ALastGroupSummingToZeroPrintsNoTotals)
{
    // Cancels the 10,00 already on 8100, so the last group has two gifts and a sum of zero.
    Administratie(s)
        .gift(QStringLiteral("42"), {.reknr = QStringLiteral("8100"), .datum = QStringLiteral("20120210"), .bedrag = euro(-10)});
    open();
    EXPECT_EQ(f->userText(4)->text(), QStringLiteral("125,50"));
    const QString dump = PaginaDump(druk());
    // The first group is closed as usual with 100,00 + 25,50. Only the end of the print changes:
    // with a last group of zero the grand total is left out too, although it would be 125,50.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"* Totaal bedrag voor Vrijwillige bijdragen  -  125,50\"")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Totaal generaal")));
}

TEST_F(MemberGifts, AFullPageMovesTheClosingBlockUnderTheHeading)
{
    // So many gifts on 0800 that the closing block no longer fits under the last one.
    catalog.a4.hoogte = 6000;
    {
        Administratie a(s);
        // Adds 41 gifts of 1,00 to account 8100, with document numbers 100 to 140. They are dated
        // after its gift of 1 February and therefore fill the end of the list.
        for (int i = 0; i < 41; ++i)
            a.gift(QStringLiteral("42"), {.reknr = QStringLiteral("8100"), .datum = QStringLiteral("20120301"),
                                          .bedrag = euro(1), .boekstukNr = QStringLiteral("%1").arg(100 + i)});
    }
    open();
    RecordingCanvas& c = druk();
    const QString dump = PaginaDump(c);
    ASSERT_GT(c.pages(), 1);
    // Every text stands on its page, and each page starts with the report heading.
    for (int blad = 1; blad <= c.pages(); ++blad) {
        // Section 0 is whatever stands before the first page mark, so the section number equals
        // the page number.
        const QString deel = dump.section(QStringLiteral("== blad "), blad, blad);
        EXPECT_TRUE(deel.contains(QStringLiteral("\"Bijdragen/giften - jaar : 2012\""))) << blad;
    }
    for (const DrawnItem& t : c.texts())
        EXPECT_LE(t.y, 6000) << t.text.toStdString();
    // The last page holds the heading and the closing block alone: under the last gift there
    // was no room for it.
    const QString laatste = dump.section(QStringLiteral("== blad "), c.pages(), c.pages());
    // 10,00 + 41 × 1,00 for the account, and 135,50 + 41,00 = 176,50 for the grand total.
    EXPECT_TRUE(laatste.contains(QStringLiteral("* Totaal bedrag voor Collecte zending  -  51,00")));
    EXPECT_TRUE(laatste.contains(QStringLiteral("* Totaal generaal ontvangen - 176,50")));
    // Each added gift carries this date, so its absence shows that no gift row moved along to the
    // last page.
    EXPECT_FALSE(laatste.contains(QStringLiteral("\"1 mrt 2012\"")));
    EXPECT_TRUE(KomtOvereenMetGolden(dump, QStringLiteral("ledengiften_vol")));
}

} // namespace
} // namespace tv::test
