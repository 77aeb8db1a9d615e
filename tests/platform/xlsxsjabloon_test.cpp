// The workbook filler on templates made with libxlsxwriter: sheets by position, values put in
// as typed, what it refuses, and what a save keeps, changes and leaves behind.
#include "platform/workbook/XlsxSjabloon.h"
#include "support/Bestandslimiet.h"
#include "support/Doodpunt.h"
#include "support/LeesBestand.h"
#include "support/Mapinhoud.h"
#include "support/OoxmlLezer.h"
#include "support/XlsxBouwer.h"
#include "support/Gevonden.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tv::test {
namespace {

using workbook::Celwaarde;
using workbook::ExcelFout;
using workbook::XlsxSjabloon;

// Covers the whole file, so equal hashes mean that a save left the template's bytes alone.
QByteArray Hash(const QString& pad) { return QCryptographicHash::hash(leesBestand(pad), QCryptographicHash::Sha256); }

// The failure's kind and number of what `f` does; "geen" when it does not fail.
template <typename F> QString Uitkomst(F&& f)
{
    // The prefix comes from soort() and the part after the colon from nummer(), so "1004:1004"
    // checks both separately. An exception of another type is not caught here and fails the test.
    try {
        f();
    } catch (const ExcelFout& e) {
        switch (e.soort()) {
        case ExcelFout::Soort::OngeldigeIndex: return QStringLiteral("9:%1").arg(e.nummer());
        case ExcelFout::Soort::Geweigerd: return QStringLiteral("1004:%1").arg(e.nummer());
        case ExcelFout::Soort::Anders: return QStringLiteral("anders:%1").arg(e.nummer());
        }
    }
    return QStringLiteral("geen");
}

// Each test gets its own fixture object, hence an empty folder. dir is declared before app, so app
// is destroyed first and the folder is still there while it goes. The comma given to app is the
// decimal sign: the text "12,5" is stored as 12.5.
class XlsxTemplateTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    XlsxSjabloon app{QStringLiteral(",")};

    QString p(const QString& naam) const { return dir.filePath(naam); }
};

TEST_F(XlsxTemplateTest, SheetsAreFoundByPositionHiddenOnesCountedAndAMissingOneIsErrorNine)
{
    {
        // 22 worksheets, the fifth hidden, with a chart sheet behind them at position 23. The
        // builder's block ends before Open, which needs a finished file.
        XlsxBouwer b(p("jaar.xlsx"), 22);
        worksheet_hide(b.blad(5));
        b.grafiekblad("Grafiek");
    }
    auto wm = app.Open(p("jaar.xlsx"));
    wm->Sheets(6).Cells(3, 2, QStringLiteral("zes"));
    wm->Sheets(5).Cells(3, 2, QStringLiteral("vijf"));
    // Asking twice must give the same object, so that a reference a caller holds and a later
    // Sheets call work on one set of pending values.
    EXPECT_EQ(&wm->Sheets(6), &wm->Sheets(6));
    // Positions run from 1 to 23 here, so 24 and 0 both fall outside.
    EXPECT_EQ(Uitkomst([&] { wm->Sheets(24); }), QStringLiteral("9:9"));
    EXPECT_EQ(Uitkomst([&] { wm->Sheets(0); }), QStringLiteral("9:9"));
    // The chart sheet takes up a position but has no cells to fill; that is reported differently
    // from a position that does not exist.
    EXPECT_EQ(Uitkomst([&] { wm->Sheets(23); }), QStringLiteral("anders:13"));
    wm->SaveAs(p("jaar-A.xlsx"));
    wm->Close();

    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    ASSERT_EQ(uit.bladen.size(), 23u);
    EXPECT_EQ(uit.blad(5).aanwezigeCel("B3").waarde, QStringLiteral("vijf"));
    EXPECT_EQ(uit.blad(6).aanwezigeCel("B3").waarde, QStringLiteral("zes"));
    // Position 1 exists, so this error comes from the workbook being closed and not from the
    // index.
    EXPECT_EQ(Uitkomst([&] { wm->Sheets(1); }), QStringLiteral("anders:91"));
}

