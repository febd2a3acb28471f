/*
 * Tests rendering from a snapshot of the inputs to a finished picture. The first tests check
 * snapshots, single rows and mirrored row pairs by themselves. The others start renders on a
 * RenderCoordinator: workers of the executor compute rows and post them to a ManualPoster, which
 * holds the postings until the test drains it, and draining delivers them to the observer. The
 * usual order is therefore to size the observer, start, wait until the executor is idle, drain,
 * and compare with renderRow's output. A posting belongs to one render generation and is dropped
 * once a newer render has started.
 */
#include "engine/render_job.hpp"

#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/natural_log.hpp"
#include "tests/engine/manual_poster.hpp"

namespace spiral {
namespace {

using test::ManualPoster;

const ColorTable& testPalette() {
    static const ColorTable table{{1, 0, 0}, {0.2, 0.9, 0.1}, {0, 0.3, 1}, {1, 1, 0.5}};
    return table;
}

Viewport centredViewport(double cx, double cy, double width, double height) {
    return Viewport{cx - width / 2, cx + width / 2, cy - height / 2, cy + height / 2};
}

// An empty viewport means the default view, 4 units wide. Effects keep their defaults, so a test
// that needs them switches them on.
RenderInputs inputsFor(int width, int height, Viewport viewport = {}) {
    RenderInputs in;
    in.width = width;
    in.height = height;
    in.viewport = viewport;
    in.colorTable = testPalette();
    in.frequency = 1.5;
    in.cycleOffset = 0.25;
    return in;
}

// The owner as the tests see it: rows into a picture, hooks as names.
struct RecordingObserver : RenderObserver {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> picture;
    std::vector<PixelExtendedData> records;
    int storedRows = 0;
    int progressImages = 0;
    std::vector<uint64_t> storedGenerations;
    std::vector<std::string> hooks;
    double hudSeconds = -1;

    // Has to run before the render's rows are delivered, since storeRow refuses rows of another
    // width. The counters and hooks are left alone; a test that renders several times resets them
    // itself where it needs to.
    void resize(int w, int h) {
        width = w;
        height = h;
        picture.assign(static_cast<size_t>(w) * h * 4, 0);
        records.assign(static_cast<size_t>(w) * h, PixelExtendedData{});
    }
    void storeRow(const RenderedRow& row) override {
        ++storedRows;
        storedGenerations.push_back(row.generation);
        // The row is counted before this check, so a stray row shows up in the totals instead of
        // writing outside the picture.
        if (row.width != width || row.row < 0 || row.row >= height) return;
        const size_t at = static_cast<size_t>(row.row) * width;
        std::memcpy(picture.data() + at * 4, row.rgba.data(), row.rgba.size());
        std::memcpy(records.data() + at, row.data.data(), row.data.size() * sizeof(PixelExtendedData));
    }
    void showProgress() override { ++progressImages; }
    void finished(const RenderSummary& summary) override {
        hooks.emplace_back(summary.snapshot.effects.reliefEnabled ? "finished with relief" : "finished");
        finishedGeneration = summary.snapshot.generation;
        // Kept to prove that the finish comes after the last row and not merely once per render.
        rowsWhenFinished = storedRows;
        if (coordinator != nullptr) hudSeconds = coordinator->secondsSinceStart(summary.snapshot);
    }
    void failed(const JobFailure& failure) override {
        hooks.emplace_back(failure.outOfMemory ? "failed: out of memory" : "failed: " + failure.what);
    }
    const RenderCoordinator* coordinator = nullptr;
    uint64_t finishedGeneration = 0;
    int rowsWhenFinished = 0;
};

const std::vector<std::string> kFinishWithoutRelief{"finished"};

// The picture a render of `snapshot` must leave, row by row.
std::vector<uint8_t> expectedPicture(const RenderSnapshot& snapshot) {
    std::vector<uint8_t> picture;
    // Computed on the calling thread from the same snapshot, so it shows what scheduling, batching
    // and copying must not change.
    for (int j = 0; j < snapshot.height; ++j) {
        const RenderedRow row = renderRow(snapshot, j);
        picture.insert(picture.end(), row.rgba.begin(), row.rgba.end());
    }
    return picture;
}

class RenderCoordinatorTest : public ::testing::Test {
protected:
    // Declared before the executor: jobs still running at teardown post into it.
    ManualPoster main;
    Executor executor{4};
    RecordingObserver observer;
    // Declared last and so destroyed first, while the observer it refers to still exists.
    RenderCoordinator coordinator{executor, main.poster(), observer};

