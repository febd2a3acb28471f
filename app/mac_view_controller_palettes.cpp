// The palette operations of the window: the browser, the explanations page, the caches and the
// browser's buttons. Each delegates to PaletteFeature.
#include "app/components/palette_feature.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"

namespace spiral {

void MacViewController::showPaletteBrowser() {
    if (state_.modes.autoEnabled) toggleAuto();
    palettes_->showBrowser();
    updateEscapeCommand();
}

void MacViewController::hidePaletteBrowser() {
    palettes_->hideBrowser();
    updateEscapeCommand();
    // The keyboard goes back to the window, away from the page that is going.
    if (root_ && !isPaletteExplanationsOverlayVisible()) root_->setFocus(Qt::OtherFocusReason);
}

bool MacViewController::isPaletteBrowserVisible() const { return palettes_->isBrowserOpen(); }

void MacViewController::showPaletteExplanationsOverlay() {
    if (state_.modes.autoEnabled) toggleAuto();
    palettes_->showExplanations();
    updateEscapeCommand();
}

void MacViewController::hidePaletteExplanationsOverlay() {
    palettes_->hideExplanations();
    updateEscapeCommand();
}

bool MacViewController::isPaletteExplanationsOverlayVisible() const { return palettes_->isExplanationsOpen(); }

void MacViewController::reloadPaletteCaches() { palettes_->reloadCaches(); }

void MacViewController::promptSaveCurrentPalette() {
    if (state_.modes.autoEnabled) toggleAuto();
    palettes_->actions().promptSaveCurrentPalette();
}

void MacViewController::presentLocalImportPicker() {
    if (state_.modes.autoEnabled) toggleAuto();
    palettes_->actions().presentLocalImportPicker();
}

}  // namespace spiral
