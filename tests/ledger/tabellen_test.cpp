// The readers of the shared tables: accounts, journals and VAT codes, by key and as lists.
#include "LedgerFixture.h"

#include "ledger/BTWKoderingTabel.h"
#include "ledger/DagboekTabel.h"
#include "ledger/RekeningSchemaTabel.h"
#include "platform/db/DbError.h"

namespace tv::test {
namespace {

using namespace tv::ledger;

// Puts rows in the ledger tables with plain SQL or the administration builder, reads them back
// through the table readers on the same session database and compares the fields. A lookup by key
// gives a result that tests false when no row matches; a list reader gives its rows in a set
// order. The rows have to be stored before the reader is called. The cases go from one full
// account row, by way of a NULL and a missing column, to the order and filtering of accounts, and
// end with journals and VAT codes.
class Tables : public LedgerTest {};

// The six amounts all differ, so a reader that swapped two amount columns fails here. Each group
// of three flags checked together holds one 0 among its 1s, so a reader that returned a constant
// would fail too.
TEST_F(Tables, AnAccountWithEveryField)
{
    sql(QStringLiteral(
        "INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting, Subverdichting, BTWKODE,"
        " BTWRekening, BTWTeVorderen, BTWVoorheffing, Kostenplaats, LiquiditeitsRekening, MutatieVerdichting,"
        " BoekingsTeken, DCpresentatie, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit,"
        " MutatieLopendDebet, MutatieLopendCredit, MutatieDatum, SubAdmin, SubadminPlus, SubAdminLeden,"
        " HoofdSubReknr, pknnr) VALUES ('1100', 'Bank', 0, 1, 12, 4, 1, 1, 0, 1, 1, 0, 'D', 'C', 10000, 20000,"
        " 30000, 40000, 50000, 60000, '20120315', 1, 0, 1, '00101200001100', '12.34')"));
    const auto r = LeesRekening(s.database(), QStringLiteral("1100"));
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
    // The integers in the INSERT are raw Currency values: the 10000 stored must come back as
    // fromRaw(10000), with no scaling on the way.
    EXPECT_EQ(r->BeginsaldoDebet, Currency::fromRaw(10000));
    EXPECT_EQ(r->BeginsaldoCredit, Currency::fromRaw(20000));
    EXPECT_EQ(r->MutatieCumDebet, Currency::fromRaw(30000));
    EXPECT_EQ(r->MutatieCumCredit, Currency::fromRaw(40000));
    EXPECT_EQ(r->MutatieLopendDebet, Currency::fromRaw(50000));
    EXPECT_EQ(r->MutatieLopendCredit, Currency::fromRaw(60000));
    EXPECT_EQ(r->MutatieDatum, "20120315");
    EXPECT_TRUE(r->SubAdmin && !r->SubadminPlus && r->SubAdminLeden);
    // True with SubAdmin and SubAdminLeden set. The account in the next test sets none of these
    // flags and must give false.
    EXPECT_TRUE(r->heeftSubAdmin());
    EXPECT_EQ(r->HoofdSubReknr, "00101200001100");
    EXPECT_EQ(r->pknnr, "12.34");

    // Only 1100 is stored, so its neighbour 1101 must give no result: the lookup wants the exact
    // number.
    EXPECT_FALSE(LeesRekening(s.database(), QStringLiteral("1101")));
    EXPECT_FALSE(LeesRekening(s.database(), QString())) << "an empty number finds nothing";
}

// The NULL is written out in the INSERT, and the reader must turn it into -1, which keeps "no
// code" apart from a stored 0.
TEST_F(Tables, AnAccountWithoutVatCodeReadsMinusOne)
{
    sql(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, BTWKODE) VALUES ('1000', 'Kas', NULL)"));
    const auto r = LeesRekening(s.database(), QStringLiteral("1000"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->BTWKODE, -1);
    EXPECT_FALSE(r->heeftSubAdmin());
}

TEST_F(Tables, AFieldAnOldVersionLacksStaysEmpty)
{
    Administratie(s).rekening(QStringLiteral("0100"), QStringLiteral("Kerkgebouw"), kaart());
    sql(QStringLiteral("UPDATE RekeningSchema SET pknnr = '12.34'"));
    // SQLite refuses to drop a column that an index still uses, so the indexes on pknnr go first.
    // They are recognised by name but dropped under sqliteName, the name the database itself
    // knows.
    for (const auto& i : s.database().tableInfo(QStringLiteral("RekeningSchema")).indexes)
        if (i.name.contains(QStringLiteral("PKN"), Qt::CaseInsensitive))
            sql(QStringLiteral("DROP INDEX \"") + i.sqliteName + u'"');
    sql(QStringLiteral("ALTER TABLE RekeningSchema DROP COLUMN pknnr"));
    const auto r = LeesRekening(s.database(), QStringLiteral("0100"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Omschrijving, "Kerkgebouw");
    EXPECT_EQ(r->pknnr, "");
    // Exact equality: the missing column is reported, and no other column may be listed with it.
    EXPECT_EQ(r->afwezig, QStringList{QStringLiteral("pknnr")});
    // The list reader has to cope with the missing column as well, not only the lookup by key.
    ASSERT_EQ(LeesRekeningen(s.database()).size(), 1u);
    // A rule that needs the field fails as reading it would.
    EXPECT_NO_THROW(r->vereis({"GrootboekReknr", "Omschrijving"}));
    // A try block rather than EXPECT_THROW, because the kind of the error is checked too.
    // ADD_FAILURE catches the case that nothing is thrown.
    try {
        r->vereis({"Omschrijving", "pknnr"});
        ADD_FAILURE() << "no failure for the absent field";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::NoSuchField);
    }
}

TEST_F(Tables, AccountsInOrderWithOrWithoutSubtotals)
{
    // Stored out of order on purpose, so that a reader without sorting fails. The two subtotal
    // rows carry the star at different places, at the end and in the middle of the number.
    Administratie(s)
        .rekening(QStringLiteral("8000"), QStringLiteral("collecte"), kaart())
        .rekening(QStringLiteral("01**"), QStringLiteral("Subtotaal activa"), kaart(-1, -1, -1))
        .rekening(QStringLiteral("0100"), QStringLiteral("Kerkgebouw"), kaart())
        .rekening(QStringLiteral("0200"), QStringLiteral("Bank"), kaart())
        .rekening(QStringLiteral("1*00"), QStringLiteral("Ster midden"), kaart(-1, -1, -1));

    // The whole rows and the numbers with descriptions of the lists come in the same order.
    auto nummers = [](const auto& rijen) {
        // Works for whole rows and for RekeningNaam alike, as both have the two members used here.
        QStringList l;
        for (const auto& r : rijen)
            l << r.GrootboekReknr + u'=' + r.Omschrijving;
        return l.join(u' ');
    };
    struct Geval {
        RekeningVolgorde volgorde;
        Subtotaalregels subtotalen;
        const char* verwacht;
    };
    // In "01**" the third character decides: the star comes before the 0 of "0100". "1*00" still
    // follows "0200", because its first character is higher. By description, a comparison by
    // character code would put the lower-case "collecte" after "Kerkgebouw" instead of before it.
    const Geval gevallen[] = {
        // "*" sorts before the digits
        {RekeningVolgorde::Nummer, Subtotaalregels::Ook,
         "01**=Subtotaal activa 0100=Kerkgebouw 0200=Bank 1*00=Ster midden 8000=collecte"},
        {RekeningVolgorde::Nummer, Subtotaalregels::Zonder, "0100=Kerkgebouw 0200=Bank 8000=collecte"},
        {RekeningVolgorde::Nummer, Subtotaalregels::Alleen, "01**=Subtotaal activa 1*00=Ster midden"},
        // by description, without regard to case
        {RekeningVolgorde::Omschrijving, Subtotaalregels::Zonder, "0200=Bank 8000=collecte 0100=Kerkgebouw"},
    };
    auto& d = s.database();
    for (const Geval& g : gevallen) {
        EXPECT_EQ(nummers(LeesRekeningen(d, g.volgorde, g.subtotalen)), QString::fromUtf8(g.verwacht));
        std::vector<RekeningNaam> namen;
        // The reader hands over one row at a time as an rvalue, so the row can be moved into the
        // vector.
        LeesRekeningNamen(d, g.volgorde, g.subtotalen, [&](RekeningNaam&& r) { namen.push_back(std::move(r)); });
        EXPECT_EQ(nummers(namen), QString::fromUtf8(g.verwacht));
    }
}

TEST_F(Tables, TheJournals)
{
    sql(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr, BoekingsDatum,"
                       " Periodenummer, SaldoControle, Bankrekening, Kostenplaats)"
                       " VALUES (12, 'Bank', '1100', '12000041', '20120301', '3', 1, '123456789', 0)"));
    // Journal 2 is stored after 12, so the list below proves sorting by code as a number: as text,
    // "12" would come before "2". The columns left out show how unset fields are read.
    sql(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr)"
                       " VALUES (2, 'Memoriaal', '0000', '20000000')"));

