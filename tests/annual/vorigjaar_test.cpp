// Last year's figures of the annual report: the year folder found from the root, the
// administration and the year before, its chart read on a connection that only reads, and a
// database that is there but cannot be read said once, without last year's columns.
#include "annual/JaarrapportFixture.h"

#include "common/Bestand.h"
#include "support/AanwezigKind.h"
#include "support/Administratie.h"
#include "support/FuseMap.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace tv::test {
namespace {

using annual::VorigJaarLezing;

TEST(LastYearFolderTest, TheFolderIsTheAdministrationAndTheYearBeforeUnderTheRoot)
{
    const std::vector<std::tuple<QString, QString, QString, QString>> gevallen = {
        {"/data/tv/", "03", "2012", "/data/tv/032011"},
        {"/data/tv", "03", "2012", "/data/tv/032011"},
        {"/data/tv/", "01", "2000", "/data/tv/011999"},
        {"/data/tv/", "01", "0001", "/data/tv/010000"},
        {"/data/tv/", "3", "2012", ""},
        {"/data/tv/", "03", "12", ""},
        {"/data/tv/", "0a", "2012", ""},
        {"/data/tv/", "03", "20x2", ""},
        {"/data/tv/", "../", "2012", ""},
        {"", "03", "2012", ""},
    };
    for (const auto& [root, nr, jaar, verwacht] : gevallen)
        EXPECT_EQ(annual::VorigJaarMap(root, nr, jaar), verwacht) << root.toStdString() << nr.toStdString() << jaar.toStdString();
}

class LastYearTest : public AnnualReportTest {
protected:
    QString map() const { return t.root() + QStringLiteral("032011/"); }
    QString bestand() const { return map() + common::DatabaseBestandsnaam; }
    void schrijf(const QByteArray& inhoud)
    {
        QDir().mkpath(map());
        QFile f(bestand());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhoud);
    }
    QByteArray inhoud() const
    {
        QFile f(bestand());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

TEST_F(LastYearTest, LastYearsChartGivesALinePerAccountWithARubricAndIsLeftAsItWas)
{
    vorigJaarRekening("4010", "40.10", euro(100), {});
    vorigJaarRekening("4011", "40.11", {}, {}); // no amounts: a line all the same
    vorigJaarRekening("4012", "  ", euro(5), {}); // no rubric: no line
    Administratie(vorigJaar()).rekening(QStringLiteral("4013"), QStringLiteral("Null"), {.cumD = euro(1)});
    auto w = werkruimte(); // closes the year's connection
    const QByteArray voor = inhoud();
    const VorigJaarLezing v = annual::InlezenVorigJaar(s);
    EXPECT_TRUE(v.aanwezig);
    EXPECT_TRUE(v.melding.isEmpty());
    ASSERT_EQ(v.regels.size(), 2u);
    EXPECT_EQ(v.regels[0].toLine(4), QStringLiteral("40.10|") + QStringLiteral("0").rightJustified(15) + u'|'
                                         + QStringLiteral("100").rightJustified(15) + u'|'
                                         + QStringLiteral("0").rightJustified(15) + QStringLiteral("|4010"));
    EXPECT_EQ(v.regels[1].grootboekReknr, QStringLiteral("4011"));
    EXPECT_EQ(inhoud(), voor);
    EXPECT_FALSE(QFile::exists(bestand() + QStringLiteral("-journal")));
    EXPECT_FALSE(QFile::exists(bestand() + QStringLiteral("-wal")));
}

TEST_F(LastYearTest, AFileThatCannotBeReadIsSaidOnceAndTheFirstYearSaysNothing)
{
    struct Geval {
        const char* naam;
        std::function<void()> maak;
        bool melding;
    };
    const std::vector<Geval> gevallen = {
        {"no folder", [] {}, false},
        {"a folder without a database", [&] { QDir().mkpath(map()); }, false},
        {"an empty chart", [&] { vorigJaar(); }, false},
        {"not a database", [&] { schrijf(QByteArray(4096, 'x')); }, true},
        {"an empty file", [&] { schrijf({}); }, true},
        {"a Windows database",
         [&] { schrijf(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4000, '\0')); }, true},
        {"no chart", [&] { vorigJaar().execute(QStringLiteral("DROP TABLE RekeningSchema")); }, true},
        {"a chart without rubrics",
         [&] {
             Administratie(vorigJaar()).rekening(QStringLiteral("4010"), QStringLiteral("R"), {.cumD = euro(1)});
             vorigJaar().execute(QStringLiteral("DROP INDEX RekeningSchema__PKNNr"));
             vorigJaar().execute(QStringLiteral("ALTER TABLE RekeningSchema DROP COLUMN pknnr"));
         },
         true},
    };
    for (const Geval& g : gevallen) {
        QDir(map()).removeRecursively();
        g.maak();
        auto w = werkruimte();
        const QByteArray voor = inhoud();
        const VorigJaarLezing v = annual::InlezenVorigJaar(s);
        EXPECT_FALSE(v.aanwezig) << g.naam;
        EXPECT_TRUE(v.regels.empty()) << g.naam;
        if (g.melding) {
            EXPECT_TRUE(v.melding.startsWith(annual::VorigJaarFoutTekst + QStringLiteral("\r\n"))) << g.naam;
            EXPECT_GT(v.melding.size(), annual::VorigJaarFoutTekst.size() + 2) << g.naam;
        } else {
            EXPECT_EQ(v.melding, QString()) << g.naam;
        }
        EXPECT_EQ(inhoud(), voor) << g.naam;
        // The report then shows last year as zero.
        w->zetVeld(1, s.HuidigBoekjaar);
        EXPECT_FALSE(w->VorigJaarAanwezig()) << g.naam;
    }
}

TEST(PresenceChild, Program) { DraaiAanwezigKind(); }

// Last year held alone by another program (another process) through a FUSE mount where locks do
// not reach: it is not read, what a read there would see need not be whole; the message names
// who has it. Once that program has closed it, it is read.
TEST_F(LastYearTest, LastYearHeldAloneElsewhereIsNotReadAndWhoHasItIsNamed)
{
    TV_FUSE_NODIG();
    vorigJaarRekening("4010", "40.10", euro(100), {});
    auto w = werkruimte();
    QTemporaryDir punten;
    FuseMap een(t.root(), punten.filePath(QStringLiteral("een")));
    if (!een.gekoppeld())
        GTEST_SKIP() << "no FUSE mount can be made here: " << een.fout().toStdString();
    QByteArray antwoord;
    auto kind = StartAanwezigKind(een.pad() + QStringLiteral("032011/"), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    const VorigJaarLezing bezet = annual::InlezenVorigJaar(s);
    EXPECT_FALSE(bezet.aanwezig);
    EXPECT_TRUE(bezet.regels.empty());
    EXPECT_EQ(bezet.melding, annual::VorigJaarFoutTekst + CrLf + InGebruikBijKind(QStringLiteral("marie")));

    ASSERT_EQ(VraagKind(*kind, "SLUIT"), "DICHT");
    kind->waitForFinished(30000);
    const VorigJaarLezing vrij = annual::InlezenVorigJaar(s);
    EXPECT_TRUE(vrij.aanwezig);
    EXPECT_EQ(vrij.regels.size(), 1u);
    EXPECT_EQ(vrij.melding, QString());
}

} // namespace
} // namespace tv::test
