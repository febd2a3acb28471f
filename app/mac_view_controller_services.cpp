#include "app/julia_view.hpp"
#include "app/mac_view_controller.hpp"
#include "app/mandelbrot_view.hpp"
#include "engine/relief.hpp"

namespace spiral {

void MacViewController::applyBookmark(const Bookmark& bookmark) {
    if (state_.modes.autoEnabled) toggleAuto();
    ColoringState& coloring = state_.coloring;
    if (coloring.animateColorsEnabled) {
        coloring.animateColorsEnabled = false;
        stopPaletteAnimation();
        refreshControlsFromState();
    }
    const Viewport bounds{bookmark.xmin, bookmark.xmax, bookmark.ymin, bookmark.ymax};
    leaveFor(state_.nav, bounds, state_.nav.currentOutgoingSelection);
    clearSelectionOnView();

    setSoundEnabled(bookmark.soundEnabled);
    coloring.colorTable = bookmark.paletteColors.colors;
    state_.names.currentPaletteName.reset();
    coloring.paletteMode = PaletteMode::smooth;
    coloring.frequency = 2.0;
    coloring.cycleOffset = 0;
    coloring.demEnabled = bookmark.demEnabled;
    coloring.reliefEnabled = bookmark.reliefEnabled;
    coloring.reliefLightRawX = bookmark.reliefLightRawX;
    coloring.reliefLightRawY = bookmark.reliefLightRawY;
    coloring.reliefLight = reliefLight(bookmark.reliefLightRawX, bookmark.reliefLightRawY);
    coloring.glowEnabled = bookmark.glowEnabled;
    coloring.trapsEnabled = bookmark.trapsEnabled;
    setShadingTuning(bookmark.tuning.value_or(ShadingTuning::defaults()));
    saveSettings();
    updateAdvancedModeDot();
    state_.names.currentBookmarkName = bookmark.name;
    refreshControlsFromState();
    render();
}

void MacViewController::setShadingTuning(const ShadingTuning& tuning) {
    state_.coloring.tuning = tuning;
    mandelbrotView_->tuning = tuning;
    juliaView_->picture().tuning = tuning;
}

void MacViewController::promptAddIncomingBookmark(const Bookmark& /*bookmark*/) {
    // Offering to keep an incoming link needs the bookmark store, which this build
    // does not have yet: the applied view simply stays unsaved.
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

void MacViewController::setSoundEnabled(bool enabled) {
    if (enabled == state_.modes.soundEnabled) return;
    if (enabled) {
        // There is no microphone capture in this build, so the analyser never starts
        // and sound-reactive mode stays off with nothing changed.
        return;
    }
    ColoringState& coloring = state_.coloring;
    SoundState& sound = state_.sound;
    state_.modes.soundEnabled = false;
    stopPaletteAnimation();
    if (sound.soundGlowStateBeforeSound) coloring.glowEnabled = *sound.soundGlowStateBeforeSound;
    if (sound.soundReliefStateBeforeSound) coloring.reliefEnabled = *sound.soundReliefStateBeforeSound;
    sound.soundGlowStateBeforeSound.reset();
    sound.soundReliefStateBeforeSound.reset();
    sound.setOutputsAtRest();
    refreshControlsFromState();
    recolor();
}

void MacViewController::toggleSoundAction() { setSoundEnabled(!state_.modes.soundEnabled); }

}  // namespace spiral