    // Rows posted as they end (two ending at once may share a posting), so the tests can
    // reorder them.
    RenderCoordinatorTest() { coordinator.setRowBatchInterval(Clock::duration::zero()); }

    std::shared_ptr<const RenderSnapshot> start(const RenderInputs& in) {
        // The observer is sized first, so the sizes must not be negative here: -1 turned into
        // size_t would ask for a huge picture. The test of empty sizes calls the coordinator
        // directly.
        observer.resize(in.width, in.height);
        return coordinator.start(in);
    }
    void runToEnd() {
        // Idle first, then drain: draining earlier would miss rows that workers have yet to post.
        executor.waitIdle();
        main.drain();
    }
};

TEST(RenderSnapshot, CeilingFollowsTheZoomUpToTheCap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Viewport viewport;
        int32_t expected;
    };
    // Centred on 0 so that xmax - xmin is exactly the intended width, even at 5e15.
    const Case cases[] = {
        {"default width 4", Viewport{}, 255},
        {"zoom 2", centredViewport(0, 0, 4.0 / 2, 1), 355},
        {"zoom 1000", centredViewport(0, 0, 4.0 / 1000, 1), 1251},
        {"zoom 1e6", centredViewport(0, 0, 4.0 / 1e6, 1), 2248},
        {"zoom just below 5e15", centredViewport(0, 0, 4.0 / 4.999e15, 1), 5470},
        {"zoom 0.5", centredViewport(0, 0, 8, 1), 255},
        {"not a number", Viewport{nan, nan, -1, 1}, 255},
        {"zero width", Viewport{-0.5, -0.5, -1, 1}, 8000},
    };
    // The expected ceilings follow 255 + 100 * log2(4 / width), cut to a whole number: a zoom of
    // 1000 gives 255 + 996.58, so 1251. Wider views and NaN stay at 255, and a width of 0, an
    // infinite zoom, stops at the cap of 8000.
    for (const Case& c : cases) {
        RenderInputs in = inputsFor(4, 3, c.viewport);
        const RenderSnapshot s = makeRenderSnapshot(in, 1, Clock::time_point{});
        EXPECT_EQ(s.maxIterations, c.expected) << c.what;
        EXPECT_EQ(s.lnMax, naturalLog(c.expected + 1.0)) << c.what;
    }
}

TEST(RenderSnapshot, TakesGridSoundAndLightOfTheStart) {
    RenderInputs in = inputsFor(8, 2, Viewport{-2, 2, -1.5, 1.5});
    in.soundHueAnchorShift = 0.125;
    in.soundVolumeDisplacement = 0.5;
    in.soundGlowIntensity = 1.75;
    in.soundReliefDramaBoost = 0.5;
    in.reliefLight = defaultReliefLight();
    in.effects.glowEnabled = true;
    const RenderSnapshot s = makeRenderSnapshot(in, 7, Clock::time_point{});

    // Pixels are not square when the aspects differ; DEM and glow measure in dx.
    EXPECT_EQ(s.dx, 0.5);
    EXPECT_EQ(s.dy, 1.5);
    EXPECT_EQ(s.xmin, -2);
    EXPECT_EQ(s.ymax, 1.5);
    // The phase is the hue shift plus the volume displacement, 0.125 + 0.5.
    EXPECT_EQ(s.soundPhase, 0.625);
    EXPECT_EQ(s.glowGain, 1.75);
    // The default light's drama of 0.588 plus the boost of 0.5 passes 1 and is clamped.
    EXPECT_EQ(s.drama, 1.0f);
    EXPECT_EQ(s.lightX, defaultReliefLight().x);
    EXPECT_EQ(s.generation, 7u);

    const ColoringInputs c = s.coloringInputs();
    EXPECT_EQ(c.pixelSize, s.dx);
    // The colouring inputs point into the snapshot, so they must not outlive it.
    EXPECT_EQ(c.table, &s.colorTable);
    EXPECT_EQ(c.cycleOffset, 0.25);
    EXPECT_TRUE(c.effects.glowEnabled);
}

TEST(RenderRow, MatchesTheSingleKernelAtEveryWidth) {
    // Widths below, at and past the vector lengths of the row colouring; effects on and off
    // (with them off the bytes are written on vectors).
    for (const int width : {1, 2, 5, 6, 37, 70}) {
        for (const bool effects : {true, false}) {
            RenderInputs in = inputsFor(width, 4, centredViewport(-0.7436, 0.1318, 0.02, 0.015));
            in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = effects;
            const RenderSnapshot s = makeRenderSnapshot(in, 1, Clock::time_point{});
            const ColoringInputs colors = s.coloringInputs();
            for (int j = 0; j < s.height; ++j) {
                // The scalar path is asked for because the expected records come from the
                // single-pixel kernel and have to match bit for bit.
                const RenderedRow row = renderRow(s, j, KernelPath::scalar);
                ASSERT_EQ(row.data.size(), static_cast<size_t>(width));
                ASSERT_EQ(row.rgba.size(), static_cast<size_t>(width) * 4);
                for (int i = 0; i < width; ++i) {
                    OrbitResult r;
                    // Row 0 is the top at ymax, and y falls by dy per row. The position is a
                    // product, not a running sum, so rounding errors do not build up along the
                    // row; a sum could end in different bits.
                    mandelbrotPixel(s.maxIterations, &r, s.xmin + s.dx * i, s.ymax - s.dy * j, 0, 0);
                    const PixelExtendedData expected{static_cast<float>(r.nu), static_cast<float>(r.distance),
                                                     static_cast<float>(r.trap)};
                    // Comparing bytes treats identical NaNs as equal and tells 0 from -0, which ==
                    // on the floats would not.
                    EXPECT_EQ(std::memcmp(&row.data[i], &expected, sizeof expected), 0)
                        << width << " " << j << " " << i;
                    uint8_t rgba[4];
                    // Shaded from the record narrowed to float rather than from the kernel's
                    // doubles; the row must do the same, or stored records could not be recoloured
                    // later to the same bytes.
                    shadePixel(expected, colors, rgba);
                    EXPECT_EQ(std::memcmp(&row.rgba[4 * i], rgba, 4), 0) << width << " " << j << " " << i;
                }
            }
        }
    }
}

TEST(RenderRow, TakesWideRowsInPartsWithTheRecordsOfOneCall) {
    struct Case {
        int width, calls;
    };
    // The callback runs between parts, not after the last: kRowPart pixels make one part and no
    // call, one pixel more makes two parts and one call, and 2 * kRowPart + 77 makes three parts
    // and two calls.
    for (const Case c : {Case{kRowPart, 0}, Case{kRowPart + 1, 1}, Case{2 * kRowPart + 77, 2}}) {
        const RenderInputs in = inputsFor(c.width, 3, centredViewport(-0.7436, 0.1318, 0.02, 0.015));
        const RenderSnapshot s = makeRenderSnapshot(in, 1, Clock::time_point{});
        for (const KernelPath path : {KernelPath::scalar, KernelPath::automatic}) {
            for (int j = 0; j < s.height; ++j) {
                int calls = 0;
                const RenderedRow row = renderRow(s, j, path, [&calls] { ++calls; });
                EXPECT_EQ(calls, c.calls) << c.width;
                std::vector<OrbitResult> whole(static_cast<size_t>(c.width));
                // The same row in one piece; a pixel's record must not depend on where the row was
                // split.
                mandelbrotRow(s.maxIterations, s.xmin, s.dx, s.rowY(j), c.width, whole.data(), path);
                for (int i = 0; i < c.width; ++i) {
                    const PixelExtendedData expected{static_cast<float>(whole[i].nu),
                                                     static_cast<float>(whole[i].distance),
                                                     static_cast<float>(whole[i].trap)};
                    ASSERT_EQ(std::memcmp(&row.data[i], &expected, sizeof expected), 0) << c.width << " " << i;
                }
            }
        }
    }
}

TEST(RenderRow, OverwritesEveryByteOfReusedStorage) {
    // Storage left by a wider row of another picture, filled with a pattern no render writes.
    struct Case {
        bool effects;
        bool palette;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        RenderInputs in = inputsFor(37, 3, centredViewport(-0.7436, 0.1318, 0.02, 0.015));
        in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = c.effects;
        // With no palette there is no colour to look up, yet every byte still has to be written.
        if (!c.palette) in.colorTable.clear();
        const RenderSnapshot s = makeRenderSnapshot(in, 1, Clock::time_point{});
        for (int j = 0; j < s.height; ++j) {
            RenderedRow used;
            // Storage for 60 pixels meets a row of 37: it must shrink as well as be overwritten,
            // or the sizes below would differ.
            used.rgba.assign(60 * 4, 0xAB);
            used.data.assign(60, PixelExtendedData{-7, -7, -7});
            const RenderedRow reused = renderRow(s, j, KernelPath::automatic, {}, std::move(used));
            const RenderedRow fresh = renderRow(s, j);
            EXPECT_EQ(reused.rgba, fresh.rgba) << c.effects << c.palette << j;
            ASSERT_EQ(reused.data.size(), fresh.data.size());
            EXPECT_EQ(std::memcmp(reused.data.data(), fresh.data.data(), fresh.data.size() * sizeof(PixelExtendedData)),
                      0);
            EXPECT_EQ(reused.row, j);
            EXPECT_EQ(reused.width, 37);
        }
    }
}

TEST(MirrorRows, PairOnlyRowsWhoseImaginaryPartIsTheExactNegation) {
    struct Case {
        const char* what;
        double ymax, dy;
        int height;
        bool expectMirrors;
    };
    const Case cases[] = {
        {"default view, 1620 rows", 1.5, 3.0 / 1620, 1620, true},
        {"binary grid: all but the axis row", 1.0, 0.25, 9, true},
        {"needle, deep on the axis", 4e-9 * 1620 / 2600 / 2, 4e-9 / 2600, 1620, true},
        {"off the axis", 0.7449 + 0.015, 0.05 / 2600, 1620, false},
        {"not a number", std::nan(""), 0.1, 5, false},
        {"no step", 0.5, 0, 5, false},
        {"infinite step", 0.5, std::numeric_limits<double>::infinity(), 5, false},
    };
    for (const Case& c : cases) {
        // With an infinite step row 0 is 0.5 - inf * 0 = NaN and the rest are -inf, so nothing can
        // pair.
        const std::vector<int> mirrors = exactMirrorRows(c.ymax, c.dy, c.height);
        ASSERT_EQ(mirrors.size(), static_cast<size_t>(c.height)) << c.what;
        int paired = 0;
        for (int j = 0; j < c.height; ++j) {
            const double y = c.ymax - c.dy * j;
            const int k = mirrors[static_cast<size_t>(j)];
            if (k < 0) {
                // Unpaired: no row anywhere carries the exact negation.
                for (int m = 0; m < c.height; ++m) {
                    // The sign test keeps a row at zero from counting as the negation of another
                    // zero of the same sign. Comparisons with NaN are false, so a NaN grid passes
                    // as unpaired.
                    EXPECT_FALSE(m != j && std::signbit(c.ymax - c.dy * m) != std::signbit(y) &&
                                 c.ymax - c.dy * m == -y)
                        << c.what << " row " << j << " misses " << m;
                }
                continue;
            }
            // Pairs have to be mutual, exact and between two different rows: a copied row needs
            // the very bits its partner computes, so a nearly opposite y would not do.
            ++paired;
            EXPECT_NE(k, j) << c.what;
            EXPECT_EQ(mirrors[static_cast<size_t>(k)], j) << c.what;
            EXPECT_EQ(c.ymax - c.dy * k, -y) << c.what << " row " << j;
            EXPECT_NE(y, 0) << c.what;
        }
        EXPECT_EQ(paired > 0, c.expectMirrors) << c.what;
    }
    const std::vector<int> binary = exactMirrorRows(1.0, 0.25, 9);
    EXPECT_EQ(binary, (std::vector<int>{8, 7, 6, 5, -1, 3, 2, 1, 0}));
    EXPECT_TRUE(exactMirrorRows(1, 0.5, 0).empty());
}

TEST(MirrorRows, MirroredRowsHaveTheSameRecordsOnBothKernelPaths) {
    // Views crossing the axis with escapes, interior, close returns and the shortcut regions.
    const Viewport views[] = {centredViewport(-0.5, 0, 4, 3), centredViewport(-1.985540371654130, 0, 4e-9, 3e-9),
                              centredViewport(-0.75, 0, 0.06, 0.045)};
    for (const Viewport& v : views) {
        const RenderSnapshot s = makeRenderSnapshot(inputsFor(130, 81, v), 1, Clock::time_point{});
        int pairs = 0;
        for (int j = 0; j < s.height; ++j) {
            const int k = s.mirrorRows[static_cast<size_t>(j)];
            // Skips unpaired rows, whose index is negative, and the second row of a pair already
            // checked.
            if (k < j) continue;
            ++pairs;
            for (const KernelPath path : {KernelPath::scalar, KernelPath::simd}) {
                const RenderedRow a = renderRow(s, j, path);
                const RenderedRow b = renderRow(s, k, path);
                ASSERT_EQ(a.data.size(), b.data.size());
                EXPECT_EQ(std::memcmp(a.data.data(), b.data.data(), a.data.size() * sizeof(PixelExtendedData)), 0)
                    << v.xmin << " rows " << j << " and " << k;
                EXPECT_EQ(a.rgba, b.rgba) << v.xmin << " rows " << j << " and " << k;
            }
        }
        // Without this the test would pass on a view where no rows paired.
        EXPECT_GT(pairs, 10) << v.xmin;
    }
}

TEST_F(RenderCoordinatorTest, MirroredRowsArriveAsCopiesAndFillThePicture) {
    RenderInputs in = inputsFor(40, 81, centredViewport(-0.75, 0, 0.06, 0.045));
    in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = true;
    const auto snapshot = start(in);
    int copied = 0;
    // computesRow is false for a row filled from its mirror; more than ten of the 81 must be, or
    // the copying would go untested.
    for (int j = 0; j < in.height; ++j) copied += computesRow(*snapshot, j) ? 0 : 1;
    EXPECT_GT(copied, 10);
    executor.waitIdle();
    // With two rows at most to a posting, 81 rows need at least 41.
    EXPECT_GT(main.pending(), static_cast<size_t>(in.height / 2));
    // Shuffled, so a copy may arrive before the row it mirrors.
    main.drainShuffled(7);
    EXPECT_EQ(observer.storedRows, in.height);
    EXPECT_EQ(observer.hooks, kFinishWithoutRelief);
    EXPECT_EQ(observer.picture, expectedPicture(*snapshot));
    std::vector<PixelExtendedData> records;
    for (int j = 0; j < in.height; ++j) {
        const RenderedRow row = renderRow(*snapshot, j);
        records.insert(records.end(), row.data.begin(), row.data.end());
    }
    EXPECT_EQ(std::memcmp(observer.records.data(), records.data(), records.size() * sizeof(PixelExtendedData)), 0);
}

TEST_F(RenderCoordinatorTest, FastRowsTravelInBatches) {
    // No interval passes during this render: the first row goes at once, the rest in full
    // batches and with the last.
    coordinator.setRowBatchInterval(std::chrono::hours(1));
    const auto snapshot = start(inputsFor(30, 200, centredViewport(-0.75, 0.1, 0.3, 0.2)));
    executor.waitIdle();
    // The 2 allows for the first row by itself and a last batch that is not full.
    EXPECT_LE(main.pending(), 2u + 200 / RenderCoordinator::kRowBatchRows);
    main.drain();
    EXPECT_EQ(observer.storedRows, 200);
    EXPECT_EQ(observer.hooks, kFinishWithoutRelief);
    EXPECT_EQ(observer.picture, expectedPicture(*snapshot));
}

TEST_F(RenderCoordinatorTest, StartWithoutBuffersChangesNothing) {
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-1, 5}}) {
        // A refused start returns null and must not use up a generation number, as the checks
        // below show.
        EXPECT_EQ(coordinator.start(inputsFor(w, h, centredViewport(-0.5, 0, 0.004, 0.003))), nullptr);
    }
    runToEnd();
    EXPECT_EQ(coordinator.renderGeneration(), 0u);
    EXPECT_EQ(coordinator.lastMaxIteration(), 255);
    EXPECT_EQ(coordinator.pixelSize(), 0);
    EXPECT_EQ(observer.storedRows, 0);
}

