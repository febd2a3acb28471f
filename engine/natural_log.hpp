#pragma once
// The natural logarithm of the engine: the escape records and the colouring take it, on
// every path, so that one value gives the same bits wherever it is computed. Within one ulp
// of the correctly rounded result over all doubles (about half an ulp in practice), and
// exact where that is defined: ln(1) = +0, ln(+-0) = -inf, ln(+inf) = +inf, NaN for
// negative numbers and NaN.
#include "engine/kernels.hpp"

namespace spiral {

double naturalLog(double x);

// out[k] = naturalLog(in[k]) for k < count, a vector at a time on the SIMD unit the
// kernels use. in and out may be the same array.
void naturalLogs(const double* in, double* out, int count, KernelPath path = KernelPath::automatic);

namespace detail {

// The 16 subintervals of the reduced argument: 1 / c rounded, and ln(c) as a multiple of
// 2^-43 plus the rest (see engine/simd/log_kernel.hpp). Columns of 16, so that a vector
// unit can hold one in registers.
struct alignas(64) LogTable {
    double inverse[16];
    double logHigh[16];
    double logLow[16];
};
extern const LogTable kLogTable;

// Call only when the kernel path of the same name resolves to itself. Each returns how many
// leading values it did; the rest is the caller's.
int naturalLogsAvx2(const double* in, double* out, int count);
int naturalLogsAvx512(const double* in, double* out, int count);

}  // namespace detail

}  // namespace spiral
