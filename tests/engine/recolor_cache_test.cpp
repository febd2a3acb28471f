/*
 * Checks that RecolorCache writes the same bytes as recolorRow does from the same records. The
 * fixture builds synthetic records and colouring inputs, prepare hands them to the cache with a
 * version number, and cached and plain then colour by the two routes for comparison. Some tests
 * change inputs after prepare to show which changes the cache absorbs and which make it stale;
 * others cover new records, memory use, parallel runs and rendered views. The version has to rise
 * when the records are replaced.
 */
#include "engine/recolor_cache.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/parallel.hpp"
#include "engine/reference_views.hpp"

namespace spiral {
namespace {

constexpr int kW = 96;
constexpr int kH = 64;
constexpr int32_t kMax = 300;
constexpr double kPixel = 4.0 / kW;

// Records shaped like a render's: an interior disc, escape counts growing towards
// it, distances of a few pixels down to 0 at the set, traps from 0 past their reach;
// plus the odd ones a kernel can produce (last-iteration escapes, zero records,
// overflowed distances) and a few it cannot (NaN, negative counts).
std::vector<PixelExtendedData> makeRecords(int width, int height, int32_t maxIterations, uint32_t seed) {
    std::vector<PixelExtendedData> records(static_cast<size_t>(width) * static_cast<size_t>(height));
    uint32_t state = seed;
    // A linear congruential generator: the unsigned product wraps at 32 bits, and the upper 24
    // bits divided by 2^24 give a value from 0 up to but not including 1. The same seed repeats
    // the same records, so a failure can be reproduced.
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double cx = (x - width * 0.5) * kPixel, cy = (y - height * 0.5) * kPixel;
            const double r = std::sqrt(cx * cx + cy * cy);
            PixelExtendedData& p = records[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
            if (r < 0.6) {
                p = {static_cast<float>(maxIterations), 0, 0};
                continue;
            }
            const double dist = (r - 0.6) * (0.5 + next());
            // r is at least 0.6 here, so the divisor stays near 0.01 or above. At the edge 8 /
            // 0.01 gives 800, which the minimum cuts to 299.75 for a ceiling of 300, just short of
            // an interior count.
            p.nu = static_cast<float>(std::min(maxIterations - 0.25, 2 + 8 / (r - 0.59) + 3 * next()));
            p.distance = static_cast<float>(dist * 0.2);
            p.trapDistance = static_cast<float>(0.7 * next());
        }
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PixelExtendedData odd[] = {
        {maxIterations - 0.5f, 1e-3f, 0.1f}, {0, 0, 0},           {0.5f, 0, 0},
        {3, std::numeric_limits<float>::infinity(), 0.4f},       {nan, 1, 1},
        {-2, 1, 1},                           {5, -1, -1},         {7, static_cast<float>(kPixel), 0.39f},
        {9, static_cast<float>(kPixel * 0.5), 0.2f},              {11, nan, nan},
    };
    // The ten odd records go to indices 0, 13, 26 and so on up to 117, so the picture must hold at
    // least 118 pixels.
    for (size_t i = 0; i < std::size(odd); ++i) records[i * 13] = odd[i];
    return records;
}

// Distinct entries, a few channels outside 0...1 to exercise the clamps.
ColorTable makeTable(int count, double shift) {
    ColorTable table(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const double u = static_cast<double>(k) / count;
        // Red runs from -0.1 to 1.1 and is the channel that leaves the range; green is u itself,
        // which differs for every k and keeps the entries distinct.
        table[static_cast<size_t>(k)] = {0.5 + 0.6 * std::sin(6.283 * u + shift), u,
                                         0.5 + 0.5 * std::cos(12.566 * u - shift)};
    }
    return table;
}

class RecolorCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        records = makeRecords(kW, kH, kMax, 1);
        table = makeTable(256, 0);
        in = coloringInputsFor(kMax, table);
        in.frequency = 2.5;
        in.cycleOffset = 0.3;
        in.soundPhase = 0.07;
        in.pixelSize = kPixel;
        in.glowGain = 1.1;
    }

    std::vector<uint8_t> plain(const ColoringInputs& inputs) const {
        std::vector<uint8_t> rgba(kW * kH * 4);
        for (int row = 0; row < kH; ++row) recolorRow(row, kW, records.data(), inputs, rgba.data());
        return rgba;
    }

    // Colours with whatever the last prepare left, without checking that it fits the inputs, which
    // lets a test use a stale cache on purpose.
    std::vector<uint8_t> cached(const ColoringInputs& inputs, Executor* ex = nullptr) const {
        std::vector<uint8_t> rgba(kW * kH * 4);
        cache.recolorAll(inputs, rgba.data(), ex);
        return rgba;
    }

    // recolorAll receives no records, so the ones it colours are settled by the last call here,
    // together with the size and the current version.
    void prepare(const ColoringInputs& inputs, Executor* ex = nullptr) {
        cache.prepare(records.data(), kW, kH, version, inputs, ex);
    }