TEST_F(RenderCoordinatorTest, StartPublishesCeilingAndPixelSizeAtOnce) {
    const auto snapshot = start(inputsFor(4, 3, centredViewport(-0.5, 0, 0.004, 0.003)));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(coordinator.renderGeneration(), 1u);
    EXPECT_EQ(snapshot->generation, 1u);
    // Read before anything is drained: a zoom of 4 / 0.004 = 1000 gives 1251, and the value has to
    // be there while rows are still being computed.
    EXPECT_EQ(coordinator.lastMaxIteration(), 1251);
    EXPECT_EQ(coordinator.pixelSize(), snapshot->dx);
    runToEnd();
}

TEST_F(RenderCoordinatorTest, SupersededRenderIsDroppedAndOnlyTheNewestFinishes) {
    const auto first = start(inputsFor(6, 10));
    executor.waitIdle();  // every row of the first render has reached the owner's queue
    // Both renders have the same size, so storeRow would accept rows of the first; the generation
    // is what must keep them out.
    const auto second = start(inputsFor(6, 10, centredViewport(-0.75, 0.1, 0.3, 0.2)));
    executor.waitIdle();
    // At most one posting per row, copies of mirrored rows included.
    EXPECT_GT(main.pending(), 0u);
    EXPECT_LE(main.pending(), 20u);
    main.drain();

    EXPECT_EQ(observer.storedRows, 10);
    for (const uint64_t g : observer.storedGenerations) EXPECT_EQ(g, second->generation);
    EXPECT_EQ(observer.hooks, kFinishWithoutRelief);
    EXPECT_EQ(observer.picture, expectedPicture(*second));
}

