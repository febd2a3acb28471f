#include "engine/pixel_buffers.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace spiral {

namespace {

// Truncated toward zero and at least 1; NaN gives 1 and a side beyond int stops at its largest value.
int truncatedSide(double v) {
    if (!(v >= 1.0)) return 1;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace

PixelSize pixelSizeFor(double boundsWidth, double boundsHeight, double scale, std::optional<double> maxPixelDimension) {
    PixelSize size{truncatedSide(boundsWidth * scale), truncatedSide(boundsHeight * scale)};
    if (maxPixelDimension) {
        const double cap = *maxPixelDimension;
        const double larger = static_cast<double>(std::max(size.width, size.height));
        if (larger > cap) {
            const double factor = cap / larger;
            size.width = truncatedSide(static_cast<double>(size.width) * factor);
            size.height = truncatedSide(static_cast<double>(size.height) * factor);
        }
    }
    return size;
}

bool PixelBuffers::resizeBuffers(int width, int height) {
    if (width == width_ && height == height_) return hasBuffers();
    if (width < 1 || height < 1) return false;  // not a size: the present buffers stay

    // The old memory goes first so that old and new never need to fit at once; a
    // published image may still hold the old picture, which then lives on with it.
    release();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Sizes whose byte counts would not even fit a size_t fail like any allocation.
    if (count > std::numeric_limits<size_t>::max() / (4 * sizeof(PixelExtendedData))) return false;
    try {
        auto pixels = std::make_shared<ByteBuffer>(count * 4);
        auto data = std::make_unique<std::vector<PixelExtendedData>>(count);
        auto base = std::make_unique<ByteBuffer>(count * 4);
        pixels_ = std::move(pixels);
        data_ = std::move(data);
        reliefBase_ = std::move(base);
    } catch (const std::bad_alloc&) {
        return false;  // the buffers stay absent; the owner tells the user
    }
    width_ = width;
    height_ = height;
    return true;
}

void PixelBuffers::release() {
    pixels_.reset();
    data_.reset();
    reliefBase_.reset();
    elevationCache_.clear();
    elevationCache_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
    ++recordsVersion_;
}

bool PixelBuffers::storeRow(std::span<const uint8_t> rgba, std::span<const PixelExtendedData> data, int row) {
    if (!pixels_ || !data_ || row < 0 || row >= height_) return false;
    const size_t w = static_cast<size_t>(width_);
    if (rgba.size() < w * 4 || data.size() < w) return false;
    const size_t r = static_cast<size_t>(row);
    std::memcpy(pixels_->data() + r * w * 4, rgba.data(), w * 4);
    std::memcpy(data_->data() + r * w, data.data(), w * sizeof(PixelExtendedData));
    elevationCache_.clear();
    ++recordsVersion_;
    return true;
}

PixelDataSnapshot PixelBuffers::pixelDataSnapshot() const {
    if (!data_ || width_ <= 0 || height_ <= 0) return {};
    return PixelDataSnapshot{*data_, width_, height_};
}

}  // namespace spiral
