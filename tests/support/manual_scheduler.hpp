#pragma once
// The tests' scheduler: timers fire only when the test moves time.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>

#include "platform/scheduler.hpp"

namespace spiral {

// Time moves only through advance(); due timers fire in due order (ties in
// scheduling order), with now() set to their due time while they run.
class ManualScheduler final : public Scheduler {
public:
    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> callback,
                     bool repeating = false) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;

    void advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return now_; }
    size_t pendingCount() const { return timers_.size(); }

private:
    struct Timer {
        std::chrono::milliseconds due;
        std::chrono::milliseconds interval;
        bool repeating = false;
        std::function<void()> callback;
    };
    // The earliest timer due at or before `limit`, or 0.
    TimerId earliestDue(std::chrono::milliseconds limit) const;
    void fire(TimerId id);

    std::chrono::milliseconds now_{0};
    TimerId nextId_ = 1;
    std::map<TimerId, Timer> timers_;
};

}  // namespace spiral
