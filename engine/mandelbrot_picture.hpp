#pragma once
// The Mandelbrot picture without its widget: the buffers (the RGBA picture, the
// per-pixel records, the unlit relief copy and the height field), the recolour cache
// and the render coordinator whose rows land in them. The render, the recolour and the
// relief pass write here; the widget only paints what is here. Owning thread only.
// JuliaPicture (julia_job.hpp) is its counterpart for the Julia picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/coloring.hpp"
#include "engine/parallel.hpp"
#include "engine/pixel_buffers.hpp"
#include "engine/recolor_cache.hpp"
#include "engine/render_job.hpp"
#include "engine/shading.hpp"

namespace spiral {

class MandelbrotPicture {
public:
    // Renders run on `executor`; their rows come back through `poster` to `observer`,
    // which stores the accepted ones with storeRow().
    MandelbrotPicture(Executor& executor, MainPoster poster, RenderObserver& observer);
    // Supersedes the render in flight: its rows skip and are dropped. The executor's
    // owner waits for the background jobs.
    ~MandelbrotPicture();
    MandelbrotPicture(const MandelbrotPicture&) = delete;
    MandelbrotPicture& operator=(const MandelbrotPicture&) = delete;

    PixelBuffers& buffers() { return buffers_; }
    const PixelBuffers& buffers() const { return buffers_; }
    bool hasBuffers() const { return buffers_.hasBuffers(); }
    int bufferWidth() const { return buffers_.bufferWidth(); }
    int bufferHeight() const { return buffers_.bufferHeight(); }
    const RecolorCache& recolorCache() const { return recolorCache_; }
    // The newest render's generation, ceiling and pixel size, its clock and kernel.
    RenderCoordinator& coordinator() { return coordinator_; }
    const RenderCoordinator& coordinator() const { return coordinator_; }

    // The most buffer pixels a picture may take; a larger size fails like an allocation
    // that could not be had. None by default.
    void setMaxBufferPixels(std::optional<size_t> pixels) { maxBufferPixels_ = pixels; }
    // Zero-filled buffers of this size (the same size keeps everything); a new size
    // empties the recolour cache. False when the memory could not be had or the size
    // passes the cap: the picture then has no buffers. A side below 1 is no size: false,
    // and the buffers stay.
    bool resizeBuffers(PixelSize size);

    // A render of `inputs` (sized to these buffers); nullptr, and nothing changes,
    // without buffers. The height field goes: the new rows make it stale.
    std::shared_ptr<const RenderSnapshot> startRender(const RenderInputs& inputs);
    // Stores an accepted row of the current render.
    void storeRow(const RenderedRow& row);

    // Colours every pixel again from its record (through the cache); false, nothing
    // done, without buffers.
    bool recolor(const ColoringInputs& inputs, Executor* executor);

    // Copies the picture into the unlit relief copy and, unless it holds one height
    // per pixel already, rebuilds the height field with this ceiling.
    void captureReliefBase(int32_t maxIteration);
    // Lights the picture in place from the height field with this tuning; needs a height
    // field of one value per pixel (nothing happens otherwise).
    void applyRelief(float lightX, float lightY, float lightZ, float drama, const ShadingTuning& tuning,
                     Executor* executor);
    // Puts the unlit copy back into the picture; false without buffers or heights.
    bool restoreReliefBase();

private:
    PixelBuffers buffers_;
    std::optional<size_t> maxBufferPixels_;
    RecolorCache recolorCache_;
    RenderCoordinator coordinator_;
};

}  // namespace spiral
