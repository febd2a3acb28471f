// The SIMD row kernels against the scalar ones, record by record and bit for bit.
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kernels.hpp"
#include "engine/reference_views.hpp"
#include "engine/viewport.hpp"
#include "tests/engine/simd_path_test.hpp"

namespace spiral {
namespace {

using test::kInf;
using test::kNaN;

// Every SIMD kernel the machine runs, each against the scalar one.
class SimdRows : public test::OnSimdPath {
protected:
    void expectMandelbrotRow(int32_t ceiling, double xmin, double dx, double cy, int width) {
        std::vector<OrbitResult> scalar(width), simd(width);
        mandelbrotRow(ceiling, xmin, dx, cy, width, scalar.data(), KernelPath::scalar);
        mandelbrotRow(ceiling, xmin, dx, cy, width, simd.data(), GetParam());
        expectSame(scalar, simd, testing::Message() << "Mandelbrot row cy = " << cy << ", xmin = " << xmin
                                                    << ", dx = " << dx << ", ceiling " << ceiling);
    }

    void expectJuliaRow(int32_t ceiling, double x0, double dx, double zy, double cx, double cy, int width) {
        std::vector<OrbitResult> scalar(width), simd(width);
        juliaRow(ceiling, x0, dx, zy, cx, cy, width, scalar.data(), KernelPath::scalar);
        juliaRow(ceiling, x0, dx, zy, cx, cy, width, simd.data(), GetParam());
        expectSame(scalar, simd, testing::Message() << "Julia row zy = " << zy << ", c = (" << cx << ", " << cy
                                                    << "), ceiling " << ceiling);
    }

