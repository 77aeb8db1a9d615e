// The readers of the shared tables (common/tabellen): every table's row read by its field
// names, by key and as lists, tolerant of an older administration's missing fields, and the
// small questions.
#include "common/Subtotaalregel.h"
#include "common/tabellen/Artikelen.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "common/tabellen/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"
#include "support/Fixture.h"
#include "support/Gevonden.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

using namespace tv::tabellen;

// Gives each test a fresh administration with an open session, and the short ways to fill it:
// plain SQL for exact column values, kaart for an ordinary account, zonderVeld for an older
// layout.
class Tables : public ::testing::Test {
protected:
    // Must stay declared before s, which refers to the session inside it: members are initialised
    // in the order of their declaration.
    TestAdministratie adm;
    Session& s = adm.session;

    // Google Test runs this after the test body, also when an ASSERT ended it early, so the check
    // on the user interface is made for every test of this class.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }
    // Values go in as parameters for the question marks. Names of tables and columns cannot be
    // bound that way and are put into the text by the callers.
    void sql(const QString& q, const std::vector<db::Value>& p = {}) { s.database().execute(q, p); }
    // Mind the order: the parameters are soort, sub, hoofd, while the struct is filled as soort,
    // hoofd, sub. kaart() gives an account of sort 0 in main group 1 and subgroup 12 without a VAT
    // code, and kaart(-1, -1, -1) the values used for subtotal lines.
    static RekeningVelden kaart(int soort = 0, int sub = 12, int hoofd = 1)
    {
        return {.soort = soort, .hoofd = hoofd, .sub = sub, .btwKode = -1, .boekingsTeken = QStringLiteral("D"),
                .dcPresentatie = QStringLiteral("S"), .mutatieDatum = QStringLiteral("20120101")};
    }
    // Drops a column the way an administration of an older version lacks it, with the indexes
    // that name it.
    void zonderVeld(const QString& tabel, const QString& veld)
    {
        const auto& info = s.database().tableInfo(tabel);
        // The indexes list their columns by position, so the name is turned into a position first.
        const int kolom = info.columnIndex(veld);
        // SQLite refuses to drop a column that an index still names, so the indexes have to go
        // before the ALTER TABLE.
        for (const auto& i : info.indexes)
            for (int c : i.columns)
                if (c == kolom) {
                    // The name as SQLite knows it, in double quotes because it is an identifier.
                    // The break leaves the loop over this index's columns, so an index is dropped
                    // once at most.
                    sql(QStringLiteral("DROP INDEX \"") + i.sqliteName + u'"');
                    break;
                }
        sql(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabel, veld));
    }
};

