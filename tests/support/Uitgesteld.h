// Waiting for what a screen put off: a focus moved back after a refusal, a text selected once
// the focus came, a message shown once the window is up. Screens put such steps on the event
// loop (a queued call, or a single-shot timer of a few milliseconds); a test waits until none
// of them is left instead of waiting a fixed time.
#pragma once

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace tv::test {

// A single-shot timer of at most a second is still to run. Each one is a small object of the
// event dispatcher's own, holding one registered timer until it fires.
inline bool UitgesteldeStapWacht()
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d)
        return false;
    for (QObject* o : d->children())
        if (o->inherits("QSingleShotTimer"))
            for (const QAbstractEventDispatcher::TimerInfo& t : d->registeredTimers(o))
                if (t.interval <= 1000)
                    return true;
    return false;
}

// Runs the queued calls and waits until every short single-shot timer has run (five seconds
// at most); true when nothing is left.
inline bool WachtOpUitgesteld()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const bool klaar = QTest::qWaitFor([] { return !UitgesteldeStapWacht(); });
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return klaar;
}

} // namespace tv::test

// Waiting on a condition inside a GoogleTest test. Qt's own QTRY_VERIFY and QTRY_COMPARE report
// to Qt's test logger and return, so a condition that never comes passes the test silently; these
// fail it (after five seconds) and name the condition.
#define EXPECT_EVENTUALLY(cond) EXPECT_TRUE(QTest::qWaitFor([&] { return bool(cond); })) << "never became true: " #cond
#define EXPECT_EVENTUALLY_EQ(a, b)                                                             \
    do {                                                                                       \
        (void)QTest::qWaitFor([&] { return bool((a) == (b)); });                               \
        EXPECT_EQ(a, b);                                                                       \
    } while (0)
