/*
 * Checks how a click arbiter tells a double click from two single ones, on a hand-driven clock so
 * that no test has to wait. Each table row follows a first click on card {0, 3} with a second one
 * that differs in delay, card or distance. The other tests cover what is remembered between
 * clicks: a completed double uses up the first click, and a reset forgets it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/manual_clock.hpp"
#include "widgets/grid/click_arbiter.hpp"

namespace spiral {
namespace {

using std::chrono::milliseconds;

struct SecondClick {
    const char* name;
    milliseconds after;
    CardPosition card;
    int dx;
    ClickArbiter::Kind expected;
};

// GoogleTest finds this overload by argument type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const SecondClick& c, std::ostream* os) { *os << c.name; }

class ClickArbiterTable : public ::testing::TestWithParam<SecondClick> {};

TEST_P(ClickArbiterTable, TellsTheSecondClick) {
    const SecondClick& c = GetParam();
    ManualTimeSource clock;
    ClickArbiter arbiter(&clock, milliseconds(400), 5);
    ASSERT_EQ(arbiter.click({0, 3}, 100, 100), ClickArbiter::Kind::single);
    clock.advance(c.after);
    // Asked before click(), which records the second click. The query itself must change nothing,
    // or the next line would no longer see a double.
    EXPECT_EQ(arbiter.completesDouble(c.card, 100 + c.dx, 100), c.expected == ClickArbiter::Kind::doubled);
    EXPECT_EQ(arbiter.click(c.card, 100 + c.dx, 100), c.expected);
}

// The interval is inclusive, so 400 ms still doubles and 401 does not; 6 px exceeds the allowed 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickArbiterTable,
    ::testing::Values(SecondClick{"quickSameCard", milliseconds(120), {0, 3}, 0, ClickArbiter::Kind::doubled},
                      SecondClick{"atTheInterval", milliseconds(400), {0, 3}, 0, ClickArbiter::Kind::doubled},
                      SecondClick{"tooLate", milliseconds(401), {0, 3}, 0, ClickArbiter::Kind::single},
                      SecondClick{"otherCard", milliseconds(50), {0, 4}, 0, ClickArbiter::Kind::single},
                      SecondClick{"otherSection", milliseconds(50), {1, 3}, 0, ClickArbiter::Kind::single},
                      SecondClick{"movedTooFar", milliseconds(50), {0, 3}, 6, ClickArbiter::Kind::single}),
    [](const ::testing::TestParamInfo<SecondClick>& tested) { return std::string(tested.param.name); });

TEST(ClickArbiter, AThirdQuickClickStartsOver) {
    ManualTimeSource clock;
    ClickArbiter arbiter(&clock, milliseconds(400), 5);
    EXPECT_EQ(arbiter.click({0, 0}, 1, 1), ClickArbiter::Kind::single);
    EXPECT_EQ(arbiter.click({0, 0}, 1, 1), ClickArbiter::Kind::doubled);
    EXPECT_EQ(arbiter.click({0, 0}, 1, 1), ClickArbiter::Kind::single);
}

TEST(ClickArbiter, ResetBreaksAPendingDouble) {
    ManualTimeSource clock;
    ClickArbiter arbiter(&clock, milliseconds(400), 5);
    arbiter.click({0, 0}, 1, 1);
    arbiter.reset();
    EXPECT_EQ(arbiter.click({0, 0}, 1, 1), ClickArbiter::Kind::single);
}

}  // namespace
}  // namespace spiral
