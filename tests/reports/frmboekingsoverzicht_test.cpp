// The booking overview driven through its widgets: the opening state, the compact and the
// extended list, each selection by fixture row, the date and amount fields, the sort, the
// recap window, the details, closing refused during a run, and a failing run.
#include "reports/JournaalFixture.h"
#include "common/Overdracht.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "reports/frmBoekingsoverzicht.h"
#include "reports/frmBoekingsregelsRecap.h"
#include "support/GetypteBedragen.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace tv::test {
namespace {

using namespace reports;

// Sets up seven known bookings, opens the overview on them and reads the list back as strings. The
// bookings have to be posted before open(): a form opened on empty tables keeps its run button
// disabled, as the first test shows. After that a test works the widgets, runs the selection and
// compares document numbers, which are unique in the fixture and so tell both which rows came
// through and in what order.
class BookingOverviewScreen : public JournaalTest {
protected:
    // Seven mutations written out of account order: cost centres none, 0 and 7 (after five
    // records not in use), an unknown account and journal, amounts around the class bounds.
    void boekingen()
    {
        kostenplaatsen({{1, QStringLiteral("Kerk")}, {7, QStringLiteral("Jeugdwerk")}});
        dagboek(5, QStringLiteral("Kas"));
        dagboek(12, QStringLiteral("Bank"));
        rekening(QStringLiteral("1100"), QStringLiteral("Kas"));
        rekening(QStringLiteral("4100"), QStringLiteral("Huur"));
        rekening(QStringLiteral("4200"), QStringLiteral("Energie"));
        // The document numbers follow account order, not the order of posting, so a correctly
        // ordered list reads 0001 to 0007. Amounts are in cents (999 is 9,99), and the fourth
        // value is the cost centre, with -1 for none.
        post({"4100", 3, 12, 7, "0003", "20120305", "Klein", 999, "D"});
        post({"1100", 1, 5, -1, "0001", "20120105", "Ontvangst", 123456, "D"});
        post({"4100", 4, 12, 0, "0004", "20120406", "Tien", 1000, "D"});
        // Neither account 9999 nor journal 99 gets a record above, which makes this row exercise
        // the texts for an unknown account and journal in the extended list.
        post({"9999", 6, 99, -1, "0006", "20120608", "Onbekend", 150, "C"});
        post({"1100", 2, 5, 7, "0002", "20120210", "Betaling", 150000, "C"});
        post({"4200", 5, 12, -1, "0005", "20120507", "Nul", 0, "D"});
        post({"9999", 6, 99, -1, "0007", "20120609", "Onbekend twee", 150, "C"});
    }
    // The caller owns the form, so the end of a block or loop round destroys it before the next
    // one opens on the same session.
    std::unique_ptr<frmBoekingsoverzicht> open()
    {
        auto f = std::make_unique<frmBoekingsoverzicht>(s);
        toon(*f);
        return f;
    }
    // Reads the model from row 0 down, so the result follows the current sort order. Trimming
    // removes the padding that date and amount cells carry; a test that cares about the padding
    // calls tekst() itself.
    static QStringList kolom(const frmBoekingsoverzicht& f, int k)
    {
        QStringList l;
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, k).trimmed();
        return l;
    }
    static QStringList stukken(const frmBoekingsoverzicht& f) { return kolom(f, KolBcBoekstuk); }
};

