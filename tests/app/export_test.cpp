// Saving the picture as a PNG and recording palette-animation movies from the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>

#include "explorer/command_table.hpp"
#include "app/components/picture_export.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/export/movie_recorder.hpp"
#include "app/export/recording_progress_dialog.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

// Only a hung recording should ever reach it.
constexpr int kPatienceMs = 120000;

// In both render menus entry 0 saves the picture and entry 1 records the movie, so reordering the
// menu breaks the callers that pass an index.
QAction* menuEntry(QMenu& menu, int index) { return menu.actions().at(index); }

// Chooses entry `index` of a render view's context menu.
void chooseMenuEntry(MacViewController& controller, bool isJulia, int index) {
    // The caller owns the menu it gets. The pointer keeps it alive while the action triggers and
    // deletes it afterwards, without the menu ever being shown.
    std::unique_ptr<QMenu> menu(controller.makeRenderContextMenu(isJulia));
    menuEntry(*menu, index)->trigger();
}

// Red, green and blue of every pixel, whatever the image's format and alpha.
std::vector<uint8_t> rgbOf(const QImage& image) {
    // One fixed format puts four bytes per pixel in the order red, green, blue, alpha, so two
    // images can be compared whatever format they came in.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    std::vector<uint8_t> bytes;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* line = rgba.constScanLine(y);
        // Copies the first three of a pixel's four bytes and skips the alpha: for x = 2 it takes
        // bytes 8, 9 and 10 and leaves out 11.
        for (int x = 0; x < rgba.width(); ++x) bytes.insert(bytes.end(), line + x * 4, line + x * 4 + 3);
    }
    return bytes;
}

// Gives the export tests a window that is already built, plus short ways to the recorder, the
// export folder and the files a recording leaves behind.
class ExportTest : public BuiltControllerFixture {
protected:
    void TearDown() override {
        // A test may have closed the window itself.
        if (controller) {
            // With the controller still there the built fixture's teardown runs. After
            // `controller.reset()` it is skipped and the one beneath it runs directly.
            BuiltControllerFixture::TearDown();
        } else {
            ControllerFixture::TearDown();
        }
    }
    // Goes through the controller, so it must not be called once a test has reset it. Take what
    // you need, such as the movie's path, before that.
    MovieRecorder& recorder() { return controller->pictureExport()->recorder(); }
    QString savedPath(const char* name) const { return exportDir.filePath(QString::fromUtf8(name)); }
    // Counts plain files only. A folder that does not exist also gives an empty list, so an empty
    // result means no movie is left, not that the folder was made.
    QStringList recordingsLeft() const { return QDir(recordingFolder()).entryList(QDir::Files); }

    // A render of a zoomed view is in flight and none of its rows has arrived yet.
    void startRenderWithoutRows() {
        // The ASSERT below returns from this helper alone. If no render starts, the failure is
        // recorded but the calling test still runs on.
        controller->zoomTo(RectF{8, 5, 32, 20});
        ASSERT_TRUE(controller->isRendering());
    }
};

// One way of asking for a saved picture. `julia` picks the published image and the buffer width
// that the saved file is compared with.
struct SaveEntry {
    const char* name;
    bool julia;
    std::function<void(MacViewController&)> trigger;
};

// GoogleTest finds this by argument lookup and prints the entry's name in messages, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const SaveEntry& entry, std::ostream* os) { *os << entry.name; }

class SaveImageEntries : public ExportTest, public ::testing::WithParamInterface<SaveEntry> {};

TEST_P(SaveImageEntries, SaveThePublishedPictureUnderTheTimeName) {
    const SaveEntry& entry = GetParam();
    // Taken before the trigger, so the file is compared with what was published at the moment of
    // the request.
    const QImage published = entry.julia ? controller->lastJuliaImage() : controller->lastImage();
    ASSERT_FALSE(published.isNull());
    entry.trigger(*controller);

    // The trigger must raise exactly one file request. It stays open until `choose()` answers it
    // with a path, and only then is there a file to read.
    ASSERT_EQ(files.requests().size(), 1u);
    ASSERT_TRUE(files.isPresenting());
    EXPECT_EQ(QFileInfo(files.current()->suggestedPath).fileName(), QStringLiteral("Spiralmonger-1700000000.png"));
    const QString path = savedPath("picture.png");
    ASSERT_TRUE(files.choose(path));

    // Naming the format makes Qt read the file as PNG whatever its suffix, so contents in another
    // format give a null image and fail the next check.
    const QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    // The buffer's pixels, not the view's points.
    EXPECT_EQ(saved.size(), published.size());
    EXPECT_EQ(saved.width(), entry.julia ? julia().bufferWidth() : picture().bufferWidth());
    EXPECT_EQ(rgbOf(saved), rgbOf(published));
    EXPECT_TRUE(alerts.presented().empty());
}

