// The member overview "Overzicht van ledengegevens": the run's choices and filters, the gifts of
// a fiscal year, the screen's rules, and the member list and labels it prints.
#include "common/CodeLijst.h"
#include "platform/db/Database.h"
#include "common/RapportLijst.h"
#include "members/LedenOverzicht.h"
#include "members/LedenOverzichtRapport.h"
#include "printing/Etiketten.h"
#include "members/frmLedenOverzicht.h"
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <cmath>

namespace tv::test {
namespace {

using namespace tv::members;

// Rounds to whole cents, because a product such as 0.29 * 100 can fall just below 29 in a double
// and would lose a cent if it were cut off.
Currency euro(double e) { return Currency::fromCents(std::llround(e * 100)); }

// Sets up an administration with the code lists, and offers two ways to test: direct runs of
// LedenOverzicht with choices made by keuzes, and the screen itself, worked through open, kies,
// typ, vink and klik. Members and gifts must be in the table before a run, since a run lists what
// it finds at that moment.
class MemberOverview : public PrintTest {
protected:
    MemberOverview()
    {
        Administratie(s).instellingen({.subadminsoort = 3, .roepnaam = QStringLiteral("18")});
        // The place in the list is the code stored with a member: "Belijdend lid" is 1 and
        // "Catechisanten" is 2.
        codelijst("lidsoort.dat", {"Belijdend lid", "Catechisanten"});
        codelijst("mailkd.dat", {"Kerkblad"});
        // Record 2 of the member groups is not in use.
        codelijst("lidgroep.dat", {"Jeugd", "", "Ouderen"});
    }
    // The form goes first, so that a message shown while it closes still counts. After that every
    // message a test announced must have been shown.
    void TearDown() override
    {
        f.reset();
        EXPECT_TRUE(adm.ui.allShown());
    }
    // An empty text writes a record marked 0 instead of -1. The record keeps its place, so the
    // codes after it do not shift: "Ouderen" stays code 3 behind the empty record 2.
    void codelijst(const char* naam, std::initializer_list<const char*> teksten)
    {
        std::vector<CodeLijstRecord> r;
        for (const char* t : teksten)
            r.push_back({qint16(*t ? -1 : 0), QLatin1String(t)});
        SchrijfCodeLijst(s.DataPad + QLatin1String(naam), r);
    }
    void lid(const QString& regnr, const QString& achternaam, const LidVelden& v = {})
    {
        Administratie(s).lid(regnr, achternaam, v);
    }
    // The year is stored as its own text and is also the start of the date, so "2012" is dated
    // "20120301". Tests use the year and the kind to make gifts that a run has to leave out.
    void gift(const QString& regnr, double bedrag, const QString& jaar = QStringLiteral("2012"), int soort = 7)
    {
        Administratie(s).gift(regnr, {.reknr = QStringLiteral("0800"), .datum = jaar + QStringLiteral("0301"),
                                      .bedrag = euro(bedrag), .jaar = jaar, .soort = soort});
    }
    // A run with the member kind "geen selectie" and the given sort order.
    static LedenOverzichtKeuzes keuzes(int sortering = 1, OverzichtSoort soort = OverzichtSoort::Ledenoverzicht)
    {
        LedenOverzichtKeuzes k;
        // Kind 0 stands for "geen selectie" and lets every member kind through.
        k.lidsoort = 0;
        k.lidsoortTekst = QStringLiteral("geen selectie");
        k.soort = soort;
        k.sortering = sortering;
        k.boekjaar = QStringLiteral("2012");
        return k;
    }
    // Keeps the order of the lines, so comparing the result also checks the sorting.
    QStringList nummers(const LedenOverzichtResultaat& r) const
    {
        QStringList l;
        for (const LedenOverzichtRegel& g : r.regels)
            l << g.regnr();
        return l;
    }
    QStringList namen(const LedenOverzichtResultaat& r) const
    {
        QStringList l;
        for (const LedenOverzichtRegel& g : r.regels)
            l << g.achternaam;
        return l;
    }

