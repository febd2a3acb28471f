/*
 * Turns RGBA frames into an H.264 QuickTime file through libav. begin() builds the chain once:
 * muxer, encoder, file with header, then a reusable YUV frame and the converter that fills it.
 * appendFrame() converts into that frame, sends it to the encoder and has drainPackets() move
 * finished packets to the muxer; finish() flushes the encoder by the same route, then completes
 * and closes the file. The state sits in Impl, whose flags hold callers to one begin(), then
 * appends, then one finish(). The first failure is recorded and blocks the calls after it.
 */
#include "platform/movie/movie_writer.hpp"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace spiral {

namespace {

// The file is closed here only when finish() did not get that far: avio_closep leaves pb null, so
// a finished movie is not closed twice. avformat_free_context does not close pb itself.
struct FormatDeleter {
    void operator()(AVFormatContext* format) const {
        if (format == nullptr) return;
        if (format->pb != nullptr && (format->oformat->flags & AVFMT_NOFILE) == 0) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};
struct CodecDeleter {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleDeleter {
    void operator()(SwsContext* scale) const { sws_freeContext(scale); }
};

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct H264MovieWriter::Impl {
    // Declared in this order so the format (and its file) goes last.
    std::unique_ptr<AVFormatContext, FormatDeleter> format;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec;
    std::unique_ptr<SwsContext, ScaleDeleter> scale;
    std::unique_ptr<AVFrame, FrameDeleter> frame;
    std::unique_ptr<AVFrame, FrameDeleter> source;  // wraps the caller's RGBA bytes
    std::unique_ptr<AVPacket, PacketDeleter> packet;
    AVStream* stream = nullptr;  // owned by format
    int width = 0;
    int height = 0;
    // Set by begin() before it checks its arguments, so a writer whose begin() failed cannot be
    // begun again.
    bool started = false;
    bool failed = false;
    bool finished = false;
};

H264MovieWriter::H264MovieWriter() : impl_(std::make_unique<Impl>()) {
    // x264 reports its settings and statistics on every run; errors are enough.
    static std::once_flag quiet;
    // The log level is global to the process, so setting it once covers every writer.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
}

H264MovieWriter::~H264MovieWriter() = default;

// Always returns false, so callers can return its result directly. Only the first message is
// stored: a later call refused because of that failure does not hide the cause. Code 0 means there
// is no libav error text to append.
bool H264MovieWriter::fail(const std::string& what, int code) {
    if (error_.empty()) error_ = code != 0 ? what + ": " + errorText(code) : what;
    impl_->failed = true;
    return false;
}

bool H264MovieWriter::failWritingFile(const std::string& what, int code) {
    // libav passes the system's errors on as negated errno values; its own codes are
    // tags far outside that range.
    const int systemError = AVUNERROR(code);
    // Has to run before fail(), which fills error_: the system's text is kept only for the first
    // failure. On Linux a full disk gives code -28, which becomes 28 and passes; AVERROR_EOF
    // becomes a number in the hundreds of millions and leaves fileError_ empty.
    if (error_.empty() && systemError > 0 && systemError < 4096) {
        fileError_ = std::generic_category().message(systemError);
    }
    return fail(what, code);
}

bool H264MovieWriter::begin(const std::string& path, int width, int height, int framesPerSecond) {
    Impl& m = *impl_;
    if (m.started || m.failed) return fail("the writer was already used");
    m.started = true;
    // yuv420p stores one chroma sample for each 2 x 2 block of pixels, so both sides must be even;
    // 2 x 2 is the smallest frame, with a single chroma sample.
    if (width < 2 || height < 2 || width % 2 != 0 || height % 2 != 0 || framesPerSecond < 1) {
        return fail("unusable frame size or rate");
    }
    m.width = width;
    m.height = height;

    AVFormatContext* format = nullptr;
    int code = avformat_alloc_output_context2(&format, nullptr, "mov", path.c_str());
    m.format.reset(format);
    if (code < 0 || format == nullptr) return fail("no QuickTime muxer", code);

    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    if (encoder == nullptr) return fail("no libx264 encoder");
    m.stream = avformat_new_stream(format, nullptr);
    if (m.stream == nullptr) return fail("no stream");
    m.codec.reset(avcodec_alloc_context3(encoder));
    if (!m.codec) return fail("no encoder context");
    AVCodecContext* c = m.codec.get();
    c->width = width;
    c->height = height;
    c->time_base = AVRational{1, framesPerSecond};
    c->framerate = AVRational{framesPerSecond, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // Players assume BT.601 for untagged streams of this size; tag what we convert with.
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_range = AVCOL_RANGE_MPEG;
    // Without it the parameter sets stay in-band and the file has no avcC box.
    if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Opening fixes the settings above and creates the global header data, so the parameters are
    // copied to the stream only afterwards.
    if ((code = avcodec_open2(c, encoder, nullptr)) < 0) return fail("the encoder did not open", code);
    if ((code = avcodec_parameters_from_context(m.stream->codecpar, c)) < 0) return fail("stream parameters", code);
    // Only a request: avformat_write_header may replace it with a finer time base, which is why
    // drainPackets() rescales each packet.
    m.stream->time_base = c->time_base;

    // The file is created only now, so an encoder that is absent or does not open leaves nothing
    // on disk.
    if ((code = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return failWritingFile("the file did not open", code);
    if ((code = avformat_write_header(format, nullptr)) < 0) return failWritingFile("the header was not written", code);

    m.frame.reset(av_frame_alloc());
    m.packet.reset(av_packet_alloc());
    if (!m.frame || !m.packet) return fail("out of memory");
    m.frame->format = AV_PIX_FMT_YUV420P;
    m.frame->width = width;
    m.frame->height = height;
    m.frame->color_primaries = AVCOL_PRI_BT709;
    m.frame->color_trc = AVCOL_TRC_BT709;
    m.frame->colorspace = AVCOL_SPC_BT709;
    m.frame->color_range = AVCOL_RANGE_MPEG;
    // Allocates from the format and size set above, so those must come first; 0 lets libav choose
    // the alignment.
    if ((code = av_frame_get_buffer(m.frame.get(), 0)) < 0) return fail("no frame buffer", code);

    m.scale.reset(sws_alloc_context());
    if (!m.scale) return fail("no colour converter");
    SwsContext* s = m.scale.get();
    // The conversion runs on the encoding thread, one frame after another: sliced over
    // a few threads it keeps up with the encoder at large sizes.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // These options have to be in place before sws_init_context, which builds the converter from
    // them. Source and destination sizes are equal, so only the pixel format changes.
    if (av_opt_set_int(s, "srcw", width, 0) < 0 || av_opt_set_int(s, "srch", height, 0) < 0 ||
        av_opt_set_int(s, "src_format", AV_PIX_FMT_RGBA, 0) < 0 || av_opt_set_int(s, "dstw", width, 0) < 0 ||
        av_opt_set_int(s, "dsth", height, 0) < 0 || av_opt_set_int(s, "dst_format", AV_PIX_FMT_YUV420P, 0) < 0 ||
        av_opt_set_int(s, "sws_flags", SWS_BICUBIC, 0) < 0 || av_opt_set_int(s, "threads", threads, 0) < 0) {
        return fail("colour converter options");
    }
    if ((code = sws_init_context(s, nullptr, nullptr)) < 0) return fail("no colour converter", code);
    m.source.reset(av_frame_alloc());
    if (!m.source) return fail("out of memory");
    m.source->format = AV_PIX_FMT_RGBA;
    m.source->width = width;
    m.source->height = height;
    // Full-range RGB in, limited-range BT.709 out (swscale's default is BT.601).
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // The 1 and 0 after the tables mark full range in and limited range out: white goes from 255
    // to luma 235, black from 0 to 16. The last three values leave brightness, contrast and
    // saturation unchanged, 1 << 16 being 1.0 in 16.16 fixed point.
    if (sws_setColorspaceDetails(m.scale.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16) < 0) {
        return fail("no BT.709 conversion");
    }
    return true;
}

// Writes every packet the encoder has ready, which may be none or several for one frame sent.
bool H264MovieWriter::drainPackets() {
    Impl& m = *impl_;
    for (;;) {
        const int code = avcodec_receive_packet(m.codec.get(), m.packet.get());
        // EAGAIN means the encoder wants more frames, EOF that a flush is complete; both are
        // normal ends here.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) return fail("encoding failed", code);
        // One frame lasts one tick; without it the last frame would have no duration.
        if (m.packet->duration == 0) m.packet->duration = 1;
        // Timestamps arrive in frame ticks and must leave in the muxer's. With 1/30 in and 1/15360
        // out, frame 3 moves from 3 to 1536 and a duration of 1 becomes 512.
        av_packet_rescale_ts(m.packet.get(), m.codec->time_base, m.stream->time_base);
        m.packet->stream_index = m.stream->index;
        // Takes over the packet's data and leaves the packet blank, so the next turn can reuse it.
        const int written = av_interleaved_write_frame(m.format.get(), m.packet.get());
        if (written < 0) return failWritingFile("writing failed", written);
    }
}

bool H264MovieWriter::appendFrame(const uint8_t* rgba, int64_t index) {
    Impl& m = *impl_;
    if (!m.started || m.failed || m.finished) return fail("the writer is not open");
    if (rgba == nullptr || index < 0) return fail("no frame");
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame a buffer of its own before the converter overwrites it.
    int code = av_frame_make_writable(m.frame.get());
    if (code < 0) return fail("the frame is not writable", code);
    // The source frame only points at the caller's bytes; it owns no buffer.
    m.source->data[0] = const_cast<uint8_t*>(rgba);
    // Rows are tightly packed: 1920 pixels take 7680 bytes.
    m.source->linesize[0] = m.width * 4;
    code = sws_scale_frame(m.scale.get(), m.frame.get(), m.source.get());
    m.source->data[0] = nullptr;
    if (code < 0) return fail("the colour conversion failed", code);
    // Counted in ticks of 1 / framesPerSecond: index 45 at 30 fps is shown at 1.5 seconds. Indices
    // must increase from call to call.
    m.frame->pts = index;
    // The previous call drained the encoder until it asked for input, so it has room for this
    // frame.
    if ((code = avcodec_send_frame(m.codec.get(), m.frame.get())) < 0) return fail("encoding failed", code);
    return drainPackets();
}

bool H264MovieWriter::finish() {
    Impl& m = *impl_;
    if (!m.started || m.failed || m.finished) return fail("the writer is not open");
    // Set before the flush, since an encoder that has been flushed takes no more frames, whether
    // or not the steps below succeed.
    m.finished = true;
    // Frames still in the encoder's lookahead come out only after the flush.
    int code = avcodec_send_frame(m.codec.get(), nullptr);
    if (code < 0) return fail("flushing failed", code);
    if (!drainPackets()) return false;
    if ((code = av_write_trailer(m.format.get())) < 0) return failWritingFile("the trailer was not written", code);
    // Closed here rather than in the deleter, which drops the result: buffered bytes may reach the
    // disk only now, and their error must still be reported.
    if ((code = avio_closep(&m.format->pb)) < 0) return failWritingFile("closing the file failed", code);
    return true;
}

}  // namespace spiral