TEST_F(RenderCoordinatorTest, ASupersededRenderSkipsTheRowsItHasNotBegun) {
    // Deep and slow: the first render is far from done when the second starts.
    constexpr int rows = 400;
    start(inputsFor(64, rows, centredViewport(-0.743643887037151, 0.131825904205330, 4e-6, 3e-6)));
    const auto second = start(inputsFor(6, 4));
    // The second start adds at most four postings, so fewer than 400 in total shows that the first
    // render stopped early.
    executor.waitIdle();
    // Only rows already in progress at the second start were posted.
    EXPECT_LT(main.pending(), static_cast<size_t>(rows));
    main.drain();
    for (const uint64_t g : observer.storedGenerations) EXPECT_EQ(g, second->generation);
    EXPECT_EQ(observer.storedRows, 4);
}

TEST_F(RenderCoordinatorTest, FinishesOnceAfterTheLastRowWithItsSnapshot) {
    Clock::time_point now{};
    // The coordinator reads this clock instead of the real one, so elapsed time is exact. The
    // lambda refers to now, which must outlive the renders.
    coordinator.setClock([&] { return now; });
    observer.coordinator = &coordinator;
    for (const bool relief : {false, true}) {
        observer.hooks.clear();
        observer.storedRows = 0;
        RenderInputs in = inputsFor(3, 4);
        in.effects.reliefEnabled = relief;
        const auto snapshot = start(in);
        // Moved on after start has taken its time stamp and before the finish is delivered, so the
        // observer reads exactly 2.5 seconds.
        now += std::chrono::milliseconds(2500);
        runToEnd();
        EXPECT_EQ(observer.hooks, std::vector<std::string>{relief ? "finished with relief" : "finished"});
        EXPECT_EQ(observer.finishedGeneration, snapshot->generation);
        EXPECT_EQ(observer.rowsWhenFinished, 4);
        EXPECT_EQ(observer.hudSeconds, 2.5);
    }
}

