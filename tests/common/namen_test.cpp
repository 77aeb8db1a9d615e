/*
 * Checks the formatting of names, titles, addresses, postcodes, bank accounts and e-mail
 * addresses. Typed names pass through two steps in a fixed order: FormatHoofdletters sets the
 * capitals, then LowerVoorvoegsels puts the prefixes found in the session's list back to lower
 * case. Tests that need a code list use the fixture, which writes the lists into the session's
 * DataPad; the others call functions that take no session. Several functions change their argument
 * in place, so the tests check both the result and the variable passed in.
 */
#include "common/Bankrekening.h"
#include "common/CodeLijst.h"
#include "common/Namen.h"
#include "KaleSessie.h"

#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;

namespace {

// SetUp writes the three lists afresh for each test, so a test may overwrite one or point DataPad
// elsewhere without touching the next. Title and predicate codes count from 1 in the order written
// here: title 2 is "Dr.", predicate 2 is "baron". Adding a line anywhere but at the end shifts the
// codes used in the title and address tests.
class NamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchrijfCodeLijst(k.s.DataPad + QStringLiteral("voorzetsel.dat"),
                         {{-1, QStringLiteral("van")}, {-1, QStringLiteral("der")}, {0, QStringLiteral("ten")},
                          {-1, QStringLiteral("van der")}, {-1, QStringLiteral("de")}, {-1, QStringLiteral("'t")}});
        SchrijfCodeLijst(k.s.DataPad + QStringLiteral("titelkd.dat"),
                         {{-1, QStringLiteral("Mr.")}, {-1, QStringLiteral("Dr.")}});
        // The blanks and odd capitals of the first entry are deliberate: code 1 must still be
        // recognised and shown as "Jhr.".
        SchrijfCodeLijst(k.s.DataPad + QStringLiteral("adelkd.dat"),
                         {{-1, QStringLiteral(" JonkHeer ")}, {-1, QStringLiteral("baron")},
                          {-1, QStringLiteral("jonkvrouw")}, {-1, QStringLiteral("jonker")}});
    }
    test::KaleSessie k;
};

TEST_F(NamesTest, CapitalisationAndPrefixes)
{
    struct Case { const char *getypt, *hoofdletters, *voorvoegsels; };
    // The middle text is the result of the first step, the last that of both. "JAN-PIET DE VRIES"
    // is in capitals throughout, so it is brought down to "Jan-Piet De Vries", while "KOG" among
    // small letters is kept. A prefix needs a name after it: "Jan Van" keeps its capital, but
    // after a slash, as in "Berg/van der", the prefix may end the text.
    const Case cases[] = {
        {"jan de vries", "Jan De Vries", "Jan de Vries"},
        // Each part of a double name begins with a capital; a prefix after the hyphen goes
        // back to lower case with the others.
        {"JAN-PIET DE VRIES", "Jan-Piet De Vries", "Jan-Piet de Vries"},
        {"jansen-de vries", "Jansen-De Vries", "Jansen-de Vries"},
        {"de vries-jansen", "De Vries-Jansen", "de Vries-Jansen"},
        {"ijsselmeerweg 12", "IJsselmeerweg 12", "IJsselmeerweg 12"},
        {"bv de ruyter", "BV De Ruyter", "BV de Ruyter"},
        {"j.h. de vries", "J.H. De Vries", "J.H. de Vries"},
        {"berg/van der", "Berg/Van Der", "Berg/van der"},
        {"van 't hoff", "Van 't Hoff", "van 't Hoff"},
        {"jan van", "Jan Van", "Jan Van"},
        // An abbreviation typed in capitals among other words stays as typed.
        {"Diaconie PG Oosterveld", "Diaconie PG Oosterveld", "Diaconie PG Oosterveld"},
        {"stichting KOG de brug", "Stichting KOG De Brug", "Stichting KOG de Brug"},
    };
    for (const auto& c : cases) {
        const QString h = FormatHoofdletters(QString::fromLatin1(c.getypt), 1);
        EXPECT_EQ(h, QString::fromLatin1(c.hoofdletters)) << c.getypt;
        // The inputs are plain ASCII, so their byte count equals the number of characters.
        EXPECT_EQ(h.size(), qsizetype(strlen(c.getypt)));
        // LowerVoorvoegsels rewrites its argument, so it gets a copy and h stays as the first step
        // left it.
        QString naam = h;
        EXPECT_EQ(LowerVoorvoegsels(k.s, naam), QString::fromLatin1(c.voorvoegsels)) << c.getypt;
        EXPECT_EQ(naam, QString::fromLatin1(c.voorvoegsels));
    }
    EXPECT_EQ(FormatHoofdletters(QString()), u"");
    EXPECT_EQ(FormatHoofdletters(QStringLiteral("straße")), u"Straße"); // the length never changes
    EXPECT_EQ(FormatHoofdletters(QStringLiteral("a.b.c. jansen-de wit"), 2), u"A.B.C. Jansen-De Wit");
    EXPECT_EQ(FormatHoofdletters(QStringLiteral("jansen-de wit"), 3), u"Jansen-De Wit");
}

