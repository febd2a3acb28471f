/*
 * Checks the shading tuning record through three routes that have to agree: direct member access,
 * the field table that pairs a name with a member pointer, and JSON. Several tests loop over the
 * table, so a field added there also meets the missing-key, wrong-type, non-finite and usability
 * checks. Decoding and encoding are all or nothing: they give an empty optional, not a partly
 * filled result.
 */
#include "engine/shading.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace spiral {
namespace {

using nlohmann::json;

json defaultsJson() { return *shadingTuningToJson(ShadingTuning::defaults()); }

TEST(ShadingTuning, DefaultsCarryTheWidenedSinglePrecisionEdgeCalm) {
    ShadingTuning tuning = ShadingTuning::defaults();
    // The float nearest 0.6, widened to double. It lies about 2.4e-8 above the double 0.6, and
    // equality has to notice that.
    EXPECT_EQ(tuning.reliefEdgeCalm, 0.6000000238418579);
    tuning.reliefEdgeCalm = 0.6;
    EXPECT_FALSE(tuning == ShadingTuning::defaults());
    tuning.reliefEdgeCalm = 0.6000000238418579;
    EXPECT_TRUE(tuning == ShadingTuning::defaults());
}

TEST(ShadingTuning, EqualityIsNumericFieldByField) {
    ShadingTuning a;
    ShadingTuning b;
    // The two zeros differ in their bits yet compare equal, while NaN is unequal even to itself. A
    // bytewise comparison would fail both expectations.
    a.demThickness = 0.0;
    b.demThickness = -0.0;
    EXPECT_TRUE(a == b);
    b.glowTint = std::nan("");
    EXPECT_FALSE(b == b);
}

TEST(ShadingTuningFields, MapEveryNameToItsMemberInDeclarationOrder) {
    const ShadingTuningField* fields = shadingTuningFields();
    ShadingTuning tuning;
    for (int i = 0; i < kShadingTuningFieldCount; ++i) {
        EXPECT_EQ(shadingTuningMember(fields[i].name), fields[i].member) << fields[i].name;
        // Index i writes i + 100, so with fourteen fields the last one holds 100 + 13 = 113. A
        // later entry that pointed at curve again would overwrite its 100.
        tuning.*fields[i].member = i + 100;
    }
    // Declaration order: the first field is curve, the last reliefEdgeCalm.
    EXPECT_EQ(tuning.curve, 100);
    EXPECT_EQ(tuning.reliefEdgeCalm, 113);
    EXPECT_EQ(shadingTuningMember("glowradius"), nullptr);
    EXPECT_EQ(shadingTuningMember(""), nullptr);
}

TEST(ShadingTuningJson, RoundTripsEveryFieldExactly) {
    ShadingTuning tuning;
    // 0.1 + 0.2 is not the double 0.3, and 1e-300 is far below the range of float, so text with
    // too few digits or a pass through float would break the equality.
    tuning.curve = 0.1 + 0.2;
    tuning.glowTint = 1e-300;
    tuning.demThickness = -3.75;
    const std::optional<std::string> text = encodeShadingTuningJson(tuning);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(json::parse(*text).size(), 14u);
    const std::optional<ShadingTuning> decoded = decodeShadingTuningJson(*text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(*decoded == tuning);
}

TEST(ShadingTuningJson, DecodingNeedsAllFourteenKeysAsNumbers) {
    for (int i = 0; i < kShadingTuningFieldCount; ++i) {
        const std::string name = shadingTuningFields()[i].name;
        json missing = defaultsJson();
        missing.erase(name);
        EXPECT_FALSE(shadingTuningFromJson(missing).has_value()) << "without " << name;
        for (const json& bad : {json(nullptr), json("1.0"), json(true), json::array({1.0})}) {
            json wrong = defaultsJson();
            wrong[name] = bad;
            EXPECT_FALSE(shadingTuningFromJson(wrong).has_value()) << name << " = " << bad.dump();
        }
    }
    EXPECT_FALSE(shadingTuningFromJson(json::array()).has_value());
    // Both texts are parse errors, which must end as an empty optional and not as an escaping
    // exception.
    EXPECT_FALSE(decodeShadingTuningJson("{\"curve\": 1,").has_value());
    EXPECT_FALSE(decodeShadingTuningJson("").has_value());
}

TEST(ShadingTuningJson, DecodingIgnoresExtraKeysAndTakesIntegersAsDoubles) {
    json object = defaultsJson();
    object["curve"] = 2;
    object["reliefShadow"] = -1;
    object["somethingElse"] = "ignored";
    const std::optional<ShadingTuning> decoded = shadingTuningFromJson(object);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->curve, 2.0);
    EXPECT_EQ(decoded->reliefShadow, -1.0);
    EXPECT_EQ(decoded->reliefEdgeCalm, 0.6000000238418579);
}

TEST(ShadingTuningJson, EncodingFailsWholeOnAnyNonFiniteField) {
    // JSON cannot spell these values, and nlohmann would dump them as null, which decoding
    // refuses.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (int i = 0; i < kShadingTuningFieldCount; ++i) {
        for (double value : bad) {
            ShadingTuning tuning;
            tuning.*shadingTuningFields()[i].member = value;
            EXPECT_FALSE(shadingTuningToJson(tuning).has_value()) << shadingTuningFields()[i].name;
            EXPECT_FALSE(encodeShadingTuningJson(tuning).has_value()) << shadingTuningFields()[i].name;
        }
    }
}

TEST(ShadingTuning, UsableOnlyWhenFiniteWithPositiveCurve) {
    EXPECT_TRUE(isUsableShadingTuning(ShadingTuning::defaults()));
    ShadingTuning tuning;
    for (double curve : {0.0, -0.0, -1.0}) {
        tuning.curve = curve;
        EXPECT_FALSE(isUsableShadingTuning(tuning)) << curve;
    }
    for (int i = 0; i < kShadingTuningFieldCount; ++i) {
        ShadingTuning t;
        // With i = 0 the curve itself is infinite. It is positive, so only the finite check can
        // refuse it.
        t.*shadingTuningFields()[i].member = std::numeric_limits<double>::infinity();
        EXPECT_FALSE(isUsableShadingTuning(t)) << shadingTuningFields()[i].name;
    }
}

}  // namespace
}  // namespace spiral