TEST_F(RenderCoordinatorTest, ShowsProgressEveryThirtyRowsButNotAfterTheLast) {
    // The number of images is (height - 1) / 30 in whole numbers: 30 rows give 0, 31 give 1 and
    // 600 give 19, because the last row brings the finish instead.
    const std::pair<int, int> cases[] = {{25, 0}, {30, 0}, {31, 1}, {60, 1}, {600, 19}};
    for (const auto& [height, images] : cases) {
        observer.progressImages = 0;
        start(inputsFor(3, height));
        runToEnd();
        EXPECT_EQ(observer.progressImages, images) << height;
        EXPECT_EQ(observer.storedRows, height);
        observer.storedRows = 0;
    }
}

TEST_F(RenderCoordinatorTest, RendersOfOtherSizesOneAfterAnotherEachFillTheirPicture) {
    // Each render takes the row buffers the one before handed back, wider or narrower.
    struct Case {
        int width, height;
        Viewport view;
    };
    for (const Case c : {Case{40, 30, centredViewport(-0.75, 0, 0.06, 0.045)},
                         Case{13, 50, centredViewport(-0.7436, 0.1318, 0.02, 0.015)},
                         Case{64, 20, centredViewport(-0.5, 0.2, 3, 2)}}) {
        RenderInputs in = inputsFor(c.width, c.height, c.view);
        in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = true;
        observer.storedRows = 0;
        const auto snapshot = start(in);
        runToEnd();
        EXPECT_EQ(observer.storedRows, c.height) << c.width;
        EXPECT_EQ(observer.picture, expectedPicture(*snapshot)) << c.width;
    }
}

