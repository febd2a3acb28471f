/*
 * Drives the slider with simulated mouse input and accessibility actions and checks the values and
 * requests it reports. SliderRig plays the part of the surrounding program: it owns the parameter,
 * gives the slider a spec that reads it, and records the callbacks. Each test then compares three
 * things that may differ: the value shown, the parameter behind it and the list of reported
 * changes.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

#include "tuning/ui/bracket_slider_control.hpp"

namespace spiral {
namespace {

// A slider 300 wide over a plain parameter: the track runs from x 86 to 300 - 46 - 8 = 246.
struct SliderRig {
    explicit SliderRig(bool log = false) {
        spec.title = "GLOW BOOST";
        spec.range = log ? TuningRange{0.1, 8.0} : TuningRange{0.0, 6.0};
        spec.isLog = log;
        spec.defaultValue = 2.5;
        spec.formatString = "%.1f";
        spec.about = "how much treble flares the glow";
        // The callbacks capture this, so a rig must not be copied or moved once built.
        spec.get = [this] { return parameter; };
        spec.set = [this](double v) { parameter = v; };
        spec.isEnabled = [this] { return enabled; };
        slider = std::make_unique<BracketSliderControl>(spec);
        slider->resize(300, BracketSliderControl::rowHeight);
        // Logs the value and also stores it, so a later refresh reads the dragged value back
        // through get.
        slider->onChange = [this](double v) {
            changes.push_back(v);
            parameter = v;
        };
        slider->onRequestHelp = [this] { ++helpRequests; };
        slider->onRequestNumericEntry = [this] { ++entryRequests; };
        slider->show();
    }
    void press(double x, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(slider.get(), Qt::LeftButton, modifiers, QPoint(static_cast<int>(x), 10));
    }
    void release(double x) { QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(static_cast<int>(x), 10)); }

    double parameter = 2.5;
    bool enabled = true;
    std::vector<double> changes;
    int helpRequests = 0;
    int entryRequests = 0;
    TuningSliderSpec spec;
    // Declared last so that it is destroyed first, while the fields its callbacks refer to still
    // exist.
    std::unique_ptr<BracketSliderControl> slider;
};

struct PressCase {
    const char* name;
    double x;
    bool enabled;
    bool alt;
    int help;
    std::vector<double> changes;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// On the track from 86 to 246, x 166 is halfway and gives 3.0 of 6.0. Presses slightly outside, at
// 76 and 255, still count and clamp to the ends, while 257 does nothing. The help zone wins over
// Alt and over the disabled state. The rig already stands at 2.5, so the Alt case shows that a
// reset is reported even when the value stays the same.
const PressCase kPresses[] = {
    {"HelpZoneEdge", 75, true, false, 1, {}},
    {"TrackStartMinusTen", 76, true, false, 0, {0.0}},
    {"WithinEndMargin", 255, true, false, 0, {6.0}},
    {"PastEndMargin", 257, true, false, 0, {}},
    {"MiddleOfTrack", 166, true, false, 0, {3.0}},
    {"AltResetsToDefault", 166, true, true, 0, {2.5}},
    {"AltInHelpZoneOpensHelp", 20, true, true, 1, {}},
    {"DisabledIgnoresDrag", 166, false, false, 0, {}},
    {"DisabledIgnoresAlt", 166, false, true, 0, {}},
    {"DisabledStillOpensHelp", 30, false, false, 1, {}},
};

class SliderPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(SliderPress, DecidesByPositionModifierAndEnabledState) {
    const PressCase& c = GetParam();
    SliderRig rig;
    rig.enabled = c.enabled;
    rig.press(c.x, c.alt ? Qt::AltModifier : Qt::NoModifier);
    EXPECT_EQ(rig.helpRequests, c.help);
    ASSERT_EQ(rig.changes.size(), c.changes.size());
    for (std::size_t i = 0; i < c.changes.size(); ++i) EXPECT_NEAR(rig.changes[i], c.changes[i], 1e-9);
    // An Alt press changes the value without starting a drag; otherwise the next mouse movement
    // would overwrite the default just set.
    EXPECT_EQ(rig.slider->isDragging(), !c.changes.empty() && !c.alt);
    rig.release(c.x);
    EXPECT_FALSE(rig.slider->isDragging());
}

INSTANTIATE_TEST_SUITE_P(Presses, SliderPress, ::testing::ValuesIn(kPresses),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BracketSlider, DragFollowsPointerAndRefreshKeepsTheDraggedValue) {
    SliderRig rig;
    rig.press(126);
    QTest::mouseMove(rig.slider.get(), QPoint(206, 10));
    // 206 is 120 of 160 along the track, and 0.75 of 6.0 is 4.5.
    EXPECT_NEAR(rig.slider->current(), 4.5, 1e-9);
    rig.parameter = 1.0;  // changed elsewhere during the drag
    rig.slider->refresh();
    EXPECT_NEAR(rig.slider->current(), 4.5, 1e-9);
    rig.release(206);
    rig.slider->refresh();
    // The release must not report a value again, because onChange would then write 4.5 over the
    // 1.0 set from elsewhere.
    EXPECT_EQ(rig.slider->current(), 1.0);
}

TEST(BracketSlider, OutOfRangeParameterIsShownClampedAndNotChanged) {
    SliderRig rig;
    rig.parameter = 10.0;
    rig.slider->refresh();
    EXPECT_EQ(rig.slider->current(), 6.0);
    EXPECT_EQ(rig.slider->valueText(), "6.0");
    // Writing the clamped value back would alter an out-of-range parameter merely by showing it.
    EXPECT_EQ(rig.parameter, 10.0);
    EXPECT_TRUE(rig.changes.empty());
}

TEST(BracketSlider, DoubleClickAsksForNumericEntryAfterRelease) {
    SliderRig rig;
    // QTest's double click ends on the second press; the release comes separately.
    QTest::mouseDClick(rig.slider.get(), Qt::LeftButton, {}, QPoint(166, 10));
    // Runs the event loop while the button is held, so a request queued by the second press would
    // show up in the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.entryRequests, 0);  // not while the button is down
    rig.release(166);
    EXPECT_FALSE(rig.slider->isDragging());
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.entryRequests, 1);

    rig.enabled = false;
    QTest::mouseDClick(rig.slider.get(), Qt::LeftButton, {}, QPoint(166, 10));
    rig.release(166);
    QCoreApplication::processEvents();
    // The count stays at 1, so a disabled row does not ask for entry.
    EXPECT_EQ(rig.entryRequests, 1);
}

TEST(BracketSlider, NarrowControlKeepsATwentyPointTrack) {
    SliderRig rig;
    rig.slider->resize(100, BracketSliderControl::rowHeight);
    // The usual sum would give 100 - 46 - 8 - 86 = -40, so a minimum width has to step in; the
    // left edge stays where it was.
    EXPECT_EQ(rig.slider->trackRect().width(), 20);
    EXPECT_EQ(rig.slider->trackRect().left(), 86);
}

TEST(BracketSliderAccessibility, NameValueAndSteps) {
    SliderRig rig(/*log=*/true);
    rig.enabled = false;  // steps apply on disabled rows too
    // Qt keeps this interface and deletes it along with the widget, so the test must not delete
    // it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(rig.slider.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Slider);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Glow Boost");
    EXPECT_EQ(accessible->text(QAccessible::Value), "2.5");

    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    const double before = rig.slider->current();
    actions->doAction(QAccessibleActionInterface::increaseAction());
    const double up = rig.slider->current();
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_NEAR(rig.slider->current() / up, up / before, 1e-9);  // a constant ratio on a log row
    EXPECT_EQ(rig.changes.size(), 2u);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    // One step down undoes one step up, so steps are equal parts of the track rather than equal
    // amounts of value.
    EXPECT_NEAR(rig.slider->current(), up, 1e-9);
    EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromStdString(rig.spec.format(up)));

    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toDouble(), 8.0);
    value->setCurrentValue(100.0);
    // An assistive tool can ask for any number, so 100 is clamped to the upper end of the range.
    EXPECT_EQ(rig.slider->current(), 8.0);
}

}  // namespace
}  // namespace spiral
