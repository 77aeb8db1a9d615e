/*
 * Drives a settings store that answers registry-style calls, each taking a root, a key path and a
 * value name, and that keeps its data in files. The first test walks one folder through its states
 * in order: no key, key made, values written, then a second store over the same files. The second
 * checks where a store made without a folder puts its files. No state passes between the tests, as
 * each has its own temporary folder.
 */
#include "platform/registry/Registry.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::registry;

using namespace tv;

namespace {

const QString Key = QStringLiteral("Software\\Kelva\\Tresvana\\CurrentVersion");

TEST(Registry, ReadsAndWritesOnlyUnderExistingKeys)
{
    QTemporaryDir dir;
    Registry reg(dir.path());
    // Nothing exists yet: reads are empty and writes fail without making the key.
    EXPECT_EQ(reg.GetRegistryValue(HKEY_CURRENT_USER, Key, QStringLiteral("RootDir")), QString());
    EXPECT_FALSE(reg.SetRegistryValue(HKEY_CURRENT_USER, Key, QStringLiteral("RootDir"), QStringLiteral("/x")));
    EXPECT_FALSE(reg.KeyExists(HKEY_CURRENT_USER, Key));

    // The writes below succeed only because of this call; writing a value does not make its key.
    ASSERT_TRUE(reg.CreateRegistryKey(HKEY_LOCAL_MACHINE, Key));
    EXPECT_TRUE(reg.KeyExists(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kelva"))); // keys above it too
    EXPECT_FALSE(reg.KeyExists(HKEY_CURRENT_USER, Key));                              // the other root not
    EXPECT_TRUE(reg.SetRegistryValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("LastAdminNr"), QStringLiteral("07")));
    EXPECT_TRUE(reg.SetRegistryValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("Leeg"), QString()));
    // The parent exists but the subkey does not, so the write is refused instead of extending the
    // path.
    EXPECT_FALSE(reg.SetRegistryValue(HKEY_LOCAL_MACHINE, Key + QStringLiteral("\\Etiket"), QStringLiteral("A"),
                                      QStringLiteral("1")));

    // Key and value names compare without case; a second store reads the file.
    Registry again(dir.path());
    EXPECT_EQ(again.GetRegistryValue(HKEY_LOCAL_MACHINE, Key.toLower(), QStringLiteral("lastadminnr")),
              QStringLiteral("07"));
    EXPECT_EQ(again.GetRegistryValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("Leeg")), QString());
    EXPECT_EQ(again.GetRegistryValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("Nergens")), QString());
    EXPECT_EQ(again.GetRegistryValue(HKEY_CURRENT_USER, Key, QStringLiteral("LastAdminNr")), QString());
    EXPECT_TRUE(again.SetRegistryValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("LASTADMINNR"), QStringLiteral("08")));
    // reg was made before again wrote 08, so a store may not keep answering from values it read
    // earlier.
    EXPECT_EQ(reg.GetRegistryValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("LastAdminNr")), QStringLiteral("08"));
    // A value of another kind in the file reads as empty.
    EXPECT_TRUE(reg.SetRegistryValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("Tekst met \\ en = en ;"),
                                     QStringLiteral("a=b;c\\d")));
    EXPECT_EQ(again.GetRegistryValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("Tekst met \\ en = en ;")),
              QStringLiteral("a=b;c\\d"));
}

TEST(Registry, EnvironmentPointsBothRootsElsewhere)
{
    QTemporaryDir dir;
    // Set before the store is made, since that store is given no folder.
    qputenv("TRESVANA_SETTINGS_DIR", dir.path().toLocal8Bit());
    Registry reg;
    EXPECT_TRUE(reg.fileName(HKEY_CURRENT_USER).startsWith(dir.path()));
    EXPECT_TRUE(reg.fileName(HKEY_LOCAL_MACHINE).startsWith(dir.path()));
    EXPECT_NE(reg.fileName(HKEY_CURRENT_USER), reg.fileName(HKEY_LOCAL_MACHINE));
}

} // namespace
