#include "engine/render_job.hpp"

#include "engine/row_buffer_pool.hpp"
#include "engine/row_outbox.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace spiral {

ColoringInputs RenderSnapshot::coloringInputs() const {
    ColoringInputs in;
    in.maxIterations = maxIterations;
    in.lnMax = lnMax;
    in.table = &colorTable;
    in.frequency = frequency;
    in.cycleOffset = cycleOffset;
    in.soundPhase = soundPhase;
    in.pixelSize = dx;
    in.effects = effects;
    in.glowGain = glowGain;
    in.tuning = tuning;
    return in;
}

RenderSnapshot makeRenderSnapshot(const RenderInputs& inputs, uint64_t generation, Clock::time_point start) {
    const Viewport& v = inputs.viewport;
    RenderSnapshot s;
    s.width = inputs.width;
    s.height = inputs.height;
    s.maxIterations = maxIterationsForWidth(v.xmax - v.xmin, inputs.initialWidth);
    s.lnMax = lnMaxFor(s.maxIterations);
    s.xmin = v.xmin;
    s.ymax = v.ymax;
    // Computed independently: a viewport of another aspect than the buffer gives non-square pixels.
    s.dx = (v.xmax - v.xmin) / inputs.width;
    s.dy = (v.ymax - v.ymin) / inputs.height;
    s.colorTable = inputs.colorTable;
    s.frequency = inputs.frequency;
    s.cycleOffset = inputs.cycleOffset;
    s.soundPhase = inputs.soundHueAnchorShift + inputs.soundVolumeDisplacement;
    s.glowGain = inputs.soundGlowIntensity;
    s.effects = inputs.effects;
    s.tuning = inputs.tuning;
    s.lightX = inputs.reliefLight.x;
    s.lightY = inputs.reliefLight.y;
    s.lightZ = inputs.reliefLight.z;
    s.drama = effectiveDrama(inputs.reliefLight.drama, inputs.soundReliefDramaBoost);
    s.generation = generation;
    s.start = start;
    s.mirrorRows = exactMirrorRows(s.ymax, s.dy, s.height);
    return s;
}

RenderedRow renderRow(const RenderSnapshot& snapshot, int row, KernelPath path,
                      const std::function<void()>& betweenParts, RenderedRow storage) {
    RenderedRow out = std::move(storage);
    out.row = row;
    out.width = snapshot.width;
    out.generation = snapshot.generation;
    const auto width = static_cast<size_t>(snapshot.width > 0 ? snapshot.width : 0);
    out.rgba.resize(width * 4);
    out.data.resize(width);
    if (width == 0) return out;

    // Kernel scratch reused across the rows a worker thread computes.
    thread_local std::vector<OrbitResult> orbits;
    orbits.resize(width);
    const double cy = snapshot.rowY(row);
    for (int first = 0; first < snapshot.width; first += kRowPart) {
        const int last = snapshot.width - first > kRowPart ? first + kRowPart : snapshot.width;
        mandelbrotRowPart(snapshot.maxIterations, snapshot.xmin, snapshot.dx, cy, first, last, orbits.data(), path);
        if (last < snapshot.width && betweenParts) betweenParts();
    }
    for (size_t i = 0; i < width; ++i) {
        out.data[i] = PixelExtendedData{static_cast<float>(orbits[i].nu), static_cast<float>(orbits[i].distance),
                                        static_cast<float>(orbits[i].trap)};
    }
    shadeRow(out.data.data(), snapshot.width, snapshot.coloringInputs(), out.rgba.data());
    return out;
}

std::vector<int> exactMirrorRows(double ymax, double dy, int height) {
    std::vector<int> mirrors(static_cast<size_t>(height > 0 ? height : 0), -1);
    if (height <= 0 || !std::isfinite(ymax) || !std::isfinite(dy) || dy == 0) return mirrors;
    const auto rowY = [&](int j) { return ymax - dy * j; };
    // The exact negation of c.y(j) can only be near j' = 2 * ymax / dy - j; a few neighbours
    // cover the rounding of that estimate.
    const double axis = 2 * ymax / dy;
    for (int j = 0; j < height; ++j) {
        if (mirrors[static_cast<size_t>(j)] >= 0) continue;
        const double estimate = std::round(axis - j);
        if (!(estimate > -3 && estimate < height + 3.0)) continue;
        const uint64_t wanted = std::bit_cast<uint64_t>(-rowY(j));
        for (int k = static_cast<int>(estimate) - 2; k <= static_cast<int>(estimate) + 2; ++k) {
            // A row on the axis (c.y = +0) has no distinct mirror: -0 matches no row.
            if (k < 0 || k >= height || k == j || std::bit_cast<uint64_t>(rowY(k)) != wanted) continue;
            mirrors[static_cast<size_t>(j)] = k;
            mirrors[static_cast<size_t>(k)] = j;
            break;
        }
    }
    return mirrors;
}

bool computesRow(const RenderSnapshot& snapshot, int row) {
    const auto at = static_cast<size_t>(row);
    // Of a mirrored pair the upper row is computed; with rows taken top down it starts first.
    return at >= snapshot.mirrorRows.size() || snapshot.mirrorRows[at] < 0 || row < snapshot.mirrorRows[at];
}

// Owning-thread state of the current render. Posted rows hold it weakly, so a row
// that arrives after the coordinator is gone finds nothing to call.
struct RenderCoordinator::State {
    RenderCoordinator* owner = nullptr;
    std::shared_ptr<const RenderSnapshot> snapshot;
    int rowsSinceProgress = 0;
    int rowsAccepted = 0;
};

