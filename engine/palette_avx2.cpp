// The palette step and the bytes of the row colouring, four lanes at a time. Compiled with
// -mavx2 and run only after the run-time check: it defines nothing with external linkage but
// its entry points.
#include "engine/palette_colors.hpp"
#include "engine/simd/lanes_avx2.hpp"
#include "engine/simd/palette_row.hpp"

namespace spiral::detail {

int paletteColorsAvx2(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                      double soundPhase, double* r, double* g, double* b) {
    return paletteColorsOf<Vec4>(t, count, table, n, frequency, offset, soundPhase, r, g, b);
}

int colorBytesAvx2(const double* r, const double* g, const double* b, int count, uint8_t* rgba) {
    return colorBytesOf<Vec4>(r, g, b, count, rgba);
}

}  // namespace spiral::detail
