#include "common/Bankrekening.h"

#include <gtest/gtest.h>

using namespace tv::common;

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

TEST(Iban, ValidIbansOfTheSepaCountriesInAnyCaseAndSpacing)
{
    // Typed as a treasurer types them (grouped, lower case, run together), with the form the
    // book stores and the form a field shows.
    const struct {
        const char *getypt, *opgeslagen, *getoond;
    } geldig[] = {
        {"NL44RABO0123456789", "NL44RABO0123456789", "NL44 RABO 0123 4567 89"},
        {"nl91 abna 0417 1643 00", "NL91ABNA0417164300", "NL91 ABNA 0417 1643 00"},
        {"DE89 3704 0044 0532 0130 00", "DE89370400440532013000", "DE89 3704 0044 0532 0130 00"},
        {"BE68539007547034", "BE68539007547034", "BE68 5390 0754 7034"},
        {"FR14 2004 1010 0505 0001 3M02 606", "FR1420041010050500013M02606", "FR14 2004 1010 0505 0001 3M02 606"},
        {"gb29nwbk60161331926819", "GB29NWBK60161331926819", "GB29 NWBK 6016 1331 9268 19"},
        {"ES91 2100 0418 4502 0005 1332", "ES9121000418450200051332", "ES91 2100 0418 4502 0005 1332"},
        {"IT60X0542811101000000123456", "IT60X0542811101000000123456", "IT60 X054 2811 1010 0000 0123 456"},
        {"AT61 1904 3002 3457 3201", "AT611904300234573201", "AT61 1904 3002 3457 3201"},
        {"CH9300762011623852957", "CH9300762011623852957", "CH93 0076 2011 6238 5295 7"},
        {"LU28 0019 4006 4475 0000", "LU280019400644750000", "LU28 0019 4006 4475 0000"},
        {"NO93 8601 1117 947", "NO9386011117947", "NO93 8601 1117 947"},
        {"DK5000400440116243", "DK5000400440116243", "DK50 0040 0440 1162 43"},
        {"FI21 1234 5600 0007 85", "FI2112345600000785", "FI21 1234 5600 0007 85"},
        {"SE45 5000 0000 0583 9825 7466", "SE4550000000058398257466", "SE45 5000 0000 0583 9825 7466"},
        {"PL61109010140000071219812874", "PL61109010140000071219812874", "PL61 1090 1014 0000 0712 1981 2874"},
        {"PT50 0002 0123 1234 5678 9015 4", "PT50000201231234567890154", "PT50 0002 0123 1234 5678 9015 4"},
        {"IE29 AIBK 9311 5212 3456 78", "IE29AIBK93115212345678", "IE29 AIBK 9311 5212 3456 78"},
        {"MT84MALT011000012345MTLCAST001S", "MT84MALT011000012345MTLCAST001S", "MT84 MALT 0110 0001 2345 MTLC AST0 01S"},
        {"  NL20INGB0001234567  ", "NL20INGB0001234567", "NL20 INGB 0001 2345 67"},
    };
    for (const auto& g : geldig) {
        const QString t = T(g.getypt);
        EXPECT_TRUE(IsIban(t)) << g.getypt;
        EXPECT_EQ(IbanFout(t), std::nullopt) << g.getypt;
        const BankrekeningKeuring k = KeurBankrekening(t);
        EXPECT_EQ(k.fout, std::nullopt) << g.getypt;
        EXPECT_EQ(k.opgeslagen, T(g.opgeslagen)) << g.getypt;
        EXPECT_EQ(k.getoond, T(g.getoond)) << g.getypt;
        EXPECT_EQ(IbanZonderSpaties(t), T(g.opgeslagen)) << g.getypt;
        EXPECT_EQ(FormatIban(t), T(g.getoond)) << g.getypt;
        // The stored form comes back from its display form, and shows as it.
        EXPECT_EQ(KaleBankrekening(T(g.getoond)), T(g.opgeslagen)) << g.getypt;
        EXPECT_EQ(ToonBankrekening(T(g.opgeslagen)), T(g.getoond)) << g.getypt;
    }
}

