/*
 * Sorts a double into normal, subnormal or special before taking its logarithm, since the
 * bit-level kernel works on a normal exponent. Arrays go through a vector kernel first and finish
 * in the scalar routine.
 */
#include "engine/natural_log.hpp"

#include <limits>

#include "engine/simd/lanes_scalar.hpp"
#include "engine/simd/log_kernel.hpp"

namespace spiral {

double naturalLog(double x) {
    using detail::Vec1;
    if (x >= 0x1p-1022 && x < std::numeric_limits<double>::infinity()) {
        if (x >= detail::kNearOneLow && x < detail::kNearOneHigh) return detail::logNearOne(Vec1{x}).v;
        return detail::logFromBits<Vec1>(detail::bitsOf(Vec1{x})).v;
    }
    // Even the smallest subnormal, 2^-1074, becomes 2^-1022 when multiplied by 2^52, which is
    // already normal.
    if (x > 0) {
        if (x == std::numeric_limits<double>::infinity()) return x;
        // Subnormal: scaled into the normal range, the exponent lowered back.
        return detail::logFromBits<Vec1>(detail::bitsOf(Vec1{x * 0x1p52}) - (uint64_t{52} << 52)).v;
    }
    if (x == 0) return -std::numeric_limits<double>::infinity();
    // NaN fails every comparison above and ends here with the negative numbers; x + x passes it on
    // as NaN.
    return x != x ? x + x : std::numeric_limits<double>::quiet_NaN();
}

void naturalLogs(const double* in, double* out, int count, KernelPath path) {
    int k = 0;
    switch (resolvedKernelPath(path)) {
        case KernelPath::avx512:
            k = detail::naturalLogsAvx512(in, out, count);
            break;
        case KernelPath::avx2:
            k = detail::naturalLogsAvx2(in, out, count);
            break;
        default:
            break;
    }
    for (; k < count; ++k) out[k] = naturalLog(in[k]);
}

}  // namespace spiral
