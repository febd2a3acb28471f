#pragma once
// One double as a lane, so that the scalar logarithm runs the very operations of the vector
// one. Internal linkage, like the vector lane types.
#include <bit>
#include <cstdint>

namespace spiral::detail {
namespace {

struct Mask1 {
    bool m;
};

struct Bits1 {
    uint64_t v;
};

struct Vec1 {
    static constexpr int kLanes = 1;
    using Mask = Mask1;
    using Bits = Bits1;
    double v;

    static Vec1 all(double x) { return {x}; }
};

inline Vec1 operator+(Vec1 a, Vec1 b) { return {a.v + b.v}; }
inline Vec1 operator-(Vec1 a, Vec1 b) { return {a.v - b.v}; }
inline Vec1 operator*(Vec1 a, Vec1 b) { return {a.v * b.v}; }

inline Bits1 bitsOf(Vec1 a) { return {std::bit_cast<uint64_t>(a.v)}; }
inline Vec1 fromBits(Bits1 a) { return {std::bit_cast<double>(a.v)}; }
inline Bits1 operator-(Bits1 a, Bits1 b) { return {a.v - b.v}; }
inline Bits1 operator-(Bits1 a, uint64_t b) { return {a.v - b}; }
inline Bits1 operator&(Bits1 a, uint64_t b) { return {a.v & b}; }
inline Bits1 operator|(Bits1 a, uint64_t b) { return {a.v | b}; }
inline Bits1 operator^(Bits1 a, uint64_t b) { return {a.v ^ b}; }
inline Bits1 operator>>(Bits1 a, int count) { return {a.v >> count}; }
inline Vec1 lookup16(const double* table, Bits1 index) { return {table[index.v & 15]}; }

}  // namespace
}  // namespace spiral::detail
