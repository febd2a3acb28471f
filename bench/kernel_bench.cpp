// Single-thread kernel speed, scalar against SIMD, on the reference views at 2600 x 1620.
// To stay quick a run samples every 20th row (81 rows spread over the picture, 210600 pixels).
// Counters: px_per_s (pixels per second) and iter_per_s (iterations per second). The iteration
// count is taken once per view in setup with the counting scalar kernel: the escape iteration
// for an escaping point, the iterations actually run (up to detection or the ceiling) for an
// interior one, and 0 for a pixel caught by the cardioid or bulb test. lane_use is
// that count over the lane-iterations the SIMD kernel issues: its four-pixel groups iterate in
// lockstep until their slowest lane is done.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/reference_views.hpp"
#include "engine/kernels.hpp"

namespace spiral {
namespace {

constexpr int kWidth = 2600;
constexpr int kHeight = 1620;
constexpr int kRowStride = 20;

struct ViewRows {
    reference::ReferenceLayout layout;
    std::vector<double> rowY;  // c.y of each sampled row
    int64_t iterations = 0;    // over all sampled pixels
    int64_t laneIterations = 0;  // issued by the SIMD kernel's lockstep groups
};

ViewRows layOut(const reference::ReferenceView& view) {
    ViewRows rows;
    rows.layout = reference::referenceLayout(view, kWidth, kHeight);
    const reference::ReferenceLayout& l = rows.layout;
    for (int j = kRowStride / 2; j < kHeight; j += kRowStride) {
        const double cy = l.ymax - static_cast<double>(j) * l.dx;
        rows.rowY.push_back(cy);
        int64_t slowestLane = 0;
        for (int i = 0; i < kWidth; ++i) {
            const double cx = static_cast<double>(i) * l.dx + l.xmin;
            if (!detail::insideShortcut(cx, cy)) {
                OrbitResult result;
                const int64_t count = detail::iterateOrbitCounted(l.maxIterations, &result, cx, cy, 0, 0);
                rows.iterations += count;
                slowestLane = std::max(slowestLane, count);
            }
            if (i % 4 == 3 || i + 1 == kWidth) {
                rows.laneIterations += 4 * slowestLane;
                slowestLane = 0;
            }
        }
    }
    return rows;
}

// Laid out (and counted) once per view, shared by both paths and every repetition.
const ViewRows& rowsOf(std::size_t viewIndex) {
    static std::vector<ViewRows> cache(reference::kReferenceViews.size());
    ViewRows& rows = cache[viewIndex];
    if (rows.rowY.empty()) rows = layOut(reference::kReferenceViews[viewIndex]);
    return rows;
}

void kernelBenchmark(benchmark::State& state, std::size_t viewIndex, KernelPath path) {
    if (resolvedKernelPath(path) != path) {
        state.SkipWithError("this machine has no AVX2");
        return;
    }
    const ViewRows& rows = rowsOf(viewIndex);
    const reference::ReferenceLayout& l = rows.layout;
    std::vector<OrbitResult> out(kWidth);
    for (auto _ : state) {
        for (const double cy : rows.rowY) {
            mandelbrotRow(l.maxIterations, l.xmin, l.dx, cy, kWidth, out.data(), path);
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    const double pixels = static_cast<double>(rows.rowY.size()) * kWidth;
    state.counters["px_per_s"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["iter_per_s"] =
        benchmark::Counter(static_cast<double>(rows.iterations), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["iter_per_px"] = static_cast<double>(rows.iterations) / pixels;
    // The scalar kernel has no idle lanes.
    state.counters["lane_use"] =
        path == KernelPath::simd ? static_cast<double>(rows.iterations) / static_cast<double>(rows.laneIterations) : 1;
}

const bool registered = [] {
    for (std::size_t v = 0; v < reference::kReferenceViews.size(); ++v) {
        for (const auto& [pathName, path] : {std::pair{"scalar", KernelPath::scalar}, std::pair{"simd", KernelPath::simd}}) {
            const std::string name = std::string("BM_Kernel/") + pathName + "/" + reference::kReferenceViews[v].name;
            benchmark::RegisterBenchmark(name.c_str(), kernelBenchmark, v, path)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
}  // namespace spiral
