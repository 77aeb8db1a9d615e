// The journal mutation list: what a run lists and totals, the sort, the details of a row,
// closing during a run, and the printed overview.
#include "support/Administratie.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"
#include "printing/PrintTestSupport.h"

#include "ledger/DagboekMutaties.h"
#include "ledger/frmDagboekSpecs.h"
#include "platform/db/Database.h"
#include "printing/PainterCanvas.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"

#include <QtCore/QTimer>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <algorithm>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include "support/PaginaDump.h"
#include "support/PrintTo.h"
#include "support/CanvasRegels.h"

using namespace tv::common;
using namespace tv::printing;
using namespace tv::ledger;

namespace tv::test {
namespace {

// Fixture for the list tests. A test fills the ledger, opens the form and starts a run with a
// click on cmdExecute. Nothing is listed before that click, so rows added earlier or between two
// runs show up with the next run.
class MutationList : public PrintTest {
protected:
    MutationList()
    {
        // Only these three accounts exist. The 9999 that bankboek() books on is left out on
        // purpose, so its row has no description to look up.
        rekening("1100", "Bank");
        rekening("4000", "Collecten");
        rekening("4100", "Giften");
    }
    void rekening(const char* nr, const char* oms)
    {
        Administratie(s).rekening(QString::fromUtf8(nr), QString::fromUtf8(oms));
    }
    // A posted mutation as the posting writes it; kp -2 stores no cost centre at all.
    void mutatie(int dagboek, const char* rek, int kp, const char* stuk, const char* datum, const char* oms,
                 std::int64_t centen, const char* dc)
    {
        const QString d = QString::fromUtf8(datum);
        // DagboekBoekdatum joins the journal, right-aligned in two places, to the date: journal 5
        // on 20120210 gives " 520120210", journal 15 on 20120105 gives "1520120105". The padding
        // keeps the key at ten characters, so as text it orders by journal first and then by date.
        // It must agree with DagboekKode and BoekingsDatum, which is why all three come from the
        // same arguments.
        s.database().execute(
            QStringLiteral("INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, DagboekKode, BoekstukNr, "
                           "BoekingsDatum, Omschrijving, DCKode, Bedrag, DagboekBoekdatum) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {db::Value(QString::fromUtf8(rek)), kp == -2 ? db::Value() : db::Value(std::int64_t(kp)),
             db::Value(std::int64_t(dagboek)), db::Value(QString::fromUtf8(stuk)), db::Value(d),
             db::Value(QString::fromUtf8(oms)), db::Value(QString::fromUtf8(dc)),
             db::Value(Currency::fromCents(centen)),
             db::Value(QStringLiteral("%1").arg(dagboek, 2, 10, QChar(u' ')) + d)});
    }
    // Journal 5 "Bank" over two months, entered out of date order, beside other journals.
    void bankboek()
    {
        // These two rows share a document number and a date. The first test expects them in this
        // order of entry, so swapping them changes rows 2 and 3 of its list.
        mutatie(5, "4000", -1, "00001", "20120210", "Collecte februari", 12000, "C");
        mutatie(5, "1100", -2, "00001", "20120210", "Mutatieboeking", 12000, "D");
        mutatie(5, "4100", 0, "00002", "20120102", "Gift", 2550, "C");
        mutatie(5, "9999", 5, "00003", "20120110", "Onbekende rekening", 100050, "D");
        // The odd row: no document number, a negative amount and a lower-case code. The tests for
        // totals, sorting and details each lean on one of these.
        mutatie(5, "4100", 12, "", "20120301", "Zonder boekstuk", -700, "d");
        // Journals 15 and 50 both contain the digit 5, and their dates fall among those of journal
        // 5. A selection that compared part of the code as text would pull them in and change both
        // the row count and the totals.
        mutatie(15, "1100", -1, "00009", "20120105", "Kas", 99900, "D");
        mutatie(50, "1100", -1, "00010", "20120105", "Ander dagboek", 88800, "D");
    }
    // The caller owns the form. It has to be shown, because the clicks in the helpers below aim at
    // positions in the laid-out table. Opening does not start a run.
    std::unique_ptr<frmDagboekSpecs> open(const QString& kode = QStringLiteral("5"),
                                          const QString& oms = QStringLiteral("Bank"))
    {
        auto f = std::make_unique<frmDagboekSpecs>(s, kode, oms);
        f->show();
        return f;
    }
    // Gives the cell texts of one column from top to bottom as now sorted. Dates and amounts keep
    // their leading spaces, so expected values must carry them too.
    static QStringList kolom(const frmDagboekSpecs& f, int k)
    {
        QStringList l;
        for (const auto& r : f.getoondeRijen())
            l << r[std::size_t(k)];
        return l;
    }
    // The row number is the position on screen after sorting, not the order of entry. The plain
    // click comes first, as it does when a person double-clicks. Both go to the viewport, because
    // visualRect gives viewport coordinates, and the row must be scrolled into view for the click
    // to reach it.
    static void dubbelKlik(frmDagboekSpecs& f, int rij)
    {
        QTableView* v = f.lvwDagboekMut();
        const QRect r = v->visualRect(v->model()->index(rij, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Clicks the middle of the heading, away from the edges where a press would start resizing the
    // column. sectionViewportPosition already takes horizontal scrolling into account.
    static void klikKop(frmDagboekSpecs& f, int k)
    {
        QHeaderView* h = f.lvwDagboekMut()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2));
    }
};

TEST_F(MutationList, ListsTheJournalsMutationsInDateOrderWithTheirCellsAndTotals)
{
    bankboek();
    // The code as the maintenance shows it may carry a leading zero; codes compare as numbers.
    auto f = open(QStringLiteral("05"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("05"));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("Bank"));
    // Before the first run the list and its two dependent buttons are idle; only the run itself
    // can be started.
    EXPECT_EQ(f->lvwDagboekMut()->model()->rowCount(), 0);
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    ASSERT_TRUE(f->cmdExecute()->isEnabled());

    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    const auto rijen = f->getoondeRijen();
    // Five of the seven rows belong to journal 5.
    ASSERT_EQ(rijen.size(), 5u);
    using R = std::array<QString, AantalDagboekMutatieKolommen>;
    // A cost centre of 0 shows as "0" and 5 as "5", while the stored -1 of the Collecten row shows
    // as "00", just like a cost centre that was never stored.
    EXPECT_EQ(rijen[0], (R{"4100", "0", "Giften", "00002", "     2 jan 2012", "Gift", "          25,50", "C"}));
    EXPECT_EQ(rijen[1], (R{"9999", "5", "onbekend!!!", "00003", "    10 jan 2012", "Onbekende rekening",
                           "       1.000,50", "D"}));
    EXPECT_EQ(rijen[2], (R{"4000", "00", "Collecten", "00001", "    10 feb 2012", "Collecte februari",
                           "         120,00", "C"}));
    EXPECT_EQ(rijen[3][KolKostenplaats], QStringLiteral("00")); // no cost centre stored
    EXPECT_EQ(rijen[3][KolRekening], QStringLiteral("Bank"));
    EXPECT_EQ(rijen[4][KolKostenplaats], QStringLiteral("12"));
    EXPECT_EQ(rijen[4][KolBedrag], QStringLiteral("          -7,00"));
    // Dates and amounts are padded on the left to 15 characters, whatever their length.
    for (const auto& r : rijen) {
        EXPECT_EQ(r[KolBoekingsdatum].size(), 15);
        EXPECT_EQ(r[KolBedrag].size(), 15);
    }
    // The "d" row is listed but counts in neither total; the unknown account counts.
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("1.120,50"));
    // Debit adds 120,00 and 1.000,50; credit adds 120,00 and 25,50. Had the -7,00 been counted as
    // debit, the first total would read 1.113,50.
    EXPECT_EQ(f->userText(3)->text(), QStringLiteral("145,50"));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    // This panel is up only while a run is busy; the closing test below sees it from inside the
    // run.
    EXPECT_FALSE(f->pictFakeForm()->isVisible());

