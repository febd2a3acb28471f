#pragma once
// Where auto-exploration goes next, without widgets: the escaped pixels closest to
// the boundary of the set in the central part of the picture, one of them drawn at
// random, and the zoomed view around it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/palette_gen.hpp"
#include "engine/shading.hpp"
#include "engine/viewport.hpp"

namespace spiral {

// One pixel that a step may zoom into.
struct AutoCandidate {
    size_t index = 0;    // into the row-major records, row 0 at the top
    float distance = 0;  // its exterior distance estimate, plane units
    friend bool operator==(const AutoCandidate&, const AutoCandidate&) = default;
};

// Columns (x) and rows (y) left out on each side: the integer part of 15 % of the size.
struct AutoMargins {
    int x = 0;
    int y = 0;
};
AutoMargins autoMargins(int width, int height);

// The at most `count` escaped pixels (nu below the ceiling, distance above 0) inside
// the margins with the smallest distance estimates, largest distance first once the
// list is full and in scan order while it is not. At a tie at the cut-off the pixel
// met earlier in the scan (rows from the top, each from the left) stays. Empty when
// the margins leave nothing or nothing qualifies.
std::vector<AutoCandidate> autoCandidates(const PixelExtendedData* records, int width, int height,
                                          int32_t ceiling, int count);

// The view a step with zoom factor `step` leads to from `current`: the picked pixel's
// top-left corner as centre, both sides divided by `step`. A zoom that would reach
// autoMaxZoomFactor (or is not finite) starts over at the default view.
Viewport autoStepViewport(const Viewport& current, int px, int py, int width, int height, double step);

// One whole step: the candidates of a width x height picture rendered with `ceiling`,
// a uniform pick among them and a zoom factor in the closed range 1.4 ... 2.2, drawn
// in that order from `random`. Nothing when there is no candidate.
std::optional<Viewport> autoStepTarget(const PixelExtendedData* records, int width, int height, int32_t ceiling,
                                       const Viewport& current, const RandomSource& random);

}  // namespace spiral