    // Replaces an earlier form, so a test can call it again to begin with nothing chosen. The
    // window has to be active, because key presses and focus changes depend on it.
    void open()
    {
        f = std::make_unique<frmLedenOverzicht>(s);
        f->show();
        f->activateWindow();
        // A failed ASSERT here leaves open() but not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    // Chooses the entry in the list and leaves it with the Tab key, as a person would.
    void kies(int lijst, int index)
    {
        QComboBox* c = f->usercombo(lijst);
        c->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        c->setCurrentIndex(index);
        // Leaving the list matters: the screen's rules run when the focus goes, such as filling in
        // the fiscal year. The work they put off must be finished before the next step looks at
        // the screen.
        QTest::keyClick(c, Qt::Key_Tab);
        WachtOpUitgesteld();
    }
    void typ(int veld, const QString& tekst)
    {
        QLineEdit* e = f->userText(veld);
        QTest::mouseClick(e, Qt::LeftButton);
        // Without the selection the new text would be added to what the field already holds.
        e->selectAll();
        // Typing key by key sends the text through the field's own key filter, which setText would
        // pass by. That is how "1a2" can end up as "12".
        QTest::keyClicks(e, tekst);
        QTest::keyClick(e, Qt::Key_Tab);
        WachtOpUitgesteld();
    }
    // The screen open with every member kind, the member list and the sort order chosen, and
    // the range ticked.
    void bereikOpScherm(int sortering)
    {
        // The sort order is chosen before the range is ticked, because it decides which keys the
        // range fields accept.
        open();
        kies(0, 0);
        kies(1, 0);
        kies(2, sortering);
        vink(f->overzichtCheck(0));
    }
    // A click on the box itself, as a person ticks it.
    void vink(QCheckBox* c)
    {
        // By default a test click lands in the middle of the widget. In a wide check box that
        // point can lie beyond the text, where a click has no effect.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
        WachtOpUitgesteld();
    }
    void klik(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        WachtOpUitgesteld();
    }
    QString cel(int r, int k) const { return f->lijst->tekst(r, k); }
    // Prints the layout with this number, counted from 1 as in the report's list of layouts, and
    // returns the canvas of that run. The orientation has to be set before SetupPrinterPage, which
    // lays out the page, and both come before Afdrukken. The last argument, false, asks for a
    // print and not a preview.
    RecordingCanvas& druk(int layout)
    {
        s.PrintOrientatie = layout == 1 ? 2 : 1; // as the print dialog sets it for "[Landscape]"
        p.SetupPrinterPage();
        f->Afdrukken(layout, 1, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }

    std::unique_ptr<frmLedenOverzicht> f;
};

// A complete run comes first, to show that these choices are enough. After that the screen must
// ask for whichever list is still empty, taking the lists in their order.
TEST_F(MemberOverview, MissingRequiredChoicesAskInTheirOrderWithTheListCleared)
{
    lid(QStringLiteral("1"), QStringLiteral("Bakker"));
    open();
    kies(0, 0);
    kies(1, 0);
    kies(2, 1);
    klik(f->cmdExecute);
    ASSERT_EQ(f->lijst->aantal(), 1);
    EXPECT_TRUE(f->cmdPrint->isEnabled());

    // Each missing choice in turn, the list emptied of lines and columns before the message.
    struct Geval {
        int lijst;
        QString melding;
    };
    // Each asks for the list by its caption: "Lidsoort:", "Selectie overzicht:", "Sorteervolgorde:".
    const Geval gevallen[] = {{0, QStringLiteral("U dient de lidsoort nog te bepalen...")},
                              {1, QStringLiteral("U dient het soort overzicht nog te bepalen...")},
                              {2, QStringLiteral("U dient de sorteervolgorde nog te bepalen...")}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.lijst);
        // A new form for each case, since a list that has been chosen would otherwise stay chosen.
        open();
        // Fills the lists before the missing one: for list 2 these are 0 and 1. For list 0 nothing
        // is chosen, so all three are missing and the first must be the one asked for.
        for (int i = 0; i < g.lijst; ++i)
            kies(i, 0);
        // Announced before the click, because the message is shown and answered during the click.
        adm.ui.expectMessage(g.melding);
        klik(f->cmdExecute);
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
        EXPECT_EQ(adm.ui.lastShown().title, ProductNaam);
        EXPECT_EQ(f->lijst->aantal(), 0);
        EXPECT_EQ(f->lijst->columnCount(), 0);
    }
}

// Each bound is compared with as many of the field's first characters as it has itself, in small
// letters and as text. For "10" to "12" the number 1299 counts as "12" and falls inside, 130
// counts as "13" and falls outside, and so do 1 and 9.
TEST_F(MemberOverview, TheRangeComparesTheFieldsFirstCharactersAsText)
{
    // Builds the numbers from the name: "Bakker" gets 100 + 6 + 66 = 172, and the others 175, 174
    // and 204. They differ from each other and from the numbers below, and none begins with 10, 11
    // or 12, so they stay out of the numeric range.
    for (const char* n : {"Bakker", "Cornelis", "Dekker", "aalders"})
        lid(QString::number(100 + int(std::strlen(n)) + int(n[0])), QLatin1String(n));
    for (int n : {1, 9, 10, 11, 12, 13, 100, 129, 130, 1000, 1299, 1300})
        lid(QString::number(n), QStringLiteral("Lid%1").arg(n));

    struct Geval {
        int sortering;
        const char* van;
        const char* tot;
        QStringList verwacht; // surnames or member numbers, in list order
        bool opNaam;
    };
    const Geval gevallen[] = {
        {0, "a", "c", {"aalders", "Bakker", "Cornelis"}, true},
        {0, "B", "C", {"Bakker", "Cornelis"}, true}, // typed capitals are lowered
        {1, "10", "12", {"10", "100", "1000", "11", "12", "129", "1299"}, false},
        {1, "", "", {}, false}, // both empty: everyone
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.van);
        LedenOverzichtKeuzes k = keuzes(g.sortering);
        k.bereik = true;
        k.van = QLatin1String(g.van);
        k.tot = QLatin1String(g.tot);
        const LedenOverzichtResultaat r = LedenOverzicht(s, k);
        // An empty expectation stands for everyone here: 4 names and 12 numbers make 16.
        if (g.verwacht.isEmpty())
            EXPECT_EQ(r.regels.size(), 16u);
        else
            EXPECT_EQ(g.opNaam ? namen(r) : nummers(r), g.verwacht);
        // The result reports the bound as it was compared, in small letters. The screen puts this
        // text back in its field.
        EXPECT_EQ(r.van, QString::fromLatin1(g.van).toLower());
    }