TEST_F(XlsxTemplateTest, AValueGoesInAsTypedAndTheCellKeepsItsStyle)
{
    // waarde is compared with the text as the file stores it: a point as the decimal sign, and
    // escapes such as _x0001_ still written out.
    struct Geval {
        const char* cel;
        Celwaarde invoer;
        const char* soort; // "getal", "tekst", "leeg"
        QString waarde;
    };
    // A text becomes a number only if all of it reads as one. For "-0012,50" the sign stays, the
    // leading zeros and the last zero go and the comma becomes a point, giving -12.5; "12," and "
    // 12" stay text. fromRaw counts ten-thousandths, so 123456 is 12.3456. Control characters are
    // stored as _xHHHH_. Text that already looks like such an escape gets its first underscore
    // written as _x005F_, otherwise "x_x0041_y" would be read back as "xAy".
    const std::vector<Geval> gevallen = {
        {"E11", Celwaarde::Tekst("1234"), "getal", "1234"},
        {"E12", Celwaarde::Tekst("12,5"), "getal", "12.5"},
        {"E13", Celwaarde::Tekst("-0012,50"), "getal", "-12.5"},
        {"E14", Celwaarde::Tekst("-0"), "getal", "0"},
        {"E15", Celwaarde::Tekst("n/a"), "tekst", "n/a"},
        {"E16", Celwaarde::Tekst(""), "leeg", ""},
        {"E17", Celwaarde::Tekst("1.234"), "tekst", "1.234"}, // a separator left in is no number
        {"E18", Celwaarde::Tekst("3-4"), "tekst", "3-4"},     // never a date
        {"E19", Celwaarde::Tekst("<150>"), "tekst", "<150>"},
        {"E20", Celwaarde::Tekst(" 12"), "tekst", " 12"},
        {"E21", Celwaarde::Tekst("12,"), "tekst", "12,"},
        {"E22", Celwaarde::Getal(Currency::fromUnits(-2500)), "getal", "-2500"},
        {"E23", Celwaarde::Getal(Currency::fromRaw(123456)), "getal", "12.3456"},
        {"E24", Celwaarde::Tekst("a\x01" "b\rc"), "tekst", "a_x0001_b_x000D_c"},
        {"E25", Celwaarde::Tekst("x_x0041_y & <z>"), "tekst", "x_x005F_x0041_y & <z>"},
        {"F11", Celwaarde::Tekst("1234"), "tekst", "1234"}, // formatted as text
        {"G30", Celwaarde::Tekst("7"), "getal", "7"},       // a cell the sheet did not hold
    };
    {
        XlsxBouwer b(p("jaar.xlsx"), 2);
        lxw_format* bedrag = b.bedrag(true);
        // E11 to E25 start at 99, so a write that did nothing shows up, above all at E16, where an
        // empty text must clear the old number.
        for (int r = 11; r <= 25; ++r)
            b.getal(2, qPrintable(QStringLiteral("E%1").arg(r)), 99, bedrag);
        b.leeg(2, "F11", b.tekstformaat(true));
    }
    const OoxmlWerkmap in(p("jaar.xlsx"));
    auto wm = app.Open(p("jaar.xlsx"));
    for (const Geval& g : gevallen) {
        // Celpositie gives row and then column, the order Cells takes.
        const auto [r, k] = Celpositie(QLatin1String(g.cel));
        wm->Sheets(2).Cells(r, k, g.invoer);
    }
    wm->SaveAs(p("jaar-A.xlsx"));
    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.cel);
        const OoxmlCel* c = uit.blad(2).cel(QLatin1String(g.cel));
        ASSERT_TRUE(c);
        const QString soort = c->isGetal() ? "getal" : c->isTekst() ? "tekst" : c->isLeeg() ? "leeg" : "?";
        EXPECT_EQ(soort, QLatin1String(g.soort));
        EXPECT_EQ(c->waarde, g.waarde);
        EXPECT_TRUE(c->formule.isEmpty());
        // G30 is not in the template and has no earlier style to compare; it is checked on its own
        // below.
        if (const OoxmlCel* voor = in.blad(2).cel(QLatin1String(g.cel))) {
            EXPECT_EQ(c->stijl, voor->stijl);
        }
    }
    EXPECT_EQ(uit.formaat(uit.blad(2).aanwezigeCel("E11").stijl), QStringLiteral("#,##0"));
    // No cell, row or column gave G30 a format, so it gets the default style 0.
    EXPECT_EQ(uit.blad(2).aanwezigeCel("G30").stijl, 0);
}

