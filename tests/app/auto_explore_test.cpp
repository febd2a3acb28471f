/*
 * Checks automatic exploration from the choice of a pixel up to the running mode. The first tests
 * feed hand-made pixel records to the functions that list candidates, compute a zoomed view and
 * draw a target. The AutoExploration tests then run a controller with real renders and a manual
 * scheduler: a due timer takes a step, the step starts a render, and the finished render arms the
 * next timer. They therefore call settle() wherever a later step depends on a finished render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <deque>
#include <functional>
#include <random>
#include <vector>

#include <QTest>

#include "app/auto_dissolve_overlay.hpp"
#include "app/components/auto_exploration.hpp"
#include "explorer/auto_explore.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/components/palette_feature.hpp"
#include "app/components/full_screen_mode.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

using std::chrono::milliseconds;

constexpr int32_t kCeiling = 255;
// The first value equals the ceiling the tests pass in; escaped() uses 10.5, well below it.
const PixelExtendedData kInterior{float(kCeiling), 0, 0};

// An escaped pixel with the given distance estimate.
PixelExtendedData escaped(float distance) { return PixelExtendedData{10.5f, distance, 0}; }

// Column and row of every candidate.
std::vector<std::pair<int, int>> places(const std::vector<AutoCandidate>& list, int width) {
    // Records lie row by row, so in a picture 10 wide index 55 is column 5, row 5.
    std::vector<std::pair<int, int>> out;
    for (const AutoCandidate& c : list) out.emplace_back(int(c.index % width), int(c.index / width));
    return out;
}

TEST(AutoCandidates, OnlyInteriorOrDistancelessPixelsGiveNone) {
    std::vector<PixelExtendedData> records(10 * 10, kInterior);
    EXPECT_TRUE(autoCandidates(records.data(), 10, 10, kCeiling, 40).empty());
    // Escaped but without a positive distance: not a candidate either.
    std::fill(records.begin(), records.end(), escaped(0));
    // Index 55 is column 5, row 5, well inside the margins, so it is the negative distance that
    // rules it out.
    records[55] = escaped(-1);
    EXPECT_TRUE(autoCandidates(records.data(), 10, 10, kCeiling, 40).empty());
}

TEST(AutoCandidates, TheMarginsLeaveTheCentralPartOfThePicture) {
    struct Case {
        int width, height;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // The margin is 15 % of each side, rounded down: 40 x 20 loses 6 columns and 3 rows at each
    // edge, which leaves 28 x 14 = 392 candidates.
    const Case cases[] = {
        {10, 10, 1, 8, 1, 8},  // 15 % of 10 is 1.5: one pixel each side
        {3, 3, 0, 2, 0, 2},    // 0.45: no margin
        {1, 12, 0, 0, 1, 10},  // one column, no side margin
        {40, 20, 6, 33, 3, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<PixelExtendedData> records(size_t(c.width) * c.height, escaped(1));
        // The limit of 1000 exceeds every case's pixel count, so nothing is dropped and the list
        // stays in scan order. Its first and last entries are then opposite corners of the central
        // part.
        const auto list = autoCandidates(records.data(), c.width, c.height, kCeiling, 1000);
        const auto got = places(list, c.width);
        ASSERT_EQ(got.size(), size_t(c.lastColumn - c.firstColumn + 1) * (c.lastRow - c.firstRow + 1));
        EXPECT_EQ(got.front(), std::make_pair(c.firstColumn, c.firstRow));
        EXPECT_EQ(got.back(), std::make_pair(c.lastColumn, c.lastRow));
    }
}

TEST(AutoCandidates, FewerThanTheCountStayInScanOrder) {
    // The records are filled out of order and their distances are not sorted by index either. The
    // expected 2, 4, 7 can therefore come only from the scan.
    std::vector<PixelExtendedData> records(3 * 3, kInterior);
    records[7] = escaped(0.5f);
    records[2] = escaped(0.1f);
    records[4] = escaped(0.9f);
    const auto list = autoCandidates(records.data(), 3, 3, kCeiling, 40);
    EXPECT_EQ(list, (std::vector<AutoCandidate>{{2, 0.1f}, {4, 0.9f}, {7, 0.5f}}));
}

TEST(AutoCandidates, KeepsThePixelsClosestToTheBoundary) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> distance(0.001f, 1.0f);
    // The margin of 3 leaves 14 x 14 = 196 escaped pixels competing for 40 places, so the list has
    // to drop most of them.
    std::vector<PixelExtendedData> records(20 * 20);
    for (auto& r : records) r = escaped(distance(rng));
    const auto list = autoCandidates(records.data(), 20, 20, kCeiling, 40);
    ASSERT_EQ(list.size(), 40u);

    std::vector<float> inside;  // rows and columns 3...16
    for (int y = 3; y < 17; ++y) {
        for (int x = 3; x < 17; ++x) inside.push_back(records[size_t(y) * 20 + x].distance);
    }
    std::sort(inside.begin(), inside.end());
    std::vector<float> got;
    // Distances are compared without their indices; the order is checked before the list is sorted
    // for the comparison of contents.
    for (const AutoCandidate& c : list) got.push_back(c.distance);
    // Largest first, and exactly the 40 smallest of the centre.
    EXPECT_TRUE(std::is_sorted(got.rbegin(), got.rend()));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, std::vector<float>(inside.begin(), inside.begin() + 40));
}

TEST(AutoCandidates, AtATieForTheLastPlaceThePixelMetFirstStays) {
    // 3 x 3, no margin: a list of four fills with 0.1, 0.2, 0.3 and the first 0.5.
    std::vector<PixelExtendedData> records(9, kInterior);
    records[0] = escaped(0.1f);
    records[1] = escaped(0.5f);
    records[2] = escaped(0.2f);
    records[3] = escaped(0.3f);
    records[6] = escaped(0.5f);
    // Index 6 arrives with 0.5 when the list is full. It only equals the largest distance held,
    // and a newcomer has to be smaller to displace an entry, so index 1 stays.
    const auto list = autoCandidates(records.data(), 3, 3, kCeiling, 4);
    EXPECT_EQ(list, (std::vector<AutoCandidate>{{1, 0.5f}, {3, 0.3f}, {2, 0.2f}, {0, 0.1f}}));
}

TEST(AutoStepViewport, ZoomsAroundThePixelsTopLeftCorner) {
    // Pixel (32, 20) of 64 x 40 on the default view has its corner at (-0.5, 0).
    EXPECT_EQ(autoStepViewport(Viewport{}, 32, 20, 64, 40, 2.0), (Viewport{-1.5, 0.5, -0.75, 0.75}));
    // Rows count down from the top edge, so pixel (0, 0) centres the new view on (-2.5, 1.5) and
    // part of it lies outside the old one.
    const Viewport v = autoStepViewport(Viewport{}, 0, 0, 64, 40, 1.6);
    EXPECT_DOUBLE_EQ(v.width(), 2.5);
    EXPECT_DOUBLE_EQ(v.centerX(), -2.5);
    EXPECT_DOUBLE_EQ(v.centerY(), 1.5);
}

TEST(AutoStepViewport, AZoomReachingTheLimitStartsOverAtTheDefaultView) {
    const double width = 4 / 6e14;  // zoom 6e14: a step of 1.7 reaches 1e15, one of 1.6 does not
    const Viewport deep{0.3, 0.3 + width, 0.5, 0.5 + width * 0.625};
    // 6e14 x 1.6 is 9.6e14 and 6e14 x 1.7 is 1.02e15. Both keep clear of the limit, so rounding in
    // the tiny width cannot decide the case.
    EXPECT_NE(autoStepViewport(deep, 10, 10, 64, 40, 1.6), Viewport{});
    EXPECT_EQ(autoStepViewport(deep, 10, 10, 64, 40, 1.7), Viewport{});
}

// Scripted draws first, then a seeded generator.
struct ScriptedRandom {
    std::deque<uint64_t> script;
    std::mt19937_64 rest{99};
    // An empty script falls through to the generator, so a test has to script only the draws it
    // cares about. The fixed seed makes the rest repeatable.
    uint64_t operator()() {
        if (script.empty()) return rest();
        const uint64_t r = script.front();
        script.pop_front();
        return r;
    }
};

TEST(AutoStepTarget, DrawsThePixelFirstAndTheZoomStepFromTheClosedRange) {
    std::vector<PixelExtendedData> records(3 * 3, escaped(0.25f));
    ScriptedRandom random;
    // Captured by reference, so a script refilled between two calls reaches the same source.
    const RandomSource source = [&random] { return random(); };
    // Nine candidates: 9000 + 4 picks the fifth (1, 1); 2^53 + 1 gives the lowest step,
    // 2^53 the highest.
    random.script = {9000 + 4, (uint64_t(1) << 53) + 1};
    std::optional<Viewport> v = autoStepTarget(records.data(), 3, 3, kCeiling, Viewport{}, source);
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->width(), 4 / 1.4);
    // Column 1 of 3 starts a third of the way across the width of 4, and row 1 lies one unit below
    // the top edge at 1.5.
    EXPECT_DOUBLE_EQ(v->centerX(), -2.5 + 4.0 / 3);
    EXPECT_DOUBLE_EQ(v->centerY(), 1.5 - 1.0);

    // 9008 leaves remainder 8, the ninth candidate, in column 2 and row 2.
    random.script = {9000 + 8, uint64_t(1) << 53};
    v = autoStepTarget(records.data(), 3, 3, kCeiling, Viewport{}, source);
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->width(), 4 / 2.2);
    EXPECT_DOUBLE_EQ(v->centerX(), -2.5 + 8.0 / 3);

    // Without a candidate there is no target, and the caller has to cope with an empty result.
    std::fill(records.begin(), records.end(), kInterior);
    EXPECT_FALSE(autoStepTarget(records.data(), 3, 3, kCeiling, Viewport{}, source));
}

TEST(AutoStepTarget, PicksEveryCandidateAlikeFromASeededSource) {
    std::vector<PixelExtendedData> records(3 * 3, kInterior);
    records[1] = escaped(0.1f);  // columns 1, 2 and 0
    records[5] = escaped(0.2f);
    records[6] = escaped(0.3f);
    std::mt19937_64 seeded(1234);
    const RandomSource source = [&seeded] { return seeded(); };
    int picks[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        // Three candidates are present throughout, so the result holds a value and can be read
        // without a check.
        const double x = autoStepTarget(records.data(), 3, 3, kCeiling, Viewport{}, source)->centerX();
        // Undoes the mapping from column to centre: column 2 gives x = -2.5 + 8/3, and (x + 2.5) x
        // 3 / 4 is 2 again. Rounding absorbs the floating-point error.
        ++picks[std::lround((x + 2.5) * 3 / 4)];
    }
    // Each of the three about a third of the time.
    for (int count : picks) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

// A controller with real tiny renders; every timer fires by hand.
class AutoExploration : public BuiltControllerFixture {
protected:
    // The timer is one-shot in effect: once a step has fired it stays unarmed until something
    // schedules the next one.
    bool stepArmed() const { return scheduler.isActive(controller->state().timers.autoTimer); }
    void wait(int ms) { scheduler.advance(milliseconds(ms)); }
    static std::vector<uint8_t> bytesOf(const QImage& image) {
        // A fixed format with four bytes a pixel makes the bytes comparable with pictureBytes(),
        // whatever format the overlay stores.
        const QImage rgba = image.convertToFormat(QImage::Format_RGBX8888);
        return std::vector<uint8_t>(rgba.constBits(), rgba.constBits() + rgba.sizeInBytes());
    }
};

TEST_F(AutoExploration, SwitchingOnWaitsSevenSecondsThenZoomsNearTheBoundary) {
    controller->toggleAuto();
    EXPECT_TRUE(controller->rootView()->modeToggle(ToggleSlot::autoExplore)->isOn);
    EXPECT_TRUE(controller->fullScreen().chrome()->fullScreenModeToggle(ToggleSlot::autoExplore)->isOn);
    const uint64_t generation = controller->renderGeneration();
    // One millisecond short of the wait, so the two checks pin the delay exactly.
    wait(6999);
    EXPECT_EQ(controller->renderGeneration(), generation);
    wait(1);
    EXPECT_EQ(controller->renderGeneration(), generation + 1);
    EXPECT_FALSE(stepArmed());  // the render's finish arms the next one

    ASSERT_EQ(s().nav.zoomHistory.size(), 1u);
    // The view left behind goes into the history without a selection, which lets Back return to
    // it.
    EXPECT_EQ(s().nav.zoomHistory[0], (ZoomBounds{Viewport{}, std::nullopt}));
    const Viewport& v = s().nav.current;
    // The step is drawn at random between 1.4 and 2.2, so only the range is certain: a width
    // between about 1.82 and 2.86.
    EXPECT_GE(v.width(), 4 / 2.2);
    EXPECT_LE(v.width(), 4 / 1.4);
    EXPECT_DOUBLE_EQ(v.width() / v.height(), 4.0 / 3);
    // The new centre is an escaped pixel of the old picture, in its central part.
    EXPECT_GE(v.centerX(), -2.5 + 4 * 0.15);
    EXPECT_LE(v.centerX(), 1.5 - 4 * 0.15);

    ASSERT_TRUE(settle());
    EXPECT_TRUE(stepArmed());
    wait(7000);
    EXPECT_EQ(s().nav.zoomHistory.size(), 2u);
}

TEST_F(AutoExploration, InFullScreenTheStepWaitsTenSeconds) {
    // Set before the toggle, because the length of the wait is chosen when the timer is armed.
    s().modes.isChromeHidden = true;
    controller->toggleAuto();
    wait(9999);
    EXPECT_TRUE(s().nav.zoomHistory.empty());
    wait(1);
    EXPECT_EQ(s().nav.zoomHistory.size(), 1u);
}

TEST_F(AutoExploration, SwitchingOffCancelsTheStepAndDropsTheBoxSilentlyWhenOn) {
    // The box exists twice, in the view's selection and as the outgoing selection of the
    // navigation state. Both have to go when auto starts.
    view().selection().restoreSelection(PointF{0.5, 0.5}, 0.5);
    s().nav.currentOutgoingSelection = ZoomSelection{0.5, 0.5, 0.5};
    controller->toggleAuto();
    EXPECT_FALSE(view().selection().hasSelection);
    EXPECT_FALSE(view().shownSelection());
    EXPECT_FALSE(s().nav.currentOutgoingSelection);
    EXPECT_TRUE(s().modes.autoEnabled);  // no selection callback switched it off again

    controller->toggleAuto();
    EXPECT_FALSE(stepArmed());
    EXPECT_FALSE(controller->rootView()->modeToggle(ToggleSlot::autoExplore)->isOn);
    // Longer than the windowed and the full-screen wait together, so a timer left behind would
    // have shown itself.
    wait(20000);
    EXPECT_TRUE(s().nav.zoomHistory.empty());
}

TEST_F(AutoExploration, AStepThatCannotBeTakenOnlyRearms) {
    // Deep inside the main cardioid: every pixel is interior.
    s().nav.current = Viewport{-0.21, -0.19, -0.0075, 0.0075};
    controller->render();
    ASSERT_TRUE(settle());
    controller->toggleAuto();
    const uint64_t generation = controller->renderGeneration();
    wait(7000);
    // Here no render will finish to arm the next step, so the failed step has to arm it itself or
    // the mode would stop for good.
    EXPECT_TRUE(stepArmed());
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_TRUE(s().nav.zoomHistory.empty());

    // A render in flight: the same.
    s().nav.current = Viewport{};
    // Deliberately not settled: the timer has to fire while this render is still in flight. The
    // default view has candidates, so only the render holds the step back.
    controller->render();
    wait(7000);
    EXPECT_TRUE(stepArmed());
    EXPECT_TRUE(s().nav.zoomHistory.empty());
}

TEST_F(AutoExploration, TooDeepAZoomStartsOverAndBackReturnsToTheDeepView) {
    const double width = 4 / 8e14;  // any step of 1.4 or more reaches 1e15
    // The points around 1 + 0.5i lie outside the Mandelbrot set, so the picture offers candidates.
    // Even the smallest step gives 8e14 x 1.4 = 1.12e15, so the random draw cannot change the
    // outcome.
    const Viewport deep{1.0, 1.0 + width, 0.5, 0.5 + width * 0.625};
    s().nav.current = deep;
    controller->render();
    ASSERT_TRUE(settle());
    controller->toggleAuto();
    wait(7000);
    EXPECT_EQ(s().nav.current, Viewport{});
    ASSERT_TRUE(settle());
    controller->performCommand(CommandId::zoomBack);
    // Starting over is recorded in the history like any other step, so the deep view is not lost.
    EXPECT_EQ(s().nav.current, deep);
    EXPECT_TRUE(s().modes.autoEnabled);
}

TEST_F(AutoExploration, TheJuliaViewInFullScreenPausesTheSteps) {
    controller->toggleAuto();
    // Set after the toggle, so the first timer still has the windowed wait of seven seconds.
    s().modes.isChromeHidden = true;
    s().modes.isShowingJuliaFullscreen = true;
    wait(7000);
    EXPECT_TRUE(s().nav.zoomHistory.empty());
    EXPECT_FALSE(stepArmed());
    controller->render();
    ASSERT_TRUE(settle());
    // Finishing a render normally arms a step; while the Julia view is shown it must not. Leaving
    // that view therefore needs the explicit scheduleStep() below.
    EXPECT_FALSE(stepArmed());

    // Back to the Mandelbrot view: the next step comes after the full-screen wait.
    s().modes.isShowingJuliaFullscreen = false;
    controller->autoExploration().scheduleStep();
    wait(9999);
    EXPECT_TRUE(s().nav.zoomHistory.empty());
    wait(1);
    EXPECT_EQ(s().nav.zoomHistory.size(), 1u);
}

TEST_F(AutoExploration, InFullScreenTheOldPictureFadesOutOverTheNewOne) {
    s().modes.isChromeHidden = true;
    const std::vector<uint8_t> old = pictureBytes();
    controller->toggleAuto();
    wait(10000);
    // The overlay appears with the step itself, before the new render is done, and holds still
    // until there is a new picture to reveal.
    AutoDissolveOverlay* overlay = controller->autoExploration().dissolveOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parentWidget(), &view());
    EXPECT_EQ(overlay->geometry(), view().rect());
    // It covers the whole view, so clicks and gestures have to pass through to the picture
    // beneath.
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(overlay->isFading());

    ASSERT_TRUE(settle());
    // The render beneath replaced the live picture; the overlay kept its own copy.
    EXPECT_NE(pictureBytes(), old);
    EXPECT_EQ(bytesOf(overlay->picture()), old);
    ASSERT_TRUE(overlay->isFading());
    EXPECT_EQ(controller->autoExploration().dissolveOverlay(), overlay);

    // A QPointer turns null when the widget is destroyed, which a plain pointer could not show.
    QPointer<AutoDissolveOverlay> faded = overlay;
    wait(1400);
    // Near the end of the fade the overlay is almost invisible but still there; 200 ms later it
    // has been taken down.
    EXPECT_EQ(controller->autoExploration().dissolveOverlay(), overlay);
    EXPECT_LT(overlay->opacity(), 0.1);
    wait(200);
    EXPECT_EQ(controller->autoExploration().dissolveOverlay(), nullptr);
    // The widget is deleted through a deferred-delete event, which has to be delivered by hand
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(faded);
}

TEST_F(AutoExploration, AFadeEndingAfterTheNextStepLeavesTheNewOverlay) {
    s().modes.isChromeHidden = true;
    controller->toggleAuto();
    wait(10000);
    ASSERT_TRUE(settle());
    QPointer<AutoDissolveOverlay> first = controller->autoExploration().dissolveOverlay();
    ASSERT_TRUE(first);
    // The next step replaces the overlay while the first still fades.
    wait(10000);
    AutoDissolveOverlay* second = controller->autoExploration().dissolveOverlay();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    // Stands in for the late end of the first fade. Removal has to compare the overlay it is given
    // with the current one, or the old fade would take the new overlay away.
    controller->autoExploration().removeDissolveOverlay(first);
    EXPECT_EQ(controller->autoExploration().dissolveOverlay(), second);

    // Switching off removes it at once.
    controller->toggleAuto();
    EXPECT_EQ(controller->autoExploration().dissolveOverlay(), nullptr);
    // The widget has left the controller but is not yet destroyed, so it can still be asked
    // whether it shows.
    EXPECT_FALSE(second->isVisible());
}

TEST_F(AutoExploration, TheWindowedLayoutHasNoOverlay) {
    controller->toggleAuto();
    // The step is taken at seven seconds as usual; only the dissolve is left out.
    wait(7000);
    EXPECT_EQ(controller->autoExploration().dissolveOverlay(), nullptr);
}

TEST_F(AutoExploration, ActionsOnThePictureOverlaysAndAppliedViewsSwitchItOff) {
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    SelectionModel& gestures = view().selection();
    const Action actions[] = {
        {"click on the box",
         [&] {
             // Placed without a notification, which would switch auto off by itself.
             gestures.pinchAnchorFraction = PointF{0.5, 0.5};
             gestures.pinchBoxFraction = 0.5;
             gestures.hasSelection = true;
             // The box is centred and half the picture wide, so a click in the middle lands inside
             // it.
             gestures.singleClick(PointF{kPictureWidth / 2.0, kPictureHeight / 2.0});
         }},
        {"swipe right", [&] { gestures.swipeRight(); }},
        {"swipe left", [&] { gestures.swipeLeft(); }},
        {"double click", [&] { gestures.doubleClick(); }},
        {"selection change", [&] { gestures.pinchBegan(PointF{10, 10}, 1.0); }},
        {"applying a bookmark",
         [&] {
             Bookmark b;
             b.xmin = -1;
             b.xmax = 0;
             b.ymin = -0.25;
             b.ymax = 0.5;
             // The current colours are reused, so the bookmark carries a complete palette.
             b.paletteColors.colors = s().coloring.colorTable;
             controller->applyBookmark(b);
         }},
        {"opening the explanations", [&] { controller->showExplanationsOverlay(); }},
        {"opening the palette browser", [&] { controller->palettes().showBrowser(); }},
        {"Reset All", [&] { controller->resetAll(); }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        controller->toggleAuto();
        // Makes sure that auto is on before the action, so that being off afterwards is the
        // action's doing.
        ASSERT_TRUE(s().modes.autoEnabled);
        action.run();
        EXPECT_FALSE(s().modes.autoEnabled);
        EXPECT_FALSE(stepArmed());
        // Drops whatever box the action left, so the next one starts from the same state.
        gestures.clearSelection(false);
    }
}

TEST_F(AutoExploration, HistoryArrowsResetViewAndNewPalettesLeaveItRunning) {
    controller->toggleAuto();
    // The first step gives the history an entry for Back and Forward to move between.
    wait(7000);
    ASSERT_TRUE(settle());
    controller->performCommand(CommandId::zoomBack);
    controller->performCommand(CommandId::zoomForward);
    controller->performCommand(CommandId::resetView);
    controller->performCommand(CommandId::regeneratePalette);
    EXPECT_TRUE(s().modes.autoEnabled);
    // These commands may leave a render running, and the next step is armed only when it has
    // finished.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(stepArmed());
}

}  // namespace
}  // namespace spiral::testing
