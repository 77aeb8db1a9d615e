// The rules of one ledger account and of the groupings, and the writes by key.
#include "ledger/LedgerFixture.h"

#include "common/Bedrag.h"
#include "common/Snelzoeken.h"
#include "ledger/Rekeningschema.h"
#include "ledger/Verdichtingen.h"
#include "ledger/Weergave.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/DatabaseDump.h"
#include "support/Verdichtingskeuring.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gmock/gmock.h>

using namespace tv::common;
using namespace tv::ledger;

namespace tv::test {
namespace {

// Tests the rules for one ledger account, the groupings above it and the statements that store
// them, without a screen. The TEST cases call functions that need no database; the TEST_F cases
// have the fixture's s, and those that write read the rows back. What ties them together is the
// account's key of 14 characters: MaakHoofdSubReknr makes it, BouwRekeningRij puts it in a row for
// SlaRekeningOp, and the writes over many accounts compute it in SQL. Both forms must give the
// same key, so a change to one has to be made in the other.
TEST(AccountNumber, FormsAtWidthFour)
{
    // Digits are filled with zeros on the left, a number with a star with stars on the right.
    // Input that is nothing but zeros stays as typed, and empty stays empty.
    const std::vector<std::pair<QString, QString>> gevallen = {
        {"12", "0012"}, {"4010", "4010"}, {"12*", "12**"}, {"*", "****"}, {"0", "0"}, {"00", "00"}, {"", ""},
    };
    for (const auto& [in, uit] : gevallen)
        EXPECT_EQ(NormaliseerRekeningnummer(in, 4), uit) << in.toStdString();
}

TEST(PknCode, FourCharactersWithAPoint)
{
    EXPECT_EQ(NormaliseerPknCode("1234"), QString("12.34"));
    EXPECT_EQ(NormaliseerPknCode("12.34"), QString("12.34"));
    // A blank code is allowed and gives an empty text, which is not the same as the missing value
    // that reports a wrong length below.
    EXPECT_EQ(NormaliseerPknCode("  "), QString());
    EXPECT_FALSE(NormaliseerPknCode("123"));
    EXPECT_FALSE(NormaliseerPknCode("12345"));
}

TEST(GroupingKey, TheGroupingKey)
{
    // Three digits for the main grouping, three for the sub grouping and eight for the account:
    // 001, 012, 00004010.
    EXPECT_EQ(MaakHoofdSubReknr(1, 12, "4010"), "00101200004010");
    // Nines in all 14 places need both groupings at -1. With one of them at -1, as in the next
    // line, that part becomes 000.
    EXPECT_EQ(MaakHoofdSubReknr(-1, -1, "12**"), QString(14, u'9'));
    EXPECT_EQ(MaakHoofdSubReknr(-1, 5, "7"), "00000500000007");
    // A number too long for its three places keeps its last digits: 1000 becomes 000.
    EXPECT_EQ(MaakHoofdSubReknr(999, 1000, "12345678"), "99900012345678");
}

TEST(ChartQuickSearch, NumberOrDescription)
{
    const std::vector<std::pair<QString, QString>> rijen = {
        {"0010", "Kas"}, {"0100", "Bank ABN"}, {"0110", "bank giro"}, {"4000", "Salarissen"}};
    EXPECT_EQ(common::ZoekInLijst(rijen, "01"), 1);     // a number search
    EXPECT_EQ(common::ZoekInLijst(rijen, "0"), -1);     // value 0: the descriptions
    EXPECT_EQ(common::ZoekInLijst(rijen, "BANK G"), 2); // lower case, prefix
    EXPECT_EQ(common::ZoekInLijst(rijen, "sal"), 3);
    EXPECT_EQ(common::ZoekInLijst(rijen, "Huur"), -1);
    EXPECT_EQ(common::ZoekInLijst(rijen, "5"), -1);
}

TEST(VatCode, TheListText)
{
    EXPECT_EQ(RekeningBtwKodeTekst("19", "Hoog tarief", true), "19% - hoog tarief - exclusief BTW");
    EXPECT_EQ(RekeningBtwKodeTekst("6", "Laag", false), "6% - laag - inclusief BTW");
    // A zero rate is neither inclusive nor exclusive, so the text says n.v.t. although the flag is
    // true.
    EXPECT_EQ(RekeningBtwKodeTekst("0,00", "Vrij", true), "0,00% - vrij - n.v.t.");
}

TEST_F(LedgerTest, BalanceAndPercentageAsShown)
{
    const auto nul = BerekenSaldo({}, {}, {}, {}, {}, {});
    EXPECT_EQ(FormatBedrag(s, nul.bedrag), "0,00");
    EXPECT_EQ(nul.dcLabel, "dt.");
    // Debit 50 against credit 200: the amount is shown without a sign and the label carries the
    // side.
    const auto credit = BerekenSaldo(Currency::fromUnits(50), {}, {}, Currency::fromUnits(200), {}, {});
    EXPECT_EQ(FormatBedrag(s, credit.bedrag), "150,00");
    EXPECT_EQ(credit.dcLabel, "cr.");

    struct Geval { Currency realisatie, budget; QString tekst; };
    // A negative budget still gives a positive percentage: 1500 against -1000 shows 150,00.
    const std::vector<Geval> gevallen = {
        {Currency::fromUnits(1500), Currency::fromUnits(-1000), "150,00"},
        {Currency::fromUnits(1), Currency::fromUnits(3), "33,33"}, // cut, not rounded
        {Currency::fromUnits(5), Currency(), "-500,00"},           // a zero budget divides by -1
        {Currency::fromUnits(20), Currency(), "n/a"},              // -2000: beyond the limit
        {Currency(), Currency(), "0,00"},
    };
    for (const auto& g : gevallen) {
        const auto p = RealisatiePercentage(g.realisatie, g.budget);
        ASSERT_TRUE(p);
        EXPECT_EQ(FormatGetal(s, p->toDouble()).value_or("?"), g.tekst) << g.realisatie.toPlainString().toStdString();
    }
}

TEST_F(LedgerTest, TheFiscalYearsBudgetOverCostCentres)
{
    // The index joins number, cost centre and year, as in 400012012, so the four rows below get
    // different values.
    auto budget = [&](const QString& nr, const QString& jaar, int kp, int bedrag) {
        sql("INSERT INTO Budget (Budgetjaar, GrootboekReknr, Kostenplaats, TotaalBudget, BudgetIndex) "
            "VALUES (?, ?, ?, ?, ?)",
            {jaar, nr, kp, Currency::fromUnits(bedrag), nr + QString::number(kp) + jaar});
    };
    budget("4000", "2012", 1, 100);
    budget("4000", "2012", 2, 250);
    budget("4000", "2011", 1, 999);
    budget("4100", "2011", 1, 40);
    const auto b = LeesBudget(s, "4000", "2012");
    EXPECT_TRUE(b.heeftRijen);
    // 100 + 250 over both cost centres; the 999 of 2011 is left out.
    EXPECT_EQ(b.som, Currency::fromUnits(350));
    const auto anderJaar = LeesBudget(s, "4100", "2012");
    // heeftRijen looks at all years and som at the one asked for, so an account can have rows and
    // a sum of zero.
    EXPECT_TRUE(anderJaar.heeftRijen);
    EXPECT_TRUE(anderJaar.som.isZero());
    EXPECT_FALSE(LeesBudget(s, "4200", "2012").heeftRijen);
}

TEST_F(LedgerTest, SubAdministrationsToSettingAndLink)
{
    const QString map = adm.root() + "leden/";
    QDir().mkpath(map);
    EXPECT_FALSE(BepaalSubadminMogelijkheden(2, false, false, map).plus);
    EXPECT_TRUE(BepaalSubadminMogelijkheden(3, false, false, map).plus);
    // Zorbel linked, its member database missing: the design caption stays.
    auto z = BepaalSubadminMogelijkheden(0, true, false, map);
    EXPECT_FALSE(z.leden);
    EXPECT_TRUE(z.kop.isEmpty());
    // An empty file is enough: the check looks whether the database exists, not what it holds.
    QFile(map + "LEDEN.MDB").open(QIODevice::WriteOnly);
    z = BepaalSubadminMogelijkheden(0, true, false, map);
    EXPECT_TRUE(z.leden);
    EXPECT_EQ(z.kop, "Subadmin. bijdrageadministratie ZORBEL");
    // With both linked and both files there, the heading is that of the second one.
    QFile(map + "TiskelDB.MDB").open(QIODevice::WriteOnly);
    EXPECT_EQ(BepaalSubadminMogelijkheden(0, true, true, map).kop, "Subadmin. VVB-administratie Tiskel");
    // Files alone do not count: without a link leden is false, although both databases are still
    // there.
    EXPECT_FALSE(BepaalSubadminMogelijkheden(0, false, false, map).leden);
}

TEST(GroupingNumber, OnlyWholeNumbers)
{
    // Leading zeros and one minus sign in front are accepted. 1234 is refused, as a grouping has
    // three places in the account's key.
    const std::vector<std::pair<QString, std::optional<int>>> gevallen = {
        {"5", 5}, {"012", 12}, {"-99", -99}, {"999", 999}, {"-", std::nullopt}, {"1-2", std::nullopt},
        {"--1", std::nullopt}, {"", std::nullopt}, {"1a", std::nullopt}, {"1234", std::nullopt},
    };
    for (const auto& [in, uit] : gevallen)
        EXPECT_EQ(ParseVerdichtingNummer(in), uit) << in.toStdString();
}

TEST(SaveChecks, OrderAndTitles)
{
    RekeningInvoer goed;
    goed.reknr = "4010";
    goed.omschrijving = "Huur";
    goed.soortRek = 1;
    goed.subverdichting = 12;
    EXPECT_FALSE(ControleerRekening(goed, true));

    struct Geval { std::function<void(RekeningInvoer&)> pas; bool geldig; QString tekst, titel; };
    // Several cases break two rules at once to fix the order: a blank number is reported before a
    // missing description, an invalid input before a missing kind, and a missing kind before a
    // missing grouping.
    const std::vector<Geval> gevallen = {
        {[](auto& r) { r.reknr = " "; r.omschrijving.clear(); }, true, "Het rekeningnummer is een verplicht veld...", ""},
        {[](auto& r) { r.omschrijving.clear(); }, false, "De omschrijving is een verplicht veld...", ""},
        {[](auto& r) { r.soortRek = -1; }, false, "De ingevoerde gegevens zijn niet correct of bestaan reeds...", ""},
        {[](auto& r) { r.soortRek = -1; r.subverdichting = -1; }, true, "De soort rekening is een verplicht veld...", ""},
        {[](auto& r) { r.subverdichting = -1; }, true, "De sub/hoofdverdichting is een verplicht veld...", ""},
        {[](auto& r) { r.btwRekening = true; r.btwTeVorderen = true; }, true,
         "Na de keuze van BTW-rekening dient u het BTW-tarief aan te geven!", "BTW-incompleet"},
        {[](auto& r) { r.btwRekening = true; r.btwKode = 2; }, true,
         "BTW-te vorderen of BTW-voorheffing is niet aangevinkt!", "BTW-incompleet"},
        // A subtotal line skips the kind and grouping checks.
        {[](auto& r) { r.reknr = "40**"; r.soortRek = -1; r.subverdichting = -1; }, true, "", ""},
    };
    for (const auto& g : gevallen) {
        RekeningInvoer r = goed;
        g.pas(r);
        const auto w = ControleerRekening(r, g.geldig);
        EXPECT_EQ(w ? w->melding : QString(), g.tekst);
        EXPECT_EQ(w ? w->titel : QString(), g.titel);
    }
}

TEST_F(LedgerTest, AStoredRowAsTheChartWritesIt)
{
    standaardSchema();
    RekeningInvoer in;
    in.nieuw = true;
    in.reknr = "40**";
    in.omschrijving = "Subtotaal  ";
    in.soortRek = 0;
    in.subverdichting = 12;
    in.dcPresentatie = "C";
    in.mutatieDatum = "20120315";
    // The stars make this a subtotal line, so the kind, the groupings and the VAT code become -1
    // and the C becomes S, whatever the input held.
    auto r = BouwRekeningRij(s, in, -1);
    EXPECT_EQ(r.SoortRek, -1);
    EXPECT_EQ(r.Hoofdverdichting, -1);
    EXPECT_EQ(r.Subverdichting, -1);
    EXPECT_EQ(r.BTWKODE, -1);
    EXPECT_EQ(r.DCpresentatie, "S");
    EXPECT_EQ(r.HoofdSubReknr, QString(14, u'9'));
    EXPECT_EQ(r.Omschrijving, "Subtotaal  "); // stored as typed

    in.reknr = "4010";
    r = BouwRekeningRij(s, in, -1);
    // Not in the input: main grouping 1 is looked up from sub grouping 12.
    EXPECT_EQ(r.Hoofdverdichting, 1);
    EXPECT_EQ(r.DCpresentatie, "C");
    EXPECT_EQ(r.HoofdSubReknr, "00101200004010");
    in.soortRek = 1; // profit and loss: always "S"
    EXPECT_EQ(BouwRekeningRij(s, in, -1).DCpresentatie, "S");
    // A stored sub grouping that no longer exists keeps the stored main grouping.
    in.subverdichting = 77;
    // The last argument is the stored main grouping. Sub grouping 77 is not found, so 2 is kept
    // and goes into the key as 002.
    r = BouwRekeningRij(s, in, 2);
    EXPECT_EQ(r.Hoofdverdichting, 2);
    EXPECT_EQ(r.HoofdSubReknr, "00207700004010");
}

TEST_F(LedgerTest, SavingNewAndChangedByKey)
{
    standaardSchema();
    RekeningInvoer in;
    in.nieuw = true;
    in.reknr = "4010";
    in.omschrijving = "Huur";
    in.soortRek = 1;
    in.subverdichting = 20;
    in.mutatieDatum = "20120315";
    auto rij = BouwRekeningRij(s, in, -1);
    ASSERT_EQ(SlaRekeningOp(s, rij, true), RekeningOpslag::Opgeslagen);
    EXPECT_EQ(waarde("SELECT MutatieDatum FROM RekeningSchema WHERE GrootboekReknr='4010'").toString(), "20120315");
    EXPECT_EQ(waarde("SELECT HoofdSubReknr FROM RekeningSchema WHERE GrootboekReknr='4010'").toString(),
              "00202000004010");
    EXPECT_EQ(waarde("SELECT BeginsaldoDebet + MutatieLopendCredit FROM RekeningSchema WHERE GrootboekReknr='4010'")
                  .toInt(),
              0);
    // Another computer adds the same number meanwhile: the unique index refuses, nothing changes.
    rij.Omschrijving = "Dubbel";
    // A duplicate comes back as a result, not as an exception, so a caller has to look at the
    // return value.
    EXPECT_EQ(SlaRekeningOp(s, rij, true), RekeningOpslag::Bestaat);
    EXPECT_EQ(waarde("SELECT COUNT(*) FROM RekeningSchema WHERE GrootboekReknr='4010'").toInt(), 1);
    EXPECT_EQ(waarde("SELECT Omschrijving FROM RekeningSchema WHERE GrootboekReknr='4010'").toString(), "Huur");

    // A change keeps the balances, also when the shared cursor stands elsewhere.
    sql("UPDATE RekeningSchema SET BeginsaldoDebet = ?, MutatieLopendCredit = ? WHERE GrootboekReknr = '4010'",
        {Currency::fromUnits(100), Currency::fromUnits(7)});
    s.RekeningSchema().setIndex("PrimaryKey");
    // Puts the shared cursor on another account. A write through the cursor would change 0100, so
    // its unchanged description shows that the update goes by key.
    s.RekeningSchema().seek("=", QString("0100"));
    rij.Omschrijving = "Huur kerkzaal";
    ASSERT_EQ(SlaRekeningOp(s, rij, false), RekeningOpslag::Opgeslagen);
    EXPECT_EQ(waarde("SELECT Omschrijving FROM RekeningSchema WHERE GrootboekReknr='0100'").toString(), "Kerkgebouw");
    // The balances were set after rij was built, so the update must leave these columns out.
    EXPECT_EQ(waarde("SELECT BeginsaldoDebet FROM RekeningSchema WHERE GrootboekReknr='4010'").toCurrency(),
              Currency::fromUnits(100));
    EXPECT_EQ(waarde("SELECT MutatieLopendCredit FROM RekeningSchema WHERE GrootboekReknr='4010'").toCurrency(),
              Currency::fromUnits(7));
    EXPECT_EQ(waarde("SELECT Omschrijving FROM RekeningSchema WHERE GrootboekReknr='4010'").toString(),
              "Huur kerkzaal");
}

TEST_F(LedgerTest, DeletingOnlyWithoutMutationsOrEntryLines)
{
    standaardSchema();
    Administratie(s).mutatie(QStringLiteral("0100"), QStringLiteral("D"), euro(1));
    // An entry line with amount 0 still blocks deletion: its existence counts, not its amount.
    sql("INSERT INTO Journaal (GrootboekReknr, DCKode, Bedrag) VALUES ('0200', 'D', 0)");
    EXPECT_EQ(VerwijderRekening(s, "0100"), RekeningVerwijdering::InGebruik);
    EXPECT_EQ(VerwijderRekening(s, "0200"), RekeningVerwijdering::InGebruik);
    EXPECT_EQ(VerwijderRekening(s, "8000 "), RekeningVerwijdering::Verwijderd);
    // Deleting an account that is gone gives its own result instead of counting as success.
    EXPECT_EQ(VerwijderRekening(s, "8000"), RekeningVerwijdering::Verdwenen);
    EXPECT_EQ(waarde("SELECT COUNT(*) FROM RekeningSchema").toInt(), 2);
}

TEST_F(LedgerTest, RelinkingASubGroupingFollowsInTheAccounts)
{
    standaardSchema();
    // Gives 0100 a key that fits main grouping 1, so that the relinking has something to replace:
    // 001 at the front becomes 002.
    sql("UPDATE RekeningSchema SET HoofdSubReknr = '00101200000100' WHERE GrootboekReknr = '0100'");
    sql("INSERT INTO RekeningSchema (GrootboekReknr, Subverdichting, Hoofdverdichting, HoofdSubReknr) "
        "VALUES ('01**', 12, 1, '99999999999999')");
    ASSERT_EQ(SlaSubverdichtingOp(s, 12, "Gebouwen", 2, false), VerdichtingOpslag::Opgeslagen);
    EXPECT_EQ(waarde("SELECT Hoofdverdichting FROM RekeningSchema WHERE GrootboekReknr='0100'").toInt(), 2);
    EXPECT_EQ(waarde("SELECT HoofdSubReknr FROM RekeningSchema WHERE GrootboekReknr='0100'").toString(),
              "00201200000100");
    EXPECT_EQ(waarde("SELECT HoofdSubReknr FROM RekeningSchema WHERE GrootboekReknr='0200'").toString(),
              "00201200000200");
    EXPECT_EQ(waarde("SELECT HoofdSubReknr FROM RekeningSchema WHERE GrootboekReknr='01**'").toString(),
              QString(14, u'9'));
    // 8000 is outside sub grouping 12, so even its empty key is left as it is.
    EXPECT_EQ(waarde("SELECT HoofdSubReknr FROM RekeningSchema WHERE GrootboekReknr='8000'").toString(), "");

    // A failing account rewrite leaves the sub grouping as it was too.
    s.database().setWriteHook([](const QString& wat) {
        if (wat.contains("UPDATE RekeningSchema"))
            throw db::DbError(db::DbError::Kind::InjectedFault, "schijf vol");
    });
    EXPECT_THROW(SlaSubverdichtingOp(s, 12, "Gebouwen", 1, false), db::DbError);
    s.database().setWriteHook({});
    // The sub grouping and its accounts are stored together or not at all: the link is still 2,
    // not the 1 that was tried.
    EXPECT_EQ(waarde("SELECT HoofdLink FROM Subverdichting WHERE Subverdichting = 12").toInt(), 2);
    EXPECT_EQ(SlaSubverdichtingOp(s, 12, "Dubbel", 1, true), VerdichtingOpslag::Bestaat);
    EXPECT_EQ(SlaHoofdverdichtingOp(s, 1, "Dubbel", true), VerdichtingOpslag::Bestaat);
}

// The key that the writes over many accounts compute in SQL is the key the code makes.
TEST_F(LedgerTest, TheGroupingKeyInSqlIsTheKeyOfTheCode)
{
    struct Geval {
        int hoofd, sub;
        QString reknr;
    };
    // Beyond ordinary numbers these cover the edges where SQL and code could part: negative
    // groupings, numbers over three digits, an account longer than eight characters, one with a
    // letter and an empty one.
    const std::vector<Geval> gevallen = {
        {1, 12, "4010"}, {-1, 5, "7"},  {999, 1000, "12345678"}, {-5, 3, "123456789"},
        {0, 0, "0"},     {12, -1, "A1"}, {45, 7, ""},             {1234, -12, "0100"},
    };
    for (const auto& g : gevallen) {
        const QString sql = QStringLiteral("SELECT ") + HoofdSubReknrSql(QString::number(g.hoofd), QString::number(g.sub), QStringLiteral("?"));
        EXPECT_EQ(waarde(sql, {g.reknr}).toString(), MaakHoofdSubReknr(g.hoofd, g.sub, g.reknr))
            << g.hoofd << " " << g.sub << " " << g.reknr.toStdString();
    }
}

// The one rule of the fields an account takes from its sub grouping, over the whole chart or
// one sub grouping; subtotal lines and accounts of a missing sub grouping keep theirs.
TEST_F(LedgerTest, AccountsFollowTheirSubGroupingsAndKeepTheRestAsItWas)
{
    standaardSchema();
    // 4000 is stored under main grouping 7 while its sub grouping 40 says 2; 9000 names sub
    // grouping 99, which does not exist.
    Administratie(s)
        .subverdichting(40, QStringLiteral("Personeel"), 2)
        .rekening(QStringLiteral("4000"), QStringLiteral("Salarissen"), kaart(1, 40, 7))
        .rekening(QStringLiteral("9000"), QStringLiteral("Zwerver"), kaart(1, 99, 5));
    sql("INSERT INTO RekeningSchema (GrootboekReknr, Subverdichting, Hoofdverdichting, HoofdSubReknr) "
        "VALUES ('01**', 12, 3, '99999999999999')");
    // Gives 0200 the right key, so it is the account that must stay out of the list below.
    sql("UPDATE RekeningSchema SET HoofdSubReknr = '00101200000200' WHERE GrootboekReknr = '0200'");
    db::Database& d = s.database();
    auto veld = [&](const char* nr) {
        auto q = d.query(QStringLiteral("SELECT Hoofdverdichting, HoofdSubReknr FROM RekeningSchema WHERE GrootboekReknr = ?"),
                         {QString::fromUtf8(nr)});
        return q.next() ? QStringLiteral("%1/%2").arg(q.integer(0)).arg(q.value(1).toString()) : QString();
    };
    EXPECT_THAT(RekeningenNietVolgensSubverdichting(d), ::testing::UnorderedElementsAre("0100: 1/", "4000: 7/", "8000: 2/"));

    // One sub grouping: only its accounts.
    EXPECT_EQ(VolgSubverdichtingen(d, 40), 1);
    // Main grouping 7 became 2, and the key is made of 002, 040 and 00004000.
    EXPECT_EQ(veld("4000"), "2/00204000004000");
    EXPECT_THAT(RekeningenNietVolgensSubverdichting(d), ::testing::UnorderedElementsAre("0100: 1/", "8000: 2/"));

    // A failing write leaves every table as it was.
    const QString voor = dumpDatabase(d);
    d.setWriteHook([](const QString&) { throw db::DbError(db::DbError::Kind::InjectedFault, "schijf vol"); });
    EXPECT_THROW(VolgSubverdichtingen(d), db::DbError);
    d.setWriteHook({});
    EXPECT_EQ(dumpDatabase(d), voor);

    // The whole chart: only the accounts that differ are written.
    EXPECT_EQ(VolgSubverdichtingen(d), 2);
    EXPECT_THAT(RekeningenNietVolgensSubverdichting(d), ::testing::IsEmpty());
    EXPECT_EQ(veld("0100"), "1/00101200000100");
    EXPECT_EQ(veld("01**"), "3/99999999999999");
    EXPECT_EQ(veld("9000"), "5/");
    // A second run finds no account that differs, so repeating it changes nothing.
    EXPECT_EQ(VolgSubverdichtingen(d), 0);
}

TEST_F(LedgerTest, TheMutationDateOfANewAccount)
{
    // An impossible date is refused and not moved to a later day: 31-02-2012 has no result. An
    // empty text gives a default date, not a failure.
    const std::vector<std::pair<QString, std::optional<QString>>> gevallen = {
        {"", QString("20120315")},         {"5 mrt 2012", QString("20120305")},
        {"05-03-2012", QString("20120305")}, {"05032012", QString("20120305")},
        {"31-02-2012", std::nullopt},        {"morgen", std::nullopt},
    };
    for (const auto& [in, uit] : gevallen)
        EXPECT_EQ(LeesMutatieDatum(s, in), uit) << in.toStdString();
}

} // namespace
} // namespace tv::test