TEST_F(XlsxTemplateTest, ALockedCellOfAProtectedSheetAndFormulaRangesAreRefused)
{
    {
        XlsxBouwer b(p("jaar.xlsx"), 2);
        // E11 is unlocked and E12 locked. The library counts rows and columns from 0, so 29 is row
        // 30 and 7 is column H.
        b.getal(1, "E11", 1, b.bedrag(true));
        b.getal(1, "E12", 2, b.bedrag());
        worksheet_set_row(b.blad(1), 29, LXW_DEF_ROW_HEIGHT, b.open()); // row 30 open
        worksheet_set_column(b.blad(1), 7, 7, 10, b.open());            // column H open
        b.beveilig(1);
        b.getal(2, "A1", 1);
        b.getal(2, "A2", 2);
        // One array formula over B20:C21; only its first cell, B20, carries the formula in the
        // file.
        b.matrix(2, "B20", "C21", "{=A1:A2*2}");
    }
    auto wm = app.Open(p("jaar.xlsx"));
    workbook::ExcelBlad& beveiligd = wm->Sheets(1);
    EXPECT_EQ(Uitkomst([&] { beveiligd.Cells(11, 5, QStringLiteral("5")); }), QStringLiteral("geen"));
    EXPECT_EQ(Uitkomst([&] { beveiligd.Cells(12, 5, QStringLiteral("5")); }), QStringLiteral("1004:1004"));
    // E13 is not in the sheet and neither its row nor its column has a format, so the default
    // style counts, and that is locked.
    EXPECT_EQ(Uitkomst([&] { beveiligd.Cells(13, 5, QStringLiteral("5")); }), QStringLiteral("1004:1004"));
    // B30 does not exist either, but row 30 is open. H40 below is allowed in the same way through
    // its column.
    EXPECT_EQ(Uitkomst([&] { beveiligd.Cells(30, 2, QStringLiteral("5")); }), QStringLiteral("geen"));
    EXPECT_EQ(Uitkomst([&] { beveiligd.Cells(40, 8, QStringLiteral("5")); }), QStringLiteral("geen"));
    // Column H is open, yet row 0 does not exist. A bad cell position is a refusal, unlike a bad
    // sheet position, which is error 9.
    EXPECT_EQ(Uitkomst([&] { beveiligd.Cells(0, 8, QStringLiteral("5")); }), QStringLiteral("1004:1004"));
    workbook::ExcelBlad& open = wm->Sheets(2);
    // C21 is the far corner of the array's range. Changing one cell of an array would break it, so
    // the whole range is closed; C22, just below, is free.
    EXPECT_EQ(Uitkomst([&] { open.Cells(21, 3, QStringLiteral("5")); }), QStringLiteral("1004:1004"));
    EXPECT_EQ(Uitkomst([&] { open.Cells(22, 3, QStringLiteral("5")); }), QStringLiteral("geen"));
    wm->SaveAs(p("jaar-A.xlsx"));

    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    EXPECT_TRUE(uit.blad(1).beveiligd);
    EXPECT_EQ(uit.blad(1).aanwezigeCel("E11").waarde, QStringLiteral("5"));
    // The refused write must leave no trace in the saved file.
    EXPECT_EQ(uit.blad(1).aanwezigeCel("E12").waarde, QStringLiteral("2"));
    // A new cell has to take over the style of its row or column. With style 0 it would be locked
    // in the result, although the write was allowed because the place was open.
    EXPECT_FALSE(uit.vergrendeld(uit.blad(1).aanwezigeCel("B30").stijl)); // the row's style
    EXPECT_FALSE(uit.vergrendeld(uit.blad(1).aanwezigeCel("H40").stijl)); // the column's style
    EXPECT_EQ(uit.blad(2).aanwezigeCel("B20").formuleType, QStringLiteral("array"));
}

