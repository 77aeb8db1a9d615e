// The Jet reader on the three small public Jet files beside the project (../shared/fixtures/jet):
// every table, column kind and row as the Windows tools show them, the database password, the
// refusals of files it cannot read, damaged copies made here, and many readings while other
// threads of the program are busy.
#include "platform/db/Database.h"
#include "platform/jet/JetBestand.h"
#include "support/Buitenbestanden.h"
#include "support/LeesBestand.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tv::db;
using tv::Currency;

namespace {

struct K {
    const char* naam;
    JetSoort soort;
    int lengte;
};

void verwachtKolommen(const JetTabel& t, const std::vector<K>& k)
{
    ASSERT_EQ(t.kolommen.size(), k.size()) << t.naam.toStdString();
    for (std::size_t i = 0; i < k.size(); ++i) {
        EXPECT_EQ(t.kolommen[i].naam, QLatin1String(k[i].naam));
        EXPECT_EQ(t.kolommen[i].soort, k[i].soort) << k[i].naam << " " << JetSoortNaam(t.kolommen[i].soort).toStdString();
        if (k[i].lengte) {
            EXPECT_EQ(t.kolommen[i].lengte, k[i].lengte) << k[i].naam;
        }
    }
}

const std::vector<K> Tabel1Kolommen{{"A", JetSoort::Tekst, 50},   {"B", JetSoort::Tekst, 100},  {"C", JetSoort::Byte, 0},
                                    {"D", JetSoort::Integer, 0},  {"E", JetSoort::Long, 0},     {"F", JetSoort::Double, 0},
                                    {"G", JetSoort::Datum, 0},    {"H", JetSoort::Valuta, 0},   {"I", JetSoort::Boolean, 0}};

std::vector<Value> rijLang()
{
    return {Value("abcdefg"), Value("hijklmnop"), Value(2), Value(222), Value(333333333), Value(444.555),
            Value("1974-09-21 00:00:00"), Value(Currency::fromRaw(35000)), Value(true)};
}
std::vector<Value> rijKort()
{
    return {Value("a"), Value("b"), Value(0), Value(0), Value(0), Value(0.0), Value("1981-12-12 00:00:00"),
            Value(Currency()), Value(false)};
}

QByteArray sha(const QString& pad) { return QCryptographicHash::hash(tv::test::leesBestand(pad), QCryptographicHash::Sha256); }

// The refusal of a reading, or "gelezen".
QString uitkomst(const std::function<void()>& lees)
{
    try {
        lees();
        return QStringLiteral("gelezen");
    } catch (const JetFout& f) {
        return f.tekst();
    }
}

// A reading that a test expects to return at once; a reading that waits (as an open of a
// named pipe without a writer does) fails the test, and the pipe is then given a writer so that
// the program can end.
template <typename F>
void binnenKorteTijd(F lees, const QString& pijp, const char* wat)
{
    auto klaar = std::async(std::launch::async, lees);
    if (klaar.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << wat << " is still waiting";
        const int fd = ::open(QFile::encodeName(pijp).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    klaar.get();
}

} // namespace

TEST(JetReader, ReadsThePublicFilesWhole)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    struct Geval {
        const char* bestand;
        int versie;
        std::vector<std::vector<Value>> tabel1; // in the file's order
    };
    for (const Geval& g : {Geval{"jet3-test.mdb", 3, {rijKort(), rijLang()}}, Geval{"jet4-test.mdb", 4, {rijLang(), rijKort()}}}) {
        SCOPED_TRACE(g.bestand);
        const QString pad = QDir(jet).filePath(QLatin1String(g.bestand));
        const QByteArray voor = sha(pad);
        auto j = JetBestand::open(pad);
        EXPECT_EQ(j->jetVersie(), g.versie);
        EXPECT_EQ(j->naam(), QLatin1String(g.bestand));
        EXPECT_EQ(j->tabellen(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));

        const JetTabel& t1 = j->tabel(QStringLiteral("table1")); // names compare without case
        EXPECT_EQ(t1.naam, u"Table1");
        verwachtKolommen(t1, Tabel1Kolommen);
        EXPECT_EQ(t1.rijen, g.tabel1);
        EXPECT_EQ(t1.kolom(QStringLiteral("h")), 7);
        EXPECT_EQ(t1.kolom(QStringLiteral("Z")), -1);

        std::vector<K> k2;
        std::vector<std::string> namen;
        for (int i = 1; i <= 89; ++i)
            namen.push_back("column" + std::to_string(i));
        for (const auto& n : namen)
            k2.push_back({n.c_str(), JetSoort::Tekst, 50});
        const JetTabel t2 = j->tabel(QStringLiteral("Table2"));
        verwachtKolommen(t2, k2);
        EXPECT_TRUE(t2.rijen.empty());

        const JetTabel t3 = j->tabel(QStringLiteral("Table3"));
        verwachtKolommen(t3, {{"a", JetSoort::Long, 0}, {"b", JetSoort::Tekst, 50}});
        EXPECT_TRUE(t3.rijen.empty());

        const JetTabel t4 = j->tabel(QStringLiteral("Table4"));
        verwachtKolommen(t4, {{"name", JetSoort::Tekst, 50}, {"data", JetSoort::Overig, 0}});
        EXPECT_TRUE(t4.rijen.empty());

        EXPECT_TRUE(j->heeftTabel(QStringLiteral("TABLE3")));
        EXPECT_FALSE(j->heeftTabel(QStringLiteral("MSysObjects"))); // system tables are left out
        EXPECT_THROW(j->tabel(QStringLiteral("Leden")), JetFout);
        j.reset();
        EXPECT_EQ(sha(pad), voor); // reading never writes
    }
}

// A database password: read from the header; the file is read with it only.
TEST(JetReader, AFileWithADatabasePasswordIsReadWithThatPasswordOnly)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    const QString pad = QDir(jet).filePath(QStringLiteral("jet4-with-password.mdb"));
    struct Geval {
        const char* bestand;
        QString wachtwoord;
    };
    for (const Geval& g : {Geval{"jet3-test.mdb", QString()}, Geval{"jet4-test.mdb", QString()},
                           Geval{"jet4-with-password.mdb", QStringLiteral("password")}})
        EXPECT_EQ(JetWachtwoord(tv::test::leesBestand(QDir(jet).filePath(QLatin1String(g.bestand))).left(4096)), g.wachtwoord)
            << g.bestand;

