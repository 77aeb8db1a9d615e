// The Interpay report on the recording printer: the heading block, the fourteen columns, the
// marked unmatched lines and the totals as golden pages; the title before and after matching;
// a long list repeating its heading and a totals block moved to a page of its own; and the
// print button of the screen with its layout and its refusal.
#include "printing/PrintTestSupport.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"

#include "banking/InterpayFixture.h"
#include "banking/Interpayrapport.h"
#include "banking/Telebanking.h"
#include "printing/frmPrintManager.h"
#include "support/DatabaseDump.h"
#include "support/PaginaDump.h"

namespace tv::test {

using namespace tv::banking;

namespace {

// A line of the list: number, match state, account, amount in cents, relation and invoice.
Gmuregel Regel(int nr, const char* koppeling, const char* grbrek, qint64 centen, const char* relnr = "???",
               const char* factuur = "???", const char* naam = "Betaler")
{
    // The amount goes in twice from the same cents: as a Currency in bedrag and as text in the
    // Bedrag column, so the two cannot disagree.
    Gmuregel r;
    r[GmuKol::Nr] = QString::number(nr);
    r[GmuKol::Koppeling] = QString::fromUtf8(koppeling);
    r[GmuKol::Grbrek] = QString::fromUtf8(grbrek);
    r.bedrag = Currency::fromCents(centen);
    // The cents are padded to two digits, so 1250 gives "12,50" and 705 gives "7,05". Pass no
    // negative amount: the remainder would carry a minus sign of its own.
    r[GmuKol::Bedrag] = QStringLiteral("%1,%2").arg(centen / 100).arg(centen % 100, 2, 10, QChar(u'0'));
    r[GmuKol::DC] = QStringLiteral("C");
    r[GmuKol::ValDatum] = QStringLiteral("4 jan 2012");
    r[GmuKol::BoekDatum] = QStringLiteral("4 jan 2012");
    r[GmuKol::Tegenrekening] = QStringLiteral("0123456789");
    r[GmuKol::Relatienr] = QString::fromUtf8(relnr);
    r[GmuKol::Factuurnr] = QString::fromUtf8(factuur);
    r[GmuKol::Kenmerk] = QStringLiteral("0000000000012345");
    r[GmuKol::Naam] = QString::fromUtf8(naam);
    r[GmuKol::Adres] = QStringLiteral("Kerkstraat 1");
    r[GmuKol::Woonplaats] = QStringLiteral("Dorp");
    return r;
}

// The report r stays alive for the whole test, so a test can change its lines and print it again
// through druk().
class InterpayReport : public PrintTest {
protected:
    InterpayReport()
    {
        // The clock is fixed so that a date or time taken from it cannot make the golden pages
        // differ from run to run.
        adm.klok.zet(QDateTime(QDate(2012, 1, 5), QTime(10, 0)));
        // The headings are added in the order of GmuKolommen(), one for each column.
        for (const common::LijstKolom& k : GmuKolommen())
            r.koppen << k.kop;
        r.velden = {QString(), QStringLiteral("n/a"), QStringLiteral("Interpay ontvangsten"), QStringLiteral("3"),
                    QStringLiteral("5 jan 2012"), QStringLiteral("000042")};
    }
    RecordingCanvas& druk()
    {
        // These are EXPECTs because an ASSERT needs a function that returns void. Each call prints
        // the whole report again and hands back the latest run.
        EXPECT_TRUE(printing::AfdrukkenOpPrinter(s, r, 1));
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    static QStringList teksten(const RecordingCanvas& c)
    {
        // The texts keep the order in which they were drawn, which is why last() in the tests is
        // the last text the report drew.
        QStringList l;
        for (const DrawnItem& i : c.texts())
            l << i.text;
        return l;
    }
    static QString naTekst(const RecordingCanvas& c, const QString& na)
    {
        const auto t = c.texts();
        // Writing i + 1 < size, and not size - 1, keeps the unsigned count from wrapping on an
        // empty page and leaves out a last text that has no follower. The first match wins.
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i].text == na)
                return t[i + 1].text;
        // No amount looks like this text, so a missing label shows up as a failed comparison.
        return QStringLiteral("<niet gevonden>");
    }