TEST_F(BookingOverviewScreen, OpensCompactWithNothingToPrintAndWithoutMutationsNothingToRun)
{
    {
        // This form lives in its own block and is gone before the mutations are posted, so the
        // second form starts from the filled tables.
        auto f = open();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
        EXPECT_TRUE(f->presentatieButton(1)->isChecked());
        EXPECT_FALSE(f->cmdExecute()->isEnabled());
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(f->check(i)->isEnabled()) << i;
        EXPECT_FALSE(f->presentatieButton(0)->isEnabled());
    }
    boekingen();
    auto f = open();
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    for (QPushButton* b : {f->cmdPrinten(), f->cmdDetails(), f->cmdRecap()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->pictFakeForm()->isVisible());
    EXPECT_FALSE(f->usertext(0)->isEnabled());
    EXPECT_EQ(f->usercombo(0)->count(), 2);
    // Codes 2 to 6 are not in use and are left out, so position 1 holds code 7. Position and code
    // differ, which is why the code is read from the item data.
    EXPECT_EQ(f->usercombo(0)->itemData(1).toInt(), 7);
    EXPECT_EQ(f->usercombo(0)->currentIndex(), -1);
}

TEST_F(BookingOverviewScreen, EveryMutationInAccountOrderInTheCompactColumns)
{
    boekingen();
    auto f = open();
    bool paneel = false;
    // The progress panel is visible only while the run is busy, so it has to be sampled from
    // inside. The "or" keeps a single sighting, whatever later calls see.
    f->tussendoor = [&] { paneel = paneel || f->pictFakeForm()->isVisible(); };
    klik(f->cmdExecute());
    EXPECT_TRUE(paneel);
    EXPECT_FALSE(f->pictFakeForm()->isVisible());
    EXPECT_EQ(stukken(*f), (QStringList{"0001", "0002", "0003", "0004", "0005", "0006", "0007"}));
    QStringList koppen;
    for (int k = 0; k < f->lijstModel()->columnCount(); ++k)
        koppen << f->lijstModel()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koppen, (QStringList{"Grootboeknr.", "Kstpl.", "Dagboeknr.", "Boekstuknr.", "Boekingsdatum",
                                   "Omschrijving", "Bedrag", "D/C"}));
    // No cost centre (-1, as in 0001) and centre 0 (0004) both show as "00"; this column cannot
    // tell them apart, although the selection on centre 0 does.
    EXPECT_EQ(kolom(*f, KolBcKostenplaats), (QStringList{"00", "07", "07", "00", "00", "00", "00"}));
    // Read without kolom(), because the leading spaces belong to the cell text and the sort on
    // amounts depends on such padding.
    EXPECT_EQ(f->lijstModel()->tekst(0, KolBcDatum), QStringLiteral("     5 jan 2012"));
    EXPECT_EQ(f->lijstModel()->tekst(0, KolBcBedrag), QStringLiteral("       1.234,56"));
    EXPECT_EQ(f->lijstModel()->tekst(0, KolBcDC), QStringLiteral("D"));
    EXPECT_EQ(f->lijstModel()->rij(0).tag, QStringLiteral("0001"));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdRecap()->isEnabled());
    // Details need a selected row, and a run selects none.
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    // Debit comes to 1.234,56 + 9,99 + 10,00 = 1.254,55, with the zero booking adding nothing.
    // Credit comes to 1.500,00 + 2 x 1,50 = 1.503,00.
    EXPECT_EQ(f->rapport().stand.totaalDebet, Currency::fromCents(123456 + 999 + 1000));
    EXPECT_EQ(f->rapport().stand.totaalCredit, Currency::fromCents(150000 + 300));
}

