#pragma once
// The one controller of the one window, a coordinator. It holds the explorer model
// (Explorer, with its ExplorerState) and the presenter that does what each reported change
// needs (explorer_presenter.hpp), owns the Mandelbrot picture, the Mandelbrot view, the
// Julia view and the root view around them, and offers the window's named operations:
// start-up and the layout passes, render and recolour, navigation, and the services the
// bookmark, palette and sound features call. Subsystems are components it owns
// (app/components/), made in the constructor and handed only the parts of the window they
// use (each one's *Services); callers reach a component itself (bookmarks(), palettes(),
// fullScreen(), tuningHost(), soundMode(), paletteClock(), ...), not a pass-through here.
// Every command is a row of the command table (explorer/command_table.hpp); what it does
// here is bound in command_handlers.cpp.
//
// The class is split over files by concern:
//   mac_view_controller.cpp             state, construction and shutdown
//   mac_view_controller_lifecycle.cpp   build, appeared, layout passes, share links
//   mac_view_controller_render.cpp      render, render observer, recolour, Julia, relief light
//   mac_view_controller_navigation.cpp  zoom, history steps, Reset View
//   mac_view_controller_services.cpp    applyBookmark, applyPalette
//   mac_view_controller_controls.cpp    bar callbacks, writing the state into the chrome, readout
//   mac_view_controller_explanations.cpp the explanations overlay
//   mac_view_controller_sidebar.cpp     sidebar panel actions, bookmark status
//   mac_view_controller_bookmarks.cpp   applying a bookmark, wiring the browser (BookmarksFeature)
//   mac_view_controller_modes.cpp       advanced mode, settings (delegate to TuningPanelHost)
//   mac_view_controller_animation.cpp   the Animate switch (the clock: PaletteAnimationClock)
//   mac_view_controller_drag.cpp        palette, frequency and light drags
//   mac_view_controller_auto.cpp        auto-exploration (AutoExploration)
//   mac_view_controller_fullscreen.cpp  full screen (FullScreenMode), browser tags
//   mac_view_controller_keyboard.cpp    shortcuts and controls built from the command table
//   mac_view_controller_reset_menu.cpp  Reset All and the render context menus
//   mac_view_controller_export.cpp      PNG export and movies (PictureExport)
//   mac_view_controller_sound.cpp       setSoundEnabled (the mode itself: SoundReactiveMode)
//   mac_view_controller_online.cpp      the online bookmark and palette libraries (OnlineLibraries)
//
// Everything runs on the GUI thread. Background work (render rows, Julia requests)
// runs on the Executor it is given and comes back through a poster that drops what
// arrives after the controller is gone. The destructor supersedes every render and
// waits for the Executor before the views go.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QString>

class QAction;
class QSettings;
class QMenu;

#include "explorer/explorer.hpp"
#include "explorer/mode_switches.hpp"
#include "engine/palette_gen.hpp"
#include "engine/parallel.hpp"
#include "engine/render_job.hpp"
#include "engine/selection.hpp"

namespace spiral {

class AlertPresenter;
class AudioCapture;
class AutoExploration;
class FileSaveChooser;
class PictureExport;
class WallClock;
class BookmarksBrowser;
class BookmarksExplanationsOverlay;
class BookmarksFeature;
class BookmarkLibrary;
class LinkShareSheet;
enum class BookmarkOrigin;
class FullScreenMode;
class ExplorerPresenter;
class TuningPanelHost;
class BracketToggleControl;
class FullScreenChrome;
class JuliaView;
class AutoDissolveOverlay;
class ExplanationsOverlay;
class FilePicker;
class PaletteFeature;
class OnlineLibraries;
class MainLayout;
class MandelbrotPicture;
class MandelbrotView;
class Scheduler;
class SoundReactiveMode;
class PaletteAnimationClock;
class TimeSource;
struct KeyCommand;
struct KeyCommandFlags;
enum class CommandId;
struct JuliaRequest;

// What the controller is given rather than makes, so tests can stand in for it.
struct ControllerServices {
    Executor& executor;
    Scheduler& scheduler;
    const TimeSource& clock;
    AlertPresenter& alerts;
    QSettings& settings;  // the user's settings (a private file in tests)
    RandomSource random;  // palette generation draws from it
    FileSaveChooser& files;       // where exports are saved
    const WallClock& wallClock;   // names exported pictures
    QString recordingFolder = {};  // movies before they are saved; empty: the per-user cache
    // Makes the sound analyser's audio source once, at construction; null means the
    // system's default microphone (tests hand in a scripted one).
    std::function<std::unique_ptr<AudioCapture>()> makeAudioCapture = nullptr;
    QString bookmarksFolder{};               // the bookmark store's folder; empty: the application's
    LinkShareSheet* linkShareSheet = nullptr;  // how links are offered; null: a dialog over the window
    // The folder of the user's palettes; empty = the user's data folder. Tests give a temporary one.
    QString paletteFolder = {};
    // The palette file dialogs (not owned); null = QFileDialog over the window.
    FilePicker* filePicker = nullptr;
    // The online libraries' root for this run (--library-url); absent: the settings or the default.
    std::optional<QUrl> onlineLibraryRoot = std::nullopt;
    // Wraps the poster that brings background results to the GUI thread (tests make it fail
    // as a queue out of memory would); null: the poster as it is.
    std::function<MainPoster(MainPoster)> wrapPoster = nullptr;
};

class MacViewController : public QObject, public RenderObserver {
    Q_OBJECT
public:
    explicit MacViewController(ControllerServices services, QObject* parent = nullptr);
    ~MacViewController() override;
    MacViewController(const MacViewController&) = delete;
    MacViewController& operator=(const MacViewController&) = delete;

