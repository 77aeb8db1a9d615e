// The invoice history overview: the screen's selection and list, the printed report of the
// list and the copy invoices of a range of invoice numbers.
#include "SelectieSchermFixture.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"
#include "support/Administratie.h"
#include "support/Lijsten.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"
#include "support/CanvasRegels.h"
#include "support/DrukViaDialoog.h"

#include "common/RapportLijst.h"
#include "invoicing/FaktuurHistorieOverzicht.h"
#include "invoicing/FaktuurHistorieRapport.h"
#include "invoicing/FaktuurSommen.h"
#include "invoicing/SluitregelFakturen.h"
#include "common/tabellen/BTWKoderingen.h"
#include "invoicing/frmOverzichtFaktuurHistorie.h"
#include "platform/db/Database.h"
#include "printing/frmPrintManager.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using namespace tv::invoicing;

// Fixture for the selection screen. A test books its data first, then calls open(), and drives the
// form f through its boxes and buttons with uitvoeren or the separate helpers. The booking comes
// first because the opened screen already depends on it: with an empty history its selection is
// disabled straight after open().
class InvoiceHistory : public SelectieSchermTest<frmOverzichtFaktuurHistorie> {
protected:
    // The widths fit the numbers booked below: relations such as 0100 have four characters,
    // invoice numbers such as 20010001 have eight.
    InvoiceHistory()
    {
        s.PositiesRelnr = 4;
        s.PositiesFaktnr = 8;
        s.PositiesArtnr = 8;
        s.BTWOptie = true;
    }
    // Stores the VAT option and, unless btwCodes is false, three VAT codes. Leaving the codes out
    // gives the state in which the option is on but there is nothing to calculate VAT with.
    void boek(bool btwOptie = true, bool btwCodes = true)
    {
        Administratie a(s);
        a.instellingen({.btwOptie = btwOptie});
        if (btwCodes)
            a.btwCode(1, QStringLiteral("0,00")).btwCode(2, QStringLiteral("9,00")).btwCode(3, QStringLiteral("21,00"));
    }
    // Books three history lines out of invoice order, 20010002 before 20010001, so that a sorted
    // list differs from the order of booking. The lines also carry the edge cases: relation 2000
    // has no relation record, a code of -1 is shown as "n/a", and a code that is not given counts
    // as 0.
    void regels()
    {
        boek();
        Administratie(s)
            .relatie(QStringLiteral("0100"), QStringLiteral("Berg/van den"),
                     {.adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("1"),
                      .postkode = QStringLiteral("1234ab"), .woonplaats = QStringLiteral("Delft")})
            .relatie(QStringLiteral("1000"), QStringLiteral("Jansen"))
            .artikel(QStringLiteral("12"), QStringLiteral("Koffie"))
            .artikel(QStringLiteral("12-5"), QStringLiteral("Thee"))
            .faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 20010002, .datum = QStringLiteral("20120201"),
                                                     .artikelNr = QStringLiteral("12"), .omschrijving = QStringLiteral("Koffie"),
                                                     .prijs = Currency::fromCents(250), .aantal = 3, .artGroep = 2,
                                                     .vertKode = -1, .rayonKode = 1})
            .faktuurHistorie(QStringLiteral("1000"), {.faktuurnr = 20010001, .datum = QStringLiteral("20120101"),
                                                     .artikelNr = QStringLiteral("12-5"), .omschrijving = QStringLiteral("Thee"),
                                                     .prijs = Currency::fromCents(1000), .aantal = 2, .korting = QStringLiteral("10")})
            .faktuurHistorie(QStringLiteral("2000"), {.faktuurnr = 20010003, .datum = QStringLiteral("20121201"),
                                                     .artikelNr = QStringLiteral("vrij"), .omschrijving = QStringLiteral("Tekst"),
                                                     .artGroep = -1});
    }
    // The kind is chosen before the sort order because a kind can change the sort: choosing the
    // copy invoice sets it to "Factuurnummer". The click then runs the overview with both choices.
    void uitvoeren(int soort, int volgorde)
    {
        kies(f->Usercombo[0], soort);
        kies(f->Usercombo[1], volgorde);
        klik(f->cmdExecute);
    }
    QStringList kolom(int k) const { return kolomTeksten(f->lvwHistorie, k); }
};

