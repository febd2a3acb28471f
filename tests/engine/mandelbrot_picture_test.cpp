#include "engine/mandelbrot_picture.hpp"

#include <cstring>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/relief.hpp"
#include "tests/engine/manual_poster.hpp"

namespace spiral {
namespace {

using test::ManualPoster;

// The owner's side: accepted rows go into the picture, as the window's controller does.
struct PictureOwner : RenderObserver {
    MandelbrotPicture* picture = nullptr;
    int finishedRenders = 0;
    void storeRow(const RenderedRow& row) override { picture->storeRow(row); }
    void finished(const RenderSummary&) override { ++finishedRenders; }
};

class MandelbrotPictureTest : public ::testing::Test {
protected:
    // Declared before the executor: jobs still running at teardown post into it.
    ManualPoster main;
    Executor executor{2};
    PictureOwner owner;
    MandelbrotPicture picture{executor, main.poster(), owner};

    MandelbrotPictureTest() { owner.picture = &picture; }

    RenderInputs inputs() const {
        RenderInputs in;
        in.width = picture.bufferWidth();
        in.height = picture.bufferHeight();
        in.viewport = Viewport{-2.2, 0.8, -1.1, 1.1};  // deep enough into the set to give heights and colours
        in.colorTable = {{0.9, 0.1, 0.2}, {0.1, 0.8, 0.3}, {0.2, 0.2, 1}};
        in.frequency = 1.5;
        return in;
    }
    // A render of the current buffers, run to its last row.
    std::shared_ptr<const RenderSnapshot> renderToEnd() {
        std::shared_ptr<const RenderSnapshot> snapshot = picture.startRender(inputs());
        executor.waitIdle();
        main.drain();
        return snapshot;
    }
    std::vector<uint8_t> pixels() const { return *picture.buffers().pixelBuffer(); }
};

TEST_F(MandelbrotPictureTest, BuffersFollowTheSizeUnderTheCap) {
    struct Step {
        PixelSize size;
        std::optional<size_t> cap;
        bool sized;
        int width;  // after the step; 0 = no buffers
    };
    const Step steps[] = {
        {{8, 5}, std::nullopt, true, 8},
        {{8, 5}, 40, true, 8},    // exactly the cap
        {{9, 5}, 40, false, 0},   // past it: the old buffers go too
        {{6, 4}, 40, true, 6},    // back under it
        {{0, 4}, std::nullopt, false, 6},  // not a size: the buffers stay
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.size.width << " x " << step.size.height);
        picture.setMaxBufferPixels(step.cap);
        EXPECT_EQ(picture.resizeBuffers(step.size), step.sized);
        EXPECT_EQ(picture.bufferWidth(), step.width);
        EXPECT_EQ(picture.hasBuffers(), step.width > 0);
    }
}

TEST_F(MandelbrotPictureTest, ARenderFillsTheBuffersAndANewSizeEmptiesTheRecolourCache) {
    // No buffers, no render: the generation stays.
    EXPECT_EQ(picture.startRender(inputs()), nullptr);
    EXPECT_EQ(picture.coordinator().renderGeneration(), 0u);

    ASSERT_TRUE(picture.resizeBuffers({12, 7}));
    const std::shared_ptr<const RenderSnapshot> snapshot = renderToEnd();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(owner.finishedRenders, 1);
    std::vector<uint8_t> expected;
    for (int j = 0; j < snapshot->height; ++j) {
        const RenderedRow row = renderRow(*snapshot, j);
        expected.insert(expected.end(), row.rgba.begin(), row.rgba.end());
    }
    EXPECT_EQ(pixels(), expected);

    // The recolour reproduces the render's colours from the records, through the cache.
    ColoringInputs in = snapshot->coloringInputs();
    ASSERT_TRUE(picture.recolor(in, &executor));
    EXPECT_EQ(pixels(), expected);
    EXPECT_TRUE(picture.recolorCache().isPreparedFor(in));
    ASSERT_TRUE(picture.resizeBuffers({12, 7}));
    EXPECT_TRUE(picture.recolorCache().isPreparedFor(in));
    ASSERT_TRUE(picture.resizeBuffers({10, 7}));
    EXPECT_EQ(picture.recolorCache().width(), 0);

    picture.setMaxBufferPixels(1);
    EXPECT_FALSE(picture.resizeBuffers({10, 7}));
    EXPECT_FALSE(picture.recolor(in, &executor));
}

TEST_F(MandelbrotPictureTest, ReliefLightsFromTheUnlitCopyAndARenderDropsTheHeights) {
    ASSERT_TRUE(picture.resizeBuffers({16, 9}));
    const std::shared_ptr<const RenderSnapshot> snapshot = renderToEnd();
    ASSERT_NE(snapshot, nullptr);
    const std::vector<uint8_t> unlit = pixels();
    // Nothing to put back before a capture.
    EXPECT_FALSE(picture.restoreReliefBase());

    ShadingTuning tuning;
    tuning.reliefShadow = 0.3;
    picture.captureReliefBase(snapshot->maxIterations);
    const std::vector<float> heights =
        reliefElevation(picture.buffers().pixelData(), picture.buffers().pixelCount(), snapshot->maxIterations);
    ASSERT_EQ(picture.buffers().reliefElevationCache(), heights);
    picture.applyRelief(-0.4f, 0.3f, 0.8f, 0.7f, tuning, &executor);
    std::vector<uint8_t> lit = unlit;
    applyReliefPass(reliefPassParams(-0.4f, 0.3f, 0.8f, 0.7f, tuning), 16, 9, heights.data(), lit.data(),
                    nullptr);
    EXPECT_EQ(pixels(), lit);
    ASSERT_NE(lit, unlit);

    ASSERT_TRUE(picture.restoreReliefBase());
    EXPECT_EQ(pixels(), unlit);

    ASSERT_NE(picture.startRender(inputs()), nullptr);
    EXPECT_TRUE(picture.buffers().reliefElevationCache().empty());
    EXPECT_FALSE(picture.restoreReliefBase());
    executor.waitIdle();
    main.drain();
}

}  // namespace
}  // namespace spiral
