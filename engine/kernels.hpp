#pragma once
// Escape-time kernels of z -> z^2 + c. Stateless and reentrant: every worker of a
// row loop calls them at once, and each call writes only the records it is given.
#include <cstdint>

namespace spiral {

// One palette colour, channels nominally within 0...1.
struct aColor {
    double r = 0;
    double g = 0;
    double b = 0;
    friend bool operator==(const aColor&, const aColor&) = default;
};

// Result of one point. Interior points give (maxIterations, 0, 0); callers tell
// inside from outside by nu < maxIterations only.
struct OrbitResult {
    double nu = 0;        // smooth escape count
    double distance = 0;  // exterior distance estimate, plane units
    double trap = 0;      // orbit-trap distance, plane units
};

// The core iteration from z0 with constant c; no shortcut tests.
void iterateOrbit(int32_t maxIterations, OrbitResult* out, double cx, double cy, double z0x, double z0y);
// Cardioid and period-2 bulb tests on c, then iterateOrbit.
void mandelbrotPixel(int32_t maxIterations, OrbitResult* out, double cx, double cy, double z0x, double z0y);
void mandelbrotPixelPair(int32_t maxIterations, OrbitResult* out0, OrbitResult* out1, double c0x, double c0y,
                         double c1x, double c1y, double z0x, double z0y);
// Julia: the point is the starting z, the constant is c.
void juliaPixel(int32_t maxIterations, OrbitResult* out, double zx, double zy, double cx, double cy);
void juliaPixelPair(int32_t maxIterations, OrbitResult* out0, OrbitResult* out1, double z0x, double z0y,
                    double z1x, double z1y, double cx, double cy);

// Which implementation the row kernels use. The scalar kernel is the reference; the SIMD
// kernels (four lanes of AVX2, eight of AVX-512) give bit-identical records. `simd` asks for
// the widest one the processor runs.
enum class KernelPath { automatic, scalar, simd, avx2, avx512 };

// Whether the AVX2 kernel, the narrowest SIMD one, runs on this machine.
bool simdKernelAvailable();
// The kernel a request runs on this machine: scalar, avx2 or avx512. A SIMD kernel the
// processor lacks falls back to the next narrower one.
KernelPath resolvedKernelPath(KernelPath requested);
// Pixels iterated side by side by a resolved path (1 for the scalar kernel).
int kernelLanes(KernelPath resolved);

// A whole row of the Mandelbrot picture: pixel i takes c = (i * dx + xmin, cy) and z0 = 0,
// exactly as pair calls over the row (and a single call for an odd last column) would.
void mandelbrotRow(int32_t maxIterations, double xmin, double dx, double cy, int width, OrbitResult* out,
                   KernelPath path = KernelPath::automatic);
// Pixels first...last - 1 of that row, into out[first...last - 1]: the same records as the
// whole row gives there, so a row can be computed in parts.
void mandelbrotRowPart(int32_t maxIterations, double xmin, double dx, double cy, int first, int last,
                       OrbitResult* out, KernelPath path = KernelPath::automatic);
// A whole row of a Julia picture: pixel i starts at (i * dx + x0, zy) with constant c.
void juliaRow(int32_t maxIterations, double x0, double dx, double zy, double cx, double cy, int width,
              OrbitResult* out, KernelPath path = KernelPath::automatic);

// Internals of the kernels. The SIMD units have vector forms of the shortcut tests and of the
// escape record, written in the same operation order: a formula change here must be made
// there too (the SIMD tests compare the two paths bit for bit).
namespace detail {

// Cardioid or period-2 bulb, strict comparisons; NaN is never inside.
bool insideShortcut(double cx, double cy);
// Record of a point escaping at iteration i with r2 = |z|^2 and derivative dz.
void writeEscape(int32_t maxIterations, int64_t i, double r2, double dzx, double dzy, double trap,
                 OrbitResult* out);
// iterateOrbit that also returns the number of iterations it ran (0 for a ceiling <= 0).
int64_t iterateOrbitCounted(int32_t maxIterations, OrbitResult* out, double cx, double cy, double z0x,
                            double z0y);
// How a SIMD row kernel iterates its groups of neighbours: each with the escape records'
// derivative and trap, or without them, replaying the escaped orbits' steps with them
// afterwards, or (adaptive) in the form the previous group of the row would have been faster
// in. All three give the same records.
enum class GroupForm { adaptive, withRecords, replayed };
// SIMD row kernels; call only when their path resolves to itself and maxIterations > 0.
void mandelbrotRowAvx2(int32_t maxIterations, double xmin, double dx, double cy, int first, int last,
                       OrbitResult* out, GroupForm form = GroupForm::adaptive);
void juliaRowAvx2(int32_t maxIterations, double x0, double dx, double zy, double cx, double cy, int width,
                  OrbitResult* out, GroupForm form = GroupForm::adaptive);
void mandelbrotRowAvx512(int32_t maxIterations, double xmin, double dx, double cy, int first, int last,
                         OrbitResult* out, GroupForm form = GroupForm::adaptive);
void juliaRowAvx512(int32_t maxIterations, double x0, double dx, double zy, double cx, double cy, int width,
                    OrbitResult* out, GroupForm form = GroupForm::adaptive);

}  // namespace detail

}  // namespace spiral
