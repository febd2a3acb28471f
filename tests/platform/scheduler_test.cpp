/*
 * Covers the hand-driven ManualScheduler, whose clock moves only through advance, and the
 * QtScheduler, whose timers need a turning event loop. Both take a delay, a callback and an
 * optional repeat flag, and return an id for cancel and isActive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTest>

#include "platform/scheduler.hpp"
#include "tests/support/manual_scheduler.hpp"

namespace spiral {
namespace {

using std::chrono::milliseconds;

TEST(ManualScheduler, FiresDueTimersInDueOrderAndRepeatsUntilCancelled) {
    ManualScheduler scheduler;
    std::vector<std::string> log;
    scheduler.schedule(milliseconds(30), [&] { log.push_back("once@" + std::to_string(scheduler.now().count())); });
    const auto tick = scheduler.schedule(
        milliseconds(20), [&] { log.push_back("tick@" + std::to_string(scheduler.now().count())); }, true);
    scheduler.advance(milliseconds(65));
    // Inside a callback now() reads the timer's own due time, not the 65 ms target. The next tick
    // would be due at 80, so it stays pending until cancelled.
    EXPECT_EQ(log, (std::vector<std::string>{"tick@20", "once@30", "tick@40", "tick@60"}));
    EXPECT_TRUE(scheduler.isActive(tick));
    scheduler.cancel(tick);
    scheduler.advance(milliseconds(100));
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(ManualScheduler, ACallbackMayScheduleAndCancelTimers) {
    ManualScheduler scheduler;
    std::vector<int> log;
    Scheduler::TimerId doomed = scheduler.schedule(milliseconds(20), [&] { log.push_back(0); });
    scheduler.schedule(milliseconds(10), [&] {
        scheduler.cancel(doomed);
        // Scheduled at 10 ms, this falls due at 15, inside the same advance to 50. The doomed
        // timer, due at 20, is cancelled before its turn.
        scheduler.schedule(milliseconds(5), [&] { log.push_back(2); });
        log.push_back(1);
    });
    scheduler.advance(milliseconds(50));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(QtScheduler, RunsOneShotAndRepeatingTimersFromTheEventLoop) {
    QtScheduler scheduler;
    int once = 0;
    int ticks = 0;
    const auto single = scheduler.schedule(milliseconds(1), [&] { ++once; });
    const auto repeating = scheduler.schedule(milliseconds(1), [&] { ++ticks; }, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scheduler.isActive(single));
    scheduler.cancel(repeating);
    // The count is taken after cancel; 20 ms of event loop would let a surviving 1 ms timer raise
    // it.
    const int stopped = ticks;
    QTest::qWait(20);
    EXPECT_EQ(ticks, stopped);
}

}  // namespace
}  // namespace spiral
