#include "engine/coloring.hpp"

#include <cmath>
#include <cstring>

#include "engine/palette_colors.hpp"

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

double lnMaxFor(int32_t maxIterations) { return naturalLog(static_cast<double>(maxIterations) + 1); }

ColoringInputs coloringInputsFor(int32_t maxIterations, const ColorTable& table) {
    ColoringInputs in;
    in.maxIterations = maxIterations;
    in.lnMax = lnMaxFor(maxIterations);
    in.table = &table;
    return in;
}

namespace {

// The colouring of a coloured pixel from its palette colour c on: the effects, then the bytes.
inline void shadeColor(aColor c, double distance, double trapDistance, const ColoringInputs& in, uint8_t* rgba) {
    if (in.effects.trapsEnabled) shade::applyTrap(c, shade::trapFactor(trapDistance, in.tuning), in.tuning.trapGlint);
    if (in.effects.glowEnabled && in.pixelSize > 0) {
        shade::applyGlow(c, shade::glowFactor(distance, in.tuning.glowRadius, in.pixelSize), in.glowGain, in.tuning);
    }
    if (in.effects.demEnabled && in.pixelSize > 0) {
        shade::applyDem(c, shade::demFactor(distance, in.pixelSize, in.tuning));
    }
    shade::writeBytes(c, rgba);
}

// The colouring of a coloured pixel from its smoothed value t on, with the palette phase
// passed in: the live cycleOffset for renders and recolours, the frame's phase fraction
// for movies.
inline void shadeSmoothed(double t, double distance, double trapDistance, const ColoringInputs& in, double offset,
                          size_t n, uint8_t* rgba) {
    // wrapUnit rather than fmod: the same bytes without the library call.
    const double w = shade::wrapUnit(shade::position(t, in.frequency, offset, in.soundPhase));
    shadeColor(shade::lookup(in.table->data(), n, w), distance, trapDistance, in, rgba);
}

void shadeValues(double nu, double distance, double trapDistance, const ColoringInputs& in, double offset,
                 uint8_t* rgba) {
    const size_t n = in.table ? in.table->size() : 0;
    if (!shade::isColored(nu, in.maxIterations, n)) {
        shade::writeBlack(rgba);
        return;
    }
    shadeSmoothed(shade::smoothValue(nu, in.lnMax, in.tuning.curve), distance, trapDistance, in, offset, n, rgba);
}

template <typename Record>
struct RecordFields;
template <>
struct RecordFields<float> {
    static double nu(float r) { return r; }
    static double distance(float) { return 0; }
    static double trap(float) { return 0; }
};
template <>
struct RecordFields<PixelExtendedData> {
    static double nu(const PixelExtendedData& r) { return r.nu; }
    static double distance(const PixelExtendedData& r) { return r.distance; }
    static double trap(const PixelExtendedData& r) { return r.trapDistance; }
};

// shade::writeBlack's bytes 0, 0, 0, 255 as one little-endian word.
constexpr uint32_t kBlackWord = 0xFF000000u;

// The one row-colouring core: records (or bare counts for the Julia picture) to bytes,
// pixel for pixel the steps of shadeValues. The smoothing logarithms of a batch are taken
// first, back to back: independent calls overlap in the pipeline, while one per pixel
// each waits on the last; the palette step then runs on vectors.
template <typename Record>
void shadeRecords(const Record* records, int width, const ColoringInputs& in, double offset, uint8_t* rgba) {
    using F = RecordFields<Record>;
    const size_t n = in.table ? in.table->size() : 0;
    constexpr int kBatch = 64;
    double smooth[kBatch];
    bool colored[kBatch];
    double counted[kBatch];  // 1 where coloured with nu >= 0 (the logarithm is taken), else 0
    double red[kBatch], green[kBatch], blue[kBatch];
    // shadeColor's effect tests, all false.
    const EffectSet& effects = in.effects;
    const bool effectsOff = !effects.trapsEnabled && !((effects.glowEnabled || effects.demEnabled) && in.pixelSize > 0);
    // shade::isColored with its per-picture tests taken once.
    const bool paints = in.maxIterations > 0 && n > 0;
    const double ceiling = static_cast<double>(in.maxIterations);
    for (int start = 0; start < width; start += kBatch) {
        const int count = width - start < kBatch ? width - start : kBatch;
        const Record* batch = records + start;
        // shade::smoothValue in three passes: logarithms on vectors, a division loop the
        // compiler can vectorise, and the curve. The other pixels take the logarithm of 2, off
        // the slower path near 1, and then 0 in its place (a finite logarithm times 0).
        // Without branches: interior and exterior pixels alternate unpredictably.
        for (int k = 0; k < count; ++k) {
            const double nu = F::nu(batch[k]);
            colored[k] = paints & (nu < ceiling);
            const bool logged = colored[k] & (nu >= 0);
            counted[k] = logged ? 1 : 0;
            smooth[k] = logged ? nu + 1 : 2;
        }
        naturalLogs(smooth, smooth, count);
        const double lnMax = in.lnMax;
        for (int k = 0; k < count; ++k) smooth[k] = (smooth[k] * counted[k]) / lnMax;
        if (in.tuning.curve != 1) {
            for (int k = 0; k < count; ++k) {
                if (colored[k]) smooth[k] = std::pow(smooth[k], in.tuning.curve);
            }
        }
        // The palette step for the whole batch (black pixels too: their colour is not used).
        if (n > 0) {
            paletteColors(smooth, count, in.table->data(), n, in.frequency, offset, in.soundPhase, red, green, blue);
        }
        uint8_t* out = rgba + 4 * start;
        if (effectsOff && n > 0) {
            // Straight to bytes, black written over after.
            colorBytes(red, green, blue, count, out);
            for (int k = 0; k < count; ++k) {
                // shade::writeBlack as one word, selected rather than branched to.
                uint32_t word;
                std::memcpy(&word, out + 4 * k, 4);
                word = colored[k] ? word : kBlackWord;
                std::memcpy(out + 4 * k, &word, 4);
            }
            continue;
        }
        for (int k = 0; k < count; ++k) {
            if (colored[k]) {
                shadeColor({red[k], green[k], blue[k]}, F::distance(batch[k]), F::trap(batch[k]), in, out + 4 * k);
            } else {
                shade::writeBlack(out + 4 * k);
            }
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
