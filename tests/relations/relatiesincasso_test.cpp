// The direct-debit selection: the debtors of the direct-debit methods, the range of invoice
// dates and its two fields, the messages of a run, the recount, and the printed overview.
#include "relations/BetaalFixture.h"

#include "common/Datum.h"
#include "relations/RelatiesIncasso.h"
#include "relations/RelatiesIncassoRapport.h"
#include "relations/frmRelatiesIncasso.h"
#include "support/Vensterkeuring.h"
#include "support/Uitgesteld.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace tv::test {

using namespace tv::relations;

namespace {

// The two sources write a date in opposite digit orders: a stored invoice date is yyyymmdd, a
// typed one ddmmyyyy. Both must end in the same key, so that 20120301 and 01032012 compare equal
// to DatumSleutel(2012, 3, 1) and a range check is a plain comparison of integers.
TEST(DirectDebitRules, TheDateKeyOrdersDatesAndAnEmptyFieldIsZero)
{
    EXPECT_EQ(FaktuurdatumSleutel(QStringLiteral("20120301")), DatumSleutel(2012, 3, 1));
    EXPECT_EQ(GetypteDatumSleutel(QStringLiteral("01032012")), DatumSleutel(2012, 3, 1));
    EXPECT_EQ(GetypteDatumSleutel(QString()), 0);
    // With months of 30 days these two keys would be equal (2 x 30 + 31 = 3 x 30 + 1), and the
    // comparison would fail.
    EXPECT_LT(DatumSleutel(2012, 2, 31), DatumSleutel(2012, 3, 1)); // a month of 31 days for every month
    // With months of 31 days, 31 December lies 371 above 1 January of the same year, so a year has
    // to count for at least 372; 365 or 366 would put these two in the wrong order.
    EXPECT_LT(DatumSleutel(2011, 12, 31), DatumSleutel(2012, 1, 1));

    // The from-date comes in as the field shows it, the to-date as raw digits: that is how the two
    // fields stand when the to-date is being left. No result means no message, and a range of one
    // day passes.
    EXPECT_FALSE(ControleerDatumbereik(QStringLiteral("1 mrt 2012"), QStringLiteral("01032012")));
    EXPECT_FALSE(ControleerDatumbereik(QString(), QString()));
    const auto voor = ControleerDatumbereik(QStringLiteral("2 mrt 2012"), QStringLiteral("01032012"));
    ASSERT_TRUE(voor);
    EXPECT_EQ(voor->melding, QStringLiteral("Er is een onjuiste datumselectie ingevoerd...opnieuw invoeren svp"));
    EXPECT_EQ(voor->titel, QStringLiteral("Foutboodschap: onjuiste datumrange!"));
    EXPECT_EQ(voor->icoon, ui::vbCritical);
    EXPECT_TRUE(ControleerDatumbereik(QStringLiteral("2 mrt 2012"), QString())); // an empty to-date is 0
}

// Each row of the table takes away one more obstacle, so its message shows which check comes
// first: the first row lacks both method and order, yet only the method is asked for. The two
// half-filled ranges differ in title, and a single space counts as not filled in. Two empty dates
// are a valid run without limits.
TEST(DirectDebitRules, ARunAsksForMethodOrderAndBothDatesInThatOrder)
{
    struct Geval {
        std::vector<int> methoden;
        bool volgorde;
        const char *van, *tot;
        const char* melding; // "" for none
        const char* titel;
    };
    const std::vector<Geval> gevallen{
        {{}, false, "", "", "U heeft nog geen betaalwijze aangegeven! Opnieuw s.v.p.", "Foutboodschap"},
        {{2}, false, "", "", "U dient het soort overzicht nog te bepalen...", "Foutboodschap"},
        {{2}, true, "", "1 mrt 2012", "U heeft de faktuurdatum selectie niet compleet ingevuld...", "Foutboodschap"},
        {{2}, true, "1 mrt 2012", " ", "U heeft de faktuurdatum selectie niet compleet ingevuld...", "Tresvana"},
        {{2}, true, "1 mrt 2012", "2 mrt 2012", "", ""},
        {{2}, true, "", "", "", ""},
    };
    for (const Geval& g : gevallen) {
        const auto m = ControleerIncassoRun({.betaalwijzen = g.methoden, .vanaf = g.van, .tm = g.tot}, g.volgorde);
        if (!*g.melding) {
            EXPECT_FALSE(m) << m->melding.toStdString();
            continue;
        }
        // The assertion ends the whole test when there is no message, because the lines below read
        // through m.
        ASSERT_TRUE(m) << g.melding;
        EXPECT_EQ(m->melding, QString::fromUtf8(g.melding));
        // In the table this title is only a marker for the constant ProductNaam. Making one side a
        // std::string compares the characters; two plain char pointers would compare addresses.
        EXPECT_EQ(m->titel, g.titel == std::string("Tresvana") ? ProductNaam : QString::fromUtf8(g.titel));
        EXPECT_EQ(m->icoon, ui::vbExclamation);
    }
    // A total of zero turns the buttons off and one cent is enough to turn them on. With the
    // second argument true there is no answer at all, even for a positive total, so there is no
    // button state to apply.
    EXPECT_EQ(IncassoKnoppen({}, false)->printen, false);
    EXPECT_EQ(IncassoKnoppen(euro(0.01), false)->exporteren, true);
    EXPECT_FALSE(IncassoKnoppen(euro(0.01), true));
}

} // namespace