    InterpayRapport r;
};

TEST_F(InterpayReport, AMatchedListPrintsItsColumnsMarksAndTotalsAsTheGoldenPage)
{
    for (int i = 1; i <= 6; ++i)
        r.regels.push_back(Regel(i, "ja", "1300", 1000 * i, "00000123", "F-7"));
    r.regels.push_back(Regel(7, "nee", "1999", 2500));
    r.regels.push_back(Regel(8, "aangepast!", "1300", 1250, "00000200", "A-7", "Pietersen"));
    r.regels.push_back(Regel(9, "???", "???", 700));
    s.PrintArcering = true;
    RecordingCanvas& c = druk();
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("interpay_gekoppeld")));
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 2);
    const QStringList t = teksten(c);
    EXPECT_TRUE(t.contains(QStringLiteral("Overzicht Interpaymutaties - [ gekoppeld! ]")));
    // The unmatched line's number in bold, the others not.
    const DrawnItem* zeven = c.find(QStringLiteral("7*"));
    ASSERT_TRUE(zeven);
    EXPECT_TRUE(zeven->font.vet);
    const DrawnItem* acht = c.find(QStringLiteral("8"));
    ASSERT_TRUE(acht);
    EXPECT_FALSE(acht->font.vet);
    EXPECT_EQ(naTekst(c, QStringLiteral("Totaalbedrag debetmutaties : ")), QStringLiteral("0,00"));
    EXPECT_EQ(naTekst(c, QStringLiteral("Totaalbedrag creditmutaties : ")), QStringLiteral("254,50"));
    EXPECT_EQ(naTekst(c, QStringLiteral("Netto mutatie : ")), QStringLiteral("254,50"));
    EXPECT_EQ(t.last(), QStringLiteral("credit"));
    EXPECT_EQ(r.somC, Currency::fromCents(25450));
    EXPECT_EQ(r.layouts(), (QStringList{"Overzicht interpay mutaties (Landscape)"}));
}

TEST_F(InterpayReport, TheTitleFollowsTheFirstLineAndAZeroNetIsDebit)
{
    // The first line is undecided and the second matched, so a title that looked for any matched
    // line would fail here.
    r.regels = {Regel(1, "???", "???", 500), Regel(2, "ja", "1300", 500)};
    EXPECT_TRUE(teksten(druk()).contains(QStringLiteral("Overzicht Interpaymutaties - [ niet gekoppeld! ]")));
    r.regels = {Regel(1, "ja", "1300", 500)};
    // The small letter must count as debit too: 5,00 debit against 5,00 credit nets to 0,00, where
    // two credits would give 10,00.
    r.regels[0][GmuKol::DC] = QStringLiteral("d");
    r.regels.push_back(Regel(2, "nee", "1999", 500));
    // This is the second print of the same report. The first one had 10,00 in credit, so the zero
    // net also shows that the totals start afresh with each print.
    RecordingCanvas& c = druk();
    EXPECT_TRUE(teksten(c).contains(QStringLiteral("Overzicht Interpaymutaties - [ gekoppeld! ]")));
    EXPECT_EQ(naTekst(c, QStringLiteral("Netto mutatie : ")), QStringLiteral("0,00"));
    EXPECT_EQ(teksten(c).last(), QStringLiteral("debet"));
}

