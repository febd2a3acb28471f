/*
 * Follows a Julia picture from request to pixels. JuliaPicture issues a numbered request,
 * startJuliaJob computes its counts on the executor and posts them to a ManualPoster, and draining
 * that poster runs the callback on the test's thread, where applyRender takes or refuses the
 * result. Manual draining lets a test place a newer request or a resize between the computation
 * and its delivery. The remaining tests compare counts with the single-point kernel, colours with
 * recolorRow, and check how a failed job reports.
 */
#include "engine/julia_job.hpp"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/viewport.hpp"
#include "tests/engine/manual_poster.hpp"

namespace spiral {
namespace {

using test::ManualPoster;

const ColorTable& testPalette() {
    static const ColorTable table{{0.9, 0.1, 0.1}, {0.1, 0.8, 0.3}, {0.2, 0.2, 1}};
    return table;
}

// The constant of a connected Julia set with a visible interior.
constexpr double kCx = -0.75;
constexpr double kCy = 0.1;

class JuliaPictureTest : public ::testing::Test {
protected:
    // Declared before the executor: jobs still running at teardown post into it.
    ManualPoster main;
    Executor executor{4};
    JuliaPicture picture;
    ShadingTuning tuning;  // what the owner hands to each colouring
    std::vector<uint64_t> appliedGenerations;

