#include <gtest/gtest.h>

#include <random>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/temp_settings.hpp"
#include "app/components/picture_export.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/export/file_save_chooser.hpp"
#include "app/export/movie_recorder.hpp"
#include "app/export/recording_progress_dialog.hpp"
#include "app/export/wall_clock.hpp"
#include "app/julia_view.hpp"
#include "app/main_layout.hpp"
#include "app/main_window.hpp"
#include "app/mandelbrot_view.hpp"
#include "bookmarks/share_link.hpp"
#include "engine/parallel.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/dialog_alert_presenter.hpp"
#include "platform/clock.hpp"
#include "platform/scheduler.hpp"
#include "tests/support/manual_scheduler.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

// The window with its services; the alerts are the test's to choose.
template <class Alerts>
struct WindowRig {
    // The random source captures this, so the rig must stay where it was built for as long as the
    // window may ask for a number.
    explicit WindowRig(QString recordingFolder = {})
        : window{ControllerServices{executor, scheduler, clock, alerts, settings.settings(),
                                    [this] { return uint64_t(rng()); }, files, wallClock,
                                    std::move(recordingFolder)}} {}

    // Members are destroyed in reverse order, so the window, declared last, goes while the
    // services it was given still exist. A new service belongs above it.
    Executor executor{2};
    ManualScheduler scheduler;
    ManualTimeSource clock;
    Alerts alerts;
    TempSettings settings;
    // The fixed seed gives the same sequence of numbers on every run.
    std::mt19937_64 rng{7};
    ScriptedFileSaveChooser files;
    const FixedWallClock wallClock{0};
    MainWindow window;

    // The body runs before any member is destroyed, so work still queued on the two threads ends
    // while the window and services are alive.
    ~WindowRig() { executor.waitIdle(); }
};

TEST(MainWindow, HoldsTheControllersRootViewWithTitleAndMinimumSize) {
    WindowRig<ScriptedAlertPresenter> rig;
    MainWindow& window = rig.window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Spiralmonger"));
    EXPECT_EQ(window.minimumSize(), QSize(860, 560));
    ASSERT_NE(window.controller().rootView(), nullptr);
    EXPECT_EQ(window.centralWidget(), window.controller().rootView());
    // Built, not yet shown: no render has started.
    EXPECT_EQ(window.controller().renderGeneration(), 0u);
}

TEST(MainWindow, ASecondLaunchBringsTheWindowBack) {
    WindowRig<ScriptedAlertPresenter> rig;
    MainWindow& window = rig.window;
    using Hide = void (*)(MainWindow&);
    // The third case combines both states: showing the window again is not enough, because it
    // would come back minimised.
    const std::pair<const char*, Hide> cases[] = {
        {"minimised", [](MainWindow& w) { w.showMinimized(); }},
        {"hidden", [](MainWindow& w) { w.hide(); }},
        {"minimised while hidden", [](MainWindow& w) {
             w.setWindowState(Qt::WindowMinimized);
             w.hide();
         }},
    };
    for (const auto& [name, hide] : cases) {
        SCOPED_TRACE(name);
        window.show();
        hide(window);
        // An empty link stands for a plain second launch, which has nothing to open.
        window.handleSecondLaunch(QString());
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
    }
}

TEST(MainWindow, ASecondLaunchKeepsTheOpenDialogAboveTheWindowAndItsLinkWaitsItsTurn) {
    WindowRig<DialogAlertPresenter> rig;
    MainWindow& window = rig.window;
    DialogAlertPresenter& alerts = rig.alerts;
    // With the window as parent, the dialogs can be found below through findChild and
    // findChildren.
    alerts.setParentWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();  // the window has appeared: links open at once

    // The call has to return while the prompt is still open, as the rest of the test runs beneath
    // it.
    alerts.presentTextPrompt(TextPrompt{QStringLiteral("Save Current Location"), QString(), QString(), QString(),
                                        QStringLiteral("Save"), QStringLiteral("Cancel"), {}, {}});
    auto* prompt = window.findChild<QInputDialog*>();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));

    Bookmark shared;
    shared.name = "Shared";
    shared.xmin = -0.75;
    shared.xmax = -0.73;
    shared.ymin = 0.12;
    shared.ymax = 0.1325;
    shared.paletteColors.colors = ColorTable(256, aColor{0.2, 0.4, 0.8});
    window.handleSecondLaunch(QString::fromStdString(*shareURL(shared)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), prompt) << "the dialog keeps the keyboard";
    EXPECT_EQ(alerts.waitingCount(), 1u);

    // Rejecting the prompt must bring up the waiting offer at once, since no events are processed
    // before the search for it.
    prompt->reject();
    QMessageBox* offer = nullptr;
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
        if (box->isVisible()) offer = box;
    }
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->text(), QStringLiteral("Add Bookmark?"));
    offer->reject();
}

// A recording does not hold the window hostage: while it runs the window takes no input
// but can still be closed (nothing modal makes the platform drop the close request), and
// closing it stops the recording and removes the partial movie.
TEST(MainWindow, ClosingItMidRecordingStopsTheRecording) {
    // Declared before the rig, so the folder is removed after the window and its recorder have
    // gone.
    QTemporaryDir dir;
    const QString recordings = dir.filePath(QStringLiteral("recordings"));
    WindowRig<ScriptedAlertPresenter> rig(recordings);
    MainWindow& window = rig.window;
    ScriptedFileSaveChooser& files = rig.files;
    ScriptedAlertPresenter& alerts = rig.alerts;
    MacViewController& controller = window.controller();
    controller.mandelbrotView()->setFixedSize(48, 30);
    controller.juliaView()->setFixedSize(16, 12);
    window.show();
    // Before the first render starts, isRendering() can already be false, so the image is checked
    // too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isRendering() && !controller.lastImage().isNull(); }, 60000));

    controller.state().animation.animationSpeed = 0.02;  // 1,500 frames: still running at the close
    controller.pictureExport()->recordMandelbrot();
    MovieRecorder& recorder = controller.pictureExport()->recorder();
    ASSERT_TRUE(recorder.isRecordingPaletteAnimation());
    const QString movie = recorder.currentFilePath();
    // Waiting until the movie exists gives the later check its meaning: the file was there and
    // closing removed it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(movie); }, 60000));
    ASSERT_NE(recorder.progressDialog(), nullptr);
    EXPECT_TRUE(recorder.progressDialog()->isVisible());
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    EXPECT_FALSE(controller.rootView()->isEnabled());
    QTest::mouseClick(static_cast<QWidget*>(controller.rootView()->saveImageControl), Qt::LeftButton);
    EXPECT_TRUE(files.requests().empty()) << "the window takes no input while recording";

    // Nothing is waited for after close(), so the worker must have stopped and the partial file
    // must be gone by the time it returns.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(recorder.isRecordingPaletteAnimation());
    EXPECT_FALSE(recorder.isWorkerRunning());
    EXPECT_FALSE(QFile::exists(movie));
    EXPECT_TRUE(QDir(recordings).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(controller.rootView()->isEnabled());
    EXPECT_TRUE(alerts.presented().empty());
}

}  // namespace
}  // namespace spiral