TEST_F(RenderCoordinatorTest, RowsInAnyOrderFillThePicture) {
    const auto snapshot = start(inputsFor(7, 40, centredViewport(-0.75, 0.1, 0.3, 0.2)));
    executor.waitIdle();
    // A fixed seed repeats the order. The finish has to wait for the number of rows delivered,
    // since the bottom row may come early.
    main.drainShuffled(12345);
    EXPECT_EQ(observer.storedRows, 40);
    EXPECT_EQ(observer.hooks, kFinishWithoutRelief);
    EXPECT_EQ(observer.picture, expectedPicture(*snapshot));
}

TEST_F(RenderCoordinatorTest, RecolourOfTheStoredRecordsReproducesTheRender) {
    RenderInputs in = inputsFor(9, 12, centredViewport(-0.7436, 0.1318, 0.02, 0.015));
    in.effects.demEnabled = in.effects.trapsEnabled = in.effects.glowEnabled = true;
    // Sound values other than the defaults show that the snapshot passes them on to the
    // recolouring; a lost value would otherwise go unseen.
    in.soundHueAnchorShift = 0.3;
    in.soundGlowIntensity = 1.4;
    const auto snapshot = start(in);
    runToEnd();
    std::vector<uint8_t> recoloured(observer.picture.size(), 0);
    for (int j = 0; j < in.height; ++j) {
        recolorRow(j, in.width, observer.records.data(), snapshot->coloringInputs(), recoloured.data());
    }
    EXPECT_EQ(recoloured, observer.picture);
}

