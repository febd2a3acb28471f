/*
 * Pins down how iteration records become RGBA bytes, from the palette lookup up to whole rows. The
 * palette tests fix the cyclic interpolation, the ShadePixelCases fix each step of shadePixel
 * against expected bytes, and the row tests then use shadePixel or recolorRow as the reference for
 * the other row functions. Comparisons are exact, so a faster path has to give the same bytes as
 * the plain one. Helpers build the shared palette, records and inputs; a ColoringInputs refers to
 * its table, so that table has to outlive it.
 */
#include "engine/coloring.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/natural_log.hpp"

namespace spiral {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Bytes = std::array<uint8_t, 4>;

ColorTable blackWhite() { return {{0, 0, 0}, {1, 1, 1}}; }

// 256 distinct entries with every channel inside 0...1.
ColorTable ramp256() {
    // Red rises and green falls with k, while blue jumps about, because 37 is odd and k * 37 mod
    // 256 takes each value once. Entry 7, for instance, has blue 259 % 256 = 3, over 255. A lookup
    // that is off by one entry therefore changes all three channels.
    ColorTable table(256);
    for (int k = 0; k < 256; ++k) {
        table[static_cast<size_t>(k)] = {k / 255.0, (255 - k) / 255.0, ((k * 37) % 256) / 255.0};
    }
    return table;
}

// Truncates as the shading is expected to: 0.999 * 255 = 254.745 becomes 254. Channels must
// already lie in 0...1, since converting a double outside the range of uint8_t is undefined.
Bytes bytesOf(const aColor& c) {
    return {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255), 255};
}

TEST(PaletteColor, InterpolatesCyclicallyBackTowardsEntryZero) {
    const struct {
        // With two entries, t = 0.75 is position 1.5, halfway from white back to black, which
        // gives 0.5. At t = 1 the position is 2, which wraps to entry 0.
        double t;
        double grey;
    } cases[] = {{0, 0}, {0.25, 0.5}, {0.5, 1}, {0.75, 0.5}, {1.0, 0}};
    for (const auto& c : cases) {
        const aColor got = paletteColor(blackWhite(), c.t);
        EXPECT_EQ(got, (aColor{c.grey, c.grey, c.grey})) << "t = " << c.t;
    }
}

TEST(PaletteColor, ReadsPositionsOutsideTheCycleSafely) {
    const ColorTable table = ramp256();
    // Non-finite and negative positions read as 0: exactly entry 0.
    for (double t : {kNaN, -kNaN, kInf, -kInf, -0.25, -1e-300, -0.0}) {
        EXPECT_EQ(paletteColor(table, t), table[0]) << t;
    }
    // Positions past one cycle stay inside the table (checked under the sanitizers).
    for (double t : {1.5, 1e15, 1e300, std::numeric_limits<double>::max()}) {
        const aColor c = paletteColor(table, t);
        for (double ch : {c.r, c.g, c.b}) {
            EXPECT_GE(ch, 0) << t;
            EXPECT_LE(ch, 1) << t;
        }
    }
    // 1.5 wraps to 0.5, and 0.5 * 256 = 128 falls exactly on an entry, so no interpolation blurs
    // the comparison.
    EXPECT_EQ(paletteColor(table, 1.5), table[128]);
}

TEST(PaletteColor, ClampsChannelsAndGivesBlackForAnEmptyTable) {
    EXPECT_EQ(paletteColor({}, 0.5), (aColor{0, 0, 0}));
    // A single entry is interpolated with itself, so the position 0.3 has no influence and the
    // result shows the clamping alone: 2 becomes 1, while -1 and NaN become 0.
    const ColorTable wild = {{2, -1, kNaN}};
    EXPECT_EQ(paletteColor(wild, 0.3), (aColor{1, 0, 0}));
}

