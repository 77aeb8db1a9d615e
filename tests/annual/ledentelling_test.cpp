// The member figures of the annual report: the linked member database opened with the annual
// report's profile, its members counted by church state and pastoral unit through the member
// administration's two filters, and the five figures written into the general information.
#include "annual/JaarrapportFixture.h"
#include "common/Ledenkoppeling.h"

#include "annual/Ledentelling.h"
#include "support/LedenDatabases.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>

namespace tv::test {
namespace {

using annual::LedenTelling;
using db::Value;

class MemberCountTest : public AnnualReportTest {
protected:
    MemberCountTest()
    {
        map = t.root() + QStringLiteral("vvb/");
        QDir().mkpath(map);
        s.VVBDataPad = map;
        s.MeldingTitel = QStringLiteral("TresvanaPro");
    }
    ~MemberCountTest() override { EXPECT_TRUE(t.ui.allShown()); }

    // A Zorbel database with the church fields, linked.
    LedenDb zorbel()
    {
        s.koppeling.ZorbelKoppeling = true;
        LedenDb l = LedenDb::zorbel(map, 1);
        l.kerkvelden();
        return l;
    }
    void filter(const QString& sleutel, const QString& waarde)
    {
        s.registry.CreateRegistryKey(HKEY_CURRENT_USER, common::OverzichtenSleutel);
        ASSERT_TRUE(s.registry.SetRegistryValue(HKEY_CURRENT_USER, common::OverzichtenSleutel, sleutel, waarde));
    }
    LedenTelling tel()
    {
        EXPECT_TRUE(annual::OpenLedenDatabase(s));
        db::Database* d = annual::LedenDatabase(s);
        EXPECT_NE(d, nullptr);
        return d ? annual::TelLedenVan(s, *d) : LedenTelling{};
    }
    static std::vector<int> cijfers(const LedenTelling& t)
    {
        return {t.belijdend, t.doop, t.verbonden, t.totaal(), t.pastoraleEenheden};
    }

