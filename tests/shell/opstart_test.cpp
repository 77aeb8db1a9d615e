// The start-up's rules: the root folder and its paths, one instance, the registry
// defaults, the local settings of the splash, the acceptgiro calibration.
#include "Hulp.h"
#include "common/Vensterstaat.h"
#include "support/LeesBestand.h"
#include "support/Mapinhoud.h"

#include "printing/Acceptgiro.h"
#include "printing/PageCanvas.h"
#include "shell/Opstart.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QTranslator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::shell;
using namespace tv::printing;

using namespace tv;
using namespace tv::test;

namespace {

void maakBestand(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(RootPath, FollowsRootDirThenTheUsersDataFolderThenTheProgramsFolder)
{
    QTemporaryDir tmp;
    const QString appData = tmp.filePath(QStringLiteral("appdata")) + u'/';
    const QString programma = tmp.filePath(QStringLiteral("programma")) + u'/';
    // The program's folder holds a database too: the user's data folder still wins.
    maakBestand(programma + QStringLiteral("Data/TresvanaDB.mdb"));
    Registry reg(tmp.filePath(QStringLiteral("settings")));
    const auto root = [&](const QString& gebruiker, const QString& sjabloon = {}) {
        return BepaalRootPad(reg, gebruiker, programma, sjabloon).pad;
    };

    EXPECT_EQ(root(appData), programma);
    EXPECT_EQ(root(QString()), programma);
    // Only a database in "Data" counts, in any case of its name.
    QDir().mkpath(appData + QStringLiteral("Kelva/Tresvana/Data"));
    EXPECT_EQ(root(appData), programma);
    maakBestand(appData + QStringLiteral("Kelva/Tresvana/Data/tresvanadb.MDB"));
    EXPECT_EQ(root(appData), appData + QStringLiteral("Kelva/Tresvana/"));
    EXPECT_EQ(root(tmp.filePath(QStringLiteral("appdata"))), appData + QStringLiteral("Kelva/Tresvana/"));

    reg.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
    reg.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("RootDir"), QStringLiteral("/srv/boeken"));
    EXPECT_EQ(root(appData), QStringLiteral("/srv/boeken"));
}

// With a template folder, a user whose data folder holds no books yet gets one laid out
// there (a first start); the program's folder is never the root then.
TEST(RootPath, AFirstStartLaysOutTheUsersDataFolderFromTheTemplate)
{
    QTemporaryDir tmp;
    const QString appData = tmp.filePath(QStringLiteral("appdata")) + u'/';
    const QString programma = tmp.filePath(QStringLiteral("programma")) + u'/';
    const QString sjabloon = programma + QStringLiteral("Data/");
    maakBestand(sjabloon + QStringLiteral("TresvanaDB.mdb"));
    Registry reg(tmp.filePath(QStringLiteral("settings")));

    Rootkeuze k = BepaalRootPad(reg, appData, programma, sjabloon);
    EXPECT_EQ(k.pad, appData + QStringLiteral("Kelva/Tresvana/"));
    EXPECT_EQ(k.aanleggenUit, sjabloon);
    // Laid out once: taken as it is from then on.
    maakBestand(appData + QStringLiteral("Kelva/Tresvana/Data/TresvanaDB.mdb"));
    k = BepaalRootPad(reg, appData, programma, sjabloon);
    EXPECT_EQ(k.pad, appData + QStringLiteral("Kelva/Tresvana/"));
    EXPECT_TRUE(k.aanleggenUit.isEmpty());
    // Without a data folder of the platform the program's folder stays the last rule, and a
    // "RootDir" of the user is never laid out.
    EXPECT_EQ(BepaalRootPad(reg, QString(), programma, sjabloon).pad, programma);
    EXPECT_TRUE(BepaalRootPad(reg, QString(), programma, sjabloon).aanleggenUit.isEmpty());
    reg.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
    reg.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("RootDir"), tmp.filePath(QStringLiteral("leeg")));
    k = BepaalRootPad(reg, tmp.filePath(QStringLiteral("ander")), programma, sjabloon);
    EXPECT_EQ(k.pad, tmp.filePath(QStringLiteral("leeg")));
    EXPECT_TRUE(k.aanleggenUit.isEmpty());
}