    // The model: its operations report each change once, and the presenter does what the
    // change needs (render, recolour, refresh, save).
    Explorer& explorer() { return explorer_; }
    ExplorerState& state() { return state_; }
    const ExplorerState& state() const { return state_; }
    MandelbrotView* mandelbrotView() const;
    // The Mandelbrot picture's buffers, recolour cache and renders; the view paints it.
    MandelbrotPicture& mandelbrotPicture() const { return *picture_; }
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
    // recolour to a render in flight. (Virtual so a test can count the recolours.)
    virtual void recolor();
    // A new 256-colour palette in the current mode, then recolour.
    void regeneratePalette();

    // --- Navigation ----------------------------------------------------------------
    // Zoom into a rectangle in buffer pixels (origin top left); at the zoom limit the
    // alert is shown and nothing changes.
    void zoomTo(const RectF& pixels);
    void zoomBack();
    void zoomForward();
    void resetView();

    // --- Services of the bookmark, palette and sound features ----------------------
    // A stored bookmark; the same as applying it with BookmarkOrigin::stored.
    void applyBookmark(const Bookmark& bookmark);
    // Its view always opens with Sound off. When its bounds cannot be shown nothing
    // changes, an alert says why, and the result is false.
    bool applyBookmark(const Bookmark& bookmark, BookmarkOrigin origin);
    void applyPalette(const std::string& name, const ColorTable& colors);
    // Nothing when unchanged; switching on fails quietly when the microphone cannot start.
    void setSoundEnabled(bool enabled);
    // Sound-reactive mode: its switch, the analyser and the frames it paints; never null.
    SoundReactiveMode& soundMode() const { return *soundMode_; }

    // --- Modes and chrome ----------------------------------------------------------
    void toggleAuto();
    // Writes the state into every switch and status the chrome shows: reported to the
    // explorer, so within one of its operations it happens once, at the operation's end.
    void refreshControlsFromState();
    void updateZoomHistoryControls();
    // Advanced mode: the tag, the tuning panel and its help card, the kept settings; never null.
    TuningPanelHost& tuningHost() const { return *tuningHost_; }

    // --- Control synchronisation, readout, explanations overlay, sidebar panels -------
    // The Smooth and Random switches: that mode and a new palette, also when the mode is
    // already the chosen one.
    void selectPaletteMode(PaletteMode mode);
    // Opens the explanations page: auto-exploration stops, the keyboard goes to the
    // window, the page fades in.
    void showExplanationsOverlay();
    // Fades the explanations page out, then hides it.
    void hideExplanationsOverlay();
    // --- Palettes --------------------------------------------------------------------
    // The palette store, list, browser, explanations page and actions; never null.
    PaletteFeature& palettes() const { return *palettes_; }

    // --- Full screen ----------------------------------------------------------------
    // Entering and leaving, the Julia swap and the overlays' fades; never null.
    FullScreenMode& fullScreen() const;

    // --- Bookmarks browser, explanations and actions ------------------------------------
    // The store, the actions, the browser and its explanations page; never null.
    BookmarksFeature& bookmarks() const;
    // --- Online libraries (mac_view_controller_online.cpp; delegate to OnlineLibraries) ---
    // The browsers' "ONLINE LIBRARY…": auto-exploration off, then the screen slides up over the
    // window; a closing after imports reloads the matching lists once.
    void presentOnlineBookmarkLibrary();
    void presentOnlinePaletteLibrary();
    // Escape while a screen is up closes it, never the browser beneath.
    void hideOnlineLibraryScreen();
    // Never null; lives as long as the controller, so batches outlive their screens.
    OnlineLibraries& onlineLibraries() const { return *onlineLibraries_; }