TEST_F(BookingOverviewScreen, EachSelectionListsItsFixtureRows)
{
    boekingen();
    // One selection: naam labels a failure, zet works the widgets before the run, and verwacht
    // holds the document numbers in list order.
    struct Geval {
        const char* naam;
        std::function<void(frmBoekingsoverzicht&)> zet;
        QStringList verwacht;
    };
    auto bedrag = [](const char* van, const char* tm) {
        // The copied pointers refer to string literals, which live as long as the program, so the
        // returned function may be stored in the table and called later.
        return [=](frmBoekingsoverzicht& f) {
            f.check(1)->setChecked(true);
            typ(f.usertext(0), QString::fromUtf8(van));
            verlaat(f.usertext(0));
            typ(f.usertext(1), QString::fromUtf8(tm));
            verlaat(f.usertext(1));
        };
    };
    // An empty text leaves the field alone (it is never entered).
    auto datum = [](const char* van, const char* tm) {
        return [=](frmBoekingsoverzicht& f) {
            f.check(2)->setChecked(true);
            for (int i = 0; i < 2; ++i) {
                const QString t = QString::fromUtf8(i == 0 ? van : tm);
                if (t.isEmpty())
                    continue;
                typ(f.usertext(2 + i), t);
                // Left with the mouse, so that the focus does not enter the other date field.
                f.lvwBoekingen()->setFocus(Qt::MouseFocusReason);
                // Lets the form deal with the loss of focus before the next field is typed in or
                // the run starts.
                QApplication::processEvents();
            }
        };
    };
    // Bounds are inclusive on both sides: 10 to 100 takes 0004 at exactly 10,00 and misses 0003 at
    // 9,99, while 1,50 to 9,99 takes 0003 and both rows of 1,50. An empty amount bound counts as
    // 0, so a ticked box without amounts leaves only 0005. The sixth case includes 0002, dated on
    // the closing day itself. Centre 0 finds 0004 but not the rows without a cost centre.
    const std::vector<Geval> gevallen{
        {"no selection", [](frmBoekingsoverzicht&) {}, {"0001", "0002", "0003", "0004", "0005", "0006", "0007"}},
        {"amount box without bounds: amount 0 only", [](frmBoekingsoverzicht& f) { f.check(1)->setChecked(true); },
         {"0005"}},
        {"amounts 10 to 100", bedrag("10", "100"), {"0004"}},
        {"amounts 1,50 to 9,99", bedrag("1,5", "9,99"), {"0003", "0006", "0007"}},
        {"closing date left empty: nothing", datum("01012012", ""), {}},
        {"opening date left empty: open at its start", datum("", "10022012"), {"0001", "0002"}},
        {"six digits", datum("050312", "311212"), {"0003", "0004", "0005", "0006", "0007"}},
        {"cost centre box without a choice: centre 0 only", [](frmBoekingsoverzicht& f) { f.check(3)->setChecked(true); },
         {"0004"}},
        {"a cost centre after records not in use",
         [](frmBoekingsoverzicht& f) {
             f.check(3)->setChecked(true);
             // Entry 1 carries code 7, the centre of 0002 and 0003.
             f.usercombo(0)->setCurrentIndex(1);
         },
         {"0002", "0003"}},
        {"unticking empties the bounds too",
         [&](frmBoekingsoverzicht& f) {
             bedrag("10", "100")(f);
             // Unticking has to discard the typed 10 and 100. If they survived, the renewed tick
             // would list 0004 instead of the zero booking 0005.
             f.check(1)->setChecked(false);
             f.check(1)->setChecked(true);
         },
         {"0005"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A fresh form for each case, so no tick or bound carries over from the one before.
        auto f = open();
        g.zet(*f);
        klik(f->cmdExecute());
        EXPECT_EQ(stukken(*f), g.verwacht);
    }
    auto f = open();
    // Index 8 is the case that chooses cost centre 7. It is addressed by position, so a case
    // inserted before it shifts this index.
    gevallen[8].zet(*f);
    klik(f->cmdExecute());
    // With a centre chosen the column shows its description, where the unselected run showed "07".
    EXPECT_EQ(kolom(*f, KolBcKostenplaats), (QStringList{"Jeugdwerk", "Jeugdwerk"}));
    EXPECT_EQ(f->rapport().stand.kostenplaatsTekst, QStringLiteral("Jeugdwerk"));
}

TEST_F(BookingOverviewScreen, TheFieldsShowWhatTheyHoldAndARefusedDateKeepsTheFocus)
{
    boekingen();
    auto f = open();
    f->check(1)->setChecked(true);
    typ(f->usertext(0), QStringLiteral("1234,5"));
    verlaat(f->usertext(0));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("1.234,50"));
    // The field shows formatted text, but the form holds the amount itself: 1234,5 becomes 123450
    // cents.
    EXPECT_EQ(f->BedragVanaf(), Currency::fromCents(123450));
    f->check(2)->setChecked(true);
    // An empty date field gets today's date when it is entered.
    f->usertext(2)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f->usertext(2)->text(), ConvertDatum(Vandaag(s), false));
    // Typed with dashes, as every date field takes a date; a day or month of one digit too.
    for (const auto& [getypt, datum] : {std::pair{"15-01-2012", "20120115"}, {"11-1-2012", "20120111"}}) {
        // The typed text is day, month, year; the form holds year, month, day with zeros filled
        // in, so 11-1-2012 becomes 20120111.
        typ(f->usertext(2), QLatin1String(getypt));
        verlaat(f->usertext(2));
        EXPECT_EQ(f->DatumVanaf(), QLatin1String(datum)) << getypt;
        EXPECT_TRUE(adm.ui.allShown()) << getypt;
    }
    typ(f->usertext(2), QStringLiteral("050312"));
    verlaat(f->usertext(2));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("5 mrt 2012"));
    EXPECT_EQ(f->DatumVanaf(), QStringLiteral("20120305"));
    // Announced before the typing, because the message appears while the field is being left.
    adm.ui.expectMessage(QStringLiteral("Er is geen correcte boekingsdatum ingegeven."));
    // 31 February has eight well-formed digits but is no calendar date, so only a real date check
    // refuses it.
    typ(f->usertext(3), QStringLiteral("31022012"));
    verlaat(f->usertext(3));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(f->usertext(3)->text(), QString());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->usertext(3));
    // Entering an empty date field normally fills in today's date. When the focus comes back after
    // a refusal that must not happen, or a date nobody typed would become the closing date.
    EXPECT_EQ(f->usertext(3)->text(), QString());
}

