#pragma once
// A capture that plays a generated tone from its own std::thread as fast as the
// analyser takes it, and can fail or report an interruption on demand.
#include <atomic>
#include <thread>
#include <vector>

#include "sound/audio_capture.hpp"
#include "synthetic_audio.hpp"

namespace spiral::test {

class FakeAudioCapture final : public AudioCapture {
public:
    struct Probe {
        std::atomic<int> starts{0};
        std::atomic<int> stops{0};
        std::atomic<int> blocks{0};
        std::atomic<bool> threadAlive{false};
        std::atomic<int> blocksAfterStop{0};
        std::atomic<bool> stopped{false};
    };

    explicit FakeAudioCapture(Probe& probe, bool opens = true) : probe_(probe), opens_(opens) {}
    ~FakeAudioCapture() override { stop(); }

    bool start(BlockHandler onBlock, InterruptHandler onInterrupt) override {
        if (!opens_) return false;
        ++probe_.starts;
        probe_.stopped = false;
        quit_ = false;
        interruptNow_ = false;
        onInterrupt_ = std::move(onInterrupt);
        probe_.threadAlive = true;
        thread_ = std::thread([this, onBlock = std::move(onBlock)] {
            const std::vector<float> tone = sine(440.0, 0.5, 48000.0, blockFrames);
            while (!quit_) {
                if (interruptNow_.exchange(false)) onInterrupt_();
                onBlock(tone.data(), tone.size(), 48000.0);
                ++probe_.blocks;
                if (probe_.stopped) ++probe_.blocksAfterStop;
                std::this_thread::yield();
            }
            probe_.threadAlive = false;
        });
        return true;
    }

    void stop() override {
        if (!thread_.joinable()) return;
        quit_ = true;
        thread_.join();
        probe_.stopped = true;
        ++probe_.stops;
    }

    // The next loop of the capture thread reports an interruption from there.
    void interruptFromCaptureThread() { interruptNow_ = true; }

private:
    Probe& probe_;
    bool opens_;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> interruptNow_{false};
    InterruptHandler onInterrupt_;
};

}  // namespace spiral::test
