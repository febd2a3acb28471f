/*
 * Turns one set of per-pixel records into the RGBA frames of a looping palette animation, without
 * iterating any orbit again. The constructor prepares what all frames share, and colorFrame then
 * fills a single buffer anew for each frame. The returned reference is to that buffer, so a caller
 * must use or copy a frame before asking for the next.
 */
#include "engine/movie_frames.hpp"

#include <algorithm>
#include <utility>

#include "engine/parallel.hpp"

namespace spiral {

bool cropToEvenSize(const std::vector<PixelExtendedData>& records, int width, int height,
                    std::vector<PixelExtendedData>& out, int& evenWidth, int& evenHeight) {
    // Cleared first, so every false return leaves no records and a zero size.
    out.clear();
    evenWidth = 0;
    evenHeight = 0;
    if (width <= 0 || height <= 0) return false;
    if (records.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    const int w = width - width % 2;
    const int h = height - height % 2;
    if (w < 2 || h < 2) return false;
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int r = 0; r < h; ++r) {
        // Rows are read at the old stride and written at the new one: with width 7 cropped to 6,
        // row 2 is read from index 14 and written at 12.
        const auto from = records.begin() + static_cast<std::ptrdiff_t>(r) * width;
        std::copy(from, from + w, out.begin() + static_cast<std::ptrdiff_t>(r) * w);
    }
    evenWidth = w;
    evenHeight = h;
    return true;
}

MovieFrameColorizer::MovieFrameColorizer(MovieFrameInputs inputs) : inputs_(std::move(inputs)) {
    // Aimed at this object's own table, since the caller's need not outlive the constructor.
    inputs_.coloring.table = &inputs_.colorTable;
    inputs_.coloring.lnMax = lnMaxFor(inputs_.coloring.maxIterations);
    if (!inputs_.recordsFitFrame()) {
        // Returning here leaves frame_ empty, which is how colorFrame knows there is nothing to
        // colour.
        inputs_.frameWidth = 0;
        inputs_.frameHeight = 0;
        return;
    }
    const size_t count = inputs_.records.size();
    // Heights depend on the records only: one field serves every frame.
    if (inputs_.coloring.effects.reliefEnabled) {
        heights_ = reliefElevation(inputs_.records.data(), count, inputs_.coloring.maxIterations);
    }
    frame_.assign(count * 4, 0);
}

// With n = 4, frames 0 to 3 take phases 0, 0.25, 0.5 and 0.75; an n of zero or less gives phase 0.
const std::vector<uint8_t>& MovieFrameColorizer::colorFrame(int k, int n, Executor* executor) {
    if (frame_.empty()) return frame_;
    const int width = inputs_.frameWidth;
    const int height = inputs_.frameHeight;
    // One palette cycle over the movie: frame n would equal frame 0.
    const double phaseFraction = n > 0 ? static_cast<double>(k) / static_cast<double>(n) : 0.0;
    const auto body = [&](int r) {
        colorizeAnimationRow(r, width, inputs_.records.data(), inputs_.coloring, phaseFraction, frame_.data());
    };
    if (executor != nullptr) {
        executor->parallelRowsBackground(height, body);
    } else {
        for (int r = 0; r < height; ++r) body(r);
    }
    // Lit from this frame's fresh colours, so the lighting never accumulates.
    if (inputs_.coloring.effects.reliefEnabled) {
        // Tests the same flag as the constructor, so the heights exist whenever this branch runs.
        const ReliefPassParams params = reliefPassParams(inputs_.lightX, inputs_.lightY, inputs_.lightZ,
                                                         inputs_.drama, inputs_.coloring.tuning);
        applyReliefPass(params, width, height, heights_.data(), frame_.data(), executor, /*blocking=*/false);
    }
    return frame_;
}

}  // namespace spiral