// Stores relations and invoices first, then opens the real form on them; the tests work it through
// typ and voerUit as a user would. Without dates a run lists I-1 to I-4 and J-1, and the expected
// totals in the tests are built on those five amounts, so a changed row here changes them too.
class DirectDebitScreen : public BetaalTest {
protected:
    void SetUp() override
    {
        // The dates of I-1 to I-4 surround March 2012: 1 and 31 March are the ends themselves, 29
        // February and 1 April lie one day outside. A range that drops an end or takes a day too
        // many therefore shows up in the list.
        relatie(0, "000100", "Aalders", Incasso, "123456789");
        post("000100", "I-1", "20120229", euro(10), euro(0), 0);
        post("000100", "I-2", "20120301", euro(20), euro(0), 0);
        // Partly paid: the list must show the remaining 25, not the invoiced 30.
        post("000100", "I-3", "20120331", euro(30), euro(5), 0);
        post("000100", "I-4", "20120401", euro(40), euro(0), 0);
        post("000100", "I-5", "20120301", euro(50), euro(0), 0, true); // collected before
        relatie(0, "000200", "Bakker", IncassoKwartaal, {}, euro(50), "7654321");
        post("000200", "J-1", "20110101", euro(60), euro(0), 0); // due a year ago: listed all the same
        // The next two relations must stay out of every list: this one is a debtor with another
        // payment method, the one after it has the right method but is not a debtor.
        relatie(0, "000300", "Per bank", Bank, "123456789");
        post("000300", "K-1", "20120301", euro(10), euro(0), 0);
        relatie(1, "000400", "Leverancier", Incasso, "123456789");
        post("000400", "L-1", "20120301", euro(10));
        f = std::make_unique<frmRelatiesIncasso>(s);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void TearDown() override
    {
        // The form was built on s, so it goes before the base class takes its own part down.
        f.reset();
        BetaalTest::TearDown();
    }
    // Types into a date field and leaves it for the sort order box.
    void typ(int veld, const QString& tekst)
    {
        QLineEdit* e = f->Usertext[std::size_t(veld)];
        // Focus has to arrive before the text is selected, because entering a field can change its
        // content: an empty to-date fills itself with today. Backspace then clears whatever stands
        // there, so an empty tekst really leaves the field empty.
        e->setFocus();
        EXPECT_EVENTUALLY(e->hasFocus());
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, tekst);
        // Losing the focus is what makes the field check and rewrite its text, so a message the
        // test expects must be announced before typ is called.
        f->Usercombo0->setFocus();
        QApplication::processEvents();
    }
    void voerUit(std::initializer_list<const char*> methoden = {"Automatische incasso", "kwartaal-INCASSO"})
    {
        // A run is refused without a sort order or a method, so both are set before the click.
        f->Usercombo0->setCurrentIndex(0);
        kiesMethoden(f->lstBetaalwijzen, methoden);
        klik(f->cmdExecute);
    }
    std::unique_ptr<frmRelatiesIncasso> f;
};

