// AVX2 row kernels: four orbits iterate in lockstep in the lanes of a vector, and a lane
// whose orbit ends takes the next pixel of the row at once, so lanes stay busy. Every
// operation of the scalar kernel is done in the same order on the same values, without
// contraction, so the records are bit-identical.
//
// Lanes start at different times, so each lane counts its own iterations (in doubles, exact
// for these integers) and gets its power-of-two reference update by a blend, without a
// branch. Close returns are handled on lane masks when they happen; only escapes, detected
// interiors and ceilings leave the vector loop, and the escape logarithms are taken by the
// scalar kernel's function, in batches.
//
// The reference index p and the reset of the candidate period P at each reference update
// are not stored but derived when a close return needs them: p is the largest power of two
// below i (the exponent bits of i - 1), and P still counts only while no power of two lies
// in [Q, i - 1], where Q is the last candidate or confirmation.
//
// This file is compiled with -mavx2 and runs only after the run-time check: it defines
// nothing with external linkage except the two entry points, and it uses no inline library
// functions that another translation unit might share.
#include <immintrin.h>

#include "engine/kernels.hpp"

namespace spiral::detail {
namespace {

constexpr int kLanes = 4;

// The pixels of one row, handed out left to right.
struct RowFeed {
    int32_t maxIterations;
    double origin;  // pixel 0: c.x (Mandelbrot) or z0.x (Julia)
    double step;    // plane units per pixel
    double rowY;    // c.y (Mandelbrot) or z0.y (Julia)
    double juliaX;  // Julia constant
    double juliaY;
    bool julia;
    int width;
    OrbitResult* out;
    int next;  // next pixel to hand out
};

// All lane state while the vector loop is not running; the orbit part lives in registers
// while it runs. Lanes are changed only through whole-vector loads, blends and stores: a
// scalar store followed by a vector load of the same bytes would stall on store forwarding.
struct alignas(32) LaneState {
    double x[kLanes], y[kLanes];
    double dzx[kLanes], dzy[kLanes];
    double cx[kLanes], cy[kLanes];
    double trap[kLanes];
    double refX[kLanes], refY[kLanes];
    double m1x[kLanes], m1y[kLanes];
    double m2x[kLanes], m2y[kLanes];
    double i[kLanes];        // iterations done; NaN in an idle lane
    double nextRef[kLanes];  // iteration of the next power-of-two reference update
    double P[kLanes];        // candidate period (see above for when it counts)
    double Q[kLanes];        // iteration of the last candidate or confirmation, 0 for none
    double K[kLanes];        // confirmations since the candidate
    double mAx[kLanes], mAy[kLanes];  // multiplier saved at the candidate
    double mBx[kLanes], mBy[kLanes];  // multiplier saved at the last confirmation
};

// An escape waiting for its logarithms, which are taken in batches: independent
// logarithms overlap in the pipeline, one at a time they wait on each other.
struct PendingEscape {
    int pixel;
    int64_t i;
    double r2, dzx, dzy, trap;
};
constexpr int kPendingEscapes = 32;

struct Orbits {
    __m256d x, y, dzx, dzy, cx, cy, trap, refX, refY, m1x, m1y, m2x, m2y, i, nextRef;
};

inline __m256d at(const double* field) { return _mm256_load_pd(field); }
inline void put(double* field, __m256d value) { _mm256_store_pd(field, value); }
inline __m256d blend(__m256d keep, __m256d take, __m256d mask) { return _mm256_blendv_pd(keep, take, mask); }
inline __m256d broadcast(double value) { return _mm256_set1_pd(value); }
inline unsigned bits(__m256d mask) { return static_cast<unsigned>(_mm256_movemask_pd(mask)); }
inline bool none(__m256d mask) { return _mm256_testz_pd(mask, mask) != 0; }

inline Orbits load(const LaneState& s) {
    return {at(s.x),    at(s.y),    at(s.dzx), at(s.dzy), at(s.cx),  at(s.cy),  at(s.trap), at(s.refX),
            at(s.refY), at(s.m1x),  at(s.m1y), at(s.m2x), at(s.m2y), at(s.i),   at(s.nextRef)};
}

// cx and cy never change inside the vector loop.
inline void store(LaneState& s, const Orbits& o) {
    put(s.x, o.x);
    put(s.y, o.y);
    put(s.dzx, o.dzx);
    put(s.dzy, o.dzy);
    put(s.trap, o.trap);
    put(s.refX, o.refX);
    put(s.refY, o.refY);
    put(s.m1x, o.m1x);
    put(s.m1y, o.m1y);
    put(s.m2x, o.m2x);
    put(s.m2y, o.m2y);
    put(s.i, o.i);
    put(s.nextRef, o.nextRef);
}

// field[l] = value, through a whole vector.
inline void setLane(double* field, __m256d lane, double value) { put(field, blend(at(field), broadcast(value), lane)); }

// The modulus as the scalar kernel takes it (the vector square root rounds the same).
inline __m256d modulus(__m256d re, __m256d im) {
    return _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(re, re), _mm256_mul_pd(im, im)));
}

