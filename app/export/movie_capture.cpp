/*
 * Packs a snapshot and the settings of one moment into the inputs for a movie's frames.
 * baseCapture() sets what both kinds of movie share, and the Mandelbrot variant then adds its own
 * values on top. Whatever is not set keeps the default of MovieFrameInputs.
 */
#include "app/export/movie_capture.hpp"

#include <utility>

namespace spiral {

namespace {
MovieCapture baseCapture(PixelDataSnapshot snapshot, const MovieCaptureSettings& settings) {
    MovieCapture capture;
    capture.snapshot = std::move(snapshot);
    MovieFrameInputs& in = capture.inputs;
    in.colorTable = settings.colorTable;
    in.coloring.maxIterations = settings.maxIterations;
    in.coloring.frequency = settings.frequency;
    in.coloring.soundPhase = settings.soundPhase;
    in.coloring.tuning = settings.tuning;
    return capture;
}
}  // namespace

MovieCapture mandelbrotMovieCapture(PixelDataSnapshot snapshot, const MovieCaptureSettings& settings) {
    MovieCapture capture = baseCapture(std::move(snapshot), settings);
    MovieFrameInputs& in = capture.inputs;
    in.coloring.pixelSize = settings.pixelSize;
    in.coloring.effects = settings.effects;
    in.coloring.glowGain = settings.soundGlowIntensity;
    in.lightX = settings.reliefLight.x;
    in.lightY = settings.reliefLight.y;
    in.lightZ = settings.reliefLight.z;
    // The sound boost is merged into the light's drama here, so the frame inputs carry one final
    // value.
    in.drama = effectiveDrama(settings.reliefLight.drama, settings.soundReliefDramaBoost);
    return capture;
}

MovieCapture juliaMovieCapture(PixelDataSnapshot snapshot, const MovieCaptureSettings& settings) {
    return baseCapture(std::move(snapshot), settings);
}

}  // namespace spiral
