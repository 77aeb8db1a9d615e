// The mutation report's print and its printed marks: the document and grand totals with
// their warnings, the two layouts, the heads on every page and no row split, the golden
// pages; the marks set only after a paper (PDF) print that ended, never by a preview, a
// failed print or a failed commit.
#include "reports/JournaalFixture.h"

#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "reports/JournaalpostenPrintenRapport.h"
#include "reports/frmJournaalpostenPrinten.h"
#include "support/DatabaseDump.h"
#include "support/PaginaDump.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace tv::test {
namespace {

using namespace reports;
using printing::DrawnItem;

// The helpers follow the route of a user: gedraaid runs the list, druk prints it straight through
// the print manager, viaDialoog prints it by way of the dialogs, and afgedrukt reads from the
// database what the print has marked.
class MutationReport : public JournaalTest {
protected:
    // With alle false the first integral option stays as the form sets it, and the run lists only
    // mutations not yet printed. The caller owns the form and must keep it alive while printing,
    // since druk and viaDialoog take the report from it.
    std::unique_ptr<frmJournaalpostenPrinten> gedraaid(bool alle = true)
    {
        auto f = std::make_unique<frmJournaalpostenPrinten>(s);
        if (alle)
            f->buttonIntegraal(0)->setChecked(true);
        f->cmdExecute()->click();
        return f;
    }
    // Layout 1 is printed with orientation 2, any other layout with orientation 1. The orientation
    // has to be set before SetupPrinterPage, and the page set up before Afdrukken. Such a print
    // counts as a real one, so it also sets the printed marks. The completion check is an EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value.
    RecordingCanvas& druk(frmJournaalpostenPrinten& f, int layout)
    {
        s.PrintOrientatie = layout == 1 ? 2 : 1;
        p.SetupPrinterPage();
        p.Afdrukken(f.rapport(), layout, 1, false);
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
    // Without deel the whole text must match. So the bare grand total text finds nothing when a
    // warning is appended to it, while deel finds it with or without one.
    std::vector<DrawnItem> metTekst(const RecordingCanvas& c, const QString& t, bool deel = false)
    {
        std::vector<DrawnItem> out;
        for (const DrawnItem& i : c.texts())
            if (deel ? i.text.contains(t) : i.text == t)
                out.push_back(i);
        return out;
    }
    // The -1 for a query without a row keeps a failed read apart from a count of zero marks.
    std::int64_t afgedrukt()
    {
        auto q = s.database().query(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE RecordPrinted = 1"));
        return q.next() ? q.integer(0) : -1;
    }
    // Prints the list through the print dialog's PDF entry (or its preview, then perhaps its
    // print command), the first layout chosen.
    void viaDialoog(frmJournaalpostenPrinten& f, const QString& pdf, bool voorbeeld, bool vanuitVoorbeeld = false)
    {
        p.setCatalog(qt);
        // Both hooks hold the arguments by reference and therefore serve only the click at the end
        // of this call; each call installs them again.
        p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
            // The callback in place is copied before it is replaced. The wrapper notes each value
            // and passes it on, so that the progress still reaches its own receiver.
            auto dialoog = p.voortgang;
            p.voortgang = [this, dialoog](int v) {
                voortgang.push_back(v);
                dialoog(v);
            };
            d.show();
            d.lstAfdrukken()->setCurrentRow(0);
            d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
            // The target file has to be known before the click, because that click starts the
            // print.
            qt.pdfBestand = pdf;
            QTest::mouseClick(voorbeeld ? d.cmdPrintVoorbeeld() : d.cmdPrint(), Qt::LeftButton);
        };
        // The answer stands for the user's choice in the preview: true prints from there, false
        // only closes it.
        p.toonVoorbeeld = [&](printing::frmPrintPreview&) { return vanuitVoorbeeld; };
        QTest::mouseClick(f.cmdPrinten(), Qt::LeftButton);
    }
    printing::QtPrinterCatalog qt;
    // Values are appended and never cleared, so a second print in one test adds to those of the
    // first.
    std::vector<int> voortgang;
};

TEST_F(MutationReport, EachDocumentGetsItsTotalWithAWarningWhenItDoesNotBalance)
{
    journaal();
    auto f = gedraaid();
    RecordingCanvas& c = druk(*f, 2);
    ASSERT_EQ(metTekst(c, QStringLiteral("Totaaltelling journaalpost"), true).size(), 4u);
    const DrawnItem ok = metTekst(c, QStringLiteral("Totaaltelling journaalpost :  0001")).at(0);
    EXPECT_TRUE(ok.font.vet);
    EXPECT_EQ(ok.x, 250);
    EXPECT_EQ(metTekst(c, QStringLiteral("Totaaltelling journaalpost :  0012   - LET OP: niet in evenwicht!")).size(), 1u);
    // The grand total has its own warning: 225,00 against 224,99.
    EXPECT_EQ(metTekst(c, QStringLiteral("Totaalgeneraal journaalposten    - LET OP: niet in evenwicht!")).size(), 1u);
    // The totals end in bold where the heads in normal weight end.
    const double debetEinde = 250 + 8000 + printing::textWidthTwips(FontSpec{}, QStringLiteral("Debetbedrag"));
    // The amount can occur on several rows; the comparison of y keeps only the one on the total
    // line of document 0012.
    for (const DrawnItem& i : metTekst(c, QStringLiteral("100,00")))
        if (i.y == metTekst(c, QStringLiteral("Totaaltelling journaalpost :  0012"), true).at(0).y) {
            EXPECT_TRUE(i.font.vet);
            // Bold digits are wider or narrower than normal ones, so the end is worked out from
            // the item's own font. A start computed with the normal weight would miss the column's
            // end.
            EXPECT_NEAR(i.x + printing::textWidthTwips(i.font, i.text), debetEinde, 1);
        }
}

TEST_F(MutationReport, TwoDocumentsThatOffsetEachOtherLeaveTheGrandTotalWithoutAWarning)
{
    dagboek(5, QStringLiteral("Kas"));
    // Document 0001 is 0,01 over on the debit side (100,00 against 99,99) and 0012 is 0,01 over on
    // the credit side. Together both sides come to 199,99.
    post({"1100", 1, 5, -1, "0001", "20120110", "Een", 10000, "D"});
    post({"8000", 1, 5, -1, "0001", "20120110", "Een", 9999, "C"});
    // "12" and "0012" next to each other are one document on paper.
    post({"1100", 1, 5, -1, "0012", "20120111", "Twee", 9999, "D"});
    post({"8000", 1, 5, -1, "12", "20120111", "Twee", 10000, "C"});
    auto f = gedraaid();
    RecordingCanvas& c = druk(*f, 2);
    EXPECT_EQ(metTekst(c, QStringLiteral("Totaaltelling journaalpost"), true).size(), 2u);
    // Two warnings for two documents leave none for the grand total, which the exact match below
    // confirms.
    EXPECT_EQ(metTekst(c, QStringLiteral("LET OP"), true).size(), 2u);
    EXPECT_EQ(metTekst(c, QStringLiteral("Totaalgeneraal journaalposten")).size(), 1u);
}

TEST_F(MutationReport, TheCompactLayoutLeavesOutTheRelationAndInvoiceColumns)
{
    journaal();
    auto f = gedraaid();
    {
        RecordingCanvas& c = druk(*f, 1);
        EXPECT_EQ(metTekst(c, QStringLiteral("Relnr")).size(), 1u);
        EXPECT_EQ(metTekst(c, QStringLiteral("Faktnr")).size(), 1u);
        const DrawnItem naam = metTekst(c, QStringLiteral("Drukkerij De Vries")).at(0);
        EXPECT_EQ(naam.y, metTekst(c, QStringLiteral("1001")).at(0).y);
        // The name starts one character past a relation number of PositiesRelnr positions,
        // measured as that many X's plus one.
        EXPECT_NEAR(naam.x, 250 + 10800 + printing::textWidthTwips(FontSpec{}, QString(s.PositiesRelnr + 1, u'X')), 1);
        // The journal is cut to fifteen characters of its description.
        EXPECT_FALSE(metTekst(c, QStringLiteral("12-Bankrekening Ra")).empty());
    }
    RecordingCanvas& c = druk(*f, 2);
    for (const char* t : {"Relnr", "Faktnr", "Drukkerij De Vries", "1001", "F12"})
        EXPECT_TRUE(metTekst(c, QString::fromUtf8(t)).empty()) << t;
    // A head that belongs to both layouts shows that the texts above are absent from a page that
    // was really printed.
    EXPECT_EQ(metTekst(c, QStringLiteral("Per.")).size(), 1u);
}

TEST_F(MutationReport, TheGoldenPagesOfBothLayouts)
{
    journaal();
    s.PrintArcering = true;
    // The form is built here and not by gedraaid, because the period fields must be filled before
    // the run.
    auto f = std::make_unique<frmJournaalpostenPrinten>(s);
    f->buttonIntegraal(0)->setChecked(true);
    f->usercheck(0)->setChecked(true);
    f->userText(0)->setText(QStringLiteral("1"));
    f->userText(1)->setText(QStringLiteral("6"));
    f->cmdExecute()->click();
    // What the fields say after the run is not what the page says.
    f->userText(1)->setText(QStringLiteral("2"));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk(*f, 1)), QStringLiteral("mutatieverslag_1_landscape")));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk(*f, 2)), QStringLiteral("mutatieverslag_2_compact")));
}

