// The reminders: the selection of the debtors, the gathered list, the screen's fields and
// two panels, and the printed list.
#include "relations/OpenpostenFixture.h"
#include "common/Bedrag.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"

#include "common/RapportLijst.h"
#include "common/Venster.h"
#include "relations/Herinneringen.h"
#include "relations/HerinneringenRapport.h"
#include "relations/frmHerinneringen.h"
#include "printing/PrintTestSupport.h"
#include "support/GetypteBedragen.h"
#include "support/PaginaDump.h"
#include "support/Typen.h"

#include <QtWidgets/QCheckBox>
#include "common/Schermregels.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

namespace tv::test {
namespace {

using namespace tv::relations;

// The stored value is cut to the length of the bound before comparing, so an upper bound takes in
// everything that begins with it: "0041" falls within "002" to "004" because its head is "004".
TEST(ReminderSelection, TheRangeComparesTheHeadOfTheStoredField)
{
    // One row: the sort order that picks the field, the two bounds as typed, the stored value, and
    // whether it falls inside.
    struct Geval {
        Sorteervolgorde volgorde;
        const char* van;
        const char* tot;
        const char* waarde;
        bool binnen;
    };
    // "Haan" is cut to "ha" and equals the upper bound, while "Hoek" becomes "ho" and falls after
    // it. Names and towns compare without regard to capitals, and blanks around a bound do not
    // count.
    const std::vector<Geval> gevallen{
        {Sorteervolgorde::Relatienummer, "002", "004", "0029999", true},
        {Sorteervolgorde::Relatienummer, "002", "004", "0041", true},
        {Sorteervolgorde::Relatienummer, "002", "004", "005", false},
        {Sorteervolgorde::Relatienummer, "002", "004", "001", false},
        {Sorteervolgorde::Alfabetisch, "de", "ha", "De Vries", true},
        {Sorteervolgorde::Alfabetisch, "de", "ha", "Haan", true},
        {Sorteervolgorde::Alfabetisch, "de", "ha", "Hoek", false},
        {Sorteervolgorde::Alfabetisch, "de", "ha", "Berg/van der", false}, // compared as "be"
        {Sorteervolgorde::Alfabetisch, "  BE ", "be", "Berg/van der", true},
        {Sorteervolgorde::Woonplaats, "ede", "ede", "EDE", true},
        {Sorteervolgorde::Postcode, "1234", "1234", "1234 AB", true},
        {Sorteervolgorde::Postcode, "1234 ab", "1234 ab", "1234 AB", false}, // the letters as they stand
        // a postcode as written on every letter is the one stored without its blank, and back
        {Sorteervolgorde::Postcode, "1234 AB", "1234 AB", "1234AB", true},
        {Sorteervolgorde::Postcode, "1234AB", "1234AC", "1234 AB", true},
        {Sorteervolgorde::Postcode, "1234 AC", "1299 ZZ", "1234AB", false},
        {Sorteervolgorde::Alfabetisch, "", "", "Wie dan ook", true},         // no "from": every relation
    };
    for (const Geval& g : gevallen) {
        // The balance is not zero and the other fields keep their defaults, so the range alone
        // decides the outcome.
        HerinneringRelatie r{.SALDO = Currency::fromUnits(10)};
        const QString w = QString::fromUtf8(g.waarde);
        // The value goes into all four fields, so one table serves every sort order.
        r.relnr = r.bedrijfsnaam = r.Bedrijfspostkode = r.Bedrijfswoonplaats = w;
        const HerinneringSelectie sel{.volgorde = g.volgorde, .bereik = true, .van = g.van, .tot = g.tot};
        EXPECT_EQ(passesReminderSelection(r, sel), g.binnen) << g.waarde << " " << g.van << "-" << g.tot;
        // With the range off the bounds are ignored, even when they are filled in and would
        // exclude the value.
        EXPECT_TRUE(passesReminderSelection(r, {.volgorde = g.volgorde, .van = g.van, .tot = g.tot})) << "range off";
    }
}

// A relation passes with kind 0, record code 1 and a balance other than zero. A minimum is a
// further condition on top of these.
TEST(ReminderSelection, OnlyActiveDebtorsWithABalanceOfAtLeastTheMinimum)
{
    const HerinneringSelectie zonder;
    const HerinneringSelectie minimum{.minimum = Currency::fromUnits(50)};
    // Builds a relation from its kind, record code and balance in whole units.
    auto r = [](int soort, int kode, std::int64_t saldo) {
        return HerinneringRelatie{.Relsoort = soort, .RecordKode = kode, .SALDO = Currency::fromUnits(saldo)};
    };
    EXPECT_TRUE(passesReminderSelection(r(0, 1, 10), zonder));
    EXPECT_TRUE(passesReminderSelection(r(0, 1, -10), zonder)); // a negative balance is listed
    EXPECT_FALSE(passesReminderSelection(r(0, 1, 0), zonder));
    EXPECT_FALSE(passesReminderSelection(r(1, 1, 10), zonder));
    EXPECT_FALSE(passesReminderSelection(r(0, 9, 10), zonder));
    // The minimum itself still passes and one unit less does not. A negative balance, listed
    // without a minimum, drops out as soon as one is set.
    EXPECT_TRUE(passesReminderSelection(r(0, 1, 50), minimum));
    EXPECT_FALSE(passesReminderSelection(r(0, 1, 49), minimum));
    EXPECT_FALSE(passesReminderSelection(r(0, 1, -10), minimum));
}

} // namespace
// Six relations, of which three belong on the list: 0010 with several items, 0020 with a negative
// balance and 0060 with a balance but nothing left to pay. A creditor (0030), a relation with
// record code 9 (0040) and a zero balance (0050) must stay off it.
class Reminders : public OpenpostenTest {
protected:
    // The balance of 0010 is 150 while its open items come to 80 + 50 - 10 = 120. The two are kept
    // apart on purpose of the checks: the selection and the printed total go by the balance, the
    // item rows by the items. A-3 is paid in full and so gives no row.
    void SetUp() override
    {
        Administratie(s)
            .relatie("0010", "Jansen", {.adres = "Kerkstraat", .huisnr = "1", .postkode = "1234AB", .woonplaats = "Ede",
                                        .saldo = euro(150)})
            .relatie("0020", "Berg/van der", {.adres = "Dorpsweg", .huisnr = "7", .woonplaats = "Bennekom",
                                              .saldo = euro(-20)})
            .relatie("0030", "Leverancier", {.soort = 1, .saldo = euro(99)})
            .relatie("0040", "Afgevoerd", {.recordKode = 9, .saldo = euro(99)})
            .relatie("0050", "Nul", {})
            .relatie("0060", "Alles betaald", {.saldo = euro(5)})
            .openstaandePost("0010", {.faktuurnr = QStringLiteral("A-1"), .datum = QStringLiteral("20120101"),
                                      .bedrag = euro(100), .betaald = euro(20),
                                      .betaaldatum = QStringLiteral("20120201")})
            .openstaandePost("0010", {.faktuurnr = QStringLiteral("A-2"), .datum = QStringLiteral("20120301"),
                                      .bedrag = euro(50)})
            .openstaandePost("0010", {.faktuurnr = QStringLiteral("A-3"), .datum = QStringLiteral("20120310"),
                                      .bedrag = euro(10), .betaald = euro(10)})
            .openstaandePost("0010", {.faktuurnr = QStringLiteral("A-4"), .datum = QStringLiteral("20120314"),
                                      .bedrag = euro(-10)})
            .openstaandePost("0020", {.faktuurnr = QStringLiteral("B-1"), .datum = QStringLiteral("20120215"),
                                      .bedrag = euro(-20)})
            .openstaandePost("0030", {.soort = 1, .faktuurnr = QStringLiteral("C-1"),
                                      .datum = QStringLiteral("20120101"), .bedrag = euro(99)})
            .openstaandePost("0060", {.faktuurnr = QStringLiteral("F-1"), .datum = QStringLiteral("20120101"),
                                      .bedrag = euro(5), .betaald = euro(5)});
    }
    // Puts the rows through the list model, so the comparison is on the text a user sees, dates
    // and amounts formatted. The eleven columns are joined with a bar, and an empty cell shows as
    // two bars in a row.
    static QStringList rijen(const std::vector<common::LijstRij>& r, const Session& s)
    {
        common::RapportLijstModel m(s, HerinneringKolommen());
        m.zet(r);
        QStringList uit;
        for (int i = 0; i < m.aantal(); ++i) {
            QStringList c;
            for (int k = 0; k < 11; ++k)
                c << m.tekst(i, k);
            uit << c.join(u'|');
        }
        return uit;
    }
};

namespace {
// "Berg/van der" is sorted under Berg and shown as "van der Berg". A debtor's own columns are
// filled on its first row only. The last column counts the days from the invoice to the given
// date: 1 January to 15 March 2012 is 74, with 29 days in February. A debtor without unpaid items
// still gets one row.
TEST_F(Reminders, TheListHoldsEachDebtorWithItsItemsThatAreNotPaid)
{
    const auto r = CollectReminders(s, s.database(), {.volgorde = Sorteervolgorde::Alfabetisch}, QDate(2012, 3, 15));
    EXPECT_EQ(rijen(r, s).join(u'\n').toStdString(),
              (QStringList{"0060|Alles betaald| ||||||||",
                           "0020|van der Berg|Dorpsweg 7|Bennekom|B-1|15 feb 2012|-20,00||0,00|-20,00|29",
                           "0010|Jansen|Kerkstraat 1|1234 AB Ede|A-1|1 jan 2012|100,00|1 feb 2012|20,00|80,00|74",
                           "||||A-2|1 mrt 2012|50,00||0,00|50,00|14",
                           "||||A-4|14 mrt 2012|-10,00||0,00|-10,00|1"})
                  .join(u'\n')
                  .toStdString());
    // The progress callback has to end at 100 and may come at most once for each value from 0 to
    // 100, however many relations there are.
    std::vector<int> procenten;
    const auto n = CollectReminders(s, s.database(), {.volgorde = Sorteervolgorde::Relatienummer}, QDate(2012, 3, 15),
                                    [&](int p) { procenten.push_back(p); });
    // The tag of a row carries the relation number, which here shows that the other sort order
    // starts at 0010.
    EXPECT_EQ(n.front().tag, QStringLiteral("0010"));
    EXPECT_EQ(procenten.back(), 100);
    EXPECT_LE(procenten.size(), 101u);
}

} // namespace
class ReminderScreen : public Reminders {
protected:
    // Clicks and typed keys depend on focus, so the window must be active before a test goes on.
    // Data that the form should find at its start has to be changed before this call.
    std::unique_ptr<frmHerinneringen> open()
    {
        auto f = std::make_unique<frmHerinneringen>(s);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    static void typ(QLineEdit* e, const QString& t) { klikEnTyp(e, t); }
    // The expected sizes are in twips, so pixel sizes are converted for the widget they belong to.
    int twips(const QWidget* w, int px) const { return common::PixelsNaarTwips(w, px); }
};

namespace {
// The form has two sizes, a small one for the selection and a large one with the result panel. The
// margin of 15 twips is one pixel at 96 dpi.
TEST_F(ReminderScreen, TheRunShowsTheResultPanelAndTerugTheSelection)
{
    auto f = open();
    EXPECT_EQ(f->Usercombo0->currentText(), QStringLiteral("Alfabetisch"));
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_FALSE(f->pictContainer1->isVisible());
    klik(f->cmdExecute);
    EXPECT_TRUE(f->pictContainer1->isVisible());
    EXPECT_TRUE(f->cmdTerug->isEnabled());
    EXPECT_NEAR(twips(f.get(), f->width()), 12495, 15);
    EXPECT_NEAR(twips(f.get(), f->height()), 7815, 15);
    // One row for 0060, one for 0020 and three for 0010.
    EXPECT_EQ(f->lijst->aantal(), 5);
    // A click on a column head keeps the order of the walk.
    f->lvwRel->horizontalHeader()->sectionClicked(0);
    // Sorted on the first column, 0010 would have come to the top; 0060 is still there because the
    // alphabetical order stands.
    EXPECT_EQ(f->lijst->tekst(0, 0), QStringLiteral("0060"));
    klik(f->cmdTerug);
    EXPECT_FALSE(f->pictContainer1->isVisible());
    EXPECT_NEAR(twips(f.get(), f->width()), 6750, 15);
    EXPECT_NEAR(twips(f.get(), f->height()), 3855, 15);
    // Going back only changes the panel; the gathered rows stay in the model.
    EXPECT_EQ(f->lijst->aantal(), 5);
}

TEST_F(ReminderScreen, TheSelectionFieldsCheckWhatIsTyped)
{
    auto f = open();
    // The range's filter and length follow the sort order chosen when it is ticked: the
    // postcode's room for a postcode as written on every letter, "1234 AB".
    f->Usercombo0->setCurrentIndex(2);
    klik(f->OverzichtCheck0);
    // The order is changed after the tick, yet the field keeps the postcode's length: the eighth
    // character of "1234 ABC" is refused.
    f->Usercombo0->setCurrentIndex(0);
    QTest::mouseClick(f->userText(0), Qt::LeftButton);
    QTest::keyClicks(f->userText(0), QStringLiteral("1234 ABC"));
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("1234 AB"));
    QTest::keyClick(f->userText(0), Qt::Key_Tab);
    // Leaving the first field copies its value into the second, so a single value is a complete
    // range.
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("1234 AB"));
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    // "12" sorts before "1234 AB", so the range would run backwards. The form reports it and
    // empties both fields, not just the last one typed.
    typ(f->userText(1), QStringLiteral("12"));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbOKOnly);
    EXPECT_TRUE(f->userText(0)->text().isEmpty());
    EXPECT_TRUE(f->userText(1)->text().isEmpty());
    klik(f->OverzichtCheck0);
    // Without the tick the range fields take no input.
    EXPECT_TRUE(f->userText(0)->isReadOnly());