    // On the screen the run shows the bounds as it compared them: "B" becomes "b".
    bereikOpScherm(0);
    typ(0, QStringLiteral("B"));
    typ(1, QStringLiteral("C"));
    klik(f->cmdExecute);
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("b"));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("c"));
    ASSERT_EQ(f->lijst->aantal(), 2);
    EXPECT_TRUE(cel(0, 3).startsWith(QStringLiteral("Bakker")));
    EXPECT_TRUE(cel(1, 3).startsWith(QStringLiteral("Cornelis")));
}

// A postcode as written on every letter, "7701 AB", fits the range fields and is one postcode
// with "7701AB" and "7701 ab": members stored with their blank (as the member screen stores
// them) and without it are found alike.
TEST_F(MemberOverview, APostcodeRangeTakesThePostcodeAsWrittenWithOrWithoutItsBlank)
{
    // Members 1 and 3 are stored with the blank and member 2 without it, so a plain text
    // comparison would sort and select them wrongly.
    lid(QStringLiteral("1"), QStringLiteral("Aa"), {.postcode = QStringLiteral("7701 AB")});
    lid(QStringLiteral("2"), QStringLiteral("Bb"), {.postcode = QStringLiteral("7701AC")});
    lid(QStringLiteral("3"), QStringLiteral("Cc"), {.postcode = QStringLiteral("7702 AA")});
    // A bound shorter than a full postcode works as a beginning: "7701" to "7701" takes both
    // 7701AB and 7701AC but not 7702AA. Small letters make no difference.
    const struct {
        const char* van;
        const char* tot;
        QStringList verwacht;
    } gevallen[] = {
        {"7701 AB", "7701 AB", {"1"}}, {"7701AB", "7701AB", {"1"}}, {"7701 ab", "7701ac", {"1", "2"}},
        {"7701", "7701", {"1", "2"}},  {"7701 A", "7702 ZZ", {"1", "2", "3"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.van);
        // Sort order 3 makes the range compare postcodes.
        LedenOverzichtKeuzes k = keuzes(3);
        k.bereik = true;
        k.van = QLatin1String(g.van);
        k.tot = QLatin1String(g.tot);
        EXPECT_EQ(nummers(LedenOverzicht(s, k)), g.verwacht);
    }

    // Typed on the screen key by key, blank and all.
    bereikOpScherm(3);
    // Only the from field is typed. Leaving it copies the text to the empty to field, which makes
    // a range of a single postcode.
    typ(0, QStringLiteral("7701 AB"));
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("7701 AB"));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("7701 AB"));
    klik(f->cmdExecute);
    ASSERT_EQ(f->lijst->aantal(), 1);
    EXPECT_EQ(cel(0, 0), QStringLiteral("1"));
}

