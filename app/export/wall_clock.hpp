#pragma once
// Calendar time behind an interface: export names carry it, tests fix it.
#include <QDateTime>

namespace spiral {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00 UTC, with the fraction.
    virtual double secondsSince1970() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    double secondsSince1970() const override {
        return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    }
};

class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(double seconds) : seconds_(seconds) {}
    double secondsSince1970() const override { return seconds_; }
    void set(double seconds) { seconds_ = seconds; }

private:
    double seconds_;
};

}  // namespace spiral
