/*
 * Checks the relief shading from the light position to the finished bytes. A raw position goes
 * through reliefLight to become a direction and a drama value, reliefPassParams combines these
 * with the tuning, and applyReliefPass uses the result with a height field, such as
 * reliefElevation makes from records, to change RGBA pixels in place. The early tests pin the
 * numbers of the separate steps; the later ones light small pictures and require vectorised and
 * parallel runs to match the plain ones byte for byte.
 */
#include "engine/relief.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/parallel.hpp"

namespace spiral {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ReliefLight, DerivesDirectionAndDramaFromTheRawPosition) {
    struct Case {
        double rawX, rawY;
        float x, y, z, drama;
    };
    // The direction is a unit vector: for (-0.5, -0.5) the squares 0.313 + 0.313 + 0.374 add up to
    // 1. Drama grows from 0 at the centre to 1 at the corner, here 0.5 / 0.85 = 0.5882353.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0},
        {-0.5, -0.5, -0.5595054f, -0.5595054f, 0.6114797f, 0.5882353f},
        {5, -5, 0.6862035f, -0.6862035f, 0.2413493f, 1},      // clamped to the corner (0.85, -0.85)
        {0.85, -0.85, 0.6862035f, -0.6862035f, 0.2413493f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "raw (" << c.rawX << ", " << c.rawY << ")");
        const ReliefLight light = reliefLight(c.rawX, c.rawY);
        EXPECT_FLOAT_EQ(light.x, c.x);
        EXPECT_FLOAT_EQ(light.y, c.y);
        EXPECT_FLOAT_EQ(light.z, c.z);
        EXPECT_FLOAT_EQ(light.drama, c.drama);
    }
}

TEST(ReliefLight, NotANumberTakesTheLowEdgeOfTheSquare) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN equals nothing, itself included, so these comparisons also prove that no NaN reaches the
    // direction or the drama. Each axis is handled on its own: a bad x leaves y at 0.3.
    EXPECT_EQ(reliefLight(nan, nan), reliefLight(-0.85, -0.85));
    EXPECT_EQ(reliefLight(nan, 0.3), reliefLight(-0.85, 0.3));
}

TEST(ReliefLight, DefaultIsTheLightOfTheUpperLeftPosition) {
    EXPECT_EQ(defaultReliefLight(), reliefLight(-0.5, -0.5));
}

TEST(ReliefLight, PolarPositionGrowsClockwiseAndSaturatesEachAxis) {
    const RawLightPosition right = rawLightFromPolar(0, 2);
    EXPECT_EQ(right.x, 0.85);
    EXPECT_EQ(right.y, 0.0);

    // The angle is in degrees: 0.7071 * cos 225 and 0.7071 * sin 225 both give -0.5. The sine and
    // cosine are rounded, hence the tolerance, while clamped results can be compared exactly.
    const RawLightPosition upperLeft = rawLightFromPolar(225, 0.7071067811865476);
    EXPECT_NEAR(upperLeft.x, -0.5, 1e-12);
    EXPECT_NEAR(upperLeft.y, -0.5, 1e-12);

    const RawLightPosition down = rawLightFromPolar(90, 0.5);  // y grows downwards on screen
    EXPECT_NEAR(down.x, 0.0, 1e-12);
    EXPECT_NEAR(down.y, 0.5, 1e-12);

    const RawLightPosition corner = rawLightFromPolar(135, 5);
    EXPECT_EQ(corner.x, -0.85);
    EXPECT_EQ(corner.y, 0.85);
}

TEST(ReliefDrama, SoundBoostIsAddedAndClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(effectiveDrama(0.5882353f, 0), 0.5882353f);
    EXPECT_EQ(effectiveDrama(0.5f, 0.25), 0.75f);
    EXPECT_EQ(effectiveDrama(0.5f, 2), 1.0f);
    EXPECT_EQ(effectiveDrama(0.5f, -2), 0.0f);
    EXPECT_EQ(effectiveDrama(0.5f, nan), 0.0f);
}

TEST(ReliefElevation, InteriorIsExactlyOneAtEveryCeiling) {
    // The pass leaves pixels with heights of 1 and above as they are, so a quotient rounded to
    // just below 1 would light the interior. Every ceiling up to 8000 is tried because the
    // rounding differs from one to the next.
    for (int32_t max = 1; max <= 8000; ++max) {
        const PixelExtendedData interior{static_cast<float>(max), 0, 0};
        const std::vector<float> h = reliefElevation(&interior, 1, max);
        ASSERT_EQ(h[0], 1.0f) << "ceiling " << max;
    }
}

