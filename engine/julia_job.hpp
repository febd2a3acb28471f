#pragma once
// The Julia picture of the constant at the viewport centre over the square
// -1.6...1.6, computed in the background and applied on the owning thread unless a
// newer request or a new size has made it stale. Coloured with the palette alone.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/coloring.hpp"
#include "engine/job_failure.hpp"
#include "engine/kernels.hpp"
#include "engine/parallel.hpp"
#include "engine/pixel_buffers.hpp"
#include "engine/shading.hpp"

namespace spiral {

inline constexpr double kJuliaHalfExtent = 1.6;

// Taken by value when requested, never updated.
struct JuliaRequest {
    int width = 0;
    int height = 0;
    uint64_t generation = 0;
    int32_t maxIterations = 0;
    double cx = 0;
    double cy = 0;
    double halfExtent = kJuliaHalfExtent;
    double dx = 0;  // 2 * halfExtent / width: the square is stretched to the view's shape
    double dy = 0;
    ColorTable colorTable;
    double frequency = 2.0;
    double cycleOffset = 0;
    double phase = 0;
};

// Fills row j of the smooth counts (w floats at nu + j * w).
void juliaRenderRow(const JuliaRequest& request, int row, float* nu, KernelPath path = KernelPath::automatic);

// The Julia view's memory and state, without the widget. Owning thread only.
class JuliaPicture {
public:
    bool hasBuffers() const { return pixels_ != nullptr; }
    int bufferWidth() const { return width_; }
    int bufferHeight() const { return height_; }
    uint64_t recomputeGeneration() const { return generation_; }
    const std::shared_ptr<ByteBuffer>& pixelBuffer() const { return pixels_; }
    const float* nuBuffer() const { return nu_.empty() ? nullptr : nu_.data(); }
    // The ceiling the counts were computed with; recolours use it, not the newest render's.
    int32_t nuMaxIterations() const { return nuMaxIterations_; }
    // The newest request's generation for the background jobs (startJuliaJob's `current`).
    std::shared_ptr<const std::atomic<uint64_t>> currentGeneration() const { return currentGeneration_; }

    // Same size: nothing at all. Otherwise zeroed buffers; false (no buffers) when
    // memory is short or a side is not positive.
    bool resizeBuffers(int width, int height);

    // No buffers: nullopt, generation unchanged. Otherwise bumps the generation and
    // returns the request for centre (cx, cy).
    std::optional<JuliaRequest> makeRequest(double cx, double cy, int32_t maxIterations, const ColorTable& table,
                                            double frequency, double cycleOffset, double phase);

    // Applies a finished result: dropped (false) when stale, of another size or
    // without buffers; otherwise copies the counts and colours every row with the
    // request's palette and this tuning (only its curve is read).
    bool applyRender(const JuliaRequest& request, const std::vector<float>& nu, const ShadingTuning& tuning,
                     Executor* executor);

    // Recolours from the kept counts with the current palette and tuning.
    void recolor(const ColorTable& table, double frequency, double cycleOffset, double phase,
                 const ShadingTuning& tuning, Executor* executor);

    // (nu, 0, 0) records for the movie; empty without buffers.
    PixelDataSnapshot extendedDataSnapshot() const;

private:
    void colorRows(const ColorTable& table, double frequency, double cycleOffset, double phase,
                   const ShadingTuning& tuning, Executor* executor);

    int width_ = 0;
    int height_ = 0;
    uint64_t generation_ = 0;
    int32_t nuMaxIterations_ = 0;
    std::shared_ptr<ByteBuffer> pixels_;
    std::vector<float> nu_;
    std::shared_ptr<std::atomic<uint64_t>> currentGeneration_ = std::make_shared<std::atomic<uint64_t>>(0);
};

// Runs a request in the background: rows in parallel (skipped once `current` no
// longer equals the request's generation), then posts `done` with the counts. A job
// that fails (out of memory for the counts, say) posts `failed` instead, when given.
void startJuliaJob(Executor& executor, MainPoster poster, JuliaRequest request,
                   std::shared_ptr<const std::atomic<uint64_t>> current,
                   std::function<void(JuliaRequest, std::vector<float>)> done,
                   std::function<void(const JuliaRequest&, const JobFailure&)> failed = {},
                   KernelPath path = KernelPath::automatic);

}  // namespace spiral