TEST_F(MemberOverview, CodeBoxesAndTheMemberKindKeepTheirMembers)
{
    // A member without a group can hold -1 or 0. The entry "geen selectie" has to find both, so
    // both forms are stored here.
    lid(QStringLiteral("1"), QStringLiteral("Geen"), {.lidsoort = 2, .relatiecode = -1});
    lid(QStringLiteral("2"), QStringLiteral("Nul"), {.lidsoort = 1, .relatiecode = 0});
    lid(QStringLiteral("3"), QStringLiteral("Ouder"), {.lidsoort = 2, .relatiecode = 3});
    lid(QStringLiteral("4"), QStringLiteral("Jong"), {.lidsoort = 1, .relatiecode = 1});

    struct Geval {
        const char* wat;
        int lidsoort;
        // Ticked without an entry keeps nobody, not even member 1, whose stored code is also -1.
        // The missing choice must not be compared with the stored code as if it were one.
        int groep; // -2: the box not ticked; -1: ticked without an entry
        QStringList verwacht;
    };
    const Geval gevallen[] = {
        {"no box", 0, -2, {"1", "2", "3", "4"}},
        {"geen selectie keeps members without a group", 0, 0, {"1", "2"}},
        {"an entry keeps its code", 0, 3, {"3"}},
        {"no entry chosen keeps none", 0, -1, {}},
        {"a member kind keeps that kind", 2, -2, {"1", "3"}},
        {"kind and group together", 2, 0, {"1"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        LedenOverzichtKeuzes k = keuzes();
        k.lidsoort = g.lidsoort;
        // Position 2 in codes is the member group. The text that goes with the choice plays no
        // part in the selection.
        if (g.groep != -2)
            k.codes[2] = {true, g.groep, QStringLiteral("x")};
        EXPECT_EQ(nummers(LedenOverzicht(s, k)), g.verwacht);
    }

    // On the screen the entry second after "geen selectie" is record 3, and the kind list
    // names "Catechisanten".
    open();
    // The list starts with "geen selectie", so entry 2 is the member kind with code 2.
    kies(0, 2);
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("Catechisanten"));
    kies(1, 0);
    kies(2, 1);
    // Box 3 unlocks list 5, the member group.
    vink(f->overzichtCheck(3));
    ASSERT_TRUE(f->usercombo(5)->isEnabled());
    // The unused record 2 is left out of the list, so entry 2 stands for code 3. Taking the
    // position in the list as the code would find the wrong members.
    kies(5, 2);
    EXPECT_EQ(f->usercombo(5)->currentText(), QStringLiteral("Ouderen"));
    klik(f->cmdExecute);
    // Members 1 and 3 have the kind, and only 3 also has the group.
    ASSERT_EQ(f->lijst->aantal(), 1);
    EXPECT_EQ(cel(0, 0), QStringLiteral("3"));
    EXPECT_EQ(cel(0, 7), QStringLiteral("Catechisanten"));
    // Unticking the box clears and locks its list.
    vink(f->overzichtCheck(3));
    EXPECT_FALSE(f->usercombo(5)->isEnabled());
    EXPECT_EQ(f->usercombo(5)->currentIndex(), -1);
}

// A gift counts when its year has exactly the text of the chosen year and its kind is not 0.
// Member 2 has three gifts of 100 that each miss one of these, so this member counts as not having
// given. The amount makes a wrongly counted gift easy to see.
TEST_F(MemberOverview, AContributionsRunCountsTheYearsGiftsOfTheMembers)
{
    lid(QStringLiteral("1"), QStringLiteral("Aarts"), {.roepnaam = QStringLiteral("Piet"), .gebdatum = QStringLiteral("20000101")});
    lid(QStringLiteral("2"), QStringLiteral("Boer"), {.geslacht = 3});
    lid(QStringLiteral("3"), QStringLiteral("Smit"), {.geslacht = 2, .bankNr = QStringLiteral("123456789")});
    // Two gifts of one member must give one line with their sum, 4 + 6 = 10.
    gift(QStringLiteral("1"), 4);
    gift(QStringLiteral("1"), 6);
    gift(QStringLiteral("3"), 5.5);
    gift(QStringLiteral("2"), 100, QStringLiteral("2011"));                     // another year
    gift(QStringLiteral("2"), 100, QStringLiteral("2012"), 0);                  // a relation's payment
    gift(QStringLiteral("2"), 100, QStringLiteral("12"));                       // not the year's text

    struct Geval {
        // With neither box or with both, everyone is listed. Each box alone keeps just its own
        // half.
        bool met, zonder;
        QStringList verwacht;
    };
    const Geval gevallen[] = {
        {false, false, {"1", "2", "3"}},
        {true, false, {"1", "3"}},
        {false, true, {"2"}},
        {true, true, {"1", "2", "3"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << g.met << g.zonder);
        LedenOverzichtKeuzes k = keuzes(1, OverzichtSoort::Bijdragenoverzicht);
        k.metBijdrage = g.met;
        k.zonderBijdrage = g.zonder;
        EXPECT_EQ(nummers(LedenOverzicht(s, k)), g.verwacht);
    }

    open();
    kies(0, 0);
    kies(1, 1);
    // The fiscal year is filled in as soon as the kind list is left, with nothing typed.
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("2012"));
    kies(2, 1);
    klik(f->cmdExecute);
    ASSERT_EQ(f->lijst->aantal(), 3);
    EXPECT_EQ(f->lijst->kolommen()[8].kop, QStringLiteral("bijdrage"));
    // The columns of one line in screen order. The fields without data hold a blank or nothing at
    // all, and the test tells these apart.
    const QStringList eerste{"1", "1", "Man", "Aarts / Piet", " ", " ", "", "", "10,00"};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(cel(0, k), eerste[k]) << k;
    EXPECT_EQ(cel(1, 2), QString()) << "Geslacht 3";
    EXPECT_EQ(cel(1, 8), QStringLiteral("0,00"));
    EXPECT_EQ(cel(2, 2), QStringLiteral("n.v.t."));
    EXPECT_EQ(cel(2, 6), QStringLiteral("12.34.56.789"));
    EXPECT_EQ(cel(2, 8), QStringLiteral("5,50"));
    // The results add up the whole run: 10 + 5.50 = 15.50, from two members with gifts and one
    // without.
    EXPECT_EQ(f->userText(3)->text(), QStringLiteral("15,50"));
    EXPECT_EQ(f->userText(4)->text(), QStringLiteral("2"));
    EXPECT_EQ(f->userText(5)->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    EXPECT_TRUE(f->cmdKwitantie->isEnabled());

    // A member list with lines: print only; the result fields keep the last contributions run.
    kies(1, 0);
    klik(f->cmdExecute);
    EXPECT_EQ(f->lijst->kolommen()[8].kop, QStringLiteral("mailcode"));
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    EXPECT_FALSE(f->cmdKwitantie->isEnabled());
    EXPECT_EQ(f->userText(3)->text(), QStringLiteral("15,50"));
    // A run that lists nobody: neither.
    vink(f->overzichtCheck(0));
    // The bound "9" is copied to the other field, and no member number begins with 9, so the run
    // lists nobody.
    typ(0, QStringLiteral("9"));
    klik(f->cmdExecute);
    EXPECT_EQ(f->lijst->aantal(), 0);
    EXPECT_FALSE(f->cmdPrint->isEnabled());
    EXPECT_FALSE(f->cmdKwitantie->isEnabled());
}

TEST_F(MemberOverview, TheFieldsFollowTheirBoxesAndTheOverviewKind)
{
    lid(QStringLiteral("1"), QStringLiteral("Bakker"));
    open();
    for (QLineEdit* e : {f->userText(0), f->userText(1), f->userText(2)})
        EXPECT_FALSE(e->isEnabled());
    EXPECT_FALSE(f->cmdPrint->isEnabled());
    EXPECT_FALSE(f->cmdKwitantie->isEnabled());
    // Each fault found in the window's layout becomes a failure of its own, so one run shows them
    // all.
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();

    // The range: the sort order's key kind once ticked; the from text copied to an empty to.
    kies(2, 1);
    vink(f->overzichtCheck(0));
    ASSERT_TRUE(f->userText(0)->isEnabled());
    // Sorted by member number, the field takes digits and drops the letter.
    typ(0, QStringLiteral("1a2"));
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("12"));
    // The copy is made into an empty field only. The to field still holds 12, so it is not
    // overwritten by 3.
    typ(0, QStringLiteral("3"));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("12")) << "a filled to field stays";
    vink(f->overzichtCheck(0));
    EXPECT_FALSE(f->userText(0)->isEnabled());
    EXPECT_TRUE(f->userText(0)->text().isEmpty());

    // The year: the current fiscal year once a list is left with the contributions kind; a
    // year outside 1900 to 2100 is questioned and kept.
    kies(1, 1);
    ASSERT_TRUE(f->userText(2)->isEnabled());
    EXPECT_TRUE(f->chkBetaler->isEnabled());
    // The years just outside the bounds. The message is a notice: the typed year stays in the
    // field and is not put back.
    for (const char* jaar : {"1899", "2101"}) {
        adm.ui.expectMessage(BoekjaarMelding);
        typ(2, QLatin1String(jaar));
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
        EXPECT_EQ(f->userText(2)->text(), QLatin1String(jaar));
    }
    // The bounds themselves are allowed, so no message is announced for them.
    typ(2, QStringLiteral("1900"));
    typ(2, QStringLiteral("2100"));
    // Leaving any list puts the year back and unticks the boxes.
    vink(f->chkBetaler);
    ASSERT_TRUE(f->chkBetaler->isChecked());
    // Leaving the sort list is enough to reset the year from 2100 to 2012 and to untick the box,
    // even though the overview kind has not changed.
    kies(2, 0);
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("2012"));
    EXPECT_FALSE(f->chkBetaler->isChecked());
    kies(1, 0);
    EXPECT_FALSE(f->userText(2)->isEnabled());
    EXPECT_FALSE(f->chkBetaler->isEnabled());
    EXPECT_TRUE(f->userText(2)->text().isEmpty());

    // Escape leaves the screen open; "&Sluiten" closes it.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    klik(f->cmdCancel);
    EXPECT_FALSE(f->isVisible());
}

