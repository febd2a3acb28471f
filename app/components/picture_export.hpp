#pragma once
// Saving what the window shows, as a component of the window controller: the PNG of
// the Mandelbrot or the Julia picture, and the palette-animation movie of either.
// The controller owns it and hands it the parts of the window a movie is made from
// (PictureExportServices); the state's `isRecordingPaletteAnimation` follows the recorder.
#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

#include "app/export/image_exporter.hpp"
#include "app/export/movie_capture.hpp"
#include "engine/parallel.hpp"
#include "explorer/explorer_state.hpp"

class QImage;
class QWidget;

namespace spiral {

class AlertPresenter;
class FileSaveChooser;
class JuliaView;
class MandelbrotPicture;
class MandelbrotView;
class MovieRecorder;
class WallClock;

// The window's parts a movie reads. The views are the window's own pointers; a
// recording's end that arrives after `owner` has gone changes nothing.
struct PictureExportServices {
    ExplorerState& state;
    QObject& owner;
    const QPointer<MandelbrotView>& mandelbrotView;
    const MandelbrotPicture& mandelbrotPicture;  // the picture movies are made from
    const QPointer<JuliaView>& juliaView;
    // The newest render's ceiling and pixel size.
    std::function<int32_t()> lastMaxIteration;
    std::function<double()> pixelSize;
};

class PictureExport {
public:
    // `recordingFolder`: where movies are written before they are offered; empty:
    // the per-user cache folder.
    PictureExport(PictureExportServices window, AlertPresenter& alerts, FileSaveChooser& files,
                  const WallClock& clock, MainPoster poster, Executor& executor, QString recordingFolder = {});
    ~PictureExport();
    PictureExport(const PictureExport&) = delete;
    PictureExport& operator=(const PictureExport&) = delete;

    // The progress dialog is modal over `root`'s window.
    void build(QWidget* root);

    // Nothing for a null image (no picture published yet).
    void exportImage(const QImage& image);
    // Refused silently while a render is in flight, while a recording runs, or
    // without records.
    void recordMandelbrot();
    void recordJulia();
    // Stops a running recording and removes its file; nothing when idle.
    void cancelRecording();

    MovieRecorder& recorder() { return *recorder_; }

    // What a recording of either view would be made from now.
    MovieCapture mandelbrotCapture() const;
    MovieCapture juliaCapture() const;

    // The live values a movie is coloured with, at this ceiling.
    MovieCaptureSettings captureSettings(int32_t maxIterations) const;

private:
    void start(const std::function<MovieCapture()>& capture);

    PictureExportServices window_;
    ImageExporter images_;
    std::unique_ptr<MovieRecorder> recorder_;
};

}  // namespace spiral
