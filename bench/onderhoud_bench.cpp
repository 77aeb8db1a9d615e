// The maintenance of a year of 10^6 mutations (10^4 accounts, 10^4 relations with an IBAN and an
// open invoice): the restore of the program's own backup and the compaction, each beside raw
// libzip and SQLite doing the same work in the same run (the unpack into a folder beside the
// year, the integrity check, the swap; the copy, the statistics, the check, the rename). The
// counter "stilte_ms" is the longest time the window's thread went without an event turn
// (goal: at most 500 ms); "verhouding" what the book deflates to in the backup. It prints the
// figures; it asserts nothing.
#include "BenchAdministratie.h"
#include "support/Stiltemeter.h"

#include "common/Bestand.h"
#include "settings/Onderhoud.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

using namespace tv;
using namespace tv::bench;

namespace {

// The year 2012 of administration 01 in a root folder of its own, filled by the benchmarks'
// builder, and the program's own backup of it.
struct Jaar : JaarSessie {
    QString archief;

    QString jaar() const { return jaarMap(QStringLiteral("2012")); }
    QString database() const { return jaar() + common::DatabaseBestandsnaam; }

    Jaar() : JaarSessie(QStringLiteral("2012"))
    {
        s.PositiesGrbnr = 5;
        {
            Administratie a(s);
            a.instellingen({.boekjaar = QStringLiteral("2012")});
            VulSchema(a);
            for (int i = 0; i < 10'000; ++i) {
                a.relatie(Nummer(i), QStringLiteral("Relatie %1").arg(i),
                          {.bankNr = QStringLiteral("NL%1ABNA%2").arg(10 + i % 90).arg(i, 10, 10, QChar(u'0'))});
                a.openstaandePost(Nummer(i), {.faktuurnr = QStringLiteral("F%1").arg(i), .datum = QStringLiteral("20120105"),
                                              .bedrag = Currency::fromUnits(100)});
            }
            for (int i = 0; i < Mutaties; ++i)
                a.mutatie(MutatieRekening(i), i % 2 ? QStringLiteral("C") : QStringLiteral("D"), Currency::fromUnits(1 + i % 50),
                          {.periode = 1 + i % 12, .dagboek = 1 + i % 4, .boekstukNr = Nummer(i / 2, 6),
                           .datum = QStringLiteral("201201%1").arg(1 + i % 28, 2, 10, QChar(u'0')),
                           .omschrijving = QStringLiteral("Mutatie %1").arg(i)});
            a.klaar();
        }
        archief = root() + QStringLiteral("tvData - admnr 01-2012 (2012-12-31).ZIP");
        if (!settings::MaakBackup(s, archief))
            std::abort();
    }
    double boekMB() const { return double(QFileInfo(database()).size()) / (1 << 20); }
    double archiefMB() const { return double(QFileInfo(archief).size()) / (1 << 20); }
};

Jaar& Boek() { return Eenmalig<Jaar>(); }

void Check(sqlite3* d)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d, "PRAGMA integrity_check", -1, &st, nullptr);
    if (sqlite3_step(st) != SQLITE_ROW || std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") != 0)
        std::abort();
    sqlite3_finalize(st);
}

void Terugplaatsen(benchmark::State& state)
{
    Jaar& j = Boek();
    double stilte = 0;
    for (auto _ : state) {
        test::Stiltemeter meter;
        if (!settings::UnzipDatagegevens(j.s, j.archief)) {
            state.SkipWithError("restore refused");
            break;
        }
        stilte = std::max(stilte, meter.langsteMs());
    }
    state.counters["stilte_ms"] = stilte;
    state.counters["boek_MB"] = j.boekMB();
    state.counters["archief_MB"] = j.archiefMB();
    state.counters["verhouding"] = j.boekMB() / j.archiefMB();
}

// The restore's work by raw libzip and SQLite: every entry unpacked into a folder beside the
// year and fsynced, the database opened and checked, the year set aside, the unpacked folder
// in its place, the old year removed.
void RawTerugplaatsen(benchmark::State& state)
{
    Jaar& j = Boek();
    j.s.CloseAdministratieDatabase();
    const QString naast = j.root() + QStringLiteral(".raw-012012/");
    const QString jaar = QDir::cleanPath(j.jaar());
    std::vector<char> buf(1 << 16);
    for (auto _ : state) {
        QDir().mkpath(naast + QStringLiteral("nieuw"));
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(j.archief).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
            zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
            const QByteArray doel = QFile::encodeName(naast + QStringLiteral("nieuw/") +
                                                      QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
            const int fd = ::open(doel.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            for (zip_int64_t n; (n = zip_fread(f, buf.data(), buf.size())) > 0;)
                if (::write(fd, buf.data(), size_t(n)) != n)
                    std::abort();
            ::fsync(fd);
            ::close(fd);
            if (zip_fclose(f) != 0)
                std::abort();
        }
        zip_discard(za);
        sqlite3* d = nullptr;
        sqlite3_open_v2(QFile::encodeName(naast + QStringLiteral("nieuw/") + common::DatabaseBestandsnaam).constData(), &d,
                        SQLITE_OPEN_READWRITE, nullptr);
        Check(d);
        sqlite3_close(d);
        if (::rename(QFile::encodeName(jaar).constData(), QFile::encodeName(naast + QStringLiteral("oud")).constData()) != 0 ||
            ::rename(QFile::encodeName(naast + QStringLiteral("nieuw")).constData(), QFile::encodeName(jaar).constData()) != 0)
            std::abort();
        QDir(naast).removeRecursively();
    }
    if (!j.s.OpenAdministratieDatabase())
        std::abort();
}

void Comprimeren(benchmark::State& state)
{
    Jaar& j = Boek();
    double stilte = 0;
    for (auto _ : state) {
        test::Stiltemeter meter;
        if (!settings::CompactDatabaseX(j.s, {QStringLiteral("TRESVANADB.MDB")})) {
            state.SkipWithError("compaction failed");
            break;
        }
        stilte = std::max(stilte, meter.langsteMs());
    }
    state.counters["stilte_ms"] = stilte;
    state.counters["boek_MB"] = j.boekMB();
}

// The compaction's work by raw SQLite: the copy, its statistics and its check, fsynced and
// renamed over the database.
void RawComprimeren(benchmark::State& state)
{
    Jaar& j = Boek();
    j.s.CloseAdministratieDatabase();
    const QByteArray db = QFile::encodeName(j.database());
    const QByteArray kopie = QFile::encodeName(j.jaar() + QStringLiteral("TRESVANADBCopy.mdb"));
    for (auto _ : state) {
        sqlite3* d = nullptr;
        sqlite3_open_v2(db.constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d, "VACUUM INTO ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kopie.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::abort();
        sqlite3_finalize(st);
        sqlite3_close(d);
        sqlite3_open_v2(kopie.constData(), &d, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(d, "PRAGMA analysis_limit = 400; ANALYZE", nullptr, nullptr, nullptr);
        Check(d);
        sqlite3_close(d);
        const int fd = ::open(kopie.constData(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
        if (::rename(kopie.constData(), db.constData()) != 0)
            std::abort();
    }
    if (!j.s.OpenAdministratieDatabase())
        std::abort();
}

} // namespace

TV_BENCHMARK(RawTerugplaatsen)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(Terugplaatsen)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(RawComprimeren)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(Comprimeren)->Unit(benchmark::kMillisecond)->Iterations(1);
