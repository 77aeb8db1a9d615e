// The invoicing report: its screen, the invoices the history gives in each order, the
// extended and compressed pages and the totals page.
#include "SelectieSchermFixture.h"
#include "common/Vensterstaat.h"
#include "support/Administratie.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include "common/tabellen/BTWKoderingen.h"
#include "invoicing/FaktureringsVerslag.h"
#include "invoicing/frmPrintenFaktureringsverslag.h"
#include "platform/db/Database.h"
#include "printing/frmPrintManager.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace tv::invoicing;

// Gives the report tests one small set of books, a way to print a selection onto a recording
// canvas and a way to read a value beside its label. Call boek before druk or open, because both
// depend on the rows it stores.
class InvoicingReport : public SelectieSchermTest<frmPrintenFaktureringsverslag> {
protected:
    InvoicingReport()
    {
        // The widths match the numbers stored below: four digits for "0050" and eight for
        // 20010001.
        s.PositiesRelnr = 4;
        s.PositiesFaktnr = 8;
    }
    // Without the history there are still settings, VAT codes and relations, so a test can add its
    // own invoices or check the screen with none.
    void boek(bool metHistorie = true)
    {
        Administratie a(s);
        // The name "Berg/van den" is stored with its prefix after the slash; the report prints it
        // as "van den Berg", which the tests look for.
        a.instellingen({.btwOptie = true})
            .btwCode(1, QStringLiteral("0,00"))
            .btwCode(2, QStringLiteral("9,00"))
            .btwCode(3, QStringLiteral("21,00"))
            .btwCode(4, QStringLiteral("9,00"))
            .btwCode(5, QStringLiteral("21,00"))
            .relatie(QStringLiteral("0050"), QStringLiteral("Berg/van den"),
                     {.adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("1"),
                      .postkode = QStringLiteral("1234ab"), .woonplaats = QStringLiteral("Delft")})
            .relatie(QStringLiteral("0120"), QStringLiteral("Jansen"));
        if (!metHistorie)
            return;
        // Four invoices. 20010001 has three lines: 33,33 less 10 %, 10,00 and a free line.
        // 20010002 is 100,00 under code 1, 20010003 is 50,00 under code 4 and 20010004 is 20,00
        // under code 0. The last belongs to 0999, for which no relation is stored.
        a.faktuurHistorie(QStringLiteral("0050"), {.faktuurnr = 20010001, .artikelNr = QStringLiteral("12"),
                                                  .omschrijving = QStringLiteral("Koffie"), .prijs = Currency::fromCents(3333),
                                                  .btwKode = 2, .korting = QStringLiteral("10")})
            .faktuurHistorie(QStringLiteral("0050"), {.faktuurnr = 20010001, .artikelNr = QStringLiteral("13"),
                                                     .omschrijving = QStringLiteral("Thee"), .prijs = Currency::fromCents(1000),
                                                     .btwKode = 3})
            .faktuurHistorie(QStringLiteral("0050"), {.faktuurnr = 20010001, .artikelNr = QStringLiteral("vrij"),
                                                     .omschrijving = QStringLiteral("Bezorgd")})
            .faktuurHistorie(QStringLiteral("0120"), {.faktuurnr = 20010002, .prijs = Currency::fromCents(10000), .btwKode = 1})
            .faktuurHistorie(QStringLiteral("0050"), {.faktuurnr = 20010003, .prijs = Currency::fromCents(5000), .btwKode = 4})
            .faktuurHistorie(QStringLiteral("0999"), {.faktuurnr = 20010004, .prijs = Currency::fromCents(2000), .btwKode = 0});
    }
    RecordingCanvas& druk(const VerslagSelectie& sel)
    {
        FaktureringsVerslagRapport r(s);
        r.selectie = [sel] { return sel; };
        r.btwOptie = true;
        // Read from the database at this point, so VAT codes have to be stored before the call.
        r.btw = BtwTabel::uit(tabellen::LeesBTWKoderingen(s.database()));
        p.SetupPrinterPage();
        p.Afdrukken(r, 1, 1, false);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
    // The text printed on the line of `t`, right of it.
    static QString naast(const RecordingCanvas& c, int blad, const QString& t)
    {
        const std::vector<DrawnItem> a = op(c, blad, t);
        // A missing label comes back as a text that names it. The comparison in the test then
        // fails with that name in its message, where reading a[0] would go out of bounds.
        if (a.empty())
            return QStringLiteral("(geen %1)").arg(t);
        QString uit;
        // Starts beyond the coordinates on the page, so the first text to the right is accepted
        // and nearer ones then replace it. Texts count as on the same line when their heights
        // differ by less than 1.
        double x = 1e9;
        for (const DrawnItem& i : c.texts(blad))
            if (std::abs(i.y - a[0].y) < 1 && i.x > a[0].x && i.x < x) {
                x = i.x;
                uit = i.text;
            }
        return uit;
    }
};

TEST_F(InvoicingReport, TheInvoicesComeInTheOrderAndRangeChosen)
{
    boek();
    // Writes each invoice as relation/number:lines, so a single comparison covers the order, the
    // grouping of lines into invoices and the range. The iterator gives one invoice at a time and
    // an empty result at the end.
    auto nummers = [&](const VerslagSelectie& sel) {
        QStringList n;
        VerslagFakturen it(s, sel);
        while (auto f = it.volgende())
            n << QStringLiteral("%1/%2:%3").arg(f->relnr).arg(f->faktuurnr).arg(f->regels.size());
        return n.join(u' ');
    };
    EXPECT_EQ(nummers({.volgorde = VerslagOpFactuurnummer, .integraal = true}),
              QStringLiteral("0050/20010001:3 0120/20010002:1 0050/20010003:1 0999/20010004:1"));
    // Within a relation the invoices stay in order of their number, so 20010003 moves up beside
    // 20010001.
    EXPECT_EQ(nummers({.volgorde = VerslagOpRelatienummer, .integraal = true}),
              QStringLiteral("0050/20010001:3 0050/20010003:1 0120/20010002:1 0999/20010004:1"));
    // The relation range compares numbers: 50 to 150 holds 0120.
    EXPECT_EQ(nummers({.volgorde = VerslagOpRelatienummer, .selectie = true, .van = "50", .tm = "150"}),
              QStringLiteral("0050/20010001:3 0050/20010003:1 0120/20010002:1"));
    // Both ends of the range belong to it: 20010002 and 20010003 are given, their neighbours are
    // not.
    EXPECT_EQ(nummers({.volgorde = VerslagOpFactuurnummer, .selectie = true, .van = "20010002", .tm = "20010003"}),
              QStringLiteral("0120/20010002:1 0050/20010003:1"));
    // A relation that is gone is still an invoice, with its own number.
    VerslagFakturen it(s, {.volgorde = VerslagOpFactuurnummer, .selectie = true, .van = "20010004", .tm = "20010004"});
    const auto weg = it.volgende();
    // Has to hold before the lines below read through weg.
    ASSERT_TRUE(weg);
    EXPECT_FALSE(weg->relatieGevonden);
    EXPECT_EQ(weg->relnr, QStringLiteral("0999"));
}

TEST_F(InvoicingReport, TheExtendedReportPrintsTheLinesTheVatAndTheInvoiceAmount)
{
    boek();
    RecordingCanvas& c = druk({.volgorde = VerslagOpFactuurnummer, .soort = VerslagUitgebreid, .integraal = true});
    // 33,33 less 10 % is 30,00; codes 2 and 3 together at the third code's 21 %.
    EXPECT_TRUE(c.find(QStringLiteral("3,33")));
    // The VAT is taken over the two bases together: (30,00 + 10,00) x 21 % = 8,40. The invoice
    // amount below is then 40,00 + 8,40 = 48,40.
    EXPECT_EQ(naast(c, 1, QStringLiteral("BTW  21,00 %")), QStringLiteral("8,40"));
    EXPECT_EQ(op(c, 1, QStringLiteral("BTW  21,00 %")).size(), 1u);
    EXPECT_EQ(naast(c, 1, QStringLiteral("20010001 - FACTUURBEDRAG")), QStringLiteral("48,40"));
    // The code-1 invoice: its base on the zero-rate line, no VAT.
    EXPECT_EQ(naast(c, 1, QStringLiteral("BTW 0,00 %")), QStringLiteral("100,00"));
    EXPECT_EQ(naast(c, 1, QStringLiteral("20010002 - FACTUURBEDRAG")), QStringLiteral("100,00"));
    // The rule over the invoice amount from x 9950.
    bool regel = false;
    for (const DrawnItem& i : c.items())
        regel |= i.kind == DrawnItem::Line && i.x == 9950;
    EXPECT_TRUE(regel);
    // The free line prints its description only.
    EXPECT_TRUE(c.find(QStringLiteral("Bezorgd")));
    EXPECT_FALSE(c.find(QStringLiteral("vrij")));
    // Compares the whole page with the stored dump. The checks above name the amounts that matter,
    // so a wrong one is reported by itself and not just as a difference in the dump.
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("faktureringsverslag_uitgebreid")));
}