// The program's own folders: beside it (a build tree), else in the share folder of the
// installation beside its bin folder; a folder counts only with the file that marks it.
TEST(ProgramFolders, BesideTheProgramThenInTheInstallationsShareFolder)
{
    QTemporaryDir tmp;
    const QString bin = tmp.filePath(QStringLiteral("usr/bin")) + u'/';
    const QString gedeeld = tmp.filePath(QStringLiteral("usr/share/tresvana")) + u'/';
    QDir().mkpath(bin);
    EXPECT_EQ(SjabloonMap(bin), QString());
    EXPECT_EQ(HulpMap(bin), QString());
    QDir().mkpath(gedeeld + QStringLiteral("Data"));
    QDir().mkpath(gedeeld + QStringLiteral("help"));
    EXPECT_EQ(SjabloonMap(bin), QString());
    maakBestand(gedeeld + QStringLiteral("Data/tresvanadb.mdb"));
    maakBestand(gedeeld + QStringLiteral("help/index.html"));
    EXPECT_EQ(SjabloonMap(bin), gedeeld + QStringLiteral("Data/"));
    EXPECT_EQ(HulpMap(tmp.filePath(QStringLiteral("usr/bin"))), gedeeld + QStringLiteral("help/"));
    maakBestand(bin + QStringLiteral("Data/TresvanaDB.mdb"));
    EXPECT_EQ(SjabloonMap(bin), bin + QStringLiteral("Data/"));
    EXPECT_EQ(HulpMap(bin), gedeeld + QStringLiteral("help/"));
}

TEST(FirstStart, TheDataFolderIsLaidOutFromTheTemplateWithoutOverwritingAndDatabaseLast)
{
    QTemporaryDir tmp;
    const QString sjabloon = tmp.filePath(QStringLiteral("sjabloon")) + u'/';
    const QString doel = tmp.filePath(QStringLiteral("gebruiker/Kelva/Tresvana/Data")) + u'/';
    const auto schrijf = [](const QString& pad, const QByteArray& inhoud) {
        QDir().mkpath(QFileInfo(pad).absolutePath());
        schrijfBestand(pad, inhoud);
    };
    schrijf(sjabloon + QStringLiteral("TresvanaDB.mdb"), "database");
    schrijf(sjabloon + QStringLiteral("Kelva RekeningSchema gemeente.txt"), "schema");
    schrijf(sjabloon + QStringLiteral("PKN/PKN jaarrekening gemeente.xlsx"), "werkmap");
    // Logins and locks belong to a user and a running program, never to a template.
    schrijf(sjabloon + QStringLiteral("access.dat"), "jan:geheim");
    schrijf(sjabloon + QStringLiteral("TresvanaDB.lck"), "");

    // A start cut off half-way left a file and no database: the next start completes the
    // folder and keeps what is there.
    schrijf(doel + QStringLiteral("Kelva RekeningSchema gemeente.txt"), "eigen");
    EXPECT_EQ(LegGegevensmapAan(sjabloon, doel), std::nullopt);
    EXPECT_EQ(leesBestand(doel + QStringLiteral("TresvanaDB.mdb")), QByteArray("database"));
    EXPECT_EQ(leesBestand(doel + QStringLiteral("Kelva RekeningSchema gemeente.txt")), QByteArray("eigen"));
    EXPECT_EQ(leesBestand(doel + QStringLiteral("PKN/PKN jaarrekening gemeente.xlsx")), QByteArray("werkmap"));
    EXPECT_FALSE(QFileInfo::exists(doel + QStringLiteral("access.dat")));
    EXPECT_FALSE(QFileInfo::exists(doel + QStringLiteral("TresvanaDB.lck")));
    EXPECT_FALSE(QFileInfo::exists(doel + QStringLiteral("TresvanaDB.mdb.nieuw")));
    // The user's books are the user's: laid out again, nothing of them changes.
    schrijf(doel + QStringLiteral("TresvanaDB.mdb"), "geboekt");
    EXPECT_EQ(LegGegevensmapAan(sjabloon, doel), std::nullopt);
    EXPECT_EQ(leesBestand(doel + QStringLiteral("TresvanaDB.mdb")), QByteArray("geboekt"));

    // A template without the database lays out no database; a folder that cannot be made says so.
    const QString zonder = tmp.filePath(QStringLiteral("zonder")) + u'/';
    schrijf(zonder + QStringLiteral("Kelva RekeningSchema gemeente.txt"), "schema");
    const QString elders = tmp.filePath(QStringLiteral("elders/Data")) + u'/';
    EXPECT_EQ(LegGegevensmapAan(zonder, elders), QStringLiteral("De voorbeeldmap %1 bevat geen TresvanaDB.mdb.").arg(zonder));
    EXPECT_FALSE(QFileInfo::exists(elders + QStringLiteral("TresvanaDB.mdb")));
    schrijf(tmp.filePath(QStringLiteral("bestand")), "geen map");
    EXPECT_EQ(LegGegevensmapAan(sjabloon, tmp.filePath(QStringLiteral("bestand/Data"))),
              QStringLiteral("De map kon niet worden gemaakt."));
}