    // The row in one group form throughout, against the scalar row.
    void expectRowInForm(detail::GroupForm form, int32_t ceiling, double x0, double dx, double y, int width,
                         bool julia = false, double cx = 0, double cy = 0) {
        std::vector<OrbitResult> scalar(width), simd(width);
        const bool wide = GetParam() == KernelPath::avx512;
        if (julia) {
            juliaRow(ceiling, x0, dx, y, cx, cy, width, scalar.data(), KernelPath::scalar);
            (wide ? detail::juliaRowAvx512 : detail::juliaRowAvx2)(ceiling, x0, dx, y, cx, cy, width, simd.data(),
                                                                   form);
        } else {
            mandelbrotRow(ceiling, x0, dx, y, width, scalar.data(), KernelPath::scalar);
            (wide ? detail::mandelbrotRowAvx512 : detail::mandelbrotRowAvx2)(ceiling, x0, dx, y, 0, width,
                                                                             simd.data(), form);
        }
        expectSame(scalar, simd, testing::Message() << (form == detail::GroupForm::replayed ? "replayed" : "records")
                                                    << (julia ? " Julia" : " Mandelbrot") << " row y = " << y
                                                    << ", x0 = " << x0 << ", dx = " << dx << ", ceiling " << ceiling);
    }

private:
    static void expectSame(const std::vector<OrbitResult>& scalar, const std::vector<OrbitResult>& simd,
                           const testing::Message& where) {
        for (std::size_t i = 0; i < scalar.size(); ++i) {
            if (std::memcmp(&scalar[i], &simd[i], sizeof(OrbitResult)) == 0) continue;
            ADD_FAILURE() << where << ": pixel " << i << " scalar (" << scalar[i].nu << ", " << scalar[i].distance
                          << ", " << scalar[i].trap << ") simd (" << simd[i].nu << ", " << simd[i].distance << ", "
                          << simd[i].trap << ")";
            return;
        }
    }
};

TEST_P(SimdRows, MatchScalarRowsOverTheReferenceViews) {
    const int width = 64, height = 40;
    for (const auto& view : reference::kReferenceViews) {
        const reference::ReferenceLayout l = reference::referenceLayout(view, width, height);
        for (int j = 0; j < height; ++j) expectMandelbrotRow(l.maxIterations, l.xmin, l.dx, l.ymax - j * l.dx, width);
    }
}

TEST_P(SimdRows, MatchScalarRowsOfOddWidths) {
    for (const auto& view : reference::kReferenceViews) {
        for (const int width : {1, 3, 7, 33}) {
            const double dx = view.width / width;
            for (const double dy : {-0.25, 0.0, 0.125}) {
                expectMandelbrotRow(maxIterationsForWidth(view.width), view.centerX - view.width / 2, dx,
                                    view.centerY + dy * view.width, width);
            }
        }
    }
}

TEST_P(SimdRows, MatchScalarRowsAtLowCeilings) {
    // Escapes at the last iteration, ceilings on and next to powers of two.
    for (const int32_t ceiling : {1, 2, 3, 4, 5, 8, 9, 36}) {
        for (int j = 0; j < 12; ++j) expectMandelbrotRow(ceiling, -2.5, 4.0 / 40, 1.5 - j * 0.25, 40);
    }
}

TEST_P(SimdRows, MatchScalarRowsAroundTheCardioidCusp) {
    // Slow parabolic orbits. Just right of the cusp they escape late, and many are passed as
    // inside by the cycle test first: only there does every step of that test show.
    for (int j = 0; j < 9; ++j) expectMandelbrotRow(8000, 0.25 - 2e-5, 1.25e-6, (j - 4) * 2.5e-6, 33);
    for (const double cy : {0.0, 1e-7, -3e-7}) expectMandelbrotRow(8000, 0.25, 2.5e-7, cy, 33);
}

TEST_P(SimdRows, MatchScalarRowsAcrossBulbEdges) {
    // Inside near a bulb's edge the cycle attracts slowly: the first close return comes late
    // after a reference update, amid returns that do not attract yet. Rows cross the edges of
    // the period-4, period-3 and period-5 bulbs and of the tip of the period-3 minibrot.
    struct Crossing {
        double xmin, dx, cy;
    };
    const Crossing crossings[] = {
        {-1.40, 5e-4, 1e-3},      {-1.40, 5e-4, 0.02},      {-0.25, 1.5e-3, 0.7449},
        {-0.1226, 2e-4, 0.646},   {-0.51, 4e-4, 0.60},      {-1.7549, 2e-6, 1e-5},
    };
    for (const Crossing& c : crossings) expectMandelbrotRow(8000, c.xmin, c.dx, c.cy, 121);
}

TEST_P(SimdRows, MatchScalarRowsWithNonFiniteCoordinates) {
    const double huge = 1e154;  // its square overflows
    struct Row {
        double xmin, dx, cy;
    };
    const Row rows[] = {
        {-2, 0.1, kNaN},  {-2, 0.1, kInf},  {-2, 0.1, -kInf}, {kNaN, 0.1, 0.2}, {-kInf, 0.1, 0.2},
        {kInf, 0.1, 0.2}, {-2, kInf, 0.2},  {-2, kNaN, 0.2},  {-1e308, 1e308, 0.1}, {-huge, huge / 4, 0.3},
        {-2, 0.1, huge},  {0.2, 1e-300, 0}, {huge * 10, huge, huge * 10}, {-huge * 10, 1e300, -huge * 20},
    };
    for (const Row& row : rows) expectMandelbrotRow(255, row.xmin, row.dx, row.cy, 9);
}

// A part of a row from any first pixel (lane-aligned or not) has the records of the whole row.
TEST_P(SimdRows, PartsOfARowMatchTheWholeRow) {
    const int width = 61;
    const double xmin = -0.7436 - 0.01, dx = 0.02 / width, cy = 0.1318;
    std::vector<OrbitResult> whole(width);
    mandelbrotRow(2000, xmin, dx, cy, width, whole.data(), KernelPath::scalar);
    for (const auto& [first, last] : {std::pair{0, 61}, std::pair{3, 61}, std::pair{8, 40}, std::pair{13, 14},
                                      std::pair{60, 61}, std::pair{20, 20}}) {
        std::vector<OrbitResult> part(width, OrbitResult{-1, -1, -1});
        mandelbrotRowPart(2000, xmin, dx, cy, first, last, part.data(), GetParam());
        for (int i = 0; i < width; ++i) {
            const OrbitResult expected = i >= first && i < last ? whole[i] : OrbitResult{-1, -1, -1};
            EXPECT_EQ(std::memcmp(&part[i], &expected, sizeof expected), 0) << first << ".." << last << " " << i;
        }
    }
}

// The SIMD kernels keep the trap over squares; orbits through 0 or within 2^-500 of it
// (where the square leaves the normal range) must still give the scalar kernel's trap.
TEST_P(SimdRows, MatchScalarTrapsOfOrbitsNearZero) {
    const double rowsY[] = {0, -0.0, 1e-200, -1e-160, 0x1p-511, 0x1.0000000000001p-511, 0x1.fffffffffffffp-512,
                            0x1p-500, 1e-17, 1.1};
    for (const double cy : rowsY) {
        expectMandelbrotRow(255, 0.26, 0.05, cy, 19);   // escaping right of the cusp
        expectMandelbrotRow(255, -2.6, 0.05, cy, 13);   // escaping left of -2
        expectMandelbrotRow(4000, -1, 0.25, cy, 11);    // a column at c.x = 0 exactly
        expectJuliaRow(255, -1.8, 0.2, cy, 0.3, 0, 19);
        expectJuliaRow(255, -1.8, 0.2, cy, -1, 1e-300, 19);
    }
}

TEST_P(SimdRows, MatchScalarJuliaRows) {
    struct Constant {
        double cx, cy;
    };
    const Constant constants[] = {
        {-0.75, 0.1},       // mostly escaping
        {-0.1226, 0.7449},  // attracting 3-cycle: found inside by the cycle test
        {-1, 0},            // superattracting 2-cycle
        {0.25, 0},          // parabolic
        {-2, 0},            // the segment [-2, 2], never escaping from it
        {0.285, 0.01},      {kNaN, 0},  {kInf, 0.5},
    };
    const int width = 48;
    for (const Constant& c : constants) {
        for (int j = 0; j < 16; ++j) expectJuliaRow(600, -1.6, 3.2 / width, 1.6 - j * 0.2, c.cx, c.cy, width);
    }
    // Around the parabolic fixed point 1/2 of c = 1/4, where orbits creep with multipliers
    // near 1 (close returns on either side of |m1| = 1).
    for (const double zy : {0.0, 1e-4}) expectJuliaRow(8000, 0.5 - 2e-3, 2e-4, zy, 0.25, 0, 21);
    // Long chaotic orbits on the real segment of c = -2: many reference updates and an
    // overflowing derivative.
    expectJuliaRow(100000, -1.6, 3.2 / 5, 0, -2, 0, 5);
}

// Rows of random widths (so every lane position ends a row somewhere) over places where
// orbits are slow, nearly periodic or escape at the last iteration.
TEST_P(SimdRows, MatchScalarRowsOfRandomWidthsOverHardPlaces) {
    struct Place {
        double centerX, centerY, width;
    };
    const Place places[] = {{0.25, 0, 1e-5},   {-0.75, 0.1, 0.01}, {0.3, 0.5, 0.1},
                            {-1.25, 0, 0.05},  {-0.1, 0.9, 0.2},   {-1.7549, 0, 1e-3},
                            {-0.5, 0, 4}};
    std::mt19937_64 rng(20261218);
    const int maxWidth = 301, rows = 24;
    for (const Place& place : places) {
        const double dx = place.width / maxWidth;
        const double xmin = place.centerX - place.width / 2;
        for (int j = 0; j < rows; ++j) {
            const double cy = place.centerY + dx * (rows / 2 - j) * 5;
            const int width = 1 + static_cast<int>(rng() % maxWidth);
            const int32_t ceiling = maxIterationsForWidth(place.width);
            expectMandelbrotRow(ceiling, xmin, dx, cy, width);
            expectJuliaRow(ceiling, -1.6, 3.2 / maxWidth, 1.6 - j * (3.2 / rows), place.centerX, place.centerY, width);
        }
    }
}

// Each group form on its own, whichever the adaptive choice would take: rows where every
// pixel escapes (so the replay queue and the escape batches fill and flush mid-replay), rows
// mixing long and short orbits, the real axis (exact zero traps), orbits through 0 (traps
// the squares cannot give) and escapes at the last iteration.
TEST_P(SimdRows, EitherGroupFormMatchesScalarRows) {
    struct Row {
        int32_t ceiling;
        double x0, dx, y;
        int width;
        bool julia;
        double cx, cy;
    };
    const Row rows[] = {
        {500, -2.5, 3.5 / 300, 1.2, 300, false, 0, 0},        // all escape, shallow
        {500, -2.5, 3.5 / 300, 0.3, 300, false, 0, 0},        // cardioid, bulbs and escapes
        {500, -2.5, 3.5 / 300, 0, 300, false, 0, 0},          // the real axis
        {3000, -0.7455, 1e-5, 0.1130, 257, false, 0, 0},      // seahorse valley: long, mixed
        {2000, -1.7549, 2e-6, 1e-6, 131, false, 0, 0},        // period 3 island and its filaments
        {40, -2.1, 0.01, 0.05, 97, false, 0, 0},              // escapes at the ceiling
        {600, -1.6, 3.2 / 200, 0.4, 200, true, -0.75, 0.1},   // Julia, mostly escaping
        {600, -1.6, 3.2 / 200, 0.4, 200, true, -0.1226, 0.7449},  // Julia, attracting 3-cycle
        {255, -1.8, 0.2, 0, 19, true, -1, 1e-300},            // orbits within 2^-500 of zero
    };
    for (const detail::GroupForm form : {detail::GroupForm::withRecords, detail::GroupForm::replayed}) {
        for (const Row& r : rows) expectRowInForm(form, r.ceiling, r.x0, r.dx, r.y, r.width, r.julia, r.cx, r.cy);
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, SimdRows, testing::Values(KernelPath::avx2, KernelPath::avx512),
                         test::kernelPathName);
}  // namespace
}  // namespace spiral