// The system's max, b >= a ? b : a, NaN included.
inline __m256d maxOf(__m256d a, __m256d b) { return blend(a, b, _mm256_cmp_pd(b, a, _CMP_GE_OQ)); }

// The largest power of two <= n for n >= 1, 0 for n = 0, +inf for NaN: n's exponent bits.
inline __m256d powerOfTwoFloor(__m256d n) {
    return _mm256_and_pd(n, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7ff0000000000000)));
}

// The candidate period as the scalar kernel would hold it after iteration `done`: zero once a
// reference update happened at or after the last candidate or confirmation.
inline __m256d openPeriod(const LaneState& s, __m256d done) {
    return blend(at(s.P), _mm256_setzero_pd(), _mm256_cmp_pd(powerOfTwoFloor(done), at(s.Q), _CMP_GE_OQ));
}

// The power-of-two reference update of the lanes in `moved`, at their current z.
__attribute__((always_inline)) inline void moveReference(Orbits& o, __m256d moved) {
    o.refX = blend(o.refX, o.x, moved);
    o.refY = blend(o.refY, o.y, moved);
    o.m1x = blend(o.m1x, broadcast(1), moved);
    o.m1y = blend(o.m1y, _mm256_setzero_pd(), moved);
    o.nextRef = blend(o.nextRef, _mm256_add_pd(o.nextRef, o.nextRef), moved);
}

