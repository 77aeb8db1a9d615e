// The CSV viewer's reading: the separator, the quotes, the text's encoding, the split rule, the
// line ends, the size limit, the column widths and captions, the
// count of the records, the sort, and odd files that must load or be refused without a crash.
#include "banking/LeesCSV.h"
#include "common/Ansi.h"
#include "support/LeesBestand.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tv;
using namespace tv::banking;

namespace {

// The table gives the raw line, the expected fields and the separator, which is a comma unless a
// case names another. Splitting does not pick the separator itself; the caller passes it in.
TEST(CsvSplit, QuotesProtectTheSeparatorAndNothingIsTrimmed)
{
    struct Geval {
        const char* regel;
        QStringList velden;
        char scheiding = ',';
    };
    const Geval gevallen[] = {
        {"Naam,Adres,Plaats", {"Naam", "Adres", "Plaats"}},
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"\"Zeg \"\"ja\"\"\",x", {"Zeg \"ja\"", "x"}}, // a doubled quote stands for one
        {"\"regel 1\r\nregel 2\",x", {"regel 1\r\nregel 2", "x"}},
        {"12\" scherm,x", {"12\" scherm", "x"}}, // a quote inside an unquoted field is text
        {"\"a\"b,c", {"ab", "c"}},
        {"\"Bij\";\"200,00\";Af;12,50", {"Bij", "200,00", "Af", "12,50"}, ';'},
        {"a\tb;c\td", {"a", "b;c", "d"}, '\t'},
        {"\"open,veld", {"open,veld"}}, // an unclosed quote runs to the end
        {"a,,b,", {"a", "", "b", ""}},
        {" a , b ", {" a ", " b "}},
        {"een veld", {"een veld"}},
        {"x;y;z", {"x;y;z"}}, // the program's own exports: one field
        {",", {"", ""}},
        {"\"\"", {""}},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(SplitsCsvRegel(QString::fromUtf8(g.regel), QChar(g.scheiding)), g.velden) << g.regel;
    // A line of blanks counts as empty, but one with a separator does not, since it holds two
    // fields.
    EXPECT_TRUE(IsLegeCsvRegel(QStringLiteral("   ")));
    EXPECT_TRUE(IsLegeCsvRegel(QString()));
    EXPECT_FALSE(IsLegeCsvRegel(QStringLiteral(" , ")));
}

// On equal counts the semicolon wins over both the comma and the tab, as "a;1,50" and "a\tb,c;d"
// show. Without any separator the answer is a comma.
TEST(CsvSplit, TheSeparatorIsTheOneTheFirstLineHoldsMostOutsideQuotes)
{
    // In the first case the two semicolons of the first line win, although the second line holds
    // four commas: counting stops at the line end.
    const std::pair<const char*, char> gevallen[] = {
        {"Datum;Naam;Bedrag\r\n1,2,3,4,5", ';'},
        {"Datum;Bedrag;Af Bij;Omschrijving", ';'},
        {"\"20260301\";\"12,50\"", ';'},       // the commas inside quotes do not count
        {"a;1,50", ';'},                            // a tie: the decimal comma loses
        {"Naam,Adres,Plaats", ','},
        {"\"a;b;c\",d,e", ','},
        {"a\tb\tc,d", '\t'},
        {"a\tb,c;d", ';'},
        {"een veld", ','},
        {"", ','},
        {"\"a \"\"x;y\"\" b\",c", ','},           // doubled quotes stay inside
    };
    for (const auto& [regel, scheiding] : gevallen)
        EXPECT_EQ(CsvScheidingsteken(QByteArrayView(regel)), scheiding) << regel;
}

TEST(CsvLines, TheFileIsUtf8WithOrWithoutAByteOrderMarkElseWindows1252)
{
    struct Geval {
        QByteArray inhoud;
        bool utf8;
    };
    // The three files hold the same text. The é is C3 A9 in UTF-8 and E9 in Windows-1252, the euro
    // sign E2 82 AC and 80, so one set of expected fields serves them all.
    const Geval gevallen[] = {
        {"Naam;Plaats\r\nCaf\xc3\xa9;\xe2\x82\xac 5\r\n", true},
        {"\xef\xbb\xbfNaam;Plaats\r\nCaf\xc3\xa9;\xe2\x82\xac 5\r\n", true},
        {"Naam;Plaats\r\nCaf\xe9;\x80 5\r\n", false},
    };
    for (const Geval& g : gevallen) {
        const CsvRegels r(g.inhoud);
        EXPECT_EQ(r.utf8(), g.utf8) << g.inhoud.constData();
        EXPECT_EQ(r.scheiding(), ';');
        EXPECT_EQ(r.velden(0), QStringList({"Naam", "Plaats"})) << "the byte-order mark is no part of the first field";
        EXPECT_EQ(r.velden(1), QStringList({QStringLiteral("Café"), QStringLiteral("€ 5")})) << g.inhoud.constData();
    }
    // Forms that are no UTF-8: overlong, a surrogate, past U+10FFFF, cut short.
    for (const char* fout : {"\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ab\xc3", "\xe2\x82"})
        EXPECT_FALSE(common::IsUtf8(QByteArrayView(fout))) << fout;
    // The last four bytes are U+10FFFF, the highest code point there is, so the limit itself is
    // still accepted while F4 90 80 80, one past it, is not.
    EXPECT_TRUE(common::IsUtf8(QByteArrayView("\xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf")));
}

// The records end in CR LF or LF and the last has no line end at all, while CR LF and a lone CR
// also occur inside quotes. Splitting on line ends without following the quotes would give more
// than four records.
TEST(CsvLines, ALineEndInsideQuotesStaysInItsRecord)
{
    const CsvRegels r(QByteArray("Naam;Opmerking;Bedrag\r\n\"Berg\";\"eerste\r\ntweede\";\"12,50\"\r\n"
                                 "Veen;\"zegt \"\"nee\"\"\";3,00\nLaatste;\"x\ry\""));
    ASSERT_EQ(r.aantal(), 4);
    EXPECT_EQ(r.velden(1), QStringList({"Berg", "eerste\r\ntweede", "12,50"}));
    EXPECT_EQ(r.aantalVelden(1), 3);
    EXPECT_EQ(r.velden(2), QStringList({"Veen", "zegt \"nee\"", "3,00"}));
    EXPECT_EQ(r.veld(3, 1), QStringLiteral("x\ry"));
    EXPECT_EQ(r.aantalVelden(3), 2);
}

// An empty or blank caption, or a column past the header row, gets "Kolom" and its number counted
// from one, so index 1 becomes "Kolom 2". A real caption keeps its blanks.
TEST(CsvSplit, TheHeaderRowNamesTheColumnsAndThePrintCutsThemToTheWidthOverAHundredAndTwentyFive)
{
    const QStringList kop{"Naam", "", "   ", " Plaats "};
    const QStringList koppen{CsvKolomkop(kop, 0), CsvKolomkop(kop, 1), CsvKolomkop(kop, 2), CsvKolomkop(kop, 3),
                             CsvKolomkop(kop, 4), CsvKolomkop({}, 0)};
    EXPECT_EQ(koppen, QStringList({"Naam", "Kolom 2", "Kolom 3", " Plaats ", "Kolom 5", "Kolom 1"}));
    // The width over 125 is rounded to the nearest whole number of characters: 480 gives 3,84 and
    // so four, 62 gives 0,496 and so none, 63 gives 0,504 and so one. A width beyond the text
    // prints it whole.
    const std::pair<int, const char*> gevallen[] = {
        {0, ""}, {120, "M"}, {480, "Mede"}, {600, "Meded"}, {1440, "Mededelingen"}, {5000, "Mededelingen"}, {62, ""}, {63, "M"}};
    for (const auto& [breedte, gedrukt] : gevallen)
        EXPECT_EQ(GedrukteKolomkop(QStringLiteral("Mededelingen"), breedte), QString::fromUtf8(gedrukt)) << breedte;
}

TEST(CsvLines, EveryLineEndEndsALineAndTheBytesAreWindows1252)
{
    const CsvRegels r(QByteArray("a,b\r\nc\rd\ne\r\n\r\n   \ncaf\xe9,x"));
    // The seven lines are "a,b", "c", "d", "e", an empty one, one of three blanks and the last. CR
    // LF counts as one end, while a lone CR or LF is an end too.
    ASSERT_EQ(r.aantal(), 7);
    EXPECT_EQ(r.velden(0), QStringList({"a", "b"}));
    EXPECT_EQ(r.regel(1), QStringLiteral("c"));
    EXPECT_EQ(r.regel(2), QStringLiteral("d"));
    EXPECT_EQ(r.regel(3), QStringLiteral("e"));
    EXPECT_EQ(r.aantalVelden(4), 0);
    EXPECT_TRUE(r.velden(5).isEmpty()) << "a line of blanks is an empty line";
    EXPECT_EQ(r.velden(6), QStringList({QStringLiteral("café"), QStringLiteral("x")}));
    EXPECT_EQ(r.veld(6, 0), QStringLiteral("café"));
    // Asking for a field past the end of a line gives an empty string, so a caller can walk short
    // lines with the column count of the longest.
    EXPECT_EQ(r.veld(0, 5), QString());
    EXPECT_EQ(CsvRegels(QByteArray("a\r\n")).aantal(), 1) << "an end at the very end gives no empty line";
    EXPECT_EQ(CsvRegels(QByteArray()).aantal(), 0);
    // A single field is found under the same quote rule as a full split: the comma inside "b,c"
    // does not shift field 2.
    EXPECT_EQ(CsvRegels(QByteArray("a,\"b,c\",d")).veld(0, 2), QStringLiteral("d"));
    EXPECT_EQ(CsvRegels(QByteArray("a,\"b,c\",d")).veld(0, 1), QStringLiteral("b,c"));
}

TEST(CsvLines, LongerLinesAddColumnsAsWideAsTheirCaptionOrFirstValue)
{
    const CsvRegels r(QByteArray("Naam,Adres\r\nx\r\na,b,ccc\r\na,b,c,dddddddddd\r\n1,2,3333333,4,\r\n"));
    // A character counts for 120, so "Naam" gives 480. Column 3 takes its caption "Kolom 3", 840,
    // over the first value "ccc". Column 4 takes its first value of ten characters, 1200. Column 5
    // has an empty first value and falls back on its caption, 840.
    EXPECT_EQ(CsvKolomBreedtes({"Naam", "Adres"}, r), (std::vector<int>{480, 600, 840, 1200, 840}));
    // A column of the header row is measured by the caption as given, so an empty one gets width 0
    // and not that of "Kolom 1".
    EXPECT_EQ(CsvKolomBreedtes({""}, CsvRegels()), std::vector<int>{0});
    // A long value gives a wide column, never one past the widest (nor a width that overflows).
    const QByteArray lang(300, 'x');
    // Three hundred characters would give 36000, which is cut to 30000.
    EXPECT_EQ(CsvKolomBreedtes({"a"}, CsvRegels("a\r\nb," + lang + "\r\n")), (std::vector<int>{120, 30000}));
    EXPECT_EQ(CsvKolomBreedte(MaxCsvKolomTekens), 30000);
    // Twenty million times 120 is 2,4 billion, more than a 32-bit int holds, so the length has to
    // be limited before it is multiplied or the product kept in a wider type.
    EXPECT_EQ(CsvKolomBreedte(qsizetype(20) * 1000 * 1000), 30000);
    EXPECT_EQ(CsvKolomBreedte(qsizetype(1) << 40), 30000);
}

// Each test gets a temporary directory of its own, which is removed with all its files when the
// test ends.
class CsvFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString schrijf(const QByteArray& inhoud, const QString& naam = QStringLiteral("lijst.csv"))
    {
        // Without a name each call overwrites the same lijst.csv, so only the latest content can
        // be read back. The file is closed when f goes out of scope, before the caller opens the
        // path.
        const QString pad = dir.filePath(naam);
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        return pad;
    }
    std::optional<CsvKop> kop(const QString& pad, CsvLeesfout* fout = nullptr)
    {
        // The reader needs an error object in any case, so a local one is used and copied out only
        // when the caller asks for it.
        CsvLeesfout f;
        auto k = LeesCsvKop(pad, {}, f);
        if (fout)
            *fout = f;
        return k;
    }
};