// A file the lay-out cannot put in place is refused with a Dutch reason, not Qt's English one;
// and two starts laying out one data folder at the same moment (two processes) both succeed,
// with every file whole and nothing of their own left beside them.
TEST(FirstStart, ARefusalHasADutchReasonAndTwoLayOutsAtOnceBothSucceed)
{
    QTemporaryDir tmp;
    const QString sjabloon = tmp.filePath(QStringLiteral("sjabloon")) + u'/';
    QDir().mkpath(sjabloon + QStringLiteral("PKN"));
    // Files large enough for the two copies to overlap.
    const QByteArray groot(8 * 1024 * 1024, 'x');
    schrijfBestand(sjabloon + QStringLiteral("TresvanaDB.mdb"), groot + "database");
    schrijfBestand(sjabloon + QStringLiteral("Kelva RekeningSchema gemeente.txt"), groot + "schema");
    schrijfBestand(sjabloon + QStringLiteral("PKN/PKN jaarrekening gemeente.xlsx"), groot + "werkmap");

    // A folder where the database must come.
    const QString doel = tmp.filePath(QStringLiteral("map-in-de-weg")) + u'/';
    QDir().mkpath(doel + QStringLiteral("TresvanaDB.mdb"));
    EXPECT_EQ(LegGegevensmapAan(sjabloon, doel),
              doel + QStringLiteral("TresvanaDB.mdb: Er staat een map waar een bestand moet komen."));

    const auto inhoud = mapInhoud(sjabloon);
    for (int keer = 0; keer < 8; ++keer) {
        SCOPED_TRACE(keer);
        const QString samen = tmp.filePath(QStringLiteral("samen%1/Data").arg(keer)) + u'/';
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0)
            ::_exit(LegGegevensmapAan(sjabloon, samen) ? 1 : 0);
        const std::optional<QString> hier = LegGegevensmapAan(sjabloon, samen);
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        EXPECT_EQ(hier, std::nullopt);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second lay-out failed";
        EXPECT_EQ(mapInhoud(samen), inhoud);
        EXPECT_EQ(mapInhoud(samen + QStringLiteral("PKN")), mapInhoud(sjabloon + QStringLiteral("PKN")));
    }
}

