/*
 * Pins down the exact results of the text helpers, edge cases included: counting and removing
 * characters, flag strings, alignment, centring, number recognition, ranges, and conversion to and
 * from the ANSI code page. IsNumeriek, InBereik and ClearDialoogVelden take a session, so their
 * tests each build a KaleSessie; the others pass plain values. GetCenterX receives its text
 * measure as a callback, which lets the tests use invented widths and do without a font.
 */
#include "common/Ansi.h"
#include "common/Overdracht.h"
#include "common/Tekst.h"
#include "KaleSessie.h"

#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;

namespace {

TEST(Text, CharactersRemovedAndCounted)
{
    EXPECT_EQ(RemoveChar({}, QStringLiteral(".")), u"");
    EXPECT_EQ(RemoveChar(QStringLiteral("12.34.56"), QStringLiteral(".")), u"123456");
    EXPECT_EQ(RemoveChar(QStringLiteral("12.34"), QString()), u"12.34");
    // The second argument must be a single character: ".3" does occur in the text, yet nothing is
    // removed.
    EXPECT_EQ(RemoveChar(QStringLiteral("12.34"), QStringLiteral(".3")), u"12.34");
    // With no character given, "X" is counted, the mark that SetFlag writes, so this yields the
    // number of flags set.
    EXPECT_EQ(CountChar(QStringLiteral("X-XX-"), QString()), 3);
    EXPECT_EQ(CountChar(QStringLiteral("a.b.c"), QStringLiteral(".")), 2);
    EXPECT_EQ(CountDigits(QStringLiteral("a1b22")), 3);
    EXPECT_FALSE(ContainsDigit(QString()));
    EXPECT_TRUE(ContainsDigit(QStringLiteral("postbus 5")));
}

TEST(Text, GetLastPart)
{
    EXPECT_EQ(GetLastPart(QStringLiteral("C:\\Data\\file.txt"), QStringLiteral("\\")), u"file.txt");
    EXPECT_EQ(GetLastPart(QStringLiteral("file.txt"), QStringLiteral("\\")), u"file.txt");
    EXPECT_EQ(GetLastPart(QStringLiteral("Jan de Vries"), QString()), u"Vries");
    // Outer blanks go first; otherwise the part after the last blank would be empty.
    EXPECT_EQ(GetLastPart(QStringLiteral("  Jan de Vries  "), QString()), u"Vries");
}

TEST(Text, FlagStrings)
{
    // Flag positions count from 1. A position outside the string, such as 0 or 6 here, leaves it
    // unchanged and reads as not set.
    EXPECT_EQ(SetFlag(3, QStringLiteral("-----"), true), u"--X--");
    EXPECT_EQ(SetFlag(6, QStringLiteral("-----"), true), u"-----");
    EXPECT_EQ(SetFlag(0, QStringLiteral("-----"), true), u"-----");
    EXPECT_EQ(SetFlag(1, QStringLiteral("XX"), false), u"-X");
    EXPECT_FALSE(IsFlagSet(0, QStringLiteral("XXX")));
    EXPECT_TRUE(IsFlagSet(2, QStringLiteral("-x-")));
    EXPECT_FALSE(IsFlagSet(4, QStringLiteral("XXX")));
}

TEST(Text, AlignAndPad)
{
    EXPECT_EQ(AlignText(QStringLiteral("abc"), 6, QStringLiteral("L")), u"abc   ");
    EXPECT_EQ(AlignText(QStringLiteral("abc"), 6, QStringLiteral("r")), u"   abc");
    // Centring puts half the spare room, rounded down, on both sides: 6 - 3 = 3 gives one blank
    // each, so the result is 5 long, not 6.
    EXPECT_EQ(AlignText(QStringLiteral("abc"), 6, QStringLiteral("C")), u" abc ");
    EXPECT_EQ(AlignText(QStringLiteral("abcdefgh"), 6, QStringLiteral("R")), u"cdefgh");
    EXPECT_EQ(AlignText(QStringLiteral("abcdefgh"), 6, QStringLiteral("L")), u"abcdef");
    // Unlike L and R, which cut at the far end, C leaves a text that is too long whole.
    EXPECT_EQ(AlignText(QStringLiteral("abcdefgh"), 6, QStringLiteral("C")), u"abcdefgh");
    EXPECT_EQ(AlignText(QStringLiteral("abc"), 6, QStringLiteral("X")), u"");
    // The text is trimmed on both sides before it is padded, so the leading blank is lost.
    EXPECT_EQ(PadFixed(QStringLiteral(" abc "), 5), u"abc  ");
    EXPECT_EQ(PadFixed(QStringLiteral("abcdefgh"), 5), u"abcde");
    EXPECT_EQ(NullToBlank(QString()), u" ");
    EXPECT_EQ(NullToBlank(QStringLiteral(" ")), u" ");
    // The width is 3 * 101 = 303 and (1000 - 303) / 2 = 348.5, which must round up; truncating or
    // rounding to even would give 348.
    EXPECT_EQ(GetCenterX(QStringLiteral("abc"), 1000, [](const QString& t) { return t.size() * 101.0; }), 349);
}

// A block of lines is centred by its widest line, whatever ends its lines; the line breaks
// themselves take no width.
TEST(Text, CentringABlockMeasuresItsWidestLine)
{
    const auto breedte = [](const QString& t) {
        // Fails the test if GetCenterX measures a text with its line breaks still in it.
        EXPECT_FALSE(t.contains(u'\r') || t.contains(u'\n'));
        return t.size() * 100.0;
    };
    // The widest line has 6 characters: (1000 - 600) / 2 = 200.
    EXPECT_EQ(GetCenterX(QStringLiteral("ab\r\nabcdef\r\nabc"), 1000, breedte), 200);
    EXPECT_EQ(GetCenterX(QStringLiteral("abcdef\nab"), 1000, breedte), 200);
    EXPECT_EQ(GetCenterX(QStringLiteral("ab\rabcd"), 1000, breedte), 300);
    EXPECT_EQ(GetCenterX(QStringLiteral("\r\n"), 1000, breedte), 500);
    EXPECT_EQ(GetCenterX(QString(), 1000, breedte), 500);
}

TEST(Text, NumericTextWithDutchSeparators)
{
    test::KaleSessie k;
    EXPECT_FALSE(IsNumeriek(k.s, QString(), false));
    EXPECT_FALSE(IsNumeriek(k.s, QString(), true));
    EXPECT_TRUE(IsNumeriek(k.s, QStringLiteral("1.234,50"), false));
    // With true as the last argument only digits pass, so separators are refused too.
    EXPECT_FALSE(IsNumeriek(k.s, QStringLiteral("1.234,50"), true));
    EXPECT_TRUE(IsNumeriek(k.s, QStringLiteral("0123"), true));
    for (const char* t : {"12 34", "-5", "12a", "+1"}) {
        EXPECT_FALSE(IsNumeriek(k.s, QString::fromLatin1(t), false)) << t;
        EXPECT_FALSE(IsNumeriek(k.s, QString::fromLatin1(t), true)) << t;
    }
}

TEST(Text, InRange)
{
    test::KaleSessie k;
    // An empty l or h leaves that side of the range open; both bounds are otherwise inclusive, as
    // "abd" against "ABD" shows, where case is ignored as well.
    struct Case { const char *v, *l, *h; bool in; };
    const Case cases[] = {
        {"150", "100", "200", true},
        {"150", "", "120", false},
        {"150", "", "", true},
        {"150", "160", "", false},
        {"A12", "A5", "A20", true},      // the numeric remainder decides, not the text
        {"A25", "A5", "A20", false},
        {"1500XY", "1000AA", "2000ZZ", true},
        {"abc", "ABD", "", false},
        {"abd", "ABD", "", true},
        {"1.000", "500", "2000", false}, // "1.000" is numeric, its value 1
        {"Ééna", "E", "", true},         // codes above the ASCII range sort after the letters
    };
    // The accented case needs fromUtf8; fromLatin1 would turn each of its accented letters into
    // two characters.
    for (const auto& c : cases)
        EXPECT_EQ(InBereik(k.s, QString::fromUtf8(c.v), QString::fromUtf8(c.l), QString::fromUtf8(c.h)), c.in)
            << c.v << " " << c.l << " " << c.h;
}

TEST(Text, LeadingNumberReadsTheNumberAtTheStart)
{
    struct Case { const char* tekst; double waarde; };
    const Case cases[] = {
        {"3", 3},       {" 2.5cm", 2.5}, {"\t4 ", 4},  {"-1.5", -1.5}, {"+7", 7},
        {"1.2.3", 1.2}, {".5", 0.5},     {"12.", 12},   // a second point ends the number
        {"abc", 0},     {"", 0},         {"-", 0},      {".", 0},
    };
    // EXPECT_EQ compares doubles exactly, so the parsed 1.2 must be the very double that the
    // literal gives.
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.tekst)), c.waarde) << c.tekst;
}

