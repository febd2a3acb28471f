/*
 * Checks the palette generators from the bottom up: the uniform draws, the conversion from HSV,
 * the blending of stops, then whole palettes. Randomness comes in through a RandomSource, so a
 * test can script exact draws and count them with ScriptedSource, or repeat a sequence with
 * seeded. Scripted draws pin down single results and the number of draws used, while seeded runs
 * check properties that must hold for each palette.
 */
#include "engine/palette_gen.hpp"

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace spiral {
namespace {

constexpr uint64_t kTwo53 = uint64_t{1} << 53;

// Hands out the scripted values in order and counts the draws.
struct ScriptedSource {
    std::deque<uint64_t> values;
    int draws = 0;
    RandomSource source() {
        // The source refers back to this object, so copies of it share one script and one count,
        // and the object must outlive them.
        return [this] {
            ++draws;
            if (values.empty()) return ~uint64_t{0};  // accepted by every draw
            const uint64_t v = values.front();
            values.pop_front();
            return v;
        };
    }
};

RandomSource seeded(uint64_t seed) {
    // The generator is shared, so copies of the source continue one sequence instead of repeating
    // it. Equal seeds give equal sequences, which the smooth palette test relies on.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return (*engine)(); };
}

void expectNear(const aColor& got, const aColor& want, double tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST(UniformIndex, RedrawsTheValuesThatWouldBiasTheResult) {
    // 2^64 mod 3 = 1: a draw of 0 would make 0 the likeliest result.
    ScriptedSource rng{{0, 5}};
    // The 0 is thrown away and 5 mod 3 = 2 is the result, hence two draws.
    EXPECT_EQ(uniformIndex(rng.source(), 3), 2u);
    EXPECT_EQ(rng.draws, 2);
    // 2^64 is a multiple of 4, so no draw is refused here, not even the largest.
    ScriptedSource one{{~uint64_t{0}}};
    EXPECT_EQ(uniformIndex(one.source(), 4), 3u);
    EXPECT_EQ(one.draws, 1);
}

// The draw that makes uniformClosed pick the k-th of its 2^53 + 1 values (the
// draws below 2^64 mod (2^53 + 1) are redrawn, so none of those is used).
uint64_t closedDraw(uint64_t k) { return kTwo53 + 1 + k; }

TEST(UniformDoubles, CoverTheClosedRangeWithBothEnds) {
    // The k-th value is 10 * k / 2^53, so k = 2^52 gives 5 and k = 2^53 the upper end itself.
    // closedDraw adds one whole modulus of 2^53 + 1, which leaves the remainder k and clears the
    // redrawn values, as these end 2048 below that modulus.
    const struct {
        uint64_t k;
        double value;  // in 0...10
    } cases[] = {{0, 0}, {kTwo53, 10}, {kTwo53 / 2, 5}, {1, 10.0 / kTwo53}};
    for (const auto& c : cases) {
        ScriptedSource rng{{closedDraw(c.k)}};
        EXPECT_EQ(uniformClosed(rng.source(), 0, 10), c.value) << c.k;
        EXPECT_EQ(rng.draws, 1);
    }
}

TEST(UniformDoubles, CoverTheHalfOpenRangeWithoutItsTop) {
    // The expected values are the top 53 bits of the draw over 2^53: 2^63 gives 2^52 / 2^53 = 0.5,
    // and so 180.
    const struct {
        uint64_t draw;
        double value;  // in 0..<360
    } cases[] = {{0, 0}, {uint64_t{1} << 63, 180}, {~uint64_t{0}, 360 * ((kTwo53 - 1) / static_cast<double>(kTwo53))}};
    for (const auto& c : cases) {
        ScriptedSource rng{{c.draw}};
        EXPECT_EQ(uniformHalfOpen(rng.source(), 0, 360), c.value) << c.draw;
    }
    ScriptedSource top{{~uint64_t{0}}};
    // Rounding could reach the top: the exact product is about 4.0e-14 below 360, where doubles
    // lie 5.7e-14 apart, so the nearest one is still the neighbour below.
    EXPECT_LT(uniformHalfOpen(top.source(), 0, 360), 360);
}

// Multiples of 60 test the seams between sectors; 30 and 330 lie halfway through the first and the
// last, where one channel is at 0.5.
TEST(HsvToRgb, PicksTheSectorOfTheHue) {
    const struct {
        double h;
        aColor rgb;
    } cases[] = {
        {0, {1, 0, 0}},   {60, {1, 1, 0}},  {120, {0, 1, 0}}, {180, {0, 1, 1}},
        {240, {0, 0, 1}}, {300, {1, 0, 1}}, {30, {1, 0.5, 0}}, {330, {1, 0, 0.5}},
    };
    for (const auto& c : cases) EXPECT_EQ(hsvToRgb(c.h, 1, 1), c.rgb) << c.h;
    // Value and saturation: the largest channel is v, the smallest v * (1 - s).
    EXPECT_EQ(hsvToRgb(60, 0.5, 0.8), (aColor{0.8, 0.8, 0.8 - 0.5 * 0.8}));
}

TEST(BlendPaletteStops, EasesBetweenStopsTheShorterWayRound) {
    const std::vector<PaletteStop> stops = {{0, 0, 1, 1}, {0.5, 120, 1, 1}, {1, 0, 1, 1}};
    // Entry i stands at x = i / 256, not i / 255, so entry 128 falls on the middle stop and
    // entries 64 and 192 halfway through their segments.
    const ColorTable table = blendPaletteStops(stops, 256);
    ASSERT_EQ(table.size(), 256u);
    EXPECT_EQ(table[0], (aColor{1, 0, 0}));
    // x = 0.5 ends the first segment exactly.
    EXPECT_EQ(table[128], (aColor{0, 1, 0}));
    // From 120 back to 0 through 60 (yellow), not forwards through 180 (cyan).
    expectNear(table[64], {1, 1, 0}, 1e-12, "entry 64");
    expectNear(table[192], {1, 1, 0}, 1e-12, "entry 192");

    // Entry 1 of 2 is at x = 0.5. The short way from 350 to 10 is 20 degrees up, so halfway is
    // 360, which is red; a plain average would give 180, cyan.
    const ColorTable wrap = blendPaletteStops({{0, 350, 1, 1}, {1, 10, 1, 1}}, 2);
    expectNear(wrap[1], {1, 0, 0}, 1e-12, "halfway from 350 to 10");
}

TEST(SortPaletteStops, SortsByPositionKeepingTheOrderOfEqualOnes) {
    // The hues 1 to 5 serve as tags for the original order, so 2 must stay before 4 and 1 before
    // 3.
    std::vector<PaletteStop> stops = {{0.5, 1, 0, 0}, {0.2, 2, 0, 0}, {0.5, 3, 0, 0}, {0.2, 4, 0, 0}, {0, 5, 0, 0}};
    sortPaletteStops(stops);
    std::vector<double> hues;
    for (const PaletteStop& s : stops) hues.push_back(s.h);
    EXPECT_EQ(hues, (std::vector<double>{5, 2, 4, 1, 3}));
}

TEST(MakeSmoothPaletteStops, CloseTheLoopOverThreeToSixSortedStops) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const std::vector<PaletteStop> stops = makeSmoothPaletteStops(seeded(seed));
        ASSERT_GE(stops.size(), 3u);
        ASSERT_LE(stops.size(), 6u);
        EXPECT_EQ(stops.front().pos, 0);
        EXPECT_EQ(stops.back().pos, 1);
        // The last stop repeats the colour of the first, so a cycling palette has no jump where it
        // wraps.
        EXPECT_EQ(stops.back().h, stops.front().h);
        EXPECT_EQ(stops.back().s, stops.front().s);
        EXPECT_EQ(stops.back().v, stops.front().v);
        for (size_t i = 0; i + 1 < stops.size(); ++i) EXPECT_LE(stops[i].pos, stops[i + 1].pos) << seed;
        for (const PaletteStop& s : stops) {
            EXPECT_GE(s.h, 0);
            EXPECT_LT(s.h, 360);
            EXPECT_GE(std::min(s.s, s.v), 0.7);
            EXPECT_LE(std::max(s.s, s.v), 1.0);
        }
    }
}

TEST(MakeSmoothPalette, IsBrightSaturatedAndStartsOnTheFirstStop) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const ColorTable table = makeSmoothPalette(256, seeded(seed));
        ASSERT_EQ(table.size(), 256u) << seed;
        // The same seed yields the stops the palette was built from, provided both functions draw
        // them in the same way.
        const std::vector<PaletteStop> stops = makeSmoothPaletteStops(seeded(seed));
        EXPECT_EQ(table[0], hsvToRgb(stops[0].h, stops[0].s, stops[0].v)) << seed;
        for (const aColor& c : table) {
            const double hi = std::max({c.r, c.g, c.b});
            const double lo = std::min({c.r, c.g, c.b});
            // The largest channel is v, at least 0.7, and the smallest is v * (1 - s), at most 1 *
            // 0.3. The 1e-12 allows for rounding in the blend.
            EXPECT_GE(hi, 0.7 - 1e-12) << seed;
            EXPECT_LE(hi, 1 + 1e-12) << seed;
            EXPECT_LE(lo, 0.3 + 1e-12) << seed;
            EXPECT_GE(lo, -1e-12) << seed;
        }
    }
}