    // A second run gives the same list and totals.
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(f->getoondeRijen(), rijen);
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("1.120,50"));
    EXPECT_EQ(f->userText(3)->text(), QStringLiteral("145,50"));

    // Once the credit rows are gone (another computer, say), a run shows no stale credit total.
    s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties WHERE DCKode = 'C'"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // Left are the two "D" rows and the "d" row. The debit total stays as it was, and with no
    // credit row the credit field is empty rather than "0,00".
    EXPECT_EQ(f->getoondeRijen().size(), 3u);
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("1.120,50"));
    EXPECT_TRUE(f->userText(3)->text().isEmpty());
}

// The first form must be opened before bankboek() fills the ledger, since it checks the state of
// the button with no mutations present. The later forms meet a filled ledger but a code that
// matches none of it.
TEST_F(MutationList, AJournalWithoutMutationsOrAnEmptyLedgerListsNothing)
{
    {
        auto leeg = open();
        EXPECT_FALSE(leeg->cmdExecute()->isEnabled()); // nothing in the ledger at all
    }
    bankboek();
    // "7" is a journal without mutations and "x" is not a number. Neither may fall back to listing
    // everything, nor to journal 5.
    for (const char* kode : {"7", "x", ""}) {
        auto f = open(QString::fromUtf8(kode));
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        EXPECT_EQ(f->lvwDagboekMut()->model()->rowCount(), 0) << kode;
        EXPECT_FALSE(f->cmdPrinten()->isEnabled());
        EXPECT_FALSE(f->cmdDetails()->isEnabled());
        EXPECT_TRUE(f->userText(2)->text().isEmpty());
        EXPECT_TRUE(f->userText(3)->text().isEmpty());
        // With nothing listed, clicks do nothing.
        klikKop(*f, KolBedrag);
        QTest::mouseDClick(f->lvwDagboekMut()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(f->cmdDetails()->isEnabled());
    }
    // An empty result is silent: none of these runs or clicks put up a message.
    EXPECT_TRUE(adm.ui.shown().empty());
}

TEST_F(MutationList, HeaderClicksSortDatesAndAmountsByValueAndFlipOneDirection)
{
    bankboek();
    auto f = open();
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // The padded texts would sort differently by character: "     1 mrt 2012" would come first and
    // "    10 feb 2012" before "    10 jan 2012". This order only comes out when the dates are
    // compared by value.
    const QStringList chronologisch{"     2 jan 2012", "    10 jan 2012", "    10 feb 2012", "    10 feb 2012",
                                    "     1 mrt 2012"};
    ASSERT_EQ(kolom(*f, KolBoekingsdatum), chronologisch);

    // The list starts ascending, so the first click turns it round.
    klikKop(*f, KolBoekingsdatum);
    // The two rows of 10 February have the same text, so this comparison does not depend on which
    // of them comes first.
    QStringList omgekeerd = chronologisch;
    std::reverse(omgekeerd.begin(), omgekeerd.end());
    EXPECT_EQ(kolom(*f, KolBoekingsdatum), omgekeerd);
    klikKop(*f, KolBoekingsdatum);
    EXPECT_EQ(kolom(*f, KolBoekingsdatum), chronologisch);

    // Another column takes the direction opposite to the last: descending, by value.
    klikKop(*f, KolBedrag);
    // One direction is shared by all columns and flips at each click. It began ascending, two
    // clicks on the date made it descending and ascending again, so this third click gives
    // descending although the amount was never sorted before.
    EXPECT_EQ(kolom(*f, KolBedrag),
              (QStringList{"       1.000,50", "         120,00", "         120,00", "          25,50",
                           "          -7,00"}));
    // The fourth click flips to ascending, which puts the negative amount at the top.
    klikKop(*f, KolBedrag);
    EXPECT_EQ(kolom(*f, KolBedrag).first(), QStringLiteral("          -7,00"));

    // The sort stays in force for a later run.
    mutatie(5, "4000", -1, "00004", "20120115", "Nagekomen", 300, "C");
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // No heading was clicked after the run, yet the new 3,00 lands between -7,00 and 25,50. A run
    // therefore applies the current column and direction to the rows it reads instead of returning
    // to date order.
    EXPECT_EQ(kolom(*f, KolBedrag).first(), QStringLiteral("          -7,00"));
    EXPECT_EQ(kolom(*f, KolBedrag).at(1), QStringLiteral("           3,00"));
}

TEST_F(MutationList, ADoubleClickShowsTheDocumentsDetailsOrSaysThereAreNone)
{
    bankboek();
    QStringList geopend;
    // Stands in for the details form and notes the document number handed over in DialoogContext.
    // It refers to the local list, so it may only be called while this test runs.
    s.openers.insert(QStringLiteral("frmBoekstukDetails"),
                     [&](Session& ss, QWidget*) { geopend << ss.overdracht.DialoogContext; });
    auto f = open();
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    klikKop(*f, KolBoekingsdatum); // descending: the row without document comes first
    // Row 1 is one of the two rows of 10 February. Both carry document 00001, so the outcome is
    // the same whichever of them sorts first.
    dubbelKlik(*f, 1);
    EXPECT_EQ(geopend, QStringList{QStringLiteral("00001")});
    EXPECT_TRUE(f->cmdDetails()->isEnabled());

    // The message is announced before the click that brings it up. Row 0 is the one of 1 March,
    // with an empty document number.
    adm.ui.expectMessage(QStringLiteral("Er is geen specificatie beschikbaar voor deze regel!"));
    dubbelKlik(*f, 0);
    EXPECT_TRUE(adm.ui.allShown());
    // The flags are masked because they may hold other bits beside the information icon.
    EXPECT_EQ(adm.ui.lastShown().flags & ui::vbInformation, ui::vbInformation);
    EXPECT_EQ(adm.ui.lastShown().title, s.MeldingTitel);
    // Still one: the row without a document gave the message and did not reach the opener.
    EXPECT_EQ(geopend.size(), 1);

    // A single click enables the button, which shows the selected row's document.
    const QRect r = f->lvwDagboekMut()->visualRect(f->lvwDagboekMut()->model()->index(4, 0));
    // Row 4 is the last of the descending list, the gift of 2 January with document 00002.
    QTest::mouseClick(f->lvwDagboekMut()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseClick(f->cmdDetails(), Qt::LeftButton);
    EXPECT_EQ(geopend.last(), QStringLiteral("00002"));
    // A new run disables it again.
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
}

TEST_F(MutationList, TheFormDoesNotCloseWhileARunIsBusy)
{
    bankboek();
    auto f = open();
    bool bezigGezien = false;
    // The form calls this hook in the middle of a run. From there the test tries each way of
    // closing, by window, by reject as the Escape key does, and by button, and then a nested
    // start.
    f->tijdensRun = [&] {
        bezigGezien = f->bezig() && f->pictFakeForm()->isVisible();
        f->close();
        f->reject();
        f->cmdCLose()->click();
        f->cmdExecute()->click(); // a second start is ignored too
    };
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // The flag starts as false, so this also proves that the hook was called. Without it the
    // checks below would pass even if nothing had been tried during the run.
    EXPECT_TRUE(bezigGezien);
    EXPECT_TRUE(f->isVisible());
    // Five rows, not ten and not none: the nested start neither added to the list nor emptied it.
    EXPECT_EQ(f->getoondeRijen().size(), 5u);
    f->tijdensRun = nullptr;
    // The same button that was ignored during the run closes the form once the run is over.
    QTest::mouseClick(f->cmdCLose(), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(MutationList, MaintenanceOpensItForTheJournalItHandsOver)
{
    bankboek();
    s.openers.insert(QStringLiteral("frmDagboekMutaties"), OpenFrmDagboekMutaties);
    // Field 0 carries the journal code and field 1 its description. They must be set before
    // openForm, which takes its input from here.
    s.overdracht.DialoogVelden[0] = QStringLiteral("15");
    s.overdracht.DialoogVelden[1] = QStringLiteral("Kas");
    QString kode, oms;
    // Starts at -1 so that a callback that never ran cannot be mistaken for a run that listed
    // nothing.
    int rijen = -1;
    // openForm does not return until the modal form closes, so the work on the form is queued
    // first. The zero timer fires inside the form's own event loop, and the last step closes the
    // form to let the test go on. The captured locals are still alive then.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmDagboekSpecs*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        kode = f->userText(0)->text();
        oms = f->userText(1)->text();
        f->cmdExecute()->click();
        rijen = int(f->getoondeRijen().size());
        f->cmdCLose()->click();
    });
    EXPECT_TRUE(s.openForm(QStringLiteral("frmDagboekMutaties")));
    EXPECT_EQ(kode, QStringLiteral("15"));
    EXPECT_EQ(oms, QStringLiteral("Kas"));
    // Only the "Kas" row belongs to journal 15.
    EXPECT_EQ(rijen, 1);
}

// ---- the printed overview

class MutationPrint : public MutationList {
protected:
    // Prints through the print dialog as a person would: the one layout, then "print".
    void printVia(frmDagboekSpecs& f)
    {
        // The callback must be in place before cmdPrinten is clicked, because it takes over when
        // the print dialog is to be shown. The caller must have done a run that listed rows;
        // otherwise the button is disabled and nothing prints.
        p.toonAfdrukbeheer = [&](frmPrintManager& d) {
            EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("dagboekspecificatie"));
            EXPECT_EQ(s.venster.PrintKeuzes[1], QStringLiteral("Overzicht dagboekspecificatie"));
            EXPECT_TRUE(s.venster.PrintKeuzes[2].isEmpty());
            d.show();
            ASSERT_EQ(d.lstAfdrukken()->count(), 1);
            QListWidgetItem* item = d.lstAfdrukken()->item(0);
            d.lstAfdrukken()->setCurrentItem(item);
            // setCurrentItem selects the layout but does not emit itemClicked, so the click is
            // signalled by hand.
            emit d.lstAfdrukken()->itemClicked(item);
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        };
        QTest::mouseClick(f.cmdPrinten(), Qt::LeftButton);
    }
    // Collects what stands on one printed line. The heights are compared exactly, which works
    // because y is taken from an item already found on that line rather than calculated. The
    // result keeps the order of texts(), and the tests use it to number the cells from left to
    // right.
    static std::vector<DrawnItem> op(const RecordingCanvas& c, double y, int page)
    {
        std::vector<DrawnItem> r;
        for (const DrawnItem& t : c.texts(page))
            if (t.y == y)
                r.push_back(t);
        return r;
    }
};

TEST_F(MutationPrint, PrintsTheRowsInTheListsOrderWithHeadingsColumnsAndTotals)
{
    bankboek();
    auto f = open();
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    klikKop(*f, KolBedrag); // by amount, descending
    printVia(*f);
    RecordingCanvas* c = laatste();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s.PrintOrientatie, 1);
    const int in = p.PrintMarge;

    const DrawnItem* kop = c->find(QStringLiteral("Mutaties van het dagboek: Bank"));
    ASSERT_NE(kop, nullptr);
    EXPECT_EQ(kop->x, 1950);
    const DrawnItem* overzicht = c->find(QStringLiteral("Overzicht"));
    ASSERT_NE(overzicht, nullptr);
    EXPECT_EQ(overzicht->x, in);
    EXPECT_EQ(in, 250);
    EXPECT_EQ(overzicht->y, kop->y);
    const DrawnItem* dubbelepunt = c->find(QStringLiteral(":"));
    ASSERT_NE(dubbelepunt, nullptr);
    EXPECT_EQ(dubbelepunt->x, 1700);
    EXPECT_EQ(dubbelepunt->y, kop->y);

    const DrawnItem* koppen = c->find(QStringLiteral("Grootboeknr."));
    ASSERT_NE(koppen, nullptr);
    std::vector<std::pair<QString, double>> kolommen;
    // The margin is taken off, so the positions below are measured from the start of the table.
    for (const DrawnItem& t : op(*c, koppen->y, 1))
        kolommen.emplace_back(t.text, t.x - in);
    EXPECT_EQ(kolommen, (std::vector<std::pair<QString, double>>{{"Grootboeknr.", 0},
                                                                 {"Kstpl.", 1100},
                                                                 {"Omschrijving", 1800},
                                                                 {"Boekstuknr.", 4300},
                                                                 {"Boekdatum", 5400},
                                                                 {"Omschrijving", 6400},
                                                                 {"Bedrag", 9450},
                                                                 {"D/C", 10200}}));

    // The rows come in the list's order, each on one line.
    QStringList bedragen;
    // Picks out the amount cells by form: dates are also 15 characters long but have no comma, and
    // the totals have a comma but are printed without padding.
    for (const DrawnItem& t : c->texts())
        if (t.text.size() == 15 && t.text.contains(u','))
            bedragen << t.text;
    EXPECT_EQ(bedragen, kolom(*f, KolBedrag));
    // The largest amount, so with this sort the first row of the table. All its cells are filled,
    // which makes eight items on the line.
    const DrawnItem* eerste = c->find(QStringLiteral("       1.000,50"));
    ASSERT_NE(eerste, nullptr);
    const auto rij = op(*c, eerste->y, 1);
    ASSERT_EQ(rij.size(), 8u);
    EXPECT_EQ(rij[0].text, QStringLiteral("9999"));
    EXPECT_EQ(rij[0].x, in);
    EXPECT_EQ(rij[2].text, QStringLiteral("onbekend!!!"));
    EXPECT_EQ(rij[2].x, in + 1800);
    EXPECT_EQ(rij[7].text, QStringLiteral("D"));
    // The D/C value stands 100 to the right of its heading, which starts at 10200; the other
    // left-aligned cells checked here start level with theirs.
    EXPECT_EQ(rij[7].x, in + 10300);
    // Right-aligned cells end where their column heading ends.
    const DrawnItem* bedragKop = c->find(QStringLiteral("Bedrag"));
    // An item's x is its left edge, so the right edge is x plus the width in its own font. One
    // twip of play absorbs rounding in the measured widths.
    EXPECT_NEAR(rij[6].x + textWidthTwips(rij[6].font, rij[6].text),
                bedragKop->x + textWidthTwips(bedragKop->font, bedragKop->text), 1);
    const DrawnItem* stukKop = c->find(QStringLiteral("Boekstuknr."));
    EXPECT_NEAR(rij[3].x + textWidthTwips(rij[3].font, rij[3].text),
                stukKop->x + textWidthTwips(stukKop->font, stukKop->text), 1);
    // The date ends where "Boekingsdatum" placed at 5100 would end.
    EXPECT_NEAR(rij[4].x + textWidthTwips(rij[4].font, rij[4].text),
                in + 5100 + textWidthTwips(rij[4].font, "Boekingsdatum"), 1);

    // The totals of the last run, ending where ten X's from x 3500 end.
    const DrawnItem* debet = c->find(QStringLiteral("Totaalbedrag debetmutaties :"));
    const DrawnItem* credit = c->find(QStringLiteral("Totaalbedrag creditmutaties :"));
    ASSERT_NE(debet, nullptr);
    ASSERT_NE(credit, nullptr);
    EXPECT_GT(credit->y, debet->y);
    const auto d = op(*c, debet->y, 1);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].text, QStringLiteral("1.120,50"));
    // Here 3500 counts from the edge of the page: unlike the table columns, the totals do not have
    // the margin added.
    EXPECT_NEAR(d[1].x + textWidthTwips(d[1].font, d[1].text), 3500 + textWidthTwips(d[1].font, "XXXXXXXXXX"), 1);
    const auto cr = op(*c, credit->y, 1);
    ASSERT_EQ(cr.size(), 2u);
    EXPECT_EQ(cr[1].text, QStringLiteral("145,50"));
    EXPECT_NEAR(cr[1].x + textWidthTwips(cr[1].font, cr[1].text), 3500 + textWidthTwips(cr[1].font, "XXXXXXXXXX"), 1);
}

