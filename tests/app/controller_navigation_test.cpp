/*
 * Drives the explorer controller through zooming, stepping back and forward and resetting the
 * view, and checks the viewport, the history stacks, the selection box and the render counter. A
 * box is put on the view as a centre and a side in fractions, then becomes a zoom either by a
 * simulated click inside it or by handing its pixel rectangle to the controller. The view being
 * left goes onto the back stack together with its box, which lets a back step show the box again.
 * A zoom only starts a render, so a test that needs the outcome settles first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleHints>
#include <QTest>

#include "widgets/controls/zoom_history_control.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

class ControllerNavigation : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        buildTiny();
    }
    void TearDown() override {
        // Some tests return right after starting a render, so outstanding work finishes here,
        // before the base teardown runs.
        EXPECT_TRUE(settle());
        ControllerFixture::TearDown();
    }

    // A finished box on the view, centred at (fx, fy) of the view, side `box` of it.
    void showBox(double fx, double fy, double box) { view().selection().restoreSelection(PointF{fx, fy}, box); }

    // Clicks, then moves the test scheduler on by the platform's double-click interval, so that a
    // click held back until a double click is ruled out has taken effect on return.
    void clickAt(QPoint point) {
        QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, point);
        scheduler.advance(std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    }
};

TEST_F(ControllerNavigation, AClickInsideTheBoxZoomsAndRecordsTheBox) {
    showBox(0.5, 0.5, 0.5);
    ASSERT_TRUE(view().selection().hasSelection);
    const uint64_t before = controller->renderGeneration();
    clickAt(QPoint(kPictureWidth / 2, kPictureHeight / 2));

    const ExplorerState& s = controller->state();
    ASSERT_EQ(s.nav.zoomHistory.size(), 1u);
    // The entry pairs the view that was left, here the default one, with the box that was zoomed
    // into.
    EXPECT_EQ(s.nav.zoomHistory.back(), (ZoomBounds{Viewport{}, ZoomSelection{0.5, 0.5, 0.5}}));
    // The box covered the middle half: x -1.5...0.5, y -0.75...0.75.
    EXPECT_DOUBLE_EQ(s.nav.current.xmin, -1.5);
    EXPECT_DOUBLE_EQ(s.nav.current.xmax, 0.5);
    // Half of the default view each way: a width of 2 out of 4 around -0.5, and a height of 1.5
    // out of 3 around 0.
    EXPECT_DOUBLE_EQ(s.nav.current.ymin, -0.75);
    EXPECT_DOUBLE_EQ(s.nav.current.ymax, 0.75);
    EXPECT_EQ(controller->renderGeneration(), before + 1);
    EXPECT_FALSE(view().selection().hasSelection);
    EXPECT_FALSE(view().shownSelection());
}

TEST_F(ControllerNavigation, BackShowsTheBoxZoomedIntoAndForwardReturns) {
    // Off centre, so that the anchor restored by the back step cannot be mistaken for a default of
    // (0.5, 0.5).
    showBox(0.25, 0.5, 0.5);
    controller->zoomTo(view().selection().selectionRectInPixels());
    const Viewport inner = controller->state().nav.current;

    controller->zoomBack();
    EXPECT_EQ(controller->state().nav.current, Viewport{});
    EXPECT_TRUE(view().selection().hasSelection);
    ASSERT_TRUE(view().shownSelection());
    EXPECT_EQ(view().selection().pinchAnchorFraction, (PointF{0.25, 0.5}));

    controller->zoomForward();
    EXPECT_EQ(controller->state().nav.current, inner);
    // The entry left by the back step had no box on the inner view.
    EXPECT_FALSE(view().selection().hasSelection);
    EXPECT_FALSE(view().shownSelection());
}

TEST_F(ControllerNavigation, ARestoredBoxUnderTwelvePointsIsKeptButNotShown) {
    // 0.15 of a 64 x 40 view is under 12 points high.
    showBox(0.5, 0.5, 0.15);
    // The box comes to 9.6 by 6 points, so it does not count as a selection, yet its rectangle
    // still drives the zoom below.
    EXPECT_FALSE(view().selection().hasSelection);
    controller->zoomTo(view().selection().selectionRectInPixels());
    controller->zoomBack();
    ASSERT_TRUE(controller->state().nav.currentOutgoingSelection);
    EXPECT_EQ(controller->state().nav.currentOutgoingSelection->box, 0.15);
    EXPECT_FALSE(view().selection().hasSelection);
    EXPECT_FALSE(view().shownSelection());
}

TEST_F(ControllerNavigation, TheZoomLimitShowsTheAlertAndChangesNothing) {
    ExplorerState& s = controller->state();
    // 64 pixels of 4 / 5e15 = 8e-16 each, about 5.1e-14 in all. Doubles just below 0.75 lie about
    // 1.1e-16 apart, so a pixel spans only some seven representable values.
    const double width = 64 * 4 / 5e15;
    s.nav.current = Viewport{-0.75, -0.75 + width, 0.1, 0.1 + width * 40 / 64};
    s.nav.zoomHistory.push_back(ZoomBounds{Viewport{}, ZoomSelection{0.5, 0.5, 0.5}});
    s.names.currentBookmarkName = "Deep";
    showBox(0.5, 0.5, 0.5);
    // A full copy, because s refers to the live state and would follow a change made by the zoom.
    const ExplorerState before = s;
    const uint64_t generation = controller->renderGeneration();

    // The refusal has to come before anything is touched: no history entry, no cleared bookmark
    // name, no dropped box and no new render.
    controller->zoomTo(RectF{0, 0, 1, 1});

    ASSERT_EQ(alerts.presented().size(), 1u);
    EXPECT_TRUE(alerts.presented()[0].title.isEmpty());
    EXPECT_EQ(alerts.presented()[0].message,
              QStringLiteral("You have reached the current limits of the zoom - it is as if you had zoomed 10 "
                             "thousand times inside an atom!"));
    ASSERT_EQ(alerts.presented()[0].actions.size(), 1u);
    EXPECT_EQ(alerts.presented()[0].actions[0].title, QStringLiteral("OK"));
    EXPECT_EQ(s.nav.current, before.nav.current);
    EXPECT_EQ(s.nav.zoomHistory, before.nav.zoomHistory);
    EXPECT_EQ(s.nav.zoomForwardHistory, before.nav.zoomForwardHistory);
    EXPECT_EQ(s.names.currentBookmarkName, before.names.currentBookmarkName);
    EXPECT_TRUE(view().selection().hasSelection);
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_TRUE(alerts.choose(QStringLiteral("OK")));
}

TEST_F(ControllerNavigation, ResetViewDoesNothingAtTheDefaultView) {
    // buildTiny() has already started a render, so the counter is read here and not taken to be
    // zero.
    const uint64_t generation = controller->renderGeneration();
    controller->resetView();
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_TRUE(controller->state().nav.zoomHistory.empty());
}

TEST_F(ControllerNavigation, ResetViewElsewhereLeavesOneEntryAndClearsForwardAndBox) {
    showBox(0.5, 0.5, 0.5);
    controller->zoomTo(view().selection().selectionRectInPixels());
    showBox(0.5, 0.5, 0.5);
    controller->zoomTo(view().selection().selectionRectInPixels());
    controller->zoomBack();
    ASSERT_TRUE(view().selection().hasSelection);
    const Viewport left = controller->state().nav.current;
    controller->state().names.currentBookmarkName = "Somewhere";

    controller->resetView();
    const ExplorerState& s = controller->state();
    EXPECT_EQ(s.nav.current, Viewport{});
    // Two zooms made two entries, the back step took one off, and the reset added the view it
    // left: 2 - 1 + 1 = 2.
    ASSERT_EQ(s.nav.zoomHistory.size(), 2u);
    EXPECT_EQ(s.nav.zoomHistory.back().bounds, left);
    // The box was showing when the reset came, so it is stored with the view and a back step can
    // bring it back.
    EXPECT_TRUE(s.nav.zoomHistory.back().selection);
    EXPECT_TRUE(s.nav.zoomForwardHistory.empty());
    EXPECT_FALSE(s.nav.currentOutgoingSelection);
    EXPECT_FALSE(s.names.currentBookmarkName);
    EXPECT_FALSE(view().selection().hasSelection);
}

TEST_F(ControllerNavigation, TheBarsHistoryControlsFollowTheStacksAfterARender) {
    ASSERT_TRUE(settle());
    // Either of two widgets may offer the step back, so both must be hidden while the history is
    // empty, and one visible is enough after a zoom.
    EXPECT_FALSE(controller->rootView()->zoomBackControl->isVisible() ||
                 controller->rootView()->zoomBackChevron->isVisible());
    showBox(0.5, 0.5, 0.5);
    controller->zoomTo(view().selection().selectionRectInPixels());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(controller->rootView()->zoomBackControl->isVisible() ||
                controller->rootView()->zoomBackChevron->isVisible());
}

}  // namespace
}  // namespace spiral::testing