    const auto d = LeesDagboek(s.database(), 12);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->DagboekKode, 12);
    EXPECT_EQ(d->Omschrijving, "Bank");
    EXPECT_EQ(d->GrootboekReknr, "1100");
    EXPECT_EQ(d->BoekstukNr, "12000041");
    EXPECT_EQ(d->BoekingsDatum, "20120301");
    EXPECT_EQ(d->Periodenummer, "3");
    EXPECT_TRUE(d->SaldoControle);
    EXPECT_EQ(d->Bankrekening, "123456789");
    EXPECT_FALSE(LeesDagboek(s.database(), 7));

    const auto alle = LeesDagboeken(s.database());
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].DagboekKode, 2) << "code order";
    EXPECT_TRUE(alle[0].Bankrekening.isEmpty()) << "no bank account stored";
    EXPECT_FALSE(alle[0].SaldoControle);
    EXPECT_EQ(alle[1].DagboekKode, 12);
}

TEST_F(Tables, TheVatCodes)
{
    // Code 4 goes in before code 1, so the order of the list cannot come from the order of
    // storing. The percentage is text with a decimal comma and is compared as text.
    sql(QStringLiteral("INSERT INTO BTWKodering (BTWKODE, Omschrijving, BTWPercentage, InEx, GrootboekreknrInkoop,"
                       " GrootboekreknrVerkoop) VALUES (4, 'Hoog tarief', '21,00', 1, '1500', '1600')"));
    sql(QStringLiteral("INSERT INTO BTWKodering (BTWKODE, Omschrijving, BTWPercentage) VALUES (1, 'Nul', '0,00')"));
    const auto c = LeesBTWCodering(s.database(), 4);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->BTWPercentage, "21,00");
    EXPECT_EQ(c->Omschrijving, "Hoog tarief");
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(c->GrootboekreknrInkoop, "1500");
    EXPECT_EQ(c->GrootboekreknrVerkoop, "1600");
    EXPECT_FALSE(LeesBTWCodering(s.database(), 5));
    const auto alle = LeesBTWCoderingen(s.database());
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].BTWKODE, 1);
    EXPECT_FALSE(alle[0].InEx) << "the column default";
    EXPECT_EQ(alle[1].BTWKODE, 4);
}

} // namespace
} // namespace tv::test
