#pragma once
// The visible part of the complex plane.
#include <cmath>
#include <cstdint>

namespace spiral {

struct Viewport {
    double xmin = -2.5;
    double xmax = 1.5;
    double ymin = -1.5;
    double ymax = 1.5;

    double width() const { return xmax - xmin; }
    double height() const { return ymax - ymin; }
    double centerX() const { return (xmin + xmax) * 0.5; }
    double centerY() const { return (ymin + ymax) * 0.5; }
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// Finite bounds with xmax > xmin and ymax > ymin: the only viewports that may reach
// the engine from outside (links, bookmarks, built-ins).
inline bool isUsableViewport(const Viewport& v) {
    return std::isfinite(v.xmin) && std::isfinite(v.xmax) && std::isfinite(v.ymin) && std::isfinite(v.ymax) &&
           v.xmax > v.xmin && v.ymax > v.ymin && std::isfinite(4.0 / (v.xmax - v.xmin));
}

inline constexpr double kInitialWidth = 4.0;
inline constexpr int32_t kMaxIterationCap = 8000;

// min(trunc(log2(max(zoom, 1)) * 100 + 255), 8000) with zoom = initialWidth / width;
// a zoom that is not a number counts as 1, a ceiling that is not finite is the cap.
int32_t maxIterationsForWidth(double viewportWidth, double initialWidth = kInitialWidth);

}  // namespace spiral
