#include "engine/viewport.hpp"

#include <algorithm>

namespace spiral {

ViewportProblem viewportProblem(const Viewport& v, double initialWidth) {
    for (const double value : {v.xmin, v.xmax, v.ymin, v.ymax, v.centerX(), v.centerY(), v.width(), v.height()}) {
        if (!std::isfinite(value)) return ViewportProblem::notFinite;
    }
    if (!(v.xmax > v.xmin) || !(v.ymax > v.ymin)) return ViewportProblem::empty;
    for (const double bound : {v.xmin, v.xmax, v.ymin, v.ymax}) {
        if (std::fabs(bound) > kViewReach) return ViewportProblem::outOfReach;
    }
    // The zoom road refuses this factor, and a width this close to a double's spacing
    // would show the same pixel many times.
    const double zoom = initialWidth / v.width();
    if (!(zoom < maxZoomFactor)) return ViewportProblem::tooDeep;
    return ViewportProblem::none;
}

int32_t maxIterationsForWidth(double viewportWidth, double initialWidth) {
    double zoom = initialWidth / viewportWidth;
    if (std::isnan(zoom)) zoom = 1;
    const double v = std::log2(std::max(zoom, 1.0)) * 100 + 255;
    // A zero-width viewport gives an infinite zoom; converting that to an integer is undefined.
    if (!std::isfinite(v) || v >= kMaxIterationCap) return kMaxIterationCap;
    return static_cast<int32_t>(v);
}

}  // namespace spiral
