#pragma once
// Microphone capture through the sound server's own client library (PulseAudio, or
// PipeWire serving the same protocol). Every start() makes a fresh connection and
// records from the input chooseInput() picks from what the server lists then, so a
// server that started or restarted after launch, and a default input chosen since
// the last run, are used at the next switch-on.
//
// The connection is set up on the calling thread, bounded by a timeout. A
// dedicated std::thread then runs its main loop, cuts channel 0 into 2048-frame
// blocks and hands each to the block handler there. The connection or the stream
// failing (the server going away, the input being unplugged) is reported once as
// an interruption.
#include <memory>
#include <string>
#include <thread>

#include "sound/audio_capture.hpp"

namespace spiral {

class PulseAudioCapture final : public AudioCapture {
public:
    // `server` is an address as PULSE_SERVER takes it ("unix:/path/to/socket");
    // empty means the server the system's client configuration names.
    explicit PulseAudioCapture(std::string server = {});
    ~PulseAudioCapture() override;

    bool start(BlockHandler onBlock, InterruptHandler onInterrupt) override;
    void stop() override;

private:
    class Connection;

    std::string server_;
    std::unique_ptr<Connection> connection_;  // the capture thread's while it runs
    std::thread thread_;
};

}  // namespace spiral
