// AVX2 row kernels: the pixels of a row go through in groups of four neighbours, one per lane
// of a vector, iterating in lockstep. Every operation of the scalar kernel is done in the same
// order on the same values, without contraction, so the records are bit-identical.
//
// Lockstep keeps the iteration count uniform, so the power-of-two reference update is one
// predictable branch for the whole group. A lane that finishes is silenced with NaN and idles
// until its group is done; neighbours take similar iteration counts, so this wastes about a
// tenth of the lane time at low zoom and almost none deep in. Refilling a finished lane at
// once would give every lane its own schedule of reference updates, and that bookkeeping
// costs more than the idle lanes. Close returns are handled on lane masks in registers. The
// shortcut test and the escape record repeat the scalar kernel's formulas four lanes at a
// time (the kernel tests hold the two to the same bits); only the logarithm stays the library's,
// taken one value at a time in batches. One vector, not two interleaved: sixteen registers are
// too few for two, and the spills cost more than the extra parallelism gains.
//
// This file is compiled with -mavx2 and runs only after the run-time check: it defines
// nothing with external linkage except the two entry points, and it uses no inline library
// functions that another translation unit might share.
#include <immintrin.h>

#include <cmath>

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

// Close-return bookkeeping of the lanes (in doubles, exact for these integers).
struct alignas(32) Cycles {
    double P[kLanes];  // candidate period, 0 while there is none
    double Q[kLanes];  // iteration of the last candidate or confirmation
    double K[kLanes];  // confirmations since the candidate
    double mAx[kLanes], mAy[kLanes];  // multiplier saved at the candidate
    double mBx[kLanes], mBy[kLanes];  // multiplier saved at the last confirmation
};

// Escapes waiting for their logarithms, which are taken in batches: independent
// logarithms overlap in the pipeline, one at a time they wait on each other. Lane-wise
// arrays, so the arithmetic around the logarithms runs four records at a time.
constexpr int kPendingEscapes = 36;  // a batch of 32 or more, and the four of one group
struct alignas(32) PendingEscapes {
    double i[kPendingEscapes] = {};  // escape iteration (exact in a double)
    double r2[kPendingEscapes] = {};
    double dzx[kPendingEscapes] = {}, dzy[kPendingEscapes] = {};
    double trap[kPendingEscapes] = {};
    int pixel[kPendingEscapes] = {};
};

struct Orbits {
    __m256d x, y, dzx, dzy, cx, cy, trap, refX, refY, m1x, m1y, m2x, m2y;
};

inline __m256d at(const double* field) { return _mm256_load_pd(field); }
inline void put(double* field, __m256d value) { _mm256_store_pd(field, value); }
inline __m256d blend(__m256d keep, __m256d take, __m256d mask) { return _mm256_blendv_pd(keep, take, mask); }
inline __m256d broadcast(double value) { return _mm256_set1_pd(value); }
inline unsigned bits(__m256d mask) { return static_cast<unsigned>(_mm256_movemask_pd(mask)); }
inline bool none(__m256d mask) { return _mm256_testz_pd(mask, mask) != 0; }

// The modulus as the scalar kernel takes it (the vector square root rounds the same).
inline __m256d modulus(__m256d re, __m256d im) {
    return _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(re, re), _mm256_mul_pd(im, im)));
}

// The scalar kernel's shortcut test on four points: cardioid or period-2 bulb, NaN never inside.
inline __m256d insideShortcut(__m256d cx, __m256d cy) {
    const __m256d u = _mm256_sub_pd(cx, broadcast(0.25));
    const __m256d cy2 = _mm256_mul_pd(cy, cy);
    const __m256d q = _mm256_add_pd(_mm256_mul_pd(u, u), cy2);
    const __m256d cardioid =
        _mm256_cmp_pd(_mm256_mul_pd(q, _mm256_add_pd(q, u)), _mm256_mul_pd(broadcast(0.25), cy2), _CMP_LT_OQ);
    const __m256d v = _mm256_add_pd(cx, broadcast(1));
    const __m256d bulb = _mm256_cmp_pd(_mm256_add_pd(_mm256_mul_pd(v, v), cy2), broadcast(0.0625), _CMP_LT_OQ);
    return _mm256_or_pd(cardioid, bulb);
}

// The system's max, b >= a ? b : a, NaN included.
inline __m256d maxOf(__m256d a, __m256d b) { return blend(a, b, _mm256_cmp_pd(b, a, _CMP_GE_OQ)); }