    const QString geweigerd = JetBestand::WachtwoordTekst(QStringLiteral("jet4-with-password.mdb"));
    for (const QString& fout : {QString(), QStringLiteral("Password"), QStringLiteral("password ")}) {
        try {
            JetBestand::open(pad, fout);
            ADD_FAILURE() << "read with " << fout.toStdString();
        } catch (const JetFout& f) {
            EXPECT_EQ(f.soort(), JetFout::Soort::Wachtwoord);
            EXPECT_EQ(f.tekst(), geweigerd);
        }
    }
    auto j = JetBestand::open(pad, QStringLiteral("password"));
    EXPECT_EQ(j->jetVersie(), 4);
    EXPECT_EQ(j->tabellen(), QStringList{"Table1"});
    const JetTabel t = j->tabel(QStringLiteral("Table1"));
    verwachtKolommen(t, {{"ID", JetSoort::Long, 0}, {"Data", JetSoort::Tekst, 255}});
    EXPECT_EQ(t.rijen, (std::vector<std::vector<Value>>{{Value(1), Value("One")}, {Value(2), Value("Two")}, {Value(3), Value("Three")}}));
    // a file without a password is not read with one
    EXPECT_EQ(uitkomst([&] { JetBestand::open(QDir(jet).filePath(QStringLiteral("jet4-test.mdb")), QStringLiteral("password")); }),
              JetBestand::WachtwoordTekst(QStringLiteral("jet4-test.mdb")));
}

