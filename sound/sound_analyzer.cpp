#include "sound/sound_analyzer.hpp"

#include <QMetaObject>

#include "sound/pulse_audio_capture.hpp"

namespace spiral {

SoundAnalyzer::SoundAnalyzer(std::unique_ptr<AudioCapture> capture, QObject* parent)
    : QObject(parent), capture_(capture ? std::move(capture) : std::make_unique<PulseAudioCapture>()) {}

SoundAnalyzer::~SoundAnalyzer() {
    // The capture thread uses analysis_ and latest_; it must be gone first.
    onInterrupted = nullptr;
    stop();
}

bool SoundAnalyzer::start() {
    if (isRunning_) return true;
    const unsigned run = ++run_;
    analysis_.reset();
    auto onBlock = [this](const float* samples, std::size_t frames, double sampleRate) {
        const std::optional<Metrics> metrics = analysis_.process(samples, frames, sampleRate);
        if (!metrics) return;
        std::lock_guard guard(lock_);
        latest_ = *metrics;
    };
    // Queued on this object, so it is dropped if the analyser is gone by then.
    auto onInterrupt = [this, run] {
        QMetaObject::invokeMethod(this, [this, run] { handleInterruption(run); }, Qt::QueuedConnection);
    };
    if (!capture_->start(std::move(onBlock), std::move(onInterrupt))) return false;
    isRunning_ = true;
    return true;
}

void SoundAnalyzer::stop() {
    if (!isRunning_) return;
    capture_->stop();
    isRunning_ = false;
    analysis_.reset();
    std::lock_guard guard(lock_);
    latest_ = Metrics{};
}

SoundAnalyzer::Metrics SoundAnalyzer::latest() const {
    std::lock_guard guard(lock_);
    return latest_;
}

void SoundAnalyzer::handleInterruption(unsigned run) {
    // An interruption of an earlier run, or one after the owner stopped: nothing to do.
    if (!isRunning_ || run != run_) return;
    stop();
    if (onInterrupted) onInterrupted();
}

}  // namespace spiral