TEST_F(MutationPrint, ALongListRepeatsTheHeadingOnEveryPageAndBreaksBeforeTheBottomRoom)
{
    // The list is built by hand, without form or run, so that the number of rows and the
    // single-line texts fully decide where the pages break.
    RapportLijstModel lijst(s, DagboekMutatieKolommen());
    std::vector<LijstRij> rijen;
    for (int i = 0; i < 150; ++i)
        rijen.push_back({{LijstWaarde::tekst(QStringLiteral("1100")), LijstWaarde::tekst(QStringLiteral("00")),
                          LijstWaarde::tekst(QStringLiteral("Bank")), LijstWaarde::tekst(QString::number(i + 1)),
                          LijstWaarde::datum(QStringLiteral("20120102")),
                          LijstWaarde::tekst(QStringLiteral("Regel %1").arg(i + 1)),
                          LijstWaarde::bedrag(Currency::fromUnits(1)), LijstWaarde::tekst(QStringLiteral("D"))}});
    lijst.zet(std::move(rijen));
    DagboekSpecificatieAfdruk a;
    a.dagboekOmschrijving = QStringLiteral("Bank");
    // The report only holds a pointer to the list, which must stay alive until printing is done.
    a.lijst = &lijst;
    // The credit total is not set, and the check at the end still expects its line to be printed.
    a.totaalDebet = Currency::fromUnits(150);
    RecordingCanvas& c = startRun();
    DrukDagboekSpecificatie(p, a);
    // With three pages there is at least one in the middle, between the first and the last.
    ASSERT_GE(c.pages(), 3);
    const double th = c.TextHeight(QStringLiteral("X"));
    int aantal = 0;
    for (int page = 1; page <= c.pages(); ++page) {
        int koppen = 0;
        double laatsteY = 0;
        for (const DrawnItem& t : c.texts(page)) {
            // Two hits are expected on each page: the title and the first column heading.
            if (t.text == u"Grootboeknr." || t.text == u"Mutaties van het dagboek: Bank")
                ++koppen;
            if (t.text.startsWith(u"Regel ")) {
                ++aantal;
                laatsteY = t.y;
                EXPECT_LE(t.y + 3 * th, p.PaginaHoogte);
            }
        }
        EXPECT_EQ(koppen, 2) << page;
        // The last page ends because the rows run out, so it says nothing about the break. On the
        // others, the distance to the next row is 1.1 times the text height.
        if (page < c.pages()) {
            // The next row would not have left three lines of room.
            EXPECT_GT(laatsteY + p.TekstHoogte * 1.1 + 3 * th, p.PaginaHoogte) << page;
        }
    }
    // Each row is printed once in the count: none dropped and none repeated at a page break.
    EXPECT_EQ(aantal, 150);
    EXPECT_EQ(getekend(c, QStringLiteral("Regel 1")).y, getekend(c, QStringLiteral("     2 jan 2012")).y);
    EXPECT_NE(c.find(QStringLiteral("Totaalbedrag creditmutaties :")), nullptr);
}

