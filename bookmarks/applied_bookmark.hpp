#pragma once
#include <string>

#include "engine/coloring.hpp"
#include "engine/effect_set.hpp"
#include "engine/relief.hpp"
#include "engine/shading.hpp"

namespace spiral {

// What the explorer state becomes when a bookmark is applied. The palette mode
// becomes smooth, the current palette name is cleared and the current bookmark
// name becomes `name`. Sound is always switched off: a bookmark never turns the
// microphone on, the user does.
struct AppliedBookmark {
    std::string name;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    ColorTable colorTable;
    // The stored colours already hold the stretch and shift of the palette they were
    // sampled from, so they are shown once over the cycle, unshifted.
    double frequency = 1.0;
    double cycleOffset = 0.0;
    EffectSet effects;
    double reliefLightRawX = -0.5;  // as stored
    double reliefLightRawY = -0.5;
    ReliefLight reliefLight;        // derived, clamped to the light square
    ShadingTuning tuning;           // the bookmark's, or the default one
};

}  // namespace spiral