TEST(ReliefElevation, ScalesTheLogOfTheCountAndTreatsBadCountsAsZero) {
    // The height is ln(count + 1) / ln(ceiling + 1), so a count of 255 gives 1 here. Negative and
    // NaN counts are taken as 0; the logarithm of -3 + 1 would otherwise be NaN.
    const std::vector<PixelExtendedData> records{{15, 0, 0}, {0, 0, 0}, {-3, 0, 0}, {kNaN, 0, 0}, {255, 0, 0}};
    const std::vector<float> h = reliefElevation(records.data(), records.size(), 255);
    ASSERT_EQ(h.size(), records.size());
    EXPECT_EQ(h[0], 0.5f);  // ln 16 / ln 256
    EXPECT_EQ(h[1], 0.0f);
    EXPECT_EQ(h[2], 0.0f);
    EXPECT_EQ(h[3], 0.0f);
    EXPECT_EQ(h[4], 1.0f);
}

TEST(ReliefElevation, NoPositiveCeilingGivesAFlatField) {
    const std::vector<PixelExtendedData> records{{15, 0, 0}, {200, 0, 0}};
    // A ceiling of 0 would divide by ln 1 = 0, and -5 would take the logarithm of a negative
    // number, so both must give zeros.
    for (int32_t max : {0, -5}) {
        EXPECT_EQ(reliefElevation(records.data(), records.size(), max), std::vector<float>(2, 0.0f));
    }
}

