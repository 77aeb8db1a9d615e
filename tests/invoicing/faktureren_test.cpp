// The invoicing run: one invoice printed on the recording printer and booked in one
// transaction, its page and its rows; the refusals, a cancelled file, a failure at each
// write, a number taken by another computer, the own letterhead and a long invoice.
#include "invoicing/FaktureringFixture.h"

#include "invoicing/Faktureren.h"
#include "invoicing/FaktureringRapport.h"
#include "invoicing/Logo.h"
#include "platform/ui/Ui.h"
#include "printing/frmPrintPreview.h"
#include "support/DatabaseDump.h"
#include "support/Invarianten.h"
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

namespace tv::test {
namespace {

using namespace tv::invoicing;
using printing::DrawnItem;

double eindX(const DrawnItem& d) { return d.x + printing::textWidthTwips({QStringLiteral("Tahoma"), 8.25, false}, d.text); }

class InvoiceRun : public FaktureringTest {
protected:
    InvoiceRun()
    {
        s.PositiesRelnr = 5;
        sql(QStringLiteral("UPDATE UserGegevens SET FAKTNR = '344'"));
        Administratie(s)
            .relatie("10001", "Kerk/de", {.adres = "Kerkplein", .huisnr = "1", .postkode = "3811CD", .woonplaats = "Amersfoort",
                                          .saldo = euro(100), .kontakt = "Koster", .omzetLopend = euro(50), .winstLopend = euro(5)})
            .artikel("500", "Kaarsen wit", {.prijs = euro(10), .inkoop = euro(6), .btwCode = 4, .verpEenheid = QStringLiteral("doos"),
                                            .grootboek = QStringLiteral("8000"), .voorraad = 20});
        sql(QStringLiteral("UPDATE RelatieGegevens SET Faktuurnaam = 'Kerkvoogdij/de', Faktuurkontakt = 'Penningmeester',"
                           " Faktuuradres1 = 'Postbus', FaktuurHuisnr = '7', FaktuurPostkode = '3800AA',"
                           " FaktuurWoonplaats = 'Amersfoort' WHERE relnr = '10001'"));
        voor = LeesBoekenstand(s.database());
    }
    // Whatever a test booked, refused or rolled back: the relations' balances moved with their
    // open items.
    void TearDown() override
    {
        FaktureringTest::TearDown();
        ExpectBoekingInvarianten(s.database(), voor);
    }
    Boekenstand voor; // the books as filled
    // The screen with the example invoice typed: 3 x 10,00 with 10 % discount and a free line.
    std::unique_ptr<frmFakturering> typFaktuur()
    {
        auto f = open();
        typ(f->usertext(2), QStringLiteral("Bestelling 12"));
        typ(f->usertext(3), QStringLiteral("10001"));
        regel(*f, QStringLiteral("500"), QStringLiteral("3"), QStringLiteral("10"));
        typ(f->usertext(10), QStringLiteral("Vrij"));
        typ(f->usertext(11), QStringLiteral("Met dank voor uw bestelling"));
        klik(f->cmdOK);
        return f;
    }
    // Work rows for invoice 345 of relation 10001, as the screen stores them.
    void werkregel(const QString& artnr, double aantal, Currency prijs, int btw, const QString& korting = {})
    {
        WerkRegel w;
        w.Ordernr = QStringLiteral("345");
        w.relnr = QStringLiteral("10001");
        w.Orderdatum = QStringLiteral("20120315");
        w.Artnr = artnr;
        w.Omschrijving1 = QStringLiteral("Regel");
        w.PrijsPer = IsVrijeRegel(artnr) ? 0 : 1;
        w.VerkoopPrijs = prijs;
        w.Aantal = aantal;
        w.BTWcode = btw;
        w.KortingPercentage = korting;
        VoegWerkRegelToe(s.database(), w);
    }
    FaktuurAanvraag aanvraag()
    {
        FaktuurAanvraag a;
        a.faktuurnummer = 345;
        a.datum = QStringLiteral("15 mrt 2012");
        a.relnr = QStringLiteral("10001");
        for (const auto& c : tabellen::LeesBTWKoderingen(s.database()))
            a.btwPercentages.push_back(c.BTWPercentage);
        return a;
    }
    QString faktnr() { return waarde(QStringLiteral("SELECT FAKTNR FROM UserGegevens")).toString(); }
};

TEST_F(InvoiceRun, TheInvoiceIsPrintedAsThePageSays)
{
    auto f = typFaktuur();
    ASSERT_TRUE(f->cmdExecute->isEnabled());
    klik(f->cmdExecute);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    const DrawnItem* titel = c->find(QStringLiteral("FACTUUR"));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->x, 250);
    EXPECT_TRUE(titel->font.vet);
    EXPECT_EQ(titel->font.grootte, 13);
    const DrawnItem* pag = c->find(QStringLiteral("Pag.:"));
    ASSERT_TRUE(pag);
    std::map<QString, double> einde;
    for (const DrawnItem& d : c->texts(1))
        if (d.x > 6000 && d.y < c->ScaleHeight() - 4250)
            einde[d.text] = eindX(d);
    EXPECT_NEAR(einde[QStringLiteral("10,00")], 7955, 0.5);
    EXPECT_NEAR(einde[QStringLiteral("30,00")], 8955, 0.5);
    EXPECT_NEAR(einde[QStringLiteral("3,00")], 9905, 0.5);
    EXPECT_NEAR(einde[QStringLiteral("27,00")], 10705, 0.5);
    const DrawnItem* vrij = c->find(QStringLiteral("Met dank voor uw bestelling"));
    ASSERT_TRUE(vrij);
    EXPECT_EQ(vrij->x, 3250);