// Without members all eight lists and six boxes are locked. The run button still responds, and
// asks for the member kind because nothing could be chosen.
TEST_F(MemberOverview, AnEmptyRegisterGreysTheSelectionOut)
{
    open();
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(f->usercombo(i)->isEnabled()) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(f->overzichtCheck(i)->isEnabled()) << i;
    adm.ui.expectMessage(LidsoortMelding);
    klik(f->cmdExecute);
}

// ---- The prints.

class MemberListPrint : public MemberOverview {
protected:
    // The base constructor has already written the code lists, so mailing code 1 can be printed as
    // "Kerkblad". The three members differ on purpose: one with nearly everything filled in, one
    // with a prefix and a giro number, and one without initials.
    MemberListPrint()
    {
        s.PrintArcering = true;
        lid(QStringLiteral("10"), QStringLiteral("Jansen"),
            {.gezinsNr = QStringLiteral("4"), .roepnaam = QStringLiteral("Piet"), .adres = QStringLiteral("Dorpsstraat"),
             .huisnr = QStringLiteral("12"), .postcode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("EDE"),
             .gebdatum = QStringLiteral("20000101"), .bankNr = QStringLiteral("123456789"), .lidsoort = 1,
             .mailingcode = 1});
        lid(QStringLiteral("11"), QStringLiteral("Berg/van der"),
            {.voorletters = QStringLiteral("A.B."), .geslacht = 1, .postbankNr = QStringLiteral("1234567")});
        lid(QStringLiteral("12"), QStringLiteral("Smit"), {.voorletters = QString(), .geslacht = 2});
        gift(QStringLiteral("10"), 25);
        gift(QStringLiteral("12"), 1234.5);
    }
};