    // The cache must give exactly the bytes of the full formula.
    void expectSameBytes(const ColoringInputs& inputs, const char* what) {
        // This must come before the comparison: a stale cache falls back to the records and gives
        // the right bytes too, so equal bytes alone would not prove that the cached values were
        // used. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(cache.isPreparedFor(inputs)) << what;
        EXPECT_TRUE(cached(inputs) == plain(inputs)) << what;
    }

    std::vector<PixelExtendedData> records;
    uint64_t version = 1;
    ColorTable table;
    ColoringInputs in;
    RecolorCache cache;
};

TEST_F(RecolorCacheTest, GivesTheFormulaBytesForEveryEffectCombination) {
    for (int mask = 0; mask < 8; ++mask) {
        for (double curve : {1.0, 0.6, 2.5}) {
            for (double tint : {0.0, 0.7}) {
                ColoringInputs inputs = in;
                // Bits 0, 1 and 2 of the mask switch traps, glow and distance estimation, so mask
                // 5 means traps and distance estimation without glow. With three curves and two
                // tints the one cache is prepared 48 times, gaining and dropping arrays on the
                // way.
                inputs.effects.trapsEnabled = mask & 1;
                inputs.effects.glowEnabled = mask & 2;
                inputs.effects.demEnabled = mask & 4;
                inputs.tuning.curve = curve;
                inputs.tuning.glowTint = tint;
                prepare(inputs);
                SCOPED_TRACE(testing::Message() << "mask " << mask << " curve " << curve << " tint " << tint);
                expectSameBytes(inputs, "prepared");
            }
        }
    }
}