// One iteration of every lane, exactly as the scalar loop writes it; 2 * t is computed as
// t + t (the same bits). m2 matters only while a candidate period is open (every candidate
// sets it to 1 first), so it is skipped while no lane has one. Reports the lanes that
// escaped, returned close (attracting and not escaped) or reached the ceiling, and m1 as it
// was before this iteration's reference update, which a close return needs.
template <bool kTrackM2>
__attribute__((always_inline)) inline __m256d advance(Orbits& o, __m256d ceiling, __m256d& escaped,
                                                      __m256d& closeReturn, __m256d& ended, __m256d& m1xBefore,
                                                      __m256d& m1yBefore) {
    const __m256d one = broadcast(1);
    const __m256d signBit = broadcast(-0.0);
    const __m256d a = _mm256_sub_pd(_mm256_mul_pd(o.x, o.dzx), _mm256_mul_pd(o.y, o.dzy));
    const __m256d b = _mm256_add_pd(_mm256_mul_pd(o.x, o.dzy), _mm256_mul_pd(o.dzx, o.y));
    o.dzx = _mm256_add_pd(_mm256_add_pd(a, a), one);
    o.dzy = _mm256_add_pd(b, b);
    const __m256d tx = _mm256_add_pd(o.x, o.x);
    const __m256d ty = _mm256_add_pd(o.y, o.y);
    const __m256d nx = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(o.x, o.x), _mm256_mul_pd(o.y, o.y)), o.cx);
    const __m256d ny = _mm256_add_pd(_mm256_mul_pd(tx, o.y), o.cy);
    // min_pd(b, a) is b < a ? b : a, the scalar kernel's min, NaN included.
    const __m256d nearest = _mm256_min_pd(_mm256_andnot_pd(signBit, ny), _mm256_andnot_pd(signBit, nx));
    o.trap = _mm256_min_pd(nearest, o.trap);
    const __m256d r2 = _mm256_add_pd(_mm256_mul_pd(nx, nx), _mm256_mul_pd(ny, ny));
    escaped = _mm256_cmp_pd(r2, broadcast(65536), _CMP_GE_OQ);
    const __m256d m1x = _mm256_sub_pd(_mm256_mul_pd(o.m1x, tx), _mm256_mul_pd(o.m1y, ty));
    o.m1y = _mm256_add_pd(_mm256_mul_pd(o.m1x, ty), _mm256_mul_pd(o.m1y, tx));
    o.m1x = m1x;
    if constexpr (kTrackM2) {
        const __m256d m2x = _mm256_sub_pd(_mm256_mul_pd(o.m2x, tx), _mm256_mul_pd(o.m2y, ty));
        o.m2y = _mm256_add_pd(_mm256_mul_pd(o.m2x, ty), _mm256_mul_pd(o.m2y, tx));
        o.m2x = m2x;
    }
    o.x = nx;
    o.y = ny;
    o.i = _mm256_add_pd(o.i, one);
    const __m256d ex = _mm256_sub_pd(nx, o.refX);
    const __m256d ey = _mm256_sub_pd(ny, o.refY);
    const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey));
    // Only an attracting return (|m1| < 1) changes anything. For doubles sqrt(a) < 1 exactly
    // when a < 1, so this filter needs no square root.
    const __m256d m1Norm2 = _mm256_add_pd(_mm256_mul_pd(o.m1x, o.m1x), _mm256_mul_pd(o.m1y, o.m1y));
    closeReturn = _mm256_andnot_pd(escaped, _mm256_and_pd(_mm256_cmp_pd(d2, broadcast(1e-9), _CMP_LT_OQ),
                                                          _mm256_cmp_pd(m1Norm2, one, _CMP_LT_OQ)));
    m1xBefore = o.m1x;
    m1yBefore = o.m1y;
    moveReference(o, _mm256_cmp_pd(o.i, o.nextRef, _CMP_EQ_OQ));
    ended = _mm256_cmp_pd(o.i, ceiling, _CMP_EQ_OQ);
    return _mm256_or_pd(_mm256_or_pd(escaped, closeReturn), ended);
}

