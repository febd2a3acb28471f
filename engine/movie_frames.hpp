#pragma once
// Colouring the frames of a palette-animation movie from a fixed set of records:
// one full palette cycle, every frame lit from its own colours. Runs on the
// recorder's background thread; the inputs are copies captured at the start.
#include <cstdint>
#include <vector>

#include "engine/coloring.hpp"
#include "engine/relief.hpp"

namespace spiral {

class Executor;

struct MovieFrameInputs {
    std::vector<PixelExtendedData> records;  // frameWidth * frameHeight, cropped to even sizes
    int frameWidth = 0;
    int frameHeight = 0;
    // cycleOffset and table are not used (the colorizer points table at colorTable
    // below); lnMax is recomputed from maxIterations.
    ColoringInputs coloring;
    ColorTable colorTable;
    float lightX = 0, lightY = 0, lightZ = 1, drama = 0;  // drama already boosted by the sound

    // A positive frame size with exactly one record per pixel; anything else makes no frames.
    bool recordsFitFrame() const {
        return frameWidth > 0 && frameHeight > 0 &&
               records.size() == static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight);
    }
};

// Crops a snapshot of width x height records to even sizes (rows and columns dropped
// at the right and bottom). Returns false when less than 2 x 2 remains.
bool cropToEvenSize(const std::vector<PixelExtendedData>& records, int width, int height,
                    std::vector<PixelExtendedData>& out, int& evenWidth, int& evenHeight);

class MovieFrameColorizer {
public:
    // Records that do not hold frameWidth * frameHeight values give a 0 x 0 colorizer.
    explicit MovieFrameColorizer(MovieFrameInputs inputs);
    int frameWidth() const { return inputs_.frameWidth; }
    int frameHeight() const { return inputs_.frameHeight; }
    // Colours frame k of n into the frame buffer (then lights it when relief is on).
    // Call it from a background job or a thread of its own; a null executor runs serially.
    const std::vector<uint8_t>& colorFrame(int k, int n, Executor* executor);

private:
    MovieFrameInputs inputs_;
    std::vector<float> heights_;
    std::vector<uint8_t> frame_;
};

}  // namespace spiral
