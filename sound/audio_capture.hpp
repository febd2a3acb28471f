#pragma once
// Where the analyser's audio comes from. start() and stop() are called on the GUI
// thread; blocks arrive on the capture's own thread. After stop() returns the
// capture thread has been joined: no handler runs any more.
#include <cstddef>
#include <functional>

namespace spiral {

class AudioCapture {
public:
    // Mono samples (first channel), full scale ±1, at `sampleRate` hertz; called on
    // the capture thread, at most `blockFrames` frames at a time.
    using BlockHandler = std::function<void(const float* samples, std::size_t frames, double sampleRate)>;
    // The source stopped with an error or its device went away; called at most once
    // per run, from any thread.
    using InterruptHandler = std::function<void()>;

    static constexpr std::size_t blockFrames = 2048;

    virtual ~AudioCapture() = default;
    // False when there is no input device or it cannot be opened; nothing runs then.
    virtual bool start(BlockHandler onBlock, InterruptHandler onInterrupt) = 0;
    // Does nothing unless started.
    virtual void stop() = 0;
};

}  // namespace spiral
