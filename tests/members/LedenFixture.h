// A test administration for the own member register: a settings record with the call-name
// limit and the two counters, members added by the builder, and the helpers to read them back.
#pragma once

#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace tv::test {

using namespace tv::common;

class LedenTest : public ::testing::Test {
protected:
    TestAdministratie adm;
    Session& s = adm.session;

    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    // The settings record; no member given yet unless the counters say so.
    void instellingen(const QString& roepnaam = QStringLiteral("12"), const QString& lidNummer = {},
                      const QString& gezinsnummer = {})
    {
        Administratie(s).instellingen({.subadminsoort = 3, .roepnaam = roepnaam, .lidNummer = lidNummer,
                                       .gezinsnummer = gezinsnummer});
    }
    void lid(const QString& regnr, const QString& achternaam, const LidVelden& v = {})
    {
        Administratie(s).lid(regnr, achternaam, v);
    }
    void sql(const QString& q, const std::vector<db::Value>& p = {}) { s.database().execute(q, p); }
    db::Value waarde(const QString& q, const std::vector<db::Value>& p = {})
    {
        auto r = s.database().query(q, p);
        return r.next() ? r.value(0) : db::Value();
    }
    QString veld(const QString& regnr, const QString& naam)
    {
        return waarde(QStringLiteral("SELECT \"%1\" FROM LedenGegevens WHERE Regnr = ?").arg(naam), {regnr}).toString();
    }
    QString teller(const char* naam)
    {
        return waarde(QStringLiteral("SELECT \"%1\" FROM UserGegevens").arg(QLatin1String(naam))).toString();
    }
    int aantalLeden() { return int(waarde(QStringLiteral("SELECT COUNT(*) FROM LedenGegevens")).toInt()); }
    QString dump() { return dumpDatabase(s.database()); }
};

} // namespace tv::test
