// Single-thread kernel speed, scalar against SIMD, on the reference views at 2600 x 1620:
// `simd` is the widest kernel the processor runs, `avx2` the four-lane one.
// To stay quick a run samples every 20th row (81 rows spread over the picture, 210600 pixels).
// Counters: px_per_s (pixels per second) and iter_per_s (iterations per second). The iteration
// count is taken once per view in setup with the counting scalar kernel: the escape iteration
// for an escaping point, the iterations actually run (up to detection or the ceiling) for an
// interior one, and 0 for a pixel caught by the cardioid or bulb test. lane_use is
// that count over the lane-iterations the kernel issues: its groups of `lanes` pixels iterate
// in lockstep until their slowest lane is done.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernels.hpp"
#include "engine/reference_views.hpp"

namespace spiral {
namespace {

constexpr int kWidth = 2600;
constexpr int kHeight = 1620;
constexpr int kRowStride = 20;

struct ViewRows {
    reference::ReferenceLayout layout;
    std::vector<double> rowY;  // c.y of each sampled row
    std::vector<int64_t> counts;  // iterations of each sampled pixel, row after row
    int64_t iterations = 0;    // over all sampled pixels
};

ViewRows layOut(const reference::ReferenceView& view) {
    ViewRows rows;
    rows.layout = reference::referenceLayout(view, kWidth, kHeight);
    const reference::ReferenceLayout& l = rows.layout;
    for (int j = kRowStride / 2; j < kHeight; j += kRowStride) {
        const double cy = l.ymax - static_cast<double>(j) * l.dx;
        rows.rowY.push_back(cy);
        for (int i = 0; i < kWidth; ++i) {
            const double cx = static_cast<double>(i) * l.dx + l.xmin;
            int64_t count = 0;
            if (!detail::insideShortcut(cx, cy)) {
                OrbitResult result;
                count = detail::iterateOrbitCounted(l.maxIterations, &result, cx, cy, 0, 0);
            }
            rows.counts.push_back(count);
            rows.iterations += count;
        }
    }
    return rows;
}

// Lane-iterations issued by groups of `lanes` neighbours iterating until their slowest is done.
int64_t laneIterations(const ViewRows& rows, int lanes) {
    int64_t issued = 0;
    for (std::size_t row = 0; row < rows.rowY.size(); ++row) {
        const int64_t* counts = rows.counts.data() + row * kWidth;
        for (int first = 0; first < kWidth; first += lanes) {
            const int last = std::min(first + lanes, kWidth);
            issued += lanes * *std::max_element(counts + first, counts + last);
        }
    }
    return issued;
}

// Laid out (and counted) once per view, shared by both paths and every repetition.
const ViewRows& rowsOf(std::size_t viewIndex) {
    static std::vector<ViewRows> cache(reference::kReferenceViews.size());
    ViewRows& rows = cache[viewIndex];
    if (rows.rowY.empty()) rows = layOut(reference::kReferenceViews[viewIndex]);
    return rows;
}

void kernelBenchmark(benchmark::State& state, std::size_t viewIndex, KernelPath path) {
    const KernelPath resolved = resolvedKernelPath(path);
    if (path != KernelPath::scalar && resolved == KernelPath::scalar) {
        state.SkipWithError("this machine has no SIMD kernel");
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
    state.counters["lanes"] = kernelLanes(resolved);
    state.counters["lane_use"] =
        static_cast<double>(rows.iterations) / static_cast<double>(laneIterations(rows, kernelLanes(resolved)));
}

const bool registered = [] {
    for (std::size_t v = 0; v < reference::kReferenceViews.size(); ++v) {
        for (const auto& [pathName, path] : {std::pair{"scalar", KernelPath::scalar}, std::pair{"simd", KernelPath::simd},
                                             std::pair{"avx2", KernelPath::avx2}}) {
            const std::string name = std::string("BM_Kernel/") + pathName + "/" + reference::kReferenceViews[v].name;
            benchmark::RegisterBenchmark(name.c_str(), kernelBenchmark, v, path)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
}  // namespace spiral