TEST(Iban, TheCountriesOfTheRegistryAndWhichOfThemASepaFileTakes)
{
    const struct {
        const char* iban;
        bool sepa, eer;
    } gevallen[] = {
        {"NL44RABO0123456789", true, true},
        {"DE89370400440532013000", true, true},
        {"NO9386011117947", true, true},
        {"CH9300762011623852957", true, false},
        {"GB29NWBK60161331926819", true, false},
        {"MC5811222000010123456789030", true, false},
        {"FO6264600001631634", false, false},
        {"GL8964710001000206", false, false},
        {"TR330006100519786457841326", false, false},
        {"SA0380000000608010167519", false, false},
    };
    for (const auto& g : gevallen) {
        const QString t = T(g.iban);
        EXPECT_EQ(IbanFout(t), std::nullopt) << g.iban; // an IBAN of the registry
        EXPECT_EQ(IsSepaIban(t), g.sepa) << g.iban;
        EXPECT_EQ(IsEerIban(t), g.eer) << g.iban;
    }
    EXPECT_FALSE(IsSepaIban(T("NL45RABO0123456789"))); // not valid
    EXPECT_FALSE(IsSepaIban(T("123456789")));
}

TEST(Iban, BlanksAsAPastedIbanHoldsThem)
{
    // A non-breaking space, a narrow one and a tab between the groups: blanks the user sees.
    for (const char* g : {"NL44\u00a0RABO\u00a00123\u00a04567\u00a089", "NL44\tRABO 0123\t4567 89",
                          "NL44\u202fRABO\u202f0123 4567 89", "\u00a0NL44RABO0123456789\t"}) {
        const QString t = QString::fromUtf8(g);
        EXPECT_EQ(IbanFout(t), std::nullopt) << g;
        const BankrekeningKeuring k = KeurBankrekening(t);
        EXPECT_EQ(k.fout, std::nullopt) << g;
        EXPECT_EQ(k.opgeslagen, u"NL44RABO0123456789") << g;
        EXPECT_EQ(k.getoond, u"NL44 RABO 0123 4567 89") << g;
    }
}

TEST(Iban, ShownInGroupsOfFourStoredWithoutSpaces)
{
    EXPECT_EQ(FormatIban(T("NL44RABO0123456789")), u"NL44 RABO 0123 4567 89");
    EXPECT_EQ(FormatIban(T("nl44 rabo0123 456789")), u"NL44 RABO 0123 4567 89");
    EXPECT_EQ(FormatIban(T("BE68539007547034")), u"BE68 5390 0754 7034");
    EXPECT_EQ(FormatIban(T("123456789")), u"123456789"); // no IBAN: unchanged
    EXPECT_EQ(IbanZonderSpaties(T("nl44 RABO 0123 4567 89")), u"NL44RABO0123456789");
    const BankrekeningKeuring k = KeurBankrekening(T("nl44 rabo 0123 4567 89"));
    EXPECT_EQ(k.opgeslagen, u"NL44RABO0123456789");
    EXPECT_EQ(k.getoond, u"NL44 RABO 0123 4567 89");
}

