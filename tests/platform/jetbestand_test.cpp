// The Jet reader on the three small public Jet files: every table, column kind and row as
// the Windows tools show them; and the refusals of files it cannot read.
#include "platform/jet/JetBestand.h"
#include "support/LeesBestand.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::db;
using tv::Currency;

namespace {

QString fixture(const char* naam) { return QDir(QStringLiteral(TV_FIXTURES_DIR "/jet")).filePath(QLatin1String(naam)); }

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

} // namespace

TEST(JetBestand, LeestDeDrieBestandenVolledig)
{
    struct Geval {
        const char* bestand;
        int versie;
        std::vector<std::vector<Value>> tabel1; // in the file's order
    };
    for (const Geval& g : {Geval{"jet3-test.mdb", 3, {rijKort(), rijLang()}}, Geval{"jet4-test.mdb", 4, {rijLang(), rijKort()}}}) {
        SCOPED_TRACE(g.bestand);
        const QString pad = fixture(g.bestand);
        const QByteArray voor = sha(pad);
        auto j = JetBestand::open(pad);
        EXPECT_EQ(j->jetVersie(), g.versie);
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

TEST(JetBestand, LeestEenBestandMetDatabasewachtwoord)
{
    auto j = JetBestand::open(fixture("jet4-with-password.mdb"));
    EXPECT_EQ(j->jetVersie(), 4);
    EXPECT_EQ(j->tabellen(), QStringList{"Table1"});
    const JetTabel t = j->tabel(QStringLiteral("Table1"));
    verwachtKolommen(t, {{"ID", JetSoort::Long, 0}, {"Data", JetSoort::Tekst, 255}});
    EXPECT_EQ(t.rijen, (std::vector<std::vector<Value>>{{Value(1), Value("One")}, {Value(2), Value("Two")}, {Value(3), Value("Three")}}));
}

TEST(JetBestand, WeigertWatHetNietKanLezen)
{
    const QByteArray goed = tv::test::leesBestand(fixture("jet4-test.mdb"));
    ASSERT_FALSE(goed.isEmpty());
    QByteArray accdb = goed.left(8192);
    accdb[0x14] = 2;
    QByteArray ace = goed.left(8192);
    ace.replace(4, 15, "Standard ACE DB");
    struct Geval {
        const char* wat;
        QByteArray bytes;
        QString tekst;
    };
    const QString n = QStringLiteral("leden.mdb");
    for (const Geval& g : {Geval{"leeg", QByteArray(), JetBestand::BeschadigdTekst(n)},
                           Geval{"een SQLite-bestand", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'),
                                 JetBestand::BeschadigdTekst(n)},
                           Geval{"afgekapt midden in een pagina", goed.left(goed.size() - 100), JetBestand::BeschadigdTekst(n)},
                           Geval{"alleen de kop", goed.left(4096), JetBestand::BeschadigdTekst(n)},
                           Geval{"een .accdb", accdb, JetBestand::AccdbTekst(n)},
                           Geval{"een ACE-kop", ace, JetBestand::AccdbTekst(n)}}) {
        SCOPED_TRACE(g.wat);
        try {
            JetBestand::uitBytes(g.bytes, n);
            ADD_FAILURE() << "gelezen";
        } catch (const JetFout& f) {
            EXPECT_EQ(f.tekst(), g.tekst);
        }
    }

    JetGrenzen klein;
    klein.maxBytes = 1024 * 1024;
    try {
        JetBestand::open(fixture("jet4-test.mdb"), klein);
        ADD_FAILURE() << "te groot gelezen";
    } catch (const JetFout& f) {
        EXPECT_EQ(f.tekst(), JetBestand::TeGrootTekst(QStringLiteral("jet4-test.mdb"), klein.maxBytes));
    }
    JetGrenzen weinigRijen;
    weinigRijen.maxRijen = 1;
    EXPECT_THROW(JetBestand::open(fixture("jet4-test.mdb"), weinigRijen), JetFout);

    QTemporaryDir tmp;
    try {
        JetBestand::open(tmp.filePath(QStringLiteral("leden.mdb")));
        ADD_FAILURE() << "een ontbrekend bestand gelezen";
    } catch (const JetFout& f) {
        EXPECT_EQ(f.tekst(), JetBestand::OnleesbaarTekst(QStringLiteral("leden.mdb")));
    }
}

// Damaged copies, cut at every page and with bytes overwritten at random: each is read or
// refused with a message; however libmdb fares on it, the program goes on.
TEST(JetBestand, BeschadigdeKopieenGevenEenMeldingOfWordenGelezen)
{
    for (const char* bestand : {"jet3-test.mdb", "jet4-test.mdb"}) {
        const QByteArray goed = tv::test::leesBestand(fixture(bestand));
        const int pagina = goed[0x14] == 0 ? 2048 : 4096;
        auto probeer = [](const QByteArray& b) {
            try {
                auto j = JetBestand::uitBytes(b, QStringLiteral("x.mdb"));
                for (const QString& t : j->tabellen())
                    j->tabel(t);
            } catch (const JetFout&) {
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
}