TEST_F(XlsxTemplateTest, TheFirstCellOfASharedFormulaIsRefusedWhileOthersUseIt)
{
    XlsxBouwer(p("jaar.xlsx"), 1).sluit();
    // Group 0 has its text and range in A1, and A2 only points to it by si="0". Group 1 has C1 as
    // its sole member.
    vervangDeel(p("jaar.xlsx"), "xl/worksheets/sheet1.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                "<row r=\"1\"><c r=\"A1\"><f t=\"shared\" ref=\"A1:A2\" si=\"0\">B1*2</f><v>0</v></c>"
                "<c r=\"C1\"><f t=\"shared\" ref=\"C1\" si=\"1\">B1*3</f><v>0</v></c></row>"
                "<row r=\"2\"><c r=\"A2\"><f t=\"shared\" si=\"0\"/><v>0</v></c></row>"
                "</sheetData></worksheet>");
    auto wm = app.Open(p("jaar.xlsx"));
    workbook::ExcelBlad& b = wm->Sheets(1);
    // Tried while A2 still uses the group: replacing A1 would take away the only copy of the
    // formula A2 needs. A2 itself can be overwritten without harm to A1, and C1 because no other
    // cell depends on it.
    EXPECT_EQ(Uitkomst([&] { b.Cells(1, 1, QStringLiteral("5")); }), QStringLiteral("1004:1004"));
    EXPECT_EQ(Uitkomst([&] { b.Cells(2, 1, QStringLiteral("5")); }), QStringLiteral("geen"));
    EXPECT_EQ(Uitkomst([&] { b.Cells(1, 3, QStringLiteral("6")); }), QStringLiteral("geen"));
}

TEST_F(XlsxTemplateTest, TheSaveChangesOnlyWhatWasWrittenAndHasEveryFormulaRecomputed)
{
    {
        XlsxBouwer b(p("jaar.xlsx"), 3, {QStringLiteral("Blad1"), QStringLiteral("Baten"), QStringLiteral("Totaal")});
        b.getal(2, "C11", 10, b.bedrag(true));
        b.getal(2, "C12", 20, b.bedrag(true));
        b.formule(2, "C13", "=SUM(C11:C12)");
        b.formule(2, "D12", "=C12*2", b.bedrag(true));
        b.formule(2, "E12", "=C12*3");
        b.formule(3, "A1", "=Baten!C13");
        b.tekst(1, "A1", QStringLiteral("Kop"));
    }
    // Adds a calculation chain, the part that lists the formula cells, so that its removal by the
    // save can be seen.
    voegRekenketenToe(p("jaar.xlsx"));
    {
        std::vector<RawEntry> d = leesDelen(p("jaar.xlsx"));
        // Taken out of the template so that finding the attribute in the result proves that the
        // save put it there.
        aanwezig(vindDeel(d, "xl/workbook.xml"), "vindDeel").inhoud.replace(" fullCalcOnLoad=\"1\"", "");
        schrijfDelen(p("jaar.xlsx"), d);
    }
    // Taken after the last change to the template and before it is opened.
    const QByteArray hashVoor = Hash(p("jaar.xlsx"));
    const OoxmlWerkmap in(p("jaar.xlsx"));
    ASSERT_TRUE(in.heeftDeel("xl/calcChain.xml"));

    auto wm = app.Open(p("jaar.xlsx"));
    wm->Sheets(2).Cells(11, 3, QStringLiteral("1250"));
    // D12 holds a formula, which this value replaces.
    wm->Sheets(2).Cells(12, 4, QStringLiteral("7"));
    wm->Sheets(3); // looked at, not written
    // an earlier result under the name is replaced
    schrijfBestand(p("jaar-A.xlsx"), "oud");
    wm->SaveAs(p("jaar-A.xlsx"));
    wm->Close();
    EXPECT_EQ(Hash(p("jaar.xlsx")), hashVoor);

    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    EXPECT_EQ(uit.bladnamen(), in.bladnamen());
    // D12 is no longer a formula, so the old chain would list a cell wrongly. The part must go
    // together with its relationship and its content type, since either one left behind would name
    // a part that is not there.
    EXPECT_FALSE(uit.heeftDeel("xl/calcChain.xml"));
    EXPECT_FALSE(uit.deel("xl/_rels/workbook.xml.rels").contains("calcChain"));
    EXPECT_FALSE(uit.deel("[Content_Types].xml").contains("calcChain"));
    // The attribute is added to the calcPr that was there, with its calcId kept, and no second
    // element is made.
    EXPECT_TRUE(uit.deel("xl/workbook.xml").contains("<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>"));
    // Sheet 3 only takes the new value of its formula.
    const QStringList veranderd{"xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml", "xl/workbook.xml",
                                "xl/_rels/workbook.xml.rels", "[Content_Types].xml", "xl/calcChain.xml"};
    // Parts outside the list must be equal byte for byte, so they may not be parsed and written
    // out again.
    for (const auto& [naam, inhoud] : in.delen)
        if (!veranderd.contains(naam)) {
            EXPECT_EQ(uit.deel(naam), inhoud) << naam.toStdString();
        }
    // In the written sheet every other cell is as it was, a formula with the value it gives;
    // the overwritten formula is gone.
    for (const auto& [plek, c] : in.blad(2).cellen) {
        // C11 and D12, the two cells written above.
        if (plek == std::pair{11, 3} || plek == std::pair{12, 4})
            continue;
        const OoxmlCel* n = uit.blad(2).cel(plek.first, plek.second);
        ASSERT_TRUE(n);
        EXPECT_EQ(std::tie(n->type, n->formule, n->stijl), std::tie(c.type, c.formule, c.stijl));
        // Only plain values must be unchanged; a formula's value may move because C11 did.
        if (c.formule.isEmpty()) {
            EXPECT_EQ(n->waarde, c.waarde);
        }
    }
    // C13 was 10 + 20 = 30 and is now 1250 + 20 = 1270, which sheet 3 takes over through
    // Baten!C13. E12 is 20 * 3 = 60, untouched by the write to D12 beside it.
    EXPECT_EQ(uit.blad(2).aanwezigeCel("C13").waarde, QStringLiteral("1270"));
    EXPECT_EQ(uit.blad(2).aanwezigeCel("E12").waarde, QStringLiteral("60"));
    EXPECT_EQ(uit.blad(3).aanwezigeCel("A1").waarde, QStringLiteral("1270"));
    EXPECT_EQ(std::tie(uit.blad(3).aanwezigeCel("A1").stijl, uit.blad(3).aanwezigeCel("A1").type),
              std::tie(in.blad(3).aanwezigeCel("A1").stijl, in.blad(3).aanwezigeCel("A1").type));
    EXPECT_EQ(uit.blad(2).aanwezigeCel("C11").waarde, QStringLiteral("1250"));
    EXPECT_TRUE(uit.blad(2).aanwezigeCel("D12").formule.isEmpty());
    EXPECT_EQ(uit.blad(2).aanwezigeCel("D12").stijl, in.blad(2).aanwezigeCel("D12").stijl);
    EXPECT_EQ(uit.blad(2).aanwezigeCel("E12").formule, QStringLiteral("C12*3"));
    EXPECT_EQ(uit.blad(3).aanwezigeCel("A1").formule, QStringLiteral("Baten!C13"));
    // The template and the one result, which took the place of the earlier file of that name.
    EXPECT_EQ(mapInhoud(dir.path()).size(), 2u);

    // The chosen file is never the target.
    auto nogEens = app.Open(p("jaar.xlsx"));
    // Saving over the opened template is refused before anything is written to it, as the
    // unchanged hash shows.
    EXPECT_EQ(Uitkomst([&] { nogEens->SaveAs(p("jaar.xlsx")); }), QStringLiteral("1004:1004"));
    EXPECT_EQ(Hash(p("jaar.xlsx")), hashVoor);
}