TEST_F(CsvFile, TheRecordsAreTheLinesAfterTheFirstEmptyOnesIncluded)
{
    struct Geval {
        QByteArray inhoud;
        QStringList velden;
        qint64 records;
    };
    // The first line is the header row and never counts, so a file with one line has 0 records
    // whether or not it ends in a line end. An empty line further down does count: "k", an empty
    // line and "2" make 2.
    const Geval gevallen[] = {
        {"Naam,Adres,Plaats\r\n", {"Naam", "Adres", "Plaats"}, 0},
        {"Naam,Adres,Plaats", {"Naam", "Adres", "Plaats"}, 0},
        {"k\r\n1\r\n2\r\n3\r\n", {"k"}, 3},
        {"k\r\n\r\n2\r\n", {"k"}, 2},
        {"k\n1\n2", {"k"}, 2},
        {"k\r1\r2\r", {"k"}, 2},
        {"   \r\n1\r\n", {""}, 1}, // an empty first line still gives one empty field
        {"", {""}, 0},
    };
    for (const Geval& g : gevallen) {
        const auto k = kop(schrijf(g.inhoud));
        ASSERT_TRUE(k) << g.inhoud.constData();
        EXPECT_EQ(k->velden, g.velden) << g.inhoud.constData();
        EXPECT_EQ(k->records, g.records) << g.inhoud.constData();
    }
    // A CR LF split over two blocks of the counting pass counts once.
    QByteArray groot(1 << 20, 'x');
    // The CR is the last byte of the first MiB and the LF the first byte after it, so the pair is
    // split for any block size that divides a MiB. Counting both would give 2 records in place of
    // 1.
    groot[(1 << 20) - 1] = '\r';
    groot += "\nlaatste\r\n";
    EXPECT_EQ(kop(schrijf(groot))->records, 1);
}

