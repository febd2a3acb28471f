#pragma once
// Shading parameters and the stored per-pixel record.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace spiral {

// The fourteen continuous parameters of the exterior effects and the relief light.
struct ShadingTuning {
    double curve = 1.0;            // exponent on the normalised smooth count
    double demThickness = 0.0;     // offset subtracted from log2(distance / pixel)
    double demSoftness = 2.0;      // divisor of that difference
    double glowStrength = 0.9;
    double glowRadius = 0.8;       // fall-off radius, pixels
    double glowDim = 0.8;          // factor on the palette colour where glow is on
    double glowTint = 0.0;         // 0 neutral glow ... 1 brightened palette colour
    double trapReach = 0.4;        // divisor of the trap distance
    double trapSharpness = 0.45;   // exponent
    double trapGlint = 0.35;       // grey level close to a trap
    double reliefHeight = 1.0;
    double reliefShadow = 0.0;
    double reliefShine = 1.0;
    // The single-precision 0.6 widened, not the double 0.6: stored files rely on it.
    double reliefEdgeCalm = static_cast<double>(0.6f);

    static const ShadingTuning& defaults();

    // Field-wise numeric equality: 0 == -0, NaN makes records unequal.
    friend bool operator==(const ShadingTuning&, const ShadingTuning&) = default;
};

// Name <-> member table in declaration order, for codecs and the slider table.
struct ShadingTuningField {
    const char* name;
    double ShadingTuning::*member;
};
inline constexpr int kShadingTuningFieldCount = 14;
const ShadingTuningField* shadingTuningFields();  // kShadingTuningFieldCount entries
// The member for a key name, or nullptr when the name is none of the fourteen.
double ShadingTuning::*shadingTuningMember(const std::string& name);

// JSON object of the record: all fourteen keys, or nothing when a field is not finite.
std::optional<nlohmann::json> shadingTuningToJson(const ShadingTuning& tuning);
// Needs all fourteen keys as numbers (integers accepted, extra keys ignored).
std::optional<ShadingTuning> shadingTuningFromJson(const nlohmann::json& object);
// JSON text of the record: all fourteen keys, or nothing when a field is not finite.
std::optional<std::string> encodeShadingTuningJson(const ShadingTuning& tuning);
// Needs all fourteen keys as numbers (integers accepted, extra keys ignored).
std::optional<ShadingTuning> decodeShadingTuningJson(const std::string& text);

// True when every field is finite and curve > 0: the only tunings the loaders accept.
bool isUsableShadingTuning(const ShadingTuning& tuning);

// The stored result of one Mandelbrot pixel, the kernel's doubles rounded to float.
// The all-zero record stands for a pixel no render has written yet.
struct PixelExtendedData {
    float nu = 0;
    float distance = 0;
    float trapDistance = 0;
};
static_assert(sizeof(PixelExtendedData) == 12);

}  // namespace spiral