TEST(SampledColorTable, ResamplesAtFrequencyAndPhase) {
    const ColorTable src = ramp256();
    // Output entry k reads the source at k / 256 * frequency + phase. Both steps are exact in
    // binary here, so the samples land on source entries and can be compared without a tolerance.
    const ColorTable same = sampledColorTable(src, 256, 1, 0);
    const ColorTable rotated = sampledColorTable(src, 256, 1, 0.5);
    const ColorTable twice = sampledColorTable(src, 256, 2, 0);
    const ColorTable back = sampledColorTable(src, 256, 1, -0.25);
    ASSERT_EQ(same.size(), 256u);
    ASSERT_EQ(rotated.size(), 256u);
    ASSERT_EQ(twice.size(), 256u);
    for (size_t k = 0; k < 256; ++k) {
        EXPECT_EQ(same[k], src[k]) << k;
        EXPECT_EQ(rotated[k], src[(k + 128) % 256]) << k;
        EXPECT_EQ(twice[k], src[(2 * k) % 256]) << k;
        // A phase of -0.25 is 64 entries backwards, the same as 192 forwards on a cycle of 256:
        // back[0] is src[192].
        EXPECT_EQ(back[k], src[(k + 192) % 256]) << k;
    }
}

TEST(SampledColorTable, HasExactlyCountEntriesBlackFromAnEmptySource) {
    // A count of 0 gives an empty table even from a full source, while an empty source below still
    // gives the full count of entries.
    EXPECT_TRUE(sampledColorTable(ramp256(), 0, 1, 0).empty());
    const ColorTable black = sampledColorTable({}, 7, 1, 0);
    ASSERT_EQ(black.size(), 7u);
    for (const aColor& c : black) EXPECT_EQ(c, (aColor{0, 0, 0}));
    EXPECT_EQ(sampledColorTable(ramp256(), 3, 1, 0).size(), 3u);
}

// Every effect off, curve 1, frequency 1, no phase: the plain palette lookup.
struct PixelCase {
    const char* name;
    // The three values are nu, the distance to the set and the trap distance, in that order.
    PixelExtendedData record;
    // Runs after the defaults are in place, so a case states only what it changes.
    std::function<void(ColoringInputs&, ColorTable&)> setup;
    Bytes expected;
};

class ShadePixelCases : public ::testing::Test {
protected:
    static constexpr int32_t kMax = 100;
    static constexpr double kPixel = 0.01;

    // Rebuilds the table and the inputs for every case, so nothing carries over from the one
    // before. The table is a member that is filled before coloringInputsFor takes it; setup then
    // changes that same object in place, and shadePixel sees the change through in.
    Bytes shade(const PixelCase& c) {
        table = ramp256();
        in = coloringInputsFor(kMax, table);
        in.pixelSize = kPixel;
        c.setup(in, table);
        Bytes out{};
        shadePixel(c.record, in, out.data());
        return out;
    }

    // in refers to this table, so it has to stay alive and at the same address while in is used.
    ColorTable table;
    ColoringInputs in;
};

