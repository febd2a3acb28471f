// The engine on a machine with one usable processor: background jobs must still run, and a
// render must finish without anybody waiting for it. The program restricts itself to one
// processor before anything starts the task scheduler, which reads the affinity once.
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <tbb/info.h>

#include "engine/render_job.hpp"
#include "tests/engine/manual_poster.hpp"

namespace spiral {
namespace {

using std::chrono::steady_clock;

// Polls `done` until it holds or a generous deadline passes: a failure, not a hang.
template <class Done>
bool within(std::chrono::seconds limit, Done done, test::ManualPoster* main = nullptr) {
    const auto deadline = steady_clock::now() + limit;
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        if (main != nullptr) main->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct FinishObserver : RenderObserver {
    int rows = 0;
    bool finishedOnce = false;
    void storeRow(const RenderedRow&) override { ++rows; }
    void finished(const RenderSummary&) override { finishedOnce = true; }
};

TEST(OneProcessor, BackgroundJobsRunAndRendersFinishOnEveryExecutorWidth) {
    ASSERT_EQ(tbb::info::default_concurrency(), 1);
    for (const int threads : {1, 2, 0}) {
        test::ManualPoster main;
        Executor executor(threads);
        std::atomic<bool> ran{false};
        executor.enqueue([&ran] { ran = true; });
        EXPECT_TRUE(within(std::chrono::seconds(20), [&ran] { return ran.load(); })) << threads;

        FinishObserver observer;
        RenderCoordinator coordinator(executor, main.poster(), observer);
        RenderInputs in;
        in.width = 64;
        in.height = 40;
        in.viewport = Viewport{-2, 1, -1, 1};
        in.colorTable = {{1, 0, 0}, {0, 0, 1}};
        coordinator.start(in);
        EXPECT_TRUE(within(std::chrono::seconds(20), [&observer] { return observer.finishedOnce; }, &main))
            << threads;
        EXPECT_EQ(observer.rows, in.height) << threads;
        executor.waitIdle();
        main.drain();
    }
}

}  // namespace
}  // namespace spiral

int main(int argc, char** argv) {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof usable, &usable) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &usable)) continue;
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            break;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
