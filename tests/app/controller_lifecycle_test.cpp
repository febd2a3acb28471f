/*
 * Follows a controller from construction through build, show, first layout and resizes, and covers
 * failed allocations and links that arrive early. The tests start from a controller that is not
 * yet built, because the moment each step happens is what they check. Building makes the views and
 * a palette, and showing the window gives the picture a size, which starts the first render.
 * Generation numbers count started renders, while the observing controller's counters record what
 * was stored and finished. Tests that start a render settle it themselves, as this fixture's
 * teardown does not wait.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

using ControllerLifecycle = ControllerFixture;

// Looks at the controller before build(), which is why there is no root view yet and the colour
// table is still empty.
TEST_F(ControllerLifecycle, StartsWithTheDocumentedDefaults) {
    const ExplorerState& s = controller->state();
    EXPECT_EQ(s.nav.current, (Viewport{-2.5, 1.5, -1.5, 1.5}));
    EXPECT_TRUE(s.nav.zoomHistory.empty());
    EXPECT_TRUE(s.nav.zoomForwardHistory.empty());
    EXPECT_FALSE(s.nav.currentOutgoingSelection);
    EXPECT_FALSE(s.coloring.effects.demEnabled || s.coloring.effects.glowEnabled || s.coloring.effects.trapsEnabled ||
                 s.coloring.effects.reliefEnabled || s.coloring.animateColorsEnabled);
    EXPECT_EQ(s.coloring.paletteMode, PaletteMode::smooth);
    EXPECT_EQ(s.coloring.frequency, 2.0);
    EXPECT_EQ(s.coloring.cycleOffset, 0.0);
    EXPECT_TRUE(s.coloring.colorTable.empty());
    EXPECT_EQ(s.coloring.reliefLight, defaultReliefLight());
    EXPECT_EQ(s.coloring.tuning, ShadingTuning::defaults());
    EXPECT_EQ(s.animation.animationSpeed, 0.12);
    EXPECT_EQ(s.sound.soundGlowIntensity, 1.0);
    EXPECT_FALSE(s.pendingIncomingURL);
    EXPECT_EQ(controller->lastMaxIteration(), 255);
    EXPECT_EQ(controller->pixelSize(), 0.0);
    EXPECT_EQ(controller->renderGeneration(), 0u);
    EXPECT_FALSE(controller->isRendering());
    EXPECT_EQ(controller->rootView(), nullptr);
}

// Without a show the picture gets no layout pass, so both generations stay at zero even though the
// views exist.
TEST_F(ControllerLifecycle, BuildMakesTheFirstPaletteAndRendersNothing) {
    buildTiny(/*showIt=*/false);
    EXPECT_NE(controller->rootView(), nullptr);
    EXPECT_EQ(controller->state().coloring.colorTable.size(), 256u);
    EXPECT_EQ(controller->renderGeneration(), 0u);
    EXPECT_EQ(julia().picture().recomputeGeneration(), 0u);
    EXPECT_FALSE(controller->hasAppeared());
}

TEST_F(ControllerLifecycle, FirstLayoutWithASizeStartsOneRenderAndOneJulia) {
    buildTiny();
    // Already 1 when buildTiny returns, before the test has waited for anything: the layout caused
    // by the show starts the render directly.
    EXPECT_EQ(controller->renderGeneration(), 1u);
    EXPECT_EQ(julia().picture().recomputeGeneration(), 1u);
    EXPECT_TRUE(controller->isRendering());
    // Buffers are measured in device pixels: 64 points give 64 pixels at ratio 1 and 128 at ratio
    // 2.
    EXPECT_EQ(picture().bufferWidth(), pixels(kPictureWidth));
    EXPECT_EQ(picture().bufferHeight(), pixels(kPictureHeight));

    ASSERT_TRUE(settle());
    EXPECT_EQ(controller->finishedRenders, 1);
    EXPECT_FALSE(controller->lastImage().isNull());
    // The finished render asks for the Julia picture of its centre once more.
    EXPECT_EQ(controller->juliaRequests, 2);

    // A pass with nothing resized starts nothing.
    controller->viewDidLayoutSubviews();
    // Both ways into a layout pass are tried, as either could start a needless render if the size
    // were not compared with the last one.
    controller->rootView()->layoutPass();
    EXPECT_EQ(controller->renderGeneration(), 1u);
    EXPECT_EQ(controller->juliaRequests, 2);
}

TEST_F(ControllerLifecycle, AnEmptyViewIsNotRecordedAndTheNextSizeRenders) {
    buildTiny(/*showIt=*/false);
    // A width of zero with a normal height shows that one empty side is enough to hold the render
    // back.
    view().setFixedSize(0, kPictureHeight);
    controller->rootView()->show();
    EXPECT_EQ(controller->renderGeneration(), 0u);
    // The empty size must not be remembered; the first real size then counts as a change and
    // starts generation 1.
    EXPECT_EQ(controller->state().render.lastKnownSize, PixelSize{});

    view().setFixedSize(kPictureWidth, kPictureHeight);
    EXPECT_EQ(controller->renderGeneration(), 1u);
    ASSERT_TRUE(settle());
}

