// A test administration with a settings record and a few relations, and the helpers to add
// relations and read them back.
#pragma once

#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace tv::common;

namespace tv::test {

class RelatieTest : public ::testing::Test {
protected:
    TestAdministratie adm;
    Session& s = adm.session;

    void SetUp() override
    {
        s.PositiesRelnr = 4;
        sql(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, RelatieNr, RelNrInc, PositiesRelnr) "
                           "VALUES ('2012', '1000', 10, 4)"));
    }
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    void sql(const QString& q, const std::vector<db::Value>& p = {}) { s.database().execute(q, p); }
    db::Value waarde(const QString& q, const std::vector<db::Value>& p = {})
    {
        auto r = s.database().query(q, p);
        return r.next() ? r.value(0) : db::Value();
    }
    db::Value veld(const QString& relnr, const QString& naam)
    {
        return waarde(QStringLiteral("SELECT \"%1\" FROM RelatieGegevens WHERE relnr = ?").arg(naam), {relnr});
    }
    // A relation with the fields most tests look at.
    void relatie(const QString& nr, const QString& naam, const QString& woonplaats = QStringLiteral("Ede"),
                 const QString& postcode = QStringLiteral("1234 AB"), const QString& huisnr = QStringLiteral("1"),
                 int soort = 0, Currency saldo = {})
    {
        QString index = postcode;
        index.remove(u' ');
        Administratie(s).relatie(nr, naam,
                                 {.soort = soort, .adres = QStringLiteral("Dorpsstraat"), .huisnr = huisnr,
                                  .postkode = postcode, .woonplaats = woonplaats,
                                  .mutatieDatum = QStringLiteral("20110101"), .postcodeHuisnrIndex = index + huisnr,
                                  .saldo = saldo});
    }
    // Every row of every table, for comparing before and after.
    QString dump() { return dumpDatabase(s.database()); }
};

} // namespace tv::test
