#include "explorer/command_table.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/julia_view.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "widgets/readout_format.hpp"

namespace spiral {

void MacViewController::wireSidebarPanels() {
    // The buttons and the Julia view die with the root view, before this controller.
    MainLayout& chrome = *root_;
    chrome.shortcutsExplanationsLink->onTap = [this] { showExplanationsOverlay(); };
    bindCommand(chrome.paletteExpandButton->onTap, CommandId::showPaletteBrowser);
    bindCommand(chrome.paletteExplanationsLink->onTap,
                CommandId::showPaletteExplanationsOverlay);
    bindCommand(chrome.bookmarksExpandButton->onTap, CommandId::showBookmarksBrowser);
    bindCommand(chrome.bookmarksExplanationsLink->onTap,
                CommandId::showBookmarksExplanationsOverlay);
    // Kept for the Julia PNG export.
    juliaView_->onImageUpdated = [this](const QImage& image) { lastJuliaImage_ = image; };
}

void MacViewController::updateBookmarksStatusLabel() {
    if (!root_) return;
    const std::optional<std::string>& name = state_.names.currentBookmarkName;
    const Viewport& v = state_.nav.current;
    // zoomText shows a width that is not positive and finite as a zoom of 1.
    const double zoom = ExplorerConstants::initialWidth / (v.xmax - v.xmin);
    root_->setBookmarksStatus(name ? QString::fromStdString(*name) : QStringLiteral("Unsaved Location"),
                              QString::fromStdString(zoomText(zoom)));
}

}  // namespace spiral
