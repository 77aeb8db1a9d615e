// The statement report on the recording printer: the three layouts with their heading block,
// columns and totals as golden pages, the edge cases of the selection and the totals, page
// breaks; and the print button of the statement window with its layouts and its refusal.
#include "printing/PrintTestSupport.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"

#include "banking/TelebankFixture.h"
#include "banking/Telebanking.h"
#include "banking/Telebanklijst.h"
#include "banking/Telebankrapport.h"
#include "printing/frmPrintManager.h"
#include "support/DatabaseDump.h"
#include "support/PaginaDump.h"

namespace tv::test {

using namespace tv::banking;

namespace {

// A statement line: number, match state, account, amount in cents, side, relation, invoice
// and the three descriptions; dated 4 and 5 jan 2012, counter account 0123456789.
Afschriftregel Regel(int nr, const char* koppeling, const char* grbrek, qint64 centen, const char* dc,
                     const char* relnr = "nee", const char* factuur = "nee", const char* oms1 = "Omschrijving",
                     const char* oms2 = "tweede regel", const char* oms3 = "derde regel")
{
    Afschriftregel r = Lijnregel(QByteArray::number(nr).constData(), koppeling, grbrek, relnr, factuur, "0123456789",
                                 oms1, oms2, oms3);
    r.bedrag = Currency::fromCents(centen);
    const QString z = QString::fromUtf8(dc).toUpper();
    r.zijde = z == u"C" ? Zijde::Credit : z == u"D" ? Zijde::Debet : Zijde::Geen;
    r.valutadatum = QStringLiteral("20120104");
    r.boekdatum = QStringLiteral("20120105");
    return r;
}

class StatementReport : public PrintTest {
protected:
    StatementReport()
    {
        adm.klok.zet(QDateTime(QDate(2012, 1, 5), QTime(10, 0)));
        r.koppen = {"nr.", "koppeling", "grbrek.", "bedrag", "d/c", "val.datum", "boekdatum", "tegenrekening",
                    "relatienr.", "factuurnr.", "omschrijving-1", "omschrijving-2", "omschrijving-3"};
        r.velden = {QString(), QStringLiteral("12.34.56.789"), QStringLiteral("Bank"), QStringLiteral("05"),
                    QStringLiteral("5 jan 2012"), QStringLiteral("000042")};
        r.gekoppeld = true;
    }
    RecordingCanvas& druk(int layout)
    {
        EXPECT_TRUE(printing::AfdrukkenOpPrinter(s, r, layout));
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    static QStringList teksten(const RecordingCanvas& c)
    {
        QStringList l;
        for (const DrawnItem& i : c.texts())
            l << i.text;
        return l;
    }
    // The text printed right after `na` (the value of a totals line).
    static QString naTekst(const RecordingCanvas& c, const QString& na)
    {
        const auto t = c.texts();
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i].text == na)
                return t[i + 1].text;
        return QStringLiteral("<niet gevonden>");
    }

    TelebankRapport r;
};

TEST_F(StatementReport, TheThreeLayoutsPrintTheirLinesAndTotalsAsTheGoldenPages)
{
    r.regels = {Regel(1, "ja", "1300", 10000, "C", "00000123", "F-7"),
                Regel(2, "nee", "1999", 2500, "C"),
                Regel(3, "ja", "1600", 4000, "d", "00000456", "I-9", "Betaling crediteur",
                      "een tweede omschrijving die veel te lang is voor de rest van de regel op dit blad"),
                Regel(4, "aangepast!", "4100", 1250, "c", "nee", "nee", "", ""),
                Regel(5, "nee", "1999", 700, "", "nee", "nee", "zonder zijde")};
    const char* namen[] = {"telebank_1_totaal", "telebank_2_gekoppeld", "telebank_3_uit_te_zoeken"};
    // With shading: a line a layout leaves out has its shading drawn all the same.
    s.PrintArcering = true;
    for (int layout = 1; layout <= 3; ++layout) {
        SCOPED_TRACE(layout);
        RecordingCanvas& c = druk(layout);
        EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QString::fromUtf8(namen[layout - 1])));
        EXPECT_FALSE(teksten(c).contains(QStringLiteral("derde regel")));
        EXPECT_EQ(catalog.laatstGeopend().orientatie, 2);
    }
    EXPECT_EQ(s.PrintOrientatie, 1);
    EXPECT_EQ(r.layouts(), (QStringList{"Overzicht totaal telebankmutaties [Landscape]",
                                        "Overzicht gekoppelde/gevonden telebankmutaties [Landscape]",
                                        "Overzicht nog uit te zoeken telebankmutaties [Landscape]"}));
}

