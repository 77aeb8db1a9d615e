// The table browser driven through its screen: the offered tables and fields, the query (the
// criterion as a bound Jet pattern, the sort directions, the refusals), the chart's subtotal
// lines left out, the selection files written and read back, the menu's enabled tools, the
// exports to text, CSV and a workbook, and the grid's own print.
#include "reports/DetailsFixture.h"
#include "common/Overdracht.h"

#include "common/Ansi.h"
#include "platform/db/JetLike.h"
#include "printing/frmPrintPreview.h"
#include "reports/GridOverzicht.h"
#include "reports/frmGridOverzicht.h"
#include "support/Sqlitetellers.h"
#include "support/PaginaDump.h"
#include "support/Rfc4180.h"
#include "support/Weigerbestanden.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <sys/stat.h>
#include <zip.h>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace tv::reports;

namespace tv::test {
namespace {

// The offered tables in the order the list must show them, compared item by item. The index in
// this list is also the position a selection file stores: Artikelen is 0, RekeningSchema 6 and
// RelatieGegevens 7, so a change of order here changes what the file tests below must expect.
const QStringList Tabellen{"Artikelen",         "Betalingen",     "Budget",          "GrootboekMutaties", "LedenGegevens",
                           "OpenstaandePosten", "RekeningSchema", "RelatieGegevens", "FaktuurHistorie"};

// Drives the real form by mouse and keyboard, so that a test passes through the same signals and
// enabled states as a user. The helpers hold no state of their own; what they change is in the
// form and in the session s.
class Browser : public DetailsTest {
protected:
    std::unique_ptr<frmGridOverzicht> open()
    {
        // The form is shown before it is returned: the tests click at positions taken from its
        // laid-out widgets and ask isVisible() of its parts, which is false while the window is
        // hidden. The caller owns the form.
        auto f = std::make_unique<frmGridOverzicht>(s);
        f->show();
        return f;
    }
    static void klik(QListWidget* l, const QString& tekst)
    {
        // The text must match one item exactly. The ASSERT leaves only this helper, not the test
        // that called it, so after a miss the test runs on without the click.
        const auto items = l->findItems(tekst, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << tekst.toStdString();
        // visualItemRect() counts from the viewport's corner, so an item scrolled out of sight
        // would have its centre outside the viewport and the click would miss it.
        l->scrollToItem(items[0]);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items[0]).center());
    }
    // A table, its fields in list order, the first sort field and a record selection ("*": all).
    void stel(frmGridOverzicht& f, const QString& tabel, const QStringList& velden, const QString& sorteer,
              const QString& criterium)
    {
        // The steps follow the form's own dependence: the field list is filled by the choice of a
        // table, and the sort fields can only be picked once there are chosen fields.
        klik(f.lstCombo(), tabel);
        for (const QString& v : velden)
            klik(f.lstRecap(), v);
        // findText() gives -1 for a name that is not offered, which leaves the combo without a
        // choice. A misspelt sort field therefore shows up as the missing-sort-field refusal, not
        // as an error here.
        if (!sorteer.isEmpty())
            f.usercombo(0)->setCurrentIndex(f.usercombo(0)->findText(sorteer));
        if (criterium == u"*") {
            QTest::mouseClick(f.option1(0), Qt::LeftButton);
        } else {
            QTest::mouseClick(f.option1(1), Qt::LeftButton);
            // The keys are added to whatever the text field already holds; a test that selects a
            // second time has to see to an empty field first.
            QTest::keyClicks(f.usertext(), criterium);
        }
    }
    // The displayed texts of one column from top to bottom, so a comparison checks the sort order
    // as well as the contents. Column k counts in the chosen field order, and row 0 is the first
    // record: the header is read apart through kop().
    QStringList kolom(const frmGridOverzicht& f, int k)
    {
        QStringList l;
        for (int r = 0; r < f.gridModel().rijen(); ++r)
            l << f.gridModel().tekst(r, k);
        return l;
    }
    void relaties()
    {
        // The names are picked in pairs that tell a Jet pattern from an SQL one. Read as SQL
        // wildcards, "50%" would also find "500 Man" and "Jan_" would also find "Jansen". The
        // lower-case "jansma" tests case folding and the apostrophe in "O'Brien" tests quoting.
        Administratie(s)
            .relatie("1001", "Jansen")
            .relatie("1002", "jansma")
            .relatie("1003", "O'Brien")
            .relatie("1004", "50% Korting")
            .relatie("1005", "500 Man")
            .relatie("1006", "Bakker")
            .relatie("1007", "Jan_Smit");
    }
    QByteArray lees(const QString& pad)
    {
        QFile f(pad);
        // A file that does not open is reported here and gives an empty array, so the comparison
        // in the test fails as well instead of the test stopping.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        return f.readAll();
    }
};

TEST_F(Browser, TheTablesAndTheirFieldsAreTheDatabasesOwn)
{
    auto f = open();
    QStringList lijst;
    for (int i = 0; i < f->lstCombo()->count(); ++i)
        lijst << f->lstCombo()->item(i)->text();
    EXPECT_EQ(lijst, Tabellen);
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->pictNoData()->isVisible());
    // Before the first query the grid has only placeholder headers, numbered from 0.
    EXPECT_EQ(f->gridModel().kop(0), u"kolom - 0");

