// The palette step and the bytes on the SIMD units against the one-pixel steps, bit for bit,
// over the positions the common case handles and those it hands back.
#include "engine/palette_colors.hpp"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/simd_path_test.hpp"

namespace spiral {
namespace {

using test::kInf;
using test::kNaN;

class PaletteColorsOnLanes : public test::OnSimdPath {
protected:
    // Every pixel of t against shade::lookup of the wrapped position.
    void expectSame(const std::vector<double>& t, const ColorTable& table, double frequency, double offset,
                    double phase) {
        const int count = static_cast<int>(t.size());
        std::vector<double> r(t.size()), g(t.size()), b(t.size());
        paletteColors(t.data(), count, table.data(), table.size(), frequency, offset, phase, r.data(), g.data(),
                      b.data(), GetParam());
        for (int k = 0; k < count; ++k) {
            const aColor c = shade::lookup(table.data(), table.size(),
                                           shade::wrapUnit(shade::position(t[k], frequency, offset, phase)));
            const aColor got{r[k], g[k], b[k]};
            if (std::memcmp(&c, &got, sizeof c) != 0) {
                ADD_FAILURE() << "t = " << t[k] << ", frequency " << frequency << ", offset " << offset << ", phase "
                              << phase << ", table of " << table.size() << ": (" << c.r << ", " << c.g << ", " << c.b
                              << ") against (" << got.r << ", " << got.g << ", " << got.b << ")";
                return;
            }
        }
    }
};

ColorTable randomTable(std::mt19937_64& rng, size_t n) {
    // Channels a little outside 0...1 too, so the clamp shows.
    std::uniform_real_distribution<double> channel(-0.1, 1.1);
    ColorTable table(n);
    for (aColor& c : table) c = {channel(rng), channel(rng), channel(rng)};
    return table;
}

TEST_P(PaletteColorsOnLanes, MatchThePixelStepsOverRandomPositions) {
    std::mt19937_64 rng(20261219);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const size_t n : {1, 2, 3, 7, 256, 1000}) {
        const ColorTable table = randomTable(rng, n);
        struct Cycle {
            double frequency, offset, phase;
        };
        const Cycle cycles[] = {{1, 0, 0}, {3.7, 0.25, 0.1}, {40, -2.5, 0}, {0.5, 1e6, -0.3}, {1, -0.0, -0.0}};
        for (const Cycle& c : cycles) {
            std::vector<double> t(203);  // not a multiple of any lane count
            for (double& v : t) v = unit(rng);
            expectSame(t, table, c.frequency, c.offset, c.phase);
        }
    }
}

TEST_P(PaletteColorsOnLanes, MatchThePixelStepsAtEdgesAndOutsideTheCommonCase) {
    std::mt19937_64 rng(7);
    const ColorTable table = randomTable(rng, 16);
    // Whole numbers, table edges, negative zero, huge positions, non-finite values: each
    // group of eight shares one awkward value with ordinary ones.
    const double awkward[] = {0.0,  -0.0,     1.0,   -1.0,  0.5,   1.0 - 1e-16, 15.0 / 16, -1e-300,
                              3e9,  -3e9,     0x1p31, -0x1p31, 0x1p52, 1e300, kInf, -kInf, kNaN};
    for (const double a : awkward) {
        std::vector<double> t(24, 0.3);
        for (size_t k = 0; k < t.size(); k += 5) t[k] = a;
        expectSame(t, table, 1, 0, 0);
        expectSame(t, table, 2.5, -0.75, 0.125);
        expectSame(std::vector<double>(8, 0.2), table, 1, a, 0);
    }
}

TEST_P(PaletteColorsOnLanes, BytesMatchThePixelStep) {
    // Channels inside, on and beyond 0...1, NaN among them; 29 pixels, not a lane multiple.
    const double channels[] = {0, 1, 0.5, 1.0 / 255, 254.5 / 255, -0.0, -0.2, 1.7, kNaN, kInf, -kInf, 0.999999999};
    std::vector<double> r, g, b;
    for (int k = 0; k < 29; ++k) {
        r.push_back(channels[k % 12]);
        g.push_back(channels[(k * 5 + 1) % 12]);
        b.push_back(channels[(k * 7 + 3) % 12]);
    }
    std::vector<uint8_t> got(4 * r.size()), want(4 * r.size());
    colorBytes(r.data(), g.data(), b.data(), static_cast<int>(r.size()), got.data(), GetParam());
    for (size_t k = 0; k < r.size(); ++k) shade::writeBytes({r[k], g[k], b[k]}, want.data() + 4 * k);
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Kernels, PaletteColorsOnLanes,
                         testing::Values(KernelPath::scalar, KernelPath::avx2, KernelPath::avx512),
                         test::kernelPathName);
}  // namespace
}  // namespace spiral
