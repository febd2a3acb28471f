// The relief pass (blocking, all cores) over a full 2600 x 1620 picture of each
// reference view. Records are computed once per view with the row kernel and kept;
// the picture is a grey ramp of the smooth count, lit again on every repetition
// (the cost depends only on the heights, not on the colours being lit).
// Counters: px_per_s (pixels per second) and interior (share of skipped pixels).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/reference_views.hpp"
#include "engine/kernels.hpp"
#include "engine/parallel.hpp"
#include "engine/relief.hpp"
#include "engine/shading.hpp"
#include "engine/viewport.hpp"

namespace spiral {
namespace {

constexpr int kWidth = 2600;
constexpr int kHeight = 1620;

Executor& executor() {
    static Executor instance;
    return instance;
}

struct ReliefScene {
    std::vector<float> heights;
    std::vector<uint8_t> picture;
    double interiorShare = 0;
};

// Pixel (i, j) has c = (i * dx + xmin, ymax - j * dx).
std::unique_ptr<ReliefScene> makeScene(const reference::ReferenceView& view) {
    const int32_t ceiling = maxIterationsForWidth(view.width);
    const double dx = view.width / kWidth;
    const double xmin = view.centerX - view.width / 2;
    const double ymax = view.centerY + view.width * kHeight / kWidth / 2;
    const size_t count = static_cast<size_t>(kWidth) * kHeight;

    std::vector<PixelExtendedData> records(count);
    executor().parallelRowsBlocking(kHeight, [&](int j) {
        std::vector<OrbitResult> row(kWidth);
        mandelbrotRow(ceiling, xmin, dx, ymax - static_cast<double>(j) * dx, kWidth, row.data());
        PixelExtendedData* out = records.data() + static_cast<size_t>(j) * kWidth;
        for (int i = 0; i < kWidth; ++i) {
            out[i] = PixelExtendedData{static_cast<float>(row[i].nu), static_cast<float>(row[i].distance),
                                       static_cast<float>(row[i].trap)};
        }
    });

    auto scene = std::make_unique<ReliefScene>();
    scene->heights = reliefElevation(records.data(), count, ceiling);
    scene->picture.resize(count * 4);
    size_t interior = 0;
    for (size_t k = 0; k < count; ++k) {
        const float h = scene->heights[k];
        if (!(h < 1.0f)) ++interior;
        const uint8_t grey = h < 1.0f ? static_cast<uint8_t>(std::clamp(h, 0.0f, 1.0f) * 255.0f) : 0;
        uint8_t* px = &scene->picture[k * 4];
        px[0] = grey;
        px[1] = grey;
        px[2] = grey;
        px[3] = 255;
    }
    scene->interiorShare = static_cast<double>(interior) / static_cast<double>(count);
    return scene;
}

ReliefScene& sceneOf(size_t viewIndex) {
    static std::vector<std::unique_ptr<ReliefScene>> cache(reference::kReferenceViews.size());
    auto& scene = cache[viewIndex];
    if (!scene) scene = makeScene(reference::kReferenceViews[viewIndex]);
    return *scene;
}

void reliefBenchmark(benchmark::State& state, size_t viewIndex) {
    ReliefScene& scene = sceneOf(viewIndex);
    const ReliefLight& light = defaultReliefLight();
    const ReliefPassParams params = reliefPassParams(light.x, light.y, light.z, light.drama, ShadingTuning{});
    for (auto _ : state) {
        applyReliefPass(params, kWidth, kHeight, scene.heights.data(), scene.picture.data(), &executor(), true);
        benchmark::ClobberMemory();
    }
    const double pixels = static_cast<double>(kWidth) * kHeight;
    state.counters["px_per_s"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["interior"] = scene.interiorShare;
}

const bool registered = [] {
    for (size_t v = 0; v < reference::kReferenceViews.size(); ++v) {
        const std::string name = std::string("BM_Relief/") + reference::kReferenceViews[v].name;
        benchmark::RegisterBenchmark(name.c_str(), reliefBenchmark, v)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    return true;
}();

}  // namespace
}  // namespace spiral
