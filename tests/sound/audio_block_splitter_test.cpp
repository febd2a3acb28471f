/*
 * Feeds raw audio bytes to AudioBlockSplitter in awkward pieces and checks the float blocks its
 * callback receives. framesOf builds the bytes in the tested format, append takes them in writes
 * that ignore sample and frame borders, and the callback collects samples, block sizes and rate.
 * The expected output depends only on the frame number, so a lost byte or a wrong channel shows up
 * as a wrong sample.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "sound/audio_block_splitter.hpp"

namespace spiral {
namespace {

struct SplitCase {
    std::string name;
    QAudioFormat::SampleFormat sampleFormat;
    int channels;
    std::size_t chunkBytes;  // how the bytes are cut into writes
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// Frame n carries channel 0 = n / 1000 - 0.5 (in range for every format) and a
// loud -0.9 on every other channel, which must never show up.
std::vector<char> framesOf(const QAudioFormat& format, int frames) {
    std::vector<char> bytes;
    for (int n = 0; n < frames; ++n) {
        for (int ch = 0; ch < format.channelCount(); ++ch) {
            // The ramp restarts every 1000 frames and runs from -0.5 to 0.499: frame 2048 gives 48
            // / 1000 - 0.5 = -0.452. As 2048 is no multiple of 1000, each of the three blocks
            // starts at a different value, which exposes a repeated or swapped block.
            const float v = ch == 0 ? static_cast<float>(n % 1000) / 1000.0f - 0.5f : -0.9f;
            switch (format.sampleFormat()) {
            case QAudioFormat::Float: {
                const char* p = reinterpret_cast<const char*>(&v);
                bytes.insert(bytes.end(), p, p + sizeof v);
                break;
            }
            case QAudioFormat::Int16: {
                const auto s = static_cast<std::int16_t>(v * 32767.0f);
                const char* p = reinterpret_cast<const char*>(&s);
                bytes.insert(bytes.end(), p, p + sizeof s);
                break;
            }
            default:
                ADD_FAILURE() << "format not covered";
            }
        }
    }
    return bytes;
}

class AudioBlockSplitterCases : public testing::TestWithParam<SplitCase> {};

TEST_P(AudioBlockSplitterCases, DeliversWholeBlocksOfChannelZeroWhateverTheWrites) {
    const SplitCase& c = GetParam();
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(c.channels);
    format.setSampleFormat(c.sampleFormat);

    std::vector<float> received;
    std::vector<std::size_t> sizes;
    double rate = 0.0;
    AudioBlockSplitter splitter(format, [&](const float* samples, std::size_t frames, double sampleRate) {
        // The samples are copied out, so the checks below do not rely on the pointer after the
        // callback returns.
        received.insert(received.end(), samples, samples + frames);
        sizes.push_back(frames);
        rate = sampleRate;
    });

    const int frames = 2048 * 3 + 100;  // three whole blocks and a remainder that waits
    const std::vector<char> bytes = framesOf(format, frames);
    for (std::size_t at = 0; at < bytes.size(); at += c.chunkBytes) {
        // The final write is shortened to what is left, so append is not told to read past the end
        // of the vector.
        splitter.append(bytes.data() + at, std::min(c.chunkBytes, bytes.size() - at));
    }

    EXPECT_EQ(sizes, (std::vector<std::size_t>{2048, 2048, 2048}));
    EXPECT_EQ(rate, 44100.0);
    ASSERT_EQ(received.size(), 3u * 2048u);
    // The cast to int16 drops up to one step, about 3e-5, so 1e-4 leaves room for that and for a
    // slightly different scale on the way back. Float samples must come back exactly.
    const float tolerance = c.sampleFormat == QAudioFormat::Int16 ? 1e-4f : 0.0f;
    for (std::size_t n = 0; n < received.size(); ++n) {
        ASSERT_NEAR(received[n], static_cast<float>(n % 1000) / 1000.0f - 0.5f, tolerance) << "frame " << n;
    }
}

// The write sizes are chosen against the frame sizes. A stereo float frame has 8 bytes, so 7-byte
// writes keep cutting through samples; six int16 channels make 12 bytes, and 1001 = 83 * 12 + 5
// leaves a partial frame behind.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioBlockSplitterCases,
    testing::Values(SplitCase{"FloatMonoWholeWrites", QAudioFormat::Float, 1, 1 << 20},
                    SplitCase{"FloatStereoOddWrites", QAudioFormat::Float, 2, 7},
                    SplitCase{"Int16MonoByteByByte", QAudioFormat::Int16, 1, 1},
                    SplitCase{"Int16SixChannelsOddWrites", QAudioFormat::Int16, 6, 1001}),
    [](const testing::TestParamInfo<SplitCase>& row) { return row.param.name; });

TEST(AudioBlockSplitter, AnInvalidFormatDeliversNothing) {
    int blocks = 0;
    AudioBlockSplitter splitter(QAudioFormat{}, [&](const float*, std::size_t, double) { ++blocks; });
    // 65536 bytes would be ample for several blocks in either tested format, so silence here is
    // due to the format and not to a lack of data.
    const std::vector<char> bytes(1 << 16, 1);
    splitter.append(bytes.data(), bytes.size());
    EXPECT_EQ(blocks, 0);
}

}  // namespace
}  // namespace spiral
