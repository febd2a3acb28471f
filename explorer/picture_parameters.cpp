/*
 * Gathers the explorer's colouring, sound and viewport state into the parameter structs the engine
 * works from, one for rendering and one for recolouring. Neither function changes the state. The
 * render inputs take the raw sound values and leave the iteration ceiling out, while the recolour
 * inputs receive the ceiling and pixel size of the records from the caller.
 */
#include "explorer/picture_parameters.hpp"

namespace spiral {

RenderInputs renderInputsFrom(const ExplorerState& state, int width, int height) {
    const ColoringState& coloring = state.coloring;
    const SoundState& sound = state.sound;
    RenderInputs inputs;
    inputs.width = width;
    inputs.height = height;
    inputs.viewport = state.nav.current;
    inputs.initialWidth = ExplorerConstants::initialWidth;
    inputs.colorTable = coloring.colorTable;
    inputs.frequency = coloring.frequency;
    inputs.cycleOffset = coloring.cycleOffset;
    inputs.soundHueAnchorShift = sound.soundHueAnchorShift;
    inputs.soundVolumeDisplacement = sound.soundVolumeDisplacement;
    inputs.soundGlowIntensity = sound.soundGlowIntensity;
    inputs.soundReliefDramaBoost = sound.soundReliefDramaBoost;
    inputs.effects = coloring.effects;
    inputs.tuning = coloring.tuning;
    inputs.reliefLight = coloring.reliefLight;
    return inputs;
}

ColoringInputs coloringInputsFrom(const ExplorerState& state, int32_t maxIterations, double pixelSize) {
    const ColoringState& coloring = state.coloring;
    const SoundState& sound = state.sound;
    ColoringInputs inputs;
    inputs.maxIterations = maxIterations;
    // Derived from the same ceiling as the line above, so the two values can't disagree.
    inputs.lnMax = lnMaxFor(maxIterations);
    // A temporary ExplorerState would bind to the parameter, but this pointer would dangle after
    // the call.
    inputs.table = &coloring.colorTable;
    inputs.frequency = coloring.frequency;
    inputs.cycleOffset = coloring.cycleOffset;
    inputs.soundPhase = sound.soundPhase();
    inputs.pixelSize = pixelSize;
    inputs.effects = coloring.effects;
    inputs.glowGain = sound.soundGlowIntensity;
    inputs.tuning = coloring.tuning;
    return inputs;
}

}  // namespace spiral
