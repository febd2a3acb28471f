/*
 * Translates raw input events into begin, change and end calls on the model by keeping separate
 * state for the left button, the two kinds of pinch and the scroll. Movement is summed until it
 * passes a threshold, then one meaning is chosen and kept until the gesture ends. Wheels send no
 * end event, so restarted idle timers close their gestures. A timer id of 0 means nothing is
 * pending, which is why each callback clears its own id before it does anything else.
 */
#include "app/gesture_translator.hpp"

#include <cmath>
#include <numbers>

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QStyleHints>
#include <QWheelEvent>

namespace spiral {

namespace {

PointF toPoint(QPointF p) { return {p.x(), p.y()}; }

std::chrono::milliseconds ms(int value) { return std::chrono::milliseconds(value); }

int doubleClickInterval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

int dragDistance() { return QGuiApplication::styleHints()->startDragDistance(); }

}  // namespace

GestureTranslator::GestureTranslator(SelectionModel& model, Scheduler& scheduler)
    : model_(model), scheduler_(scheduler) {}

// The scheduled callbacks capture this, so none may stay pending after destruction. A gesture
// still running gets no end call.
GestureTranslator::~GestureTranslator() {
    cancelTimer(longPressTimer_);
    cancelTimer(clickTimer_);
    cancelTimer(wheelPinchTimer_);
    cancelTimer(scrollTimer_);
}

// Takes the id by reference and zeroes it, so cancelling twice, or with no timer pending, does
// nothing.
void GestureTranslator::cancelTimer(Scheduler::TimerId& id) {
    if (id != 0) scheduler_.cancel(id);
    id = 0;
}

void GestureTranslator::mousePress(const QMouseEvent& event) {
    switch (event.button()) {
    case Qt::BackButton:
        model_.swipeRight();
        return;
    case Qt::ForwardButton:
        model_.swipeLeft();
        return;
    case Qt::LeftButton:
        break;
    default:
        return;
    }
    leftDown_ = true;
    pressPosition_ = event.position();
    moved_ = false;
    paletteShiftPan_ = false;
    longPressFired_ = false;
    // The flags describe one press only, so leftovers from a drag or long press that ended without
    // a click are dropped here.
    doubleClickPress_ = false;
    cancelTimer(longPressTimer_);
    longPressTimer_ = scheduler_.schedule(ms(longPressMilliseconds), [this] {
        longPressTimer_ = 0;
        longPressFired_ = true;
        model_.longPressBegan();
    });
}

void GestureTranslator::mouseDoubleClick(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return;
    // The second press of a double click: the first click is not a click any more.
    cancelTimer(clickTimer_);
    // Qt delivers the second press as a double-click event instead of a press, so the normal press
    // setup has to be run by hand. It clears doubleClickPress_, hence the flag is set after it.
    mousePress(event);
    doubleClickPress_ = true;
}

void GestureTranslator::mouseMove(const QMouseEvent& event) {
    if (!leftDown_) return;
    const QPointF translation = event.position() - pressPosition_;
    if (!moved_) {
        // Horizontal and vertical distance are added: with a drag distance of 10, a move of (6, 5)
        // counts as 11 and passes.
        if (translation.manhattanLength() < dragDistance()) return;
        moved_ = true;
        cancelTimer(longPressTimer_);
        // Asked once, when the threshold is crossed. A refused drag stays moved_ and so produces
        // neither a pan nor a click.
        if (SelectionModel::shouldBegin(GestureKind::paletteShiftPan, toPoint(translation))) {
            paletteShiftPan_ = true;
            model_.paletteShiftPanBegan();
        }
    }
    if (paletteShiftPan_) model_.paletteShiftPanChanged(toPoint(translation));
}

void GestureTranslator::mouseRelease(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !leftDown_) return;
    leftDown_ = false;
    cancelTimer(longPressTimer_);
    if (paletteShiftPan_) {
        paletteShiftPan_ = false;
        model_.paletteShiftPanEnded(toPoint(event.position() - pressPosition_));
        return;
    }
    // A drag or a long press has already used up this press, so its release must not count as a
    // click.
    if (moved_ || longPressFired_) return;
    if (doubleClickPress_) {
        doubleClickPress_ = false;
        model_.doubleClick();
        return;
    }
    // Copied out now because the event is gone by the time the timer fires.
    const PointF location = toPoint(event.position());
    cancelTimer(clickTimer_);
    clickTimer_ = scheduler_.schedule(ms(doubleClickInterval()), [this, location] {
        clickTimer_ = 0;
        model_.singleClick(location);
    });
}