// A journal of many mutations: 16 000 rows would print on some 200 pages.
class LargeJournal : public MutationPrint {
protected:
    static constexpr int Aantal = 16000;
    // Fills journal 5 with amounts from 1,00 upward. Since 7919 and 100000 share no factor, no two
    // of the 16000 rows have the same amount, so a sort on the amount has a single outcome. Row 0
    // gets the lowest, 1,00. Days stop at 28 to be valid in every month, and two rows in
    // succession, a "D" and a "C", share a document number.
    void vul()
    {
        Administratie a(s);
        for (int i = 0; i < Aantal; ++i)
            a.mutatie(Administratie::voorbeeldRekening(i % 3), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      Currency::fromCents(100 + (i * 7919) % 100000),
                      {.periode = 1 + i % 12, .dagboek = 5, .boekstukNr = QString::number(i / 2).rightJustified(6, u'0'),
                       .datum = QStringLiteral("2012%1%2").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0')),
                       .omschrijving = QStringLiteral("Mutatie %1").arg(i), .kostenplaats = -1});
        a.klaar();
    }
};

TEST_F(LargeJournal, TheReadReportsItsProgressAndAPreviewStopsAtItsPageLimit)
{
    vul();
    // The read tells its progress every few hundred rows, rising to the end.
    std::vector<int> stappen;
    // Calls the read without the form, to catch its progress directly. The parameter p hides the
    // fixture's p within the lambda.
    const DagboekMutatieOverzicht o = LeesDagboekMutaties(s, QStringLiteral("5"), [&](int p) { stappen.push_back(p); });
    ASSERT_EQ(o.regels.size(), std::size_t(Aantal));
    // Twenty reports over 16000 rows means one for every 800 rows or fewer on average. The figures
    // are percentages and may repeat, but never go back.
    ASSERT_GE(stappen.size(), 20u);
    EXPECT_TRUE(std::is_sorted(stappen.begin(), stappen.end()));
    EXPECT_LE(stappen.front(), 5);
    EXPECT_GE(stappen.back(), 95);
    EXPECT_LE(stappen.back(), 100);

    auto f = open();
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_EQ(f->lijst().aantal(), Aantal);
    // A sort on the amount, by value: descending first.
    klikKop(*f, KolBedrag);
    EXPECT_EQ(f->lijst().tekst(0, KolBedrag), QStringLiteral("       1.000,95"));
    EXPECT_EQ(f->lijst().tekst(Aantal - 1, KolBedrag), QStringLiteral("           1,00"));

    // The preview keeps its 40 pages and the report stops drawing there: its row loop got no
    // further than the rows of those pages (about a fifth of the list).
    adm.ui.expectMessage(QStringLiteral("Er zijn meer dan 40 pagina's gevonden, in het afdrukvoorbeeld worden maximaal "
                                        "40 pagina's getoond."));
    std::vector<int> procenten;
    p.voortgang = [&](int v) { procenten.push_back(v); };
    std::size_t paginas = 0;
    int totaal = 0;
    // Takes the figures at the moment the preview would appear, while the output is still the
    // preview canvas; the cast relies on that.
    p.toonVoorbeeld = [&](frmPrintPreview& w) {
        totaal = w.TotaalPaginas();
        paginas = static_cast<const PreviewCanvas&>(p.PrintUitvoer()).paginas().size();
        return false;
    };
    // The page is set up anew before each print run, here and again for the printer.
    p.SetupPrinterPage();
    p.Afdrukken(*f, 1, 1, true);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(totaal, 40);
    EXPECT_EQ(paginas, 40u);
    ASSERT_GE(procenten.size(), 2u);
    EXPECT_EQ(procenten.back(), 100); // the run ended normally
    // The closing 100 is left out, since it comes at the end whatever was drawn. The highest
    // figure before it shows how far the row loop got: 40 of some 200 pages is about 20 percent.
    // At least two figures are needed, or the range would be empty.
    const int verst = *std::max_element(procenten.begin(), procenten.end() - 1);
    EXPECT_GT(verst, 10);
    EXPECT_LT(verst, 30);

    // A printer run prints every row, on some 200 pages.
    p.voortgang = nullptr;
    p.SetupPrinterPage();
    p.Afdrukken(*f, 1, 1, false);
    ASSERT_NE(laatste(), nullptr);
    EXPECT_GT(laatsteRun().pages(), 150);
    // The totals follow the last row, so finding them shows that the printer run was not cut off
    // at the preview's limit.
    EXPECT_NE(laatsteRun().find(QStringLiteral("Totaalbedrag creditmutaties :")), nullptr);
}

