#pragma once
// The one analyser of sound-reactive mode. It owns an AudioCapture and a
// SoundAnalysis: each captured block is analysed on the capture thread and the
// result replaces `latest` under a lock; the GUI thread copies it on every
// animation tick and never waits for audio.
//
// start() and stop() belong to the GUI thread. An interruption (the source
// failing, the device vanishing) is handed to the GUI thread, where the analyser
// stops itself — capture joined, `latest` at rest — and then calls onInterrupted.
#include <functional>
#include <memory>
#include <mutex>

#include <QObject>

#include "sound/audio_capture.hpp"
#include "sound/sound_analysis.hpp"
#include "sound/sound_metrics.hpp"

namespace spiral {

class SoundAnalyzer final : public QObject {
public:
    using Metrics = SoundMetrics;

    // A null capture means the system's default input through its sound server.
    explicit SoundAnalyzer(std::unique_ptr<AudioCapture> capture = nullptr, QObject* parent = nullptr);
    ~SoundAnalyzer() override;

    // True when running afterwards; a second start while running returns true.
    bool start();
    // Does nothing unless running. Joins the capture, then resets the adaptation and
    // publishes the stopped state.
    void stop();
    bool isRunning() const { return isRunning_; }

    // A copy of the last published analysis, taken under the lock.
    Metrics latest() const;

    // Called on the GUI thread after an interruption has stopped the analyser.
    std::function<void()> onInterrupted;

private:
    void handleInterruption(unsigned run);

    std::unique_ptr<AudioCapture> capture_;
    SoundAnalysis analysis_;  // capture thread while running, GUI thread otherwise
    bool isRunning_ = false;
    unsigned run_ = 0;        // tells a stale interruption from the current run's
    mutable std::mutex lock_; // guards latest_ alone
    Metrics latest_;
};

}  // namespace spiral
