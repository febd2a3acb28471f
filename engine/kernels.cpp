#include "engine/kernels.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/natural_log.hpp"

namespace spiral {
namespace {

constexpr double kEscapeRadius2 = 65536;  // |z| >= 256
constexpr double kCloseReturn2 = 1e-9;    // squared distance to the reference point

// The system's min: the second operand only when strictly smaller, so a NaN second
// operand keeps the first (the SIMD kernel's min_pd(b, a) matches this bit for bit).
inline double minOf(double a, double b) { return b < a ? b : a; }
// The system's max: the second operand when not smaller, so a NaN first operand stays.
inline double maxOf(double a, double b) { return b >= a ? b : a; }
// Modulus as written, not hypot: the two round differently.
inline double modulus(double re, double im) { return std::sqrt(re * re + im * im); }

inline void multiply(double& re, double& im, double byRe, double byIm) {
    const double r = re * byRe - im * byIm;
    im = re * byIm + im * byRe;
    re = r;
}

inline void writeInterior(int32_t maxIterations, OrbitResult* out) {
    *out = {static_cast<double>(maxIterations), 0, 0};
}

// Close-return bookkeeping of one orbit; the multipliers m1, m2 live with the caller.
struct CycleState {
    int64_t p = 0;  // iteration of the reference point
    int64_t P = 0;  // candidate period, 0 while there is none
    int64_t Q = 0;  // iteration of the last candidate or confirmation
    int64_t K = 0;  // confirmations since the candidate
    double mAx = 0, mAy = 0;  // multiplier saved at the candidate
    double mBx = 0, mBy = 0;  // multiplier saved at the last confirmation
};

// The new z at iteration i came within 1e-9 (squared) of the reference point: when the
// cycle attracts (|m1| < 1) this is a new candidate or a confirmation. Updates the
// bookkeeping (may reset m2) and returns true when the point is inside.
bool closeReturn(CycleState& cycle, int64_t i, double m1x, double m1y, double& m2x, double& m2y) {
    if (!(modulus(m1x, m1y) < 1)) return false;
    const bool confirmation =
        cycle.P != 0 && i == cycle.Q + cycle.P && modulus(m2x, m2y) < 1 &&
        modulus(m2x - cycle.mBx, m2y - cycle.mBy) < 0.1 * maxOf(modulus(cycle.mBx, cycle.mBy), 1e-9) &&
        modulus(m2x - cycle.mAx, m2y - cycle.mAy) < 0.1 * maxOf(modulus(cycle.mAx, cycle.mAy), 1e-9);
    if (confirmation) {
        if (cycle.K >= 2) return true;
        ++cycle.K;
        cycle.Q = i;
        cycle.mBx = m2x;
        cycle.mBy = m2y;
    } else {
        cycle.P = i - cycle.p;
        cycle.K = 0;
        cycle.Q = i;
        cycle.mAx = cycle.mBx = m1x;
        cycle.mAy = cycle.mBy = m1y;
    }
    m2x = 1;
    m2y = 0;
    return false;
}

inline double pixelCoordinate(int i, double step, double origin) { return static_cast<double>(i) * step + origin; }

}  // namespace

namespace detail {

bool insideShortcut(double cx, double cy) {
    const double u = cx - 0.25;
    const double q = u * u + cy * cy;
    if (q * (q + u) < 0.25 * (cy * cy)) return true;
    const double v = cx + 1;
    return v * v + cy * cy < 0.0625;
}

void writeEscape(int32_t maxIterations, int64_t i, double r2, double dzx, double dzy, double trap,
                 OrbitResult* out) {
    // i + 1 is added in double: an int32 sum would overflow at the largest ceiling.
    const double nu = i < maxIterations
                          ? naturalLog(naturalLog(r2) * 0.5) / -0.6931471805599453 + (static_cast<double>(i) + 1)
                          : static_cast<double>(maxIterations) - 0.5;
    const double dm = modulus(dzx, dzy);
    double distance = 0;
    if (std::isfinite(dm)) {
        const double zm = std::sqrt(r2);
        distance = naturalLog(zm) * (2 * zm) / (dm + 1e-12);
    }
    *out = {nu, distance, trap};
}

int64_t iterateOrbitCounted(int32_t maxIterations, OrbitResult* out, double cx, double cy, double z0x,
                            double z0y) {
    if (maxIterations <= 0) {
        writeInterior(maxIterations, out);
        return 0;
    }
    double x = z0x, y = z0y;
    double dzx = 0, dzy = 0;  // derivative with respect to c
    double trap = std::numeric_limits<double>::infinity();
    double refX = z0x, refY = z0y;  // reference point, moved at every power-of-two iteration
    double m1x = 1, m1y = 0;        // product of 2z since the reference point
    double m2x = 1, m2y = 0;        // product of 2z since the last candidate or confirmation
    CycleState cycle;
    // 64-bit counter: i + 1 and Q + P would overflow 32 bits at the largest ceiling.
    const int64_t ceiling = maxIterations;
    for (int64_t i = 1; i <= ceiling; ++i) {
        const double ndzx = 2 * (x * dzx - y * dzy) + 1;
        const double ndzy = 2 * (x * dzy + dzx * y);
        dzx = ndzx;
        dzy = ndzy;
        const double nx = x * x - y * y + cx;
        const double ny = (2 * x) * y + cy;
        trap = minOf(trap, minOf(std::fabs(nx), std::fabs(ny)));
        const double r2 = nx * nx + ny * ny;
        if (r2 >= kEscapeRadius2) {
            writeEscape(maxIterations, i, r2, dzx, dzy, trap, out);
            return i;
        }
        multiply(m1x, m1y, 2 * x, 2 * y);
        multiply(m2x, m2y, 2 * x, 2 * y);
        x = nx;
        y = ny;
        const double ex = x - refX, ey = y - refY;
        if (ex * ex + ey * ey < kCloseReturn2 && closeReturn(cycle, i, m1x, m1y, m2x, m2y)) {
            writeInterior(maxIterations, out);
            return i;
        }
        if ((i & (i - 1)) == 0) {
            refX = x;
            refY = y;
            cycle.p = i;
            m1x = 1;
            m1y = 0;
            cycle.P = 0;
        }
    }
    writeInterior(maxIterations, out);
    return ceiling;
}

}  // namespace detail

void iterateOrbit(int32_t maxIterations, OrbitResult* out, double cx, double cy, double z0x, double z0y) {
    detail::iterateOrbitCounted(maxIterations, out, cx, cy, z0x, z0y);
}

void mandelbrotPixel(int32_t maxIterations, OrbitResult* out, double cx, double cy, double z0x, double z0y) {
    if (detail::insideShortcut(cx, cy)) {
        writeInterior(maxIterations, out);
        return;
    }
    iterateOrbit(maxIterations, out, cx, cy, z0x, z0y);
}

void mandelbrotPixelPair(int32_t maxIterations, OrbitResult* out0, OrbitResult* out1, double c0x, double c0y,
                         double c1x, double c1y, double z0x, double z0y) {
    mandelbrotPixel(maxIterations, out0, c0x, c0y, z0x, z0y);
    mandelbrotPixel(maxIterations, out1, c1x, c1y, z0x, z0y);
}

void juliaPixel(int32_t maxIterations, OrbitResult* out, double zx, double zy, double cx, double cy) {
    iterateOrbit(maxIterations, out, cx, cy, zx, zy);
}

void juliaPixelPair(int32_t maxIterations, OrbitResult* out0, OrbitResult* out1, double z0x, double z0y,
                    double z1x, double z1y, double cx, double cy) {
    juliaPixel(maxIterations, out0, z0x, z0y, cx, cy);
    juliaPixel(maxIterations, out1, z1x, z1y, cx, cy);
}

namespace {

bool avx512KernelAvailable() {
    // The explicit init makes the check safe even from another static initializer. The
    // library's check also asks whether the system saves the wide registers.
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0;
    }();
    return available;
}

// SPIRAL_KERNEL in the environment (read once) chooses what `automatic` takes: "scalar" the
// reference kernel, "avx2" the four-lane one, for comparing paths in a running program.
KernelPath automaticPath() {
    static const KernelPath path = [] {
        const char* value = std::getenv("SPIRAL_KERNEL");
        if (value != nullptr && std::strcmp(value, "scalar") == 0) return KernelPath::scalar;
        if (value != nullptr && std::strcmp(value, "avx2") == 0) return KernelPath::avx2;
        return KernelPath::simd;
    }();
    return path;
}

}  // namespace