// The values are chosen so that mixed-up fields show: the six amounts all differ, and the flags
// within a group are not all alike.
TEST_F(Tables, AnAccountReadsEveryField)
{
    sql(QStringLiteral(
        "INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting, Subverdichting, BTWKODE,"
        " BTWRekening, BTWTeVorderen, BTWVoorheffing, Kostenplaats, LiquiditeitsRekening, MutatieVerdichting,"
        " BoekingsTeken, DCpresentatie, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit,"
        " MutatieLopendDebet, MutatieLopendCredit, MutatieDatum, SubAdmin, SubadminPlus, SubAdminLeden,"
        " HoofdSubReknr, pknnr) VALUES ('1100', 'Bank', 0, 1, 12, 4, 1, 1, 0, 1, 1, 0, 'D', 'C', 10000, 20000,"
        " 30000, 40000, 50000, 60000, '20120315', 1, 0, 1, '00101200001100', '12.34')"));
    const auto r = tabellen::LeesRekening(s.database(), QStringLiteral("1100"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GrootboekReknr, "1100");
    EXPECT_EQ(r->Omschrijving, "Bank");
    EXPECT_EQ(r->SoortRek, 0);
    EXPECT_EQ(r->Hoofdverdichting, 1);
    EXPECT_EQ(r->Subverdichting, 12);
    EXPECT_EQ(r->BTWKODE, 4);
    EXPECT_TRUE(r->BTWRekening && r->BTWTeVorderen && !r->BTWVoorheffing);
    EXPECT_TRUE(r->Kostenplaats && r->LiquiditeitsRekening && !r->MutatieVerdichting);
    EXPECT_EQ(r->BoekingsTeken, "D");
    EXPECT_EQ(r->DCpresentatie, "C");
    // The columns hold the raw whole number of a Currency: 10000 in the table comes back as
    // fromRaw(10000), without any scaling on the way.
    EXPECT_EQ(r->BeginsaldoDebet, Currency::fromRaw(10000));
    EXPECT_EQ(r->BeginsaldoCredit, Currency::fromRaw(20000));
    EXPECT_EQ(r->MutatieCumDebet, Currency::fromRaw(30000));
    EXPECT_EQ(r->MutatieCumCredit, Currency::fromRaw(40000));
    EXPECT_EQ(r->MutatieLopendDebet, Currency::fromRaw(50000));
    EXPECT_EQ(r->MutatieLopendCredit, Currency::fromRaw(60000));
    EXPECT_EQ(r->MutatieDatum, "20120315");
    EXPECT_TRUE(r->SubAdmin && !r->SubadminPlus && r->SubAdminLeden);
    EXPECT_TRUE(r->heeftSubAdmin());
    EXPECT_EQ(r->HoofdSubReknr, "00101200001100");
    EXPECT_EQ(r->pknnr, "12.34");

    // A number that is not there gives an empty optional and no exception, so the caller has to
    // test the result before using it.
    EXPECT_FALSE(tabellen::LeesRekening(s.database(), QStringLiteral("1101")));
    EXPECT_FALSE(tabellen::LeesRekening(s.database(), QString())) << "an empty number finds nothing";
}

// Minus one stands for "no VAT code", which keeps a Null apart from a stored code 0.
TEST_F(Tables, AnAccountWithoutVatCodeReadsMinusOne)
{
    // The sub-administration flags are left out here, so heeftSubAdmin must be false on the column
    // defaults.
    sql(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, BTWKODE) VALUES ('1000', 'Kas', NULL)"));
    const auto r = tabellen::LeesRekening(s.database(), QStringLiteral("1000"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->BTWKODE, -1);
    EXPECT_FALSE(r->heeftSubAdmin());
}

TEST_F(Tables, AFieldAnOlderVersionLacksKeepsItsDefault)
{
    // The field first gets a value and is then dropped, so the empty pknnr read below is the
    // struct's default and not something stored.
    Administratie(s).rekening(QStringLiteral("0100"), QStringLiteral("Kerkgebouw"), kaart());
    sql(QStringLiteral("UPDATE RekeningSchema SET pknnr = '12.34'"));
    zonderVeld(QStringLiteral("RekeningSchema"), QStringLiteral("pknnr"));
    const auto r = tabellen::LeesRekening(s.database(), QStringLiteral("0100"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Omschrijving, "Kerkgebouw");
    EXPECT_EQ(r->pknnr, "");
    // The row itself remembers which fields its table lacked. Without this list an absent field
    // could not be told from an empty one.
    EXPECT_EQ(r->afwezig, QStringList{QStringLiteral("pknnr")});
    ASSERT_EQ(tabellen::LeesRekeningen(s.database()).size(), 1u);
    // A rule that needs the field fails as reading it would.
    EXPECT_NO_THROW(r->vereis({"GrootboekReknr", "Omschrijving"}));
    try {
        // Omschrijving is present and pknnr is not: one absent name in the list is enough to
        // throw.
        r->vereis({"Omschrijving", "pknnr"});
        ADD_FAILURE() << "no failure for the absent field";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::NoSuchField);
    }
}

TEST_F(Tables, AccountsComeInOrderWithOrWithoutSubtotalLines)
{
    // Added out of order on purpose, 8000 first, so that a list in the order of adding would fail.
    Administratie(s)
        .rekening(QStringLiteral("8000"), QStringLiteral("collecte"), kaart())
        .rekening(QStringLiteral("01**"), QStringLiteral("Subtotaal activa"), kaart(-1, -1, -1))
        .rekening(QStringLiteral("0100"), QStringLiteral("Kerkgebouw"), kaart())
        .rekening(QStringLiteral("0200"), QStringLiteral("Bank"), kaart())
        .rekening(QStringLiteral("1*00"), QStringLiteral("Ster midden"), kaart(-1, -1, -1));

    // The whole rows and the numbers with descriptions of the lists come in the same order.
    auto nummers = [](const auto& rijen) {
        // Takes both row types, since each has a GrootboekReknr and an Omschrijving. One joined
        // text compares order and content at once.
        QStringList l;
        for (const auto& r : rijen)
            l << r.GrootboekReknr + u'=' + r.Omschrijving;
        return l.join(u' ');
    };
    // One choice of order and of subtotal lines, with the expected rows as "number=description"
    // separated by blanks.
    struct Geval {
        tabellen::RekeningVolgorde volgorde;
        tabellen::Subtotaalregels subtotalen;
        const char* verwacht;
    };
    // In character order "*" comes before "0", so "01**" precedes "0100". By description,
    // "collecte" stands between "Bank" and "Kerkgebouw"; a comparison by character code would put
    // its small letter after both.
    const Geval gevallen[] = {
        // "*" sorts before the digits
        {tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Ook,
         "01**=Subtotaal activa 0100=Kerkgebouw 0200=Bank 1*00=Ster midden 8000=collecte"},
        {tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder, "0100=Kerkgebouw 0200=Bank 8000=collecte"},
        {tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Alleen, "01**=Subtotaal activa 1*00=Ster midden"},
        // by description, without regard to case
        {tabellen::RekeningVolgorde::Omschrijving, tabellen::Subtotaalregels::Zonder, "0200=Bank 8000=collecte 0100=Kerkgebouw"},
    };
    auto& d = s.database();
    for (const Geval& g : gevallen) {
        // The same expectation is held against both readers, so the full rows and the short names
        // cannot drift apart in filter or order.
        EXPECT_EQ(nummers(tabellen::LeesRekeningen(d, g.volgorde, g.subtotalen)), QString::fromUtf8(g.verwacht));
        std::vector<tabellen::RekeningNaam> namen;
        // This reader returns no list but hands over one row at a time. The row comes as an rvalue
        // and may be moved from.
        tabellen::LeesRekeningNamen(d, g.volgorde, g.subtotalen, [&](tabellen::RekeningNaam&& r) { namen.push_back(std::move(r)); });
        EXPECT_EQ(nummers(namen), QString::fromUtf8(g.verwacht));
    }
}

// Code 12 is added before code 2. The list must give 2 first, which is neither the order of adding
// nor that of text, where "12" comes before "2".
TEST_F(Tables, AJournalReadsEveryFieldByCodeAndInTheList)
{
    sql(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr, BoekingsDatum,"
                       " Periodenummer, SaldoControle, Bankrekening, Kostenplaats)"
                       " VALUES (12, 'Bank', '1100', '12000041', '20120301', '3', 1, '123456789', 0)"));
    // Leaves out the bank account and the balance check, which must read as empty and false
    // further down.
    sql(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr)"
                       " VALUES (2, 'Memoriaal', '0000', '20000000')"));

    const auto d = tabellen::LeesDagboek(s.database(), 12);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->DagboekKode, 12);
    EXPECT_EQ(d->Omschrijving, "Bank");
    EXPECT_EQ(d->GrootboekReknr, "1100");
    EXPECT_EQ(d->BoekstukNr, "12000041");
    EXPECT_EQ(d->BoekingsDatum, "20120301");
    EXPECT_EQ(d->Periodenummer, "3");
    EXPECT_TRUE(d->SaldoControle);
    EXPECT_EQ(d->Bankrekening, "123456789");
    // A code no journal has gives an empty optional.
    EXPECT_FALSE(tabellen::LeesDagboek(s.database(), 7));

    const auto alle = tabellen::LeesDagboeken(s.database());
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].DagboekKode, 2) << "code order";
    EXPECT_TRUE(alle[0].Bankrekening.isEmpty()) << "no bank account stored";
    EXPECT_FALSE(alle[0].SaldoControle);
    EXPECT_EQ(alle[1].DagboekKode, 12);
}

