#pragma once
// One-shot and repeating timers on the GUI thread, behind an interface so tests fire
// them by hand. Callbacks run on the thread that owns the scheduler, never inside
// schedule() or cancel(); a callback may schedule and cancel timers itself.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace spiral {

class Scheduler {
public:
    using TimerId = uint64_t;  // 0 is never a timer
    virtual ~Scheduler() = default;

    // Runs `callback` once after `delay`, or every `delay` when repeating, until cancelled.
    virtual TimerId schedule(std::chrono::milliseconds delay, std::function<void()> callback,
                             bool repeating = false) = 0;
    // Unknown and finished timers are ignored.
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;
};

// QTimer-backed; precise timers, so short intervals keep their length.
class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;

    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> callback,
                     bool repeating = false) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;

private:
    void fire(TimerId id);

    TimerId nextId_ = 1;
    std::map<TimerId, std::unique_ptr<QTimer>> timers_;
};

}  // namespace spiral