    // The date shows its digits while it is typed in and its display form afterwards.
    QTest::mouseClick(f->userText(2), Qt::LeftButton);
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("15032012"));
    // Six digits are enough: 010412 is read as day, month and a two-digit year, giving 1 April
    // 2012.
    typ(f->userText(2), QStringLiteral("010412"));
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("1 apr 2012"));
    adm.ui.expectMessage(QStringLiteral("onjuiste datum ingegevens!"));
    // 31 February does not exist. The text is not kept for mending but cleared, with a critical
    // message.
    typ(f->userText(2), QStringLiteral("310212"));
    EXPECT_TRUE(f->userText(2)->text().isEmpty());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);

    typ(f->userText(3), QStringLiteral("100"));
    EXPECT_EQ(f->userText(3)->text(), QStringLiteral("100,00"));
    // The minimum of 100 drops 0060 with 5,00 and 0020 with -20,00. The date field was emptied
    // above, and the run still goes through.
    klik(f->cmdExecute);
    EXPECT_EQ(f->lijst->aantal(), 3); // Jansen alone (150,00), with his three items
}

// The minimum balance typed is the minimum the run selects by, each row of the typed-amount
// table; a text that is no amount is refused and kept.
TEST_F(ReminderScreen, AMinimumTypedIsTheMinimumTheRunSelectsBy)
{
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        // A new form for each row, so that text refused in one case cannot carry over into the
        // next.
        auto f = open();
        QLineEdit* e = f->userText(3);
        // A refused text has no amount to compare with, so the round ends before g.bedrag is
        // dereferenced.
        if (!TypBedrag(e, g, adm.ui))
            continue;
        EXPECT_EQ(e->text(), common::FormatBedrag(s, *g.bedrag));
        // Selectie() gives the selection as the run would use it, so this catches a minimum that
        // looks right in the field but is read differently.
        EXPECT_EQ(f->Selectie().minimum, g.bedrag);
    }
}