TEST_F(ShadePixelCases, FollowTheColouringSteps) {
    const ColorTable white = {{1, 1, 1}};
    const ColorTable black = {{0, 0, 0}};
    const auto none = [](ColoringInputs&, ColorTable&) {};
    // Entry 0 of the ramp is (0, 1, 0), so its bytes are 0, 255, 0, 255. That cannot be confused
    // with the black of an interior pixel.
    const Bytes entry0 = bytesOf(ramp256()[0]);
    const Bytes blackPixel = {0, 0, 0, 255};
    // Expected bytes follow from truncation. The trap grey is 0.35 * 255 = 89.25, hence 89.
    const PixelCase cases[] = {
        {"nu 0 gives entry 0", {0, 1, 1}, none, entry0},
        {"nu at the ceiling is interior", {kMax, 0, 0}, none, blackPixel},
        {"nu above the ceiling is interior", {kMax + 5, 1, 1}, none, blackPixel},
        {"a NaN count is interior", {std::nanf(""), 1, 1}, none, blackPixel},
        {"a ceiling of 0 is black", {0, 1, 1}, [](ColoringInputs& in, ColorTable&) { in.maxIterations = 0; },
         blackPixel},
        {"an empty table is black", {3, 1, 1}, [](ColoringInputs&, ColorTable& t) { t.clear(); }, blackPixel},
        {"a trap at distance 0 gives the grey 0.35", {3, 1, 0},
         [](ColoringInputs& in, ColorTable&) { in.effects.trapsEnabled = true; }, {89, 89, 89, 255}},
        {"sharpness 0 leaves the colour unchanged at the trap", {0, 1, 0},
         [](ColoringInputs& in, ColorTable&) {
             in.effects.trapsEnabled = true;
             // The record sits right on the trap, where the effect would be strongest, so an
             // unchanged colour shows that sharpness 0 removes it altogether.
             in.tuning.trapSharpness = 0;
         },
         entry0},
        {"a trap beyond its reach leaves the colour unchanged", {0, 1, 0.4f},
         [](ColoringInputs& in, ColorTable&) { in.effects.trapsEnabled = true; }, entry0},
        {"glow at the set over black", {0, 0, 1},
         [&](ColoringInputs& in, ColorTable& t) {
             // Over black there is no palette light to mix in, so the expected bytes show the glow
             // alone.
             t = black;
             in.effects.glowEnabled = true;
         },
         {229, 216, 229, 255}},
        {"glow gain scales the glow", {0, 0, 1},
         [&](ColoringInputs& in, ColorTable& t) {
             t = black;
             in.effects.glowEnabled = true;
             // Half the gain gives half the light of the case before: 229, 216, 229 become 114,
             // 108, 114 after truncation.
             in.glowGain = 0.5;
         },
         {114, 108, 114, 255}},
        {"full tint glows in the brightened palette colour", {0, 0, 1},
         [&](ColoringInputs& in, ColorTable& t) {
             // With no dimming and full strength the result is 1.6 times the palette colour: 0.25
             // gives 0.4 or 102, 0.5 gives 0.8 or 204, and blue would pass 1 and is held at 255.
             t = {{0.25, 0.5, 1}};
             in.effects.glowEnabled = true;
             in.tuning.glowTint = 1;
             in.tuning.glowDim = 0;
             in.tuning.glowStrength = 1;
         },
         {102, 204, 255, 255}},
        {"distance estimation blackens the set", {0, 0, 1},
         [&](ColoringInputs& in, ColorTable& t) {
             // White makes the darkening factor readable straight from the bytes. At distance 0
             // that factor is 0.
             t = white;
             in.effects.demEnabled = true;
         },
         blackPixel},
        {"distance estimation halves at one pixel", {0, static_cast<float>(kPixel), 1},
         [&](ColoringInputs& in, ColorTable& t) {
             t = white;
             in.effects.demEnabled = true;
             // The record stores its distance as a float. Rounding the pixel size the same way
             // makes the two equal, so the ratio is exactly 1, the factor 0.5, and the byte 127.5
             // truncated to 127.
             in.pixelSize = static_cast<float>(kPixel);
         },
         {127, 127, 127, 255}},
        {"pixel size 0 disables glow and distance estimation", {0, 0, 1},
         [&](ColoringInputs& in, ColorTable& t) {
             t = white;
             in.effects.glowEnabled = in.effects.demEnabled = true;
             // The record has distance 0, where either effect would show most, so plain white
             // proves that both were passed over and not merely weak.
             in.pixelSize = 0;
         },
         {255, 255, 255, 255}},
        {"a negative pixel size disables them too", {0, 0, 1},
         [&](ColoringInputs& in, ColorTable& t) {
             t = white;
             in.effects.glowEnabled = in.effects.demEnabled = true;
             in.pixelSize = -1;
         },
         {255, 255, 255, 255}},
        {"bytes truncate: only 1.0 gives 255", {0, 1, 1},
         [](ColoringInputs&, ColorTable& t) { t = {{0.999, 1.0, 0.5}}; }, {254, 255, 127, 255}},
        {"a negative curve still gives a colour", {0, 1, 1},
         [](ColoringInputs& in, ColorTable&) { in.tuning.curve = -1; }, entry0},
        {"a NaN frequency still gives a colour", {7, 1, 1},
         [](ColoringInputs& in, ColorTable&) { in.frequency = kNaN; }, entry0},
        {"an infinite phase still gives a colour", {7, 1, 1},
         [](ColoringInputs& in, ColorTable&) { in.soundPhase = kInf; }, entry0},
        {"a NaN tuning gives black channels, never garbage", {7, 1, 0},
         [&](ColoringInputs& in, ColorTable& t) {
             // The starting colour is white, so the black can only come from the NaN values
             // reaching the channel clamp, which turns NaN into 0. Alpha stays 255.
             t = white;
             in.effects.trapsEnabled = in.effects.glowEnabled = in.effects.demEnabled = true;
             in.tuning.trapGlint = kNaN;
             in.tuning.glowDim = kNaN;
             in.tuning.demSoftness = kNaN;
         },
         blackPixel},
    };
    for (const PixelCase& c : cases) EXPECT_EQ(shade(c), c.expected) << c.name;
}