// The amounts typed are the bounds the selection takes, each row of the typed-amount table in
// both fields; a text that is no amount is refused and kept.
TEST_F(BookingOverviewScreen, TheAmountsTypedAreTheBoundsSelectedBy)
{
    boekingen();
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        auto f = open();
        f->check(1)->setChecked(true);
        for (int i : {0, 1}) {
            QLineEdit* e = f->usertext(i);
            // A false result ends this row of the table. The lines below dereference g.bedrag, so
            // only an accepted amount may reach them.
            if (!TypBedrag(e, g, adm.ui))
                break;
            EXPECT_EQ(e->text(), common::FormatBedrag(s, *g.bedrag));
            EXPECT_EQ(i == 0 ? f->BedragVanaf() : f->BedragTotEnMet(), *g.bedrag) << i;
        }
    }
}

TEST_F(BookingOverviewScreen, TheExtendedListNamesAccountAndJournalAndOffersNoRecap)
{
    boekingen();
    auto f = open();
    klik(f->presentatieButton(0));
    klik(f->cmdExecute());
    ASSERT_EQ(f->lijstModel()->columnCount(), AantalBoekingUitgebreidKolommen);
    EXPECT_EQ(f->lijstModel()->tekst(0, KolBuRekeningOmschrijving), QStringLiteral("Kas"));
    EXPECT_EQ(f->lijstModel()->tekst(0, KolBuDagboekOmschrijving), QStringLiteral("Kas"));
    // Row 5 is document 0006, whose account and journal have no record; the row is still listed,
    // with a fallback text for both names.
    EXPECT_EQ(f->lijstModel()->tekst(5, KolBuRekeningOmschrijving), QStringLiteral("onbekend!!!"));
    EXPECT_EQ(f->lijstModel()->tekst(5, KolBuDagboekOmschrijving), QStringLiteral("onbekend!!!"));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdRecap()->isEnabled());
    // Back to compact: still no recap until the next compact run.
    klik(f->presentatieButton(1));
    EXPECT_FALSE(f->cmdRecap()->isEnabled());
    // The button only sets the layout for the next run. The list on screen keeps its extended
    // columns, and a recap offered now would not match them.
    EXPECT_EQ(f->lijstModel()->columnCount(), AantalBoekingUitgebreidKolommen);
    klik(f->cmdExecute());
    EXPECT_TRUE(f->cmdRecap()->isEnabled());
    // In this direction the recap is withdrawn at once, even though the list on screen is still
    // the compact one.
    klik(f->presentatieButton(0));
    EXPECT_FALSE(f->cmdRecap()->isEnabled());
}