// Capitals by the case rules of every letter, never a letter lost or changed into another.
TEST_F(NamesTest, AccentedCapitalsAndTheDutchIjFollowTheCaseRulesOfTheirLetters)
{
    struct Case { const char *getypt, *naam; };
    const Case cases[] = {
        {"ötzi-çelik van den heuvel", "Ötzi-Çelik van den Heuvel"},
        {"Ötzi-Çelik van den Heuvel", "Ötzi-Çelik van den Heuvel"},
        {"émile", "Émile"},
        {"café-ëlst", "Café-Ëlst"},
        {"ÇELIK", "Çelik"},
        {"ÉLODIE DE VRIES", "Élodie de Vries"},
        {"r.é. de vries", "R.É. de Vries"},
        {"ĳsselstraat", "Ĳsselstraat"},   // the one-character Ĳ
        {"ijsselstraat", "IJsselstraat"}, // and the two letters
        {"renée", "Renée"},
        {"van dam-de vries", "van Dam-de Vries"},
    };
    // Replaces the fixture's list: "den" is needed here for "van den Heuvel".
    SchrijfCodeLijst(k.s.DataPad + QStringLiteral("voorzetsel.dat"),
                     {{-1, QStringLiteral("van")}, {-1, QStringLiteral("de")}, {-1, QStringLiteral("den")}});
    for (const auto& c : cases) {
        const QString getypt = QString::fromUtf8(c.getypt);
        QString naam = FormatHoofdletters(getypt, 1);
        // Compared with the decoded text, not with strlen, since an accented letter takes more
        // than one byte in UTF-8.
        EXPECT_EQ(naam.size(), getypt.size()) << c.getypt;
        EXPECT_EQ(LowerVoorvoegsels(k.s, naam), QString::fromUtf8(c.naam)) << c.getypt;
    }
    struct Initialen { const char *voornamen, *voorletters; };
    // A hyphen between names stays and takes no point before it: "René-Émile" gives "R-É.". Text
    // that already consists of initials, such as "R.É.", comes back the same.
    for (const auto& c : {Initialen{"Élodie Renée", "É.R."}, Initialen{"René-Émile", "R-É."}, Initialen{"Ĳsbrand", "Ĳ."},
                          Initialen{"Ölaf Çelik", "Ö.Ç."}, Initialen{"R.É.", "R.É."},
                          // The accent typed as a combining mark after its letter: one letter, no
                          // new word; one without a precomposed form keeps its mark.
                          Initialen{"E\u0301lodie", "É."}, Initialen{"Jan E\u0301mile", "J.É."},
                          Initialen{"i\u0308sbrand", "Ï."}, Initialen{"Q\u0307ara-Tjalle", "Q\u0307-Tj."},
                          Initialen{"Sjo\u0308rd", "Sj."}})
        EXPECT_EQ(FormatVoorletters(QString::fromUtf8(c.voornamen)), QString::fromUtf8(c.voorletters)) << c.voornamen;
}