TEST_F(CsvFile, AMissingFileFailsAndOneThatIsNoPlainFileIsRefusedWithItsReason)
{
    CsvLeesfout fout;
    EXPECT_FALSE(kop(dir.filePath(QStringLiteral("weg.csv")), &fout));
    EXPECT_EQ(fout.omschrijving, QStringLiteral("Het bestand is niet aangetroffen."));
    // Both cases fill omschrijving; only a refusal also sets weigering, whose melding adds the
    // path below the reason.
    EXPECT_FALSE(fout.weigering) << "a file gone is a failure, no refusal";
    const QString fifo = dir.filePath(QStringLiteral("pijp.csv"));
    // Nothing writes to this pipe, so a plain open for reading would wait for ever. The kind of
    // file has to be checked before it is opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(kop(fifo, &fout)) << "a pipe is never read from, so it cannot hold the viewer up";
    EXPECT_EQ(fout.omschrijving, QStringLiteral("Het gekozen bestand is geen gewoon bestand."));
    ASSERT_TRUE(fout.weigering);
    EXPECT_EQ(fout.weigering->melding, QStringLiteral("Het gekozen bestand is geen gewoon bestand.\r\n\r\n") + fifo);
    // Reading the lines makes the same check by itself and does not rely on the header having been
    // read first. A directory is refused as well.
    EXPECT_FALSE(LeesCsvRegels(fifo, fout));
    EXPECT_FALSE(LeesCsvRegels(dir.path(), fout));
}

