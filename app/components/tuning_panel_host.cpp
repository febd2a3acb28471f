/*
 * Runs the tuning panel and its tag inside the main window, and gives the panel's rows their
 * access to the explorer's state. Settings are loaded first, build then creates the widgets, and
 * applyAdvancedLayout compares the wanted placement with the recorded advancedLayoutState and
 * moves the panel when they differ. The row setters write into the state or call a window
 * operation; the recolour is asked for separately through scheduleRecolor, whose coalescer posts
 * it or leaves it to the render in flight.
 */
#include "app/components/tuning_panel_host.hpp"

#include <chrono>
#include <optional>

#include <QSettings>

#include "app/components/docked_tuning_layout.hpp"
#include "explorer/control_sync.hpp"
#include "widgets/controls/corner_ticks_view.hpp"
#include "app/explanations_overlay.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/main_layout.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/scheduler.hpp"
#include "tuning/advanced_layout.hpp"
#include "tuning/ui/advanced_mode_tag.hpp"
#include "tuning/recolor_coalescer.hpp"
#include "tuning/settings.hpp"
#include "tuning/ui/touch_watcher.hpp"
#include "tuning/ui/tuning_help_card.hpp"
#include "tuning/ui/tuning_panel_view.hpp"
#include "tuning/tuning_table.hpp"

