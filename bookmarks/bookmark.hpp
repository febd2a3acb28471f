#pragma once
// One saved view: bounds, the palette as it looked, the shading switches, the relief
// light, the sound switch and, optionally, the shading tuning.
#include <optional>
#include <string>

#include "engine/coloring.hpp"
#include "engine/shading.hpp"

namespace spiral {

// The 256 colours of a bookmark at full precision; only the stored and linked forms
// quantise them to bytes.
struct PackedColorTable {
    ColorTable colors;
};

struct Bookmark {
    std::string name;
    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
    PackedColorTable paletteColors;
    bool demEnabled = false;
    bool reliefEnabled = false;
    double reliefLightRawX = -0.5;  // as the controller keeps it: not clamped
    double reliefLightRawY = -0.5;
    bool glowEnabled = false;
    bool trapsEnabled = false;
    bool soundEnabled = false;
    std::optional<ShadingTuning> tuning;  // absent: applying sets the default tuning
};

}  // namespace spiral
