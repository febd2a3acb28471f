#include "app/controls/bracket_controls.hpp"
#include "app/controls/hud_stat_view.hpp"
#include "app/controls/zoom_history_control.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"

namespace spiral {

namespace {

void show(BracketToggleControl* toggle, bool on) {
    if (toggle == nullptr) return;
    toggle->isOn = on;
    toggle->updateAppearance();
}

}  // namespace

void MacViewController::wireChromeControls() {
    MainLayout& chrome = *root_;
    chrome.resetViewControl->onTap = [this] { resetView(); };
    chrome.newPaletteControl->onTap = [this] { regeneratePalette(); };
    chrome.zoomBackControl->onTap = [this] { zoomBack(); };
    chrome.zoomForwardControl->onTap = [this] { zoomForward(); };
    chrome.zoomBackChevron->onTap = [this] { zoomBack(); };
    chrome.zoomForwardChevron->onTap = [this] { zoomForward(); };
}

void MacViewController::refreshControlsFromState() {
    if (!root_) return;
    MainLayout& chrome = *root_;
    const ColoringState& coloring = state_.coloring;
    const ModeState& modes = state_.modes;
    show(chrome.smoothToggle, coloring.paletteMode == PaletteMode::smooth);
    show(chrome.randomToggle, coloring.paletteMode == PaletteMode::random);
    show(chrome.animateToggle, coloring.animateColorsEnabled);
    show(chrome.demToggle, coloring.demEnabled);
    show(chrome.glowToggle, coloring.glowEnabled);
    show(chrome.trapsToggle, coloring.trapsEnabled);
    show(chrome.reliefToggle, coloring.reliefEnabled);
    show(chrome.soundToggle, modes.soundEnabled);
    show(chrome.autoToggle, modes.autoEnabled);
    dismissTuningHelp();
}

void MacViewController::updateZoomHistoryControls() {
    if (!root_) return;
    root_->setZoomHistoryAvailable(!state_.nav.zoomHistory.empty(), !state_.nav.zoomForwardHistory.empty());
}

void MacViewController::updateHUD(double renderTime) {
    if (root_) {
        const Viewport& v = state_.nav.current;
        MainLayout& chrome = *root_;
        chrome.hudZoomStat->setValue(QString::number(ExplorerConstants::initialWidth / v.width(), 'g', 4));
        chrome.hudIterStat->setValue(QString::number(lastMaxIteration()));
        chrome.hudCenterStat->setValue(QStringLiteral("%1, %2")
                                           .arg(QString::number(v.centerX(), 'g', 8))
                                           .arg(QString::number(v.centerY(), 'g', 8)));
        chrome.hudRenderStat->setValue(QString::number(renderTime, 'f', 3) + QStringLiteral(" s"));
    }
    updateZoomHistoryControls();
}

}  // namespace spiral
