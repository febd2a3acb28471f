#pragma once
// Relief lighting: the smooth escape count as a terrain, lit by a direction and a
// strength derived from a raw 2-D light position. All pass arithmetic is float.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/shading.hpp"

namespace spiral {

class Executor;

struct ReliefLight {
    float x = 0;  // unit vector towards the light: x right, y down, z to the viewer
    float y = 0;
    float z = 1;
    float drama = 0;  // 0...1
    friend bool operator==(const ReliefLight&, const ReliefLight&) = default;
};

inline constexpr double maxReliefLightRadius = 1.2020815280171306;  // corner of the +-0.85 square
inline constexpr double reliefLightRawLimit = 0.85;

ReliefLight reliefLight(double rawX, double rawY);
const ReliefLight& defaultReliefLight();

// The drama a pass uses: the light's, or float(clamp(boost + drama, 0, 1)) when a
// sound boost is present (NaN gives 0).
float effectiveDrama(float drama, double soundReliefDramaBoost);

// One float height per record; interior (nu >= maxIterations) is exactly 1.
std::vector<float> reliefElevation(const PixelExtendedData* records, size_t count, int32_t maxIterations);

// Values of one pass, derived from the light, its drama and the tuning.
struct ReliefPassParams {
    float lightX = 0, lightY = 0, lightZ = 1;
    float halfX = 0, halfY = 0, halfZ = 1;
    float shadowFloor = 0;
    float heightScale = 0;
    float shine = 0;
    float edgeCalm = 0;
};
ReliefPassParams reliefPassParams(float lightX, float lightY, float lightZ, float drama, const ShadingTuning& tuning);

// Lights one row of the picture in place; interior and NaN heights are skipped.
void shadeReliefRow(int row, int width, int height, const float* heights, float edgeCalm, float heightScale,
                    float lightX, float lightY, float lightZ, float halfX, float halfY, float halfZ,
                    uint8_t* rgba, float shadowFloor, float shine);
// The same row one pixel at a time: the reference the vectorised row matches byte for byte.
void shadeReliefRowScalar(int row, int width, int height, const float* heights, float edgeCalm, float heightScale,
                          float lightX, float lightY, float lightZ, float halfX, float halfY, float halfZ,
                          uint8_t* rgba, float shadowFloor, float shine);

// The whole pass over a width x height picture; heights must hold width * height values.
void applyReliefPass(const ReliefPassParams& params, int width, int height, const float* heights, uint8_t* rgba,
                     Executor* executor, bool blocking = true);

// The polar setter's arithmetic: raw position of an angle (degrees, clockwise on
// screen) and a radius, each coordinate clamped to +-0.85.
struct RawLightPosition {
    double x = 0;
    double y = 0;
};
RawLightPosition rawLightFromPolar(double angleDegrees, double radius);

}  // namespace spiral