TEST_F(ShadePixelCases, ColourTheLastIterationEscapeFromTheLogScaledCount) {
    // 99.5 lies just under the ceiling of 100 and is still an escaped point. Treating it as
    // interior would draw a black rim around the set.
    const PixelCase c{"", {kMax - 0.5f, 1, 1}, [](ColoringInputs&, ColorTable&) {}, {}};
    const Bytes got = shade(c);
    // ln(100.5) / ln(101) is about 0.9989. Adding 1 on both sides keeps nu 0 at position 0 and
    // holds escaped counts below 1, so the palette does not wrap at the ceiling.
    const double t = naturalLog(kMax - 0.5 + 1) / naturalLog(kMax + 1.0);
    EXPECT_EQ(got, bytesOf(paletteColor(ramp256(), t)));
    EXPECT_NE(got, (Bytes{0, 0, 0, 255}));
}

TEST_F(ShadePixelCases, ApplyCurveThenFrequencyThenPhases) {
    const PixelCase c{"", {20, 1, 1},
                      [](ColoringInputs& in, ColorTable&) {
                          in.tuning.curve = 2;
                          in.frequency = 3;
                          in.cycleOffset = 0.25;
                          in.soundPhase = -0.5;
                      },
                      {}};
    // ln(21) / ln(101) is about 0.660, and squared about 0.435. Times 3 that is 1.306, and with
    // both phases 1.056, which wraps to about 0.056. Another order of the steps would end
    // elsewhere on the palette.
    const double t = std::pow(naturalLog(21.0) / naturalLog(kMax + 1.0), 2);
    double w = std::fmod((t * 3 + 0.25) + -0.5, 1.0);
    // std::fmod keeps the sign of its first argument, so a negative position needs one cycle added
    // to land in 0...1.
    if (w < 0) w += 1;
    EXPECT_EQ(shade(c), bytesOf(paletteColor(ramp256(), w)));
}

// A small picture with all kinds of records.
std::vector<PixelExtendedData> sampleRecords(int width, int height, int32_t maxIterations) {
    std::vector<PixelExtendedData> records(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t k = 0; k < records.size(); ++k) {
        const float f = static_cast<float>(k);
        // Each seventh record, starting with the first, is interior. For the others std::fmod
        // keeps nu below the ceiling, the distance grows slowly from 0, and the trap distance runs
        // through 0...0.6, on both sides of the trap's reach. Record 1 is about {1.37, 0.0001,
        // 0.013}.
        records[k] = k % 7 == 0 ? PixelExtendedData{static_cast<float>(maxIterations), 0, 0}
                                : PixelExtendedData{std::fmod(f * 1.37f, static_cast<float>(maxIterations)),
                                                    f * 1e-4f, std::fmod(f * 0.013f, 0.6f)};
    }
    return records;
}

// Switches on three effects and moves every phase and gain off its neutral value, so a row
// function that drops one of them gives other bytes. reliefEnabled is left as it was. The caller's
// table must outlive the result.
ColoringInputs allEffects(const ColorTable& table, int32_t maxIterations) {
    ColoringInputs in = coloringInputsFor(maxIterations, table);
    in.frequency = 2;
    in.cycleOffset = 0.3;
    in.soundPhase = 0.05;
    in.pixelSize = 1e-3;
    in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = true;
    in.glowGain = 1.2;
    return in;
}