TEST_F(ControllerLifecycle, EveryResizeRendersAgainAndOnlyTheNewestReachesTheBuffers) {
    buildTiny();
    ASSERT_TRUE(settle());
    ASSERT_FALSE(controller->lastImage().isNull());
    // Forgets the rows of the first render, so the list below holds only what the resizes stored.
    controller->storedGenerations.clear();

    view().setFixedSize(kPictureWidth + 2, kPictureHeight);
    // The kept picture went with the old buffers.
    EXPECT_TRUE(controller->lastImage().isNull());
    view().setFixedSize(kPictureWidth + 4, kPictureHeight + 2);
    view().setFixedSize(kPictureWidth + 6, kPictureHeight + 4);
    // One render from the first layout plus one for each of the three resizes.
    EXPECT_EQ(controller->renderGeneration(), 4u);
    ASSERT_TRUE(settle());

    // One stored row per buffer line, 44 at ratio 1, and all from generation 4. Rows of the
    // overtaken generations 2 and 3 must be dropped, since they were computed for buffers of
    // another size.
    ASSERT_EQ(controller->storedGenerations.size(), size_t(pixels(kPictureHeight + 4)));
    for (uint64_t generation : controller->storedGenerations) EXPECT_EQ(generation, 4u);
    // The first render and the newest one; the two that were overtaken never reach the readout.
    EXPECT_EQ(controller->finishedRenders, 2);
    EXPECT_EQ(picture().bufferWidth(), pixels(kPictureWidth + 6));
    EXPECT_EQ(controller->lastImage().width(), pixels(kPictureWidth + 6));
    // The picture keeps its pixels and shows them at the view's size.
    EXPECT_EQ(controller->lastImage().devicePixelRatio(), view().devicePixelRatioF());
}

TEST_F(ControllerLifecycle, OutOfMemoryIsToldOncePerRunOfFailures) {
    buildTiny();
    ASSERT_TRUE(settle());
    // Counts over the whole history of presented alerts, so alerts already dismissed still count.
    auto memoryAlerts = [this] {
        int count = 0;
        for (const Alert& alert : alerts.presented()) count += alert.title == QStringLiteral("Not Enough Memory");
        return count;
    };
    struct Step {
        int widthGrowth;  // px on top of the tiny picture's width
        bool fits;
        int alertsAfter;
    };
    // The middle success is what separates two runs of failures: without it the last step would
    // still expect one alert.
    const Step steps[] = {
        {2, false, 1},  // the first failure is told
        {4, false, 1},  // the same run of failures is not told again
        {6, true, 1},   // a picture again: the next failure is news
        {8, false, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.widthGrowth);
        // A limit of 100 pixels is far below the 66 by 40 = 2640 of the first step; no value lifts
        // the limit. It has to be set before the resize, which is what asks for new buffers.
        picture().setMaxBufferPixels(step.fits ? std::nullopt : std::optional<size_t>(100));
        view().setFixedSize(kPictureWidth + step.widthGrowth, kPictureHeight);
        ASSERT_TRUE(settle());
        EXPECT_EQ(memoryAlerts(), step.alertsAfter);
        // A failed allocation leaves no buffers at all, so the width reads 0 rather than the
        // previous size.
        EXPECT_EQ(picture().bufferWidth(), step.fits ? pixels(kPictureWidth + step.widthGrowth) : 0);
        // Closes the alert if one is open, so that a later failure is not hidden behind it. Steps
        // that tell nothing have none to close.
        if (alerts.currentAlert()) alerts.choose(QStringLiteral("OK"));
    }
}

TEST_F(ControllerLifecycle, ALaunchLinkWaitsForTheWindowAndIsConsumedOnce) {
    const QString link = QStringLiteral("spiralmonger://bookmark?v=1&name=Launch");
    buildTiny(/*showIt=*/false);
    // This only stores the link; nothing is opened until the window has appeared.
    controller->setPendingIncomingURL(link);
    ASSERT_TRUE(controller->state().pendingIncomingURL);
    EXPECT_EQ(*controller->state().pendingIncomingURL, link.toStdString());

    controller->rootView()->show();
    // "Appeared" comes from the event loop after the show.
    EXPECT_FALSE(controller->hasAppeared());
    // Runs the event loop for up to five seconds, which is what lets the appearance be delivered.
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller->hasAppeared(); }, 5000));
    EXPECT_FALSE(controller->state().pendingIncomingURL);
    // A link that does not parse is dropped: the view and the history stay as they were.
    EXPECT_EQ(controller->state().nav.current, Viewport{});
    EXPECT_TRUE(controller->state().nav.zoomHistory.empty());
    EXPECT_TRUE(alerts.presented().empty());

    // A second appearance must find nothing left to consume.
    controller->viewDidAppear();
    EXPECT_FALSE(controller->state().pendingIncomingURL);
    ASSERT_TRUE(settle());
}

TEST_F(ControllerLifecycle, ALinkArrivingBeforeTheWindowAppearedIsKeptPending) {
    buildTiny(/*showIt=*/false);
    // Opening a link this early must have the same effect as setting it pending.
    controller->openIncomingURL(QStringLiteral("spiralmonger://bookmark?v=1"));
    EXPECT_TRUE(controller->state().pendingIncomingURL);
    // Called directly, without showing the window, so the hand-over is tested apart from the event
    // loop and no render needs settling.
    controller->viewDidAppear();
    EXPECT_FALSE(controller->state().pendingIncomingURL);
}

}  // namespace
}  // namespace spiral::testing
