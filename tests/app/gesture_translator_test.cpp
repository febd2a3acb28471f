/*
 * Feeds synthetic mouse, wheel and native gesture events to a real MandelbrotView and checks what
 * its SelectionModel ends up with. The fixture connects the model's callbacks to a string log and
 * a few last-value fields, so a test can read both the order of the requests and the numbers they
 * carried. Tests advance the ManualScheduler to reach the double-click wait, the long press and
 * the idle endings without sleeping. Those that restore a box first clear the log, so that it
 * holds only what the gesture caused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include "app/mandelbrot_view.hpp"
#include "platform/scheduler.hpp"
#include "tests/support/manual_scheduler.hpp"

namespace spiral {
namespace {

// An 800 x 500 view whose selection callbacks write a log.
class GestureTranslation : public ::testing::Test {
protected:
    // Declared before the view because the view is built from it. Members are destroyed in reverse
    // order, so the scheduler also outlives the view.
    ManualScheduler scheduler;
    MandelbrotView view{scheduler};
    std::vector<std::string> log;
    std::optional<RectF> lastBox;
    // The change callbacks overwrite this field and lastFrequencyShift instead of logging, so the
    // log does not depend on how many move events a drag produces.
    double lastPaletteShift = 0;
    PointF lastFrequencyShift;

    void SetUp() override {
        view.resize(800, 500);
        view.show();
        SelectionModel& s = view.selection();
        s.onZoomRequested = [this](RectF) { log.push_back("zoom"); };
        s.onSelectionChanged = [this](std::optional<RectF> box) {
            lastBox = box;
            log.push_back(box ? "box" : "no box");
        };
        s.onColorCycleRequested = [this] { log.push_back("double"); };
        s.onZoomHistoryBackRequested = [this] { log.push_back("back"); };
        s.onZoomHistoryForwardRequested = [this] { log.push_back("forward"); };
        s.onPaletteShiftBegan = [this] { log.push_back("palette began"); };
        s.onPaletteShiftChanged = [this](double d) { lastPaletteShift = d; };
        s.onFrequencyShiftBegan = [this] { log.push_back("frequency began"); };
        s.onFrequencyShiftChanged = [this](double dx, double dy) { lastFrequencyShift = PointF{dx, dy}; };
        s.onLongPressMenuRequested = [this] { log.push_back("long press"); };
    }

    static std::chrono::milliseconds clickDelay() {
        return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }

    void wheel(QPoint at, QPoint angleDelta, Qt::KeyboardModifiers modifiers, QPoint pixelDelta = {},
               Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        // The Ctrl tests pass angleDelta and the plain scrolling tests pass pixelDelta, leaving
        // the other one null. The final false marks the scroll direction as not inverted.
        QWheelEvent event(at, view.mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, modifiers, phase, false);
        QApplication::sendEvent(&view, &event);
    }

    void nativeGesture(Qt::NativeGestureType type, QPointF at, double value = 0) {
        // The 2 is the finger count, and the local point doubles as the scene position.
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  view.mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(&view, &event);
    }
};

TEST_F(GestureTranslation, AClickInsideTheBoxZoomsOnlyAfterTheDoubleClickInterval) {
    view.selection().restoreSelection(PointF{0.5, 0.5}, 0.12);
    log.clear();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 250));
    EXPECT_TRUE(log.empty());
    scheduler.advance(clickDelay());
    // The click lands in the middle of the box, at 0.5 of 800 and of 500. The zoom request comes
    // first and the box goes second, and the log comparison holds that order.
    EXPECT_EQ(log, (std::vector<std::string>{"zoom", "no box"}));
}

TEST_F(GestureTranslation, ADoubleClickCyclesColoursAndNeverClicks) {
    view.selection().restoreSelection(PointF{0.5, 0.5}, 0.12);
    log.clear();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 250));
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 250));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 250));
    // Twice the interval gives a click still pending from the first press time to fire. The log
    // would then also hold "zoom".
    scheduler.advance(clickDelay() * 2);
    EXPECT_EQ(log, (std::vector<std::string>{"double"}));
    EXPECT_TRUE(view.selection().hasSelection);
}

TEST_F(GestureTranslation, CtrlWheelSizesABoxAroundTheCursorAndEndsWhenIdle) {
    wheel(QPoint(400, 250), QPoint(0, 120), Qt::ControlModifier);
    EXPECT_TRUE(view.selection().isSizingSelection);
    EXPECT_EQ(view.selection().pinchAnchorFraction, (PointF{0.5, 0.5}));
    // One wheel step of 120 multiplies the starting fraction 0.12 by 1.1, giving 0.132. The later
    // delta of 240 counts as two steps, so the box ends at 0.12 * 1.331 = 0.15972 of the width, or
    // 127.776 px.
    EXPECT_DOUBLE_EQ(view.selection().pinchBoxFraction, 0.12 * 1.1);
    wheel(QPoint(10, 10), QPoint(0, 240), Qt::ControlModifier);
    // The anchor stays where the pinch began.
    EXPECT_EQ(view.selection().pinchAnchorFraction, (PointF{0.5, 0.5}));
    EXPECT_NEAR(view.selection().pinchBoxFraction, 0.12 * 1.1 * 1.1 * 1.1, 1e-12);

    // These wheel events carry no scroll phase, so a quiet period is what ends the pinch and
    // leaves the box selected.
    scheduler.advance(std::chrono::milliseconds(GestureTranslator::wheelPinchIdleMilliseconds));
    EXPECT_FALSE(view.selection().isSizingSelection);
    EXPECT_TRUE(view.selection().hasSelection);
    ASSERT_TRUE(lastBox);
    EXPECT_NEAR(lastBox->width, 800 * 0.12 * 1.331, 1e-9);
}

TEST_F(GestureTranslation, ANativePinchDrivesTheSameBox) {
    nativeGesture(Qt::BeginNativeGesture, QPointF(200, 100));
    // The value is growth relative to the current size: 0.5 multiplies by 1.5 and the later 1.0 by
    // 2, so 0.12 becomes 0.18 and then 0.36. The anchor is 200/800 and 100/500.
    nativeGesture(Qt::ZoomNativeGesture, QPointF(200, 100), 0.5);
    EXPECT_TRUE(view.selection().isSizingSelection);
    EXPECT_EQ(view.selection().pinchAnchorFraction, (PointF{0.25, 0.2}));
    nativeGesture(Qt::ZoomNativeGesture, QPointF(300, 300), 1.0);
    EXPECT_DOUBLE_EQ(view.selection().pinchBoxFraction, 0.12 * 1.5 * 2.0);
    nativeGesture(Qt::EndNativeGesture, QPointF(300, 300));
    EXPECT_TRUE(view.selection().hasSelection);
    EXPECT_EQ(log.back(), "box");
}

TEST_F(GestureTranslation, BackAndForwardButtonsAndFlicksAreSwipes) {
    QTest::mouseClick(&view, Qt::BackButton);
    QTest::mouseClick(&view, Qt::ForwardButton);
    nativeGesture(Qt::SwipeNativeGesture, QPointF(10, 10), 180);
    // A mostly horizontal scroll far enough is a flick; the rest of it does nothing more.
    for (int i = 0; i < 6; ++i) wheel(QPoint(100, 100), QPoint(), Qt::NoModifier, QPoint(-20, 1));
    // The last "back" comes from the scroll, whose six events add up to -120 px sideways and only
    // 6 px vertically. It must appear once, not once per event.
    EXPECT_EQ(log, (std::vector<std::string>{"back", "forward", "forward", "back"}));
}

TEST_F(GestureTranslation, AVerticalLeftDragShiftsThePaletteByTheViewHeight) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 400));
    QTest::mouseMove(&view, QPoint(402, 300));
    EXPECT_EQ(log, (std::vector<std::string>{"palette began"}));
    QTest::mouseMove(&view, QPoint(405, 275));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(405, 275));
    // The shift is measured from the press point, not from where the drag was recognised: (400 -
    // 275) / 500 = 0.25, with upward movement positive.
    EXPECT_DOUBLE_EQ(lastPaletteShift, 0.25);
    scheduler.advance(clickDelay() * 2);
    // A drag is neither a click nor a long press.
    EXPECT_EQ(log, (std::vector<std::string>{"palette began"}));
}

TEST_F(GestureTranslation, AHorizontalLeftDragStartsNoPan) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(200, 100));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    scheduler.advance(clickDelay() * 2);
    EXPECT_TRUE(log.empty());
}

TEST_F(GestureTranslation, AHeldPressIsALongPressAndNotAClick) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // Time has to pass before the release, since the press must still be held when the long press
    // falls due.
    scheduler.advance(std::chrono::milliseconds(GestureTranslator::longPressMilliseconds));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    scheduler.advance(clickDelay() * 2);
    EXPECT_EQ(log, (std::vector<std::string>{"long press"}));
}

TEST_F(GestureTranslation, ScrollingWithoutCtrlIsTheTwoFingerPanUntilIdle) {
    // Traditional scroll direction: the fingers move against the reported delta.
    wheel(QPoint(100, 100), QPoint(), Qt::NoModifier, QPoint(0, 50));
    wheel(QPoint(100, 100), QPoint(), Qt::NoModifier, QPoint(-40, 75));
    EXPECT_EQ(log, (std::vector<std::string>{"frequency began"}));
    // Deltas add up from the start of the pan: x is 40/800 = 0.05 with its sign turned, y is (50 +
    // 75)/500 = 0.25.
    EXPECT_DOUBLE_EQ(lastFrequencyShift.x, 40.0 / 800);
    EXPECT_DOUBLE_EQ(lastFrequencyShift.y, 125.0 / 500);
    // No pinch while the pan runs.
    wheel(QPoint(100, 100), QPoint(0, 120), Qt::ControlModifier);
    EXPECT_FALSE(view.selection().isSizingSelection);

    scheduler.advance(std::chrono::milliseconds(GestureTranslator::scrollIdleMilliseconds));
    // After the idle time the same kind of event begins a new pan whose sum starts at zero, so y
    // is 30/500 = 0.06 and not 155/500.
    wheel(QPoint(100, 100), QPoint(), Qt::NoModifier, QPoint(0, 30));
    EXPECT_EQ(log, (std::vector<std::string>{"frequency began", "frequency began"}));
    EXPECT_DOUBLE_EQ(lastFrequencyShift.y, 30.0 / 500);
}

}  // namespace
}  // namespace spiral
