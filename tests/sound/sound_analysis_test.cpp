/*
 * Feeds synthetic buffers to SoundAnalysis and compares the results with values worked out by hand
 * or by a reference transform. A buffer passes through process(), which updates loudness, spectrum
 * and the running adaptation, then returns metrics, or nothing when the input is unusable. Because
 * the adaptation carries over between calls, the order and number of buffers matter, and a test
 * that needs a clean start makes a new object. The last group calls the static band and pitch
 * functions directly on crafted spectra, where no state is involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "sound/sound_analysis.hpp"
#include "synthetic_audio.hpp"

namespace spiral {
namespace {

constexpr double rate48k = 48000.0;

std::optional<SoundMetrics> feed(SoundAnalysis& analysis, const std::vector<float>& samples, double rate = rate48k) {
    return analysis.process(samples.data(), samples.size(), rate);
}

// A plain Hann window has a mean square of 3/8, so scaling by the root of 8/3, about 1.633, brings
// it to 1. That puts the peak at 2 * 0.8165 in the middle and half of it at a quarter of the
// length.
TEST(SoundAnalysis, WindowIsTheNormalisedPeriodicHann) {
    SoundAnalysis analysis;
    const auto& w = analysis.window();
    EXPECT_FLOAT_EQ(w[0], 0.0f);
    EXPECT_FLOAT_EQ(w[1024], 2.0f * 0.8165f);
    EXPECT_FLOAT_EQ(w[512], 0.8165f);
    EXPECT_FLOAT_EQ(w[1], w[2047]);  // periodic, not symmetric over 2048 points
    double meanSquare = 0.0;
    for (float v : w) meanSquare += static_cast<double>(v) * v;
    EXPECT_NEAR(meanSquare / 2048.0, 1.0, 1e-4);
}

TEST(SoundAnalysis, UnitCosineAtBin64PinsTheScaleOfTheTransform) {
    std::vector<float> cosine(2048);
    for (std::size_t n = 0; n < cosine.size(); ++n) {
        cosine[n] = static_cast<float>(std::cos(2.0 * std::numbers::pi * 64.0 * static_cast<double>(n) / 2048.0));
    }
    SoundAnalysis analysis;
    ASSERT_TRUE(feed(analysis, cosine));
    const auto& mags = analysis.magnitudes();
    // Magnitudes are squared, and a unit cosine on a bin's centre gives the square of the window's
    // sum: (2048 * 0.8165)², about 2796226. A Hann window leaks half the amplitude into each
    // neighbouring bin, hence a quarter of the value there.
    EXPECT_NEAR(mags[64], 2796226.0, 2796226.0 * 1e-4);
    EXPECT_NEAR(mags[63], 699057.0, 699057.0 * 1e-4);
    EXPECT_NEAR(mags[65], 699057.0, 699057.0 * 1e-4);
    for (std::size_t k = 0; k < mags.size(); ++k) {
        if (k >= 63 && k <= 65) continue;
        // In exact arithmetic these bins are zero; the margin is for float rounding.
        EXPECT_LT(mags[k], 1.0f) << "bin " << k;
    }
}

TEST(SoundAnalysis, SilenceStaysAtRestWithoutPitch) {
    SoundAnalysis analysis;
    const std::vector<float> silence(2048, 0.0f);
    for (int i = 0; i < 200; ++i) {
        const auto metrics = feed(analysis, silence);
        ASSERT_TRUE(metrics);
        EXPECT_EQ(*metrics, SoundMetrics{}) << "buffer " << i;
    }
}

TEST(SoundAnalysis, A440HzToneReportsBin19AndASteadyToneSinksToRest) {
    SoundAnalysis analysis;
    const std::vector<float> tone = test::sine(440.0, 0.5, rate48k, 2048);
    const auto first = feed(analysis, tone);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->pitchHz);
    // A bin is 48000 / 2048 = 23.4375 Hz wide. 440 Hz falls at 18.77 bins, so the nearest is 19,
    // reported as that bin's own frequency, 445.3125 Hz.
    EXPECT_DOUBLE_EQ(*first->pitchHz, 19 * 23.4375);
    EXPECT_DOUBLE_EQ(first->rms, 1.0);
    // Half the amplitude gives a quarter of the unit cosine's value, about 699057. The tone lies
    // 0.23 bins off the centre, which lowers that to about 654087.
    EXPECT_NEAR(analysis.magnitudes()[19], 654087.0, 654087.0 * 0.02);

    std::optional<SoundMetrics> last;
    // 1500 buffers of 2048 frames are 64 seconds of sound, long enough for the slow floor to climb
    // up to the tone.
    for (int i = 0; i < 1500; ++i) last = feed(analysis, tone);
    ASSERT_TRUE(last);
    EXPECT_LT(last->rms, 0.05) << "the floor catches up with a tone that never changes";
    ASSERT_TRUE(last->pitchHz);
    EXPECT_DOUBLE_EQ(*last->pitchHz, 445.3125) << "pitch does not depend on the adaptation";
}

TEST(SoundAnalysis, FramesBeyondTheTransformCountInLoudnessOnly) {
    // 2048 silent frames, then 952 loud ones: loud RMS, silent spectrum.
    std::vector<float> samples(3000, 0.0f);
    std::fill(samples.begin() + 2048, samples.end(), 0.8f);
    SoundAnalysis analysis;
    const auto metrics = feed(analysis, samples);
    ASSERT_TRUE(metrics);
    // Smoothing starts at zero and takes 35 % of the new value. The raw RMS is 0.8 * sqrt(952 /
    // 3000), about 0.451, so about 0.158 remains after one buffer.
    EXPECT_NEAR(analysis.smoothedRms(), 0.35 * 0.8 * std::sqrt(952.0 / 3000.0), 1e-6);
    for (float m : analysis.magnitudes()) ASSERT_EQ(m, 0.0f);
    EXPECT_FALSE(metrics->pitchHz);
    EXPECT_EQ(metrics->bassEnergy, 0.0);
}

TEST(SoundAnalysis, ShortBuffersArePaddedWithZerosAndTheirRmsCoversTheirOwnFrames) {
    const std::vector<float> tone = test::sine(1000.0, 0.5, rate48k, 1000);
    SoundAnalysis analysis;
    ASSERT_TRUE(feed(analysis, tone));
    // Dividing by the 1000 real frames gives 0.5 / sqrt(2), about 0.354; dividing by the padded
    // 2048 would give only about 0.247. The tone does not end on a whole cycle, so the tolerance
    // is wider here.
    EXPECT_NEAR(analysis.smoothedRms(), 0.35 * 0.5 / std::sqrt(2.0), 1e-3);
    for (std::size_t k : {0u, 21u, 42u, 43u, 100u}) {
        double expected = test::referenceMagnitude(tone, analysis.window().data(), 2048, k);
        // Bin 0 holds the constant part and the Nyquist part added together, so the reference
        // needs both.
        if (k == 0) expected += test::referenceMagnitude(tone, analysis.window().data(), 2048, 1024);  // packed Nyquist
        EXPECT_NEAR(analysis.magnitudes()[k], expected, std::max(1e-2, expected * 1e-3)) << "bin " << k;
    }
}

TEST(SoundAnalysis, NoiseBandsDriveBassAndTrebleSeparately) {
    // A low rumble (sum of sines inside 60–250 Hz) and hiss (sines inside 2–8 kHz).
    auto bandMix = [](std::initializer_list<double> freqs, double phase) {
        std::vector<float> mix(2048, 0.0f);
        for (double f : freqs) {
            // At 0.1 each, even six sines stay within 0.6. Beyond full scale they would be
            // clipped, and the distortion would spill into other bands.
            const auto s = test::sine(f, 0.1, rate48k, 2048, phase);
            for (std::size_t n = 0; n < mix.size(); ++n) mix[n] += s[n];
        }
        return mix;
    };
    const auto rumble = bandMix({70.0, 110.0, 150.0, 190.0, 230.0}, 0.3);
    const auto hiss = bandMix({2500.0, 3300.0, 4100.0, 5200.0, 6600.0, 7700.0}, 0.7);
    const std::vector<float> quiet(2048, 0.0f);

    SoundAnalysis bass;
    // The silent buffers come first so that the band is judged as a rise from quiet.
    for (int i = 0; i < 5; ++i) feed(bass, quiet);
    const auto low = feed(bass, rumble);
    ASSERT_TRUE(low);
    EXPECT_GT(low->bassEnergy, 0.9);
    EXPECT_LT(low->trebleEnergy, 0.05);

    SoundAnalysis treble;
    for (int i = 0; i < 5; ++i) feed(treble, quiet);
    const auto high = feed(treble, hiss);
    ASSERT_TRUE(high);
    EXPECT_GT(high->trebleEnergy, 0.9);
    EXPECT_LT(high->bassEnergy, 0.05);
    EXPECT_FALSE(high->pitchHz) << "no energy in the vocal band";

    SoundAnalysis white;
    const auto hissy = feed(white, test::noise(0.3, 2048));
    ASSERT_TRUE(hissy);
    EXPECT_GT(hissy->trebleEnergy, 0.5);
    EXPECT_GT(hissy->bassEnergy, 0.5);
}

TEST(SoundAnalysis, NonFiniteBuffersAreSkippedWithoutTouchingTheState) {
    SoundAnalysis analysis;
    const std::vector<float> tone = test::sine(440.0, 0.5, rate48k, 2048);
    ASSERT_TRUE(feed(analysis, tone));
    const double before = analysis.smoothedRms();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        std::vector<float> poisoned = tone;
        // One bad sample among 2048 must reject the whole buffer. If it got into the smoothed
        // values, every later result would be non-finite too.
        poisoned[777] = bad;
        EXPECT_FALSE(feed(analysis, poisoned));
        // Compared exactly, because a rejected buffer must not even decay the smoothed value.
        EXPECT_EQ(analysis.smoothedRms(), before);
    }
    EXPECT_FALSE(analysis.process(tone.data(), 0, rate48k));
    EXPECT_FALSE(analysis.process(nullptr, 2048, rate48k));
    for (double rate : {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(feed(analysis, tone, rate)) << rate;
    }
    const auto after = feed(analysis, tone);
    ASSERT_TRUE(after);
    EXPECT_TRUE(std::isfinite(after->rms));
}

TEST(SoundAnalysis, SamplesBeyondFullScaleCountAsFullScale) {
    SoundAnalysis clipped;
    SoundAnalysis full;
    std::vector<float> hot = test::sine(300.0, 4.0, rate48k, 2048);
    std::vector<float> limited = hot;
    for (float& s : limited) s = std::clamp(s, -1.0f, 1.0f);
    // Both the metrics and the spectrum have to match exactly, so the limit must be applied before
    // loudness and transform alike.
    const auto a = feed(clipped, hot);
    const auto b = feed(full, limited);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(clipped.magnitudes(), full.magnitudes());
}

TEST(SoundAnalysis, ResetStartsAgainFromTheInitialAdaptation) {
    SoundAnalysis used;
    const std::vector<float> tone = test::sine(440.0, 0.5, rate48k, 2048);
    for (int i = 0; i < 50; ++i) feed(used, tone);
    used.reset();
    SoundAnalysis fresh;
    // One buffer each after the reset: anything left over from the 50 earlier ones would show up
    // in the metrics, the peak or the floor.
    EXPECT_EQ(feed(used, tone), feed(fresh, tone));
    EXPECT_EQ(used.rmsPeak(), fresh.rmsPeak());
    EXPECT_EQ(used.rmsFloor(), fresh.rmsFloor());
}

// --- Band edges and the pitch picker on crafted spectra ---------------------------

TEST(SoundAnalysisBands, TheTrebleBandIsCappedAtTheLastBinAt16kHz) {
    std::array<float, RealFft::bins> mags{};
    mags.fill(1.0f);
    // The heavier last bin shows whether it is counted: the mean of the 768 bins is 1792 / 768,
    // about 2.33, with it and 1 without it.
    mags[1023] = 1025.0f;
    // 16 kHz: 7.8125 Hz per bin, 2–8 kHz is bins 256…1024, capped to 1023.
    EXPECT_DOUBLE_EQ(SoundAnalysis::bandEnergy(SoundAnalysis::trebleRange, 16000.0 / 2048.0, mags),
                     (767.0 + 1025.0) / 768.0);
}

TEST(SoundAnalysisBands, BandsBeyondTheSpectrumAreEmpty) {
    std::array<float, RealFft::bins> mags{};
    mags.fill(5.0f);
    // 4 kHz: 1.953 Hz per bin; 2–8 kHz starts at bin 1024, past the last one.
    EXPECT_EQ(SoundAnalysis::bandEnergy(SoundAnalysis::trebleRange, 4000.0 / 2048.0, mags), 0.0);
}

TEST(SoundAnalysisBands, TiesGoToTheLowerBin) {
    std::array<float, RealFft::bins> mags{};
    mags[20] = 100.0f;
    mags[30] = 100.0f;
    const double binHz = 23.4375;
    const double vocal = SoundAnalysis::bandEnergy(SoundAnalysis::vocalRange, binHz, mags);
    EXPECT_EQ(SoundAnalysis::detectPitch(binHz, vocal, mags), 20 * binHz);
}

TEST(SoundAnalysisBands, APeakMustStandClearOfThreeTimesTheVocalMean) {
    std::array<float, RealFft::bins> mags{};
    mags.fill(1.0f);
    // With N bins in the band the mean becomes (N + 2) / N, so the threshold is 3 + 6 / N, just
    // above the peak of 3.
    mags[19] = 3.0f;  // three times the neighbours is not enough once it lifts the mean
    EXPECT_FALSE(SoundAnalysis::detectPitch(23.4375, SoundAnalysis::bandEnergy(SoundAnalysis::vocalRange, 23.4375, mags), mags));
    mags[19] = 400.0f;
    EXPECT_EQ(SoundAnalysis::detectPitch(23.4375, SoundAnalysis::bandEnergy(SoundAnalysis::vocalRange, 23.4375, mags), mags),
              445.3125);
}

TEST(SoundAnalysisBands, BinsTooWideForTheVocalBandNeverGiveAPitch) {
    std::array<float, RealFft::bins> mags{};
    mags[1] = 1e6f;
    for (double binHz : {600.0, 1000.0, 5000.0}) {
        // The vocal mean is passed as 0, so the three-times rule alone would accept the huge bin
        // 1. The refusal has to come from the bin width.
        EXPECT_FALSE(SoundAnalysis::detectPitch(binHz, 0.0, mags)) << binHz;
    }
}

}  // namespace
}  // namespace spiral
