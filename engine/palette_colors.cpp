/*
 * Turns smoothed values into table colours, and colours into RGBA bytes, in two independent batch
 * steps. Each lets the kernel of the resolved path take a leading run of pixels and finishes the
 * remainder with the one-pixel shade functions.
 */
#include "engine/palette_colors.hpp"

namespace spiral {

void paletteColors(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                   double soundPhase, double* r, double* g, double* b, KernelPath path) {
    // Stays 0 on the scalar path, so the loop below then does the whole batch.
    int k = 0;
    switch (resolvedKernelPath(path)) {
        case KernelPath::avx512:
            k = detail::paletteColorsAvx512(t, count, table, n, frequency, offset, soundPhase, r, g, b);
            break;
        case KernelPath::avx2:
            k = detail::paletteColorsAvx2(t, count, table, n, frequency, offset, soundPhase, r, g, b);
            break;
        default:
            break;
    }
    for (; k < count; ++k) {
        const aColor c = shade::lookup(table, n, shade::wrapUnit(shade::position(t[k], frequency, offset, soundPhase)));
        r[k] = c.r;
        g[k] = c.g;
        b[k] = c.b;
    }
}

void colorBytes(const double* r, const double* g, const double* b, int count, uint8_t* rgba, KernelPath path) {
    int k = 0;
    switch (resolvedKernelPath(path)) {
        case KernelPath::avx512:
            k = detail::colorBytesAvx512(r, g, b, count, rgba);
            break;
        case KernelPath::avx2:
            k = detail::colorBytesAvx2(r, g, b, count, rgba);
            break;
        default:
            break;
    }
    // Continues at the kernel's count; pixel k owns bytes 4k to 4k + 3, so pixel 5 starts at byte
    // 20.
    for (; k < count; ++k) shade::writeBytes({r[k], g[k], b[k]}, rgba + 4 * k);
}

}  // namespace spiral