    // Every successful call raises the picture's generation, so merely asking makes earlier
    // requests stale, even if the new one is never started. The buffers must have a size first;
    // otherwise the check fails and value_or avoids reading an empty optional.
    JuliaRequest request(int32_t maxIterations = 80, double cycleOffset = 0.1) {
        auto r = picture.makeRequest(kCx, kCy, maxIterations, testPalette(), 1.5, cycleOffset, 0.05);
        EXPECT_TRUE(r.has_value());
        return r.value_or(JuliaRequest{});
    }
    void startJob(const JuliaRequest& r) {
        startJuliaJob(executor, main.poster(), r, picture.currentGeneration(),
                      [this](JuliaRequest done, std::vector<float> nu) {
                          // Runs during drain, not on a worker. A generation is noted only when
                          // applyRender accepted the counts, so the list shows what really reached
                          // the picture.
                          if (picture.applyRender(done, nu, tuning, &executor)) {
                              appliedGenerations.push_back(done.generation);
                          }
                      });
    }
    // The order matters: the jobs must have finished posting before the queue is drained, or a
    // late result would stay in it.
    void runToEnd() {
        executor.waitIdle();
        main.drain();
    }
    // Returns a copy, so a test can keep the old pixels and compare them after a recolour.
    std::vector<uint8_t> pixels() const { return *picture.pixelBuffer(); }
};

// The counts a request must produce, straight from the single-point kernel.
std::vector<float> expectedCounts(const JuliaRequest& r) {
    std::vector<float> nu;
    for (int j = 0; j < r.height; ++j) {
        for (int i = 0; i < r.width; ++i) {
            OrbitResult out;
            // Samples the upper left corner of each cell, not its centre. At width 5, dx is 0.64
            // and x runs -1.6, -0.96, -0.32, 0.32, 0.96; the right edge 1.6 is not sampled.
            juliaPixel(r.maxIterations, &out, i * r.dx - 1.6, 1.6 - j * r.dy, r.cx, r.cy);
            nu.push_back(static_cast<float>(out.nu));
        }
    }
    return nu;
}

TEST(JuliaPicture, RequestCoversTheFixedSquareStretchedToTheBuffer) {
    JuliaPicture picture;
    ASSERT_TRUE(picture.resizeBuffers(520, 390));
    const Viewport defaultView;
    const auto r = picture.makeRequest(defaultView.centerX(), defaultView.centerY(), 355, testPalette(), 2, 0.25, 0.5);
    ASSERT_TRUE(r.has_value());
    // Each axis divides the same 3.2 by its own pixel count, so cells are not square in a 520 by
    // 390 buffer.
    EXPECT_EQ(r->dx, 3.2 / 520);
    EXPECT_EQ(r->dy, 3.2 / 390);
    EXPECT_EQ(r->cx, -0.5);
    EXPECT_EQ(r->cy, 0);
    EXPECT_EQ(r->width, 520);
    EXPECT_EQ(r->height, 390);
    EXPECT_EQ(r->maxIterations, 355);
    EXPECT_EQ(r->generation, 1u);
    EXPECT_EQ(picture.currentGeneration()->load(), 1u);
    EXPECT_EQ(r->phase, 0.5);
}

TEST(JuliaPicture, RequestBeforeTheFirstLayoutChangesNothing) {
    JuliaPicture picture;
    // A refused request must not use up a generation, so both counters still read 0 afterwards.
    EXPECT_FALSE(picture.makeRequest(kCx, kCy, 255, testPalette(), 2, 0, 0).has_value());
    EXPECT_EQ(picture.recomputeGeneration(), 0u);
    EXPECT_EQ(picture.currentGeneration()->load(), 0u);
    EXPECT_FALSE(picture.resizeBuffers(0, 4));
    EXPECT_FALSE(picture.hasBuffers());
}

TEST(JuliaRenderRow, StartsAtCellCornersAndMatchesTheSingleKernel) {
    for (const int width : {1, 5, 6}) {
        JuliaPicture picture;
        ASSERT_TRUE(picture.resizeBuffers(width, 3));
        const auto r = picture.makeRequest(kCx, kCy, 120, testPalette(), 2, 0, 0);
        ASSERT_TRUE(r.has_value());
        // Cells start at -1, so one that the row function leaves unwritten differs from the
        // kernel's count.
        std::vector<float> nu(static_cast<size_t>(width) * 3, -1.0f);
        for (int j = 0; j < 3; ++j) juliaRenderRow(*r, j, nu.data(), KernelPath::scalar);
        EXPECT_EQ(nu, expectedCounts(*r)) << width;
    }
}

TEST_F(JuliaPictureTest, OnlyTheNewestRequestIsApplied) {
    ASSERT_TRUE(picture.resizeBuffers(8, 6));
    const JuliaRequest first = request();
    startJob(first);
    executor.waitIdle();  // the first result is already queued when the second is asked for
    const JuliaRequest second = request(120);
    startJob(second);
    runToEnd();
    // Both results are delivered by the drain, but the first carries an older generation and is
    // refused.
    EXPECT_EQ(appliedGenerations, std::vector<uint64_t>{second.generation});
    EXPECT_EQ(picture.nuMaxIterations(), 120);
    const std::vector<float> counts(picture.nuBuffer(), picture.nuBuffer() + 48);
    EXPECT_EQ(counts, expectedCounts(second));
}

TEST_F(JuliaPictureTest, ASupersededRequestComputesNoRows) {
    ASSERT_TRUE(picture.resizeBuffers(8, 6));
    const JuliaRequest first = request();
    const JuliaRequest second = request(120);  // asked for before the first one ran
    std::vector<float> firstCounts;
    // Started directly and not through startJob, so that the raw counts can be looked at without
    // applyRender.
    startJuliaJob(executor, main.poster(), first, picture.currentGeneration(),
                  [&](JuliaRequest, std::vector<float> nu) { firstCounts = std::move(nu); });
    startJob(second);
    runToEnd();
    // A stale job still delivers a buffer of full size, 8 * 6 = 48 zeros. These are not real
    // counts, which is why the receiver has to check the generation before using them.
    ASSERT_EQ(firstCounts.size(), 48u);
    EXPECT_EQ(firstCounts, std::vector<float>(48, 0.0f)) << "every row of the stale request was skipped";
    EXPECT_EQ(appliedGenerations, std::vector<uint64_t>{second.generation});
}

TEST_F(JuliaPictureTest, ResizedPictureDropsALateResultWhateverItsGeneration) {
    ASSERT_TRUE(picture.resizeBuffers(8, 6));
    startJob(request());
    // Resizing does not raise the generation, as the check for 1 below shows. The generation alone
    // would let 48 counts into a picture of 60 cells, so the size has to be compared too.
    ASSERT_TRUE(picture.resizeBuffers(10, 6));
    runToEnd();
    EXPECT_TRUE(appliedGenerations.empty());
    EXPECT_EQ(picture.recomputeGeneration(), 1u);
    EXPECT_EQ(pixels(), std::vector<uint8_t>(10 * 6 * 4, 0));
}

TEST_F(JuliaPictureTest, AppliedPictureIsThePaletteColouringOfTheCountsAlone) {
    ASSERT_TRUE(picture.resizeBuffers(9, 7));
    tuning.curve = 0.7;
    const JuliaRequest r = request(90, 0.3);
    startJob(r);
    runToEnd();
    ASSERT_EQ(appliedGenerations.size(), 1u);

    // The Mandelbrot colouring of (nu, 0, 0) records with every effect off and no pixel size.
    const PixelDataSnapshot records = picture.extendedDataSnapshot();
    ColoringInputs in;
    in.maxIterations = r.maxIterations;
    in.lnMax = lnMaxFor(r.maxIterations);
    in.table = &r.colorTable;
    in.frequency = r.frequency;
    in.cycleOffset = r.cycleOffset;
    in.soundPhase = r.phase;
    in.tuning.curve = 0.7;
    std::vector<uint8_t> expected(9 * 7 * 4, 0);
    for (int j = 0; j < 7; ++j) recolorRow(j, 9, records.records.data(), in, expected.data());
    EXPECT_EQ(pixels(), expected);

    bool sawInterior = false;
    for (size_t p = 0; p < records.records.size(); ++p) {
        if (records.records[p].nu < r.maxIterations) continue;
        sawInterior = true;
        EXPECT_EQ(std::memcmp(pixels().data() + 4 * p, "\0\0\0\xff", 4), 0) << p;
    }
    // Without this the loop above could pass having checked no interior pixel at all.
    EXPECT_TRUE(sawInterior);
}

TEST_F(JuliaPictureTest, RecolourKeepsTheCeilingTheCountsWereMadeWith) {
    ASSERT_TRUE(picture.resizeBuffers(9, 7));
    const JuliaRequest r = request(60);
    startJob(r);
    runToEnd();
    const std::vector<uint8_t> applied = pixels();

    // A newer render's ceiling arrives with the next request, before its result.
    request(500);
    // The counts on hand were made with 60. Colouring them with the pending 500 would change the
    // log scale and turn interior points into escaped ones.
    picture.recolor(r.colorTable, r.frequency, r.cycleOffset, r.phase, tuning, &executor);
    EXPECT_EQ(picture.nuMaxIterations(), 60);
    EXPECT_EQ(pixels(), applied);

    // Recolouring also has to work without an executor. Half a cycle more offset must change the
    // pixels, which shows that the equality above did not come from a call that does nothing.
    picture.recolor(r.colorTable, r.frequency, r.cycleOffset + 0.5, r.phase, tuning, nullptr);
    EXPECT_NE(pixels(), applied);
}

TEST_F(JuliaPictureTest, SnapshotCarriesCountsWithoutDistanceOrTrap) {
    // Before the first layout the snapshot is empty with width 0, not an error.
    EXPECT_TRUE(picture.extendedDataSnapshot().records.empty());
    EXPECT_EQ(picture.extendedDataSnapshot().width, 0);

    ASSERT_TRUE(picture.resizeBuffers(6, 4));
    startJob(request());
    runToEnd();
    const PixelDataSnapshot s = picture.extendedDataSnapshot();
    ASSERT_EQ(s.records.size(), 24u);
    EXPECT_EQ(s.width, 6);
    EXPECT_EQ(s.height, 4);
    for (size_t p = 0; p < s.records.size(); ++p) {
        EXPECT_EQ(s.records[p].nu, picture.nuBuffer()[p]);
        EXPECT_EQ(s.records[p].distance, 0.0f);
        EXPECT_EQ(s.records[p].trapDistance, 0.0f);
    }
}

}  // namespace
}  // namespace spiral