TEST_F(RecolorCacheTest, PhasePaletteAndGainChangesReuseTheCache) {
    in.effects.trapsEnabled = in.effects.glowEnabled = in.effects.demEnabled = true;
    prepare(in);
    const size_t bytes = cache.memoryBytes();
    // Tables of other lengths, down to one entry and none, show that the cached values do not
    // depend on the table's length.
    const ColorTable other = makeTable(100, 1.3);
    const ColorTable one = {{0.2, 0.4, 0.6}};
    const ColorTable none;
    const std::function<void(ColoringInputs&)> changes[] = {
        [](ColoringInputs& c) { c.cycleOffset = 0.71; },
        [](ColoringInputs& c) { c.cycleOffset = -3.4; },
        [](ColoringInputs& c) { c.soundPhase = -1e17; },  // p - trunc(p) and fmod differ in a zero's sign here
        [](ColoringInputs& c) { c.frequency = -1.25; },
        [](ColoringInputs& c) { c.frequency = std::numeric_limits<double>::quiet_NaN(); },
        [](ColoringInputs& c) { c.soundPhase = std::numeric_limits<double>::infinity(); },
        [&](ColoringInputs& c) { c.table = &other; },
        [&](ColoringInputs& c) { c.table = &one; },
        [&](ColoringInputs& c) { c.table = &none; },
        [](ColoringInputs& c) { c.glowGain = 3; },
        [](ColoringInputs& c) {
            // These four alter how an effect colours a pixel, not the per-pixel values in the
            // cache, unlike the reach, sharpness and radius settings of the next test.
            c.tuning.glowTint = 0.5;
            c.tuning.glowDim = 0.3;
            c.tuning.glowStrength = 2;
            c.tuning.trapGlint = 0.9;
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        ColoringInputs inputs = in;
        changes[i](inputs);
        SCOPED_TRACE(testing::Message() << "change " << i);
        expectSameBytes(inputs, "without a new prepare");
    }
    EXPECT_EQ(cache.memoryBytes(), bytes);
}

TEST_F(RecolorCacheTest, FollowsEveryInputItDependsOn) {
    in.effects.trapsEnabled = in.effects.glowEnabled = in.effects.demEnabled = true;
    const std::function<void(ColoringInputs&)> changes[] = {
        [](ColoringInputs& c) { c.tuning.curve = 1.9; },
        [](ColoringInputs& c) { c.tuning.curve = -1; },
        [](ColoringInputs& c) {
            // A new ceiling comes with its own logarithm here; the two entries after this one
            // change the ceiling and the logarithm separately, so each is shown to count.
            c.maxIterations = 120;
            c.lnMax = lnMaxFor(120);
        },
        [](ColoringInputs& c) { c.maxIterations = 0; },
        [](ColoringInputs& c) { c.lnMax = 9; },
        [](ColoringInputs& c) { c.pixelSize = kPixel * 3; },
        [](ColoringInputs& c) { c.pixelSize = 0; },
        [](ColoringInputs& c) { c.tuning.trapReach = 0.2; },
        [](ColoringInputs& c) { c.tuning.trapSharpness = 2; },
        [](ColoringInputs& c) { c.tuning.glowRadius = 3; },
        [](ColoringInputs& c) { c.tuning.demThickness = 1.5; },
        [](ColoringInputs& c) { c.tuning.demSoftness = 0.5; },
        [](ColoringInputs& c) { c.effects.glowEnabled = false; },
        [](ColoringInputs& c) { c.effects.trapsEnabled = c.effects.demEnabled = false; },
    };
    prepare(in);
    for (size_t i = 0; i < std::size(changes); ++i) {
        ColoringInputs inputs = in;
        changes[i](inputs);
        SCOPED_TRACE(testing::Message() << "change " << i);
        EXPECT_FALSE(cache.isPreparedFor(inputs));
        // A stale cache still colours correctly, from the records.
        EXPECT_TRUE(cached(inputs) == plain(inputs)) << "stale";
        prepare(inputs);
        expectSameBytes(inputs, "after prepare");
        // Back to the starting inputs, so the next change is again compared with them rather than
        // with the previous change. It also covers effects being switched on again.
        prepare(in);
        expectSameBytes(in, "back to the start");
    }
}

TEST_F(RecolorCacheTest, FollowsNewRecordsByVersion) {
    in.effects.trapsEnabled = in.effects.glowEnabled = in.effects.demEnabled = true;
    prepare(in);
    records = makeRecords(kW, kH, kMax, 2);
    // The inputs have not changed, so the higher version is what announces the new records.
    ++version;
    prepare(in);
    expectSameBytes(in, "new records");

    // A different size, same storage reused.
    cache.prepare(records.data(), kW / 2, kH, version, in, nullptr);
    // The version stays the same, so the smaller width must be noticed by itself. The first 48 *
    // 64 records are now read as rows of 48, so row 1 starts at record 48.
    std::vector<uint8_t> half(kW / 2 * kH * 4), expected(kW / 2 * kH * 4);
    cache.recolorAll(in, half.data(), nullptr);
    for (int row = 0; row < kH; ++row) recolorRow(row, kW / 2, records.data(), in, expected.data());
    EXPECT_TRUE(half == expected);
}

TEST_F(RecolorCacheTest, HoldsOnlyTheArraysTheEffectsNeed) {
    const size_t pixels = static_cast<size_t>(kW) * kH;
    // A byte and a double per pixel are held with no effect on: 6144 * 9 = 55296 bytes. Each
    // effect adds one more double per pixel, 49152 bytes, so the three together reach 202752.
    const size_t base = pixels * (1 + sizeof(double));
    prepare(in);
    EXPECT_EQ(cache.memoryBytes(), base);
    in.effects.trapsEnabled = true;
    prepare(in);
    EXPECT_EQ(cache.memoryBytes(), base + pixels * sizeof(double));
    in.effects.glowEnabled = in.effects.demEnabled = true;
    prepare(in);
    EXPECT_EQ(cache.memoryBytes(), base + 3 * pixels * sizeof(double));
    in.pixelSize = 0;  // glow and distance estimation are off without a pixel size
    prepare(in);
    // Memory must fall again when arrays are no longer needed; traps do not need the pixel size
    // and keep theirs.
    EXPECT_EQ(cache.memoryBytes(), base + pixels * sizeof(double));
    cache.invalidate();
    EXPECT_EQ(cache.memoryBytes(), 0u);
    EXPECT_FALSE(cache.isPreparedFor(in));
}

TEST_F(RecolorCacheTest, ParallelRowsGiveTheSerialBytes) {
    Executor ex(3);
    in.effects.trapsEnabled = in.effects.glowEnabled = in.effects.demEnabled = true;
    in.tuning.curve = 0.8;
    prepare(in, &ex);
    expectSameBytes(in, "prepared in parallel");
    EXPECT_TRUE(cached(in, &ex) == plain(in));
}

TEST(RecolorCache, GivesTheFormulaBytesOverRenderedViews) {
    constexpr int kViewW = 128, kViewH = 80;
    Executor ex(2);
    const ColorTable table = makeTable(256, 0.4);
    for (const reference::ReferenceView& view : {reference::kReferenceViews[0], reference::kReferenceViews[1]}) {
        const reference::ReferenceRecords stored = reference::computeReferenceRecords(view, kViewW, kViewH, ex);
        ColoringInputs in = coloringInputsFor(stored.maxIterations, table);
        in.frequency = 2;
        in.pixelSize = stored.pixelSize;
        in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = true;
        RecolorCache cache;
        cache.prepare(stored.records.data(), kViewW, kViewH, 1, in, &ex);
        // The phase is the one input that changes, so a single prepare serves the three pictures,
        // negative phase included.
        for (double phase : {0.0, 0.37, -12.5}) {
            in.cycleOffset = phase;
            std::vector<uint8_t> fast(kViewW * kViewH * 4), full(kViewW * kViewH * 4);
            cache.recolorAll(in, fast.data(), &ex);
            for (int row = 0; row < kViewH; ++row) recolorRow(row, kViewW, stored.records.data(), in, full.data());
            EXPECT_TRUE(fast == full) << view.name << " phase " << phase;
        }
    }
}

}  // namespace
}  // namespace spiral