    const double h8 = printing::textHeightTwips({QStringLiteral("Tahoma"), 8, false});
    const DrawnItem* sub = c->find(QStringLiteral("Subtotaal"));
    ASSERT_TRUE(sub);
    const DrawnItem* sub2 = nullptr;
    for (const DrawnItem& d : c->items())
        if (d.kind == DrawnItem::Text && d.page == 1 && d.text == u"Subtotaal" && d.x == 8200)
            sub2 = &d;
    ASSERT_TRUE(sub2);
    EXPECT_NEAR(sub2->y, c->ScaleHeight() - 4250 + h8, 0.5);
    const DrawnItem* btw = c->find(QStringLiteral("BTW 19,00 % over"));
    ASSERT_TRUE(btw);
    EXPECT_EQ(btw->x, 7000);
    const DrawnItem* bedrag = c->find(QStringLiteral("FACTUURBEDRAG    €"));
    ASSERT_TRUE(bedrag);
    EXPECT_TRUE(bedrag->font.vet);
    EXPECT_TRUE(c->find(QStringLiteral("32,13")));
    EXPECT_TRUE(c->find(QStringLiteral("5,13")));
    EXPECT_TRUE(c->find(QStringLiteral("BIJ BETALING S.V.P. VERMELDEN:")));
    const DrawnItem* kenmerk = c->find(QStringLiteral("345 / 10001"));
    ASSERT_TRUE(kenmerk);
    EXPECT_TRUE(kenmerk->font.vet);
    EXPECT_EQ(kenmerk->font.grootte, 12);
    EXPECT_EQ(c->pages(), 1) << "the invoice is one sheet: no page break after its totals";
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*c), QStringLiteral("factuur_standaard")));
}

// "&Print factuur" shows the invoice in the preview first: closing the preview books and
// prints nothing and keeps the lines; its print command books and prints the invoice.
TEST_F(InvoiceRun, ThePreviewComesFirstAndOnlyItsPrintBooks)
{
    auto f = typFaktuur();
    const QString voor = dumpDatabase(s.database());
    int voorbeelden = 0;
    bool getoond = false;
    p.toonVoorbeeld = [&](frmPrintPreview& w) {
        ++voorbeelden;
        getoond = w.TotaalPaginas() == 1;
        EXPECT_EQ(w.TotaalPaginas(), 1) << "the preview shows the one sheet, no empty page after it";
        return false;
    };
    klik(f->cmdExecute);
    EXPECT_EQ(voorbeelden, 1);
    EXPECT_TRUE(getoond);
    EXPECT_EQ(dumpDatabase(s.database()), voor) << "a preview alone books nothing";
    EXPECT_TRUE(catalog.geopend.empty()) << "and prints nothing";
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    EXPECT_EQ(f->faktuurregels->aantal(), 2);

    p.toonVoorbeeld = [&](frmPrintPreview&) { return ++voorbeelden, true; };
    klik(f->cmdExecute);
    EXPECT_EQ(voorbeelden, 2);
    EXPECT_EQ(faktnr(), QStringLiteral("345"));
    ASSERT_EQ(catalog.geopend.size(), 1u);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatste()->find(QStringLiteral("345"), true));
}

