#pragma once
// Per-pixel values of the colouring that do not depend on the palette, the
// frequency or the phase, kept between recolours so that the 30 Hz palette
// animation and sound ticks cost a lookup and a few multiplies per pixel.
//
// Every cached value is computed by the same steps as shadePixel, and the
// recolour finishes with the same operations in the same order, so the bytes are
// exactly those of recolorRow.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/coloring.hpp"

namespace spiral {

class Executor;

class RecolorCache {
public:
    // Brings the cache up to date for these records and inputs. Only the parts whose
    // inputs changed are recomputed; a phase, frequency or palette change recomputes
    // nothing. The records must stay alive and unchanged until the next prepare
    // (a change must come with a new recordsVersion). ex == nullptr runs serially.
    // Returns false, the cache left empty, when the memory cannot be had; recolours
    // then colour from the records by the full formula.
    bool prepare(const PixelExtendedData* records, int width, int height, uint64_t recordsVersion,
                 const ColoringInputs& in, Executor* ex);

    // True when the cached values fit `in`, so a recolour takes the fast path.
    bool isPreparedFor(const ColoringInputs& in) const;

    // Row `row` of the prepared picture into rgba (width * height * 4 bytes, row-major).
    // Inputs the cache does not fit are coloured from the records by the full formula.
    void recolorRow(int row, const ColoringInputs& in, uint8_t* rgba) const;
    // All rows, in parallel on ex (blocking) or serially when ex is null.
    void recolorAll(const ColoringInputs& in, uint8_t* rgba, Executor* ex) const;

    // Forgets everything and frees the memory.
    void invalidate();

    int width() const { return width_; }
    int height() const { return height_; }
    // Bytes held by the per-pixel arrays.
    size_t memoryBytes() const;

private:
    struct SmoothKey {
        int32_t maxIterations = 0;
        uint64_t lnMaxBits = 0;
        uint64_t curveBits = 0;
        bool operator==(const SmoothKey&) const = default;
    };
    // One key for each optional effect: `active` false means no array is held.
    struct EffectKey {
        bool active = false;
        uint64_t a = 0, b = 0, c = 0;  // bit patterns of the doubles the factor depends on
        bool operator==(const EffectKey&) const = default;
    };

    static SmoothKey smoothKeyFor(const ColoringInputs& in);
    static EffectKey trapKeyFor(const ColoringInputs& in);
    static EffectKey glowKeyFor(const ColoringInputs& in);
    static EffectKey demKeyFor(const ColoringInputs& in);

    void freeArrays();

    template <bool Traps, bool Glow, bool Dem>
    void recolorRowFast(int row, const ColoringInputs& in, uint8_t* rgba) const;

    const PixelExtendedData* records_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint64_t recordsVersion_ = 0;
    bool valid_ = false;  // the smooth part (flags, t) matches smoothKey_

    SmoothKey smoothKey_;
    EffectKey trapKey_, glowKey_, demKey_;

    std::vector<uint8_t> colored_;  // 0: black whatever the palette (interior, ceiling <= 0)
    std::vector<double> t_;         // smooth value after the curve
    std::vector<double> trap_;      // trap factor m
    std::vector<double> glow_;      // glow factor e
    std::vector<double> dem_;       // distance-estimation factor v
};

}  // namespace spiral