TEST_F(StatementReport, OneUnmatchedDebitLineInEachLayout)
{
    r.regels = {Regel(1, "nee", "1999", 1250, "D")};
    struct Geval { int layout; bool regel; const char* nr; const char* debet; const char* netto; };
    for (const Geval& g : {Geval{1, true, "1*", "12,50", "12,50"}, Geval{2, false, "", "0,00", "0,00"},
                           Geval{3, true, " 1", "12,50", "12,50"}}) {
        SCOPED_TRACE(g.layout);
        RecordingCanvas& c = druk(g.layout);
        const QStringList t = teksten(c);
        EXPECT_EQ(t.contains(QStringLiteral("1999")), g.regel);
        if (g.regel) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(g.nr)));
        }
        EXPECT_EQ(naTekst(c, QStringLiteral("Totaalbedrag debetmutaties : ")), QString::fromUtf8(g.debet));
        EXPECT_EQ(naTekst(c, QStringLiteral("Totaalbedrag creditmutaties : ")), QStringLiteral("0,00"));
        EXPECT_EQ(naTekst(c, QStringLiteral("Netto mutatie : ")), QString::fromUtf8(g.netto));
        EXPECT_TRUE(t.contains(QStringLiteral("debet")));
        EXPECT_EQ(r.somD, g.regel ? Currency::fromCents(1250) : Currency());
    }
}

// A line the matching found no relation for, and that the posting then marked as settling
// nothing (XXXXX) or the bank reissued changed: no line still to sort out.
TEST_F(StatementReport, APostedOrReissuedLineIsNotOneToSortOut)
{
    Afschriftregel niet = Regel(1, "nee", "1999", 1250, "D");
    niet.nietVerrekend = true;
    Afschriftregel anders = Regel(2, "nee", "1999", 700, "D");
    anders.gewijzigd = Gewijzigderegel{.bedrag = Currency::fromCents(600), .dagboekKode = 5, .boekstukNr = "000041"};
    r.regels = {niet, anders};
    for (const auto& [layout, getoond] : {std::pair{2, true}, {3, false}}) {
        SCOPED_TRACE(layout);
        const QStringList t = teksten(druk(layout));
        EXPECT_EQ(t.contains(QStringLiteral("XXXXX")), getoond);
        EXPECT_EQ(t.contains(QStringLiteral("gewijzigd")), getoond);
    }
}

TEST_F(StatementReport, ACreditSurplusPrintsPositiveWithCreditAndAnUnmatchedListPrintsEveryLine)
{
    r.regels = {Regel(1, "???", "???", 5000, "C", "???", "???"), Regel(2, "???", "???", 2000, "D", "???", "???")};
    r.gekoppeld = false;
    RecordingCanvas& c = druk(2);
    const QStringList t = teksten(c);
    EXPECT_TRUE(t.contains(QStringLiteral("Overzicht telebankmutaties - [ niet gekoppeld! ]")));
    EXPECT_EQ(t.count(QStringLiteral("???")), 2 * 4);
    EXPECT_EQ(naTekst(c, QStringLiteral("Netto mutatie : ")), QStringLiteral("30,00"));
    EXPECT_TRUE(t.contains(QStringLiteral("credit")));
    EXPECT_FALSE(t.contains(QStringLiteral("debet")));
    // Another layout number prints the page heading and zero totals only.
    RecordingCanvas& ander = druk(4);
    EXPECT_FALSE(teksten(ander).contains(QStringLiteral("Verslagsoort")));
    EXPECT_EQ(naTekst(ander, QStringLiteral("Netto mutatie : ")), QStringLiteral("0,00"));
}