TEST_F(InvoicingReport, TheCompressedReportByRelationPrintsEachBlockOnceAndTheTotalsOnTheirOwnPage)
{
    boek();
    RecordingCanvas& c = druk({.volgorde = VerslagOpRelatienummer, .soort = VerslagGecomprimeerd, .integraal = true});
    // One page of invoices and one of totals. ASSERT, because the checks below read from page 2.
    ASSERT_EQ(c.pages(), 2);
    // Relation 0050 has two invoices, yet its name and number appear once: the block is printed at
    // the first and left out at the next.
    EXPECT_EQ(op(c, 1, QStringLiteral("van den Berg")).size(), 1u);
    EXPECT_EQ(op(c, 1, QStringLiteral("0050")).size(), 1u);
    // The first invoice beside the relation number, the second under it.
    EXPECT_EQ(op(c, 1, QStringLiteral("20010001"))[0].y, op(c, 1, QStringLiteral("0050"))[0].y);
    EXPECT_GT(op(c, 1, QStringLiteral("20010003"))[0].y, op(c, 1, QStringLiteral("20010001"))[0].y);
    // The code-1 invoice: no VAT; the deleted relation's invoice is printed and counted.
    EXPECT_EQ(naast(c, 1, QStringLiteral("20010002")), QStringLiteral("1 mrt 2012"));
    EXPECT_EQ(op(c, 1, QStringLiteral("0999")).size(), 1u);
    // What stands nearest to the label is the colon, so naast cannot reach the amount. The totals
    // are therefore sought by their own text on page 2.
    EXPECT_EQ(naast(c, 2, QStringLiteral("Bedrag excl. BTW")), QStringLiteral(":"));
    EXPECT_EQ(op(c, 2, QStringLiteral("210,00")).size(), 1u); // 40,00 + 100,00 + 50,00 + 20,00
    EXPECT_EQ(op(c, 2, QStringLiteral("18,90")).size(), 1u);  // 8,40 + 10,50 (the fifth code's 21 %)
    // 210,00 + 18,90. The invoice under code 0 adds its 20,00 to the base and nothing to the VAT.
    EXPECT_EQ(op(c, 2, QStringLiteral("228,90")).size(), 1u);
    EXPECT_TRUE(op(c, 1, QStringLiteral("Recapitulatie van de gefaktureerde bedragen")).empty());
    EXPECT_EQ(op(c, 2, QStringLiteral("Recapitulatie van de gefaktureerde bedragen")).size(), 1u);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("faktureringsverslag_gecomprimeerd")));
}