// The first four entries go through the action, the bar control and the two context menus. The
// last calls the exporter directly with the Julia image. Test names are built from `name`, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, SaveImageEntries,
    ::testing::Values(
        SaveEntry{"CtrlS", false, [](MacViewController& c) { c.commandAction(CommandId::saveImage)->trigger(); }},
        SaveEntry{"BarControl", false, [](MacViewController& c) { c.rootView()->saveImageControl->click(); }},
        SaveEntry{"MandelbrotMenu", false,
                  [](MacViewController& c) { chooseMenuEntry(c, false, 0); }},
        SaveEntry{"JuliaMenu", true,
                  [](MacViewController& c) { chooseMenuEntry(c, true, 0); }},
        SaveEntry{"SaveJuliaImage", true,
                  [](MacViewController& c) { c.pictureExport()->exportImage(c.lastJuliaImage()); }}),
    [](const ::testing::TestParamInfo<SaveEntry>& p) { return std::string(p.param.name); });

TEST_F(ExportTest, TheEntriesAreLiveWithoutExcuses) {
    MainLayout& root = *controller->rootView();
    // The two controls are cast to their common base because a braced list in a range-for needs a
    // single element type.
    for (QWidget* control : {static_cast<QWidget*>(root.saveImageControl), static_cast<QWidget*>(root.recordAnimationControl)}) {
        EXPECT_TRUE(control->isEnabled());
        EXPECT_TRUE(control->toolTip().isEmpty());
    }
    EXPECT_TRUE(controller->commandAction(CommandId::saveImage)->isEnabled());
    for (bool isJulia : {false, true}) {
        std::unique_ptr<QMenu> menu(controller->makeRenderContextMenu(isJulia));
        EXPECT_TRUE(menuEntry(*menu, 0)->isEnabled());
        EXPECT_TRUE(menuEntry(*menu, 1)->isEnabled());
    }
}

TEST_F(ExportTest, AnExportDuringARenderIsTheLastFinishedPicture) {
    // Kept as copied bytes, not as an image, so nothing written to the render buffer later can
    // change the reference.
    const std::vector<uint8_t> finished = rgbOf(controller->lastImage());
    startRenderWithoutRows();
    // The new render's rows land in the buffer the published picture was made over;
    // a recolour meanwhile does not publish the mix either.
    const int width = picture().bufferWidth();
    // Three rows are delivered by hand to leave the buffer partly new and partly old, the mix that
    // must not be published.
    for (int row = 0; row < 3; ++row) {
        // The row carries the current render generation, four colour bytes per pixel all set to 7,
        // and one record per pixel, so both vectors match the width of the buffer.
        RenderedRow rendered{row, width, controller->renderGeneration(),
                             std::vector<uint8_t>(static_cast<size_t>(width) * 4, 7),
                             std::vector<PixelExtendedData>(static_cast<size_t>(width))};
        static_cast<RenderObserver&>(*controller).storeRow(rendered);
        // Recolouring after the first row puts it in the middle of the delivery: one new row is in
        // place and two more follow.
        if (row == 0) controller->recolor();
    }
    EXPECT_EQ(rgbOf(controller->lastImage()), finished);

    // The save is asked for while the render is still in flight, and the file must hold the
    // earlier finished picture.
    controller->saveImage();
    ASSERT_TRUE(files.choose(savedPath("during.png")));
    EXPECT_EQ(rgbOf(QImage(savedPath("during.png"), "PNG")), finished);

    // Once the render has finished, its picture is the one published.
    ASSERT_TRUE(settle());
    EXPECT_EQ(rgbOf(controller->lastImage()), rgbOf(view().makeImage()));
    // Guards the test itself: if the zoom had given the same picture, the checks above would pass
    // without proving anything.
    EXPECT_NE(rgbOf(controller->lastImage()), finished);
}

