/*
 * Checks how journal lines are keyed, split for VAT, stored, moved, renumbered and discarded,
 * against a test administration that the base fixture opens as session s. The fixture's helpers
 * build a header and line values and send them through SaveJournaalpostRegel; the tests then read
 * the rows back with LeesBoekstukRegels and compare them field by field. Where a request must be
 * refused, a dump of the whole database is taken before and after, so a half-finished write in
 * some other table shows up too. The session carries settings such as BTWOptie and PositiesBoeknr,
 * and changing one midway affects the calls that follow.
 */
#include "EntryFixture.h"

#include "common/BtwPercentage.h"
#include "common/Foutafhandeling.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

using namespace tv;
using namespace tv::test;
using db::Value;

namespace {

TEST(JournalKey, DocumentNumberAndLineZeroFilled)
{
    struct Case { const char* nr; int regel; int breedte; const char* sleutel; };
    const Case cases[] = {
        {"123", 7, 5, "00123007"}, {"00123", 1, 5, "00123001"}, {"0", 1, 4, "0000001"},
        {"2045", 999, 4, "2045999"},
        {"123456", 1, 5, ""},  // more digits than the width
        {"12", 1000, 5, ""},   // a 1000th line has no key
        {"12", 0, 5, ""},
        {"-5", 1, 4, ""}, {"1a", 1, 4, ""}, {"", 1, 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoekstukRecordTeller(QLatin1String(c.nr), c.regel, c.breedte), QLatin1String(c.sleutel))
            << c.nr << " " << c.regel;
}

// Null text counts as a rate of 0, whereas text that is no plain non-negative number is refused.
// The two outcomes have to stay apart: a 0 % code is valid, an unreadable one is not.
TEST(VatPercentage, CommaOrPointAndZero)
{
    EXPECT_EQ(LeesBTWPercentage(QStringLiteral("21,00")), 21.0);
    EXPECT_EQ(LeesBTWPercentage(QStringLiteral("6.00")), 6.0);
    EXPECT_EQ(LeesBTWPercentage(QStringLiteral(" 19 ")), 19.0);
    EXPECT_EQ(LeesBTWPercentage(QStringLiteral("0")), 0.0);
    EXPECT_EQ(LeesBTWPercentage(QString()), 0.0);
    // A second separator, letters and a minus sign each make the whole text invalid; the readable
    // part before them is not used.
    EXPECT_FALSE(LeesBTWPercentage(QStringLiteral("21,00,0")));
    EXPECT_FALSE(LeesBTWPercentage(QStringLiteral("abc")));
    EXPECT_FALSE(LeesBTWPercentage(QStringLiteral("-6")));
}

// Adds a VAT-enabled session with four codes to the fixture: 1 is 21 % included in the amount, 2
// is 21 % on top of it, 3 is 19 % included and 4 is 0 % without accounts. Codes 5 and up are left
// to the tests, which rely on 9 being absent.
class VatSplitTest : public EntryTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the settings and codes below are written into
        // the session it prepares.
        EntryTest::SetUp();
        s.BTWOptie = true;
        Administratie(s)
            .btwCode(1, QStringLiteral("21,00"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
            .btwCode(2, QStringLiteral("21,00"), {.exclusief = true, .inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
            .btwCode(3, QStringLiteral("19,00"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
            .btwCode(4, QStringLiteral("0,00"), {.inkoop = QString(), .verkoop = QString()});
    }

    // The split of an amount text with a chosen code, as the screen asks it.
    BtwSplitsing splits(const QString& bedrag, std::optional<int> kode, bool berekenen = true, Currency btw = {})
    {
        BtwInvoer r;
        r.bedrag = LeesBedrag(s, bedrag).value_or(Currency());
        r.btwOptie = s.BTWOptie;
        // Whether a code was chosen is passed apart from its rate, since a chosen code that does
        // not exist has no rate either. The outcomes differ: 100,00 with unknown code 9 gives 0,00
        // for both parts, while 100,00 without a code keeps 100,00 as the amount excluding VAT.
        r.codeGekozen = kode.has_value();
        r.tarief = kode ? LeesBtwTarief(s, *kode) : std::nullopt;
        r.berekenen = berekenen;
        r.btwBedrag = btw;
        return BerekenBTW(r);
    }
};

// With an inclusive code the part excluding VAT is computed and VAT is the remainder: 100,00 at 19
// % gives 84,03, leaving 15,97. With an exclusive code it is the other way round: VAT is computed
// and the amount stays as entered.
TEST_F(VatSplitTest, SplitsByCodeWithTheProgramsRounding)
{
    // The btw column is the typed VAT amount and matters only where berekenen is false. Then it is
    // taken as given: 121,00 on inclusive code 1 with 20 typed leaves 101,00, and on exclusive
    // code 2 the 100,00 stays whole even with 500 typed.
    struct Case { const char* bedrag; int kode; bool berekenen; double btw; const char* btwBedrag; const char* exBedrag; };
    const Case cases[] = {
        {"121,00", 1, true, 0, "21,00", "100,00"},
        {"100,00", 2, true, 0, "21,00", "100,00"},
        {"100,00", 3, true, 0, "15,97", "84,03"},   // 84.0336...
        {"0,50", 2, true, 0, "0,11", "0,50"},       // 0.105 rounds up
        {"-121,00", 1, true, 0, "-21,00", "-100,00"},
        {"250,00", 4, true, 0, "0,00", "250,00"},
        {"100,00", 2, false, 500, "500,00", "100,00"}, // a typed VAT amount, however large
        {"121,00", 1, false, 20, "20,00", "101,00"},
        {"1.210,00", 1, true, 0, "210,00", "1.000,00"},
        {"", 1, true, 0, "0,00", "0,00"},
        {"100,00", 9, true, 0, "0,00", "0,00"},     // a code that does not exist
    };
    for (const Case& c : cases) {
        const BtwSplitsing x = splits(QLatin1String(c.bedrag), c.kode, c.berekenen, euro(c.btw));
        // Comparing formatted text checks the separators along with the value, as in 1.000,00, and
        // shows a result of zero as 0,00.
        EXPECT_EQ(FormatBedrag(s, x.btw), QLatin1String(c.btwBedrag)) << c.bedrag;
        EXPECT_EQ(FormatBedrag(s, x.excl), QLatin1String(c.exBedrag)) << c.bedrag;
    }
}

TEST_F(VatSplitTest, TheComputedPartIsRoundedAsTheAmountFormatterRoundsItsDecimalText)
{
    // The computed part is the quotient's 15-digit decimal text rounded to cents with halves
    // away from zero, the rounding of the amount formatter; so it never rounds twice (half to
    // even at four decimals first, as reading the double as a currency value would).
    for (const double pct : {6.0, 9.0, 12.5, 19.0, 21.0}) {
        // The step of 7 shares no factor with 100, so the amounts run through every cent ending
        // without testing each cent. The range starts below zero because halves must round away
        // from zero on that side as well.
        for (std::int64_t centen = -5000; centen <= 50000; centen += 7) {
            const Currency bedrag = Currency::fromCents(centen);
            const double d = bedrag.toDouble();
            BtwInvoer r;
            r.bedrag = bedrag;
            r.btwOptie = true;
            r.codeGekozen = true;
            r.tarief = BtwTarief{pct, false};
            // The expected value takes the long way round: compute in doubles, format to text,
            // read the text back. For -50,00 at 21 % included that is -50 / 121 * 100 = -41,3223,
            // so -41,32, and VAT becomes -8,68.
            const Currency inclExcl = LeesBedrag(s, FormatBedrag(s, d / (pct + 100.0) * 100.0)).value_or(Currency());
            // ASSERT stops the test at the first mismatch; with thousands of amounts per rate, a
            // rounding change would otherwise flood the output.
            ASSERT_EQ(BerekenBTW(r).excl, inclExcl) << pct << " " << centen;
            // VAT is the difference and is not rounded on its own, so the two parts add up to the
            // entered amount to the cent.
            ASSERT_EQ(BerekenBTW(r).btw, bedrag - inclExcl) << pct << " " << centen;
            // The same amount once more with the rate on top, where VAT is the computed part and
            // gets the rounding.
            r.tarief = BtwTarief{pct, true};
            ASSERT_EQ(BerekenBTW(r).btw, LeesBedrag(s, FormatBedrag(s, d * pct / 100.0)).value_or(Currency()))
                << pct << " " << centen;
        }
    }
    // 0,50 at 21 % gives 0,105: up to 0,11. The double of 1,005 lies just below the half cent,
    // but its decimal text does not: 1,01.
    BtwInvoer r;
    r.btwOptie = true;
    r.codeGekozen = true;
    r.tarief = BtwTarief{21.0, true};
    r.bedrag = Currency::fromCents(50);
    EXPECT_EQ(BerekenBTW(r).btw, Currency::fromCents(11));
    r.tarief = BtwTarief{100.0, true};
    // A raw value counts ten-thousandths, so 10050 is 1,0050. At 100 % on top, the VAT equals the
    // amount itself, which puts the half cent straight in front of the rounding.
    r.bedrag = Currency::fromRaw(10050); // 1,005 * 100 / 100
    EXPECT_EQ(BerekenBTW(r).btw, Currency::fromCents(101));
}

TEST_F(VatSplitTest, WithoutCodeOrWithoutVat)
{
    // No code chosen: the VAT is zero and the amount comes back exactly as passed.
    EXPECT_EQ(FormatBedrag(s, splits(QStringLiteral("1.000"), std::nullopt).btw), QStringLiteral("0,00"));
    // The point is a thousands separator here, so 1.000 reads as one thousand.
    EXPECT_EQ(splits(QStringLiteral("1.000"), std::nullopt).excl, euro(1000));
    EXPECT_EQ(splits(QStringLiteral("0,1234"), std::nullopt).excl, Currency::fromRaw(1234)); // not rounded to cents
    // Without VAT in the administration there is no split: the amount itself, formatted.
    s.BTWOptie = false;
    // Without the VAT option both fields of the split give 121,00, the VAT field included. A
    // stored line behaves differently: it gets a VAT amount of zero, as the next test shows.
    EXPECT_EQ(FormatBedrag(s, splits(QStringLiteral("121"), 1).btw), QStringLiteral("121,00"));
    EXPECT_EQ(FormatBedrag(s, splits(QStringLiteral("121"), 1).excl), QStringLiteral("121,00"));
}

// Follows one set of line values through several saves, changing a field at a time. Each save uses
// the next line number, since a number already used would be refused as an existing key.
TEST_F(VatSplitTest, StoredLineCarriesItsVatFieldsAndFallbackAccount)
{
    // Code 5 is the one whose accounts are borrowed when a line's own code has none, so it must
    // exist before code 6 is used.
    Administratie(s).btwCode(5, QStringLiteral("6,00"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    Administratie(s).btwCode(6, QStringLiteral("0,00"), {.inkoop = QString(), .verkoop = QString()}); // no accounts of its own
    const KopWaarden k = kop(12, QStringLiteral("00200"));

    RegelWaarden r = regel(QStringLiteral("4100"), "D", 121);
    r.btwKode = 1;
    r.btwBedrag = euro(21);
    // The direction picks the account from the code: TeVorderen takes the inkoop account 1520,
    // TeBetalen the verkoop account 1530. The two flags on the stored line follow the same choice.
    r.richting = BtwRichting::TeVorderen;
    RegelOpslag o = nieuweRegel(k, 1, r);
    ASSERT_TRUE(o.ok()) << o.melding.toStdString();
    EXPECT_EQ(o.regel.BTWEXBedrag, euro(100));
    EXPECT_EQ(o.regel.BtwBedrag, euro(21));
    EXPECT_EQ(o.regel.BTWRekNr, QStringLiteral("1520"));
    EXPECT_TRUE(o.regel.BTWOptieTeVorderen);
    EXPECT_FALSE(o.regel.BTWOptieTeBetalen);

    // A typed VAT amount on an inclusive code: excluding VAT is the amount less it.
    r.btwBerekenen = false;
    r.btwBedrag = euro(20);
    r.richting = BtwRichting::TeBetalen;
    o = nieuweRegel(k, 2, r);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.regel.BTWEXBedrag, euro(101));
    EXPECT_EQ(o.regel.BTWRekNr, QStringLiteral("1530"));

    // A code without accounts takes code 5's when there is VAT, and none without.
    RegelWaarden z = regel(QStringLiteral("4100"), "D", 100);
    z.btwKode = 6;
    z.btwBerekenen = false;
    z.btwBedrag = euro(3);
    z.richting = BtwRichting::TeVorderen;
    o = nieuweRegel(k, 3, z);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.regel.BTWRekNr, QStringLiteral("1520"));
    // With the VAT amount back at zero there is nothing to post, so the account stays empty and
    // the fallback is not consulted.
    z.btwBedrag = Currency();
    o = nieuweRegel(k, 4, z);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.regel.BTWRekNr, QString());

    // Without VAT in the administration the VAT amount is 0 and excluding VAT the amount.
    s.BTWOptie = false;
    o = nieuweRegel(k, 5, r);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.regel.BtwBedrag, Currency());
    EXPECT_EQ(o.regel.BTWEXBedrag, euro(121));
    // and the VAT code and direction handed over are ignored: nothing posts VAT.
    EXPECT_EQ(o.regel.BTWKODE, -1);
    EXPECT_EQ(o.regel.BTWRekNr, QString());
    EXPECT_FALSE(o.regel.BTWOptieTeVorderen);
    EXPECT_FALSE(o.regel.BTWOptieTeBetalen);
    EXPECT_FALSE(BtwMutatie(o.regel));
    const auto opgeslagen = LeesBoekstukRegels(s, k.boekstukNr);
    ASSERT_FALSE(opgeslagen.empty());
    EXPECT_EQ(opgeslagen.back().BTWKODE, -1);
    EXPECT_EQ(opgeslagen.back().BTWRekNr, QString());
}

// VAT with no account to post it to is refused before anything is written. Both ways of having
// none are covered: code 4 has empty accounts and code 7 has the account "0", which counts as no
// account.
TEST_F(VatSplitTest, VatAmountWithoutAnyAccountIsRefusedAndNothingStored)
{
    Administratie(s).btwCode(5, QStringLiteral("0,00"), {.inkoop = QString(), .verkoop = QString()}); // the fallback has none either
    Administratie(s).btwCode(7, QStringLiteral("0,00"), {.inkoop = QStringLiteral("0"), .verkoop = QStringLiteral("0")});
    // The dump comes after the codes are added; taken earlier, it would differ by those rows and
    // the comparison at the end would fail.
    const QString voor = dumpDatabase(s.database());
    for (int kode : {4, 7}) {
        RegelWaarden r = regel(QStringLiteral("4100"), "D", 100);
        r.btwKode = kode;
        r.btwBerekenen = false;
        // A non-zero VAT amount is needed to reach the refusal: without VAT, a code lacking
        // accounts is accepted.
        r.btwBedrag = euro(5);
        r.richting = BtwRichting::TeVorderen;
        const RegelOpslag o = nieuweRegel(kop(12, QStringLiteral("00200")), 1, r);
        EXPECT_EQ(o.status, RegelOpslag::Status::GeenBtwRekening) << kode;
        EXPECT_EQ(o.melding, QStringLiteral("Bij deze BTW-code is geen BTW-rekening ingesteld."));
    }
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

// Uses the plain fixture without the VAT option and codes of VatSplitTest; a test that needs VAT
// here turns it on itself.
class EntryLineTest : public EntryTest {};

TEST_F(EntryLineTest, NewLineRowAndKey)
{
    // The input is awkward on purpose: a lower-case sign, an amount with half a cent, and a
    // description with leading spaces that is too long.
    RegelWaarden r = regel(QStringLiteral("4100"), "d", 12.345, QStringLiteral("   Een omschrijving van veertig tekens lang!!"));
    r.relnr = QStringLiteral(" 123");
    const RegelOpslag o = nieuweRegel(kop(5, QStringLiteral("00123")), 7, r);
    ASSERT_TRUE(o.ok()) << o.melding.toStdString();
    // The saved line's account is handed back for use on the next line; for a counter line this
    // comes back empty, as the next test shows.
    EXPECT_EQ(o.volgendeRegelReknr, QStringLiteral("4100"));

    const auto rijen = LeesBoekstukRegels(s, QStringLiteral("00123"));
    ASSERT_EQ(rijen.size(), 1u);
    const JournaalRegel& j = rijen[0];
    EXPECT_EQ(j.BoekStukRecordTeller, QStringLiteral("00123007"));
    EXPECT_EQ(j.RecordTeller, 7);
    EXPECT_EQ(j.RecordKode, 1);
    EXPECT_EQ(j.FAKTNR, QString());
    EXPECT_FALSE(j.MutatieGeboekt);
    // Eight zeros stand for no posting date, so the field keeps the width of a real date.
    EXPECT_EQ(j.DatumMutatieGeboekt, QStringLiteral("00000000"));
    EXPECT_EQ(j.DCKode, QStringLiteral("C")); // only exactly "D" is debit
    // Leading spaces go before the text is cut to 30 characters. Cut first, the three spaces would
    // count and the stored text would end three characters earlier.
    EXPECT_EQ(j.Omschrijving, QStringLiteral("Een omschrijving van veertig t"));
    EXPECT_EQ(j.Bedrag, euro(12.35));
    EXPECT_EQ(j.BTWEXBedrag, euro(12.35));
    // -1 means none chosen, both for the cost centre and for the VAT code; 0 would not say that.
    EXPECT_EQ(j.Kostenplaats, -1);
    EXPECT_EQ(j.BTWKODE, -1);
    EXPECT_EQ(j.Boekingsjaar, QStringLiteral("2012"));
    EXPECT_EQ(j.Periode, 3);
    EXPECT_EQ(j.DagboekKode, 5);
    EXPECT_EQ(j.BoekingsDatum, QStringLiteral("20120303"));
    EXPECT_TRUE(j.SubAdmin);
    // Unlike the description, the relation number keeps its leading space, so code that looks it
    // up has to expect one.
    EXPECT_EQ(j.relnr, QStringLiteral(" 123"));
}

TEST_F(EntryLineTest, CounterLine)
{
    const KopWaarden k = kop(5, QStringLiteral("00001"));
    // The sign of the movement becomes the debit or credit code and the amount is stored without
    // it: -250 gives C and 250. Further down +300 gives D, and zero counts as D.
    RegelOpslag o = tegenregel(k, -250);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.regel.GrootboekReknr, QStringLiteral("1100"));
    EXPECT_EQ(o.regel.DCKode, QStringLiteral("C"));
    EXPECT_EQ(o.regel.Bedrag, euro(250));
    EXPECT_EQ(o.regel.BTWEXBedrag, euro(250));
    EXPECT_EQ(o.regel.BtwBedrag, Currency());
    EXPECT_EQ(o.regel.BTWKODE, -1);
    EXPECT_EQ(o.regel.BTWRekNr, QString());
    // The description is made from the booking date in the header, 20120303, written out in Dutch.
    EXPECT_EQ(o.regel.Omschrijving, QStringLiteral("Mutatieboeking 3 mrt 2012"));
    EXPECT_EQ(o.regel.BoekStukRecordTeller, QStringLiteral("00001001"));

    const JournaalRegel nul = MaakMutatieboekingRegel(s, k, Currency());
    EXPECT_EQ(nul.DCKode, QStringLiteral("D"));
    EXPECT_EQ(nul.Bedrag, Currency());
    // A journal without an account of its own: the counter line carries its zeros.
    EXPECT_EQ(MaakMutatieboekingRegel(s, kop(12, QStringLiteral("00002")), {}).GrootboekReknr, QStringLiteral("0000"));

    // The header reopened: the counter line is rewritten in place with the new movement.
    OpslagVerzoek v;
    v.kop = k;
    v.opgeslagenBoekstukNr = k.boekstukNr;
    v.wijzigen = true;
    v.regelNr = 1;
    v.tegenregel = true;
    v.kopWijzigen = true;
    // The new movement travels in teBoeken and v.regel stays untouched: for a counter line,
    // account, sign and amount come from the journal and the movement.
    v.teBoeken = euro(300);
    o = SaveJournaalpostRegel(s, v);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.volgendeRegelReknr, QString());
    const auto rijen = LeesBoekstukRegels(s, k.boekstukNr);
    // One row proves that the line was replaced; an insert would have left two or failed on the
    // key.
    ASSERT_EQ(rijen.size(), 1u);
    EXPECT_EQ(rijen[0].DCKode, QStringLiteral("D"));
    EXPECT_EQ(rijen[0].Bedrag, euro(300));
}

// Sends the save through each refusal in turn and compares the database only at the end, so a
// stray write by any of them makes the last line fail.
TEST_F(EntryLineTest, RefusalsStoreNothing)
{
    const KopWaarden k = kop(5, QStringLiteral("00001"));
    bankDocument();
    const QString voor = dumpDatabase(s.database());

    // A new line whose key is taken: the existing row stays.
    RegelOpslag o = nieuweRegel(k, 2, regel(QStringLiteral("4100"), "D", 1));
    EXPECT_EQ(o.status, RegelOpslag::Status::SleutelBestaat);
    EXPECT_TRUE(o.melding.startsWith(QStringLiteral(
        "Er is een onbekende fout opgetreden in de module Journalisering: 'SaveJournaalpostRegel'\r\n"
        "Deze boeking kon niet worden opgeslagen.\r\n")));
    // No database error lies behind this refusal, so the message closes with number 0 and an empty
    // text. In the failing write further down, the text of the error stands in that place.
    EXPECT_TRUE(o.melding.endsWith(QStringLiteral("Foutmelding: 0 - ")));

    // A 1000th line.
    o = nieuweRegel(k, 1000, regel(QStringLiteral("4100"), "D", 1));
    EXPECT_EQ(o.status, RegelOpslag::Status::TeveelRegels);
    EXPECT_EQ(o.melding, QStringLiteral("Een journaalpost kan niet meer dan 999 regels bevatten."));

    // A changed line that is no longer stored is reported, not passed over.
    OpslagVerzoek v;
    v.kop = k;
    v.opgeslagenBoekstukNr = k.boekstukNr;
    v.wijzigen = true;
    v.regelNr = 3;
    v.regel = regel(QStringLiteral("4100"), "D", 1);
    o = SaveJournaalpostRegel(s, v);
    EXPECT_EQ(o.status, RegelOpslag::Status::RegelNietGevonden);

    // A failing write leaves the row as it was.
    s.database().setWriteHook([](const QString&) { throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schijf vol")); });
    v.regelNr = 2;
    o = SaveJournaalpostRegel(s, v);
    // The hook belongs to the shared database object, so it is removed as soon as the result is
    // in; otherwise later writes would fail on it too.
    s.database().setWriteHook({});
    EXPECT_EQ(o.status, RegelOpslag::Status::Fout);
    EXPECT_TRUE(o.melding.endsWith(QStringLiteral("schijf vol")));

    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

// Saving, deleting and posting each meet a locked database and must give the same message, leaving
// the data as it was.
TEST_F(EntryLineTest, ADatabaseHeldElsewhereGivesTheBusyMessageAndLosesNothing)
{
    const KopWaarden k = kop(5, QStringLiteral("00001"));
    bankDocument();
    const QString voor = dumpDatabase(s.database());
    // Another program holds the write lock; this one waits briefly and gives up.
    auto ander = db::Database::open(s.database().path());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without any change having to be made
    // first. Readers are not shut out by it.
    ander->execute(QStringLiteral("BEGIN IMMEDIATE"));
    // Each of the refused writes may wait for this timeout, so a low value keeps the test short.
    s.database().setBusyTimeout(50);
    const QString bezet = QStringLiteral("De administratie wordt op dit moment op een andere computer bijgewerkt. "
                                         "Probeer het over enkele ogenblikken opnieuw.");

    RegelOpslag o = nieuweRegel(k, 3, regel(QStringLiteral("4100"), "D", 1));
    EXPECT_EQ(o.status, RegelOpslag::Status::Fout);
    EXPECT_TRUE(o.melding.startsWith(bezet)) << o.melding.toStdString();
    const RegelVerwijdering w = DeleteJournaalpostRegel(s, k.boekstukNr, 2);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.melding.startsWith(bezet)) << w.melding.toStdString();
    GeenSubAdministratie geen;
    PostRequest r;
    r.boekstukNr = k.boekstukNr;
    const PostResult p = postDocument(s, r, geen);
    EXPECT_EQ(p.status, PostResult::Status::Busy);
    EXPECT_TRUE(p.melding.startsWith(bezet)) << p.melding.toStdString();
    // Any handler that fails on it shows the same message, not the unexpected-failure text.
    const db::DbError vast(db::DbError::Kind::Sqlite, QStringLiteral("database is locked"), SQLITE_BUSY);
    EXPECT_TRUE(OnbekendeFoutTekst({QStringLiteral("Journalisering"), QStringLiteral("cmdSave_Click")}, {}, &vast)
                    .startsWith(bezet));
    EXPECT_EQ(OnverwachteFoutTekst(&vast), bezet);

    // The lock must be released before the last save, which would otherwise be refused like the
    // others. A rollback also leaves nothing of the second connection's transaction behind.
    ander->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    // Once the other program is done, the same line is stored.
    EXPECT_TRUE(nieuweRegel(k, 3, regel(QStringLiteral("4100"), "D", 1)).ok());
}

// Writes a sub-administration row straight into its table, tied to a journal line only by the key
// text. No check is made that the line exists, so tests can use keys without a journal line and
// set the posted flag freely.
void addSubAdmin(Session& s, const QString& sleutel, const QString& nr, double bedrag, bool geboekt = false)
{
    addRow(s.JournaalSubAdministratie(), {{"BoekStukRecordTeller", sleutel}, {"BoekstukNr", nr},
                                          {"Bedrag", euro(bedrag)}, {"MutatieGeboekt", geboekt}});
}

TEST_F(EntryLineTest, ChangingALineAfterTheNumberChangedMovesTheDocument)
{
    const KopWaarden oud = kop(12, QStringLiteral("00012"));
    ASSERT_TRUE(tegenregel(oud, 0).ok());
    ASSERT_TRUE(nieuweRegel(oud, 2, regel(QStringLiteral("4100"), "D", 10)).ok());
    ASSERT_TRUE(nieuweRegel(oud, 3, regel(QStringLiteral("8000"), "C", 10)).ok());
    addSubAdmin(s, QStringLiteral("00012003"), QStringLiteral("00012"), 10);

    // Number, period and date all differ from the old header, so a row that was merely renumbered
    // would still give itself away by period 3 or the old date.
    KopWaarden nieuw = kop(12, QStringLiteral("00015"), 4, QStringLiteral("20120304"));
    OpslagVerzoek v;
    v.kop = nieuw;
    // This is the number the lines are stored under now. Its difference from the header's number
    // is what sets off the move.
    v.opgeslagenBoekstukNr = oud.boekstukNr;
    v.wijzigen = true;
    v.regelNr = 2;
    v.regel = regel(QStringLiteral("4100"), "D", 12);
    ASSERT_TRUE(SaveJournaalpostRegel(s, v).ok());

    EXPECT_TRUE(LeesBoekstukRegels(s, oud.boekstukNr).empty());
    const auto rijen = LeesBoekstukRegels(s, nieuw.boekstukNr);
    ASSERT_EQ(rijen.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rijen[i].RecordTeller, i + 1);
        EXPECT_EQ(rijen[i].BoekStukRecordTeller, QStringLiteral("0001500%1").arg(i + 1));
        EXPECT_EQ(rijen[i].Periode, 4);
        EXPECT_EQ(rijen[i].BoekingsDatum, QStringLiteral("20120304"));
    }
    EXPECT_EQ(rijen[1].Bedrag, euro(12));
    EXPECT_EQ(rijen[2].Bedrag, euro(10));
    // The sub-administration row has to follow in two columns, its key and its document number.
    // The first check covers the key, the next one the number.
    EXPECT_EQ(CountSubAdminRegels(s, QStringLiteral("00015003")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE BoekstukNr = '00015'")), 1);

    // Moving onto a number that has lines of its own is refused and moves nothing.
    const KopWaarden ander = kop(12, QStringLiteral("00020"));
    ASSERT_TRUE(tegenregel(ander, 0).ok());
    const QString voor = dumpDatabase(s.database());
    v.kop = ander;
    // The document now sits under 00015, so that has to be the stored number for this second
    // attempt.
    v.opgeslagenBoekstukNr = nieuw.boekstukNr;
    const RegelOpslag o = SaveJournaalpostRegel(s, v);
    EXPECT_EQ(o.status, RegelOpslag::Status::DoelBezet);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    QString melding;
    // The move is also called directly, with the same refusal; its message names the number that
    // is taken.
    EXPECT_FALSE(VerplaatsBoekstuk(s, ander, nieuw.boekstukNr, &melding));
    EXPECT_TRUE(melding.contains(QStringLiteral("00020")));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

// After a line is removed the numbers must close up without a gap. Amounts equal to the old line
// numbers make it visible which line went where: deleting 3 turns 4 into 3 and 5 into 4, so the
// amounts read 0, 2, 4, 5.
TEST_F(EntryLineTest, DeletingALineRenumbersTheOthersWithTheirSubAdministration)
{
    const KopWaarden k = kop(12, QStringLiteral("00007"));
    ASSERT_TRUE(tegenregel(k, 0).ok());
    for (int n = 2; n <= 5; ++n)
        ASSERT_TRUE(nieuweRegel(k, n, regel(QStringLiteral("4100"), "D", n)).ok());
    for (int n = 3; n <= 5; ++n)
        addSubAdmin(s, QStringLiteral("00007%1").arg(n, 3, 10, QChar(u'0')), k.boekstukNr, n);
    // A posted line takes part in the renumbering too.
    s.database().execute(QStringLiteral("UPDATE Journaal SET MutatieGeboekt = 1 WHERE BoekStukRecordTeller = '00007005'"));

    const RegelVerwijdering r = DeleteJournaalpostRegel(s, k.boekstukNr, 3);
    ASSERT_TRUE(r.ok) << r.melding.toStdString();
    EXPECT_EQ(r.aantalRegels, 4);
    const auto rijen = LeesBoekstukRegels(s, k.boekstukNr);
    ASSERT_EQ(rijen.size(), 4u);
    const double bedragen[] = {0, 2, 4, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rijen[i].RecordTeller, i + 1);
        EXPECT_EQ(rijen[i].BoekStukRecordTeller, QStringLiteral("0000700%1").arg(i + 1));
        EXPECT_EQ(rijen[i].Bedrag, euro(bedragen[i]));
    }
    EXPECT_TRUE(rijen[3].MutatieGeboekt);
    EXPECT_EQ(GetGeboektBedragSubAdmin(s, QStringLiteral("00007003")), euro(4));
    EXPECT_EQ(GetGeboektBedragSubAdmin(s, QStringLiteral("00007004")), euro(5));
    EXPECT_EQ(CountSubAdminRegels(s, QStringLiteral("00007005")), 0);
    // Three rows were added and one went with the deleted line.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie")), 2);

    // The last line: nothing to renumber.
    const RegelVerwijdering laatste = DeleteJournaalpostRegel(s, k.boekstukNr, 4);
    ASSERT_TRUE(laatste.ok);
    EXPECT_EQ(laatste.aantalRegels, 3);
    EXPECT_EQ(LeesBoekstukRegels(s, k.boekstukNr).back().BoekStukRecordTeller, QStringLiteral("00007003"));

    // A line that is not there.
    const QString voor = dumpDatabase(s.database());
    const RegelVerwijdering weg = DeleteJournaalpostRegel(s, k.boekstukNr, 9);
    EXPECT_FALSE(weg.ok);
    EXPECT_TRUE(weg.melding.contains(QStringLiteral("'DeleteJournaalpostRegel'")));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(EntryLineTest, DiscardingAtCloseRemovesOnlyThisScreensUnpostedLines)
{
    const KopWaarden k = kop(12, QStringLiteral("00030"));
    ASSERT_TRUE(tegenregel(k, 0).ok());
    ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("4100"), "D", 1)).ok());
    ASSERT_TRUE(nieuweRegel(k, 3, regel(QStringLiteral("8000"), "C", 1)).ok()); // stored by another screen
    // Two rows share one key, one unposted and one posted, to show that the posted flag is looked
    // at for each row and not for the key as a whole.
    addSubAdmin(s, QStringLiteral("00030002"), k.boekstukNr, 1);
    addSubAdmin(s, QStringLiteral("00030002"), k.boekstukNr, 1, true);

    ASSERT_TRUE(VerwijderOngeboekteRegels(s, k, k.boekstukNr, {1, 2}));
    const auto rijen = LeesBoekstukRegels(s, k.boekstukNr);
    ASSERT_EQ(rijen.size(), 1u);
    EXPECT_EQ(rijen[0].RecordTeller, 3);
    EXPECT_EQ(CountSubAdminRegels(s, QStringLiteral("00030002")), 1); // the posted one stays

    // A document stored under an earlier number is moved first, then discarded.
    const KopWaarden oud = kop(12, QStringLiteral("00040"));
    ASSERT_TRUE(tegenregel(oud, 0).ok());
    ASSERT_TRUE(VerwijderOngeboekteRegels(s, kop(12, QStringLiteral("00041")), oud.boekstukNr, {1}));
    // Both numbers are checked: lines left under 00040 would mean that the move was skipped, lines
    // under 00041 that the discarding was.
    EXPECT_FALSE(BoekstukNrInGebruik(s, QStringLiteral("00040")));
    EXPECT_FALSE(BoekstukNrInGebruik(s, QStringLiteral("00041")));
}

// The search starts at the journal's last number and takes the first one without lines; if it
// finds none, it returns the default passed in as its third argument.
TEST_F(EntryLineTest, FreeNumberSearch)
{
    s.PositiesBoeknr = 4;
    // Sets the last number of journal 5 directly, so that each case starts from a known point.
    auto zetLaatste = [&](const char* nr) {
        s.database().execute(QStringLiteral("UPDATE Dagboek SET BoekstukNr = ? WHERE DagboekKode = 5"), {Value(nr)});
    };
    // Marks a range of numbers as used by adding bare rows. One transaction spans the range,
    // because committing hundreds of inserts one by one would be slow.
    auto gebruik = [&](int van, int tot) {
        db::Transaction tx(s.database());
        for (int n = van; n <= tot; ++n)
            s.database().execute(QStringLiteral("INSERT INTO Journaal (BoekstukNr, BoekStukRecordTeller) VALUES (?, ?)"),
                                 {Value(QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'))),
                                  Value(QStringLiteral("%1001").arg(n, 4, 10, QChar(u'0')))});
        tx.commit();
    };
    const QString std = QStringLiteral("2046");

    zetLaatste("2045");
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("5"), std), QStringLiteral("2045")); // the last number has no lines
    gebruik(2045, 2046);
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("5"), std), QStringLiteral("2047"));
    // The journal code is compared as a number, so 05 finds journal 5.
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("05"), std), QStringLiteral("2047"));
    // A number of another width never counts as in use.
    s.database().execute(QStringLiteral("INSERT INTO Journaal (BoekstukNr, BoekStukRecordTeller) VALUES ('247', 'x'), ('02047', 'y')"));
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("5"), std), QStringLiteral("2047"));
    // The search is bounded: with 2045 to 2999 taken it gives the default, although 3000 is still
    // free, as the last line of the test confirms.
    gebruik(2047, 2999);
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("5"), std), std); // all of 2045..2999 in use
    zetLaatste("0012");
    // The number comes back without its leading zeros, so a caller that needs the stored form has
    // to fill it up again.
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("5"), std), QStringLiteral("12"));

    zetLaatste("9999");
    // 9999 is the highest number of four digits; the next would not fit the width, so there is
    // none and the result is empty.
    EXPECT_EQ(VolgendBoekstukNr(s, QStringLiteral("9999")), QString());
    EXPECT_EQ(VolgendBoekstukNr(s, QStringLiteral("2045")), QStringLiteral("2046"));
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("5"), std), QStringLiteral("9999"));
    gebruik(9999, 9999);
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("5"), std), std);

    // A journal that does not exist, or a last number that is no number.
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("7"), std), std);
    zetLaatste("A12");
    EXPECT_EQ(NextFreeBoekstukNr(s, QStringLiteral("5"), std), std);
    EXPECT_TRUE(BoekstukNrInGebruik(s, QStringLiteral("2045")));
    EXPECT_FALSE(BoekstukNrInGebruik(s, QStringLiteral("3000")));
}

