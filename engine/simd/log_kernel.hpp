#pragma once
// The natural logarithm, written once over a lane type (Vec1 for one value, Vec4, Vec8), so
// that every path takes the same operations in the same order on the same values and gets
// the same bits. No contraction, no fused operations: the scalar build has none.
//
// x = 2^k z with z in [0.6875, 1.375), split into 16 subintervals; c is the centre of z's,
// with 1 / c and ln(c) from the table, ln(c) as a multiple of 2^-43 plus a remainder. Then
//   ln(x) = k ln2 + ln(c) + ln(1 + r),  r = (z - c) / c,  |r| < 2^-5,
// where z - c is exact (both in one binade, c has 6 bits), r is carried in two parts from
// the exact residual of (z - c) * (1 / c), k ln2 + ln(c)'s high part is exact (ln2's high
// part has 42 bits, |k| < 2^11), the sum with r is carried as hi + lo exactly, and
// ln(1 + r) - r is the Taylor series to r^11 (the rest is below 2^-63). Near 1, where the
// result is small and those terms would cancel, ln(1 + r) with r = x - 1 (exact) is the
// Taylor series to r^16, with r - r^2 / 2 carried in two parts. The error is within about
// half an ulp and a thirtieth.
//
// The table has 16 entries so that the AVX-512 unit looks them up in registers: a gather
// from memory costs more than all the arithmetic here.
//
// Internal linkage throughout: each unit includes this with its own lane type and
// instruction set, and nothing inline may be shared between them.
#include <cstdint>

#include "engine/natural_log.hpp"

namespace spiral::detail {
namespace {

constexpr uint64_t kLogOffset = 0x3fe6000000000000;  // 0.6875
constexpr double kLn2High = 0x1.62e42fefa3800p-1;    // a multiple of 2^-42
constexpr double kLn2Low = 0x1.ef35793c76730p-45;
// Where the near-one form takes over: ln(x) within +-2^-4.
constexpr double kNearOneLow = 0x1.ep-1;
constexpr double kNearOneHigh = 0x1.109p0;

// ln(x) for x a positive normal double, or one taken apart so by the caller (ix its bits,
// with the exponent of a subnormal's scaled form lowered to match).
template <class Vec>
inline Vec logFromBits(typename Vec::Bits ix) {
    const auto tmp = ix - kLogOffset;
    const auto entry = tmp >> 48;  // the subinterval in the low four bits
    const auto iz = ix - (tmp & (uint64_t{0xfff} << 52));
    const Vec z = fromBits(iz);
    const Vec c = fromBits((iz & ~((uint64_t{1} << 48) - 1)) | (uint64_t{1} << 47));
    // k exactly: its 12-bit two's complement, offset to k + 2048, as a double's low bits.
    const Vec k = fromBits(((tmp >> 52) ^ 0x800) | 0x4330000000000000) - Vec::all(0x1p52 + 2048);
    const Vec inverse = lookup16(kLogTable.inverse, entry);
    const Vec logHigh = lookup16(kLogTable.logHigh, entry);
    const Vec logLow = lookup16(kLogTable.logLow, entry);
    const Vec t = z - c;
    const Vec r = t * inverse;
    // What r misses of t / c: the residual t - r c exactly, r split so that each part's
    // product with c is exact, then over c.
    const Vec rHigh = fromBits(bitsOf(r) & ~uint64_t{0xff});
    const Vec rLow = r - rHigh;
    const Vec rest = ((t - rHigh * c) - rLow * c) * inverse;
    const Vec w = k * Vec::all(kLn2High) + logHigh;
    const Vec hi = w + r;
    const Vec lo = (((w - hi) + r) + rest) + (k * Vec::all(kLn2Low) + logLow);
    // (ln(1 + r) - r) / r^2 by Horner's rule: the coefficients (-1)^(n + 1) / n from n = 11
    // down to 2.
    Vec p = Vec::all(1.0 / 11);
    for (int n = 10; n >= 2; --n) p = Vec::all((n % 2 == 1 ? 1.0 : -1.0) / n) + r * p;
    return (lo + (r * r) * p) + hi;
}

// ln(x) for x within [kNearOneLow, kNearOneHigh).
template <class Vec>
inline Vec logNearOne(Vec x) {
    const Vec r = x - Vec::all(1);
    // r's high 26 bits, whose square is exact.
    const Vec scaled = r * Vec::all(0x1p27);
    const Vec rHigh = (r + scaled) - scaled;
    const Vec rLow = r - rHigh;
    const Vec square = (rHigh * rHigh) * Vec::all(-0.5);
    const Vec hi = r + square;
    const Vec lo = ((r - hi) + square) + (Vec::all(-0.5) * rLow) * (rHigh + r);
    // (ln(1 + r) - r + r^2 / 2) / r^3 by Horner's rule: the coefficients (-1)^(n + 1) / n
    // from n = 16 down to 3.
    Vec q = Vec::all(-1.0 / 16);
    for (int n = 15; n >= 3; --n) q = Vec::all((n % 2 == 1 ? 1.0 : -1.0) / n) + r * q;
    return (((r * r) * r) * q + lo) + hi;
}

// ln of every lane of a vector lane type. Lanes near one take the near-one form; zero,
// subnormal, negative, infinite and NaN lanes (never met on the kernels' and colouring's
// hot paths) take the one-value function.
template <class Vec>
inline Vec logOf(Vec x) {
    Vec y = logFromBits<Vec>(bitsOf(x));
    const auto nearOne = (x >= Vec::all(kNearOneLow)) & (x < Vec::all(kNearOneHigh));
    if (__builtin_expect(!none(nearOne), 0)) y = blend(y, logNearOne(x), nearOne);
    const auto regular = (x >= Vec::all(0x1p-1022)) & (x < Vec::all(__builtin_inf()));
    if (__builtin_expect(!all(regular), 0)) {
        alignas(64) double xs[Vec::kLanes], ys[Vec::kLanes];
        x.store(xs);
        y.store(ys);
        for (unsigned lanes = bits(regular) ^ ((1u << Vec::kLanes) - 1); lanes != 0; lanes &= lanes - 1) {
            const int l = __builtin_ctz(lanes);
            ys[l] = naturalLog(xs[l]);
        }
        y = Vec::load(ys);
    }
    return y;
}

// out[k] = ln(in[k]) for the whole vectors of count values; returns how many it did.
template <class Vec>
int logsOf(const double* in, double* out, int count) {
    int k = 0;
    for (; k + Vec::kLanes <= count; k += Vec::kLanes) logOf(Vec::loadUnaligned(in + k)).storeUnaligned(out + k);
    return k;
}

}  // namespace
}  // namespace spiral::detail
