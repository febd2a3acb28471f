#include "engine/parallel.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

namespace spiral {

namespace {
// The background arena has no caller thread in it: its n threads are all TBB workers, so
// TBB's pool (its default concurrency - 1 workers) must hold n of them. On a full-width
// executor that is one worker more than the default; with a single usable processor the
// default pool has no worker at all, and background jobs would never run. Only executors
// that need more ask: TBB applies the smallest such limit process-wide.
std::unique_ptr<tbb::global_control> poolFor(int n) {
    const auto wanted = static_cast<size_t>(n) + 1;
    if (wanted <= static_cast<size_t>(tbb::info::default_concurrency())) return nullptr;
    return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, wanted);
}
}  // namespace

struct Executor::Impl {
    int threads;
    std::unique_ptr<tbb::global_control> pool;
    tbb::task_arena background;
    tbb::task_arena interactive;
    // Jobs enqueued and not yet ended; waitIdle() waits for zero.
    std::mutex mutex;
    std::condition_variable idle;
    int pending = 0;

    void jobEnded() {
        const std::lock_guard<std::mutex> lock(mutex);
        if (--pending == 0) idle.notify_all();
    }

    explicit Impl(int n)
        : threads(n),
          pool(poolFor(n)),
          background(n, 0, tbb::task_arena::priority::normal),
          // The caller thread is one of the interactive arena's slots.
          interactive(n, 1, tbb::task_arena::priority::high) {}
};

namespace {
int resolveThreads(int threads) {
    if (threads > 0) return threads;
    const unsigned hw = std::thread::hardware_concurrency();
    return hw == 0 ? 1 : static_cast<int>(hw);
}

void rows(int count, const std::function<void(int)>& body) {
    if (count <= 0) return;
    // Grain 1 with the simple partitioner: row costs differ by orders of magnitude,
    // so every row is its own task and idle threads steal.
    tbb::parallel_for(tbb::blocked_range<int>(0, count, 1),
                      [&](const tbb::blocked_range<int>& r) {
                          for (int j = r.begin(); j != r.end(); ++j) body(j);
                      },
                      tbb::simple_partitioner());
}
}  // namespace

Executor::Executor(int threads) : impl_(std::make_unique<Impl>(resolveThreads(threads))) {}

Executor::~Executor() { waitIdle(); }

int Executor::threadCount() const { return impl_->threads; }

void Executor::enqueue(std::function<void()> job) {
    {
        const std::lock_guard<std::mutex> lock(impl_->mutex);
        ++impl_->pending;
    }
    // enqueue, never execute: execute waits for a free slot of the arena, and while a
    // render fills every slot the caller (the GUI thread) would wait for a row to end.
    // Enqueued jobs are taken first-in first-out by threads that run out of rows, as
    // execute's delegated jobs were.
    try {
        impl_->background.enqueue([impl = impl_.get(), job = std::move(job)] {
            try {
                job();
            } catch (...) {
                // A job reports its own failures; one that still throws ends here, never the
                // program (nothing may leave an enqueued task).
            }
            impl->jobEnded();
        });
    } catch (...) {
        impl_->jobEnded();
        throw;
    }
}

void Executor::parallelRowsBackground(int count, const std::function<void(int)>& body) { rows(count, body); }

void Executor::parallelRowsBlocking(int count, const std::function<void(int)>& body) {
    if (count <= 0) return;
    if (impl_->threads == 1) {
        for (int j = 0; j < count; ++j) body(j);
        return;
    }
    impl_->interactive.execute([&] { rows(count, body); });
}

void Executor::waitIdle() {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->pending == 0; });
}

}  // namespace spiral
