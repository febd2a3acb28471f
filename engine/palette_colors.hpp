#pragma once
// The palette step of the row colouring for a batch of pixels: smoothed value -> palette
// position -> wrapped -> table colour, exactly as shade::position, shade::wrapUnit and
// shade::lookup give it one pixel at a time. Runs on the SIMD unit the kernels use.
#include <cstddef>
#include <cstdint>

#include "engine/coloring.hpp"
#include "engine/kernels.hpp"

namespace spiral {

// Colours of the smoothed values t[0...count) into r, g, b; n > 0 table entries.
void paletteColors(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                   double soundPhase, double* r, double* g, double* b, KernelPath path = KernelPath::automatic);

// shade::writeBytes of the colours r, g, b [0...count) into count * 4 bytes.
void colorBytes(const double* r, const double* g, const double* b, int count, uint8_t* rgba,
                KernelPath path = KernelPath::automatic);

namespace detail {

// Call only when the kernel path of the same name resolves to itself. Each returns how many
// leading pixels it did; the rest is the caller's.
int paletteColorsAvx2(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                      double soundPhase, double* r, double* g, double* b);
int paletteColorsAvx512(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                        double soundPhase, double* r, double* g, double* b);
int colorBytesAvx2(const double* r, const double* g, const double* b, int count, uint8_t* rgba);
int colorBytesAvx512(const double* r, const double* g, const double* b, int count, uint8_t* rgba);

}  // namespace detail

}  // namespace spiral