void GestureTranslator::wheel(const QWheelEvent& event) {
    if (event.modifiers().testFlag(Qt::ControlModifier)) {
        // Notches are swallowed, not saved up, while the other gesture holds the input.
        if (scroll_.pan || nativePinchActive_) return;
        const double notches = event.angleDelta().y() / double(QWheelEvent::DefaultDeltasPerStep);
        if (notches == 0) return;
        // A power makes notches multiply: 120 units give 1.1, 240 give 1.21, and one notch back
        // returns to the earlier scale. High-resolution wheels send fractions, such as 60 units
        // for about 1.049.
        const double factor = std::pow(wheelPinchStepPerNotch, notches);
        if (!wheelPinchActive_) {
            wheelPinchActive_ = true;
            wheelPinchScale_ = factor;
            // The first notch is already part of the starting scale, so no separate change call
            // follows.
            model_.pinchBegan(toPoint(event.position()), wheelPinchScale_);
        } else {
            wheelPinchScale_ *= factor;
            model_.pinchChanged(wheelPinchScale_);
        }
        cancelTimer(wheelPinchTimer_);
        wheelPinchTimer_ = scheduler_.schedule(ms(wheelPinchIdleMilliseconds), [this] {
            wheelPinchTimer_ = 0;
            finishWheelPinch();
        });
        return;
    }
    // Must come before the scroll handling: scrollBy refuses a pan while isPinching() is true, and
    // this same event may start one.
    if (wheelPinchActive_) finishWheelPinch();

    switch (event.phase()) {
    // Closes a scroll that was still waiting for its idle timer, so the new one starts from zero.
    case Qt::ScrollBegin:
        finishScroll();
        return;
    case Qt::ScrollEnd:
        finishScroll();
        return;
    case Qt::ScrollMomentum:
        // The fingers have left the touchpad.
        return;
    case Qt::NoScrollPhase:
    case Qt::ScrollUpdate:
        break;
    }
    QPointF delta = event.pixelDelta().isNull()
                        ? QPointF(event.angleDelta()) * (pixelsPerWheelNotch / double(QWheelEvent::DefaultDeltasPerStep))
                        : QPointF(event.pixelDelta());
    // Follow the fingers (content direction), whatever the system's scroll direction.
    if (!event.inverted()) delta = -delta;
    scrollBy(delta);
}

void GestureTranslator::scrollBy(QPointF fingerTranslation) {
    // Empty deltas neither open a scroll nor prolong its idle time.
    if (fingerTranslation.isNull()) return;
    if (!scroll_.active) scroll_ = Scroll{true, false, false, false, {}};
    scroll_.translation += fingerTranslation;
    cancelTimer(scrollTimer_);
    scrollTimer_ = scheduler_.schedule(ms(scrollIdleMilliseconds), [this] {
        scrollTimer_ = 0;
        finishScroll();
    });
    const PointF total = toPoint(scroll_.translation);
    if (!scroll_.decided) {
        // Like a pan recogniser, wait for a little movement before choosing.
        if (std::abs(total.x) + std::abs(total.y) < dragDistance()) return;
        scroll_.decided = true;
        // Decided once from the summed movement. A scroll that is not a pan can still become a
        // swipe below.
        scroll_.pan = !isPinching() && SelectionModel::shouldBegin(GestureKind::frequencyShiftPan, total);
        if (scroll_.pan) model_.frequencyShiftPanBegan();
    }
    if (scroll_.pan) {
        // Passes the whole sum, so the movement spent on reaching the threshold is not lost.
        model_.frequencyShiftPanChanged(total);
        return;
    }
    // A total of (80, 30) swipes, while (90, 100) does not because it is more vertical. flickFired
    // allows one swipe per scroll, however far it goes.
    if (!scroll_.flickFired && std::abs(total.x) >= flickDistance && std::abs(total.x) >= std::abs(total.y)) {
        scroll_.flickFired = true;
        if (total.x > 0) {
            model_.swipeRight();
        } else {
            model_.swipeLeft();
        }
    }
}

void GestureTranslator::finishScroll() {
    cancelTimer(scrollTimer_);
    const Scroll ended = scroll_;
    // State is reset before the model is called, so the scroll is already over from the
    // translator's side. An undecided scroll or a flick ends silently.
    scroll_ = Scroll{};
    if (ended.pan) model_.frequencyShiftPanEnded(toPoint(ended.translation));
}

void GestureTranslator::finishWheelPinch() {
    cancelTimer(wheelPinchTimer_);
    // Reached both from the timer and from a wheel event without Ctrl; the guard keeps the end
    // call single.
    if (!wheelPinchActive_) return;
    wheelPinchActive_ = false;
    model_.pinchEnded(wheelPinchScale_);
}

bool GestureTranslator::nativeGesture(const QNativeGestureEvent& event) {
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        nativePinchScale_ = 1;
        return true;
    case Qt::ZoomNativeGesture:
        if (scroll_.pan || wheelPinchActive_) return true;
        // Each event carries a relative change, so two values of 0.1 give 1.21.
        nativePinchScale_ *= 1 + event.value();
        if (!nativePinchActive_) {
            nativePinchActive_ = true;
            model_.pinchBegan(toPoint(event.position()), nativePinchScale_);
        } else {
            model_.pinchChanged(nativePinchScale_);
        }
        return true;
    case Qt::EndNativeGesture:
        // Zooms that were all ignored never began a pinch, so there is nothing to end.
        if (nativePinchActive_) {
            nativePinchActive_ = false;
            model_.pinchEnded(nativePinchScale_);
        }
        nativePinchScale_ = 1;
        return true;
    case Qt::SwipeNativeGesture: {
        // The value is the direction in degrees: 0 right, 180 left.
        const double c = std::cos(event.value() * std::numbers::pi / 180.0);
        // Accepts directions within 60 degrees of horizontal. A vertical swipe has a cosine near 0
        // and is consumed without effect.
        if (c > 0.5) {
            model_.swipeRight();
        } else if (c < -0.5) {
            model_.swipeLeft();
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace spiral
