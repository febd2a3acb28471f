#pragma once
// One saved view: bounds, the palette as it looked, the shading switches, the relief
// light, the sound switch and, optionally, the shading tuning.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/coloring.hpp"
#include "engine/effect_set.hpp"
#include "engine/shading.hpp"
#include "engine/viewport.hpp"

namespace spiral {

// The 256 colours of a bookmark at full precision; only the stored and linked forms
// quantise them to bytes.
struct PackedColorTable {
    ColorTable colors;

    static constexpr size_t kColorCount = 256;
    static constexpr size_t kByteCount = 768;

    // r, g, b per colour, each round(c * 255) with halves away from zero, clamped to
    // 0...255 (NaN gives 0). Only the first 256 colours are packed; missing ones are
    // black.
    std::vector<uint8_t> packedData() const;
    // Exactly 768 bytes give 256 colours of byte / 255; any other count nothing.
    static std::optional<PackedColorTable> unpack(const std::vector<uint8_t>& bytes);
};

// One colour channel as its stored byte.
uint8_t packedChannel(double component);

struct Bookmark {
    std::string name;
    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
    PackedColorTable paletteColors;
    EffectSet effects;
    double reliefLightRawX = -0.5;  // as the controller keeps it: not clamped
    double reliefLightRawY = -0.5;
    bool soundEnabled = false;
    std::optional<ShadingTuning> tuning;  // absent: applying sets the default tuning
};

// Why the bounds cannot be shown, if they cannot: not finite (the centre and sides
// included), empty, far outside what the explorer reaches, or deeper than its zoom
// goes. Links, stored, built-in and downloaded bookmarks are all checked against it
// before they reach the render.
ViewportProblem bookmarkViewProblem(const Bookmark& bookmark);
bool hasRenderableViewport(const Bookmark& bookmark);

// 4 / (xmax - xmin) when that width is positive and finite, else 1.
double bookmarkZoom(const Bookmark& bookmark);

// Every double of the record finite (bounds, light, colours, tuning): the only
// records the writers accept.
bool hasOnlyFiniteNumbers(const Bookmark& bookmark);

}  // namespace spiral