TEST_F(CsvFile, AFileAboveTheLimitIsRefused)
{
    const QString pad = dir.filePath(QStringLiteral("groot.csv"));
    {
        // The inner block closes the file before it is read by path.
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a;b\r\n");
        ASSERT_TRUE(f.resize(MaxCsvBestand + 1)); // sparse: nothing is written to the disk
    }
    CsvLeesfout fout;
    EXPECT_FALSE(kop(pad, &fout));
    EXPECT_EQ(fout.omschrijving, QStringLiteral("Het bestand is te groot om in te lezen."));
    // The error is cleared first, or the text left by the header reading would let the next check
    // pass unearned.
    fout = {};
    EXPECT_FALSE(LeesCsvRegels(pad, fout));
    EXPECT_EQ(fout.omschrijving, QStringLiteral("Het bestand is te groot om in te lezen."));
    {
        QFile f(pad);
        // One byte shorter is exactly the limit, which pins the boundary: the size may equal
        // MaxCsvBestand but not exceed it.
        ASSERT_TRUE(f.resize(MaxCsvBestand));
    }
    EXPECT_TRUE(kop(pad)) << "a file of the limit itself is read";
}

// Odd files load, every cell can be asked for, and nothing is written.
TEST_F(CsvFile, OddFilesLoadWithoutACrash)
{
    // The fixed seed gives the same twenty random files in each run, so a failure can be repeated.
    QRandomGenerator rnd(7);
    // Ten bytes, four of them NUL (the literal's own closing NUL not among them).
    static constexpr char metNullen[] = "a\0b,\0\r\n\0,\0";
    // The length is passed along because a byte array made from the bare pointer would stop at the
    // first NUL. The other odd files are one line of a million characters, bare line ends with
    // loose quotes, and 150 separators in a row.
    std::vector<QByteArray> bestanden = {QByteArray(1000000, 'a'), QByteArray(metNullen, sizeof metNullen - 1),
                                         QByteArray("\r\r\r,,,\n\n\"\"\"\r\n"), QByteArray(150, ',')};
    for (int i = 0; i < 20; ++i) {
        // The bytes start out unset, and the loop below fills each of them before the array is
        // used.
        QByteArray b(int(rnd.bounded(1, 4000)), Qt::Uninitialized);
        for (char& c : b)
            c = char(rnd.bounded(256));
        bestanden.push_back(b);
    }
    for (const QByteArray& b : bestanden) {
        const QString pad = schrijf(b);
        const auto k = kop(pad);
        ASSERT_TRUE(k);
        CsvLeesfout fout;
        const auto r = LeesCsvRegels(pad, fout);
        ASSERT_TRUE(r);
        // The header reading counts the records in a pass of its own, and the full reading must
        // come to the same number, also with unclosed quotes. The max keeps a list without lines
        // at 0 and not at -1.
        EXPECT_EQ(std::max<qint64>(0, r->aantal() - 1), k->records);
        CsvModel m;
        m.zetKolommen(k->velden, CsvKolomBreedtes(k->velden, *r));
        m.zetRegels(*r);
        EXPECT_EQ(m.rowCount(), k->records) << "a row for every record after the header row";
        for (int rij = 0; rij < m.rowCount(); ++rij)
            for (int kol = 0; kol < m.columnCount(); ++kol)
                (void)m.data(m.index(rij, kol), Qt::DisplayRole);
        m.kopKlik(0);
        // The file is compared byte for byte after loading, showing and sorting, so reading must
        // leave it as it was.
        EXPECT_EQ(test::leesBestand(pad), b);
    }
}