TEST(Iban, EachFaultGetsTheOneMessageThatNamesIt)
{
    struct Case { const char* in; const char* melding; };
    const Case cases[] = {
        {"NL44RABO0123456780", "De IBAN NL44 RABO 0123 4567 80 heeft een onjuist controlegetal."},
        {"NL45RABO0123456789", "De IBAN NL45 RABO 0123 4567 89 heeft een onjuist controlegetal."},
        {"DE89370400440532013001", "De IBAN DE89 3704 0044 0532 0130 01 heeft een onjuist controlegetal."},
        {"NLXXRABO0123456789", "De IBAN NLXX RABO 0123 4567 89 heeft een onjuist controlegetal."},
        // Letters where the check digits stand, though the MOD 97-10 sum of what they spell is right.
        {"NLWYRABO0123456789", "De IBAN NLWY RABO 0123 4567 89 heeft een onjuist controlegetal."},
        {"DECZ370400440532013000", "De IBAN DECZ 3704 0044 0532 0130 00 heeft een onjuist controlegetal."},
        // Territories that use another country's IBANs have no code of their own.
        {"AX2112345600000785", "De IBAN AX21 1234 5600 0007 85 heeft een onbekende landcode (AX)."},
        {"RE1420041010050500013M02606", "De IBAN RE14 2004 1010 0505 0001 3M02 606 heeft een onbekende landcode (RE)."},
        {"NL44RABO012345678", "De IBAN NL44 RABO 0123 4567 8 moet 18 tekens lang zijn."},
        {"NL44 RABO 0123 4567 890", "De IBAN NL44 RABO 0123 4567 890 moet 18 tekens lang zijn."},
        {"BE6853900754703", "De IBAN BE68 5390 0754 703 moet 16 tekens lang zijn."},
        // Longer than any IBAN may be, in a country with a length of its own.
        {"FR1420041010050500013M0260612345678", "De IBAN FR14 2004 1010 0505 0001 3M02 6061 2345 678 moet 27 tekens lang zijn."},
        {"XX44RABO0123456789", "De IBAN XX44 RABO 0123 4567 89 heeft een onbekende landcode (XX)."},
        {"US64SVBKUS6S3300958879", "De IBAN US64 SVBK US6S 3300 9588 79 heeft een onbekende landcode (US)."},
        {"NL44-RABO-0123456789", "De IBAN NL44-RABO-0123456789 bevat andere tekens dan letters en cijfers."},
        {"NL44RABO01234567é9", "De IBAN NL44RABO01234567é9 bevat andere tekens dan letters en cijfers."},
    };
    for (const auto& c : cases) {
        const QString t = T(c.in);
        EXPECT_TRUE(IsIban(t)) << c.in;
        EXPECT_EQ(IbanFout(t), std::optional<QString>(T(c.melding))) << c.in;
        // The field refuses it and keeps what was typed.
        const BankrekeningKeuring k = KeurBankrekening(t);
        EXPECT_EQ(k.fout, std::optional<QString>(T(c.melding))) << c.in;
        EXPECT_EQ(k.getoond, t) << c.in;
        EXPECT_TRUE(k.opgeslagen.isEmpty()) << c.in;
    }
}

TEST(Iban, OldNumbersKeepTheirOwnCheckAndDisplay)
{
    struct Case { const char* in; OudNummer oud; bool ok; const char* opgeslagen; const char* getoond; };
    const Case cases[] = {
        {"123456789", OudNummer::ElfProef, true, "123456789", "12.34.56.789"},
        {"12.34.56.789", OudNummer::ElfProef, true, "123456789", "12.34.56.789"},
        {"0123456789", OudNummer::ElfProef, true, "0123456789", "0123.456.789"},
        {"123456780", OudNummer::ElfProef, false, "", "123456780"},
        {"1234567890", OudNummer::ElfProef, false, "", "1234567890"},
        {"", OudNummer::ElfProef, true, "", ""},
        {"   ", OudNummer::ElfProef, true, "", ""},
        // A giro number where the field takes one; a bank-only field tests it as ever.
        {"1234567", OudNummer::GiroOfElfProef, true, "1234567", "1234567"},
        {"12", OudNummer::GiroOfElfProef, true, "12", "12"},
        {"1234567", OudNummer::ElfProef, false, "", "1234567"},
        {"123456780", OudNummer::GiroOfElfProef, false, "", "123456780"},
        {"12345x7", OudNummer::GiroOfElfProef, false, "", "12345x7"},
        {"12345678901", OudNummer::ElfProef, false, "", "12345678901"}, // never cut to ten
        // A giro number field takes any old number as typed, and shows it as stored.
        {" 123456780 ", OudNummer::Giro, true, "123456780", "123456780"},
        {"P 1234567", OudNummer::Giro, true, "P 1234567", "P 1234567"},
    };
    for (const auto& c : cases) {
        const BankrekeningKeuring k = KeurBankrekening(T(c.in), c.oud);
        EXPECT_FALSE(IsIban(T(c.in))) << c.in;
        EXPECT_EQ(k.fout.has_value(), !c.ok) << c.in;
        if (!c.ok) {
            EXPECT_EQ(*k.fout, OnjuistBanknummerMelding) << c.in;
        }
        EXPECT_EQ(k.opgeslagen, T(c.opgeslagen)) << c.in;
        EXPECT_EQ(k.getoond, T(c.getoond)) << c.in;
    }
    // A stored old number shows as it always did; it is never turned into an IBAN.
    EXPECT_EQ(ToonBankrekening(T("123456789")), u"12.34.56.789");
    EXPECT_EQ(ToonBankrekening(T("1234567890")), u"1234.567.890");
    EXPECT_EQ(KaleBankrekening(T("1234.567.890")), u"1234567890");
    EXPECT_EQ(ToonBankrekening(T("123456789"), OudNummer::Giro), u"123456789");
    EXPECT_EQ(ToonBankrekening(T("NL20INGB0001234567"), OudNummer::Giro), u"NL20 INGB 0001 2345 67");
    // An IBAN field keeps what is typed in it whatever the kind of old number.
    EXPECT_EQ(KeurBankrekening(T("NL20INGB0001234568"), OudNummer::Giro).getoond, u"NL20INGB0001234568");
}