    // Left-out positions follow the stored order; a table without a rule offers nothing.
    klik(f->lstCombo(), QStringLiteral("GrootboekMutaties"));
    QStringList velden;
    for (int i = 0; i < f->lstRecap()->count(); ++i)
        velden << f->lstRecap()->item(i)->text();
    const db::TableInfo& gm = s.database().tableInfo(QStringLiteral("GrootboekMutaties"));
    // Five positions are left out. The checks below take neighbours on both sides, 17 kept against
    // 18 left out, so a rule that is off by one position fails even when the count is right.
    EXPECT_EQ(velden.size(), int(gm.columns.size()) - 5);
    EXPECT_FALSE(velden.contains(u"Subadministratie")); // position 10
    EXPECT_FALSE(velden.contains(u"grbkstplindex"));    // 18
    EXPECT_TRUE(velden.contains(u"Relsoort"));          // 17
    EXPECT_TRUE(velden.contains(u"Beginbalans"));       // 22
    klik(f->lstCombo(), QStringLiteral("LedenGegevens"));
    EXPECT_EQ(f->lstRecap()->count(), 0);
    // The table name is given in lower case on purpose: the lookup does not depend on case, and
    // here every column is offered.
    EXPECT_EQ(GridVelden(s, QStringLiteral("betalingen")).size(),
              s.database().tableInfo(QStringLiteral("Betalingen")).columns.size());
    EXPECT_EQ(GridVelden(s, QStringLiteral("Betalingen")).back().naam, u"GrbNrRelNrBetDatum");
    EXPECT_EQ(GridVelden(s, QStringLiteral("Betalingen")).back().grootte, 28);
    // Tables the browser does not offer cannot be reached by name either.
    EXPECT_THROW(GridVelden(s, QStringLiteral("UserGegevens")), db::DbError);
    EXPECT_THROW(GridVelden(s, QStringLiteral("AdminGegevens")), db::DbError);
}

TEST_F(Browser, TheCriterionIsABoundJetPatternOnTheFirstSortField)
{
    relaties();
    auto f = open();
    struct Geval {
        QString criterium;
        QStringList namen;
    };
    // The screen adds "*" to what is typed, so "Jans" runs as "Jans*" and "#0" as "#0*", a digit
    // followed by a zero: "50% Korting" and "500 Man" both fit. The expected order ignores case;
    // sorted by character code, "jansma" would come after "O'Brien". The last case, "*", matches
    // all seven names.
    const std::vector<Geval> gevallen{
        {"Jans", {"Jansen", "jansma"}},
        {"O'B", {"O'Brien"}},
        {"50%", {"50% Korting"}},
        {"Jan_", {"Jan_Smit"}},
        {"[BO]*", {"Bakker", "O'Brien"}},
        {"#0", {"50% Korting", "500 Man"}},
        {"*", {"50% Korting", "500 Man", "Bakker", "Jan_Smit", "Jansen", "jansma", "O'Brien"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.criterium.toStdString());
        QTest::mouseClick(f->option1(1), Qt::LeftButton);
        // An empty field list marks the first round. Later rounds keep the table, fields and sort
        // field and only give a new criterion.
        if (f->lstRecap()->count() == 0)
            stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "bedrijfsnaam"}, QStringLiteral("bedrijfsnaam"), g.criterium);
        else
            QTest::keyClicks(f->usertext(), g.criterium);
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        EXPECT_EQ(kolom(*f, 1), g.namen);
        EXPECT_FALSE(f->pictNoData()->isVisible());
        // The same selection is put together by hand, because the form does not show its SQL.
        // BouwGridVraag() then gives the statement and its parameters to look at.
        GridSelectie sel;
        sel.tabel = QStringLiteral("RelatieGegevens");
        sel.volgorde = {"relnr", "bedrijfsnaam"};
        sel.sorteerVeld[0] = QStringLiteral("bedrijfsnaam");
        sel.criterium = g.criterium;
        // std::get throws when the variant holds something other than a GridVraag, so a refusal of
        // this selection fails the test here.
        const auto v = std::get<GridVraag>(BouwGridVraag(s, sel));
        if (g.criterium != u"*") {
            // The typed text must travel as a parameter and not be part of the statement. For the
            // lone "*" only the rows are checked.
            EXPECT_FALSE(v.sql.contains(g.criterium)) << v.sql.toStdString();
            ASSERT_EQ(v.parameters.size(), 1u);
            EXPECT_EQ(v.parameters[0].toString(), g.criterium + u'*');
        }
    }
    // "z" sorts descending.
    QTest::mouseClick(f->cmdSort(0), Qt::LeftButton);
    EXPECT_EQ(f->marker(0), u"z");
    // The new direction takes effect when the query runs again. All seven names are still
    // selected, so the first and last of the ascending list simply change places.
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(kolom(*f, 1).first(), u"O'Brien");
    EXPECT_EQ(kolom(*f, 1).last(), u"50% Korting");
    // Another table puts every direction back to ascending.
    klik(f->lstCombo(), QStringLiteral("Betalingen"));
    EXPECT_EQ(f->marker(0), u"a");
    EXPECT_FALSE(f->usercombo(0)->isEnabled());
}

