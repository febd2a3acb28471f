#pragma once
// Palette lookup and the one pixel colouring formula, shared by the render, the
// recolour, the Julia picture and the movie frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/effect_set.hpp"
#include "engine/kernels.hpp"
#include "engine/natural_log.hpp"
#include "engine/shading.hpp"

namespace spiral {

using ColorTable = std::vector<aColor>;

// Cyclic linear interpolation at t (wrapped into 0...1 by callers). An empty table
// gives black; a non-finite or negative t reads as 0 so no index can leave the table.
aColor paletteColor(const ColorTable& table, double t);

// Entry k is the colour at position k / count of one cycle under frequency and offset.
ColorTable sampledColorTable(const ColorTable& table, int count, double frequency, double offset);

// Inputs fixed for a whole picture.
struct ColoringInputs {
    int32_t maxIterations = 0;
    double lnMax = 0;  // ln(maxIterations + 1), computed once by the caller
    const ColorTable* table = nullptr;
    double frequency = 1;
    double cycleOffset = 0;
    double soundPhase = 0;
    double pixelSize = 0;  // plane width of one pixel; <= 0 disables glow and DEM
    EffectSet effects;     // relief is not read here: the relief pass lights the colours
    double glowGain = 1;
    ShadingTuning tuning;
};

// ln(maxIterations + 1) as every caller computes it.
double lnMaxFor(int32_t maxIterations);

// Inputs for a picture at this ceiling with this table (lnMax computed), every
// other field at its default: frequency 1, no phase, effects off.
ColoringInputs coloringInputsFor(int32_t maxIterations, const ColorTable& table);

// Four bytes r, g, b, 255 for one record.
void shadePixel(const PixelExtendedData& record, const ColoringInputs& in, uint8_t* rgba);

// Colours `width` records into width * 4 bytes (the render's row and recolour row).
void shadeRow(const PixelExtendedData* records, int width, const ColoringInputs& in, uint8_t* rgba);

// Recolours row `row` of a row-major picture in place.
void recolorRow(int row, int width, const PixelExtendedData* records, const ColoringInputs& in, uint8_t* rgba);

// The Julia colouring: the palette steps of shadePixel only (black test, curve,
// position, lookup), whatever the effect switches say.
void juliaColorRow(int row, int width, const float* nu, int32_t maxIterations, double lnMax, double frequency,
                   double cycleOffset, const ColorTable& table, double phase, const ShadingTuning& tuning,
                   uint8_t* rgba);

// Movie frames: the pixel colouring with the frame's phase fraction in place of cycleOffset.
void colorizeAnimationRow(int row, int width, const PixelExtendedData* records, const ColoringInputs& in,
                          double phaseFraction, uint8_t* rgba);

// The steps of the pixel colouring, one function each, so that every path that
// colours pixels (the formula above and the recolour cache) performs the same
// double operations in the same order and yields the same bytes.
namespace shade {

inline constexpr double kMinNormal = 2.2250738585072014e-308;
// Green of the untinted glow colour (255, 240, 255) / 255.
inline constexpr double kGlowGreen = 0.9411764705882353;

// Below 0 or not a number -> 0, above 1 -> 1. A zero may come out with either
// sign, which no later step can tell apart in the bytes.
inline double clampUnit(double v) {
#if defined(__SSE2__)
    // maxsd(v, 0) is v > 0 ? v : 0 and minsd(x, 1) is x < 1 ? x : 1, without branches.
    const __m128d low = _mm_max_sd(_mm_set_sd(v), _mm_setzero_pd());
    return _mm_cvtsd_f64(_mm_min_sd(low, _mm_set_sd(1.0)));
#else
    const double low = v > 0 ? v : 0;
    return low < 1 ? low : 1;
#endif
}

// The black test: false for interior pixels, a ceiling <= 0 or an empty table.
inline bool isColored(double nu, int32_t maxIterations, size_t tableSize) {
    return maxIterations > 0 && tableSize > 0 && nu < static_cast<double>(maxIterations);
}

// Log-smoothed escape value after the curve.
inline double smoothValue(double nu, double lnMax, double curve) {
    double t = nu >= 0 ? naturalLog(nu + 1) / lnMax : 0 / lnMax;
    if (curve != 1) t = std::pow(t, curve);
    return t;
}

inline double position(double t, double frequency, double offset, double soundPhase) {
    return (t * frequency + offset) + soundPhase;
}

// Palette position p wrapped into one cycle, 0...1.
inline double wrapCycle(double p) {
    double w = std::fmod(p, 1.0);
    if (w < 0) w = w + 1;
    return w;
}

// wrapCycle without the library call, for the recolour cache's hot loop. Equal to
// fmod(p, 1) for finite p except for the sign of a zero, which colours the same;
// non-finite p gives NaN either way.
inline double wrapUnit(double p) {
    // Below 2^52 the integer part goes through an integer conversion; larger finite
    // values are whole numbers already, and p - p keeps NaN for infinities.
    double w = std::fabs(p) < 0x1p52 ? p - static_cast<double>(static_cast<int64_t>(p)) : p - p;
    if (w < 0) w = w + 1;
    return w;
}

inline aColor lookup(const aColor* table, size_t n, double t) {
    const double size = static_cast<double>(n);
    double x = t * size;
    size_t i;
    double f;
    if (x >= 0 && x < size) {
        // The common case, t within one cycle: floor(x) = trunc(x) = i.
        // Through a signed integer: the unsigned conversions need extra tests.
        const int64_t whole = static_cast<int64_t>(x);
        i = static_cast<size_t>(whole);
        f = x - static_cast<double>(whole);
    } else {
        // Callers pass 0...1; anything else must still keep the index inside the table.
        if (!(t >= 0) || !std::isfinite(t) || !std::isfinite(x)) x = 0;
        const double whole = std::trunc(x);
        i = whole < size ? static_cast<size_t>(whole) : static_cast<size_t>(std::fmod(whole, size));
        f = x - std::floor(x);
    }
    const size_t j = i + 1 == n ? 0 : i + 1;
    const aColor& a = table[i];
    const aColor& b = table[j];
    return {clampUnit(a.r + f * (b.r - a.r)), clampUnit(a.g + f * (b.g - a.g)), clampUnit(a.b + f * (b.b - a.b))};
}

// Orbit traps: the factor m of the palette colour, 1 far from a trap.
inline double trapFactor(double trapDistance, const ShadingTuning& tuning) {
    double s = trapDistance / tuning.trapReach;
    if (!(s >= 0)) s = 0;
    if (s > 1) s = 1;
    return std::pow(s, tuning.trapSharpness);
}

inline void applyTrap(aColor& c, double m, double glint) {
    c.r = c.r * m + (1 - m) * glint;
    c.g = c.g * m + (1 - m) * glint;
    c.b = c.b * m + (1 - m) * glint;
}

// Glow: e = 1 at the set, exp(-1.5) at one glow radius.
inline double glowFactor(double distance, double glowRadius, double pixelSize) {
    const double a = distance > 0 ? distance * -1.5 : -0.0;
    const double r = glowRadius * pixelSize;
    const double radius = r > kMinNormal ? r : kMinNormal;
    return std::exp(a / radius);
}

inline double minOne(double v) { return 1 < v ? 1 : v; }

inline void applyGlow(aColor& c, double e, double glowGain, const ShadingTuning& tuning) {
    double gr = 1, gg = kGlowGreen, gb = 1;
    const double tint = tuning.glowTint;
    if (tint > 0) {
        gr = (1 - tint) + tint * minOne(1.6 * c.r);
        gg = (1 - tint) * kGlowGreen + tint * minOne(1.6 * c.g);
        gb = (1 - tint) + tint * minOne(1.6 * c.b);
    }
    const double k = (e * glowGain) * tuning.glowStrength;
    c.r = c.r * tuning.glowDim + k * gr;
    c.g = c.g * tuning.glowDim + k * gg;
    c.b = c.b * tuning.glowDim + k * gb;
}

// Distance estimation: 0 within half a pixel of the set, 1 from two pixels on (defaults).
inline double demFactor(double distance, double pixelSize, const ShadingTuning& tuning) {
    double ratio = kMinNormal;
    if (distance > 0) {
        const double q = distance / pixelSize;
        ratio = q > kMinNormal ? q : kMinNormal;
    }
    return clampUnit((std::log2(ratio) - tuning.demThickness) / tuning.demSoftness + 0.5);
}

inline void applyDem(aColor& c, double v) {
    c.r = c.r * v;
    c.g = c.g * v;
    c.b = c.b * v;
}

// Bytes by truncation: only 1.0 gives 255.
inline void writeBytes(const aColor& c, uint8_t* rgba) {
    rgba[0] = static_cast<uint8_t>(clampUnit(c.r) * 255);
    rgba[1] = static_cast<uint8_t>(clampUnit(c.g) * 255);
    rgba[2] = static_cast<uint8_t>(clampUnit(c.b) * 255);
    rgba[3] = 255;
}

inline void writeBlack(uint8_t* rgba) {
    rgba[0] = 0;
    rgba[1] = 0;
    rgba[2] = 0;
    rgba[3] = 255;
}

}  // namespace shade

}  // namespace spiral
