/*
 * Writes a palette animation to a sink, colouring one frame while the previous one is being
 * encoded. Each frame is made on the calling thread, copied into a second buffer and appended from
 * an async task, so at most one append runs at a time and frames arrive in order. The result of an
 * append is collected before the buffer is reused. Cancellation is looked at between frames and
 * once more before finish().
 */
#include "platform/movie/movie_pipeline.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <vector>

#include "platform/movie/movie_frame_maker.hpp"
#include "platform/movie/movie_writer.hpp"

namespace spiral {

// One cycle takes 1 / speed seconds, so a speed of 0.5, when within the limits, gives twice
// movieFramesPerSecond frames. Zero, negative and NaN speeds count as the slowest; NaN has to be
// caught here because clamp would let it through.
int movieFrameCount(double animationSpeed) {
    double speed = animationSpeed;
    if (!(speed > 0)) speed = movieMinAnimationSpeed;  // also NaN
    speed = std::clamp(speed, movieMinAnimationSpeed, movieMaxAnimationSpeed);
    const long frames = std::lround(static_cast<double>(movieFramesPerSecond) * (1.0 / speed));
    return static_cast<int>(std::max(2L, frames));
}

namespace {

MovieWriteResult writeFrames(MovieFrameMaker& frames, int frameCount, const std::string& path,
                             MovieSink& sink, Executor* executor, const std::atomic<bool>& cancel,
                             const std::function<void(int, int)>& progress) {
    const int width = frames.frameWidth();
    const int height = frames.frameHeight();
    // Also turns away the 0 x 0 maker that results from records of the wrong size.
    if (frameCount < 1 || width < 2 || height < 2) return MovieWriteResult::failed;
    if (!sink.begin(path, width, height, movieFramesPerSecond)) return MovieWriteResult::failed;

    // The maker owns one frame; the encoder reads this copy while the next is coloured.
    std::vector<uint8_t> encoding(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Declared after `encoding` so that it is destroyed first: the destructor of a std::async
    // future waits for its task, so on an early return or an exception the encoder is done before
    // the buffer goes.
    std::future<bool> pending;
    const auto settle = [&](int done) {
        // get() also rethrows what appendFrame threw, which ends up as `failed` in the public
        // function.
        const bool ok = pending.get();
        if (ok && progress) progress(done, frameCount);
        return ok;
    };
    for (int k = 0; k < frameCount; ++k) {
        if (cancel.load(std::memory_order_relaxed)) {
            if (pending.valid()) pending.wait();
            return MovieWriteResult::cancelled;
        }
        const std::vector<uint8_t>& frame = frames.makeFrame(k, frameCount, executor);
        if (frame.size() != encoding.size()) return MovieWriteResult::failed;
        // Collects frame k - 1, so k frames are done: at k = 1 frame 0 has been appended and
        // progress gets 1.
        if (pending.valid() && !settle(k)) return MovieWriteResult::failed;
        std::copy(frame.begin(), frame.end(), encoding.begin());
        // With the default launch policy the task might be deferred until get(), and encoding
        // would no longer overlap the colouring.
        pending = std::async(std::launch::async, [&sink, &encoding, k] { return sink.appendFrame(encoding.data(), k); });
    }
    if (pending.valid() && !settle(frameCount)) return MovieWriteResult::failed;
    // A cancel that arrives during the last append still counts, and finish() is then not called.
    if (cancel.load(std::memory_order_relaxed)) return MovieWriteResult::cancelled;
    return sink.finish() ? MovieWriteResult::success : MovieWriteResult::failed;
}

}  // namespace

MovieWriteResult writePaletteAnimationMovie(MovieFrameMaker& frames, int frameCount, const std::string& path,
                                            MovieSink& sink, Executor* executor, const std::atomic<bool>& cancel,
                                            const std::function<void(int, int)>& progress) {
    try {
        return writeFrames(frames, frameCount, path, sink, executor, cancel, progress);
    } catch (...) {
        // Out of memory for a large frame, a thread that could not start, a throwing
        // sink: the recording fails, nothing leaves this thread.
        return MovieWriteResult::failed;
    }
}

}  // namespace spiral
