#pragma once
// The palette step of the row colouring for a batch of pixels: smoothed value -> palette
// position -> wrapped -> table colour, exactly as shade::position, shade::wrapUnit and
// shade::lookup give it one pixel at a time. Runs on the SIMD unit the kernels use.
#include <cstddef>

#include "engine/coloring.hpp"
#include "engine/kernels.hpp"

namespace spiral {

// Colours of the smoothed values t[0...count) into r, g, b; n > 0 table entries.
void paletteColors(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                   double soundPhase, double* r, double* g, double* b, KernelPath path = KernelPath::automatic);

namespace detail {

// Call only when the kernel path of the same name resolves to itself.
void paletteColorsAvx2(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                       double soundPhase, double* r, double* g, double* b);
void paletteColorsAvx512(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                         double soundPhase, double* r, double* g, double* b);

}  // namespace detail

}  // namespace spiral
