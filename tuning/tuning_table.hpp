#pragma once
// The six tabs of the tuning panel, each row tied to the host state it edits.
#include <vector>

#include "tuning/tuning_slider_spec.hpp"

namespace spiral {

class TuningHost;

// Distance of the corner light (0.85, 0.85) from the centre: the full-drama radius.
inline constexpr double kFullDramaLightRadius = 1.2020815280171306;

// COLOR, DISTANCE ESTIMATION, GLOW, TRAPS, RELIEF, SOUND. The closures hold the host by
// pointer: the host must outlive every row (the controller owns the panel).
std::vector<TuningTab> buildTuningTabs(TuningHost& host);

// Polar view of the raw light position, as the DIRECTION and DRAMA rows read it.
double lightDirectionDegrees(double rawX, double rawY);  // 225 near the centre, else 0...360
double lightDramaPercent(double rawX, double rawY);      // 0...100

}  // namespace spiral
