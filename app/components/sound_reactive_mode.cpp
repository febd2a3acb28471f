#include "app/components/sound_reactive_mode.hpp"

#include <QPointer>

#include "app/mac_view_controller.hpp"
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

SoundSwitchState switchStateOf(const ExplorerState& state) {
    return SoundSwitchState{state.modes.soundEnabled,
                            state.coloring.animateColorsEnabled,
                            state.coloring.effects,
                            state.coloring.paletteMode,
                            state.sound.soundGlowStateBeforeSound,
                            state.sound.soundReliefStateBeforeSound,
                            state.sound.outputs()};
}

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

SoundReactiveMode::SoundReactiveMode(MacViewController& controller, AlertPresenter& alerts, QSettings& settings,
                                     std::unique_ptr<AudioCapture> capture)
    : controller_(controller),
      alerts_(alerts),
      consent_(std::make_unique<MicrophoneConsent>(alerts, settings)),
      analyzer_(std::make_unique<SoundAnalyzer>(std::move(capture))) {}

SoundReactiveMode::~SoundReactiveMode() {
    // The capture thread is joined before the controller's state goes.
    analyzer_->onInterrupted = nullptr;
    analyzer_->stop();
}

void SoundReactiveMode::setEnabled(bool on) {
    ExplorerState& state = controller_.state();
    if (on == state.modes.soundEnabled) return;
    SoundSwitchState sw = switchStateOf(state);
    SoundSwitchEffects effects;
    if (on) {
        if (!analyzer_->start()) return;
        effects = switchSoundOn(sw);
    } else {
        analyzer_->stop();
        effects = switchSoundOff(sw);
    }
    writeSwitchState(state, sw);
    if (effects.regeneratePalette) controller_.regeneratePalette();
    if (effects.startPaletteAnimation) controller_.startPaletteAnimation();
    if (effects.stopPaletteAnimation) controller_.stopPaletteAnimation();
    if (effects.refreshAndRecolor) {
        controller_.refreshControlsFromState();
        controller_.recolor();
    }
}

void SoundReactiveMode::toggle() {
    if (controller_.state().modes.soundEnabled) {
        setEnabled(false);
        return;
    }
    requestOn();
}

void SoundReactiveMode::requestOn() {
    if (controller_.state().modes.soundEnabled) return;
    // The answer may come after a prompt, when the window could be gone.
    requestSoundOn(*consent_, alerts_, [controller = QPointer<MacViewController>(&controller_)] {
        if (!controller) return false;
        controller->setSoundEnabled(true);
        return controller->state().modes.soundEnabled;
    });
}

void SoundReactiveMode::applyFrame(double dt) {
    SoundState& sound = controller_.state().sound;
    sound.setOutputs(stepSoundOutputs(sound.outputs(), analyzer_->latest(), sound.soundTuning, dt));
    // Eased outputs creep toward rest long after the sound has gone: the pictures follow
    // only moves that show, and a quiet room costs no recolour.
    if (soundOutputsMovedVisibly(sound.paintedOutputs, sound.outputs())) controller_.recolor();
}

void SoundReactiveMode::installInterruptionHandler() {
    // Runs on the GUI thread once the analyser has stopped itself and joined the capture.
    analyzer_->onInterrupted = [controller = QPointer<MacViewController>(&controller_), alerts = &alerts_] {
        if (!controller) return;
        controller->setSoundEnabled(false);
        alerts->present(microphoneLostAlert());
    };
}

}  // namespace spiral