TEST(Text, APrintedNumberHasABlankAfterItAndInPlaceOfAPlusSign)
{
    EXPECT_EQ(GetalAfdruk(2023), QStringLiteral(" 2023 "));
    EXPECT_EQ(GetalAfdruk(-1), QStringLiteral("-1 "));
    EXPECT_EQ(GetalAfdruk(0), QStringLiteral(" 0 "));
    // Negative zero equals zero but carries a sign bit, which must not reach the printed text.
    EXPECT_EQ(GetalAfdruk(-0.0), QStringLiteral(" 0 "));
    EXPECT_EQ(GetalAfdruk(2023.5), QStringLiteral(" 2023.5 "));
}

TEST(Text, ClearingTheDialogFields)
{
    test::KaleSessie k;
    k.s.overdracht.DialoogVelden[0] = QStringLiteral("a");
    k.s.overdracht.DialoogVelden[99] = QStringLiteral("b");
    ClearDialoogVelden(k.s);
    for (const auto& v : k.s.overdracht.DialoogVelden)
        EXPECT_TRUE(v.isEmpty());
}

TEST(Ansi, CodePageRoundTrip)
{
    const QString t = QStringLiteral("€ café ‘t Œ ÿ");
    const QByteArray b = NaarAnsi(t);
    // A hex escape runs on as long as hex digits follow. Here a blank, a "t" or the end of the
    // literal stops each one; a letter from a to f directly after it would be swallowed.
    EXPECT_EQ(b, QByteArray("\x80 caf\xe9 \x91t \x8c \xff"));
    EXPECT_EQ(VanAnsi(b), t);
    // Conversion loses what the code page lacks and puts "?" there; IsAnsi tells beforehand
    // whether that would happen.
    EXPECT_EQ(NaarAnsi(QStringLiteral("Ω")), QByteArray("?"));
    EXPECT_FALSE(IsAnsi(QStringLiteral("Ω")));
    // The counter is an int because an unsigned char would wrap at 255 and the loop would never
    // end.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(AnsiCode(AnsiTeken(static_cast<unsigned char>(c))), c);
}

TEST(Text, UpperCaseTextStaysInTheCodePage)
{
    // The capital of ÿ lies outside Latin-1 but does exist in this code page, so it is converted.
    EXPECT_EQ(HoofdletterTekst(QStringLiteral("abc é ÿ")), QStringLiteral("ABC É Ÿ"));
    // The capital of the micro sign is a Greek letter outside the code page.
    EXPECT_EQ(HoofdletterTekst(QStringLiteral("5 µg")), QStringLiteral("5 µG"));
    EXPECT_EQ(AnsiCode(HoofdletterTekst(QStringLiteral("µ")).at(0)), 0xB5);
}

} // namespace
