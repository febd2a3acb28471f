#include "sound/pulse_audio_capture.hpp"

#include <pthread.h>
#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QAudioFormat>

#include "sound/audio_block_splitter.hpp"
#include "sound/input_choice.hpp"

namespace spiral {

namespace {

using Clock = std::chrono::steady_clock;

// A local server answers in milliseconds; one that does not answer within this is
// as good as absent, and the GUI thread waits no longer.
constexpr std::chrono::seconds kOpenTimeout{3};

constexpr const char* kApplicationName = "Spiralmonger";
constexpr const char* kStreamName = "Sound Reactive";

// What the server says about its inputs, gathered by two queries.
struct ServerInputs {
    bool serverAnswered = false;
    bool sourcesListed = false;
    std::string defaultSource;
    std::vector<InputSource> sources;
    std::vector<pa_sample_spec> specs;      // per source
    std::vector<pa_channel_map> channelMaps; // per source
};

}  // namespace

// Owns the server connection. open() and the destructor run on the thread that
// starts and stops the capture; run() on the capture thread in between.
class PulseAudioCapture::Connection {
public:
    Connection(BlockHandler onBlock, InterruptHandler onInterrupt)
        : onBlock_(std::move(onBlock)), onInterrupt_(std::move(onInterrupt)), loop_(pa_mainloop_new()) {}

    ~Connection() {
        if (stream_) {
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_set_read_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_) pa_mainloop_free(loop_);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects, picks the input and starts recording from it; false when there is no
    // server, no microphone, or the server does not answer in time.
    bool open(const std::string& server) {
        if (!loop_) return false;
        const Clock::time_point deadline = Clock::now() + kOpenTimeout;
        if (!connectContext(server, deadline)) return false;
        ServerInputs inputs;
        if (!listInputs(inputs, deadline)) return false;
        const std::optional<std::size_t> chosen = chooseInput(inputs.sources, inputs.defaultSource);
        if (!chosen) return false;
        if (!connectStream(inputs.sources[*chosen].name, inputs.specs[*chosen], inputs.channelMaps[*chosen],
                           deadline)) {
            return false;
        }
        pa_context_set_state_callback(
            context_, [](pa_context* context, void* self) {
                if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) static_cast<Connection*>(self)->interrupt();
            },
            this);
        pa_stream_set_state_callback(
            stream_, [](pa_stream* stream, void* self) {
                if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) static_cast<Connection*>(self)->interrupt();
            },
            this);
        running_ = true;
        return true;
    }

    // The capture thread's body: delivers blocks until quit() is asked for.
    void run() {
        pthread_setname_np(pthread_self(), "microphone");
        while (!quit_.load()) {
            if (pa_mainloop_iterate(loop_, 1, nullptr) < 0) {
                interrupt();
                return;
            }
        }
    }