    // --- Keyboard commands ------------------------------------------------------------
    // The commands the keyboard offers now: the Escape ones in effect, then the fixed twelve.
    std::vector<KeyCommand> keyCommands() const;
    // Runs the first Escape command in effect; nothing when none is.
    void performEscapeCommand();
    // Runs a command of the table when it is enabled (see command_table.hpp).
    void performCommand(CommandId id);
    // The window shortcut of a command with a key; null for the others and before build().
    QAction* commandAction(CommandId id) const;
    // "Save Image…" (Ctrl+S): the PNG export of the last Mandelbrot picture; nothing before
    // the first one exists.
    void saveImage();

    // --- Reset All and render context menus -------------------------------------------
    // Asks first; only "Yes" resets.
    void confirmResetAll();
    void resetAll();
    // The secondary-click menu of a render view, parented to `parent` and not yet shown.
    QMenu* makeRenderContextMenu(bool isJulia, QWidget* parent = nullptr);
    // The PNG and movie exports; always there.
    PictureExport* pictureExport() const;

    // --- Palette animation and effect toggles ----------------------------------------
    // The Animate switch and key: colour animation on or off (it turns sound mode off), and
    // the controls refreshed. The effect switches flip through the explorer (command_handlers.cpp).
    void toggleAnimateColors();
    // The one 30 Hz clock of colour animation and sound frames; never null.
    PaletteAnimationClock& paletteClock() const { return *paletteClock_; }

    // --- Auto-exploration ----------------------------------------------------------------
    // (toggleAuto() above is the only switch; it refreshes only the two Auto switches.)
    // The steps, their timer and the full-screen cross-fade; never null.
    AutoExploration& autoExploration() const;

protected:
    // A Julia picture for the current centre; nothing without Julia buffers. (Virtual so a
    // test can count the requests.)
    virtual void renderJulia();

    // --- Render observer (the newest render's rows and finish) ---------------------
    void storeRow(const RenderedRow& row) override;
    void showProgress() override;
    // The finishing order: relief, the final picture and its hand-over, the cross-fade,
    // the end of rendering (with a recolour still owed), the readout, the Julia picture of
    // the new centre, the next auto step.
    void finished(const RenderSummary& summary) override;
    // A render worker failed: the rows so far stay on screen, rendering ends (with a
    // recolour still owed) and the failure is shown once.
    void failed(const JobFailure& failure) override;
    // The readout of a finished render that took `renderTime` seconds. (Virtual so a test
    // can count finished renders.)
    virtual void updateHUD(double renderTime);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireMandelbrotViewCallbacks();
    // What the key commands depend on right now (open overlays, help card, full screen).
    KeyCommandFlags keyCommandFlags() const;
    void showZoomLimitAlert();
    void pushZoomHistory(ZoomBounds entry);
    // Re-lights the relief from its unlit copy (deferred while rendering).
    void applyReliefLightLive();
    // The relief light from an angle (degrees, clockwise on screen) and a radius.
    void setReliefLight(double angleDegrees, double radius);
    // The tuning host's settings: read once from build(), saved and shown by the presenter.
    void loadSettings();
    void saveSettings();
    void updateAdvancedModeDot();
    void applyAdvancedLayout();
    void refreshTuningPanelModes(bool autoSelect);
    // Closes the tuning help card when one is shown.
    void dismissTuningHelp();
    bool isTuningHelpShown() const;
    void wireChromeControls();
    void runLayoutPass();
    void reportBufferFailure();
    // A background job's failure: out of memory as for the buffers, anything else by its text.
    void reportJobFailure(const JobFailure& failure);
    // Steps of the render's finish (see finished()).
    void finishRelief(const RenderSnapshot& snapshot);
    void handOverImage();
    void endRendering();
    void handleShareLink(const std::string& url);
    void promptAddIncomingBookmark(const Bookmark& bookmark);
    void applyJuliaResult(const JuliaRequest& request, const std::vector<float>& nu);
    void applyJuliaFailure(const JuliaRequest& request, const JobFailure& failure);
    // Lights the Mandelbrot picture in place with the stored light and this drama.
    void lightPicture(float drama);
    // Puts the unlit copy back, lights and shows it; nothing without relief data.
    void relightStoredPicture(float drama);
    // What the presenter runs for a change (see explorer_presenter.hpp).
    void showStateInControls();

