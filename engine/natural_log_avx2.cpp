// The logarithm, four lanes at a time. Compiled with -mavx2 and run only after the
// run-time check: it defines nothing with external linkage but its entry point.
#include "engine/natural_log.hpp"
#include "engine/simd/lanes_avx2.hpp"
#include "engine/simd/log_kernel.hpp"

namespace spiral::detail {

int naturalLogsAvx2(const double* in, double* out, int count) { return logsOf<Vec4>(in, out, count); }

}  // namespace spiral::detail
