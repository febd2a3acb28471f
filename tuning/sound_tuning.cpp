/*
 * Converts a SoundTuning to JSON text and back through one table that pairs each key with its
 * member. Both directions are all or nothing: a single bad field yields no result, never a partly
 * filled tuning.
 */
#include "tuning/sound_tuning.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/outside_json.hpp"

namespace spiral {
namespace {

struct SoundField {
    const char* name;
    double SoundTuning::*member;
};

// Encoder and decoder both loop over this table, so a field missing here would be neither saved
// nor restored. Renaming a key makes previously stored text undecodable.
constexpr SoundField kFields[] = {
    {"sensitivity", &SoundTuning::sensitivity}, {"spin", &SoundTuning::spin},
    {"hue", &SoundTuning::hue},                 {"glowBoost", &SoundTuning::glowBoost},
    {"shockwave", &SoundTuning::shockwave},     {"response", &SoundTuning::response},
};

}  // namespace

std::optional<std::string> encodeSoundTuningJson(const SoundTuning& tuning) {
    nlohmann::json object = nlohmann::json::object();
    for (const SoundField& field : kFields) {
        const double value = tuning.*field.member;
        if (!std::isfinite(value)) return std::nullopt;
        object[field.name] = value;
    }
    return object.dump();
}

std::optional<SoundTuning> decodeSoundTuningJson(const std::string& text) {
    const std::optional<nlohmann::json> parsed = parseOutsideJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& object = *parsed;
    SoundTuning tuning;
    for (const SoundField& field : kFields) {
        const auto found = object.find(field.name);
        // A missing key is a failure too; the member's default is not used in its place.
        if (found == object.end() || !found->is_number()) return std::nullopt;
        const double value = found->get<double>();
        if (!std::isfinite(value)) return std::nullopt;
        tuning.*field.member = value;
    }
    return tuning;
}

}  // namespace spiral
