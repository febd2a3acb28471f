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

}  // namespace spiral
