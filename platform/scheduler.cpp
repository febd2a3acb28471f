#include "platform/scheduler.hpp"


#include <QTimer>

namespace spiral {

QtScheduler::QtScheduler() = default;
QtScheduler::~QtScheduler() = default;

Scheduler::TimerId QtScheduler::schedule(std::chrono::milliseconds delay, std::function<void()> callback,
                                         bool repeating) {
    const TimerId id = nextId_++;
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    timer->setInterval(delay);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id, callback = std::move(callback)] {
        // Forgotten first, so the callback sees it finished and may schedule anew.
        fire(id);
        callback();
    });
    timer->start();
    timers_.emplace(id, std::move(timer));
    return id;
}

void QtScheduler::fire(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end() || !it->second->isSingleShot()) return;
    // The timer is inside its own timeout signal (and holds the running callback):
    // the event loop deletes it later.
    it->second.release()->deleteLater();
    timers_.erase(it);
}

void QtScheduler::cancel(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second.release()->deleteLater();
    timers_.erase(it);
}

bool QtScheduler::isActive(TimerId id) const { return timers_.count(id) != 0; }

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