namespace {

TEST_F(DirectDebitScreen, TheFormOffersTheDirectDebitMethodsOnly)
{
    QStringList methoden;
    for (int i = 0; i < f->lstBetaalwijzen->count(); ++i)
        methoden << f->lstBetaalwijzen->item(i)->text();
    // The two names share the word incasso only when case is ignored; Bank, the method of relation
    // 000300, must not be offered.
    EXPECT_EQ(methoden, (QStringList{"Automatische incasso", "kwartaal-INCASSO"}));
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    EXPECT_FALSE(f->cmdExport->isEnabled());
    EXPECT_EQ(f->cmdExport->text(), QStringLiteral("Exporteren naar SEPA / CLIEOP03"));
    EXPECT_EQ(f->Usertext[2]->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->lijst->columnCount(), 10);
    EXPECT_FALSE(f->FormatText->isVisible());
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();

    // No column sort: the list keeps the order of the run.
    voerUit();
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    const QStringList volgorde = kolom(f->lijstView, SKolFaktuurnr);
    f->lijst->kopKlik(SKolBedrag);
    EXPECT_EQ(kolom(f->lijstView, SKolFaktuurnr), volgorde);
}

TEST_F(DirectDebitScreen, WithoutADirectDebitEntryEveryRunAsksForAMethod)
{
    // The code list is rewritten before a second form is built, since f filled its own list in
    // SetUp. With no method to offer the list is disabled, but the run button still answers with
    // the message.
    SchrijfCodeLijst(CodeLijstPad(s, QStringLiteral("betkd.dat")), {{-1, QStringLiteral("Bank")}});
    frmRelatiesIncasso zonder(s);
    EXPECT_EQ(zonder.lstBetaalwijzen->count(), 0);
    EXPECT_FALSE(zonder.lstBetaalwijzen->isEnabled());
    adm.ui.expectMessage(QStringLiteral("U heeft nog geen betaalwijze aangegeven! Opnieuw s.v.p."));
    klik(zonder.cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutboodschap"));
}

TEST_F(DirectDebitScreen, TheRangeHoldsBothEndsAndOnlyTheInvoiceDateLimits)
{
    voerUit();
    EXPECT_EQ(kolom(f->lijstView, SKolFaktuurnr), (QStringList{"I-1", "I-2", "I-3", "I-4", "J-1"}));
    // 10 + 20 + 25 + 40 + 60: I-3 counts for what is left of it.
    EXPECT_EQ(f->Usertext4->text(), QStringLiteral("155,00"));

    // Typed with dashes, as every date field takes a date; a day or month of one digit too.
    for (const auto& [getypt, getoond] : {std::pair{"15-01-2012", "15 jan 2012"}, {"1-3-2012", "1 mrt 2012"}}) {
        typ(0, QLatin1String(getypt));
        EXPECT_EQ(f->Usertext[0]->text(), QLatin1String(getoond)) << getypt;
    }
    typ(0, QStringLiteral("01032012"));
    EXPECT_EQ(f->Usertext[0]->text(), QStringLiteral("1 mrt 2012"));
    typ(1, QStringLiteral("31032012"));
    EXPECT_EQ(f->Usertext[1]->text(), QStringLiteral("31 mrt 2012"));
    voerUit();
    EXPECT_EQ(kolom(f->lijstView, SKolFaktuurnr), (QStringList{"I-2", "I-3"}));
    // Row 1 is I-3, 30 less the 5 paid, padded with spaces to ten characters.
    EXPECT_EQ(f->lijst->tekst(1, SKolBedrag), QStringLiteral("     25,00"));

    // A from-date after the to-date: no message on leaving it, and the run lists nothing.
    typ(0, QStringLiteral("01042012"));
    // The to-date still holds 31 March from the step before, so the range now runs backwards. No
    // message is announced here, as the order of the dates is checked on leaving the to-date.
    EXPECT_EQ(f->Usertext[0]->text(), QStringLiteral("1 apr 2012"));
    voerUit();
    EXPECT_EQ(f->lijst->aantal(), 0);
}

TEST_F(DirectDebitScreen, TheToDateTypedFirstGivesTheSameList)
{
    // While the from-date is empty its key is 0, so no to-date can lie before it and this order of
    // typing gives no message.
    typ(1, QStringLiteral("31032012"));
    typ(0, QStringLiteral("01032012"));
    voerUit();
    EXPECT_EQ(kolom(f->lijstView, SKolFaktuurnr), (QStringList{"I-2", "I-3"}));
}

TEST_F(DirectDebitScreen, TheToDateStartsAtTodayAndMayNotLieBeforeTheFromDate)
{
    typ(0, QStringLiteral("01032012"));
    // Entered empty by Tab: today's date, selected.
    f->Usertext[0]->setFocus();
    EXPECT_EVENTUALLY(f->Usertext[0]->hasFocus());
    QTest::keyClick(f->Usertext[0], Qt::Key_Tab);
    EXPECT_EVENTUALLY(f->Usertext[1]->hasFocus());
    // On entry the field holds the digits as a user types them, and gets the readable form on
    // leaving. Being selected, today's date is replaced by the first key typed.
    EXPECT_EQ(f->Usertext[1]->text(), QStringLiteral("15032012"));
    EXPECT_EQ(f->Usertext[1]->selectedText(), QStringLiteral("15032012"));
    f->Usercombo0->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->Usertext[1]->text(), QStringLiteral("15 mrt 2012"));

    adm.ui.expectMessage(QStringLiteral("Er is een onjuiste datumselectie ingevoerd...opnieuw invoeren svp"));
    // 2012 is a leap year, so this is a real date; it is refused only because it lies one day
    // before the from-date.
    typ(1, QStringLiteral("29022012"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutboodschap: onjuiste datumrange!"));
    EXPECT_EQ(f->Usertext[1]->text(), QString());

    // Left empty while the from-date is filled: its key is 0, so the same message.
    adm.ui.expectMessage(QStringLiteral("Er is een onjuiste datumselectie ingevoerd...opnieuw invoeren svp"));
    typ(1, QString());
    ASSERT_TRUE(adm.ui.allShown());

    adm.ui.expectMessage(OnjuisteDatumMelding);
    // Day 32 does not exist, so this is the other message, under the product name. The field is
    // emptied and takes the focus back, although typ had moved it to the sort order box.
    typ(0, QStringLiteral("32032012"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, ProductNaam);
    EXPECT_EQ(f->Usertext[0]->text(), QString());
    EXPECT_EVENTUALLY(f->Usertext[0]->hasFocus());
}

TEST_F(DirectDebitScreen, TheRecountDisablesPrintAndExportWithoutTicks)
{
    voerUit();
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    klik(f->cmdAll);
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("155,00"));
    EXPECT_TRUE(f->cmdExport->isEnabled());
    f->lijstView->setFocus();
    f->lijstView->setCurrentIndex(f->lijst->index(0, 2));
    QTest::keyClick(f->lijstView, Qt::Key_Space);
    // The space bar took the tick off row 0, I-1: 155 less 10.
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("145,00"));
    klik(f->cmdNone);
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    EXPECT_FALSE(f->cmdExport->isEnabled());

    klik(f->cmdAll);
    f->LockClieop();
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->Usertext[0]->isEnabled());
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    klik(f->cmdNone); // disabled: nothing changes
    // The total still follows the ticks after locking and goes to 145, but the buttons stay off
    // although it is above zero. Had the click on cmdNone worked, the total would be 0 here.
    f->lijst->zetAangevinkt(0, false);
    QApplication::processEvents();
    EXPECT_EQ(f->Usertext5->text(), QStringLiteral("145,00"));
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    EXPECT_FALSE(f->cmdExport->isEnabled());
}

// Thirteen rows fit a page: the second page continues the first debtor, the third starts
// with that debtor's last row and no block (the next row is another debtor's).
TEST_F(DirectDebitScreen, TheOverviewPrintsTheTickedRowsWithContinuationsByTheNextRow)
{
    // With I-1 to I-4 this makes 27 rows for debtor 000100: two pages of thirteen and one row on
    // the third. Numbers padded to two digits sort as text in the order they were made, and each
    // amount is a cent higher, so no two of these rows print alike.
    for (int i = 0; i < 23; ++i)
        post("000100", QStringLiteral("M-%1").arg(i, 2, 10, QChar(u'0')), "20120305", euro(10 + i / 100.0), euro(0), 0);
    relatie(0, "000050", "Aa", Incasso, "123456789");
    post("000050", "A-1", "20120301", euro(7), euro(0), 0); // left unticked: no block
    // A shorter page, so that the page breaks fall where the test wants them.
    catalog.a4.hoogte = 5200;
    voerUit();
    klik(f->cmdAll);
    // Row 0 is A-1, as relation 000050 comes before 000100.
    f->lijst->zetAangevinkt(0, false);
    QApplication::processEvents();
    // The answer to the print dialog is set up first, because the dialog opens during the click.
    p.toonAfdrukbeheer = drukViaDialoog(1, QStringLiteral("2"));
    klik(f->cmdPrinten);
    EXPECT_EQ(dialoogLayouts, QStringList{"Incasso-overzicht"});
    EXPECT_EQ(dialoogSleutel, QStringLiteral("relatiesincasso"));
    ASSERT_TRUE(laatste());
    EXPECT_EQ(catalog.laatstGeopend().kopieen, 2);
    EXPECT_GE(laatsteRun().pages(), 3);
    EXPECT_EQ(f->FormatText->text(), f->Usertext5->text());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("relatiesincasso_overzicht")));
}

} // namespace
} // namespace tv::test
