#pragma once
// The one controller of the one window. It holds the explorer state (ExplorerState),
// owns the Mandelbrot view, the Julia view and the root view around them, and
// carries most of the behaviour as its own operations: start-up and the layout
// passes, render and recolour, navigation, and the services the bookmark, palette
// and sound features call.
//
// The class is split over files by concern:
//   mac_view_controller.cpp             state, construction and shutdown
//   mac_view_controller_lifecycle.cpp   build, appeared, layout passes, share links
//   mac_view_controller_render.cpp      render, render observer, recolour, Julia, relief light
//   mac_view_controller_navigation.cpp  zoom, history steps, Reset View
//   mac_view_controller_services.cpp    applyBookmark, applyPalette, sound mode
//   mac_view_controller_controls.cpp    writing the state into the chrome, readout
//   mac_view_controller_modes.cpp       auto-exploration, animation and tuning hooks
//
// Everything runs on the GUI thread. Background work (render rows, Julia requests)
// runs on the Executor it is given and comes back through a poster that drops what
// arrives after the controller is gone. The destructor supersedes every render and
// waits for the Executor before the views and their buffers go.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QObject>
#include <QPointer>

#include "app/explorer_state.hpp"
#include "engine/palette_gen.hpp"
#include "engine/parallel.hpp"
#include "engine/render_job.hpp"
#include "engine/selection.hpp"

namespace spiral {

class AlertPresenter;
class JuliaView;
class MainLayout;
class MandelbrotView;
class Scheduler;
class TimeSource;
struct JuliaRequest;

// What the controller is given rather than makes, so tests can stand in for it.
struct ControllerServices {
    Executor& executor;
    Scheduler& scheduler;
    const TimeSource& clock;
    AlertPresenter& alerts;
    RandomSource random;  // palette generation draws from it
};

class MacViewController : public QObject, public RenderObserver {
    Q_OBJECT
public:
    explicit MacViewController(ControllerServices services, QObject* parent = nullptr);
    ~MacViewController() override;
    MacViewController(const MacViewController&) = delete;
    MacViewController& operator=(const MacViewController&) = delete;

    ExplorerState& state() { return state_; }
    const ExplorerState& state() const { return state_; }
    MandelbrotView* mandelbrotView() const;
    JuliaView* juliaView() const;
    // The window's content; null until build().
    MainLayout* rootView() const;

    // The last pictures handed over; they keep their buffers alive.
    const QImage& lastImage() const { return lastImage_; }
    const QImage& lastJuliaImage() const { return lastJuliaImage_; }

    // The newest render, as the coordinator keeps it (255, 0 and 0 before any).
    int32_t lastMaxIteration() const;
    double pixelSize() const;
    uint64_t renderGeneration() const;
    bool isRendering() const { return state_.render.isRendering; }

    // --- Lifecycle -----------------------------------------------------------
    // Builds the window once, before it is shown; no render starts here.
    void build();
    // The root view is on screen (every time it is shown): keyboard focus, then the
    // launch link, consumed exactly once.
    void viewDidAppear();
    bool hasAppeared() const { return hasAppeared_; }
    // After every layout pass: new buffer sizes start new renders. Re-entrant calls
    // run one more pass when the current one ends.
    void viewDidLayoutSubviews();

    // --- Share links -----------------------------------------------------------
    // The link that launched the application; handled when the window has appeared.
    void setPendingIncomingURL(const QString& url);
    // A link that arrived while running: applied at once (kept pending until the
    // window has appeared). A link that does not parse is dropped silently.
    void openIncomingURL(const QString& url);

    // --- Render and recolour -----------------------------------------------------
    // A fresh render of the current viewport; nothing without buffers.
    void render();
    // Repaints both pictures from their stored data, at once; also owes one more
    // recolour to a render in flight.
    void recolor();
    // A new 256-colour palette in the current mode, then recolour.
    void regeneratePalette();
    // A Julia picture for the current centre; nothing without Julia buffers.
    void renderJulia() override;
    // Re-lights the relief from its unlit copy (deferred while rendering).
    void applyReliefLightLive();
    // The relief light from an angle (degrees, clockwise on screen) and a radius.
    void setReliefLight(double angleDegrees, double radius);

    // --- Navigation ----------------------------------------------------------------
    // Zoom into a rectangle in buffer pixels (origin top left); at the zoom limit the
    // alert is shown and nothing changes.
    void zoomTo(const RectF& pixels);
    void zoomBack();
    void zoomForward();
    void resetView();
    void pushZoomHistory(ZoomBounds entry);
    void showZoomLimitAlert();

    // --- Services of the bookmark, palette and sound features ----------------------
    void applyBookmark(const Bookmark& bookmark);
    void promptAddIncomingBookmark(const Bookmark& bookmark);
    void applyPalette(const std::string& name, const ColorTable& colors);
    // Nothing when unchanged; switching on fails quietly when the microphone cannot start.
    void setSoundEnabled(bool enabled);
    void toggleSoundAction();

    // --- Modes and chrome ----------------------------------------------------------
    void toggleAuto();
    void stopPaletteAnimation();
    // Writes the state into every switch and status the chrome shows.
    void refreshControlsFromState();
    void updateZoomHistoryControls();
    void refreshTuningPanelModes(bool autoSelect);
    void saveSettings();
    void updateAdvancedModeDot();
    void applyAdvancedLayout();
    // Closes the tuning help card when one is shown.
    void dismissTuningHelp();

    // --- Render observer (the newest render's rows and finish) ---------------------
    void storeRow(const RenderedRow& row) override;
    void showProgress() override;
    void finishRelief(const RenderSnapshot& snapshot) override;
    void publishFinalImage() override;
    void handOverImage() override;
    void endRendering() override;
    void updateHUD(double renderTime) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireMandelbrotViewCallbacks();
    void wireChromeControls();
    void runLayoutPass();
    void reportBufferFailure();
    void handleShareLink(const std::string& url);
    void applyJuliaResult(const JuliaRequest& request, const std::vector<float>& nu);

    // Closes the help card and switches auto-exploration off: every zoom click,
    // swipe, double click and selection change on the picture does this first.
    void dismissAndStop();
    void runViewHistoryAction(void (MacViewController::*action)());
    // After a history step: show the step's box on the view, or clear the view's box.
    void restoreOutgoingSelectionOnView();
    void clearSelectionOnView();

    ControllerServices services_;
    ExplorerState state_;

    QPointer<MandelbrotView> mandelbrotView_;
    QPointer<JuliaView> juliaView_;
    QPointer<MainLayout> root_;

    MainPoster poster_;
    std::unique_ptr<RenderCoordinator> coordinator_;

    QImage lastImage_;       // the last Mandelbrot picture handed over
    QImage lastJuliaImage_;  // the last Julia picture

    bool hasAppeared_ = false;
    bool inLayoutPass_ = false;
    bool layoutPassAgain_ = false;
    bool bufferFailureShown_ = false;  // one message per run of failed allocations
};

}  // namespace spiral