TEST_F(InvoicingReport, AnEmptyRangeGivesThreeZeroTotals)
{
    boek();
    // No order or kind is given, so the defaults of VerslagSelectie apply. No invoice number lies
    // between 1 and 2, yet the totals page is still printed, with 0,00 for the base, the VAT and
    // their sum.
    RecordingCanvas& c = druk({.selectie = true, .van = "1", .tm = "2"});
    ASSERT_EQ(c.pages(), 2);
    EXPECT_EQ(op(c, 2, QStringLiteral("0,00")).size(), 3u);
    EXPECT_FALSE(c.find(QStringLiteral("0050")));
}

TEST_F(InvoicingReport, TheCompressedBlockIsRepeatedAfterAPageBreak)
{
    boek(false);
    Administratie a(s);
    // Ninety invoices of one relation, 20020000 to 20020089, are more than a page holds. With the
    // totals page that makes at least three pages, and the second starts in the middle of the
    // block.
    for (int i = 0; i < 90; ++i)
        a.faktuurHistorie(QStringLiteral("0050"), {.faktuurnr = 20020000 + i, .prijs = Currency::fromCents(100), .btwKode = 1});
    RecordingCanvas& c = druk({.volgorde = VerslagOpRelatienummer, .soort = VerslagGecomprimeerd, .integraal = true});
    ASSERT_GE(c.pages(), 3);
    EXPECT_EQ(op(c, 1, QStringLiteral("van den Berg")).size(), 1u);
    // The name is printed again because a new page started, even though the relation did not
    // change; otherwise the invoices on page 2 would stand without a relation.
    EXPECT_EQ(op(c, 2, QStringLiteral("van den Berg")).size(), 1u);
}