// The first run has to succeed, because without its five rows there would be no earlier list to
// keep.
TEST_F(ReminderScreen, AFailingRunLeavesThePreviousList)
{
    auto f = open();
    klik(f->cmdExecute);
    ASSERT_EQ(f->lijst->aantal(), 5);
    klik(f->cmdTerug);
    // With the column renamed, reading the items fails. The message names the handler in which the
    // error was caught.
    sql(QStringLiteral("ALTER TABLE OpenstaandePosten RENAME COLUMN bedragbetaald TO weg"));
    adm.ui.expectMessage(QStringLiteral("'cmdExecute_Click'"));
    klik(f->cmdExecute);
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_EQ(f->lijst->aantal(), 5);
    // The busy state must be lifted after a failure too, and the form stays on the selection
    // instead of showing old rows as a new result.
    EXPECT_FALSE(f->Bezig());
    EXPECT_FALSE(f->pictContainer1->isVisible());
}

TEST_F(ReminderScreen, AnEmptyRegisterDisablesTheSelection)
{
    // The register is emptied before the form opens, since the form decides at its start whether
    // there is anything to select.
    sql(QStringLiteral("DELETE FROM RelatieGegevens"));
    auto f = open();
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->Usercombo0->isEnabled());
    EXPECT_FALSE(f->OverzichtCheck0->isEnabled());
    EXPECT_FALSE(f->userText(3)->isEnabled());
}