TEST_F(EntryLineTest, BookedCountsLineOneUnlessItIsTheCounterLine)
{
    // A document written without a counter line (opening balance, correction): line 1 is an
    // ordinary line and counts.
    const KopWaarden k = kop(12, QStringLiteral("00003"));
    ASSERT_TRUE(nieuweRegel(k, 1, regel(QStringLiteral("4100"), "D", 50)).ok());
    ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("8000"), "C", 30)).ok());
    EXPECT_EQ(BerekenTotalen(s, QStringLiteral("00003"), Currency(), 2).geboekt, euro(20));
    // A line 1 that merely reads "Mutatieboeking" on an ordinary account counts too.
    RegelWaarden m = regel(QStringLiteral("4100"), "D", 10);
    m.omschrijving = QStringLiteral("Mutatieboeking 3 mrt 2012");
    ASSERT_TRUE(nieuweRegel(kop(12, QStringLiteral("00004")), 1, m).ok());
    EXPECT_EQ(BerekenTotalen(s, QStringLiteral("00004"), Currency(), 1).geboekt, euro(10));
}

TEST_F(EntryLineTest, TotalsAndAccountBalance)
{
    bankDocument();
    // What is still to be booked is the negated movement less what is booked: -250 - (-250) = 0.
    // With only the counter line stored it is -250 - 0 = -250.
    Totalen t = BerekenTotalen(s, QStringLiteral("00001"), euro(250), 2);
    EXPECT_EQ(t.geboekt, euro(-250));
    EXPECT_EQ(FormatBedrag(s, t.geboekt), QStringLiteral("-250,00"));
    EXPECT_EQ(t.nogTeBoeken, Currency());
    EXPECT_EQ(t.aantalPosten, 2);

    // Only the counter line: still to book is the negated movement.
    ASSERT_TRUE(tegenregel(kop(5, QStringLiteral("00002")), 250).ok());
    t = BerekenTotalen(s, QStringLiteral("00002"), euro(250), 1);
    EXPECT_EQ(t.geboekt, Currency());
    EXPECT_EQ(t.nogTeBoeken, euro(-250));

    // VAT counts; posted lines do not.
    RegelWaarden r = regel(QStringLiteral("4100"), "C", 100);
    r.btwBedrag = euro(21);
    // The option and the code must be in place before the line is saved; without them the VAT
    // would be dropped and the total would be -100 in place of -121.
    s.BTWOptie = true;
    Administratie(s).btwCode(2, QStringLiteral("21,00"), {.exclusief = true, .inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    r.btwKode = 2;
    r.richting = BtwRichting::TeBetalen;
    ASSERT_TRUE(nieuweRegel(kop(5, QStringLiteral("00002")), 2, r).ok());
    EXPECT_EQ(BerekenGeboekt(s, QStringLiteral("00002")), euro(-121));
    s.database().execute(QStringLiteral("UPDATE Journaal SET MutatieGeboekt = 1 WHERE BoekStukRecordTeller = '00002002'"));
    EXPECT_EQ(BerekenGeboekt(s, QStringLiteral("00002")), Currency());

    // A document without counter line (line 1 an ordinary line) counts line 1 as well.
    ASSERT_TRUE(nieuweRegel(kop(5, QStringLiteral("00003")), 1, regel(QStringLiteral("4100"), "D", 50)).ok());
    ASSERT_TRUE(nieuweRegel(kop(5, QStringLiteral("00003")), 2, regel(QStringLiteral("4100"), "C", 30)).ok());
    EXPECT_EQ(BerekenGeboekt(s, QStringLiteral("00003")), euro(20));

    // Amount columns hold ten-thousandths, so 1000000 is 100,00. Debit adds up to 100 + 2 + 3 =
    // 105, credit to 0,10 + 0,20 + 0,30 = 0,60, which gives the balance of 104,40.
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BeginsaldoDebet = 1000000, MutatieCumDebet = 20000, "
                                        "MutatieLopendDebet = 30000, BeginsaldoCredit = 1000, MutatieCumCredit = 2000, "
                                        "MutatieLopendCredit = 3000 WHERE GrootboekReknr = '1100'"));
    EXPECT_EQ(LeesRekeningSaldo(s, QStringLiteral("1100")), euro(104.4));
    // An unknown account gives no value, which a caller can tell apart from a balance of zero.
    EXPECT_FALSE(LeesRekeningSaldo(s, QStringLiteral("9999")));
}