// The screen's total is what the invoice books: 2 x 62,50 less a discount typed "12.5" is
// 109,375, and the list, the totals, the printed invoice and the booked line all hold 109,38.
TEST_F(InvoiceRun, TheScreensTotalIsWhatTheInvoiceBooks)
{
    auto f = open();
    typ(f->usertext(3), QStringLiteral("10001"));
    regel(*f, QStringLiteral("500"), QStringLiteral("2"), QStringLiteral("12.5"), QStringLiteral("62,50"));
    EXPECT_EQ(kolom(f->faktuurregels, 6), QStringList{"109,38"});
    EXPECT_EQ(f->usertext(15)->text(), QStringLiteral("15,62"));
    EXPECT_EQ(f->usertext(16)->text(), QStringLiteral("109,38"));
    klik(f->cmdExecute);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatste()->find(QStringLiteral("109,38")));
    EXPECT_EQ(waarde(QStringLiteral("SELECT Nettobedrag FROM FaktuurMutaties WHERE ArtikelNr = '500'")).toString(),
              QStringLiteral("109.38"));
}

TEST_F(InvoiceRun, TheRunBooksEveryRowAndOffersTheNextInvoice)
{
    auto f = typFaktuur();
    klik(f->cmdExecute);
    auto rij = [&](const QString& q) {
        auto r = s.database().query(q);
        QStringList uit;
        while (r.next()) {
            QStringList velden;
            for (int k = 0; k < r.columnCount(); ++k)
                velden << r.value(k).toString();
            uit << velden.join(u'|');
        }
        return uit;
    };
    EXPECT_EQ(rij(QStringLiteral("SELECT Faktuurnr, Ordernummer, RelnrFaktnr, ArtikelNr, Aantal, OrderReferentie, Faktuurdatum"
                                 " FROM FaktuurHistorie ORDER BY rowid")),
              (QStringList{"345|345|10001345|500|3|Bestelling 12|20120315", "345|345|10001345|Vrij|0|Bestelling 12|20120315"}));
    EXPECT_EQ(rij(QStringLiteral("SELECT Faktuurnr, Faktuurbedrag, Nettobedrag, KortingBedragHoog, KortingBedragLaag,"
                                 " KortingBedragNul, BTWBedragHoog, GrootboekReknr, ArtikelNr FROM FaktuurMutaties ORDER BY rowid")),
              (QStringList{"345|30|27|3|0|0|0|8000|500", "345|30|27|3|0|0|5.13|0|0"}));
    EXPECT_EQ(rij(QStringLiteral("SELECT VOORRAAD, aantallopendjaar, omzetlopendjaar, margelopendjaar, MutatieDatum"
                                 " FROM Artikelen WHERE Artikelnummer = '500'")),
              QStringList{"17|3|27|12|20120315"});
    EXPECT_EQ(rij(QStringLiteral("SELECT relnr, Faktuurnr, Ordernr, Faktuurnrindex, Faktuurbedrag, BtwBedrag, Faktuurdatum,"
                                 " bedragbetaald FROM OpenstaandePosten")),
              QStringList{"10001|345|345|3450|32.13|5.13|20120315|0"});
    EXPECT_EQ(rij(QStringLiteral("SELECT SALDO, omzetlopendjaar, winstlopendjaar FROM RelatieGegevens WHERE relnr = '10001'")),
              QStringList{"132.13|77|17"});
    EXPECT_EQ(faktnr(), QStringLiteral("345"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 0);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("346"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_TRUE(f->usertext(3)->text().isEmpty());
    EXPECT_EQ(f->faktuurregels->aantal(), 0);
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdOK->isEnabled());
}

TEST_F(InvoiceRun, TheVatGroupsOfTheClosingBlock)
{
    werkregel(QStringLiteral("500"), 1, euro(100), 1);
    werkregel(QStringLiteral("500"), 1, euro(30), 2);
    werkregel(QStringLiteral("500"), 1, euro(20), 3);
    werkregel(QStringLiteral("500"), 1, euro(200), 5);
    FaktuurOpbouw o = buildInvoice(s, aanvraag());
    ASSERT_TRUE(o.faktuur);
    const Faktuur& f = *o.faktuur;
    EXPECT_EQ(f.totaalNetto, euro(350));
    ASSERT_EQ(f.groepen.size(), 3u);
    EXPECT_EQ(f.groepen[0].grondslag, euro(100));
    EXPECT_FALSE(f.groepen[0].btw);
    EXPECT_EQ(f.groepen[1].grondslag, euro(50)) << "codes 2 and 3 at code 3's rate";
    EXPECT_EQ(f.groepen[1].btw, euro(3));
    EXPECT_EQ(f.groepen[2].btw, euro(38));
    EXPECT_EQ(f.faktuurTotaal, euro(391));
    EXPECT_EQ(f.btwHoog, euro(38));
    EXPECT_EQ(f.btwLaag, euro(3));
    RecordingCanvas& c = startRun();
    printInvoice(s, c, f, std::nullopt);
    for (const char* t : {"350,00", "BTW 0,00 % over", "BTW 6,00 % over", "BTW 19,00 % over", "50,00", "3,00", "38,00", "391,00"})
        EXPECT_TRUE(c.find(QString::fromUtf8(t))) << t;
    ASSERT_FALSE(bookInvoice(s, *o.faktuur));
    EXPECT_EQ(waarde(QStringLiteral("SELECT Faktuurbedrag FROM OpenstaandePosten WHERE Faktuurnr = '345'")).toCurrency(), euro(391));
    EXPECT_EQ(waarde(QStringLiteral("SELECT BtwBedrag FROM OpenstaandePosten WHERE Faktuurnr = '345'")).toCurrency(), euro(38));

    // A code of no group counts in the subtotal only.
    ExpectBoekingInvarianten(s.database(), voor);
    sql(QStringLiteral("UPDATE UserGegevens SET FAKTNR = '344'"));
    sql(QStringLiteral("DELETE FROM OpenstaandePosten"));
    sql(QStringLiteral("DELETE FROM FaktuurHistorie"));
    voor = LeesBoekenstand(s.database());
    werkregel(QStringLiteral("500"), 1, euro(100), 5);
    werkregel(QStringLiteral("500"), 1, euro(7), 7);
    const FaktuurOpbouw g = buildInvoice(s, aanvraag());
    EXPECT_EQ(g.faktuur->totaalNetto, euro(107));
    EXPECT_EQ(g.faktuur->faktuurTotaal, euro(126));

    FaktuurAanvraag zonder = aanvraag();
    zonder.btwPercentages.resize(3);
    const FaktuurOpbouw w = buildInvoice(s, zonder);
    ASSERT_TRUE(w.weigering);
    EXPECT_EQ(w.weigering->melding, QStringLiteral("Voor BTW-code 5 is geen percentage bekend; de factuur is niet gemaakt."));

    s.BTWOptie = false;
    const FaktuurOpbouw z = buildInvoice(s, aanvraag());
    EXPECT_EQ(z.faktuur->faktuurTotaal, euro(107));
    EXPECT_TRUE(z.faktuur->nettoTotaal.isZero());
    EXPECT_TRUE(z.faktuur->btwHoog.isZero());
}

// A price typed with a thousands point and cents: the article's turnover and margin and the
// relation's turnover and profit take the line to the cent.
TEST_F(InvoiceRun, TheFiguresOfArticleAndRelationKeepTheCents)
{
    auto f = open();
    typ(f->usertext(2), QStringLiteral("Bestelling 13"));
    typ(f->usertext(3), QStringLiteral("10001"));
    regel(*f, QStringLiteral("500"), QStringLiteral("3"), {}, QStringLiteral("1.234,57"));
    klik(f->cmdExecute);
    const auto bedrag = [&](const char* sql) { return waarde(QLatin1String(sql)).toCurrency(); };
    EXPECT_EQ(bedrag("SELECT omzetlopendjaar FROM Artikelen WHERE Artikelnummer = '500'"), euro(3703.71));
    EXPECT_EQ(bedrag("SELECT margelopendjaar FROM Artikelen WHERE Artikelnummer = '500'"), euro(3685.71));
    EXPECT_EQ(bedrag("SELECT omzetlopendjaar FROM RelatieGegevens WHERE relnr = '10001'"), euro(50 + 3703.71));
    EXPECT_EQ(bedrag("SELECT winstlopendjaar FROM RelatieGegevens WHERE relnr = '10001'"), euro(5 + 3685.71));
}

TEST_F(InvoiceRun, LineAmountsRoundToCentsAndTheTurnoverKeepsThem)
{
    werkregel(QStringLiteral("500"), -1, Currency::fromCents(1050), 4);
    werkregel(QStringLiteral("500"), 3, Currency::fromCents(333), 4, QStringLiteral("100"));
    const FaktuurOpbouw o = buildInvoice(s, aanvraag());
    ASSERT_TRUE(o.faktuur);
    EXPECT_EQ(o.faktuur->regels[0].netto, Currency::fromCents(-1050));
    EXPECT_EQ(o.faktuur->regels[1].bruto, Currency::fromCents(999));
    EXPECT_TRUE(o.faktuur->regels[1].netto.isZero()) << "a discount of 100 leaves nothing";
    EXPECT_EQ(o.faktuur->omzet, Currency::fromCents(-1050));
}

class GeannuleerdeCatalogus : public FakeCatalog {
public:
    std::unique_ptr<PageCanvas> open(Session&, const QString&, int, int, QWidget*) override { return nullptr; }
};

struct WeigeringGeval {
    const char* naam;
    const char* sql;     // what changed after the lines were typed
    const char* melding; // "" for a cancelled file choice, which says nothing
};

class InvoiceRefusal : public InvoiceRun, public ::testing::WithParamInterface<WeigeringGeval> {};

TEST_P(InvoiceRefusal, WritesNothingAndKeepsTheLines)
{
    const WeigeringGeval& g = GetParam();
    GeannuleerdeCatalogus geannuleerd;
    auto f = typFaktuur();
    if (*g.sql)
        sql(QString::fromUtf8(g.sql));
    else
        p.setCatalog(geannuleerd);
    const QString voor = dump();
    if (*g.melding)
        adm.ui.expectMessage(QString::fromUtf8(g.melding));
    klik(f->cmdExecute);
    EXPECT_EQ(dump(), voor);
    EXPECT_EQ(faktnr(), QStringLiteral("344"));
    EXPECT_EQ(f->faktuurregels->aantal(), 2) << "the lines stay";
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("345"));
    EXPECT_TRUE(f->cmdExecute->isEnabled()) << "it can be tried again";
    p.setCatalog(catalog);
}

