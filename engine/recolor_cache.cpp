/*
 * Splits pixel colouring into a slow part computed once per picture and a quick part run at each
 * recolour. prepare compares keys built from the inputs with the stored ones, refills the arrays
 * whose keys differ, and leaves black flags, smooth values and effect factors behind. recolorRow
 * then picks a loop specialised for the active effects, which adds the palette, frequency and
 * phase, or falls back to colouring from the raw records when the keys do not match. Recolouring
 * just reads the shared arrays, so rows may run in parallel, but prepare and invalidate must not
 * overlap with it.
 */
#include "engine/recolor_cache.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/parallel.hpp"

namespace spiral {

namespace {

// Keys compare bit patterns rather than doubles. A NaN setting therefore equals itself and does
// not force a rebuild at each prepare, while 0.0 and -0.0 count as different, which costs at most
// one extra rebuild.
uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

// With an executor the calls may run at the same time and in any order, so a body may write only
// to its own row or band.
void forRows(int count, Executor* ex, const std::function<void(int)>& body) {
    if (ex) {
        ex->parallelRowsBlocking(count, body);
    } else {
        for (int j = 0; j < count; ++j) body(j);
    }
}

// Sizes an array for an effect that is on, frees it for one that is off.
void fitArray(std::vector<double>& values, bool active, size_t count) {
    if (active) {
        values.resize(count);
    } else {
        // Swapping with an empty temporary gives the capacity back; clear() would keep the memory.
        std::vector<double>().swap(values);
    }
}

}  // namespace

// These are the settings that the black test and the smooth value take besides the record itself.
// A new setting used by either must be added here, or stale values would pass as current.
RecolorCache::SmoothKey RecolorCache::smoothKeyFor(const ColoringInputs& in) {
    return {in.maxIterations, bits(in.lnMax), bits(in.tuning.curve)};
}

RecolorCache::EffectKey RecolorCache::trapKeyFor(const ColoringInputs& in) {
    // An effect that is off gets the default key whatever its settings are, so moving its sliders
    // while it is off recomputes nothing.
    if (!in.effects.trapsEnabled) return {};
    return {true, bits(in.tuning.trapReach), bits(in.tuning.trapSharpness), 0};
}

RecolorCache::EffectKey RecolorCache::glowKeyFor(const ColoringInputs& in) {
    // The factor needs a positive pixel size. Zero, negative or NaN fails the test, and the effect
    // is then treated as off.
    if (!(in.effects.glowEnabled && in.pixelSize > 0)) return {};
    return {true, bits(in.tuning.glowRadius), bits(in.pixelSize), 0};
}

RecolorCache::EffectKey RecolorCache::demKeyFor(const ColoringInputs& in) {
    if (!(in.effects.demEnabled && in.pixelSize > 0)) return {};
    return {true, bits(in.pixelSize), bits(in.tuning.demThickness), bits(in.tuning.demSoftness)};
}

// Works in three stages: decide which parts are stale, size their arrays, then fill them in a
// single pass over the records. For example, a new glow radius changes just the glow key, so glow_
// is refilled while the flags, t_ and the other factors stay as they are.
bool RecolorCache::prepare(const PixelExtendedData* records, int width, int height, uint64_t recordsVersion,
                           const ColoringInputs& in, Executor* ex) {
    if (!records || width <= 0 || height <= 0) {
        // Without a usable picture the size drops to zero, so later recolours write nothing.
        invalidate();
        return false;
    }
    // valid_ takes part so that nothing is reused after a failed allocation: the next prepare
    // starts from scratch even for the same records.
    const bool sameRecords =
        valid_ && records == records_ && width == width_ && height == height_ && recordsVersion == recordsVersion_;
    const SmoothKey smoothKey = smoothKeyFor(in);
    const EffectKey trapKey = trapKeyFor(in), glowKey = glowKeyFor(in), demKey = demKeyFor(in);

    const bool doSmooth = !sameRecords || smoothKey != smoothKey_;
    // A pixel's factors are only computed where it is coloured, so a new black
    // test redoes them all.
    const bool doTrap = doSmooth || trapKey != trapKey_;
    const bool doGlow = doSmooth || glowKey != glowKey_;
    const bool doDem = doSmooth || demKey != demKey_;
    if (!doSmooth && !doTrap && !doGlow && !doDem) return true;

    // Stored before allocating because the failure path below resets the keys and arrays but
    // leaves the records and size, which the fallback colouring needs.
    records_ = records;
    width_ = width;
    height_ = height;
    recordsVersion_ = recordsVersion;
    smoothKey_ = smoothKey;
    trapKey_ = trapKey;
    glowKey_ = glowKey;
    demKey_ = demKey;

    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    try {
        if (doSmooth) {
            colored_.resize(count);
            t_.resize(count);
        }
        // An effect that was just switched off also lands here, since its key changed; its array
        // is freed and the fill flags below skip it.
        if (doTrap) fitArray(trap_, trapKey.active, count);
        if (doGlow) fitArray(glow_, glowKey.active, count);
        if (doDem) fitArray(dem_, demKey.active, count);
    } catch (const std::bad_alloc&) {
        // Keep the records so that recolours still work, by the full formula.
        freeArrays();
        return false;
    }
    // A changed key can also mean the effect went off. Its array is then empty, so the loop must
    // not write to it.
    const bool fillTrap = doTrap && trapKey.active;
    const bool fillGlow = doGlow && glowKey.active;
    const bool fillDem = doDem && demKey.active;

    const ShadingTuning& tuning = in.tuning;
    forRows(height, ex, [&](int row) {
        const size_t start = static_cast<size_t>(row) * static_cast<size_t>(width);
        // k indexes the whole picture, not the row. Rows cover separate ranges, so parallel calls
        // never write the same element.
        for (size_t k = start; k < start + static_cast<size_t>(width); ++k) {
            const PixelExtendedData& r = records[k];
            // This has to come before the skip below, which reads the flag just written. When the
            // smooth part is still current, the flag from an earlier prepare is used.
            if (doSmooth) {
                // The table's size is checked at recolour time; any non-empty table passes here.
                colored_[k] = shade::isColored(r.nu, in.maxIterations, 1) ? 1 : 0;
                t_[k] = colored_[k] ? shade::smoothValue(r.nu, in.lnMax, tuning.curve) : 0;
            }
            // Factors of black pixels are left unset. That is fine because the recolour loops test
            // the flag before they use a factor.
            if (!colored_[k]) continue;
            if (fillTrap) trap_[k] = shade::trapFactor(r.trapDistance, tuning);
            if (fillGlow) glow_[k] = shade::glowFactor(r.distance, tuning.glowRadius, in.pixelSize);
            if (fillDem) dem_[k] = shade::demFactor(r.distance, in.pixelSize, tuning);
        }
    });
    valid_ = true;
    return true;
}

// Compares settings only, not records. Palette, frequency, offset, sound phase and glow gain are
// in no key, so changing them keeps the fast path.
bool RecolorCache::isPreparedFor(const ColoringInputs& in) const {
    return valid_ && smoothKeyFor(in) == smoothKey_ && trapKeyFor(in) == trapKey_ && glowKeyFor(in) == glowKey_ &&
           demKeyFor(in) == demKey_;
}

namespace {

// What the recolour loop reads, copied into locals: the byte stores may alias any
// memory, so fields read through pointers would be loaded again per pixel.
struct FastRow {
    const aColor* table;
    size_t n;
    double frequency, offset, soundPhase, glowGain;
    ShadingTuning tuning;
    const uint8_t* colored;
    const double* t;
    // The factor pointers may be null when their effect is off; they are read only in
    // instantiations whose matching flag is true.
    const double* trap;
    const double* glow;
    const double* dem;
};

// The remaining steps of the pixel colouring for pixel k, from the cached values.
template <bool Traps, bool Glow, bool Dem>
inline void shadeOne(const FastRow& r, size_t k, uint8_t* out) {
    if (!r.colored[k]) {
        shade::writeBlack(out);
        return;
    }
    const double w = shade::wrapUnit(shade::position(r.t[k], r.frequency, r.offset, r.soundPhase));
    aColor c = shade::lookup(r.table, r.n, w);
    if constexpr (Traps) shade::applyTrap(c, r.trap[k], r.tuning.trapGlint);
    if constexpr (Glow) shade::applyGlow(c, r.glow[k], r.glowGain, r.tuning);
    if constexpr (Dem) shade::applyDem(c, r.dem[k]);
    shade::writeBytes(c, out);
}

#if defined(__SSE2__)
// Pixels k and k + 1 in the two lanes of SSE2 registers: lane by lane the same
// IEEE operations in the same order as shadeOne, so the bytes are the same.
// Returns false, writing nothing, when a pixel is black or a value is outside the
// range the lanes handle (|p| >= 2^31, or a position outside one cycle).
template <bool Traps, bool Glow, bool Dem>
inline bool shadeTwo(const FastRow& r, size_t k, uint8_t* out) {
    // The flags are exactly 0 or 1, so a bitwise and tells whether both pixels are coloured.
    if (!(r.colored[k] & r.colored[k + 1])) return false;
    const __m128d zero = _mm_setzero_pd();
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d p = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(r.t + k), _mm_set1_pd(r.frequency)),
                                            _mm_set1_pd(r.offset)),
                                 _mm_set1_pd(r.soundPhase));
    // Clearing the sign bit gives the absolute value.
    const __m128d absP = _mm_andnot_pd(_mm_set1_pd(-0.0), p);
    // The conversion to 32-bit integers below cannot hold larger values. NaN compares false and so
    // goes to the scalar path too.
    if (_mm_movemask_pd(_mm_cmplt_pd(absP, _mm_set1_pd(0x1p31))) != 3) return false;
    // Truncation rounds towards zero, so a negative position leaves a negative fraction, which the
    // next line lifts by one. 2.25 gives 0.25; -0.25 gives -0.25 and then 0.75.
    __m128d w = _mm_sub_pd(p, _mm_cvtepi32_pd(_mm_cvttpd_epi32(p)));
    w = _mm_add_pd(w, _mm_and_pd(_mm_cmplt_pd(w, zero), one));

    const __m128d size = _mm_set1_pd(static_cast<double>(r.n));
    const __m128d x = _mm_mul_pd(w, size);
    // A tiny negative fraction plus one can round to exactly 1.0, which makes x equal the table
    // size and would index past the end. Such pairs are left to the scalar path.
    if (_mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(x, zero), _mm_cmplt_pd(x, size))) != 3) return false;
    const __m128i whole = _mm_cvttpd_epi32(x);
    const __m128d f = _mm_sub_pd(x, _mm_cvtepi32_pd(whole));
    const size_t i0 = static_cast<size_t>(_mm_cvtsi128_si32(whole));
    const size_t i1 = static_cast<size_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1)));
    const aColor& a0 = r.table[i0];
    const aColor& a1 = r.table[i1];
    // The last entry blends into the first, so the palette closes into a ring. With n = 4 and x =
    // 3.5 the neighbours are entries 3 and 0, mixed half and half.
    const aColor& b0 = r.table[i0 + 1 == r.n ? 0 : i0 + 1];
    const aColor& b1 = r.table[i1 + 1 == r.n ? 0 : i1 + 1];
    // Computes a + f * (b - a), clamped to 0..1. _mm_set_pd takes the high lane first, hence the
    // second pixel's value before the first's.
    const auto lerp = [&](double a0c, double a1c, double b0c, double b1c) {
        const __m128d a = _mm_set_pd(a1c, a0c);
        const __m128d b = _mm_set_pd(b1c, b0c);
        return _mm_min_pd(_mm_max_pd(_mm_add_pd(a, _mm_mul_pd(f, _mm_sub_pd(b, a))), zero), one);
    };
    __m128d cr = lerp(a0.r, a1.r, b0.r, b1.r);
    __m128d cg = lerp(a0.g, a1.g, b0.g, b1.g);
    __m128d cb = lerp(a0.b, a1.b, b0.b, b1.b);

    const ShadingTuning& tuning = r.tuning;
    if constexpr (Traps) {
        const __m128d m = _mm_loadu_pd(r.trap + k);
        // A factor of 1 keeps the colour and 0 replaces it with the glint grey; values between mix
        // the two.
        const __m128d grey = _mm_mul_pd(_mm_sub_pd(one, m), _mm_set1_pd(tuning.trapGlint));
        cr = _mm_add_pd(_mm_mul_pd(cr, m), grey);
        cg = _mm_add_pd(_mm_mul_pd(cg, m), grey);
        cb = _mm_add_pd(_mm_mul_pd(cb, m), grey);
    }
    if constexpr (Glow) {
        __m128d gr = one, gg = _mm_set1_pd(shade::kGlowGreen), gb = one;
        const double tintValue = tuning.glowTint;
        // Tint moves the glow from its fixed colour towards the pixel's own, brightened by 1.6 and
        // capped at 1. At tint 1 a red of 0.5 glows at 0.8. It must read the colour before the
        // dimming below changes it.
        if (tintValue > 0) {
            const __m128d tint = _mm_set1_pd(tintValue);
            const __m128d rest = _mm_sub_pd(one, tint);
            const __m128d bright = _mm_set1_pd(1.6);
            // min_pd(1, v) is 1 < v ? 1 : v, as in the scalar step.
            gr = _mm_add_pd(rest, _mm_mul_pd(tint, _mm_min_pd(one, _mm_mul_pd(bright, cr))));
            gg = _mm_add_pd(_mm_mul_pd(rest, _mm_set1_pd(shade::kGlowGreen)),
                            _mm_mul_pd(tint, _mm_min_pd(one, _mm_mul_pd(bright, cg))));
            gb = _mm_add_pd(rest, _mm_mul_pd(tint, _mm_min_pd(one, _mm_mul_pd(bright, cb))));
        }
        const __m128d amount = _mm_mul_pd(_mm_mul_pd(_mm_loadu_pd(r.glow + k), _mm_set1_pd(r.glowGain)),
                                          _mm_set1_pd(tuning.glowStrength));
        const __m128d dim = _mm_set1_pd(tuning.glowDim);
        // The sum may exceed 1 here; nothing is clamped until the bytes are made.
        cr = _mm_add_pd(_mm_mul_pd(cr, dim), _mm_mul_pd(amount, gr));
        cg = _mm_add_pd(_mm_mul_pd(cg, dim), _mm_mul_pd(amount, gg));
        cb = _mm_add_pd(_mm_mul_pd(cb, dim), _mm_mul_pd(amount, gb));
    }
    if constexpr (Dem) {
        // Applied last, so it darkens the glow as well as the palette colour.
        const __m128d v = _mm_loadu_pd(r.dem + k);
        cr = _mm_mul_pd(cr, v);
        cg = _mm_mul_pd(cg, v);
        cb = _mm_mul_pd(cb, v);
    }
    const auto toBytes = [&](__m128d c) {
        // _mm_max_pd returns its second operand for NaN, so NaN becomes 0. The conversion
        // truncates: 0.5 gives 127.5 and is stored as 127.
        return _mm_cvttpd_epi32(_mm_mul_pd(_mm_min_pd(_mm_max_pd(c, zero), one), _mm_set1_pd(255.0)));
    };
    // Each 32-bit lane holds one pixel with red in the lowest byte, which lands in memory as R, G,
    // B, A with alpha 255. The low eight bytes are the two pixels.
    const __m128i pixels = _mm_or_si128(
        _mm_or_si128(toBytes(cr), _mm_slli_epi32(toBytes(cg), 8)),
        _mm_or_si128(_mm_slli_epi32(toBytes(cb), 16), _mm_set1_epi32(static_cast<int>(0xff000000u))));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), pixels);
    return true;
}
#endif

}  // namespace

