#pragma once
// The zoom selection box of the Mandelbrot view and the gesture state machine that
// drives it. Pure geometry and callbacks: the widget translates its input events
// (mouse, wheel, native gestures, timers) into the handler calls below and draws
// the box that the showSelection hook reports. Main thread only; every callback
// runs synchronously inside the handler that causes it.
//
// States: none (both flags false), sizing (a pinch is in progress) and selected
// (a finished box is shown and a click can zoom into it).
#include <cmath>
#include <functional>
#include <optional>

namespace spiral {

struct PointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
    double x = 0;  // left edge; origin at the top left, y grows downwards
    double y = 0;  // top edge
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Half-open: points on the left and top edges are inside, on the right and bottom edges not.
    bool containsHalfOpen(PointF p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// The recognisers that the two delegate rules tell apart.
enum class GestureKind { pinch, paletteShiftPan, frequencyShiftPan, other };

class SelectionModel {
public:
    static constexpr double minSelectionSize = 12;        // smallest kept box side, points
    static constexpr double pinchBaseBoxFraction = 0.12;  // box fraction at pinch scale 1

    // Selection state; the owner may write these, then call updateSelectionLayer(true).
    PointF pinchAnchorFraction;    // box centre as fractions of the view width and height
    double pinchBoxFraction = 0;   // box side as a fraction of the view width (and height)
    bool isSizingSelection = false;
    bool hasSelection = false;

    // Requests to the owner; each is called only when installed.
    std::function<void(RectF pixels)> onZoomRequested;  // buffer pixels, origin top left
    std::function<void(std::optional<RectF> points)> onSelectionChanged;  // nothing: the box vanished
    std::function<void()> onColorCycleRequested;
    std::function<void()> onZoomHistoryBackRequested;
    std::function<void()> onZoomHistoryForwardRequested;
    std::function<void()> onPaletteShiftBegan;
    std::function<void(double heightFraction)> onPaletteShiftChanged;  // up is positive
    std::function<void()> onFrequencyShiftBegan;
    std::function<void(double widthFraction, double heightFraction)> onFrequencyShiftChanged;  // right, up positive
    std::function<void()> onLongPressMenuRequested;

    // The widget's drawing hook: the box to draw in view points, or nothing to hide it.
    std::function<void(std::optional<RectF> points)> showSelection;

    // The view's bounds in points and the device pixels per point. The model does not
    // redraw on its own: after a layout the widget calls updateSelectionLayer(false).
    void setViewSize(double width, double height, double scale);
    double viewWidth() const { return width_; }
    double viewHeight() const { return height_; }
    double scale() const { return scale_; }

    bool isSelectionShown() const { return isSizingSelection || hasSelection; }

    // The box centred on the anchor, each edge clipped to the view on its own.
    RectF selectionRect(double width, double height) const;
    RectF selectionRect() const { return selectionRect(width_, height_); }
    RectF selectionRectInPixels(double scale) const;
    RectF selectionRectInPixels() const { return selectionRectInPixels(scale_); }

    // Shows or hides the box from the two flags; with notify, then reports it.
    void updateSelectionLayer(bool notify);
    // When a box is shown or sizing: both flags false, then updateSelectionLayer(true).
    void clearSelectionThenCall(std::function<void()> callback);

    // The owner's clear. With notify it reports the vanished box (only when there was
    // one); without, the flags drop and the box is hidden with no callback.
    void clearSelection(bool notify);
    // The owner's restore of a recorded box: selected when it is at least 12 x 12
    // points on the current view, else none; reported either way.
    void restoreSelection(PointF anchorFraction, double boxFraction);
    // The same after taking width x height points as the current view size.
    void restoreSelection(PointF anchorFraction, double boxFraction, double width, double height);

    // Pinch, scale as the platform reports it (1 at the start of the gesture).
    void pinchBegan(PointF location, double scale);
    void pinchChanged(double scale);
    void pinchEnded(double scale);
    void pinchCancelled(double scale);

    // Click after the double click has failed; location in view points.
    void singleClick(PointF location);
    void doubleClick();
    void swipeRight();
    void swipeLeft();
    void longPressBegan();

    // One-finger vertical drag; translation is the total since the drag began, points.
    void paletteShiftPanBegan();
    void paletteShiftPanChanged(PointF translation);
    void paletteShiftPanEnded(PointF translation);
    void paletteShiftPanCancelled(PointF translation);

    // Two-finger drag or scroll; translation is the total since it began, points.
    void frequencyShiftPanBegan();
    void frequencyShiftPanChanged(PointF translation);
    void frequencyShiftPanEnded(PointF translation);
    void frequencyShiftPanCancelled(PointF translation);

    // A pan may begin only when mostly vertical (|ty| > |tx|); other gestures always may.
    static bool shouldBeginPan(double tx, double ty) { return std::abs(ty) > std::abs(tx); }
    static bool shouldBegin(GestureKind kind, PointF translation);
    // The pinch and the two-finger pan exclude each other; every other pair may run together.
    static bool shouldRecognizeSimultaneously(GestureKind a, GestureKind b);

private:
    bool boxIsKeepable() const;
    void finishPinch(double scale);
    void reportPaletteShift(PointF translation);
    void reportFrequencyShift(PointF translation);

    double width_ = 0;   // view bounds, points
    double height_ = 0;
    double scale_ = 1;   // device pixels per point
};

}  // namespace spiral