// Both bounds count as inside. "1999" cut to the three characters of "100" becomes "199", which
// equals the upper bound and passes, while "2000" becomes "200" and falls above it. "0150" becomes
// "015" and falls below. In the last case the spaces around " 2001 " must not count, or the field
// would be cut to six characters instead of four.
TEST(InvoiceHistoryRange, TheFieldIsCutToTheLengthOfTheFromText)
{
    struct Geval {
        const char *veld, *van, *tm;
        bool binnen;
    };
    const std::vector<Geval> gevallen{
        {"1000", "100", "199", true}, {"1999", "100", "199", true}, {"2000", "100", "199", false},
        {"0150", "100", "199", false}, {"099", "100", "199", false}, {"20010001", " 2001 ", "2001", true},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(InHistorieBereik(QString::fromUtf8(g.veld), QString::fromUtf8(g.van), QString::fromUtf8(g.tm)), g.binnen)
            << g.veld << " " << g.van << "-" << g.tm;
}

TEST_F(InvoiceHistory, AnEmptyHistoryDisablesTheSelection)
{
    boek();
    open();
    EXPECT_FALSE(f->Usercombo[0]->isEnabled());
    EXPECT_FALSE(f->OverzichtCheck[0]->isEnabled());
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    // The kind cannot be chosen: "Uitvoeren" says why, not that a kind is missing.
    adm.ui.expectMessage(GeenHistorieMelding);
    klik(f->cmdExecute);
    EXPECT_TRUE(adm.ui.allShown());
    // The mask 0xF0 keeps the icon bits of the message flags, so the check does not depend on
    // which buttons the message has.
    EXPECT_EQ(adm.ui.lastShown().flags & 0xF0, ui::vbInformation);
}

// With the option on and no codes the kind stays disabled and the message names the missing codes.
// With the option off the kind can be chosen, so the same click complains that no kind was chosen.
TEST_F(InvoiceHistory, NoVatCodesDisableTheSelectionOnlyUnderTheVatOption)
{
    for (bool optie : {true, false}) {
        SCOPED_TRACE(optie);
        // Removes the settings of the previous pass, so that boek stores the option of this pass
        // afresh.
        s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
        boek(optie, false);
        // The history needs a line here: an empty one disables the selection by itself and would
        // hide the effect of the VAT codes.
        Administratie(s).faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 1});
        open();
        EXPECT_EQ(f->Usercombo[0]->isEnabled(), !optie);
        adm.ui.expectMessage(optie ? GeenBtwKodesHistorieMelding : GeenSoortMelding);
        klik(f->cmdExecute);
        EXPECT_TRUE(adm.ui.allShown());
        klik(f->cmdCancel);
    }
}

// KeurVenster returns its findings as texts, and each becomes a failure of its own, so one run
// reports them all. The window is checked twice, because the filled extended list puts other texts
// on the screen than the freshly opened window.
TEST_F(InvoiceHistory, TheWindowShowsEveryTextWhole)
{
    regels();
    open();
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    uitvoeren(SoortUitgebreid, OpRelatienummer);
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
}

