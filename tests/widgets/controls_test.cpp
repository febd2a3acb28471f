/*
 * Checks the look, size and click behaviour of the small chrome controls, mostly on widgets that
 * are not shown: a test sets a state, sends clicks through QTest and reads back texts, colours or
 * size hints. State set on a toggle reaches its look only through updateAppearance(), and clicks
 * reach the owner through the onTap callback. The corner tick tests instead grab a shown host as
 * an image and probe single pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <memory>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/corner_ticks_view.hpp"
#include "widgets/controls/hairline_view.hpp"
#include "widgets/controls/hud_stat_view.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/controls/zoom_history_control.hpp"

using namespace spiral;

namespace {

struct ToggleLook {
    bool on;
    const char* mark;
    double markAlpha;
    double nameAlpha;
};

constexpr ToggleLook toggleLooks[] = {
    {true, "[×]", 0.92, 0.92},
    {false, "[ ]", 0.28, 0.42},
};

}  // namespace

TEST(BracketToggleControl, ShowsMarkAndAlphasOfItsState) {
    for (const ToggleLook& look : toggleLooks) {
        BracketToggleControl toggle(QStringLiteral("Distance Estimation"));
        toggle.isOn = look.on;
        toggle.updateAppearance();
        EXPECT_EQ(toggle.markText(), QString::fromUtf8(look.mark)) << look.on;
        // QColor stores alpha as an integer, so the value does not come back exactly. At 8 bits
        // 0.28 would be 71 / 255 = 0.278, well inside the tolerance.
        EXPECT_NEAR(toggle.markColor().alphaF(), look.markAlpha, 0.005) << look.on;
        EXPECT_NEAR(toggle.nameColor().alphaF(), look.nameAlpha, 0.005) << look.on;
        EXPECT_EQ(toggle.title(), QStringLiteral("DISTANCE ESTIMATION"));
    }
}

TEST(BracketToggleControl, KeepsItsOldLookUntilUpdateAppearance) {
    BracketToggleControl toggle(QStringLiteral("Glow"));
    toggle.isOn = true;
    EXPECT_EQ(toggle.markText(), QStringLiteral("[ ]"));
    toggle.updateAppearance();
    EXPECT_EQ(toggle.markText(), QStringLiteral("[×]"));
    // Writing the field alone changes nothing on screen, in either direction; whoever sets it must
    // also call updateAppearance().
    toggle.isOn = false;
    EXPECT_EQ(toggle.markText(), QStringLiteral("[×]"));
}

// The state belongs to the owner: a click only reports itself, and the callback has to set isOn
// and refresh the look if the toggle is to change.
TEST(BracketToggleControl, ClickCallsOnTapButNeverFlipsItself) {
    BracketToggleControl toggle(QStringLiteral("Auto"));
    // No layout sizes an unshown widget, so it gets its hint as size; mouseClick() without a
    // position then aims at the centre.
    toggle.resize(toggle.sizeHint());
    QTest::mouseClick(&toggle, Qt::LeftButton);  // no callback yet: nothing happens
    int taps = 0;
    toggle.onTap = [&taps] { ++taps; };
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(toggle.isOn);
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(toggle.markText(), QStringLiteral("[ ]"));
}

TEST(BracketToggleControl, KeyHintWidensOnlyWhenGiven) {
    const BracketToggleControl keyless(QStringLiteral("Sound"));
    const BracketToggleControl keyed(QStringLiteral("Sound"), QStringLiteral("Ctrl+Shift+M"));
    const BracketToggleControl blank(QStringLiteral("Sound"), QString());
    // An empty hint must count as no hint, without leaving a gap for it.
    EXPECT_EQ(blank.sizeHint(), keyless.sizeHint());
    EXPECT_GT(keyed.sizeHint().width(), keyless.sizeHint().width());
}

TEST(BracketActionControl, ShowsTitleAsPassedAndReportsClicks) {
    BracketActionControl action(QStringLiteral("Save Image…"));
    // Unlike the toggle, which upper-cases its title, the action keeps the case it was given.
    EXPECT_EQ(action.title(), QStringLiteral("Save Image…"));
    action.resize(action.sizeHint());
    int taps = 0;
    action.onTap = [&taps] { ++taps; };
    QTest::mouseClick(&action, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(ChromeControls, CallbackThatReplacesItselfRunsToTheEnd) {
    BracketActionControl action(QStringLiteral("Reset All"));
    action.resize(action.sizeHint());
    auto alive = std::make_shared<int>(7);
    int seen = 0;
    action.onTap = [&action, &seen, alive] {
        action.onTap = nullptr;  // destroys the stored callback and its captures
        seen = *alive;           // still valid: the call runs on a copy
    };
    QTest::mouseClick(&action, Qt::LeftButton);
    EXPECT_EQ(seen, 7);
    // The control must not store its copy back after the call, or the callback's own change would
    // be lost.
    EXPECT_FALSE(action.onTap);
}

TEST(ChromeControls, NeverTakeKeyboardFocus) {
    BracketToggleControl toggle(QStringLiteral("Smooth"));
    BracketActionControl action(QStringLiteral("New Palette"));
    ZoomHistoryControl history(QStringLiteral("Zoom backward"), ChevronDirection::left);
    ZoomChevronControl chevron(ChevronDirection::right, QStringLiteral("Zoom forward  Ctrl+→"));
    TextLinkButton link(QStringLiteral("EXPAND ↗"), 9.5, 1.0, chromeWhite(0.42));
    // The list type is spelled out because a braced list of different pointer types has no single
    // type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{&toggle, &action, &history, &chevron,
                                                            &link}) {
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << control->metaObject()->className();
    }
}

TEST(ZoomHistoryControl, KeepsCaptionAsPassedAboveTheArrowBox) {
    ZoomHistoryControl history(QStringLiteral("Zoom backward"), ChevronDirection::left);
    EXPECT_EQ(history.caption(), QStringLiteral("Zoom backward"));
    // Caption line, 14 px gap, 40 px arrow box.
    EXPECT_GE(history.sizeHint().height(), 14 + 40 + 10);
    history.resize(history.sizeHint());
    int taps = 0;
    history.onTap = [&taps] { ++taps; };
    QTest::mouseClick(&history, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(ZoomChevronControl, IsTwentyTwoBySixteenWithToolTip) {
    ZoomChevronControl chevron(ChevronDirection::left, QStringLiteral("Zoom backward  Ctrl+←"));
    EXPECT_EQ(chevron.size(), QSize(22, 16));
    EXPECT_EQ(chevron.sizeHint(), QSize(22, 16));
    EXPECT_EQ(chevron.toolTip(), QStringLiteral("Zoom backward  Ctrl+←"));
    // On a high-density screen grab() returns more than 22 pixels across, so the probe column is
    // scaled with it: an image 44 wide is probed at x = 22.
    const QImage image = chevron.grab().toImage();
    // The amber border runs round the box; the middle of an edge is amber, not white or black.
    const QColor edge = image.pixelColor(11 * image.width() / 22, 0);
    EXPECT_GT(edge.red(), 150);
    EXPECT_LT(edge.blue(), 120);
}

TEST(HUDStatView, ShowsUpperCaseKeyAndStartsWithEmptyValue) {
    HUDStatView cell(QStringLiteral("Computing Time"));
    EXPECT_EQ(cell.key(), QStringLiteral("COMPUTING TIME"));
    EXPECT_TRUE(cell.value().isEmpty());
    const int emptyWidth = cell.sizeHint().width();
    cell.setValue(QStringLiteral("-0.743643887+0.131825904i"));
    EXPECT_GT(cell.sizeHint().width(), emptyWidth);
    EXPECT_TRUE(cell.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(HairlineView, IsOnePixelHigh) {
    QWidget host;
    auto* line = new HairlineView(&host);
    // Asks for a height of 30 on purpose; the line has to hold its own height against it.
    line->setGeometry(0, 0, 100, 30);
    EXPECT_EQ(line->height(), 1);
}

namespace {

// A black host with corner ticks attached, grabbed as an image.
class CornerTicksFixture : public ::testing::Test {
protected:
    // The host is painted black because lit() tells ticks from background by brightness alone. It
    // has its size before the ticks are attached, so attachTo() itself must fit them to it.
    CornerTicksFixture() {
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::black);
        host.setPalette(palette);
        host.resize(60, 40);
        ticks = new CornerTicksView;
        ticks->attachTo(&host);
        host.show();
    }

    // Scales a high-density grab back to the logical size, so that probe coordinates mean the same
    // on any screen.
    QImage grabbed() { return host.grab().toImage().scaled(host.size()); }
    static bool lit(const QImage& image, int x, int y) {
        return qGray(image.pixel(x, y)) > 60;
    }

    QWidget host;
    CornerTicksView* ticks = nullptr;
};

}  // namespace

TEST_F(CornerTicksFixture, DrawsAnLInEveryCornerAndNothingBetween) {
    EXPECT_EQ(ticks->geometry(), host.rect());
    EXPECT_DOUBLE_EQ(ticks->tickLength(), 14.0);
    const QImage image = grabbed();
    struct Probe {
        int x, y;
        bool lit;
    };
    // With 14 px ticks the top edge is lit for x from 0 to 13 and from 46 to 59, so 8 and 51 lie
    // inside and 30 outside. Down the left edge 8 and 31 are lit, while 20 falls between the two
    // ticks.
    const Probe probes[] = {
        {0, 0, true},   {8, 0, true},   {0, 8, true},    // top left
        {59, 0, true},  {51, 0, true},  {59, 8, true},   // top right
        {0, 39, true},  {8, 39, true},  {0, 31, true},   // bottom left
        {59, 39, true}, {51, 39, true}, {59, 31, true},  // bottom right
        {30, 0, false}, {0, 20, false}, {30, 20, false}, {20, 39, false},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(lit(image, probe.x, probe.y), probe.lit) << probe.x << "," << probe.y;
    }
}

TEST_F(CornerTicksFixture, RedrawsWhenCornersOrLengthChange) {
    ticks->setCorners(CornerTicksView::topLeft);
    QImage image = grabbed();
    EXPECT_TRUE(lit(image, 0, 0));
    EXPECT_FALSE(lit(image, 59, 39));
    ticks->setTickLength(30.0);
    // x = 25 lies beyond the default 14 px but within 30, so it is lit only if the new length was
    // drawn.
    EXPECT_TRUE(lit(grabbed(), 25, 0));
    // An empty set of corners is valid and draws none.
    ticks->setCorners({});
    image = grabbed();
    EXPECT_FALSE(lit(image, 0, 0));
    EXPECT_FALSE(lit(image, 5, 0));
}

TEST_F(CornerTicksFixture, FollowsItsHostAndTakesNoClicks) {
    host.resize(90, 70);
    EXPECT_EQ(ticks->geometry(), QRect(0, 0, 90, 70));
    EXPECT_TRUE(ticks->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt() skips widgets that are transparent for the mouse, so a null result means a click
    // there goes to the host.
    EXPECT_EQ(host.childAt(1, 1), nullptr);
}
