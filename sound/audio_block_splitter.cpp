/*
 * Collects raw bytes in pending_, turns each whole frame into one float in block_, and calls the
 * handler whenever block_ is full. Both buffers carry their remainder over to the next append().
 */
#include "sound/audio_block_splitter.hpp"

#include <utility>

namespace spiral {

AudioBlockSplitter::AudioBlockSplitter(QAudioFormat format, AudioCapture::BlockHandler onBlock,
                                       std::size_t blockFrames)
    : format_(std::move(format)), onBlock_(std::move(onBlock)), blockFrames_(blockFrames) {
    block_.reserve(blockFrames_);
}

void AudioBlockSplitter::append(const char* data, std::size_t length) {
    const int bytesPerFrame = format_.bytesPerFrame();
    if (bytesPerFrame <= 0 || length == 0) return;
    const auto frameBytes = static_cast<std::size_t>(bytesPerFrame);
    pending_.insert(pending_.end(), data, data + length);
    std::size_t offset = 0;
    while (pending_.size() - offset >= frameBytes) {
        // The first sample of a frame is channel 0.
        block_.push_back(format_.normalizedSampleValue(pending_.data() + offset));
        offset += frameBytes;
        if (block_.size() == blockFrames_) {
            // The samples are valid only during this call, because block_ is reused.
            onBlock_(block_.data(), block_.size(), static_cast<double>(format_.sampleRate()));
            block_.clear();
        }
    }
    // With 4-byte frames, 10 pending bytes yield two samples and leave 2 bytes here.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace spiral