// Follows the copy kind through its side effects on the other controls: it forces the sort, ticks
// and unlocks the range, and moves the focus. After that come the two messages that replace a
// print: one for a range without invoices, one for no range at all.
TEST_F(InvoiceHistory, CopyInvoiceSetsTheInvoiceSortTicksTheRangeAndFocusesTheFromBox)
{
    regels();
    open();
    kies(f->Usercombo[0], SoortKopie);
    EXPECT_EQ(f->Usercombo[1]->currentText(), QStringLiteral("Factuurnummer"));
    EXPECT_TRUE(f->OverzichtCheck[0]->isChecked());
    EXPECT_FALSE(f->Usertext[0]->isReadOnly());
    EXPECT_EVENTUALLY(f->Usertext[0]->hasFocus());
    // Ten characters are typed and eight remain, the width set in PositiesFaktnr; the 9 and the x
    // are dropped.
    QTest::keyClicks(f->Usertext[0], QStringLiteral("123456789x"));
    EXPECT_EQ(f->Usertext[0]->text(), QStringLiteral("12345678"));
    // Another sort snaps back while the kind is the copy invoice.
    kies(f->Usercombo[1], OpArtikelnummer);
    EXPECT_EQ(f->Usercombo[1]->currentText(), QStringLiteral("Factuurnummer"));
    // The copy adds no rows; a range without invoices is told and leaves the print off.
    adm.ui.expectMessage(QStringLiteral("Er zijn geen facturen gevonden met een factuurnummer van 12345678 t/m 12345678."));
    // The message expected here names 12345678 as upper bound as well, although the test typed in
    // the "from" box alone: that text is carried over to the second box.
    klik(f->cmdExecute);
    EXPECT_EQ(aantalRijen(f->lvwHistorie), 0);
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    // Without a range it says where the numbers go.
    f->OverzichtCheck[0]->click();
    ASSERT_FALSE(f->OverzichtCheck[0]->isChecked());
    adm.ui.expectMessage(QStringLiteral("Vul bij \"Selectie vanaf:\" de factuurnummers in waarvan u een kopie wilt afdrukken."));
    klik(f->cmdExecute);
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(InvoiceHistory, TheCompressedListShowsEachLineOnceWithItsCodes)
{
    regels();
    open();
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    uitvoeren(SoortGecomprimeerd, OpFactuurnummer);
    // Runs the same overview a second time. Three rows afterwards, not six, show that a fill
    // replaces the earlier rows instead of adding to them.
    klik(f->cmdExecute);
    ASSERT_EQ(aantalRijen(f->lvwHistorie), 3);
    EXPECT_EQ(kolom(1), (QStringList{"20010001", "20010002", "20010003"}));
    // Row 1 is invoice 20010002, as rows count from 0. Its stored date 20120201 appears as "1 feb
    // 2012" and its 250 cents as "2,50".
    EXPECT_EQ(cel(f->lvwHistorie, 1, 2), QStringLiteral("1 feb 2012"));
    EXPECT_EQ(cel(f->lvwHistorie, 1, 5), QStringLiteral("2,50"));
    EXPECT_EQ(cel(f->lvwHistorie, 0, 6), QStringLiteral("10,00"));
    EXPECT_EQ(cel(f->lvwHistorie, 1, 7), QStringLiteral("3"));
    // Column 8 holds the article group: 0 for the line booked without one, 2, and "n/a" for -1.
    // Column 9 does the same for vertKode, where the -1 belongs to 20010002. So 0 remains visible
    // as a code and is not treated as missing.
    EXPECT_EQ(kolom(8), (QStringList{"0", "2", "n/a"}));
    EXPECT_EQ(kolom(9), (QStringList{"0", "n/a", "0"}));
    EXPECT_EQ(f->lijst().kolommen().size(), 11u);
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    // By relation: the order of the relation-and-invoice key.
    uitvoeren(SoortGecomprimeerd, OpRelatienummer);
    EXPECT_EQ(kolom(0), (QStringList{"0100", "1000", "2000"}));
}

TEST_F(InvoiceHistory, TheFiltersSelectByCodeArticleAndRange)
{
    regels();
    open();
    // A ticked code filter without a choice lists the lines of code 0.
    klik(f->OverzichtCheck[1]);
    EXPECT_TRUE(f->Usercombo[2]->isEnabled());
    uitvoeren(SoortGecomprimeerd, OpFactuurnummer);
    // Of the three lines, 20010001 alone has article group 0; the others have 2 and -1. The filter
    // is unticked right after this, so that it does not narrow the article filter that follows.
    EXPECT_EQ(kolom(1), (QStringList{"20010001"}));
    klik(f->OverzichtCheck[1]);
    // "12-5" is not "12".
    klik(f->OverzichtCheck[4]);
    ASSERT_EQ(f->Usercombo[6]->count(), 2);
    EXPECT_EQ(f->Usercombo[6]->itemText(1), QStringLiteral("12-5 - Thee"));
    f->Usercombo[6]->setCurrentIndex(1);
    klik(f->cmdExecute);
    EXPECT_EQ(kolom(1), (QStringList{"20010001"}));
    // Ticked again, the articles are listed once.
    klik(f->OverzichtCheck[4]);
    klik(f->OverzichtCheck[4]);
    EXPECT_EQ(f->Usercombo[6]->count(), 2);
    f->Usercombo[6]->setCurrentIndex(0);
    // The extended list with the article filter: the quantity in the ninth column.
    uitvoeren(SoortUitgebreid, OpRelatienummer);
    ASSERT_EQ(aantalRijen(f->lvwHistorie), 1);
    // The name is stored as "Berg/van den" and shown with the part after the slash in front. The
    // postcode "1234ab" likewise gets a space between its digits and letters on the way to the
    // list.
    EXPECT_EQ(cel(f->lvwHistorie, 0, 1), QStringLiteral("van den Berg"));
    EXPECT_EQ(cel(f->lvwHistorie, 0, 2), QStringLiteral("Kerkstraat 1"));
    EXPECT_EQ(cel(f->lvwHistorie, 0, 3), QStringLiteral("1234 ab  Delft"));
    EXPECT_EQ(cel(f->lvwHistorie, 0, 8), QStringLiteral("3"));
    EXPECT_EQ(cel(f->lvwHistorie, 0, 4), QString());
    EXPECT_EQ(cel(f->lvwHistorie, 0, 10), QString());
    klik(f->OverzichtCheck[4]);
    // The range 100 to 199 by relation: "1000" cut to three characters passes, "0100" not.
    kies(f->Usercombo[1], OpRelatienummer);
    klik(f->OverzichtCheck[0]);
    typ(f->Usertext[0], QStringLiteral("100"));
    // Typing the lower bound fills the empty upper box with the same text, so a single number is a
    // complete range.
    EXPECT_EQ(f->Usertext[1]->text(), QStringLiteral("100"));
    typ(f->Usertext[1], QStringLiteral("199"));
    klik(f->cmdExecute);
    // "2000" is left out as well: cut to "200" it lies above 199.
    EXPECT_EQ(kolom(0), (QStringList{"1000"}));
    // A relation that is gone leaves its name and address empty.
    typ(f->Usertext[0], QStringLiteral("2000"));
    typ(f->Usertext[1], QStringLiteral("2000"));
    klik(f->cmdExecute);
    ASSERT_EQ(aantalRijen(f->lvwHistorie), 1);
    EXPECT_EQ(cel(f->lvwHistorie, 0, 1), QString());
    // An upper bound below the lower one empties both.
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    // The upper bound 1 lies below the lower bound 2000. The message has to be announced before
    // the typing, because leaving the box with this value is what brings it up.
    typ(f->Usertext[1], QStringLiteral("1"));
    EXPECT_TRUE(f->Usertext[0]->text().isEmpty());
    EXPECT_TRUE(f->Usertext[1]->text().isEmpty());
    EXPECT_EVENTUALLY(f->Usertext[0]->hasFocus());
}

// Sorting by relation gives feb, jan, dec, which is neither of the two date orders, so both
// results must come from the head clicks. Sorted as text, the first click would give dec, feb,
// jan, since "d" comes before "f" and "j"; the expected jan, feb, dec shows that the dates are
// compared by value.
TEST_F(InvoiceHistory, TwoHeadClicksSortBothWaysAndTheDatesByTheirValue)
{
    regels();
    open();
    uitvoeren(SoortGecomprimeerd, OpRelatienummer);
    klikLijstKop(f->lvwHistorie, 2);
    EXPECT_EQ(kolom(2), (QStringList{"1 jan 2012", "1 feb 2012", "1 dec 2012"}));
    klikLijstKop(f->lvwHistorie, 2);
    EXPECT_EQ(kolom(2), (QStringList{"1 dec 2012", "1 feb 2012", "1 jan 2012"}));
    // A later fill keeps the order, and so does the print.
    klik(f->cmdExecute);
    EXPECT_EQ(kolom(2), (QStringList{"1 dec 2012", "1 feb 2012", "1 jan 2012"}));
}

TEST_F(InvoiceHistory, ThePrintOffersTheKindAsItsOneLayout)
{
    regels();
    open();
    uitvoeren(SoortGecomprimeerd, OpRelatienummer);
    QString keuze, context;
    // The hook has to be in place before the click. It copies the layout name and the dialog
    // context while the print manager is being shown, and the checks follow once the click has
    // returned.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager&) {
        keuze = s.venster.PrintKeuzes[1];
        context = s.overdracht.DialoogContext;
    };
    klik(f->cmdPrinten);
    EXPECT_EQ(keuze, QStringLiteral("Factuurhistorie Gecomprimeerd overzicht"));
    EXPECT_EQ(context, QStringLiteral("overzichtfaktuurhistorie"));
}

