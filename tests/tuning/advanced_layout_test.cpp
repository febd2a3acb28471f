/*
 * Pins down the layout numbers of the advanced tuning panel: its placement for a window width, the
 * docked and floating frames, the help card beside a slider, and the height and spacing of the
 * docked bar. Two more tests cover the dot for changed values and the tab picked after an effect
 * is switched on. The functions under test take plain values and return results, so no window is
 * created and many expectations are written as arithmetic on the inputs.
 */
#include <gtest/gtest.h>

#include "engine/shading.hpp"
#include "tuning/advanced_layout.hpp"
#include "tuning/sound_tuning.hpp"
#include "tuning/tuning_slider_spec.hpp"

namespace spiral {
namespace {

struct PlacementCase {
    const char* name;
    double width;
    bool advanced;
    bool chromeHidden;
    std::optional<TuningPanelPlacement> expected;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// Docking starts at exactly 1450, and 1449 still floats. Leaving advanced mode or hiding the
// chrome gives hidden even at 1600. At 300 the result is no placement at all, which is distinct
// from hidden.
const PlacementCase kPlacements[] = {
    {"Narrow", 1449, true, false, TuningPanelPlacement::floating},
    {"AtThreshold", 1450, true, false, TuningPanelPlacement::docked},
    {"SmallWindow", 860, true, false, TuningPanelPlacement::floating},
    {"Standard", 1600, false, false, TuningPanelPlacement::hidden},
    {"FullScreen", 1600, true, true, TuningPanelPlacement::hidden},
    {"NoRoomBesideSidebar", 300, true, false, std::nullopt},
};

class PanelPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PanelPlacement, FollowsWindowWidthModeAndFullScreen) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(targetPanelPlacement(c.width, c.advanced, c.chromeHidden), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, PanelPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AdvancedModeDot, ShowsOnlyForChangedPersistedValuesOutsideAdvancedMode) {
    const ShadingTuning defaults;
    const SoundTuning sound;
    // With both tunings at their defaults, 0.12 as the last argument counts as unchanged; 0.13
    // alone is enough to show the dot, and advanced mode suppresses it.
    EXPECT_FALSE(advancedModeDotVisible(false, defaults, sound, 0.12));
    EXPECT_TRUE(advancedModeDotVisible(false, defaults, sound, 0.13));
    EXPECT_FALSE(advancedModeDotVisible(true, defaults, sound, 0.13));
    ShadingTuning edgeCalm;
    edgeCalm.reliefEdgeCalm = 0.6;  // the double 0.6 is not the stored single-precision default
    EXPECT_TRUE(advancedModeDotVisible(false, edgeCalm, sound, 0.12));
    SoundTuning spin;
    spin.spin = 0.2;
    EXPECT_TRUE(advancedModeDotVisible(false, defaults, spin, 0.12));
}

TEST(AutoSelect, PicksTheTabOfAnEffectJustSwitchedOn) {
    std::vector<TuningTab> tabs(6);
    const char* names[] = {"COLOR", "DISTANCE ESTIMATION", "GLOW", "TRAPS", "RELIEF", "SOUND"};
    for (int i = 0; i < 6; ++i) tabs[static_cast<std::size_t>(i)].name = names[i];
    // COLOR has a tab but no entry among the states, so tabs and states do not match one to one
    // and the result has to be found by name.
    const TuningModeStates off = {{"DISTANCE ESTIMATION", false}, {"GLOW", false}, {"TRAPS", false},
                                  {"RELIEF", false}, {"SOUND", false}};
    TuningModeStates glowOn = off;
    glowOn["GLOW"] = true;
    EXPECT_EQ(tabToAutoSelect(tabs, {}, glowOn), std::nullopt);  // an empty record only records
    // GLOW goes from false to true, and 2 is its position in tabs, counted from 0.
    EXPECT_EQ(tabToAutoSelect(tabs, off, glowOn), 2);
    EXPECT_EQ(tabToAutoSelect(tabs, glowOn, off), std::nullopt);  // switching off keeps the selection
    EXPECT_EQ(tabToAutoSelect(tabs, glowOn, glowOn), std::nullopt);
}

TEST(PanelFrames, DockedAndFloating) {
    const QRectF bar(0, 664, 1500, 146);
    const QRectF docked = dockedPanelFrame(bar, 700);
    // The right edge is 20 short of the bar's, giving a left edge of 995, and the 124 high panel
    // has 11 free above and below it in the 146 high bar.
    EXPECT_EQ(docked, QRectF(1500 - 20 - 485, 675, 485, 124));
    // A crowded bar narrows the panel rather than overlap the stack.
    const QRectF crowded = dockedPanelFrame(bar, 1100);
    // The left edge stays 16 clear of the stack's end at 1100, which leaves 364 of the usual 485.
    // With 700 above, 716 lies left of 995 and the full width fits.
    EXPECT_EQ(crowded.left(), 1116);
    EXPECT_EQ(crowded.right(), 1480);

    const QRectF renderArea(0, 0, 500, 414);
    const QRectF floating = floatingPanelFrame(renderArea, 414);
    // 12 stays free on either side and 10 below, so an area 500 wide gives a panel 476 wide with
    // its top at 280.
    EXPECT_EQ(floating, QRectF(12, 414 - 10 - 124, 476, 124));
    EXPECT_EQ(floatingPanelFrame(QRectF(0, 0, 1000, 600), 600).center().x(), 500);
}

// Host 1300 wide; the panel is 485 wide; sliders are 21 high.
TEST(HelpCardFrame, KeepsInsidePanelAndHost) {
    const QSizeF host(1300, 810);
    const double textHeight = 60.2;  // rounds up to 61, card 81 high
    const QRectF panel(1300 - 20 - 485, 675, 485, 124);
    const QRectF rightSlider(panel.left() + 12 + 234.5, panel.top() + 33, 234.5, 21);
    const HelpCardGeometry right = helpCardFrame(host, panel, rightSlider, textHeight);
    EXPECT_EQ(right.card.width(), 330);
    EXPECT_EQ(right.card.height(), 81);
    // The slider starts at 1041.5, so a card 330 wide set 8 to its left would reach 1363.5, past
    // the panel's edge at 1280; the card is moved back to end there.
    EXPECT_EQ(right.card.right(), panel.right());
    EXPECT_EQ(right.card.bottom(), rightSlider.bottom() + 6);
    // The label is inset by 12 at the sides and 10 above and below: 330 - 24 = 306 and 81 - 20 =
    // 61.
    EXPECT_EQ(right.label, QRectF(12, 10, 306, 61));

    const QRectF flush(1300 - 485, 675, 485, 124);
    const QRectF flushSlider(flush.left() + 12 + 234.5, flush.top() + 33, 234.5, 21);
    // This panel touches the host's edge, so the host's margin of 8 is the tighter limit and the
    // card ends at 1292, not 1300.
    EXPECT_EQ(helpCardFrame(host, flush, flushSlider, textHeight).card.right(), 1300 - 8);

    const QRectF leftSlider(panel.left() + 12, panel.top() + 54, 234.5, 21);
    // Here there is room: the card runs from 799 to 1129, inside the panel, and keeps its offset
    // from the slider.
    EXPECT_EQ(helpCardFrame(host, panel, leftSlider, textHeight).card.left(), leftSlider.left() - 8);

    const QRectF topSlider(panel.left() + 12, 20, 234.5, 21);
    // Sitting 6 below the slider's bottom at 41, a card 81 high would start at -34, so its top is
    // held at the margin of 8.
    EXPECT_EQ(helpCardFrame(QSizeF(1300, 140), panel, topSlider, textHeight).card.top(), 8);

    // A host narrower than the card: 8 from both edges.
    const HelpCardGeometry narrow = helpCardFrame(QSizeF(200, 400), QRectF(0, 200, 200, 124), leftSlider, 10);
    EXPECT_EQ(narrow.card.left(), 8);
    EXPECT_EQ(narrow.card.width(), 184);
}

}  // namespace
}  // namespace spiral

namespace spiral {
namespace {
TEST(DockedBar, HeightAndExtraSpacing) {
    // 146 is the least height: a content height of 0 still gives 146, while 150 is taken as it is.
    EXPECT_EQ(dockedBarHeight(0), 146);
    EXPECT_EQ(dockedBarHeight(150), 150);
    EXPECT_EQ(dockedGridExtraSpacing(146, 80, 6), 146 - 24 - 80 - 12);
    // 146 - 24 - 110 - 12 is exactly 0, whereas the content height of 80 above leaves 30 to
    // spread.
    EXPECT_EQ(dockedGridExtraSpacing(146, 110, 6), 0);  // already full: no extra room
}
}  // namespace
}  // namespace spiral
