#pragma once
// The Mandelbrot render: a snapshot of every input, rows computed and coloured in
// parallel in the background, each finished row handed back to the owning thread,
// where the coordinator accepts it only while its generation is current.
//
// Asynchrony: start() returns at once. Rows arrive through the MainPoster in
// completion order, in batches of at most a few milliseconds' worth (RowOutbox); the
// observer's hooks run on the owning thread only, row by row. A newer
// start() supersedes the older render: its remaining rows are skipped by the
// workers (an atomic current generation checked per row) and any row that still
// arrives is dropped. A render whose job fails (an exception in a row) ends with the
// observer's failed() instead of finished(); nothing is thrown on any thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/coloring.hpp"
#include "engine/effect_set.hpp"
#include "engine/job_failure.hpp"
#include "engine/kernels.hpp"
#include "engine/parallel.hpp"
#include "engine/relief.hpp"
#include "engine/shading.hpp"
#include "engine/viewport.hpp"

namespace spiral {

class RowBufferPool;
using Clock = std::chrono::steady_clock;

// What the owner hands to a render; the coordinator derives the snapshot from it.
struct RenderInputs {
    int width = 0;   // buffer pixels
    int height = 0;
    Viewport viewport;
    double initialWidth = kInitialWidth;
    ColorTable colorTable;
    double frequency = 2.0;
    double cycleOffset = 0;
    double soundHueAnchorShift = 0;
    double soundVolumeDisplacement = 0;
    double soundGlowIntensity = 1.0;
    double soundReliefDramaBoost = 0;
    EffectSet effects;
    ShadingTuning tuning;
    ReliefLight reliefLight;
};

// Taken by value at the start and never updated; every row uses exactly these.
struct RenderSnapshot {
    int width = 0;
    int height = 0;
    int32_t maxIterations = 0;
    double lnMax = 0;
    double xmin = 0;
    double ymax = 0;
    double dx = 0;  // also the pixel size
    double dy = 0;
    ColorTable colorTable;
    double frequency = 0;
    double cycleOffset = 0;
    double soundPhase = 0;
    double glowGain = 1;
    EffectSet effects;
    ShadingTuning tuning;
    float lightX = 0, lightY = 0, lightZ = 1;
    float drama = 0;  // already boosted by the sound
    uint64_t generation = 0;
    Clock::time_point start;
    // Row j's mirror: the row whose c.y is the exact negation (bit for bit) of row j's, or -1.
    // The orbits there are the conjugates, so the records and colours are the same.
    std::vector<int> mirrorRows;

    double rowY(int row) const { return ymax - dy * row; }
    ColoringInputs coloringInputs() const;  // points into colorTable: keep the snapshot alive
};

RenderSnapshot makeRenderSnapshot(const RenderInputs& inputs, uint64_t generation, Clock::time_point start);

// One computed row travelling to the owning thread.
struct RenderedRow {
    int row = 0;
    int width = 0;
    uint64_t generation = 0;
    std::vector<uint8_t> rgba;                // width * 4 bytes
    std::vector<PixelExtendedData> data;      // width records
};

// Computes and colours row j of the snapshot (pairs, an odd last column single). The kernel
// takes the row in parts of kRowPart pixels, calling betweenParts (when given) after each part
// but the last: the parts give the same records as one call. The row is built in `storage`'s
// buffers, whose old contents are all overwritten.
inline constexpr int kRowPart = 1024;
RenderedRow renderRow(const RenderSnapshot& snapshot, int row, KernelPath path = KernelPath::automatic,
                      const std::function<void()>& betweenParts = {}, RenderedRow storage = {});

// For each row of a grid with c.y = ymax - dy * j, the row whose c.y is exactly -c.y, or -1.
// Checked value by value: the grid formula rounds most off-axis pairs apart.
std::vector<int> exactMirrorRows(double ymax, double dy, int height);

// Whether the render computes row j itself; otherwise row j arrives as a copy of its mirror.
bool computesRow(const RenderSnapshot& snapshot, int row);

// The current render has stored its last row.
struct RenderSummary {
    const RenderSnapshot& snapshot;  // what every row used (relief on or off, light, ceiling)
};

// The owner's side of a render; every call runs on the owning thread.
class RenderObserver {
public:
    virtual ~RenderObserver() = default;
    // An accepted row of the current render; store it in the buffers.
    virtual void storeRow(const RenderedRow& row) = 0;
    // Every 30 accepted rows (not after the last): show the picture so far.
    virtual void showProgress() {}
    // Once, after the last row; the owner runs its own finishing steps. It may start
    // the next render from here.
    virtual void finished(const RenderSummary& summary) = 0;
    // Instead of finished(): a worker failed (out of memory, say) and the render ended
    // there. The rows stored so far stay; none of this render arrives any more.
    virtual void failed(const JobFailure& /*failure*/) {}
};

class RenderCoordinator {
public:
    static constexpr int kProgressRowInterval = 30;
    // Rows finishing within this time of the last posting wait for the next one, up to
    // kRowBatchRows of them.
    static constexpr Clock::duration kRowBatchInterval = std::chrono::milliseconds(4);
    static constexpr int kRowBatchRows = 64;

    // The poster is called from worker threads, several at once.
    RenderCoordinator(Executor& executor, MainPoster poster, RenderObserver& observer);
    // Supersedes the current render (its rows skip and are dropped). The executor's
    // owner waits for the background jobs.
    ~RenderCoordinator();
    RenderCoordinator(const RenderCoordinator&) = delete;
    RenderCoordinator& operator=(const RenderCoordinator&) = delete;

    // Starts a render. Returns nullptr and changes nothing when width or height <= 0.
    // Otherwise bumps the generation and returns the snapshot the rows use.
    std::shared_ptr<const RenderSnapshot> start(const RenderInputs& inputs);

    uint64_t renderGeneration() const { return generation_; }
    // Ceiling and pixel width of the newest render.
    int32_t lastMaxIteration() const { return lastMaxIteration_; }
    double pixelSize() const { return pixelSize_; }
    // Lets the owner restore the values it had before any render (Reset All keeps them).
    void setLastMaxIteration(int32_t value) { lastMaxIteration_ = value; }

    // Seconds from the start of `snapshot`'s render until now, on the coordinator's clock.
    double secondsSinceStart(const RenderSnapshot& snapshot) const;

    void setKernelPath(KernelPath path) { kernelPath_ = path; }
    // Zero posts every row on its own.
    void setRowBatchInterval(Clock::duration interval) { rowBatchInterval_ = interval; }
    void setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

private:
    struct State;
    void rowDone(const RenderedRow& row);
    void renderFailed(uint64_t generation, const JobFailure& failure);

    Executor& executor_;
    MainPoster poster_;
    RenderObserver& observer_;
    std::shared_ptr<State> state_;
    std::shared_ptr<RowBufferPool> rowBuffers_;  // shared with the jobs and their postings
    std::shared_ptr<std::atomic<uint64_t>> currentGeneration_;
    uint64_t generation_ = 0;
    int32_t lastMaxIteration_ = 255;
    double pixelSize_ = 0;
    KernelPath kernelPath_ = KernelPath::automatic;
    Clock::duration rowBatchInterval_ = kRowBatchInterval;
    std::function<Clock::time_point()> clock_;
};

}  // namespace spiral
