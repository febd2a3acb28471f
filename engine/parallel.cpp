#include "engine/parallel.hpp"

#include <thread>

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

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
    tbb::task_group jobs;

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
    impl_->background.execute([this, job = std::move(job)]() mutable {
        impl_->jobs.run([job = std::move(job)] { job(); });
    });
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
    impl_->background.execute([this] { impl_->jobs.wait(); });
}

}  // namespace spiral
