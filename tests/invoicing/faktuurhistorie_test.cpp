// The invoice history overview: the screen's selection and list, the printed report of the
// list and the copy invoices of a range of invoice numbers.
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/Lijsten.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include "common/RapportLijst.h"
#include "invoicing/FaktuurHistorieOverzicht.h"
#include "invoicing/FaktuurHistorieRapport.h"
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

class InvoiceHistory : public PrintTest {
protected:
    InvoiceHistory()
    {
        s.PositiesRelnr = 4;
        s.PositiesFaktnr = 8;
        s.PositiesArtnr = 8;
        s.BTWOptie = true;
    }
    void TearDown() override
    {
        if (f && f->isVisible())
            klik(f->cmdCancel);
        f.reset();
        EXPECT_TRUE(adm.ui.allShown());
    }
    void boek(bool btwOptie = true, bool btwCodes = true)
    {
        Administratie a(s);
        a.instellingen({.btwOptie = btwOptie});
        if (btwCodes)
            a.btwCode(1, QStringLiteral("0,00")).btwCode(2, QStringLiteral("9,00")).btwCode(3, QStringLiteral("21,00"));
    }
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
    void open()
    {
        f = std::make_unique<frmOverzichtFaktuurHistorie>(s);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    static void klik(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void kies(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
        QApplication::processEvents();
    }
    static void typ(QLineEdit* e, const QString& t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        ASSERT_TRUE(WachtOpUitgesteld());
    }
    void uitvoeren(int soort, int volgorde)
    {
        kies(f->Usercombo[0], soort);
        kies(f->Usercombo[1], volgorde);
        klik(f->cmdExecute);
    }
    QStringList kolom(int k) const { return kolomTeksten(f->lvwHistorie, k); }

    std::unique_ptr<frmOverzichtFaktuurHistorie> f;
};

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
    adm.ui.expectMessage(GeenSoortMelding);
    klik(f->cmdExecute);
    EXPECT_EQ(adm.ui.shown().back().flags & ui::vbExclamation, ui::vbExclamation);
}

TEST_F(InvoiceHistory, NoVatCodesDisableTheSelectionOnlyUnderTheVatOption)
{
    for (bool optie : {true, false}) {
        SCOPED_TRACE(optie);
        s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
        boek(optie, false);
        Administratie(s).faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 1});
        open();
        EXPECT_EQ(f->Usercombo[0]->isEnabled(), !optie);
        klik(f->cmdCancel);
    }
}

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

TEST_F(InvoiceHistory, CopyInvoiceSetsTheInvoiceSortTicksTheRangeAndFocusesTheFromBox)
{
    regels();
    open();
    kies(f->Usercombo[0], SoortKopie);
    EXPECT_EQ(f->Usercombo[1]->currentText(), QStringLiteral("Factuurnummer"));
    EXPECT_TRUE(f->OverzichtCheck[0]->isChecked());
    EXPECT_FALSE(f->Usertext[0]->isReadOnly());
    EXPECT_EVENTUALLY(f->Usertext[0]->hasFocus());
    QTest::keyClicks(f->Usertext[0], QStringLiteral("123456789x"));
    EXPECT_EQ(f->Usertext[0]->text(), QStringLiteral("12345678"));
    // Another sort snaps back while the kind is the copy invoice.
    kies(f->Usercombo[1], OpArtikelnummer);
    EXPECT_EQ(f->Usercombo[1]->currentText(), QStringLiteral("Factuurnummer"));
    // The copy adds no rows and leaves the print off.
    klik(f->cmdExecute);
    EXPECT_EQ(aantalRijen(f->lvwHistorie), 0);
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
}

