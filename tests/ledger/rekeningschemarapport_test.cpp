// The six chart-of-accounts layouts on the recording printer.
#include "../printing/PrintTestSupport.h"
#include "common/Ledenkoppeling.h"
#include "LedgerData.h"
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

#include "ledger/RekeningschemaRapport.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

using namespace tv::printing;
using namespace tv::ledger;

namespace tv::test {
namespace {

class Schema : public PrintTest {
protected:
    Schema() : report(s) { report.naRun = [this] { ++resets; }; }

    void hoofd(int nr, const QString& omschrijving) { Administratie(s).hoofdverdichting(nr, omschrijving); }
    void sub(int nr, const QString& omschrijving, int hoofdLink) { Administratie(s).subverdichting(nr, omschrijving, hoofdLink); }
    void rekening(const QString& nr, int subNr = 0, const QString& pkn = {}, int hoofdNr = 0)
    {
        const QString hoofdSub = QStringLiteral("%1%2%3").arg(hoofdNr, 3, 10, QLatin1Char('0')).arg(subNr, 3, 10, QLatin1Char('0')).arg(nr.rightJustified(8, u'0'));
        Administratie(s).rekening(nr, QStringLiteral("Omschr ") + nr, {.sub = subNr, .hoofdSub = hoofdSub, .pkn = pkn});
    }
    // Two main groupings with three sub groupings, five accounts and a subtotal line; the
    // PKN code changes before 0200 and 0400, the groupings before 0200 and 0400.
    void groeperingen()
    {
        hoofd(1, QStringLiteral("Activa"));
        hoofd(2, QStringLiteral("Passiva"));
        sub(10, QStringLiteral("Vast"), 1);
        sub(11, QStringLiteral("Vlottend"), 1);
        sub(20, QStringLiteral("Eigen"), 2);
        rekening(QStringLiteral("0100"), 10, QStringLiteral("10.00"), 1);
        rekening(QStringLiteral("01**"), 10, QStringLiteral("10.00"), 1);
        rekening(QStringLiteral("0200"), 11, QStringLiteral("20.00"), 1);
        rekening(QStringLiteral("0300"), 11, QStringLiteral("20.00"), 1);
        rekening(QStringLiteral("0400"), 20, QStringLiteral("30.00"), 2);
        rekening(QStringLiteral("0500"), 20, QStringLiteral("30.00"), 2);
    }
    RecordingCanvas& run(int layout)
    {
        p.SetupPrinterPage();
        p.Afdrukken(report, layout, 1, false);
        RecordingCanvas* uit = laatste();
        EXPECT_TRUE(uit);
        return *uit;
    }
    // The texts printed at x from the left print position, in drawing order.
    static QStringList kolom(const RecordingCanvas& c, int dx, int page = 0)
    {
        QStringList l;
        for (const DrawnItem& t : c.texts(page))
            if (int(t.x) == 250 + dx && t.text != QStringLiteral("Administratie") && t.text != QStringLiteral("Overzicht"))
                l << t.text;
        return l;
    }
    static double yVan(const RecordingCanvas& c, const QString& t)
    {
        const DrawnItem* i = c.find(t);
        return i ? i->y : -1;
    }