TEST_F(XlsxTemplateTest, EveryFormulaKeepsTheValueItGivesOverTheSavedCellsOrNone)
{
    // Every formula's kept value is what it gives over the cells as saved, also on a sheet
    // nothing was written to; a formula not computed here keeps no value at all, so that no
    // reader shows a stale one.
    struct Geval {
        // formule starts with the = sign that the builder takes; the file stores it without.
        int blad;
        const char* cel;
        const char* formule;
        const char* waarde; // "" for no value
    };
    // With C11 at 1250 and C12 at 20, D3 is 1250 + 20 + 1270 + 5 + 0 + 20 = 2565: C12 counts
    // twice, once in the range and once by itself. A2 on sheet 3 is 1270 * 2 + 7 = 2547, read
    // through a quoted sheet name in which '' stands for one apostrophe. D6 is cut to 15
    // significant digits. An unknown sheet, a division by zero and a function that is not computed
    // here all give no value, and so does whatever refers to such a cell.
    const std::vector<Geval> gevallen = {
        {2, "C13", "=SUM(C11:C12)", "1270"},
        {2, "D1", "=(C11+C12)/2", "635"},
        {2, "D2", "=-C12+5*2", "-10"},
        {2, "D3", "=SUM(C11:C13,5,B1,$C$12)", "2565"}, // a text counts as nothing in SUM
        {2, "D4", "=C13-D1", "635"},                   // a formula read by a formula
        {2, "D5", "=D4+Z99", "635"},                   // an empty cell is 0
        {2, "D6", "=C11/3", "416.666666666667"},
        {2, "E1", "=B1+1", ""},                        // a text in a calculation
        {2, "E2", "=IF(C11>0,1,0)", ""},
        {2, "E3", "=C11/0", ""},
        {2, "E4", "=E5", ""},                          // round and round
        {2, "E5", "=E4", ""},
        {2, "E6", "=E1*2", ""},                        // built on one without a value
        {3, "A1", "=Baten!C13", "1270"},
        {3, "A2", "='Baten'!C13*2+'Jan''s blad'!A1", "2547"},
        {3, "A3", "=Onbekend!A1", ""},
        {3, "A4", "=SUM(Baten!C11:C12)", "1270"},
        {4, "A2", "=A1", "7"},
    };
    {
        XlsxBouwer b(p("jaar.xlsx"), 4, {QStringLiteral("Blad1"), QStringLiteral("Baten"), QStringLiteral("Totaal"),
                                         QStringLiteral("Jan's blad")});
        b.getal(2, "C11", 10, b.bedrag(true));
        b.getal(2, "C12", 20);
        b.tekst(2, "B1", QStringLiteral("Kop"));
        b.getal(4, "A1", 7);
        // These formulas go in while C11 is still 10, so values worked out from the template would
        // be wrong after the write below.
        for (const Geval& g : gevallen)
            b.formule(g.blad, g.cel, g.formule);
    }
    auto wm = app.Open(p("jaar.xlsx"));
    // The only write, on sheet 2; the formulas on sheets 3 and 4 must still get their values.
    wm->Sheets(2).Cells(11, 3, QStringLiteral("1250"));
    wm->SaveAs(p("jaar-A.xlsx"));
    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    for (const Geval& g : gevallen) {
        const OoxmlCel* c = uit.blad(g.blad).cel(QLatin1String(g.cel));
        ASSERT_TRUE(c) << g.cel;
        EXPECT_EQ(c->formule, QLatin1String(g.formule + 1)) << g.cel;
        EXPECT_EQ(c->waarde, QLatin1String(g.waarde)) << g.blad << " " << g.cel;
        // No type attribute means a number, so a formula without a value is not marked as a text
        // or an error either.
        EXPECT_TRUE(c->type.isEmpty()) << g.cel;
    }
}