// Tries to close the window from inside the fill, through the tussendoor hook. The 400 rows at the
// end show that the fill went on to its last line in spite of the attempts.
TEST_F(InvoiceHistory, ClosingDuringAFillIsRefused)
{
    boek();
    Administratie a(s);
    for (int i = 0; i < 400; ++i)
        a.faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 1000 + i});
    open();
    int pogingen = 0;
    f->tussendoor = [&] {
        // Calls of the hook outside a fill are skipped, because closing is refused only while the
        // screen is busy. The check on pogingen after the run makes sure that at least one attempt
        // really took place during the fill.
        if (!f->Bezig())
            return;
        ++pogingen;
        f->close();
        // A dialog can end in two ways, by close() and by reject(), the one Qt uses for the Escape
        // key. Both must leave the window visible.
        static_cast<QDialog*>(f.get())->reject();
        EXPECT_TRUE(f->isVisible());
    };
    uitvoeren(SoortGecomprimeerd, OpFactuurnummer);
    // The hook refers to the local variable pogingen, so it is cleared before that goes out of
    // scope.
    f->tussendoor = {};
    EXPECT_GT(pogingen, 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(aantalRijen(f->lvwHistorie), 400);
}

// Adds printing to the screen fixture. druk() prints the current selection on a recording canvas,
// and the tests then look up texts, positions and pages in that recording.
class InvoiceHistoryReport : public InvoiceHistory {
protected:
    // Counts items whose whole text equals t; a longer text that merely contains it does not
    // count.
    static std::size_t aantalKeer(const RecordingCanvas& c, const QString& t)
    {
        std::size_t n = 0;
        for (const DrawnItem& i : c.texts())
            n += i.text == t;
        return n;
    }
    // The page is set up before the print starts, and a run that was not completed fails the test
    // here, before its recording is examined. The result is a reference to the recording of the
    // last run, not a copy.
    RecordingCanvas& druk()
    {
        p.SetupPrinterPage();
        f->Afdrukken(1, 1, false);
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
    static const DrawnItem& tekst(const RecordingCanvas& c, const QString& t) { return getekend(c, t); }
};

// The first checks name single positions and texts, so a failure points at its cause; the golden
// page at the end guards the rest of the layout.
TEST_F(InvoiceHistoryReport, TheCompressedReportPrintsTheColumnsAndShadesEvenRows)
{
    s.PrintArcering = true;
    regels();
    open();
    uitvoeren(SoortGecomprimeerd, OpFactuurnummer);
    RecordingCanvas& c = druk();
    EXPECT_EQ(tekst(c, QStringLiteral("relnr.")).x, 250);
    EXPECT_EQ(tekst(c, QStringLiteral("faktnr.")).x, 1000);
    EXPECT_EQ(tekst(c, QStringLiteral("rayonkode")).x, 250 + 10140);
    EXPECT_TRUE(c.find(QStringLiteral("Overzicht faktuurhistorie - (factuurnummer -  gecomprimeerd overzicht)")));
    // The second row of the list is shaded, the first and third not.
    std::vector<DrawnItem> vlakken;
    for (const DrawnItem& i : c.items())
        if (i.kind == DrawnItem::Box && i.filled)
            vlakken.push_back(i);
    // Three rows give exactly one filled box, that of 20010002. Its top may differ by one unit
    // from that of the row's text, which is why the height is compared with a margin.
    ASSERT_EQ(vlakken.size(), 1u);
    EXPECT_EQ(vlakken[0].x, 250);
    EXPECT_NEAR(vlakken[0].y, tekst(c, QStringLiteral("20010002")).y, 1);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("faktuurhistorie_gecomprimeerd")));
}

