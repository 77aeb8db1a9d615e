// Invoice entry's lists and lookups, each beside raw SQLite doing the same work into a plain
// vector: the account list of the line's account box over 10^4 accounts in number and in
// description order (the list's entries, and the box filled with them as the screen fills
// it), and the relation box's name search over 10^5 relations (the count and the last
// relation found). The layer should take at most twice the raw work, and the box with its
// list widened to the widest entry at most twice the box filled without it, also for a chart
// whose descriptions follow one pattern (EenPatroon: ten thousand entries of one estimated
// width, of which one is measured). It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "entry/JournaliseringStaat.h"
#include "common/ComboVulling.h"
#include "entry/RegelVelden.h"
#include "invoicing/FaktuurRelatie.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>
#include <benchmark/benchmark.h>
#include <vector>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;

namespace {

const char* const Namen[] = {"Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "Bos"};

struct Boek {
    BenchSessie b;
    Database& db() { return b.s.database(); }
    Boek()
    {
        b.s.PositiesGrbnr = 5;
        b.s.PositiesRelnr = 6;
        Administratie a(b.s.database());
        for (int i = 0; i < Rekeningen; ++i) {
            const int nr = Geschud(i, Rekeningen);
            a.rekening(QString::number(10000 + nr), QLatin1String(Namen[nr % 8]) + QStringLiteral(" rekening ")
                                                        + QString::number(nr));
            if (i % 100 == 0)
                a.rekening(QString::number(10000 + nr).left(3) + QStringLiteral("**"), QStringLiteral("Subtotaal"));
        }
        for (int i = 0; i < Relaties; ++i) {
            const int nr = Geschud(i, Relaties);
            a.relatie(Nummer(nr, 6), QLatin1String(Namen[nr % 8]) + u' ' + QString::number(nr));
        }
        a.klaar();
    }
};

// A chart of 10^4 accounts whose descriptions follow one pattern ("10000 - Rekening"): every
// entry of the account box has the width of every other one, before kerning.
struct EenPatroon {
    BenchSessie b;
    EenPatroon()
    {
        b.s.PositiesGrbnr = 5;
        Administratie a(b.s.database());
        for (int i = 0; i < Rekeningen; ++i)
            a.rekening(Rekening(Geschud(i, Rekeningen)), QStringLiteral("Rekening"));
        a.klaar();
    }
};

void LayerRekeningLijst(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    const bool perNummer = state.range(0) != 0;
    std::size_t n = 0;
    for (auto _ : state)
        n = entry::RekeningLijst(b.b.s, perNummer).size();
    state.counters["rekeningen"] = double(n);
}

// The line's account box of the invoice screen, laid out on a form of its own.
struct RekeningBox {
    QWidget form;
    bool vullen = false;
    entry::RegelVelden rv;
    explicit RekeningBox(BenchSessie& b) : rv(b.s, &form, vullen) { rv.bouw([](QWidget*, int, int, int, int) {}, 0, nullptr); }
};

// The line's account box as the invoice screen fills it: the list read and the box given
// its entries, its list as wide as its widest entry.
template <class B>
void LayerRekeningBox(benchmark::State& state)
{
    B& b = Eenmalig<B>();
    const bool perNummer = state.range(0) != 0;
    RekeningBox box(b.b);
    entry::RegelVelden& rv = box.rv;
    for (auto _ : state)
        rv.VulRekeningLijst(perNummer);
    state.counters["rekeningen"] = double(rv.uc[0]->count());
}

// The same box filled with the same entries, without widening its list to the widest entry:
// what the width costs on top of filling the box is the difference.
template <class B>
void FillRekeningBoxZonderBreedte(benchmark::State& state)
{
    B& b = Eenmalig<B>();
    const bool perNummer = state.range(0) != 0;
    RekeningBox box(b.b);
    QComboBox* c = box.rv.uc[0];
    for (auto _ : state) {
        std::vector<entry::RekeningItem> lijst = entry::RekeningLijst(b.b.s, perNummer);
        std::vector<std::pair<QString, QVariant>> items;
        items.reserve(lijst.size());
        for (entry::RekeningItem& it : lijst)
            items.emplace_back(std::move(it.tekst), it.nummer);
        common::ZetComboItems(c, items);
    }
    state.counters["rekeningen"] = double(c->count());
}

// The best plain SQL for the account list: number and description in the asked order (the
// primary key, or a sort on the description), the entries' texts made as the list shows them.
void RawRekeningLijst(benchmark::State& state)
{
    Database& d = Eenmalig<Boek>().db();
    const bool perNummer = state.range(0) != 0;
    // The query of the chart's reader for a list: number and description of every account,
    // the subtotal lines left out afterwards.
    const char* sql = perNummer
                          ? "SELECT GrootboekReknr, Omschrijving FROM RekeningSchema ORDER BY GrootboekReknr"
                          : "SELECT GrootboekReknr, Omschrijving FROM RekeningSchema ORDER BY Omschrijving COLLATE NOCASE, "
                            "GrootboekReknr";
    std::size_t n = 0;
    for (auto _ : state) {
        std::vector<std::pair<QString, long long>> lijst;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d.handle(), sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString nr = tekst(st, 0);
            const QString oms = tekst(st, 1);
            if (nr.contains(u'*'))
                continue;
            lijst.emplace_back((perNummer ? nr + QStringLiteral(" - ") + oms : oms + QStringLiteral(" - ") + nr).trimmed(),
                               nr.toLongLong());
        }
        sqlite3_finalize(st);
        n = lijst.size();
    }
    state.counters["rekeningen"] = double(n);
}

void LayerRelatieNaam(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    std::int64_t n = 0;
    for (auto _ : state)
        n = invoicing::ZoekFaktuurRelatie(b.b.s, QStringLiteral("vries")).aantal;
    state.counters["gevonden"] = double(n);
}

// The best plain SQL for the name search: the relation number seek, then the count and the rows
// of one filter (no index serves a word inside the name) in the name index's order.
void RawRelatieNaam(benchmark::State& state)
{
    Database& d = Eenmalig<Boek>().db();
    const char* waar = " WHERE substr(bedrijfsnaam, 1, 5) = 'VRIES' COLLATE NOCASE OR "
                       "instr(lower(bedrijfsnaam), ' ' || lower('VRIES')) > 0";
    const QByteArray tel = QByteArray("SELECT COUNT(*) FROM RelatieGegevens") + waar;
    const QByteArray rijen = QByteArray("SELECT relnr FROM RelatieGegevens") + waar + " ORDER BY bedrijfsnaam, rowid";
    std::int64_t n = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // The typed text is first tried as a relation number, as the layer does.
        sqlite3_prepare_v2(d.handle(), "SELECT EXISTS(SELECT 1 FROM RelatieGegevens WHERE relnr = 'vries')", -1, &st,
                           nullptr);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(d.handle(), tel.constData(), -1, &st, nullptr);
        sqlite3_step(st);
        n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        QString laatste;
        sqlite3_prepare_v2(d.handle(), rijen.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            laatste = tekst(st, 0);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(laatste);
    }
    state.counters["gevonden"] = double(n);
}

} // namespace

TV_BENCHMARK(LayerRekeningLijst)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerRekeningBox<Boek>)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(FillRekeningBoxZonderBreedte<Boek>)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerRekeningBox<EenPatroon>)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(FillRekeningBoxZonderBreedte<EenPatroon>)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawRekeningLijst)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerRelatieNaam)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawRelatieNaam)->Unit(benchmark::kMillisecond);
