/*
 * Collects finished rows from several worker threads and passes them on in batches through send_.
 * add, poll and flush take the waiting rows out under the mutex and call send_ after releasing it,
 * so a send does not hold up workers adding rows. The last send time and the waiting flag are
 * atomics, which lets poll decide without the mutex.
 */
#include "engine/row_outbox.hpp"

#include <utility>

namespace spiral {

RowOutbox::RowOutbox(int expectedRows, Clock::duration interval, int batchRows, Send send,
                     std::function<Clock::time_point()> clock)
    : expected_(expectedRows),
      interval_(interval),
      batchRows_(batchRows > 1 ? static_cast<size_t>(batchRows) : 1),
      send_(std::move(send)),
      clock_(std::move(clock)) {}

void RowOutbox::add(RenderedRow&& row) {
    std::shared_ptr<Batch> batch;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(std::move(row));
        ++added_;
        const Clock::time_point now = clock_();
        // With batches of 64 and an interval of 4 ms, the 64th waiting row goes at once, and so
        // does a lone row 5 ms after the last send.
        if (added_ >= expected_ || waiting_.size() >= batchRows_ || intervalPassed(now)) {
            batch = takeWaiting(now);
        } else if (!anyWaiting_.load(std::memory_order_relaxed)) {
            // Written only when it changes: the polling workers read its cache line.
            anyWaiting_.store(true, std::memory_order_relaxed);
        }
    }
    if (batch) send_(std::move(batch));
}

void RowOutbox::poll() {
    // Without the lock: the workers poll far more often than rows end.
    if (!anyWaiting_.load(std::memory_order_relaxed) || !intervalPassed(clock_())) return;
    send(false);
}

void RowOutbox::flush() { send(true); }

bool RowOutbox::intervalPassed(Clock::time_point now) const {
    // kNever is tested first because subtracting the smallest tick count could overflow.
    const Clock::rep last = lastSend_.load(std::memory_order_relaxed);
    // No send yet: the first row goes at once.
    return last == kNever || now.time_since_epoch().count() - last >= interval_.count();
}

std::shared_ptr<RowOutbox::Batch> RowOutbox::takeWaiting(Clock::time_point now) {
    auto batch = std::make_shared<Batch>();
    batch->swap(waiting_);
    lastSend_.store(now.time_since_epoch().count(), std::memory_order_relaxed);
    anyWaiting_.store(false, std::memory_order_relaxed);
    return batch;
}

void RowOutbox::send(bool force) {
    std::shared_ptr<Batch> batch;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const Clock::time_point now = clock_();
        // Tested again under the lock, since another worker may have sent the rows after poll
        // looked.
        if (waiting_.empty() || !(force || intervalPassed(now))) return;
        batch = takeWaiting(now);
    }
    send_(std::move(batch));
}

}  // namespace spiral
