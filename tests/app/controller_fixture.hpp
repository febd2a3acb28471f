#pragma once
// A controller with stand-in services and views small enough for real renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <QTemporaryDir>
#include <QTest>

#include "tests/support/temp_settings.hpp"
#include "app/export/file_save_chooser.hpp"
#include "app/export/wall_clock.hpp"
#include "tests/palettes_ui/palette_test_doubles.hpp"
#include "app/explanations_overlay.hpp"
#include "app/julia_view.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"
#include "explorer/picture_parameters.hpp"
#include "engine/mandelbrot_picture.hpp"
#include "bookmarks/ui/share_link_dialog.hpp"
#include "engine/parallel.hpp"
#include "engine/relief.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/clock.hpp"
#include "platform/scheduler.hpp"
#include "tests/support/manual_scheduler.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/scripted_alert_presenter.hpp"
#include "tests/support/scripted_microphone.hpp"

namespace spiral::testing {

// Records what reaches the render observer, then does what the controller does.
class ObservedController : public MacViewController {
public:
    using MacViewController::MacViewController;
    using MacViewController::renderJulia;
    using MacViewController::updateHUD;

    std::vector<uint64_t> storedGenerations;  // one per stored row
    int finishedRenders = 0;                  // readout updates: one per finished render
    int juliaRequests = 0;
    int recolours = 0;

    void storeRow(const RenderedRow& row) override {
        storedGenerations.push_back(row.generation);
        MacViewController::storeRow(row);
    }
    void updateHUD(double renderTime) override {
        ++finishedRenders;
        MacViewController::updateHUD(renderTime);
    }
    void recolor() override {
        ++recolours;
        MacViewController::recolor();
    }
    void renderJulia() override {
        ++juliaRequests;
        MacViewController::renderJulia();
    }
};

class ControllerFixture : public ::testing::Test {
protected:
    static constexpr int kPictureWidth = 64;  // points = pixels offscreen
    static constexpr int kPictureHeight = 40;

    Executor executor{2};
    ManualScheduler scheduler;
    ManualTimeSource clock;
    ScriptedAlertPresenter alerts;
    TempSettings settings;
    QTemporaryDir bookmarksDir;  // the bookmark store of this test
    QTemporaryDir paletteDir;  // the user's palettes folder
    testing_support::ScriptedFilePicker filePicker;
    std::mt19937_64 rng{20240611};
    ScriptedFileSaveChooser files;
    FixedWallClock wallClock{1700000000.75};
    QTemporaryDir exportDir;  // movies being recorded and saved copies
    ScriptedMicrophone microphone;  // absent unless a test plugs it in; never the real one
    std::unique_ptr<ObservedController> controller;

    void SetUp() override {
        ControllerServices services{executor, scheduler, clock, alerts, settings.settings(),
                                    [this] { return uint64_t(rng()); }, files, wallClock, recordingFolder(),
                                    [this] { return microphone.makeCapture(); }, bookmarksDir.path(), shareSheet(),
                                    paletteDir.path(), &filePicker};
        services.onlineLibraryRoot = onlineLibraryRoot();
        services.wrapPoster = posterWrapper();
        controller = std::make_unique<ObservedController>(std::move(services));
    }

    void TearDown() override { controller.reset(); }

    QString recordingFolder() const { return exportDir.filePath(QStringLiteral("recordings")); }
    // How links are offered; null gives the real dialog. A test records them instead.
    virtual LinkShareSheet* shareSheet() { return nullptr; }
    // Wraps the controller's poster; none by default.
    virtual std::function<MainPoster(MainPoster)> posterWrapper() { return nullptr; }
    // Where the online libraries live; by default nowhere a test could reach (never asked).
    virtual std::optional<QUrl> onlineLibraryRoot() { return QUrl(QStringLiteral("http://127.0.0.1:9/")); }

