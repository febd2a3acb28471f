#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

class ControllerRender : public ControllerFixture {
protected:
    std::vector<uint8_t> pictureBytes() {
        const PixelBuffers& b = view().buffers();
        return b.pixelBuffer() ? *b.pixelBuffer() : std::vector<uint8_t>{};
    }
};

TEST_F(ControllerRender, RecolourBeforeAnyLayoutPaintsAndHandsOverNothing) {
    controller->build();
    controller->recolor();
    EXPECT_TRUE(controller->lastImage().isNull());
    EXPECT_TRUE(controller->lastJuliaImage().isNull());
    EXPECT_FALSE(controller->state().render.recolorAfterRender);
}

TEST_F(ControllerRender, ANewPaletteDuringARenderLeavesTheFinishedPictureInOnePalette) {
    buildTiny();
    ASSERT_TRUE(controller->isRendering());
    controller->regeneratePalette();
    EXPECT_TRUE(controller->state().render.recolorAfterRender);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(controller->state().render.recolorAfterRender);

    const std::vector<uint8_t> finished = pictureBytes();
    ASSERT_FALSE(finished.empty());
    controller->recolor();
    EXPECT_EQ(pictureBytes(), finished);
}

TEST_F(ControllerRender, QuickSuccessiveRendersFinishOnceWithTheNewestRows) {
    buildTiny();
    controller->render();
    controller->render();
    EXPECT_EQ(controller->renderGeneration(), 3u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(controller->finishedRenders, 1);
    EXPECT_EQ(controller->storedGenerations.size(), size_t(pixels(kPictureHeight)));
    for (uint64_t generation : controller->storedGenerations) EXPECT_EQ(generation, 3u);
    EXPECT_FALSE(controller->lastJuliaImage().isNull());
}

TEST_F(ControllerRender, TheLiveReliefLightWaitsForARenderInFlight) {
    buildTiny();
    ASSERT_TRUE(settle());
    controller->state().coloring.reliefEnabled = true;
    controller->recolor();
    const std::vector<uint8_t> lit = pictureBytes();

    controller->render();
    const std::vector<uint8_t> before = pictureBytes();
    controller->setReliefLight(0, 2);
    EXPECT_EQ(controller->state().coloring.reliefLightRawX, 0.85);
    EXPECT_EQ(controller->state().coloring.reliefLightRawY, 0.0);
    EXPECT_EQ(pictureBytes(), before);
    EXPECT_TRUE(controller->state().render.recolorAfterRender);
    ASSERT_TRUE(settle());

    // Lit from the new light now, and moving it back restores the first lighting.
    EXPECT_NE(pictureBytes(), lit);
    controller->state().coloring.reliefLight = defaultReliefLight();
    controller->applyReliefLightLive();
    EXPECT_EQ(pictureBytes(), lit);
}

TEST_F(ControllerRender, ReliefOffRemovesTheLightingAndTheHeightField) {
    buildTiny();
    ASSERT_TRUE(settle());
    const std::vector<uint8_t> flat = pictureBytes();
    controller->state().coloring.reliefEnabled = true;
    controller->recolor();
    EXPECT_FALSE(view().buffers().reliefElevationCache().empty());
    controller->state().coloring.reliefEnabled = false;
    controller->recolor();
    EXPECT_TRUE(view().buffers().reliefElevationCache().empty());
    EXPECT_EQ(pictureBytes(), flat);
}

}  // namespace
}  // namespace spiral::testing
