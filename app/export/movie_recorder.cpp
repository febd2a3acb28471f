#include "app/export/movie_recorder.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/export/export_names.hpp"
#include "app/export/file_save_chooser.hpp"
#include "app/export/recording_leftovers.hpp"
#include "app/export/recording_progress_dialog.hpp"
#include "app/export/saved_files.hpp"
#include "engine/movie_frames.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/movie/movie_frame_maker.hpp"
#include "platform/movie/movie_pipeline.hpp"
#include "platform/movie/movie_writer.hpp"

namespace spiral {

namespace {

void removeQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

struct WorkerJob {
    MovieCapture capture;
    int frameCount = 0;
    std::string path;
    MovieSinkFactory makeSink;
    Executor* executor = nullptr;
};

// The whole recording on the worker thread. Never throws. `fileError`: why the file
// could not be written, when that is why it failed.
MovieWriteResult runRecording(WorkerJob& job, const std::atomic<bool>& cancel,
                              const std::function<void(int, int)>& progress, std::string& fileError) {
    try {
        MovieFrameInputs inputs = std::move(job.capture.inputs);
        const PixelDataSnapshot& snapshot = job.capture.snapshot;
        int width = 0;
        int height = 0;
        // Also refuses a record count that does not match the size, and less than 2 x 2.
        if (!cropToEvenSize(snapshot.records, snapshot.width, snapshot.height, inputs.records, width, height)) {
            return MovieWriteResult::failed;
        }
        job.capture.snapshot = PixelDataSnapshot{};  // the uncropped copy is not needed any more
        inputs.frameWidth = width;
        inputs.frameHeight = height;
        MovieFrameMaker frames(std::move(inputs), job.executor);
        std::unique_ptr<MovieSink> sink = job.makeSink ? job.makeSink() : std::make_unique<H264MovieWriter>();
        if (!sink) return MovieWriteResult::failed;
        // An old file of the same name would only confuse a failure.
        removeQuietly(job.path);
        const MovieWriteResult result =
            writePaletteAnimationMovie(frames, job.frameCount, job.path, *sink, job.executor, cancel, progress);
        if (result == MovieWriteResult::failed) fileError = sink->fileError();
        return result;
        // The sink closes its file here, before anyone removes it.
    } catch (...) {
        return MovieWriteResult::failed;
    }
}

}  // namespace

MovieRecorder::MovieRecorder(MovieRecorderServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    // Quitting mid-recording: no thread may outlive the application object.
    if (auto* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &MovieRecorder::shutdown);
        app->installEventFilter(this);
    }
}

bool MovieRecorder::eventFilter(QObject* watched, QEvent* event) {
    // A request to quit first asks every window to close, and the progress dialog
    // refuses while it is up: stopping the recording first lets the quit go through.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && recording_) cancel();
    return QObject::eventFilter(watched, event);
}

MovieRecorder::~MovieRecorder() { shutdown(); }

void MovieRecorder::shutdown() {
    cancel();
    if (!awaitingCopy_.isEmpty()) QFile::remove(awaitingCopy_);
    awaitingCopy_.clear();
}

QString MovieRecorder::temporaryFolder() const {
    return services_.temporaryFolder.isEmpty() ? defaultRecordingsFolder() : services_.temporaryFolder;
}

bool MovieRecorder::record(bool renderInFlight, const std::function<MovieCapture()>& capture, double animationSpeed) {
    if (renderInFlight || recording_ || !capture) return false;
    joinWorker();  // a finished worker that has not been joined yet
    WorkerJob job;
    try {
        job.capture = capture();
    } catch (const std::bad_alloc&) {
        services_.alerts.present(okAlert(QStringLiteral("Couldn't Record"),
                                         QStringLiteral("The palette animation couldn't be created.")));
        return false;
    }
    if (job.capture.snapshot.records.empty()) return false;

    recording_ = true;
    cancel_.store(false);
    const uint64_t id = ++recordingId_;
    frameCount_ = movieFrameCount(animationSpeed);
    const QString folder = temporaryFolder();
    QDir().mkpath(folder);  // a failure shows up as a failed recording
    path_ = QDir(folder).filePath(newMovieFileName());

    QWidget* content = services_.dialogParent;
    auto* dialog = new RecordingProgressDialog(content ? content->window() : nullptr, content);
    dialog_ = dialog;
    // Not open(), which would make it window-modal and the window impossible to close.
    dialog->show();

    job.frameCount = frameCount_;
    job.path = QFile::encodeName(path_).toStdString();
    job.makeSink = services_.makeSink;
    job.executor = services_.executor;
    const QPointer<MovieRecorder> self(this);
    const MainPoster poster = services_.poster;
    const auto progress = [poster, self, id](int done, int total) {
        poster([self, id, done, total] {
            if (self && self->recording_ && self->recordingId_ == id) self->updateRecordingProgress(done, total);
        });
    };
    try {
        worker_ = std::thread([job = std::move(job), progress, poster, self, id, this]() mutable {
            std::string fileError;
            const MovieWriteResult result = runRecording(job, cancel_, progress, fileError);
            if (result != MovieWriteResult::success) removeQuietly(job.path);
            if (result == MovieWriteResult::cancelled) return;
            try {
                poster([self, id, ok = result == MovieWriteResult::success, cause = QString::fromStdString(fileError)] {
                    if (self && self->recording_ && self->recordingId_ == id) {
                        self->finishPaletteAnimationRecording(ok, cause);
                    }
                });
            } catch (...) {
                // Nothing can be posted: cancel() on quit still joins and cleans up.
            }
        });
    } catch (const std::system_error&) {
        finishPaletteAnimationRecording(false);
    }
    return true;
}