TEST(ShadeRow, ColoursEveryPixelAsShadePixelAcrossBatches) {
    // Awkward records among ordinary ones, over more pixels than one batch of logarithms.
    const float specials[] = {0.0f, -0.0f, -3.0f, 49.999f, 50.0f, 51.0f, static_cast<float>(kInf),
                              -static_cast<float>(kInf), static_cast<float>(kNaN), 1e-30f, 7.5f};
    constexpr int kMax = 50;
    std::vector<PixelExtendedData> records;
    for (int k = 0; k < 203; ++k) {
        // Each third record takes the next special value in turn, so ordinary and awkward counts
        // sit side by side: record 9 gets specials[3] = 49.999, just under the ceiling, while
        // record 10 gets 3.7. Each fifth record has a NaN distance as well.
        const float nu = k % 3 == 0 ? specials[static_cast<size_t>(k / 3) % std::size(specials)] : k * 0.37f;
        records.push_back({nu, k % 5 == 0 ? static_cast<float>(kNaN) : k * 1e-3f, k * 2e-4f});
    }
    const ColorTable table = ramp256();
    struct Case {
        const char* what;
        ColoringInputs in;
    };
    ColoringInputs curved = allEffects(table, kMax);
    curved.tuning.curve = 0.6;
    curved.cycleOffset = -2.75;
    ColoringInputs noLog = coloringInputsFor(kMax, table);
    noLog.lnMax = 0;  // every smoothed value is NaN or infinite
    ColoringInputs flat = noLog;
    // std::pow gives 1 for an exponent of 0 even when the base is NaN, so this case differs from
    // the plain missing log scale, and a shortcut around pow must reproduce it.
    flat.tuning.curve = 0;  // refused by the loaders, survived by the engine
    const ColorTable empty;
    const Case cases[] = {
        {"no log scale and no curve", flat},
        {"plain", coloringInputsFor(kMax, table)},
        {"every effect", allEffects(table, kMax)},
        {"curve and negative offset", curved},
        {"no log scale", noLog},
        {"empty table", coloringInputsFor(kMax, empty)},
        {"no ceiling", coloringInputsFor(0, table)},
    };
    for (const Case& c : cases) {
        // The widths lie just below, at and just above 64, and 203 = 3 * 64 + 11 adds several full
        // runs with a remainder. Errors at the end of a batch would show here.
        for (const int width : {1, 63, 64, 65, 203}) {
            // The filler 7 differs from the alpha of 255 that every shaded pixel has, so a skipped
            // pixel cannot pass unnoticed.
            std::vector<uint8_t> row(static_cast<size_t>(width) * 4, 7);
            shadeRow(records.data(), width, c.in, row.data());
            for (int k = 0; k < width; ++k) {
                Bytes expected{};
                shadePixel(records[static_cast<size_t>(k)], c.in, expected.data());
                EXPECT_EQ((Bytes{row[4 * k], row[4 * k + 1], row[4 * k + 2], row[4 * k + 3]}), expected)
                    << c.what << " width " << width << " pixel " << k;
            }
        }
    }
}

TEST(WrapUnit, ColoursAsTheLibraryRemainderDoes) {
    const ColorTable table = ramp256();
    // From 2^52 upwards a double has no fractional part, and 2^52 - 0.5 is the last value below it
    // that does. The smallest subnormals, infinities and NaN test the other ends of the range.
    const double cases[] = {0.0,  -0.0,   0.25,   1.0,    -1.0,      -3.25,  2.999999999, 1e17,
                            -1e17, 0x1p52, -0x1p52, 0x1p52 - 0.5, 5e-324, -5e-324, kInf, -kInf, kNaN};
    for (const double p : cases) {
        // Colours are compared and not positions, because 0 and 1 are the same place on the cyclic
        // palette and the two functions may differ there.
        const aColor viaLibrary = paletteColor(table, shade::wrapCycle(p));
        const aColor viaUnit = paletteColor(table, shade::wrapUnit(p));
        EXPECT_EQ(bytesOf(viaUnit), bytesOf(viaLibrary)) << p;
    }
}

