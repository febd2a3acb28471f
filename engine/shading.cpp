/*
 * Converts shading parameters to and from JSON and checks them, with one table of key names and
 * member pointers driving each loop. Encoding builds an object from the table and dumps it to
 * text; decoding parses the text and then reads the same keys back. Both directions yield nothing
 * rather than a partial record. Decoding checks presence and type but not range, so
 * isUsableShadingTuning is a separate step.
 */
#include "engine/shading.hpp"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/outside_json.hpp"

namespace spiral {

const ShadingTuning& ShadingTuning::defaults() {
    static const ShadingTuning kDefaults{};
    return kDefaults;
}

namespace {
// Declaration order: writers hand the fields over in this order.
constexpr std::array<ShadingTuningField, kShadingTuningFieldCount> kFields{{
    {"curve", &ShadingTuning::curve},
    {"demThickness", &ShadingTuning::demThickness},
    {"demSoftness", &ShadingTuning::demSoftness},
    {"glowStrength", &ShadingTuning::glowStrength},
    {"glowRadius", &ShadingTuning::glowRadius},
    {"glowDim", &ShadingTuning::glowDim},
    {"glowTint", &ShadingTuning::glowTint},
    {"trapReach", &ShadingTuning::trapReach},
    {"trapSharpness", &ShadingTuning::trapSharpness},
    {"trapGlint", &ShadingTuning::trapGlint},
    {"reliefHeight", &ShadingTuning::reliefHeight},
    {"reliefShadow", &ShadingTuning::reliefShadow},
    {"reliefShine", &ShadingTuning::reliefShine},
    {"reliefEdgeCalm", &ShadingTuning::reliefEdgeCalm},
}};
}  // namespace

const ShadingTuningField* shadingTuningFields() { return kFields.data(); }

// Linear, case-sensitive search; the pointer still has to be applied to a record, as in
// tuning.*member.
double ShadingTuning::*shadingTuningMember(const std::string& name) {
    for (const ShadingTuningField& field : kFields) {
        if (name == field.name) return field.member;
    }
    return nullptr;
}

std::optional<nlohmann::json> shadingTuningToJson(const ShadingTuning& tuning) {
    nlohmann::json object = nlohmann::json::object();
    for (const ShadingTuningField& field : kFields) {
        const double value = tuning.*field.member;
        // JSON has no form for NaN or infinity; a record is written whole or not at all.
        if (!std::isfinite(value)) return std::nullopt;
        // The default object type sorts its keys, so the dumped text is alphabetical, not in table
        // order.
        object[field.name] = value;
    }
    return object;
}

std::optional<ShadingTuning> shadingTuningFromJson(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    ShadingTuning tuning;
    for (const ShadingTuningField& field : kFields) {
        const auto it = object.find(field.name);
        // A null, a string or a boolean under a known key fails the whole record, just as a
        // missing key does.
        if (it == object.end() || !it->is_number()) return std::nullopt;
        // An integer such as 2 becomes 2.0 here.
        tuning.*field.member = it->get<double>();
    }
    return tuning;
}

std::optional<std::string> encodeShadingTuningJson(const ShadingTuning& tuning) {
    const std::optional<nlohmann::json> object = shadingTuningToJson(tuning);
    if (!object) return std::nullopt;
    return object->dump();
}

std::optional<ShadingTuning> decodeShadingTuningJson(const std::string& text) {
    const std::optional<nlohmann::json> object = parseOutsideJson(text);
    if (!object) return std::nullopt;
    return shadingTuningFromJson(*object);
}

bool isUsableShadingTuning(const ShadingTuning& tuning) {
    for (const ShadingTuningField& field : kFields) {
        if (!std::isfinite(tuning.*field.member)) return false;
    }
    // Zero is refused too: a record with curve 0 decodes, yet fails here.
    return tuning.curve > 0;
}

}  // namespace spiral
