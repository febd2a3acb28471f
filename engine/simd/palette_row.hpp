#pragma once
// Palette colours of a batch of smoothed values, a vector at a time: shade::position,
// shade::wrapUnit and shade::lookup with the same operations in the same order, so the bytes
// do not change. Each function returns how many leading pixels it did: it stops at the first
// vector whose lanes leave the common case (a position beyond +-2^31, a table position outside
// the table, NaN) and at the last whole vector, and the caller does the rest one pixel at a time.
//
// Internal linkage throughout: each SIMD colouring unit includes this with its own lane type.
// Nothing here calls the shared inline shade:: steps: a copy of them compiled for these
// instructions could be the one the linker keeps for every caller.
#include <cstddef>
#include <cstdint>

#include "engine/coloring.hpp"

namespace spiral::detail {
namespace {

template <class Vec>
int paletteColorsOf(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                     double soundPhase, double* r, double* g, double* b) {
    constexpr int kLanes = Vec::kLanes;
    int k = 0;
    if (n < (size_t{1} << 28)) {
        const double* channels = &table[0].r;
        const int entries = static_cast<int>(n);
        const Vec size = Vec::all(static_cast<double>(n)), zero = Vec::all(0), one = Vec::all(1);
        const Vec limit = Vec::all(0x1p31);
        for (; k + kLanes <= count; k += kLanes) {
            const Vec p = (Vec::loadUnaligned(t + k) * Vec::all(frequency) + Vec::all(offset)) + Vec::all(soundPhase);
            if (!all(abs(p) < limit)) break;
            // wrapUnit: the integer part through an integer conversion, then into 0...1.
            Vec w = p - toVec(truncated(p));
            w = blend(w, w + one, w < zero);
            const Vec x = w * size;
            if (!all((x >= zero) & (x < size))) break;
            const auto whole = truncated(x);
            const Vec f = x - toVec(whole);
            // The table entries by scalar loads, not gathers: see gatherByLoads.
            alignas(32) int i[kLanes], j[kLanes];
            storeWords(i, whole * 3);
            storeWords(j, wrapped(whole + 1, entries) * 3);
            const Vec ar = gatherByLoads(channels, i), ag = gatherByLoads(channels + 1, i);
            const Vec ab = gatherByLoads(channels + 2, i);
            const Vec br = gatherByLoads(channels, j), bg = gatherByLoads(channels + 1, j);
            const Vec bb = gatherByLoads(channels + 2, j);
            clampUnit(ar + f * (br - ar)).storeUnaligned(r + k);
            clampUnit(ag + f * (bg - ag)).storeUnaligned(g + k);
            clampUnit(ab + f * (bb - ab)).storeUnaligned(b + k);
        }
    }
    return k;
}

// shade::writeBytes of the colours: r, g, b by truncation of the clamped channel times 255,
// alpha 255. The bytes of a word are r, g, b, a in memory order (the machine is little-endian).
template <class Vec>
int colorBytesOf(const double* r, const double* g, const double* b, int count, uint8_t* rgba) {
    constexpr int kLanes = Vec::kLanes;
    const Vec scale = Vec::all(255);
    int k = 0;
    for (; k + kLanes <= count; k += kLanes) {
        const auto red = truncated(clampUnit(Vec::loadUnaligned(r + k)) * scale);
        const auto green = truncated(clampUnit(Vec::loadUnaligned(g + k)) * scale);
        const auto blue = truncated(clampUnit(Vec::loadUnaligned(b + k)) * scale);
        storeWords(rgba + 4 * k, red | (green << 8) | (blue << 16) | 0xFF000000u);
    }
    return k;
}

}  // namespace
}  // namespace spiral::detail