    QString map;
};

TEST_F(MemberCountTest, MembersAreCountedByChurchStateAndPastoralUnitIntoTheFiveFields)
{
    LedenDb l = zorbel();
    l.kerklid(Value(QStringLiteral("A")), Value(3)).kerklid(Value(QStringLiteral("B")), Value(1));
    l.kerklid(Value(QStringLiteral("C")), Value(4)).kerklid(Value(QStringLiteral("A")), Value(2));
    l.sluit();
    auto w = werkruimte();
    std::vector<int> voortgang;
    ASSERT_TRUE(annual::OpenLedenDatabase(s));
    EXPECT_EQ(s.koppeling.LedenDbStatus, 2);
    const LedenTelling telling = annual::TelLedenVan(s, *annual::LedenDatabase(s), [&](int p) { voortgang.push_back(p); });
    annual::SchrijfLedenTelling(*w, telling);
    EXPECT_EQ((std::vector<QString>{w->veld(12), w->veld(13), w->veld(14), w->veld(15), w->veld(16)}),
              (std::vector<QString>{"1", "1", "1", "2", "3"}));
    EXPECT_EQ(voortgang, (std::vector<int>{0, 25, 50, 75}));
}

TEST_F(MemberCountTest, TheFiltersCountOnlyTheMarkedCodes)
{
    struct Geval {
        const char* naam;
        QString status, kgz;
        std::vector<int> verwacht; // confessing, baptised, register, total, pastoral units
    };
    // Confessing members of statuses 0, 2, 4, 5 and none, denominations 1 and 3.
    const std::vector<Geval> gevallen = {
        {"no filters", {}, {}, {5, 0, 0, 5, 5}},
        {"statuses 2 and 4", "-X-X", {}, {2, 0, 0, 2, 2}},
        {"status 4 only, not 0 nor none", "---X", {}, {1, 0, 0, 1, 1}},
        {"lower case only holds no X", "-x-x", {}, {5, 0, 0, 5, 5}},
        {"one upper-case X lets the x pass too", "-X-x", {}, {2, 0, 0, 2, 2}},
        {"denomination 3 of those", "-X-X", "--X", {1, 0, 0, 1, 1}},
        {"nobody passes", "-------X", {}, {0, 0, 0, 0, 0}},
        {"blanks around the setting", "  -X-X  ", {}, {2, 0, 0, 2, 2}},
    };
    LedenDb l = zorbel();
    int pe = 0;
    for (const auto& [status, kgz] : std::vector<std::pair<Value, Value>>{
             {Value(0), Value(1)}, {Value(2), Value(1)}, {Value(4), Value(3)}, {Value(5), Value(3)}, {Value(), Value(3)}})
        l.kerklid(Value(QString::number(++pe)), Value(3), status, kgz);
    l.sluit();
    for (const Geval& g : gevallen) {
        filter(annual::WijkLedenStatStatus, g.status);
        filter(annual::WijkLedenStatKGZ, g.kgz);
        EXPECT_EQ(cijfers(tel()), g.verwacht) << g.naam;
    }
    EXPECT_EQ(annual::GetOverzichtSetting(s, annual::WijkLedenStatStatus, annual::GeenFilter()), QStringLiteral("-X-X"));
}

TEST_F(MemberCountTest, EmptyAndMissingFieldsAreReadTheSameWayOnBothReports)
{
    // Tiskel's member table without Status: the status filter is not applied.
    s.koppeling.TiskelKoppeling = true;
    LedenDb l = LedenDb::tiskel(map, 2);
    l.kerkvelden({"KerkGezindte", "KerkStaat"});
    l.kerklid(Value(QStringLiteral("A")), Value(), {}, Value(1));      // an empty state: the register
    l.kerklid(Value(), Value(2), {}, Value(1));                         // no pastoral unit
    l.kerklid(Value(QStringLiteral("")), Value(3), {}, Value(1));       // an empty one: none either
    l.kerklid(Value(QStringLiteral("B")), Value(QStringLiteral(" 3 ")), {}, Value()); // an empty denomination
    l.sluit();
    filter(annual::WijkLedenStatStatus, QStringLiteral("X"));
    EXPECT_EQ(cijfers(tel()), (std::vector<int>{2, 1, 1, 3, 2}));
    filter(annual::WijkLedenStatKGZ, QStringLiteral("X"));
    EXPECT_EQ(cijfers(tel()), (std::vector<int>{1, 1, 1, 2, 1}));
    EXPECT_EQ(s.koppeling.LedenDbStatus, 1);
}

TEST_F(MemberCountTest, ThousandsAreGroupedAndZeroIsWritten)
{
    LedenDb l = zorbel();
    l.kerklid(Value(QStringLiteral("A")), Value(3), {}, {}, 1234);
    l.sluit();
    auto w = werkruimte();
    annual::SchrijfLedenTelling(*w, tel());
    EXPECT_EQ(w->veld(12), QStringLiteral("1.234"));
    EXPECT_EQ(w->veld(13), QStringLiteral("0"));
    EXPECT_EQ(w->veld(15), QStringLiteral("1.234"));
    EXPECT_EQ(w->veld(16), QStringLiteral("1"));
}

TEST_F(MemberCountTest, TheAnnualProfileOpensTheMembersOnlyAndNeverWrites)
{
    // Tiskel with the members alone opens; Zorbel needs Kerkgegevens and Leden.
    s.koppeling.TiskelKoppeling = true;
    {
        auto d = db::Database::create(QDir(map).filePath(QStringLiteral("TiskelDB.MDB")));
        d->execute(QStringLiteral("CREATE TABLE Leden (LokaalNr TEXT, PEKode TEXT, KerkStaat SMALLINT)"));
        d->execute(QStringLiteral("INSERT INTO Leden VALUES ('1', 'A', 3)"));
    }
    const QString pad = QDir(map).filePath(QStringLiteral("TiskelDB.MDB"));
    auto inhoud = [&] {
        QFile f(pad);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray voor = inhoud();
    EXPECT_EQ(cijfers(tel()), (std::vector<int>{1, 0, 0, 1, 1}));
    EXPECT_THROW(annual::LedenDatabase(s)->execute(QStringLiteral("DELETE FROM Leden")), db::DbError);
    s.CloseAdministratieDatabase();
    EXPECT_EQ(inhoud(), voor);

    // Both switches on and no Tiskel file: Zorbel is not tried, nothing is said.
    QFile::remove(pad);
    s.koppeling.ZorbelKoppeling = true;
    LedenDb::zorbel(map, 1).sluit();
    EXPECT_FALSE(annual::OpenLedenDatabase(s));
    EXPECT_EQ(s.koppeling.LedenDbStatus, 0);
    EXPECT_EQ(annual::LedenDatabase(s), nullptr);

    // Zorbel without its member table: the message of a missing table, then no figures.
    s.koppeling.TiskelKoppeling = false;
    {
        auto d = db::Database::open(QDir(map).filePath(QStringLiteral("leden.mdb")));
        d->execute(QStringLiteral("DROP TABLE Leden"));
    }
    t.ui.expectMessage(QStringLiteral("Een tabelnaam in de VVB database kon niet worden gevonden."));
    EXPECT_FALSE(annual::OpenLedenDatabase(s));
    EXPECT_EQ(s.koppeling.LedenDbStatus, 0);

    // No switch: no message, nothing opened.
    s.koppeling.ZorbelKoppeling = false;
    EXPECT_FALSE(annual::OpenLedenDatabase(s));
}

} // namespace
} // namespace tv::test