    RekeningschemaRapport report;
    int resets = 0;
};

TEST_F(Schema, DenominationDecidesBetweenFourAndSixLayouts)
{
    s.Denominatie = 1;
    EXPECT_EQ(report.layouts().size(), 4);
    s.Denominatie = 0;
    ASSERT_EQ(report.layouts().size(), 6);
    EXPECT_EQ(report.layouts()[0], QStringLiteral("Overzicht rekeningschema (Landscape)"));
    EXPECT_EQ(report.layouts()[5], QStringLiteral("Overzicht cross-reference PKNnr. <-> grbreknr."));
}

TEST_F(Schema, AnEmptyChartShowsNoDialogNoPageAndGoesBackToPortrait)
{
    int dialogen = 0;
    p.toonAfdrukbeheer = [&](frmPrintManager&) { ++dialogen; };
    s.PrintOrientatie = 2;
    ToonAfdrukbeheer(s, report);
    EXPECT_EQ(dialogen, 0);
    EXPECT_EQ(s.PrintOrientatie, 1);
    EXPECT_TRUE(catalog.geopend.empty());
    EXPECT_EQ(resets, 0);
}

TEST_F(Schema, SubtotalLinesOnlyPrintInTheirOwnLayout)
{
    rekening(QStringLiteral("1***"));
    rekening(QStringLiteral("19**"));
    rekening(QStringLiteral("2***"));
    for (int layout : {1, 2, 4, 5, 6}) {
        RecordingCanvas& c = run(layout);
        EXPECT_EQ(c.pages(), 1) << layout;
        EXPECT_FALSE(c.find(QStringLiteral("1***"))) << layout;
        EXPECT_TRUE(c.find(QStringLiteral("Rekeningschema"))) << layout;
    }
    RecordingCanvas& c = run(3);
    EXPECT_EQ(kolom(c, 0), (QStringList{QStringLiteral("Reknr."), QStringLiteral("1***"), QStringLiteral("19**"),
                                        QStringLiteral("2***")}));
    // A blank line only where the first character changes.
    const double regel = yVan(c, QStringLiteral("19**")) - yVan(c, QStringLiteral("1***"));
    const double wissel = yVan(c, QStringLiteral("2***")) - yVan(c, QStringLiteral("19**"));
    EXPECT_NEAR(wissel - regel, 1.1 * p.TekstHoogte, 1.0);
    EXPECT_EQ(resets, 6);
    // ... and before the first one: it stands one blank line lower under the headings than
    // the first line of a layout without that blank line.
    const double eerste = yVan(c, QStringLiteral("1***")) - yVan(c, QStringLiteral("Reknr."));
    rekening(QStringLiteral("0500"));
    RecordingCanvas& compact = run(2);
    const double zonder = yVan(compact, QStringLiteral("0500")) - yVan(compact, QStringLiteral("Reknr."));
    EXPECT_NEAR(eerste - zonder, 1.1 * p.TekstHoogte, 1.0);
}

TEST_F(Schema, EverySecondAccountLineIsShadedOnTheAccountLineItself)
{
    s.PrintArcering = true;
    groeperingen();
    const struct {
        int layout;
        int dx;        // where the band and the account number start
        int nummerDx;  // the account number's column
    } gevallen[] = {{1, 0, 0}, {2, 0, 0}, {4, 2000, 2000}, {5, 0, 0}, {6, 0, 1000}};
    for (const auto& g : gevallen) {
        RecordingCanvas& c = run(g.layout);
        const QStringList nummers = kolom(c, g.nummerDx).mid(1);
        ASSERT_EQ(nummers, (QStringList{QStringLiteral("0100"), QStringLiteral("0200"), QStringLiteral("0300"),
                                        QStringLiteral("0400"), QStringLiteral("0500")}))
            << g.layout;
        // The subtotal line between 0100 and 0200 does not count: 0200 and 0400 are shaded.
        const auto boxen = c.of(DrawnItem::Box);
        ASSERT_EQ(boxen.size(), 2u) << g.layout;
        for (int i = 0; i < 2; ++i) {
            const DrawnItem* regel = c.find(nummers[1 + 2 * i]);
            EXPECT_NEAR(boxen[size_t(i)].y, regel->y, 1.0) << g.layout;
            EXPECT_NEAR(boxen[size_t(i)].y2 - boxen[size_t(i)].y, c.TextHeight(), 1.0) << g.layout;
            EXPECT_EQ(boxen[size_t(i)].x, 250 + g.dx) << g.layout;
        }
    }
    // Layout 6: 0200 follows a blank line (new PKN code) and the band lies below it.
    RecordingCanvas& zes = run(6);
    const double stap = yVan(zes, QStringLiteral("0500")) - yVan(zes, QStringLiteral("0400"));
    EXPECT_NEAR(yVan(zes, QStringLiteral("0200")) - yVan(zes, QStringLiteral("0100")), 2 * stap, 1.0);
    EXPECT_NEAR(zes.of(DrawnItem::Box)[0].y, yVan(zes, QStringLiteral("0200")), 1.0);
    // Layout 4: 0200 comes under a new sub header; the band is not on the header.
    RecordingCanvas& vier = run(4);
    EXPECT_GT(vier.of(DrawnItem::Box)[0].y, yVan(vier, QStringLiteral("011 - Vlottend")) + vier.TextHeight());
    EXPECT_TRUE(run(3).of(DrawnItem::Box).empty());
}

TEST_F(Schema, PreviewThenPrintDrawsTheReportAgainFromTheStart)
{
    s.PrintArcering = true;
    groeperingen();
    VulPrintKeuzes(s, report);
    const struct {
        int layout;
        int nummerDx;
    } gevallen[] = {{4, 2000}, {6, 1000}};
    for (const auto& g : gevallen) {
        const int resetsVooraf = resets;
        frmPrintManager d(s, report);
        d.show();
        d.lstAfdrukken()->setCurrentRow(g.layout - 1);
        int voorbeelden = 0;
        p.toonVoorbeeld = [&](frmPrintPreview& w) {
            ++voorbeelden;
            w.toolbarButton(1)->trigger(); // print from the preview
            return w.PrintStatus();
        };
        QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
        EXPECT_EQ(voorbeelden, 1);
        EXPECT_EQ(resets - resetsVooraf, 2) << "drawn in the preview and again on the printer";
        RecordingCanvas* gedrukt = laatste();
        ASSERT_TRUE(gedrukt);
        const std::deque<DrawnItem> items = gedrukt->items();
        // The printer's copy starts from the first account with a fresh line counter: the
        // second and fourth account lines are shaded (five accounts, so a counter carried
        // over from the preview would shade the first, third and fifth).
        const QStringList nummers = kolom(*gedrukt, g.nummerDx).mid(1);
        ASSERT_EQ(nummers.size(), 5) << g.layout;
        const auto boxen = gedrukt->of(DrawnItem::Box);
        ASSERT_EQ(boxen.size(), 2u) << g.layout;
        EXPECT_NEAR(boxen[0].y, yVan(*gedrukt, nummers[1]), 1.0) << g.layout;
        EXPECT_NEAR(boxen[1].y, yVan(*gedrukt, nummers[3]), 1.0) << g.layout;
        // ... and is the report as a single print draws it, headers included.
        RecordingCanvas& los = run(g.layout);
        ASSERT_EQ(los.items().size(), items.size()) << g.layout;
        for (size_t i = 0; i < items.size(); ++i) {
            const DrawnItem& a = items[i];
            const DrawnItem& b = los.items()[i];
            EXPECT_TRUE(a.kind == b.kind && a.page == b.page && a.x == b.x && a.y == b.y && a.text == b.text)
                << g.layout << ": item " << i << " " << a.text.toStdString();
        }
    }
}

TEST_F(Schema, LayoutOneFlagsAndGroupings)
{
    s.BTWOptie = false;
    hoofd(1, QStringLiteral("Een bijzonder lange omschrijving van een hoofdverdichting"));
    sub(10, QStringLiteral("Vaste activa"), 1);
    rekening(QStringLiteral("0100"), 10);
    rekening(QStringLiteral("0200"), 99); // no such sub grouping
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET SubAdmin = 1, SubadminPlus = 1, BTWRekening = 1,"
                                        " BoekingsTeken = 'X', DCpresentatie = 'S', Kostenplaats = 1 WHERE GrootboekReknr = '0100'"));
    RecordingCanvas& c = run(1);
    const QStringList hoofdKolom = kolom(c, 4850);
    ASSERT_EQ(hoofdKolom.size(), 1);
    EXPECT_TRUE(hoofdKolom[0].endsWith(QStringLiteral("...")));
    EXPECT_LT(textWidthTwips(getekend(c, hoofdKolom[0]).font, hoofdKolom[0]), 3000);
    EXPECT_EQ(kolom(c, 7900), QStringList{QStringLiteral("Vaste activa")});
    EXPECT_EQ(kolom(c, 4950), (QStringList{QStringLiteral("Hoofdverdichting"),
                                           QStringLiteral("Geen hoofd- en subverdichting aanwezig!")}));
    EXPECT_EQ(kolom(c, 10500).mid(1), QStringList{QStringLiteral("D/Cred.")});
    EXPECT_EQ(kolom(c, 11450).mid(1), (QStringList{QStringLiteral("n.v.t."), QStringLiteral("n.v.t.")}));
    EXPECT_EQ(kolom(c, 12200).at(1), QStringLiteral("n/a"));
    EXPECT_EQ(kolom(c, 12950).at(1), QStringLiteral("Ja"));
    EXPECT_EQ(kolom(c, 14600).at(1), QStringLiteral("Standaard"));

