/*
 * Assembles the window's controller and takes it apart again. The constructor makes the two views,
 * the poster and the picture first, then the presenter and the components, joining them with small
 * callbacks that look up controller members when called, not when bound. This lets components
 * refer to each other whatever their order of creation, as long as no callback runs before its
 * target exists. The destructor works in stages: background work ends first, then hooks are
 * detached, then widgets are deleted. The getters read the newest render's figures straight from
 * the picture's coordinator.
 */
#include "app/mac_view_controller.hpp"

#include "app/components/auto_exploration.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "app/components/full_screen_mode.hpp"
#include "app/components/tuning_panel_host.hpp"
#include "app/components/picture_export.hpp"
#include "app/components/sound_reactive_mode.hpp"
#include "app/components/palette_animation_clock.hpp"
#include "app/components/palette_feature.hpp"
#include "app/explanations_overlay.hpp"
#include "app/explorer_presenter.hpp"
#include "app/julia_view.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"
#include "engine/mandelbrot_picture.hpp"
#include "online/ui/online_libraries.hpp"
#include "online/ui/online_library_screen.hpp"
#include "platform/clock.hpp"
#include "platform/main_poster.hpp"
#include "sound/audio_capture.hpp"

namespace spiral {

// Services are moved into the member first, and everything below reads services_, because the
// parameter is moved-from by then. Several services are plain references, so the executor,
// scheduler, clock, alerts and settings must outlive the controller.
MacViewController::MacViewController(ControllerServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    // The views exist from the start; nothing joins a window until build().
    mandelbrotView_ = new MandelbrotView(services_.scheduler);
    juliaView_ = new JuliaView();
    poster_ = makeMainPoster(this);
    // The wrapper has to be applied before the picture and the export receive the poster, or their
    // results would bypass it.
    if (services_.wrapPoster) poster_ = services_.wrapPoster(std::move(poster_));
    // The controller registers itself as the render observer here, while the components below are
    // still null. No render may start before the constructor ends, since finishing one also
    // involves auto-exploration.
    picture_ = std::make_unique<MandelbrotPicture>(services_.executor, poster_, *this);
    // Captures the address of the clock itself, not of the controller's member, so the lambda
    // depends only on the clock staying alive.
    picture_->coordinator().setClock([clock = &services_.clock] { return clock->now(); });
    mandelbrotView_->setPicture(picture_.get());
    presenter_ = std::make_unique<ExplorerPresenter>(
        explorer_, PresenterActions{[this] { recolor(); }, [this] { saveSettings(); },
                                    [this] { updateAdvancedModeDot(); }, [this] { showStateInControls(); },
                                    [this] { render(); }});
    // The chrome and the iteration limit are passed as functions because both change later: the
    // chrome is null until build(), and the limit follows each new render.
    autoExploration_ = std::make_unique<AutoExploration>(AutoExplorationServices{
        state_, services_.scheduler, services_.random, *this, mandelbrotView_, *picture_, root_, lastImage_,
        [this] { return fullScreenChrome(); }, [this] { return lastMaxIteration(); },
        [this](ZoomBounds entry) { pushZoomHistory(entry); }, [this] { render(); }});
    fullScreen_ = std::make_unique<FullScreenMode>(FullScreenServices{
        state_, services_.scheduler, *this, root_, mandelbrotView_, juliaView_, [this] { applyAdvancedLayout(); },
        [this] { autoExploration_->cancelDissolve(); }, [this] { autoExploration_->scheduleStep(); }});
    tuningHost_ = std::make_unique<TuningPanelHost>(
        TuningPanelServices{state_,
                            *this,
                            mandelbrotView_,
                            juliaView_,
                            [this] { return fullScreenChrome(); },
                            [this] { return explanationsOverlayView(); },
                            [this] { recolor(); },
                            [this] { updateZoomHistoryControls(); },
                            [this] { dismissTuningHelp(); },
                            [this](double cyclesPerSecond) { explorer_.setAnimationSpeed(cyclesPerSecond); },
                            [this](double angleDegrees, double radius) { setReliefLight(angleDegrees, radius); },
                            [this] { applyReliefLightLive(); }},
        services_.scheduler, services_.settings, services_.alerts);
    pictureExport_ = std::make_unique<PictureExport>(
        PictureExportServices{state_, *this, mandelbrotView_, *picture_, juliaView_, [this] { return lastMaxIteration(); },
                              [this] { return pixelSize(); }},
        services_.alerts, services_.files, services_.wallClock, poster_, services_.executor,
        services_.recordingFolder);
    // The start and stop callbacks dereference paletteClock_, which is made only in the next
    // statement. They are valid once construction is over, but must not be called while
    // SoundReactiveMode is being constructed.
    soundMode_ = std::make_unique<SoundReactiveMode>(
        SoundReactiveServices{state_, *this, [this] { regeneratePalette(); }, [this] { paletteClock_->start(); },
                              [this] { paletteClock_->stop(); }, [this] { refreshControlsFromState(); },
                              [this] { recolor(); }},
        services_.alerts, services_.settings,
        services_.makeAudioCapture ? services_.makeAudioCapture() : nullptr);
    // Closes the loop with the sound mode: that mode starts and stops this clock, and the clock
    // hands the elapsed time of a frame back to it.
    paletteClock_ = std::make_unique<PaletteAnimationClock>(PaletteAnimationClockServices{
        explorer_, services_.scheduler, services_.clock, *this, [this](double dt) { soundMode_->applyFrame(dt); }});
    bookmarks_ = std::make_unique<BookmarksFeature>(
        BookmarksServices{state_, root_, [this] { toggleAuto(); }, [this] { refreshControlsFromState(); },
                          [this] { updateBookmarksStatusLabel(); }, [this] { updateEscapeCommand(); }},
        services_.alerts, services_.bookmarksFolder, services_.linkShareSheet);
    palettes_ = std::make_unique<PaletteFeature>(
        PaletteServices{state_, [this] { toggleAuto(); },
                        [this](const std::string& name, const ColorTable& colors) { applyPalette(name, colors); },
                        [this] { refreshControlsFromState(); }, [this] { updateEscapeCommand(); }},
        services_.scheduler, services_.clock, services_.alerts, services_.filePicker, services_.paletteFolder);
    onlineLibraries_ = std::make_unique<OnlineLibraries>(
        onlineLibraryLocations(services_.settings, services_.onlineLibraryRoot));
}

// The order of these steps matters. Members not reset here are destroyed after the body, in
// reverse order of declaration, so most components outlive the widgets and must not rely on them
// while being destroyed.
MacViewController::~MacViewController() {
    // A recording's worker uses the executor: it is stopped and joined first.
    pictureExport_.reset();
    // Renders in flight skip their remaining rows; everything that reaches the poster
    // afterwards is dropped. Only once the background jobs have ended do the views go.
    if (mandelbrotView_) mandelbrotView_->setPicture(nullptr);
    // From here on lastMaxIteration(), pixelSize() and renderGeneration() would dereference null,
    // so nothing below may call them.
    picture_.reset();
    services_.executor.waitIdle();
    // Tearing the widgets down must not run a layout pass or any other hook here.
    for (QObject* watched : {static_cast<QObject*>(root_.data()), static_cast<QObject*>(mandelbrotView_.data()),
                             static_cast<QObject*>(juliaView_.data())}) {
        // Entries can be null: root_ is unset if build() never ran, and a QPointer clears itself
        // when its widget is destroyed elsewhere.
        if (watched != nullptr) watched->removeEventFilter(this);
    }
    if (root_) root_->onLayoutPass = nullptr;
    tuningHost_.reset();
    if (root_) {
        // The views sit inside the root by now, and Qt deletes children with their parent;
        // deleting them separately as well is unnecessary.
        delete root_.data();
    } else {
        // Without a root the views have no parent to delete them. If they are already gone, the
        // QPointers hold null and the deletes do nothing.
        delete mandelbrotView_.data();
        delete juliaView_.data();
    }
}

MandelbrotView* MacViewController::mandelbrotView() const { return mandelbrotView_; }

JuliaView* MacViewController::juliaView() const { return juliaView_; }

MainLayout* MacViewController::rootView() const { return root_; }

// Asks the coordinator on every call instead of keeping a copy, so the components given this as a
// callback see the current value. Needs a live picture_.
int32_t MacViewController::lastMaxIteration() const { return picture_->coordinator().lastMaxIteration(); }

double MacViewController::pixelSize() const { return picture_->coordinator().pixelSize(); }

uint64_t MacViewController::renderGeneration() const { return picture_->coordinator().renderGeneration(); }

}  // namespace spiral