TEST(ReliefPassParams, DerivesFloorHeightAndShineFromDramaAndTuning) {
    struct Case {
        const char* what;
        float drama;
        double shadow, height, shine;
        float floor, heightScale, shineValue;
    };
    // The floor is 0.45 - 0.25 * drama + shadow, held between 0 and 0.95: with drama 1 and shadow
    // -0.3 it is -0.1 and becomes 0. The height scale is 2 + 1.5 * drama and the shine 0.65 + 0.55
    // * drama, each times its tuning factor.
    const Case cases[] = {
        {"defaults", 0.5882353f, 0, 1, 1, 0.45f - 0.25f * 0.5882353f, 2.0f + 1.5f * 0.5882353f,
         0.65f + 0.55f * 0.5882353f},
        {"floor raised to 0", 1, -0.3, 1, 1, 0, 3.5f, 1.2f},
        {"floor plus shadow", 0, 0.3, 1, 1, 0.75f, 2, 0.65f},
        {"floor lowered to 0.95", 0, 0.9, 1, 1, 0.95f, 2, 0.65f},
        {"height and shine factors", 0, 0, 2, 0.5, 0.45f, 4, 0.325f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadingTuning tuning;
        tuning.reliefShadow = c.shadow;
        tuning.reliefHeight = c.height;
        tuning.reliefShine = c.shine;
        const ReliefPassParams p = reliefPassParams(0, 0, 1, c.drama, tuning);
        EXPECT_FLOAT_EQ(p.shadowFloor, c.floor);
        EXPECT_FLOAT_EQ(p.heightScale, c.heightScale);
        EXPECT_FLOAT_EQ(p.shine, c.shineValue);
        EXPECT_EQ(p.edgeCalm, 0.6f);
    }
}

TEST(ReliefPassParams, HalfVectorFallsBackToTheViewerWhenDegenerate) {
    const ReliefPassParams overhead = reliefPassParams(0, 0, 1, 0, ShadingTuning{});
    EXPECT_EQ(overhead.halfX, 0.0f);
    EXPECT_EQ(overhead.halfY, 0.0f);
    EXPECT_EQ(overhead.halfZ, 1.0f);
    // The half vector is the light direction plus the viewer's (0, 0, 1), normalised. A light from
    // straight behind makes the sum zero, which has no direction, so the viewer's own is used.
    // From the side, (1, 0, 1) scales to sqrt(0.5) in x and z.
    const ReliefPassParams behind = reliefPassParams(0, 0, -1, 0, ShadingTuning{});
    EXPECT_EQ(behind.halfZ, 1.0f);
    const ReliefPassParams side = reliefPassParams(1, 0, 0, 0, ShadingTuning{});
    EXPECT_FLOAT_EQ(side.halfX, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(side.halfZ, std::sqrt(0.5f));
}

// A picture and height field small enough to check by hand, lit by one pass.
struct Field {
    int width, height;
    std::vector<float> heights;
    std::vector<uint8_t> rgba;

    Field(int w, int h, float height0, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
        : width(w), height(h), heights(static_cast<size_t>(w) * h, height0), rgba(static_cast<size_t>(w) * h * 4) {
        for (size_t k = 0; k < rgba.size(); k += 4) {
            rgba[k] = r;
            rgba[k + 1] = g;
            rgba[k + 2] = b;
            rgba[k + 3] = a;
        }
    }
    const uint8_t* pixel(int i, int j) const { return &rgba[(static_cast<size_t>(j) * width + i) * 4]; }
    // Runs with a null executor and writes over rgba, so a second call would light an already lit
    // picture.
    void light(const ReliefLight& l, const ShadingTuning& tuning = ShadingTuning{}) {
        applyReliefPass(reliefPassParams(l.x, l.y, l.z, l.drama, tuning), width, height, heights.data(), rgba.data(),
                        nullptr);
    }
};

TEST(ReliefPass, FlatFieldUnderTheDefaultLightBrightensAndAddsGrey) {
    // Equal heights mean no slope anywhere, so border and inner pixels must get the same shade.
    // The three channels fit roughly 0.815 * c + 22: 0 gives 22, 100 gives 103 and 255 gives 230,
    // so the 22 is the added grey.
    Field f(13, 3, 0.5f, 100, 0, 255, 7);  // wide enough for the vectorised columns
    f.light(defaultReliefLight());
    for (int j = 0; j < f.height; ++j) {
        for (int i = 0; i < f.width; ++i) {
            const uint8_t* px = f.pixel(i, j);
            ASSERT_EQ(px[0], 103) << i << "," << j;
            ASSERT_EQ(px[1], 22) << i << "," << j;
            ASSERT_EQ(px[2], 230) << i << "," << j;
            ASSERT_EQ(px[3], 7) << i << "," << j;  // alpha untouched
        }
    }
}

TEST(ReliefPass, HeightsFromAZeroCeilingAreLitAsFlat) {
    const std::vector<PixelExtendedData> records(13 * 3, PixelExtendedData{37, 0, 0});
    Field f(13, 3, 0, 100, 0, 255, 255);
    // These heights are 0 where the test above used 0.5, yet the same bytes are expected: below 1
    // the shade depends on differences between neighbours, not on the level.
    f.heights = reliefElevation(records.data(), records.size(), 0);
    f.light(defaultReliefLight());
    EXPECT_EQ(f.pixel(6, 1)[0], 103);
    EXPECT_EQ(f.pixel(0, 0)[1], 22);
}

TEST(ReliefPass, InteriorAndNotANumberHeightsKeepTheirColour) {
    Field f(9, 3, 1.0f, 0, 0, 0, 255);
    f.heights[4] = kNaN;
    f.heights[9 + 5] = 2.0f;
    f.heights[9 + 1] = 0.2f;  // an exterior pixel whose neighbours are all interior: lit as flat
    for (const ReliefLight& l : {defaultReliefLight(), reliefLight(0.85, 0.85), reliefLight(0, 0)}) {
        Field lit = f;
        lit.light(l);
        for (int k = 0; k < 27; ++k) {
            if (k == 9 + 1) continue;
            ASSERT_EQ(lit.pixel(k % 9, k / 9)[0], 0) << k;
        }
        // Scaling black leaves it black, so a value above 0 has to come from the added highlight.
        EXPECT_GT(lit.pixel(1, 1)[0], 0);  // the highlight reaches black exterior pixels
    }
}

TEST(ReliefPass, SlopesFacingTheLightAreBrighter) {
    // The default light comes from the upper left: a surface rising to the right
    // faces it, one falling to the right turns away.
    auto litRamp = [](float slope) {
        // Heights stay between 0.38 and 0.62, below the 1 that marks interior, and column 6 has
        // neighbours on both sides.
        Field f(13, 3, 0, 120, 120, 120, 255);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 13; ++i) f.heights[static_cast<size_t>(j) * 13 + i] = 0.5f + slope * i;
        f.light(defaultReliefLight());
        return f.pixel(6, 1)[0];
    };
    EXPECT_GT(litRamp(0.01f), litRamp(0));
    EXPECT_LT(litRamp(-0.01f), litRamp(0));
}

TEST(ReliefPass, EdgeCalmLimitsEverySteepSlopeToTheSameShade) {
    // Gradients of -16 and -256 per two pixels both exceed the edge calm and are
    // scaled (exactly, by powers of two) to the same slope.
    auto litCliff = [](float step) {
        Field f(13, 3, 0, 120, 120, 120, 255);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 13; ++i) f.heights[static_cast<size_t>(j) * 13 + i] = -step * i;
        f.light(defaultReliefLight());
        // Columns 1 to 11: the end pointer is exclusive, and the border columns, which lack a
        // neighbour on one side, are left out.
        return std::vector<uint8_t>(f.pixel(1, 1), f.pixel(12, 1));
    };
    EXPECT_EQ(litCliff(8), litCliff(128));
}

// Random fields with interior pixels, NaNs and cliffs steeper than the edge calm.
TEST(ReliefPass, VectorisedRowsMatchThePlainLoopByteForByte) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> height(0.0f, 1.0f);
    std::uniform_int_distribution<int> byte(0, 255);
    const ShadingTuning tunings[] = {ShadingTuning{}, [] {
                                         ShadingTuning t;
                                         t.reliefHeight = 3.5;
                                         t.reliefShadow = -0.2;
                                         t.reliefShine = 2;
                                         t.reliefEdgeCalm = 0.05;
                                         return t;
                                     }()};
    // Widths 1 and 2 have no inner column at all, 5 and 6 have a few, and 37 is odd and leaves a
    // remainder after whole vectors, so edges and tails are exercised too.
    for (int width : {1, 2, 5, 6, 37, 64}) {
        const int rows = 4;
        std::vector<float> heights(static_cast<size_t>(width) * rows);
        for (float& h : heights) {
            const int kind = byte(rng) % 10;
            h = kind == 0 ? 1.0f : kind == 1 ? kNaN : kind == 2 ? height(rng) * 40.0f - 20.0f : height(rng);
        }
        std::vector<uint8_t> picture(heights.size() * 4);
        for (uint8_t& b : picture) b = static_cast<uint8_t>(byte(rng));
        for (const ShadingTuning& tuning : tunings) {
            for (const ReliefLight& l : {defaultReliefLight(), reliefLight(0.8, -0.1), reliefLight(0, 0)}) {
                const ReliefPassParams p = reliefPassParams(l.x, l.y, l.z, l.drama, tuning);
                std::vector<uint8_t> fast = picture;
                std::vector<uint8_t> plain = picture;
                for (int j = 0; j < rows; ++j) {
                    // The parameters are a long run of floats that the compiler cannot tell apart,
                    // so both calls must keep this same order.
                    shadeReliefRow(j, width, rows, heights.data(), p.edgeCalm, p.heightScale, p.lightX, p.lightY,
                                   p.lightZ, p.halfX, p.halfY, p.halfZ, fast.data(), p.shadowFloor, p.shine);
                    shadeReliefRowScalar(j, width, rows, heights.data(), p.edgeCalm, p.heightScale, p.lightX,
                                         p.lightY, p.lightZ, p.halfX, p.halfY, p.halfZ, plain.data(),
                                         p.shadowFloor, p.shine);
                }
                ASSERT_EQ(fast, plain) << "width " << width;
            }
        }
    }
}

