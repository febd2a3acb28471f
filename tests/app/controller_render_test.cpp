/*
 * Checks how renders, recolours and relief lighting share one picture. A colour or light change
 * made while a render is in flight is put off through recolorAfterRender and carried out when the
 * render ends, whereas on a finished picture it takes effect at once. Starting another render
 * raises the generation, and only rows of the newest one may be stored. A second fixture makes the
 * handover from the background jobs fail, to show that the controller stops rendering and reports
 * the problem once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "app/components/tuning_panel_host.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

class ControllerRender : public ControllerFixture {};

// Background results reach the GUI thread through a poster whose next postings can be made
// to throw, as they would with no memory left.
class ControllerJobFailure : public BuiltControllerFixture {
protected:
    // Puts a countdown in front of the fixture's poster. With failingPostings at 1, the first
    // posting reads 1 and throws before its closure is passed on, and the next reads 0 and goes
    // through. The counter keeps falling below zero, so a test has to arm it by assignment, not by
    // adding to it.
    std::function<MainPoster(MainPoster)> posterWrapper() override {
        return [this](MainPoster poster) {
            return [this, poster](std::function<void()> closure) {
                if (failingPostings.fetch_sub(1) > 0) throw std::bad_alloc();
                poster(std::move(closure));
            };
        };
    }
    int memoryAlerts() const {
        int count = 0;
        for (const Alert& alert : alerts.presented()) count += alert.title == QStringLiteral("Not Enough Memory");
        return count;
    }
    // Waits with the event loop running, which closures posted to the GUI thread need in order to
    // be delivered. The 20 seconds are a ceiling, not a delay.
    bool renderEnds() {
        return QTest::qWaitFor([this] { return !controller->isRendering(); }, 20000);
    }
    // Atomic because the test sets it while background jobs may be counting it down.
    std::atomic<int> failingPostings{0};
};

TEST_F(ControllerJobFailure, AFailedRenderEndsRenderingAndSaysSoOnce) {
    const int finished = controller->finishedRenders;
    // The second failure must end its render just like the first, but the alert count stays at 1.
    for (int attempt = 0; attempt < 2; ++attempt) {
        failingPostings = 1;
        controller->render();
        ASSERT_TRUE(controller->isRendering());
        ASSERT_TRUE(renderEnds()) << attempt;
        EXPECT_EQ(memoryAlerts(), 1) << attempt;
        EXPECT_EQ(controller->finishedRenders, finished) << "a failed render shows no readout";
    }
    // Nothing is left to fail: the next render finishes as usual.
    controller->render();
    ASSERT_TRUE(settle());
    EXPECT_EQ(controller->finishedRenders, finished + 1);
    EXPECT_EQ(memoryAlerts(), 1);
}

TEST_F(ControllerJobFailure, AFailedJuliaPictureSaysSoToo) {
    failingPostings = 1;
    controller->renderJulia();
    EXPECT_TRUE(QTest::qWaitFor([this] { return memoryAlerts() == 1; }, 20000));
    // Lets the workers finish and then delivers what they posted, so that a late second alert
    // would still be counted.
    executor.waitIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(memoryAlerts(), 1);
}

TEST_F(ControllerRender, RecolourBeforeAnyLayoutPaintsAndHandsOverNothing) {
    controller->build();
    controller->recolor();
    EXPECT_TRUE(controller->lastImage().isNull());
    EXPECT_TRUE(controller->lastJuliaImage().isNull());
    // No render is running, so there is no end of one to wait for and the flag must stay clear.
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
    // Colouring the finished picture again from unchanged state must give the same bytes; a row
    // left in the old palette would show up as a difference.
    controller->recolor();
    EXPECT_EQ(pictureBytes(), finished);
}

TEST_F(ControllerRender, QuickSuccessiveRendersFinishOnceWithTheNewestRows) {
    buildTiny();
    controller->render();
    controller->render();
    // One generation from buildTiny() and two from the calls above.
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
    controller->state().coloring.effects.reliefEnabled = true;
    controller->recolor();
    const std::vector<uint8_t> lit = pictureBytes();

    controller->render();
    const std::vector<uint8_t> before = pictureBytes();
    controller->tuningHost().setReliefLight(0, 2);
    // The arguments are not the raw x and y: 0 and 2 end up as 0.85 and 0. Here the stored
    // position itself is limited, not only the light derived from it.
    EXPECT_EQ(controller->state().coloring.reliefLightRawX, 0.85);
    EXPECT_EQ(controller->state().coloring.reliefLightRawY, 0.0);
    EXPECT_EQ(pictureBytes(), before);
    EXPECT_TRUE(controller->state().render.recolorAfterRender);
    ASSERT_TRUE(settle());

    // Lit from the new light now, and moving it back restores the first lighting.
    EXPECT_NE(pictureBytes(), lit);
    // Only the derived light goes back; the raw position stays at 0.85, so the live update has to
    // light from the derived one.
    controller->state().coloring.reliefLight = defaultReliefLight();
    controller->tuningHost().applyReliefLightLive();
    EXPECT_EQ(pictureBytes(), lit);
}

TEST_F(ControllerRender, ReliefOffRemovesTheLightingAndTheHeightField) {
    buildTiny();
    ASSERT_TRUE(settle());
    const std::vector<uint8_t> flat = pictureBytes();
    controller->state().coloring.effects.reliefEnabled = true;
    controller->recolor();
    EXPECT_FALSE(picture().buffers().reliefElevationCache().empty());
    controller->state().coloring.effects.reliefEnabled = false;
    controller->recolor();
    // Turning relief off must empty the cache, and the lighting must leave no trace in what a
    // recolour starts from, or the bytes below would not return to the flat ones.
    EXPECT_TRUE(picture().buffers().reliefElevationCache().empty());
    EXPECT_EQ(pictureBytes(), flat);
}

}  // namespace
}  // namespace spiral::testing