// Code 4 is added before code 1, so the list proves its key order. The percentage is a text with a
// decimal comma and is compared as such.
TEST_F(Tables, VatCodesReadByCodeAndInKeyOrder)
{
    sql(QStringLiteral("INSERT INTO BTWKodering (BTWKODE, Omschrijving, BTWPercentage, InEx, GrootboekreknrInkoop,"
                       " GrootboekreknrVerkoop) VALUES (4, 'Hoog tarief', '21,00', 1, '1500', '1600')"));
    // Leaves InEx and both accounts to the table, so false below is what the column gives by
    // itself.
    sql(QStringLiteral("INSERT INTO BTWKodering (BTWKODE, Omschrijving, BTWPercentage) VALUES (1, 'Nul', '0,00')"));
    const auto c = LeesBTWKodering(s.database(), 4);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->BTWPercentage, "21,00");
    EXPECT_EQ(c->Omschrijving, "Hoog tarief");
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(c->GrootboekreknrInkoop, "1500");
    EXPECT_EQ(c->GrootboekreknrVerkoop, "1600");
    EXPECT_FALSE(LeesBTWKodering(s.database(), 5));
    const auto alle = LeesBTWKoderingen(s.database());
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].BTWKODE, 1);
    EXPECT_FALSE(alle[0].InEx) << "the column default";
    EXPECT_EQ(alle[1].BTWKODE, 4);
}

// A Null must not turn into 0, which is a real value for a sort of account: the numbers stay -1
// and the text stays empty.
TEST_F(Tables, ANullValueKeepsTheRowStructsDefault)
{
    sql(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting,"
                       " Subverdichting, BTWKODE) VALUES ('0100', NULL, NULL, NULL, NULL, NULL)"));
    const auto r = tabellen::LeesRekening(s.database(), QStringLiteral("0100"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Omschrijving, "");
    EXPECT_EQ(r->SoortRek, -1);
    EXPECT_EQ(r->Hoofdverdichting, -1);
    EXPECT_EQ(r->Subverdichting, -1);
    EXPECT_EQ(r->BTWKODE, -1);
    EXPECT_TRUE(r->afwezig.isEmpty()) << "a Null field is there, only empty";
    // The narrow read of the totalling reports follows the same rule.
    const auto saldi = tabellen::LeesRekeningSaldi(s.database());
    // This reader fetches fewer columns by a path of its own, so the rule for Null has to be
    // checked here again.
    ASSERT_EQ(saldi.size(), 1u);
    EXPECT_EQ(saldi[0].SoortRek, -1);
    EXPECT_EQ(saldi[0].Subverdichting, -1);
}

