#pragma once
// Movie files from RGBA frames.
//
// MovieSink is what the recording loop writes to; H264MovieWriter is the real one:
// a QuickTime .mov with one H.264 track (libx264 at its defaults), yuv420p with
// BT.709 coefficients and tags. Calls come from one thread at a time. Any error
// makes every later call fail; destroying a sink that was not finished closes and
// frees everything, and the caller removes the incomplete file.
#include <cstdint>
#include <memory>
#include <string>

namespace spiral {

class MovieSink {
public:
    virtual ~MovieSink() = default;
    // Creates the file for frames of width x height pixels (both even) at fps.
    virtual bool begin(const std::string& path, int width, int height, int framesPerSecond) = 0;
    // Frame `index`, shown at index / fps seconds: height rows of width * 4 bytes,
    // red, green, blue, alpha.
    virtual bool appendFrame(const uint8_t* rgba, int64_t index) = 0;
    // Writes what the encoder still holds, then the trailer.
    virtual bool finish() = 0;
    // When the file itself could not be written (a full disk, no permission), why, in
    // the system's words; empty for any other failure.
    virtual std::string fileError() const { return {}; }
};

class H264MovieWriter final : public MovieSink {
public:
    H264MovieWriter();
    ~H264MovieWriter() override;
    H264MovieWriter(const H264MovieWriter&) = delete;
    H264MovieWriter& operator=(const H264MovieWriter&) = delete;

    bool begin(const std::string& path, int width, int height, int framesPerSecond) override;
    bool appendFrame(const uint8_t* rgba, int64_t index) override;
    bool finish() override;
    std::string fileError() const override { return fileError_; }

    // What went wrong first, in libav's words; empty while all is well.
    const std::string& lastError() const { return error_; }

private:
    struct Impl;
    bool fail(const std::string& what, int code = 0);
    // A failure of the file rather than of the encoder.
    bool failWritingFile(const std::string& what, int code);
    bool drainPackets();

    std::unique_ptr<Impl> impl_;
    std::string error_;
    std::string fileError_;
};

}  // namespace spiral
