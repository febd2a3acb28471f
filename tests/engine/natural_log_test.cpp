// The engine's logarithm against the library's and a long double reference: within one ulp
// everywhere, exact where the result is defined exactly, and the same bits on every path.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/natural_log.hpp"
#include "tests/engine/simd_path_test.hpp"

namespace spiral {
namespace {

using test::kInf;
using test::kNaN;

constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// ln(x) correctly rounded but for values within about 2^-11 ulp of a rounding boundary.
double reference(double x) { return static_cast<double>(std::log(static_cast<long double>(x))); }

// Doubles between a and b, counted on the number line (0 for the same value).
uint64_t ulpsApart(double a, double b) {
    const auto ordered = [](double v) {
        const auto bits = std::bit_cast<int64_t>(v);
        return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
    };
    const int64_t x = ordered(a), y = ordered(b);
    return x > y ? static_cast<uint64_t>(x) - static_cast<uint64_t>(y) : static_cast<uint64_t>(y) - static_cast<uint64_t>(x);
}

TEST(NaturalLog, ExactWhereTheResultIsExact) {
    EXPECT_EQ(std::bit_cast<uint64_t>(naturalLog(1.0)), 0u);  // +0
    EXPECT_EQ(naturalLog(0.0), -kInf);
    EXPECT_EQ(naturalLog(-0.0), -kInf);
    EXPECT_EQ(naturalLog(kInf), kInf);
    for (const double x : {-kTiny, -1.0, -kMax, -kInf, kNaN, -kNaN}) EXPECT_TRUE(std::isnan(naturalLog(x))) << x;
}

// Inputs at the ends of the ranges and at the seams of the algorithm.
TEST(NaturalLog, WithinOneUlpAtTheEdges) {
    const std::vector<double> inputs = {
        kTiny, 2 * kTiny, 0x1p-1060, std::nextafter(kMin, 0.0), kMin, std::nextafter(kMin, 1.0), 0x1p-500,
        1e-300, 0.5, std::nextafter(0.6875, 0.0), 0.6875, 0x1.ep-1, std::nextafter(0x1.ep-1, 0.0),
        std::nextafter(1.0, 0.0), 1 - 0x1p-30, std::nextafter(1.0, 2.0), 1 + 0x1p-30, 1 + 0x1p-5,
        std::nextafter(0x1.109p0, 0.0), 0x1.109p0, 1.375, std::nextafter(1.375, 0.0), 2, 2.718281828459045,
        5.545177444479562, 256, 355, 8001, 65536, std::nextafter(65536.0, 0.0), 1e150, 1e300, 0x1p1023, kMax};
    for (const double x : inputs) {
        const double y = naturalLog(x);
        EXPECT_LE(ulpsApart(y, reference(x)), 1u) << std::hexfloat << x << " gives " << y;
        EXPECT_LE(ulpsApart(y, std::log(x)), 1u) << std::hexfloat << x << " gives " << y;
    }
}

// What the kernels and the colouring give the logarithm, and every double besides: positive
// doubles by their bits (subnormals included), the smoothing's nu + 1 for float counts up to
// the largest ceiling, escape radii squared up to overflow, their square roots and the
// logarithms' halves, and the neighbours of 1.
std::vector<double> sweepInputs() {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kEach = 1 << 18;  // the sanitizer build runs many times slower
#else
    constexpr int kEach = 1 << 20;
#endif
    std::mt19937_64 random(25);
    const auto bitsBetween = [&random](double low, double high) {
        std::uniform_int_distribution<uint64_t> bits(std::bit_cast<uint64_t>(low), std::bit_cast<uint64_t>(high));
        return std::bit_cast<double>(bits(random));
    };
    std::vector<double> inputs;
    inputs.reserve(6 * static_cast<size_t>(kEach));
    for (int k = 0; k < kEach; ++k) inputs.push_back(bitsBetween(kTiny, kMax));
    std::uniform_int_distribution<uint32_t> counts(0, std::bit_cast<uint32_t>(8001.0f));
    for (int k = 0; k < kEach; ++k) inputs.push_back(static_cast<double>(std::bit_cast<float>(counts(random))) + 1);
    for (int k = 0; k < kEach; ++k) {
        const double r2 = bitsBetween(65536, kMax);
        inputs.push_back(r2);
        inputs.push_back(std::sqrt(r2));
        inputs.push_back(std::log(r2) * 0.5);
    }
    for (int k = 0; k < kEach / 2; ++k) {
        inputs.push_back(1 + k * 0x1p-52);
        inputs.push_back(1 - k * 0x1p-53);
    }
    return inputs;
}

class NaturalLogPaths : public test::OnSimdPath {};

TEST_P(NaturalLogPaths, MatchTheOneValueFunctionAndTheLibraryOverASweep) {
    const std::vector<double> inputs = sweepInputs();
    std::vector<double> logs(inputs.size());
    naturalLogs(inputs.data(), logs.data(), static_cast<int>(inputs.size()), GetParam());
    int failures = 0;
    for (size_t k = 0; k < inputs.size() && failures < 10; ++k) {
        const double x = inputs[k], y = logs[k];
        const double one = naturalLog(x);
        const bool same = std::bit_cast<uint64_t>(y) == std::bit_cast<uint64_t>(one);
        const bool close = ulpsApart(y, reference(x)) <= 1 && ulpsApart(y, std::log(x)) <= 1;
        if (same && close) continue;
        ++failures;
        ADD_FAILURE() << std::hexfloat << "ln " << x << ": " << y << ", one value " << one << ", reference "
                      << reference(x) << ", library " << std::log(x);
    }
}

// Odd counts and special values inside vectors: each lane as the one-value function gives it.
TEST_P(NaturalLogPaths, TakeSpecialLanesAndOddCounts) {
    const std::vector<double> inputs = {3.5, kNaN, 1.0, 0.0, -2.0, kInf, kTiny, 1 + 0x1p-40, 65536, 1e300, 0.97, 7.0,
                                        kMin, -0.0, 0x1.08p0};
    for (size_t count = 0; count <= inputs.size(); ++count) {
        std::vector<double> logs(count, 12345.0);
        naturalLogs(inputs.data(), logs.data(), static_cast<int>(count), GetParam());
        for (size_t k = 0; k < count; ++k) {
            const double expected = naturalLog(inputs[k]);
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(logs[k])) << inputs[k];
            } else {
                EXPECT_EQ(std::bit_cast<uint64_t>(logs[k]), std::bit_cast<uint64_t>(expected)) << inputs[k];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, NaturalLogPaths,
                         testing::Values(KernelPath::scalar, KernelPath::avx2, KernelPath::avx512),
                         test::kernelPathName);
}  // namespace
}  // namespace spiral
