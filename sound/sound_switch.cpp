/*
 * Moves a small state record into sound mode and back, and returns flags for the work left to the
 * caller. The two saved optionals link the calls: switching on fills them, switching off restores
 * from them and empties them. A repeated call changes nothing and returns effects that are all
 * false.
 */
#include "sound/sound_switch.hpp"

namespace spiral {

SoundSwitchEffects switchSoundOn(SoundSwitchState& state) {
    SoundSwitchEffects effects;
    if (state.soundEnabled) return effects;
    state.soundEnabled = true;
    state.animateColorsEnabled = false;
    // Both switches are saved before they are forced on; afterwards they would read true whatever
    // the user had chosen.
    state.soundGlowStateBeforeSound = state.effects.glowEnabled;
    state.soundReliefStateBeforeSound = state.effects.reliefEnabled;
    state.effects.glowEnabled = true;
    if (!state.effects.reliefEnabled) {
        // Relief that was already on leaves a random palette alone.
        state.effects.reliefEnabled = true;
        // Relief over independent random colours is noise; a smooth palette reads.
        if (state.paletteMode == PaletteMode::random) {
            state.paletteMode = PaletteMode::smooth;
            effects.regeneratePalette = true;
        }
    }
    state.outputs = SoundOutputs{};
    effects.startPaletteAnimation = true;
    effects.refreshAndRecolor = true;
    return effects;
}

SoundSwitchEffects switchSoundOff(SoundSwitchState& state) {
    SoundSwitchEffects effects;
    if (!state.soundEnabled) return effects;
    state.soundEnabled = false;
    effects.stopPaletteAnimation = true;
    if (state.soundGlowStateBeforeSound) state.effects.glowEnabled = *state.soundGlowStateBeforeSound;
    if (state.soundReliefStateBeforeSound) state.effects.reliefEnabled = *state.soundReliefStateBeforeSound;
    state.soundGlowStateBeforeSound.reset();
    state.soundReliefStateBeforeSound.reset();
    state.outputs = SoundOutputs{};
    effects.refreshAndRecolor = true;
    return effects;
}

}  // namespace spiral