TEST_F(StatementReport, ALongListRepeatsTheHeadingsAndMovesTheTotalsToANewPage)
{
    for (int i = 1; i <= 60; ++i)
        r.regels.push_back(Regel(i, i % 3 ? "ja" : "nee", "1300", 100 * i, i % 2 ? "C" : "D"));
    RecordingCanvas& c = druk(1);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("telebank_60_regels")));
    ASSERT_GE(c.pages(), 2);
    for (int blad = 1; blad <= c.pages(); ++blad) {
        int koppen = 0, verslagsoort = 0;
        for (const DrawnItem& i : c.texts(blad)) {
            koppen += i.text == u"Administratie";
            verslagsoort += i.text == u"Verslagsoort";
        }
        EXPECT_EQ(koppen, 1) << blad;
        EXPECT_EQ(verslagsoort, 1) << blad;
    }
    // The totals block starts a page of its own when fewer than eight line heights are left:
    // lines are added until the list fills a page exactly that far.
    for (int extra = 0; extra < 40; ++extra) {
        r.regels.push_back(Regel(61 + extra, "ja", "1300", 100, "C"));
        RecordingCanvas& d = druk(1);
        const DrawnItem* totaal = d.find(QStringLiteral("Totaalbedrag debetmutaties : "));
        ASSERT_TRUE(totaal);
        int blad = 0; // the page of the last line
        for (const DrawnItem& i : d.texts())
            if (i.text == QString::number(61 + extra))
                blad = i.page;
        ASSERT_GT(blad, 0);
        if (totaal->page > blad) {
            EXPECT_EQ(totaal->page, d.pages());
            return;
        }
    }
    ADD_FAILURE() << "the totals never moved to a page of their own";
}

// ---- the print button of the window

class StatementPrintButton : public TelebankTest {
protected:
    // The print service on a recording printer, its dialogs passed as a person who prints.
    printing::PrintService& opPrinter()
    {
        printing::PrintService& p = printing::printService(s);
        p.setCatalog(catalog);
        p.toonAfdrukbeheer = [](printing::frmPrintManager&) {};
        p.toonVoorbeeld = [](printing::frmPrintPreview&) { return true; };
        s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
        s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, EtiketSleutel);
        return p;
    }
    FakeCatalog catalog;
};

TEST_F(StatementPrintButton, OffersTheThreeLayoutsOrRefusesAnEmptyList)
{
    vul();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(giro({{"987654321", "50,00", "B"}, {"", "20,00", "A"}})));
    printing::PrintService& p = printing::printService(s);
    QStringList keuzes;
    QString context;
    p.toonAfdrukbeheer = [&](printing::frmPrintManager&) {
        for (int i = 1; i <= 11; ++i)
            keuzes << s.venster.PrintKeuzes[i];
        context = s.overdracht.DialoogContext;
    };
    const QString voor = dumpDatabase(s.database());
    klik(f->cmdPrint);
    EXPECT_EQ(context, QStringLiteral("telebankoverzicht"));
    EXPECT_EQ(keuzes, (QStringList{"Overzicht totaal telebankmutaties [Landscape]",
                                   "Overzicht gekoppelde/gevonden telebankmutaties [Landscape]",
                                   "Overzicht nog uit te zoeken telebankmutaties [Landscape]", "", "", "", "", "", "",
                                   "", ""}));
    ASSERT_TRUE(f->rapport());
    EXPECT_EQ(f->rapport()->regels.size(), 2u);
    EXPECT_EQ(f->rapport()->velden[5], QStringLiteral("000042"));
    EXPECT_EQ(f->rapport()->koppen.value(8), QStringLiteral("relatienr."));
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    // The list emptied by deleting its lines: nothing to print.
    f->lijst().verwijder(0);
    f->lijst().verwijder(0);
    keuzes.clear();
    t.ui.expectMessage(GeenAfdrukgegevensMelding);
    klik(f->cmdPrint);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
    EXPECT_TRUE(keuzes.isEmpty());
}