TEST(JetReader, RefusesWhatItCannotRead)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    const QString jet4 = QDir(jet).filePath(QStringLiteral("jet4-test.mdb"));
    const QByteArray goed = tv::test::leesBestand(jet4);
    ASSERT_FALSE(goed.isEmpty());
    QByteArray accdb = goed.left(8192 + 4096);
    accdb[0x14] = 2;
    QByteArray ace = goed.left(8192 + 4096);
    ace.replace(4, 15, "Standard ACE DB");
    struct Geval {
        const char* wat;
        QByteArray bytes;
        QString tekst;
    };
    const QString n = QStringLiteral("leden.mdb");
    for (const Geval& g : {Geval{"empty", QByteArray(), JetBestand::BeschadigdTekst(n)},
                           Geval{"an SQLite file", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'),
                                 JetBestand::BeschadigdTekst(n)},
                           Geval{"cut in the middle of a page", goed.left(goed.size() - 100), JetBestand::BeschadigdTekst(n)},
                           Geval{"the header only", goed.left(4096), JetBestand::BeschadigdTekst(n)},
                           Geval{"an .accdb", accdb, JetBestand::AccdbTekst(n)},
                           Geval{"an ACE header", ace, JetBestand::AccdbTekst(n)}}) {
        SCOPED_TRACE(g.wat);
        EXPECT_EQ(uitkomst([&] { JetBestand::uitBytes(g.bytes, n); }), g.tekst);
    }

    JetGrenzen klein;
    klein.maxBytes = 1024 * 1024;
    EXPECT_EQ(uitkomst([&] { JetBestand::open(jet4, {}, klein); }), JetBestand::TeGrootTekst(QStringLiteral("jet4-test.mdb"), klein.maxBytes));
    JetGrenzen weinigRijen;
    weinigRijen.maxRijen = 1;
    EXPECT_EQ(uitkomst([&] { JetBestand::open(jet4, {}, weinigRijen); }),
              JetBestand::TeVeelRijenTekst(QStringLiteral("jet4-test.mdb"), weinigRijen));
    // Too many rows is no file too large: the message names the rows, not the file's size.
    EXPECT_EQ(JetBestand::TeVeelRijenTekst(QStringLiteral("leden.mdb"), JetGrenzen{}),
              QStringLiteral("Het bestand leden.mdb heeft te veel rijen om te worden gelezen (meer dan 2.000.000 rijen of "
                             "40.000.000 velden in alle tabellen samen)."));

    QTemporaryDir tmp;
    EXPECT_EQ(uitkomst([&] { JetBestand::open(tmp.filePath(QStringLiteral("leden.mdb"))); }),
              JetBestand::OnleesbaarTekst(QStringLiteral("leden.mdb")));
}

// What is no regular file is refused at once, before anything is read: a named pipe (which an
// open for reading would wait on for ever), a link to a device that never ends, a link to the
// pipe, a folder. The header test of the member link refuses them alike.
TEST(JetReader, ANamedPipeADeviceAndAFolderAreRefusedAtOnce)
{
    QTemporaryDir tmp;
    const QString pijp = tmp.filePath(QStringLiteral("pijp.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pijp).constData(), 0600), 0);
    const QString nul = tmp.filePath(QStringLiteral("nul.mdb"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), nul));
    const QString naarPijp = tmp.filePath(QStringLiteral("naar-pijp.mdb"));
    ASSERT_TRUE(QFile::link(pijp, naarPijp));
    const QString map = tmp.filePath(QStringLiteral("map.mdb"));
    ASSERT_TRUE(QDir().mkpath(map));
    for (const QString& pad : {pijp, nul, naarPijp, map}) {
        SCOPED_TRACE(pad.toStdString());
        const QString naam = QFileInfo(pad).fileName();
        binnenKorteTijd(
            [&] {
                try {
                    JetBestand::open(pad);
                    ADD_FAILURE() << "read";
                } catch (const JetFout& f) {
                    EXPECT_EQ(f.soort(), JetFout::Soort::GeenBestand);
                    EXPECT_EQ(f.tekst(), JetBestand::GeenGewoonBestandTekst(naam));
                }
            },
            pijp, "the reading");
        binnenKorteTijd([&] { EXPECT_FALSE(IsJetBestand(pad)); }, pijp, "the header test");
    }
}

// Damaged copies, cut at every page and with bytes overwritten at random: each is read or
// refused with a message; however libmdb fares on it, the program goes on. (A short CPU time:
// a copy on which libmdb runs away costs no more than that.)
TEST(JetReader, DamagedCopiesAreReadOrRefusedWithAMessage)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    JetGrenzen kort;
    kort.cpuTijd = std::chrono::milliseconds(200);
    int gelezen = 0, geweigerd = 0;
    for (const char* bestand : {"jet3-test.mdb", "jet4-test.mdb"}) {
        const QByteArray goed = tv::test::leesBestand(QDir(jet).filePath(QLatin1String(bestand)));
        ASSERT_FALSE(goed.isEmpty()) << bestand;
        const int pagina = goed[0x14] == 0 ? 2048 : 4096;
        auto probeer = [&](const QByteArray& b) {
            try {
                auto j = JetBestand::uitBytes(b, QStringLiteral("x.mdb"), {}, kort);
                for (const QString& t : j->tabellen())
                    for (const auto& rij : j->tabel(t).rijen)
                        ASSERT_EQ(rij.size(), j->tabel(t).kolommen.size());
                ++gelezen;
            } catch (const JetFout& f) {
                EXPECT_FALSE(f.tekst().isEmpty());
                ++geweigerd;
            }
        };
        for (qsizetype lengte = pagina; lengte < goed.size() && lengte < 64 * pagina; lengte += pagina)
            probeer(goed.left(lengte));
        QRandomGenerator r(98);
        for (int i = 0; i < 60; ++i) {
            QByteArray b = goed.size() > 64 * pagina ? goed.left(64 * pagina) : goed;
            for (int k = 0; k < 16; ++k)
                b[0x20 + r.bounded(int(b.size()) - 0x20)] = char(r.bounded(256));
            probeer(b);
        }
    }
    EXPECT_GT(geweigerd, 0);
    EXPECT_GT(gelezen, 0);
}

