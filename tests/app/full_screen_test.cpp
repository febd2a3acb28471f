/*
 * Takes a small built window in and out of full screen and checks the overlays' opacity, the
 * layout and the mode state at each stage. Time passes only when a test advances the manual
 * scheduler, so fades and the 2.5 second countdown are checked to the millisecond without real
 * waiting. Clicks are sent to whatever widget the window finds at a point, which is how faded
 * overlays prove that they let them through. `windowed()` and `allOverlaysAt()` sum up the two
 * kinds of end state and name the first thing that differs.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <QTest>
#include <QVBoxLayout>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/corner_ticks_view.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/layout_math.hpp"
#include "app/components/full_screen_mode.hpp"
#include "controller_fixture.hpp"
#include "tests/support/manual_scheduler.hpp"

namespace spiral::testing {
namespace {

using std::chrono::milliseconds;

// Counts Julia requests without computing them: in full screen the Julia view is as
// large as the window.
class QuietJuliaController : public ObservedController {
public:
    using ObservedController::ObservedController;
    void renderJulia() override { ++juliaRequests; }
};

// The fades step on the manual scheduler in 16 ms frames, so a 200 ms fade is done
// after 208 ms and a 400 ms one after 400 ms.
constexpr milliseconds kShown{208};
// How long the overlays stay after entering or after the last pointer movement, counted from that
// event and not from the end of the fade-in.
constexpr milliseconds kUntilFadeOut{2500};
// 26 frames of 16 ms, one more than the 25 that a 400 ms fade takes, so the fade is over by then.
constexpr milliseconds kFadedOut{416};

// Builds the window around the quiet controller and offers clicks by position, manual time and the
// two state checks that the tests share.
class FullScreen : public ControllerFixture {
protected:
    void SetUp() override {
        controller = std::make_unique<QuietJuliaController>(
            ControllerServices{executor, scheduler, clock, alerts, settings.settings(), [this] { return uint64_t(rng()); },
                               files, wallClock, recordingFolder()});
        buildTiny();
    }

    FullScreenChrome& chrome() { return *controller->fullScreen().chrome(); }
    MainLayout& root() { return *controller->rootView(); }
    const ModeState& modes() { return controller->state().modes; }

    // A click where `widget` is, delivered to whatever the window finds there.
    void clickOnRoot(QWidget* widget) {
        // The widget's centre is turned into window coordinates first, because the search for a
        // target starts at the root and not at the widget.
        const QPoint point = widget->mapTo(&root(), widget->rect().center());
        // Skips hidden children and those transparent for mouse events, so a click aimed at a
        // faded overlay lands on what lies beneath it. A null result means that only the root
        // itself is there.
        QWidget* target = root().childAt(point);
        if (target == nullptr) target = &root();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&root(), point));
    }
    void advance(milliseconds by) { scheduler.advance(by); }

    ::testing::AssertionResult allOverlaysAt(double opacity) {
        // Exact comparison is meant for the resting values 0.0 and 1.0. In the middle of a fade it
        // fails and reports the opacity it found.
        for (GlassPanel* overlay : chrome().overlays()) {
            if (overlay->isHidden()) return ::testing::AssertionFailure() << overlay->objectName().toStdString() << " hidden";
            if (overlay->opacity() != opacity) {
                return ::testing::AssertionFailure()
                       << overlay->objectName().toStdString() << " at " << overlay->opacity();
            }
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult windowed() {
        // The checks stop at the first mismatch, so the message names one cause. They cover the
        // mode flag, the side panels, the enter tag, the overlays that belong to full screen alone
        // and the pending fade-out.
        if (modes().isChromeHidden) return ::testing::AssertionFailure() << "still full screen";
        if (root().sidebarView->isHidden() || root().bottomBar->isHidden()) {
            return ::testing::AssertionFailure() << "sidebar or bar hidden";
        }
        // The same tag serves to enter and to leave, so it must be back at full opacity with no
        // fade running, or the window would have no visible way into full screen.
        if (chrome().hideChromeTag->opacity() != 1.0 || chrome().hideChromeTag->fader().isFading()) {
            return ::testing::AssertionFailure() << "enter tag at " << chrome().hideChromeTag->opacity();
        }
        if (chrome().hideChromeTag->text() != QStringLiteral("⤢ FULL SCREEN")) {
            return ::testing::AssertionFailure() << "enter tag reads " << chrome().hideChromeTag->text().toStdString();
        }
        for (GlassPanel* overlay : chrome().fullScreenOnlyOverlays()) {
            if (!overlay->isHidden()) return ::testing::AssertionFailure() << overlay->objectName().toStdString() << " shown";
        }
        // Zero means that no fade-out is scheduled. A leftover timer would fade the overlays after
        // full screen has been left.
        if (controller->state().timers.fullScreenSwapFadeTimer != 0) {
            return ::testing::AssertionFailure() << "a fade-out is still pending";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(FullScreen, EnteringShowsAllSixOverlaysThenFadesThemAfterTwoAndAHalfSeconds) {
    ASSERT_TRUE(windowed());
    clickOnRoot(chrome().hideChromeTag);
    ASSERT_TRUE(modes().isChromeHidden);
    EXPECT_TRUE(root().sidebarView->isHidden());
    EXPECT_TRUE(root().bottomBar->isHidden());
    // With the sidebar and the bar hidden, the render area must take up the whole window.
    EXPECT_EQ(root().renderAreaRect(), root().rect());
    EXPECT_EQ(chrome().hideChromeTag->text(), QStringLiteral("‹ EXIT FULL SCREEN"));

    advance(kShown);
    EXPECT_TRUE(allOverlaysAt(1.0));
    // Moves from 208 ms to 2499 ms, the last moment before the fade-out begins. The next step adds
    // the missing millisecond and the whole fade.
    advance(kUntilFadeOut - kShown - milliseconds{1});
    EXPECT_TRUE(allOverlaysAt(1.0));
    advance(milliseconds{1} + kFadedOut);
    // Faded, not hidden: the next pointer movement brings them back.
    EXPECT_TRUE(allOverlaysAt(0.0));
    for (GlassPanel* overlay : chrome().overlays()) {
        // Opacity zero alone would still catch clicks, so a faded overlay must also be transparent
        // to the mouse.
        EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents)) << overlay->objectName().toStdString();
    }
}

TEST_F(FullScreen, PointerMovementBringsTheOverlaysBackOnlyInFullScreen) {
    QTest::mouseMove(&root(), QPoint(300, 300));
    QTest::mouseMove(&root(), QPoint(310, 305));
    EXPECT_TRUE(windowed());
    // In the window a movement must not even start a timer, not just leave the overlays hidden.
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    controller->fullScreen().toggle();
    advance(kUntilFadeOut + kFadedOut);
    ASSERT_TRUE(allOverlaysAt(0.0));

    QTest::mouseMove(&root(), QPoint(320, 310));
    advance(kShown);
    EXPECT_TRUE(allOverlaysAt(1.0));
    // Each movement starts the 2.5 s again.
    advance(milliseconds{1000});
    QTest::mouseMove(&root(), QPoint(330, 315));
    // By now 3707 ms (208 + 1000 + 2499) have passed since the earlier movement. Had the second
    // one not restarted the countdown, the overlays would be gone.
    advance(kUntilFadeOut - milliseconds{1});
    EXPECT_TRUE(allOverlaysAt(1.0));
    advance(milliseconds{1} + kFadedOut);
    EXPECT_TRUE(allOverlaysAt(0.0));
}

TEST_F(FullScreen, LeavingWithTheOverlaysFadedRestoresTheWindowedLayout) {
    controller->fullScreen().toggle();
    advance(kUntilFadeOut + kFadedOut);
    // The Escape command leaves while nothing can be clicked.
    controller->fullScreen().toggle();
    EXPECT_TRUE(windowed());
    // Longer than the countdown and the fade together, 2916 ms, so any timer left over from full
    // screen would have run by the second check.
    advance(milliseconds{5000});
    EXPECT_TRUE(windowed());
}

TEST_F(FullScreen, LeavingWhileAFadeRunsStopsIt) {
    // Covers both directions: 48 ms is three frames into the fade-in, and 2596 ms is six frames
    // into the fade-out.
    for (const milliseconds into : {milliseconds{48}, kUntilFadeOut + milliseconds{96}}) {
        controller->fullScreen().toggle();
        advance(into);
        ASSERT_TRUE(chrome().fullScreenSwapTag->fader().isFading()) << into.count();
        controller->fullScreen().toggle();
        // Enough time for either fade to finish if it had not been stopped, which would leave the
        // enter tag at the wrong opacity.
        advance(milliseconds{1000});
        EXPECT_TRUE(windowed()) << into.count();
    }
}

TEST_F(FullScreen, FadedOverlaysLetClicksThrough) {
    controller->fullScreen().toggle();
    advance(kUntilFadeOut + kFadedOut);
    clickOnRoot(chrome().fullScreenSwapTag);
    clickOnRoot(chrome().fullScreenModeToggle(ToggleSlot::glow));
    // One click was aimed at the swap tag and one at the glow switch. Either flag would be set if
    // its overlay had taken the click.
    EXPECT_FALSE(modes().isShowingJuliaFullscreen);
    EXPECT_FALSE(controller->state().coloring.effects.glowEnabled);
}

TEST_F(FullScreen, SwapPutsTheJuliaViewOverThePictureAndBackIntoItsPanel) {
    // Held across the swaps, because the same widget must be moved between parents and not
    // replaced by a new one.
    JuliaView* juliaView = &julia();
    controller->fullScreen().toggle();
    const int requestsBefore = controller->juliaRequests;
    clickOnRoot(chrome().fullScreenSwapTag);
    ASSERT_TRUE(modes().isShowingJuliaFullscreen);
    EXPECT_EQ(chrome().fullScreenSwapTag->text(), QStringLiteral("‹ MANDELBROT"));

    EXPECT_EQ(juliaView->parentWidget(), &root());
    EXPECT_TRUE(juliaView->isVisible());
    EXPECT_FALSE(view().isVisible());
    const QRect area = root().renderAreaRect();
    const QRect rect = juliaView->geometry();
    EXPECT_EQ(rect, layout::letterbox(area));
    // The view keeps a shape of 130 by 81, about 1.605. The tolerance allows for rounding to whole
    // pixels.
    EXPECT_NEAR(double(rect.width()) / rect.height(), 130.0 / 81.0, 0.01);
    // The letterboxed view must touch the area's edges along at least one axis, so it is as large
    // as its shape allows.
    EXPECT_TRUE(rect.width() == area.width() || rect.height() == area.height());
    // The view has a new size, so the swap asks for exactly one new Julia picture.
    EXPECT_EQ(controller->juliaRequests, requestsBefore + 1);
    // The ticks came along as the view's own child and still cover it.
    EXPECT_EQ(root().juliaTicks->parentWidget(), juliaView);
    EXPECT_EQ(root().juliaTicks->geometry(), juliaView->rect());
    // Stacked above the render area and under every overlay.
    const QObjectList& stacking = root().children();
    // Qt keeps a widget's children in stacking order, the later ones on top, so a higher index
    // means closer to the viewer.
    EXPECT_GT(stacking.indexOf(juliaView), stacking.indexOf(root().renderArea));
    for (GlassPanel* overlay : chrome().overlays()) {
        EXPECT_LT(stacking.indexOf(juliaView), stacking.indexOf(overlay)) << overlay->objectName().toStdString();
    }

    clickOnRoot(chrome().fullScreenSwapTag);
    EXPECT_FALSE(modes().isShowingJuliaFullscreen);
    EXPECT_EQ(juliaView->parentWidget(), root().juliaSidebarPanel);
    // The view must return to its old place in the sidebar's layout, not just to the right parent,
    // or the panel's contents would change order.
    EXPECT_EQ(root().juliaStack->indexOf(juliaView), 1);
    EXPECT_EQ(juliaView->size(), QSize(layout::juliaSidebarWidth, layout::juliaSidebarHeight));
    EXPECT_FALSE(juliaView->isHidden());
    EXPECT_TRUE(view().isVisible());

    // Leaving full screen after the swap back must not hide or resize the view that is already in
    // its panel.
    controller->fullScreen().toggle();
    EXPECT_TRUE(juliaView->isVisible());
    EXPECT_EQ(root().juliaTicks->geometry(), juliaView->rect());
}

TEST_F(FullScreen, LeavingFromTheJuliaViewPutsItBackFirst) {
    controller->fullScreen().toggle();
    controller->fullScreen().swap();
    controller->fullScreen().toggle();
    EXPECT_TRUE(windowed());
    EXPECT_FALSE(modes().isShowingJuliaFullscreen);
    EXPECT_EQ(julia().parentWidget(), root().juliaSidebarPanel);
    EXPECT_EQ(julia().size(), QSize(layout::juliaSidebarWidth, layout::juliaSidebarHeight));

    // Entering again shows that the swap was undone as well: the tag offers the Julia view, not
    // the way back from it.
    controller->fullScreen().toggle();
    EXPECT_EQ(chrome().fullScreenSwapTag->text(), QStringLiteral("› JULIA"));
}

TEST_F(FullScreen, TheJuliaViewPausesAutoExplorationUntilTheSwapBack) {
    controller->fullScreen().toggle();
    controller->toggleAuto();
    ASSERT_NE(controller->state().timers.autoTimer, 0u);
    controller->fullScreen().swap();
    // The timer is stopped but `autoEnabled` stays set. That flag is what tells a paused
    // exploration from one switched off, and it lets the swap back start the timer again.
    EXPECT_EQ(controller->state().timers.autoTimer, 0u);
    EXPECT_TRUE(modes().autoEnabled);
    controller->fullScreen().swap();
    EXPECT_NE(controller->state().timers.autoTimer, 0u);
}

TEST(GlassOverlay, StaysLegibleOverAWhitePicture) {
    ManualScheduler scheduler;
    QWidget picture;
    picture.setAutoFillBackground(true);
    QPalette white = picture.palette();
    white.setColor(QPalette::Window, Qt::white);
    picture.setPalette(white);
    picture.resize(120, 80);
    // The scheduler and the parent are declared before the tag, so the tag is destroyed first. In
    // the other order the parent would try to delete a child that lives on the stack.
    GlassTag tag(QStringLiteral("› PALETTE"), CornerTicksView::Corners(), 40, scheduler, &picture);
    tag.setGeometry(10, 10, 100, 40);
    picture.show();
    // The grab may have more pixels than the widget has points, so the sample below is scaled from
    // 120 by 80. Point (12, 48) lies two points inside the tag's left and bottom edges, as the tag
    // spans 10 to 110 across and 10 to 50 down.
    const QImage shot = picture.grab().toImage();
    // A spot on the plate away from its text and ticks: the white under it is dimmed well
    // below the label's white.
    const QColor under = shot.pixelColor(shot.width() * 12 / 120, shot.height() * 48 / 80);
    EXPECT_LT(under.lightnessF(), 0.45) << under.name().toStdString();
    EXPECT_GT(under.lightnessF(), 0.2) << "still translucent";
}

TEST_F(FullScreen, BookmarksTagSwitchesAutoExplorationOff) {
    controller->toggleAuto();
    controller->fullScreen().toggle();
    // Calls the tag's handler directly, so the result does not depend on where the tag lies or
    // whether it has faded in.
    controller->fullScreen().chrome()->fullScreenBookmarksTag->onTap();
    EXPECT_FALSE(modes().autoEnabled);
}

TEST_F(FullScreen, PanelSwitchesActLikeTheirBarTwins) {
    controller->fullScreen().toggle();
    // A reference to the live state, so each `isOn` reads the value at the moment it is called,
    // before and after the tap.
    const ExplorerState& s = controller->state();
    struct Case {
        BracketToggleControl* toggle;
        std::function<bool()> isOn;
    };
    const Case cases[] = {
        {chrome().fullScreenModeToggle(ToggleSlot::random), [&] { return s.coloring.paletteMode == PaletteMode::random; }},
        {chrome().fullScreenModeToggle(ToggleSlot::dem), [&] { return s.coloring.effects.demEnabled; }},
        {chrome().fullScreenModeToggle(ToggleSlot::glow), [&] { return s.coloring.effects.glowEnabled; }},
        {chrome().fullScreenModeToggle(ToggleSlot::traps), [&] { return s.coloring.effects.trapsEnabled; }},
        {chrome().fullScreenModeToggle(ToggleSlot::relief), [&] { return s.coloring.effects.reliefEnabled; }},
        {chrome().fullScreenModeToggle(ToggleSlot::animate), [&] { return s.coloring.animateColorsEnabled; }},
        {chrome().fullScreenModeToggle(ToggleSlot::autoExplore), [&] { return s.modes.autoEnabled; }},
    };
    for (const Case& c : cases) {
        const std::string title = c.toggle->title().toStdString();
        // The switch must be off first, or the check after the tap would prove nothing. Switches
        // tapped earlier are not put back, so each case also runs with those before it on.
        ASSERT_FALSE(c.isOn()) << title;
        invokeOptionalCallback(c.toggle->onTap);
        EXPECT_TRUE(c.isOn()) << title;
        // The state and the control's own look are checked apart, since a tap could change one
        // without updating the other.
        EXPECT_TRUE(c.toggle->isOn) << title;
    }
    // Kept out of the table because it replaces a value and does not set a flag: the first row
    // left the palette on random, and this tap must move it to smooth.
    invokeOptionalCallback(chrome().fullScreenModeToggle(ToggleSlot::smooth)->onTap);
    EXPECT_EQ(s.coloring.paletteMode, PaletteMode::smooth);
}

}  // namespace
}  // namespace spiral::testing
