#pragma once
// Monotonic time behind an interface, so tests move it by hand.
#include <chrono>

namespace spiral {

class TimeSource {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~TimeSource() = default;
    virtual time_point now() const = 0;
};

class SystemTimeSource final : public TimeSource {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace spiral
