#pragma once
// Palette-animation movies: one full palette cycle over a fixed picture, 30 frames
// per second, H.264 in a QuickTime file.
//
// record() runs on the GUI thread: it refuses silently while a render is in flight,
// while a recording runs or without records; otherwise it captures the inputs,
// shows the progress dialog and starts the recorder's one worker thread. The worker
// colours the frames (rows in parallel on the executor) and encodes them into a file
// in the temporary folder. Progress and the result come back through the poster, in
// that order. On success "Save a copy as…" offers the movie; the temporary file is
// removed after the copy or a cancel. A copy that fails keeps it and, once its message
// is read, offers the dialog again; saving onto the recording itself keeps it for
// good. On failure the file is removed and "Couldn't Record" is shown.
//
// cancel() stops the worker between frames, joins it and removes the partial file,
// showing nothing. It also runs on a request to quit (which the progress dialog would
// otherwise refuse), on quit and in the destructor.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/export/movie_capture.hpp"
#include "engine/parallel.hpp"

class QWidget;

namespace spiral {

class AlertPresenter;
class FileSaveChooser;
class MovieSink;
class RecordingProgressDialog;

using MovieSinkFactory = std::function<std::unique_ptr<MovieSink>()>;

struct MovieRecorderServices {
    AlertPresenter& alerts;
    FileSaveChooser& chooser;
    MainPoster poster;              // to the GUI thread
    Executor* executor = nullptr;   // colours rows in parallel; null: serially
    QPointer<QWidget> dialogParent;  // the progress dialog stands over its window and blocks it
    QString temporaryFolder;        // empty: the per-user cache folder
    QString saveFolder;             // where "Save a copy as…" starts; empty: the movies folder
    MovieSinkFactory makeSink;      // empty: the H.264 writer
};

class MovieRecorder final : public QObject {
    Q_OBJECT
public:
    explicit MovieRecorder(MovieRecorderServices services, QObject* parent = nullptr);
    ~MovieRecorder() override;
    MovieRecorder(const MovieRecorder&) = delete;
    MovieRecorder& operator=(const MovieRecorder&) = delete;

    // True from an accepted start until the result has reached the GUI thread.
    bool isRecordingPaletteAnimation() const { return recording_; }
    bool isWorkerRunning() const { return worker_.joinable(); }

    // Starts a recording unless `renderInFlight`, a recording runs, or `capture`
    // (called only when the first two pass) gives no records. True when started.
    bool record(bool renderInFlight, const std::function<MovieCapture()>& capture, double animationSpeed);

    // Stops a running recording without a result: joins the worker, removes the file,
    // closes the dialog. Nothing when idle.
    void cancel();

    // The file of the running (or last) recording, in the temporary folder.
    QString currentFilePath() const { return path_; }
    int frameCount() const { return frameCount_; }
    RecordingProgressDialog* progressDialog() const { return dialog_; }
    QString temporaryFolder() const;
    // The window the progress dialog is modal over (the window is built after the recorder).
    void setDialogParent(QWidget* parent) { services_.dialogParent = parent; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void progressChanged(int framesDone, int frameCount);
    // After the dialog has closed, before the save dialog or the failure alert.
    void recordingFinished(bool success, const QString& path);

private:
    void updateRecordingProgress(int framesDone, int frameCount);
    // `cause`: why the file could not be written, when that is why it failed.
    void finishPaletteAnimationRecording(bool success, const QString& cause = {});
    void presentRecordingResult(bool success, const QString& path, const QString& cause);
    // "Save a copy as…" for the finished movie at `path`; removed on a cancel.
    void offerCopy(const QString& path);
    void saveCopy(const QString& temporaryPath, const QString& destination);
    void joinWorker();
    // Quitting: cancel() and the movie still waiting in "Save a copy as…" goes too.
    void shutdown();

    MovieRecorderServices services_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool recording_ = false;
    uint64_t recordingId_ = 0;  // results of a cancelled recording are ignored
    int frameCount_ = 0;
    QString path_;
    QString awaitingCopy_;  // a finished movie the save dialog is offering
    QPointer<RecordingProgressDialog> dialog_;
};

}  // namespace spiral
