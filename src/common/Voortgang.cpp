/*
 * Keeps a window alive during long work, in three ways. Voortgangspomp runs pending events between
 * the steps of a loop, and Leesvoortgang groups look-ups into read transactions that close before
 * progress is told. Werkdraad moves the work to a second thread, and its meld and draai pass one
 * report at a time through a shared Staat under its mutex.
 */
#include "common/Voortgang.h"

#include "platform/db/Transaction.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QProgressBar>

#include <chrono>
#include <exception>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tv::common {

Voortgangspomp::Voortgangspomp(QProgressBar* balk, std::function<void()> tussendoor)
    : balk_(balk), tussendoor_(std::move(tussendoor))
{
    klok_.start();
}

bool Voortgangspomp::operator()(int procent)
{
    if (balk_)
        balk_->setValue(qBound(balk_->minimum(), procent, balk_->maximum()));
    if (gepompt_ && klok_.elapsed() < PompInterval)
        return false;
    pomp();
    return true;
}

void Voortgangspomp::pomp()
{
    // Both are set before events run, so a report made from within an event handler finds a fresh
    // clock and does not pump again at once.
    gepompt_ = true;
    klok_.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (tussendoor_)
        tussendoor_();
}

Leesvoortgang::Leesvoortgang(db::Database& d, std::function<void(int)> meld, db::Database* ook)
    : d_(d), ook_(ook), meld_(std::move(meld))
{
}

Leesvoortgang::~Leesvoortgang() = default;

void Leesvoortgang::operator()(int procent)
{
    // With reports 3, 3, 4 in quick succession, the first and third are told and the second only
    // continues the open read.
    if (procent != procent_ || !klok_.isValid() || klok_.elapsed() >= PompInterval) {
        eindeLezing();
        procent_ = procent;
        klok_.start();
        if (meld_)
            meld_(procent);
    }
    if (!lezing_)
        lezing_ = std::make_unique<db::ReadTransaction>(d_);
    if (ook_ && !ookLezing_)
        ookLezing_ = std::make_unique<db::ReadTransaction>(*ook_);
}

void Leesvoortgang::eindeLezing()
{
    ookLezing_.reset();
    lezing_.reset();
}

// One slot for one report: bericht is raised by meld and lowered by draai, which also wakes the
// worker.
struct Werkdraad::Staat {
    std::mutex m;
    std::condition_variable cv;
    bool bericht = false; // a report waits for the window's thread
    bool klaar = false;   // the worker has ended
    bool stoppen = false;
    QString naam;
    int deel = 0;
    int totaal = 0;
};

std::shared_ptr<Werkdraad::Staat> Werkdraad::maakStaat() { return std::make_shared<Staat>(); }

bool Werkdraad::gestopt() const
{
    std::lock_guard l(staat_->m);
    return staat_->stoppen;
}

bool Werkdraad::meld(const QString& naam, int procentDeel, int procentTotaal)
{
    Staat& st = *staat_;
    std::unique_lock l(st.m);
    st.naam = naam;
    st.deel = procentDeel;
    st.totaal = procentTotaal;
    st.bericht = true;
    st.cv.notify_all();
    // The wait releases the mutex, so draai can take the report; returning earlier would let the
    // next report overwrite this one.
    st.cv.wait(l, [&] { return !st.bericht; });
    return !st.stoppen;
}

void Werkdraad::draai(const std::function<void()>& werk, const Ontvanger& ontvang, const std::function<void()>& tussendoor)
{
    Staat& st = *staat_;
    {
        std::lock_guard l(st.m);
        // A stop left from an earlier run would make the first meld of this one return false.
        st.bericht = st.klaar = st.stoppen = false;
    }
    std::exception_ptr fout;
    std::thread draad([&] {
        try {
            werk();
        } catch (...) {
            // This lock ends with the catch block; the mutex is not recursive and is taken again
            // just below.
            std::lock_guard l(st.m);
            fout = std::current_exception();
        }
        std::lock_guard l(st.m);
        st.klaar = true;
        st.cv.notify_all();
    });
    std::exception_ptr hier; // of this thread's own callbacks
    const bool pompen = QCoreApplication::instance() != nullptr;
    QElapsedTimer klok;
    klok.start();
    std::unique_lock l(st.m);
    while (!st.klaar || st.bericht) {
        st.cv.wait_for(l, std::chrono::milliseconds(PompInterval), [&] { return st.bericht || st.klaar; });
        if (st.bericht) {
            const QString naam = st.naam;
            const int deel = st.deel, totaal = st.totaal;
            // The callback runs unlocked, so it may call gestopt, which takes the same mutex.
            l.unlock();
            bool verder = true;
            if (ontvang && !hier) {
                try {
                    verder = ontvang(naam, deel, totaal);
                } catch (...) {
                    hier = std::current_exception();
                }
            }
            l.lock();
            if (!verder || hier)
                st.stoppen = true;
            // Lowered even after a callback threw, or the worker would wait in meld forever and
            // the join would hang.
            st.bericht = false;
            st.cv.notify_all();
        }
        // The clock counts from the last pump, so a steady stream of reports does not hold up
        // painting.
        if (!st.klaar && klok.elapsed() >= PompInterval) {
            l.unlock();
            if (tussendoor && !hier) {
                try {
                    tussendoor();
                } catch (...) {
                    hier = std::current_exception();
                }
            }
            if (pompen)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            klok.restart();
            l.lock();
        }
    }
    l.unlock();
    draad.join();
    // The join has ended all writes to fout; if both sides threw, the worker's exception wins.
    if (fout)
        std::rethrow_exception(fout);
    if (hier)
        std::rethrow_exception(hier);
}

} // namespace tv::common