// Both recordings are refused silently. The mode flag, the worker, the progress dialog, the
// recording folder and the alerts all stay as they were before the calls.
TEST_F(ExportTest, RecordingIsRefusedWhileRendering) {
    startRenderWithoutRows();
    controller->pictureExport()->recordMandelbrot();
    controller->pictureExport()->recordJulia();
    EXPECT_FALSE(s().modes.isRecordingPaletteAnimation);
    EXPECT_FALSE(recorder().isWorkerRunning());
    EXPECT_EQ(recorder().progressDialog(), nullptr);
    EXPECT_TRUE(recordingsLeft().isEmpty());
    EXPECT_TRUE(alerts.presented().empty());
}

struct RecordEntry {
    const char* name;
    bool julia;
    std::function<void(MacViewController&)> trigger;
};

void PrintTo(const RecordEntry& entry, std::ostream* os) { *os << entry.name; }

class RecordEntries : public ExportTest, public ::testing::WithParamInterface<RecordEntry> {};

// Follows one recording through its whole life: start, a refused second start, the last frame, the
// save dialog, the copy, the removal of the temporary movie and a fresh start.
TEST_P(RecordEntries, AFullRecordingEndsWithSaveACopy) {
    const RecordEntry& entry = GetParam();
    s().animation.animationSpeed = 1.0;  // one second: 30 frames
    // A spy counts only what is emitted after it is made, so both must exist before the trigger or
    // early progress signals could be missed.
    QSignalSpy progress(&recorder(), &MovieRecorder::progressChanged);
    QSignalSpy finished(&recorder(), &MovieRecorder::recordingFinished);
    entry.trigger(*controller);
    ASSERT_TRUE(s().modes.isRecordingPaletteAnimation);
    ASSERT_NE(recorder().progressDialog(), nullptr);
    EXPECT_TRUE(recorder().progressDialog()->isVisible());
    const QString movie = recorder().currentFilePath();
    // Both sides are made absolute, so the comparison also holds if the recording folder is given
    // as a relative path.
    EXPECT_EQ(QFileInfo(movie).absolutePath(), QFileInfo(recordingFolder()).absoluteFilePath());

    // A second start while one runs changes nothing.
    controller->pictureExport()->recordMandelbrot();
    controller->pictureExport()->recordJulia();
    // An unchanged path shows that the running recording was neither replaced nor restarted by the
    // two calls.
    EXPECT_EQ(recorder().currentFilePath(), movie);

    // The wait keeps the event loop turning, which signals queued from the worker thread need in
    // order to arrive. It returns as soon as the result is in; the limit matters only on failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, kPatienceMs));
    EXPECT_TRUE(finished.first().at(0).toBool());
    EXPECT_FALSE(s().modes.isRecordingPaletteAnimation);
    // There is one progress signal per frame, and the last one carries the full count of 30 rather
    // than a zero-based 29.
    ASSERT_EQ(progress.count(), recorder().frameCount());
    EXPECT_EQ(progress.last().at(0).toInt(), 30);
    EXPECT_TRUE(alerts.presented().empty());

    ASSERT_TRUE(files.isPresenting());
    EXPECT_EQ(files.current()->caption, QStringLiteral("Save a copy as…"));
    const QString suggested = QFileInfo(files.current()->suggestedPath).fileName();
    // The suggested name ends in upper-case hex groups of 8, 4, 4, 4 and 12 digits, the usual form
    // of a UUID, so it is matched by pattern and not by value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Spiralmonger-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.mov$"))
                    .match(suggested)
                    .hasMatch())
        << suggested.toStdString();
    const QString copy = savedPath("movie.mov");
    ASSERT_TRUE(files.choose(copy));
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_GT(saved.size(), 1000);
    // A QuickTime file opens with a box whose first four bytes are its length and whose next four
    // are its type, hence bytes 4 to 7.
    EXPECT_EQ(saved.read(8).mid(4), QByteArray("ftyp"));  // a QuickTime file
    // The temporary movie goes once it has been copied.
    EXPECT_FALSE(QFile::exists(movie));
    EXPECT_TRUE(recordingsLeft().isEmpty());

    // After the result a new recording starts normally.
    controller->pictureExport()->recordMandelbrot();
    EXPECT_TRUE(s().modes.isRecordingPaletteAnimation);
    // Cancelled so that this second movie is not still being recorded when the fixture is torn
    // down.
    controller->pictureExport()->cancelRecording();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RecordEntries,
    ::testing::Values(
        RecordEntry{"BarControl", false,
                    [](MacViewController& c) { c.rootView()->recordAnimationControl->click(); }},
        RecordEntry{"JuliaMenu", true,
                    [](MacViewController& c) { chooseMenuEntry(c, true, 1); }}),
    [](const ::testing::TestParamInfo<RecordEntry>& p) { return std::string(p.param.name); });

