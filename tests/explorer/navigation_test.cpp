/*
 * Checks the zoom arithmetic and the back and forward histories, using free functions on a plain
 * NavigationState. leaveFor pushes the current view and its box onto the back history, empties the
 * forward one and moves on; stepBack and stepForward carry entries between the two. An entry pairs
 * a view with the box drawn on it, so the box returns with its view. The back history is capped at
 * 100 entries and loses its oldest first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "explorer/navigation.hpp"

namespace spiral {
namespace {

// Centred on the origin and three quarters as high as wide, the shape of a 400 x 300 buffer. Width
// 1 gives x -0.5...0.5 and y -0.375...0.375.
Viewport viewOfWidth(double width) { return Viewport{-width / 2, width / 2, -0.75 * width / 2, 0.75 * width / 2}; }

TEST(ZoomTarget, MapsBufferPixelsOntoThePlaneWithRowsCountingDownFromTheTop) {
    // 400 x 300 pixels over x -2.5...1.5, y -1.5...1.5: one pixel is 0.01 wide and high.
    const ZoomTarget t = zoomTarget(Viewport{}, PixelRect{100, 50, 200, 100}, 400, 300);
    ASSERT_EQ(t.check, ZoomCheck::accepted);
    // Left is -2.5 + 100 * 0.01 = -1.5, and 200 pixels further is 0.5. The top is 1.5 - 50 * 0.01
    // = 1.0, and 100 rows down is 0.0.
    EXPECT_DOUBLE_EQ(t.viewport.xmin, -1.5);
    EXPECT_DOUBLE_EQ(t.viewport.xmax, 0.5);
    EXPECT_DOUBLE_EQ(t.viewport.ymax, 1.0);
    EXPECT_DOUBLE_EQ(t.viewport.ymin, 0.0);
}

TEST(ZoomTarget, IgnoresDegenerateRequestsAndRefusesTheLimit) {
    struct Case {
        const char* name;
        Viewport current;
        PixelRect rect;
        int width, height;
        ZoomCheck expected;
    };
    // NaN makes ordered comparisons false, so a lone test of the form magnification > limit would
    // let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the limit cases a one-pixel box of a 400-pixel view is 4 / 5.1e15 or 4 / 4.9e15 wide.
    // Against the default width of 4 that magnifies 5.1e15 or 4.9e15 times, so the limit lies
    // between the two.
    const Case cases[] = {
        {"under one pixel wide", Viewport{}, {0, 0, 0.5, 10}, 400, 300, ZoomCheck::ignored},
        {"under one pixel high", Viewport{}, {0, 0, 10, 0.99}, 400, 300, ZoomCheck::ignored},
        {"no buffers", Viewport{}, {0, 0, 10, 10}, 0, 300, ZoomCheck::ignored},
        {"past the limit", viewOfWidth(400 * 4 / 5.1e15), {0, 0, 1, 1}, 400, 300, ZoomCheck::limitReached},
        {"just below the limit", viewOfWidth(400 * 4 / 4.9e15), {0, 0, 1, 1}, 400, 300, ZoomCheck::accepted},
        {"zero width", Viewport{0.25, 0.25, 0, 1}, {0, 0, 10, 10}, 400, 300, ZoomCheck::limitReached},
        {"not a number", Viewport{nan, nan, 0, 1}, {0, 0, 10, 10}, 400, 300, ZoomCheck::limitReached},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoomTarget(c.current, c.rect, c.width, c.height).check, c.expected) << c.name;
    }
}

TEST(ZoomHistory, KeepsTheNewestHundredEntries) {
    NavigationState nav;
    // Pass 0 leaves the default view and pass 100 leaves width 1/100 for 1/101: 101 pushes, one
    // more than is kept.
    for (int i = 0; i < 101; ++i) leaveFor(nav, viewOfWidth(1.0 / (i + 1)), ZoomSelection{0.5, 0.5, 0.1});
    ASSERT_EQ(nav.zoomHistory.size(), 100u);
    // The default view, left first, is gone; the oldest kept is the one left second.
    EXPECT_EQ(nav.zoomHistory.front().bounds, viewOfWidth(1.0));
    EXPECT_EQ(nav.zoomHistory.back().bounds, viewOfWidth(1.0 / 100));
    EXPECT_EQ(nav.current, viewOfWidth(1.0 / 101));
}

TEST(ZoomHistory, BackAndForwardRestoreTheViewsAndTheirBoxes) {
    NavigationState nav;
    const Viewport inner = viewOfWidth(1);
    const ZoomSelection box{0.25, 0.75, 0.2};
    leaveFor(nav, inner, box);

    ASSERT_TRUE(stepBack(nav));
    EXPECT_EQ(nav.current, Viewport{});
    // The box zoomed into from here is shown again, leading forward.
    EXPECT_EQ(nav.currentOutgoingSelection, box);
    ASSERT_EQ(nav.zoomForwardHistory.size(), 1u);
    EXPECT_FALSE(nav.zoomForwardHistory.back().selection);

    ASSERT_TRUE(stepForward(nav));
    EXPECT_EQ(nav.current, inner);
    EXPECT_FALSE(nav.currentOutgoingSelection);
    ASSERT_EQ(nav.zoomHistory.size(), 1u);
    EXPECT_EQ(nav.zoomHistory.back(), (ZoomBounds{Viewport{}, box}));
    EXPECT_TRUE(nav.zoomForwardHistory.empty());

    EXPECT_FALSE(stepForward(nav));
    EXPECT_EQ(nav.current, inner);
}

TEST(ZoomHistory, ANewZoomAfterStepsBackEmptiesTheForwardHistory) {
    NavigationState nav;
    leaveFor(nav, viewOfWidth(1), ZoomSelection{0.5, 0.5, 0.25});
    leaveFor(nav, viewOfWidth(0.5), ZoomSelection{0.5, 0.5, 0.5});
    ASSERT_TRUE(stepBack(nav));
    ASSERT_TRUE(stepBack(nav));
    EXPECT_EQ(nav.zoomForwardHistory.size(), 2u);
    leaveFor(nav, viewOfWidth(2), ZoomSelection{0.1, 0.1, 0.1});
    EXPECT_TRUE(nav.zoomForwardHistory.empty());
    EXPECT_FALSE(nav.currentOutgoingSelection);
}

TEST(ZoomHistory, AStepForwardOntoAFullBackHistoryDropsTheOldest) {
    NavigationState nav;
    // The widths run from 1 to 100. Stepping forward pushes the current 200, so width 1 falls out
    // and width 2 becomes the oldest.
    for (int i = 0; i < 100; ++i) nav.zoomHistory.push_back(ZoomBounds{viewOfWidth(i + 1), std::nullopt});
    nav.zoomForwardHistory.push_back(ZoomBounds{viewOfWidth(0.5), std::nullopt});
    nav.current = viewOfWidth(200);
    ASSERT_TRUE(stepForward(nav));
    ASSERT_EQ(nav.zoomHistory.size(), 100u);
    EXPECT_EQ(nav.zoomHistory.front().bounds, viewOfWidth(2));
    EXPECT_EQ(nav.zoomHistory.back().bounds, viewOfWidth(200));
}

TEST(ZoomHistory, OnlyTheExactDefaultViewCountsAsDefault) {
    EXPECT_TRUE(isDefaultViewport(Viewport{-2.5, 1.5, -1.5, 1.5}));
    // The next double above 1.5 is only 2^-52 away, so a comparison with any practical tolerance
    // would fail here.
    EXPECT_FALSE(isDefaultViewport(Viewport{-2.5, std::nextafter(1.5, 2.0), -1.5, 1.5}));
}

}  // namespace
}  // namespace spiral