// The rule exists twice, as SQL in the queries and as IsSubtotaalRegel in C++. Whoever changes one
// has to change the other, and this comparison fails when they part.
TEST_F(Tables, TheSqlSubtotalRuleAgreesWithTheListRule)
{
    // Four of the six have a "*": at the end, in the middle, alone, and before a trailing blank.
    // The other two have none.
    const QString nummers[] = {QStringLiteral("0100"), QStringLiteral("01**"), QStringLiteral("1*23"),
                               QStringLiteral("*"), QStringLiteral("12* "), QStringLiteral("9999")};
    // Bound as a parameter, so the trailing blank of "12* " reaches the table as written.
    for (const QString& nr : nummers)
        sql(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving) VALUES (?, 'x')"), {nr});
    auto& d = s.database();
    QStringList zonder, alleen, verwachtZonder, verwachtAlleen;
    // The first two lists are filtered by the query. The third loop reads all rows and lets the
    // C++ rule sort them into the expected lists.
    for (const auto& r : tabellen::LeesRekeningen(d, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder))
        zonder << r.GrootboekReknr;
    for (const auto& r : tabellen::LeesRekeningen(d, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Alleen))
        alleen << r.GrootboekReknr;
    for (const auto& r : tabellen::LeesRekeningen(d))
        (common::IsSubtotaalRegel(r.GrootboekReknr) ? verwachtAlleen : verwachtZonder) << r.GrootboekReknr;
    EXPECT_EQ(zonder, verwachtZonder);
    EXPECT_EQ(alleen, verwachtAlleen);
    // Written out as well, because two rules with the same mistake would still agree with each
    // other.
    EXPECT_EQ(zonder, (QStringList{QStringLiteral("0100"), QStringLiteral("9999")}));
    // A query of its own with the rule reads the same rows.
    auto q = d.query(QStringLiteral("SELECT COUNT(*) FROM RekeningSchema WHERE ") + common::SubtotaalRegelSql());
    ASSERT_TRUE(q.next());
    // Four rows, the same number as the filtered list.
    EXPECT_EQ(q.integer(0), alleen.size());
}

// Three outcomes to keep apart: an account with a description, one whose description is empty, and
// no account at all, where the replacement text appears.
TEST_F(Tables, AnAccountsTextIsItsNumberAndDescription)
{
    // The two trailing blanks must be gone from the result, "1300 - Debiteuren".
    Administratie(s).rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren  "), kaart());
    sql(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving) VALUES ('1400', '')"));
    auto& d = s.database();
    EXPECT_EQ(RekeningTekst(d, QStringLiteral("1300")), "1300 - Debiteuren");
    EXPECT_EQ(RekeningTekst(d, QStringLiteral("1400")), "1400 - ") << "an account without a description";
    EXPECT_EQ(RekeningTekst(d, QStringLiteral("1500")), "1500 - (n/a)") << "no account";
    EXPECT_EQ(RekeningTekst(d, QStringLiteral("1500"), QStringLiteral("n/a")), "1500 - n/a");
    // An empty replacement is taken as given and does not bring back the default "(n/a)".
    EXPECT_EQ(RekeningOmschrijving(d, QStringLiteral("1500"), QString()), "");
    // This overload takes both parts from the caller and needs no database.
    EXPECT_EQ(RekeningTekst(QStringLiteral("4100"), QStringLiteral("Huur")), "4100 - Huur");
}

// Two journals differ only in the case of their description, and the one with the higher code is
// added first. That separates "first added" from "lowest code".
TEST_F(Tables, AJournalIsFoundByItsTypedCodeAndByItsDescription)
{
    Administratie(s)
        .dagboek(5, QStringLiteral("Verkoopboek"))
        .dagboek(3, QStringLiteral("verkoopboek"))
        .dagboek(7, QStringLiteral("Inkoopboek"));
    auto& d = s.database();
    struct Geval {
        const char* kode;
        int verwacht; // 0: none
    };
    // The typed text is read as a number: "05" and " 5 " both give 5. "5a" and an empty text are
    // no number and find nothing, not even journal 5.
    for (const Geval& g : {Geval{"05", 5}, Geval{" 5 ", 5}, Geval{"7", 7}, Geval{"5a", 0}, Geval{"", 0}, Geval{"9", 0}}) {
        // Text picks the overload for typed codes; the overload with an int takes the code as it
        // is.
        const auto r = tabellen::LeesDagboek(d, QString::fromLatin1(g.kode));
        EXPECT_EQ(r ? r->DagboekKode : 0, g.verwacht) << g.kode;
    }
    // Without regard to case, the first in the order of the index (equal keys as added).
    const auto v = LeesDagboekMetOmschrijving(d, QStringLiteral("VERKOOPBOEK"));
    ASSERT_TRUE(v);
    // Journals 5 and 3 both match. Their keys are equal without regard to case, so the one added
    // first wins.
    EXPECT_EQ(v->DagboekKode, 5);
    // The whole description has to match; "Verkoop" is merely the beginning of one.
    EXPECT_FALSE(LeesDagboekMetOmschrijving(d, QStringLiteral("Verkoop")));
}