TEST(ReliefPass, ParallelRowsGiveTheSerialPicture) {
    Field serial(40, 30, 0, 90, 160, 30, 255);
    for (size_t k = 0; k < serial.heights.size(); ++k) serial.heights[k] = 0.4f + 0.3f * std::sin(0.37f * k);
    Field blocking = serial;
    Field background = serial;
    serial.light(defaultReliefLight());

    Executor executor(4);
    const ReliefLight& l = defaultReliefLight();
    const ReliefPassParams p = reliefPassParams(l.x, l.y, l.z, l.drama, ShadingTuning{});
    applyReliefPass(p, 40, 30, blocking.heights.data(), blocking.rgba.data(), &executor, true);
    // The last argument differs between these calls, yet both pictures are compared straight
    // after: the pass must be finished on return either way.
    applyReliefPass(p, 40, 30, background.heights.data(), background.rgba.data(), &executor, false);
    EXPECT_EQ(blocking.rgba, serial.rgba);
    EXPECT_EQ(background.rgba, serial.rgba);
}

TEST(ReliefPass, MissingBuffersOrEmptySizeDoNothing) {
    Field f(4, 4, 0.5f, 100, 100, 100, 255);
    const std::vector<uint8_t> before = f.rgba;
    const ReliefPassParams p = reliefPassParams(0, 0, 1, 0, ShadingTuning{});
    // A size of zero or less, or a missing buffer, must end the pass before any pixel is touched.
    // The remaining arguments are valid, so a write would show in the picture.
    applyReliefPass(p, 0, 4, f.heights.data(), f.rgba.data(), nullptr);
    applyReliefPass(p, 4, -1, f.heights.data(), f.rgba.data(), nullptr);
    applyReliefPass(p, 4, 4, nullptr, f.rgba.data(), nullptr);
    applyReliefPass(p, 4, 4, f.heights.data(), nullptr, nullptr);
    EXPECT_EQ(f.rgba, before);
}

}  // namespace
}  // namespace spiral