namespace spiral {

namespace {

constexpr int kTagGap = 10;  // right of the full-screen tag

// Must stay the exact inverse of placementFor: applyAdvancedLayout stores the layout state and
// later recovers the panel's previous placement from it. Hidden pairs with standard, docked with
// wide, floating with overlay.
AdvancedLayoutState layoutStateFor(TuningPanelPlacement placement) {
    switch (placement) {
    case TuningPanelPlacement::docked:
        return AdvancedLayoutState::wide;
    case TuningPanelPlacement::floating:
        return AdvancedLayoutState::overlay;
    case TuningPanelPlacement::hidden:
        break;
    }
    return AdvancedLayoutState::standard;
}

TuningPanelPlacement placementFor(AdvancedLayoutState state) {
    switch (state) {
    case AdvancedLayoutState::wide:
        return TuningPanelPlacement::docked;
    case AdvancedLayoutState::overlay:
        return TuningPanelPlacement::floating;
    case AdvancedLayoutState::standard:
        break;
    }
    return TuningPanelPlacement::hidden;
}

}  // namespace

TuningPanelHost::TuningPanelHost(TuningPanelServices window, Scheduler& scheduler, QSettings& store,
                                 AlertPresenter& alerts)
    : window_(std::move(window)), scheduler_(scheduler), store_(store), alerts_(alerts) {
    RecolorCoalescer::Actions actions;
    // The actions capture the state's address and a copy of the recolour callback instead of this
    // host. They read window_, because the parameter has already been moved from.
    ExplorerState* state = &window_.state;
    actions.isRendering = [state] { return state->render.isRendering; };
    // During a render the request changes hands: it stops being pending here and becomes
    // recolorAfterRender, which is left set for the end of the render.
    actions.deferUntilRenderEnds = [state] {
        state->render.recolorPending = false;
        state->render.recolorAfterRender = true;
    };
    actions.recolor = [state, recolor = window_.recolor] {
        // Cleared before the recolour runs, so a request raised during it is not wiped out
        // afterwards.
        state->render.recolorPending = false;
        recolor();
    };
    // Through the controller's scheduler: the next event-loop turn, which tests fire by hand.
    actions.post = [s = &scheduler_](std::function<void()> task) {
        s->schedule(std::chrono::milliseconds(0), std::move(task));
    };
    coalescer_ = std::make_unique<RecolorCoalescer>(std::move(actions));
}

TuningPanelHost::~TuningPanelHost() {
    // The panel's rows hold this host: they go first.
    touchWatcher_.reset();
    // The panel is a child of the root and may outlive this host, so its callback and rows are
    // taken away. If the root was deleted first, the QPointer is already null.
    if (panel_) {
        panel_->present = nullptr;
        panel_->setTabs({});
    }
}

// --- Settings ------------------------------------------------------------------------

void TuningPanelHost::loadSettings() {
    ExplorerState& state = window_.state;
    // Every key is read before anything is written back.
    const LoadedSettings loaded = spiral::loadSettings(store_);
    // The mode is taken over unconditionally, while the three optional values below leave the
    // state's current value in place when the store has none.
    state.modes.isAdvancedMode = loaded.isAdvancedMode;
    if (loaded.animationSpeed) state.animation.animationSpeed = *loaded.animationSpeed;
    if (loaded.tuning) setShadingTuning(*loaded.tuning);
    if (loaded.soundTuning) state.sound.soundTuning = *loaded.soundTuning;
    // What was read goes back in the form this version writes, in one write for both.
    if (loaded.tuning || loaded.soundTuning) {
        // Has to follow all the assignments above, since saveSettings writes the four values from
        // the state. A stored animation speed alone does not cause a write.
        saveSettings();
        // Has no effect before build, when there is no tag yet; build updates the dot itself.
        updateAdvancedModeDot();
    }
}

// The four values go out together, so a change to one of them also rewrites the other three from
// the current state.
void TuningPanelHost::saveSettings() {
    const ExplorerState& state = window_.state;
    spiral::saveSettings(store_, PersistedSettings{state.modes.isAdvancedMode, state.animation.animationSpeed,
                                                   state.coloring.tuning, state.sound.soundTuning});
}

// --- Tag, panel and layout ---------------------------------------------------------------

void TuningPanelHost::build(MainLayout& root) {
    // A second call is ignored, as it would create another tag and panel over the same root.
    if (root_) return;
    root_ = &root;

    tag_ = new AdvancedModeTag(&root);
    tag_->setObjectName(QStringLiteral("advancedModeTag"));
    tagTicks_ = new CornerTicksView;
    tagTicks_->setCorners(CornerTicksView::topRight | CornerTicksView::bottomLeft);
    tagTicks_->setTickLength(8.0);
    tagTicks_->setTickColor(QColor::fromRgbF(1, 1, 1, 0.6f));
    tagTicks_->attachTo(tag_);
    tag_->onTap = [this] { handleAdvancedModeTagTap(); };
    tag_->show();

    docked_ = std::make_unique<DockedTuningLayout>(root);

    panel_ = new TuningPanelView(&root);
    panel_->setObjectName(QStringLiteral("tuningPanel"));
    // Matches the hidden placement; enter shows the panel once a layout pass finds room for it.
    panel_->hide();
    // Through the window's presenter, asynchronous like every other prompt.
    panel_->present = [alerts = &alerts_](const NumericEntryRequest& request,
                                          std::function<void(const QString&)> onSet) {
        TextPrompt prompt;
        prompt.title = request.title;
        prompt.message = request.message;
        prompt.text = request.prefill;
        prompt.confirmTitle = QStringLiteral("Set");
        prompt.cancelTitle = QStringLiteral("Cancel");
        prompt.onConfirm = std::move(onSet);
        alerts->presentTextPrompt(std::move(prompt));
    };
    // The tabs keep a reference to this host, which is why the destructor empties them.
    panel_->setTabs(buildTuningTabs(*this));

    // Any press in the window, any key and the window losing focus close the help card.
    touchWatcher_ = std::make_unique<TouchWatcher>(&root);
    // The callback is copied out of window_, so the three closers depend on the owner being alive
    // and not on this host.
    const auto close = [owner = QPointer<QObject>(&window_.owner), dismiss = window_.dismissTuningHelp] {
        if (owner) dismiss();
    };
    touchWatcher_->onTouchBegan = close;
    touchWatcher_->onKeyPressed = close;
    touchWatcher_->onDeactivated = close;

    updateAdvancedModeTag();
    updateAdvancedModeDot();
    placeTag();
}

// Puts the tag to the right of the full-screen tag with the same top and height, and does nothing
// until both exist. QRect::right() is the last pixel inside, hence the extra 1: a neighbour at x
// 20 that is 100 wide has right() 119, and the tag starts at 119 + 1 + 10 = 130.
void TuningPanelHost::placeTag() {
    FullScreenChrome* chrome = window_.fullScreenChrome();
    if (!tag_ || !chrome || !chrome->hideChromeTag) return;
    const QRect beside = chrome->hideChromeTag->geometry();
    const QSize size = tag_->sizeHint();
    tag_->setGeometry(beside.right() + 1 + kTagGap, beside.top(), size.width(), beside.height());
}

void TuningPanelHost::updateAdvancedModeTag() {
    if (tag_) tag_->setAdvancedMode(window_.state.modes.isAdvancedMode);
    // The tag's size hint is read afresh there, so a text of another width gets its room.
    placeTag();
}

void TuningPanelHost::updateAdvancedModeDot() {
    if (!tag_) return;
    const ExplorerState& state = window_.state;
    tag_->setDotVisible(advancedModeDotVisible(state.modes.isAdvancedMode, state.coloring.tuning,
                                               state.sound.soundTuning, state.animation.animationSpeed));
}

// The flag is flipped first because everything after it reads it: the stored settings, the tag,
// the dot and the layout's choice of placement.
void TuningPanelHost::handleAdvancedModeTagTap() {
    ModeState& modes = window_.state.modes;
    modes.isAdvancedMode = !modes.isAdvancedMode;
    saveSettings();
    updateAdvancedModeTag();
    updateAdvancedModeDot();
    applyAdvancedLayout();
}

// Brings the panel in line with the root's width, advanced mode and hidden chrome, and may run as
// often as the layout does. Turning the mode on in a wide enough window gives the target docked:
// the state goes from standard to wide, leave(hidden) has nothing to undo, and enter(docked) shows
// the panel. A nested pass then finds wide already recorded and goes straight to placePanel.
void TuningPanelHost::applyAdvancedLayout() {
    if (!panel_ || !root_) return;
    panel_->dismissHelpIfHostResized();
    ModeState& modes = window_.state.modes;
    if (tag_) tag_->setVisible(!modes.isChromeHidden);
    placeTag();
    const std::optional<TuningPanelPlacement> target =
        targetPanelPlacement(root_->width(), modes.isAdvancedMode, modes.isChromeHidden);
    // Without a target the current arrangement stays, and the panel is still placed below.
    if (target && layoutStateFor(*target) != modes.advancedLayoutState) {
        hideTuningHelp();
        // The new state is recorded first: leaving and entering run layout passes of their
        // own, which come back here and must find the change already made.
        const TuningPanelPlacement previous = placementFor(modes.advancedLayoutState);
        modes.advancedLayoutState = layoutStateFor(*target);
        leave(previous);
        enter(*target);
        window_.updateZoomHistoryControls();
        // The sliders and labels may be out of date, since refreshTuningPanelModes skips them
        // while advanced mode is off.
        panel_->refreshSliders();
        panel_->updateTabLabels();
    }
    // Runs without a change of placement too, because the root may have been resized.
    placePanel();
}

// Docking is the one placement with something to undo here. A floating panel is hidden or restyled
// by the enter that follows.
void TuningPanelHost::leave(TuningPanelPlacement placement) {
    if (placement == TuningPanelPlacement::docked) docked_->leave();
}

// Hidden returns early. The other two set their style before show(), so the panel does not appear
// in the look of its last placement.
void TuningPanelHost::enter(TuningPanelPlacement placement) {
    switch (placement) {
    case TuningPanelPlacement::hidden:
        panel_->hide();
        return;
    case TuningPanelPlacement::docked:
        docked_->enter();
        panel_->setOverlayStyle(false);
        break;
    case TuningPanelPlacement::floating:
        panel_->setOverlayStyle(true);
        break;
    }
    panel_->applyChromeStyle();
    panel_->show();
    if (placement == TuningPanelPlacement::floating) {
        // Over the picture and its tags, still under the explanations page.
        panel_->raise();
        // raise() has put the panel above its siblings, so it must be moved back under the page
        // afterwards, provided the page has been built.
        if (QWidget* page = window_.explanationsOverlay()) panel_->stackUnder(page);
    }
}

// Sets the geometry for the recorded state; in the standard state the panel is hidden and there is
// nothing to place.
void TuningPanelHost::placePanel() {
    const AdvancedLayoutState state = window_.state.modes.advancedLayoutState;
    if (state == AdvancedLayoutState::wide) {
        // The bar's own pass has just centred its stack again: put the wide arrangement back.
        const QRect frame = docked_->place();
        if (panel_->geometry() != frame) panel_->setGeometry(frame);
        window_.updateZoomHistoryControls();
    } else if (state == AdvancedLayoutState::overlay) {
        const QRect area = root_->renderAreaRect();
        // QRect::bottom() is one less than top plus height: an area from 0 with height 600 has
        // bottom() 599, so 600 is passed as the true edge. toAlignedRect rounds outwards, so a
        // left edge at 10.5 becomes 10 and a right edge at 200.2 becomes 201.
        const QRect frame = floatingPanelFrame(QRectF(area), area.bottom() + 1).toAlignedRect();
        if (panel_->geometry() != frame) panel_->setGeometry(frame);
    }
}

// With autoSelect, the mode states remembered from the last such call are compared with the
// current ones to choose a tab. While advanced mode is off nothing is remembered, so changes made
// meanwhile count at the next call.
void TuningPanelHost::refreshTuningPanelModes(bool autoSelect) {
    ExplorerState& state = window_.state;
    if (!state.modes.isAdvancedMode || !panel_) return;
    if (autoSelect) {
        TuningModeStates now = tuningModeStates(state);
        if (const std::optional<int> tab = tabToAutoSelect(panel_->tabs(), state.modes.tuningModeStates, now)) {
            panel_->selectTab(*tab);
        }
        // Stored after the comparison, which needs the old states.
        state.modes.tuningModeStates = std::move(now);
    }
    panel_->refreshSliders();
    panel_->updateTabLabels();
}

void TuningPanelHost::hideTuningHelp() {
    if (panel_) panel_->closeHelpCard();
}

// Also null once the root has deleted the panel, as the member is a QPointer.
TuningPanelView* TuningPanelHost::panel() const { return panel_; }

AdvancedModeTag* TuningPanelHost::tag() const { return tag_; }

bool TuningPanelHost::isTuningHelpShown() const { return panel_ && panel_->helpCard() != nullptr; }

// --- TuningHost ------------------------------------------------------------------------

double TuningPanelHost::frequency() const { return window_.state.coloring.frequency; }

// Changes the state and nothing else; a recolour has to be requested through scheduleRecolor.
void TuningPanelHost::setFrequency(double frequency) { window_.state.coloring.frequency = frequency; }

double TuningPanelHost::cycleOffset() const { return window_.state.coloring.cycleOffset; }

void TuningPanelHost::setCycleOffset(double phase) { window_.state.coloring.cycleOffset = phase; }

double TuningPanelHost::animationSpeed() const { return window_.state.animation.animationSpeed; }

// Goes through the window's operation, unlike loadSettings, which writes the speed straight into
// the state.
void TuningPanelHost::setAnimationSpeed(double cyclesPerSecond) { window_.setAnimationSpeed(cyclesPerSecond); }

bool TuningPanelHost::animateColorsEnabled() const { return window_.state.coloring.animateColorsEnabled; }

bool TuningPanelHost::isEffectOn(TuningEffect effect) const { return tuningModeOn(window_.state, effect); }

const ShadingTuning& TuningPanelHost::shadingTuning() const { return window_.state.coloring.tuning; }

// loadSettings calls this before the panel exists, so it must not touch widgets.
void TuningPanelHost::setShadingTuning(const ShadingTuning& tuning) {
    window_.state.coloring.tuning = tuning;
}

const SoundTuning& TuningPanelHost::soundTuning() const { return window_.state.sound.soundTuning; }

void TuningPanelHost::setSoundTuning(const SoundTuning& tuning) { window_.state.sound.soundTuning = tuning; }

double TuningPanelHost::reliefLightRawX() const { return window_.state.coloring.reliefLightRawX; }

double TuningPanelHost::reliefLightRawY() const { return window_.state.coloring.reliefLightRawY; }

void TuningPanelHost::setReliefLight(double angleDegrees, double radius) {
    window_.setReliefLight(angleDegrees, radius);
}

void TuningPanelHost::applyReliefLightLive() { window_.applyReliefLightLive(); }

void TuningPanelHost::scheduleRecolor() {
    coalescer_->scheduleRecolor();
    // Copied after the call, because whether a recolour is now waiting or was left to a running
    // render is the coalescer's decision.
    window_.state.render.recolorPending = coalescer_->recolorPending();
}

}  // namespace spiral