// Invoice 20010002 gets 80 lines on top of its first one, too many for one page. Relation 0100
// comes first in the relation order, so its block starts on page 1 and runs over to page 2, and
// its name must be found on both.
TEST_F(InvoiceHistoryReport, AGroupRepeatsItsBlockAfterAPageBreak)
{
    regels();
    Administratie a(s);
    for (int i = 0; i < 80; ++i)
        a.faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 20010002, .artikelNr = QStringLiteral("12"),
                                                  .omschrijving = QStringLiteral("Regel %1").arg(i)});
    open();
    uitvoeren(SoortUitgebreid, OpRelatienummer);
    RecordingCanvas& c = druk();
    ASSERT_GE(c.pages(), 2);
    for (int blad : {1, 2}) {
        bool naam = false;
        for (const DrawnItem& i : c.texts(blad))
            naam |= i.text == u"van den Berg";
        EXPECT_TRUE(naam) << blad;
    }
}

TEST_F(InvoiceHistoryReport, TheExtendedReportGroupsEachSortOrder)
{
    regels();
    // A second invoice for relation 0100, so that grouping by relation has two invoices to put
    // under one heading.
    Administratie(s).faktuurHistorie(QStringLiteral("0100"),
                                     {.faktuurnr = 20010004, .datum = QStringLiteral("20120301"),
                                      .artikelNr = QStringLiteral("12"), .omschrijving = QStringLiteral("Koffie"),
                                      .prijs = Currency::fromCents(250), .aantal = 1});
    open();
    for (int volgorde : {OpRelatienummer, OpFactuurnummer, OpArtikelnummer, OpArtikelgroep}) {
        SCOPED_TRACE(volgorde);
        uitvoeren(SoortUitgebreid, volgorde);
        RecordingCanvas& c = druk();
        if (volgorde == OpRelatienummer) {
            EXPECT_TRUE(c.find(QStringLiteral("Overzicht faktuurhistorie - (relatienummer -  uitgebreid overzicht)")));
            // One block for the relation with two invoices; the first invoice on its first line.
            EXPECT_EQ(aantalKeer(c, QStringLiteral("van den Berg")), 1u);
            EXPECT_EQ(tekst(c, QStringLiteral("0100")).y, tekst(c, QStringLiteral("20010002")).y);
            // A free line shows no article number and no price.
            EXPECT_FALSE(c.find(QStringLiteral("vrij")));
        }
        // The file name contains the numeric value of the sort order, so renumbering those
        // constants makes the test look for other golden files.
        EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("faktuurhistorie_uitgebreid_%1").arg(volgorde)));
    }
}