TEST_F(InvoiceHistory, TheCompressedListShowsEachLineOnceWithItsCodes)
{
    regels();
    open();
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    uitvoeren(SoortGecomprimeerd, OpFactuurnummer);
    klik(f->cmdExecute);
    ASSERT_EQ(aantalRijen(f->lvwHistorie), 3);
    EXPECT_EQ(kolom(1), (QStringList{"20010001", "20010002", "20010003"}));
    EXPECT_EQ(cel(f->lvwHistorie, 1, 2), QStringLiteral("1 feb 2012"));
    EXPECT_EQ(cel(f->lvwHistorie, 1, 5), QStringLiteral("2,50"));
    EXPECT_EQ(cel(f->lvwHistorie, 0, 6), QStringLiteral("10,00"));
    EXPECT_EQ(cel(f->lvwHistorie, 1, 7), QStringLiteral("3"));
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
    EXPECT_EQ(f->Usertext[1]->text(), QStringLiteral("100"));
    typ(f->Usertext[1], QStringLiteral("199"));
    klik(f->cmdExecute);
    EXPECT_EQ(kolom(0), (QStringList{"1000"}));
    // A relation that is gone leaves its name and address empty.
    typ(f->Usertext[0], QStringLiteral("2000"));
    typ(f->Usertext[1], QStringLiteral("2000"));
    klik(f->cmdExecute);
    ASSERT_EQ(aantalRijen(f->lvwHistorie), 1);
    EXPECT_EQ(cel(f->lvwHistorie, 0, 1), QString());
    // An upper bound below the lower one empties both.
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    typ(f->Usertext[1], QStringLiteral("1"));
    EXPECT_TRUE(f->Usertext[0]->text().isEmpty());
    EXPECT_TRUE(f->Usertext[1]->text().isEmpty());
    EXPECT_EVENTUALLY(f->Usertext[0]->hasFocus());
}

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
    p.toonAfdrukbeheer = [&](printing::frmPrintManager&) {
        keuze = s.PrintKeuzes[1];
        context = s.DialoogContext;
    };
    klik(f->cmdPrinten);
    EXPECT_EQ(keuze, QStringLiteral("Factuurhistorie Gecomprimeerd overzicht"));
    EXPECT_EQ(context, QStringLiteral("overzichtfaktuurhistorie"));
}

TEST_F(InvoiceHistory, ClosingDuringAFillIsRefused)
{
    boek();
    Administratie a(s);
    for (int i = 0; i < 400; ++i)
        a.faktuurHistorie(QStringLiteral("0100"), {.faktuurnr = 1000 + i});
    open();
    int pogingen = 0;
    f->tussendoor = [&] {
        if (!f->Bezig())
            return;
        ++pogingen;
        f->close();
        static_cast<QDialog*>(f.get())->reject();
        EXPECT_TRUE(f->isVisible());
    };
    uitvoeren(SoortGecomprimeerd, OpFactuurnummer);
    f->tussendoor = {};
    EXPECT_GT(pogingen, 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(aantalRijen(f->lvwHistorie), 400);
}

class InvoiceHistoryReport : public InvoiceHistory {
protected:
    static std::size_t aantalKeer(const RecordingCanvas& c, const QString& t)
    {
        std::size_t n = 0;
        for (const DrawnItem& i : c.texts())
            n += i.text == t;
        return n;
    }
    RecordingCanvas& druk()
    {
        p.SetupPrinterPage();
        f->Afdrukken(1, 1, false);
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return *laatste();
    }
    static const DrawnItem& tekst(const RecordingCanvas& c, const QString& t)
    {
        const DrawnItem* i = c.find(t);
        static DrawnItem geen;
        EXPECT_TRUE(i) << t.toStdString();
        return i ? *i : geen;
    }
};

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
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("faktuurhistorie_gecomprimeerd")));
}

TEST_F(InvoiceHistoryReport, TheExtendedReportGroupsEachSortOrder)
{
    regels();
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
        EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("faktuurhistorie_uitgebreid_%1").arg(volgorde)));
    }
}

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

TEST_F(InvoiceHistoryReport, CopiesPrintEveryInvoiceOfTheRangeFromTheFirstNumberFound)
{
    regels();
    open();
    kies(f->Usercombo[0], SoortKopie);
    typ(f->Usertext[0], QStringLiteral("20010000"));
    typ(f->Usertext[1], QStringLiteral("20010003"));
    RecordingCanvas& c = druk();
    EXPECT_EQ(c.pages(), 3);
    EXPECT_EQ(aantalKeer(c, QStringLiteral("KOPIE-FAKTUUR")), 3u);
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_EQ(aantalRijen(f->lvwHistorie), 0);
}

} // namespace
} // namespace tv::test