// Expects matching keys and a non-empty table; recolorRow checks both. rgba points to the start of
// the whole picture, not of the row.
template <bool Traps, bool Glow, bool Dem>
void RecolorCache::recolorRowFast(int row, const ColoringInputs& in, uint8_t* rgba) const {
    const FastRow r{in.table->data(), in.table->size(), in.frequency, in.cycleOffset, in.soundPhase,
                    in.glowGain,       in.tuning,          colored_.data(), t_.data(), trap_.data(),
                    glow_.data(),      dem_.data()};
    const size_t start = static_cast<size_t>(row) * static_cast<size_t>(width_);
    const size_t end = start + static_cast<size_t>(width_);
    size_t k = start;
#if defined(__SSE2__)
    // Table indices pass through signed 32-bit lanes, so a larger table takes the scalar loop for
    // the entire row.
    if (r.n < (size_t{1} << 31)) {
        const __m128i black = _mm_set1_epi32(static_cast<int>(0xff000000u));
        for (; k + 1 < end; k += 2) {
            // Runs of interior pixels, eight at a time.
            uint64_t flags8 = 1;
            // flags8 starts at 1, so with fewer than eight pixels left the shortcut is not taken
            // and no flag beyond the row is read. memcpy permits the unaligned read.
            if (k + 8 <= end) std::memcpy(&flags8, r.colored + k, sizeof flags8);
            if (flags8 == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba + 4 * k), black);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba + 4 * k + 16), black);
                // Together with the loop's own step of 2 this moves on by the eight pixels just
                // written.
                k += 6;
                continue;
            }
            // One unsuitable pixel sends both to the scalar code, which handles black and
            // out-of-range values.
            if (!shadeTwo<Traps, Glow, Dem>(r, k, rgba + 4 * k)) {
                shadeOne<Traps, Glow, Dem>(r, k, rgba + 4 * k);
                shadeOne<Traps, Glow, Dem>(r, k + 1, rgba + 4 * (k + 1));
            }
        }
    }