TEST_F(MemberListPrint, TheNameLinePutsTheNamePartFirst)
{
    const LedenOverzichtResultaat r = LedenOverzicht(s, keuzes());
    ASSERT_EQ(r.regels.size(), 3u);
    EXPECT_EQ(r.regels[0].kolommen[3], QStringLiteral("Jansen / Piet"));
    EXPECT_EQ(DrukNaam(r.regels[0]), QStringLiteral("Piet Jansen"));
    EXPECT_EQ(DrukNaam(r.regels[1]), QStringLiteral("A.B. van der Berg"));
    // Without a first name or initials the separating blank stays in front of the surname.
    EXPECT_EQ(DrukNaam(r.regels[2]), QStringLiteral(" Smit"));
}

// The print must show the run and not the screen as it stands afterwards. The selection is
// therefore changed between the run and the print, and the dump is checked for both what has to be
// there and what must not.
TEST_F(MemberListPrint, TheContributionsListPrintsTheRunsSelectionAndTotals)
{
    open();
    kies(0, 0);
    kies(1, 1);
    kies(2, 1);
    vink(f->overzichtCheck(0));
    // The bound "1" is copied to the to field and compares one character, so members 10, 11 and 12
    // all fall inside the range.
    typ(0, QStringLiteral("1"));
    vink(f->overzichtCheck(3));
    kies(5, 0);
    klik(f->cmdExecute);
    ASSERT_EQ(f->lijst->aantal(), 3);
    // Changed after the run: the print still shows what was run.
    vink(f->overzichtCheck(3));
    vink(f->overzichtCheck(1));
    kies(1, 0);
    kies(2, 0);
    EXPECT_EQ(f->rapport().reportKey(), QStringLiteral("ledenoverzicht"));
    // The order gives the layout numbers used by druk: 1 is the list in landscape and 2 the
    // labels.
    EXPECT_EQ(f->rapport().layouts(), (QStringList{"Ledenoverzicht [Landscape]", "Etiketten"}));
    RecordingCanvas& c = druk(1);
    EXPECT_EQ(c.pages(), 1);
    EXPECT_GT(c.ScaleWidth(), c.ScaleHeight()) << "landscape";
    const QString dump = PaginaDump(c);
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Overzicht ledengegevens - (bijdragenoverzicht -  geen selectie)\"")));
    // This box was ticked after the run, so its caption must not appear.
    EXPECT_FALSE(dump.contains(QStringLiteral("Gezinsrelatie")));
    EXPECT_TRUE(KomtOvereenMetGolden(dump, QStringLiteral("ledenoverzicht_bijdragen")));
}

