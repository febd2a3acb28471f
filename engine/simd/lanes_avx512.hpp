#pragma once
// Eight doubles of an AVX-512 register, for the row kernel. Include only from a translation
// unit compiled with -mavx512f: everything here has internal linkage, so each unit keeps its
// own copy, built for its own instruction set.
#include <immintrin.h>

#include <cstdint>

namespace spiral::detail {
namespace {

struct Mask8 {
    __mmask8 m;
};

// The lanes' bit patterns as 64-bit integers, for the logarithm.
struct Bits8 {
    __m512i v;
};

struct Vec8 {
    static constexpr int kLanes = 8;
    using Mask = Mask8;
    using Bits = Bits8;
    __m512d v;

    static Vec8 all(double x) { return {_mm512_set1_pd(x)}; }
    static Vec8 load(const double* p) { return {_mm512_load_pd(p)}; }  // 64-byte aligned
    void store(double* p) const { _mm512_store_pd(p, v); }
    static Vec8 loadUnaligned(const double* p) { return {_mm512_loadu_pd(p)}; }
    void storeUnaligned(double* p) const { _mm512_storeu_pd(p, v); }
    // first, first + 1, ... as doubles (exact).
    static Vec8 indices(int first) {
        return {_mm512_cvtepi32_pd(_mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)))};
    }
    // f of every lane of `in`, gathered through registers: reloading lane stores as one
    // vector would stall on store forwarding.
    template <class F>
    static Vec8 map(const double* in, F f) {
        return {_mm512_setr_pd(f(in[0]), f(in[1]), f(in[2]), f(in[3]), f(in[4]), f(in[5]), f(in[6]), f(in[7]))};
    }
};

inline Vec8 operator+(Vec8 a, Vec8 b) { return {_mm512_add_pd(a.v, b.v)}; }
inline Vec8 operator-(Vec8 a, Vec8 b) { return {_mm512_sub_pd(a.v, b.v)}; }
inline Vec8 operator*(Vec8 a, Vec8 b) { return {_mm512_mul_pd(a.v, b.v)}; }
inline Vec8 operator/(Vec8 a, Vec8 b) { return {_mm512_div_pd(a.v, b.v)}; }
inline Vec8 sqrt(Vec8 a) { return {_mm512_sqrt_pd(a.v)}; }
inline Vec8 abs(Vec8 a) { return {_mm512_abs_pd(a.v)}; }
// b < a ? b : a, lane by lane, NaN included: min_pd returns its second operand unless the
// first is strictly smaller.
inline Vec8 minOf(Vec8 a, Vec8 b) { return {_mm512_min_pd(b.v, a.v)}; }

// Ordered comparisons: false where either side is NaN.
inline Mask8 operator<(Vec8 a, Vec8 b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_LT_OQ)}; }
inline Mask8 operator>(Vec8 a, Vec8 b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_GT_OQ)}; }
inline Mask8 operator>=(Vec8 a, Vec8 b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_GE_OQ)}; }
inline Mask8 operator==(Vec8 a, Vec8 b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_EQ_OQ)}; }
inline Mask8 operator!=(Vec8 a, Vec8 b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_NEQ_OQ)}; }

inline Mask8 operator|(Mask8 a, Mask8 b) { return {static_cast<__mmask8>(a.m | b.m)}; }
inline Mask8 operator&(Mask8 a, Mask8 b) { return {static_cast<__mmask8>(a.m & b.m)}; }
// a and not b.
inline Mask8 without(Mask8 a, Mask8 b) { return {static_cast<__mmask8>(a.m & ~b.m)}; }
inline bool none(Mask8 a) { return a.m == 0; }
inline bool anyOf(Mask8 a, Mask8 b) { return !none(a | b); }
// Lane l is bit l.
inline unsigned bits(Mask8 a) { return a.m; }