void MovieRecorder::updateRecordingProgress(int framesDone, int frameCount) {
    if (dialog_) dialog_->setProgress(framesDone, frameCount);
    emit progressChanged(framesDone, frameCount);
}

void MovieRecorder::finishPaletteAnimationRecording(bool success, const QString& cause) {
    joinWorker();  // its last act was posting this
    recording_ = false;
    if (dialog_) dialog_->finish();
    dialog_ = nullptr;
    emit recordingFinished(success, path_);
    presentRecordingResult(success, path_, cause);
}

void MovieRecorder::presentRecordingResult(bool success, const QString& path, const QString& cause) {
    if (!success) {
        QFile::remove(path);
        // A full disk says so; other failures have nothing the user could act on.
        const QString message = cause.isEmpty()
                                    ? QStringLiteral("The palette animation couldn't be created.")
                                    : QStringLiteral("The palette animation couldn't be created: %1.").arg(cause);
        services_.alerts.present(okAlert(QStringLiteral("Couldn't Record"), message));
        return;
    }
    offerCopy(path);
}

void MovieRecorder::offerCopy(const QString& path) {
    QString folder = services_.saveFolder;
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    FileSaveRequest request;
    request.caption = QStringLiteral("Save a copy as…");
    request.suggestedPath = QDir(folder).filePath(QFileInfo(path).fileName());
    request.nameFilter = QStringLiteral("QuickTime Movie (*.mov)");
    request.defaultSuffix = QStringLiteral("mov");
    const QPointer<MovieRecorder> self(this);
    request.onChosen = [self, path](const QString& destination) {
        if (self) {
            self->saveCopy(path, destination);
        } else {
            QFile::remove(path);
        }
    };
    request.onCancel = [self, path] {
        if (self && self->awaitingCopy_ == path) self->awaitingCopy_.clear();
        QFile::remove(path);
    };
    awaitingCopy_ = path;
    // Another chooser already up: the movie cannot be offered, so it is not kept.
    if (!services_.chooser.chooseSaveFile(std::move(request))) {
        awaitingCopy_.clear();
        QFile::remove(path);
    }
}

void MovieRecorder::saveCopy(const QString& temporaryPath, const QString& destination) {
    // Saved over the temporary file itself (by whatever path): that file is the copy,
    // and it is the user's now.
    const QString canonical = QFileInfo(temporaryPath).canonicalFilePath();
    if (!canonical.isEmpty() && QFileInfo(destination).canonicalFilePath() == canonical) {
        awaitingCopy_.clear();
        keepRecording(temporaryPath);
        return;
    }
    QString error;
    if (copyFileAtomically(temporaryPath, destination, &error)) {
        awaitingCopy_.clear();
        QFile::remove(temporaryPath);
        return;
    }
    // The movie stays (and goes on quitting, as while the dialog is up); the user may
    // pick another place once the message has been read.
    const QPointer<MovieRecorder> self(this);
    const auto offerAgain = [self, temporaryPath] {
        if (self && self->awaitingCopy_ == temporaryPath) self->offerCopy(temporaryPath);
    };
    services_.alerts.present(
        Alert{QStringLiteral("Couldn't Save Movie"),
              QStringLiteral("“%1” couldn't be written: %2").arg(QFileInfo(destination).fileName(), error),
              {AlertAction{QStringLiteral("OK"), AlertActionRole::standard, offerAgain}}});
}

void MovieRecorder::cancel() {
    if (!recording_ && !worker_.joinable()) return;
    cancel_.store(true);
    joinWorker();
    if (recording_) {
        recording_ = false;
        ++recordingId_;  // drops progress and results still queued
        QFile::remove(path_);
        if (dialog_) dialog_->finish();
        dialog_ = nullptr;
    }
}

void MovieRecorder::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace spiral
