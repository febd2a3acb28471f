#include "engine/coloring.hpp"

#include <cmath>
#include <type_traits>

namespace spiral {

aColor paletteColor(const ColorTable& table, double t) {
    if (table.empty()) return {};
    return shade::lookup(table.data(), table.size(), t);
}

ColorTable sampledColorTable(const ColorTable& table, int count, double frequency, double offset) {
    ColorTable out;
    if (count <= 0) return out;
    out.resize(static_cast<size_t>(count));
    if (table.empty()) return out;
    for (int k = 0; k < count; ++k) {
        const double u = (static_cast<double>(k) / static_cast<double>(count)) * frequency + offset;
        out[static_cast<size_t>(k)] = paletteColor(table, shade::wrapCycle(u));
    }
    return out;
}

double lnMaxFor(int32_t maxIterations) { return std::log(static_cast<double>(maxIterations) + 1); }

ColoringInputs coloringInputsFor(int32_t maxIterations, const ColorTable& table) {
    ColoringInputs in;
    in.maxIterations = maxIterations;
    in.lnMax = lnMaxFor(maxIterations);
    in.table = &table;
    return in;
}

namespace {

// The pixel colouring with the palette phase passed in: the live cycleOffset for
// renders and recolours, the frame's phase fraction for movies.
void shadeValues(double nu, double distance, double trapDistance, const ColoringInputs& in, double offset,
                 uint8_t* rgba) {
    const size_t n = in.table ? in.table->size() : 0;
    if (!shade::isColored(nu, in.maxIterations, n)) {
        shade::writeBlack(rgba);
        return;
    }
    const double t = shade::smoothValue(nu, in.lnMax, in.tuning.curve);
    const double w = shade::wrapCycle(shade::position(t, in.frequency, offset, in.soundPhase));
    aColor c = shade::lookup(in.table->data(), n, w);
    if (in.trapsEnabled) shade::applyTrap(c, shade::trapFactor(trapDistance, in.tuning), in.tuning.trapGlint);
    if (in.glowEnabled && in.pixelSize > 0) {
        shade::applyGlow(c, shade::glowFactor(distance, in.tuning.glowRadius, in.pixelSize), in.glowGain, in.tuning);
    }
    if (in.demEnabled && in.pixelSize > 0) shade::applyDem(c, shade::demFactor(distance, in.pixelSize, in.tuning));
    shade::writeBytes(c, rgba);
}

// The one row-colouring core: records (or bare counts for the Julia picture) to bytes.
template <typename Record>
void shadeRecords(const Record* records, int width, const ColoringInputs& in, double offset, uint8_t* rgba) {
    for (int i = 0; i < width; ++i) {
        if constexpr (std::is_same_v<Record, float>) {
            shadeValues(records[i], 0, 0, in, offset, rgba + 4 * i);
        } else {
            const PixelExtendedData& r = records[i];
            shadeValues(r.nu, r.distance, r.trapDistance, in, offset, rgba + 4 * i);
        }
    }
}

size_t rowStart(int row, int width) { return static_cast<size_t>(row) * static_cast<size_t>(width); }

}  // namespace

void shadePixel(const PixelExtendedData& record, const ColoringInputs& in, uint8_t* rgba) {
    shadeValues(record.nu, record.distance, record.trapDistance, in, in.cycleOffset, rgba);
}

void shadeRow(const PixelExtendedData* records, int width, const ColoringInputs& in, uint8_t* rgba) {
    shadeRecords(records, width, in, in.cycleOffset, rgba);
}

void recolorRow(int row, int width, const PixelExtendedData* records, const ColoringInputs& in, uint8_t* rgba) {
    const size_t start = rowStart(row, width);
    shadeRecords(records + start, width, in, in.cycleOffset, rgba + 4 * start);
}

void juliaColorRow(int row, int width, const float* nu, int32_t maxIterations, double lnMax, double frequency,
                   double cycleOffset, const ColorTable& table, double phase, const ShadingTuning& tuning,
                   uint8_t* rgba) {
    // No pixel size and every switch off: only the palette steps run.
    ColoringInputs in = coloringInputsFor(maxIterations, table);
    in.lnMax = lnMax;
    in.frequency = frequency;
    in.cycleOffset = cycleOffset;
    in.soundPhase = phase;
    in.tuning = tuning;
    const size_t start = rowStart(row, width);
    shadeRecords(nu + start, width, in, cycleOffset, rgba + 4 * start);
}

void colorizeAnimationRow(int row, int width, const PixelExtendedData* records, const ColoringInputs& in,
                          double phaseFraction, uint8_t* rgba) {
    const size_t start = rowStart(row, width);
    shadeRecords(records + start, width, in, phaseFraction, rgba + 4 * start);
}

}  // namespace spiral
