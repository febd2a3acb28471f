#pragma once
// Sound-reactive mode as a component of the window controller: it owns the one
// SoundAnalyzer and the microphone consent, switches the mode on and off (glow and
// relief forced on and given back, the 30 Hz tick handed over), turns each tick's
// latest analysis into the four sound outputs, and reacts when the microphone goes
// away. The capture thread only ever talks to the analyser; everything here runs on
// the GUI thread. The controller owns it and hands it the window's few operations a
// switch sets off (SoundReactiveServices).
#include <cstdint>
#include <functional>
#include <memory>

#include "explorer/explorer_state.hpp"

class QObject;
class QSettings;

namespace spiral {

class AlertPresenter;
class AudioCapture;
class MicrophoneConsent;
class SoundAnalyzer;

// What switching the mode sets off in the window. A consent answer or a lost microphone
// that arrives after `owner` has gone changes nothing.
struct SoundReactiveServices {
    ExplorerState& state;
    QObject& owner;
    std::function<void()> regeneratePalette;
    std::function<void()> startPaletteAnimation;
    std::function<void()> stopPaletteAnimation;
    std::function<void()> refreshControlsFromState;
    std::function<void()> recolor;
};

class SoundReactiveMode {
public:
    // A null capture means the system's default microphone.
    SoundReactiveMode(SoundReactiveServices window, AlertPresenter& alerts, QSettings& settings,
                      std::unique_ptr<AudioCapture> capture);
    ~SoundReactiveMode();
    SoundReactiveMode(const SoundReactiveMode&) = delete;
    SoundReactiveMode& operator=(const SoundReactiveMode&) = delete;

    // Nothing when unchanged. On: only once the analyser has started (quietly
    // nothing otherwise; the caller that asked says why). Off: capture joined first.
    void setEnabled(bool on);
    // The user's switch: off at once, or on through the consent road.
    void toggle();
    // On through consent (asked once, remembered), with a message for a refusal or a
    // microphone that cannot be opened.
    void requestOn();
    // One tick of the mapping, dt seconds since the previous one; then a recolour when
    // the outputs have moved visibly since the pictures were last coloured.
    void applyFrame(double dt);
    // From the end of the window's build: a lost microphone switches the mode off
    // and says so.
    void installInterruptionHandler();

    SoundAnalyzer& analyzer() { return *analyzer_; }
    MicrophoneConsent& consent() { return *consent_; }

private:
    SoundReactiveServices window_;
    AlertPresenter& alerts_;
    std::unique_ptr<MicrophoneConsent> consent_;
    std::unique_ptr<SoundAnalyzer> analyzer_;
};

}  // namespace spiral
