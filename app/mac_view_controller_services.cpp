#include "app/components/bookmarks_feature.hpp"
#include "app/mac_view_controller.hpp"
#include "bookmarks/ui/bookmark_actions.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "engine/relief.hpp"

namespace spiral {

void MacViewController::applyBookmark(const Bookmark& bookmark) { applyBookmark(bookmark, BookmarkOrigin::stored); }

void MacViewController::promptAddIncomingBookmark(const Bookmark& bookmark) {
    bookmarks_->actions().promptAddIncomingBookmark(bookmark);
}

void MacViewController::applyPalette(const std::string& name, const ColorTable& colors) {
    if (state_.modes.autoEnabled) toggleAuto();
    ColoringState& coloring = state_.coloring;
    coloring.colorTable = colors;
    state_.names.currentPaletteName = name;
    coloring.paletteMode = PaletteMode::smooth;
    state_.names.currentBookmarkName.reset();
    coloring.frequency = 2.0;
    coloring.cycleOffset = 0;
    recolor();
    refreshControlsFromState();
}

}  // namespace spiral
