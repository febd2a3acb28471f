#include "engine/palette_colors.hpp"

namespace spiral {

void paletteColors(const double* t, int count, const aColor* table, size_t n, double frequency, double offset,
                   double soundPhase, double* r, double* g, double* b, KernelPath path) {
    switch (resolvedKernelPath(path)) {
        case KernelPath::avx512:
            detail::paletteColorsAvx512(t, count, table, n, frequency, offset, soundPhase, r, g, b);
            return;
        case KernelPath::avx2:
            detail::paletteColorsAvx2(t, count, table, n, frequency, offset, soundPhase, r, g, b);
            return;
        default:
            break;
    }
    for (int k = 0; k < count; ++k) {
        const aColor c = shade::lookup(table, n, shade::wrapUnit(shade::position(t[k], frequency, offset, soundPhase)));
        r[k] = c.r;
        g[k] = c.g;
        b[k] = c.b;
    }
}

void colorBytes(const double* r, const double* g, const double* b, int count, uint8_t* rgba, KernelPath path) {
    switch (resolvedKernelPath(path)) {
        case KernelPath::avx512:
            detail::colorBytesAvx512(r, g, b, count, rgba);
            return;
        case KernelPath::avx2:
            detail::colorBytesAvx2(r, g, b, count, rgba);
            return;
        default:
            break;
    }
    for (int k = 0; k < count; ++k) shade::writeBytes({r[k], g[k], b[k]}, rgba + 4 * k);
}

}  // namespace spiral
