// What a person sees of a long run in a window: the event turns of the window's thread (a turn
// runs the pending events, at which the window paints) and the longest time without one. For the
// benchmarks of a window and the tests that a run lets the window paint.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <algorithm>

namespace tv::test {

// While it lives, an event posted to itself is handled at every event turn and posts the next
// one; the time between two is a silence of the window. Made just before the run, read just
// after it: the time from its making to the first turn and from the last turn to the reading
// count too.
class Stiltemeter : public QObject {
public:
    Stiltemeter()
    {
        klok_.start();
        QCoreApplication::postEvent(this, new QEvent(Soort));
    }
    // The longest silence so far, in milliseconds.
    double langsteMs() const { return double(std::max(langste_, klok_.nsecsElapsed() - vorige_)) / 1e6; }
    // The event turns so far.
    int beurten() const { return beurten_; }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != Soort)
            return QObject::event(e);
        const qint64 nu = klok_.nsecsElapsed();
        langste_ = std::max(langste_, nu - vorige_);
        vorige_ = nu;
        ++beurten_;
        QCoreApplication::postEvent(this, new QEvent(Soort));
        return true;
    }

private:
    static inline const QEvent::Type Soort = QEvent::Type(QEvent::registerEventType());
    QElapsedTimer klok_;
    qint64 vorige_ = 0, langste_ = 0;
    int beurten_ = 0;
};

} // namespace tv::test
