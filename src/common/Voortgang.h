// Long runs on the window's thread: the progress bar follows the run and pending paint events
// run at most every 50 ms (never per row, never inside a database transaction), so the window
// keeps painting; work that is one long call (packing an archive, compacting a database) runs
// on a worker thread while this thread keeps the bar moving.
#pragma once

#include <QtCore/QElapsedTimer>
#include <functional>
#include <memory>

class QString;

class QProgressBar;

namespace tv::db {
class Database;
class ReadTransaction;
} // namespace tv::db

namespace tv::common {

// The interval at which a long run lets the window paint.
inline constexpr int PompInterval = 50; // ms

class Voortgangspomp {
public:
    // `balk` (may be null) shows the percentage; `tussendoor` (may be empty) runs each time
    // pending events have run.
    explicit Voortgangspomp(QProgressBar* balk = nullptr, std::function<void()> tussendoor = {});
    // Sets the bar to `procent`; pending events (no user input) run at the first report and
    // then when the last run is at least PompInterval ago. True when they ran.
    bool operator()(int procent);
    // Runs pending events now.
    void pomp();

private:
    QProgressBar* balk_;
    std::function<void()> tussendoor_;
    QElapsedTimer klok_;
    bool gepompt_ = false;
};

// The look-ups of a long run that reports its progress (a report's cards or lines, a list of
// thousands of rows): those between two reports share one read transaction, so that each
// costs no lock of its own, and the read ends before the progress is reported, where the
// window may paint, so that no read stays open while it does. The progress goes on when its
// percentage changes and otherwise at most every PompInterval.
//
//     common::Leesvoortgang stap(d, [&](int p) { p_.UpdatePercentage(p); });
//     for (std::size_t i = 0; i < n; ++i) {
//         stap(int(i * 100 / n));   // then the look-ups of row i
//         ...
//     }
class Leesvoortgang {
public:
    // `ook` (may be null): a second database the run looks things up in (a member database).
    Leesvoortgang(db::Database& d, std::function<void(int)> meld, db::Database* ook = nullptr);
    ~Leesvoortgang();
    Leesvoortgang(const Leesvoortgang&) = delete;
    Leesvoortgang& operator=(const Leesvoortgang&) = delete;

    // The progress at `procent`, told (the read ended first) when it changed or the last was
    // PompInterval ago; the look-ups after it read in one transaction until the next.
    void operator()(int procent);
    // Ends the read now (before a step that waits for the person); the next report begins it again.
    void eindeLezing();

private:
    db::Database& d_;
    db::Database* ook_;
    std::function<void(int)> meld_;
    std::unique_ptr<db::ReadTransaction> lezing_, ookLezing_;
    QElapsedTimer klok_;
    int procent_ = -1;
};

// A run that is one long call (packing an archive, compacting a database) on a worker thread,
// while the window's thread keeps the window painting and hears the run's progress.
class Werkdraad {
public:
    // What the window's thread does with a report: show it; false asks the run to stop.
    using Ontvanger = std::function<bool(const QString& naam, int procentDeel, int procentTotaal)>;

    // On the worker: hands in the progress and waits until the window's thread has handled
    // it. False when the run is to stop.
    bool meld(const QString& naam, int procentDeel, int procentTotaal);

    // Runs `werk` on a worker thread. Meanwhile this thread hands every report to `ontvang`
    // (which may be empty) and, whenever no report came for PompInterval, calls `tussendoor`
    // (which may be empty) and lets pending events run, so that the window paints. An
    // exception of `werk`, `ontvang` or `tussendoor` is thrown here once the worker is done.
    // `werk` must not touch widgets or a database connection of this thread.
    void draai(const std::function<void()>& werk, const Ontvanger& ontvang = {},
               const std::function<void()>& tussendoor = {});

    // True once a report was answered with false.
    bool gestopt() const;

private:
    struct Staat;
    std::shared_ptr<Staat> staat_ = maakStaat();
    static std::shared_ptr<Staat> maakStaat();
};

} // namespace tv::common
