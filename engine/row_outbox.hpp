#pragma once
// Finished rows on their way to the owning thread, a few milliseconds' worth at a time.
// Waking the owning thread costs about as much as computing a shallow row, so a fast render
// sends batches; a slow one still sends each row as it ends. No row waits much past the
// interval: the workers look in between the parts of their rows (poll), and the last row of
// the render sends everything.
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

    // expectedRows: how many rows the render delivers in all (sent at once when the last arrives).
    RowOutbox(int expectedRows, Clock::duration interval, Send send,
              std::function<Clock::time_point()> clock = [] { return Clock::now(); });

    // A finished row: sent now, with whatever waits, when the interval since the last send
    // has passed or the render is complete; otherwise it waits.
    void add(RenderedRow&& row);
    // Sends what waits once the interval has passed. Cheap when nothing waits.
    void poll();
    // Sends whatever waits.
    void flush();

private:
    void send(bool force);

    const int expected_;
    const Clock::duration interval_;
    const Send send_;
    const std::function<Clock::time_point()> clock_;
    std::mutex mutex_;
    Batch waiting_;
    int added_ = 0;
    Clock::time_point lastSend_ = Clock::time_point::min();
    std::atomic<bool> anyWaiting_{false};
};

}  // namespace spiral
