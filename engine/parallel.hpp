#pragma once
// Where the engine's parallel work runs.
//
// Background jobs (renders, Julia requests, movie frames) are enqueued into a
// background arena and fan out over rows there. Blocking passes that the GUI
// thread waits for (recolour, relief, Julia colouring) run in a separate
// high-priority arena, so the waiting thread never picks up a long render row.
// The destructor cancels nothing by itself: owners bump their generations first,
// then the executor waits for every enqueued job.
#include <functional>
#include <memory>

namespace spiral {

class Executor {
public:
    // threads <= 0: one per hardware thread.
    explicit Executor(int threads = 0);
    ~Executor();
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;

    int threadCount() const;

    // Runs job in the background arena; returns at once, however busy the arena is.
    // A job catches its own failures: an exception that leaves it is dropped.
    void enqueue(std::function<void()> job);
    // From inside a background job: rows 0..count-1 in parallel, grain 1, dynamic.
    void parallelRowsBackground(int count, const std::function<void(int)>& body);
    // From the GUI thread: rows 0..count-1 in parallel; returns when all are done.
    void parallelRowsBlocking(int count, const std::function<void(int)>& body);
    // Waits until every enqueued job has ended (never from inside a job). Only
    // shutdown and tests wait; the GUI thread does not otherwise.
    void waitIdle();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Hands a closure to the thread that owns the state (the GUI thread in the app,
// a queue the test drains by hand in tests).
using MainPoster = std::function<void(std::function<void()>)>;

}  // namespace spiral