    // Closes the help card and switches auto-exploration off: every zoom click,
    // swipe, double click and selection change on the picture does this first.
    void dismissAndStop();
    void runViewHistoryAction(void (MacViewController::*action)());
    // After a history step: show the step's box on the view, or clear the view's box.
    void restoreOutgoingSelectionOnView();
    void clearSelectionOnView();

    // --- Drags, auto-exploration (private) ---
    // The view's drag callbacks. Fractions of the view since the drag began, up and right
    // positive. Drags close the help card and leave auto-exploration running.
    void wireDragCallbacks();
    void handleImageUpdated(const QImage& image);
    void handlePaletteShiftBegan();
    void handlePaletteShiftChanged(double d);
    void handleFrequencyShiftBegan();
    void handleFrequencyShiftChanged(double dx, double dy);

    // --- Full screen, keyboard commands, context menus (private) ---
    // The six full-screen overlays with the readout and switch twins; null until build().
    FullScreenChrome* fullScreenChrome() const;
    void buildFullScreenChrome();
    void installKeyCommands();
    // A control's tap runs the command.
    void bindCommand(std::function<void()>& onTap, CommandId id);
    void updateEscapeCommand();
    void installRenderContextMenus();
    void showRenderContextMenu(bool isJulia, QWidget* view, const QPoint& position);
    // Before a new render's first row lands in the buffer the published picture shares.
    void keepPublishedPictureApart();

    // --- Control synchronisation, explanations overlay, sidebar panels (private) ---
    // The bar's fourteen tap callbacks.
    void wireBottomBarControls();
    // The nine switches of the bar or of the full-screen panel, in ToggleSlot order.
    void wireModeToggles(const std::array<BracketToggleControl*, kToggleSlotCount>& toggles);
    // The sidebar panels' links and buttons, and the Julia view's picture hand-over.
    void wireSidebarPanels();
    void buildExplanationsOverlay();
    bool isExplanationsOverlayVisible() const;
    // The explanations page; null until build().
    ExplanationsOverlay* explanationsOverlayView() const;
    // The bookmark panel's status: the current bookmark (or "Unsaved Location") over the zoom.
    void updateBookmarksStatusLabel();
    bool isOnlineLibraryScreenOpen() const;
    // The advanced-mode tag, the readout column and the tuning panel (after loadSettings()).
    void buildTuningPanel();
    // The bookmarks browser and, above it, its explanations page, wired to the operations.
    void buildBookmarksBrowser();
    // The palette browser's "ONLINE LIBRARY…" runs its command.
    void bindOnlineLibraryButtons();

    ControllerServices services_;
    Explorer explorer_;
    ExplorerState& state_ = explorer_.state();
    std::unique_ptr<ExplorerPresenter> presenter_;

    QPointer<MandelbrotView> mandelbrotView_;
    QPointer<JuliaView> juliaView_;
    QPointer<MainLayout> root_;
    QPointer<QAction> escapeAction_;               // the one Escape key command
    std::vector<std::pair<CommandId, QPointer<QAction>>> commandActions_;   // shortcuts of the table
    std::unique_ptr<QObject> keyPressWatcher_;     // closes the help card on every key press
    // --- Control synchronisation, explanations overlay, sidebar panels (members) ---
    QPointer<ExplanationsOverlay> explanationsOverlay_;  // lives with the root view

    MainPoster poster_;
    std::unique_ptr<MandelbrotPicture> picture_;

    QImage lastImage_;       // the last Mandelbrot picture handed over
    QImage lastJuliaImage_;  // the last Julia picture

    bool hasAppeared_ = false;
    bool inLayoutPass_ = false;
    bool layoutPassAgain_ = false;
    bool bufferFailureShown_ = false;  // one message per run of failed allocations (buffers or jobs)

    // --- Components (see app/components/); made in the constructor, gone before the state.
    std::unique_ptr<AutoExploration> autoExploration_;
    std::unique_ptr<FullScreenMode> fullScreen_;
    std::unique_ptr<TuningPanelHost> tuningHost_;
    std::unique_ptr<PictureExport> pictureExport_;
    std::unique_ptr<SoundReactiveMode> soundMode_;
    std::unique_ptr<PaletteAnimationClock> paletteClock_;
    std::unique_ptr<BookmarksFeature> bookmarks_;
    std::unique_ptr<PaletteFeature> palettes_;
    // Last: it goes first, while the stores and the alerts its batches use are still there.
    std::unique_ptr<OnlineLibraries> onlineLibraries_;
};

}  // namespace spiral
