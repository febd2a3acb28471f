// Opening the bookmarks browser: reloading the sections, laying out the cards and painting the
// ones on screen, offscreen at the default window size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "widgets/grid/card_grid_view.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "engine/palette_gen.hpp"
#include "tests/support/manual_scheduler.hpp"

namespace {

using namespace spiral;

// The generator starts from a fixed seed on each call, so every run measures the same palettes.
// The bounds narrow around x = -0.75 as the index grows: the first bookmark spans -1.75 to 0.25,
// the 1000th -0.751 to -0.749.
std::vector<Bookmark> makeBookmarks(int count) {
    uint64_t state = 42;
    RandomSource rng = [&state] {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    };
    std::vector<Bookmark> out;
    for (int i = 0; i < count; ++i) {
        Bookmark b;
        b.name = "Bookmark " + std::to_string(i + 1);
        b.xmin = -0.75 - 1.0 / (i + 1);
        b.xmax = -0.75 + 1.0 / (i + 1);
        b.ymin = -0.5;
        b.ymax = 0.5;
        b.paletteColors.colors = makeSmoothPalette(256, rng);
        out.push_back(std::move(b));
    }
    return out;
}

void BM_BookmarkBrowserOpen(benchmark::State& state) {
    const std::vector<Bookmark> user = makeBookmarks(int(state.range(0)));
    const std::vector<Bookmark> builtIn = makeBookmarks(15);
    QWidget root;
    root.resize(1300, 810);
    ManualScheduler scheduler;
    BookmarksBrowser browser(scheduler, &root);
    root.show();
    QImage frame(root.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        browser.setBookmarks(user, builtIn);
        browser.updateStatus(std::nullopt, -2.5, 1.5);
        browser.fadeIn();
        // The benchmark moves the scheduler's time forward itself, so no real 200 ms wait enters
        // the measurement.
        scheduler.advance(std::chrono::milliseconds(200));
        QPainter painter(&frame);
        browser.render(&painter);
        // Ended explicitly because the next iteration opens another painter on the same frame, and
        // an image takes only one at a time.
        painter.end();
        benchmark::DoNotOptimize(browser.grid()->lastPaintedCount());
        // Putting the browser back to hidden and transparent is not timed, so each iteration
        // measures an opening from the same state.
        state.PauseTiming();
        browser.fader().setOpacity(0.0);
        browser.hide();
        state.ResumeTiming();
    }
    state.counters["painted"] = browser.grid()->lastPaintedCount();
}
BENCHMARK(BM_BookmarkBrowserOpen)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen while QApplication is constructed, so this has to come first. A value
    // already set in the environment wins, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv; anything left over is reported and ends
    // the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
