#pragma once
// The frames of a palette-animation movie, made fast: the frames differ only in the
// palette phase, so the palette-independent part of the colouring is computed once
// (RecolorCache) and each frame costs a lookup per pixel, then the relief pass.
// The bytes equal MovieFrameColorizer's, which it falls back to when the cache's
// memory cannot be had.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/movie_frames.hpp"
#include "engine/recolor_cache.hpp"

namespace spiral {

class Executor;

class MovieFrameMaker {
public:
    // Records that do not hold frameWidth * frameHeight values give a 0 x 0 maker.
    // `executor` prepares the cache in parallel (null: serially).
    MovieFrameMaker(MovieFrameInputs inputs, Executor* executor);
    MovieFrameMaker(const MovieFrameMaker&) = delete;
    MovieFrameMaker& operator=(const MovieFrameMaker&) = delete;
    ~MovieFrameMaker();

    int frameWidth() const;
    int frameHeight() const;
    bool usesCache() const { return fallback_ == nullptr; }

    // Frame k of n (phase k / n), RGBA; from a background thread or job.
    const std::vector<uint8_t>& makeFrame(int k, int n, Executor* executor);

private:
    MovieFrameInputs inputs_;
    RecolorCache cache_;
    std::vector<float> heights_;
    std::vector<uint8_t> frame_;
    std::unique_ptr<MovieFrameColorizer> fallback_;
};

}  // namespace spiral
