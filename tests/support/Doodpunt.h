// A run killed at one of its points in a second process: the crash tests' one harness. A
// run's points are the writes of its database (the write hook) and the steps it reports itself
// (a file step, a restore step); the child counts them as they come and kills itself with
// SIGKILL at the chosen one, so nothing of the run goes on after it (no destructor, no flush,
// no rollback). The parent then looks at what the kill left.
#pragma once

#include <functional>

namespace tv::db { class Database; }

namespace tv::test {

// The points of a run as they come: the `bij`-th kills the process; with `bij` 0 or less none
// does, and it only counts (a whole run counted once gives the points to kill at).
class Doodpunt {
public:
    explicit Doodpunt(int bij = 0) : bij_(bij) {}
    // One more point: at the chosen one the process dies here.
    void operator()();
    // Every write of `d` a point (its write hook).
    void wapen(db::Database& d);
    int geteld() const { return geteld_; }

private:
    int bij_ = 0;
    int geteld_ = 0;
};

// `run` in a forked child with a Doodpunt that kills it at its `bij`-th point; with `bij` 0 the
// parent kills it `naMicroseconden` after its start instead, and with `bij` below 0 it runs to
// its end. Returns when the child has ended, with its wait status. A child whose run returns
// ends with _exit(0): no handler of the test program runs in it.
int InKind(int bij, const std::function<void(Doodpunt&)>& run, int naMicroseconden = 0);
// True when InKind's wait status says the child was killed (at its point, or by the parent):
// its run did not go on to its end.
bool Gedood(int status);

// The run killed at each of its `punten` points in turn (each time in a fresh child); after each
// kill `daarna(punt)` looks at what it left and puts the start back for the next, under a trace
// that names the point. A child that ends without reaching its point fails the test.
void DoodBijElkPunt(int punten, const std::function<void(Doodpunt&)>& run, const std::function<void(int punt)>& daarna);

} // namespace tv::test