    // Any thread: run() returns soon after.
    void quit() {
        quit_.store(true);
        pa_mainloop_wakeup(loop_);
    }

private:
    // Runs the loop on this thread until `done` holds; false if the connection fails
    // or the deadline passes first.
    template <typename Done>
    bool iterateUntil(Done done, Clock::time_point deadline) {
        while (!done()) {
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) return false;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            if (pa_mainloop_prepare(loop_, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop_) < 0 ||
                pa_mainloop_dispatch(loop_) < 0) {
                return false;
            }
        }
        return true;
    }

    bool connectContext(const std::string& server, Clock::time_point deadline) {
        context_ = pa_context_new(pa_mainloop_get_api(loop_), kApplicationName);
        if (!context_) return false;
        // Never start a server of our own: no server means no microphone.
        if (pa_context_connect(context_, server.empty() ? nullptr : server.c_str(), PA_CONTEXT_NOAUTOSPAWN,
                               nullptr) < 0) {
            return false;
        }
        return iterateUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; }, deadline);
    }

    bool listInputs(ServerInputs& inputs, Clock::time_point deadline) {
        pa_operation* serverInfo = pa_context_get_server_info(
            context_, [](pa_context*, const pa_server_info* info, void* data) {
                auto& gathered = *static_cast<ServerInputs*>(data);
                if (info && info->default_source_name) gathered.defaultSource = info->default_source_name;
                gathered.serverAnswered = true;
            },
            &inputs);
        if (!serverInfo) return false;
        pa_operation_unref(serverInfo);
        pa_operation* sourceList = pa_context_get_source_info_list(
            context_, [](pa_context*, const pa_source_info* source, int last, void* data) {
                auto& gathered = *static_cast<ServerInputs*>(data);
                if (last != 0) {
                    gathered.sourcesListed = true;
                    return;
                }
                gathered.sources.push_back(InputSource{source->name, source->monitor_of_sink != PA_INVALID_INDEX});
                gathered.specs.push_back(source->sample_spec);
                gathered.channelMaps.push_back(source->channel_map);
            },
            &inputs);
        if (!sourceList) return false;
        pa_operation_unref(sourceList);
        return iterateUntil([&inputs] { return inputs.serverAnswered && inputs.sourcesListed; }, deadline);
    }

    // Records the source's own rate and channels as float, so the server converts
    // the sample format only and channel 0 is the source's first channel.
    bool connectStream(const std::string& source, pa_sample_spec spec, const pa_channel_map& channelMap,
                       Clock::time_point deadline) {
        spec.format = PA_SAMPLE_FLOAT32NE;
        if (!pa_sample_spec_valid(&spec)) return false;
        const bool mapFits = pa_channel_map_valid(&channelMap) && channelMap.channels == spec.channels;
        stream_ = pa_stream_new(context_, kStreamName, &spec, mapFits ? &channelMap : nullptr);
        if (!stream_) return false;

        QAudioFormat format;
        format.setSampleRate(static_cast<int>(spec.rate));
        format.setChannelCount(spec.channels);
        format.setSampleFormat(QAudioFormat::Float);
        splitter_.emplace(format, onBlock_);
        pa_stream_set_read_callback(
            stream_, [](pa_stream*, std::size_t, void* self) { static_cast<Connection*>(self)->readAvailable(); },
            this);

        // One block of buffering keeps the picture within a tick or two of the sound.
        pa_buffer_attr buffering;
        buffering.maxlength = static_cast<std::uint32_t>(-1);
        buffering.tlength = static_cast<std::uint32_t>(-1);
        buffering.prebuf = static_cast<std::uint32_t>(-1);
        buffering.minreq = static_cast<std::uint32_t>(-1);
        buffering.fragsize = static_cast<std::uint32_t>(AudioCapture::blockFrames * pa_frame_size(&spec));
        // Not moved elsewhere when the input goes away: the stream ends, which is
        // what tells us the microphone was unplugged.
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
        if (pa_stream_connect_record(stream_, source.c_str(), &buffering, flags) < 0) return false;
        const bool ready = iterateUntil([this] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) ||
                                                        pa_stream_get_state(stream_) == PA_STREAM_READY; },
                                        deadline);
        return ready && pa_stream_get_state(stream_) == PA_STREAM_READY;
    }

    void readAvailable() {
        for (;;) {
            const void* data = nullptr;
            std::size_t length = 0;
            if (pa_stream_peek(stream_, &data, &length) < 0) {
                interrupt();
                return;
            }
            if (length == 0) return;
            // A hole (data lost by the server) has no bytes to hand on.
            if (data) splitter_->append(static_cast<const char*>(data), length);
            pa_stream_drop(stream_);
        }
    }

    void interrupt() {
        if (!running_ || interrupted_) return;
        interrupted_ = true;
        onInterrupt_();
    }

    BlockHandler onBlock_;
    InterruptHandler onInterrupt_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::optional<AudioBlockSplitter> splitter_;
    std::atomic<bool> quit_{false};
    bool running_ = false;      // set before the capture thread starts
    bool interrupted_ = false;  // capture thread
};

PulseAudioCapture::PulseAudioCapture(std::string server) : server_(std::move(server)) {}

PulseAudioCapture::~PulseAudioCapture() { stop(); }

bool PulseAudioCapture::start(BlockHandler onBlock, InterruptHandler onInterrupt) {
    if (connection_) return true;
    auto connection = std::make_unique<Connection>(std::move(onBlock), std::move(onInterrupt));
    if (!connection->open(server_)) return false;
    connection_ = std::move(connection);
    thread_ = std::thread([connection = connection_.get()] { connection->run(); });
    return true;
}

void PulseAudioCapture::stop() {
    if (!connection_) return;
    connection_->quit();
    thread_.join();
    // The thread has ended, so nothing else can touch the connection now.
    connection_.reset();
}

}  // namespace spiral
