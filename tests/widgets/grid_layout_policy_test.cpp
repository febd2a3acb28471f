/*
 * Pins the widths at which the two card grids change their column count, and the card size on
 * either side. A table runs both layout functions over chosen widths, and a sweep then checks that
 * browser cards and their 10 px gaps add up to the width given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "widgets/grid/grid_layout_policy.hpp"

namespace spiral {
namespace {

struct LayoutCase {
    const char* name;
    // A function pointer lets one table serve both layouts.
    CardGridLayout (*layout)(double);
    double width;
    int columns;
    double cardWidth;
    double cardHeight;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class CardLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CardLayoutTable, GivesColumnsAndCardSize) {
    const LayoutCase& c = GetParam();
    const CardGridLayout layout = c.layout(c.width);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_NEAR(layout.cardWidth, c.cardWidth, 0.005);
    EXPECT_EQ(layout.cardHeight, c.cardHeight);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

// Two browser cards need 2 * 190 + 10 = 390 px and three need 590, so one pixel less drops a
// column. Zero, negative and NaN widths give one column of width 0 with the height unchanged.
// Online gaps are 14 px, as in (700 - 14) / 2 = 343, and a single online column also has lower
// cards.
INSTANTIATE_TEST_SUITE_P(
    Widths, CardLayoutTable,
    ::testing::Values(LayoutCase{"browser389", browserCardLayout, 389, 1, 389, 84},
                      LayoutCase{"browser390", browserCardLayout, 390, 2, 190, 84},
                      LayoutCase{"browser589", browserCardLayout, 589, 2, 289.5, 84},
                      LayoutCase{"browser590", browserCardLayout, 590, 3, 190, 84},
                      LayoutCase{"browser600", browserCardLayout, 600, 3, 193.333, 84},
                      LayoutCase{"browserZero", browserCardLayout, 0, 1, 0, 84},
                      LayoutCase{"browserNegative", browserCardLayout, -40, 1, 0, 84},
                      LayoutCase{"browserNaN", browserCardLayout, nan, 1, 0, 84},
                      LayoutCase{"online701", onlineCardLayout, 701, 3, (701 - 28) / 3.0, 108},
                      LayoutCase{"online700", onlineCardLayout, 700, 2, 343, 108},
                      LayoutCase{"online461", onlineCardLayout, 461, 2, 223.5, 108},
                      LayoutCase{"online460", onlineCardLayout, 460, 1, 460, 60}),
    [](const ::testing::TestParamInfo<LayoutCase>& tested) { return std::string(tested.param.name); });

TEST(CardLayout, BrowserCardsFillTheWidthExactly) {
    for (double width = 0; width <= 2400; width += 7) {
        const CardGridLayout layout = browserCardLayout(width);
        EXPECT_NEAR(layout.columns * layout.cardWidth + (layout.columns - 1) * 10, width, 1e-9) << width;
        // A lone column may be narrower than 190, since there is no column left to drop.
        if (layout.columns > 1) {
            EXPECT_GE(layout.cardWidth, 190) << width;
        }
    }
}

}  // namespace
}  // namespace spiral
