/*
 * Renders one small picture with the trap, glow and relief-data effects on, then checks the
 * animation frames MovieFrameColorizer makes from its records. renderedInputs builds the records,
 * colouring and light that most tests start from. Frames are compared with bytes reached another
 * way: by recolorRow through recoloured, or by colorizeAnimationRow followed by applyReliefPass.
 * colorFrame takes a frame index, the number of frames in a cycle and an optional executor, and
 * its bytes must depend on the first two alone. cropToEvenSize is tested on hand-made records.
 */
#include "engine/movie_frames.hpp"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/parallel.hpp"
#include "engine/relief.hpp"
#include "engine/render_job.hpp"

namespace spiral {
namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;

// Records and colouring of a small rendered picture with every effect on.
MovieFrameInputs renderedInputs(bool relief) {
    RenderInputs in;
    in.width = kWidth;
    in.height = kHeight;
    in.viewport = Viewport{-0.7536, -0.7336, 0.1243, 0.1393};
    in.colorTable = {{1, 0.2, 0}, {0.1, 0.9, 0.4}, {0.1, 0.1, 1}, {0.9, 0.9, 0.9}};
    in.frequency = 1.3;
    in.soundHueAnchorShift = 0.2;
    in.soundGlowIntensity = 1.3;
    in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = true;
    const RenderSnapshot s = makeRenderSnapshot(in, 1, Clock::time_point{});

    // Rows are appended in order, because the recolouring takes one flat array plus a row number:
    // pixel x of row j must sit at j * kWidth + x.
    MovieFrameInputs movie;
    for (int j = 0; j < kHeight; ++j) {
        const RenderedRow row = renderRow(s, j);
        movie.records.insert(movie.records.end(), row.data.begin(), row.data.end());
    }
    movie.frameWidth = kWidth;
    movie.frameHeight = kHeight;
    movie.coloring = s.coloringInputs();
    movie.coloring.cycleOffset = 0.37;  // the live offset: frames must ignore it
    // ColoringInputs refers to its table by pointer and the snapshot ends with this function, so
    // the table is copied along. Whoever uses the colouring directly must point `table` at this
    // copy first.
    movie.colorTable = s.colorTable;
    // Relief is switched on the finished colouring, not in the render inputs, so both values of
    // `relief` give the same records.
    movie.coloring.effects.reliefEnabled = relief;
    movie.lightX = 0.4f;
    movie.lightY = -0.3f;
    movie.lightZ = 0.866f;
    movie.drama = 0.8f;
    return movie;
}

std::vector<uint8_t> recoloured(const MovieFrameInputs& movie, double cycleOffset) {
    ColoringInputs in = movie.coloring;
    in.table = &movie.colorTable;
    in.cycleOffset = cycleOffset;
    std::vector<uint8_t> rgba(movie.records.size() * 4, 0);
    for (int j = 0; j < movie.frameHeight; ++j) recolorRow(j, movie.frameWidth, movie.records.data(), in, rgba.data());
    return rgba;
}

TEST(CropToEvenSize, DropsTheLastOddColumnAndRow) {
    struct Case {
        int width, height;
        bool ok;
        int evenWidth, evenHeight;
    };
    const Case cases[] = {{5, 3, true, 4, 2}, {4, 4, true, 4, 4}, {3, 3, true, 2, 2}, {1, 6, false, 0, 0},
                          {6, 1, false, 0, 0}};
    for (const Case& c : cases) {
        // Each record carries its own source index in nu. Cropping 5x3 to 4x2 must therefore put
        // 5, the start of source row 1, at out[4]; copying without skipping the dropped column
        // would leave 4 there.
        std::vector<PixelExtendedData> records;
        for (int p = 0; p < c.width * c.height; ++p) records.push_back({static_cast<float>(p), 0, 0});
        // The outputs start with leftovers, so the refused cases also show that a failure empties
        // the records and sets both sides to 0.
        std::vector<PixelExtendedData> out{{9, 9, 9}};
        int w = -1, h = -1;
        ASSERT_EQ(cropToEvenSize(records, c.width, c.height, out, w, h), c.ok) << c.width << "x" << c.height;
        EXPECT_EQ(w, c.evenWidth);
        EXPECT_EQ(h, c.evenHeight);
        ASSERT_EQ(out.size(), static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) EXPECT_EQ(out[y * w + x].nu, static_cast<float>(y * c.width + x));
        }
    }
    std::vector<PixelExtendedData> out;
    int w = 0, h = 0;
    // A 4x2 picture needs 8 records, so 7 are refused even though both sides are even.
    EXPECT_FALSE(cropToEvenSize(std::vector<PixelExtendedData>(7), 4, 2, out, w, h));
}

