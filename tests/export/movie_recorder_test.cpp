/*
 * Runs MovieRecorder from the request to record up to the saved or removed file, with scripted
 * alerts and a scripted save dialog. A recording works on a background thread into a file in a
 * temporary folder, while the tests run the event loop until the result signal arrives. Success
 * leads to the offer of a copy, failure to one alert, and a stop to neither. Tests that need a
 * real movie or a real write error use the real writer; the others use a FakeSink, whose shared
 * log tells how far it came. Much of the checking is about files: which stay, which go, and when.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/export/file_save_chooser.hpp"
#include "app/export/movie_recorder.hpp"
#include "app/export/recording_leftovers.hpp"
#include "app/export/recording_progress_dialog.hpp"
#include "engine/parallel.hpp"
#include "platform/alert_presenter.hpp"
#include "tests/support/scripted_alert_presenter.hpp"
#include "platform/main_poster.hpp"
#include "tests/export/export_fixtures.hpp"
#include "tests/support/file_size_limit.hpp"

namespace spiral {
namespace {

using namespace std::chrono_literals;
using testing::FakeSink;
using testing::SinkLog;
using testing::twoToneCapture;

// Generous: only a hung recording should ever reach it.
constexpr int kPatienceMs = 120000;

class MovieRecorderTest : public ::testing::Test {
protected:
    // The folder is there before a recorder is made; the test for an unwritable folder passes its
    // own instead.
    MovieRecorderTest() { QDir().mkpath(temporaryFolder()); }

    // A folder of its own below dir_, so that copies saved in dir_ don't count as leftovers.
    QString temporaryFolder() const { return dir_.filePath(QStringLiteral("recordings")); }

    // An empty sink factory selects the real writer, and an empty folder selects
    // temporaryFolder(). The recorder refers to fixture members, so it has to be destroyed before
    // them.
    std::unique_ptr<MovieRecorder> makeRecorder(MovieSinkFactory sinks = {}, QString folder = {}) {
        return std::make_unique<MovieRecorder>(MovieRecorderServices{
            alerts_, chooser_, makeMainPoster(&receiver_), &executor_, nullptr,
            folder.isEmpty() ? temporaryFolder() : folder, dir_.path(), std::move(sinks)});
    }

    MovieSinkFactory fakeSinks(int failAt, std::chrono::milliseconds delay = {}) {
        // The factory holds its own share of the log, so the sink can still write to it on the
        // worker thread and the test can read it once the sink is gone.
        return [log = log_, failAt, delay] { return std::make_unique<FakeSink>(log, failAt, delay); };
    }

    static bool waitForResult(QSignalSpy& finished) {
        // Runs the event loop while waiting, which lets work posted to the main thread be
        // delivered, and returns as soon as one result is in.
        return QTest::qWaitFor([&] { return finished.count() > 0; }, kPatienceMs);
    }

    QStringList leftovers() const { return QDir(temporaryFolder()).entryList(QDir::Files); }

    QTemporaryDir dir_;
    QObject receiver_;
    Executor executor_{2};
    ScriptedAlertPresenter alerts_;
    ScriptedFileSaveChooser chooser_;
    std::shared_ptr<SinkLog> log_ = std::make_shared<SinkLog>();
};

TEST_F(MovieRecorderTest, RecordsAMovieReportsEveryFrameThenOffersACopy) {
    auto recorder = makeRecorder();
    std::vector<int> events;  // frames done, then 0 for the result
    QObject::connect(recorder.get(), &MovieRecorder::progressChanged, [&](int done, int total) {
        EXPECT_EQ(total, 30);
        events.push_back(done);
    });
    QSignalSpy finished(recorder.get(), &MovieRecorder::recordingFinished);
    QObject::connect(recorder.get(), &MovieRecorder::recordingFinished, [&] { events.push_back(0); });

    // Odd in both directions and written by the real writer. At speed 1.0 the movie has 30 frames.
    ASSERT_TRUE(recorder->record(false, [] { return twoToneCapture(65, 49); }, 1.0));
    EXPECT_TRUE(recorder->isRecordingPaletteAnimation());
    ASSERT_NE(recorder->progressDialog(), nullptr);
    // Kept now, because the later checks need the path after the recorder has moved on.
    const QString temporary = recorder->currentFilePath();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    "^Spiralmonger-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.mov$"))
                    .match(QFileInfo(temporary).fileName())
                    .hasMatch());

    ASSERT_TRUE(waitForResult(finished));
    EXPECT_TRUE(finished.front().at(0).toBool());
    std::vector<int> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(i);
    expected.push_back(0);
    // One list for both signals checks the order as well: 1 to 30 without gaps or repeats, then
    // the result. A count never is 0, so the marker can't be mistaken for progress.
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(recorder->isRecordingPaletteAnimation());
    EXPECT_FALSE(recorder->isWorkerRunning());
    EXPECT_TRUE(alerts_.presented().empty());

    ASSERT_TRUE(chooser_.current().has_value());
    EXPECT_EQ(chooser_.current()->caption, QStringLiteral("Save a copy as…"));
    EXPECT_EQ(QFileInfo(chooser_.current()->suggestedPath).fileName(), QFileInfo(temporary).fileName());
    const QString copy = dir_.filePath(QStringLiteral("kept.mov"));
    ASSERT_TRUE(chooser_.choose(copy));
    // Opened from the copy, not the original, so this covers both the encoding and the copying.
    EXPECT_TRUE(testing::readMovie(copy.toStdString()).isH264);
    EXPECT_FALSE(QFile::exists(temporary)) << "the temporary movie stays after the copy";

    // A second recording starts normally; cancelling its copy removes its file too.
    QSignalSpy again(recorder.get(), &MovieRecorder::recordingFinished);
    ASSERT_TRUE(recorder->record(false, [] { return twoToneCapture(32, 24); }, 1.0));
    ASSERT_TRUE(waitForResult(again));
    ASSERT_TRUE(chooser_.cancel());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
}

TEST_F(MovieRecorderTest, QuittingWhileTheCopyIsOfferedRemovesTheMovie) {
    auto recorder = makeRecorder(fakeSinks(-1));
    QSignalSpy finished(recorder.get(), &MovieRecorder::recordingFinished);
    ASSERT_TRUE(recorder->record(false, [] { return twoToneCapture(8, 6); }, 1.0));
    ASSERT_TRUE(waitForResult(finished));
    ASSERT_TRUE(chooser_.isPresenting());
    ASSERT_TRUE(QFile::exists(recorder->currentFilePath()));
    // Emits the signal without ending the test process. The direct connection runs the recorder's
    // handler before the call returns, so the folder can be checked right away.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
}

// A finished movie waiting in "Save a copy as…".
class MovieCopyTest : public MovieRecorderTest {
protected:
    void SetUp() override {
        recorder_ = makeRecorder(fakeSinks(-1));
        QSignalSpy finished(recorder_.get(), &MovieRecorder::recordingFinished);
        ASSERT_TRUE(recorder_->record(false, [] { return twoToneCapture(8, 6); }, 1.0));
        ASSERT_TRUE(waitForResult(finished));
        ASSERT_TRUE(chooser_.isPresenting());
        movie_ = recorder_->currentFilePath();
        bytes_ = contents(movie_);
        // contents() gives an empty array for a file it can't open. Were bytes_ empty too, a later
        // comparison would pass for a movie that has vanished.
        ASSERT_FALSE(bytes_.isEmpty());
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Belongs to the derived fixture, so it is destroyed before the alerts, chooser and executor
    // of the base that it uses.
    std::unique_ptr<MovieRecorder> recorder_;
    QString movie_;
    QByteArray bytes_;
};

struct FailedCopyCase {
    const char* name;
    const char* destination;  // below the test folder
    bool fullDisk;
    const char* cause;        // empty: the system's text for a full disk
};

void PrintTo(const FailedCopyCase& c, std::ostream* os) { *os << c.name; }

class MovieCopyFailure : public MovieCopyTest, public ::testing::WithParamInterface<FailedCopyCase> {};

// Follows one failed copy to its end: the movie stays untouched, the alert gives the cause, OK
// brings the dialog back, and a second answer saves the movie and removes the recording.
TEST_P(MovieCopyFailure, KeepsTheMovieSaysWhyAndOffersTheDialogAgain) {
    const FailedCopyCase& c = GetParam();
    {
        std::optional<FileSizeLimit> full;
        if (c.fullDisk) full.emplace(4);
        ASSERT_TRUE(chooser_.choose(dir_.filePath(QString::fromUtf8(c.destination))));
    }
    EXPECT_EQ(contents(movie_), bytes_) << "the recording is kept";
    ASSERT_TRUE(alerts_.currentAlert().has_value());
    EXPECT_EQ(alerts_.currentAlert()->title, QStringLiteral("Couldn't Save Movie"));
    const std::string cause = *c.cause ? c.cause : FileSizeLimit::cause();
    // Only the file name is quoted: "gone/out.mov" appears as “out.mov”.
    EXPECT_EQ(alerts_.currentAlert()->message.toStdString(),
              "“" + QFileInfo(QString::fromUtf8(c.destination)).fileName().toStdString() +
                  "” couldn't be written: " + cause);
    EXPECT_FALSE(chooser_.isPresenting()) << "the dialog comes back once the message is read";

    ASSERT_TRUE(alerts_.choose(QStringLiteral("OK")));
    ASSERT_TRUE(chooser_.current().has_value());
    EXPECT_EQ(chooser_.current()->caption, QStringLiteral("Save a copy as…"));
    EXPECT_EQ(QFileInfo(chooser_.current()->suggestedPath).fileName(), QFileInfo(movie_).fileName());
    const QString copy = dir_.filePath(QStringLiteral("kept.mov"));
    ASSERT_TRUE(chooser_.choose(copy));
    EXPECT_EQ(contents(copy), bytes_);
    EXPECT_FALSE(QFile::exists(movie_)) << "copied at last: the recording goes";
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MovieCopyFailure,
                         ::testing::Values(FailedCopyCase{"full_disk", "out.mov", true, ""},
                                           FailedCopyCase{"missing_folder", "gone/out.mov", false,
                                                          "No such file or directory"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Whatever path names the recording itself, saving onto it keeps it: now, on quitting,
// and at the next start's sweep.
struct SelfCopyCase {
    const char* name;
    // Builds another path to the same file from the movie's path and the test folder. A plain
    // function pointer is enough because the lambdas below capture nothing.
    QString (*spell)(const QString& movie, const QString& testFolder);
};

void PrintTo(const SelfCopyCase& c, std::ostream* os) { *os << c.name; }

class MovieCopyOntoItself : public MovieCopyTest, public ::testing::WithParamInterface<SelfCopyCase> {};

// A copy onto itself must neither truncate the movie nor be followed by the usual removal of the
// recording.
TEST_P(MovieCopyOntoItself, KeepsTheFile) {
    ASSERT_TRUE(chooser_.choose(GetParam().spell(movie_, dir_.path())));
    EXPECT_TRUE(alerts_.presented().empty());
    EXPECT_EQ(contents(movie_), bytes_);
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    // The sweep returns how many files it removed. 0 means the kept movie is no longer taken for a
    // leftover, although it still lies in the recordings folder.
    EXPECT_EQ(removeLeftoverRecordings(temporaryFolder()), 0);
    EXPECT_EQ(contents(movie_), bytes_);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, MovieCopyOntoItself,
    ::testing::Values(SelfCopyCase{"same_path", [](const QString& movie, const QString&) { return movie; }},
                      SelfCopyCase{"dot_dot", [](const QString& movie, const QString&) {
                                       const QFileInfo file(movie);
                                       // Gives ".../recordings/../recordings/<name>": the text
                                       // differs from the movie's path but the file is the same,
                                       // so comparing strings would miss it.
                                       return file.absolutePath() + QStringLiteral("/../recordings/") + file.fileName();
                                   }},
                      SelfCopyCase{"linked_folder", [](const QString& movie, const QString& folder) {
                                       const QString link = QDir(folder).filePath(QStringLiteral("link"));
                                       // A link to the recordings folder. Here tidying up the dots
                                       // in a path isn't enough; the link has to be resolved to
                                       // see that both paths meet.
                                       QFile::link(QFileInfo(movie).absolutePath(), link);
                                       return link + QLatin1Char('/') + QFileInfo(movie).fileName();
                                   }}),
    [](const auto& param) { return std::string(param.param.name); });

struct RefusalCase {
    const char* name;
    bool renderInFlight;
    bool alreadyRecording;
    bool emptySnapshot;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class MovieRecorderRefusal : public MovieRecorderTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused start must leave things as they were: no dialog or alert of its own, and an earlier
// recording goes on with its file.
TEST_P(MovieRecorderRefusal, StartsNothingAndShowsNothing) {
    const RefusalCase& c = GetParam();
    auto recorder = makeRecorder(fakeSinks(-1, 20ms));
    if (c.alreadyRecording) {
        // Speed 0.02 gives 30 / 0.02 = 1500 frames, and at 20 ms each they take at least 30
        // seconds, so this one is still running when the second request comes.
        ASSERT_TRUE(recorder->record(false, [] { return twoToneCapture(8, 6); }, 0.02));
    }
    const QString running = recorder->currentFilePath();
    int captures = 0;
    const bool started = recorder->record(
        c.renderInFlight,
        [&] {
            ++captures;
            return c.emptySnapshot ? MovieCapture{} : twoToneCapture(8, 6);
        },
        1.0);
    EXPECT_FALSE(started);
    // Only the case without records gets as far as the capture, since its emptiness can't be known
    // earlier. The other two are refused before the records are copied.
    EXPECT_EQ(captures, c.emptySnapshot ? 1 : 0) << "records are copied only for a start that can happen";
    EXPECT_EQ(recorder->isRecordingPaletteAnimation(), c.alreadyRecording);
    EXPECT_EQ(recorder->currentFilePath(), running);
    EXPECT_EQ(recorder->progressDialog() != nullptr, c.alreadyRecording);
    EXPECT_TRUE(alerts_.presented().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MovieRecorderRefusal,
                         ::testing::Values(RefusalCase{"render_in_flight", true, false, false},
                                           RefusalCase{"recording_running", false, true, false},
                                           RefusalCase{"no_records", false, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

struct FailureCase {
    const char* name;
    int width;
    int height;
    bool mismatchedRecords;
    bool unwritableFolder;
    // From 0 on, a FakeSink that fails at this frame.
    int sinkFailsAt;  // < 0: the real writer
    const char* cause = "";  // when the file itself could not be written
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class MovieRecorderFailure : public MovieRecorderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MovieRecorderFailure, ShowsTheAlertAndLeavesNoFile) {
    const FailureCase& c = GetParam();
    QString folder;
    if (c.unwritableFolder) {
        // Below a regular file: not even root can create the folder.
        QFile plain(dir_.filePath(QStringLiteral("plain")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        // The path runs through a regular file, which gives the "Not a directory" of the case
        // table.
        folder = dir_.filePath(QStringLiteral("plain/recordings"));
    }
    auto recorder = makeRecorder(c.sinkFailsAt >= 0 ? fakeSinks(c.sinkFailsAt) : MovieSinkFactory{}, folder);
    QSignalSpy finished(recorder.get(), &MovieRecorder::recordingFinished);
    ASSERT_TRUE(recorder->record(false,
                                 [&] {
                                     MovieCapture capture = twoToneCapture(c.width, c.height);
                                     // One record short: 64 x 48 needs 3072 and 3071 remain.
                                     if (c.mismatchedRecords) capture.snapshot.records.pop_back();
                                     return capture;
                                 },
                                 1.0));
    const QString path = recorder->currentFilePath();
    ASSERT_TRUE(waitForResult(finished));
    EXPECT_FALSE(finished.front().at(0).toBool());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
    // Exactly one alert: a failure must not be reported twice.
    ASSERT_EQ(alerts_.presented().size(), 1u);
    EXPECT_EQ(alerts_.presented().front().title, QStringLiteral("Couldn't Record"));
    // With a cause the message ends in "created: Not a directory."; without one it ends in
    // "created.".
    const std::string cause = *c.cause ? std::string(": ") + c.cause : std::string();
    EXPECT_EQ(alerts_.presented().front().message.toStdString(),
              "The palette animation couldn't be created" + cause + ".");
    EXPECT_FALSE(chooser_.isPresenting());
    EXPECT_FALSE(recorder->isRecordingPaletteAnimation());
    EXPECT_FALSE(recorder->isWorkerRunning());
    if (c.sinkFailsAt >= 0) {
        // Failing at frame 5 means frames 0 to 4 were taken, so the count equals the index. The
        // movie must not be finished after that.
        EXPECT_EQ(log_->framesAppended.load(), c.sinkFailsAt);
        EXPECT_FALSE(log_->finished.load());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MovieRecorderFailure,
                         ::testing::Values(FailureCase{"one_pixel_wide", 1, 48, false, false, -1},
                                           FailureCase{"record_count_mismatch", 64, 48, true, false, -1},
                                           FailureCase{"unwritable_folder", 64, 48, false, true, -1, "Not a directory"},
                                           FailureCase{"sink_fails_at_frame_5", 64, 48, false, false, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

// The disk fills up while the movie is written: the message says so, and nothing stays.
TEST_F(MovieRecorderTest, AFullDiskNamesTheCauseAndLeavesNoFile) {
    auto recorder = makeRecorder();
    QSignalSpy finished(recorder.get(), &MovieRecorder::recordingFinished);
    {
        // The limit has to last until the result is in, because the worker writes the file while
        // this thread waits.
        const FileSizeLimit full(64);
        ASSERT_TRUE(recorder->record(false, [] { return twoToneCapture(64, 48); }, 1.0));
        ASSERT_TRUE(waitForResult(finished));
    }
    EXPECT_FALSE(finished.front().at(0).toBool());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
    ASSERT_EQ(alerts_.presented().size(), 1u);
    EXPECT_EQ(alerts_.presented().front().title, QStringLiteral("Couldn't Record"));
    EXPECT_EQ(alerts_.presented().front().message.toStdString(),
              "The palette animation couldn't be created: " + FileSizeLimit::cause() + ".");
    EXPECT_FALSE(chooser_.isPresenting());
}

// Quitting, or the owner going away, in the middle of a long recording.
struct StopCase {
    const char* name;
    bool byQuit;  // otherwise the recorder is destroyed
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class MovieRecorderStop : public MovieRecorderTest, public ::testing::WithParamInterface<StopCase> {};

// Both ways to stop must be complete when the call returns, so the sink and the file are checked
// before any further events run.
TEST_P(MovieRecorderStop, JoinsTheWorkerAndRemovesThePartialFile) {
    auto recorder = makeRecorder(fakeSinks(-1, 5ms));
    QSignalSpy progress(recorder.get(), &MovieRecorder::progressChanged);
    QSignalSpy finished(recorder.get(), &MovieRecorder::recordingFinished);
    ASSERT_TRUE(recorder->record(false, [] { return twoToneCapture(16, 12); }, 0.02));  // 1500 frames
    const QString path = recorder->currentFilePath();
    // The first progress shows that the worker is in the middle of writing. At 5 ms a frame the
    // movie takes at least 7.5 seconds, so the stop comes well before its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.count() > 0; }, kPatienceMs));
    ASSERT_TRUE(QFile::exists(path));
    if (GetParam().byQuit) {
        ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        EXPECT_FALSE(recorder->isWorkerRunning());
        EXPECT_FALSE(recorder->isRecordingPaletteAnimation());
    } else {
        recorder.reset();
    }
    // The sink's destructor sets this flag. True at this point means the worker has let go of the
    // file before it is removed.
    EXPECT_TRUE(log_->destroyed.load()) << "the worker still holds its sink";
    EXPECT_LT(log_->framesAppended.load(), 1500);
    EXPECT_FALSE(QFile::exists(path));
    // Whatever was still queued for the stopped recording is dropped.
    QCoreApplication::processEvents();
    // The spy is still valid after the recorder is destroyed. A stopped recording gives no result,
    // not even a failed one.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(alerts_.presented().empty());
    EXPECT_FALSE(chooser_.isPresenting());
}

// Takes the application's quit requests after everyone else has seen them, so the test
// process itself never starts quitting.
class QuitSwallower final : public QObject {
public:
    QuitSwallower() { QCoreApplication::instance()->installEventFilter(this); }
    // Returning true ends the handling of the event, so the application object never acts on it;
    // other events pass through.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Quit; }
};

// A request to quit (the last window closing, the session ending) asks every window to
// close first; the progress dialog refuses, so the recording is stopped before that.
TEST_F(MovieRecorderTest, ARequestToQuitStopsTheRecordingSoItCanGoThrough) {
    const QuitSwallower swallower;  // installed first, so it runs after the recorder's filter
    auto recorder = makeRecorder(fakeSinks(-1, 5ms));
    QSignalSpy progress(recorder.get(), &MovieRecorder::progressChanged);
    ASSERT_TRUE(recorder->record(false, [] { return twoToneCapture(16, 12); }, 0.02));  // 1500 frames
    const QString path = recorder->currentFilePath();
    // The pointer turns null if stopping deletes the dialog, so the check below accepts a deleted
    // dialog as well as a hidden one.
    const QPointer<RecordingProgressDialog> dialog = recorder->progressDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.count() > 0; }, kPatienceMs));
    ASSERT_TRUE(dialog && dialog->isVisible());

    QEvent quit(QEvent::Quit);
    // sendEvent runs the filters before it returns, so the recording must already be over on the
    // next line.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_FALSE(recorder->isRecordingPaletteAnimation());
    EXPECT_FALSE(recorder->isWorkerRunning());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible()) << "nothing is left to refuse the quit";
    EXPECT_TRUE(alerts_.presented().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MovieRecorderStop,
                         ::testing::Values(StopCase{"application_quits", true}, StopCase{"owner_destroyed", false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace spiral