#if defined(__GLIBC__)
TEST_F(LargeJournal, ClosingTheListGivesItsMemoryBack)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps its own heap; the C library's figures do not see it";
#endif
    vul();
    // The bytes now in use according to the C library. The figure is unsigned, so it is made
    // signed to let a difference fall below zero.
    auto inGebruik = [] { return std::int64_t(mallinfo2().uordblks); };
    // Measures while the list is full and sorted, just before closing. The form itself is
    // destroyed when the lambda returns, so a figure for the memory given back must be taken after
    // the call.
    auto run = [&] {
        auto f = open();
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        klikKop(*f, KolRekening);
        klikKop(*f, KolOmschrijving);
        EXPECT_EQ(f->lijst().aantal(), Aantal);
        const std::int64_t open = inGebruik();
        QTest::mouseClick(f->cmdCLose(), Qt::LeftButton);
        return open;
    };
    run(); // the first opening fills the caches of fonts and styles
    // The baseline comes after the first round, so that what the caches keep does not count as
    // memory held by the list.
    const std::int64_t voor = inGebruik();
    const std::int64_t open = run();
    const std::int64_t na = inGebruik();
    // At least 2 MiB must have been taken by the open list; otherwise the figures would not be
    // seeing the rows and the next check would mean nothing.
    EXPECT_GT(open - voor, 2 << 20); // the list held its rows
    // Up to 10 MiB may remain after closing. The two readings are printed on failure to show the
    // size of the growth.
    EXPECT_LT(na - voor, 10 << 20) << "voor " << voor << ", na " << na;
}
#endif

// The overview of journal "Bank" against its golden page, printed from the screen in the
// list's date order, with shading on.
TEST_F(MutationPrint, MatchesItsGoldenPage)
{
    // Shading must be switched on before printing, as it is part of what the golden page records.
    s.PrintArcering = true;
    bankboek();
    auto f = open();
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    printVia(*f);
    ASSERT_NE(laatste(), nullptr);
    // Compares the whole recorded page, so any change to the texts or layout of this report, or to
    // the rows of bankboek(), also asks for a new golden page.
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("dagboekspecificatie")));
}

} // namespace
} // namespace tv::test
