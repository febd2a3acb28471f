#include "platform/movie/movie_frame_maker.hpp"

#include <utility>

#include "engine/parallel.hpp"
#include "engine/relief.hpp"

namespace spiral {

MovieFrameMaker::MovieFrameMaker(MovieFrameInputs inputs, Executor* executor) : inputs_(std::move(inputs)) {
    if (!inputs_.recordsFitFrame()) {
        inputs_.frameWidth = 0;
        inputs_.frameHeight = 0;
        inputs_.records.clear();
        return;
    }
    ColoringInputs& in = inputs_.coloring;
    in.table = &inputs_.colorTable;
    in.lnMax = lnMaxFor(in.maxIterations);
    in.cycleOffset = 0;
    if (!cache_.prepare(inputs_.records.data(), inputs_.frameWidth, inputs_.frameHeight, 1, in, executor)) {
        // Not enough memory for the cached values: colour by the full formula.
        fallback_ = std::make_unique<MovieFrameColorizer>(std::move(inputs_));
        return;
    }
    const size_t count = inputs_.records.size();
    // Heights depend on the records only: one field serves every frame.
    if (inputs_.coloring.effects.reliefEnabled) {
        heights_ = reliefElevation(inputs_.records.data(), count, in.maxIterations);
    }
    frame_.assign(count * 4, 0);
}

MovieFrameMaker::~MovieFrameMaker() = default;

int MovieFrameMaker::frameWidth() const { return fallback_ ? fallback_->frameWidth() : inputs_.frameWidth; }
int MovieFrameMaker::frameHeight() const { return fallback_ ? fallback_->frameHeight() : inputs_.frameHeight; }

const std::vector<uint8_t>& MovieFrameMaker::makeFrame(int k, int n, Executor* executor) {
    if (fallback_) return fallback_->colorFrame(k, n, executor);
    if (frame_.empty()) return frame_;
    const int width = inputs_.frameWidth;
    const int height = inputs_.frameHeight;
    // One palette cycle over the movie, in place of the live cycle offset.
    ColoringInputs in = inputs_.coloring;
    in.cycleOffset = n > 0 ? static_cast<double>(k) / static_cast<double>(n) : 0.0;
    const auto body = [&](int r) { cache_.recolorRow(r, in, frame_.data()); };
    if (executor != nullptr) {
        executor->parallelRowsBackground(height, body);
    } else {
        for (int r = 0; r < height; ++r) body(r);
    }
    // Lit from this frame's fresh colours, so the lighting never accumulates.
    if (inputs_.coloring.effects.reliefEnabled) {
        const ReliefPassParams params =
            reliefPassParams(inputs_.lightX, inputs_.lightY, inputs_.lightZ, inputs_.drama, in.tuning);
        applyReliefPass(params, width, height, heights_.data(), frame_.data(), executor, /*blocking=*/false);
    }
    return frame_;
}

}  // namespace spiral
