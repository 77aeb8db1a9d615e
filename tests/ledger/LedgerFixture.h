// A test administration with a small chart of accounts: settings record, groupings and
// accounts, made with the administration builder.
#pragma once

#include "support/Administratie.h"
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
    // An account as the chart screen stores it: usual side D, presentation S, no VAT code.
    static RekeningVelden kaart(int soort = 0, int sub = 12, int hoofd = 1)
    {
        return {.soort = soort, .hoofd = hoofd, .sub = sub, .btwKode = -1, .boekingsTeken = QStringLiteral("D"),
                .dcPresentatie = QStringLiteral("S"), .mutatieDatum = QStringLiteral("20120101")};
    }
    // A chart with groupings 1 / 12 and three accounts.
    void standaardSchema()
    {
        Administratie(s)
            .instellingen()
            .hoofdverdichting(1, QStringLiteral("Vaste activa"))
            .hoofdverdichting(2, QStringLiteral("Baten"))
            .subverdichting(12, QStringLiteral("Gebouwen"), 1)
            .subverdichting(20, QStringLiteral("Collecten"), 2)
            .rekening(QStringLiteral("0100"), QStringLiteral("Kerkgebouw"), kaart())
            .rekening(QStringLiteral("0200"), QStringLiteral("Orgel"), kaart())
            .rekening(QStringLiteral("8000"), QStringLiteral("Collecte zondag"), kaart(1, 20, 2));
    }
};

} // namespace tv::test