// A name with one letter and an apostrophe before it keeps the capital typed after the
// apostrophe; typed in capitals throughout, it gets one. A prefix of the list that ends in an
// apostrophe goes to lower case against its name.
TEST_F(NamesTest, ANameAfterAnApostropheKeepsItsCapital)
{
    SchrijfCodeLijst(k.s.DataPad + QStringLiteral("voorzetsel.dat"),
                     {{-1, QStringLiteral("van")}, {-1, QStringLiteral("'t")}, {-1, QStringLiteral("d'")}});
    struct Case { const char *getypt, *naam; };
    // "A'dam" keeps its capital because "a'" is not in this list, whereas "d'" is, which turns
    // "D'Ancona" into "d'Ancona". In "Foto's" more than one letter comes before the apostrophe,
    // and the s stays small. "'s" is not in the list either, so the small s of "'s-Gravenhage"
    // does not depend on it.
    const Case cases[] = {
        {"O'Brien", "O'Brien"},
        {"O'BRIEN", "O'Brien"},
        {"o'brien", "O'brien"},   // the case typed after the apostrophe stays
        {"D'hondt", "d'hondt"}, // the prefix of the list, the name as typed
        {"A'dam", "A'dam"},
        {"Hedy D'Ancona", "Hedy d'Ancona"},
        {"d'Ancona", "d'Ancona"},
        {"Foto's van Dijk", "Foto's van Dijk"},
        {"van 't hof", "van 't Hof"},
        {"'s-gravenhage", "'s-Gravenhage"},
    };
    for (const auto& c : cases) {
        QString naam = FormatHoofdletters(QString::fromUtf8(c.getypt), 1);
        EXPECT_EQ(LowerVoorvoegsels(k.s, naam), QString::fromUtf8(c.naam)) << c.getypt;
    }
}

TEST_F(NamesTest, StoredNamesKeepOneTrailingBlankForTyping)
{
    QString naam = QStringLiteral("Berg/Van   ");
    // After a slash the three trailing blanks shrink to one, which lets a user type on to "van
    // der" without losing the space.
    EXPECT_EQ(LowerVoorvoegsels(k.s, naam), u"Berg/van ");
    naam = QStringLiteral("Jan De  ");
    // Without a slash both blanks stay. They also make "De" count as a prefix, unlike the "Van"
    // that ends "Jan Van" in the capitals test.
    EXPECT_EQ(LowerVoorvoegsels(k.s, naam), u"Jan de  ");
    // This test makes no such folder, so there is no list to read. The prefixes read for the calls
    // above must not be applied to the new DataPad.
    k.s.DataPad = k.dir.filePath(QStringLiteral("leeg/"));
    naam = QStringLiteral("Berg/Van Der");
    EXPECT_EQ(LowerVoorvoegsels(k.s, naam), u"Berg/Van Der"); // no prefix list: unchanged
}

TEST(Names, PrefixesJoinTheName)
{
    // No list is consulted here: whatever follows the slash goes in front, with one blank between.
    EXPECT_EQ(JoinVoorvoegsel(QStringLiteral("Berg/van der")), u"van der Berg");
    EXPECT_EQ(JoinVoorvoegsel(QStringLiteral("Berg /van der")), u"van der Berg ");
    // An empty prefix still brings its joining blank, so the result starts with one; only the text
    // without a slash comes back trimmed.
    EXPECT_EQ(JoinVoorvoegsel(QStringLiteral("Berg/")), u" Berg");
    EXPECT_EQ(JoinVoorvoegsel(QStringLiteral("  Jansen ")), u"Jansen");
}

