/*
 * Pins down the scalar orbit kernels with fixed records, and the choice of kernel path on the
 * running machine. Expected records are compared by bit pattern, so a change in rounding or
 * operation order inside a kernel fails here even where the values print alike. The single-pixel
 * results are checked first against golden numbers; the row test then takes single-pixel calls as
 * its reference. An orbit that does not escape gives the record (ceiling, 0, 0), which many of the
 * tests rely on.
 */
#include "engine/kernels.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace spiral {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

uint64_t bitsOf(double value) { return std::bit_cast<uint64_t>(value); }

// Bit-for-bit equality, so that -0 and 0 (or two NaNs) are told apart.
void expectRecord(const OrbitResult& actual, double nu, double distance, double trap) {
    EXPECT_EQ(bitsOf(actual.nu), bitsOf(nu)) << actual.nu << " vs " << nu;
    EXPECT_EQ(bitsOf(actual.distance), bitsOf(distance)) << actual.distance << " vs " << distance;
    EXPECT_EQ(bitsOf(actual.trap), bitsOf(trap)) << actual.trap << " vs " << trap;
}

// As strict as expectRecord, but returns a bool so that the row test can print the column index.
bool sameBits(const OrbitResult& a, const OrbitResult& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The fields start at -1, which no expected record here contains, so a field the kernel leaves
// unwritten shows up.
OrbitResult mandelbrot(int32_t maxIterations, double cx, double cy) {
    OrbitResult out{-1, -1, -1};
    mandelbrotPixel(maxIterations, &out, cx, cy, 0, 0);
    return out;
}

// With c = (-0.75, 0.1) the trap 0.05 is |y| of the second iterate: 2 * -0.75 * 0.1 + 0.1 = -0.05.
// An escape on the last iteration records ceiling - 0.5, here 35.5 instead of 33.95, which keeps
// it below the inside value 36; distance and trap do not change.
struct Golden {
    int32_t maxIterations;
    double cx, cy;
    double nu, distance, trap;
};

// Escapes at iterations 4 and 36; the ceiling 36 makes the second one a last-iteration escape
// (still outside), the ceiling 35 keeps it inside.
constexpr Golden kGolden[] = {
    {255, 2, 0, 2.1367441369511972, 4.538236169217707, 0},
    {255, -0.75, 0.1, 33.95333423350741, 0.001126378111614204, 0.050000000000000017},
    {36, -0.75, 0.1, 35.5, 0.001126378111614204, 0.050000000000000017},
    {35, -0.75, 0.1, 35, 0, 0},
};

TEST(MandelbrotPixel, MatchesTheGoldenRecordsBitForBit) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(testing::Message() << "c = (" << g.cx << ", " << g.cy << "), ceiling " << g.maxIterations);
        expectRecord(mandelbrot(g.maxIterations, g.cx, g.cy), g.nu, g.distance, g.trap);
    }
}

TEST(JuliaPixel, FromZeroIsTheMandelbrotOrbitOfItsConstant) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(testing::Message() << "c = (" << g.cx << ", " << g.cy << "), ceiling " << g.maxIterations);
        OrbitResult out;
        juliaPixel(g.maxIterations, &out, 0, 0, g.cx, g.cy);
        expectRecord(out, g.nu, g.distance, g.trap);
    }
}

// The record of an inside point is the same whether the cycle was found or the ceiling ran out, so
// only the returned count shows that the cycle test stopped the orbit. With the largest ceiling, a
// missed cycle would mean about two billion iterations.
TEST(IterateOrbit, FindsPeriodThreeComponentsInsideAtIteration28) {
    for (const auto& [cx, cy] : {std::pair{-0.1226, 0.7449}, std::pair{-1.7549, 0.0}}) {
        for (const int32_t ceiling : {28, 29, 255, 8000, std::numeric_limits<int32_t>::max()}) {
            SCOPED_TRACE(testing::Message() << "c = (" << cx << ", " << cy << "), ceiling " << ceiling);
            OrbitResult out;
            EXPECT_EQ(detail::iterateOrbitCounted(ceiling, &out, cx, cy, 0, 0), 28);
            expectRecord(out, ceiling, 0, 0);
        }
        // One iteration short of the detection, the ceiling itself ends the orbit.
        OrbitResult out;
        EXPECT_EQ(detail::iterateOrbitCounted(27, &out, cx, cy, 0, 0), 27);
        expectRecord(out, 27, 0, 0);
    }
}

TEST(InsideShortcut, CatchesOnlyPointsStrictlyInsideTheCardioidOrBulb) {
    struct Case {
        double cx, cy;
        bool inside;
    };
    // The edge points are exact in binary, so rounding cannot move them inside: (-1.25 + 1)^2 is
    // exactly 0.0625, the bulb's radius 1/4 squared. NaN must be rejected too.
    const Case cases[] = {
        {0, 0, true},         {-0.1, 0.1, true},  {-1, 0, true},      {-1.2, 0.1, true},
        {0.25, 0, false},     // the cusp: the cardioid comparison is strict
        {-1.25, 0, false},    // on the bulb's circle
        {-0.75, 0, false},    // where cardioid and bulb touch
        {-0.75, 0.1, false},  {2, 0, false},      {kNaN, 0, false},   {0, kNaN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::insideShortcut(c.cx, c.cy), c.inside) << "c = (" << c.cx << ", " << c.cy << ")";
        if (c.inside) expectRecord(mandelbrot(255, c.cx, c.cy), 255, 0, 0);
    }
}