TEST_F(MemberListPrint, TheMemberListCountsItsMembersAndRepeatsItsHeadingOnANewPage)
{
    open();
    kies(0, 0);
    kies(1, 0);
    kies(2, 1);
    klik(f->cmdExecute);
    RecordingCanvas& c = druk(1);
    const QString dump = PaginaDump(c);
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Mailcode\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Kerkblad\"")));
    EXPECT_TRUE(KomtOvereenMetGolden(dump, QStringLiteral("ledenoverzicht_leden")));

    // A short page: every page starts with the page heading, the title and the heads, and
    // nothing stands below the page.
    catalog.a4.breedte = 2600; // landscape: this is the height
    RecordingCanvas& kort = druk(1);
    // With a single page the loop below would say nothing about headings that repeat.
    ASSERT_GT(kort.pages(), 1);
    const QString d = PaginaDump(kort);
    for (int blad = 1; blad <= kort.pages(); ++blad) {
        // Section 0 is the text before the first page mark, so section n is page n.
        const QString deel = d.section(QStringLiteral("== blad "), blad, blad);
        EXPECT_TRUE(deel.contains(QStringLiteral("\"Overzicht ledengegevens - (ledenoverzicht -  geen selectie)\""))) << blad;
        EXPECT_TRUE(deel.contains(QStringLiteral("\"Naam\""))) << blad;
        EXPECT_TRUE(deel.contains(QStringLiteral("\"Administratie\""))) << blad;
    }
    // Goes through every text drawn, so a line that should have moved to the next page is caught
    // on whichever page it stands.
    for (const DrawnItem& t : kort.texts())
        EXPECT_LE(t.y, kort.ScaleHeight()) << t.text.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("\"Totaal aantal leden\"")));
}