TEST_F(XlsxTemplateTest, RowsWithoutNumbersAndAnotherPrefixAreReadAndKept)
{
    XlsxBouwer(p("jaar.xlsx"), 1).sluit();
    // The first two rows and their cells have no r, so their places follow from their order: A1,
    // B1 and A2. Row 5 does give its number and leaves 3 and 4 open. Every element has the prefix
    // x, which is as valid as having none.
    vervangDeel(p("jaar.xlsx"), "xl/worksheets/sheet1.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                "<x:dimension ref=\"A1:C5\"/><x:sheetData>"
                "<x:row><x:c><x:v>1</x:v></x:c><x:c t=\"inlineStr\"><x:is><x:t>b</x:t></x:is></x:c></x:row>\n"
                "<x:row spans=\"1:1\"><x:c><x:v>2</x:v></x:c></x:row>\n"
                "<x:row r=\"5\"><x:c r=\"C5\"><x:f>A1+A2</x:f><x:v>3</x:v></x:c></x:row>"
                "</x:sheetData></x:worksheet>");
    // The relationship id has the prefix q instead of the usual r, so it must be found by its
    // namespace. There is no calcPr here, so the save has to add one.
    vervangDeel(p("jaar.xlsx"), "xl/workbook.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:q=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                "<x:sheets><x:sheet name=\"Blad1\" sheetId=\"1\" q:id=\"rId1\"/></x:sheets>"
                "<x:definedNames><x:definedName name=\"a\">Blad1!$A$1</x:definedName></x:definedNames>"
                "<x:extLst/></x:workbook>");
    auto wm = app.Open(p("jaar.xlsx"));
    workbook::ExcelBlad& b = wm->Sheets(1);
    // The four writes each meet another case: B1 turns an inline text into a number, C2 lies
    // outside the spans="1:1" of its row, row 4 has to be put in between 2 and 5, and D10 comes
    // after the last row and widens the used range.
    b.Cells(1, 2, QStringLiteral("9"));
    b.Cells(2, 3, QStringLiteral("7"));
    b.Cells(4, 1, QStringLiteral("vier"));
    b.Cells(10, 4, QStringLiteral("10"));
    wm->SaveAs(p("jaar-A.xlsx"));

    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    const OoxmlBlad& blad = uit.blad(1);
    EXPECT_EQ(blad.aanwezigeCel("A1").waarde, QStringLiteral("1"));
    EXPECT_EQ(blad.aanwezigeCel("B1").waarde, QStringLiteral("9"));
    EXPECT_TRUE(blad.aanwezigeCel("B1").isGetal());
    EXPECT_EQ(blad.aanwezigeCel("A2").waarde, QStringLiteral("2"));
    EXPECT_EQ(blad.aanwezigeCel("C2").waarde, QStringLiteral("7"));
    EXPECT_EQ(blad.aanwezigeCel("A4").waarde, QStringLiteral("vier"));
    EXPECT_EQ(blad.aanwezigeCel("C5").formule, QStringLiteral("A1+A2"));
    EXPECT_EQ(blad.aanwezigeCel("D10").waarde, QStringLiteral("10"));
    // A1, B1, A2 and C5 were there; C2, A4 and D10 are new.
    EXPECT_EQ(blad.cellen.size(), 7u);
    const QByteArray xml = uit.deel("xl/worksheets/sheet1.xml");
    // An added cell or row without the prefix would fall outside the spreadsheet namespace, and a
    // reader would not see it as a cell or row.
    EXPECT_FALSE(xml.contains("<c ")) << xml.constData();
    EXPECT_FALSE(xml.contains("<row")) << xml.constData();
    // spans="1:1" no longer holds once C2 is filled. The attribute is optional, so it can be
    // dropped.
    EXPECT_FALSE(xml.contains("spans"));
    // Grown from A1:C5, by the column as well as the row of D10.
    EXPECT_TRUE(xml.contains("<x:dimension ref=\"A1:D10\"/>")) << xml.constData();
    // The schema fixes the order of the elements in a workbook: calcPr comes after definedNames
    // and before extLst.
    EXPECT_TRUE(uit.deel("xl/workbook.xml").contains("</x:definedNames><x:calcPr fullCalcOnLoad=\"1\"/><x:extLst/>"));
}

