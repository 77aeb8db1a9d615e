// The member-administration link: which folders are taken, the list by congregation, the
// choice of the linked administration and the read-only database.
#include "settings/InstellingenFixture.h"
#include "common/Ledenkoppeling.h"
#include "settings/LedenKoppeling.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::registry;
using namespace tv::settings;

namespace tv {
namespace {

// Builds small folder trees with member databases in a temporary directory and checks what
// FillVVBAdministratieList makes of them: the entries, their order and the chosen index. A test
// switches on a product in a.session.koppeling, or none, before it asks for the list, because that
// choice decides which folder and file names count. APPDATA points into the same directory during
// a test, so the search there finds just what the test has put down.
struct MemberLink : ::testing::Test {
    test::InstellingenAdministratie a;
    QTemporaryDir dir;
    QString root() const { return dir.path() + u'/'; }
    void SetUp() override { qputenv("APPDATA", (dir.path() + "/appdata").toUtf8()); }
    // The environment belongs to the whole process: left set, it would send later tests to a
    // folder that is deleted together with dir.
    void TearDown() override { qunsetenv("APPDATA"); }
};

// Keeps the order of the entries, so a comparison with its result checks the sequence as well as
// the texts.
std::vector<QString> Teksten(const VVBLijst& l)
{
    std::vector<QString> t;
    for (const auto& e : l.entries)
        t.push_back(e.tekst);
    return t;
}

TEST_F(MemberLink, TiskelTakesAFolderNamedDataInAnyCase)
{
    a.session.koppeling.TiskelKoppeling = true;
    test::maakLedenDatabase(root() + "DaTa", "TiskelDB.MDB", "Hervormde Gemeente", "Ede");
    test::maakLedenDatabase(root() + "data2", "TiskelDB.MDB", "Niet", "Genomen");
    const VVBLijst l = FillVVBAdministratieList(a.session, root());
    EXPECT_EQ(Teksten(l), std::vector<QString>{"Hervormde Gemeente - Ede"});
    ASSERT_EQ(l.entries.size(), 1u);
    // The path keeps the capitals found on disk and ends in a slash, the same form in which
    // VVBDataPad is compared further on.
    EXPECT_EQ(l.entries[0].folder, root() + "DaTa/");
    EXPECT_EQ(l.gekozen, 0);
}

TEST_F(MemberLink, ZorbelTakesSixCharacterDataFoldersOnly)
{
    a.session.koppeling.ZorbelKoppeling = true;
    test::maakLedenDatabase(root() + "Data01", "Leden.MDB", "Kerk Een", "Assen");
    test::maakLedenDatabase(root() + "Data1", "Leden.MDB", "Vijf", "Tekens");
    test::maakLedenDatabase(root() + "Data001", "Leden.MDB", "Zeven", "Tekens");
    // Six characters with "data" in the middle: the word may stand at another place than the
    // start, and capitals count neither in the folder nor in the file name.
    test::maakLedenDatabase(root() + "xDATAx", "leden.mdb", "Kerk Twee", "Borne");
    QFile f(root() + "Data02");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // a file of such a name is no folder
    f.close();
    QDir().mkpath(root() + "Data03"); // no member database: no entry, no message
    const VVBLijst l = FillVVBAdministratieList(a.session, root());
    EXPECT_EQ(Teksten(l), (std::vector<QString>{"Kerk Een - Assen", "Kerk Twee - Borne"}));
}

TEST_F(MemberLink, TheLinkedAdministrationIsChosenElseTheFirst)
{
    a.session.koppeling.TiskelKoppeling = true;
    test::maakLedenDatabase(root() + "a/data", "TiskelDB.MDB", "Eerste", "A");
    test::maakLedenDatabase(root() + "b/data", "TiskelDB.MDB", "Tweede", "B");
    a.session.VVBDataPad = root() + "b/data/";
    // The linked folder b/data lies outside the searched folder a, so no entry matches it and the
    // choice falls back to index 0.
    EXPECT_EQ(FillVVBAdministratieList(a.session, root() + "a").gekozen, 0);
    // With Zorbel the product's own data folder and its registered root follow.
    a.session.koppeling.TiskelKoppeling = false;
    a.session.koppeling.ZorbelKoppeling = true;
    test::maakLedenDatabase(root() + "zelf/Data01", "Leden.MDB", "Eigen", "X");
    test::maakLedenDatabase(root() + "appdata/Kelva/Zorbel/Data02", "Leden.MDB", "AppData", "Y");
    test::maakLedenDatabase(root() + "reg/Data03", "Leden.MDB", "Register", "Z");
    a.registry.CreateRegistryKey(HKEY_CURRENT_USER, "Software\\Kelva\\Zorbel\\CurrentVersion");
    // The root is registered without a closing slash, yet its folder must come out as reg/Data03/
    // to match VVBDataPad.
    a.registry.SetRegistryValue(HKEY_CURRENT_USER, "Software\\Kelva\\Zorbel\\CurrentVersion", "RootDir", root() + "reg");
    a.session.VVBDataPad = root() + "reg/Data03/";
    const VVBLijst l = FillVVBAdministratieList(a.session, root() + "zelf");
    // The order is that of the search: the given folder, then APPDATA, then the registered root.
    // The linked Data03 is therefore third, which gives index 2.
    EXPECT_EQ(Teksten(l), (std::vector<QString>{"Eigen - X", "AppData - Y", "Register - Z"}));
    EXPECT_EQ(l.gekozen, 2);
}

TEST_F(MemberLink, AReadOnlyDatabaseIsNamedAndSkippedADamagedOneSilently)
{
    a.session.koppeling.TiskelKoppeling = true;
    test::maakLedenDatabase(root() + "1/data", "TiskelDB.MDB", "Alleen", "Lezen");
    QFile::setPermissions(root() + "1/data/TiskelDB.MDB", QFile::ReadOwner | QFile::ReadGroup);
    QDir().mkpath(root() + "2/data");
    QFile kapot(root() + "2/data/TiskelDB.MDB");
    ASSERT_TRUE(kapot.open(QIODevice::WriteOnly));
    kapot.write("geen database");
    kapot.close();
    test::maakLedenDatabase(root() + "3/data", "TiskelDB.MDB", "Goed", "Leesbaar");
    // Read before the first listing, so that the comparison at the end covers all that the listing
    // does to the file.
    const QByteArray voor = [&] {
        QFile f(root() + "3/data/TiskelDB.MDB");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // One message is expected for three folders: the read-only database is named, the damaged one
    // in 2/data is passed over without a word.
    a.ui.expectMessage("De VVB administratie in: " + root() + "1/data/ kon niet worden geopend.");
    std::vector<QString> alle;
    for (const char* sub : {"1", "2", "3"})
        for (const QString& t : Teksten(FillVVBAdministratieList(a.session, root() + sub)))
            alle.push_back(t);
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_TRUE(a.ui.shownAt(0).text.contains("'alleen lezen' attribuut"));
    EXPECT_EQ(alle, std::vector<QString>{"Goed - Leesbaar"});
    QFile f(root() + "3/data/TiskelDB.MDB");
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), voor) << "listing never writes the member database";
}

// The database is there and would be found with Tiskel linked, so the empty list comes from the
// link being off.
TEST_F(MemberLink, NeitherProductLinkedFindsNothing)
{
    test::maakLedenDatabase(root() + "data", "TiskelDB.MDB", "Kerk", "Plaats");
    EXPECT_TRUE(FillVVBAdministratieList(a.session, root()).entries.empty());
    EXPECT_EQ(GeenVVBAdministratieTekst(a.session), "");
}

} // namespace
} // namespace tv
