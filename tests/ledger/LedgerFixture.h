// A test administration with a small chart of accounts: settings record, groupings,
// accounts and the helpers to add rows.
#pragma once

#include "support/Fixture.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace tv::common;

namespace tv::test {

class LedgerTest : public ::testing::Test {
protected:
    TestAdministratie adm;
    Session& s = adm.session;

    void SetUp() override { s.PositiesGrbnr = 4; }
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    void sql(const QString& q, const std::vector<db::Value>& p = {}) { s.database().execute(q, p); }
    db::Value waarde(const QString& q, const std::vector<db::Value>& p = {})
    {
        auto r = s.database().query(q, p);
        return r.next() ? r.value(0) : db::Value();
    }
    void instellingen(int subadminsoort = 0)
    {
        sql(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, subadminsoort) VALUES ('2012', ?)"), {subadminsoort});
    }
    void hoofd(int nr, const QString& oms)
    {
        sql(QStringLiteral("INSERT INTO Hoofdverdichting (Hoofdverdichting, HoofdOmschrijving) VALUES (?, ?)"), {nr, oms});
    }
    void sub(int nr, const QString& oms, int link)
    {
        sql(QStringLiteral("INSERT INTO Subverdichting (Subverdichting, SubOmschrijving, HoofdLink) VALUES (?, ?, ?)"),
            {nr, oms, link});
    }
    void rekening(const QString& nr, const QString& oms, int soort = 0, int subv = 12, int hoofdv = 1)
    {
        sql(QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek, Subverdichting, "
                           "Hoofdverdichting, BoekingsTeken, DCpresentatie, MutatieDatum, BTWKODE) "
                           "VALUES (?, ?, ?, ?, ?, 'D', 'S', '20120101', -1)"),
            {nr, oms, soort, subv, hoofdv});
    }
    void mutatie(const QString& nr)
    {
        sql(QStringLiteral("INSERT INTO GrootboekMutaties (GrootboekReknr, DCKode, Bedrag) VALUES (?, 'D', 10000)"), {nr});
    }
    // A chart with groupings 1 / 12 and three accounts.
    void standaardSchema()
    {
        instellingen();
        hoofd(1, QStringLiteral("Vaste activa"));
        hoofd(2, QStringLiteral("Baten"));
        sub(12, QStringLiteral("Gebouwen"), 1);
        sub(20, QStringLiteral("Collecten"), 2);
        rekening(QStringLiteral("0100"), QStringLiteral("Kerkgebouw"));
        rekening(QStringLiteral("0200"), QStringLiteral("Orgel"));
        rekening(QStringLiteral("8000"), QStringLiteral("Collecte zondag"), 1, 20, 2);
    }
};

} // namespace tv::test