#endif
    // Finishes the last pixel of an odd width, or does the whole row when the paired loop did not
    // run.
    for (; k < end; ++k) shadeOne<Traps, Glow, Dem>(r, k, rgba + 4 * k);
}

void RecolorCache::recolorRow(int row, const ColoringInputs& in, uint8_t* rgba) const {
    // After invalidate the height is 0, so every row returns here before the null records could be
    // read.
    if (row < 0 || row >= height_) return;
    if (!isPreparedFor(in)) {
        spiral::recolorRow(row, width_, records_, in, rgba);
        return;
    }
    // prepare does not look at the table, so a null or empty one is caught here and the row turns
    // black.
    if (!in.table || in.table->empty()) {
        const size_t start = static_cast<size_t>(row) * static_cast<size_t>(width_);
        for (size_t k = start; k < start + static_cast<size_t>(width_); ++k) shade::writeBlack(rgba + 4 * k);
        return;
    }
    // One loop per effect combination keeps the switch tests out of the pixel loop.
    const bool traps = trapKey_.active, glow = glowKey_.active, dem = demKey_.active;
    if (traps) {
        if (glow) {
            dem ? recolorRowFast<true, true, true>(row, in, rgba) : recolorRowFast<true, true, false>(row, in, rgba);
        } else {
            dem ? recolorRowFast<true, false, true>(row, in, rgba) : recolorRowFast<true, false, false>(row, in, rgba);
        }
    } else {
        if (glow) {
            dem ? recolorRowFast<false, true, true>(row, in, rgba) : recolorRowFast<false, true, false>(row, in, rgba);
        } else {
            dem ? recolorRowFast<false, false, true>(row, in, rgba)
                : recolorRowFast<false, false, false>(row, in, rgba);
        }
    }
}

