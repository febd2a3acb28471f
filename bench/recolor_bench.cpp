// Recolouring a full 2600 x 1620 picture of each reference view on all cores, with
// DEM, orbit traps and glow on and relief off, the palette phase moving every
// repetition as in the 30 Hz animation and sound ticks.
//   full:  recolorRow over every row, the whole pixel formula.
//   phase: RecolorCache after one prepare, so only the palette-dependent steps run.
//   tuning: a tuning slider step every repetition (CURVE back and forth), as a drag in the
//           tuning panel recolours: the cache brought up to date, then the recolour.
// Records are computed once per view with the row kernel and kept for every run.
// Counter: px_per_s (pixels per second).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/coloring.hpp"
#include "engine/palette_gen.hpp"
#include "engine/parallel.hpp"
#include "engine/recolor_cache.hpp"
#include "engine/reference_views.hpp"

namespace spiral {
namespace {

constexpr int kWidth = 2600;
constexpr int kHeight = 1620;
constexpr double kPhaseStep = 1.0 / 30;

Executor& executor() {
    static Executor instance;
    return instance;
}

struct RecolorScene {
    reference::ReferenceRecords stored;
    ColorTable table;
    std::vector<uint8_t> picture;
};

std::unique_ptr<RecolorScene> makeScene(const reference::ReferenceView& view) {
    auto scene = std::make_unique<RecolorScene>();
    scene->stored = reference::computeReferenceRecords(view, kWidth, kHeight, executor());
    // A fixed palette: the cost does not depend on its colours.
    uint64_t state = 0x5eed;
    scene->table = makeSmoothPalette(256, [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state;
    });
    scene->picture.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    return scene;
}

RecolorScene& sceneOf(size_t viewIndex) {
    static std::vector<std::unique_ptr<RecolorScene>> cache(reference::kReferenceViews.size());
    auto& scene = cache[viewIndex];
    if (!scene) scene = makeScene(reference::kReferenceViews[viewIndex]);
    return *scene;
}

ColoringInputs inputsFor(const RecolorScene& scene) {
    ColoringInputs in = coloringInputsFor(scene.stored.maxIterations, scene.table);
    in.frequency = 2;
    in.pixelSize = scene.stored.pixelSize;
    in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = true;
    return in;
}

void setPixelCounter(benchmark::State& state) {
    const double pixels = static_cast<double>(kWidth) * kHeight;
    state.counters["px_per_s"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate);
}

void fullRecolor(benchmark::State& state, size_t viewIndex) {
    RecolorScene& scene = sceneOf(viewIndex);
    ColoringInputs in = inputsFor(scene);
    const PixelExtendedData* records = scene.stored.records.data();
    uint8_t* picture = scene.picture.data();
    for (auto _ : state) {
        in.cycleOffset += kPhaseStep;
        executor().parallelRowsBlocking(kHeight, [&](int row) { recolorRow(row, kWidth, records, in, picture); });
        benchmark::ClobberMemory();
    }
    setPixelCounter(state);
}

void phaseRecolor(benchmark::State& state, size_t viewIndex) {
    RecolorScene& scene = sceneOf(viewIndex);
    ColoringInputs in = inputsFor(scene);
    RecolorCache cache;
    cache.prepare(scene.stored.records.data(), kWidth, kHeight, 1, in, &executor());
    for (auto _ : state) {
        in.cycleOffset += kPhaseStep;
        cache.recolorAll(in, scene.picture.data(), &executor());
        benchmark::ClobberMemory();
    }
    setPixelCounter(state);
}

void tuningRecolor(benchmark::State& state, size_t viewIndex) {
    RecolorScene& scene = sceneOf(viewIndex);
    ColoringInputs in = inputsFor(scene);
    RecolorCache cache;
    cache.prepare(scene.stored.records.data(), kWidth, kHeight, 1, in, &executor());
    bool up = false;
    for (auto _ : state) {
        up = !up;
        in.tuning.curve = up ? 1.05 : 1.0;
        cache.prepare(scene.stored.records.data(), kWidth, kHeight, 1, in, &executor());
        cache.recolorAll(in, scene.picture.data(), &executor());
        benchmark::ClobberMemory();
    }
    setPixelCounter(state);
}

const bool registered = [] {
    for (size_t v = 0; v < reference::kReferenceViews.size(); ++v) {
        const std::string view = reference::kReferenceViews[v].name;
        benchmark::RegisterBenchmark(("BM_Recolor/full/" + view).c_str(), fullRecolor, v)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Recolor/phase/" + view).c_str(), phaseRecolor, v)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Recolor/tuning/" + view).c_str(), tuningRecolor, v)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
}  // namespace spiral