TEST_F(ReminderScreen, ThePrintRequestAndThePrintedList)
{
    // Shading is a setting of the session; the filled box counted below is drawn with it on.
    s.PrintArcering = true;
    auto f = open();
    f->Usercombo0->setCurrentIndex(2);
    klik(f->cmdExecute);
    QStringList layouts;
    // The hook takes the place of the print manager and reads the request at the moment that
    // dialog would open. Choices are read from index 1, and the third is empty because this list
    // offers two.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager&) {
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("herinneringen"));
        for (int i = 1; i <= 3; ++i)
            layouts << s.venster.PrintKeuzes[std::size_t(i)];
    };
    klik(f->cmdPrinten);
    EXPECT_EQ(layouts, (QStringList{"Overzicht herinneringen/aanmaningen - (postcode)", "Mailmerge gegevens", ""}));

    // The balance is read again at print time.
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = 1750000 WHERE relnr = '0010'"));
    // The list was gathered with 150,00, so a printed 175,00 can only come from the table.
    // Afdrukken is called directly, without the print manager in between.
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    // Balances are stored in ten-thousandths: 1750000 is 175,00.
    const DrawnItem& saldo = tekst(*c, QStringLiteral("175,00"));
    EXPECT_TRUE(saldo.font.vet);
    FontSpec vet;
    vet.vet = true;
    // The heading starts at 10750 and the amounts end where it ends. Both widths are measured in
    // bold, since another font would move the edge.
    EXPECT_NEAR(saldo.x + textWidthTwips(vet, saldo.text), 10750 + textWidthTwips(vet, QStringLiteral("Saldo")), 1.5);
    // The second invoice line of a debtor is shaded from x 3650, the first and third not.
    int vlakken = 0;
    // Jansen prints A-1, A-2 and A-4, so A-2 is the second line and the only shaded one. Its box
    // must lie at the height of that line.
    for (const DrawnItem& i : c->items())
        if (i.kind == DrawnItem::Box && i.filled) {
            ++vlakken;
            EXPECT_EQ(i.x, 3650);
            EXPECT_NEAR(i.y, tekst(*c, QStringLiteral("A-2")).y, 1);
        }
    EXPECT_EQ(vlakken, 1);
    const DrawnItem& totaal = tekst(*c, QStringLiteral("Totaal bedrag openstaande posten : "));
    // The total adds the balances as they were read for printing, not the open items, and stands
    // on the line of its label.
    EXPECT_EQ(tekst(*c, QStringLiteral("160,00")).y, totaal.y); // 175,00 - 20,00 + 5,00
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*c), QStringLiteral("herinneringen_postcode")));
}