// One iteration of every lane, exactly as the scalar loop writes it; 2 * t is computed as
// t + t (the same bits). m2 matters only while a candidate period is open (every candidate
// sets it to 1 first), so it is skipped while no lane has one. Returns the lanes that
// escaped or came close to the reference point; whether a return attracts is left to
// attractingReturns, off the loop, as close returns are rare.
template <bool kTrackM2>
__attribute__((always_inline)) inline __m256d advance(Orbits& o, __m256d& escaped, __m256d& near) {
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
    const __m256d ex = _mm256_sub_pd(nx, o.refX);
    const __m256d ey = _mm256_sub_pd(ny, o.refY);
    const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey));
    near = _mm256_cmp_pd(d2, broadcast(1e-9), _CMP_LT_OQ);
    return _mm256_or_pd(escaped, near);
}

// The close returns among `near` that matter: not escaped and attracting (|m1| < 1). For
// doubles sqrt(a) < 1 exactly when a < 1, so this filter needs no square root.
inline __m256d attractingReturns(const Orbits& o, __m256d near, __m256d escaped) {
    const __m256d m1Norm2 = _mm256_add_pd(_mm256_mul_pd(o.m1x, o.m1x), _mm256_mul_pd(o.m1y, o.m1y));
    return _mm256_andnot_pd(escaped, _mm256_and_pd(near, _mm256_cmp_pd(m1Norm2, broadcast(1), _CMP_LT_OQ)));
}

