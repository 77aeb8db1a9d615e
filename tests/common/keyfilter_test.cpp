/*
 * Tests which typed and pasted characters a field of a given kind accepts. FilterKeyAscii is the
 * rule for one character: it returns the character to use, which may differ from the one typed, or
 * 0 to drop it. The install functions put such filtering on a real QLineEdit, and the
 * KeyFilterField tests drive it with simulated keys and the clipboard. The session passed along
 * supplies the separators that amounts go by. Installing again on the same field replaces the kind
 * that was there.
 */
#include "common/KeyFilter.h"
#include "KaleSessie.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;

namespace {

TEST(KeyFilter, FilterKeyAsciiByKind)
{
    test::KaleSessie k;
    // Sends a string through the rule one character at a time and collects what is left. The cast
    // to unsigned char keeps a byte above 127 from becoming a negative code.
    auto laat = [&](const char* soort, const char* tekens) {
        QString out;
        for (const char* p = tekens; *p; ++p)
            if (int r = FilterKeyAscii(k.s, static_cast<unsigned char>(*p), QString::fromLatin1(soort)))
                out.append(QChar(r));
        return out;
    };
    const char* alles = "09+-().mo/ax*,'A Z\r";
    EXPECT_EQ(laat("telefoon", alles), u"09+-().mo");
    EXPECT_EQ(laat("numeriek", alles), u"09-");
    // The kind is matched without regard to capitals or to spaces around it, as " DATUM " below
    // shows too.
    EXPECT_EQ(laat("Numeriek/Volledig", alles), u"09-");
    EXPECT_EQ(laat(" DATUM ", alles), u"09");
    EXPECT_EQ(laat("datum/volledig", alles), u"09");
    EXPECT_EQ(laat("numpunt", alles), u"09-.");
    EXPECT_EQ(laat("aantal", alles), u"09-.,"); // both separators as typed, for the reading to judge
    EXPECT_EQ(laat("getal", alles), u"09");
    EXPECT_EQ(laat("numster", alles), u"09*");
    EXPECT_EQ(laat("bedrag", alles), u"09-.,"); // both separators as typed
    EXPECT_EQ(laat("alpha", alles), u"-.moax'A Z");
    // A kind that is not known filters nothing, and even the carriage return passes. A misspelt
    // kind such as "bedragg" therefore leaves a field open without any error.
    for (const char* soort : {"numteken", "volledig", "bedragg", ""})
        EXPECT_EQ(laat(soort, alles), QString::fromLatin1(alles)) << soort;
    // 8 is the backspace. It has to pass for each kind, or a typing error could not be corrected.
    for (const char* soort : {"telefoon", "numeriek", "getal", "bedrag", "alpha", "numster", "numpunt", "aantal", "x"})
        EXPECT_EQ(FilterKeyAscii(k.s, 8, QString::fromLatin1(soort)), 8) << soort;
    EXPECT_EQ(FilterKeyAscii(k.s, 0xE9, QStringLiteral("alpha")), 0xE9); // é
    EXPECT_EQ(FilterKeyAscii(k.s, '5', QStringLiteral("alpha")), 0);
    // A comma or full stop that is neither separator of the locale types its decimal separator.
    k.s.MonDuizendTeken = QStringLiteral(" ");
    EXPECT_EQ(FilterKeyAscii(k.s, '.', QStringLiteral("bedrag")), ',');
    EXPECT_EQ(FilterKeyAscii(k.s, ',', QStringLiteral("bedrag")), ',');
    // The roles are now reversed: the full stop is the decimal separator and the comma is the
    // stray one that gets replaced.
    k.s.MonDecimaalTeken = QStringLiteral(".");
    EXPECT_EQ(FilterKeyAscii(k.s, ',', QStringLiteral("bedrag")), '.');
    EXPECT_EQ(FilterKeyAscii(k.s, '.', QStringLiteral("bedrag")), '.');
}

TEST(KeyFilter, TheCapitalsRuleTakesEveryLettersCapital)
{
    EXPECT_EQ(HoofdletterToets('a'), 'A');
    EXPECT_EQ(HoofdletterToets(0xE9), 0xC9); // é in the ANSI code page
    EXPECT_EQ(HoofdletterToets(0x133), 0x132); // ĳ, beyond it
    // A character without a capital comes back unchanged, not as 0.
    EXPECT_EQ(HoofdletterToets('1'), '1');
}

class KeyFilterField : public ::testing::Test {
protected:
    // The field is shown, made active and given the focus before each test, so that keys and the
    // paste shortcut reach it as they would on a screen.
    void SetUp() override
    {
        veld.setObjectName(QStringLiteral("Usertext3"));
        veld.show();
        veld.activateWindow();
        veld.setFocus();
    }
    // The session is declared before the field and so destroyed after it; the filters on the field
    // are given this session.
    test::KaleSessie k;
    QLineEdit veld;
};

TEST_F(KeyFilterField, AmountFieldKeepsItsSeparatorsAsTyped)
{
    installKeyFilter(k.s, &veld, QStringLiteral("bedrag"));
    QTest::keyClicks(&veld, QStringLiteral("1.157,30"));
    EXPECT_EQ(veld.text(), u"1.157,30");
    veld.clear();
    QTest::keyClicks(&veld, QStringLiteral("12.5"));
    EXPECT_EQ(veld.text(), u"12.5");
    veld.clear();
    // The letter is dropped without disturbing what was typed before it. The backspace then leaves
    // "-1,", no complete amount: the filter judges keys, not the value as a whole.
    QTest::keyClicks(&veld, QStringLiteral("-1,5a"));
    EXPECT_EQ(veld.text(), u"-1,5");
    QTest::keyClick(&veld, Qt::Key_Backspace);
    EXPECT_EQ(veld.text(), u"-1,");
    // The kind is also kept on the widget as its "Tag" property.
    EXPECT_EQ(veld.property("Tag").toString(), u"bedrag");
}

// An amount pasted into a field too narrow for it goes in whole or not at all: cut off, it would
// be another amount ("1.234.567," for 1.234.567,89). Without its thousands points it may fit.
TEST_F(KeyFilterField, AnAmountPastedGoesInWholeOrNotAtAll)
{
    installKeyFilter(k.s, &veld, QStringLiteral("bedrag"), 10);
    // With a width of 10, "1.234.567,89" has 12 characters and fits once its two points are gone.
    // "12.345.678,90" still has 11 without them, so it is refused and the old text stays. The
    // bytes in the second case are a euro sign in UTF-8, which is filtered out before the length
    // counts.
    const struct {
        const char *geplakt, *tekst;
    } gevallen[] = {
        {"1.157,30", "1.157,30"},         {"\xe2\x82\xac 1.157,30", "1.157,30"}, {"1.234.567,89", "1234567,89"},
        {"12.345.678,90", "99"},          {"-1.234.567,8", "-1234567,8"},
    };
    for (const auto& g : gevallen) {
        // The old text is selected, so an accepted paste replaces it and a refused one leaves it
        // there to be seen.
        veld.setText(QStringLiteral("99"));
        veld.selectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(g.geplakt));
        QTest::keyClick(&veld, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(veld.text(), QString::fromUtf8(g.tekst)) << g.geplakt;
    }
    // Typed, the field stops taking keys at its width, as every field does.
    veld.clear();
    QTest::keyClicks(&veld, QStringLiteral("1.234.567,89"));
    EXPECT_EQ(veld.text(), u"1.234.567,");
}

TEST_F(KeyFilterField, NumericFieldDropsLetters)
{
    installKeyFilter(k.s, &veld, QStringLiteral("numeriek"));
    // The minus is kept in the middle as well; its place in the number is not checked here.
    QTest::keyClicks(&veld, QStringLiteral("1a2b-3 ."));
    EXPECT_EQ(veld.text(), u"12-3");
}

TEST_F(KeyFilterField, AlphaFieldTakesAccentedLettersAndDropsDigits)
{
    installKeyFilter(k.s, &veld, QStringLiteral("alpha"));
    QTest::keyClicks(&veld, QStringLiteral("Jan 2"));
    // The key code says nothing for these characters, so the filter has to go by the text that the
    // event carries.
    QTest::sendKeyEvent(QTest::Click, &veld, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    // Letters beyond the code page are letters too; a sign beyond it is not.
    for (const char* teken : {"Ĳ", "Ł", "→"})
        QTest::sendKeyEvent(QTest::Click, &veld, Qt::Key_unknown, QString::fromUtf8(teken), Qt::NoModifier);
    EXPECT_EQ(veld.text(), u"Jan éĲŁ");
}

TEST_F(KeyFilterField, PastedTextIsFiltered)
{
    installKeyFilter(k.s, &veld, QStringLiteral("bedrag"));
    QGuiApplication::clipboard()->setText(QStringLiteral("€ 1.234x5"));
    QTest::keyClick(&veld, Qt::Key_V, Qt::ControlModifier);
    // What is dropped leaves no gap: the digits on either side of the "x" join up.
    EXPECT_EQ(veld.text(), u"1.2345");
    veld.clear();
    // The new kind takes over from "bedrag", under which the four points of the path would have
    // stayed.
    installKeyFilter(k.s, &veld, QStringLiteral("numeriek"));
    QGuiApplication::clipboard()->setText(QStringLiteral("../../etc 2012"));
    QTest::keyClick(&veld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(veld.text(), u"2012");
}

TEST_F(KeyFilterField, AnAccountPastedWithNonBreakingSpacesOrTabsGetsSpaces)
{
    // Such a character is replaced by one ordinary space and not dropped, so the groups of the
    // number stay apart.
    installBankrekeningFilter(k.s, &veld);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("NL44\u00a0RABO\u00a00123\t4567 89"));
    QTest::keyClick(&veld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(veld.text(), u"NL44 RABO 0123 4567 89");
}

TEST_F(KeyFilterField, LengthLimitsTypingButNeverCutsAShownValue)
{
    // The limit of 8 cannot be the maxLength of QLineEdit, since that would also cut the 11
    // characters set here from code.
    installKeyFilter(k.s, &veld, QStringLiteral("datum"), 8);
    veld.setText(QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(veld.text(), u"15 mrt 2012");
    veld.clear();
    QTest::keyClicks(&veld, QStringLiteral("150320121"));
    EXPECT_EQ(veld.text(), u"15032012");
    veld.selectAll();
    // Digits beyond the width are cut from a pasted date, unlike a pasted amount, which is refused
    // whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("0103201299"));
    QTest::keyClick(&veld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(veld.text(), u"01032012");
}

TEST_F(KeyFilterField, DateFieldDropsSeparatorsTypedOrPasted)
{
    for (const char* soort : {"datum", "datum/volledig"}) {
        installKeyFilter(k.s, &veld, QString::fromLatin1(soort), 8);
        veld.clear();
        // These ten characters fit a width of 8 because the dashes are dropped before they can
        // count.
        QTest::keyClicks(&veld, QStringLiteral("15-01-2026"));
        EXPECT_EQ(veld.text(), u"15012026") << soort;
        veld.selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("01/03/2012"));
        QTest::keyClick(&veld, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(veld.text(), u"01032012") << soort;
    }
    // the date field every screen installs: a date with dashes fits its eight places
    installDatumFilter(k.s, &veld);
    veld.clear();
    QTest::keyClicks(&veld, QStringLiteral("14-06-2026"));
    EXPECT_EQ(veld.text(), u"14062026");
}

// A day or month typed with one digit gets its leading zero from the separator after it, typed
// or pasted, so the digits are the date typed: "11-1-2026" is 11 January, never 1 November.
TEST_F(KeyFilterField, ADayOrMonthOfOneDigitGetsItsZeroFromTheSeparatorAfterIt)
{
    installDatumFilter(k.s, &veld);
    // Traced for "11-1-2026": "11" is complete, so the first dash adds nothing; the second dash
    // finds a lone "1" and makes it "01", giving "1101" and then "11012026". No separator follows
    // the year, so "26" stays as typed and "15-1-26" gives six digits. A space works as a
    // separator too.
    const struct {
        const char *getypt, *cijfers;
    } gevallen[] = {
        {"11-1-2026", "11012026"}, {"1-11-2026", "01112026"}, {"1-1-2026", "01012026"}, {"15-1-26", "150126"},
        {"5/3/2026", "05032026"},  {"1.3.2012", "01032012"},  {"15-01-2026", "15012026"}, {"15012026", "15012026"},
        {"1 2 2026", "01022026"},
    };
    for (const auto& g : gevallen) {
        veld.clear();
        QTest::keyClicks(&veld, QLatin1String(g.getypt));
        EXPECT_EQ(veld.text(), QLatin1String(g.cijfers)) << "typed " << g.getypt;
        // With everything selected the paste replaces the typed digits, so both routes start from
        // the same state and must give the same result.
        veld.selectAll();
        QGuiApplication::clipboard()->setText(QLatin1String(g.getypt));
        QTest::keyClick(&veld, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(veld.text(), QLatin1String(g.cijfers)) << "pasted " << g.getypt;
    }
    // A separator typed among the digits, not after them, adds nothing.
    veld.setText(QStringLiteral("1501"));
    // The cursor stands after the "1". A dash at the end of a lone "1" would have made it "01".
    veld.setCursorPosition(1);
    QTest::keyClicks(&veld, QStringLiteral("-"));
    EXPECT_EQ(veld.text(), u"1501");
}

TEST_F(KeyFilterField, FieldWithoutKnownKindTakesEverything)
{
    installKeyFilter(k.s, &veld, QStringLiteral("numteken"));
    QTest::keyClicks(&veld, QStringLiteral("a1/."));
    EXPECT_EQ(veld.text(), u"a1/.");
}

} // namespace
