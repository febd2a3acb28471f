#pragma once
// Four doubles of an AVX2 register, for the row kernel. Include only from a translation unit
// compiled with -mavx2: everything here has internal linkage, so each unit keeps its own
// copy, built for its own instruction set.
#include <immintrin.h>

#include <cstdint>

namespace spiral::detail {
namespace {

struct Mask4 {
    __m256d m;
};

// The lanes' bit patterns as 64-bit integers, for the logarithm.
struct Bits4 {
    __m256i v;
};

struct Vec4 {
    static constexpr int kLanes = 4;
    using Mask = Mask4;
    using Bits = Bits4;
    __m256d v;

    static Vec4 all(double x) { return {_mm256_set1_pd(x)}; }
    static Vec4 load(const double* p) { return {_mm256_load_pd(p)}; }  // 32-byte aligned
    void store(double* p) const { _mm256_store_pd(p, v); }
    static Vec4 loadUnaligned(const double* p) { return {_mm256_loadu_pd(p)}; }
    void storeUnaligned(double* p) const { _mm256_storeu_pd(p, v); }
    // first, first + 1, ... as doubles (exact).
    static Vec4 indices(int first) {
        return {_mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(first), _mm_setr_epi32(0, 1, 2, 3)))};
    }
    // f of every lane of `in`, gathered through registers: reloading lane stores as one
    // vector would stall on store forwarding.
    template <class F>
    static Vec4 map(const double* in, F f) {
        return {_mm256_setr_pd(f(in[0]), f(in[1]), f(in[2]), f(in[3]))};
    }
};

inline Vec4 operator+(Vec4 a, Vec4 b) { return {_mm256_add_pd(a.v, b.v)}; }
inline Vec4 operator-(Vec4 a, Vec4 b) { return {_mm256_sub_pd(a.v, b.v)}; }
inline Vec4 operator*(Vec4 a, Vec4 b) { return {_mm256_mul_pd(a.v, b.v)}; }
inline Vec4 operator/(Vec4 a, Vec4 b) { return {_mm256_div_pd(a.v, b.v)}; }
inline Vec4 sqrt(Vec4 a) { return {_mm256_sqrt_pd(a.v)}; }
inline Vec4 abs(Vec4 a) { return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v)}; }
// b < a ? b : a, lane by lane, NaN included: min_pd returns its second operand unless the
// first is strictly smaller.
inline Vec4 minOf(Vec4 a, Vec4 b) { return {_mm256_min_pd(b.v, a.v)}; }

// Ordered comparisons: false where either side is NaN.
inline Mask4 operator<(Vec4 a, Vec4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ)}; }
inline Mask4 operator>(Vec4 a, Vec4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ)}; }
inline Mask4 operator>=(Vec4 a, Vec4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GE_OQ)}; }
inline Mask4 operator==(Vec4 a, Vec4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ)}; }
inline Mask4 operator!=(Vec4 a, Vec4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_NEQ_OQ)}; }

inline Mask4 operator|(Mask4 a, Mask4 b) { return {_mm256_or_pd(a.m, b.m)}; }
inline Mask4 operator&(Mask4 a, Mask4 b) { return {_mm256_and_pd(a.m, b.m)}; }
// a and not b.
inline Mask4 without(Mask4 a, Mask4 b) { return {_mm256_andnot_pd(b.m, a.m)}; }
inline bool none(Mask4 a) { return _mm256_testz_pd(a.m, a.m) != 0; }
inline bool anyOf(Mask4 a, Mask4 b) { return !none(a | b); }
// Lane l is bit l.
inline unsigned bits(Mask4 a) { return static_cast<unsigned>(_mm256_movemask_pd(a.m)); }

inline bool all(Mask4 a) { return bits(a) == 0xF; }
// Below 0 or NaN -> 0, above 1 -> 1: max(v, 0), then min(., 1), as the scalar colouring's
// maxsd and minsd do it.
inline Vec4 clampUnit(Vec4 a) { return {_mm256_min_pd(_mm256_max_pd(a.v, _mm256_setzero_pd()), _mm256_set1_pd(1.0))}; }

// Lane indices, for table lookups.
struct Index4 {
    __m128i v;
};
// Truncation toward zero; exact for |a| < 2^31.
inline Index4 truncated(Vec4 a) { return {_mm256_cvttpd_epi32(a.v)}; }
inline Vec4 toVec(Index4 a) { return {_mm256_cvtepi32_pd(a.v)}; }
inline Index4 operator+(Index4 a, int b) { return {_mm_add_epi32(a.v, _mm_set1_epi32(b))}; }
inline Index4 operator*(Index4 a, int b) { return {_mm_mullo_epi32(a.v, _mm_set1_epi32(b))}; }
// a, except 0 where a equals `wrap`.
inline Index4 wrapped(Index4 a, int wrap) { return {_mm_andnot_si128(_mm_cmpeq_epi32(a.v, _mm_set1_epi32(wrap)), a.v)}; }
inline Vec4 gather(const double* base, Index4 index) { return {_mm256_i32gather_pd(base, index.v, 8)}; }
// The same through scalar loads: on processors that run a gather as microcode (AMD's), four
// loads and the inserts cost less.
inline Vec4 gatherByLoads(const double* base, const int* index) {
    return {_mm256_setr_pd(base[index[0]], base[index[1]], base[index[2]], base[index[3]])};
}
inline Index4 operator<<(Index4 a, int bits) { return {_mm_slli_epi32(a.v, bits)}; }
inline Index4 operator|(Index4 a, Index4 b) { return {_mm_or_si128(a.v, b.v)}; }
inline Index4 operator|(Index4 a, unsigned b) { return {_mm_or_si128(a.v, _mm_set1_epi32(static_cast<int>(b)))}; }
// The lanes as 32-bit words, unaligned.
inline void storeWords(void* p, Index4 a) { _mm_storeu_si128(static_cast<__m128i*>(p), a.v); }

// take where the mask is set, keep elsewhere.
inline Vec4 blend(Vec4 keep, Vec4 take, Mask4 mask) { return {_mm256_blendv_pd(keep.v, take.v, mask.m)}; }

inline Bits4 bitsOf(Vec4 a) { return {_mm256_castpd_si256(a.v)}; }
inline Vec4 fromBits(Bits4 a) { return {_mm256_castsi256_pd(a.v)}; }
inline Bits4 operator-(Bits4 a, Bits4 b) { return {_mm256_sub_epi64(a.v, b.v)}; }
inline Bits4 operator-(Bits4 a, uint64_t b) { return {_mm256_sub_epi64(a.v, _mm256_set1_epi64x(static_cast<long long>(b)))}; }
inline Bits4 operator&(Bits4 a, uint64_t b) { return {_mm256_and_si256(a.v, _mm256_set1_epi64x(static_cast<long long>(b)))}; }
inline Bits4 operator|(Bits4 a, uint64_t b) { return {_mm256_or_si256(a.v, _mm256_set1_epi64x(static_cast<long long>(b)))}; }
inline Bits4 operator^(Bits4 a, uint64_t b) { return {_mm256_xor_si256(a.v, _mm256_set1_epi64x(static_cast<long long>(b)))}; }
// Logical shift.
inline Bits4 operator>>(Bits4 a, int count) { return {_mm256_srli_epi64(a.v, count)}; }
// table[index mod 16] of every lane.
inline Vec4 lookup16(const double* table, Bits4 index) {
    return {_mm256_i64gather_pd(table, _mm256_and_si256(index.v, _mm256_set1_epi64x(15)), 8)};
}

}  // namespace
}  // namespace spiral::detail