void RecolorCache::recolorAll(const ColoringInputs& in, uint8_t* rgba, Executor* ex) const {
    // Cached rows are cheap and cost about the same: bands of rows keep the
    // scheduling overhead small against the work.
    constexpr int kBand = 8;
    // Rounds up so that a partial band is included: 20 rows give 3 bands, and the last covers rows
    // 16 to 19.
    forRows((height_ + kBand - 1) / kBand, ex, [&](int band) {
        const int last = std::min(height_, (band + 1) * kBand);
        for (int row = band * kBand; row < last; ++row) recolorRow(row, in, rgba);
    });
}

void RecolorCache::invalidate() {
    records_ = nullptr;
    width_ = 0;
    height_ = 0;
    recordsVersion_ = 0;
    freeArrays();
}

// Also resets valid_ and the keys, so no key can claim an array that is gone. Records and size are
// left alone, which lets recolours go on from the records after a failed allocation.
void RecolorCache::freeArrays() {
    valid_ = false;
    smoothKey_ = {};
    trapKey_ = glowKey_ = demKey_ = {};
    std::vector<uint8_t>().swap(colored_);
    std::vector<double>().swap(t_);
    std::vector<double>().swap(trap_);
    std::vector<double>().swap(glow_);
    std::vector<double>().swap(dem_);
}

// An effect that is off adds nothing. With all three on, a pixel takes 33 bytes: one flag and four
// doubles.
size_t RecolorCache::memoryBytes() const {
    return colored_.size() * sizeof(uint8_t) +
           (t_.size() + trap_.size() + glow_.size() + dem_.size()) * sizeof(double);
}

}  // namespace spiral