TEST(RecolorRow, RewritesOnlyItsOwnRowWithThePixelColouring) {
    constexpr int kW = 9, kH = 4, kMax = 50;
    const ColorTable table = ramp256();
    const std::vector<PixelExtendedData> records = sampleRecords(kW, kH, kMax);
    const ColoringInputs in = allEffects(table, kMax);
    std::vector<uint8_t> rgba(kW * kH * 4, 7);
    // The pointers are those of the whole picture and the function finds the row itself. Row 2 of
    // width 9 is pixels 18 to 26, bytes 72 to 107; all other bytes must keep the filler 7.
    recolorRow(2, kW, records.data(), in, rgba.data());
    for (int k = 0; k < kW * kH; ++k) {
        Bytes expected{7, 7, 7, 7};
        if (k / kW == 2) shadePixel(records[static_cast<size_t>(k)], in, expected.data());
        EXPECT_EQ((Bytes{rgba[4 * k], rgba[4 * k + 1], rgba[4 * k + 2], rgba[4 * k + 3]}), expected) << k;
    }
}

TEST(JuliaColorRow, UsesOnlyThePaletteStepsWhateverTheTuning) {
    constexpr int kW = 64, kMax = 40;
    const ColorTable table = ramp256();
    // Two rows are allocated and only row 1 is coloured, so row 0 must stay zero in both outputs
    // and a wrong row offset shows up.
    std::vector<float> nu(kW * 2);
    std::vector<PixelExtendedData> records(kW * 2);
    for (int i = 0; i < kW * 2; ++i) {
        nu[static_cast<size_t>(i)] = i % 9 == 0 ? static_cast<float>(kMax) : static_cast<float>(i) * 0.61f;
        records[static_cast<size_t>(i)] = {nu[static_cast<size_t>(i)], 0, 0};
    }
    ShadingTuning tuning;
    tuning.curve = 1.7;
    // The trap, glow and distance settings are set to unusual values but must not matter here. Of
    // this tuning only the curve is part of the palette steps.
    tuning.trapGlint = 0.9;
    tuning.glowDim = 0.1;
    tuning.demThickness = 5;
    // The same colouring with every switch off and no pixel size is the reference.
    ColoringInputs plain = coloringInputsFor(kMax, table);
    plain.frequency = 1.5;
    plain.cycleOffset = 0.2;
    plain.soundPhase = 0.125;
    plain.tuning = tuning;
    std::vector<uint8_t> julia(kW * 2 * 4), expected(kW * 2 * 4), withEffects(kW * 2 * 4);
    juliaColorRow(1, kW, nu.data(), kMax, plain.lnMax, 1.5, 0.2, table, 0.125, tuning, julia.data());
    recolorRow(1, kW, records.data(), plain, expected.data());
    EXPECT_EQ(julia, expected);

    ColoringInputs shaded = plain;
    shaded.pixelSize = 0.01;
    shaded.effects.trapsEnabled = shaded.effects.glowEnabled = shaded.effects.demEnabled = true;
    recolorRow(1, kW, records.data(), shaded, withEffects.data());
    // The counter-check: the same records with the effects switched on give other bytes, so the
    // equality above would have failed had an effect leaked into the Julia colouring.
    EXPECT_NE(julia, withEffects);
}

TEST(ColorizeAnimationRow, TakesThePhaseFractionInPlaceOfTheCycleOffset) {
    constexpr int kW = 32, kH = 3, kMax = 60;
    const ColorTable table = ramp256();
    const std::vector<PixelExtendedData> records = sampleRecords(kW, kH, kMax);
    for (double fraction : {0.0, 0.25, 0.875}) {
        ColoringInputs live = allEffects(table, kMax);
        // The live picture gets the fraction as its cycle offset, and the movie frame gets it as
        // an argument while its own offset is deliberately different. Equal bytes show that the
        // argument replaces that offset and is not added to it.
        live.cycleOffset = fraction;
        ColoringInputs frame = live;
        frame.cycleOffset = 0.61;  // ignored by the movie frames
        std::vector<uint8_t> movie(kW * kH * 4), screen(kW * kH * 4);
        for (int row = 0; row < kH; ++row) {
            colorizeAnimationRow(row, kW, records.data(), frame, fraction, movie.data());
            recolorRow(row, kW, records.data(), live, screen.data());
        }
        EXPECT_EQ(movie, screen) << fraction;
    }
}

}  // namespace
}  // namespace spiral
