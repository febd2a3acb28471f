#pragma once
// Tells single clicks from double clicks on grid cards. Every completed click reports at once
// (no waiting to see whether a second follows); the second click on the same card within the
// double-click interval and distance reports as the double. So a double click is "click, then
// double" and an owner that applies on the click never has to apply again on the double.
#include <chrono>
#include <optional>

#include "platform/clock.hpp"

namespace spiral {

struct CardPosition {
    int section = -1;
    int row = -1;
    friend bool operator==(const CardPosition&, const CardPosition&) = default;
};

class ClickArbiter {
public:
    enum class Kind { single, doubled };

    // `clock` is not owned; null means the steady clock.
    ClickArbiter(const TimeSource* clock, std::chrono::milliseconds interval, int distance);

    // A press and release over `card` at (x, y) viewport px.
    Kind click(CardPosition card, int x, int y);
    // Whether a click on `card` at (x, y) now would complete a double click.
    bool completesDouble(CardPosition card, int x, int y) const;
    // A click elsewhere (a gap, another button) breaks a pending double.
    void reset() { last_.reset(); }

    void setClock(const TimeSource* clock) { clock_ = clock; }
    void setInterval(std::chrono::milliseconds interval) { interval_ = interval; }

private:
    struct Click {
        CardPosition card;
        int x = 0;
        int y = 0;
        TimeSource::time_point at;
    };

    TimeSource::time_point now() const;

    const TimeSource* clock_ = nullptr;
    std::chrono::milliseconds interval_;
    int distance_ = 0;
    std::optional<Click> last_;
};

}  // namespace spiral