TEST_F(Tables, ARelationReadsEveryFieldAndItsFirstRow)
{
    // Sort 1 is what makes crediteur() true below.
    Administratie(s).relatie(QStringLiteral("0012"), QStringLiteral("Bakker"),
                             {.soort = 1, .woonplaats = QStringLiteral("Ede"), .saldo = euro(40)});
    // Has no WHERE and needs none, as there is a single relation. The blank in KortingsPercentage
    // checks that this reader does not trim.
    sql(QStringLiteral("UPDATE RelatieGegevens SET Memoveld = 'notitie', KortingsPercentage = ' '"));
    auto& d = s.database();
    const auto r = tabellen::LeesRelatie(d, QStringLiteral("0012"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bedrijfsnaam, "Bakker");
    EXPECT_TRUE(r->crediteur());
    EXPECT_EQ(r->Bedrijfswoonplaats, "Ede");
    EXPECT_EQ(r->SALDO, euro(40));
    EXPECT_EQ(r->Memoveld, "notitie");
    EXPECT_EQ(r->KortingsPercentage, " ") << "text as stored";
    // The caller has to fill in the zeros first: "12" and "0012" are different keys.
    EXPECT_FALSE(tabellen::LeesRelatie(d, QStringLiteral("12"))) << "the key is the zero-filled number";
    EXPECT_TRUE(tabellen::BestaatRelatie(d, QStringLiteral("0012")));
    EXPECT_FALSE(tabellen::BestaatRelatie(d, QStringLiteral("0013")));

    // A writer of the relation changes the row the reader reads, and only that one.
    EXPECT_EQ(d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = 0 WHERE ") + EersteRelatieRijSql(),
                        {QStringLiteral("0012")}),
              1);
    EXPECT_TRUE(aanwezig(tabellen::LeesRelatie(d, QStringLiteral("0012")), "tabellen::LeesRelatie").SALDO.isZero());

    // An administration whose register lacks a field still reads.
    zonderVeld(QStringLiteral("RelatieGegevens"), QStringLiteral("winstvorigjaar"));
    const auto oud = tabellen::LeesRelatie(d, QStringLiteral("0012"));
    ASSERT_TRUE(oud);
    EXPECT_EQ(oud->bedrijfsnaam, "Bakker");
    EXPECT_TRUE(oud->winstvorigjaar.isZero());
}

// Every item has its own amount, so the amount found tells which item it was.
TEST_F(Tables, AnOpenItemIsFoundByOneRuleForRelationAndInvoiceNumber)
{
    // The item of 0013 is added before those of 0012, and "A12 " with its blank before "A12".
    // These orders decide the expected results below.
    Administratie(s)
        .relatie(QStringLiteral("0012"), QStringLiteral("Bakker"))
        .relatie(QStringLiteral("0013"), QStringLiteral("Visser"))
        .openstaandePost(QStringLiteral("0013"), {.faktuurnr = QStringLiteral("A12"), .bedrag = euro(5)})
        .openstaandePost(QStringLiteral("0012"), {.faktuurnr = QStringLiteral("A12 "), .bedrag = euro(10)})
        .openstaandePost(QStringLiteral("0012"), {.faktuurnr = QStringLiteral("A12"), .bedrag = euro(20)})
        .openstaandePost(QStringLiteral("0012"), {.faktuurnr = QStringLiteral("2011-7"), .bedrag = euro(30),
                                                  .betaald = euro(12)});
    auto& d = s.database();
    struct Geval {
        const char* relnr;
        const char* faktuurnr;
        int bedrag; // of the item found; 0: none
    };
    // Take " a12 " for 0012: without blanks and case it matches both the item of 10 and that of
    // 20, and the first added gives 10. The item of 5 was added earlier still, but belongs to
    // 0013.
    const Geval gevallen[] = {
        {"0012", "A12", 10},     // the first added of the relation's items, blanks around left out
        {"0012", " a12 ", 10},   // without regard to case, as the stored keys compare
        {"0013", "A12", 5},      // another relation's item of that number
        {" 0012", "2011-7", 30}, // the relation number's blanks too
        {"0012", "2011", 0},     // a beginning is no number
        {"0014", "A12", 0},
        {"0012", "", 0},
    };
    for (const Geval& g : gevallen) {
        const auto p = tabellen::OpenstaandePostVan(d, QString::fromLatin1(g.relnr), QString::fromLatin1(g.faktuurnr));
        // No item counts as a zero amount here, which is why none of the items may have an amount
        // of 0.
        EXPECT_EQ(p ? p->Faktuurbedrag : Currency(), euro(g.bedrag)) << g.relnr << " " << g.faktuurnr;
    }
    const auto p = tabellen::OpenstaandePostVan(d, QStringLiteral("0012"), QStringLiteral("2011-7"));
    ASSERT_TRUE(p);
    // The invoice of 30 less the 12 already paid.
    EXPECT_EQ(p->openBedrag(), euro(18));
    EXPECT_GT(p->rowid, 0);

    const auto items = tabellen::OpenstaandePostenVan(d, QStringLiteral("0012"));
    // Both items numbered A12 are in the list: the same invoice number twice for one relation is
    // allowed and nothing is merged.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Faktuurnr, "A12 ") << "in the order they were added";
    EXPECT_EQ(items[2].Faktuurnr, "2011-7");
    EXPECT_TRUE(HeeftOpenstaandePostenVan(d, QStringLiteral("0013")));
    EXPECT_FALSE(HeeftOpenstaandePostenVan(d, QStringLiteral("0014")));
    // Without a relation the search runs over all items, and that of 0013 was added first.
    const auto eerste = OpenstaandePostMetFaktuurnr(d, QStringLiteral("A12"));
    ASSERT_TRUE(eerste);
    EXPECT_EQ(eerste->relnr, "0013") << "of any relation, the first added";
}

