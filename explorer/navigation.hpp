#pragma once
// Zoom navigation without the widgets: the current viewport, the back and forward
// history and the box that leads forward from the current view. The controller adds
// the selection on the view, the render and the zoom-limit alert.
#include <optional>
#include <vector>

#include "engine/viewport.hpp"

namespace spiral {

inline constexpr int maxZoomHistoryCount = 100;  // entries kept in the back history

// A selection box as a history entry records it: centre as fractions of the view's
// width and height (origin top left), side as a fraction of the view (the box keeps
// the view's aspect ratio).
struct ZoomSelection {
    double anchorX = 0;
    double anchorY = 0;
    double box = 0;
    friend bool operator==(const ZoomSelection&, const ZoomSelection&) = default;
};

// One history entry: a viewport that was left and the box that led away from it.
struct ZoomBounds {
    Viewport bounds;
    std::optional<ZoomSelection> selection;
    friend bool operator==(const ZoomBounds&, const ZoomBounds&) = default;
};

struct NavigationState {
    Viewport current;                       // starts at the default view
    std::vector<ZoomBounds> zoomHistory;         // back history, oldest first
    std::vector<ZoomBounds> zoomForwardHistory;  // forward history, the next step last
    // The box shown on the current view that leads to the next view forward; known
    // only after a history step.
    std::optional<ZoomSelection> currentOutgoingSelection;
};

// A rectangle in buffer pixels, origin at the top left.
struct PixelRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

enum class ZoomCheck {
    ignored,       // under 1 x 1 pixel, or no buffers
    limitReached,  // the zoom factor would reach maxZoomFactor or not be finite
    accepted,
};

struct ZoomTarget {
    ZoomCheck check = ZoomCheck::ignored;
    Viewport viewport;  // the new view when accepted
};

// Where a zoom into `rect` of a bufferWidth x bufferHeight picture of `current` leads.
// Rows count down from the top edge ymax.
ZoomTarget zoomTarget(const Viewport& current, const PixelRect& rect, int bufferWidth, int bufferHeight,
                      double initialWidth = kInitialWidth);

// Appends; with 100 or more entries before the append, the oldest goes. Nothing else.
void pushZoomHistory(std::vector<ZoomBounds>& history, ZoomBounds entry);

// Starts a new line of navigation: the current view goes onto the back history with
// `leavingBox`, the forward history and the outgoing box are emptied, `next` becomes
// current.
void leaveFor(NavigationState& nav, const Viewport& next, std::optional<ZoomSelection> leavingBox);

// One step back: the current view and its outgoing box go onto the forward history
// (no cap), the newest back entry becomes current and its box the outgoing box.
// False, with nothing changed, when the back history is empty.
bool stepBack(NavigationState& nav);
// The mirror, through pushZoomHistory (so the cap applies).
bool stepForward(NavigationState& nav);

// True when `v` is exactly the default view.
bool isDefaultViewport(const Viewport& v);

}  // namespace spiral
