// The administration builder of the tests: a generated book is balanced document by
// document, its account balances are what the ledger check sums from its mutations, the
// same sizes give the same book, and a chain that fails leaves nothing.
#include "common/CodeLijst.h"
#include "ledger/GrootboekControle.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::test;

namespace {

// Gives the first column of the first row, or -1 when the query yields no row, so that a query
// without a result can't pass for a count of 0.
std::int64_t getal(db::Database& d, const char* sql)
{
    auto q = d.query(QLatin1String(sql));
    return q.next() ? q.integer(0) : -1;
}

TEST(AdministrationBuilder, TheSampleBookBalancesAndItsBalancesAgree)
{
    TestAdministratie t;
    db::Database& d = t.session.database();
    // The sizes fix the totals below: 150 documents of 4 lines make 600 mutations. The builder
    // must also spread them over twelve different periods.
    Administratie(t.session).voorbeeldBoek({.rekeningen = 40, .documenten = 150, .regelsPerDocument = 4});

    EXPECT_EQ(getal(d, "SELECT COUNT(*) FROM RekeningSchema"), 40);
    EXPECT_EQ(getal(d, "SELECT COUNT(DISTINCT BoekstukNr) FROM GrootboekMutaties"), 150);
    EXPECT_EQ(getal(d, "SELECT COUNT(*) FROM GrootboekMutaties"), 600);
    EXPECT_EQ(getal(d, "SELECT COUNT(DISTINCT Periode) FROM GrootboekMutaties"), 12);
    // Debit equals credit in every document, and every line is on an account of the chart.
    EXPECT_EQ(getal(d, "SELECT COUNT(*) FROM (SELECT BoekstukNr FROM GrootboekMutaties GROUP BY BoekstukNr"
                       " HAVING SUM(CASE DCKode WHEN 'D' THEN Bedrag ELSE -Bedrag END) <> 0)"),
              0);
    EXPECT_EQ(getal(d, "SELECT COUNT(*) FROM GrootboekMutaties WHERE GrootboekReknr NOT IN"
                       " (SELECT GrootboekReknr FROM RekeningSchema)"),
              0);
    // Without this the next check would prove nothing: an account table whose running balances
    // were never updated gives 0 - 0 = 0 as well.
    EXPECT_GT(getal(d, "SELECT SUM(MutatieLopendDebet) FROM RekeningSchema"), 0);
    EXPECT_EQ(getal(d, "SELECT SUM(MutatieLopendDebet) - SUM(MutatieLopendCredit) FROM RekeningSchema"), 0);
    const auto controle = ledger::ControleerGrootboek(d, false);
    EXPECT_EQ(controle.gecontroleerd, 40);
    EXPECT_EQ(controle.onjuist, 0);

    // A second administration with the same sizes must give the same dump, character for
    // character. Anything that differs between runs, such as a random amount or the time of day,
    // would break this if the builder stored it.
    TestAdministratie nogmaals;
    Administratie(nogmaals.session).voorbeeldBoek({.rekeningen = 40, .documenten = 150, .regelsPerDocument = 4});
    EXPECT_EQ(dumpDatabase(nogmaals.session.database()).toStdString(), dumpDatabase(d).toStdString());
}

TEST(AdministrationBuilder, AFailedChainLeavesNothingBehind)
{
    TestAdministratie t;
    db::Database& d = t.session.database();
    // Account 1000 has to stand before the dump is taken: it is part of the state to return to,
    // and it is what the last step of the chain collides with.
    Administratie(t.session).rekening(QStringLiteral("1000"), QStringLiteral("Kas"));
    const QString voor = dumpDatabase(d);
    try {
        Administratie(t.session)
            .hoofdverdichting(1, QStringLiteral("Activa"))
            .boekstuk({.dagboek = 1, .nr = QStringLiteral("1"), .datum = QStringLiteral("20120105")},
                      {{QStringLiteral("1000"), QStringLiteral("D"), euro(5)}})
            .rekening(QStringLiteral("1000"), QStringLiteral("Dubbel")); // the unique key refuses it
        // FAIL returns from the test and throws nothing, so the catch below doesn't swallow it.
        FAIL() << "a second account 1000 was accepted";
    } catch (const db::DbError& e) {
        // Any other database error would mean the chain stopped for another reason than the second
        // account 1000, for instance already at the grouping or the document.
        EXPECT_TRUE(e.isDuplicate()) << e.message().toStdString();
    }
    // The grouping and the document came before the refused account, so either of them would show
    // up here if the steps were stored one by one.
    EXPECT_EQ(dumpDatabase(d).toStdString(), voor.toStdString());
}

TEST(AdministrationBuilder, CostCentresStandInTheYearsCodeList)
{
    TestAdministratie t;
    Administratie(t.session).kostenplaats(3, QStringLiteral("Jeugdwerk"));
    // The name is read back from kstpl.dat in the year folder, by code, and not from a database
    // table.
    EXPECT_EQ(common::GetCodeOmschrijving(t.yearDir() + QStringLiteral("kstpl.dat"), 3), QStringLiteral("Jeugdwerk"));
}

} // namespace
