#pragma once
// Storage of finished rows, handed back once the owning thread has stored them, so a render
// reuses the buffers of the rows before it. Freeing and allocating a row's buffers for every
// row makes the allocator give pages back and take them again: page faults, and on many
// threads the TLB flushes that go with returning pages (about a fifth of a shallow render's
// time on every thread, measured).
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/render_job.hpp"

namespace spiral {

class RowBufferPool {
public:
    // Buffers beyond keepBytes (their capacity) are freed rather than kept.
    explicit RowBufferPool(size_t keepBytes = kDefaultKeepBytes) : keepBytes_(keepBytes) {}
    RowBufferPool(const RowBufferPool&) = delete;
    RowBufferPool& operator=(const RowBufferPool&) = delete;

    static constexpr size_t kDefaultKeepBytes = size_t{16} << 20;

    // A row whose buffers hold `width` pixels, with whatever an earlier row left in them.
    // Any thread.
    RenderedRow take(int width);
    // Keeps the row's buffers for a later take, within the limit. Any thread.
    void give(RenderedRow&& row);

    size_t keptBytes() const;

private:
    static size_t bytesOf(const RenderedRow& row);

    const size_t keepBytes_;
    mutable std::mutex mutex_;
    std::vector<RenderedRow> kept_;
    size_t bytes_ = 0;
};

}  // namespace spiral