// A lay-out never puts its copy over a file that stands in the folder, also not over one that
// came there while it copied (a second start's, whose program may already be writing in that
// database); and what a start killed during its copy left beside the files (a temporary copy of
// a process that is gone) the next lay-out removes.
TEST(FirstStart, ALayOutNeverReplacesAFileThatCameMeanwhileAndRemovesWhatAKilledOneLeft)
{
    QTemporaryDir tmp;
    const QString sjabloon = tmp.filePath(QStringLiteral("sjabloon")) + u'/';
    const QString doel = tmp.filePath(QStringLiteral("Data")) + u'/';
    ASSERT_TRUE(QDir().mkpath(sjabloon) && QDir().mkpath(doel));
    // A database large enough that its copy takes a while.
    schrijfBestand(sjabloon + QStringLiteral("TresvanaDB.mdb"), QByteArray(64 * 1024 * 1024, 'x') + "database");
    const QString achtergelaten = doel + QStringLiteral(".TresvanaDB.mdb.~999999999.Ab12Cd");
    schrijfBestand(achtergelaten, "half");

    // As soon as the lay-out has made its temporary copy, another start puts its own database
    // in place.
    const int let = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(let, 0);
    ASSERT_GE(::inotify_add_watch(let, QFile::encodeName(doel).constData(), IN_CREATE), 0);
    const QByteArray eigenKopie = ".TresvanaDB.mdb.~" + QByteArray::number(::getpid()) + '.';
    bool geplaatst = false;
    std::thread ander([&] {
        alignas(inotify_event) char buf[4096];
        pollfd p{let, POLLIN, 0};
        while (!geplaatst && ::poll(&p, 1, 20000) > 0) {
            const ssize_t n = ::read(let, buf, sizeof buf);
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
                if (e->len > 0 && QByteArray(e->name).startsWith(eigenKopie)) {
                    const int fd = ::open(QFile::encodeName(doel + QStringLiteral("TresvanaDB.mdb")).constData(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                    geplaatst = fd >= 0 && ::write(fd, "geboekt", 7) == 7;
                    ::close(fd);
                }
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    });
    const std::optional<QString> fout = LegGegevensmapAan(sjabloon, doel);
    ander.join();
    ::close(let);
    ASSERT_TRUE(geplaatst) << "the other start did not get its database in place during the copy";
    EXPECT_EQ(fout, std::nullopt);
    EXPECT_EQ(leesBestand(doel + QStringLiteral("TresvanaDB.mdb")), QByteArray("geboekt"));
    EXPECT_EQ(QDir(doel).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TresvanaDB.mdb")});
}

TEST(RootPath, PathsAreTheSameWithOrWithoutTheSeparator)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    // A backslash separates folders as everywhere in the program; the root itself is kept as found.
    for (const QString& root : {QStringLiteral("/srv/boeken"), QStringLiteral("/srv/boeken/"), QStringLiteral("\\srv\\boeken\\")}) {
        ZetPaden(t.session, root);
        EXPECT_EQ(t.session.RootPad, root);
        EXPECT_EQ(t.session.DataPad, QStringLiteral("/srv/boeken/Data/"));
        EXPECT_EQ(t.session.ToegangBestand, QStringLiteral("/srv/boeken/Data/access.dat"));
        EXPECT_EQ(t.session.HoofdDatabasePad, QStringLiteral("/srv/boeken/Data/tresvanadb.mdb"));
        EXPECT_EQ(t.session.HelpBestand, QString());
    }
    // The help file is the contents page of the help folder, when it has one.
    const QString hulp = t.root() + QStringLiteral("help");
    ZetPaden(t.session, t.root(), hulp);
    EXPECT_EQ(t.session.HelpBestand, QString());
    maakBestand(hulp + QStringLiteral("/index.html"));
    ZetPaden(t.session, t.root(), hulp);
    EXPECT_EQ(t.session.HelpBestand, hulp + QStringLiteral("/index.html"));
    EXPECT_TRUE(BestaatBestand(t.session.HoofdDatabasePad)); // the file is "TresvanaDB.mdb"
}

TEST(InstanceLock, OneAtATimeAndReleasedWhenTheHolderDies)
{
    QTemporaryDir tmp;
    const QString pad = tmp.filePath(QStringLiteral("Tresvana.lock"));
    {
        auto eerste = InstantieSlot::neem(pad);
        ASSERT_TRUE(eerste);
        EXPECT_FALSE(InstantieSlot::neem(pad));
    }
    auto weer = InstantieSlot::neem(pad);
    ASSERT_TRUE(weer);
    weer.reset();

    // A running program holds it until it is killed, without any chance to clean up.
    OpstartOmgeving omg;
    QProcess programma;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TRESVANA_SETTINGS_DIR"), QFileInfo(omg.adm.registry.fileName(HKEY_CURRENT_USER)).absolutePath());
    env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    programma.setProcessEnvironment(env);
    programma.start(QStringLiteral(TV_BIN_DIR "/tresvana"), {});
    ASSERT_TRUE(programma.waitForStarted(5000));
    const QString slotPad = StandaardInstantieSlotPad(omg.adm.registry);
    bool bezet = false;
    for (int i = 0; i < 500 && !bezet; ++i) {
        bezet = !InstantieSlot::neem(slotPad);
        if (!bezet)
            QThread::msleep(10);
    }
    EXPECT_TRUE(bezet);
    EXPECT_EQ(programma.state(), QProcess::Running);
    programma.kill();
    programma.waitForFinished(5000);
    EXPECT_TRUE(InstantieSlot::neem(slotPad));
}

TEST(RegistryDefaults, LabelDefaultsOnlyWhenTheSheetHasNone)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    Registry& r = t.registry;
    const auto etiket = [&r](const char* naam) { return r.GetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QLatin1String(naam)); };

    InitRegistryDefaults(t.session, QStringLiteral("/opt/tresvana/"));
    EXPECT_EQ(r.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("InstallDir")), QStringLiteral("/opt/tresvana/"));
    const char* namen[] = {"LinkerSpatie", "BladkopSpatie", "EtiketHoogte", "EtiketBreedte", "Breedte", "Hoogte",
                           "AantalHorizontaal", "AantalVerticaal"};
    const char* waarden[] = {"1", "1.6", "3.9", "6.6", "6.3", "3.8", "3", "7"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(etiket(namen[i]), QLatin1String(waarden[i])) << namen[i];

    // A sheet that exists is left alone, whatever its other values.
    struct Geval { const char* aantal; bool opnieuw; };
    for (const Geval g : {Geval{"3", false}, Geval{" 2.5cm", false}, Geval{"2.5.1", false}, Geval{"0", true}, Geval{"abc", true}, Geval{"", true}}) {
        r.SetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QStringLiteral("AantalHorizontaal"), QLatin1String(g.aantal));
        r.SetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QStringLiteral("Hoogte"), QStringLiteral("9.9"));
        InitRegistryDefaults(t.session, QStringLiteral("/opt/tresvana/"));
        EXPECT_EQ(etiket("Hoogte"), g.opnieuw ? QStringLiteral("3.8") : QStringLiteral("9.9")) << g.aantal;
    }
}