// Candidate or confirmation at iteration i for the lanes in `close`, with p the iteration of
// the reference point, as the scalar kernel's close-return step does it. Returns the lanes
// found inside.
__attribute__((always_inline)) inline __m256d closeReturns(Orbits& o, Cycles& c, __m256d close, __m256d i,
                                                           __m256d p) {
    const __m256d one = broadcast(1), zero = _mm256_setzero_pd();
    const __m256d P = at(c.P), Q = at(c.Q), K = at(c.K);
    const __m256d mBx = at(c.mBx), mBy = at(c.mBy);
    __m256d confirmed = _mm256_and_pd(close, _mm256_cmp_pd(P, zero, _CMP_NEQ_OQ));
    confirmed = _mm256_and_pd(confirmed, _mm256_cmp_pd(i, _mm256_add_pd(Q, P), _CMP_EQ_OQ));
    if (!none(confirmed)) {
        const __m256d mAx = at(c.mAx), mAy = at(c.mAy);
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
    put(c.K, blend(blend(K, _mm256_add_pd(K, one), confirmation), zero, candidate));
    put(c.Q, blend(Q, i, close));
    put(c.P, blend(P, _mm256_sub_pd(i, p), candidate));
    put(c.mBx, blend(blend(mBx, o.m2x, confirmation), o.m1x, candidate));
    put(c.mBy, blend(blend(mBy, o.m2y, confirmation), o.m1y, candidate));
    put(c.mAx, blend(at(c.mAx), o.m1x, candidate));
    put(c.mAy, blend(at(c.mAy), o.m1y, candidate));
    o.m2x = blend(o.m2x, one, close);
    o.m2y = blend(o.m2y, zero, close);
    return inside;
}

// One row, group by group.
class RowKernel {
public:
    explicit RowKernel(const RowFeed& feed)
        : feed_(feed), ceiling_(feed.maxIterations), ahead_(blockAt(feed.next)) {}

    void run() {
        Orbits o;
        while (gather(o)) {
            iterateGroup(o);
            // Between groups, where no orbit is live across the calls.
            if (pendingEscapes_ > kPendingEscapes - kLanes) flushEscapes();
        }
        flushEscapes();
    }

private:
    // The next block of four neighbours with a pixel that needs iterating; interior shortcut
    // pixels are written on the way. A block is not compacted: the shortcut boundary crosses
    // few blocks, and a lane without a pixel (NaN, which never escapes nor returns close) costs
    // less there than shuffling pixels between blocks everywhere.
    bool gather(Orbits& o) {
        const __m256d nan = broadcast(__builtin_nan(""));
        const __m256d zero = _mm256_setzero_pd(), one = broadcast(1);
        while (feed_.next < feed_.width) {
            first_ = feed_.next;
            feed_.next += kLanes;
            const Block block = ahead_;
            // The test of the following block runs alongside this group's first iterations,
            // instead of ahead of the next group's.
            ahead_ = blockAt(feed_.next);
            for (unsigned l = bits(block.inside); l != 0; l &= l - 1) writeInterior(first_ + __builtin_ctz(l));
            active_ = bits(block.lanes);
            if (active_ == 0) continue;
            if (feed_.julia) {
                const __m256d x = blend(nan, block.u, block.lanes), y = blend(nan, broadcast(feed_.rowY), block.lanes);
                o = {x, y, zero, zero, broadcast(feed_.juliaX), broadcast(feed_.juliaY), broadcast(__builtin_inf()),
                     x, y, one, zero, one, zero};
            } else {
                const __m256d z = blend(nan, zero, block.lanes);
                o = {z, z, zero, zero, block.u, broadcast(feed_.rowY), broadcast(__builtin_inf()), z, z, one, zero, one, zero};
            }
            put(cycles_.P, zero);
            return true;
        }
        return false;
    }

    // Pixels first...first + 3: their x coordinate, the lanes caught by the shortcut test and
    // the lanes to iterate (both without the pixels past the row's end).
    struct Block {
        __m256d u, inside, lanes;
    };
    Block blockAt(int first) const {
        const __m256d index = _mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(first), _mm_setr_epi32(0, 1, 2, 3)));
        const __m256d u = _mm256_add_pd(_mm256_mul_pd(index, broadcast(feed_.step)), broadcast(feed_.origin));
        const __m256d valid = _mm256_cmp_pd(index, broadcast(static_cast<double>(feed_.width)), _CMP_LT_OQ);
        const __m256d inside =
            feed_.julia ? _mm256_setzero_pd() : _mm256_and_pd(valid, insideShortcut(u, broadcast(feed_.rowY)));
        return {u, inside, _mm256_andnot_pd(inside, valid)};
    }

    void iterateGroup(Orbits& o) {
        int64_t i = 0;          // iterations done by every lane
        int64_t reference = 0;  // iteration of the reference point
        bool trackM2 = false;
        while (active_ != 0 && i < ceiling_) {
            if (trackM2) {
                iterate<true>(o, i, reference);
            } else {
                iterate<false>(o, i, reference);
            }
            trackM2 = !none(_mm256_cmp_pd(at(cycles_.P), _mm256_setzero_pd(), _CMP_NEQ_OQ));
        }
        for (unsigned lanes = active_; lanes != 0; lanes &= lanes - 1) writeInterior(first_ + __builtin_ctz(lanes));
    }

    // Iterates the group until it is over or m2 tracking should switch on or off.
    template <bool kTrackM2>
    __attribute__((always_inline)) void iterate(Orbits& o, int64_t& i, int64_t& reference) {
        for (;;) {
            __m256d escaped, near, any;
            for (;;) {
                ++i;
                any = advance<kTrackM2>(o, escaped, near);
                if (__builtin_expect(!none(any) || i == ceiling_, 0)) break;
                if (__builtin_expect((i & (i - 1)) == 0, 0)) {
                    // With m2 tracking on, the reference update closes every period: switch it off below.
                    if constexpr (kTrackM2) break;
                    // No period is open (it would have switched m2 tracking on): just move the reference.
                    o.refX = o.x;
                    o.refY = o.y;
                    o.m1x = broadcast(1);
                    o.m1y = _mm256_setzero_pd();
                    reference = i;
                }
            }
            bool stop = i == ceiling_;
            if (!none(any)) {
                const __m256d iteration = broadcast(static_cast<double>(i));
                __m256d finished = escaped;
                const __m256d close = attractingReturns(o, near, escaped);
                if (!none(close)) {
                    const __m256d inside =
                        closeReturns(o, cycles_, close, iteration, broadcast(static_cast<double>(reference)));
                    for (unsigned lanes = bits(inside); lanes != 0; lanes &= lanes - 1) {
                        writeInterior(first_ + __builtin_ctz(lanes));
                    }
                    finished = _mm256_or_pd(finished, inside);
                    // Without m2 tracking, a new candidate period has to switch it on.
                    stop = stop || (!kTrackM2 && !none(_mm256_andnot_pd(inside, close)));
                }
                if (!none(escaped)) stash(bits(escaped), i, o.x, o.y, o.dzx, o.dzy, o.trap);
                const __m256d nan = broadcast(__builtin_nan(""));
                o.x = blend(o.x, nan, finished);
                o.y = blend(o.y, nan, finished);
                active_ &= ~bits(finished);
                stop = stop || active_ == 0;
            }
            if ((i & (i - 1)) == 0) {
                o.refX = o.x;
                o.refY = o.y;
                o.m1x = broadcast(1);
                o.m1y = _mm256_setzero_pd();
                reference = i;
                put(cycles_.P, _mm256_setzero_pd());
                stop = stop || kTrackM2;  // no period is open now
            }
            if (stop) return;
        }
    }

    // Queues the escapes of `lanes` at iteration i. Takes the vectors by value: the orbit's
    // address must not escape the loop, or it would live in memory.
    void stash(unsigned lanes, int64_t i, __m256d zx, __m256d zy, __m256d dzxs, __m256d dzys, __m256d traps) {
        alignas(32) double r2[kLanes], dzx[kLanes], dzy[kLanes], trap[kLanes];
        put(r2, _mm256_add_pd(_mm256_mul_pd(zx, zx), _mm256_mul_pd(zy, zy)));
        put(dzx, dzxs);
        put(dzy, dzys);
        put(trap, traps);
        const double iteration = static_cast<double>(i);
        for (; lanes != 0; lanes &= lanes - 1) {
            const int l = __builtin_ctz(lanes);
            const int k = pendingEscapes_++;
            escapes_.pixel[k] = first_ + l;
            escapes_.i[k] = iteration;
            escapes_.r2[k] = r2[l];
            escapes_.dzx[k] = dzx[l];
            escapes_.dzy[k] = dzy[l];
            escapes_.trap[k] = trap[l];
        }
    }

    void writeInterior(int pixel) { feed_.out[pixel] = {static_cast<double>(feed_.maxIterations), 0, 0}; }

    // The scalar kernel's escape record, four at a time: the same operations in the same
    // order, with the library logarithm taken lane by lane. The logarithms go back into
    // vectors through registers: reloading lane stores as a vector stalls on forwarding.
    void flushEscapes() {
        const __m256d ceiling = broadcast(static_cast<double>(feed_.maxIterations));
        const __m256d one = broadcast(1);
        // A partial last batch repeats its last escape in the unused lanes, which are not written.
        for (int k = pendingEscapes_; k % kLanes != 0; ++k) {
            escapes_.i[k] = escapes_.i[k - 1];
            escapes_.r2[k] = escapes_.r2[k - 1];
            escapes_.dzx[k] = escapes_.dzx[k - 1];
            escapes_.dzy[k] = escapes_.dzy[k - 1];
        }
        for (int k = 0; k < pendingEscapes_; k += kLanes) {
            const double* r2s = escapes_.r2 + k;
            const __m256d zm = _mm256_sqrt_pd(at(r2s));
            alignas(32) double zms[kLanes];
            put(zms, zm);
            const __m256d logR2 =
                _mm256_setr_pd(std::log(r2s[0]), std::log(r2s[1]), std::log(r2s[2]), std::log(r2s[3]));
            const __m256d logZm =
                _mm256_setr_pd(std::log(zms[0]), std::log(zms[1]), std::log(zms[2]), std::log(zms[3]));
            alignas(32) double halves[kLanes];
            put(halves, _mm256_mul_pd(logR2, broadcast(0.5)));
            const __m256d logHalf =
                _mm256_setr_pd(std::log(halves[0]), std::log(halves[1]), std::log(halves[2]), std::log(halves[3]));
            const __m256d i = at(escapes_.i + k);
            const __m256d smooth =
                _mm256_add_pd(_mm256_div_pd(logHalf, broadcast(-0.6931471805599453)), _mm256_add_pd(i, one));
            const __m256d nu = blend(_mm256_sub_pd(ceiling, broadcast(0.5)), smooth, _mm256_cmp_pd(i, ceiling, _CMP_LT_OQ));
            const __m256d dm = modulus(at(escapes_.dzx + k), at(escapes_.dzy + k));
            const __m256d finite = _mm256_cmp_pd(dm, broadcast(__builtin_inf()), _CMP_LT_OQ);
            const __m256d distance = _mm256_and_pd(
                finite, _mm256_div_pd(_mm256_mul_pd(logZm, _mm256_add_pd(zm, zm)), _mm256_add_pd(dm, broadcast(1e-12))));
            alignas(32) double nus[kLanes], distances[kLanes];
            put(nus, nu);
            put(distances, distance);
            const int count = pendingEscapes_ - k < kLanes ? pendingEscapes_ - k : kLanes;
            for (int l = 0; l < count; ++l) feed_.out[escapes_.pixel[k + l]] = {nus[l], distances[l], escapes_.trap[k + l]};
        }
        pendingEscapes_ = 0;
    }

    RowFeed feed_;
    const int64_t ceiling_;
    Block ahead_;  // the block at feed_.next
    int first_ = 0;        // pixel of lane 0; lane l holds pixel first_ + l when active
    unsigned active_ = 0;  // lanes still iterating
    Cycles cycles_;
    PendingEscapes escapes_;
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