INSTANTIATE_TEST_SUITE_P(
    InvoiceRun, InvoiceRefusal,
    ::testing::Values(
        WeigeringGeval{"relatie", "DELETE FROM RelatieGegevens WHERE relnr = '10001'",
                       "De relatie is niet meer aanwezig; de factuur is niet gemaakt."},
        WeigeringGeval{"artikel", "DELETE FROM Artikelen WHERE Artikelnummer = '500'",
                       "Artikel 500 bestaat niet meer; de factuur is niet gemaakt."},
        WeigeringGeval{"bestand", "", ""}),
    [](const ::testing::TestParamInfo<WeigeringGeval>& i) { return std::string(i.param.naam); });

// Numbers an invoice holds already (invoices typed in invoice entry, of a debtor or a
// creditor, or an invoiced line) are neither proposed nor booked: the run shows the first free
// one, and one taken while the lines were typed moves the invoice on to the next free number.
TEST_F(InvoiceRun, ANumberAnInvoiceHoldsIsPassedOver)
{
    for (const char* nr : {"345", "346"})
        sql(QStringLiteral("INSERT INTO OpenstaandePosten (relnr, Relsoort, Faktuurnr, Faktuurnrindex) VALUES ('0013', 0, '%1', '%10')")
                .arg(QLatin1String(nr)));
    sql(QStringLiteral("INSERT INTO OpenstaandePosten (relnr, Relsoort, Faktuurnr, Faktuurnrindex) VALUES ('0020', 1, '347', '3471')"));
    auto f = typFaktuur();
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("348"));
    sql(QStringLiteral("INSERT INTO FaktuurHistorie (relnr, Faktuurnr) VALUES ('0013', 348)"));
    klik(f->cmdExecute);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(faktnr(), QStringLiteral("349"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten WHERE Faktuurnr = '349' AND relnr = '10001'")).toInt(), 1);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatste()->find(QStringLiteral("349"), true)) << "the invoice printed under the number booked";
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("350"));
}