TEST(LocaleSettings, FromTheDutchLocaleAndDefaultsForEveryUser)
{
    // A user who never ran the wizard: no key of the program under the user yet.
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    Registry& r = t.registry;
    t.session.RootPad = QStringLiteral("/srv/boeken");
    t.klok.zet(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    ASSERT_FALSE(r.KeyExists(HKEY_CURRENT_USER, RegistrySleutel));

    VerzamelLokaleInstellingen(t.session, 17);
    const Session& s = t.session;
    EXPECT_EQ(s.MonDecimaalTeken, QStringLiteral(","));
    EXPECT_EQ(s.MonDuizendTeken, QStringLiteral("."));
    EXPECT_EQ(s.DecimaalTeken, QStringLiteral(","));
    EXPECT_EQ(s.DuizendTeken, QStringLiteral("."));
    EXPECT_EQ(s.DatumScheidingsteken, QStringLiteral("-"));
    EXPECT_EQ(s.KorteDatumNotatie, QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(s.TweeCijferJaarMax, QStringLiteral("2049"));
    EXPECT_EQ(s.RegelHoogte, 250);
    EXPECT_EQ(s.ScrollbalkBreedte, 17 * 15);
    EXPECT_EQ(s.DataPad, QStringLiteral("/srv/boeken/Data/"));
    EXPECT_TRUE(s.VVBAutoBedragPeriode && s.VVBBankGiroUpdate && s.VVBBetaalwijzeUpdate);
    for (const char* naam : {"VVBAutoBedragPeriode", "VVBBankGiroUpdate", "VVBBetaalwijzeUpdate", "DagControle"})
        EXPECT_EQ(r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QLatin1String(naam)), QStringLiteral("1")) << naam;

    // Values the user has set stay as they are; only "1" switches an option on.
    r.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("VVBBankGiroUpdate"), QStringLiteral("0"));
    r.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("VVBBetaalwijzeUpdate"), QStringLiteral("ja"));
    r.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle"), QStringLiteral("0"));
    r.CreateRegistryKey(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\International\\Calendars\\TwoDigitYearMax"));
    r.SetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\International\\Calendars\\TwoDigitYearMax"),
                       QStringLiteral("1"), QStringLiteral(" 2037 "));
    VerzamelLokaleInstellingen(t.session, 17);
    EXPECT_TRUE(s.VVBAutoBedragPeriode);
    EXPECT_FALSE(s.VVBBankGiroUpdate);
    EXPECT_FALSE(s.VVBBetaalwijzeUpdate);
    EXPECT_EQ(r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("VVBBankGiroUpdate")), QStringLiteral("0"));
    EXPECT_EQ(r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle")), QStringLiteral("0"));
    EXPECT_EQ(s.TweeCijferJaarMax, QStringLiteral("2037"));
}

