/*
 * Turns pinches, clicks, swipes and pans into a selection box and into callbacks to the owner. The
 * box is stored as an anchor and a size, both fractions of the view, and selectionRect works out
 * its edges from them when asked. Each pinch step changes the fractions or flags and then calls
 * updateSelectionLayer, which draws the box and reports it. Pan distances are reported as
 * fractions of the view too, so setViewSize has to give a positive size before they are sent. An
 * empty callback is skipped.
 */
#include "engine/selection.hpp"

#include <algorithm>

namespace spiral {

void SelectionModel::setViewSize(double width, double height, double scale) {
    width_ = width;
    height_ = height;
    scale_ = scale;
}

RectF SelectionModel::selectionRect(double width, double height) const {
    const double cx = pinchAnchorFraction.x * width;
    const double cy = pinchAnchorFraction.y * height;
    const double f = pinchBoxFraction >= 0 ? pinchBoxFraction : 0;  // NaN counts as 0
    const double bw = f * width;
    const double bh = f * height;
    // The box is cut at the view's edges, not shifted: in a view 400 wide, an anchor at 0.1 and a
    // fraction of 0.5 span -60 to 140, which leaves 0 to 140.
    const double left = std::max(cx - bw / 2, 0.0);
    const double top = std::max(cy - bh / 2, 0.0);
    const double right = std::min(cx + bw / 2, width);
    const double bottom = std::min(cy + bh / 2, height);
    // An anchor outside the view can put left beyond right; the size then becomes 0 instead of
    // negative.
    return RectF{left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
}

RectF SelectionModel::selectionRectInPixels(double scale) const {
    const RectF r = selectionRect();
    return RectF{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// A set showSelection runs even when notify is false, and gets an empty optional when no box is
// shown.
void SelectionModel::updateSelectionLayer(bool notify) {
    std::optional<RectF> box;
    if (isSelectionShown()) box = selectionRect();
    if (showSelection) showSelection(box);
    if (notify && onSelectionChanged) onSelectionChanged(box);
}

// The callback is taken by value, so it stays valid even if onSelectionChanged replaces the member
// it came from. It runs after the box is gone, and also when there was none to clear.
void SelectionModel::clearSelectionThenCall(std::function<void()> callback) {
    if (isSelectionShown()) {
        isSizingSelection = false;
        hasSelection = false;
        updateSelectionLayer(true);
    }
    if (callback) callback();
}

void SelectionModel::clearSelection(bool notify) {
    if (notify) {
        clearSelectionThenCall(nullptr);
        return;
    }
    isSizingSelection = false;
    hasSelection = false;
    if (showSelection) showSelection(std::nullopt);
}

// Measures the box after clipping, so a large box near a corner can still be too small to keep.
bool SelectionModel::boxIsKeepable() const {
    const RectF r = selectionRect();
    return r.width >= minSelectionSize && r.height >= minSelectionSize;
}

void SelectionModel::restoreSelection(PointF anchorFraction, double boxFraction) {
    pinchAnchorFraction = anchorFraction;
    pinchBoxFraction = boxFraction;
    isSizingSelection = false;
    // A box that is too small leaves the fractions stored but nothing selected.
    hasSelection = boxIsKeepable();
    updateSelectionLayer(true);
}

void SelectionModel::restoreSelection(PointF anchorFraction, double boxFraction, double width, double height) {
    setViewSize(width, height, scale_);
    restoreSelection(anchorFraction, boxFraction);
}

void SelectionModel::pinchBegan(PointF location, double scale) {
    if (width_ > 0 && height_ > 0) {
        pinchAnchorFraction = PointF{location.x / width_, location.y / height_};
    } else {
        pinchAnchorFraction = PointF{};
    }
    pinchBoxFraction = scale * pinchBaseBoxFraction;
    isSizingSelection = true;
    hasSelection = false;
    updateSelectionLayer(true);
}

// The anchor stays where the pinch began; only the size follows the fingers.
void SelectionModel::pinchChanged(double scale) {
    pinchBoxFraction = scale * pinchBaseBoxFraction;
    updateSelectionLayer(true);
}

void SelectionModel::finishPinch(double scale) {
    pinchBoxFraction = scale * pinchBaseBoxFraction;
    isSizingSelection = false;
    hasSelection = boxIsKeepable();
    updateSelectionLayer(true);
}

void SelectionModel::pinchEnded(double scale) { finishPinch(scale); }
void SelectionModel::pinchCancelled(double scale) { finishPinch(scale); }

void SelectionModel::singleClick(PointF location) {
    if (!hasSelection) return;
    // The zoom request comes before the box is cleared, so its handler can still
    // read the fractions that produced it.
    if (selectionRect().containsHalfOpen(location) && onZoomRequested) onZoomRequested(selectionRectInPixels());
    // A click outside the box also clears it, without a zoom request.
    hasSelection = false;
    updateSelectionLayer(true);
}

void SelectionModel::doubleClick() {
    if (onColorCycleRequested) onColorCycleRequested();
}

void SelectionModel::swipeRight() { clearSelectionThenCall(onZoomHistoryBackRequested); }
void SelectionModel::swipeLeft() { clearSelectionThenCall(onZoomHistoryForwardRequested); }

void SelectionModel::longPressBegan() {
    if (onLongPressMenuRequested) onLongPressMenuRequested();
}

void SelectionModel::paletteShiftPanBegan() {
    // The negated comparison rejects a NaN height as well as zero and negative ones.
    if (!(height_ > 0)) return;
    if (onPaletteShiftBegan) onPaletteShiftBegan();
    if (onPaletteShiftChanged) onPaletteShiftChanged(0);
}

void SelectionModel::reportPaletteShift(PointF translation) {
    if (!(height_ > 0)) return;
    // Upward movement counts as positive: a translation of -100 in y in a view 400 high reports
    // 0.25.
    if (onPaletteShiftChanged) onPaletteShiftChanged(-translation.y / height_);
}

void SelectionModel::paletteShiftPanChanged(PointF translation) { reportPaletteShift(translation); }
void SelectionModel::paletteShiftPanEnded(PointF translation) { reportPaletteShift(translation); }
void SelectionModel::paletteShiftPanCancelled(PointF translation) { reportPaletteShift(translation); }

void SelectionModel::frequencyShiftPanBegan() {
    if (!(height_ > 0) || !(width_ > 0)) return;
    if (onFrequencyShiftBegan) onFrequencyShiftBegan();
    if (onFrequencyShiftChanged) onFrequencyShiftChanged(0, 0);
}

void SelectionModel::reportFrequencyShift(PointF translation) {
    if (!(height_ > 0) || !(width_ > 0)) return;
    if (onFrequencyShiftChanged) onFrequencyShiftChanged(translation.x / width_, -translation.y / height_);
}

void SelectionModel::frequencyShiftPanChanged(PointF translation) { reportFrequencyShift(translation); }
void SelectionModel::frequencyShiftPanEnded(PointF translation) { reportFrequencyShift(translation); }
void SelectionModel::frequencyShiftPanCancelled(PointF translation) { reportFrequencyShift(translation); }

bool SelectionModel::shouldBegin(GestureKind kind, PointF translation) {
    if (kind == GestureKind::paletteShiftPan || kind == GestureKind::frequencyShiftPan) {
        return shouldBeginPan(translation.x, translation.y);
    }
    return true;
}

bool SelectionModel::shouldRecognizeSimultaneously(GestureKind a, GestureKind b) {
    // Checked in both orders, because the two gestures may be passed either way round; every other
    // pair may run together.
    const bool pinchAndTwoFinger = (a == GestureKind::pinch && b == GestureKind::frequencyShiftPan) ||
                                   (a == GestureKind::frequencyShiftPan && b == GestureKind::pinch);
    return !pinchAndTwoFinger;
}

}  // namespace spiral
