/*
 * Pins the rows that buildTuningTabs makes for a host, and the arithmetic behind a slider. The
 * specs keep calling back into the host: get reads its state, set writes it, and its counters show
 * which follow-up steps ran, so the host must outlive the tabs. kRows holds the expected layout
 * and kSetters the expected side effects. Rows are looked up by title alone, so a title must be
 * unique across tabs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fake_tuning_host.hpp"
#include "tuning/tuning_table.hpp"

namespace spiral {
namespace {

struct RowCase {
    const char* tab;
    const char* title;
    double lower;
    double upper;
    bool isLog;
    double defaultValue;
    const char* format;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.title; }

// Order counts, because TabsAndRowsInOrder compares by index. Each logarithmic row has a lower end
// above zero, since a scale of ratios cannot reach zero.
const RowCase kRows[] = {
    {"COLOR", "FREQUENCY", 0.1, 8.0, true, 2.0, "%.2f"},
    {"COLOR", "PHASE", 0.0, 1.0, false, 0.0, "%.2f"},
    {"COLOR", "SPEED", 0.02, 1.0, true, 0.12, "%.2f/s"},
    {"COLOR", "CURVE", 0.4, 2.5, false, 1.0, "%.2f"},
    {"DISTANCE ESTIMATION", "THICKNESS", -2.0, 6.0, false, 0.0, "%.1f"},
    {"DISTANCE ESTIMATION", "SOFTNESS", 0.25, 8.0, true, 2.0, "%.1f"},
    {"GLOW", "STRENGTH", 0.0, 2.0, false, 0.9, "%.2f"},
    {"GLOW", "RADIUS", 0.2, 8.0, true, 0.8, "%.1f"},
    {"GLOW", "DIM", 0.3, 1.0, false, 0.8, "%.2f"},
    {"GLOW", "TINT", 0.0, 1.0, false, 0.0, "%.2f"},
    {"TRAPS", "REACH", 0.05, 1.5, true, 0.4, "%.2f"},
    {"TRAPS", "SHARPNESS", 0.15, 2.0, true, 0.45, "%.2f"},
    {"TRAPS", "GLINT", 0.0, 0.8, false, 0.35, "%.2f"},
    {"RELIEF", "DIRECTION", 0.0, 360.0, false, 225.0, "%.0f°"},
    {"RELIEF", "DRAMA", 0.0, 100.0, false, 58.82296529141268, "%.0f%%"},
    {"RELIEF", "HEIGHT", 0.25, 3.0, false, 1.0, "%.2f×"},
    {"RELIEF", "SHADOW", -0.3, 0.3, false, 0.0, "%+.2f"},
    {"RELIEF", "SHINE", 0.0, 2.0, false, 1.0, "%.2f×"},
    {"RELIEF", "EDGE CALM", 0.2, 1.4, false, 0.6000000238418579, "%.2f"},
    {"SOUND", "SENSITIVITY", 0.25, 4.0, true, 1.0, "%.2f×"},
    {"SOUND", "SPIN", 0.0, 0.5, false, 0.12, "%.2f"},
    {"SOUND", "HUE", 0.0, 1.0, false, 1.0, "%.2f"},
    {"SOUND", "GLOW BOOST", 0.0, 6.0, false, 2.5, "%.1f"},
    {"SOUND", "SHOCKWAVE", 0.0, 1.0, false, 0.6, "%.2f"},
    {"SOUND", "RESPONSE", 0.25, 4.0, true, 1.0, "%.2f×"},
};

TEST(TuningTable, TabsAndRowsInOrder) {
    FakeTuningHost host;
    const std::vector<TuningTab> tabs = buildTuningTabs(host);
    std::vector<std::pair<std::string, std::string>> built;
    for (const TuningTab& tab : tabs) {
        for (const TuningSliderSpec& spec : tab.specs) built.emplace_back(tab.name, spec.title);
    }
    // Has to stop the test on a mismatch, as the loop below indexes kRows by the built count and
    // could run past its end.
    ASSERT_EQ(built.size(), std::size(kRows));
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].first, kRows[i].tab);
        EXPECT_EQ(built[i].second, kRows[i].title);
    }
}

class TableRow : public ::testing::TestWithParam<RowCase> {
protected:
    const TuningSliderSpec& row() {
        for (const TuningTab& tab : tabs) {
            for (const TuningSliderSpec& spec : tab.specs) {
                if (spec.title == GetParam().title) return spec;
            }
        }
        // A reference result has no empty value, so a missing title throws, and GoogleTest reports
        // that as a failure of the test.
        throw std::runtime_error("no such row");
    }
    // Must stay declared before tabs, whose initialiser passes it to buildTuningTabs; members are
    // initialised in declaration order.
    FakeTuningHost host;
    std::vector<TuningTab> tabs = buildTuningTabs(host);
};

TEST_P(TableRow, RangeScaleDefaultFormatAndHelp) {
    const RowCase& c = GetParam();
    const TuningSliderSpec& spec = row();
    EXPECT_EQ(spec.range.lower, c.lower);
    EXPECT_EQ(spec.range.upper, c.upper);
    EXPECT_EQ(spec.isLog, c.isLog);
    EXPECT_EQ(spec.defaultValue, c.defaultValue);
    EXPECT_EQ(spec.formatString, c.format);
    EXPECT_FALSE(spec.about.empty());
    EXPECT_FALSE(spec.up.empty());
    EXPECT_FALSE(spec.down.empty());
    // At the host's start state every row reads its default (the light sits at its start).
    if (std::string(c.title) != "DRAMA") {
        // DRAMA is left out because its default belongs to a radius of 0.7071, while (-0.5, -0.5)
        // lies at 0.70710678. That reads as 58.8235 against a default of 58.8230.
        EXPECT_DOUBLE_EQ(spec.get(), c.defaultValue);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TableRow, ::testing::ValuesIn(kRows), [](const auto& p) {
    std::string name = p.param.title;
    for (char& ch : name) {
        // GoogleTest accepts only letters, digits and underscores in these names, so EDGE CALM
        // becomes EDGE_CALM.
        if (ch == ' ') ch = '_';
    }
    return name;
});

// The result points into tabs, so the vector has to outlive it and stay unchanged while it is in
// use.
const TuningSliderSpec& findRow(const std::vector<TuningTab>& tabs, const std::string& title) {
    for (const TuningTab& tab : tabs) {
        for (const TuningSliderSpec& spec : tab.specs) {
            if (spec.title == title) return spec;
        }
    }
    throw std::runtime_error("no such row");
}

// The fields after value are exact counts on a new host after one set call, so a zero is checked
// just as strictly as a one.
struct SetterCase {
    const char* title;
    double value;
    int recolors;
    int relights;
    int saves;
    int dots;
    int shadingCopies;
    int speedSets;
    int lightSets;
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.title; }

// Each setter class does exactly its listed effects, and never more.
const SetterCase kSetters[] = {
    {"FREQUENCY", 3.0, 1, 0, 0, 0, 0, 0, 0},  {"PHASE", 0.5, 1, 0, 0, 0, 0, 0, 0},
    {"SPEED", 0.5, 0, 0, 0, 0, 0, 1, 0},      {"CURVE", 1.5, 1, 0, 1, 1, 1, 0, 0},
    {"GLINT", 0.5, 1, 0, 1, 1, 1, 0, 0},      {"HEIGHT", 2.0, 0, 1, 1, 1, 1, 0, 0},
    {"EDGE CALM", 1.0, 0, 1, 1, 1, 1, 0, 0},  {"DIRECTION", 90.0, 0, 0, 0, 0, 0, 0, 1},
    {"DRAMA", 30.0, 0, 0, 0, 0, 0, 0, 1},     {"SPIN", 0.3, 0, 0, 1, 1, 0, 0, 0},
};

class SetterClass : public ::testing::TestWithParam<SetterCase> {};

// The table separates the kinds of row. CURVE recolours, saves, updates the dot and copies the
// shading once each; HEIGHT does the same with a relight in place of the recolour. SPIN saves and
// updates the dot without redrawing, and FREQUENCY only asks for a recolour.
TEST_P(SetterClass, WritesTheValueThenDoesItsClassSteps) {
    const SetterCase& c = GetParam();
    FakeTuningHost host;
    const std::vector<TuningTab> tabs = buildTuningTabs(host);
    const TuningSliderSpec& spec = findRow(tabs, c.title);
    spec.set(c.value);
    // The tolerance is for DIRECTION and DRAMA, whose values pass through sine and cosine and are
    // worked back from x and y.
    EXPECT_NEAR(spec.get(), c.value, 1e-9);
    EXPECT_EQ(host.recolorRequests, c.recolors);
    EXPECT_EQ(host.reliefRelights, c.relights);
    EXPECT_EQ(host.saves, c.saves);
    EXPECT_EQ(host.dotUpdates, c.dots);
    EXPECT_EQ(host.shadingCopies, c.shadingCopies);
    EXPECT_EQ(host.speedSets, c.speedSets);
    EXPECT_EQ(host.lightSets, c.lightSets);
}

INSTANTIATE_TEST_SUITE_P(Setters, SetterClass, ::testing::ValuesIn(kSetters), [](const auto& p) {
    std::string name = p.param.title;
    for (char& ch : name) {
        if (ch == ' ') ch = '_';
    }
    return name;
});

TEST(TuningTable, SpeedIsEnabledOnlyWhileAnimatingAndTabsFollowTheirEffect) {
    FakeTuningHost host;
    const std::vector<TuningTab> tabs = buildTuningTabs(host);
    const TuningSliderSpec& speed = findRow(tabs, "SPEED");
    EXPECT_FALSE(speed.enabled());
    // The spec was built before this change, so enabled has to ask the host at each call and not
    // keep an answer from build time.
    host.animating = true;
    EXPECT_TRUE(speed.enabled());
    EXPECT_TRUE(findRow(tabs, "FREQUENCY").enabled());
    // The five flags cover the five tabs after COLOR.
    for (bool& on : host.effects) on = true;
    EXPECT_FALSE(tabs[0].isModeOn());  // COLOR is never marked
    for (std::size_t i = 1; i < tabs.size(); ++i) EXPECT_TRUE(tabs[i].isModeOn()) << tabs[i].name;
}

TEST(PolarLight, ReadingsAndSettingsOfTheLight) {
    FakeTuningHost host;
    const std::vector<TuningTab> tabs = buildTuningTabs(host);
    const TuningSliderSpec& direction = findRow(tabs, "DIRECTION");
    const TuningSliderSpec& drama = findRow(tabs, "DRAMA");
    // The plain arctangent angle of (-0.5, -0.5) is -135 degrees, so the row has to wrap it into 0
    // to 360.
    EXPECT_DOUBLE_EQ(direction.get(), 225.0);
    // 100 percent is the distance to the corner (0.85, 0.85), about 1.2021. The start radius of
    // 0.7071068 divided by that is 1/1.7, or 58.82 percent.
    EXPECT_DOUBLE_EQ(drama.get(), 58.82352941176472);
    EXPECT_EQ(drama.format(drama.get()), "59%");

    drama.set(0);
    EXPECT_NEAR(std::hypot(host.lightX, host.lightY), 0.0, 1e-15);
    // A light at the centre has no angle, so the row must supply one; 225 is both its default and
    // the direction it had before.
    EXPECT_EQ(direction.get(), 225.0);
    direction.set(90);
    // Keeping the zero radius would leave the light stuck at the centre whatever the direction, so
    // the row moves it out to 0.7071.
    EXPECT_NEAR(std::hypot(host.lightX, host.lightY), 0.7071, 1e-12);
    EXPECT_NEAR(direction.get(), 90.0, 1e-9);

    direction.set(180);
    drama.set(100);  // the corner distance at 180 degrees clamps x to -0.85
    // Radius 1.2021 at 180 degrees is cut to 0.85, and 0.85 / 1.2021 is 70.71 percent. The row
    // reads back what the host holds, not what was asked for.
    EXPECT_NEAR(drama.get(), 70.71067811865476, 1e-9);
    EXPECT_EQ(drama.format(drama.get()), "71%");

    direction.set(0);
    const double x0 = host.lightX, y0 = host.lightY;
    // Both ends of the DIRECTION track must put the light at the same point, apart from rounding
    // in sine and cosine.
    direction.set(360);
    EXPECT_NEAR(host.lightX, x0, 1e-12);
    EXPECT_NEAR(host.lightY, y0, 1e-12);
}

TEST(HelpText, LinesFromTheRowTexts) {
    FakeTuningHost host;
    const std::vector<TuningTab> tabs = buildTuningTabs(host);
    EXPECT_EQ(findRow(tabs, "RADIUS").helpText(),
              "How far the glow spreads from the edge, in screen pixels.\n"
              "Range 0.2 to 8.0; default 0.8.\n"
              "Up: a wider halo.\n"
              "Down: a tighter one.");
    const std::string shadow = findRow(tabs, "SHADOW").helpText();
    // The limits go through the row's own format, so the plus sign shows up in the help text too.
    EXPECT_NE(shadow.find("\nRange -0.30 to +0.30; default +0.00.\n"), std::string::npos);
    const std::string drama = findRow(tabs, "DRAMA").helpText();
    EXPECT_NE(drama.find("\nRange 0% to 100%; default 59%.\n"), std::string::npos);

    TuningSliderSpec bare;
    bare.range = {0, 1};
    bare.formatString = "%.1f";
    bare.about = "(already) Capital";
    // A leading bracket has no capital form, so the sentence only gains its full stop. The lines
    // for the empty up and down texts are dropped rather than left blank.
    EXPECT_EQ(bare.helpText(), "(already) Capital.\nRange 0.0 to 1.0; default 0.0.");
    bare.down = "less";
    EXPECT_EQ(bare.helpText(), "(already) Capital.\nRange 0.0 to 1.0; default 0.0.\nDown: less.");
    bare.about.clear();
    // With no text only the full stop remains, so the capitalising step must cope with having no
    // first character.
    EXPECT_EQ(bare.helpText().substr(0, 2), ".\n");
}

TEST(SliderMapping, LinearAndLogarithmicEnds) {
    TuningSliderSpec log;
    log.range = {0.1, 8.0};
    log.isLog = true;
    // Halfway along a log track is the geometric mean: 0.1 times the square root of 80 is about
    // 0.894, which equals the square root of 0.8.
    EXPECT_NEAR(valueForFraction(log, 0.5), std::sqrt(0.8), 1e-12);
    // Zero has no logarithm, so it has to be caught and sent to the start of the track.
    EXPECT_EQ(fractionForValue(log, 0.0), 0.0);
    EXPECT_EQ(fractionForValue(log, std::nan("")), 0.0);
    EXPECT_EQ(fractionForValue(log, 100.0), 1.0);
    EXPECT_DOUBLE_EQ(valueForFraction(log, 1.0), 8.0);
    EXPECT_DOUBLE_EQ(valueForFraction(log, std::nan("")), 0.1);
    // One twentieth of the track is a constant ratio on a log row.
    const double a = valueForFraction(log, 0.30), b = valueForFraction(log, 0.35), c = valueForFraction(log, 0.40);
    // The range spans a factor of 80, so each twentieth multiplies the value by 80 to the power
    // 0.05, about 1.245.
    EXPECT_NEAR(b / a, c / b, 1e-12);

    TuningSliderSpec linear;
    linear.range = {-2.0, 6.0};
    // On this range -0.5 sits at 1.5 / 8 = 0.1875 of the track, and -2 + 0.1875 * 8 leads back to
    // -0.5.
    for (double v : {-2.0, -0.5, 0.0, 3.25, 6.0}) EXPECT_NEAR(valueForFraction(linear, fractionForValue(linear, v)), v, 1e-12);
    EXPECT_EQ(fractionForValue(linear, -10.0), 0.0);
    EXPECT_EQ(valueForFraction(linear, -1.0), -2.0);
    // std::clamp would hand NaN back because its comparisons with NaN are false, so NaN needs a
    // rule of its own: the lower end.
    EXPECT_EQ(clampToRange(linear, std::nan("")), -2.0);
    EXPECT_EQ(clampToRange(linear, 10.0), 6.0);
}

}  // namespace
}  // namespace spiral