    ExplorerState& s() { return controller->state(); }
    // Buffer pixels for `points` of the Mandelbrot view at its device pixel ratio (the suite
    // also runs with QT_SCALE_FACTOR=2).
    int pixels(int points) { return std::max(1, static_cast<int>(points * view().devicePixelRatioF())); }
    MandelbrotView& view() { return *controller->mandelbrotView(); }
    MandelbrotPicture& picture() { return controller->mandelbrotPicture(); }
    JuliaView& julia() { return *controller->juliaView(); }
    // The window's explanations page, a child of the root view; null before build().
    ExplanationsOverlay* explanationsOverlay() {
        MainLayout* root = controller->rootView();
        return root != nullptr ? root->findChild<ExplanationsOverlay*>() : nullptr;
    }

    // The pictures' bytes; empty without buffers.
    std::vector<uint8_t> pictureBytes() {
        const PixelBuffers& b = picture().buffers();
        return b.pixelBuffer() ? *b.pixelBuffer() : std::vector<uint8_t>{};
    }
    std::vector<uint8_t> juliaBytes() {
        const JuliaPicture& p = julia().picture();
        return p.pixelBuffer() ? *p.pixelBuffer() : std::vector<uint8_t>{};
    }

    // The Mandelbrot picture's stored records coloured with the state but `tuning`, and lit
    // when relief is on: what a render, recolour or relief pass that reads `tuning` leaves.
    std::vector<uint8_t> mandelbrotShadedWith(const ShadingTuning& tuning) {
        const PixelBuffers& buffers = picture().buffers();
        const int width = buffers.bufferWidth();
        ColoringInputs in = coloringInputsFrom(s(), controller->lastMaxIteration(), controller->pixelSize());
        in.tuning = tuning;
        std::vector<uint8_t> rgba(buffers.pixelCount() * 4);
        for (int j = 0; j < buffers.bufferHeight(); ++j) recolorRow(j, width, buffers.pixelData(), in, rgba.data());
        if (s().coloring.effects.reliefEnabled) {
            const std::vector<float> heights =
                reliefElevation(buffers.pixelData(), buffers.pixelCount(), in.maxIterations);
            const ReliefLight& light = s().coloring.reliefLight;
            const float drama = effectiveDrama(light.drama, s().sound.soundReliefDramaBoost);
            applyReliefPass(reliefPassParams(light.x, light.y, light.z, drama, tuning), width, buffers.bufferHeight(),
                            heights.data(), rgba.data(), nullptr);
        }
        return rgba;
    }
    // The Julia picture's counts coloured with the state's palette and `tuning`.
    std::vector<uint8_t> juliaShadedWith(const ShadingTuning& tuning) {
        const JuliaPicture& p = julia().picture();
        const ColoringState& c = s().coloring;
        std::vector<uint8_t> rgba(static_cast<size_t>(p.bufferWidth()) * p.bufferHeight() * 4);
        for (int j = 0; j < p.bufferHeight(); ++j) {
            juliaColorRow(j, p.bufferWidth(), p.nuBuffer(), p.nuMaxIterations(), lnMaxFor(p.nuMaxIterations()),
                          c.frequency, c.cycleOffset, c.colorTable, s().sound.soundPhase(), tuning, rgba.data());
        }
        return rgba;
    }

    // Builds the window with tiny pictures; shown only when asked.
    void buildTiny(bool showIt = true) {
        controller->build();
        view().setFixedSize(kPictureWidth, kPictureHeight);
        julia().setFixedSize(16, 12);
        MainLayout* root = controller->rootView();
        root->resize(900, 600);
        if (showIt) root->show();
    }

    // Lets every render and Julia request in flight finish and arrive.
    bool settle(int timeoutMs = 20000) {
        const bool done = QTest::qWaitFor(
            [this] {
                return !controller->isRendering() &&
                       (julia().bufferWidth() == 0 || julia().picture().nuMaxIterations() > 0 ||
                        !controller->lastJuliaImage().isNull());
            },
            timeoutMs);
        // A finished render asks for one more Julia picture: let that one land too.
        for (int round = 0; round < 3; ++round) {
            executor.waitIdle();
            QCoreApplication::processEvents();
        }
        return done && !controller->isRendering();
    }
};

// A built, shown controller whose first render has landed; the test ends only once
// everything it started has arrived.
class BuiltControllerFixture : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        buildTiny();
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        // A test may have destroyed the controller on purpose.
        if (controller) {
            EXPECT_TRUE(settle());
        }
        ControllerFixture::TearDown();
    }
};

}  // namespace spiral::testing
