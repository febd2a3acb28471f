#pragma once
// What a palette-animation movie is made from, captured on the GUI thread when the
// recording starts: a copy of the view's records and the colouring inputs of that
// moment. Later changes of the live state never reach the movie.
#include <cstdint>

#include "engine/coloring.hpp"
#include "engine/effect_set.hpp"
#include "engine/movie_frames.hpp"
#include "engine/pixel_buffers.hpp"
#include "engine/relief.hpp"

namespace spiral {

// The controller's values at the start of a recording.
struct MovieCaptureSettings {
    int32_t maxIterations = 0;  // lastMaxIteration
    ColorTable colorTable;
    double frequency = 2;
    double pixelSize = 0;
    EffectSet effects;
    ReliefLight reliefLight;
    ShadingTuning tuning;
    double soundPhase = 0;             // soundHueAnchorShift + soundVolumeDisplacement
    double soundGlowIntensity = 1;     // the glow gain
    double soundReliefDramaBoost = 0;  // added to the light's drama when not 0
};

struct MovieCapture {
    PixelDataSnapshot snapshot;  // uncropped; the recorder crops it to even sizes
    MovieFrameInputs inputs;     // records and frame size still empty
};

// The Mandelbrot movie: every effect as on screen, relief lit by the boosted drama.
MovieCapture mandelbrotMovieCapture(PixelDataSnapshot snapshot, const MovieCaptureSettings& settings);

// The Julia movie: palette steps only (no pixel size, effects, glow gain or relief).
MovieCapture juliaMovieCapture(PixelDataSnapshot snapshot, const MovieCaptureSettings& settings);

}  // namespace spiral