TEST_F(EntryLineTest, SubAdministrationLinesByKey)
{
    addSubAdmin(s, QStringLiteral("00001002"), QStringLiteral("00001"), 10.004);
    addSubAdmin(s, QStringLiteral("00001002"), QStringLiteral("00001"), 5.001);
    addSubAdmin(s, QStringLiteral("00001003"), QStringLiteral("00001"), 1, true);
    // The rows are added first and rounded afterwards: 10,004 + 5,001 = 15,005 becomes 15,01.
    // Rounding each row first would give 15,00.
    EXPECT_EQ(GetGeboektBedragSubAdmin(s, QStringLiteral("00001002")), euro(15.01));
    EXPECT_EQ(GetGeboektBedragSubAdmin(s, QStringLiteral("00001009")), Currency());
    EXPECT_EQ(CountSubAdminRegels(s, QStringLiteral("00001002")), 2);

    // Renumbering takes every row under the old key along and sets the new document number as
    // well.
    HernummerSubAdminRegels(s, QStringLiteral("00001002"), QStringLiteral("00002001"), QStringLiteral("00002"));
    EXPECT_EQ(CountSubAdminRegels(s, QStringLiteral("00002001")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE BoekstukNr = '00002'")), 2);

    // Only the unposted lines of a document go; the number is zero-filled first.
    DeleteSubAdminBoekstuk(s, QStringLiteral("1"));
    EXPECT_EQ(CountSubAdminRegels(s, QStringLiteral("00001003")), 1);
    DeleteSubAdminRegels(s, QStringLiteral("00002001"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie")), 1);
}

} // namespace