// The range is typed after the overview has filled the list, and "Uitvoeren" is not clicked again.
// The report must therefore follow the boxes as they stand at printing, not the three rows found
// before. Cut to one character the invoice numbers become "2", so none falls in the range 9 to 9.
TEST_F(InvoiceHistoryReport, AnEmptySelectionPrintsOnePageWithHeadingsOnly)
{
    regels();
    open();
    uitvoeren(SoortGecomprimeerd, OpFactuurnummer);
    klik(f->OverzichtCheck[0]);
    typ(f->Usertext[0], QStringLiteral("9"));
    typ(f->Usertext[1], QStringLiteral("9"));
    RecordingCanvas& c = druk();
    EXPECT_EQ(c.pages(), 1);
    EXPECT_TRUE(c.find(QStringLiteral("rayonkode")));
    EXPECT_FALSE(c.find(QStringLiteral("20010001")));
}

// "&Uitvoeren" of the copy kind needs no overview run before it: it opens the print dialog
// on the copies of the range.
TEST_F(InvoiceHistoryReport, CopyInvoicesRunFromExecuteWithoutAnOverviewFirst)
{
    regels();
    open();
    kies(f->Usercombo[0], SoortKopie);
    typ(f->Usertext[0], QStringLiteral("20010001"));
    typ(f->Usertext[1], QStringLiteral("20010002"));
    p.SetupPrinterPage();
    const DialoogAfdruk d = DrukOpEigenPrinter(p, s, f->cmdExecute, 0);
    EXPECT_FALSE(d.layouts.isEmpty());
    // Stops the test if nothing was recorded, because the next line dereferences the result.
    ASSERT_TRUE(laatste());
    EXPECT_EQ(aantalKeer(*laatste(), QStringLiteral("KOPIE-FACTUUR")), 2u);
    EXPECT_EQ(aantalRijen(f->lvwHistorie), 0);
}

// Number 20010000 does not exist, so the print has to start at 20010001 and still reach the upper
// bound: three invoices, a page each. The copies leave the list empty, and "Uitvoeren" is disabled
// after this print.
TEST_F(InvoiceHistoryReport, CopiesPrintEveryInvoiceOfTheRangeFromTheFirstNumberFound)
{
    regels();
    open();
    kies(f->Usercombo[0], SoortKopie);
    typ(f->Usertext[0], QStringLiteral("20010000"));
    typ(f->Usertext[1], QStringLiteral("20010003"));
    RecordingCanvas& c = druk();
    EXPECT_EQ(c.pages(), 3);
    EXPECT_EQ(aantalKeer(c, QStringLiteral("KOPIE-FACTUUR")), 3u);
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_EQ(aantalRijen(f->lvwHistorie), 0);
}


