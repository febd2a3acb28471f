#pragma once
// The arithmetic of the palette clock and of the colour drags, without widgets.
// Every result is computed from a base and a total, never incrementally, so the
// same inputs give bit-equal results.
#include <algorithm>
#include <cmath>

#include "explorer/explorer_state.hpp"

namespace spiral {

// Interval of the palette clock: 30 ticks a second (the tick measures its real dt).
inline constexpr double kAnimationTickSeconds = 1.0 / 30.0;
// Longest time one tick may advance the palette, seconds: a stalled window never jumps.
inline constexpr double kMaxAnimationTickSeconds = 0.25;

// A phase in cycles brought into [0, 1); fmod keeps the sign of its dividend.
inline double wrapPhase(double cycles) {
    double t = std::fmod(cycles, 1.0);
    if (t < 0) t += 1.0;
    return t;
}

// Seconds between two ticks, capped at kMaxAnimationTickSeconds.
inline double cappedTickSeconds(double now, double last) {
    const double dt = now - last;
    return dt > kMaxAnimationTickSeconds ? kMaxAnimationTickSeconds : dt;
}

// The palette phase after `dt` seconds at `speed` cycles per second.
inline double advancedPhase(double phase, double dt, double speed) { return wrapPhase(dt * speed + phase); }

// The phase of a one-finger drag: `d` view heights of travel since it began, up positive.
inline double draggedPhase(double basePhase, double d) {
    return wrapPhase(d * ExplorerConstants::paletteShiftCyclesPerViewHeight + basePhase);
}

// The frequency of a two-finger drag with relief off: `dy` view heights, up positive;
// raised to the lower bound first, then lowered to the upper one.
inline double draggedFrequency(double baseFrequency, double dy) {
    const double f = baseFrequency + dy * ExplorerConstants::frequencyShiftRangePerViewHeight;
    return std::min(std::max(f, ExplorerConstants::frequencyRange.lower), ExplorerConstants::frequencyRange.upper);
}

// The raw light of a two-finger drag with relief on. Not clamped: the derived light
// clamps, so a drag past the edge leaves a stretch that moves nothing.
inline double draggedLightCoordinate(double base, double d) {
    return base + d * ExplorerConstants::reliefLightShiftRangePerViewDimension;
}

}  // namespace spiral
