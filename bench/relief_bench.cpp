// The relief pass (blocking, all cores) over a full 2600 x 1620 picture of each
// reference view. Heights are computed once per view from the row kernel and kept;
// the picture is a grey ramp of the smooth count, lit again on every repetition
// (the cost depends only on the heights, not on the colours being lit).
// Counters: px_per_s (pixels per second) and interior (share of skipped pixels).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/parallel.hpp"
#include "engine/reference_views.hpp"
#include "engine/relief.hpp"
#include "engine/shading.hpp"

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

std::unique_ptr<ReliefScene> makeScene(const reference::ReferenceView& view) {
    const reference::ReferenceRecords stored = reference::computeReferenceRecords(view, kWidth, kHeight, executor());
    const size_t count = stored.records.size();
    auto scene = std::make_unique<ReliefScene>();
    scene->heights = reliefElevation(stored.records.data(), count, stored.maxIterations);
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
