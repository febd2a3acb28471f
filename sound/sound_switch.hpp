#pragma once
// What switching sound-reactive mode on and off does to the explorer's switches,
// as pure functions over a small record: the controller copies its fields in,
// applies the result, then carries out the side effects the returned record asks
// for, in the order its fields are listed.
#include <optional>

#include "engine/effect_set.hpp"
#include "engine/palette_gen.hpp"
#include "sound/sound_mapping.hpp"

namespace spiral {

struct SoundSwitchState {
    bool soundEnabled = false;
    bool animateColorsEnabled = false;
    EffectSet effects;  // glow and relief are the ones sound switches
    PaletteMode paletteMode = PaletteMode::smooth;
    std::optional<bool> soundGlowStateBeforeSound;    // none while off
    std::optional<bool> soundReliefStateBeforeSound;  // none while off
    SoundOutputs outputs;

    friend bool operator==(const SoundSwitchState&, const SoundSwitchState&) = default;
};

struct SoundSwitchEffects {
    bool regeneratePalette = false;        // a new smooth palette (it also recolours)
    bool startPaletteAnimation = false;    // the 30 Hz tick now drives the sound frames
    bool stopPaletteAnimation = false;     // plain cycling does not resume either
    bool refreshAndRecolor = false;        // refreshControlsFromState(), then recolor()

    friend bool operator==(const SoundSwitchEffects&, const SoundSwitchEffects&) = default;
};

// After the analyser has started: glow and relief forced on with their states
// saved, animation handed over to the sound tick, a random palette turned smooth
// when relief had to be switched on, outputs at rest. Does nothing when already on.
SoundSwitchEffects switchSoundOn(SoundSwitchState& state);

// Glow and relief back to their saved states, outputs at rest, the tick stopped.
// Palette mode and colour animation are not given back. Does nothing when off.
SoundSwitchEffects switchSoundOff(SoundSwitchState& state);

}  // namespace spiral