// The shortcut rejects the cusp, so the orbit itself, creeping towards 1/2 without reaching it in
// exact arithmetic, has to end as inside.
TEST(MandelbrotPixel, CuspOfTheCardioidEndsInside) {
    for (const int32_t ceiling : {255, 8000}) expectRecord(mandelbrot(ceiling, 0.25, 0), ceiling, 0, 0);
}

TEST(Kernels, ACeilingOfZeroOrBelowGivesTheCeilingWithoutIterating) {
    for (const int32_t ceiling : {0, -5}) {
        SCOPED_TRACE(ceiling);
        // c = (2, 0) escapes at iteration 4 under a normal ceiling, so an inside record here can
        // only come from the ceiling.
        OrbitResult a, b;
        iterateOrbit(ceiling, &a, 2, 0, 0, 0);
        expectRecord(a, ceiling, 0, 0);
        mandelbrotPixel(ceiling, &a, 0, 0, 0, 0);  // inside the cardioid
        expectRecord(a, ceiling, 0, 0);
        mandelbrotPixelPair(ceiling, &a, &b, 2, 0, -0.75, 0.1, 0, 0);
        expectRecord(a, ceiling, 0, 0);
        expectRecord(b, ceiling, 0, 0);
        juliaPixel(ceiling, &a, 2, 0, 0, 0);
        expectRecord(a, ceiling, 0, 0);
        juliaPixelPair(ceiling, &a, &b, 2, 0, 0, 0, -0.75, 0.1);
        expectRecord(a, ceiling, 0, 0);
        expectRecord(b, ceiling, 0, 0);
        OrbitResult out;
        // The count is 0 even for ceiling -5, while nu carries the ceiling itself.
        EXPECT_EQ(detail::iterateOrbitCounted(ceiling, &out, 2, 0, 0, 0), 0);
    }
}

TEST(IterateOrbit, OverflowingDerivativeStillReportsTheEscape) {
    // Near c = -2 the derivative grows fourfold per iteration and overflows after about 512;
    // the tiny imaginary part takes longer than that to escape.
    const double cy = 1e-320;
    OrbitResult out;
    const int64_t escape = detail::iterateOrbitCounted(1000, &out, -2, cy, 0, 0);
    // From 1e-320, fourfold growth needs about 531 iterations to reach 1, so the derivative has
    // overflowed by the time of the escape.
    ASSERT_GT(escape, 520);
    // The smooth count runs about two below the escape iteration, as in the golden records: 33.95
    // for 36, 2.14 for 4.
    EXPECT_LT(out.nu, static_cast<double>(escape) - 1);
    EXPECT_GT(out.nu, static_cast<double>(escape) - 3);
    EXPECT_EQ(out.distance, 0);
    // The square of 1e-320 underflows to 0, so this trap must come from the coordinate and not
    // from its square.
    EXPECT_EQ(out.trap, cy);  // the first iterate, c itself, is the closest to an axis
}

TEST(ScalarRows, PixelIStartsAtIDxPlusTheOrigin) {
    const int width = 7;  // odd: the last column is a single call
    const double xmin = -2.1, dx = 0.45, y = 0.3;
    std::vector<OrbitResult> row(width);
    mandelbrotRow(200, xmin, dx, y, width, row.data(), KernelPath::scalar);
    // The coordinate has to be formed exactly as i * dx + xmin; adding dx step by step would round
    // differently and break the bitwise match.
    for (int i = 0; i < width; ++i) EXPECT_TRUE(sameBits(row[i], mandelbrot(200, i * dx + xmin, y))) << i;
    juliaRow(200, -1.6, dx, y, -0.75, 0.1, width, row.data(), KernelPath::scalar);
    for (int i = 0; i < width; ++i) {
        OrbitResult single;
        juliaPixel(200, &single, i * dx + -1.6, y, -0.75, 0.1);
        EXPECT_TRUE(sameBits(row[i], single)) << i;
    }
}

TEST(KernelPath, ResolvesToTheWidestKernelThatRuns) {
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") != 0, avx512 = __builtin_cpu_supports("avx512f") != 0;
    // A path the machine lacks falls back to the next narrower one: avx512 to avx2, avx2 to
    // scalar.
    const KernelPath narrow = avx2 ? KernelPath::avx2 : KernelPath::scalar;
    const KernelPath widest = avx512 ? KernelPath::avx512 : narrow;
    EXPECT_EQ(simdKernelAvailable(), avx2);
    EXPECT_EQ(resolvedKernelPath(KernelPath::scalar), KernelPath::scalar);
    EXPECT_EQ(resolvedKernelPath(KernelPath::avx2), narrow);
    EXPECT_EQ(resolvedKernelPath(KernelPath::avx512), widest);
    EXPECT_EQ(resolvedKernelPath(KernelPath::simd), widest);
    // The automatic choice obeys this variable, so the expectation reads it too and the test holds
    // under a forced kernel. Unset or any other value means the widest path.
    const char* forced = std::getenv("SPIRAL_KERNEL");
    const std::string choice = forced != nullptr ? forced : "";
    EXPECT_EQ(resolvedKernelPath(KernelPath::automatic),
              choice == "scalar" ? KernelPath::scalar : choice == "avx2" ? narrow : widest);
    // Lanes count doubles per vector: 256 / 64 = 4 and 512 / 64 = 8.
    EXPECT_EQ(kernelLanes(KernelPath::scalar), 1);
    EXPECT_EQ(kernelLanes(KernelPath::avx2), 4);
    EXPECT_EQ(kernelLanes(KernelPath::avx512), 8);
}

}  // namespace
}  // namespace spiral
