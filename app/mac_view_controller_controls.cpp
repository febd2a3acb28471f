/*
 * Ties the window's buttons and switches to the controller's operations and writes the
 * controller's state back into them. Taps run the zoom steps directly or go through bindCommand to
 * performCommand. In the other direction, showStateInControls, updateZoomHistoryControls and
 * updateHUD read state_ and push it into the widgets under root_, with the full-screen twins
 * following the bar. These refreshers leave the widgets alone while root_ is unset, but the wiring
 * dereferences it at once, so the root view must exist first.
 */
#include <QAbstractScrollArea>

#include <array>

#include "app/components/bookmarks_feature.hpp"
#include "explorer/command_table.hpp"
#include "app/components/palette_feature.hpp"
#include "app/components/picture_export.hpp"
#include "explorer/control_sync.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/hud_stat_view.hpp"
#include "widgets/controls/zoom_history_control.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "widgets/readout_format.hpp"

namespace spiral {

namespace {

using ToggleSet = std::array<BracketToggleControl*, kToggleSlotCount>;

void showStates(const ToggleSet& toggles, const ToggleStates& on) {
    // Slot i means the same switch in both arrays. A null slot has no control in this set and is
    // passed over.
    for (size_t i = 0; i < kToggleSlotCount; ++i) {
        if (toggles[i] == nullptr) continue;
        toggles[i]->isOn = on[i];
        toggles[i]->updateAppearance();
    }
}

// Cells show which palette or bookmark is current: repaint them all.
void reloadList(QAbstractScrollArea* list) {
    // A scroll area draws its cells on its viewport, so an update of the list widget itself would
    // not repaint them.
    if (list != nullptr) list->viewport()->update();
}

void setStatText(HUDStatView* stat, const QString& text) {
    if (stat != nullptr) stat->setValue(text);
}

}  // namespace

// Arrows and chevrons share the same two handlers, so a step works alike whichever pair the layout
// shows.
void MacViewController::wireChromeControls() {
    wireBottomBarControls();
    wireSidebarPanels();
    MainLayout& chrome = *root_;
    chrome.zoomBackControl->onTap = [this] { zoomBack(); };
    chrome.zoomForwardControl->onTap = [this] { zoomForward(); };
    chrome.zoomBackChevron->onTap = [this] { zoomBack(); };
    chrome.zoomForwardChevron->onTap = [this] { zoomForward(); };
}

void MacViewController::wireBottomBarControls() {
    // The controls die with the root view, which this controller deletes first, so the
    // callbacks never outlive it.
    MainLayout& chrome = *root_;
    wireModeToggles(chrome.modeToggles);
    const std::pair<BracketActionControl*, CommandId> actions[] = {
        {chrome.newPaletteControl, CommandId::regeneratePalette},
        {chrome.saveImageControl, CommandId::saveImage},
        {chrome.recordAnimationControl, CommandId::recordPaletteAnimation},
        {chrome.resetViewControl, CommandId::resetView},
        {chrome.resetAllControl, CommandId::confirmResetAll},
    };
    // The table can be local because each onTap receives a closure holding the controller and its
    // own copy of the id, nothing of the table.
    for (const auto& [control, id] : actions) bindCommand(control->onTap, id);
}

// Serves the bar and the full-screen panel alike. Each slot named in kModeSwitches must hold a
// control here, while showStates also accepts empty slots.
void MacViewController::wireModeToggles(const std::array<BracketToggleControl*, kToggleSlotCount>& toggles) {
    for (const ModeSwitch& entry : kModeSwitches) bindCommand(toggles[slotIndex(entry.slot)]->onTap, entry.command);
}

void MacViewController::selectPaletteMode(PaletteMode mode) {
    // No test for the mode already being chosen: a second tap rolls another palette.
    explorer_.selectPaletteMode(mode, services_.random);
}

void MacViewController::saveImage() {
    // A change of pixel size empties lastImage_ until handleImageUpdated delivers the next
    // picture, so a save in between does nothing.
    if (lastImage_.isNull()) return;
    pictureExport_->exportImage(lastImage_);
}

void MacViewController::refreshControlsFromState() { explorer_.report(Change::switches); }

void MacViewController::showStateInControls() {
    if (!root_) return;
    // Any change of state closes the help card.
    dismissTuningHelp();
    MainLayout& chrome = *root_;
    const ToggleStates on = toggleStates(state_);
    showStates(chrome.modeToggles, on);
    // The panel's toggles use the bar's slot order, so one set of states, worked out once, serves
    // both.
    if (FullScreenChrome* twins = fullScreenChrome()) showStates(twins->fullScreenModeToggles, on);
    reloadList(chrome.paletteListCollectionView);
    palettes_->refreshViews();
    updateBookmarksStatusLabel();
    bookmarks_->showCurrentInBrowser();
    refreshTuningPanelModes(true);
}

void MacViewController::updateZoomHistoryControls() {
    if (!root_) return;
    // The arrows depend only on whether each history has entries, not on how many.
    const bool hasBack = !state_.nav.zoomHistory.empty();
    const bool hasForward = !state_.nav.zoomForwardHistory.empty();
    const AdvancedLayoutState layout = state_.modes.advancedLayoutState;
    if (layout != AdvancedLayoutState::wide) {
        // The bar itself decides between the arrows and, when those do not fit, the chevrons.
        root_->setZoomHistoryAvailable(hasBack, hasForward);
        return;
    }
    // Reached in the wide layout only, where the bar does not choose: arrows and chevrons are each
    // set here, hidden ones included.
    const ZoomHistoryVisibility shown = zoomHistoryVisibility(layout, hasBack, hasForward);
    MainLayout& chrome = *root_;
    chrome.zoomBackControl->setVisible(shown.backControl);
    chrome.zoomForwardControl->setVisible(shown.forwardControl);
    chrome.zoomBackChevron->setVisible(shown.backChevron);
    chrome.zoomForwardChevron->setVisible(shown.forwardChevron);
}

void MacViewController::updateHUD(double renderTime) {
    // Without a root view only the readouts are skipped. The calls after this block still run, and
    // updateZoomHistoryControls makes its own check.
    if (root_) {
        const Viewport& v = state_.nav.current;
        // Zoom is the starting width over the present width, so a view one eighth as wide reads 8.
        // It relies on xmax being greater than xmin.
        const double zoom = ExplorerConstants::initialWidth / (v.xmax - v.xmin);
        // The centre is the midpoint of the edges: xmin -1 and xmax -0.5 give -0.75.
        const double centerX = (v.xmax + v.xmin) * 0.5;
        const double centerY = (v.ymin + v.ymax) * 0.5;
        const QString zoomValue = QString::fromStdString(formatZoom(zoom));
        const QString centerValue = QString::fromStdString(formatCenter(centerX, centerY));
        const QString iterValue = QString::fromStdString(formatIterations(lastMaxIteration()));
        const QString renderValue = QString::fromStdString(formatRenderTime(renderTime));
        MainLayout& chrome = *root_;
        setStatText(chrome.hudZoomStat, zoomValue);
        setStatText(chrome.hudCenterStat, centerValue);
        setStatText(chrome.hudIterStat, iterValue);
        setStatText(chrome.hudRenderStat, renderValue);
        if (fullScreenChrome() != nullptr) {
            // The twins copy the bar's texts, so the two readouts never differ.
            FullScreenChrome& twins = *fullScreenChrome();
            setStatText(twins.fullScreenHudZoomStat, chrome.hudZoomStat->value());
            setStatText(twins.fullScreenHudCenterStat, chrome.hudCenterStat->value());
            setStatText(twins.fullScreenHudIterStat, chrome.hudIterStat->value());
            setStatText(twins.fullScreenHudRenderStat, chrome.hudRenderStat->value());
        }
    }
    updateZoomHistoryControls();
    // Navigation refreshes no controls, so the bookmark status would keep the zoom of
    // the last refresh; every finished render brings it up to date.
    updateBookmarksStatusLabel();
}

}  // namespace spiral