TEST_F(MutationReport, ALongListRepeatsTheFrameOnEveryPageAndNeverSplitsARow)
{
    dagboek(5, QStringLiteral("Kas"));
    // Rows 1 and 2 form document 0001, rows 159 and 160 document 0080. The odd row is the debit
    // and the even row the credit of the same 10,00, so every document balances and no warning
    // lengthens a total.
    for (int i = 1; i <= 160; ++i)
        post({i % 2 ? "1100" : "8000", 1 + i % 12, 5, -1, QStringLiteral("%1").arg((i + 1) / 2, 4, 10, QChar(u'0')),
              "20120301", QStringLiteral("Regel %1").arg(i), 1000, i % 2 ? "D" : "C"});
    auto f = gedraaid();
    RecordingCanvas& c = druk(*f, 2);
    // Three pages at least give a first, a middle and a last one to the checks below.
    ASSERT_GE(c.pages(), 3);
    for (int blad = 1; blad <= c.pages(); ++blad) {
        int koppen = 0, selecties = 0;
        for (const DrawnItem& i : c.texts(blad)) {
            koppen += i.text == u"Creditbedrag";
            selecties += i.text == u"Grbnr.-selectie";
            // The lower edge of the text counts, not its y, so a row that starts on the page but
            // runs over its end fails.
            EXPECT_LE(i.y + printing::textHeightTwips(i.font), p.PaginaHoogte);
        }
        EXPECT_EQ(koppen, 1) << blad;
        EXPECT_EQ(selecties, 1) << blad;
    }
    // Every row's period and description stand on one page and one line.
    for (int i = 1; i <= 160; ++i) {
        const std::vector<DrawnItem> r = metTekst(c, QStringLiteral("Regel %1").arg(i));
        ASSERT_EQ(r.size(), 1u) << i;
        bool periode = false;
        // Only the page of the description is searched. A period at the left edge, x 250, with the
        // same y proves that the row was kept whole.
        for (const DrawnItem& t : c.texts(r[0].page))
            periode = periode || (t.y == r[0].y && t.x == 250);
        EXPECT_TRUE(periode) << i;
    }
    EXPECT_EQ(metTekst(c, QStringLiteral("Totaaltelling journaalpost"), true).size(), 80u);
}

