#pragma once
// One step of a group's orbits and its close-return test, written once over a lane type for
// the row kernel: the scalar kernel's operations in its order, a vector of lanes at a time.
// Internal linkage, like the lane types: each kernel translation unit has its own copy.

namespace spiral::detail {
namespace {

// Close-return bookkeeping of the lanes (in doubles, exact for these integers).
template <int kLanes>
struct alignas(64) Cycles {
    double P[kLanes];  // candidate period, 0 while there is none
    double Q[kLanes];  // iteration of the last candidate or confirmation
    double K[kLanes];  // confirmations since the candidate
    double mAx[kLanes], mAy[kLanes];  // multiplier saved at the candidate
    double mBx[kLanes], mBy[kLanes];  // multiplier saved at the last confirmation
    // How near m2 must come to each: 0.1 * max(|m|, 1e-9), taken when the multiplier is saved
    // rather than at every confirmation test, where its square root would hold up the loop.
    double toA[kLanes], toB[kLanes];
};

// x2 and y2 are x * x and y * y, kept from the escape test for the next step. trap2 is the
// trap taken over the squares, min(x2, y2), which needs no absolute values: rounding is
// monotone and, for doubles, sqrt(x * x) is |x| exactly unless x * x underflows or overflows,
// so sqrt(trap2) has the trap's bits away from both ends of the range (see trapOf).
// A close return needs x within sqrt(1e-9) < 3.2e-5 of refX: nearLo and nearHi bound that with room to spare
// for the rounding of refX -+ 4e-5 (|refX| < 257 wherever the test can pass: beyond it the
// orbit has escaped).
template <class Vec>
struct Orbits {
    Vec x, y, x2, y2, dzx, dzy, cx, cy, trap2, refX, refY, nearLo, nearHi, m1x, m1y, m2x, m2y;
};

constexpr double kNearBound = 4e-5;

template <class Vec>
inline Vec modulus(Vec re, Vec im) {
    return sqrt(re * re + im * im);
}

// The scalar kernel's shortcut test: cardioid or period-2 bulb, NaN never inside.
template <class Vec>
inline typename Vec::Mask insideShortcut(Vec cx, Vec cy) {
    const Vec u = cx - Vec::all(0.25);
    const Vec cy2 = cy * cy;
    const Vec q = u * u + cy2;
    const Vec v = cx + Vec::all(1);
    return (q * (q + u) < Vec::all(0.25) * cy2) | (v * v + cy2 < Vec::all(0.0625));
}

// The system's max, b >= a ? b : a, NaN included.
template <class Vec>
inline Vec maxOf(Vec a, Vec b) {
    return blend(a, b, b >= a);
}

// The derivative's step, dz <- 2 z dz + 1, from the z before the step; 2 * t is computed as
// t + t (the same bits).
template <class Vec>
__attribute__((always_inline)) inline void stepDerivative(Orbits<Vec>& o) {
    const Vec a = o.x * o.dzx - o.y * o.dzy;
    const Vec b = o.x * o.dzy + o.dzx * o.y;
    o.dzx = (a + a) + Vec::all(1);
    o.dzy = b + b;
}

// z <- z^2 + c with its squares, tx being 2x of the z before the step; x * x and y * y come
// from the previous step's squares (the same products).
template <class Vec>
__attribute__((always_inline)) inline void stepOrbit(Orbits<Vec>& o, Vec tx) {
    const Vec nx = (o.x2 - o.y2) + o.cx;
    const Vec ny = tx * o.y + o.cy;
    o.x2 = nx * nx;
    o.y2 = ny * ny;
    o.x = nx;
    o.y = ny;
}

// The trap's step, over the new squares.
template <class Vec>
__attribute__((always_inline)) inline void stepTrap(Orbits<Vec>& o) {
    o.trap2 = minOf(o.trap2, minOf(o.x2, o.y2));
}

// One iteration of every lane, exactly as the scalar loop writes it. m2 matters only while a
// candidate period is open (every candidate sets it to 1 first), so it is skipped while no
// lane has one. Without kRecords the derivative and the trap are left out: they matter only
// to the lanes that escape, whose steps are then replayed with them (see flushReplays).
// Sets the lanes that escaped and returns the lanes that may have come close to the
// reference point: only the real part is bounded here; nearReturns does the exact test off
// the loop.
template <bool kTrackM2, bool kRecords, class Vec>
__attribute__((always_inline)) inline typename Vec::Mask advance(Orbits<Vec>& o, typename Vec::Mask& escaped) {
    if constexpr (kRecords) stepDerivative(o);
    const Vec tx = o.x + o.x;
    const Vec ty = o.y + o.y;
    stepOrbit(o, tx);
    if constexpr (kRecords) stepTrap(o);
    escaped = o.x2 + o.y2 >= Vec::all(65536);
    const Vec m1x = o.m1x * tx - o.m1y * ty;
    o.m1y = o.m1x * ty + o.m1y * tx;
    o.m1x = m1x;
    if constexpr (kTrackM2) {
        const Vec m2x = o.m2x * tx - o.m2y * ty;
        o.m2y = o.m2x * ty + o.m2y * tx;
        o.m2x = m2x;
    }
    return (o.x > o.nearLo) & (o.x < o.nearHi);
}

// The full close-return test of the scalar kernel for the lanes of `candidates`.
template <class Vec>
__attribute__((always_inline)) inline typename Vec::Mask nearReturns(const Orbits<Vec>& o,
                                                                     typename Vec::Mask candidates) {
    const Vec ex = o.x - o.refX, ey = o.y - o.refY;
    return candidates & (ex * ex + ey * ey < Vec::all(1e-9));
}

// The close returns among `near` that matter: not escaped and attracting (|m1| < 1). For
// doubles sqrt(a) < 1 exactly when a < 1, so this filter needs no square root.
template <class Vec>
__attribute__((always_inline)) inline typename Vec::Mask attractingReturns(const Orbits<Vec>& o,
                                                                           typename Vec::Mask near,
                                                                           typename Vec::Mask escaped) {
    return without(near & (o.m1x * o.m1x + o.m1y * o.m1y < Vec::all(1)), escaped);
}

// The scalar kernel's bound on |m2 - m| for a confirmation: 0.1 * max(|m|, 1e-9).
template <class Vec>
inline Vec nearnessBound(Vec mx, Vec my) {
    return Vec::all(0.1) * maxOf(modulus(mx, my), Vec::all(1e-9));
}

// Candidate or confirmation at iteration i for the lanes in `close`, with p the iteration of
// the reference point, as the scalar kernel's close-return step does it. Returns the lanes
// found inside.
template <class Vec>
__attribute__((always_inline)) inline typename Vec::Mask closeReturns(Orbits<Vec>& o, Cycles<Vec::kLanes>& c,
                                                                      typename Vec::Mask close, Vec i, Vec p) {
    using Mask = typename Vec::Mask;
    const Vec one = Vec::all(1), zero = Vec::all(0);
    const Vec P = Vec::load(c.P), Q = Vec::load(c.Q), K = Vec::load(c.K);
    const Vec mBx = Vec::load(c.mBx), mBy = Vec::load(c.mBy);
    const Vec toB = Vec::load(c.toB);
    Mask confirmed = close & (P != zero) & (i == Q + P);
    if (!none(confirmed)) {
        const Vec mAx = Vec::load(c.mAx), mAy = Vec::load(c.mAy);
        // |m2| < 1 exactly when |m2|^2 < 1, as in attractingReturns.
        confirmed = confirmed & (o.m2x * o.m2x + o.m2y * o.m2y < one);
        confirmed = confirmed & (modulus(o.m2x - mBx, o.m2y - mBy) < toB);
        confirmed = confirmed & (modulus(o.m2x - mAx, o.m2y - mAy) < Vec::load(c.toA));
    }
    const Mask inside = confirmed & (K >= Vec::all(2));
    const Mask confirmation = without(confirmed, inside);
    const Mask candidate = without(close, confirmed);
    blend(blend(K, K + one, confirmation), zero, candidate).store(c.K);
    blend(Q, i, close).store(c.Q);
    blend(P, i - p, candidate).store(c.P);
    blend(blend(mBx, o.m2x, confirmation), o.m1x, candidate).store(c.mBx);
    blend(blend(mBy, o.m2y, confirmation), o.m1y, candidate).store(c.mBy);
    blend(Vec::load(c.mAx), o.m1x, candidate).store(c.mAx);
    blend(Vec::load(c.mAy), o.m1y, candidate).store(c.mAy);
    Vec newToB = toB;
    if (!none(confirmation)) newToB = blend(newToB, nearnessBound(o.m2x, o.m2y), confirmation);
    if (!none(candidate)) {
        const Vec toM1 = nearnessBound(o.m1x, o.m1y);
        newToB = blend(newToB, toM1, candidate);
        blend(Vec::load(c.toA), toM1, candidate).store(c.toA);
    }
    newToB.store(c.toB);
    o.m2x = blend(o.m2x, one, close);
    o.m2y = blend(o.m2y, zero, close);
    return inside;
}

}  // namespace
}  // namespace spiral::detail