TEST(CsvList, AHeadClickSortsTheShownTextsAndEveryClickFlipsTheOrder)
{
    CsvModel m;
    // The click must not flip the order while there are no rows, otherwise the first click on a
    // filled list would sort descending.
    m.kopKlik(0); // an empty list: nothing
    EXPECT_FALSE(m.oplopend());
    const CsvRegels r(QByteArray("kop,x\r\nbeta,3\r\nAlfa,1\r\n\r\ngamma,2\r\n"));
    m.zetKolommen({"kop", "x"}, CsvKolomBreedtes({"kop", "x"}, r));
    m.zetRegels(r);
    // It reads the column in the order shown at that moment, so it can be called again after each
    // click.
    auto kolom = [&](int k) {
        QStringList l;
        for (int i = 0; i < m.aantal(); ++i)
            l << m.tekst(i, k);
        return l;
    };
    // Before the first click the rows stand in file order, with the empty line as a row of its
    // own.
    EXPECT_EQ(kolom(0), QStringList({"beta", "Alfa", "", "gamma"}));
    m.kopKlik(0);
    EXPECT_TRUE(m.oplopend());
    EXPECT_EQ(kolom(0), QStringList({"", "Alfa", "beta", "gamma"})) << "without regard to case";
    m.kopKlik(0);
    EXPECT_EQ(kolom(0), QStringList({"gamma", "beta", "Alfa", ""}));
    // The order belongs to the list and not to a column: it was descending after the second click,
    // so this first click on column 1 makes it ascending.
    m.kopKlik(1); // another column flips the order again
    EXPECT_TRUE(m.oplopend());
    EXPECT_EQ(kolom(1), QStringList({"", "1", "2", "3"}));
    // Whole rows move together: sorted on 1, 2, 3 the names follow as Alfa, gamma, beta, with the
    // empty row first.
    EXPECT_EQ(kolom(0), QStringList({"", "Alfa", "gamma", "beta"}));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("kop"));
}

} // namespace
