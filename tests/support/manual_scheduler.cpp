/*
 * Keeps the timers in a map ordered by id and runs them only from advance(). The earliest due
 * timer is looked up afresh after each callback, so timers that a callback schedules or cancels
 * already count within the same advance.
 */
#include "tests/support/manual_scheduler.hpp"

#include <algorithm>

namespace spiral {

Scheduler::TimerId ManualScheduler::schedule(std::chrono::milliseconds delay, std::function<void()> callback,
                                             bool repeating) {
    const TimerId id = nextId_++;
    timers_.emplace(id, Timer{now_ + delay, delay, repeating, std::move(callback)});
    return id;
}

void ManualScheduler::cancel(TimerId id) { timers_.erase(id); }

bool ManualScheduler::isActive(TimerId id) const { return timers_.count(id) != 0; }

Scheduler::TimerId ManualScheduler::earliestDue(std::chrono::milliseconds limit) const {
    TimerId best = 0;
    auto bestDue = std::chrono::milliseconds::max();
    for (const auto& [id, timer] : timers_) {
        // The strict comparison settles ties: if ids 1 and 2 are both due at 50 ms, 1 is found
        // first and 2 does not replace it.
        if (timer.due <= limit && timer.due < bestDue) {
            best = id;
            bestDue = timer.due;
        }
    }
    return best;
}

void ManualScheduler::fire(TimerId id) {
    auto it = timers_.find(id);
    now_ = it->second.due;
    // The callback is copied and the timer rescheduled or erased before the call, so a callback
    // may cancel its own timer without destroying the function that is running.
    auto callback = it->second.callback;
    if (it->second.repeating) {
        // A zero interval would fire forever within one advance.
        it->second.due += std::max(it->second.interval, std::chrono::milliseconds(1));
    } else {
        timers_.erase(it);
    }
    callback();
}

void ManualScheduler::advance(std::chrono::milliseconds by) {
    const auto target = now_ + by;
    while (const TimerId id = earliestDue(target)) fire(id);
    now_ = target;
}

}  // namespace spiral
