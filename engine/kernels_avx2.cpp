// The four-lane row kernels. Compiled with -mavx2 and run only after the run-time check: it
// defines nothing with external linkage except the two entry points.
#include "engine/kernels.hpp"
#include "engine/simd/lanes_avx2.hpp"
#include "engine/simd/row_kernel.hpp"

namespace spiral::detail {

void mandelbrotRowAvx2(int32_t maxIterations, double xmin, double dx, double cy, int first, int last,
                       OrbitResult* out, GroupForm form) {
    mandelbrotRowOf<Vec4>(maxIterations, xmin, dx, cy, first, last, out, form);
}

void juliaRowAvx2(int32_t maxIterations, double x0, double dx, double zy, double cx, double cy, int width,
                  OrbitResult* out, GroupForm form) {
    juliaRowOf<Vec4>(maxIterations, x0, dx, zy, cx, cy, width, out, form);
}

}  // namespace spiral::detail