    RecordingCanvas& compact = run(2);
    EXPECT_EQ(kolom(compact, 4850).mid(1),
              QStringList{QStringLiteral("001 - Een bijzonder lange omschrijving van een hoofdverdichting")});
    EXPECT_EQ(kolom(compact, 7900).mid(1), QStringList{QStringLiteral("010 - Vaste activa")});
}

TEST_F(Schema, LayoutFourHeadersAndBlankLines)
{
    hoofd(1, QStringLiteral("Activa"));
    hoofd(2, QStringLiteral("Passiva"));
    sub(10, QStringLiteral("Vast"), 1);
    sub(11, QStringLiteral("Vlottend"), 1);
    sub(20, QStringLiteral("Eigen"), 2);
    rekening(QStringLiteral("0100"), 10, {}, 1);
    rekening(QStringLiteral("0110"), 10, {}, 1);
    rekening(QStringLiteral("0200"), 11, {}, 1);
    rekening(QStringLiteral("0300"), 20, {}, 2);
    rekening(QStringLiteral("0400"), 77, {}, 9); // names no grouping: no header
    RecordingCanvas& c = run(4);
    EXPECT_EQ(kolom(c, 250).mid(1), (QStringList{QStringLiteral("001 - Activa"), QStringLiteral("002 - Passiva")}));
    EXPECT_EQ(kolom(c, 750).mid(1), (QStringList{QStringLiteral("010 - Vast"), QStringLiteral("011 - Vlottend"),
                                                 QStringLiteral("020 - Eigen")}));
    EXPECT_EQ(kolom(c, 2000).mid(1), (QStringList{QStringLiteral("0100"), QStringLiteral("0110"), QStringLiteral("0200"),
                                                  QStringLiteral("0300"), QStringLiteral("0400")}));
    const double h = p.TekstHoogte;
    const double regel = yVan(c, QStringLiteral("0110")) - yVan(c, QStringLiteral("0100"));
    // First main header: no blank line above its sub header's line step, one below.
    EXPECT_NEAR(yVan(c, QStringLiteral("010 - Vast")) - yVan(c, QStringLiteral("001 - Activa")), regel + 1.1 * h, 1.0);
    // A new sub grouping: blank line, header, blank line.
    EXPECT_NEAR(yVan(c, QStringLiteral("011 - Vlottend")) - yVan(c, QStringLiteral("0110")), regel + 1.1 * h, 1.0);
    EXPECT_NEAR(yVan(c, QStringLiteral("0200")) - yVan(c, QStringLiteral("011 - Vlottend")), regel + 1.1 * h, 1.0);
    // A new main grouping: blank line and header, then the sub grouping's blank line, header, blank line.
    EXPECT_NEAR(yVan(c, QStringLiteral("002 - Passiva")) - yVan(c, QStringLiteral("0200")), regel + 1.1 * h, 1.0);
    EXPECT_NEAR(yVan(c, QStringLiteral("020 - Eigen")) - yVan(c, QStringLiteral("002 - Passiva")), regel + 1.1 * h, 1.0);
    EXPECT_NEAR(yVan(c, QStringLiteral("0400")) - yVan(c, QStringLiteral("0300")), regel, 1.0);
}

