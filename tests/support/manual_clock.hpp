#pragma once
// The tests' clock.
#include <chrono>

#include "platform/clock.hpp"

namespace spiral {

// Stands still until told to move.
class ManualTimeSource final : public TimeSource {
public:
    time_point now() const override { return now_; }
    void advance(std::chrono::steady_clock::duration by) { now_ += by; }

private:
    time_point now_{};
};

}  // namespace spiral
