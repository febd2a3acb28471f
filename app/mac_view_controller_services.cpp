#include "app/components/bookmarks_feature.hpp"
#include "app/julia_view.hpp"
#include "app/mac_view_controller.hpp"
#include "app/mandelbrot_view.hpp"
#include "bookmarks/bookmark_actions.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "engine/relief.hpp"

namespace spiral {

void MacViewController::applyBookmark(const Bookmark& bookmark) { applyBookmark(bookmark, BookmarkOrigin::stored); }

void MacViewController::setShadingTuning(const ShadingTuning& tuning) {
    state_.coloring.tuning = tuning;
    mandelbrotView_->tuning = tuning;
    juliaView_->picture().tuning = tuning;
}

void MacViewController::promptAddIncomingBookmark(const Bookmark& bookmark) {
    bookmarks_->actions().promptAddIncomingBookmark(bookmark);
}

void MacViewController::applyPalette(const std::string& name, const ColorTable& colors) {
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