struct FailureCase {
    const char* name;
    // Called in place of the first posting, on the worker; it has to throw.
    std::function<void()> raise;
    std::string hook;
};

// GoogleTest finds this overload by argument-dependent lookup; otherwise it would print the bytes
// of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RenderFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    ManualPoster main;
    Executor executor{4};
    RecordingObserver observer;
    // The first row's posting throws: the worker fails mid-render.
    RenderCoordinator coordinator{executor, main.failingPoster(1, GetParam().raise), observer};

    RenderFailure() {
        coordinator.setRowBatchInterval(Clock::duration::zero());
        observer.resize(6, 40);
    }
};

TEST_P(RenderFailure, AFailingWorkerEndsTheRenderOnceAndTheNextOneFinishes) {
    coordinator.start(inputsFor(6, 40));
    // The exception has to be caught on the worker and turned into a failure posting, not rethrown
    // to whoever waits.
    EXPECT_NO_THROW(executor.waitIdle());
    main.drain();
    EXPECT_EQ(observer.hooks, std::vector<std::string>{GetParam().hook});
    EXPECT_LT(observer.storedRows, 40);

    // The poster fails once, so this start goes through and its rows cover whatever the failed
    // render left.
    const auto next = coordinator.start(inputsFor(6, 40));
    executor.waitIdle();
    main.drain();
    EXPECT_EQ(observer.hooks, (std::vector<std::string>{GetParam().hook, "finished"}));
    EXPECT_EQ(observer.picture, expectedPicture(*next));
}