TEST_F(Schema, CrossReferencesOrderAndBlankLines)
{
    hoofd(1, QStringLiteral("Activa"));
    sub(10, QStringLiteral("Vast"), 1);
    sub(11, QStringLiteral("Zonder hoofd"), 5);
    rekening(QStringLiteral("0100"), 10, QStringLiteral("30.00"));
    rekening(QStringLiteral("0200"), 11, QStringLiteral("10.00"));
    rekening(QStringLiteral("0300"), 99, QStringLiteral("10.00"));
    RecordingCanvas& vijf = run(5);
    EXPECT_EQ(kolom(vijf, 0).mid(1), (QStringList{QStringLiteral("0200"), QStringLiteral("0300"), QStringLiteral("0100")}));
    // 0200's sub grouping has no main grouping: nothing in the column.
    EXPECT_EQ(kolom(vijf, 7500).mid(1), (QStringList{QStringLiteral("Geen hoofdverdichting aanwezig!"), QStringLiteral("Activa")}));
    EXPECT_LT(yVan(vijf, QStringLiteral("Geen hoofdverdichting aanwezig!")), yVan(vijf, QStringLiteral("Activa")));
    RecordingCanvas& zes = run(6);
    EXPECT_EQ(kolom(zes, 1000).mid(1), (QStringList{QStringLiteral("0100"), QStringLiteral("0200"), QStringLiteral("0300")}));
    const double regel = yVan(zes, QStringLiteral("0300")) - yVan(zes, QStringLiteral("0200"));
    EXPECT_NEAR(yVan(zes, QStringLiteral("0200")) - yVan(zes, QStringLiteral("0100")), 2 * regel, 1.0);
}

