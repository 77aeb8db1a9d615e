#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/InitUserGegevens.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::shell;

using namespace tv;

namespace {

TEST(InitialUserData, ANewYearHasExactlyOneSettingsRecordWithTheDefaults)
{
    test::TestAdministratie t(QStringLiteral("07"), QStringLiteral("2012"));
    Session& s = t.session;
    // The copied initial database may already hold settings records.
    for (int i = 0; i < 2; ++i) {
        s.UserGegevens().addNew();
        s.UserGegevens().setField(QStringLiteral("Naam"), QStringLiteral("oud %1").arg(i));
        s.UserGegevens().update();
    }
    s.CloseAdministratieDatabase();
    const NieuweAdministratieVelden v{QStringLiteral("Diaconie"), QStringLiteral("Dorpsstraat"), QStringLiteral("12a"),
                                      QStringLiteral("1234 AB"), QStringLiteral("Urk"), QStringLiteral("2012")};
    ASSERT_TRUE(InitUserGegevens(s, v));
    EXPECT_FALSE(s.DatabaseOpen());

    auto db = db::Database::open(t.yearDir() + DatabaseBestandsnaam);
    auto rs = db->openTable(QStringLiteral("UserGegevens"));
    ASSERT_EQ(rs->recordCount(), 1);
    rs->moveFirst();
    const std::vector<std::pair<const char*, QString>> expected = {
        {"Administratienummer", "07"}, {"Naam", "Diaconie"}, {"Postkode", "1234AB"}, {"Boekjaar", "2012"},
        {"Periode", "1"}, {"DebiteurDagen1", "30"}, {"DebiteurDagen2", "60"}, {"DebiteurDagen3", "90"},
        {"KrediteurDagen1", "20"}, {"KrediteurDagen2", "40"}, {"KrediteurDagen3", "60"},
        {"PositiesGrbnr", "8"}, {"PositiesBoeknr", "8"}, {"PositiesSubTelling", "2"},
        {"RelatieNr", "10000000"}, {"FAKTNR", "20120000"}, {"GrbrekResultaat", "00000000"},
        {"StandaardEtiket7X2", "2/7/1/2/2"}, {"VersieNummer", "10."}, {"Telebank", "-1"},
        {"subadminsoort", "-1"}, {"Denominatie", "0"}, {"KontaktPersoon", ""},
    };
    for (const auto& [veld, waarde] : expected)
        EXPECT_EQ(rs->field(QLatin1String(veld)).toString(), waarde) << veld;
    EXPECT_FALSE(rs->field(QStringLiteral("BTWOptie")).toBool());
    EXPECT_TRUE(rs->field(QStringLiteral("EuroValuta")).toBool());
    EXPECT_EQ(rs->field(QStringLiteral("PakketNummer")).toString().size(), 5);
}

// A new year's invoices are numbered from its year on: 2026 starts after 20260000.
TEST(InitialUserData, TheInvoiceNumbersOfANewYearStartWithItsYear)
{
    EXPECT_EQ(StartFaktuurnummer(QStringLiteral("2026")), QStringLiteral("20260000"));
    EXPECT_EQ(StartFaktuurnummer(QStringLiteral(" 2012 ")), QStringLiteral("20120000"));
    for (const char* jaar : {"", "26", "20a6", "-201"})
        EXPECT_EQ(StartFaktuurnummer(QLatin1String(jaar)), QStringLiteral("20010000")) << jaar;
}

// A year made by the year-end starts its own series when the old year numbered in one.
TEST(InitialUserData, AYearMadeByTheYearEndNumbersItsInvoicesInItsOwnSeries)
{
    const struct {
        const char* oud;
        const char* nieuw;
    } gevallen[] = {
        {"20260013", "20270000"}, // the old year's series
        {"20260000", "20270000"}, // nothing numbered in the old year
        {"20250004", "20270000"}, // an earlier year's, carried by an older year-end
        {"20010000", "20270000"}, // the start of a year that was not four digits
        {"500", "500"},           // the person's own numbering goes on
        {"20280001", "20280001"}, // a number of a later year is no series to leave
        {"10000123", "10000123"},
        {"", ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(VolgendJaarFaktuurnummer(QLatin1String(g.oud), QStringLiteral("2026"), QStringLiteral("2027")),
                  QLatin1String(g.nieuw))
            << g.oud;
}

TEST(InitialUserData, AFolderWithoutDatabaseFailsAndCreatesNothing)
{
    test::TestAdministratie t(QStringLiteral("07"), QStringLiteral("2012"), false);
    t.session.DataPad = t.root() + QStringLiteral("082012/");
    EXPECT_FALSE(InitUserGegevens(t.session, {}));
    EXPECT_FALSE(QFile::exists(t.session.DataPad + DatabaseBestandsnaam));
}

} // namespace