// An SKG statement shows no "???" in its columns before the matching; its print still says it
// was never matched, and after the matching that it was.
TEST_F(StatementPrintButton, AStatementNeverMatchedPrintsNotMatchedWhateverItsColumnsShow)
{
    vul(2);
    printing::PrintService& p = opPrinter();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(Bestand({SkgRegel(QStringLiteral("R1"), QStringLiteral("123456789"), QStringLiteral("05032012"),
                                     QStringLiteral("5000"), QStringLiteral("987654321 Factuur F1"))})));
    ASSERT_EQ(f->lijst().aantal(), 1);
    ASSERT_EQ(kolom(1), QStringList{QString()});
    auto kop = [&] {
        klik(f->cmdPrint);
        EXPECT_TRUE(f->rapport());
        if (!f->rapport())
            return QStringList();
        EXPECT_TRUE(printing::AfdrukkenOpPrinter(s, *f->rapport(), 1));
        QStringList l;
        if (auto* c = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get()))
            for (const DrawnItem& i : c->texts())
                if (i.text.startsWith(u"Overzicht telebankmutaties"))
                    l << i.text;
        return l;
    };
    EXPECT_EQ(kop(), QStringList{"Overzicht telebankmutaties - [ niet gekoppeld! ]"});
    klik(f->cmdKoppel);
    ASSERT_TRUE(f->gekoppeld());
    EXPECT_EQ(kop(), QStringList{"Overzicht telebankmutaties - [ gekoppeld! ]"});
}

// A counter account given as an IBAN is shown whole: the list's column widens to it and the
// print sets it smaller where it would run over the relation number beside it.
TEST_F(StatementPrintButton, AnIbanIsShownWholeInTheListAndOnThePrint)
{
    vul(3);
    printing::PrintService& p = opPrinter();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    const QString iban = QStringLiteral("NL91ABNA0417164300");
    CamtAfschrift a; // the journal stands at 500,00 debit
    a.begin = QStringLiteral("500.00");
    a.beginDc = a.eindDc = QStringLiteral("DBIT");
    a.eind = QStringLiteral("450.00");
    CamtPost post;
    post.bedrag = QStringLiteral("50.00");
    post.transacties = {{.bedrag = QStringLiteral("50.00"), .naam = QStringLiteral("J. Jansen"), .iban = iban,
                         .omschrijving = QStringLiteral("Factuur F1")}};
    a.posten = {post};
    t.ui.expectMessage(QStringLiteral("boekdatum buiten het boekjaar 2012")); // the file is of 2026
    leesIn(bestand(Camt053({a}), QStringLiteral("maart.xml")));
    ASSERT_EQ(kolom(Kol::Tegenrekening), QStringList{iban});
    EXPECT_GE(f->lvwTelebank->columnWidth(Kol::Tegenrekening), f->lvwTelebank->fontMetrics().horizontalAdvance(iban));

    klik(f->cmdPrint);
    ASSERT_TRUE(f->rapport());
    ASSERT_TRUE(printing::AfdrukkenOpPrinter(s, *f->rapport(), 1));
    auto* c = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(c);
    const std::vector<DrawnItem> teksten = c->texts();
    const DrawnItem* tegen = nullptr;
    const DrawnItem* relatie = nullptr;
    for (const DrawnItem& i : teksten) {
        if (i.text == iban)
            tegen = &i;
        else if (tegen && !relatie && i.y == tegen->y)
            relatie = &i;
    }
    ASSERT_TRUE(tegen && relatie);
    EXPECT_EQ(relatie->text, QStringLiteral("???"));
    EXPECT_LT(tegen->x + printing::textWidthTwips(tegen->font, iban), relatie->x);
}

} // namespace
} // namespace tv::test