TEST_F(InvoiceRun, AFailureAtAnyWriteOfTheBookingLeavesEveryTable)
{
    werkregel(QStringLiteral("500"), 3, euro(10), 4, QStringLiteral("10"));
    werkregel(QStringLiteral("vrij"), 0, Currency(), -1);
    werkregel(QStringLiteral("500"), 1, euro(5), 2);
    const QString voor = dump();
    const int mislukt = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            FaktuurOpbouw o = buildInvoice(s, aanvraag());
            try {
                return !bookInvoice(s, *o.faktuur);
            } catch (const db::DbError&) {
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dump(), voor) << "write " << n; });
    EXPECT_GE(mislukt, 12) << "three article and history rows, two queue rows, the open item, relation, number, deletes";
    EXPECT_EQ(faktnr(), QStringLiteral("345"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 0);
}

TEST_F(InvoiceRun, ANumberTakenByAnotherComputerMovesTheInvoiceOn)
{
    auto f = typFaktuur();
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("345"));
    {
        auto ander = db::Database::open(s.database().path());
        ander->execute(QStringLiteral("UPDATE UserGegevens SET FAKTNR = '345'"));
    }
    klik(f->cmdExecute);
    EXPECT_EQ(faktnr(), QStringLiteral("346"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT Faktuurnr FROM OpenstaandePosten")).toString(), QStringLiteral("346"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT DISTINCT RelnrFaktnr FROM FaktuurHistorie")).toString(), QStringLiteral("10001346"));
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("346 / 10001")));
    EXPECT_FALSE(laatsteRun().find(QStringLiteral("345")));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("347"));
}