// Labels without their sheet set up say so before anything is opened: no printer, no PDF
// asked for, no preview, no document.
TEST_F(MemberListPrint, LabelsWithoutTheirSetUpSaySoBeforeAnyOutputIsOpened)
{
    open();
    kies(0, 0);
    kies(1, 0);
    kies(2, 1);
    klik(f->cmdExecute);
    // The print and the preview each have their own way to open output, so the check must come
    // first for both.
    for (bool voorbeeld : {false, true}) {
        SCOPED_TRACE(voorbeeld);
        adm.ui.expectMessage(EtiketInstellingenMelding);
        p.SetupPrinterPage();
        f->Afdrukken(2, 1, voorbeeld);
        EXPECT_TRUE(adm.ui.allShown());
        // Spells out the text itself. The announced message uses the program's constant and would
        // follow any change made to it.
        EXPECT_EQ(adm.ui.lastShown().text, QStringLiteral("De etiketinstellingen moeten nog worden ingesteld of staan verkeerd ingesteld !"));
        EXPECT_FALSE(p.laatsteRunGestart);
        EXPECT_TRUE(catalog.geopend.empty()) << "no printer, file or preview opened";
        EXPECT_TRUE(adm.ui.askedFiles().empty());
    }
}

TEST_F(MemberListPrint, LabelsTakeTheirPlacesOnTheSheet)
{
    // The sheet starts 1 from the left and from the top, and the places lie 7 apart across and 4
    // down, in 3 columns and 7 rows. The labels read these values from the registry, so they must
    // be stored before printing.
    const std::pair<const char*, const char*> vel[] = {
        {"LinkerSpatie", "1"},  {"BladkopSpatie", "1"},   {"EtiketHoogte", "4"},      {"EtiketBreedte", "7"},
        {"Breedte", "6.3"},     {"Hoogte", "3.8"},        {"AantalHorizontaal", "3"}, {"AantalVerticaal", "7"},
    };
    for (const auto& [naam, waarde] : vel)
        s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QLatin1String(naam), QLatin1String(waarde));
    open();
    kies(0, 0);
    kies(1, 0);
    kies(2, 1);
    klik(f->cmdExecute);
    // Member 11 is gone from the table before the labels print: its place stays empty.
    s.database().execute(QStringLiteral("DELETE FROM LedenGegevens WHERE Regnr = '11'"));
    // The labels follow the lines of the earlier run, which still holds member 11, and not a new
    // selection from the table.
    RecordingCanvas& c = druk(2);
    EXPECT_EQ(c.pages(), 1);
    const QString dump = PaginaDump(c);
    EXPECT_FALSE(dump.contains(QStringLiteral("Overzicht ledengegevens")));
    EXPECT_TRUE(KomtOvereenMetGolden(dump, QStringLiteral("ledenoverzicht_etiketten")));
    const DrawnItem* smit = c.find(QStringLiteral("Smit"), true);
    ASSERT_TRUE(smit);
    // Two places of 7 after the left space of 1 give (1 + 14) * 567 = 8505. If the labels had
    // closed up over the empty place, Smit would stand at (1 + 7) * 567 = 4536.
    EXPECT_EQ(smit->x, std::round((1 + 2 * 7) * 567.0)) << "the third place";

    // 21 members fill one 3 x 7 sheet exactly.
    for (int i = 13; i < 31; ++i)
        lid(QString::number(i), QStringLiteral("Lid%1").arg(i));
    klik(f->cmdExecute);
    // Members 10 and 12 and the eighteen numbers 13 to 30. Member 11 no longer counts, since a new
    // run reads the table again.
    ASSERT_EQ(f->lijst->aantal(), 20);
    lid(QStringLiteral("31"), QStringLiteral("Lid31"));
    klik(f->cmdExecute);
    ASSERT_EQ(f->lijst->aantal(), 21);
    // A full sheet must not start an empty second one. A page break made right after the last
    // place, and not before the next label, would give two pages here.
    EXPECT_EQ(druk(2).pages(), 1);
}

} // namespace
} // namespace tv::test