TEST_F(XlsxTemplateTest, AFailedSaveLeavesNeitherTheTargetNorATemporaryFile)
{
    {
        XlsxBouwer b(p("jaar.xlsx"), 2);
        b.getal(2, "C11", 1);
    }
    // The folder with just the template, to which every failed save below must return.
    const auto voor = mapInhoud(dir.path());
    {
        auto wm = app.Open(p("jaar.xlsx"));
        wm->Sheets(2).Cells(11, 3, QStringLiteral("5"));
        // The switch is static and so holds for every workbook in the process. It has to be put
        // back, or the saves that follow would fail too.
        XlsxSjabloon::zetSluitenMisluktVoorTest(true);
        EXPECT_EQ(Uitkomst([&] { wm->SaveAs(p("jaar-A.xlsx")); }), QStringLiteral("1004:1004"));
        XlsxSjabloon::zetSluitenMisluktVoorTest(false);
        // Compared while the workbook is still open: the save itself must clean up and may not
        // leave that to Close or a destructor.
        EXPECT_EQ(mapInhoud(dir.path()), voor);
    }
    {
        // A disk that is full before the copy is made.
        auto wm = app.Open(p("jaar.xlsx"));
        wm->Sheets(2).Cells(11, 3, QStringLiteral("5"));
        // Made after Open and the write, so that of these steps only the save runs into the limit.
        Bestandslimiet vol(256);
        EXPECT_EQ(Uitkomst([&] { wm->SaveAs(p("jaar-A.xlsx")); }), QStringLiteral("1004:1004"));
    }
    EXPECT_EQ(mapInhoud(dir.path()), voor);
    // A template that does not exist is reported in the same way as a failed save.
    EXPECT_EQ(Uitkomst([&] { app.Open(p("geen.xlsx")); }), QStringLiteral("1004:1004"));
}

