#pragma once
// The owning thread of the engine's tests: background jobs post closures into a
// queue, and the test runs them by hand, in order or shuffled.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "engine/parallel.hpp"

namespace spiral::test {

class ManualPoster {
public:
    // Safe to call from any worker thread.
    MainPoster poster() {
        return [this](std::function<void()> closure) {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(closure));
        };
    }

    // As poster(), but the first `count` postings call `raise` (which throws) instead,
    // as a queue out of memory would.
    MainPoster failingPoster(int count, std::function<void()> raise) {
        auto left = std::make_shared<std::atomic<int>>(count);
        return [this, left, raise = std::move(raise)](std::function<void()> closure) {
            if (left->fetch_sub(1) > 0) raise();
            poster()(std::move(closure));
        };
    }

    size_t pending() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return queue_.size();
    }

    // Runs the queued closures, and those they post, in posting order; returns how many ran.
    size_t drain() { return run(false, 0); }

    // Runs the closures queued now in an order shuffled by seed.
    size_t drainShuffled(uint32_t seed) { return run(true, seed); }

private:
    size_t run(bool shuffle, uint32_t seed) {
        std::vector<std::function<void()>> batch;
        size_t ran = 0;
        do {
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
                queue_.clear();
            }
            if (shuffle) {
                std::mt19937 rng(seed);
                std::shuffle(batch.begin(), batch.end(), rng);
            }
            for (auto& closure : batch) closure();
            ran += batch.size();
        } while (!shuffle && !batch.empty());
        return ran;
    }

    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace spiral::test
