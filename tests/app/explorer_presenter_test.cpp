// The presenter does what a reported change needs, once each and in the window's order:
// the recolour (none when a render follows), save and dot, the
// switches, and the render last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/explorer_presenter.hpp"

namespace spiral {
namespace {

// One row of the table: the change to report and the full log it must leave. The log is compared
// whole, so a missing, repeated, extra or misplaced step fails the case.
struct PresenterCase {
    const char* name;
    ChangeSet changes;
    std::vector<std::string> expected;
};

class ExplorerPresenterOrder : public testing::TestWithParam<PresenterCase> {};

TEST_P(ExplorerPresenterOrder, RunsWhatTheChangeNeedsOnceInTheWindowsOrder) {
    Explorer explorer;
    std::vector<std::string> ran;
    // Builds an action that appends its own name to `ran`. It holds `ran` by reference, which is
    // sound because `ran` is declared before the presenter and so outlives it.
    auto step = [&ran](const char* what) { return [&ran, what] { ran.emplace_back(what); }; };
    const ExplorerPresenter presenter(explorer,
                                      PresenterActions{step("recolor"), step("save"), step("dot"),
                                                       step("refresh"), step("render")});
    explorer.report(GetParam().changes);
    EXPECT_EQ(ran, GetParam().expected);
}

// With picture and colouring both set, as in "look", the expected log has no "recolor", since the
// render at the end colours the picture anyway. A settings change alone gives two steps, "save"
// and then "dot".
const std::vector<PresenterCase> kCases{
    {"effect", Change::colouring | Change::switches, {"recolor", "refresh"}},
    {"phase", Change::colouring, {"recolor"}},
    {"speed", Change::settings, {"save", "dot"}},
    {"navigation", Change::picture, {"render"}},
    {"look",
     Change::picture | Change::colouring | Change::switches | Change::settings,
     {"save", "dot", "refresh", "render"}},
    {"reset_all",
     Change::picture | Change::switches | Change::settings,
     {"save", "dot", "refresh", "render"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ExplorerPresenterOrder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PresenterCase>& c) { return std::string(c.param.name); });

TEST(ExplorerPresenter, StopsListeningWhenItGoes) {
    Explorer explorer;
    int recolours = 0;
    {
        PresenterActions actions{[&recolours] { ++recolours; }, [] {}, [] {}, [] {}, [] {}};
        const ExplorerPresenter presenter(explorer, std::move(actions));
        explorer.setCycleOffset(0.25);
    }
    // The presenter died with the inner scope, so only the 0.25 change is counted and `recolours`
    // stays at 1.
    explorer.setCycleOffset(0.5);
    EXPECT_EQ(recolours, 1);
}

}  // namespace
}  // namespace spiral
