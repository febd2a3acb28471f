#include "app/components/picture_export.hpp"

#include <QImage>
#include <QObject>

#include "app/export/movie_recorder.hpp"
#include "app/export/recording_progress_dialog.hpp"
#include "app/julia_view.hpp"
#include "engine/mandelbrot_picture.hpp"

namespace spiral {

PictureExport::PictureExport(PictureExportServices window, AlertPresenter& alerts, FileSaveChooser& files,
                             const WallClock& clock, MainPoster poster, Executor& executor, QString recordingFolder)
    : window_(std::move(window)), images_(alerts, files, clock) {
    // The dialog's window is known from build(); "Save a copy as…" starts in the movies folder.
    recorder_ = std::make_unique<MovieRecorder>(MovieRecorderServices{
        alerts, files, std::move(poster), &executor, nullptr, std::move(recordingFolder), QString(), {}});
    // The result has reached the GUI thread: a new recording may start from here on.
    QObject::connect(recorder_.get(), &MovieRecorder::recordingFinished, &window_.owner,
                     [this](bool, const QString&) { window_.state.modes.isRecordingPaletteAnimation = false; });
}

PictureExport::~PictureExport() {
    // Joins the worker and removes a partial movie before anything else goes.
    recorder_.reset();
}

void PictureExport::build(QWidget* root) { recorder_->setDialogParent(root); }

void PictureExport::exportImage(const QImage& image) { images_.exportImage(image); }

MovieCaptureSettings PictureExport::captureSettings(int32_t maxIterations) const {
    const ExplorerState& state = window_.state;
    const ColoringState& coloring = state.coloring;
    const SoundState& sound = state.sound;
    MovieCaptureSettings settings;
    settings.maxIterations = maxIterations;
    settings.colorTable = coloring.colorTable;
    settings.frequency = coloring.frequency;
    settings.pixelSize = window_.pixelSize();
    settings.effects = coloring.effects;
    settings.reliefLight = coloring.reliefLight;
    settings.tuning = coloring.tuning;
    settings.soundPhase = sound.soundPhase();
    settings.soundGlowIntensity = sound.soundGlowIntensity;
    settings.soundReliefDramaBoost = sound.soundReliefDramaBoost;
    return settings;
}

MovieCapture PictureExport::mandelbrotCapture() const {
    return mandelbrotMovieCapture(window_.mandelbrotPicture.buffers().pixelDataSnapshot(),
                                  captureSettings(window_.lastMaxIteration()));
}

MovieCapture PictureExport::juliaCapture() const {
    const JuliaPicture& picture = window_.juliaView->picture();
    // The counts are coloured at the ceiling they were computed with, which lags the
    // Mandelbrot render's while a Julia request is in flight.
    const int32_t ceiling = picture.nuMaxIterations() > 0 ? picture.nuMaxIterations() : window_.lastMaxIteration();
    return juliaMovieCapture(picture.extendedDataSnapshot(), captureSettings(ceiling));
}

void PictureExport::recordMandelbrot() {
    start([this] { return mandelbrotCapture(); });
}

void PictureExport::recordJulia() {
    start([this] { return juliaCapture(); });
}

void PictureExport::start(const std::function<MovieCapture()>& capture) {
    ExplorerState& state = window_.state;
    if (!recorder_->record(window_.state.render.isRendering, capture, state.animation.animationSpeed)) return;
    // Cleared when the result arrives; a recording that failed to start has already
    // ended (and reported) inside record().
    state.modes.isRecordingPaletteAnimation = recorder_->isRecordingPaletteAnimation();
}

void PictureExport::cancelRecording() {
    recorder_->cancel();
    window_.state.modes.isRecordingPaletteAnimation = false;
}

}  // namespace spiral