// A payment file names a person as the name is said, a company as it is written.
TEST(Names, ForTheBankAPersonsPrefixIsTurnedRoundACompanysSlashIsNot)
{
    // No session is passed, so the choice rests on the text itself. In these cases a part after
    // the slash that starts with a small letter or an apostrophe is turned round, and one that
    // starts with a capital, such as "A/S" or "Kerk/ZWO", is left in place.
    const struct {
        const char *in, *uit;
    } gevallen[] = {
        {"Berg/van der", "van der Berg"},      {"Hoeven/'t", "'t Hoeven"},
        {"Ørsted Energi A/S", "Ørsted Energi A/S"}, {"Kerk/ZWO", "Kerk/ZWO"},
        {" Jansen ", "Jansen"},                {"Sterre/de ", "de Sterre"},
        {"Bakker & Zn/B.V.", "Bakker & Zn/B.V."},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(NaamVoorBank(QString::fromUtf8(g.in)), QString::fromUtf8(g.uit)) << g.in;
}

TEST(Names, InitialsFormat)
{
    struct Case { const char *in, *uit; };
    // A second letter h or j stays with the initial, as in "Th.", "Sj." and "Ih."; other second
    // letters drop out, so "Sanne" gives "S.". Extra blanks between names make no empty initials.
    const Case cases[] = {{"Jan Willem", "J.W."}, {"Jan-Willem", "J-W."}, {"IJsbrand", "IJ."},
                          {"Thijs Sjoerd", "Th.Sj."}, {"anna maria", "A.M."}, {"", ""},
                          {"  jan   willem", "J.W."}, {"Ineke", "I."}, {"Ihab", "Ih."}, {"Tjeerd", "Tj."},
                          {"Shirley", "Sh."}, {"Sanne", "S."}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatVoorletters(QString::fromLatin1(c.in)), QString::fromLatin1(c.uit)) << c.in;
    EXPECT_EQ(FormatVoorletters(QStringLiteral("Émile")), u"É.");
}

TEST(Names, Postcodes)
{
    EXPECT_EQ(FormatPostcode(QStringLiteral("1234ab")), u"1234 ab");
    EXPECT_EQ(FormatPostcode(QStringLiteral("1234 AB")), u"1234 AB");
    // Blanks are taken out before the text is split after the fourth character, so misplaced ones
    // do no harm. The case of the letters is left as typed, and "12345" comes back unchanged.
    EXPECT_EQ(FormatPostcode(QStringLiteral("123 4A B")), u"1234 AB");
    EXPECT_EQ(FormatPostcode(QStringLiteral("12345")), u"12345");
    struct Case { const char* in; bool ok; const char* na; };
    const Case cases[] = {{"1234 ab", true, "1234ab"}, {"1234a", false, "1234a"}, {"12345a", false, "12345a"},
                          {"1234-5", false, "1234-5"}, {"1234--", true, "1234--"}, {"", false, ""},
                          {"ab1234", false, "ab1234"}};
    for (const auto& c : cases) {
        QString p = QString::fromLatin1(c.in);
        EXPECT_EQ(CheckPostcode(p), c.ok) << c.in;
        // CheckPostcode also removes the blank from its argument: "1234 ab" becomes "1234ab".
        EXPECT_EQ(p, QString::fromLatin1(c.na));
    }
}

TEST_F(NamesTest, TitleAndPredicateFormat)
{
    // The title code comes first, the predicate code second, and -1 means none. "Jhr." and "Jkvr."
    // go before the title, but "baron" goes between the initials and the prefix: "A.B. baron van
    // Dam".
    const QString naam = QStringLiteral("A.B. van Dam");
    EXPECT_EQ(FormatTitelAdel(k.s, 1, 1, naam), u"Jhr. Mr. A.B. van Dam");
    EXPECT_EQ(FormatTitelAdel(k.s, -1, 2, naam), u"A.B. baron van Dam");
    EXPECT_EQ(FormatTitelAdel(k.s, 2, -1, naam), u"Dr. A.B. van Dam");
    EXPECT_EQ(FormatTitelAdel(k.s, -1, -1, QStringLiteral("  A.B. van Dam ")), u"A.B. van Dam");
    EXPECT_EQ(FormatTitelAdel(k.s, -1, 3, naam), u"Jkvr. A.B. van Dam");
    EXPECT_EQ(FormatTitelAdel(k.s, 1, 4, naam), u"jonker Mr. A.B. van Dam"); // "jonk" words go in front
    EXPECT_EQ(FormatTitelAdel(k.s, 2, 2, QStringLiteral("A.B.C. van Dam")), u"Dr. A.B.C. baron van Dam");
    EXPECT_EQ(FormatTitelAdel(k.s, 0, 0, naam), u"A.B. van Dam"); // code 0 has no text
}

TEST_F(NamesTest, TheCompanyAddressFormats)
{
    // Every line starts with a blank, and lines are parted by CR LF with none after the last. The
    // stored "Berg/van der" is turned round, the title goes with the contact person, and the
    // postcode gets its blank.
    EXPECT_EQ(FormatBedrijfsAdres(k.s, QStringLiteral("Berg/van der"), QStringLiteral("J. Jansen"), 2, -1,
                                  QStringLiteral("Dorpsstraat"), QStringLiteral("12"), QStringLiteral("1234ab"),
                                  QStringLiteral("Ons Dorp")),
              u" van der Berg\r\n t.a.v. Dr. J. Jansen\r\n Dorpsstraat 12\r\n 1234 ab Ons Dorp");
    // A contact person of blanks only drops the whole "t.a.v." line instead of leaving it empty.
    EXPECT_EQ(FormatBedrijfsAdres(k.s, QStringLiteral("Kerk"), QStringLiteral("   "), -1, -1, QStringLiteral("Plein"),
                                  QStringLiteral("1"), QStringLiteral("1234AB"), QStringLiteral("Stad")),
              u" Kerk\r\n Plein 1\r\n 1234 AB Stad");
}

TEST(Names, StreetAndHouseNumberFormat)
{
    EXPECT_EQ(FormatStraatHuisnr(QStringLiteral("Kerkstraat"), QStringLiteral("12"), {}, {}), u"Kerkstraat 12");
    EXPECT_EQ(FormatStraatHuisnr(QStringLiteral(" Kerkstraat "), QStringLiteral(" 12"), QStringLiteral("a"), {}),
              u"Kerkstraat 12/a");
    // Additions of blanks only count as absent, so no slash follows the number.
    EXPECT_EQ(FormatStraatHuisnr(QStringLiteral("Kerkstraat"), QStringLiteral("12"), QStringLiteral(" "),
                                 QStringLiteral("  ")),
              u"Kerkstraat 12");
    // The two blanks in the result match the ones typed, one after "a" and one before "bis".
    EXPECT_EQ(FormatStraatHuisnr(QStringLiteral("Kerkstraat"), QStringLiteral("12"), QStringLiteral("a "),
                                 QStringLiteral(" bis")),
              u"Kerkstraat 12/a  bis");
}

TEST(BankAccount, TheElevenTest)
{
    struct Case { const char* in; bool ok; };
    // Weights run from 9 for the first of nine digits down to 1 for the last, and the sum must
    // divide by 11: 123456789 gives 165, which is 15 times 11, while 123456780 gives 156,
    // remainder 2. An empty number passes. Points are not skipped, so a number in display form has
    // to go through StripBankrekening first.
    const Case cases[] = {{"123456789", true}, {"123456780", false}, {"  123456789 ", true}, {"", true},
                          {"0000000000", true}, {"abc", false}, {"12345678a", false}, {"12.34.56.789", false}};
    for (const auto& c : cases) {
        QString t = QString::fromLatin1(c.in);
        EXPECT_EQ(IsElfProef(t), c.ok) << c.in;
        // The number is trimmed in place and otherwise left as typed.
        EXPECT_EQ(t, QString::fromLatin1(c.in).trimmed());
    }
}

TEST(BankAccount, DisplayForms)
{
    // Nine digits are grouped 2-2-2-3 and ten 4-3-3; another length comes back untouched, blanks
    // included. StripBankrekening undoes both groupings, but leaves the point in "1.234".
    EXPECT_EQ(FormatBankrekening(QStringLiteral("123456789")), u"12.34.56.789");
    EXPECT_EQ(FormatBankrekening(QStringLiteral("1234567890")), u"1234.567.890");
    EXPECT_EQ(FormatBankrekening(QStringLiteral(" 1234567 ")), u" 1234567 ");
    EXPECT_EQ(StripBankrekening(QStringLiteral("12.34.56.789")), u"123456789");
    EXPECT_EQ(StripBankrekening(QStringLiteral("1234.567.890")), u"1234567890");
    EXPECT_EQ(StripBankrekening(QStringLiteral("1.234")), u"1.234");
}

TEST(BankAccount, EmailAddressesAreChecked)
{
    struct Case { const char* in; bool ok; };
    // Refused are a missing part before or after the @, a missing point, and two points in a row
    // on either side of the @. An empty address passes, so a caller that requires one must test
    // for that itself.
    const Case cases[] = {{"a@b.nl", true}, {"@b.nl", false},   {"abcd@", false}, {"ab@cdnl", false},
                          {"a@b..nl", false}, {"a..b@c.nl", false}, {"abc.nl", false}, {"a@b", false},
                          {"ab@c.", true},  {"", true}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckEmailAdres(QString::fromLatin1(c.in)), c.ok) << c.in;
}

} // namespace