TEST_F(ExportTest, QuittingMidRecordingLeavesNoFileAndNoThread) {
    s().animation.animationSpeed = 0.02;  // 1,500 frames: still running when the quit comes
    QSignalSpy progress(&recorder(), &MovieRecorder::progressChanged);
    QSignalSpy finished(&recorder(), &MovieRecorder::recordingFinished);
    controller->pictureExport()->recordMandelbrot();
    ASSERT_TRUE(recorder().isWorkerRunning());
    const QString movie = recorder().currentFilePath();
    // Waiting for the first progress signal makes sure the quit interrupts a recording that is
    // producing frames, not one that has just been asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.count() > 0; }, kPatienceMs));

    // What the application object sends when the event loop is about to end.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    // No event loop has turned since the signal was sent directly, so the worker must have been
    // stopped inside the handler itself and not by a later event.
    EXPECT_FALSE(recorder().isWorkerRunning());
    EXPECT_FALSE(recorder().isRecordingPaletteAnimation());
    EXPECT_FALSE(QFile::exists(movie));
    // Delivers anything the worker queued before it stopped. A late result would show here as a
    // finished signal, a save dialog or an alert.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(files.isPresenting());
    EXPECT_TRUE(alerts.presented().empty());
}

// The same interruption as quitting, but through the controller's destructor, and with the Julia
// movie.
TEST_F(ExportTest, ClosingTheWindowMidRecordingLeavesNoFile) {
    s().animation.animationSpeed = 0.02;
    QSignalSpy progress(&recorder(), &MovieRecorder::progressChanged);
    controller->pictureExport()->recordJulia();
    ASSERT_TRUE(recorder().isWorkerRunning());
    // Copied now because `recorder()` cannot be reached once the controller is gone.
    const QString movie = recorder().currentFilePath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.count() > 0; }, kPatienceMs));
    controller.reset();  // joins the worker before the views and the executor's jobs go
    EXPECT_FALSE(QFile::exists(movie));
    EXPECT_TRUE(recordingsLeft().isEmpty());
}

// Julia requests are held back on demand, so the Julia picture can lag the render.
class LaggingJuliaController : public ObservedController {
public:
    using ObservedController::ObservedController;
    // While true, a Julia request returns without doing anything, so the view keeps its last
    // finished picture and that picture's iteration ceiling.
    bool holdJulia = false;
    void renderJulia() override {
        if (!holdJulia) ObservedController::renderJulia();
    }
};

// Checks what a movie captures at its start without recording one. It builds its own controller so
// that the Julia view can be left behind on purpose.
class MovieInputs : public ControllerFixture {
protected:
    void SetUp() override {
        auto made = std::make_unique<LaggingJuliaController>(ControllerServices{
            executor, scheduler, clock, alerts, settings.settings(), [this] { return uint64_t(rng()); }, files,
            wallClock, recordingFolder()});
        // Taken before the move, which leaves `made` empty. The pointer does not own the
        // controller and is valid only while `controller` holds it.
        lagging = made.get();
        controller = std::move(made);
        // Settled after building, so both views have finished pictures and records before a test
        // captures from them.
        buildTiny();
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        EXPECT_TRUE(settle());
        ControllerFixture::TearDown();
    }
    LaggingJuliaController* lagging = nullptr;
};