// libmdb prints a dump of a page it finds odd on its standard output: here the one byte at
// 0x936d of the Jet 3 file makes it dump a table's properties. The answer has a channel of its
// own, so the copy is read as the file is, not refused as damaged for what libmdb printed.
TEST(JetReader, WhatLibmdbPrintsIsNoPartOfTheAnswer)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    const QByteArray goed = tv::test::leesBestand(QDir(jet).filePath(QStringLiteral("jet3-test.mdb")));
    ASSERT_GT(goed.size(), 0x936d);
    QByteArray b = goed;
    b[0x936d] = char(0x31);
    std::unique_ptr<JetBestand> j;
    try {
        j = JetBestand::uitBytes(b, QStringLiteral("leden.mdb"));
    } catch (const JetFout& f) {
        FAIL() << f.tekst().toStdString();
    }
    const auto heel = JetBestand::uitBytes(goed, QStringLiteral("leden.mdb"));
    EXPECT_EQ(j->tabellen(), heel->tabellen());
}

// The reader program is found beside the program that reads.
TEST(JetReader, TheReaderProgramStandsBesideTheProgram)
{
    const QString pad = JetLezerPad();
    ASSERT_FALSE(pad.isEmpty());
    EXPECT_EQ(QFileInfo(pad).absolutePath(), QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    EXPECT_EQ(QFileInfo(pad).fileName(), u"tv_jetlezer");
}

namespace {

// Reads each public file `keer` times while four threads of this program allocate, free and
// take locks as busy as they can; no reading may be refused.
void LeesOnderDrukteDoor(int keer)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    std::atomic<bool> stop{false};
    std::mutex slot;
    std::vector<std::thread> druk;
    for (int i = 0; i < 4; ++i)
        druk.emplace_back([&, i] {
            std::vector<void*> blokken(64, nullptr);
            unsigned n = unsigned(i);
            while (!stop.load(std::memory_order_relaxed)) {
                n = n * 1103515245u + 12345u;
                std::lock_guard<std::mutex> houd(slot);
                void*& b = blokken[n % blokken.size()];
                std::free(b);
                b = std::malloc(16 + n % 65536);
            }
            for (void* b : blokken)
                std::free(b);
        });
    struct Geval {
        const char* bestand;
        QString wachtwoord;
        int tabellen;
    };
    int geweigerd = 0;
    QString eerste;
    for (const Geval& g : {Geval{"jet3-test.mdb", {}, 4}, Geval{"jet4-test.mdb", {}, 4},
                           Geval{"jet4-with-password.mdb", QStringLiteral("password"), 1}}) {
        const QString pad = QDir(jet).filePath(QLatin1String(g.bestand));
        for (int i = 0; i < keer; ++i) {
            try {
                if (int(JetBestand::open(pad, g.wachtwoord)->tabellen().size()) != g.tabellen)
                    ++geweigerd;
            } catch (const JetFout& f) {
                if (eerste.isEmpty())
                    eerste = QString::fromLatin1(g.bestand) + QStringLiteral(": ") + f.tekst();
                ++geweigerd;
            }
        }
    }
    stop = true;
    for (std::thread& t : druk)
        t.join();
    EXPECT_EQ(geweigerd, 0) << eerste.toStdString();
}

} // namespace

TEST(JetReader, ReadingsWhileOtherThreadsAreBusyAreNeverRefused) { LeesOnderDrukteDoor(100); }

TEST(JetReaderSoak, TwoThousandReadingsOfEachFileWhileOtherThreadsAreBusy) { LeesOnderDrukteDoor(2000); }
