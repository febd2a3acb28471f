/*
 * Pairs clicks by remembering the last unpaired one and comparing card, time and distance on each
 * axis with the next. With a 400 ms interval, clicks on one spot at 0, 500 and 800 ms give single,
 * single, doubled.
 */
#include "widgets/grid/click_arbiter.hpp"

#include <cstdlib>

namespace spiral {

ClickArbiter::ClickArbiter(const TimeSource* clock, std::chrono::milliseconds interval, int distance)
    : clock_(clock), interval_(interval), distance_(distance) {}

TimeSource::time_point ClickArbiter::now() const {
    return clock_ != nullptr ? clock_->now() : std::chrono::steady_clock::now();
}

bool ClickArbiter::completesDouble(CardPosition card, int x, int y) const {
    return last_ && last_->card == card && now() - last_->at <= interval_ && std::abs(x - last_->x) <= distance_ &&
           std::abs(y - last_->y) <= distance_;
}

ClickArbiter::Kind ClickArbiter::click(CardPosition card, int x, int y) {
    const TimeSource::time_point at = now();
    if (completesDouble(card, x, y)) {
        // A third quick click starts over as a single one.
        last_.reset();
        return Kind::doubled;
    }
    // Replaces a click that failed to pair, so the next is measured from here.
    last_ = Click{card, x, y, at};
    return Kind::single;
}

}  // namespace spiral
