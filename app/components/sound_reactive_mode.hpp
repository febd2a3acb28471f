#pragma once
// Sound-reactive mode as a component of the window controller: it owns the one
// SoundAnalyzer and the microphone consent, switches the mode on and off (glow and
// relief forced on and given back, the 30 Hz tick handed over), turns each tick's
// latest analysis into the four sound outputs, and reacts when the microphone goes
// away. The capture thread only ever talks to the analyser; everything here runs on
// the GUI thread. The controller's named operations (setSoundEnabled,
// toggleSoundAction, applySoundFrame) delegate here.
#include <cstdint>
#include <memory>

class QSettings;

namespace spiral {

class AlertPresenter;
class AudioCapture;
class MacViewController;
class MicrophoneConsent;
class SoundAnalyzer;

class SoundReactiveMode {
public:
    // A null capture means the system's default microphone.
    SoundReactiveMode(MacViewController& controller, AlertPresenter& alerts, QSettings& settings,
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
    MacViewController& controller_;
    AlertPresenter& alerts_;
    std::unique_ptr<MicrophoneConsent> consent_;
    std::unique_ptr<SoundAnalyzer> analyzer_;
};

}  // namespace spiral
