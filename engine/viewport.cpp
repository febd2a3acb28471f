#include "engine/viewport.hpp"

#include <algorithm>

namespace spiral {

int32_t maxIterationsForWidth(double viewportWidth, double initialWidth) {
    double zoom = initialWidth / viewportWidth;
    if (std::isnan(zoom)) zoom = 1;
    const double v = std::log2(std::max(zoom, 1.0)) * 100 + 255;
    // A zero-width viewport gives an infinite zoom; converting that to an integer is undefined.
    if (!std::isfinite(v) || v >= kMaxIterationCap) return kMaxIterationCap;
    return static_cast<int32_t>(v);
}

}  // namespace spiral