TEST_F(InvoiceRun, ALongInvoiceContinuesOnANewPageWithTheHeader)
{
    for (int i = 0; i < 80; ++i)
        werkregel(QStringLiteral("500"), 1, euro(1), 4);
    const FaktuurOpbouw o = buildInvoice(s, aanvraag());
    RecordingCanvas& c = startRun();
    printInvoice(s, c, *o.faktuur, std::nullopt);
    c.EndDoc();
    int laatstePagina = 0;
    for (const DrawnItem& d : c.texts())
        laatstePagina = std::max(laatstePagina, d.page);
    EXPECT_EQ(laatstePagina, 2);
    const double grens = c.ScaleHeight() - SlotblokHoogte;
    int regels = 0;
    for (int pagina = 1; pagina <= 2; ++pagina) {
        const auto t = c.texts(pagina);
        int kop = 0, totaal = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i].text == u"Pag.:") {
                ++kop;
                ASSERT_LT(i + 1, t.size());
                EXPECT_EQ(t[i + 1].text, QString::number(pagina));
            }
            if (t[i].text.startsWith(u"FACTUURBEDRAG"))
                ++totaal;
            if (t[i].text == u"500") {
                ++regels;
                EXPECT_LT(t[i].y + printing::textHeightTwips(t[i].font), grens + 0.5) << "above the closing block";
            }
        }
        EXPECT_EQ(kop, 1) << pagina;
        EXPECT_EQ(totaal, pagina == 2 ? 1 : 0) << "the totals only on the last page";
    }
    EXPECT_EQ(regels, 80);

    // An invoice that fits stays on one sheet.
    sql(QStringLiteral("DELETE FROM Ordergegevens WHERE rowid > 20"));
    RecordingCanvas& k = startRun();
    printInvoice(s, k, *buildInvoice(s, aanvraag()).faktuur, std::nullopt);
    for (const DrawnItem& d : k.texts())
        EXPECT_EQ(d.page, 1);
}

