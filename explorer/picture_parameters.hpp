#pragma once
// The explorer state turned into the engine's parameters, in one place: the render of a
// new picture and the recolour of a stored one read the same fields, so a recolour always
// reproduces what a render of the same state would paint.
#include <cstdint>

#include "explorer/explorer_state.hpp"
#include "engine/coloring.hpp"
#include "engine/render_job.hpp"

namespace spiral {

// A render of the current viewport into `width` x `height` buffer pixels.
RenderInputs renderInputsFrom(const ExplorerState& state, int width, int height);

// A recolour of records made at this ceiling and pixel size. Points into the state's
// colour table: keep the state alive and unchanged while the inputs are used.
ColoringInputs coloringInputsFrom(const ExplorerState& state, int32_t maxIterations, double pixelSize);

}  // namespace spiral
