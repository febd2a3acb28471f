// Full Mandelbrot renders of the reference views at 2600 x 1620: one thread against
// every hardware thread. Each iteration builds its own executor and coordinator and
// drains the posted rows on the benchmark thread until the render has finished.
// iter_per_s counts the iterations of every pixel of the picture (as the kernel benchmark
// counts them), mirrored rows included: the pipeline's rate of useful work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <tbb/info.h>
#include <tbb/parallel_for.h>

#include "engine/reference_views.hpp"
#include "engine/render_job.hpp"

namespace spiral {
namespace {

constexpr int kWidth = 2600;
constexpr int kHeight = 1620;

// The owning thread's queue: workers post rows, the benchmark thread runs them.
class PostedQueue {
public:
    void post(std::function<void()> closure) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(closure));
        }
        ready_.notify_one();
    }
    std::function<void()> take() {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !queue_.empty(); });
        std::function<void()> closure = std::move(queue_.front());
        queue_.pop_front();
        return closure;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
};

struct CountingObserver : RenderObserver {
    int rows = 0;
    bool done = false;
    void storeRow(const RenderedRow&) override { ++rows; }
    void finished(const RenderSummary&) override { done = true; }
};

RenderInputs inputsFor(const reference::ReferenceView& view) {
    RenderInputs in;
    in.width = kWidth;
    in.height = kHeight;
    const double planeHeight = view.width * kHeight / kWidth;
    in.viewport = Viewport{view.centerX - view.width / 2, view.centerX + view.width / 2,
                           view.centerY - planeHeight / 2, view.centerY + planeHeight / 2};
    in.colorTable = {{0.05, 0.1, 0.4}, {0.9, 0.9, 1.0}, {1.0, 0.6, 0.1}, {0.4, 0.05, 0.2}};
    return in;
}

// Iterations of the whole picture, counted once per view with the counting scalar kernel.
int64_t pictureIterations(const reference::ReferenceView& view) {
    static std::mutex mutex;
    static std::map<std::string, int64_t> counted;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = counted.find(view.name);
    if (found != counted.end()) return found->second;
    const RenderSnapshot s = makeRenderSnapshot(inputsFor(view), 0, Clock::time_point{});
    std::atomic<int64_t> total{0};
    tbb::parallel_for(0, s.height, [&](int j) {
        const double cy = s.rowY(j);
        int64_t rowTotal = 0;
        for (int i = 0; i < s.width; ++i) {
            const double cx = static_cast<double>(i) * s.dx + s.xmin;
            if (detail::insideShortcut(cx, cy)) continue;
            OrbitResult result;
            rowTotal += detail::iterateOrbitCounted(s.maxIterations, &result, cx, cy, 0, 0);
        }
        total += rowTotal;
    });
    return counted[view.name] = total.load();
}

void renderView(benchmark::State& state, const reference::ReferenceView& view, int threads) {
    const RenderInputs inputs = inputsFor(view);
    const int64_t iterations = pictureIterations(view);
    int32_t ceiling = 0;
    for (auto _ : state) {
        PostedQueue queue;  // outlives the executor, whose jobs post into it
        Executor executor(threads);
        CountingObserver observer;
        RenderCoordinator coordinator(
            executor, [&queue](std::function<void()> closure) { queue.post(std::move(closure)); }, observer);
        coordinator.start(inputs);
        while (!observer.done) queue.take()();
        ceiling = coordinator.lastMaxIteration();
        benchmark::DoNotOptimize(observer.rows);
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(kWidth) * kHeight * state.iterations(),
                                                    benchmark::Counter::kIsRate);
    state.counters["iter_per_s"] =
        benchmark::Counter(static_cast<double>(iterations) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["maxIterations"] = ceiling;
}

// The time of one Executor::enqueue from the owning thread while a deep render (seahorse,
// every thread) holds every slot of the background arena: what a Julia request asked for
// during a window resize costs the GUI thread. Manual time: only the submit call counts.
void submitDuringRender(benchmark::State& state) {
    const reference::ReferenceView& view = reference::kReferenceViews[1];
    const RenderSnapshot snapshot = makeRenderSnapshot(inputsFor(view), 1, Clock::time_point{});
    // One thread per processor this program may use (the benchmark cores, under taskset).
    Executor executor(tbb::info::default_concurrency());
    std::atomic<int> rowsDone{0};
    std::atomic<bool> stop{false};
    executor.enqueue([&] {
        executor.parallelRowsBackground(snapshot.height, [&](int j) {
            if (stop.load(std::memory_order_relaxed)) return;
            benchmark::DoNotOptimize(renderRow(snapshot, j));
            rowsDone.fetch_add(1, std::memory_order_relaxed);
        });
    });
    // Every thread has taken a row.
    while (rowsDone.load() < executor.threadCount()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::atomic<int> ran{0};
    double longest = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        executor.enqueue([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    // Only submits made while the render ran count: 1 when it was still running at the end.
    state.counters["render_busy"] = rowsDone.load() < snapshot.height ? 1 : 0;
    state.counters["longest_us"] = longest * 1e6;
    stop = true;
    executor.waitIdle();
    benchmark::DoNotOptimize(ran.load());
}
BENCHMARK(submitDuringRender)->Name("BM_SubmitDuringRender")->UseManualTime()->Iterations(50)->Unit(
    benchmark::kMicrosecond);

const bool registered = [] {
    const int all = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    for (const reference::ReferenceView& view : reference::kReferenceViews) {
        for (const int threads : all > 1 ? std::vector<int>{1, all} : std::vector<int>{1}) {
            const std::string name = "BM_Render/" + std::to_string(threads) + "/" + view.name;
            auto* bench = benchmark::RegisterBenchmark(
                name.c_str(), [view, threads](benchmark::State& state) { renderView(state, view, threads); });
            bench->Unit(benchmark::kMillisecond)->UseRealTime();
            // One-thread renders of the slow views take seconds each.
            if (threads == 1) {
                bench->Iterations(1);
            } else {
                bench->MinTime(0.5);
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace spiral
