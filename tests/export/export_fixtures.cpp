/*
 * Gives export tests a known picture to encode, a sink that records how it is driven, and a reader
 * that opens a movie file with libav. FakeSink writes to a shared log and can refuse a frame or
 * slow down on request. readMovie collects facts about the stream and copies out the planes of the
 * frame at time zero, which rgbAt then converts to RGB. Check decodedFirstFrame before calling
 * rgbAt, since the planes are filled only when it is set.
 */
#include "tests/export/export_fixtures.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace spiral::testing {

// Columns below width / 3, rounded down, hold the iteration ceiling; the others hold 40. With
// width 10 that is columns 0 to 2. The colour table repeats one tone, so a pixel coloured from it
// gets that tone wherever its value lands.
MovieCapture twoToneCapture(int width, int height) {
    PixelDataSnapshot snapshot;
    snapshot.width = width;
    snapshot.height = height;
    snapshot.records.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    constexpr int32_t ceiling = 255;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const bool interior = i < width / 3;
            snapshot.records[static_cast<size_t>(j) * width + i] =
                PixelExtendedData{interior ? static_cast<float>(ceiling) : 40.0f, 0.01f, 1.0f};
        }
    }
    MovieCaptureSettings settings;
    settings.maxIterations = ceiling;
    settings.colorTable.assign(256, kTone);
    return mandelbrotMovieCapture(std::move(snapshot), settings);
}

FakeSink::FakeSink(std::shared_ptr<SinkLog> log, int failAt, std::chrono::milliseconds delay)
    : log_(std::move(log)), failAt_(failAt), delay_(delay) {}

// The log is shared, so a test that holds it can still read this after the sink is gone.
FakeSink::~FakeSink() { log_->destroyed = true; }

bool FakeSink::begin(const std::string& path, int, int, int) {
    // The temporary stream closes at the end of the statement, so the file is written before begin
    // returns.
    std::ofstream(path) << "partial";
    log_->began = true;
    return true;
}

bool FakeSink::appendFrame(const uint8_t*, int64_t index) {
    // The wait precedes the failure check, so a refused frame takes as long as the others, though
    // it is not counted.
    if (delay_.count() > 0) std::this_thread::sleep_for(delay_);
    if (index == failAt_) return false;
    ++log_->framesAppended;
    return true;
}

bool FakeSink::finish() {
    log_->finished = true;
    return true;
}

// Limited-range BT.709 to RGB: luma runs from 16 to 235 and is stretched by 255 / 219 = 1.16438,
// and chroma is centred on 128. Luma 235 with neutral chroma gives 1.16438 * 219, which rounds to
// 255.
std::array<int, 3> MovieReadback::rgbAt(int x, int yy) const {
    const int w = frameWidth;
    const double Y = y[static_cast<size_t>(yy) * w + x] - 16.0;
    // One chroma sample serves a 2 x 2 block, so pixel (5, 3) reads column 2 of row 1.
    const double U = u[static_cast<size_t>(yy / 2) * (w / 2) + x / 2] - 128.0;
    const double V = v[static_cast<size_t>(yy / 2) * (w / 2) + x / 2] - 128.0;
    const auto channel = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 255.0))); };
    return {channel(1.16438 * Y + 1.79274 * V), channel(1.16438 * Y - 0.21325 * U - 0.53291 * V),
            channel(1.16438 * Y + 2.11240 * U)};
}

namespace {

void copyPlane(const AVFrame* frame, int plane, int w, int h, std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(w) * h);
    for (int r = 0; r < h; ++r) {
        // linesize can exceed the visible width because of padding, so rows are copied one at a
        // time into a tight buffer.
        std::copy_n(frame->data[plane] + static_cast<ptrdiff_t>(r) * frame->linesize[plane], w,
                    out.begin() + static_cast<ptrdiff_t>(r) * w);
    }
}

}  // namespace

MovieReadback readMovie(const std::string& path) {
    MovieReadback out;
    AVFormatContext* format = nullptr;
    // On failure libav leaves no context to close, unlike the next check, which has to close the
    // input itself.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return out;
    if (avformat_find_stream_info(format, nullptr) < 0 || format->nb_streams != 1) {
        avformat_close_input(&format);
        return out;
    }
    out.opened = true;
    out.formatName = format->iformat->name;
    const AVStream* stream = format->streams[0];
    const AVCodecParameters* par = stream->codecpar;
    out.isH264 = par->codec_id == AV_CODEC_ID_H264;
    out.width = par->width;
    out.height = par->height;
    out.extradataSize = par->extradata_size;
    // AV_TIME_BASE is a million units a second, so 2500000 becomes 2.5.
    out.durationSeconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    out.bt709Primaries = par->color_primaries == AVCOL_PRI_BT709;
    out.bt709Transfer = par->color_trc == AVCOL_TRC_BT709;
    out.bt709Matrix = par->color_space == AVCOL_SPC_BT709;
    out.limitedRange = par->color_range == AVCOL_RANGE_MPEG;

    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    AVCodecContext* codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (codec != nullptr && (avcodec_parameters_to_context(codec, par) < 0 || avcodec_open2(codec, decoder, nullptr) < 0)) {
        // This also sets codec to null, so the loop below still counts packets but skips decoding.
        avcodec_free_context(&codec);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto takeFrame = [&] {
        while (codec != nullptr && !out.decodedFirstFrame && avcodec_receive_frame(codec, frame) == 0) {
            if (frame->pts == 0 || frame->best_effort_timestamp == 0) {
                out.decodedFirstFrame = true;
                out.frameWidth = frame->width;
                copyPlane(frame, 0, frame->width, frame->height, out.y);
                copyPlane(frame, 1, frame->width / 2, frame->height / 2, out.u);
                copyPlane(frame, 2, frame->width / 2, frame->height / 2, out.v);
            }
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        ++out.packets;
        if (codec != nullptr && !out.decodedFirstFrame && avcodec_send_packet(codec, packet) >= 0) takeFrame();
        av_packet_unref(packet);
    }
    if (codec != nullptr && !out.decodedFirstFrame) {
        // A null packet tells the decoder that input has ended, which releases frames it was
        // holding back for reordering.
        avcodec_send_packet(codec, nullptr);
        takeFrame();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return out;
}

}  // namespace spiral::testing
