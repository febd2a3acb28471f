#include "app/mac_view_controller.hpp"

#include "app/components/auto_exploration.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "app/components/full_screen_mode.hpp"
#include "app/components/tuning_panel_host.hpp"
#include "app/components/picture_export.hpp"
#include "app/components/sound_reactive_mode.hpp"
#include "app/components/palette_feature.hpp"
#include "app/explorer_presenter.hpp"
#include "app/julia_view.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"
#include "online/ui/online_libraries.hpp"
#include "online/ui/online_library_screen.hpp"
#include "platform/clock.hpp"
#include "platform/main_poster.hpp"
#include "sound/audio_capture.hpp"

namespace spiral {

MacViewController::MacViewController(ControllerServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    // The views exist from the start; nothing joins a window until build().
    mandelbrotView_ = new MandelbrotView(services_.scheduler);
    juliaView_ = new JuliaView();
    poster_ = makeMainPoster(this);
    if (services_.wrapPoster) poster_ = services_.wrapPoster(std::move(poster_));
    coordinator_ = std::make_unique<RenderCoordinator>(services_.executor, poster_, *this);
    coordinator_->setClock([clock = &services_.clock] { return clock->now(); });
    presenter_ = std::make_unique<ExplorerPresenter>(
        explorer_, PresenterActions{[this] { showShadingTuning(); }, [this] { recolor(); }, [this] { saveSettings(); },
                                    [this] { updateAdvancedModeDot(); }, [this] { showStateInControls(); },
                                    [this] { render(); }});
    autoExploration_ = std::make_unique<AutoExploration>(*this, services_.scheduler, services_.random);
    fullScreen_ = std::make_unique<FullScreenMode>(*this, services_.scheduler);
    tuningHost_ = std::make_unique<TuningPanelHost>(*this, services_.scheduler, services_.settings, services_.alerts);
    pictureExport_ = std::make_unique<PictureExport>(*this, services_.alerts, services_.files, services_.wallClock,
                                                     poster_, services_.executor, services_.recordingFolder);
    soundMode_ = std::make_unique<SoundReactiveMode>(
        *this, services_.alerts, services_.settings,
        services_.makeAudioCapture ? services_.makeAudioCapture() : nullptr);
    bookmarks_ = std::make_unique<BookmarksFeature>(*this, services_.alerts, services_.bookmarksFolder,
                                                    services_.linkShareSheet);
    palettes_ = std::make_unique<PaletteFeature>(*this, services_.scheduler, services_.clock, services_.alerts,
                                                 services_.filePicker, services_.paletteFolder);
    onlineLibraries_ = std::make_unique<OnlineLibraries>(
        onlineLibraryLocations(services_.settings, services_.onlineLibraryRoot));
}

MacViewController::~MacViewController() {
    // A recording's worker uses the executor: it is stopped and joined first.
    pictureExport_.reset();
    // Renders in flight skip their remaining rows; everything that reaches the poster
    // afterwards is dropped. Only once the background jobs have ended do the views
    // and their buffers go.
    coordinator_.reset();
    services_.executor.waitIdle();
    // Tearing the widgets down must not run a layout pass or any other hook here.
    for (QObject* watched : {static_cast<QObject*>(root_.data()), static_cast<QObject*>(mandelbrotView_.data()),
                             static_cast<QObject*>(juliaView_.data())}) {
        if (watched != nullptr) watched->removeEventFilter(this);
    }
    if (root_) root_->onLayoutPass = nullptr;
    tuningHost_.reset();
    if (root_) {
        delete root_.data();
    } else {
        delete mandelbrotView_.data();
        delete juliaView_.data();
    }
}

MandelbrotView* MacViewController::mandelbrotView() const { return mandelbrotView_; }

JuliaView* MacViewController::juliaView() const { return juliaView_; }

MainLayout* MacViewController::rootView() const { return root_; }

int32_t MacViewController::lastMaxIteration() const { return coordinator_->lastMaxIteration(); }

double MacViewController::pixelSize() const { return coordinator_->pixelSize(); }

uint64_t MacViewController::renderGeneration() const { return coordinator_->renderGeneration(); }

}  // namespace spiral