// Candidate or confirmation for the lanes in `close`, as the scalar kernel's close-return
// step does it with m1 of before the reference update. Returns the lanes found inside.
__attribute__((always_inline)) inline __m256d closeReturns(Orbits& o, LaneState& s, __m256d close, __m256d m1x,
                                                           __m256d m1y) {
    const __m256d one = broadcast(1), zero = _mm256_setzero_pd();
    const __m256d i = o.i;
    const __m256d P = openPeriod(s, _mm256_sub_pd(i, one)), Q = at(s.Q), K = at(s.K);
    const __m256d mBx = at(s.mBx), mBy = at(s.mBy);
    __m256d confirmed = _mm256_and_pd(close, _mm256_cmp_pd(P, zero, _CMP_NEQ_OQ));
    confirmed = _mm256_and_pd(confirmed, _mm256_cmp_pd(i, _mm256_add_pd(Q, P), _CMP_EQ_OQ));
    if (!none(confirmed)) {
        const __m256d mAx = at(s.mAx), mAy = at(s.mAy);
        const __m256d toB = _mm256_mul_pd(broadcast(0.1), maxOf(modulus(mBx, mBy), broadcast(1e-9)));
        const __m256d toA = _mm256_mul_pd(broadcast(0.1), maxOf(modulus(mAx, mAy), broadcast(1e-9)));
        confirmed = _mm256_and_pd(confirmed, _mm256_cmp_pd(modulus(o.m2x, o.m2y), one, _CMP_LT_OQ));
        confirmed = _mm256_and_pd(confirmed, _mm256_cmp_pd(modulus(_mm256_sub_pd(o.m2x, mBx), _mm256_sub_pd(o.m2y, mBy)),
                                                           toB, _CMP_LT_OQ));
        confirmed = _mm256_and_pd(confirmed, _mm256_cmp_pd(modulus(_mm256_sub_pd(o.m2x, mAx), _mm256_sub_pd(o.m2y, mAy)),
                                                           toA, _CMP_LT_OQ));
    }
    const __m256d inside = _mm256_and_pd(confirmed, _mm256_cmp_pd(K, broadcast(2), _CMP_GE_OQ));
    const __m256d confirmation = _mm256_andnot_pd(inside, confirmed);
    const __m256d candidate = _mm256_andnot_pd(confirmed, close);
    put(s.K, blend(blend(K, _mm256_add_pd(K, one), confirmation), zero, candidate));
    put(s.Q, blend(Q, i, close));
    put(s.P, blend(P, _mm256_sub_pd(i, powerOfTwoFloor(_mm256_sub_pd(i, one))), candidate));
    put(s.mBx, blend(blend(mBx, o.m2x, confirmation), m1x, candidate));
    put(s.mBy, blend(blend(mBy, o.m2y, confirmation), m1y, candidate));
    put(s.mAx, blend(at(s.mAx), m1x, candidate));
    put(s.mAy, blend(at(s.mAy), m1y, candidate));
    o.m2x = blend(o.m2x, one, close);
    o.m2y = blend(o.m2y, zero, close);
    return inside;
}

// One row through the lanes.
class RowKernel {
public:
    explicit RowKernel(const RowFeed& feed) : feed_(feed) {
        for (int& pixel : pixel_) pixel = -1;
        for (int l = 0; l < kLanes; ++l) start(l);
    }

    void run() {
        while (active_ > 0) {
            unsigned escaped, ended;
            if (bits(_mm256_cmp_pd(openPeriod(s_, at(s_.i)), _mm256_setzero_pd(), _CMP_NEQ_OQ)) != 0) {
                runLanes<true>(escaped, ended);
            } else {
                runLanes<false>(escaped, ended);
            }
            for (unsigned lanes = escaped | ended; lanes != 0; lanes &= lanes - 1) finish(__builtin_ctz(lanes), escaped);
        }
        flushEscapes();
    }

private:
    // Iterates all lanes until some lane escapes, is found inside or reaches its ceiling, or
    // (without m2) until a candidate period opens. Reports escaped lanes and other ended lanes.
    template <bool kTrackM2>
    void runLanes(unsigned& escaped, unsigned& ended) {
        Orbits o = load(s_);
        const __m256d ceiling = broadcast(static_cast<double>(feed_.maxIterations));
        for (;;) {
            __m256d escapedLanes, closeLanes, endedLanes, m1x, m1y;
            while (none(advance<kTrackM2>(o, ceiling, escapedLanes, closeLanes, endedLanes, m1x, m1y))) {
            }
            if (!none(closeLanes)) endedLanes = _mm256_or_pd(endedLanes, closeReturns(o, s_, closeLanes, m1x, m1y));
            escaped = bits(escapedLanes);
            ended = bits(endedLanes);
            if ((escaped | ended) != 0 || (!kTrackM2 && !none(closeLanes))) break;
        }
        store(s_, o);
    }

