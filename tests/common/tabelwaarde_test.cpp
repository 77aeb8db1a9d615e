/*
 * Checks how a stored value turns into display text when its table and field name choose the
 * format. The fixture fills a test administration with one Dagboek row, one BTWKodering row and a
 * code list file, and the tests send single values through cel to FormatEigenOverzichtVeld. What
 * comes back is a fixed word, a formatted amount, date or number, a text looked up in that seeded
 * data, or the stored value as it is.
 */
#include "common/CodeLijst.h"
#include "common/TabelWaarde.h"
#include "KaleSessie.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;
using db::Value;

namespace {

class TableValueTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so these rows are written afresh every time
    // and no test sees another's changes.
    void SetUp() override
    {
        auto& dagboek = t.session.Dagboek();
        dagboek.addNew();
        dagboek.setField(QStringLiteral("DagboekKode"), 3);
        dagboek.setField(QStringLiteral("Omschrijving"), QStringLiteral("Kas"));
        dagboek.update();
        auto& btw = t.session.BTWKodering();
        btw.addNew();
        btw.setField(QStringLiteral("BTWKODE"), 2);
        btw.setField(QStringLiteral("BTWPercentage"), QStringLiteral("19,00"));
        btw.update();
        // The number in each pair tells whether the record is in use: -1 is, 0 is not. The blanks
        // after "Nederland" are there to prove that the lookup trims them.
        SchrijfCodeLijst(t.session.DataPad + QStringLiteral("landkd.dat"),
                         {{-1, QStringLiteral("Nederland  ")}, {0, QStringLiteral("Oud")}});
    }
    QString cel(const char* veld, const Value& v, const char* tabel)
    {
        return FormatEigenOverzichtVeld(t.session, QString::fromLatin1(veld), v, QString::fromLatin1(tabel));
    }
    test::TestAdministratie t;
};

TEST_F(TableValueTest, RulesByTableAndField)
{
    EXPECT_EQ(cel("GrootboekReknr", QStringLiteral("1000*"), "RekeningSchema"), NietGeldig);
    // Same rule as the line above, with both names in lower case: matching ignores case.
    EXPECT_EQ(cel("grootboekreknr", QStringLiteral("1000"), "rekeningschema"), u"1000");
    // A raw Currency counts ten-thousandths, so -12345000 is -1234.5.
    EXPECT_EQ(cel("Bedrag", Currency::fromRaw(-12345000), "GrootboekMutaties"), u"-1.234,50");
    EXPECT_EQ(cel("Saldo", 1234.5, "RelatieGegevens"), u"1.234,50");
    EXPECT_EQ(cel("Boekingsdatum", QStringLiteral("20120305"), "GrootboekMutaties"), u"5 mrt 2012");
    EXPECT_EQ(cel("BedrijfsPostkode", QStringLiteral("1234ab"), "RelatieGegevens"), u"1234 ab");
    EXPECT_EQ(cel("Banknr", QStringLiteral("123456789"), "RelatieGegevens"), u"12.34.56.789");
    EXPECT_EQ(cel("KortingPercentage", 12.5, "RelatieGegevens"), u"12,50");
    EXPECT_EQ(cel("SoortRek", 0, "RekeningSchema"), u"Balans");
    EXPECT_EQ(cel("SoortRek", 1, "RekeningSchema"), u"V&W");
    EXPECT_EQ(cel("Verdeling", 1, "Budget"), u"Eigen verdeling");
    EXPECT_EQ(cel("OpbrengstKostenRekening", 0, "Budget"), u"Kosten");
    EXPECT_EQ(cel("Maartvorigjaar", Currency::fromUnits(5), "Budget"), u"5,00");
}

TEST_F(TableValueTest, FlagsAndRelationKinds)
{
    // Here -1 means no link, although as a truth value it would count as set; in RekeningSchema
    // the same field is a plain boolean.
    EXPECT_EQ(cel("Kostenplaats", -1, "GrootboekMutaties"), u"n/a");
    EXPECT_EQ(cel("Kostenplaats", 3, "GrootboekMutaties"), u"gekoppeld");
    EXPECT_EQ(cel("Kostenplaats", -1, "Budget"), u"n/a");
    EXPECT_EQ(cel("Kostenplaats", false, "RekeningSchema"), u"n/a");
    EXPECT_EQ(cel("Kostenplaats", true, "RekeningSchema"), u"gekoppeld");
    EXPECT_EQ(cel("BTWRekening", true, "RekeningSchema"), u"ja");
    EXPECT_EQ(cel("BTWRekening", false, "RekeningSchema"), u"");
    // False gives a word here but an empty text for BTWRekening, so the flag fields do not share
    // one pair of words.
    EXPECT_EQ(cel("MutatieVerdichting", false, "RekeningSchema"), u"n/a");
    // A Null takes the second word.
    EXPECT_EQ(cel("SoortRek", Value(), "RekeningSchema"), u"V&W");
    EXPECT_EQ(cel("BTWPlicht", Value(), "RelatieGegevens"), u"");
    EXPECT_EQ(cel("Relsoort", 0, "RelatieGegevens"), u"debiteur");
    EXPECT_EQ(cel("Relsoort", 1, "OpenstaandePosten"), u"crediteur");
    // A kind without a word of its own shows its number.
    EXPECT_EQ(cel("Relsoort", 7, "RelatieGegevens"), u"7");
}

TEST_F(TableValueTest, CodeListsAndLookups)
{
    // Codes count from 1, so code 1 is the first record written in SetUp; 0 points at no record.
    EXPECT_EQ(cel("BedrijfsLandkode", 1, "RelatieGegevens"), u"Nederland");
    EXPECT_EQ(cel("BedrijfsLandkode", 0, "RelatieGegevens"), u"");
    EXPECT_EQ(cel("BedrijfsLandkode", 2, "RelatieGegevens"), u""); // record not in use
    EXPECT_EQ(cel("BedrijfsLandkode", Value(), "RelatieGegevens"), u"");
    EXPECT_EQ(cel("Relatiegroep", 4, "RelatieGegevens"), u""); // file missing
    EXPECT_EQ(cel("DagboekKode", 3, "GrootboekMutaties"), u"Kas");
    EXPECT_EQ(cel("DagboekKode", 9, "GrootboekMutaties"), u"");
    EXPECT_EQ(cel("BTWKode", 2, "FaktuurHistorie"), u"19,00");
}

TEST_F(TableValueTest, OtherTablesShowTheStoredValue)
{
    EXPECT_EQ(cel("Bedrag", Currency::fromUnits(5), "Betalingen"), Value(Currency::fromUnits(5)).toString());
    EXPECT_EQ(cel("Omschrijving", Value(), "Betalingen"), u"");
    // This table has rules, but none for this field, so the text passes through.
    EXPECT_EQ(cel("Omschrijving", QStringLiteral("abc"), "RelatieGegevens"), u"abc");
}

} // namespace