TEST_F(InvoiceRun, TheOwnLetterheadStandsAboveTheAddresses)
{
    const QString logo = adm.root() + QStringLiteral("logo.png");
    QImage beeld(20, 10, QImage::Format_RGB32);
    beeld.fill(Qt::blue);
    ASSERT_TRUE(beeld.save(logo));
    FaktuurKopRecord kop;
    kop.KopNaam = QStringLiteral("Kerkvoogdij Testdorp");
    kop.KopAdres = QStringLiteral("Kerkstraat 1");
    kop.KopPuntgrootte = 14;
    kop.KopVet = true;
    kop.KopFax = QStringLiteral("0318-1");
    kop.KopAfbeelding = logo;
    kop.KopPositie = 1;
    werkregel(QStringLiteral("500"), 1, euro(1), 4);
    FaktuurAanvraag a = aanvraag();
    a.eigenLayout = true;
    a.kop = kop;
    const FaktuurOpbouw o = buildInvoice(s, a);
    RecordingCanvas& c = startRun();
    printInvoice(s, c, *o.faktuur, LaadLogo(logo));
    const auto beelden = c.of(DrawnItem::Picture);
    ASSERT_EQ(beelden.size(), 1u);
    EXPECT_EQ(beelden[0].x, 500);
    EXPECT_EQ(beelden[0].y, 200);
    const DrawnItem* naam = c.find(kop.KopNaam, true);
    ASSERT_TRUE(naam);
    EXPECT_EQ(naam->x, 20 * 15 + 750) << "beside the logo";
    EXPECT_TRUE(naam->font.vet);
    EXPECT_NEAR(naam->y, 2 * printing::textHeightTwips({QStringLiteral("Tahoma"), 14, false}), 0.5);
    const DrawnItem* fax = c.find(QStringLiteral("Faxnr.: "), true);
    ASSERT_TRUE(fax) << "only the fax among the contact lines";
    EXPECT_FALSE(c.find(QStringLiteral("Telnr.: "), true));
    const DrawnItem* adres = c.find(QStringLiteral("factuuradres:"));
    ASSERT_TRUE(adres);
    EXPECT_EQ(adres->y, 3270) << "the address blocks at their fixed height";
    EXPECT_TRUE(c.find(QStringLiteral("de Kerkvoogdij"), true)) << "the invoice name, prefix first";
    EXPECT_TRUE(c.find(QStringLiteral("t.a.v. Koster")));

    // Below the logo: the lines at x 0, under it.
    kop.KopPositie = 0;
    a.kop = kop;
    RecordingCanvas& d = startRun();
    printInvoice(s, d, *buildInvoice(s, a).faktuur, LaadLogo(logo));
    const DrawnItem* onder = d.find(kop.KopNaam, true);
    ASSERT_TRUE(onder);
    EXPECT_EQ(onder->x, 0);
    EXPECT_NEAR(onder->y, 10 * 15 + 2 * printing::textHeightTwips({QStringLiteral("Tahoma"), 14, false}), 0.5);

    // What is not a picture file is no logo.
    EXPECT_FALSE(LaadLogo(adm.root()));
    EXPECT_FALSE(LaadLogo(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(LaadLogo(QStringLiteral("C:\\Logo\\kerk.bmp")));
}

// A logo larger than the letterhead's room is drawn shrunk into it with its aspect kept: beside
// the letterhead's lines at most 4,000 twips wide, above them as wide as the page allows, and
// in both it and the lines end above the address blocks; a small logo keeps its own size.
TEST_F(InvoiceRun, ALargeLogoIsDrawnShrunkIntoItsRoomAboveTheAddresses)
{
    FaktuurKopRecord kop;
    kop.KopNaam = QStringLiteral("Kerkvoogdij Testdorp");
    kop.KopAdres = QStringLiteral("Kerkstraat 1");
    kop.KopPostcode = QStringLiteral("1234 AB");
    kop.KopPlaats = QStringLiteral("Testdorp");
    kop.KopTelefoon = QStringLiteral("0318-1");
    kop.KopFax = QStringLiteral("0318-2");
    kop.KopBanknr = QStringLiteral("123456789");
    kop.KopGironr = QStringLiteral("1234567");
    kop.KopPuntgrootte = 14;
    werkregel(QStringLiteral("500"), 1, euro(1), 4);
    FaktuurAanvraag a = aanvraag();
    a.eigenLayout = true;
    struct Geval {
        int breed, hoog;
        short positie;
    };
    for (const Geval g : {Geval{600, 200, 1}, Geval{100, 600, 1}, Geval{600, 200, 0}, Geval{2000, 100, 0}, Geval{20, 10, 1}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2, %3").arg(g.breed).arg(g.hoog).arg(g.positie).toStdString());
        QImage beeld(g.breed, g.hoog, QImage::Format_RGB32);
        beeld.fill(Qt::blue);
        kop.KopPositie = g.positie;
        a.kop = kop;
        RecordingCanvas& c = startRun();
        printInvoice(s, c, *buildInvoice(s, a).faktuur, beeld);
        const auto beelden = c.of(DrawnItem::Picture);
        ASSERT_EQ(beelden.size(), 1u);
        const DrawnItem& b = beelden[0];
        EXPECT_EQ(b.x, 500);
        EXPECT_EQ(b.y, 200);
        const double w = b.x2 - b.x, h = b.y2 - b.y;
        EXPECT_NEAR(w / h, double(g.breed) / g.hoog, 0.01) << "the aspect kept";
        EXPECT_LE(w, g.breed * 15.0 + 0.01) << "never enlarged";
        EXPECT_LE(b.y2, 3270);
        EXPECT_LE(b.x2, c.ScaleWidth() - 500);
        const DrawnItem* naam = c.find(kop.KopNaam, true);
        const DrawnItem* giro = c.find(QStringLiteral("Gironr.: 1234567"), true);
        ASSERT_TRUE(naam && giro);
        if (g.positie == 1) {
            EXPECT_LE(w, 4000.01);
            EXPECT_NEAR(naam->x, w + 750, 1) << "beside the logo";
        } else {
            EXPECT_EQ(naam->x, 0);
            EXPECT_GE(naam->y, h) << "under the logo";
        }
        EXPECT_LE(giro->y + printing::textHeightTwips(giro->font), 3270) << "the letterhead ends above the addresses";
        if (g.breed == 20) {
            EXPECT_EQ(w, 300) << "a logo that fits keeps its own size";
        }
        EXPECT_EQ(getekend(c, QStringLiteral("factuuradres:")).y, 3270);
    }
}

TEST_F(InvoiceRun, ThePdfOfTheInvoiceHasOnePage)
{
    QtPrinterCatalog pdf;
    p.setCatalog(pdf);
    p.SelectPrinter(PdfPrinterNaam);
    const QString bestand = adm.root() + QStringLiteral("Factuur 345");
    auto f = typFaktuur();
    adm.ui.answerFile(bestand);
    klik(f->cmdExecute);
    p.laatsteUitvoer.reset();
    ASSERT_TRUE(QFileInfo::exists(bestand + QStringLiteral(".pdf")));
    // The dialog proposed the invoice's own name.
    ASSERT_FALSE(adm.ui.askedFiles().empty());
    EXPECT_EQ(QFileInfo(adm.ui.askedFiles().back().dir).fileName(),
              QStringLiteral("Factuur - ") + s.AdministratieTekst.simplified() + QStringLiteral(" - 345.pdf"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {bestand + QStringLiteral(".pdf")});
    info.waitForFinished(30000);
    const QString uit = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(uit.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << uit.toStdString();
    EXPECT_EQ(faktnr(), QStringLiteral("345"));
    p.setCatalog(catalog);
}

class MislukteUitvoer : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
protected:
    void finish() override { throw std::runtime_error("Het PDF-bestand kan niet worden opgeslagen."); }
};

class MislukkendeCatalogus : public FakeCatalog {
public:
    std::unique_ptr<PageCanvas> open(Session&, const QString&, int, int, QWidget*) override
    {
        return std::make_unique<MislukteUitvoer>(a4);
    }
};

TEST_F(InvoiceRun, APrintFailureAfterTheBookingSaysTheInvoiceIsBooked)
{
    MislukkendeCatalogus mislukt;
    p.setCatalog(mislukt);
    auto f = typFaktuur();
    adm.ui.expectMessage(GeboektNietGedruktTekst);
    klik(f->cmdExecute);
    EXPECT_EQ(faktnr(), QStringLiteral("345"));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("346"));
    p.setCatalog(catalog);
}

} // namespace
} // namespace tv::test
