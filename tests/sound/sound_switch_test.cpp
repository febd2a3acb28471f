/*
 * Checks that switching sound on and off is a round trip for glow and relief, but not for palette
 * mode or colour animation. Each table row sends one state object through switchSoundOn and then
 * switchSoundOff; both change it in place and return a SoundSwitchEffects value, which is compared
 * as a whole. The plain tests cover a toggle made while sound runs and a switch to the state
 * already in force.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "sound/sound_switch.hpp"

namespace spiral {
namespace {

struct SwitchCase {
    std::string name;
    bool glow;
    bool relief;
    PaletteMode mode;
    bool expectRegenerate;
    PaletteMode expectMode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchCase; failures then print the row's name.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// Relief decides what happens to a random palette: with relief off it becomes smooth and is
// regenerated, whether glow is on or not, while {false, true, random} stays random and regenerates
// nothing.
const SwitchCase switchCases[] = {
    {"BothOffRandomPalette", false, false, PaletteMode::random, true, PaletteMode::smooth},
    {"BothOffSmoothPalette", false, false, PaletteMode::smooth, false, PaletteMode::smooth},
    {"ReliefOnRandomPalette", false, true, PaletteMode::random, false, PaletteMode::random},
    {"GlowOnReliefOff", true, false, PaletteMode::random, true, PaletteMode::smooth},
    {"BothOn", true, true, PaletteMode::smooth, false, PaletteMode::smooth},
};

class SoundSwitchRoundTrip : public testing::TestWithParam<SwitchCase> {};

TEST_P(SoundSwitchRoundTrip, OnForcesGlowAndReliefAndOffGivesThemBack) {
    const SwitchCase& c = GetParam();
    SoundSwitchState state;
    state.animateColorsEnabled = true;
    state.effects.glowEnabled = c.glow;
    state.effects.reliefEnabled = c.relief;
    state.paletteMode = c.mode;
    state.outputs = {0.1, 0.2, 2.0, 0.3};  // stale values from an earlier run

    const SoundSwitchEffects on = switchSoundOn(state);
    EXPECT_TRUE(state.soundEnabled);
    EXPECT_TRUE(state.effects.glowEnabled);
    EXPECT_TRUE(state.effects.reliefEnabled);
    EXPECT_FALSE(state.animateColorsEnabled);
    EXPECT_EQ(state.paletteMode, c.expectMode);
    EXPECT_EQ(state.soundGlowStateBeforeSound, c.glow);
    EXPECT_EQ(state.soundReliefStateBeforeSound, c.relief);
    EXPECT_EQ(state.outputs, SoundOutputs{});
    // Only the first flag depends on the row. The next two are true, false for switching on and
    // false, true for switching off, and the last is true both ways.
    EXPECT_EQ(on, (SoundSwitchEffects{c.expectRegenerate, true, false, true}));

    // Filled again because switching on has just reset the outputs; without this the check after
    // switching off would pass even if that call cleared nothing.
    state.outputs = {0.1, 0.2, 2.0, 0.3};
    const SoundSwitchEffects off = switchSoundOff(state);
    EXPECT_FALSE(state.soundEnabled);
    EXPECT_EQ(state.effects.glowEnabled, c.glow);
    EXPECT_EQ(state.effects.reliefEnabled, c.relief);
    EXPECT_EQ(state.paletteMode, c.expectMode) << "the palette mode is not given back";
    EXPECT_FALSE(state.animateColorsEnabled) << "colour animation does not resume";
    EXPECT_FALSE(state.soundGlowStateBeforeSound);
    EXPECT_FALSE(state.soundReliefStateBeforeSound);
    EXPECT_EQ(state.outputs, SoundOutputs{});
    EXPECT_EQ(off, (SoundSwitchEffects{false, false, true, true}));
}

// The row names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, SoundSwitchRoundTrip, testing::ValuesIn(switchCases),
                         [](const testing::TestParamInfo<SwitchCase>& row) { return row.param.name; });

TEST(SoundSwitch, TurningGlowOffWhileOnIsUndoneBySwitchingOff) {
    SoundSwitchState state;
    switchSoundOn(state);
    state.effects.glowEnabled = false;  // the user's toggle while sound runs
    switchSoundOff(state);
    EXPECT_FALSE(state.effects.glowEnabled);
    EXPECT_FALSE(state.effects.reliefEnabled);
}

TEST(SoundSwitch, SwitchingToTheCurrentStateChangesNothingAndAsksForNothing) {
    SoundSwitchState off;
    off.effects.glowEnabled = true;
    const SoundSwitchState offBefore = off;
    EXPECT_EQ(switchSoundOff(off), SoundSwitchEffects{});
    EXPECT_EQ(off, offBefore);

    SoundSwitchState on;
    switchSoundOn(on);
    // Values other than the defaults make a reset visible: the first switch-on clears the outputs,
    // a repeated one has to leave them alone.
    on.outputs = {0.1, 0.2, 2.0, 0.3};
    const SoundSwitchState onBefore = on;
    EXPECT_EQ(switchSoundOn(on), SoundSwitchEffects{});
    EXPECT_EQ(on, onBefore);
}

}  // namespace
}  // namespace spiral