// Article 012 is added before 001, so the list by number has to turn them round.
TEST_F(Tables, AnArticleReadsEveryFieldAndTheListsComeInIndexOrder)
{
    Administratie(s)
        .artikel(QStringLiteral("012"), QStringLiteral("Kaarsen"),
                 {.prijs = euro(3), .btwCode = 2, .prijsPer = 0.5, .grootboek = QStringLiteral("8100"), .voorraad = 7})
        .artikel(QStringLiteral("001"), QStringLiteral("Boekjes"));
    auto& d = s.database();
    const auto a = tabellen::LeesArtikel(d, QStringLiteral("012"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Omschrijving1, "Kaarsen");
    EXPECT_EQ(a->Verkoopprijs1, euro(3));
    EXPECT_EQ(a->BTWcode, 2);
    EXPECT_DOUBLE_EQ(a->PrijsPer, 0.5);
    EXPECT_DOUBLE_EQ(a->VOORRAAD, 7);
    EXPECT_EQ(a->Grootboeknummer, "8100");
    // The zeros are part of the key: "12" does not find "012".
    EXPECT_FALSE(tabellen::LeesArtikel(d, QStringLiteral("12"))) << "sought as the text it is";
    const auto perNummer = tabellen::ArtikelLijst(d, tabellen::ArtikelIndex::PrimaryKey);
    ASSERT_EQ(perNummer.size(), 2u);
    EXPECT_EQ(perNummer[0].Artikelnummer, "001");
    // Small letters find "Kaarsen", so the search ignores case.
    const auto gevonden = tabellen::ZoekArtikelen(d, QStringLiteral("kaa"));
    ASSERT_EQ(gevonden.size(), 1u);
    EXPECT_EQ(gevonden[0].Artikelnummer, "012");
}

// Numbers are added out of order and subgroup 12 hangs under the highest main group, so that the
// two orders give different lists.
TEST_F(Tables, GroupingsReadByNumberAndInBothOrders)
{
    Administratie(s)
        .hoofdverdichting(2, QStringLiteral("Baten"))
        .hoofdverdichting(1, QStringLiteral("Activa"))
        .subverdichting(30, QStringLiteral("Collecten"), 1)
        .subverdichting(12, QStringLiteral("Gebouwen"), 2)
        .subverdichting(20, QStringLiteral("Giften"), 1);
    auto& d = s.database();
    EXPECT_EQ(aanwezig(LeesHoofdverdichting(d, 2), "LeesHoofdverdichting").HoofdOmschrijving, "Baten");
    EXPECT_FALSE(LeesHoofdverdichting(d, 3));
    EXPECT_EQ(aanwezig(LeesSubverdichting(d, 12), "LeesSubverdichting").HoofdLink, 2);
    EXPECT_FALSE(LeesSubverdichting(d, 13));
    // The field to collect comes in as a pointer to member, so one helper serves both row types.
    auto nummers = [](const auto& rijen, auto veld) {
        QList<int> l;
        for (const auto& r : rijen)
            l << r.*veld;
        return l;
    };
    EXPECT_EQ(nummers(LeesHoofdverdichtingen(d), &HoofdverdichtingRij::Hoofdverdichting), (QList<int>{1, 2}));
    EXPECT_EQ(nummers(LeesSubverdichtingen(d), &SubverdichtingRij::Subverdichting), (QList<int>{12, 20, 30}));
    // First by the main group linked to, then by number: 20 and 30 under group 1, then 12 under
    // group 2. As 30 was added before 20, the order of adding cannot give this.
    EXPECT_EQ(nummers(LeesSubverdichtingen(d, SubverdichtingVolgorde::Hoofdlink), &SubverdichtingRij::Subverdichting),
              (QList<int>{20, 30, 12}));
}

TEST_F(Tables, TheSettingsRowIsTheFirstAndToleratesAnOlderLayout)
{
    auto& d = s.database();
    // Empties the table whatever the fixture put in it, so the first insert below really makes the
    // first row.
    sql(QStringLiteral("DELETE FROM UserGegevens"));
    EXPECT_EQ(LeesUserGegevens(d).Boekjaar, "") << "an empty table reads as the defaults";
    EXPECT_FALSE(LeesUserGegevens(d).BTWOptie);
    sql(QStringLiteral("INSERT INTO UserGegevens (Naam, Boekjaar, PositiesGrbnr, BTWOptie) VALUES ('Kerk', '2012', 4, 1)"));
    // A second row that must never be read: "Tweede" or 2013 in the results would mean the wrong
    // row.
    sql(QStringLiteral("INSERT INTO UserGegevens (Naam, Boekjaar) VALUES ('Tweede', '2013')"));
    zonderVeld(QStringLiteral("UserGegevens"), QStringLiteral("EigenEtiketLayout"));
    const UserGegevensRij u = LeesUserGegevens(d);
    EXPECT_EQ(u.Naam, "Kerk");
    EXPECT_EQ(u.Boekjaar, "2012");
    EXPECT_EQ(u.PositiesGrbnr, 4);
    EXPECT_TRUE(u.BTWOptie);
    EXPECT_FALSE(u.EigenEtiketLayout);
    EXPECT_EQ(u.afwezig, QStringList{QStringLiteral("EigenEtiketLayout")});
    // There are two rows and one is changed. Reading FAKTNR back shows that the writer's condition
    // and the reader mean the same row.
    EXPECT_EQ(d.execute(QStringLiteral("UPDATE UserGegevens SET FAKTNR = '7' WHERE ") + EersteUserGegevensSql(), {}), 1);
    EXPECT_EQ(LeesUserGegevens(d).FAKTNR, "7");
}

// Three rows of one account: costs for 2012 on cost centre 3, costs for 2011, and revenue for
// 2012. The last two name no cost centre.
TEST_F(Tables, BudgetRowsByKeyAndByAccount)
{
    BudgetVelden v{.jaar = QStringLiteral("2012"), .kostenplaats = 3, .totaal = euro(120)};
    // Months count from 0, so 0 and 11 are the first and the last; a shift by one in the reader
    // would show at either end.
    v.maanden[0] = euro(10);
    v.maanden[11] = euro(15);
    Administratie(s)
        .budget(QStringLiteral("4100"), v)
        .budget(QStringLiteral("4100"), {.jaar = QStringLiteral("2011"), .totaal = euro(90)})
        .budget(QStringLiteral("4100"), {.jaar = QStringLiteral("2012"), .opbrengst = true, .totaal = euro(50)});
    auto& d = s.database();
    // The key is built from account, cost centre and year by the shared function, so a reader need
    // not know its layout.
    const auto b = LeesBudget(d, tabellen::MaakBudgetIndex(QStringLiteral("4100"), 3, QStringLiteral("2012")));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->TotaalBudget, euro(120));
    EXPECT_EQ(b->maanden[0], euro(10));
    EXPECT_EQ(b->maanden[11], euro(15));
    EXPECT_EQ(b->Kostenplaats, 3);
    const auto rijen = LeesBudgetten(d, QStringLiteral("4100"));
    ASSERT_EQ(rijen.size(), 3u);
    EXPECT_EQ(rijen[0].Budgetjaar, "2011") << "by year, then cost centre";
    // A row without a cost centre reads -1 and therefore comes before cost centre 3 of the same
    // year.
    EXPECT_EQ(rijen[1].Kostenplaats, -1);
    EXPECT_EQ(rijen[2].Kostenplaats, 3);
    // The two rows of 2012 fall together in one total of the account, costs 120 beside revenue 50.
    // The 90 of 2011 stays out.
    const auto totalen = tabellen::LeesBudgetTotalen(d, QStringLiteral("2012"));
    ASSERT_EQ(totalen.size(), 1u);
    EXPECT_EQ(totalen[0].kosten, euro(120));
    EXPECT_EQ(totalen[0].opbrengst, euro(50));
    EXPECT_TRUE(totalen[0].metOpbrengst);
}

