/*
 * Checks the arithmetic that turns sound metrics into the four visual outputs. Each step moves an
 * output from its current value toward a target by a fraction that depends on its rate, the
 * response and the elapsed time. Most checks are tables of hand-computed rows; the others run many
 * steps in sequence, feeding each result back in, to see where the outputs settle and that they
 * stay finite. The last table covers the test for whether two sets of outputs differ enough to be
 * seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "sound/sound_mapping.hpp"

namespace spiral {
namespace {

constexpr double tick = 1.0 / 30.0;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One step from `current` to `expected`. The name becomes part of the test's name, so it has to be
// unique and made of characters GoogleTest accepts there.
struct StepCase {
    std::string name;
    SoundOutputs current;
    SoundMetrics metrics;
    SoundTuning tuning;
    double dt;
    SoundOutputs expected;
};

// GoogleTest finds this by argument type and prints the name on failure; otherwise it would dump
// the bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

SoundTuning tuningWith(double sensitivity, double response) {
    SoundTuning t;
    t.sensitivity = sensitivity;
    t.response = response;
    return t;
}

// The table below copies these constants while it is being initialised, so they have to stay above
// it. At rest the glow is 1, not 0.
const SoundOutputs rest{};
// Displacement, glow and relief are at their full default targets, the glow being 1 + 2.5. The hue
// of 0.5 is there to show whether it holds.
const SoundOutputs excited{0.12, 0.5, 3.5, 0.6};
// Fields in order are loudness, pitch, treble and bass. Without a pitch the hue has no target and
// must stay where it is.
const SoundMetrics loud{1.0, std::nullopt, 1.0, 1.0};
const SoundMetrics silent{};

// Expected values by hand: v + (target − v)·min(rate·response·dt, 1).
const StepCase stepCases[] = {
    {"RisingLoudnessAtTheUsualTick", rest, {1.0, std::nullopt, 0, 0}, {}, tick, {0.12 * 7.0 / 30.0, 0, 1, 0}},
    {"FallingLoudnessAtTheUsualTick", {0.12, 0, 1, 0}, silent, {}, tick, {0.12 * (1.0 - 2.2 / 30.0), 0, 1, 0}},
    {"RisingLoudnessJumpsAtALateTick", rest, {1.0, std::nullopt, 0, 0}, {}, 0.25, {0.12, 0, 1, 0}},
    {"FallingLoudnessMoves55PercentAtALateTick", {0.12, 0, 1, 0}, silent, {}, 0.25, {0.12 * 0.45, 0, 1, 0}},
    {"PitchAtTheGeometricMidpointGivesHalf", rest, {0, 282.842712474619, 0, 0}, {}, 0.25, {0, 0.5, 1, 0}},
    {"PitchEasesAtTheUsualTick", rest, {0, 1000.0, 0, 0}, {}, tick, {0, 4.0 / 30.0, 1, 0}},
    {"NoPitchHoldsTheHue", {0, 0.7, 1, 0}, silent, {}, tick, {0, 0.7, 1, 0}},
    {"FullTrebleFlaresTheGlow", rest, {0, std::nullopt, 1.0, 0}, {}, tick, {0, 0, 1.0 + 2.5 * 0.2, 0}},
    {"HalfTrebleFollowsTheGlowCurve", rest, {0, std::nullopt, 0.5, 0}, {}, 0.25, {0, 0, 1.0 + 2.5 * 0.3298769776932235, 0}},
    {"FullBassDeepensTheRelief", rest, {0, std::nullopt, 0, 1.0}, {}, tick, {0, 0, 1, 0.6 * 8.0 / 30.0}},
    {"LateTickSetsGlowAndReliefOnTarget", rest, loud, {}, 0.25, {0.12, 0, 3.5, 0.6}},
    {"SensitivityGainIsCappedAtOne", rest, {0.75, std::nullopt, 0.75, 0.75}, tuningWith(2.0, 1.0), 0.25, {0.12, 0, 3.5, 0.6}},
    {"SensitivityZeroSilencesEverything", excited, loud, tuningWith(0.0, 1.0), 0.25, {0.12 * 0.45, 0.5, 1, 0}},
    {"NegativeSensitivityActsAsZero", excited, loud, tuningWith(-3.0, 1.0), 0.25, {0.12 * 0.45, 0.5, 1, 0}},
    {"ResponseZeroFreezes", rest, {1.0, 500.0, 1.0, 1.0}, tuningWith(1.0, 0.0), tick, rest},
    {"NegativeResponseFreezes", excited, silent, tuningWith(1.0, -2.0), tick, excited},
    {"HugeResponseNeverOvershoots", rest, loud, tuningWith(1.0, 1e9), tick, {0.12, 0, 3.5, 0.6}},
    {"NonFiniteDtFreezes", excited, silent, {}, nan, excited},
    {"NonFiniteMetricsCountAsSilence", rest, {nan, nan, nan, nan}, {}, 0.25, rest},
};

class SoundMappingStep : public testing::TestWithParam<StepCase> {};

TEST_P(SoundMappingStep, EasesEachOutputTowardItsTarget) {
    const StepCase& c = GetParam();
    // At dt 0.25 a falling loudness moves 2.2 * 0.25 = 0.55 of the way, leaving 0.45 of it, while
    // a rising one gets 7 * 0.25 = 1.75, capped at 1, and lands on the target. Sensitivity is
    // capped likewise: 0.75 * 2 counts as 1. The half-treble row expects 0.5 to the power 1.6,
    // about 0.33.
    const SoundOutputs out = stepSoundOutputs(c.current, c.metrics, c.tuning, c.dt);
    EXPECT_NEAR(out.soundVolumeDisplacement, c.expected.soundVolumeDisplacement, 1e-12);
    EXPECT_NEAR(out.soundHueAnchorShift, c.expected.soundHueAnchorShift, 1e-12);
    EXPECT_NEAR(out.soundGlowIntensity, c.expected.soundGlowIntensity, 1e-12);
    EXPECT_NEAR(out.soundReliefDramaBoost, c.expected.soundReliefDramaBoost, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundMappingStep, testing::ValuesIn(stepCases),
                         [](const testing::TestParamInfo<StepCase>& row) { return row.param.name; });

struct PitchCase {
    double hz;
    double position;
};

void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.hz << " Hz"; }

class SoundMappingPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(SoundMappingPitch, MapsTheVocalRangeOntoZeroToOneOnALogScale) {
    // The position is log(hz / 80) / log(1000 / 80), held within 0 and 1. The middle is the root
    // of 80 * 1000, about 282.84 Hz. 0 Hz has no finite logarithm and still has to give 0.
    EXPECT_NEAR(pitchPosition(GetParam().hz), GetParam().position, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundMappingPitch,
                         testing::Values(PitchCase{50.0, 0.0}, PitchCase{80.0, 0.0}, PitchCase{282.842712474619, 0.5},
                                         PitchCase{1000.0, 1.0}, PitchCase{4000.0, 1.0}, PitchCase{0.0, 0.0}),
                         [](const testing::TestParamInfo<PitchCase>& row) {
                             // The fraction is cut off, so 282.84 becomes Hz282; two rows with the
                             // same whole number would clash.
                             return "Hz" + std::to_string(static_cast<int>(row.param.hz));
                         });

TEST(SoundMapping, TheUsualTickMovesEachRateItsOwnFraction) {
    // The rates are, in order, loudness rising, loudness falling, hue, glow and relief. Each
    // fraction is the rate divided by 30, such as 7 / 30 = 0.2333.
    EXPECT_NEAR(easingFraction(7.0, 1.0, tick), 0.2333333333333333, 1e-12);
    EXPECT_NEAR(easingFraction(2.2, 1.0, tick), 0.0733333333333333, 1e-12);
    EXPECT_NEAR(easingFraction(4.0, 1.0, tick), 0.1333333333333333, 1e-12);
    EXPECT_NEAR(easingFraction(6.0, 1.0, tick), 0.2, 1e-12);
    EXPECT_NEAR(easingFraction(8.0, 1.0, tick), 0.2666666666666667, 1e-12);
}

TEST(SoundMapping, SilenceSettlesBackToRestButTheHueHolds) {
    SoundOutputs out{0.12, 0.8, 3.5, 0.6};
    // 600 ticks are 20 seconds. Even the slowest rate keeps only 0.9267 of the distance per tick,
    // which after 600 ticks is far below the 1e-12 allowed.
    for (int i = 0; i < 600; ++i) out = stepSoundOutputs(out, SoundMetrics{}, SoundTuning{}, tick);
    EXPECT_NEAR(out.soundVolumeDisplacement, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(out.soundHueAnchorShift, 0.8);
    EXPECT_NEAR(out.soundGlowIntensity, 1.0, 1e-12);
    EXPECT_NEAR(out.soundReliefDramaBoost, 0.0, 1e-12);
}

TEST(SoundMapping, HostileTuningsKeepEveryOutputFinite) {
    // Products of the largest double overflow to infinity, and infinity times zero or minus
    // infinity gives NaN, so limiting only the final result would not be enough.
    const double big = std::numeric_limits<double>::max();
    const SoundTuning tunings[] = {
        {-1.0, -0.12, -1.0, -2.5, -0.6, -1.0},
        {big, big, big, big, big, big},
        {nan, nan, nan, nan, nan, nan},
        {1.0, 0.12, 1.0, -2.5, 0.6, 1.0},  // a negative glow boost under full treble
    };
    const SoundMetrics inputs[] = {loud, silent, {0.5, 440.0, 0.5, 0.5}};
    for (const SoundTuning& t : tunings) {
        // Kept across all three inputs, so a value spoiled by one of them would carry into the
        // next.
        SoundOutputs out;
        for (const SoundMetrics& m : inputs) {
            for (int i = 0; i < 20; ++i) out = stepSoundOutputs(out, m, t, 0.25);
            EXPECT_TRUE(std::isfinite(out.soundVolumeDisplacement));
            EXPECT_TRUE(std::isfinite(out.soundHueAnchorShift));
            EXPECT_TRUE(std::isfinite(out.soundGlowIntensity));
            EXPECT_TRUE(std::isfinite(out.soundReliefDramaBoost));
        }
    }
}

struct VisibleMoveCase {
    const char* name;
    SoundOutputs now;  // against the rest outputs {0, 0, 1, 0}
    bool visible;
};

void PrintTo(const VisibleMoveCase& c, std::ostream* os) { *os << c.name; }

class SoundMappingVisibleMove : public testing::TestWithParam<VisibleMoveCase> {};

TEST_P(SoundMappingVisibleMove, OnlyMovesThatCanChangeAColourCount) {
    EXPECT_EQ(soundOutputsMovedVisibly(SoundOutputs{}, GetParam().now), GetParam().visible);
    // The order of the arguments must not matter: a fall back to rest is as visible as the rise
    // was.
    EXPECT_EQ(soundOutputsMovedVisibly(GetParam().now, SoundOutputs{}), GetParam().visible) << "either way";
}

// The creeping and moving rows enclose each threshold: between 1e-6 and 1e-5 for displacement,
// 1e-4 and 1e-3 for glow, 5e-6 and 5e-5 for relief. Displacement and hue shift count as a sum, so
// 0.25 and -0.25 cancel. NaN must count as visible, although a plain greater-than comparison with
// it is false.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundMappingVisibleMove,
    testing::Values(VisibleMoveCase{"at_rest", {0, 0, 1, 0}, false},
                    VisibleMoveCase{"phase_creeping", {1e-6, 0, 1, 0}, false},
                    VisibleMoveCase{"phase_moving", {1e-5, 0, 1, 0}, true},
                    VisibleMoveCase{"hue_moving", {0, 1e-5, 1, 0}, true},
                    VisibleMoveCase{"loudness_and_pitch_cancel", {0.25, -0.25, 1, 0}, false},
                    VisibleMoveCase{"glow_creeping", {0, 0, 1 + 1e-4, 0}, false},
                    VisibleMoveCase{"glow_moving", {0, 0, 1 + 1e-3, 0}, true},
                    VisibleMoveCase{"drama_creeping", {0, 0, 1, 5e-6}, false},
                    VisibleMoveCase{"drama_moving", {0, 0, 1, 5e-5}, true},
                    VisibleMoveCase{"not_finite", {nan, 0, 1, 0}, true}),
    [](const testing::TestParamInfo<VisibleMoveCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace spiral