// The sums of an invoice from its lines: each case lists (code, amount) lines and the VAT
// table's codes with their rates.
TEST(InvoiceSums, TheGroupsTakeTheCodesThatExistAndTheRatesOfTheFirstThirdAndFifthCode)
{
    TestAdministratie adm;
    Session& s = adm.session;
    // Quantity 1 and a price per 1 make the amount of a line equal to centen before discount, so
    // the sums below can be checked by head.
    auto regel = [](int code, std::int64_t centen, const char* korting = "") {
        FaktuurHistorieRegel r;
        r.ArtikelNr = QStringLiteral("100");
        r.Aantal = 1;
        r.PrijsPer = 1;
        r.VerkoopPrijs = Currency::fromCents(centen);
        r.BTWKODE = code;
        r.KortingPercentage = QString::fromUtf8(korting);
        return r;
    };
    auto tabel = [](std::vector<std::pair<int, const char*>> codes) {
        std::vector<tabellen::BTWKoderingRij> rijen;
        for (const auto& [c, p] : codes) {
            tabellen::BTWKoderingRij r;
            r.BTWKODE = c;
            r.BTWPercentage = QString::fromUtf8(p);
            rijen.push_back(r);
        }
        return BtwTabel::uit(rijen);
    };
    const BtwTabel vijf = tabel({{1, "0,00"}, {2, "9,00"}, {3, "21,00"}, {4, "9,00"}, {5, "19,00"}});
    {
        // Codes 2 and 3 at the third code's rate, 4 and 5 at the fifth's; code 0 and 120 in no group.
        const FaktuurSommen f = BerekenFaktuurSommen(
            s, {regel(2, 10000), regel(3, 10000), regel(4, 10000), regel(5, 10000), regel(0, 500), regel(120, 500)}, vijf, true);
        // Four lines of 100,00 and two of 5,00. The lines of code 0 and 120 count in the subtotal
        // although they fall in no VAT group.
        EXPECT_EQ(f.subtotaal, Currency::fromCents(41000));
        EXPECT_EQ(f.basis[1], Currency::fromCents(20000));
        // 21 percent of 200,00 is 42,00, although code 2 itself has the rate 9,00. In the same way
        // code 4 is charged at the 19 percent of code 5, which gives 38,00.
        EXPECT_EQ(f.btw[1], Currency::fromCents(4200));
        EXPECT_EQ(f.btw[2], Currency::fromCents(3800));
        EXPECT_EQ(f.faktuurbedrag, Currency::fromCents(41000 + 4200 + 3800));
    }
    {
        // The zero rate adds nothing; a group that cancels out is zero, a negative one is not.
        const FaktuurSommen f = BerekenFaktuurSommen(
            s, {regel(1, 10000), regel(2, 5000), regel(3, -5000), regel(4, -10000)}, vijf, true);
        EXPECT_EQ(f.basis[0], Currency::fromCents(10000));
        EXPECT_TRUE(f.basis[1].isZero());
        EXPECT_EQ(f.btw[2], Currency::fromCents(-1900));
        // The four lines cancel out to a subtotal of 0, and the last group still has a base of
        // -100,00. At 19 percent that leaves -19,00 as the whole invoice amount.
        EXPECT_EQ(f.faktuurbedrag, Currency::fromCents(0 - 1900));
    }
    {
        // A discount of 10 on 33,33: 30,00.
        const FaktuurSommen f = BerekenFaktuurSommen(s, {regel(1, 3333, "10")}, vijf, false);
        // Ten percent of 33,33 is 3,333, so the exact result 29,997 has to be rounded to whole
        // cents.
        EXPECT_EQ(f.subtotaal, Currency::fromCents(3000));
        EXPECT_EQ(f.faktuurbedrag, f.subtotaal); // without the VAT option: the subtotal
    }
    {
        // Code 3 deleted: its lines go in no group, and code 2 keeps its place; the third code
        // in key order (now 4) gives the low group's rate.
        const BtwTabel gat = tabel({{1, "0,00"}, {2, "9,00"}, {4, "21,00"}, {5, "21,00"}});
        const FaktuurSommen f = BerekenFaktuurSommen(s, {regel(2, 10000), regel(3, 10000), regel(5, 10000)}, gat, true);
        EXPECT_EQ(f.basis[1], Currency::fromCents(10000));
        EXPECT_EQ(f.btw[1], Currency::fromCents(2100));
        // Code 5 stays in the third group although it is now the fourth row of the table: the
        // group follows the code itself, while the rate follows the position in the table.
        EXPECT_EQ(f.basis[2], Currency::fromCents(10000));
    }
}

// Fixture for the contents of the printed copies. fakturen books the invoices, then kopieen opens
// the screen and prints a range of them.
class InvoiceHistoryCopy : public InvoiceHistoryReport {
protected:
    // Books three invoices that differ in what their foot must show: 20010001 with a discount and
    // code 2, on as many lines as asked, 20010002 at the zero rate, and 20010003 for relation
    // 0999, which has no record. Codes 4 and 5 complete the table, so the third and the fifth code
    // both exist to supply a rate.
    void fakturen(int aantalRegels = 1)
    {
        boek();
        Administratie(s)
            .btwCode(4, QStringLiteral("9,00"))
            .btwCode(5, QStringLiteral("19,00"))
            .relatie(QStringLiteral("0100"), QStringLiteral("Berg/van den"),
                     {.adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("1"),
                      .postkode = QStringLiteral("1234ab"), .woonplaats = QStringLiteral("Delft"),
                      .kontakt = QStringLiteral("Bakker")});
        Administratie a(s);
        for (int i = 0; i < aantalRegels; ++i)
            a.faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 20010001, .artikelNr = QStringLiteral("12"),
                                                      .omschrijving = QStringLiteral("Koffie"),
                                                      .prijs = Currency::fromCents(3333), .btwKode = 2,
                                                      .korting = QStringLiteral("10"), .referentie = QStringLiteral("Order 7")});
        a.faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 20010002, .prijs = Currency::fromCents(10000), .btwKode = 1})
            .faktuurHistorie(QStringLiteral("0999"), {.faktuurnr = 20010003, .prijs = Currency::fromCents(10000), .btwKode = 5});
        BewaarSluitregel(s.database(), QStringLiteral("Betaling binnen 30 dagen."));
    }
    // The kind is chosen first, because that ticks the range and unlocks its boxes. The lower
    // bound is typed before the upper one, since it also fills the empty second box.
    RecordingCanvas& kopieen(const char* van, const char* tm)
    {
        open();
        kies(f->Usercombo[0], SoortKopie);
        typ(f->Usertext[0], QString::fromUtf8(van));
        typ(f->Usertext[1], QString::fromUtf8(tm));
        return druk();
    }
};

