#include "engine/parallel.hpp"

#include <atomic>
#include <chrono>
#include <latch>
#include <new>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace spiral {
namespace {

using std::chrono::steady_clock;

// Polls `done` until it holds or a generous deadline passes: a failure, not a hang.
template <class Done>
bool within(std::chrono::seconds limit, Done done) {
    const auto deadline = steady_clock::now() + limit;
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(Executor, ASubmissionReturnsWhileALongJobHoldsEveryThread) {
    constexpr int kThreads = 2;
    Executor executor(kThreads);
    std::latch release(1);
    std::atomic<int> rowsStarted{0};
    executor.enqueue([&] {
        executor.parallelRowsBackground(kThreads, [&](int) {
            ++rowsStarted;
            release.wait();
        });
    });
    ASSERT_TRUE(within(std::chrono::seconds(20), [&] { return rowsStarted.load() == kThreads; }));

    // Submitted from a thread of its own, so a submission that waited would fail the test
    // instead of hanging it.
    std::atomic<bool> submitted{false};
    std::atomic<bool> secondRan{false};
    std::thread owner([&] {
        executor.enqueue([&] { secondRan = true; });
        submitted = true;
    });
    EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return submitted.load(); }));
    EXPECT_FALSE(secondRan.load()) << "no thread was free to run it";

    release.count_down();
    owner.join();
    executor.waitIdle();
    EXPECT_TRUE(secondRan.load());
}

TEST(Executor, WaitIdleWaitsForJobsThatJobsSubmit) {
    Executor executor(3);
    std::atomic<int> ran{0};
    for (int i = 0; i < 4; ++i) {
        executor.enqueue([&] {
            executor.enqueue([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++ran;
            });
            ++ran;
        });
    }
    executor.waitIdle();
    EXPECT_EQ(ran.load(), 8);
}

TEST(Executor, AJobThatThrowsEndsAloneAndNothingIsRethrown) {
    Executor executor(2);
    std::atomic<int> ran{0};
    executor.enqueue([] { throw std::bad_alloc(); });
    executor.enqueue([&] {
        // A failing row cancels its siblings and leaves the job.
        executor.parallelRowsBackground(64, [](int j) {
            if (j == 5) throw std::runtime_error("row 5");
        });
        ++ran;  // not reached
    });
    executor.enqueue([&] { ++ran; });
    EXPECT_NO_THROW(executor.waitIdle());
    EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace spiral
