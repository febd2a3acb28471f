/*
 * Drives a SelectionModel through pinches, clicks, swipes, drags and owner calls, and compares
 * what it reports with literal expected values. The fixture's callbacks append text to a shared
 * log, while the drawing hook only overwrites the last box shown, so tests can check the order of
 * reports apart from what is on screen. A box is held as an anchor and a size, both fractions of
 * the view, and turned into points or pixels when asked for. A pinch therefore needs a view size
 * set beforehand, and tests that start from a finished box make one first and empty the log. The
 * gesture rules at the end are static and need no model.
 */
#include "engine/selection.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace spiral {
namespace {

// std::to_string prints doubles with six decimals, which is why expected log lines read like
// 352.000000. A missing box becomes "nothing".
std::string describe(const std::optional<RectF>& r) {
    if (!r) return "nothing";
    return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->width) + "x" +
           std::to_string(r->height);
}

// Every callback and the drawing hook write one line into the log, in call order.
class SelectionModelTest : public testing::Test {
protected:
    void SetUp() override { install(model); }

    void install(SelectionModel& m) {
        m.setViewSize(800, 500, 2);
        m.onZoomRequested = [this](RectF px) { log.push_back("zoom " + describe(px)); };
        m.onSelectionChanged = [this](std::optional<RectF> r) { log.push_back("selection " + describe(r)); };
        m.onColorCycleRequested = [this] { log.push_back("colour cycle"); };
        m.onZoomHistoryBackRequested = [this] { log.push_back("back"); };
        m.onZoomHistoryForwardRequested = [this] { log.push_back("forward"); };
        m.onPaletteShiftBegan = [this] { log.push_back("palette began"); };
        m.onPaletteShiftChanged = [this](double v) { log.push_back("palette " + std::to_string(v)); };
        m.onFrequencyShiftBegan = [this] { log.push_back("frequency began"); };
        m.onFrequencyShiftChanged = [this](double a, double b) {
            log.push_back("frequency " + std::to_string(a) + " " + std::to_string(b));
        };
        m.onLongPressMenuRequested = [this] { log.push_back("long press"); };
        // Overwrites instead of logging, so log sizes and sequences count callbacks alone and a
        // redraw leaves no trace there.
        m.showSelection = [this](std::optional<RectF> r) { shown = r; };
    }

    // A finished 96 x 60 box around the centre, log cleared.
    void selectCentreBox() {
        // Scale 1 gives the starting fraction 0.12: 0.12 x 800 = 96 wide and 0.12 x 500 = 60 high,
        // centred on (400, 250), so the corner is (352, 220).
        model.pinchBegan({400, 250}, 1);
        model.pinchEnded(1);
        ASSERT_TRUE(model.hasSelection);
        log.clear();
    }

    SelectionModel model;
    std::vector<std::string> log;
    std::optional<RectF> shown;
};

using Log = std::vector<std::string>;

