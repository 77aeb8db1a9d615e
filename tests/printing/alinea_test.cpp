// Filling a paragraph into lines, under fixed metrics: every character 100 wide, the line
// 1000 wide with a tolerance of 100, so a line may take a word while it stays under 11
// characters (its closing blank counted).
#include "printing/Alinea.h"
#include "support/PrintTo.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

using printing::wrapParagraph;

double vast(const QString& t) { return t.size() * 100.0; }

struct Geval {
    const char* naam;
    QString tekst;
    double breedte;
    QStringList regels;
};

TEST(WrapParagraph, FillsWordsAndCutsWhatNoLineHolds)
{
    const QString lang(200, u'a');
    QStringList stukken;
    for (int i = 0; i < 18; ++i)
        stukken << QString(11, u'a');
    stukken << QStringLiteral("aa");
    QStringList letters;
    for (const QChar c : QStringLiteral("abcd"))
        letters << QString(c);
    const Geval gevallen[] = {
        {"an empty paragraph is one empty line", QString(), 1000, {QString()}},
        {"a paragraph that fits stays as it is", QStringLiteral(" kort  ok "), 1000, {QStringLiteral(" kort  ok ")}},
        {"exactly the width still fits", QString(10, u'x'), 1000, {QString(10, u'x')}},
        {"a word of 200 characters in pieces that reach the limit", lang, 1000, stukken},
        {"words fill a line while it stays under the limit",
         QStringLiteral("aaa bbb ccc ddd eee"), 1000, {QStringLiteral("aaa bbb "), QStringLiteral("ccc ddd "), QStringLiteral("eee")}},
        {"the last word is measured like the others",
         QStringLiteral("aaaa bbbb cccc"), 1000, {QStringLiteral("aaaa bbbb "), QStringLiteral("cccc")}},
        {"a last word that fits joins the line",
         QStringLiteral("aaaa bbbb cc d"), 1000, {QStringLiteral("aaaa bbbb "), QStringLiteral("cc d")}},
        {"blanks after a word are dropped",
         QStringLiteral("aaaa     bbbb      cccc"), 1000, {QStringLiteral("aaaa bbbb "), QStringLiteral("cccc")}},
        {"a word too wide for a line goes in pieces and the next word starts a line",
         QStringLiteral("ab cccccccccccccccc de"), 1000,
         {QStringLiteral("ab "), QStringLiteral("ccccccccccc"), QStringLiteral("ccccc"), QStringLiteral("de")}},
        {"a line of one character's width", QStringLiteral("ab cd e"), 100,
         {QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("e")}},
        {"a line narrower than any character still takes one", QStringLiteral("abcd"), 1, {QStringLiteral("ab"), QStringLiteral("cd")}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(wrapParagraph(g.tekst, g.breedte, 100, vast), g.regels);
    }
    // Every piece holds a character even when the limit is below any character's width.
    EXPECT_EQ(wrapParagraph(QStringLiteral("abcd"), 0, 0, [](const QString& t) { return t.size() * 1e9; }), letters);
}

} // namespace
} // namespace tv::test
