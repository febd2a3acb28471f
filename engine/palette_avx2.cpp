// The palette step of the row colouring, four lanes at a time. Compiled with -mavx2 and run
// only after the run-time check: it defines nothing with external linkage but its entry points.
#include "engine/palette_colors.hpp"
#include "engine/simd/lanes_avx2.hpp"
#include "engine/simd/palette_row.hpp"

namespace spiral::detail {

void paletteColorsAvx2(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                 double soundPhase, double* r, double* g, double* b) {
    paletteColorsOf<Vec4>(t, count, table, n, frequency, offset, soundPhase, r, g, b);
}

void colorBytesAvx2(const double* r, const double* g, const double* b, int count, uint8_t* rgba) {
    colorBytesOf<Vec4>(r, g, b, count, rgba);
}

}  // namespace spiral::detail
