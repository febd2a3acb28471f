/*
 * Plays a microphone whose capture thread delivers only what a test has queued. feed() and
 * unplug() add jobs, the thread started by ScriptedCapture takes them one at a time and calls the
 * block or interrupt handler, and feed() waits for the in-flight count to drop to zero. The queue,
 * counters and flags belong to ScriptedMicrophone and are guarded by its mutex; one condition
 * variable serves both sides, so each waiter tests its own condition.
 */
#include "tests/support/scripted_microphone.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace spiral {

class ScriptedCapture final : public AudioCapture {
public:
    explicit ScriptedCapture(ScriptedMicrophone& mic) : mic_(mic) {}
    ~ScriptedCapture() override { stop(); }

    bool start(BlockHandler onBlock, InterruptHandler onInterrupt) override {
        std::unique_lock lock(mic_.mutex_);
        // A running capture reports success without counting another start. After stop() has
        // joined the thread, the same object can be started again.
        if (thread_.joinable()) return true;
        if (!mic_.present_) return false;
        ++mic_.starts_;
        mic_.capturing_ = true;
        mic_.quit_ = false;
        mic_.jobs_.clear();
        const std::thread::id owner = std::this_thread::get_id();
        thread_ = std::thread([this, owner, onBlock = std::move(onBlock), onInterrupt = std::move(onInterrupt)] {
            // start() still holds the mutex, so the new thread waits here until thread_ has been
            // assigned.
            std::unique_lock jobsLock(mic_.mutex_);
            for (;;) {
                mic_.changed_.wait(jobsLock, [this] { return mic_.quit_ || !mic_.jobs_.empty(); });
                // Quitting comes before the queue, so jobs still waiting at a stop are not
                // delivered.
                if (mic_.quit_) break;
                ScriptedMicrophone::Job job = std::move(mic_.jobs_.front());
                mic_.jobs_.pop_front();
                // Handlers run without the lock; otherwise one that called a locking method such
                // as isCapturing() would deadlock.
                jobsLock.unlock();
                if (job.interrupt) {
                    onInterrupt();
                } else {
                    onBlock(job.samples.data(), job.samples.size(), job.sampleRate);
                }
                jobsLock.lock();
                if (!job.interrupt && std::this_thread::get_id() != owner) ++mic_.blocksFromOtherThreads_;
                // A job stays in flight until its handler has returned, so feed() waits for the
                // handling and not just for an empty queue.
                --mic_.jobsInFlight_;
                mic_.changed_.notify_all();
            }
            mic_.capturing_ = false;
            mic_.changed_.notify_all();
        });
        return true;
    }

    void stop() override {
        {
            std::lock_guard lock(mic_.mutex_);
            if (!thread_.joinable()) return;
            mic_.quit_ = true;
            // Only the waiting jobs are taken off; one being handled lowers the count itself. With
            // three waiting and one running, 4 becomes 1 here and 0 when that handler returns.
            mic_.jobsInFlight_ -= static_cast<int>(mic_.jobs_.size());
            mic_.jobs_.clear();
        }
        mic_.changed_.notify_all();
        // Joined outside the lock because the thread needs the mutex to finish. For the same
        // reason stop() must not be called from a handler: the thread would be joining itself.
        thread_.join();
    }

private:
    ScriptedMicrophone& mic_;
    std::thread thread_;
};

void ScriptedMicrophone::setPresent(bool present) {
    std::lock_guard lock(mutex_);
    present_ = present;
}

std::unique_ptr<AudioCapture> ScriptedMicrophone::makeCapture() { return std::make_unique<ScriptedCapture>(*this); }

bool ScriptedMicrophone::isCapturing() const {
    std::lock_guard lock(mutex_);
    return capturing_;
}

int ScriptedMicrophone::startCount() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

int ScriptedMicrophone::blocksFromOtherThreads() const {
    std::lock_guard lock(mutex_);
    return blocksFromOtherThreads_;
}

bool ScriptedMicrophone::feed(const std::vector<float>& samples, int blocks, double sampleRate) {
    std::unique_lock lock(mutex_);
    if (!capturing_ || quit_) return false;
    for (int i = 0; i < blocks; ++i) jobs_.push_back(Job{samples, sampleRate, false});
    jobsInFlight_ += blocks;
    changed_.notify_all();
    // The second condition releases the caller when the capture ends during the wait.
    changed_.wait(lock, [this] { return jobsInFlight_ == 0 || !capturing_; });
    return jobsInFlight_ == 0;
}

bool ScriptedMicrophone::unplug() {
    std::lock_guard lock(mutex_);
    if (!capturing_ || quit_) return false;
    jobs_.push_back(Job{{}, 0, true});
    ++jobsInFlight_;
    changed_.notify_all();
    return true;
}

std::vector<float> ScriptedMicrophone::tone(double hz, double amplitude, std::size_t frames, double sampleRate) {
    std::vector<float> samples(frames);
    for (std::size_t n = 0; n < frames; ++n) {
        samples[n] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(n) / sampleRate));
    }
    return samples;
}

}  // namespace spiral