// On the PDF's A4 sheet the balance column, placed at x 10750, would end past the rules: it
// ends where they end, its heading over it.
TEST_F(ReminderScreen, TheBalanceColumnEndsInsideTheRulesOfTheSheet)
{
    // The sheet is set before the page is prepared, because the place of the column depends on its
    // width.
    catalog.a4 = PdfA4();
    auto f = open();
    klik(f->cmdExecute);
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    // The rules may differ in length, so the one reaching furthest to the right sets the limit.
    double regelEinde = 0;
    for (const DrawnItem& i : c->of(DrawnItem::Line))
        regelEinde = std::max(regelEinde, i.x2);
    // Without any line on the page the limit would stay 0 and the comparisons below would say
    // nothing useful.
    ASSERT_GT(regelEinde, 0);
    FontSpec vet;
    vet.vet = true;
    const DrawnItem& saldo = tekst(*c, QStringLiteral("150,00"));
    const DrawnItem& kop = tekst(*c, QStringLiteral("Saldo"));
    // The balance is printed in bold and measured so; the half twip leaves room for rounding.
    EXPECT_LE(saldo.x + textWidthTwips(vet, saldo.text), regelEinde + 0.5);
    EXPECT_NEAR(saldo.x + textWidthTwips(vet, saldo.text), kop.x + textWidthTwips(vet, QStringLiteral("Saldo")), 1.5);
    EXPECT_TRUE(BinnenDeBladspiegel(*c));
}

// A minimum of 1000 lies above every balance in the fixture, so nothing is selected.
TEST_F(ReminderScreen, AnEmptyListPrintsTheTotalOfNothing)
{
    auto f = open();
    typ(f->userText(3), QStringLiteral("1000"));
    klik(f->cmdExecute);
    ASSERT_EQ(f->lijst->aantal(), 0);
    p.SetupPrinterPage();
    // An empty list is still printed, with its headings and a total of 0,00 beside the label.
    f->Afdrukken(1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->find(QStringLiteral("Min. saldo")));
    EXPECT_EQ(tekst(*c, QStringLiteral("0,00")).y, tekst(*c, QStringLiteral("Totaal bedrag openstaande posten : ")).y);
}

} // namespace
} // namespace tv::test