// The program lays its report font over the font whose measures the layouts, the report
// canvas and the golden pages count on, so that what it prints is what the tests measured.
TEST(ReportFont, TheStartUpGivesTheFontTheReportsAreMeasuredIn)
{
    ZetStandaardLettertype();
    for (const double punten : {8.0, 8.25, 10.0}) {
        const tv::printing::FontSpec f{tv::common::PrintLettertype, punten};
        EXPECT_EQ(QFontInfo(tv::printing::qtFont(f)).family(), u"Liberation Sans") << punten;
        EXPECT_TRUE(tv::printing::textWidthAddsUp(f)) << punten;
    }
    EXPECT_EQ(QFontInfo(QFont(tv::common::PrintLettertype, 8)).family(), u"Liberation Sans");
}

TEST(Acceptgiro, CalibrationValuesAndTheirShiftInTwips)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    t.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    t.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroLinks1"), QStringLiteral("1,5"));
    t.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroTop2"), QStringLiteral("-2"));
    LaadAcceptgiroKalibratie(t.session);
    EXPECT_EQ(t.session.venster.AcceptgiroLinks, (std::array<QString, 3>{QString(), QStringLiteral("1,5"), QString()}));
    EXPECT_EQ(t.session.venster.AcceptgiroTop, (std::array<QString, 3>{QString(), QString(), QStringLiteral("-2")}));

    struct Geval { const char* tekst; long uit; };
    for (const Geval g : {Geval{"1,5", 1085}, Geval{"-2", 1000 - 113}, Geval{"0,00", 1000}, Geval{"10", 1567}, Geval{"abc", 1000}})
        EXPECT_EQ(CalibratieNaarTwips(1000, QLatin1String(g.tekst), QLocale().decimalPoint(), QLocale().groupSeparator()),
                  g.uit)
            << g.tekst;
}

} // namespace

namespace {

TEST(Locale, ABareSystemLocaleFallsBackToDutchWhileARealOneIsFollowed)
{
    struct Geval { const char* naam; bool nederlands; };
    for (const Geval g : {Geval{"", true}, {"C", true}, {"C.UTF-8", true}, {"C.utf8", true}, {"POSIX", true},
                          {" C ", true}, {"nl_NL.UTF-8", false}, {"de_DE.UTF-8", false}, {"en_US", false},
                          {"nl_BE.UTF-8@euro", false}}) {
        const auto l = VervangendeLocale(QLatin1String(g.naam));
        EXPECT_EQ(l.has_value(), g.nederlands) << g.naam;
        if (!l)
            continue;
        EXPECT_EQ(l->name(), QStringLiteral("nl_NL")) << g.naam;
        EXPECT_EQ(l->toString(1160.50, 'f', 2), QStringLiteral("1.160,50"));
        EXPECT_EQ(l->toString(QDate(2012, 1, 15), QLocale::ShortFormat), QStringLiteral("15-01-2012"));
    }
}

TEST(Locale, TheSystemNameComesFromLcAllThenLcNumericThenLang)
{
    const char* namen[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::optional<QByteArray> oud[3];
    for (int i = 0; i < 3; ++i)
        if (qEnvironmentVariableIsSet(namen[i]))
            oud[i] = qgetenv(namen[i]);
    qputenv("LC_ALL", "");
    qputenv("LC_NUMERIC", "");
    qputenv("LANG", "de_DE.UTF-8");
    EXPECT_EQ(SysteemLocaleNaam(), QStringLiteral("de_DE.UTF-8"));
    qputenv("LC_NUMERIC", "C");
    EXPECT_EQ(SysteemLocaleNaam(), QStringLiteral("C"));
    qputenv("LC_ALL", "nl_NL.UTF-8");
    EXPECT_EQ(SysteemLocaleNaam(), QStringLiteral("nl_NL.UTF-8"));
    for (int i = 0; i < 3; ++i)
        oud[i] ? qputenv(namen[i], *oud[i]) : qunsetenv(namen[i]);
}

TEST(Locale, QtsOwnDutchTextsAreInstalled)
{
    auto vertaling = LaadQtVertaling();
    ASSERT_TRUE(vertaling) << "qtbase_nl is missing from Qt's translations folder";
    EXPECT_EQ(vertaling->translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
    EXPECT_FALSE(vertaling->translate("QFileDialog", "File &name:").isEmpty());
}

} // namespace