TEST(MakeRandomPalette, DrawsThreeClosedChannelsPerEntry) {
    const ColorTable table = makeRandomPalette(256, seeded(7));
    ASSERT_EQ(table.size(), 256u);
    for (const aColor& c : table) {
        for (double ch : {c.r, c.g, c.b}) {
            EXPECT_GE(ch, 0);
            EXPECT_LE(ch, 1);
        }
    }
    // Three draws make one entry, in the order red, green, blue: the lower end, the upper end and
    // the middle.
    ScriptedSource rng{{closedDraw(0), closedDraw(kTwo53), closedDraw(kTwo53 / 2)}};
    EXPECT_EQ(makeRandomPalette(1, rng.source()), (ColorTable{{0, 1, 0.5}}));
    EXPECT_EQ(rng.draws, 3);
}

TEST(PaletteGenerators, DrawNothingForNoEntries) {
    for (int count : {0, -1, -256}) {
        ScriptedSource rng;
        EXPECT_TRUE(makeSmoothPalette(count, rng.source()).empty());
        EXPECT_TRUE(makeRandomPalette(count, rng.source()).empty());
        // A count of zero or less must return before touching the source.
        EXPECT_EQ(rng.draws, 0) << count;
    }
}

TEST(SystemRandomSource, GivesDifferentDraws) {
    const RandomSource a = makeSystemRandomSource();
    const RandomSource b = makeSystemRandomSource();
    EXPECT_NE(a(), a());
    EXPECT_NE(a(), b());
}

}  // namespace
}  // namespace spiral