inline bool all(Mask8 a) { return a.m == 0xFF; }
// Below 0 or NaN -> 0, above 1 -> 1: max(v, 0), then min(., 1), as the scalar colouring's
// maxsd and minsd do it.
inline Vec8 clampUnit(Vec8 a) { return {_mm512_min_pd(_mm512_max_pd(a.v, _mm512_setzero_pd()), _mm512_set1_pd(1.0))}; }

// Lane indices, for table lookups.
struct Index8 {
    __m256i v;
};
// Truncation toward zero; exact for |a| < 2^31.
inline Index8 truncated(Vec8 a) { return {_mm512_cvttpd_epi32(a.v)}; }
inline Vec8 toVec(Index8 a) { return {_mm512_cvtepi32_pd(a.v)}; }
inline Index8 operator+(Index8 a, int b) { return {_mm256_add_epi32(a.v, _mm256_set1_epi32(b))}; }
inline Index8 operator*(Index8 a, int b) { return {_mm256_mullo_epi32(a.v, _mm256_set1_epi32(b))}; }
// a, except 0 where a equals `wrap`.
inline Index8 wrapped(Index8 a, int wrap) {
    return {_mm256_andnot_si256(_mm256_cmpeq_epi32(a.v, _mm256_set1_epi32(wrap)), a.v)};
}
inline Vec8 gather(const double* base, Index8 index) { return {_mm512_i32gather_pd(index.v, base, 8)}; }
// The same through scalar loads: on processors that run a gather of eight as microcode
// (Zen 4: about 15 cycles), eight loads and the inserts cost less.
inline Vec8 gatherByLoads(const double* base, const int* index) {
    return {_mm512_setr_pd(base[index[0]], base[index[1]], base[index[2]], base[index[3]], base[index[4]],
                           base[index[5]], base[index[6]], base[index[7]])};
}
inline Index8 operator<<(Index8 a, int bits) { return {_mm256_slli_epi32(a.v, bits)}; }
inline Index8 operator|(Index8 a, Index8 b) { return {_mm256_or_si256(a.v, b.v)}; }
inline Index8 operator|(Index8 a, unsigned b) { return {_mm256_or_si256(a.v, _mm256_set1_epi32(static_cast<int>(b)))}; }
// The lanes as 32-bit words, unaligned.
inline void storeWords(void* p, Index8 a) { _mm256_storeu_si256(static_cast<__m256i*>(p), a.v); }

// take where the mask is set, keep elsewhere.
inline Vec8 blend(Vec8 keep, Vec8 take, Mask8 mask) { return {_mm512_mask_blend_pd(mask.m, keep.v, take.v)}; }

inline Bits8 bitsOf(Vec8 a) { return {_mm512_castpd_si512(a.v)}; }
inline Vec8 fromBits(Bits8 a) { return {_mm512_castsi512_pd(a.v)}; }
inline Bits8 operator-(Bits8 a, Bits8 b) { return {_mm512_sub_epi64(a.v, b.v)}; }
inline Bits8 operator-(Bits8 a, uint64_t b) { return {_mm512_sub_epi64(a.v, _mm512_set1_epi64(static_cast<long long>(b)))}; }
inline Bits8 operator&(Bits8 a, uint64_t b) { return {_mm512_and_epi64(a.v, _mm512_set1_epi64(static_cast<long long>(b)))}; }
inline Bits8 operator|(Bits8 a, uint64_t b) { return {_mm512_or_epi64(a.v, _mm512_set1_epi64(static_cast<long long>(b)))}; }
inline Bits8 operator^(Bits8 a, uint64_t b) { return {_mm512_xor_epi64(a.v, _mm512_set1_epi64(static_cast<long long>(b)))}; }
// Logical shift.
inline Bits8 operator>>(Bits8 a, int count) { return {_mm512_srli_epi64(a.v, static_cast<unsigned>(count))}; }
// table[index mod 16] of every lane, from two registers.
inline Vec8 lookup16(const double* table, Bits8 index) {
    return {_mm512_permutex2var_pd(_mm512_load_pd(table), index.v, _mm512_load_pd(table + 8))};
}

}  // namespace
}  // namespace spiral::detail
