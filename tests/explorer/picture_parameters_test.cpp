// A recolour of stored records paints what a render of the same state paints.
#include <gtest/gtest.h>

#include "explorer/picture_parameters.hpp"

namespace spiral {
namespace {

// Renders a small picture, then recolours its stored records with inputs taken from the same state
// and requires equal bytes. An effect or sound shift applied on one path only would show up as a
// differing row.
TEST(PictureParameters, RecolourFromTheStateReproducesTheRenderFromIt) {
    ExplorerState state;
    state.nav.current = Viewport{-0.7446, -0.7426, 0.1308, 0.1328};
    state.coloring.colorTable = {{1, 0, 0}, {0.2, 0.9, 0.1}, {0, 0.3, 1}, {1, 1, 0.5}};
    state.coloring.frequency = 3.25;
    state.coloring.cycleOffset = 0.4;
    state.coloring.effects.demEnabled = state.coloring.effects.glowEnabled = state.coloring.effects.trapsEnabled = true;
    state.sound.soundHueAnchorShift = 0.3;
    state.sound.soundVolumeDisplacement = 0.05;
    state.sound.soundGlowIntensity = 1.4;

    constexpr int width = 9, height = 7;
    const RenderSnapshot snapshot = makeRenderSnapshot(renderInputsFrom(state, width, height), 1, Clock::now());
    // The iteration ceiling and pixel width come from the snapshot, so the recolour reads the
    // records under the values they were computed with.
    const ColoringInputs recolour = coloringInputsFrom(state, snapshot.maxIterations, snapshot.dx);
    for (int j = 0; j < height; ++j) {
        const RenderedRow row = renderRow(snapshot, j);
        std::vector<uint8_t> bytes(row.rgba.size());
        // recolorRow fills the caller's buffer, which is why bytes already has the size of the
        // rendered row.
        recolorRow(0, width, row.data.data(), recolour, bytes.data());
        EXPECT_EQ(bytes, row.rgba) << "row " << j;
    }
}

}  // namespace
}  // namespace spiral
