/*
 * Checks how the palette phase moves with time and how the effect switches recolour a finished
 * picture. The first tests call the phase arithmetic directly. The PaletteClock tests then drive
 * the controller with a manual clock and scheduler, where a tick needs the clock moved first and
 * the timer fired second. The EffectActions tests send commands to a built controller and compare
 * picture bytes and render generations.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "explorer/animation_math.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/components/palette_animation_clock.hpp"
#include "controller_fixture.hpp"
#include "explorer/key_commands.hpp"

namespace spiral::testing {
namespace {

using std::chrono::milliseconds;

TEST(AnimationMath, PhaseAdvancesBySpeedTimesTimeAndWrapsIntoUnitRange) {
    struct Case {
        double phase, dt, speed, expected;
    };
    // Each expected value is phase + dt x speed, brought back into the unit range: 0.998 + 0.004 =
    // 1.002 gives 0.002, and 0.1 - 0.25 = -0.15 gives 0.85.
    const Case cases[] = {
        {0.0, 1.0 / 30, 0.12, 0.004},
        {0.998, 1.0 / 30, 0.12, 0.002},  // wraps from just below 1 to just above 0
        {0.5, 0.25, 1.0, 0.75},
        {0.9, 0.25, 1.0, 0.15},
        {0.1, 0.25, -1.0, 0.85},  // a negative remainder comes back into [0, 1)
    };
    for (const Case& c : cases) {
        const double got = advancedPhase(c.phase, c.dt, c.speed);
        EXPECT_NEAR(got, c.expected, 1e-12) << c.phase << " + " << c.dt << " x " << c.speed;
        EXPECT_GE(got, 0.0);
        // The upper end is excluded: a full turn has to read 0, not 1.
        EXPECT_LT(got, 1.0);
    }
}

// The arguments are the present time and the last tick's, in seconds. A gap of 2 s counts as 0.25,
// and a gap of exactly 0.25 passes unchanged.
TEST(AnimationMath, ATickNeverCountsMoreThanAQuarterSecond) {
    EXPECT_NEAR(cappedTickSeconds(10.0 + 1.0 / 30, 10.0), 1.0 / 30, 1e-12);
    EXPECT_EQ(cappedTickSeconds(12.0, 10.0), 0.25);
    EXPECT_EQ(cappedTickSeconds(10.25, 10.0), 0.25);
}

// The clock needs no window: a tick recolours whatever buffers exist (none here).
class PaletteClock : public ControllerFixture {
protected:
    // The clock moves by `gap`, then the timer fires once.
    void tickAfter(std::chrono::nanoseconds gap) {
        // The scheduler's 33 ms only make the timer due and are not part of the measured time:
        // after a gap of 100 ms the tests expect exactly 0.1 s of movement.
        clock.advance(gap);
        scheduler.advance(milliseconds(33));
    }
    // In the unit of lastAnimationTickTime, so the two can be compared for equality.
    double clockSeconds() const {
        return std::chrono::duration<double>(clock.now().time_since_epoch()).count();
    }
};

// Were the tick time lost on a second start, the next tick would merely record the time again and
// the palette would miss a step. A second timer would show up in the pending count.
TEST_F(PaletteClock, ASecondStartKeepsTheOneTimerAndItsTickTime) {
    controller->paletteClock().start();
    const Scheduler::TimerId timer = s().timers.animationTimer;
    ASSERT_TRUE(scheduler.isActive(timer));
    tickAfter(milliseconds(100));
    ASSERT_TRUE(s().animation.lastAnimationTickTime);
    const double tickTime = *s().animation.lastAnimationTickTime;

    controller->paletteClock().start();
    EXPECT_EQ(s().timers.animationTimer, timer);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_EQ(s().animation.lastAnimationTickTime, tickTime);
}

// With no earlier tick there is no gap to measure, so the first 500 ms leave the phase at 0.99.
// The next tick adds 0.1 x 0.12 = 0.012, which wraps 1.002 to 0.002.
TEST_F(PaletteClock, TheFirstTickOnlyRecordsTheTimeThenEachTickTurnsThePalette) {
    s().coloring.cycleOffset = 0.99;
    controller->paletteClock().start();
    tickAfter(milliseconds(500));
    EXPECT_EQ(s().coloring.cycleOffset, 0.99);
    EXPECT_EQ(s().animation.lastAnimationTickTime, clockSeconds());

    tickAfter(milliseconds(100));  // 0.1 s at 0.12 cycles per second
    EXPECT_NEAR(s().coloring.cycleOffset, 0.002, 1e-9);
    // A new speed applies from the next tick without a restart: 0.002 + 0.1 x 1.0 = 0.102.
    s().animation.animationSpeed = 1.0;
    tickAfter(milliseconds(100));
    EXPECT_NEAR(s().coloring.cycleOffset, 0.102, 1e-9);
}

TEST_F(PaletteClock, AStallOfTwoSecondsTurnsThePaletteByAQuarterSecondOnly) {
    controller->paletteClock().start();
    // This tick only sets the starting time, so the stall is the first gap that counts. It gives
    // 0.25 x 0.12 = 0.03 instead of 0.24.
    tickAfter(milliseconds(33));
    tickAfter(milliseconds(2000));
    EXPECT_NEAR(s().coloring.cycleOffset, 0.25 * 0.12, 1e-12);
}

TEST_F(PaletteClock, ThePhaseHoldsDuringARenderAndResumesWithoutAJump) {
    s().coloring.cycleOffset = 0.5;
    controller->paletteClock().start();
    tickAfter(milliseconds(33));
    s().render.isRendering = true;
    tickAfter(milliseconds(200));
    EXPECT_EQ(s().coloring.cycleOffset, 0.5);
    // The tick time moves on although the phase holds. Otherwise the next tick would see 300 ms,
    // capped to 0.25 s, and land on 0.53 instead of 0.512.
    EXPECT_EQ(s().animation.lastAnimationTickTime, clockSeconds());

    s().render.isRendering = false;
    tickAfter(milliseconds(100));
    EXPECT_NEAR(s().coloring.cycleOffset, 0.5 + 0.1 * 0.12, 1e-12);
}

TEST_F(PaletteClock, SoundModeTicksLeaveThePhaseToTheSoundFrame) {
    s().modes.soundEnabled = true;
    s().coloring.cycleOffset = 0.3;
    controller->paletteClock().start();
    tickAfter(milliseconds(33));
    // Two ticks are needed, because a first tick would leave the phase alone in any mode; the
    // second would otherwise add about 0.004.
    tickAfter(milliseconds(33));
    EXPECT_EQ(s().coloring.cycleOffset, 0.3);
}

TEST_F(PaletteClock, StoppingEndsTheTimerAndForgetsTheTickTimeButNotTheFlag) {
    controller->paletteClock().stop();  // nothing runs: harmless
    EXPECT_FALSE(controller->paletteClock().isRunning());

    s().coloring.animateColorsEnabled = true;
    controller->paletteClock().start();
    tickAfter(milliseconds(33));
    controller->paletteClock().stop();
    EXPECT_FALSE(controller->paletteClock().isRunning());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_FALSE(s().animation.lastAnimationTickTime);
    // The flag is the user's setting and the timer is only its running state, so stopping the
    // clock must leave the flag set.
    EXPECT_TRUE(s().coloring.animateColorsEnabled);
}

TEST_F(PaletteClock, AnimateTurnsSoundModeOffAndRunsTheOneClock) {
    // Sound mode on, as setSoundEnabled(true) leaves it: its frames drive the clock.
    s().modes.soundEnabled = true;
    // The clock already runs when the toggle comes, so a single pending timer below shows that it
    // was taken over rather than doubled.
    controller->paletteClock().start();

    controller->toggleAnimateColors();
    EXPECT_FALSE(s().modes.soundEnabled);
    EXPECT_TRUE(s().coloring.animateColorsEnabled);
    EXPECT_TRUE(controller->paletteClock().isRunning());
    EXPECT_EQ(scheduler.pendingCount(), 1u);

    controller->toggleAnimateColors();
    EXPECT_FALSE(s().coloring.animateColorsEnabled);
    EXPECT_FALSE(controller->paletteClock().isRunning());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// Speeds are held to 0.02...1. A NaN must not be stored, since it would spread into the phase at
// the next tick.
TEST_F(PaletteClock, TheSpeedSetterKeepsTheAcceptedRange) {
    controller->explorer().setAnimationSpeed(0.5);
    EXPECT_EQ(s().animation.animationSpeed, 0.5);
    controller->explorer().setAnimationSpeed(5.0);
    EXPECT_EQ(s().animation.animationSpeed, 1.0);
    controller->explorer().setAnimationSpeed(0.0);
    EXPECT_EQ(s().animation.animationSpeed, 0.02);
    controller->explorer().setAnimationSpeed(std::nan(""));
    EXPECT_EQ(s().animation.animationSpeed, 0.02);
}

class EffectActions : public BuiltControllerFixture {};

TEST_F(EffectActions, EachEffectToggleRecoloursTheStoredPictureWithoutARender) {
    struct Toggle {
        CommandId command;
        Effect effect;
        ToggleSlot control;
    };
    const Toggle toggles[] = {
        {CommandId::toggleDistanceEstimation, Effect::distanceEstimation, ToggleSlot::dem},
        {CommandId::toggleGlow, Effect::glow, ToggleSlot::glow},
        {CommandId::toggleOrbitTraps, Effect::orbitTraps, ToggleSlot::traps},
        {CommandId::toggle3DRelief, Effect::relief, ToggleSlot::relief},
    };
    // Compared again after all the toggles: an unchanged generation means that no render was
    // started for them.
    const uint64_t generation = controller->renderGeneration();
    const std::vector<uint8_t> plain = pictureBytes();
    // Each effect goes on and off before the next one, so it is judged alone against the plain
    // picture.
    for (const Toggle& t : toggles) {
        SCOPED_TRACE((controller->rootView()->modeToggle(t.control)->title()).toStdString());
        controller->performCommand(t.command);
        EXPECT_TRUE(controller->state().coloring.effects[t.effect]);
        EXPECT_TRUE(controller->rootView()->modeToggle(t.control)->isOn);
        controller->performCommand(t.command);
        EXPECT_FALSE(controller->state().coloring.effects[t.effect]);
        // Off again: the picture is the render's, bit for bit.
        EXPECT_EQ(pictureBytes(), plain);
    }
    // The loop compares bytes only with the effects off; this shows that an effect really changes
    // the picture.
    controller->performCommand(CommandId::toggleGlow);
    EXPECT_NE(pictureBytes(), plain);
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_FALSE(controller->isRendering());
}

TEST_F(EffectActions, NewRandomPaletteKeepsTheModeAndLeavesAutoRunning) {
    ExplorerState& s = controller->state();
    controller->performCommand(CommandId::toggleAuto);
    EXPECT_TRUE(controller->rootView()->modeToggle(ToggleSlot::autoExplore)->isOn);
    // A copy, because s refers to the live state and the table is about to be replaced.
    const ColorTable before = s.coloring.colorTable;
    controller->performCommand(CommandId::regeneratePalette);
    EXPECT_EQ(s.coloring.paletteMode, PaletteMode::smooth);
    EXPECT_NE(s.coloring.colorTable, before);
    EXPECT_TRUE(s.modes.autoEnabled);
    controller->performCommand(CommandId::toggleAuto);
    EXPECT_FALSE(controller->rootView()->modeToggle(ToggleSlot::autoExplore)->isOn);
}

}  // namespace
}  // namespace spiral::testing