    void finish(int l, unsigned escaped) {
        const int pixel = pixel_[l];
        if (escaped & 1u << l) {
            const double r2 = s_.x[l] * s_.x[l] + s_.y[l] * s_.y[l];
            escapes_[pendingEscapes_++] = {pixel, static_cast<int64_t>(s_.i[l]), r2, s_.dzx[l], s_.dzy[l], s_.trap[l]};
            if (pendingEscapes_ == kPendingEscapes) flushEscapes();
        } else {
            writeInterior(pixel);
        }
        start(l);
    }

    void writeInterior(int pixel) { feed_.out[pixel] = {static_cast<double>(feed_.maxIterations), 0, 0}; }

    void flushEscapes() {
        for (int k = 0; k < pendingEscapes_; ++k) {
            const PendingEscape& e = escapes_[k];
            writeEscape(feed_.maxIterations, e.i, e.r2, e.dzx, e.dzy, e.trap, feed_.out + e.pixel);
        }
        pendingEscapes_ = 0;
    }

    // Puts the next pixel that needs iterating into lane l (interior shortcut pixels are
    // written on the way). An idle lane holds NaN, which never escapes, returns close or
    // reaches anything. P, K, mA and mB need no reset: with Q = 0 no period is open, and the
    // first candidate sets them all.
    void start(int l) {
        const bool wasActive = pixel_[l] >= 0;
        const double nan = __builtin_nan("");
        double zx = nan, zy = nan, cx = nan, cy = nan, first = nan;
        pixel_[l] = -1;
        while (feed_.next < feed_.width) {
            const int pixel = feed_.next++;
            const double u = static_cast<double>(pixel) * feed_.step + feed_.origin;
            if (feed_.julia) {
                zx = u;
                zy = feed_.rowY;
                cx = feed_.juliaX;
                cy = feed_.juliaY;
            } else if (insideShortcut(u, feed_.rowY)) {
                writeInterior(pixel);
                continue;
            } else {
                zx = zy = 0;
                cx = u;
                cy = feed_.rowY;
            }
            pixel_[l] = pixel;
            first = 0;
            break;
        }
        active_ += static_cast<int>(pixel_[l] >= 0) - static_cast<int>(wasActive);
        const __m256d lane =
            _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_setr_epi64x(0, 1, 2, 3), _mm256_set1_epi64x(l)));
        setLane(s_.x, lane, zx);
        setLane(s_.y, lane, zy);
        setLane(s_.refX, lane, zx);
        setLane(s_.refY, lane, zy);
        setLane(s_.cx, lane, cx);
        setLane(s_.cy, lane, cy);
        setLane(s_.dzx, lane, 0);
        setLane(s_.dzy, lane, 0);
        setLane(s_.trap, lane, __builtin_inf());
        setLane(s_.m1x, lane, 1);
        setLane(s_.m1y, lane, 0);
        setLane(s_.m2x, lane, 1);
        setLane(s_.m2y, lane, 0);
        setLane(s_.i, lane, first);
        setLane(s_.nextRef, lane, 1);
        setLane(s_.Q, lane, 0);
    }

    RowFeed feed_;
    LaneState s_{};
    int pixel_[kLanes];  // -1 for an idle lane
    int active_ = 0;
    PendingEscape escapes_[kPendingEscapes];
    int pendingEscapes_ = 0;
};

}  // namespace

void mandelbrotRowAvx2(int32_t maxIterations, double xmin, double dx, double cy, int width, OrbitResult* out) {
    RowKernel(RowFeed{maxIterations, xmin, dx, cy, 0, 0, false, width, out, 0}).run();
}

void juliaRowAvx2(int32_t maxIterations, double x0, double dx, double zy, double cx, double cy, int width,
                  OrbitResult* out) {
    RowKernel(RowFeed{maxIterations, x0, dx, zy, cx, cy, true, width, out, 0}).run();
}

}  // namespace spiral::detail
