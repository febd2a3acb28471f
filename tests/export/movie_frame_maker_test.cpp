/*
 * Compares two ways of colouring the same movie: MovieFrameColorizer gives the expected bytes and
 * MovieFrameMaker, through its cache, must match them exactly. Both start from the same inputs,
 * built from a reference view with a repeatable palette. A last test gives the maker a record
 * count that doesn't fit the frame size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/movie_frames.hpp"
#include "engine/palette_gen.hpp"
#include "engine/parallel.hpp"
#include "engine/reference_views.hpp"
#include "platform/movie/movie_frame_maker.hpp"

namespace spiral {
namespace {

struct MakerCase {
    const char* name;
    // Index into reference::kReferenceViews; it also varies the palette seed.
    size_t view;
    bool effects;  // DEM, glow and traps
    bool relief;
    double soundPhase;
    double glowGain;
    double curve;
};

void PrintTo(const MakerCase& c, std::ostream* os) { *os << c.name; }

MovieFrameInputs inputsFor(const MakerCase& c, Executor& ex) {
    constexpr int width = 96;
    constexpr int height = 64;
    const reference::ReferenceRecords stored =
        reference::computeReferenceRecords(reference::kReferenceViews[c.view], width, height, ex);
    MovieFrameInputs in;
    in.records = stored.records;
    in.frameWidth = width;
    in.frameHeight = height;
    uint64_t seed = 0x5eed + c.view;
    // The generator starts from a fixed number plus the view, so a case gets the same palette on
    // each run and a failure can be repeated.
    in.colorTable = makeSmoothPalette(256, [&seed] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return seed;
    });
    in.coloring.maxIterations = stored.maxIterations;
    in.coloring.frequency = 2.5;
    in.coloring.pixelSize = stored.pixelSize;
    in.coloring.effects.demEnabled = in.coloring.effects.trapsEnabled = in.coloring.effects.glowEnabled = c.effects;
    in.coloring.soundPhase = c.soundPhase;
    in.coloring.glowGain = c.glowGain;
    in.coloring.tuning.curve = c.curve;
    in.coloring.effects.reliefEnabled = c.relief;
    // The light is set even when relief is off; reliefEnabled alone decides whether the case asks
    // for it.
    const ReliefLight light = reliefLight(-0.5, -0.5);
    in.lightX = light.x;
    in.lightY = light.y;
    in.lightZ = light.z;
    in.drama = light.drama;
    return in;
}

class MovieFrameMakerTest : public ::testing::TestWithParam<MakerCase> {
protected:
    Executor executor_{3};
};

// The cached path must give exactly the bytes of the movie colouring itself.
TEST_P(MovieFrameMakerTest, MakesTheColorizersFramesByteForByte) {
    const MovieFrameInputs inputs = inputsFor(GetParam(), executor_);
    MovieFrameColorizer colorizer(inputs);
    MovieFrameMaker maker(inputs, &executor_);
    // Without this the byte comparison could pass on an uncached path and prove nothing about the
    // cache.
    ASSERT_TRUE(maker.usesCache());
    ASSERT_EQ(maker.frameWidth(), 96);
    ASSERT_EQ(maker.frameHeight(), 64);
    // The first, an inner and the last frame of a 30-frame movie.
    for (const int k : {0, 7, 29}) {
        SCOPED_TRACE(k);
        const std::vector<uint8_t> expected = colorizer.colorFrame(k, 30, nullptr);
        EXPECT_EQ(maker.makeFrame(k, 30, &executor_), expected);
        // Made again without an executor: splitting the work over threads must not change a byte.
        EXPECT_EQ(maker.makeFrame(k, 30, nullptr), expected);
    }
}

// The cases build up: no effects, then the three switched together, then relief, then a sound
// phase, glow gain and curve away from their plain values.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovieFrameMakerTest,
    ::testing::Values(MakerCase{"plain_default", 0, false, false, 0, 1, 1},
                      MakerCase{"effects_seahorse", 1, true, false, 0, 1, 1},
                      MakerCase{"relief_period3", 2, true, true, 0, 1, 1},
                      MakerCase{"sound_and_curve_needle", 3, true, true, 0.37, 1.8, 0.6}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MovieFrameMaker, RecordsThatDoNotFitTheSizeGiveNoFrames) {
    MovieFrameInputs in;
    in.frameWidth = 4;
    in.frameHeight = 4;
    // A 4 x 4 frame needs 16 records; with 15 the maker reports width 0 and gives an empty frame.
    in.records.resize(15);
    MovieFrameMaker maker(std::move(in), nullptr);
    EXPECT_EQ(maker.frameWidth(), 0);
    EXPECT_TRUE(maker.makeFrame(0, 30, nullptr).empty());
}

}  // namespace
}  // namespace spiral