// A save killed at each of its steps leaves the earlier file whole and a hidden copy beside it;
// the next save into the folder removes that copy.
TEST_F(XlsxTemplateTest, AKilledSaveLeavesTheTargetWholeAndTheNextSaveClearsItsCopy)
{
    {
        XlsxBouwer b(p("jaar.xlsx"), 2);
        b.getal(2, "C11", 1);
    }
    schrijfBestand(p("jaar-A.xlsx"), "de vorige export");
    // The save's steps (1: the copy written, 2: the copy changed) are its points.
    const auto opslaan = [&](Doodpunt& punt) {
        // The step number is not used: each call of the hook counts as one point at which the save
        // can be killed.
        XlsxSjabloon::zetOpslagstapVoorTest([&](int) { punt(); });
        auto wm = app.Open(p("jaar.xlsx"));
        wm->Sheets(2).Cells(11, 3, QStringLiteral("5"));
        wm->SaveAs(p("jaar-A.xlsx"));
    };
    // The 2 must match the number of steps at which the save calls its hook; with a lower number
    // the last step would go untested.
    DoodBijElkPunt(2, opslaan, [&](int) {
        EXPECT_EQ(leesBestand(p("jaar-A.xlsx")), "de vorige export");
        // Names that start with a point are left out by entryList unless Hidden is given.
        const QStringList verborgen = QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(verborgen.size(), 1) << verborgen.join(u' ').toStdString();

        // Saved under another name on purpose: the clearing covers the folder and not just copies
        // made for the same target.
        auto wm = app.Open(p("jaar.xlsx"));
        wm->Sheets(2).Cells(11, 3, QStringLiteral("6"));
        wm->SaveAs(p("jaar-B.xlsx"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("jaar-A.xlsx"), QStringLiteral("jaar-B.xlsx"), QStringLiteral("jaar.xlsx")}));
    });
}

// The saved workbook has the permissions of the file it replaces, or those a new file gets.
TEST_F(XlsxTemplateTest, TheSavedWorkbookHasThePermissionsOfTheFileItReplacesOrOfANewFile)
{
    {
        XlsxBouwer b(p("jaar.xlsx"), 2);
    }
    // The mask drops the file type bits, so that the result can be compared with a plain octal
    // mode.
    auto rechten = [](const QString& pad) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(pad).constData(), &st), 0);
        return st.st_mode & 07777;
    };
    // Fixed here so that the expected modes do not depend on the shell that runs the tests; the
    // old mask is put back at the end.
    const mode_t masker = ::umask(022);
    schrijfBestand(p("jaar-A.xlsx"), "oud");
    // Set with chmod, which ignores the umask. 0640 differs from the 0644 a new file would get, so
    // the check can tell a kept mode from a fresh one.
    ASSERT_EQ(::chmod(QFile::encodeName(p("jaar-A.xlsx")).constData(), 0640), 0);
    auto wm = app.Open(p("jaar.xlsx"));
    wm->Sheets(2).Cells(11, 3, QStringLiteral("5"));
    wm->SaveAs(p("jaar-A.xlsx"));
    EXPECT_EQ(rechten(p("jaar-A.xlsx")), 0640u);
    wm->SaveAs(p("nieuw.xlsx"));
    // No file to take the mode from, so the usual 0666 less the umask 022 gives 0644. A temporary
    // file's own narrower mode may not show through.
    EXPECT_EQ(rechten(p("nieuw.xlsx")), 0644u);
    ::umask(027);
    // The mask changed while the same workbook stayed open, so it must be applied at each save:
    // 0666 less 027 is 0640.
    wm->SaveAs(p("nieuw2.xlsx"));
    EXPECT_EQ(rechten(p("nieuw2.xlsx")), 0640u);
    ::umask(masker);
}

TEST(XlsxCompoundFile, TheOldFormatIsKnownByItsFirstBytes)
{
    QTemporaryDir dir;
    // The eight bytes that open a compound file, filled up with zeros to 512 bytes, the size of
    // its header.
    schrijfBestand(dir.filePath("oud.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    // Only the start of the signature; a file that ends too early must give false and not match on
    // the part it has.
    schrijfBestand(dir.filePath("kort.xls"), QByteArray::fromHex("D0CF11"));
    schrijfBestand(dir.filePath("nieuw.xlsx"), "PK\x03\x04");
    EXPECT_TRUE(workbook::IsSamengesteldBestand(dir.filePath("oud.xls")));
    EXPECT_FALSE(workbook::IsSamengesteldBestand(dir.filePath("kort.xls")));
    EXPECT_FALSE(workbook::IsSamengesteldBestand(dir.filePath("nieuw.xlsx")));
    // A file that does not exist gives false, not an exception.
    EXPECT_FALSE(workbook::IsSamengesteldBestand(dir.filePath("geen.xls")));
}

} // namespace
} // namespace tv::test
