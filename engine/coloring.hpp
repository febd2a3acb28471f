#pragma once
// Palette lookup and the one pixel colouring formula, shared by the render, the
// recolour, the Julia picture and the movie frames.
#include <cstdint>
#include <vector>

#include "engine/kernels.hpp"
#include "engine/shading.hpp"

namespace spiral {

using ColorTable = std::vector<aColor>;

// Cyclic linear interpolation at t (wrapped into 0...1 by callers). An empty table
// gives black; a non-finite or negative t reads as 0 so no index can leave the table.
aColor paletteColor(const ColorTable& table, double t);

// Entry k is the colour at position k / count of one cycle under frequency and offset.
ColorTable sampledColorTable(const ColorTable& table, int count, double frequency, double offset);

// Inputs fixed for a whole picture.
struct ColoringInputs {
    int32_t maxIterations = 0;
    double lnMax = 0;  // ln(maxIterations + 1), computed once by the caller
    const ColorTable* table = nullptr;
    double frequency = 1;
    double cycleOffset = 0;
    double soundPhase = 0;
    double pixelSize = 0;  // plane width of one pixel; <= 0 disables glow and DEM
    bool demEnabled = false;
    bool trapsEnabled = false;
    bool glowEnabled = false;
    double glowGain = 1;
    ShadingTuning tuning;
};

// ln(maxIterations + 1) as every caller computes it.
double lnMaxFor(int32_t maxIterations);

// Four bytes r, g, b, 255 for one record.
void shadePixel(const PixelExtendedData& record, const ColoringInputs& in, uint8_t* rgba);

// Colours `width` records into width * 4 bytes (the render's row and recolour row).
void shadeRow(const PixelExtendedData* records, int width, const ColoringInputs& in, uint8_t* rgba);

// Recolours row `row` of a row-major picture in place.
void recolorRow(int row, int width, const PixelExtendedData* records, const ColoringInputs& in, uint8_t* rgba);

// The Julia colouring: the palette steps of shadePixel only (black test, curve,
// position, lookup), whatever the effect switches say.
void juliaColorRow(int row, int width, const float* nu, int32_t maxIterations, double lnMax, double frequency,
                   double cycleOffset, const ColorTable& table, double phase, const ShadingTuning& tuning,
                   uint8_t* rgba);

// Movie frames: the pixel colouring with the frame's phase fraction in place of cycleOffset.
void colorizeAnimationRow(int row, int width, const PixelExtendedData* records, const ColoringInputs& in,
                          double phaseFraction, uint8_t* rgba);

}  // namespace spiral
