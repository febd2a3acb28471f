/*
 * Takes the Mandelbrot picture from the start of a render through its rows to a finish or a
 * failure, and repaints or relights the stored picture without a new render. Two flags in
 * state_.render tie the paths together: while isRendering is set, recolor() and
 * applyReliefLightLive() set recolorAfterRender, and endRendering() acts on it once the last row
 * is in. The Julia picture has a job of its own, started after a finished Mandelbrot picture and
 * sized up against the request generation when it fails.
 */
#include "app/components/auto_exploration.hpp"
#include "app/julia_view.hpp"
#include "app/mac_view_controller.hpp"
#include "app/mandelbrot_view.hpp"
#include "engine/mandelbrot_picture.hpp"
#include "explorer/picture_parameters.hpp"
#include "engine/relief.hpp"

namespace spiral {

void MacViewController::render() {
    MandelbrotPicture& picture = *picture_;
    // A start the picture turns down leaves isRendering and paintedOutputs as they were.
    if (!picture.startRender(renderInputsFrom(state_, picture.bufferWidth(), picture.bufferHeight()))) return;
    state_.render.isRendering = true;
    // Notes the sound outputs these colours are made with; recolor() does the same for its own.
    state_.sound.paintedOutputs = state_.sound.outputs();
}

void MacViewController::storeRow(const RenderedRow& row) {
    keepPublishedPictureApart();
    picture_->storeRow(row);
}

void MacViewController::showProgress() { mandelbrotView_->publishImage(); }

void MacViewController::finishRelief(const RenderSnapshot& snapshot) {
    // The light and drama of the render's start, the relief parameters of now.
    picture_->captureReliefBase(snapshot.maxIterations);
    // A light moved through applyReliefLightLive() during the render has set recolorAfterRender,
    // so endRendering() relights the picture with the new position.
    picture_->applyRelief(snapshot.lightX, snapshot.lightY, snapshot.lightZ, snapshot.drama, state_.coloring.tuning,
                          &services_.executor);
}

// Relief goes on before the publish, so the finished picture appears already lit. A recolour held
// back until now runs inside endRendering() and publishes and hands over once more.
void MacViewController::finished(const RenderSummary& summary) {
    if (summary.snapshot.effects.reliefEnabled) finishRelief(summary.snapshot);
    mandelbrotView_->publishImage();
    handOverImage();
    autoExploration_->fadeDissolve();
    endRendering();
    // Covers queueing, all rows, relief and any deferred recolour.
    updateHUD(picture_->coordinator().secondsSinceStart(summary.snapshot));
    renderJulia();
    autoExploration_->scheduleStep();
}

// Shows the rows that arrived before the failure. A recolour asked for meanwhile still runs in
// endRendering(), before the report.
void MacViewController::failed(const JobFailure& failure) {
    mandelbrotView_->publishImage();
    endRendering();
    // No readout, Julia picture or auto step: they follow a finished picture only.
    reportJobFailure(failure);
}

void MacViewController::handOverImage() { mandelbrotView_->handOverImage(); }

// isRendering has to be cleared first: recolor() would otherwise set recolorAfterRender again and
// skip the handover.
void MacViewController::endRendering() {
    state_.render.isRendering = false;
    if (state_.render.recolorAfterRender) {
        state_.render.recolorAfterRender = false;
        recolor();
    }
}

// Repaints both pictures in the colours of now. When picture.recolor() returns false, the relief
// and the publish are skipped, but the Julia half still runs.
void MacViewController::recolor() {
    // The rows a render in flight still delivers carry its starting colours; one more
    // recolour at its end keeps the finished picture in a single palette.
    if (state_.render.isRendering) state_.render.recolorAfterRender = true;

    const ColoringState& coloring = state_.coloring;
    SoundState& sound = state_.sound;
    sound.paintedOutputs = sound.outputs();
    MandelbrotPicture& picture = *picture_;
    const ColoringInputs inputs = coloringInputsFrom(state_, lastMaxIteration(), pixelSize());
    if (picture.recolor(inputs, &services_.executor)) {
        // The base is captured while the new colours are still unlit; relightStoredPicture() later
        // goes back to it, so one light is not laid over another.
        if (coloring.effects.reliefEnabled) {
            picture.captureReliefBase(inputs.maxIterations);
            lightPicture(effectiveDrama(coloring.reliefLight.drama, sound.soundReliefDramaBoost));
        } else {
            picture.buffers().clearReliefElevationCache();
        }
        mandelbrotView_->publishImage();
    }
    // While rendering the buffer mixes two renders; the render's end hands it over.
    if (!state_.render.isRendering) handOverImage();

    JuliaView& julia = *juliaView_;
    if (julia.picture().hasBuffers() && julia.picture().nuBuffer() != nullptr) {
        julia.picture().recolor(coloring.colorTable, coloring.frequency, coloring.cycleOffset, sound.soundPhase(),
                                coloring.tuning, &services_.executor);
        julia.publishImage();
    }
    refreshTuningPanelModes(false);
}

void MacViewController::regeneratePalette() { explorer_.newPalette(services_.random); }

// Asks for the Julia picture at the centre of the Mandelbrot view: with x from -2 to 1 the first
// coordinate is -0.5. Without a request no job starts.
void MacViewController::renderJulia() {
    JuliaPicture& picture = juliaView_->picture();
    const Viewport& v = state_.nav.current;
    const ColoringState& coloring = state_.coloring;
    std::optional<JuliaRequest> request =
        picture.makeRequest((v.xmin + v.xmax) * 0.5, (v.ymin + v.ymax) * 0.5, lastMaxIteration(),
                            coloring.colorTable, coloring.frequency, coloring.cycleOffset, state_.sound.soundPhase());
    if (!request) return;
    // The poster runs `done` only while this controller is alive.
    startJuliaJob(services_.executor, poster_, std::move(*request), picture.currentGeneration(),
                  [this](JuliaRequest done, std::vector<float> nu) { applyJuliaResult(done, nu); },
                  [this](const JuliaRequest& done, const JobFailure& failure) { applyJuliaFailure(done, failure); });
}

// The view may be gone when the job delivers. The image is published only if the picture accepts
// the result.
void MacViewController::applyJuliaResult(const JuliaRequest& request, const std::vector<float>& nu) {
    if (!juliaView_) return;
    if (juliaView_->picture().applyRender(request, nu, state_.coloring.tuning, &services_.executor)) {
        juliaView_->publishImage();
    }
}

void MacViewController::applyJuliaFailure(const JuliaRequest& request, const JobFailure& failure) {
    // A superseded request's failure says nothing about the picture asked for now.
    if (!juliaView_ || request.generation != juliaView_->picture().recomputeGeneration()) return;
    reportJobFailure(failure);
}

void MacViewController::applyReliefLightLive() {
    if (!state_.coloring.effects.reliefEnabled) return;
    if (state_.render.isRendering) {
        // The render's end recolours and re-lights the whole picture.
        state_.render.recolorAfterRender = true;
        return;
    }
    relightStoredPicture(effectiveDrama(state_.coloring.reliefLight.drama, state_.sound.soundReliefDramaBoost));
}

// Lights the pixels as they stand, so callers capture or restore the unlit base first.
void MacViewController::lightPicture(float drama) {
    const ReliefLight& light = state_.coloring.reliefLight;
    picture_->applyRelief(light.x, light.y, light.z, drama, state_.coloring.tuning, &services_.executor);
}

void MacViewController::relightStoredPicture(float drama) {
    if (!picture_->restoreReliefBase()) return;
    lightPicture(drama);
    mandelbrotView_->publishImage();
}

void MacViewController::setReliefLight(double angleDegrees, double radius) {
    const RawLightPosition raw = rawLightFromPolar(angleDegrees, radius);
    explorer_.placeReliefLight(raw.x, raw.y);
    applyReliefLightLive();
}

}  // namespace spiral
