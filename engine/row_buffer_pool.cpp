/*
 * Recycles the buffers of finished rows under one mutex, so take and give may run on different
 * threads. take hands out the row given back last, resized to the asked width, and give keeps a
 * row only while the total capacity stays within keepBytes_.
 */
#include "engine/row_buffer_pool.hpp"

#include <utility>

namespace spiral {

RenderedRow RowBufferPool::take(int width) {
    RenderedRow row;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!kept_.empty()) {
            row = std::move(kept_.back());
            kept_.pop_back();
            // Subtracted before the resizes below, which may change the capacity that give
            // counted.
            bytes_ -= bytesOf(row);
        }
    }
    const size_t pixels = width > 0 ? static_cast<size_t>(width) : 0;
    row.width = width;
    row.rgba.resize(pixels * 4);
    row.data.resize(pixels);
    return row;
}

void RowBufferPool::give(RenderedRow&& row) {
    const size_t bytes = bytesOf(row);
    if (bytes == 0) return;
    RenderedRow dropped;  // freed outside the lock
    const std::lock_guard<std::mutex> lock(mutex_);
    if (bytes_ + bytes > keepBytes_) {
        dropped = std::move(row);
        return;
    }
    bytes_ += bytes;
    kept_.push_back(std::move(row));
}

size_t RowBufferPool::keptBytes() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

size_t RowBufferPool::bytesOf(const RenderedRow& row) {
    return row.rgba.capacity() + row.data.capacity() * sizeof(PixelExtendedData);
}

}  // namespace spiral
