/*
 * Computes where a zoom leads and moves the current view through a back and a forward history,
 * both used as stacks with the newest entry last. A step in either direction stores the view being
 * left on the opposite stack, together with its outgoing box, so the reverse step can restore
 * both.
 */
#include "explorer/navigation.hpp"

#include <cmath>

namespace spiral {

ZoomTarget zoomTarget(const Viewport& current, const PixelRect& rect, int bufferWidth, int bufferHeight,
                      double initialWidth) {
    ZoomTarget target;
    if (rect.width < 1 || rect.height < 1) return target;
    if (bufferWidth <= 0 || bufferHeight <= 0) return target;

    const double dx = (current.xmax - current.xmin) / bufferWidth;
    const double newXmin = current.xmin + rect.x * dx;
    const double newXmax = current.xmin + (rect.x + rect.width) * dx;
    const double zoom = initialWidth / (newXmax - newXmin);
    // A NaN factor fails the >= comparison, so the isfinite test is what catches it.
    if (zoom >= maxZoomFactor || !std::isfinite(zoom)) {
        target.check = ZoomCheck::limitReached;
        return target;
    }
    const double dy = (current.ymax - current.ymin) / bufferHeight;
    target.viewport.xmin = newXmin;
    target.viewport.xmax = newXmax;
    // Rows grow downwards while y grows upwards, so the lower rectangle edge gives ymin. With ymax
    // 1.5, a height of 3 and 600 rows, dy is 0.005; y 150 and height 300 give -0.75 to 0.75.
    target.viewport.ymin = current.ymax - (rect.y + rect.height) * dy;
    target.viewport.ymax = current.ymax - rect.y * dy;
    target.check = ZoomCheck::accepted;
    return target;
}

void pushZoomHistory(std::vector<ZoomBounds>& history, ZoomBounds entry) {
    // Measured before the append: 100 entries become 101, then 100 again.
    const bool full = history.size() >= static_cast<size_t>(maxZoomHistoryCount);
    history.push_back(std::move(entry));
    if (full) history.erase(history.begin());
}

void leaveFor(NavigationState& nav, const Viewport& next, std::optional<ZoomSelection> leavingBox) {
    pushZoomHistory(nav.zoomHistory, ZoomBounds{nav.current, leavingBox});
    nav.zoomForwardHistory.clear();
    nav.currentOutgoingSelection.reset();
    // next is read after both histories have changed, so it must not refer to an entry in them.
    nav.current = next;
}

bool stepBack(NavigationState& nav) {
    if (nav.zoomHistory.empty()) return false;
    // Copied out first, since pop_back destroys the element.
    ZoomBounds entry = nav.zoomHistory.back();
    nav.zoomHistory.pop_back();
    nav.zoomForwardHistory.push_back(ZoomBounds{nav.current, nav.currentOutgoingSelection});
    nav.current = entry.bounds;
    nav.currentOutgoingSelection = entry.selection;
    return true;
}

bool stepForward(NavigationState& nav) {
    if (nav.zoomForwardHistory.empty()) return false;
    ZoomBounds entry = nav.zoomForwardHistory.back();
    nav.zoomForwardHistory.pop_back();
    pushZoomHistory(nav.zoomHistory, ZoomBounds{nav.current, nav.currentOutgoingSelection});
    nav.current = entry.bounds;
    nav.currentOutgoingSelection = entry.selection;
    return true;
}

bool isDefaultViewport(const Viewport& v) { return v == Viewport{}; }

}  // namespace spiral