TEST(MovieFrameColorizer, FrameZeroIsTheRecolourAtCycleOffsetZero) {
    const MovieFrameInputs movie = renderedInputs(false);
    MovieFrameColorizer colorizer(movie);
    ASSERT_EQ(colorizer.frameWidth(), kWidth);
    const std::vector<uint8_t> frame = colorizer.colorFrame(0, 30, nullptr);
    EXPECT_EQ(frame, recoloured(movie, 0));
    // Guards the check above: if offsets 0 and 0.37 gave equal bytes, a frame using the live
    // offset would pass unnoticed.
    EXPECT_NE(frame, recoloured(movie, movie.coloring.cycleOffset));
}

TEST(MovieFrameColorizer, FrameAfterAFullCycleEqualsTheFirstWithinRounding) {
    Executor executor(3);
    MovieFrameColorizer colorizer(renderedInputs(false));
    constexpr int n = 10;
    for (const int k : {0, 3, 7}) {
        const std::vector<uint8_t> frame = colorizer.colorFrame(k, n, &executor);
        // Splitting the work over the executor must not change a byte against the run without one.
        EXPECT_EQ(colorizer.colorFrame(k, n, nullptr), frame) << k;
        // fmod(p + 1, 1) may differ from fmod(p, 1) in the last bit: a channel may move by one step.
        const std::vector<uint8_t> next = colorizer.colorFrame(k + n, n, &executor);
        ASSERT_EQ(next.size(), frame.size());
        // The subtraction of two bytes is done in int, so a negative difference reaches std::abs
        // intact.
        for (size_t b = 0; b < frame.size(); ++b) EXPECT_LE(std::abs(next[b] - frame[b]), 1) << k << " " << b;
    }
}

TEST(MovieFrameColorizer, InteriorStaysBlackInEveryFrame) {
    for (const bool relief : {false, true}) {
        MovieFrameInputs movie = renderedInputs(relief);
        // A record whose nu reaches maxIterations counts as interior. Every fifth one is made so,
        // which leaves the test with interior pixels whatever the viewport shows.
        for (int p = 0; p < kWidth * kHeight; p += 5) movie.records[p] = {static_cast<float>(movie.coloring.maxIterations), 0, 0};
        // Copied before the move below, since the loop still needs the records to find the
        // interior pixels.
        const std::vector<PixelExtendedData> records = movie.records;
        const int32_t maxIterations = movie.coloring.maxIterations;
        MovieFrameColorizer colorizer(std::move(movie));
        for (int k = 0; k < 6; ++k) {
            const std::vector<uint8_t>& frame = colorizer.colorFrame(k, 6, nullptr);
            for (size_t p = 0; p < records.size(); ++p) {
                if (records[p].nu < maxIterations) continue;
                const std::vector<uint8_t> pixel(frame.begin() + 4 * p, frame.begin() + 4 * p + 4);
                EXPECT_EQ(pixel, (std::vector<uint8_t>{0, 0, 0, 255})) << relief << " " << k << " " << p;
            }
        }
    }
}

TEST(MovieFrameColorizer, ReliefLightsEachFrameFromItsOwnColours) {
    const MovieFrameInputs movie = renderedInputs(true);
    MovieFrameColorizer colorizer(movie);
    const std::vector<uint8_t> first = colorizer.colorFrame(1, 8, nullptr);
    // Making another frame in between would show lighting that piles up on earlier output: frame 1
    // must come back byte for byte.
    colorizer.colorFrame(2, 8, nullptr);
    EXPECT_EQ(colorizer.colorFrame(1, 8, nullptr), first);

    // Colouring the frame, then lighting it once from the records' heights.
    ColoringInputs in = movie.coloring;
    in.table = &movie.colorTable;
    std::vector<uint8_t> expected(first.size(), 0);
    // Frame 1 of 8 is an offset of 1/8 of the cycle.
    for (int j = 0; j < kHeight; ++j) colorizeAnimationRow(j, kWidth, movie.records.data(), in, 1.0 / 8.0, expected.data());
    // Unlit and lit bytes must differ here, or the final comparison would also pass with the
    // relief pass left out.
    EXPECT_NE(expected, first);
    const std::vector<float> heights =
        reliefElevation(movie.records.data(), movie.records.size(), movie.coloring.maxIterations);
    applyReliefPass(reliefPassParams(movie.lightX, movie.lightY, movie.lightZ, movie.drama, movie.coloring.tuning),
                    kWidth, kHeight, heights.data(), expected.data(), nullptr);
    EXPECT_EQ(first, expected);
}

TEST(MovieFrameColorizer, RecordsOfAnotherSizeGiveNoFrame) {
    MovieFrameInputs movie = renderedInputs(true);
    // The 48 records of an 8x6 picture no longer fit the claimed 10x6, which needs 60. The
    // colorizer reports that as width 0 and empty frames.
    movie.frameWidth = kWidth + 2;
    MovieFrameColorizer colorizer(std::move(movie));
    EXPECT_EQ(colorizer.frameWidth(), 0);
    EXPECT_TRUE(colorizer.colorFrame(0, 4, nullptr).empty());
}

}  // namespace
}  // namespace spiral
