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

inline constexpr double kInitialWidth = 4.0;
inline constexpr int32_t kMaxIterationCap = 8000;
inline constexpr double maxZoomFactor = 5e15;  // zooming in is refused from this factor on
// Every view the explorer reaches lies inside the default one; a view from outside
// (a link, a file) may lie a little beyond it, but not past this on any side.
inline constexpr double kViewReach = 16.0;

// Why a view cannot be shown.
enum class ViewportProblem {
    none,
    notFinite,   // a bound, the centre or a side is not a finite number
    empty,       // xmax <= xmin or ymax <= ymin
    outOfReach,  // a bound lies past kViewReach
    tooDeep,     // initialWidth / width reaches maxZoomFactor
};

// Only views without a problem may reach the engine from outside (links, bookmarks,
// built-ins).
ViewportProblem viewportProblem(const Viewport& v, double initialWidth = kInitialWidth);

// min(trunc(log2(max(zoom, 1)) * 100 + 255), 8000) with zoom = initialWidth / width;
// a zoom that is not a number counts as 1, a ceiling that is not finite is the cap.
int32_t maxIterationsForWidth(double viewportWidth, double initialWidth = kInitialWidth);

}  // namespace spiral
