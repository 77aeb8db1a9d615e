// A run held up at one of its points, to see what the window's thread does meanwhile: at the
// point the run calls houOp(), which notes whether it is called on another thread than the
// window's and holds the run up for a while; a timer of the window's thread counts the event
// turns that fall within a hold. A run whose work is on a worker thread shows turns; one that
// works on the window's thread shows none.
#pragma once

#include <QtCore/QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace tv::test {

class OpgehoudenRun {
public:
    // Made on the window's thread, before the run. `kijk` (may be empty) runs at each turn within
    // a hold, on the window's thread: it looks at the window while the run is held up.
    explicit OpgehoudenRun(std::chrono::milliseconds duur = std::chrono::milliseconds(300), std::function<void()> kijk = {})
        : duur_(duur), kijk_(std::move(kijk))
    {
        QObject::connect(&klok_, &QTimer::timeout, [this] {
            if (!bezig_)
                return;
            ++beurten_;
            if (kijk_)
                kijk_();
        });
        klok_.start(10);
    }

    // At the run's point: holds it up.
    void houOp()
    {
        elders_ = elders_ && std::this_thread::get_id() != venster_;
        ++keer_;
        bezig_ = true;
        std::this_thread::sleep_for(duur_);
        bezig_ = false;
    }

    // Held up at least once, and never on the window's thread.
    bool steedsElders() const { return keer_ > 0 && elders_; }
    // The window's event turns within the holds.
    int beurten() const { return beurten_; }

private:
    const std::chrono::milliseconds duur_;
    const std::function<void()> kijk_;
    const std::thread::id venster_ = std::this_thread::get_id();
    std::atomic<bool> bezig_ = false, elders_ = true;
    std::atomic<int> keer_ = 0;
    int beurten_ = 0;
    QTimer klok_;
};

} // namespace tv::test