TEST_F(InvoicingReport, TheScreenKeepsItsChoicesApartAndChecksTheRange)
{
    boek();
    open();
    EXPECT_EQ(f->Usercombo[0]->currentText(), QStringLiteral("Factuurnummer"));
    EXPECT_EQ(f->Usercombo[1]->currentText(), QStringLiteral("Gecomprimeerd"));
    EXPECT_FALSE(f->OverzichtCheck[0]->isChecked());
    EXPECT_FALSE(f->OverzichtCheck[1]->isChecked());
    // KeurVenster gives a list of faults, and each is reported as its own failure. It is run again
    // after the sort change, when the box has another text.
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    // No choice.
    adm.ui.expectMessage(GeenVerslagKeuzeMelding);
    // The expected message is set before the click because the click is what leads to it. The wait
    // after it lets the deferred work finish before the test goes on.
    klik(f->cmdPrinten);
    EXPECT_TRUE(WachtOpUitgesteld());
    // One box ticked disables the other.
    klik(f->OverzichtCheck[0]);
    EXPECT_EQ(f->Usertext[0]->text(), QStringLiteral("Integraal faktureringsverslag"));
    EXPECT_FALSE(f->OverzichtCheck[1]->isEnabled());
    klik(f->OverzichtCheck[0]);
    EXPECT_TRUE(f->OverzichtCheck[1]->isEnabled());
    klik(f->OverzichtCheck[1]);
    EXPECT_FALSE(f->OverzichtCheck[0]->isEnabled());
    // 120 then 100.
    typ(f->Usertext[1], QStringLiteral("120"));
    // Filling in the start of the range copies it to the end, so a single number is a complete
    // range.
    EXPECT_EQ(f->Usertext[2]->text(), QStringLiteral("120"));
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    typ(f->Usertext[2], QStringLiteral("100"));
    // An end below the start, 100 after 120, is refused as soon as it is typed, and both fields
    // are emptied so that no half of the range is left.
    EXPECT_TRUE(f->Usertext[1]->text().isEmpty());
    EXPECT_TRUE(f->Usertext[2]->text().isEmpty());
    // A sort change empties the range and renames the box.
    typ(f->Usertext[1], QStringLiteral("1"));
    // The 1 typed above was meant as an invoice number. It would mean something else as a relation
    // number, so the change of order may not keep it.
    kies(f->Usercombo[0], VerslagOpRelatienummer);
    EXPECT_TRUE(f->Usertext[1]->text().isEmpty());
    EXPECT_EQ(f->OverzichtCheck[1]->text(), QStringLiteral("Selectie relatienummer van:"));
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    // "12-3" is no whole number: refused before the dialog.
    bool dialoog = false;
    // Takes the place of the print dialog and notes whether it was reached. The flag is captured
    // by reference, so it must outlive the clicks that use this hook.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager&) { dialoog = true; };
    typ(f->Usertext[1], QStringLiteral("12-3"));
    typ(f->Usertext[2], QStringLiteral("13"));
    adm.ui.expectMessage(VerslagSelectieMelding);
    klik(f->cmdPrinten);
    EXPECT_TRUE(WachtOpUitgesteld());
    EXPECT_FALSE(dialoog);
    // With a whole number in place of "12-3" the range is valid, and the same button now gets as
    // far as the dialog.
    typ(f->Usertext[1], QStringLiteral("12"));
    QString keuze;
    // Reads the title at the moment the dialog would open, which shows that the screen has set it
    // by then.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager&) { keuze = s.venster.PrintKeuzes[1]; };
    klik(f->cmdPrinten);
    EXPECT_EQ(keuze, QStringLiteral("Overzicht gecomprimeerd faktureringsverslag"));
}

// A failure during the run ends it without a document: nothing reaches the printer and the
// failure goes on to the print dialog, which reports it.
TEST_F(InvoicingReport, AFailureEndsTheRunWithoutADocument)
{
    boek();
    // Built here and not through druk, because druk expects the run to be completed.
    FaktureringsVerslagRapport r(s);
    r.selectie = [] { return VerslagSelectie{.integraal = true}; };
    // With the table under another name, reading the history throws while the run is under way.
    s.database().execute(QStringLiteral("ALTER TABLE FaktuurHistorie RENAME TO FaktuurHistorieWeg"));
    p.SetupPrinterPage();
    EXPECT_ANY_THROW(p.Afdrukken(r, 1, 1, false));
    s.database().execute(QStringLiteral("ALTER TABLE FaktuurHistorieWeg RENAME TO FaktuurHistorie"));
    EXPECT_FALSE(p.laatsteRunVoltooid);
    // The run did start, so there is a canvas; it has to be marked as aborted. The check comes
    // first because the next line uses that canvas.
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().aborted());
}

TEST_F(InvoicingReport, AnEmptyHistoryDisablesEverything)
{
    // Relations and VAT codes are present, so the missing history alone is what disables the
    // controls.
    boek(false);
    open();
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    EXPECT_FALSE(f->Usercombo[0]->isEnabled());
    EXPECT_FALSE(f->Usercombo[1]->isEnabled());
    EXPECT_FALSE(f->OverzichtCheck[0]->isEnabled());
}

} // namespace
} // namespace tv::test
