#pragma once
// The memory behind the Mandelbrot view: the RGBA picture, the per-pixel records,
// the unlit copy for relief and the relief height field. Main thread only.
//
// Buffers are all absent or all sized width x height >= 1. The picture is shared
// (std::shared_ptr) so a published image keeps its bytes alive past a resize.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/shading.hpp"

namespace spiral {

using ByteBuffer = std::vector<uint8_t>;

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Pixels for a view of boundsWidth x boundsHeight points at scale: each side
// truncated, at least 1; with a cap the larger side is scaled down to it.
PixelSize pixelSizeFor(double boundsWidth, double boundsHeight, double scale,
                       std::optional<double> maxPixelDimension = std::nullopt);

struct PixelDataSnapshot {
    std::vector<PixelExtendedData> records;  // empty when there were no buffers
    int width = 0;
    int height = 0;
};

class PixelBuffers {
public:
    bool hasBuffers() const { return pixels_ != nullptr; }
    int bufferWidth() const { return width_; }
    int bufferHeight() const { return height_; }
    size_t pixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }

    // Same size: nothing changes. Otherwise three zero-filled buffers and an empty
    // cache. Returns false (buffers left absent) when the memory cannot be had.
    bool resizeBuffers(int width, int height);
    // Frees everything (the view's release).
    void release();

    // Copies one row in; ignored without buffers, for a row outside 0..height-1, or
    // when either array is shorter than one row. An accepted row empties the cache.
    bool storeRow(std::span<const uint8_t> rgba, std::span<const PixelExtendedData> data, int row);

    PixelDataSnapshot pixelDataSnapshot() const;

    // The live picture; nullptr without buffers. Published images share it.
    const std::shared_ptr<ByteBuffer>& pixelBuffer() const { return pixels_; }
    uint8_t* pixelBytes() { return pixels_ ? pixels_->data() : nullptr; }
    PixelExtendedData* pixelData() { return data_ ? data_->data() : nullptr; }
    const PixelExtendedData* pixelData() const { return data_ ? data_->data() : nullptr; }
    uint8_t* reliefBase() { return reliefBase_ ? reliefBase_->data() : nullptr; }

    std::vector<float>& reliefElevationCache() { return elevationCache_; }
    const std::vector<float>& reliefElevationCache() const { return elevationCache_; }
    void clearReliefElevationCache() { elevationCache_.clear(); }

    // Bumped by every change of the records (stored row, resize), so derived
    // per-pixel caches know when they are stale.
    uint64_t recordsVersion() const { return recordsVersion_; }

    // Before a pixel buffer that a published image may still share is written in
    // place, callers that need the old image intact take a copy; the view itself
    // always shows the live buffer.

private:
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<ByteBuffer> pixels_;
    std::unique_ptr<std::vector<PixelExtendedData>> data_;
    std::unique_ptr<ByteBuffer> reliefBase_;
    std::vector<float> elevationCache_;
    uint64_t recordsVersion_ = 0;
};

}  // namespace spiral