RenderCoordinator::RenderCoordinator(Executor& executor, MainPoster poster, RenderObserver& observer)
    : executor_(executor),
      poster_(std::move(poster)),
      observer_(observer),
      state_(std::make_shared<State>()),
      rowBuffers_(std::make_shared<RowBufferPool>()),
      currentGeneration_(std::make_shared<std::atomic<uint64_t>>(0)),
      clock_([] { return Clock::now(); }) {
    state_->owner = this;
}

RenderCoordinator::~RenderCoordinator() {
    // No render ever has generation 0 after a start, and none will be started again:
    // every worker skips its remaining rows, and posted rows find no state.
    currentGeneration_->store(0, std::memory_order_release);
    state_.reset();
}

std::shared_ptr<const RenderSnapshot> RenderCoordinator::start(const RenderInputs& inputs) {
    if (inputs.width <= 0 || inputs.height <= 0) return nullptr;
    const Clock::time_point startTime = clock_();
    ++generation_;
    auto snapshot = std::make_shared<const RenderSnapshot>(makeRenderSnapshot(inputs, generation_, startTime));
    lastMaxIteration_ = snapshot->maxIterations;
    pixelSize_ = snapshot->dx;
    state_->snapshot = snapshot;
    state_->rowsSinceProgress = 0;
    state_->rowsAccepted = 0;
    currentGeneration_->store(generation_, std::memory_order_release);

    executor_.enqueue([executor = &executor_, poster = poster_, snapshot, current = currentGeneration_,
                       state = std::weak_ptr<State>(state_), path = kernelPath_, interval = rowBatchInterval_,
                       buffers = rowBuffers_] {
        const auto send = [&poster, &state, &buffers](std::shared_ptr<RowOutbox::Batch> rows) {
            poster([state, rows, buffers] {
                for (RenderedRow& row : *rows) {
                    // rowDone may have finished this render and started another: the rest of
                    // the batch then carries a stale generation and is dropped like any late row.
                    auto s = state.lock();
                    if (!s) return;
                    s->owner->rowDone(row);
                }
                for (RenderedRow& row : *rows) buffers->give(std::move(row));
            });
        };
        try {
            RowOutbox outbox(snapshot->height, interval, kRowBatchRows, send);
            const std::function<void()> poll = [&outbox] { outbox.poll(); };
            executor->parallelRowsBackground(snapshot->height, [&](int j) {
                // A newer render (or the coordinator's end) makes this row's work useless.
                if (current->load(std::memory_order_acquire) != snapshot->generation) return;
                // A mirrored row is delivered by its partner's job, as a copy.
                if (!computesRow(*snapshot, j)) return;
                RenderedRow row = renderRow(*snapshot, j, path, poll, buffers->take(snapshot->width));
                const int mirror = j < static_cast<int>(snapshot->mirrorRows.size()) ? snapshot->mirrorRows[j] : -1;
                if (mirror < 0) {
                    outbox.add(std::move(row));
                    return;
                }
                RenderedRow copy = buffers->take(snapshot->width);
                copy.rgba = row.rgba;  // same sizes: copied within the kept buffers
                copy.data = row.data;
                copy.row = mirror;
                copy.generation = row.generation;
                outbox.add(std::move(row));
                outbox.add(std::move(copy));
            });
            // Rows of a superseded render never complete the count; they are dropped on arrival.
            outbox.flush();
        } catch (...) {
            // A failed row has cancelled the others; the owner ends the render. Posted
            // after every row already sent, so it arrives after them.
            const JobFailure failure = currentJobFailure();
            try {
                poster([state, failure, generation = snapshot->generation] {
                    if (auto s = state.lock()) s->owner->renderFailed(generation, failure);
                });
            } catch (...) {
                // Not even the message could be posted; the render stays unfinished.
            }
        }
    });
    return snapshot;
}

void RenderCoordinator::renderFailed(uint64_t generation, const JobFailure& failure) {
    const std::shared_ptr<const RenderSnapshot> snapshot = state_->snapshot;
    if (!snapshot || generation != generation_ || generation != snapshot->generation) return;
    // Rows of this render still on their way find no snapshot and are dropped.
    state_->snapshot.reset();
    observer_.failed(failure);
}

double RenderCoordinator::secondsSinceStart(const RenderSnapshot& snapshot) const {
    return std::chrono::duration<double>(clock_() - snapshot.start).count();
}

void RenderCoordinator::rowDone(const RenderedRow& row) {
    // Keeps the snapshot alive through the finishing hooks, which may start a new render.
    const std::shared_ptr<const RenderSnapshot> snapshot = state_->snapshot;
    if (!snapshot || row.generation != generation_ || row.generation != snapshot->generation) return;
    const auto width = static_cast<size_t>(snapshot->width);
    if (row.width != snapshot->width || row.row < 0 || row.row >= snapshot->height || row.rgba.size() != width * 4 ||
        row.data.size() != width) {
        return;
    }
    observer_.storeRow(row);
    ++state_->rowsSinceProgress;
    ++state_->rowsAccepted;
    if (state_->rowsAccepted == snapshot->height) {
        observer_.finished(RenderSummary{*snapshot});
        return;
    }
    if (state_->rowsSinceProgress >= kProgressRowInterval) {
        state_->rowsSinceProgress = 0;
        observer_.showProgress();
    }
}

}  // namespace spiral
