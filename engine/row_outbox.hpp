#pragma once
// Finished rows on their way to the owning thread, in batches. Waking the owning thread costs
// about as much as computing a shallow row, so a fast render sends a few rows at a time; a
// slow one still sends each row as it ends. No row waits much past the interval: the workers
// look in between the parts of their rows (poll), and the last row of the render sends
// everything. Batches stay small, so the owner takes the rows in while the render runs rather
// than all of them after its end.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/render_job.hpp"

namespace spiral {

class RowOutbox {
public:
    using Batch = std::vector<RenderedRow>;
    // Called from worker threads, never with the outbox locked.
    using Send = std::function<void(std::shared_ptr<Batch>)>;

    // expectedRows: how many rows the render delivers in all (sent at once when the last
    // arrives); batchRows: how many rows may wait.
    RowOutbox(int expectedRows, Clock::duration interval, int batchRows, Send send,
              std::function<Clock::time_point()> clock = [] { return Clock::now(); });

    // A finished row: sent now, with whatever waits, when the interval since the last send
    // has passed, batchRows rows wait or the render is complete; otherwise it waits.
    void add(RenderedRow&& row);
    // Sends what waits once the interval has passed. Cheap when nothing waits.
    void poll();
    // Sends whatever waits.
    void flush();

private:
    static constexpr Clock::rep kNever = Clock::duration::min().count();

    void send(bool force);
    bool intervalPassed(Clock::time_point now) const;
    // With the lock held.
    std::shared_ptr<Batch> takeWaiting(Clock::time_point now);

    const int expected_;
    const Clock::duration interval_;
    const size_t batchRows_;
    const Send send_;
    const std::function<Clock::time_point()> clock_;
    std::mutex mutex_;
    Batch waiting_;
    int added_ = 0;
    // Read by poll without the lock, on a cache line of their own.
    alignas(64) std::atomic<Clock::rep> lastSend_{kNever};  // clock ticks
    std::atomic<bool> anyWaiting_{false};
};

}  // namespace spiral