TEST_F(MovieInputs, EachViewIsColouredAtItsOwnCeiling) {
    const int32_t juliaCeiling = julia().picture().nuMaxIterations();
    ASSERT_GT(juliaCeiling, 0);
    lagging->holdJulia = true;
    // Zooms until the main picture's ceiling differs from the one the Julia view was made with, at
    // most four times. The Julia side is held, so its ceiling stays put. The ASSERT after the loop
    // stops the test if the two never part, as equal ceilings could not tell the views apart.
    for (int zoom = 0; zoom < 4 && controller->lastMaxIteration() == juliaCeiling; ++zoom) {
        controller->zoomTo(RectF{28, 18, 8, 5});
        ASSERT_TRUE(settle());
    }
    ASSERT_NE(controller->lastMaxIteration(), juliaCeiling);

    PictureExport& exports = *controller->pictureExport();
    const MovieCapture mandelbrot = exports.mandelbrotCapture();
    const MovieCapture juliaMovie = exports.juliaCapture();
    EXPECT_EQ(mandelbrot.inputs.coloring.maxIterations, controller->lastMaxIteration());
    EXPECT_EQ(juliaMovie.inputs.coloring.maxIterations, juliaCeiling);
    // Each takes its own view's records at its buffer size.
    EXPECT_EQ(mandelbrot.snapshot.width, picture().bufferWidth());
    // The Julia snapshot must be as wide as the Julia buffer and hold width times height records,
    // one for each of its pixels.
    EXPECT_EQ(juliaMovie.snapshot.width, julia().bufferWidth());
    EXPECT_EQ(juliaMovie.snapshot.records.size(),
              static_cast<size_t>(julia().bufferWidth()) * static_cast<size_t>(julia().bufferHeight()));
}

TEST_F(MovieInputs, TheLiveColouringIsCapturedAtTheStart) {
    // A live reference, so these writes are what the captures below read. The two sound shifts add
    // up to the phase expected later: 0.25 + 0.125 = 0.375. They are exact in binary, so no
    // rounding gets into the comparison.
    ExplorerState& state = s();
    state.coloring.frequency = 3.25;
    state.coloring.effects.glowEnabled = true;
    state.coloring.effects.reliefEnabled = true;
    state.sound.soundHueAnchorShift = 0.25;
    state.sound.soundVolumeDisplacement = 0.125;
    state.sound.soundGlowIntensity = 1.5;
    state.sound.soundReliefDramaBoost = 0.25;
    // Both captures are taken from the same state, so any difference between them comes from how
    // each view's movie is set up.
    const MovieCapture mandelbrot = controller->pictureExport()->mandelbrotCapture();
    const MovieCapture juliaMovie = controller->pictureExport()->juliaCapture();
    EXPECT_EQ(mandelbrot.inputs.colorTable.size(), state.coloring.colorTable.size());
    EXPECT_DOUBLE_EQ(mandelbrot.inputs.coloring.frequency, 3.25);
    EXPECT_DOUBLE_EQ(mandelbrot.inputs.coloring.soundPhase, 0.375);
    EXPECT_DOUBLE_EQ(mandelbrot.inputs.coloring.glowGain, 1.5);
    EXPECT_DOUBLE_EQ(mandelbrot.inputs.coloring.pixelSize, controller->pixelSize());
    EXPECT_TRUE(mandelbrot.inputs.coloring.effects.glowEnabled);
    EXPECT_TRUE(mandelbrot.inputs.coloring.effects.reliefEnabled);
    // The default drama is low enough for the whole boost.
    EXPECT_NEAR(mandelbrot.inputs.drama, state.coloring.reliefLight.drama + 0.25, 1e-6);
    // The Julia movie turns the palette only.
    EXPECT_DOUBLE_EQ(juliaMovie.inputs.coloring.soundPhase, 0.375);
    // Glow and relief are on in the state and in the Mandelbrot capture, so finding them off here
    // shows that the Julia capture clears them.
    EXPECT_FALSE(juliaMovie.inputs.coloring.effects.glowEnabled);
    EXPECT_FALSE(juliaMovie.inputs.coloring.effects.reliefEnabled);
}

}  // namespace
}  // namespace spiral::testing
