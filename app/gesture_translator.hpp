#pragma once
// Turns the Mandelbrot view's mouse, wheel and touchpad events into the calls of the
// selection state machine, the way the desktop stands in for touch gestures:
//
// - pinch: a native touchpad pinch, or Ctrl + wheel around the cursor (1.1 per
//   notch), ending 300 ms after the last notch or at the first wheel event without
//   Ctrl; both size the same box;
// - click and double click: a click is reported once the double-click interval has
//   passed without a second press;
// - long press: 0.5 s without moving beyond the drag distance;
// - one-finger pan: a left-button drag that starts mostly vertical;
// - two-finger pan: wheel or touchpad scrolling without Ctrl, beginning after a pause
//   and ending on the scroll's end phase or 250 ms after the last event;
// - swipes: the Back and Forward mouse buttons, native swipes, and mostly horizontal
//   scrolls of at least 80 px.
//
// The pinch and the two-finger pan exclude each other: whichever began first keeps
// the input until it ends.
#include <QPointF>

#include "engine/selection.hpp"
#include "platform/scheduler.hpp"

class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;

namespace spiral {

class GestureTranslator {
public:
    static constexpr int longPressMilliseconds = 500;
    static constexpr double wheelPinchStepPerNotch = 1.1;
    static constexpr int wheelPinchIdleMilliseconds = 300;
    static constexpr int scrollIdleMilliseconds = 250;
    static constexpr double flickDistance = 80;     // points of horizontal scroll that make a swipe
    static constexpr double pixelsPerWheelNotch = 20;  // scroll distance of one mouse-wheel notch

    GestureTranslator(SelectionModel& model, Scheduler& scheduler);
    ~GestureTranslator();
    GestureTranslator(const GestureTranslator&) = delete;
    GestureTranslator& operator=(const GestureTranslator&) = delete;

    void mousePress(const QMouseEvent& event);
    void mouseMove(const QMouseEvent& event);
    void mouseRelease(const QMouseEvent& event);
    void mouseDoubleClick(const QMouseEvent& event);
    void wheel(const QWheelEvent& event);
    // True when the event was one of the gestures handled here.
    bool nativeGesture(const QNativeGestureEvent& event);

private:
    bool isPinching() const { return wheelPinchActive_ || nativePinchActive_; }

    void cancelTimer(Scheduler::TimerId& id);
    void finishWheelPinch();
    void finishScroll();
    void scrollBy(QPointF fingerTranslation);

    SelectionModel& model_;
    Scheduler& scheduler_;

    // Left button.
    bool leftDown_ = false;
    QPointF pressPosition_;
    bool moved_ = false;           // beyond the drag distance since the press
    bool paletteShiftPan_ = false; // the drag became the palette pan
    bool longPressFired_ = false;
    bool doubleClickPress_ = false;
    Scheduler::TimerId longPressTimer_ = 0;
    Scheduler::TimerId clickTimer_ = 0;

    // Pinches.
    bool wheelPinchActive_ = false;
    double wheelPinchScale_ = 1;
    Scheduler::TimerId wheelPinchTimer_ = 0;
    bool nativePinchActive_ = false;
    double nativePinchScale_ = 1;

    // Scrolling without Ctrl.
    struct Scroll {
        bool active = false;   // inside one scroll gesture
        bool decided = false;  // pan or flick chosen
        bool pan = false;      // it drives the two-finger pan
        bool flickFired = false;
        QPointF translation;   // total finger movement, points
    } scroll_;
    Scheduler::TimerId scrollTimer_ = 0;
};

}  // namespace spiral
