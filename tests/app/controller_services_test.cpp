/*
 * Applies bookmarks and palettes to a controller whose first picture is finished, and tries to
 * switch on sound mode. A bookmark replaces the view, colours, effects, light and tuning together
 * and starts a single render, while a palette changes only the colouring and repaints at once
 * without one. The shaded pictures are compared byte for byte with ones the fixture makes for a
 * given tuning, so a setting that reaches the state but not the pixels is noticed too.
 */
#include <gtest/gtest.h>

#include "app/components/sound_reactive_mode.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

class ControllerServicesTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        buildTiny();
        // The first render has to be over, because a recolour during a render would be put off and
        // the palette test reads its pixels straight after the call.
        EXPECT_TRUE(settle());
    }
    void TearDown() override {
        EXPECT_TRUE(settle());
        ControllerFixture::TearDown();
    }

    // With 256 equal entries the palette position of a pixel no longer matters, so differences in
    // brightness can come only from shading.
    static ColorTable grey(double level) { return ColorTable(256, aColor{level, level, level}); }
};

TEST_F(ControllerServicesTest, ApplyingABookmarkMakesItTheCurrentViewAndRenders) {
    ExplorerState& s = controller->state();
    // From here to the palette name, the state is filled with leftovers that the bookmark must
    // replace or clear.
    s.nav.zoomForwardHistory.push_back(ZoomBounds{});
    s.nav.currentOutgoingSelection = ZoomSelection{0.4, 0.6, 0.3};
    view().selection().restoreSelection(PointF{0.5, 0.5}, 0.5);
    s.coloring.frequency = 3.5;
    s.coloring.cycleOffset = 0.25;
    s.coloring.paletteMode = PaletteMode::random;
    s.names.currentPaletteName = "Fire";
    const uint64_t generation = controller->renderGeneration();

    Bookmark b;
    b.name = "Seahorse";
    b.xmin = -0.75;
    b.xmax = -0.74;
    b.ymin = 0.1;
    b.ymax = 0.11;
    b.paletteColors.colors = grey(0.5);
    b.effects.demEnabled = true;
    b.effects.reliefEnabled = true;
    b.reliefLightRawX = 2.0;  // kept as given; the derived light clamps
    b.reliefLightRawY = 0.0;
    b.effects.glowEnabled = true;
    ShadingTuning tuning;
    tuning.curve = 0.5;
    tuning.reliefShadow = 0.5;  // shows on the grey palette, where the curve cannot
    b.tuning = tuning;
    controller->applyBookmark(b);

    ASSERT_EQ(s.nav.zoomHistory.size(), 1u);
    // The stored box is the outgoing selection (0.4, 0.6, 0.3), not the (0.5, 0.5, 0.5) box on the
    // view, which was given other numbers to tell them apart.
    EXPECT_EQ(s.nav.zoomHistory.back(), (ZoomBounds{Viewport{}, ZoomSelection{0.4, 0.6, 0.3}}));
    EXPECT_TRUE(s.nav.zoomForwardHistory.empty());
    EXPECT_FALSE(s.nav.currentOutgoingSelection);
    EXPECT_FALSE(view().selection().hasSelection);
    EXPECT_EQ(s.nav.current, (Viewport{-0.75, -0.74, 0.1, 0.11}));
    EXPECT_EQ(s.coloring.colorTable, grey(0.5));
    EXPECT_EQ(s.coloring.paletteMode, PaletteMode::smooth);
    // The stored colours hold the stretch and shift they were saved with.
    EXPECT_EQ(s.coloring.frequency, 1.0);
    EXPECT_EQ(s.coloring.cycleOffset, 0.0);
    EXPECT_TRUE(s.coloring.effects.demEnabled && s.coloring.effects.reliefEnabled && s.coloring.effects.glowEnabled);
    // The bookmark never set this effect; its effects replace the current ones as a whole.
    EXPECT_FALSE(s.coloring.effects.trapsEnabled);
    EXPECT_EQ(s.coloring.reliefLightRawX, 2.0);
    EXPECT_EQ(s.coloring.reliefLight, reliefLight(0.85, 0.0));
    EXPECT_EQ(s.coloring.tuning, tuning);
    EXPECT_FALSE(s.names.currentPaletteName);
    EXPECT_EQ(s.names.currentBookmarkName, "Seahorse");
    EXPECT_FALSE(s.modes.soundEnabled);
    // However many settings the bookmark changes, they must lead to one render, not one each.
    EXPECT_EQ(controller->renderGeneration(), generation + 1);
    // The render, its relief and the Julia picture all shade with the bookmark's tuning.
    ASSERT_TRUE(settle());
    EXPECT_EQ(pictureBytes(), mandelbrotShadedWith(tuning));
    // Shows that the tuning is visible in this picture at all; without it the comparison above
    // could pass with the tuning ignored.
    EXPECT_NE(pictureBytes(), mandelbrotShadedWith(ShadingTuning::defaults()));
    EXPECT_EQ(juliaBytes(), juliaShadedWith(tuning));

    // A bookmark without a tuning brings the default one back.
    b.tuning.reset();
    controller->applyBookmark(b);
    EXPECT_EQ(s.coloring.tuning, ShadingTuning::defaults());
    ASSERT_TRUE(settle());
    EXPECT_EQ(pictureBytes(), mandelbrotShadedWith(ShadingTuning::defaults()));
    EXPECT_EQ(juliaBytes(), juliaShadedWith(ShadingTuning::defaults()));
}

TEST_F(ControllerServicesTest, ApplyingAPaletteRecoloursAtOnce) {
    ExplorerState& s = controller->state();
    s.names.currentBookmarkName = "Somewhere";
    s.coloring.frequency = 5;
    s.coloring.cycleOffset = 0.5;
    const uint64_t generation = controller->renderGeneration();
    controller->applyPalette("Grey", grey(1.0));

    EXPECT_EQ(s.coloring.colorTable, grey(1.0));
    EXPECT_EQ(s.names.currentPaletteName, "Grey");
    EXPECT_FALSE(s.names.currentBookmarkName);
    // Back to 2, not to the 1 a bookmark sets: a bookmark's colours already contain their stretch,
    // a plain palette's do not.
    EXPECT_EQ(s.coloring.frequency, 2.0);
    EXPECT_EQ(s.coloring.cycleOffset, 0.0);
    EXPECT_EQ(controller->renderGeneration(), generation);
    // Outside the set every pixel is white now, inside black.
    const QImage picture = controller->lastImage();
    ASSERT_FALSE(picture.isNull());
    // The top left corner of the default view is more than 2 away from the origin, so it lies
    // outside the set.
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 255, 255));
}

TEST_F(ControllerServicesTest, SoundModeCannotBeSwitchedOnWithoutAMicrophone) {
    const ExplorerState before = controller->state();
    // Tries both ways in, the mode's own toggle and the controller's setter. A refusal must also
    // leave glow and relief as they were.
    controller->soundMode().toggle();
    controller->setSoundEnabled(true);
    EXPECT_FALSE(controller->state().modes.soundEnabled);
    EXPECT_EQ(controller->state().coloring.effects.glowEnabled, before.coloring.effects.glowEnabled);
    EXPECT_EQ(controller->state().coloring.effects.reliefEnabled, before.coloring.effects.reliefEnabled);
}

}  // namespace
}  // namespace spiral::testing
