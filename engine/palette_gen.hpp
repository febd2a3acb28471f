#pragma once
// New palettes, made on the device: a smooth one blended from a few random colour
// stops, or a random one with every entry drawn independently.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/coloring.hpp"

namespace spiral {

// Which generator new palettes come from; not persisted.
enum class PaletteMode { smooth = 0, random = 1 };

// One colour stop of the smooth generator; exists only while a palette is made.
struct PaletteStop {
    double pos = 0;  // along the palette, 0...1
    double h = 0;    // hue, degrees 0...360
    double s = 0;    // saturation, 0...1
    double v = 0;    // value, 0...1
};

// 64 random bits per call. The app draws from a system-seeded generator; tests
// pass scripted sources.
using RandomSource = std::function<uint64_t()>;

// Unbiased integer in 0 ... upperBound - 1 (upperBound >= 1).
uint64_t uniformIndex(const RandomSource& rng, uint64_t upperBound);
// One of 2^53 + 1 equally spaced values from lo to hi, both included.
double uniformClosed(const RandomSource& rng, double lo, double hi);
// One of 2^53 equally spaced values from lo up to, not including, hi.
double uniformHalfOpen(const RandomSource& rng, double lo, double hi);

// A random_device-seeded 64-bit Mersenne twister: palettes are never reproducible.
RandomSource makeSystemRandomSource();

// count <= 0 gives an empty table without drawing.
ColorTable makeSmoothPalette(int count, const RandomSource& rng);
// The stops of a new smooth palette: 3 to 6 drawn, sorted, the loop closed (first
// at pos 0, last at pos 1 with the first one's colour).
std::vector<PaletteStop> makeSmoothPaletteStops(const RandomSource& rng);
ColorTable makeRandomPalette(int count, const RandomSource& rng);

// By pos, ascending; equal positions keep their order.
void sortPaletteStops(std::vector<PaletteStop>& stops);

// h in degrees 0...360, s and v in 0...1.
aColor hsvToRgb(double h, double s, double v);

// The smooth blend of count entries over stops that already run from pos 0 to pos 1
// (at least one stop): eased segments, hue the shorter way round.
ColorTable blendPaletteStops(const std::vector<PaletteStop>& stops, int count);

}  // namespace spiral