TEST_F(Browser, TheJetPatternTable)
{
    struct Geval {
        const char* waarde;
        const char* patroon;
        bool past;
    };
    // Each case is a value, a pattern and whether they match. "?" stands for one character, "#"
    // for one digit and "[!a-c]" for one character outside the range, while "%" and "_" are plain
    // characters. An unclosed "[" stands for itself, and an empty pattern does not match "x". In
    // the last case the many stars allow a huge number of splits and none ends in "c", so a
    // matcher that tries them all would hardly finish.
    const std::vector<Geval> gevallen{
        {"Jansen", "jans*", true},   {"abc", "a?c", true},       {"abc", "a?d", false},    {"a1c", "a#c", true},
        {"abc", "a#c", false},       {"bcd", "[a-c]*", true},    {"dcd", "[!a-c]*", true}, {"acd", "[!a-c]*", false},
        {"100%", "100%", true},      {"1000", "100%", false},    {"a_b", "a_b", true},     {"axb", "a_b", false},
        {"ÉCLAIR", "écl*", true},    {"", "*", true},            {"x", "", false},         {"[x", "[x", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(db::JetLike(QString::fromUtf8(g.waarde), QString::fromUtf8(g.patroon)), g.past)
            << g.waarde << " / " << g.patroon;
}

TEST_F(Browser, SubtotalLinesOfTheChartNeverShowWhereverTheNumberStands)
{
    // The numbers with stars, "1***" and "11**", are the subtotal lines; "1100" and "1200" are
    // accounts. The selection below asks for all records, so it is not the user's criterion that
    // keeps the subtotals out.
    Administratie(s).rekening("1***", "Activa").rekening("1100", "Bank").rekening("11**", "Liquide").rekening("1200", "Kas");
    auto f = open();
    stel(*f, QStringLiteral("RekeningSchema"), {"GrootboekReknr", "Omschrijving"}, QStringLiteral("Omschrijving"),
         QStringLiteral("*"));
    // The number after the description: no half rows.
    f->lstVolgorde()->setCurrentRow(0);
    // Moves the number from the first to the second place, giving Omschrijving, GrootboekReknr. A
    // filter tied to the first column would then look at the description and let the subtotal
    // lines through.
    QTest::mouseClick(f->cmdDown(), Qt::LeftButton);
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(f->gridModel().kop(0), u"Omschrijving");
    EXPECT_EQ(kolom(*f, 0), QStringList({"Bank", "Kas"}));
    EXPECT_EQ(kolom(*f, 1), QStringList({"1100", "1200"}));
    // The width is 120 twips per character of the larger of size and name.
    EXPECT_EQ(f->gridModel().breedte(0), 120 * 30);
    // "GrootboekReknr" has 14 characters, so here the name decides: 120 * 14 = 1680 twips.
    // "Omschrijving" has only 12, so its 30 comes from the field's size and gives 3600.
    EXPECT_EQ(f->gridModel().breedte(1), 120 * 14);
}

TEST_F(Browser, AnEmptyResultEmptiesTheGridAndACriterionWithoutSortFieldIsRefused)
{
    relaties();
    auto f = open();
    stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "bedrijfsnaam"}, QStringLiteral("bedrijfsnaam"),
         QStringLiteral("Jans"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    // Rows must be present first, otherwise the empty grid further on would prove nothing.
    ASSERT_EQ(f->gridModel().rijen(), 2);
    f->usertext()->clear();
    QTest::keyClicks(f->usertext(), QStringLiteral("Zzz"));
    // The expected message is announced before the click, because the form shows it while the
    // click is still being handled.
    adm.ui.expectMessage(GeenRecordsMelding);
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(f->gridModel().rijen(), 0);
    EXPECT_TRUE(f->pictNoData()->isVisible());
    s.DataPad = adm.yearDir();
    f->onToolClick(QStringLiteral("ID_naarASCII-bestand"));
    EXPECT_TRUE(lees(s.DataPad + AsciiExportNaam).startsWith("relnr\tbedrijfsnaam\t"));
    // One line end means the header alone: an export after an empty result writes the column names
    // and none of the rows of the earlier query.
    EXPECT_EQ(lees(s.DataPad + AsciiExportNaam).count("\r\n"), 1);

    // No first sort field: the refusal, not a broken query.
    f->usercombo(0)->setCurrentIndex(-1);
    adm.ui.expectMessage(GeenSorteerveldMelding);
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    // The sort button needs a first sort field too and gives the same refusal as the query.
    adm.ui.expectMessage(GeenSorteerveldMelding);
    QTest::mouseClick(f->cmdSort(0), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    // "Selecteren" without a text.
    f->usertext()->clear();
    // The sort field is still missing at this point as well, yet the message is about the record
    // selection: that check comes first.
    adm.ui.expectMessage(QStringLiteral("U moet nog een recordselectie aangeven !"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    // The refusals must also leave the busy flag down, or the form would go on counting itself as
    // running.
    EXPECT_FALSE(f->blnBezig());
}

TEST_F(Browser, AFailingQueryEmptiesTheGridAndLeavesTheScreenUsable)
{
    relaties();
    auto f = open();
    stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "bedrijfsnaam"}, QStringLiteral("bedrijfsnaam"), QStringLiteral("*"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_EQ(f->gridModel().rijen(), 7);
    // The table is renamed after the form has taken in its fields, so the choices on the screen
    // stay valid and the failure comes from running the query itself.
    s.database().execute(QStringLiteral("ALTER TABLE RelatieGegevens RENAME TO RelatieWeg"));
    adm.ui.expectMessage(QStringLiteral("module GridOverzicht: 'cmdExecute_Click'"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    // The rows of the earlier query may not remain, since they would look like the answer to the
    // one that failed. The checks below it cover what has to be undone on the way out: the busy
    // flag, the covering panel and the disabled button.
    EXPECT_EQ(f->gridModel().rijen(), 0);
    EXPECT_FALSE(f->blnBezig());
    EXPECT_FALSE(f->pictFakeForm()->isVisible());
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    // click() does nothing on a disabled button, so the form closing shows that the button was
    // usable after the failure.
    f->cmdCancel()->click();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Browser, ASelectionFileIsWrittenByteForByteAndReadBack)
{
    relaties();
    const QString pad = adm.root() + QStringLiteral("mijn.sel");
    {
        // This form is destroyed at the end of the block. The one that reads the file back starts
        // with empty lists, so its contents can only come from the file.
        auto f = open();
        stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "bedrijfsnaam"}, QStringLiteral("bedrijfsnaam"),
             QStringLiteral("Jans"));
        // Puts bedrijfsnaam above relnr on the screen. The file still lists relnr first, which is
        // the order the second form shows.
        f->lstVolgorde()->setCurrentRow(1);
        QTest::mouseClick(f->cmdUp(), Qt::LeftButton); // the order is not kept
        adm.ui.answerFile(pad);
        f->onToolClick(QStringLiteral("ID_Opslaan"));
        // The path is kept in the session and not in the form, so it outlives the window.
        EXPECT_EQ(s.overdracht.HuidigSelectiebestand, pad);
    }
    const QByteArray streep(70, '-');
    // A number after the colon is the position in a list: RelatieGegevens is item 7 of the tables,
    // relnr field 0 and bedrijfsnaam field 3. The sections stand in the order in which the reader
    // needs them, the table before the fields that depend on it.
    EXPECT_EQ(lees(pad), streep + "\r\nTresvana - GridSelectie\r\n"
                             "Selectiebestand van het overzicht Selecteren bestandgegevens\r\n"
                             + streep + "\r\n\r\n"
                                        "[tabelselectie]-RelatieGegevens:7\r\n\r\n"
                                        "[veldselectie]-relnr:0\r\n"
                                        "[veldselectie]-bedrijfsnaam:3\r\n\r\n"
                                        "[sorteerselectie]-bedrijfsnaam:0\r\n\r\n"
                                        "[recordselectie]-recordselectie:True\r\n"
                                        "[recordselectie]-selectiecriterium:Jans\r\n");

    auto f = open();
    adm.ui.answerFile(pad);
    f->onToolClick(QStringLiteral("ID_Openen"));
    EXPECT_EQ(f->lstCombo()->currentItem()->text(), u"RelatieGegevens");
    EXPECT_EQ(f->lstVolgorde()->count(), 2);
    EXPECT_EQ(f->lstVolgorde()->item(0)->text(), u"relnr");
    EXPECT_EQ(f->lstVolgorde()->currentRow(), 0);
    EXPECT_TRUE(f->option1(1)->isChecked());
    EXPECT_EQ(f->usertext()->text(), u"Jans");
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_EQ(f->gridModel().rijen(), 0); // the user runs it
    // The criterion works on the first sort field, so bedrijfsnaam, the second of the chosen
    // fields, has to be set there before "Jans" can find the two names.
    f->usercombo(0)->setCurrentIndex(1);
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(kolom(*f, 1), QStringList({"Jansen", "jansma"}));

    // "Opslaan als" after "default.sel" proposes it again; a save writes over the old file only
    // when the new one is complete, and a failure says so.
    s.overdracht.HuidigSelectiebestand = adm.root() + QStringLiteral("nergens/default.sel");
    // The folder "nergens" is not created, so the file cannot be written and the save has to end
    // in the failure message.
    adm.ui.answerFile(adm.root() + QStringLiteral("nergens/default.sel"));
    adm.ui.expectMessage(SelectieOpslaanFout);
    f->onToolClick(QStringLiteral("ID_Opslaanals"));
    ASSERT_TRUE(adm.ui.allShown());
}

TEST_F(Browser, TheReaderKeepsToItsRulesAndStopsOnAPositionOutsideItsList)
{
    const QString pad = adm.root() + QStringLiteral("oud.sel");
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; een opmerking [tabelselectie]-Artikelen:0\r\n"
                "zonder haak\n"
                "[tabelselectie]-Wat dan ook:6\r\n"
                "[veldselectie]-Omschrijving:1\r\n"
                "[recordselectie]-recordselectie:False\r\n"
                "[recordselectie]-selectiecriterium:Ka\r\n"
                "[veldselectie]-Te ver:99\r\n"
                "[veldselectie]-GrootboekReknr:0\r\n");
    }
    auto f = open();
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(SelectieOpenFout + CrLf + QStringLiteral("Regel 7: de positie 99 komt in de lijst niet voor."));
    f->onToolClick(QStringLiteral("ID_Openen"));
    ASSERT_TRUE(adm.ui.allShown());
    // The mask 0x70 keeps the bits of the message flags that choose the icon, so the buttons play
    // no part in the comparison.
    EXPECT_EQ(adm.ui.lastShown().flags & 0x70, ui::vbCritical);
    // What was read before the failure stands; the position decided the table, not its name.
    EXPECT_EQ(f->lstCombo()->currentItem()->text(), u"RekeningSchema");
    EXPECT_EQ(f->lstVolgorde()->count(), 1);
    EXPECT_TRUE(f->option1(1)->isChecked());
    EXPECT_EQ(f->usertext()->text(), u"Ka");

    // Hostile input never crashes: a huge line, binary noise, negative and non-numeric positions.
    QByteArray ruis = "[tabelselectie]-x:-1\r\n[tabelselectie]-x:abc\r\n" + QByteArray(100000, 'x') + "[\r\n";
    // append() with a single character adds the NUL itself; passed as a C string it would have
    // counted as an empty text.
    ruis.append('\0');
    EXPECT_FALSE(LeesSelectiebestand(ruis).fout.isEmpty());
    EXPECT_FALSE(SelectiePositie(QStringLiteral("-1"), 5));
    EXPECT_FALSE(SelectiePositie(QStringLiteral("abc"), 5));
    // With five items the positions run from 0 to 4, so this is the highest that is accepted, and
    // the blank in front of it does no harm. Outside that range, or for text, the result holds no
    // value.
    EXPECT_EQ(SelectiePositie(QStringLiteral(" 4"), 5), 4);
}

// What the open dialog names is read only as a plain file of at most 1 MB: a named pipe, a
// link to a device, a folder or a larger file is refused at once as a file the browser does not
// read, naming it, with nothing written; a file that is gone is a failure. Another selection
// then opens.
TEST_F(Browser, AChosenFileThatIsNoPlainSelectionFileIsRefusedAtOnce)
{
    const QString map = adm.root() + QStringLiteral("keuze/");
    ASSERT_TRUE(QDir().mkpath(map));
    std::vector<Weigerbestand> gevallen = Weigerbestanden(map, MaxSelectiebestand, QStringLiteral(".sel"),
                                                          "[tabelselectie]-RekeningSchema:6\r\n");
    const QString nul = map + QStringLiteral("nul.sel");
    // /dev/zero never comes to an end, so a reader that took the file to its end would not return.
    // The kind of file has to be judged on what the link points to, not on the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), nul));
    gevallen.push_back({nul, QStringLiteral("Het gekozen bestand is geen gewoon bestand.")});
    // Listed once all cases are in place and before the form opens, hidden files included, so that
    // a temporary file left by a refusal would show in the comparison afterwards.
    const QStringList voor = QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    auto f = open();
    for (const Weigerbestand& b : gevallen) {
        SCOPED_TRACE(b.pad.toStdString());
        // The time limit guards against waiting: opening a named pipe for reading normally blocks
        // until something writes to it.
        QElapsedTimer klok;
        klok.start();
        adm.ui.answerFile(b.pad);
        adm.ui.expectMessage(WeigerTekst(b));
        f->onToolClick(QStringLiteral("ID_Openen"));
        EXPECT_LT(klok.elapsed(), 1000);
        ASSERT_TRUE(adm.ui.allShown());
        ExpectWeigering(adm.ui, b, s.MeldingTitel);
        // A refused file may not leave half a selection behind, so both the table and the chosen
        // fields are still empty in each round.
        EXPECT_EQ(f->lstCombo()->selectedItems().size(), 0);
        EXPECT_EQ(f->lstVolgorde()->count(), 0);
    }
    // "weg.sel" is not created. A missing file is reported with the critical icon under the text
    // for a failed opening, apart from the refusals above.
    adm.ui.answerFile(map + QStringLiteral("weg.sel"));
    adm.ui.expectMessage(SelectieOpenFout + CrLf + QStringLiteral("Het bestand is niet aangetroffen."));
    f->onToolClick(QStringLiteral("ID_Openen"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags & 0x70, ui::vbCritical);
    EXPECT_EQ(QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), voor);

    const QString goed = map + QStringLiteral("goed.sel");
    {
        QFile g(goed);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("[tabelselectie]-RekeningSchema:6\r\n");
    }
    // The same form is used again, after all refusals, to show that none of them left it unable to
    // open a file.
    adm.ui.answerFile(goed);
    f->onToolClick(QStringLiteral("ID_Openen"));
    ASSERT_TRUE(f->lstCombo()->currentItem());
    EXPECT_EQ(f->lstCombo()->currentItem()->text(), u"RekeningSchema");
    EXPECT_TRUE(f->lstCombo()->currentItem()->isSelected());
}

// A name is written as it stands, also one that holds "%1", and reads back with its position.
TEST(SelectionFile, ANameHoldingAPlaceholderKeepsItsPosition)
{
    // Each name holds a placeholder of QString::arg(). If the lines were built with chained arg()
    // calls, a later call would fill the "%1" inside the name and the position would end up there,
    // for example "Tabel3" instead of "Tabel%1:3".
    SelectieStand st;
    st.tabel = std::pair{QStringLiteral("Tabel%1"), 3};
    st.velden = {{QStringLiteral("veld%1%2"), 1}};
    st.sorteer = std::pair{QStringLiteral("%1"), 2};
    const QByteArray b = SchrijfSelectiebestand(QStringLiteral("Tresvana %1"), st);
    // The line ends on both sides pin the whole line, so nothing can stand before the tag or after
    // the position.
    EXPECT_TRUE(b.contains("\r\n[tabelselectie]-Tabel%1:3\r\n")) << b.toStdString();
    EXPECT_TRUE(b.contains("\r\n[veldselectie]-veld%1%2:1\r\n"));
    EXPECT_TRUE(b.contains("\r\n[sorteerselectie]-%1:2\r\n"));
    const SelectieLezing l = LeesSelectiebestand(b);
    ASSERT_TRUE(l.fout.isEmpty());
    // Gathers the values in file order: table 3, field 1, sort field 2. The record lines carry a
    // switch and a text instead of a position and are passed over.
    QStringList posities;
    for (const SelectieRegel& r : l.regels)
        if (r.soort != SelectieRegel::Soort::Record)
            posities << r.waarde;
    EXPECT_EQ(posities, (QStringList{"3", "1", "2"}));
}

TEST_F(Browser, TheOutputToolsFollowUitvoerenWhenAMenuOpens)
{
    auto f = open();
    // The tools are set when a menu opens, not when a choice changes, so each menu is opened
    // before its tools are looked at.
    for (const char* id : {"ID_mnuBestand", "ID_mnuExport"}) {
        f->onToolClick(QString::fromLatin1(id));
        for (const char* t : {"ID_Opslaan", "ID_Opslaanals", "ID_Printen", "ID_Printen-landscape", "ID_Printvoorbeeld",
                              "ID_naarASCII-bestand", "ID_naarCSV-bestand", "ID_naarMS-EXCEL-bestand"})
            EXPECT_FALSE(f->tool(QString::fromLatin1(t))->isEnabled()) << t;
        for (const char* t : {"ID_Nieuw", "ID_Openen", "ID_Sluiten"})
            EXPECT_TRUE(f->tool(QString::fromLatin1(t))->isEnabled()) << t;
    }
    klik(f->lstCombo(), QStringLiteral("Betalingen"));
    klik(f->lstRecap(), QStringLiteral("relnr"));
    QTest::mouseClick(f->option1(0), Qt::LeftButton);
    // A table, a field and a record selection are now chosen, which allows the query to run.
    // Opening the menu once more is what brings the tools up to date.
    f->onToolClick(QStringLiteral("ID_mnuExport"));
    EXPECT_TRUE(f->tool(QStringLiteral("ID_naarCSV-bestand"))->isEnabled());
    f->onToolClick(QStringLiteral("ID_Nieuw"));
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_EQ(f->lstRecap()->count(), 0);
    EXPECT_EQ(f->lstCombo()->count(), Tabellen.size());
    // Qt keeps the checked button of an exclusive group checked when it is merely told to uncheck,
    // so clearing this choice takes a deliberate step in the form.
    EXPECT_FALSE(f->option1(0)->isChecked());
    f->onToolClick(QStringLiteral("ID_Sluiten"));
    EXPECT_FALSE(f->isVisible());
}

// One entry of a zip file (a workbook is one), or nothing.
QByteArray ZipEntry(const QString& pad, const char* naam)
{
    int fout = 0;
    // The path is turned into the file system's own bytes, which the library expects, and
    // read-only opening leaves the workbook as the export wrote it.
    zip_t* z = zip_open(QFile::encodeName(pad).constData(), ZIP_RDONLY, &fout);
    if (!z)
        return {};
    QByteArray uit;
    zip_stat_t st;
    // The size from the directory is the unpacked one, so the buffer can be made at its full
    // length before reading.
    if (zip_stat(z, naam, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, naam, 0)) {
            uit.resize(qsizetype(st.size));
            // A short read gives nothing at all, so the caller never parses half an entry.
            if (zip_fread(f, uit.data(), st.size) != zip_int64_t(st.size))
                uit.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return uit;
}

// The cells of a workbook's first sheet as a spreadsheet program reads them, by reference
// ("A1"): the shared strings by their index, a blank at either end kept only where the text
// says so (xml:space="preserve"); a cell without a string is absent.
std::map<QString, QString> WerkbladCellen(const QString& pad)
{
    QStringList teksten;
    QXmlStreamReader ss(ZipEntry(pad, "xl/sharedStrings.xml"));
    while (!ss.atEnd()) {
        // The position in the list is the index by which the cells refer to a string. That holds
        // as long as each shared string has a single "t" element; text split over several would
        // shift all that follow.
        if (ss.readNext() != QXmlStreamReader::StartElement || ss.name() != u"t")
            continue;
        // The attributes have to be read before readElementText(), which moves the reader on to
        // the end of the element.
        bool behouden = false;
        for (const QXmlStreamAttribute& a : ss.attributes())
            behouden = behouden || (a.qualifiedName() == u"xml:space" && a.value() == u"preserve");
        const QString t = ss.readElementText();
        teksten << (behouden ? t : t.trimmed());
    }
    std::map<QString, QString> cellen;
    QXmlStreamReader blad(ZipEntry(pad, "xl/worksheets/sheet1.xml"));
    QString ref;
    bool gedeeld = false;
    while (!blad.atEnd()) {
        if (blad.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A cell's reference and type are on the "c" element and its value is in a "v" inside it,
        // so both are remembered until that "v" comes by.
        if (blad.name() == u"c") {
            ref = blad.attributes().value(QStringLiteral("r")).toString();
            gedeeld = blad.attributes().value(QStringLiteral("t")) == u"s";
        } else if (blad.name() == u"v" && gedeeld) {
            // The value is an index into the shared strings. value() gives an empty text for an
            // index outside the list, which then fails as a difference in the comparison.
            cellen[ref] = teksten.value(blad.readElementText().toInt());
        }
    }
    EXPECT_FALSE(blad.hasError()) << blad.errorString().toStdString();
    return cellen;
}

// Turns a row and column counted from 0 into a spreadsheet reference: row 2, column 1 becomes
// "B3".
QString CelNaam(int rij, int kolom)
{
    QString letters;
    // Letters count from 1 to 26 without a zero, hence the k - 1 in both places. Column 25 gives
    // "Z"; column 26 starts with k = 27, gives "A", goes on with k = 1 and gives "A" again: "AA".
    for (int k = kolom + 1; k > 0; k = (k - 1) / 26)
        letters.prepend(QChar(u'A' + (k - 1) % 26));
    return letters + QString::number(rij + 1);
}

// Starts each test with a query that has already run over two records, so the exports have a
// filled grid to work on.
class BrowserExport : public Browser {
protected:
    void SetUp() override
    {
        // The first name holds a letter outside ASCII, double quotes and a semicolon, the things
        // that encoding and CSV quoting have to deal with. The second is a single blank, which the
        // text files write as nothing and the workbook keeps.
        Administratie(s).relatie("1001", "Café \"De Zon\"; bar").relatie("1002", " ");
        s.DataPad = adm.yearDir();
        f = open();
        stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "bedrijfsnaam"}, QStringLiteral("relnr"), QStringLiteral("*"));
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        ASSERT_EQ(f->gridModel().rijen(), 2);
        // The number of fields of the table that were not chosen. The grid keeps an empty column
        // for each of them, and these give the row of separators at the end of every exported
        // line.
        leeg = int(s.database().tableInfo(QStringLiteral("RelatieGegevens")).columns.size()) - 2;
    }
    // The workbook export, opened by a stand-in for the spreadsheet program: its path.
    QString werkmap()
    {
        // Stays empty when the export ends before it tries to open a workbook, which the callers
        // check before using the path.
        QString geopend;
        f->openWerkmap = [&](const QString& pad) {
            geopend = pad;
            return true;
        };
        f->onToolClick(QStringLiteral("ID_naarMS-EXCEL-bestand"));
        return geopend;
    }
    // Being a member of the derived class, the form is destroyed before the members of the
    // fixtures below it.
    std::unique_ptr<frmGridOverzicht> f;
    int leeg = 0;
};

TEST_F(BrowserExport, TextAndCsvFilesHoldEveryCellWithTheirTrailingSeparators)
{
    f->onToolClick(QStringLiteral("ID_naarASCII-bestand"));
    f->onToolClick(QStringLiteral("ID_naarCSV-bestand"));
    const QByteArray tabs(leeg, '\t');
    // Every value is followed by a TAB, the last one too. In the third line the blank name leaves
    // two TABs together, and the accented letter is compared in its ANSI byte.
    EXPECT_EQ(lees(s.DataPad + AsciiExportNaam), "relnr\tbedrijfsnaam\t" + tabs + "\r\n" + "1001\t" + NaarAnsi(QStringLiteral("Café \"De Zon\"; bar")) + "\t" + tabs
                                                     + "\r\n" + "1002\t\t" + tabs + "\r\n");
    const QByteArray punten(leeg, ';');
    // A filled value stands in quotes with its inner quotes doubled. Blank and unchosen cells are
    // written without quotes, so the line for 1002 has two semicolons in a row.
    EXPECT_EQ(lees(s.DataPad + CsvExportNaam), "\"relnr\";\"bedrijfsnaam\";" + punten + "\r\n" + "\"1001\";\""
                                                   + NaarAnsi(QStringLiteral("Café \"\"De Zon\"\"; bar")) + "\";" + punten
                                                   + "\r\n" + "\"1002\";;" + punten + "\r\n");
}

// An export of more records than one block of the grid reads its blocks in the run's reads,
// none of them in a lock of its own.
TEST_F(Browser, AnExportReadsItsRecordBlocksInTheRunsReads)
{
    {
        Administratie a(s);
        // The numbers run from 10000 to 10999, all five digits long, so sorting them as text or as
        // numbers gives the same order.
        for (int i = 0; i < 1000; ++i)
            a.relatie(QString::number(10000 + i), QStringLiteral("Relatie %1").arg(i));
        a.klaar();
    }
    s.DataPad = adm.yearDir();
    auto f = open();
    stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "bedrijfsnaam"}, QStringLiteral("relnr"), QStringLiteral("*"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_EQ(f->gridModel().rijen(), 1000);
    // (The grid itself, painting while the export runs, reads the blocks it shows.)
    f->hide();
    // Counts from here on, after the query and after the grid is hidden, so that only reads of the
    // export itself can be counted.
    LosseLezingen los(s.database().handle());
    f->onToolClick(QStringLiteral("ID_naarCSV-bestand"));
    // 1000 records and the header. It shows that the export really went through all the blocks;
    // without it a count of zero could also come from an export that read nothing.
    EXPECT_EQ(LeesRfc4180(VanAnsi(lees(s.DataPad + CsvExportNaam))).size(), 1001u);
    EXPECT_EQ(los.aantal(), 0) << los.eerste();
}

// A TAB, CR or LF inside a value is a blank in "GridSel.asc" and a NUL is left out of both
// files: each row stays one line with its columns.
TEST_F(Browser, ValuesHoldingTheSeparatorsOfTheFilesKeepEachRowOneLine)
{
    const QString naam = QStringLiteral("Tab\there\r\nnieuw") + QChar(0) + QStringLiteral("x\ny");
    Administratie(s).relatie("1001", naam);
    s.DataPad = adm.yearDir();
    auto f = open();
    stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "bedrijfsnaam"}, QStringLiteral("relnr"), QStringLiteral("*"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    ASSERT_EQ(f->gridModel().rijen(), 1);
    ASSERT_TRUE(f->gridModel().tekst(0, 1).contains(QChar(0))) << "the grid holds the value as stored";
    f->onToolClick(QStringLiteral("ID_naarASCII-bestand"));
    f->onToolClick(QStringLiteral("ID_naarCSV-bestand"));
    const int leeg = int(s.database().tableInfo(QStringLiteral("RelatieGegevens")).columns.size()) - 2;
    const QByteArray tabs(leeg, '\t');
    // The CR and the LF each become a blank, hence the two before "nieuw", and the NUL disappears
    // without one. Splitting at LF leaves the CR of the line end; a line break left in the value
    // would have cut this line short.
    EXPECT_EQ(lees(s.DataPad + AsciiExportNaam).split('\n').value(1), "1001\tTab here  nieuwx y\t" + tabs + "\r");
    const QByteArray csv = lees(s.DataPad + CsvExportNaam);
    EXPECT_FALSE(csv.contains('\0'));
    // The CSV does keep the line breaks inside its quotes, so counting lines would not do; a
    // parser has to find exactly a header and one record.
    const std::vector<QStringList> rijen = LeesRfc4180(VanAnsi(csv));
    ASSERT_EQ(rijen.size(), 2u);
    EXPECT_EQ(rijen[1].value(1), QStringLiteral("Tab\there\r\nnieuwx\ny"));
}

// Both files read back the way a spreadsheet program reads them give every cell of the grid:
// the CSV by an RFC 4180 reader, the workbook from its sheet's XML.
TEST_F(BrowserExport, ReadBackAsASpreadsheetReadsThemTheFilesHoldEveryCellOfTheGrid)
{
    f->onToolClick(QStringLiteral("ID_naarCSV-bestand"));
    const std::vector<QStringList> csv = LeesRfc4180(VanAnsi(lees(s.DataPad + CsvExportNaam)));
    const QString geopend = werkmap();
    ASSERT_FALSE(geopend.isEmpty());
    const std::map<QString, QString> cellen = WerkbladCellen(geopend);
    QFile::remove(geopend);

    const GridModel& g = f->gridModel();
    // gridRij() counts the header as row 0, unlike tekst(), so both files and the grid run over
    // rijen() + 1 rows with the same index.
    ASSERT_EQ(csv.size(), std::size_t(g.rijen() + 1));
    for (int r = 0; r <= g.rijen(); ++r) {
        const QStringList rij = g.gridRij(r);
        // a blank cell is written as nothing; the ";" closing every line gives one more, empty, field
        QStringList verwacht;
        for (const QString& t : rij)
            verwacht << (t.trimmed().isEmpty() ? QString() : t);
        EXPECT_EQ(csv[std::size_t(r)], verwacht + QStringList{QString()}) << r;
        for (int k = 0; k < rij.size(); ++k) {
            const auto cel = cellen.find(CelNaam(r, k));
            // Blank and unchosen cells must be present in the sheet too. The ASSERT also keeps the
            // next line from using an iterator at the end.
            ASSERT_NE(cel, cellen.end()) << CelNaam(r, k).toStdString();
            // The workbook gives every text one blank at its end, which survives reading only
            // where the file marks it as preserved.
            EXPECT_EQ(cel->second, rij[k] + u' ') << CelNaam(r, k).toStdString();
        }
    }
    EXPECT_EQ(csv[1][1], QStringLiteral("Café \"De Zon\"; bar"));
    // The stored blank and the added one: trimmed by a reader, this cell would be empty.
    EXPECT_EQ(cellen.at(QStringLiteral("B3")), QStringLiteral("  "));
}

TEST_F(BrowserExport, AFailedExportKeepsTheOldFileAndSaysSo)
{
    const QString pad = s.DataPad + CsvExportNaam;
    {
        QFile oud(pad);
        ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
        oud.write("oud");
    }
    // Only the file is made read-only; the folder still allows changes. Putting a new file in its
    // place by renaming would be possible there, so the export has to respect the old file's own
    // permission.
    QFile::setPermissions(pad, QFileDevice::ReadOwner);
    adm.ui.expectMessage(QStringLiteral("Het bestand GridSel.csv kon niet worden geschreven; het vorige bestand is bewaard."));
    f->onToolClick(QStringLiteral("ID_naarCSV-bestand"));
    ASSERT_TRUE(adm.ui.allShown());
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(lees(pad), "oud");
}

TEST_F(BrowserExport, TheWorkbookOpensInTheSpreadsheetProgramOrSaysOneIsNeeded)
{
    const QString geopend = werkmap();
    ASSERT_FALSE(geopend.isEmpty());
    EXPECT_TRUE(geopend.endsWith(u".xlsx"));
    // A workbook any spreadsheet program reads: the sheet named after the table, every cell a
    // text with its blank.
    EXPECT_TRUE(ZipEntry(geopend, "xl/workbook.xml").contains("name=\"RelatieGegevens\""));
    const QByteArray teksten = ZipEntry(geopend, "xl/sharedStrings.xml");
    EXPECT_TRUE(teksten.contains("relnr </t>")) << teksten.left(400).toStdString();
    EXPECT_TRUE(teksten.contains("1001 </t>"));
    // No formula elements: every value goes into the sheet as text.
    EXPECT_FALSE(ZipEntry(geopend, "xl/worksheets/sheet1.xml").contains("<f>"));
    const auto rijen = GridWerkbladRijen(f->gridModel());
    ASSERT_EQ(rijen.size(), 3u);
    EXPECT_EQ(rijen[0].value(0), u"relnr ");
    EXPECT_EQ(rijen[2].value(1), u"  ");
    EXPECT_EQ(rijen[0].size(), leeg + 2);
    // A column that was not chosen has an empty header, of which only the added blank is left.
    EXPECT_EQ(rijen[0].last(), u" ");
    QFile::remove(geopend);

    // No program opens it: the message says where the workbook is, and it is there.
    QString niet;
    // Returning false plays the case in which no program takes the file; the path is kept for
    // comparison with the message.
    f->openWerkmap = [&](const QString& pad) {
        niet = pad;
        return false;
    };
    // The announced text stops before the path, which is only known after the export. The end of
    // the message is compared with it further on.
    adm.ui.expectMessage(QStringLiteral("U heeft Microsoft Excel nodig voor deze functie\r\n\r\nHet werkblad is "
                                        "opgeslagen als:\r\n"));
    f->onToolClick(QStringLiteral("ID_naarMS-EXCEL-bestand"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, u"Printen naar Excel");
    ASSERT_FALSE(niet.isEmpty());
    EXPECT_TRUE(adm.ui.lastShown().text.endsWith(QDir::toNativeSeparators(niet)));
    EXPECT_TRUE(QFileInfo(niet).isFile());
    EXPECT_TRUE(ZipEntry(niet, "xl/workbook.xml").contains("name=\"RelatieGegevens\""));
    QFile::remove(niet);
}

TEST_F(Browser, TheGridPrintsWithItsOwnHeaderOnEveryPage)
{
    Administratie a(s);
    for (int i = 0; i < 130; ++i)
        a.relatie(QStringLiteral("%1").arg(2000 + i), QStringLiteral("Relatie %1").arg(i));
    a.klaar();
    auto f = open();
    stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "bedrijfsnaam"}, QStringLiteral("relnr"), QStringLiteral("*"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    f->onToolClick(QStringLiteral("ID_Printen-landscape"));
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 2);
    // The landscape choice goes to this one print run; the session's own orientation is still 1,
    // so a later print is not turned as well.
    EXPECT_EQ(s.PrintOrientatie, 1);
    ASSERT_GE(c->pages(), 2);
    int rijen = 0;
    for (int b = 1; b <= c->pages(); ++b) {
        int koppen = 0;
        // The comparisons add 0 or 1 to the counts. The blank after "Relatie" keeps the table name
        // RelatieGegevens from being counted as a record.
        for (const DrawnItem& d : c->texts(b)) {
            koppen += d.text == u"relnr";
            rijen += d.text.startsWith(u"Relatie ");
            // The page label belongs at the right edge: it has to start in the last eighth of the
            // page width, also when the page is landscape.
            if (d.text == u"Blad: ") {
                EXPECT_GE(d.x, 0.875 * c->geometry().breedte);
            }
        }
        EXPECT_EQ(koppen, 1) << b;
    }
    // Taken over all pages, so a record lost or printed twice at a page break changes the total.
    EXPECT_EQ(rijen, 130);

    // The preview's print command prints the same pages in the same orientation.
    int voorbeelden = 0;
    // Stands in for the preview window; returning true acts as the user giving its print command.
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++voorbeelden;
        return true;
    };
    // Clears the landscape run, so that the single entry found afterwards belongs to the print
    // from the preview, in orientation 1.
    catalog.geopend.clear();
    f->onToolClick(QStringLiteral("ID_Printvoorbeeld"));
    EXPECT_EQ(voorbeelden, 1);
    ASSERT_EQ(catalog.geopend.size(), 1u);
    EXPECT_EQ(catalog.geopend[0].orientatie, 1);
    ASSERT_TRUE(laatste());
    EXPECT_GE(laatsteRun().pages(), 2);
    EXPECT_EQ(s.PrintOrientatie, 1);
}

TEST_F(Browser, TheGridPrintsPage)
{
    relaties();
    auto f = open();
    stel(*f, QStringLiteral("RelatieGegevens"), {"relnr", "Relsoort", "bedrijfsnaam"}, QStringLiteral("relnr"),
         QStringLiteral("*"));
    QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    f->onToolClick(QStringLiteral("ID_Printen"));
    ASSERT_TRUE(laatste());
    // The whole page is compared with a stored dump, which catches shifts in layout that the
    // counts in the test above would let pass. An intended change of the layout needs that stored
    // file renewed.
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("gridoverzicht")));
}

} // namespace
} // namespace tv::test