TEST_P(RenderFailure, AFailureOfASupersededRenderIsDropped) {
    coordinator.start(inputsFor(6, 40));
    executor.waitIdle();  // the failure is queued when the next render starts
    coordinator.start(inputsFor(6, 40));
    executor.waitIdle();
    main.drain();
    // A new start makes the queued failure stale, as it does a queued row; without that the owner
    // would be told of an error in a picture already replaced.
    EXPECT_EQ(observer.hooks, kFinishWithoutRelief);
}

// A length_error counts as out of memory too: a vector throws it when asked for more than it can
// ever hold. The last argument names the tests, and GoogleTest accepts letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Failures, RenderFailure,
    ::testing::Values(FailureCase{"bad_alloc", [] { throw std::bad_alloc(); }, "failed: out of memory"},
                      FailureCase{"length_error", [] { throw std::length_error("vector"); }, "failed: out of memory"},
                      FailureCase{"other", [] { throw std::runtime_error("disk on fire"); }, "failed: disk on fire"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST_F(RenderCoordinatorTest, RowsOfADestroyedCoordinatorDoNothing) {
    // Two orders: with true the rows wait in the queue when the coordinator goes, with false
    // workers may still be computing them.
    for (const bool rowsQueued : {true, false}) {
        // Must outlive both the coordinator and the drain, so that a late row would be counted
        // here rather than write to freed memory.
        RecordingObserver gone;
        auto doomed = std::make_unique<RenderCoordinator>(executor, main.poster(), gone);
        gone.resize(5, 30);
        doomed->start(inputsFor(5, 30));
        if (rowsQueued) executor.waitIdle();
        doomed.reset();
        runToEnd();
        EXPECT_EQ(gone.storedRows, 0) << rowsQueued;
        EXPECT_TRUE(gone.hooks.empty()) << rowsQueued;
    }
    // The fixture's own coordinator shares the executor and the poster, and nothing may leak into
    // its observer.
    EXPECT_EQ(observer.storedRows, 0);
}

}  // namespace
}  // namespace spiral