namespace spiral {
namespace {

TEST(JuliaJob, AFailingJobPostsItsFailureInsteadOfCounts) {
    ManualPoster main;
    Executor executor{2};
    JuliaPicture picture;
    ASSERT_TRUE(picture.resizeBuffers(8, 6));
    const JuliaRequest request = *picture.makeRequest(kCx, kCy, 80, testPalette(), 1.5, 0, 0);
    int results = 0;
    std::vector<std::pair<uint64_t, bool>> failures;
    // Handing the counts back fails, as a queue out of memory would.
    startJuliaJob(
        executor, main.failingPoster(1, [] { throw std::bad_alloc(); }), request, picture.currentGeneration(),
        [&](JuliaRequest, std::vector<float>) { ++results; },
        [&](const JuliaRequest& failed, const JobFailure& failure) {
            // The failure arrives through the same poster after the counts could not be posted.
            // std::bad_alloc is reported as outOfMemory, and the request's generation tells the
            // owner which render was lost.
            failures.emplace_back(failed.generation, failure.outOfMemory);
        });
    // The exception has to stay inside the job; the owner learns of it only by draining the
    // poster.
    EXPECT_NO_THROW(executor.waitIdle());
    main.drain();
    EXPECT_EQ(results, 0);
    EXPECT_EQ(failures, (std::vector<std::pair<uint64_t, bool>>{{request.generation, true}}));
}

}  // namespace
}  // namespace spiral
