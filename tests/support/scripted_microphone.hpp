#pragma once
// A microphone for tests. Its captures run a thread of their own, as the real one
// does, but hand over only the blocks the test feeds them, so what the analyser saw
// is known exactly. By default there is no device: starting fails.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/audio_capture.hpp"

namespace spiral {

class ScriptedMicrophone {
public:
    ScriptedMicrophone() = default;
    ScriptedMicrophone(const ScriptedMicrophone&) = delete;
    ScriptedMicrophone& operator=(const ScriptedMicrophone&) = delete;

    // Whether a capture made from here opens; read at each start.
    void setPresent(bool present);
    // A capture bound to this microphone, which must outlive it.
    std::unique_ptr<AudioCapture> makeCapture();

    // The capture thread is alive (started and not yet joined).
    bool isCapturing() const;
    int startCount() const;
    // Blocks handed to the analyser on a thread other than the caller's.
    int blocksFromOtherThreads() const;

    // Hands `blocks` copies of `samples` to the running capture's handler from the
    // capture thread and returns once all of them have been analysed; false when
    // nothing is capturing.
    bool feed(const std::vector<float>& samples, int blocks = 1, double sampleRate = 48000.0);
    // The device goes away: the running capture reports it from its own thread.
    bool unplug();

    // A sine of `hz` at `amplitude`, `frames` long.
    static std::vector<float> tone(double hz, double amplitude, std::size_t frames = AudioCapture::blockFrames,
                                   double sampleRate = 48000.0);

private:
    friend class ScriptedCapture;
    struct Job {
        std::vector<float> samples;
        double sampleRate = 0;
        bool interrupt = false;
    };

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool present_ = false;
    bool capturing_ = false;
    int starts_ = 0;
    int blocksFromOtherThreads_ = 0;
    std::deque<Job> jobs_;
    int jobsInFlight_ = 0;
    bool quit_ = false;
};

}  // namespace spiral