// The flag may be stored as 1 or as -1, and both mean true. A query that compared it with 1 would
// count these 70 as costs.
TEST_F(Tables, ABudgetRowWhoseRevenueFlagIsStoredAsMinusOneCountsAsRevenue)
{
    Administratie(s).budget(QStringLiteral("8000"), {.jaar = QStringLiteral("2012"), .opbrengst = true, .totaal = euro(70)});
    auto& d = s.database();
    d.execute(QStringLiteral("UPDATE Budget SET OpbrengstKostenrekening = -1"));
    const auto totalen = LeesBudgetTotalen(d, QStringLiteral("2012"));
    ASSERT_EQ(totalen.size(), 1u);
    EXPECT_EQ(totalen[0].kosten, Currency());
    EXPECT_EQ(totalen[0].opbrengst, euro(70));
    EXPECT_TRUE(totalen[0].metOpbrengst);
}

TEST_F(Tables, BudgetTotalsAlsoAddEachRowRoundedToWholeUnitsAsCurrencyRounds)
{
    // Halves go to the even unit: 0.50 becomes 0, while 1.50 and 2.50 both become 2, and likewise
    // below zero. The amounts just beside a whole unit, such as 149.99 and 150.01, both become
    // 150.
    const std::vector<std::int64_t> centen = {50, 150, 250, -50, -150, -250, 14999, 15001, -14999, 123475, 0};
    Currency kosten, heel;
    Administratie a(s);
    for (std::size_t i = 0; i < centen.size(); ++i) {
        const Currency c = Currency::fromCents(centen[i]);
        // Each row gets its own cost centre, because account, cost centre and year together form
        // the key.
        a.budget(QStringLiteral("4100"), {.jaar = QStringLiteral("2012"), .kostenplaats = int(i), .totaal = c});
        kosten += c;
        // Rounded per row and then added, the order the query has to follow. The exact sum is
        // 1384.76, the sum of the rounded rows 1385.
        heel += c.roundedHalfEven(0);
    }
    // Raw 25000 is 2.50, which rounds to the even 2 and not to 3. Cost centre 90 keeps clear of
    // the numbers used in the loop.
    a.budget(QStringLiteral("4100"), {.jaar = QStringLiteral("2012"), .kostenplaats = 90, .opbrengst = true,
                                      .totaal = Currency::fromRaw(25000)});
    // Elsewhere the builder is a temporary that ends with its statement. This one has a name and
    // still lives, so it is told to finish before the totals are read.
    a.klaar();
    const auto totalen = LeesBudgetTotalen(s.database(), QStringLiteral("2012"));
    ASSERT_EQ(totalen.size(), 1u);
    EXPECT_EQ(totalen[0].kosten, kosten);
    EXPECT_EQ(totalen[0].kostenHeel, heel);
    EXPECT_EQ(totalen[0].opbrengstHeel, euro(2));
}

