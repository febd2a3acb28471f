/*
 * Builds colour tables from a caller-supplied source of 64-bit draws. The smooth path draws a few
 * HSV stops, sorts them, closes them into a loop and samples the eased blend between neighbours
 * into RGB entries; the random path draws each channel directly. Both rest on the uniform helpers,
 * and the order of draws decides the result, so reordering them changes the palette a given source
 * produces.
 */
#include "engine/palette_gen.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace spiral {

namespace {
constexpr uint64_t kTwo53 = uint64_t{1} << 53;
constexpr double kUnit = 1.0 / static_cast<double>(kTwo53);  // 2^-53
}  // namespace

// With upperBound 6 the threshold is 2^64 mod 6 = 4: draws 0 to 3 are repeated, and the 2^64 - 4
// values left divide evenly by 6. The unsigned 0 - upperBound wraps to 2^64 - upperBound, which
// has the same remainder. A power of two gives threshold 0 and never redraws.
uint64_t uniformIndex(const RandomSource& rng, uint64_t upperBound) {
    if (upperBound <= 1) return 0;
    // Draws below 2^64 mod upperBound would favour the small results; they are redrawn.
    const uint64_t threshold = (0 - upperBound) % upperBound;
    for (;;) {
        const uint64_t r = rng();
        if (r >= threshold) return r % upperBound;
    }
}

double uniformClosed(const RandomSource& rng, double lo, double hi) {
    // The extra index, 2^53 itself, is what makes unit reach exactly 1.
    const double unit = static_cast<double>(uniformIndex(rng, kTwo53 + 1)) * kUnit;
    return (hi - lo) * unit + lo;
}

double uniformHalfOpen(const RandomSource& rng, double lo, double hi) {
    // Keeps the top 53 bits, which a double holds exactly, so unit is at most 1 - 2^-53.
    const double unit = static_cast<double>(rng() >> 11) * kUnit;
    return (hi - lo) * unit + lo;
}

RandomSource makeSystemRandomSource() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    // Shared because std::function copies its closure: every copy advances the same engine instead
    // of repeating its sequence. Calls are not synchronised.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return (*engine)(); };
}

void sortPaletteStops(std::vector<PaletteStop>& stops) {
    std::stable_sort(stops.begin(), stops.end(),
                     [](const PaletteStop& a, const PaletteStop& b) { return a.pos < b.pos; });
}

aColor hsvToRgb(double h, double s, double v) {
    const double c = s * v;
    // Position within a pair of 60-degree sectors. For h = 90 and s = v = 1, hp is 1.5 and q is
    // 0.5, giving (0.5, 1, 0).
    const double hp = std::fmod(h / 60, 2.0);
    const double q = c * (1 - std::abs(hp - 1));
    const double m = v - c;
    double r, g, b;
    if (h >= 0 && h < 60) {
        r = c, g = q, b = 0;
    } else if (h >= 60 && h < 120) {
        r = q, g = c, b = 0;
    } else if (h >= 120 && h < 180) {
        r = 0, g = c, b = q;
    } else if (h >= 180 && h < 240) {
        r = 0, g = q, b = c;
    } else if (h >= 240 && h < 300) {
        r = q, g = 0, b = c;
    } else {
        // Also takes h = 360, where hp is 0 and q is 0, the same red as h = 0.
        r = c, g = 0, b = q;
    }
    return {r + m, g + m, b + m};
}

namespace {
double wrapDegrees(double h) {
    h = std::fmod(h, 360.0);
    if (h < 0) h = h + 360;
    return h;
}
}  // namespace

ColorTable blendPaletteStops(const std::vector<PaletteStop>& stops, int count) {
    ColorTable table;
    if (count <= 0 || stops.empty()) return table;
    table.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        // Stays below 1: with count 4 the samples are 0, 0.25, 0.5 and 0.75, so the closing stop
        // does not repeat entry 0.
        const double x = static_cast<double>(k) / static_cast<double>(count);
        const PaletteStop* a = &stops.front();
        const PaletteStop* b = &stops.back();
        for (size_t i = 0; i + 1 < stops.size(); ++i) {
            if (stops[i].pos <= x && x <= stops[i + 1].pos) {
                a = &stops[i];
                b = &stops[i + 1];
                break;
            }
        }
        const double span = b->pos - a->pos;
        // Cosine easing, flat at both stops: a quarter of the way along, f is about 0.146.
        // Coinciding stops, or a single one, have span 0 and take a's colour without dividing.
        const double f = span > 0 ? (1 - std::cos(std::numbers::pi * (x - a->pos) / span)) * 0.5 : 0;
        // The hue goes the shorter way round the circle.
        double d = std::fmod(b->h - a->h, 360.0);
        // From hue 350 to 10, d is -340 and becomes 20, so halfway the hue is 360, wrapped to 0.
        if (d > 180) d = d - 360;
        if (d < -180) d = d + 360;
        // Twice: a tiny negative hue plus 360 can round to exactly 360.
        const double h = wrapDegrees(wrapDegrees(a->h + d * f));
        const double s = a->s + f * (b->s - a->s);
        const double v = a->v + f * (b->v - a->v);
        table.push_back(hsvToRgb(h, s, v));
    }
    return table;
}

std::vector<PaletteStop> makeSmoothPaletteStops(const RandomSource& rng) {
    std::vector<PaletteStop> stops(3 + static_cast<size_t>(uniformIndex(rng, 4)));
    for (PaletteStop& stop : stops) {
        stop.pos = uniformClosed(rng, 0, 1);
        stop.h = uniformHalfOpen(rng, 0, 360);
        stop.s = uniformClosed(rng, 0.7, 1);
        stop.v = uniformClosed(rng, 0.7, 1);
    }
    sortPaletteStops(stops);
    // Close the loop: the palette ends on the colour it starts with, so the cyclic
    // lookup has no seam. The last drawn colour is replaced, not kept.
    PaletteStop& first = stops.front();
    PaletteStop& last = stops.back();
    // Moving the ends outward after the sort keeps the order, since drawn positions lie within 0
    // to 1. With at least three stops, one or more drawn colours remain between them.
    first.pos = 0;
    last.pos = 1;
    last.h = first.h;
    last.s = first.s;
    last.v = first.v;
    return stops;
}

ColorTable makeSmoothPalette(int count, const RandomSource& rng) {
    if (count <= 0) return {};
    return blendPaletteStops(makeSmoothPaletteStops(rng), count);
}

ColorTable makeRandomPalette(int count, const RandomSource& rng) {
    ColorTable table;
    if (count <= 0) return table;
    table.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        aColor c;
        c.r = uniformClosed(rng, 0, 1);
        c.g = uniformClosed(rng, 0, 1);
        c.b = uniformClosed(rng, 0, 1);
        table.push_back(c);
    }
    return table;
}

}  // namespace spiral
