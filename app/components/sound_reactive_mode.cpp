/*
 * Switches sound-driven colouring on and off and turns analysed sound into picture changes. The
 * toggle, a consent answer and a lost microphone meet in setEnabled, which copies the affected
 * state into a SoundSwitchState, lets the switch functions change the copy, writes it back and
 * then fires the window callbacks they asked for. While the mode runs, applyFrame eases the
 * outputs from the analyser's latest result and recolours when they have moved enough.
 */
#include "app/components/sound_reactive_mode.hpp"

#include <QPointer>

#include "platform/alert_presenter.hpp"
#include "sound/audio_capture.hpp"
#include "sound/microphone_consent.hpp"
#include "sound/sound_alerts.hpp"
#include "sound/sound_analyzer.hpp"
#include "sound/sound_mapping.hpp"
#include "sound/sound_mode_request.hpp"
#include "sound/sound_switch.hpp"

namespace spiral {

namespace {

// The initialisers are positional and must follow the member order of SoundSwitchState.
SoundSwitchState switchStateOf(const ExplorerState& state) {
    return SoundSwitchState{state.modes.soundEnabled,
                            state.coloring.animateColorsEnabled,
                            state.coloring.effects,
                            state.coloring.paletteMode,
                            state.sound.soundGlowStateBeforeSound,
                            state.sound.soundReliefStateBeforeSound,
                            state.sound.outputs()};
}

// Has to cover the same fields as switchStateOf, or a change the switch made to the copy is lost.
void writeSwitchState(ExplorerState& state, const SoundSwitchState& sw) {
    state.modes.soundEnabled = sw.soundEnabled;
    state.coloring.animateColorsEnabled = sw.animateColorsEnabled;
    state.coloring.effects = sw.effects;
    state.coloring.paletteMode = sw.paletteMode;
    state.sound.soundGlowStateBeforeSound = sw.soundGlowStateBeforeSound;
    state.sound.soundReliefStateBeforeSound = sw.soundReliefStateBeforeSound;
    state.sound.setOutputs(sw.outputs);
}

}  // namespace

SoundReactiveMode::SoundReactiveMode(SoundReactiveServices window, AlertPresenter& alerts, QSettings& settings,
                                     std::unique_ptr<AudioCapture> capture)
    : window_(std::move(window)),
      alerts_(alerts),
      consent_(std::make_unique<MicrophoneConsent>(alerts, settings)),
      analyzer_(std::make_unique<SoundAnalyzer>(std::move(capture))) {}

// Stops the analyser directly rather than through setEnabled(false), so no window callback runs
// during teardown.
SoundReactiveMode::~SoundReactiveMode() {
    // The capture thread is joined before the controller's state goes.
    analyzer_->onInterrupted = nullptr;
    analyzer_->stop();
}

void SoundReactiveMode::setEnabled(bool on) {
    ExplorerState& state = window_.state;
    if (on == state.modes.soundEnabled) return;
    SoundSwitchState sw = switchStateOf(state);
    SoundSwitchEffects effects;
    if (on) {
        // A failed start leaves before anything is written: soundEnabled stays false, and
        // requestOn's callback reports the failure from it.
        if (!analyzer_->start()) return;
        effects = switchSoundOn(sw);
    } else {
        analyzer_->stop();
        effects = switchSoundOff(sw);
    }
    // Written before the callbacks, so one that reads the state finds the switched mode.
    writeSwitchState(state, sw);
    if (effects.regeneratePalette) window_.regeneratePalette();
    if (effects.startPaletteAnimation) window_.startPaletteAnimation();
    if (effects.stopPaletteAnimation) window_.stopPaletteAnimation();
    if (effects.refreshAndRecolor) {
        window_.refreshControlsFromState();
        window_.recolor();
    }
}

void SoundReactiveMode::toggle() {
    if (window_.state.modes.soundEnabled) {
        setEnabled(false);
        return;
    }
    requestOn();
}

void SoundReactiveMode::requestOn() {
    if (window_.state.modes.soundEnabled) return;
    // The answer may come after a prompt, when the window could be gone.
    requestSoundOn(*consent_, alerts_, [this, owner = QPointer<QObject>(&window_.owner)] {
        // Tested before `this` is touched, since the component goes with its owner.
        if (!owner) return false;
        setEnabled(true);
        return window_.state.modes.soundEnabled;
    });
}

// The comparison is with paintedOutputs, not with the previous tick, so steps too small to show
// one by one still add up to a recolour.
void SoundReactiveMode::applyFrame(double dt) {
    SoundState& sound = window_.state.sound;
    sound.setOutputs(stepSoundOutputs(sound.outputs(), analyzer_->latest(), sound.soundTuning, dt));
    // Eased outputs creep toward rest long after the sound has gone: the pictures follow
    // only moves that show, and a quiet room costs no recolour.
    if (soundOutputsMovedVisibly(sound.paintedOutputs, sound.outputs())) window_.recolor();
}

void SoundReactiveMode::installInterruptionHandler() {
    // Runs on the GUI thread once the analyser has stopped itself and joined the capture.
    analyzer_->onInterrupted = [this, owner = QPointer<QObject>(&window_.owner), alerts = &alerts_] {
        if (!owner) return;
        // Takes the same road as the user's switch. With the mode already off it returns at once,
        // and the alert is still shown.
        setEnabled(false);
        alerts->present(microphoneLostAlert());
    };
}

}  // namespace spiral
