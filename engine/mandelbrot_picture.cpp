/*
 * Keeps the Mandelbrot picture's colours, per-pixel records and relief data in step. A render
 * brings rows of colours and records, a recolour makes the colours again from the records, and
 * relief lights the colours in place. Relief has an order: captureReliefBase saves the unlit
 * colours and provides heights, applyRelief lights, and restoreReliefBase puts the saved colours
 * back. Starting a render drops the heights, so the last two do nothing until the next capture.
 */
#include "engine/mandelbrot_picture.hpp"

#include <cstring>
#include <utility>
#include <vector>

#include "engine/relief.hpp"

namespace spiral {

MandelbrotPicture::MandelbrotPicture(Executor& executor, MainPoster poster, RenderObserver& observer)
    : coordinator_(executor, std::move(poster), observer) {}

MandelbrotPicture::~MandelbrotPicture() = default;

bool MandelbrotPicture::resizeBuffers(PixelSize size) {
    // Compared before the buffers are touched, because releasing or resizing them can change the
    // stored size.
    const bool changed = size.width != buffers_.bufferWidth() || size.height != buffers_.bufferHeight();
    // The sides are widened before multiplying: 50000 x 50000 is 2,500,000,000, which overflows a
    // 32-bit int.
    const bool allowed = !maxBufferPixels_ || static_cast<size_t>(size.width) * static_cast<size_t>(size.height) <=
                                                  *maxBufferPixels_;
    if (!allowed) buffers_.release();
    const bool ok = allowed && buffers_.resizeBuffers(size.width, size.height);
    if (changed) recolorCache_.invalidate();
    return ok;
}

std::shared_ptr<const RenderSnapshot> MandelbrotPicture::startRender(const RenderInputs& inputs) {
    if (bufferWidth() <= 0 || bufferHeight() <= 0) return nullptr;
    buffers_.clearReliefElevationCache();
    return coordinator_.start(inputs);
}

void MandelbrotPicture::storeRow(const RenderedRow& row) { buffers_.storeRow(row.rgba, row.data, row.row); }

bool MandelbrotPicture::recolor(const ColoringInputs& inputs, Executor* executor) {
    uint8_t* pixels = buffers_.pixelBytes();
    const PixelExtendedData* records = buffers_.pixelData();
    if (pixels == nullptr || records == nullptr) return false;
    // Must run before recolorAll, which is handed no records and works from what the cache holds.
    recolorCache_.prepare(records, bufferWidth(), bufferHeight(), buffers_.recordsVersion(), inputs, executor);
    recolorCache_.recolorAll(inputs, pixels, executor);
    return true;
}

void MandelbrotPicture::captureReliefBase(int32_t maxIteration) {
    uint8_t* pixels = buffers_.pixelBytes();
    uint8_t* base = buffers_.reliefBase();
    const PixelExtendedData* records = buffers_.pixelData();
    if (pixels == nullptr || base == nullptr || records == nullptr) return;
    const size_t count = buffers_.pixelCount();
    std::memcpy(base, pixels, count * 4);
    // Heights come from the records, not the colours, so they survive a recolour, while the
    // colours above are copied on every call.
    if (buffers_.reliefElevationCache().size() != count) {
        buffers_.reliefElevationCache() = reliefElevation(records, count, maxIteration);
    }
}

void MandelbrotPicture::applyRelief(float lightX, float lightY, float lightZ, float drama, const ShadingTuning& tuning,
                                    Executor* executor) {
    uint8_t* pixels = buffers_.pixelBytes();
    const std::vector<float>& heights = buffers_.reliefElevationCache();
    if (pixels == nullptr || bufferWidth() <= 0 || bufferHeight() <= 0) return;
    if (heights.size() != buffers_.pixelCount()) return;
    const ReliefPassParams params = reliefPassParams(lightX, lightY, lightZ, drama, tuning);
    // Reads and writes the same pixels, so a repeat without a restore or recolour between lights
    // colours that are already lit.
    applyReliefPass(params, bufferWidth(), bufferHeight(), heights.data(), pixels, executor);
}

bool MandelbrotPicture::restoreReliefBase() {
    uint8_t* pixels = buffers_.pixelBytes();
    const uint8_t* base = buffers_.reliefBase();
    // Empty heights mean nothing was captured since the render began; the copy may then hold an
    // older picture, which would overwrite the new rows.
    if (pixels == nullptr || base == nullptr || buffers_.reliefElevationCache().empty()) return false;
    std::memcpy(pixels, base, buffers_.pixelCount() * 4);
    return true;
}

}  // namespace spiral