// The box is the pinch fraction of the view, centred on the pinch and clipped to the view; it
// survives the end only if both clipped sides reach 12 points. At x = 5 the 96-wide box spans -43
// to 53 and is cut to 0 to 53. At scale 0.1 it would be 9.6 x 6, so it is dropped.
TEST_F(SelectionModelTest, PinchSizesABoxThatEndsKeptOrDropped) {
    struct Case {
        const char* what;
        PointF location;
        double endScale;
        std::optional<RectF> kept;
    };
    const Case cases[] = {
        {"centre, scale 1", {400, 250}, 1, RectF{352, 220, 96, 60}},
        {"5 pt from the left edge", {5, 250}, 1, RectF{0, 220, 53, 60}},
        {"scale 10 covers the view", {400, 250}, 10, RectF{0, 0, 800, 500}},
        {"clipped width under 12", {1, 250}, 0.21, std::nullopt},  // 11.08 x 12.6 after clipping
        {"too small overall", {400, 250}, 0.1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is shared by the cases, so a box kept by the previous one is still there when
        // the next pinch begins. That pinch replaces it without an extra report, which the count
        // of three below depends on.
        log.clear();
        model.pinchBegan(c.location, 1);
        EXPECT_TRUE(model.isSizingSelection);
        EXPECT_FALSE(model.hasSelection);
        model.pinchChanged(c.endScale);
        model.pinchEnded(c.endScale);
        EXPECT_FALSE(model.isSizingSelection);
        EXPECT_EQ(model.hasSelection, c.kept.has_value());
        EXPECT_EQ(shown, c.kept);
        // Stops here on a mismatch, because the next line indexes the third entry.
        ASSERT_EQ(log.size(), 3u);  // began, changed, ended each report the box
        EXPECT_EQ(log[2], "selection " + describe(c.kept));
    }
}

// The scale passed on cancelling is applied as on a normal end: 0.12 x 1.5 = 0.18, giving 144 x 90
// around the centre.
TEST_F(SelectionModelTest, CancelledPinchFinishesLikeAnEndedOne) {
    model.pinchBegan({400, 250}, 1);
    model.pinchCancelled(1.5);
    EXPECT_TRUE(model.hasSelection);
    EXPECT_EQ(model.selectionRect(), (RectF{328, 205, 144, 90}));
}

TEST_F(SelectionModelTest, PinchKeepsItsAnchorAndReplacesAnEarlierBox) {
    selectCentreBox();
    model.pinchBegan({200, 100}, 1);
    EXPECT_FALSE(model.hasSelection);
    // 200 / 800 and 100 / 500. The anchor stays put while the scale changes, so at scale 2 the box
    // grows evenly around (200, 100): 192 x 120 from (104, 40).
    EXPECT_EQ(model.pinchAnchorFraction, (PointF{0.25, 0.2}));
    model.pinchChanged(2);
    EXPECT_EQ(model.selectionRect(), (RectF{104, 40, 192, 120}));
    EXPECT_EQ(log, (Log{"selection 152.000000,70.000000 96.000000x60.000000",
                        "selection 104.000000,40.000000 192.000000x120.000000"}));
}

// One zero side is enough to put both anchor coordinates at 0, even though 40 / 500 could be
// computed. This keeps a division by zero out of the stored fraction.
TEST_F(SelectionModelTest, PinchInAViewWithoutSizeAnchorsAtTheOrigin) {
    model.setViewSize(0, 500, 1);
    model.pinchBegan({30, 40}, 1);
    EXPECT_EQ(model.pinchAnchorFraction, (PointF{0, 0}));
}

TEST_F(SelectionModelTest, BoxFollowsAResizedViewFromItsFractions) {
    selectCentreBox();
    // Nothing is pinched again; the stored 0.5, 0.5 and 0.12 are applied to the new size, giving
    // 48 x 120 around (200, 500). The pixel box is that times the scale of 2.
    model.setViewSize(400, 1000, 2);
    EXPECT_EQ(model.selectionRect(), (RectF{176, 440, 48, 120}));
    EXPECT_EQ(model.selectionRectInPixels(), (RectF{352, 880, 96, 240}));
}

// NaN needs its own case because it compares false with everything, so a plain test for a negative
// value would let it through into the box.
TEST_F(SelectionModelTest, NegativeOrNotANumberFractionGivesAnEmptyBoxAtTheAnchor) {
    model.pinchAnchorFraction = {0.5, 0.5};
    for (double f : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        model.pinchBoxFraction = f;
        EXPECT_EQ(model.selectionRect(), (RectF{400, 250, 0, 0}));
    }
}

// The box covers x from 352 up to but not including 448, and y from 220 up to but not including
// 280. A click drops the box whether or not it hits; a hit first reports the zoom, in pixels at
// scale 2.
TEST_F(SelectionModelTest, ClickZoomsOnlyInsideTheHalfOpenBox) {
    struct Case {
        const char* what;
        PointF at;
        bool zooms;
    };
    const Case cases[] = {
        {"left edge", {352, 250}, true},  {"top edge", {400, 220}, true},
        {"right edge", {448, 250}, false}, {"bottom edge", {400, 280}, false},
        {"outside", {10, 10}, false},     {"inside", {400, 250}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh box for each case, since the click before has removed the last one.
        selectCentreBox();
        model.singleClick(c.at);
        const Log expected = c.zooms ? Log{"zoom 704.000000,440.000000 192.000000x120.000000", "selection nothing"}
                                     : Log{"selection nothing"};
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(model.hasSelection);
        EXPECT_EQ(shown, std::nullopt);
    }
}

// The handler runs before the box is cleared, so it can still read the fractions that the pixel
// rectangle came from.
TEST_F(SelectionModelTest, ZoomHandlerStillSeesTheBoxThatProducedIt) {
    selectCentreBox();
    bool sawBox = false;
    model.onZoomRequested = [&](RectF) {
        sawBox = model.hasSelection && model.pinchBoxFraction == 0.12 && model.pinchAnchorFraction == PointF{0.5, 0.5};
    };
    model.singleClick({400, 250});
    EXPECT_TRUE(sawBox);
}

TEST_F(SelectionModelTest, ClickWithoutAFinishedBoxDoesNothing) {
    model.singleClick({400, 250});
    EXPECT_TRUE(log.empty());

    model.pinchBegan({400, 250}, 1);
    // Drops the report made by pinchBegan, so the check below sees only what the click adds. A box
    // still being sized is neither zoomed nor cancelled by a click.
    log.clear();
    model.singleClick({400, 250});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(model.isSizingSelection);
}

TEST_F(SelectionModelTest, DoubleClickAsksForAPaletteAndKeepsTheBox) {
    selectCentreBox();
    model.doubleClick();
    EXPECT_EQ(log, Log{"colour cycle"});
    EXPECT_TRUE(model.hasSelection);
}

// Without a box a swipe reports just the history step. With one, finished or still being sized,
// the clearing is reported first.
TEST_F(SelectionModelTest, SwipesClearTheBoxThenStepTheHistory) {
    model.swipeRight();
    model.swipeLeft();
    EXPECT_EQ(log, (Log{"back", "forward"}));

    selectCentreBox();
    model.swipeRight();
    EXPECT_EQ(log, (Log{"selection nothing", "back"}));
    EXPECT_FALSE(model.hasSelection);

    log.clear();
    model.pinchBegan({400, 250}, 1);
    log.clear();
    model.swipeLeft();
    EXPECT_EQ(log, (Log{"selection nothing", "forward"}));
    EXPECT_FALSE(model.isSizingSelection);
}

TEST_F(SelectionModelTest, LongPressAsksForTheMenu) {
    model.longPressBegan();
    EXPECT_EQ(log, Log{"long press"});
}

// Beginning a drag reports the start and then a zero shift. Later values are minus the total
// vertical movement over the height, not steps since the last call: 75 / 600 = 0.125, then 150 /
// 600 = 0.25. Horizontal movement is ignored, and the second drag counts from zero again.
TEST_F(SelectionModelTest, PaletteDragReportsTheTotalAsAFractionOfTheHeight) {
    model.setViewSize(800, 600, 1);
    model.paletteShiftPanBegan();
    model.paletteShiftPanChanged({3, -75});
    model.paletteShiftPanEnded({5, -150});
    model.paletteShiftPanBegan();
    model.paletteShiftPanChanged({0, 300});
    model.paletteShiftPanCancelled({0, 300});  // nothing is undone
    EXPECT_EQ(log, (Log{"palette began", "palette 0.000000", "palette 0.125000", "palette 0.250000", "palette began",
                        "palette 0.000000", "palette -0.500000", "palette -0.500000"}));
}

// Horizontal movement is divided by the width and vertical by the height with its sign flipped: 80
// / 800 = 0.1 and 150 / 600 = 0.25. Cancelling reports its last total like any other change.
TEST_F(SelectionModelTest, FrequencyDragReportsRightAndUpAsPositive) {
    model.setViewSize(800, 600, 1);
    model.frequencyShiftPanBegan();
    model.frequencyShiftPanChanged({80, -150});
    model.frequencyShiftPanCancelled({-200, 60});
    EXPECT_EQ(log, (Log{"frequency began", "frequency 0.000000 0.000000", "frequency 0.100000 0.250000",
                        "frequency -0.250000 -0.100000"}));
}

// With no height both drags stay silent, including their start reports; the frequency drag also
// needs a width, since it divides by both.
TEST_F(SelectionModelTest, DragsInAViewWithoutSizeReportNothing) {
    model.setViewSize(800, 0, 1);
    model.paletteShiftPanBegan();
    model.paletteShiftPanChanged({0, -10});
    model.frequencyShiftPanBegan();
    model.frequencyShiftPanEnded({0, -10});
    model.setViewSize(0, 600, 1);
    model.frequencyShiftPanBegan();
    model.frequencyShiftPanChanged({0, -10});
    EXPECT_TRUE(log.empty());
}

TEST(SelectionGestureRules, PansStartOnlyWhenMostlyVertical) {
    struct Case {
        double tx, ty;
        bool begins;
    };
    // The vertical part must be strictly larger in size than the horizontal, so equal parts and no
    // movement at all are refused. Signs do not matter.
    const Case cases[] = {{10, 10, false}, {-10, 10, false}, {10, 11, true}, {11, 10, false},
                          {0, 0, false},   {0, -3, true},    {-4, -5, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(SelectionModel::shouldBeginPan(c.tx, c.ty), c.begins) << c.tx << ", " << c.ty;
        EXPECT_EQ(SelectionModel::shouldBegin(GestureKind::paletteShiftPan, {c.tx, c.ty}), c.begins);
        EXPECT_EQ(SelectionModel::shouldBegin(GestureKind::frequencyShiftPan, {c.tx, c.ty}), c.begins);
        // The direction rule applies to the pans; a pinch may begin with any of these
        // translations.
        EXPECT_TRUE(SelectionModel::shouldBegin(GestureKind::pinch, {c.tx, c.ty}));
    }
}

// All ordered pairs are tried, so the answer must not depend on which gesture asks. The one pair
// refused is pinch with the frequency pan; the palette pan may run alongside a pinch.
TEST(SelectionGestureRules, PinchAndTwoFingerPanExcludeEachOther) {
    const GestureKind kinds[] = {GestureKind::pinch, GestureKind::paletteShiftPan, GestureKind::frequencyShiftPan,
                                 GestureKind::other};
    for (GestureKind a : kinds) {
        for (GestureKind b : kinds) {
            const bool excluded = (a == GestureKind::pinch && b == GestureKind::frequencyShiftPan) ||
                                  (b == GestureKind::pinch && a == GestureKind::frequencyShiftPan);
            EXPECT_EQ(SelectionModel::shouldRecognizeSimultaneously(a, b), !excluded)
                << static_cast<int>(a) << " " << static_cast<int>(b);
        }
    }
}

TEST_F(SelectionModelTest, OwnerRestoresOnlyBoxesOfAtLeastTwelvePoints) {
    model.restoreSelection({0.5, 0.5}, 0.12);
    EXPECT_TRUE(model.hasSelection);
    EXPECT_EQ(shown, (RectF{352, 220, 96, 60}));

    // Replaces the box restored above, so its removal is reported. The height of 10 falls below
    // the minimum although the width of 16 passes.
    model.restoreSelection({0.5, 0.5}, 0.02);  // 16 x 10 points
    EXPECT_FALSE(model.hasSelection);
    EXPECT_FALSE(model.isSizingSelection);
    EXPECT_EQ(shown, std::nullopt);

    // The size given here is used for both the minimum check and the reported box, which is
    // centred on (400, 500).
    model.restoreSelection({0.5, 0.5}, 0.02, 800, 1000);  // the same fraction on a taller view is 16 x 20
    EXPECT_TRUE(model.hasSelection);
    EXPECT_EQ(log, (Log{"selection 352.000000,220.000000 96.000000x60.000000", "selection nothing",
                        "selection 392.000000,490.000000 16.000000x20.000000"}));
}

// The flag decides only whether a removal is reported. With no box there is nothing to report even
// when it is true.
TEST_F(SelectionModelTest, OwnerClearReportsOnlyWhenABoxWasThere) {
    model.clearSelection(true);
    EXPECT_TRUE(log.empty());

    selectCentreBox();
    model.clearSelection(true);
    EXPECT_EQ(log, Log{"selection nothing"});
    EXPECT_FALSE(model.hasSelection);

    selectCentreBox();
    model.clearSelection(false);  // the auto-exploration way: hidden, no callback
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(model.hasSelection);
    EXPECT_EQ(shown, std::nullopt);
}

TEST_F(SelectionModelTest, LayoutRedrawShowsTheBoxWithoutReporting) {
    selectCentreBox();
    // Forgets the box drawn by the helper, so the check below can pass only if the redraw calls
    // the hook again.
    shown.reset();
    model.updateSelectionLayer(false);
    EXPECT_EQ(shown, (RectF{352, 220, 96, 60}));
    EXPECT_TRUE(log.empty());
}

// Neither the callbacks nor the drawing hook are set, so each path here has to check before
// calling one.
TEST(SelectionModel, WorksWithNoCallbacksInstalled) {
    SelectionModel m;
    m.setViewSize(800, 500, 1);
    m.pinchBegan({400, 250}, 1);
    m.pinchEnded(1);
    m.singleClick({400, 250});
    m.doubleClick();
    m.swipeLeft();
    m.swipeRight();
    m.longPressBegan();
    m.paletteShiftPanBegan();
    m.frequencyShiftPanBegan();
    m.frequencyShiftPanEnded({1, 1});
    EXPECT_FALSE(m.hasSelection);
}

}  // namespace
}  // namespace spiral
