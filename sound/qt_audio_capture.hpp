#pragma once
// Microphone capture through Qt Multimedia. A QAudioSource lives on a dedicated
// QThread and writes into a sink that cuts channel 0 into 2048-frame blocks and
// hands each to the block handler on that thread. The source stopping with an
// error, or the device leaving the list of inputs, is reported once as an
// interruption. Float samples are asked for; other formats are converted to ±1.
#include <functional>
#include <memory>

#include <QAudioDevice>

#include "sound/audio_capture.hpp"

class QThread;

namespace spiral {

class CaptureWorker;

class QtAudioCapture final : public AudioCapture {
public:
    using DeviceProvider = std::function<QAudioDevice()>;

    // `device` picks the input at each start; empty means the system's default input.
    explicit QtAudioCapture(DeviceProvider device = nullptr);
    ~QtAudioCapture() override;

    bool start(BlockHandler onBlock, InterruptHandler onInterrupt) override;
    void stop() override;

private:
    void shutDown();

    DeviceProvider device_;
    std::unique_ptr<QThread> thread_;
    CaptureWorker* worker_ = nullptr;  // lives on thread_ while it runs
};

}  // namespace spiral