TEST_F(MutationReport, APdfPrintMarksTheListedMutationsAndANewOnlyRunThenListsNone)
{
    journaal();
    auto f = gedraaid(false);
    // Two mutations were already marked and five are new, one of them with side "X". A complete
    // print thus brings the marks to 2 + 4 = 6.
    ASSERT_EQ(f->lijstModel()->aantal(), 5);
    ASSERT_EQ(afgedrukt(), 2);
    // The preview marks nothing.
    viaDialoog(*f, adm.root() + QStringLiteral("voorbeeld.pdf"), true);
    EXPECT_EQ(afgedrukt(), 2);
    // The progress moves from 0 through the rows to 100.
    EXPECT_GT(std::set<int>(voortgang.begin(), voortgang.end()).size(), 3u);
    EXPECT_EQ(voortgang.back(), 100);
    // The print from the preview marks every listed "D" or "C" mutation, not the "X" one.
    viaDialoog(*f, adm.root() + QStringLiteral("journaal.pdf"), true, true);
    EXPECT_TRUE(QFileInfo::exists(adm.root() + QStringLiteral("journaal.pdf")));
    EXPECT_EQ(afgedrukt(), 6);
    auto q = s.database().query(QStringLiteral("SELECT RecordPrinted FROM GrootboekMutaties WHERE DCKode = 'X'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 0);
    f->cmdExecute()->click();
    // The unmarked "X" mutation is still new to the program and so comes back in the next run.
    ASSERT_EQ(f->lijstModel()->aantal(), 1);
    EXPECT_EQ(f->lijstModel()->tekst(0, KolJpOmschrijving), QStringLiteral("Memo"));
}

TEST_F(MutationReport, APrintThatFailsMidwayMarksNothingAndLeavesNoFile)
{
    journaal();
    auto f = gedraaid(false);
    const QString voor = dumpDatabase(s.database());
    // The company names cannot be read: the run fails at the first relation, its third row.
    s.database().execute(QStringLiteral("ALTER TABLE RelatieGegevens RENAME TO Weg"));
    const QString pdf = adm.root() + QStringLiteral("mislukt.pdf");
    adm.ui.expectMessage(QStringLiteral("Een onbekende fout is opgetreden !"));
    viaDialoog(*f, pdf, false);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_FALSE(p.laatsteRunVoltooid);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // The pattern and the hidden files also catch a partial file left under a name derived from
    // the target.
    EXPECT_TRUE(QDir(adm.root()).entryList({QStringLiteral("*mislukt*")}, QDir::Files | QDir::Hidden).isEmpty());
    // The table gets its name back before the dump, so that any difference left comes from the
    // print itself.
    s.database().execute(QStringLiteral("ALTER TABLE Weg RENAME TO RelatieGegevens"));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(MutationReport, AMarkingThatCannotBeCommittedIsReportedAndMarksNothing)
{
    journaal();
    auto f = gedraaid(false);
    const QString voor = dumpDatabase(s.database());
    // The hook is set after the run and the dump, so the first write it meets belongs to the
    // marking. The print itself still completes, as druk checks.
    s.database().setWriteHook([](const QString&) {
        throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    adm.ui.expectMessage(MarkerenMisluktMelding());
    druk(*f, 1);
    s.database().setWriteHook({});
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(MutationReport, MarkingIsAllOrNothingWhicheverWriteFails)
{
    // More rows than one statement marks.
    dagboek(5, QStringLiteral("Kas"));
    Administratie a(s);
    // Two rows share each number i / 2, a debit and a credit, which makes 550 documents of 1100
    // rows.
    for (int i = 0; i < 1100; ++i)
        a.mutatie(QStringLiteral("1100"), i % 2 ? QStringLiteral("C") : QStringLiteral("D"), Currency::fromCents(100),
                  {.periode = 1, .dagboek = 5, .boekstukNr = QString::number(i / 2), .datum = QStringLiteral("20120105")});
    a.mutatie(QStringLiteral("1100"), QStringLiteral("X"), Currency::fromCents(100),
              {.periode = 1, .dagboek = 5, .boekstukNr = QStringLiteral("9999"), .datum = QStringLiteral("20120105")});
    a.klaar();
    const JournaalpostenLijst lijst = DraaiJournaalposten(s, {.alleenNieuwe = false});
    // The "X" row keeps its place in the list with rowid 0, and so the count is 1101 although only
    // 1100 can be marked.
    ASSERT_EQ(lijst.rowids.size(), 1101u);
    EXPECT_EQ(lijst.rowids.back(), 0); // the "X" row
    const QString voor = dumpDatabase(s.database());
    // The action reports a database fault as false and success as true; any other exception passes
    // through and fails the test. After each failed write the dump must equal the one taken
    // before.
    const int fouten = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            try {
                MarkeerAfgedrukt(s, lijst.rowids);
                return true;
            } catch (const db::DbError&) {
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dumpDatabase(s.database()), voor) << n; });
    // The exact number proves that faults did occur; without it the comparison above could pass by
    // never running.
    EXPECT_EQ(fouten, 3);
    EXPECT_EQ(afgedrukt(), 1100);
}

} // namespace
} // namespace tv::test
