/*
 * Computes a Julia picture's smoothed escape counts on background threads and colours them on the
 * owning thread. After resizeBuffers has succeeded, makeRequest numbers a request, startJuliaJob
 * fills its counts row by row, and applyRender takes them in only if no newer request was made.
 * The counts are kept, so recolor can repaint them with another palette or phase without iterating
 * again.
 */
#include "engine/julia_job.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace spiral {

// Row 0 lies at +halfExtent and imaginary values fall as rows go down, while column 0 lies at
// -halfExtent. With halfExtent 2 and 400 rows, dy is 0.01 and row 100 gets zy = 2 - 100 * 0.01 =
// 1. Rows write separate parts of nu, so they can run in parallel.
void juliaRenderRow(const JuliaRequest& request, int row, float* nu, KernelPath path) {
    if (request.width <= 0 || row < 0 || row >= request.height || nu == nullptr) return;
    const auto width = static_cast<size_t>(request.width);
    // Kernel scratch reused across the rows a worker thread computes.
    thread_local std::vector<OrbitResult> orbits;
    orbits.resize(width);
    const double zy = request.halfExtent - row * request.dy;
    juliaRow(request.maxIterations, -request.halfExtent, request.dx, zy, request.cx, request.cy, request.width,
             orbits.data(), path);
    float* out = nu + static_cast<size_t>(row) * width;
    for (size_t i = 0; i < width; ++i) out[i] = static_cast<float>(orbits[i].nu);
}

bool JuliaPicture::resizeBuffers(int width, int height) {
    // An unchanged size keeps the counts and pixels. A failed allocation leaves the size at 0 x 0,
    // so asking for the same size again makes a new attempt.
    if (width == width_ && height == height_) return hasBuffers();
    pixels_.reset();
    nu_ = {};
    width_ = 0;
    height_ = 0;
    // Zeroed counts were computed with no ceiling: a recolour paints them black.
    nuMaxIterations_ = 0;
    if (width <= 0 || height <= 0) return false;
    try {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        // Both buffers are built in locals first: if the second allocation throws, the picture
        // stays empty instead of holding pixels without counts.
        auto pixels = std::make_shared<ByteBuffer>(count * 4, uint8_t{0});
        std::vector<float> nu(count, 0.0f);
        pixels_ = std::move(pixels);
        nu_ = std::move(nu);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

std::optional<JuliaRequest> JuliaPicture::makeRequest(double cx, double cy, int32_t maxIterations,
                                                      const ColorTable& table, double frequency, double cycleOffset,
                                                      double phase) {
    if (!hasBuffers()) return std::nullopt;
    ++generation_;
    // Published so that jobs still running for an older request notice and skip their remaining
    // rows.
    currentGeneration_->store(generation_, std::memory_order_release);
    JuliaRequest request;
    request.width = width_;
    request.height = height_;
    request.generation = generation_;
    request.maxIterations = maxIterations;
    request.cx = cx;
    request.cy = cy;
    request.halfExtent = kJuliaHalfExtent;
    request.dx = 2 * kJuliaHalfExtent / width_;
    request.dy = 2 * kJuliaHalfExtent / height_;
    request.colorTable = table;
    request.frequency = frequency;
    request.cycleOffset = cycleOffset;
    request.phase = phase;
    return request;
}

bool JuliaPicture::applyRender(const JuliaRequest& request, const std::vector<float>& nu, const ShadingTuning& tuning,
                               Executor* executor) {
    // The generation alone is not enough: resizeBuffers does not advance it, so a result begun
    // before a resize can still carry the current number. The size tests also keep the copy inside
    // nu_.
    if (request.generation != generation_ || request.width != width_ || request.height != height_ || !hasBuffers() ||
        nu.size() != nu_.size()) {
        return false;
    }
    std::copy(nu.begin(), nu.end(), nu_.begin());
    // Later recolours need the ceiling these counts were computed with, which may differ from that
    // of a newer request.
    nuMaxIterations_ = request.maxIterations;
    colorRows(request.colorTable, request.frequency, request.cycleOffset, request.phase, tuning, executor);
    return true;
}

void JuliaPicture::recolor(const ColorTable& table, double frequency, double cycleOffset, double phase,
                           const ShadingTuning& tuning, Executor* executor) {
    if (!hasBuffers()) return;
    colorRows(table, frequency, cycleOffset, phase, tuning, executor);
}

void JuliaPicture::colorRows(const ColorTable& table, double frequency, double cycleOffset, double phase,
                             const ShadingTuning& tuning, Executor* executor) {
    const int32_t maxIterations = nuMaxIterations_;
    const double lnMax = lnMaxFor(maxIterations);
    const float* nu = nu_.data();
    uint8_t* rgba = pixels_->data();
    // The body captures locals by reference, so all rows must be finished before this method
    // returns; hence the blocking call.
    const auto body = [&](int j) {
        juliaColorRow(j, width_, nu, maxIterations, lnMax, frequency, cycleOffset, table, phase, tuning, rgba);
    };
    if (executor != nullptr) {
        executor->parallelRowsBlocking(height_, body);
    } else {
        for (int j = 0; j < height_; ++j) body(j);
    }
}

PixelDataSnapshot JuliaPicture::extendedDataSnapshot() const {
    PixelDataSnapshot snapshot;
    if (!hasBuffers()) return snapshot;
    snapshot.records.reserve(nu_.size());
    // Only counts are kept for this picture, so distance and trap distance are filled with 0.
    for (const float v : nu_) snapshot.records.push_back(PixelExtendedData{v, 0.0f, 0.0f});
    snapshot.width = width_;
    snapshot.height = height_;
    return snapshot;
}

// The job keeps the executor's address, so the executor must outlive it. An empty size returns
// without calling either callback.
void startJuliaJob(Executor& executor, MainPoster poster, JuliaRequest request,
                   std::shared_ptr<const std::atomic<uint64_t>> current,
                   std::function<void(JuliaRequest, std::vector<float>)> done,
                   std::function<void(const JuliaRequest&, const JobFailure&)> failed, KernelPath path) {
    if (request.width <= 0 || request.height <= 0) return;
    executor.enqueue([executor = &executor, poster = std::move(poster),
                      request = std::make_shared<JuliaRequest>(std::move(request)), current = std::move(current),
                      done = std::move(done), failed = std::move(failed), path] {
        try {
            const size_t count = static_cast<size_t>(request->width) * static_cast<size_t>(request->height);
            auto nu = std::make_shared<std::vector<float>>(count, 0.0f);
            executor->parallelRowsBackground(request->height, [&](int j) {
                // Checked once per row: a row already begun is finished, and skipped rows keep
                // their zeros. Without a counter no row is skipped.
                if (current && current->load(std::memory_order_acquire) != request->generation) return;
                juliaRenderRow(*request, j, nu->data(), path);
            });
            // A stale result is posted all the same: applying it drops it on the owning thread.
            poster([request, nu, done] { done(std::move(*request), std::move(*nu)); });
        } catch (...) {
            if (!failed) return;
            // Read here, while the exception is still being handled; the posted callback runs
            // after that and gets only this copy.
            const JobFailure failure = currentJobFailure();
            try {
                poster([request, failure, failed] { failed(*request, failure); });
            } catch (...) {
                // Not even the message could be posted: this picture is simply not updated.
            }
        }
    });
}

}  // namespace spiral