TEST_F(InvoiceHistoryCopy, ThreeNumbersGiveThreePagesEachWithItsFoot)
{
    fakturen();
    RecordingCanvas& c = kopieen("20010001", "20010003");
    ASSERT_EQ(c.pages(), 3);
    for (int blad = 1; blad <= 3; ++blad) {
        SCOPED_TRACE(blad);
        EXPECT_EQ(op(c, blad, QStringLiteral("KOPIE-FACTUUR")).size(), 1u);
        EXPECT_EQ(op(c, blad, QStringLiteral("FACTUURBEDRAG")).size(), 1u);
        EXPECT_EQ(op(c, blad, QStringLiteral("Betaling binnen 30 dagen.")).size(), 1u);
    }
    // The discount of 10 on 33,33; the low group at the third code's rate.
    EXPECT_TRUE(c.find(QStringLiteral("30,00")));
    EXPECT_TRUE(c.find(QStringLiteral("3,33")));
    // The line has code 2 with a rate of 9,00, but the foot must show the 21,00 of the third code.
    EXPECT_EQ(op(c, 1, QStringLiteral("BTW  21,00 % over")).size(), 1u);
    // The zero rate shows its base beside it and 0,00 as its VAT.
    const std::vector<DrawnItem> nul = op(c, 2, QStringLiteral("BTW 0,00 % over"));
    ASSERT_EQ(nul.size(), 1u);
    // Collects what stands to the right of the label at the same height, in the order of drawing,
    // so the base must be drawn before the VAT amount.
    QStringList opRegel;
    for (const DrawnItem& d : c.texts(2))
        if (d.y == nul[0].y && d.x > nul[0].x)
            opRegel << d.text;
    EXPECT_EQ(opRegel, (QStringList{"100,00", "0,00"}));
    // A relation that is gone: empty addresses, its own number in the payment reference.
    EXPECT_EQ(op(c, 3, QStringLiteral("20010003 / 0999")).size(), 1u);
    // An empty "Faktuurkontakt" hides the delivery contact too.
    EXPECT_FALSE(c.find(QStringLiteral("t.a.v."), true));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("faktuurhistorie_kopie")));
}

TEST_F(InvoiceHistoryCopy, ARangeWhoseFirstNumberIsMissingPrintsTheOthers)
{
    fakturen();
    RecordingCanvas& c = kopieen("20010000", "20010002");
    EXPECT_EQ(c.pages(), 2);
    EXPECT_FALSE(f->cmdExecute->isEnabled());
}

TEST_F(InvoiceHistoryCopy, WithoutTheVatOptionTheInvoiceAmountIsTheSubtotal)
{
    fakturen();
    // The option is changed in the stored settings after booking and before the screen opens,
    // while s.BTWOptie is not touched here. The test thus relies on the stored value being read
    // again from then on.
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET BTWOptie = 0"));
    RecordingCanvas& c = kopieen("20010001", "20010001");
    EXPECT_FALSE(c.find(QStringLiteral("BTW"), true));
    EXPECT_EQ(op(c, 1, QStringLiteral("30,00")).size(), 2u); // the line and "Subtotaal"
    // The lookup compares whole texts: the invoice amount with its euro sign is a text of its own
    // and is not among the two counted above.
    EXPECT_EQ(op(c, 1, QStringLiteral("€ 30,00")).size(), 1u);
}

TEST_F(InvoiceHistoryCopy, SixtyLinesGoOnOnASecondPage)
{
    fakturen(60);
    RecordingCanvas& c = kopieen("20010001", "20010002");
    // The first invoice goes on under its head with "Pag.:" counting; its foot on its last page.
    ASSERT_GE(c.pages(), 3);
    // The last page belongs to the second invoice, so the page before it is where the first one
    // ends. That is why at least three pages are required: two for the sixty lines and one for
    // 20010002.
    const int laatste = c.pages() - 1;
    for (int blad = 1; blad < laatste; ++blad)
        EXPECT_TRUE(op(c, blad, QStringLiteral("FACTUURBEDRAG")).empty()) << blad;
    EXPECT_EQ(op(c, laatste, QStringLiteral("FACTUURBEDRAG")).size(), 1u);
    const std::vector<DrawnItem> pag = op(c, 2, QStringLiteral("Pag.:"));
    ASSERT_EQ(pag.size(), 1u);
    bool twee = false;
    // Height and column together single out the number beside "Pag.:"; a "2" elsewhere on the page
    // does not count.
    for (const DrawnItem& i : c.texts(2))
        twee |= i.text == u"2" && i.y == pag[0].y && i.x == 10600;
    EXPECT_TRUE(twee);
}

} // namespace
} // namespace tv::test