TEST_F(Tables, TheSmallQuestionsAnswerForEveryTable)
{
    // Pairs a table's name with the question about it, so a mix-up between two tables shows as a
    // wrong answer.
    struct Vraag {
        const char* tabel;
        bool (*heeft)(db::Database&);
    };
    const Vraag vragen[] = {
        {"RekeningSchema", HeeftRekeningen},     {"Dagboek", HeeftDagboeken},
        {"BTWKodering", HeeftBTWKoderingen},     {"RelatieGegevens", tabellen::HeeftRelaties},
        {"OpenstaandePosten", HeeftOpenstaandePosten}, {"Artikelen", tabellen::HeeftArtikelen},
        {"Hoofdverdichting", HeeftHoofdverdichtingen}, {"Subverdichting", HeeftSubverdichtingen},
        {"UserGegevens", HeeftUserGegevens},     {"Budget", HeeftBudgetten},
        {"GrootboekMutaties", HeeftMutaties},    {"Betalingen", HeeftBetalingen},
        {"FaktuurMutaties", HeeftFaktuurMutaties}, {"BTWAangifteReknrs", HeeftBTWAangifteReknrs},
        {"Journaal", HeeftJournaalregels},
    };
    auto& d = s.database();
    for (const Vraag& v : vragen) {
        // The fixture may have put rows in the table, so it is emptied first. Its name goes into
        // the text, as SQL takes no parameter there.
        sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(v.tabel)));
        EXPECT_FALSE(v.heeft(d)) << v.tabel;
        // A row of nothing but defaults is enough: the question is whether a row exists, not what
        // it holds.
        sql(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(v.tabel)));
        EXPECT_TRUE(v.heeft(d)) << v.tabel;
    }
    // The loop left one row in each table it went through. This second one makes the count 2,
    // while the accounts and VAT codes stay at 1.
    sql(QStringLiteral("INSERT INTO GrootboekMutaties DEFAULT VALUES"));
    EXPECT_EQ(AantalMutaties(d), 2);
    EXPECT_EQ(tabellen::AantalRekeningen(d), 1);
    EXPECT_EQ(AantalBTWKoderingen(d), 1);
}

} // namespace
} // namespace tv::test
