// The palette step and the bytes of the row colouring, eight lanes at a time. Compiled with
// -mavx512f and run only after the run-time check: it defines nothing with external linkage
// but its entry points.
#include "engine/palette_colors.hpp"
#include "engine/simd/lanes_avx512.hpp"
#include "engine/simd/palette_row.hpp"

namespace spiral::detail {

int paletteColorsAvx512(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                        double soundPhase, double* r, double* g, double* b) {
    return paletteColorsOf<Vec8>(t, count, table, n, frequency, offset, soundPhase, r, g, b);
}

int colorBytesAvx512(const double* r, const double* g, const double* b, int count, uint8_t* rgba) {
    return colorBytesOf<Vec8>(r, g, b, count, rgba);
}

}  // namespace spiral::detail