TEST_F(BookingOverviewScreen, TwoHeadClicksSortInOppositeOrdersOnTheShownTexts)
{
    boekingen();
    auto f = open();
    klik(f->cmdExecute());
    klikKop(f->lvwBoekingen(), KolBcOmschrijving);
    const QStringList op = kolom(*f, KolBcOmschrijving);
    EXPECT_EQ(op.first(), QStringLiteral("Betaling"));
    EXPECT_EQ(op.last(), QStringLiteral("Tien"));
    // The direction alternates per click on the list, not per column: this is the first click on
    // the amount head, yet it sorts descending because the click before it sorted ascending.
    klikKop(f->lvwBoekingen(), KolBcBedrag);
    // The padded amount texts: the shortest first in ascending order, so descending puts
    // "1.500,00" before "9,99".
    const QStringList af = kolom(*f, KolBcBedrag);
    EXPECT_EQ(af.first(), QStringLiteral("1.500,00"));
    EXPECT_EQ(af.last(), QStringLiteral("0,00"));
}

TEST_F(BookingOverviewScreen, TheRecapWindowShowsCountsExactTotalsAndEmptyBoxes)
{
    boekingen();
    auto f = open();
    klik(f->cmdExecute());
    QStringList klasse0, klasse2, klasse3;
    // Called with the recap window when it is shown. The texts are gathered here and compared
    // after the click has returned.
    f->toonRecap = [&](frmBoekingsregelsRecap& r) {
        for (int c = 0; c < 3; ++c) {
            // The boxes lie in three blocks of nine, one box per class: counts from 0, averages
            // from 9, totals from 18. The total of class 3 is therefore box 21.
            klasse0 << r.recapText(c * 9)->text();
            klasse2 << r.recapText(c * 9 + 2)->text();
            klasse3 << r.recapText(c * 9 + 3)->text();
        }
    };
    klik(f->cmdRecap());
    // 0,00 + 9,99 + 1,50 + 1,50.
    EXPECT_EQ(klasse0, (QStringList{"4", "3,25", "12,99"}));
    // No booking lies between 100 and 999, and an empty class shows blank boxes rather than zeros.
    EXPECT_EQ(klasse2, (QStringList{"", "", ""}));
    // 1.234,56 and 1.500,00 share this class: 2.734,56 in total, 1.367,28 on average.
    EXPECT_EQ(klasse3, (QStringList{"2", "1.367,28", "2.734,56"}));
}

