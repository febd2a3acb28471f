#pragma once
// Shared helpers of the export tests: small pictures to record, stand-in sinks and a
// reader that opens a written movie with libavformat.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/export/movie_capture.hpp"
#include "platform/movie/movie_writer.hpp"

namespace spiral::testing {

// The colour of every exterior pixel of twoToneCapture (the table is one colour),
// saturated so BT.601 and BT.709 decode it differently.
inline constexpr aColor kTone{0.9, 0.3, 0.1};

// width x height records: the left third interior (black), the rest one exterior
// value; effects off, so every frame shows kTone on the right.
MovieCapture twoToneCapture(int width, int height);

// What a stand-in sink has seen; shared so tests can read it after the sink is gone.
struct SinkLog {
    std::atomic<int> framesAppended{0};
    std::atomic<bool> began{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> destroyed{false};
};

// Creates the file like a real writer, then fails at frame `failAt` (never when
// negative); waits `delay` per frame to keep a recording running.
class FakeSink final : public MovieSink {
public:
    FakeSink(std::shared_ptr<SinkLog> log, int failAt, std::chrono::milliseconds delay = {});
    ~FakeSink() override;
    bool begin(const std::string& path, int width, int height, int framesPerSecond) override;
    bool appendFrame(const uint8_t* rgba, int64_t index) override;
    bool finish() override;

private:
    std::shared_ptr<SinkLog> log_;
    int failAt_;
    std::chrono::milliseconds delay_;
};

struct MovieReadback {
    bool opened = false;
    std::string formatName;
    bool isH264 = false;
    int width = 0;
    int height = 0;
    int extradataSize = 0;
    int packets = 0;
    double durationSeconds = 0;
    bool bt709Primaries = false;
    bool bt709Transfer = false;
    bool bt709Matrix = false;
    bool limitedRange = false;
    // Frame 0 decoded, then turned back into RGB with the BT.709 limited-range matrix.
    bool decodedFirstFrame = false;
    std::array<int, 3> rgbAt(int x, int y) const;

    int frameWidth = 0;
    std::vector<uint8_t> y, u, v;  // planes of frame 0, tightly packed
};

MovieReadback readMovie(const std::string& path);

}  // namespace spiral::testing
