// The CSV viewer's reading: the split rule, the line ends, the column widths and captions, the
// count of the records, the sort, and odd files that must load or be refused without a crash.
#include "banking/LeesCSV.h"
#include "support/LeesBestand.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tv;
using namespace tv::banking;

namespace {

TEST(CsvSplit, QuotesGoCommasSplitAndNothingIsTrimmed)
{
    struct Geval {
        const char* regel;
        QStringList velden;
    };
    const Geval gevallen[] = {
        {"Naam,Adres,Plaats", {"Naam", "Adres", "Plaats"}},
        {"a,\"b,c\",d", {"a", "b", "c", "d"}},
        {"a,,b,", {"a", "", "b", ""}},
        {" a , b ", {" a ", " b "}},
        {"een veld", {"een veld"}},
        {"x;y;z", {"x;y;z"}}, // the program's own exports: one field
        {",", {"", ""}},
        {"\"\"", {""}},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(SplitsCsvRegel(QString::fromUtf8(g.regel)), g.velden) << g.regel;
    EXPECT_TRUE(IsLegeCsvRegel(QStringLiteral("   ")));
    EXPECT_TRUE(IsLegeCsvRegel(QString()));
    EXPECT_FALSE(IsLegeCsvRegel(QStringLiteral(" , ")));
}

TEST(CsvSplit, CaptionsAreCutToTheWidthOverAHundredAndTwentyFive)
{
    const std::pair<int, const char*> gevallen[] = {
        {0, ""}, {120, "K"}, {480, "Kopr"}, {600, "Kopre"}, {720, "Kopreg"}, {960, "Kopregel"}, {5000, "Kopregel"}, {62, ""}, {63, "K"}};
    for (const auto& [breedte, kop] : gevallen)
        EXPECT_EQ(GedrukteKolomkop(breedte), QString::fromUtf8(kop)) << breedte;
}

TEST(CsvLines, EveryLineEndEndsALineAndTheBytesAreWindows1252)
{
    const CsvRegels r(QByteArray("a,b\r\nc\rd\ne\r\n\r\n   \ncaf\xe9,x"));
    ASSERT_EQ(r.aantal(), 7);
    EXPECT_EQ(r.velden(0), QStringList({"a", "b"}));
    EXPECT_EQ(r.regel(1), QStringLiteral("c"));
    EXPECT_EQ(r.regel(2), QStringLiteral("d"));
    EXPECT_EQ(r.regel(3), QStringLiteral("e"));
    EXPECT_EQ(r.aantalVelden(4), 0);
    EXPECT_TRUE(r.velden(5).isEmpty()) << "a line of blanks is an empty line";
    EXPECT_EQ(r.velden(6), QStringList({QStringLiteral("café"), QStringLiteral("x")}));
    EXPECT_EQ(r.veld(6, 0), QStringLiteral("café"));
    EXPECT_EQ(r.veld(0, 5), QString());
    EXPECT_EQ(CsvRegels(QByteArray("a\r\n")).aantal(), 1) << "an end at the very end gives no empty line";
    EXPECT_EQ(CsvRegels(QByteArray()).aantal(), 0);
    EXPECT_EQ(CsvRegels(QByteArray("a,\"b,c\",d")).veld(0, 2), QStringLiteral("c"));
}

TEST(CsvLines, LongerLinesAddColumnsAsWideAsTheirFirstValue)
{
    const CsvRegels r(QByteArray("Naam,Adres\r\nx\r\na,b,ccc\r\na,b,c,dddd\r\n1,2,3333333,4,\r\n"));
    EXPECT_EQ(CsvKolomBreedtes({"Naam", "Adres"}, r), (std::vector<int>{480, 600, 360, 480, 0}));
    EXPECT_EQ(CsvKolomBreedtes({""}, CsvRegels()), std::vector<int>{0});
}

class CsvFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString schrijf(const QByteArray& inhoud, const QString& naam = QStringLiteral("lijst.csv"))
    {
        const QString pad = dir.filePath(naam);
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        return pad;
    }
    std::optional<CsvKop> kop(const QString& pad, CsvLeesfout* fout = nullptr)
    {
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
    groot[(1 << 20) - 1] = '\r';
    groot += "\nlaatste\r\n";
    EXPECT_EQ(kop(schrijf(groot))->records, 1);
}

TEST_F(CsvFile, AMissingFileOrOneThatIsNoPlainFileIsRefusedWithItsReason)
{
    CsvLeesfout fout;
    EXPECT_FALSE(kop(dir.filePath(QStringLiteral("weg.csv")), &fout));
    EXPECT_EQ(fout.omschrijving, QStringLiteral("Het bestand is niet aangetroffen."));
    const QString fifo = dir.filePath(QStringLiteral("pijp.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(kop(fifo, &fout)) << "a pipe is never read from, so it cannot hold the viewer up";
    EXPECT_EQ(fout.omschrijving, QStringLiteral("Het gekozen bestand is geen gewoon bestand."));
    EXPECT_FALSE(LeesCsvRegels(fifo, fout));
    EXPECT_FALSE(LeesCsvRegels(dir.path(), fout));
}

// Odd files load, every cell can be asked for, and nothing is written.
TEST_F(CsvFile, OddFilesLoadWithoutACrash)
{
    QRandomGenerator rnd(7);
    // Ten bytes, four of them NUL (the literal's own closing NUL not among them).
    static constexpr char metNullen[] = "a\0b,\0\r\n\0,\0";
    std::vector<QByteArray> bestanden = {QByteArray(1000000, 'a'), QByteArray(metNullen, sizeof metNullen - 1),
                                         QByteArray("\r\r\r,,,\n\n\"\"\"\r\n"), QByteArray(150, ',')};
    for (int i = 0; i < 20; ++i) {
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
        EXPECT_EQ(std::max<qint64>(0, r->aantal() - 1), k->records);
        CsvModel m;
        m.zetKolommen(CsvKolomBreedtes(k->velden, *r));
        m.zetRegels(*r);
        for (int rij = 0; rij < m.rowCount(); ++rij)
            for (int kol = 0; kol < m.columnCount(); ++kol)
                (void)m.data(m.index(rij, kol), Qt::DisplayRole);
        m.kopKlik(0);
        EXPECT_EQ(test::leesBestand(pad), b);
    }
}

TEST(CsvList, AHeadClickSortsTheShownTextsAndEveryClickFlipsTheOrder)
{
    CsvModel m;
    m.kopKlik(0); // an empty list: nothing
    EXPECT_FALSE(m.oplopend());
    const CsvRegels r(QByteArray("kop,x\r\nbeta,3\r\nAlfa,1\r\n\r\ngamma,2\r\n"));
    m.zetKolommen(CsvKolomBreedtes({"kop", "x"}, r));
    m.zetRegels(r);
    auto kolom = [&](int k) {
        QStringList l;
        for (int i = 0; i < m.aantal(); ++i)
            l << m.tekst(i, k);
        return l;
    };
    EXPECT_EQ(kolom(0), QStringList({"kop", "beta", "Alfa", "", "gamma"}));
    m.kopKlik(0);
    EXPECT_TRUE(m.oplopend());
    EXPECT_EQ(kolom(0), QStringList({"", "Alfa", "beta", "gamma", "kop"})) << "without regard to case";
    m.kopKlik(0);
    EXPECT_EQ(kolom(0), QStringList({"kop", "gamma", "beta", "Alfa", ""}));
    m.kopKlik(1); // another column flips the order again
    EXPECT_TRUE(m.oplopend());
    EXPECT_EQ(kolom(1), QStringList({"", "1", "2", "3", "x"}));
    EXPECT_EQ(kolom(0), QStringList({"", "Alfa", "gamma", "beta", "kop"}));
}

} // namespace
