/*
 * Checks that the tag's text and accessible name follow the mode, that its width ignores the dot,
 * and that a click calls onTap once.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

#include "tuning/ui/advanced_mode_tag.hpp"

namespace spiral {
namespace {

TEST(AdvancedModeTag, TextNameAndStableWidthPerMode) {
    AdvancedModeTag tag;
    int taps = 0;
    tag.onTap = [&] { ++taps; };
    tag.show();
    EXPECT_EQ(tag.text(), "ADVANCED MODE");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&tag);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Advanced mode");

    const int width = tag.width();
    // Room for the dot has to be kept while it is hidden, or showing it would widen the tag.
    tag.setDotVisible(true);
    EXPECT_EQ(tag.width(), width);
    EXPECT_EQ(tag.sizeHint().width(), width);

    tag.setAdvancedMode(true);
    EXPECT_EQ(tag.text(), "‹ STANDARD MODE");
    EXPECT_EQ(accessible->text(QAccessible::Name), "Standard mode");

    QTest::mouseClick(&tag, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace spiral
