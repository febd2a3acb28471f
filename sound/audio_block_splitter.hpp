#pragma once
// Cuts captured bytes of any Qt sample format and channel count into blocks of
// channel-0 samples at full scale ±1. Writes may end mid-frame; the rest of the
// frame waits for the next write.
#include <cstddef>
#include <vector>

#include <QAudioFormat>

#include "sound/audio_capture.hpp"

namespace spiral {

class AudioBlockSplitter {
public:
    AudioBlockSplitter(QAudioFormat format, AudioCapture::BlockHandler onBlock,
                       std::size_t blockFrames = AudioCapture::blockFrames);

    // Hands every completed block to the handler, in order, on the calling thread.
    void append(const char* data, std::size_t length);

private:
    QAudioFormat format_;
    AudioCapture::BlockHandler onBlock_;
    std::size_t blockFrames_;
    std::vector<char> pending_;  // a partial frame left from the last write
    std::vector<float> block_;
};

}  // namespace spiral