TEST_F(Schema, NoReportEndsWithAPageOfHeadingsAlone)
{
    catalog.a4.hoogte = 4000;
    db::Transaction t(s.database());
    for (int n = 1; n <= 30; ++n) {
        rekening(QStringLiteral("%1").arg(1000 + n));
        for (int layout : {1, 2}) {
            RecordingCanvas& c = run(layout);
            bool regel = false;
            for (const DrawnItem& i : c.texts(c.pages()))
                regel |= i.text.startsWith(QStringLiteral("Omschr "));
            ASSERT_TRUE(regel) << n << " accounts, layout " << layout << ", page " << c.pages();
        }
    }
    EXPECT_GT(run(2).pages(), 2);
}

TEST_F(Schema, TheScreenIsResetAfterAFailedRunToo)
{
    rekening(QStringLiteral("0100"));
    s.database().execute(QStringLiteral("DROP TABLE Subverdichting"));
    p.SetupPrinterPage();
    EXPECT_THROW(p.Afdrukken(report, 1, 1, false), db::DbError);
    EXPECT_EQ(resets, 1);
}

// Every layout against its golden pages: page heading, title block, every column with its
// texts, shading, blank lines and bold headers. The chart holds an account of each kind of
// flag, one whose sub grouping is missing, one whose main grouping is missing and a main
// grouping too wide for layout 1's column.
TEST_F(Schema, EveryLayoutMatchesItsGoldenPages)
{
    s.Denominatie = 0;
    s.PrintArcering = true;
    s.BTWOptie = true;
    s.koppeling.TiskelKoppeling = true;
    groeperingen();
    hoofd(3, QString(30, u'W')); // wider than the 3000 twips of layout 1
    sub(30, QStringLiteral("Voorzieningen"), 3);
    sub(40, QStringLiteral("Zonder hoofdverdichting"), 9);
    rekening(QStringLiteral("0600"), 30, QStringLiteral("40.00"), 3);
    rekening(QStringLiteral("0700"), 40, QStringLiteral("40.00"), 9);
    rekening(QStringLiteral("0800"), 99, QStringLiteral("50.00"), 0);
    rekening(QStringLiteral("0***")); // a subtotal line under the same first character as 01**
    rekening(QStringLiteral("8***"));
    auto zet = [&](const char* nr, const char* velden) {
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET %1 WHERE GrootboekReknr = ?").arg(QLatin1String(velden)),
                             {db::Value(QString::fromLatin1(nr))});
    };
    zet("0100", "SubAdmin = 1, SubadminPlus = 1, BTWRekening = 1, BoekingsTeken = 'D', Kostenplaats = 1, DCpresentatie = 'D'");
    zet("0200", "SubadminPlus = 1, BoekingsTeken = 'C', LiquiditeitsRekening = 1, DCpresentatie = 'C'");
    zet("0300", "SubAdminLeden = 1, BoekingsTeken = 'X', MutatieVerdichting = 1, DCpresentatie = 'S'");
    zet("0400", "SoortRek = 1");
    zet("0500", "SoortRek = 1, pknnr = '05.00'");
    const char* namen[] = {"rekeningschema_1_landscape", "rekeningschema_2_compact",   "rekeningschema_3_subtotalen",
                           "rekeningschema_4_verdichtingen", "rekeningschema_5_grbnr_pkn", "rekeningschema_6_pkn_grbnr"};
    for (int layout = 1; layout <= 6; ++layout) {
        s.PrintOrientatie = layout == 1 ? 2 : 1; // as the print dialog sets it for "(Landscape)"
        EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(run(layout)), QString::fromLatin1(namen[layout - 1])));
    }
}

} // namespace
} // namespace tv::test