TEST_F(BookingOverviewScreen, TheDocumentButtonOpensTheRowsDocument)
{
    boekingen();
    post({"4200", 5, 12, -1, "", "20120507", "Zonder stuk", 100, "D"});
    QStringList geopend;
    // Takes the place of the details window and notes the document number handed over, so the test
    // sees which document would open.
    s.openers.insert(QStringLiteral("frmBoekstukDetails"), [&](Session& ss, QWidget*) { geopend << ss.overdracht.DialoogContext; });
    auto f = open();
    klik(f->cmdExecute());
    klikRij(f->lvwBoekingen(), 2);
    ASSERT_TRUE(f->cmdDetails()->isEnabled());
    klik(f->cmdDetails());
    // No button press follows: this row click, with true as its last argument, opens document 0002
    // by itself.
    klikRij(f->lvwBoekingen(), 1, true);
    EXPECT_EQ(geopend, (QStringList{"0003", "0002"}));
    // Looked up by description, since the booking shares account and date with 0005 and its row
    // number is better not assumed.
    const int zonder = int(kolom(*f, KolBcOmschrijving).indexOf(QStringLiteral("Zonder stuk")));
    adm.ui.expectMessage(QStringLiteral("Er is geen specificatie beschikbaar voor deze regel!"));
    klikRij(f->lvwBoekingen(), zonder);
    klik(f->cmdDetails());
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(BookingOverviewScreen, ClosingIsRefusedDuringARunAndAFailingRunLeavesTheFormIdle)
{
    boekingen();
    auto f = open();
    bool geweigerd = true;
    int keer = 0;
    // Tries three ways of closing from inside the run. The "and" makes one moment of invisibility
    // enough to fail the test.
    f->tussendoor = [&] {
        ++keer;
        f->cmdClose()->click();
        f->close();
        f->reject();
        geweigerd = geweigerd && f->isVisible();
    };
    klik(f->cmdExecute());
    // Without this check a hook that is never called would leave geweigerd true and the test would
    // pass without trying anything.
    EXPECT_GT(keer, 0);
    EXPECT_TRUE(geweigerd);

    // The failing run below must not try to close the form, so the hook is removed first.
    f->tussendoor = {};
    // The table stays but lacks a column the run reads, so the failure comes out of the database
    // in the middle of normal work.
    s.database().execute(QStringLiteral("ALTER TABLE GrootboekMutaties RENAME COLUMN DCKode TO Weg"));
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module Boekingsoverzicht"));
    klik(f->cmdExecute());
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(adm.ui.lastShown().text.contains(QStringLiteral("Boekingsoverzicht")));
    EXPECT_FALSE(f->BezigMetSelectie());
    EXPECT_FALSE(f->pictFakeForm()->isVisible());
    // The successful run before had enabled printing and the recap; after a failure neither may
    // remain available.
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdRecap()->isEnabled());
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    // The same call that was refused during the run now closes the form, which shows that the busy
    // state was really lifted.
    f->reject();
    EXPECT_FALSE(f->isVisible());
}

TEST(BookingRecapClasses, TheWholePartChoosesTheClassAndTheTotalsAreExact)
{
    // The class is the number of digits of the whole part minus one: 9,99 gives 0, 10,00 gives 1
    // and 1.000,00 gives 3. Nine digits, up to 999.999.999,99, give 8, the last class. A tenth
    // digit or a negative amount gives -1, no class.
    const std::vector<std::pair<std::int64_t, int>> gevallen{
        {999, 0},         {1000, 1},        {9999, 1},   {10000, 2},         {99999999999LL, 8},
        {100000000000LL, -1}, {-50, -1},    {0, 0},      {100000, 3},        {1000000000, 7},
    };
    for (const auto& [centen, klasse] : gevallen)
        EXPECT_EQ(BoekingsRecap::klasse(Currency::fromCents(centen)), klasse) << centen;
    EXPECT_EQ(BoekingsRecap::klasseNaam(0), QStringLiteral("categorie tot 9"));
    EXPECT_EQ(BoekingsRecap::klasseNaam(8), QStringLiteral("categorie 100.000.000 - 999.999.999"));

    BoekingsRecap r;
    // Only the two amounts of 1,50 fall in a class. The negative amount and the one of ten digits
    // get class -1, and tel() has to leave them out of both counts and totals.
    for (std::int64_t c : {150LL, 150LL, -100LL, 100000000000LL})
        r.tel(Currency::fromCents(c));
    EXPECT_EQ(r.aantal(0), 2);
    EXPECT_EQ(r.totaal(0), Currency::fromCents(300));
    EXPECT_DOUBLE_EQ(r.gemiddelde(0), 1.5);
    for (int k = 1; k < BoekingsRecap::AantalKlassen; ++k)
        EXPECT_EQ(r.aantal(k), 0) << k;
    BoekingsRecap drie;
    for (std::int64_t c : {100, 100, 200})
        drie.tel(Currency::fromCents(c));
    // 4,00 over three amounts is not a whole number of cents. The average keeps the fraction as a
    // double, while the total stays exact.
    EXPECT_NEAR(drie.gemiddelde(0), 4.0 / 3.0, 1e-12);
    r.leeg();
    EXPECT_EQ(r.aantal(0), 0);
}

} // namespace
} // namespace tv::test