TEST_F(InterpayReport, ALongListRepeatsTheHeadingAndMovesTheTotalsToANewPage)
{
    // Every seventh line is unmatched, six of the 45, so the marked lines are spread over the
    // list.
    for (int i = 1; i <= 45; ++i)
        r.regels.push_back(Regel(i, i % 7 ? "ja" : "nee", i % 7 ? "1300" : "1999", 100 * i));
    RecordingCanvas& c = druk();
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("interpay_twee_bladen")));
    ASSERT_GE(c.pages(), 2);
    for (int blad = 1; blad <= c.pages(); ++blad) {
        int dagboek = 0, koppen = 0;
        for (const DrawnItem& i : c.texts(blad)) {
            // The comparison adds one for each hit, so both a missing and a doubled heading on a
            // page fail the check for exactly one.
            dagboek += i.text == u"Dagboek";
            koppen += i.text == u"bet.kenmerk";
        }
        EXPECT_EQ(dagboek, 1) << blad;
        EXPECT_EQ(koppen, 1) << blad;
    }
    // Lines are added until the totals block no longer fits under the last line.
    for (int extra = 0; extra < 80; ++extra) {
        // The numbering goes on from 46 and the lines are matched, so the number is printed
        // without an asterisk and can be found by its plain text.
        r.regels.push_back(Regel(46 + extra, "ja", "1300", 100));
        RecordingCanvas& d = druk();
        const DrawnItem* totaal = d.find(QStringLiteral("Totaalbedrag debetmutaties : "));
        const DrawnItem* laatsteRegel = d.find(QString::number(46 + extra));
        ASSERT_TRUE(totaal && laatsteRegel);
        // Once the totals stand on a later page than the last line, that page must be the last and
        // carry the heading once. The test has then seen its case and stops.
        if (totaal->page > laatsteRegel->page) {
            EXPECT_EQ(totaal->page, d.pages());
            int dagboek = 0;
            for (const DrawnItem& i : d.texts(totaal->page))
                dagboek += i.text == u"Dagboek";
            EXPECT_EQ(dagboek, 1);
            return;
        }
        const DrawnItem* netto = d.find(QStringLiteral("Netto mutatie : "));
        ASSERT_TRUE(netto);
        // While the totals still share the page with the last line, the bottom of the net line
        // must stay within the page height.
        EXPECT_LE(netto->y + d.TextHeight(), d.ScaleHeight()) << extra;
    }
    ADD_FAILURE() << "the totals never moved to a page of their own";
}

// ---- the print button of the screen

class InterpayPrintButton : public InterpayTest {};

TEST_F(InterpayPrintButton, OffersTheOneLayoutOrRefusesAnEmptyList)
{
    vulInterpay();
    openInterpay();
    t.ui.expectMessage(GeenAfdrukgegevensMelding);
    // The button is enabled by hand so that the click gets through with an empty list and the
    // refusal itself is tested.
    g->cmdPrint->setEnabled(true);
    klik(g->cmdPrint);
    ASSERT_TRUE(t.ui.allShown());
    // The mask leaves out the other message box flags. vbExclamation is 48, which is both bits of
    // 0x30.
    EXPECT_EQ(t.ui.lastShown().flags & 0x30, ui::vbExclamation);

    leesGmu(GmuBestand({{10000, "0123456789", "0000000000012345"}, {500, "0123456789", ""}}));
    printing::PrintService& p = printing::printService(s);
    QStringList keuzes;
    QString context;
    // This callback takes the place of the print manager and copies the choices and the context at
    // the moment the dialog would open.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager&) {
        for (int i = 1; i <= 11; ++i)
            keuzes << s.venster.PrintKeuzes[i];
        context = s.overdracht.DialoogContext;
    };
    // The dump is taken after the file has been read, so the comparison at the end covers the
    // print click alone.
    const QString voor = dumpDatabase(s.database());
    klik(g->cmdPrint);
    EXPECT_EQ(context, QStringLiteral("interpayoverzicht"));
    EXPECT_EQ(keuzes, (QStringList{"Overzicht interpay mutaties (Landscape)", "", "", "", "", "", "", "", "", "", ""}));
    ASSERT_TRUE(g->rapport());
    EXPECT_EQ(g->rapport()->regels.size(), 2u);
    EXPECT_EQ(g->rapport()->velden[2], QStringLiteral("Interpay ontvangsten"));
    EXPECT_EQ(g->rapport()->koppen.value(GmuKol::Kenmerk), QStringLiteral("bet.kenmerk"));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

} // namespace

} // namespace tv::test