bool simdKernelAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
}

KernelPath resolvedKernelPath(KernelPath requested) {
    switch (requested) {
        case KernelPath::scalar:
            return KernelPath::scalar;
        case KernelPath::automatic:
            return resolvedKernelPath(automaticPath());
        case KernelPath::simd:
        case KernelPath::avx512:
            if (avx512KernelAvailable()) return KernelPath::avx512;
            [[fallthrough]];
        case KernelPath::avx2:
            break;
    }
    return simdKernelAvailable() ? KernelPath::avx2 : KernelPath::scalar;
}

int kernelLanes(KernelPath resolved) {
    switch (resolved) {
        case KernelPath::avx2:
            return 4;
        case KernelPath::avx512:
            return 8;
        default:
            return 1;
    }
}

void mandelbrotRow(int32_t maxIterations, double xmin, double dx, double cy, int width, OrbitResult* out,
                   KernelPath path) {
    mandelbrotRowPart(maxIterations, xmin, dx, cy, 0, width, out, path);
}

void mandelbrotRowPart(int32_t maxIterations, double xmin, double dx, double cy, int first, int last,
                       OrbitResult* out, KernelPath path) {
    if (first < 0) first = 0;
    if (last <= first) return;
    if (maxIterations > 0) {
        switch (resolvedKernelPath(path)) {
            case KernelPath::avx512:
                detail::mandelbrotRowAvx512(maxIterations, xmin, dx, cy, first, last, out);
                return;
            case KernelPath::avx2:
                detail::mandelbrotRowAvx2(maxIterations, xmin, dx, cy, first, last, out);
                return;
            default:
                break;
        }
    }
    int i = first;
    for (; i + 1 < last; i += 2) {
        mandelbrotPixelPair(maxIterations, out + i, out + i + 1, pixelCoordinate(i, dx, xmin), cy,
                            pixelCoordinate(i + 1, dx, xmin), cy, 0, 0);
    }
    if (i < last) mandelbrotPixel(maxIterations, out + i, pixelCoordinate(i, dx, xmin), cy, 0, 0);
}

void juliaRow(int32_t maxIterations, double x0, double dx, double zy, double cx, double cy, int width,
              OrbitResult* out, KernelPath path) {
    if (maxIterations > 0) {
        switch (resolvedKernelPath(path)) {
            case KernelPath::avx512:
                detail::juliaRowAvx512(maxIterations, x0, dx, zy, cx, cy, width, out);
                return;
            case KernelPath::avx2:
                detail::juliaRowAvx2(maxIterations, x0, dx, zy, cx, cy, width, out);
                return;
            default:
                break;
        }
    }
    int i = 0;
    for (; i + 1 < width; i += 2) {
        juliaPixelPair(maxIterations, out + i, out + i + 1, pixelCoordinate(i, dx, x0), zy,
                       pixelCoordinate(i + 1, dx, x0), zy, cx, cy);
    }
    if (i < width) juliaPixel(maxIterations, out + i, pixelCoordinate(i, dx, x0), zy, cx, cy);
}

}  // namespace spiral
