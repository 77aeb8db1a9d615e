// The line detail without its widgets: the counter account of both openings, the relation
// block, and what the write-back asks and writes.
#include "banking/Detailregel.h"
#include "banking/Interpaylijst.h"
#include "banking/TelebankDetail.h"
#include "banking/Telebankregel.h"
#include "common/tabellen/Relaties.h"
#include "platform/ui/Ui.h"

#include <gtest/gtest.h>

#include <map>

using namespace tv;
using namespace tv::banking;

namespace {

// The function must look at the first character: "0" leads to a bank number, "P" to a giro number,
// anything else to no account and no text. The eleven-test weighs the nine digits behind the "0"
// by 9 down to 1: 123456789 gives 9+16+21+24+25+24+21+16+9 = 165 = 15 x 11 and passes, 123456788
// gives 164 and fails.
TEST(LineDetailRules, TheCounterAccountOfAStatementLine)
{
    using N = Tegenrekening::Naar;
    const struct {
        const char* kolom;
        const char* getoond;
        N naar;
    } gevallen[] = {
        {"0123456789", "12.34.56.789", N::Bank},  // nine digits passing the eleven-test
        {"0123456788", "123456788", N::Geen},     // failing it: bare, the bank number left alone
        {"  0123456789  ", "12.34.56.789", N::Bank},
        {"01234567890000", "12.34.56.789", N::Bank}, // cut after the tenth character
        {"0000000000", "", N::Geen},               // ten zeros: no account
        {"P0001234567", "P 1234567", N::Giro},
        {"P", "P 0", N::Giro},
        {"1234567890", "", N::Geen},               // neither "0" nor "P"
        {"", "", N::Geen},
    };
    // The checks do not stop at a failing row, so one run reports each wrong row with its column
    // text; the row with the empty column prints nothing there.
    for (const auto& g : gevallen) {
        const Tegenrekening t = TelebankTegenrekening(QString::fromUtf8(g.kolom));
        EXPECT_EQ(t.tekst, QString::fromUtf8(g.getoond)) << g.kolom;
        EXPECT_EQ(t.naar, g.naar) << g.kolom;
    }
}

// The same digits give another result than on a statement line: "0123456788" fails the eleven-test
// but is still grouped and leads to the bank. A column that starts with neither "0" nor "P" keeps
// its text without the outer blanks, where a statement line shows nothing.
TEST(LineDetailRules, TheCounterAccountOfAnInterpayLine)
{
    using N = Tegenrekening::Naar;
    const struct {
        const char* kolom;
        const char* getoond;
        N naar;
    } gevallen[] = {
        {"0123456789", "12.34.56.789", N::Bank}, // without its first character, no eleven-test
        {"0123456788", "12.34.56.788", N::Bank},
        {"P0001234567", "P 1234567", N::Giro},
        {" 9876543210 ", "9876543210", N::Geen}, // as it stands
    };
    for (const auto& g : gevallen) {
        const Tegenrekening t = InterpayTegenrekening(QString::fromUtf8(g.kolom));
        EXPECT_EQ(t.tekst, QString::fromUtf8(g.getoond)) << g.kolom;
        EXPECT_EQ(t.naar, g.naar) << g.kolom;
    }
}

TEST(LineDetailRules, TheRelationBlock)
{
    // The stray blanks and the slash are the point of these values. What follows the slash goes in
    // front of the name, so "Berg/van der  " becomes "van der Berg"; "Kerkstraat " and " 12a" are
    // joined by a single blank; "1234ab" gets a blank after its digits and keeps its small
    // letters.
    tabellen::RelatieRij r;
    r.bedrijfsnaam = QStringLiteral("Berg/van der  ");
    r.Bedrijfsadres1 = QStringLiteral("Kerkstraat ");
    r.bedrijfshuisnr = QStringLiteral(" 12a");
    r.Bedrijfspostkode = QStringLiteral("1234ab");
    r.Bedrijfswoonplaats = QStringLiteral(" Dorp ");
    r.TelefoonNr1 = QStringLiteral("010-1234567");
    EXPECT_EQ(Relatiegegevens(r), (QStringList{"Relatiegegevens:", "", "van der Berg", "Kerkstraat 12a", "1234 ab Dorp", "",
                                              "Telnr.: 010-1234567"}));
    // The contact follows the same slash rule as the name. The address block has no heading, empty
    // lines or telephone number, although the relation still holds one.
    r.BedrijfsKontakt = QStringLiteral("Jansen/de");
    EXPECT_EQ(Relatieblok(r), (QStringList{"van der Berg", "t.a.v. de Jansen", "Kerkstraat 12a", "1234 ab Dorp"}));
}


// A complete line with a sub-administration; each write-back test takes its own copy and changes
// just the fields it is about. Designated initialisers must keep the order in which DetailInvoer
// declares its fields, and fields not named here, such as interpay, get their defaults.
DetailInvoer Subadmin()
{
    // Each key pair holds the text the key was found for and then the key as stored: "100" with
    // "0100", "12" with "00000012".
    return {.rekening = QStringLiteral("100"),
            .relatie = QStringLiteral("12"),
            .factuur = QStringLiteral("X-1"),
            .omschrijving = QStringLiteral("  nieuwe omschrijving "),
            .boekdatum = QStringLiteral("20120501"),
            .rekeningSleutel = {QStringLiteral("100"), QStringLiteral("0100")},
            .relatieSleutel = {QStringLiteral("12"), QStringLiteral("00000012")},
            .isSubAdmin = true,
            .heeftOpenstaand = true,
            .uitzoekrekening = QStringLiteral("1999"),
            .debiteuren = QStringLiteral("1300")};
}

TEST(LineDetailRules, TheWriteBackRefusesAnIncompleteLine)
{
    // Each row spoils one required field of a complete line through a lambda without captures,
    // which converts to a plain function pointer. Text of blanks alone has to count as empty.
    const struct {
        void (*zet)(DetailInvoer&);
        const char* melding;
    } gevallen[] = {
        {[](DetailInvoer& v) { v.rekening = QStringLiteral("  "); }, "Onjuiste grootboekrekening ingevoerd...opnieuw s.v.p."},
        {[](DetailInvoer& v) { v.relatie.clear(); }, "Onjuist relatienummer ingevoerd...opnieuw s.v.p."},
        {[](DetailInvoer& v) { v.factuur = QStringLiteral(" "); }, "Onjuist factuurnummer ingevoerd...opnieuw s.v.p."},
        // An Interpay line needs a relation and an invoice whatever its account.
        {[](DetailInvoer& v) { v.interpay = true, v.isSubAdmin = false, v.relatie.clear(); },
         "Onjuist relatienummer ingevoerd...opnieuw s.v.p."},
        {[](DetailInvoer& v) { v.interpay = true, v.isSubAdmin = false, v.factuur.clear(); },
         "Onjuist factuurnummer ingevoerd...opnieuw s.v.p."},
    };
    for (const auto& g : gevallen) {
        DetailInvoer v = Subadmin();
        g.zet(v);
        const DetailTerugschrijving t = DetailTerugschrijven(v);
        // The refusal is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(t.weigering) << g.melding;
        EXPECT_EQ(t.weigering->melding, QString::fromUtf8(g.melding));
        EXPECT_EQ(t.weigering->titel, QStringLiteral("Incomplete gegevens specificatie"));
        EXPECT_EQ(t.weigering->icoon, ui::vbInformation);
        // A refused line must not carry a ledger account that a caller could write.
        EXPECT_TRUE(t.wijziging.grootboek.isEmpty());
    }
}

TEST(LineDetailRules, TheWriteBackAsksAboutAMissingInvoiceAndTheSuspenseAccount)
{
    DetailInvoer v = Subadmin();
    v.heeftOpenstaand = false;
    DetailTerugschrijving t = DetailTerugschrijven(v);
    // The count is asserted before the first question is read, because indexing an empty vector is
    // undefined.
    ASSERT_EQ(t.vragen.size(), 1u);
    EXPECT_EQ(t.vragen[0].tekst, QStringLiteral("De gekozen relatie heeft geen openstaande factuur met factuurnr: 'X-1'.\r\n"
                                                "Wilt u deze mutatie toch aanbrengen ?"));
    EXPECT_EQ(t.vragen[0].knoppen, ui::vbYesNo | ui::vbQuestion);

    // The suspense account with an invoice row chosen; not for an invoice "nee", not without a row.
    v = Subadmin();
    // This is the value of uitzoekrekening in the input. The fresh copy has its open invoice back,
    // so the suspense account alone accounts for the single question.
    v.rekening = QStringLiteral("1999");
    v.rekeningSleutel = {};
    v.factuurRijGekozen = true;
    t = DetailTerugschrijven(v);
    ASSERT_EQ(t.vragen.size(), 1u);
    EXPECT_EQ(t.vragen[0].tekst, QStringLiteral("U heeft de uitzoekrekening nog geselecteerd, weet u zeker dat u deze mutatie "
                                                "wilt aanbrengen ?"));
    // Unlike the question about the invoice, this one makes the second button, No, the default.
    EXPECT_EQ(t.vragen[0].knoppen, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    v.factuur = QStringLiteral("nee");
    EXPECT_TRUE(DetailTerugschrijven(v).vragen.empty());
    v.factuur = QStringLiteral("X-1");
    v.factuurRijGekozen = false;
    EXPECT_TRUE(DetailTerugschrijven(v).vragen.empty());
}

TEST(LineDetailRules, TheWriteBackPutsTheStoredKeysInTheLine)
{
    DetailInvoer v = Subadmin();
    DetailWijziging w = DetailTerugschrijven(v).wijziging;
    EXPECT_EQ(w.grootboek, QStringLiteral("0100"));
    EXPECT_EQ(w.relnr, QStringLiteral("00000012"));
    EXPECT_FALSE(w.streep);
    EXPECT_EQ(w.faktuurnr, QStringLiteral("X-1"));
    EXPECT_EQ(w.boekdatum, QStringLiteral("20120501"));
    // The description only when a key was pressed in it.
    EXPECT_FALSE(w.omschrijving);
    // The tag and the counter account are filled for an Interpay line; here they must stay unset.
    EXPECT_FALSE(w.tag);
    EXPECT_FALSE(w.tegenrekening);
    v.omschrijvingGewijzigd = true;
    w = DetailTerugschrijven(v).wijziging;
    ASSERT_TRUE(w.omschrijving);
    // The text is trimmed and fits in the first of the three parts. An empty and a null QString
    // compare equal, so the other two may be either.
    EXPECT_EQ(*w.omschrijving, (std::array<QString, 3>{QStringLiteral("nieuwe omschrijving"), QString(), QString()}));

    // A field that no longer shows the text its key was found for writes its text.
    v.rekening = QStringLiteral("1300");
    EXPECT_EQ(DetailTerugschrijven(v).wijziging.grootboek, QStringLiteral("1300"));

    // Without a sub-administration empty relation and invoice are none, without a question; "-"
    // typed as the relation is none shown as "-", and "nee" is none.
    v = Subadmin();
    v.isSubAdmin = false;
    // No open invoice is reported, yet the row with invoice "X-2" and a blank relation must raise
    // no question.
    v.heeftOpenstaand = false;
    const struct {
        const char *relatie, *factuur, *relnr, *faktuurnr;
        bool streep;
    } gevallen[] = {{"", "", "", "", false},
                    {"-", "-", "", "", true},
                    {"nee", "nee", "", "", false},
                    {" ", "X-2", "", "X-2", false}};
    for (const auto& g : gevallen) {
        v.relatie = QString::fromUtf8(g.relatie);
        // The stored key belongs to "12" and is cleared along with that text.
        v.relatieSleutel = {};
        v.factuur = QString::fromUtf8(g.factuur);
        const DetailTerugschrijving t = DetailTerugschrijven(v);
        EXPECT_TRUE(t.vragen.empty()) << g.relatie;
        EXPECT_EQ(t.wijziging.relnr, QString::fromUtf8(g.relnr)) << g.relatie;
        EXPECT_EQ(t.wijziging.faktuurnr, QString::fromUtf8(g.faktuurnr)) << g.relatie;
        EXPECT_EQ(t.wijziging.streep, g.streep) << g.relatie;
    }
}

TEST(LineDetailRules, AnInterpayLineGetsTheDebtorsAccountAndTheRelationsKind)
{
    DetailInvoer v = Subadmin();
    v.interpay = true;
    v.isSubAdmin = false;
    // With a sub-administration this value led to a question; an Interpay line has to pass without
    // one.
    v.heeftOpenstaand = false;
    v.tegenrekening = QStringLiteral("12.34.56.789");
    v.relsoort = 1;
    const DetailTerugschrijving t = DetailTerugschrijven(v);
    EXPECT_TRUE(t.vragen.empty());
    const DetailWijziging& w = t.wijziging;
    // The account typed was "100" with key "0100"; an Interpay line takes the value of debiteuren
    // instead.
    EXPECT_EQ(w.grootboek, QStringLiteral("1300"));
    EXPECT_EQ(w.tegenrekening, QStringLiteral("12.34.56.789"));
    EXPECT_EQ(w.relnr, QStringLiteral("00000012"));
    EXPECT_EQ(w.faktuurnr, QStringLiteral("X-1"));
    // The input does hold a booking date, but it is not passed on for an Interpay line.
    EXPECT_FALSE(w.boekdatum);
    EXPECT_EQ(w.tag, QStringLiteral("1"));

    banking::Gmuregel r;
    // Filled beforehand to prove that writing the change leaves this column as it was.
    r[banking::GmuKol::Kenmerk] = QStringLiteral("kenmerk");
    banking::SchrijfDetail(r, w);
    // The write also marks the line as adjusted, next to the values taken from the change.
    EXPECT_EQ(r[banking::GmuKol::Koppeling], QStringLiteral("aangepast!"));
    EXPECT_EQ(r[banking::GmuKol::Grbrek], QStringLiteral("1300"));
    EXPECT_EQ(r[banking::GmuKol::Tegenrekening], QStringLiteral("12.34.56.789"));
    EXPECT_EQ(r[banking::GmuKol::Relatienr], QStringLiteral("00000012"));
    EXPECT_EQ(r[banking::GmuKol::Factuurnr], QStringLiteral("X-1"));
    EXPECT_EQ(r[banking::GmuKol::Kenmerk], QStringLiteral("kenmerk"));
    EXPECT_EQ(r.tag, QStringLiteral("1"));
}

} // namespace
