// A full palette-animation recording (250 frames, the default speed 0.12) of each
// reference view, at 2600 x 1620 and at 1300 x 810: colouring on all cores, H.264
// encoding into a QuickTime file under the temporary folder, removed afterwards.
// DEM, orbit traps and glow on, relief off. Records are computed once per view and size.
// Counter: frames_per_s (movie frames written per second; playback needs 30).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/coloring.hpp"
#include "engine/movie_frames.hpp"
#include "engine/palette_gen.hpp"
#include "engine/parallel.hpp"
#include "engine/reference_views.hpp"
#include "platform/movie/movie_frame_maker.hpp"
#include "platform/movie/movie_pipeline.hpp"
#include "platform/movie/movie_writer.hpp"

namespace spiral {
namespace {

constexpr double kDefaultSpeed = 0.12;

Executor& executor() {
    static Executor instance;
    return instance;
}

MovieFrameInputs sceneInputs(size_t viewIndex, int width, int height) {
    static std::map<std::pair<size_t, int>, reference::ReferenceRecords> cache;
    auto& stored = cache[{viewIndex, width}];
    if (stored.records.empty()) {
        stored = reference::computeReferenceRecords(reference::kReferenceViews[viewIndex], width, height, executor());
    }
    MovieFrameInputs in;
    in.records = stored.records;
    in.frameWidth = width;
    in.frameHeight = height;
    uint64_t seed = 0x5eed;
    in.colorTable = makeSmoothPalette(256, [&seed] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return seed;
    });
    in.coloring.maxIterations = stored.maxIterations;
    in.coloring.frequency = 2;
    in.coloring.pixelSize = stored.pixelSize;
    in.coloring.effects.demEnabled = in.coloring.effects.trapsEnabled = in.coloring.effects.glowEnabled = true;
    return in;
}

void recordMovie(benchmark::State& state, size_t viewIndex, int width, int height) {
    const int frames = movieFrameCount(kDefaultSpeed);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("spiral-bench-" + std::to_string(width) + ".mov")).string();
    MovieFrameMaker frameMaker(sceneInputs(viewIndex, width, height), &executor());
    const std::atomic<bool> cancel{false};
    for (auto _ : state) {
        H264MovieWriter writer;
        const MovieWriteResult result =
            writePaletteAnimationMovie(frameMaker, frames, path, writer, &executor(), cancel, nullptr);
        if (result != MovieWriteResult::success) state.SkipWithError(("recording failed: " + writer.lastError()).c_str());
    }
    std::filesystem::remove(path);
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}

const bool registered = [] {
    for (size_t v = 0; v < reference::kReferenceViews.size(); ++v) {
        const std::string view = reference::kReferenceViews[v].name;
        for (const auto& [w, h] : {std::pair{2600, 1620}, std::pair{1300, 810}}) {
            benchmark::RegisterBenchmark(("BM_Movie/" + view + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
                                         recordMovie, v, w, h)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
    return true;
}();

}  // namespace
}  // namespace spiral
