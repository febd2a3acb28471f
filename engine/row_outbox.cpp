#include "engine/row_outbox.hpp"

#include <utility>

namespace spiral {

RowOutbox::RowOutbox(int expectedRows, Clock::duration interval, Send send, std::function<Clock::time_point()> clock)
    : expected_(expectedRows), interval_(interval), send_(std::move(send)), clock_(std::move(clock)) {}

void RowOutbox::add(RenderedRow&& row) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(std::move(row));
        ++added_;
        anyWaiting_.store(true, std::memory_order_relaxed);
    }
    send(false);
}

void RowOutbox::poll() {
    if (anyWaiting_.load(std::memory_order_relaxed)) send(false);
}

void RowOutbox::flush() { send(true); }

void RowOutbox::send(bool force) {
    auto batch = std::make_shared<Batch>();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (waiting_.empty()) return;
        const Clock::time_point now = clock_();
        // lastSend_ starts at the clock's minimum: the first row goes at once (and now - min
        // would overflow, hence the comparison the other way round).
        const bool due = force || added_ >= expected_ || lastSend_ == Clock::time_point::min() ||
                         now - interval_ >= lastSend_;
        if (!due) return;
        batch->swap(waiting_);
        lastSend_ = now;
        anyWaiting_.store(false, std::memory_order_relaxed);
    }
    send_(std::move(batch));
}

}  // namespace spiral