TEST(Iban, AccountsCompareAcrossTheConversionOf2014)
{
    struct Case { const char* a; const char* b; bool gelijk; };
    const Case cases[] = {
        {"NL44RABO0123456789", "nl44 rabo 0123 4567 89", true},
        {"NL44RABO0123456789", "NL02ABNA0123456789", false}, // same digits, another bank
        {"123456789", "NL44RABO0123456789", true},           // the last ten with a leading zero
        {"NL44RABO0123456789", "12.34.56.789", true},
        {"0123456789", "NL44RABO0123456789", true},
        {"1234567", "NL20INGB0001234567", true}, // a giro number in its IBAN
        {"123456780", "NL44RABO0123456789", false},
        {"23456789", "NL44RABO0123456789", false}, // not the whole ten digits
        // An old number of ten digits is the IBAN's last ten, not its last nine.
        {"1234567890", "NL31ABNA1234567890", true},
        {"234567890", "NL31ABNA1234567890", false},
        {"1234.567.890", "NL31ABNA1234567890", true},
        {"123456789", "BE68539007547034", false},
        // Another country's IBAN is no conversion of an old Dutch number.
        {"532013000", "DE89370400440532013000", false},
        {"123456789", "0123456789", true},
        {"12.34.56.789", "123456789", true},
        {"123456789", "123456788", false},
        {"", "", false},
        {"", "NL44RABO0123456789", false},
        {"0000000000", "0", false},
        {"0000000000", "0000000000", true}, // a test file's account of zeros, as the journal holds it
        {"TRIODOSBANK/0390123456", "0390123456", false}, // the reader takes the bank's name off first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RekeningenGelijk(T(c.a), T(c.b)), c.gelijk) << c.a << " / " << c.b;
        EXPECT_EQ(RekeningenGelijk(T(c.b), T(c.a)), c.gelijk) << c.b << " / " << c.a;
    }
    EXPECT_EQ(OudNummerVanIban(T("nl44 rabo 0123 4567 89")), std::optional<QString>(T("123456789")));
    EXPECT_EQ(OudNummerVanIban(T("NL20INGB0001234567")), std::optional<QString>(T("1234567")));
    EXPECT_EQ(OudNummerVanIban(T("NL31ABNA1234567890")), std::optional<QString>(T("1234567890")));
    EXPECT_EQ(OudNummerVanIban(T("DE89370400440532013000")), std::nullopt);
    EXPECT_EQ(OudNummerVanIban(T("123456789")), std::nullopt);

    // The forms a book may hold an account in, for a look-up by value.
    EXPECT_EQ(RekeningZoekvormen(T("nl44 rabo 0123 4567 89")),
              (QStringList{"NL44RABO0123456789", "123456789", "12.34.56.789", "0123456789", "0123.456.789"}));
    EXPECT_EQ(RekeningZoekvormen(T("NL20INGB0001234567")),
              (QStringList{"NL20INGB0001234567", "1234567", "01234567", "001234567", "00.12.34.567", "0001234567",
                           "0001.234.567"}));
    EXPECT_EQ(RekeningZoekvormen(T("BE68539007547034")), QStringList{"BE68539007547034"});
    EXPECT_TRUE(RekeningZoekvormen(T("123456789")).isEmpty());
    // A search text is an account only as a whole, valid IBAN.
    EXPECT_EQ(IbanZoektekst(T(" nl44 RABO 0123 4567 89")), std::optional<QString>(T("NL44RABO0123456789")));
    EXPECT_EQ(IbanZoektekst(T("NL44RABO012345678")), std::nullopt);
    EXPECT_EQ(IbanZoektekst(T("Jansen")), std::nullopt);
    EXPECT_EQ(IbanZoektekst(T("123456789")), std::nullopt);
}

} // namespace
