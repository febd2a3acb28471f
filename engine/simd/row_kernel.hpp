#pragma once
// The SIMD row kernel, written once over a lane type: Vec4 (AVX2) or Vec8 (AVX-512). The
// pixels of a row go through in groups of neighbours, one per lane, iterating in lockstep.
// Every operation of the scalar kernel is done in the same order on the same values, without
// contraction, so the records are bit-identical.
//
// Lockstep keeps the iteration count uniform, so the power-of-two reference update is one
// predictable branch for the whole group. A lane that finishes is silenced with NaN and idles
// until its group is done; neighbours take similar iteration counts, so with eight lanes this
// wastes about a fifth of the lane time on shallow views and under a tenth deep in. Refilling a finished lane at
// once would give every lane its own schedule of reference updates, and that bookkeeping
// costs more than the idle lanes. Close returns are handled on lane masks in registers. The
// shortcut test and the escape record repeat the scalar kernel's formulas a vector at a time
// (the kernel tests hold the two to the same bits), the logarithm included: the engine's
// own, whose vector form gives the bits of its one-value form.
//
// With the escape records' derivative and trap (29 vector operations a step) the loop is
// bound by arithmetic throughput, not latency (two interleaved groups measured slower), so
// the wider the vector the better: eight lanes of AVX-512 beat four of AVX2 even where the
// processor splits a 512-bit operation in two. Groups whose neighbours run long leave those
// out (18 operations) and replay the escaped lanes' steps with them; with eight lanes two
// such groups go side by side in one loop; see iterateGroup.
//
// Internal linkage throughout: each kernel translation unit includes this with its own lane
// type and instruction set, and nothing inline may be shared between them.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/kernels.hpp"
#include "engine/simd/log_kernel.hpp"
#include "engine/simd/orbit_steps.hpp"

namespace spiral::detail {
namespace {

// The pixels of one row, handed out left to right.
struct RowFeed {
    int32_t maxIterations;
    double origin;  // pixel 0: c.x (Mandelbrot) or z0.x (Julia)
    double step;    // plane units per pixel
    double rowY;    // c.y (Mandelbrot) or z0.y (Julia)
    double juliaX;  // Julia constant
    double juliaY;
    bool julia;
    GroupForm form;
    int width;  // one past the last pixel to compute
    OrbitResult* out;
    int next;  // next pixel to hand out
};

// Escapes waiting for their records, which are made in batches: a group's escapes come a
// few lanes at a time, and the record arithmetic, logarithms included, runs on whole
// vectors of them. Lane-wise arrays; room for a batch of 32 or more and the lanes of one
// group.
template <int kLanes, int kSize = 32 + kLanes>
struct alignas(64) PendingEscapes {
    static constexpr int kCapacity = kSize;
    double i[kSize] = {};  // escape iteration (exact in a double)
    double r2[kSize] = {};
    double dzx[kSize] = {}, dzy[kSize] = {};
    double trap2[kSize] = {};
    int pixel[kSize] = {};
};

// Escapes of groups iterated without the derivative and the trap, waiting for their steps to
// be replayed with them: the pixel and its escape iteration. Room for a few groups' worth.
template <int kLanes, int kSize = 4 * kLanes>
struct PendingReplays {
    static constexpr int kCapacity = kSize;
    int64_t i[kSize] = {};
    int pixel[kSize] = {};
};

// One row, group by group.
template <class Vec>
class RowKernel {
    static constexpr int kLanes = Vec::kLanes;
    using Mask = typename Vec::Mask;
    using Escapes = PendingEscapes<kLanes>;
    using Replays = PendingReplays<kLanes>;

    // Pixels first...first + kLanes - 1: their x coordinate, the lanes caught by the shortcut
    // test and the lanes to iterate (both without the pixels past the row's end).
    struct Block {
        Vec u;
        Mask inside, lanes;
    };

public:
    explicit RowKernel(const RowFeed& feed)
        : feed_(feed), ceiling_(feed.maxIterations), ahead_(blockAt(feed.next)) {}

    void run() {
        while (gather(groups_[0])) {
            iterateGroup();
            // Between groups, where no orbit is live across the calls.
            if (pendingReplays_ > Replays::kCapacity - 2 * kLanes) flushReplays();
            if (pendingEscapes_ > Escapes::kCapacity - kLanes) flushEscapes();
        }
        flushReplays();
        flushEscapes();
    }

private:
    // A group of neighbours being iterated: lane l holds pixel first + l while its bit is set
    // in active.
    struct Group {
        Block block;
        int first = 0;
        unsigned active = 0;
        Cycles<kLanes> cycles;
    };

    // The next block of neighbours with a pixel that needs iterating; interior shortcut
    // pixels are written on the way. A block is not compacted: the shortcut boundary crosses
    // few blocks, and a lane without a pixel (NaN, which never escapes nor returns close) costs
    // less there than shuffling pixels between blocks everywhere.
    bool gather(Group& group) {
        while (feed_.next < feed_.width) {
            const int first = feed_.next;
            feed_.next += kLanes;
            const Block block = ahead_;
            // The test of the following block runs alongside this group's first iterations,
            // instead of ahead of the next group's.
            ahead_ = blockAt(feed_.next);
            for (unsigned l = bits(block.inside); l != 0; l &= l - 1) writeInterior(first + __builtin_ctz(l));
            if (bits(block.lanes) == 0) continue;
            group.block = block;
            group.first = first;
            group.active = bits(block.lanes);
            return true;
        }
        return false;
    }

    // The starting orbits of a group; lanes without a pixel start at NaN.
    Orbits<Vec> startingOrbits(const Block& group) const {
        const Vec nan = Vec::all(__builtin_nan(""));
        const Vec zero = Vec::all(0), one = Vec::all(1), inf = Vec::all(__builtin_inf());
        const Vec near = Vec::all(kNearBound);
        if (feed_.julia) {
            const Vec x = blend(nan, group.u, group.lanes), y = blend(nan, Vec::all(feed_.rowY), group.lanes);
            return {x, y, x * x, y * y, zero, zero, Vec::all(feed_.juliaX), Vec::all(feed_.juliaY), inf,
                    x, y, x - near, x + near, one, zero, one, zero};
        }
        const Vec z = blend(nan, zero, group.lanes);
        return {z, z, z * z, z * z, zero, zero, group.u, Vec::all(feed_.rowY), inf,
                z, z, z - near, z + near, one, zero, one, zero};
    }

    Block blockAt(int first) const {
        const Vec index = Vec::indices(first);
        const Vec u = index * Vec::all(feed_.step) + Vec::all(feed_.origin);
        const Mask valid = index < Vec::all(static_cast<double>(feed_.width));
        const Mask inside = feed_.julia ? Mask{} : valid & insideShortcut(u, Vec::all(feed_.rowY));
        return {u, inside, without(valid, inside)};
    }

    // The orbits are local, and nothing called out of line sees their address: so they live
    // in registers, not in memory that every record written might alias.
    //
    // Each group is iterated either with the escape records' derivative and trap or without
    // them, replaying the escaped lanes' steps afterwards. Without them a step takes 18
    // operations instead of 29, which pays where lanes run on long after others escape or
    // never escape at all; a replayed step takes 18 too, and the lanes' refills and the
    // replay's last orbits add to it, so where all lanes escape alike it costs more. Whether
    // the previous group of the row would have gained tells: neighbours behave alike. Either
    // way the records are the same.
    //
    // Without the records, eight lanes leave room in the registers for a second group: two
    // groups iterated in one loop overlap one's latencies with the other's operations. They
    // run side by side only while both are live, then the one left goes on alone, so no lane
    // takes a step more than it would alone.
    void iterateGroup() {
        if (feed_.form == GroupForm::adaptive ? replayPays_ : feed_.form == GroupForm::replayed) {
            if constexpr (kLanes == 8) {
                if (gather(groups_[1])) {
                    iteratePairLean();
                    return;
                }
            }
            iterateGroupAs<false>(groups_[0]);
        } else {
            iterateGroupAs<true>(groups_[0]);
        }
    }

    template <bool kRecords>
    void iterateGroupAs(Group& g) {
        Orbits<Vec> o = startingOrbits(g.block);
        Vec::all(0).store(g.cycles.P);
        int64_t i = 0;          // iterations done by every lane
        int64_t reference = 0;  // iteration of the reference point
        escapeSteps_ = 0;
        finishAlone<kRecords>(o, g, i, reference);
    }

    // Iterates group g from iteration i on to its end.
    template <bool kRecords>
    __attribute__((always_inline)) void finishAlone(Orbits<Vec>& o, Group& g, int64_t i, int64_t reference) {
        while (g.active != 0 && i < ceiling_) {
            if (openPeriods(g)) {
                iterate<true, kRecords>(o, g, i, reference);
            } else {
                iterate<false, kRecords>(o, g, i, reference);
            }
        }
        endGroup(g, i);
    }

    static bool openPeriods(const Group& g) { return !none(Vec::load(g.cycles.P) != Vec::all(0)); }

    // After a group: whether its neighbours should go without the records, and the lanes that
    // reached the ceiling.
    void endGroup(const Group& g, int64_t i) {
        // 11 operations saved a step on every lane against 21 a replayed step (18 and the refills).
        replayPays_ = 11 * kLanes * i > 21 * escapeSteps_;
        for (unsigned l = g.active; l != 0; l &= l - 1) writeInterior(g.first + __builtin_ctz(l));
    }

    // Groups 0 and 1 without the records, side by side while both are live.
    void iteratePairLean() {
        Group& g0 = groups_[0];
        Group& g1 = groups_[1];
        Orbits<Vec> a = startingOrbits(g0.block);
        Orbits<Vec> b = startingOrbits(g1.block);
        Vec::all(0).store(g0.cycles.P);
        Vec::all(0).store(g1.cycles.P);
        pairSteps_[0] = pairSteps_[1] = 0;
        int64_t i = 0, reference = 0;
        while (g0.active != 0 && g1.active != 0 && i < ceiling_) {
            if (openPeriods(g0) || openPeriods(g1)) {
                iteratePair<true>(a, g0, b, g1, i, reference);
            } else {
                iteratePair<false>(a, g0, b, g1, i, reference);
            }
        }
        // The one left goes on alone; the rule for the next group looks at the right one of
        // the pair.
        if (g0.active != 0) {
            escapeSteps_ = pairSteps_[0];
            finishAlone<false>(a, g0, i, reference);
        }
        escapeSteps_ = pairSteps_[1];
        finishAlone<false>(b, g1, i, reference);
    }

    __attribute__((always_inline)) void moveReference(Orbits<Vec>& o, int64_t i, int64_t& reference) {
        o.refX = o.x;
        o.refY = o.y;
        o.nearLo = o.x - Vec::all(kNearBound);
        o.nearHi = o.x + Vec::all(kNearBound);
        o.m1x = Vec::all(1);
        o.m1y = Vec::all(0);
        reference = i;
    }

    // The lanes of group g that escaped or came near at iteration i: their records queued,
    // their close returns settled. Returns whether the group's loop has to stop.
    template <bool kTrackM2, bool kRecords>
    __attribute__((always_inline)) bool settle(Orbits<Vec>& o, Group& g, Mask escaped, Mask near, int64_t i,
                                               int64_t reference, int64_t& steps) {
        bool stop = false;
        Mask finished = escaped;
        const Mask close = attractingReturns(o, nearReturns(o, near), escaped);
        if (!none(close)) {
            const Mask inside = closeReturns(o, g.cycles, close, Vec::all(static_cast<double>(i)),
                                             Vec::all(static_cast<double>(reference)));
            for (unsigned lanes = bits(inside); lanes != 0; lanes &= lanes - 1) {
                writeInterior(g.first + __builtin_ctz(lanes));
            }
            finished = finished | inside;
            // Without m2 tracking, a new candidate period has to switch it on.
            stop = !kTrackM2 && !none(without(close, inside));
        }
        if (!none(escaped)) {
            steps += i * __builtin_popcount(bits(escaped));
            if constexpr (kRecords) {
                const int first = g.first;
                stash(bits(escaped), o.x, o.y, o.dzx, o.dzy, o.trap2, [first](int l) { return first + l; },
                      [i](int) { return i; });
            } else {
                queueReplays(g.first, bits(escaped), i);
            }
        }
        if (!none(finished)) {
            const Vec nan = Vec::all(__builtin_nan(""));
            o.x = blend(o.x, nan, finished);
            o.y = blend(o.y, nan, finished);
            o.x2 = blend(o.x2, nan, finished);
            o.y2 = blend(o.y2, nan, finished);
            g.active &= ~bits(finished);
            stop = stop || g.active == 0;
        }
        return stop;
    }

    // Iterates the group until it is over or m2 tracking should switch on or off.
    template <bool kTrackM2, bool kRecords>
    __attribute__((always_inline)) void iterate(Orbits<Vec>& o, Group& g, int64_t& i, int64_t& reference) {
        for (;;) {
            Mask escaped, near;
            for (;;) {
                ++i;
                near = advance<kTrackM2, kRecords>(o, escaped);
                if (__builtin_expect(anyOf(escaped, near) || i == ceiling_, 0)) break;
                if (__builtin_expect((i & (i - 1)) == 0, 0)) {
                    // With m2 tracking on, the reference update closes every period: switch it off below.
                    if constexpr (kTrackM2) break;
                    // No period is open (it would have switched m2 tracking on): just move the reference.
                    moveReference(o, i, reference);
                }
            }
            bool stop = i == ceiling_;
            if (anyOf(escaped, near)) {
                stop = settle<kTrackM2, kRecords>(o, g, escaped, near, i, reference, escapeSteps_) || stop;
            }
            if ((i & (i - 1)) == 0) {
                moveReference(o, i, reference);
                Vec::all(0).store(g.cycles.P);
                stop = stop || kTrackM2;  // no period is open now
            }
            if (stop) return;
        }
    }

    // The same for two groups without the records, until either is over or m2 tracking
    // should switch on or off.
    template <bool kTrackM2>
    __attribute__((always_inline)) void iteratePair(Orbits<Vec>& a, Group& ga, Orbits<Vec>& b, Group& gb,
                                                    int64_t& i, int64_t& reference) {
        for (;;) {
            Mask escapedA, nearA, escapedB, nearB;
            for (;;) {
                ++i;
                nearA = advance<kTrackM2, false>(a, escapedA);
                nearB = advance<kTrackM2, false>(b, escapedB);
                if (__builtin_expect(anyOf(escapedA | escapedB, nearA | nearB) || i == ceiling_, 0)) break;
                if (__builtin_expect((i & (i - 1)) == 0, 0)) {
                    if constexpr (kTrackM2) break;
                    moveReference(a, i, reference);
                    moveReference(b, i, reference);
                }
            }
            bool stop = i == ceiling_;
            if (anyOf(escapedA, nearA)) {
                stop = settle<kTrackM2, false>(a, ga, escapedA, nearA, i, reference, pairSteps_[0]) || stop;
            }
            if (anyOf(escapedB, nearB)) {
                stop = settle<kTrackM2, false>(b, gb, escapedB, nearB, i, reference, pairSteps_[1]) || stop;
            }
            if ((i & (i - 1)) == 0) {
                moveReference(a, i, reference);
                moveReference(b, i, reference);
                Vec::all(0).store(ga.cycles.P);
                Vec::all(0).store(gb.cycles.P);
                stop = stop || kTrackM2;
            }
            if (stop) return;
        }
    }

    // Queues the escapes of `lanes`; pixelOf(l) is lane l's pixel and iterationOf(l) its
    // escape iteration. Takes the vectors by value: the orbit's address must not escape the
    // loop, or it would live in memory.
    template <class PixelOf, class IterationOf>
    void stash(unsigned lanes, Vec zx, Vec zy, Vec dzxs, Vec dzys, Vec trap2s, PixelOf pixelOf,
               IterationOf iterationOf) {
        alignas(64) double r2[kLanes], dzx[kLanes], dzy[kLanes], trap2[kLanes];
        (zx * zx + zy * zy).store(r2);
        dzxs.store(dzx);
        dzys.store(dzy);
        trap2s.store(trap2);
        for (; lanes != 0; lanes &= lanes - 1) {
            const int l = __builtin_ctz(lanes);
            const int k = pendingEscapes_++;
            escapes_.pixel[k] = pixelOf(l);
            escapes_.i[k] = static_cast<double>(iterationOf(l));
            escapes_.r2[k] = r2[l];
            escapes_.dzx[k] = dzx[l];
            escapes_.dzy[k] = dzy[l];
            escapes_.trap2[k] = trap2[l];
        }
    }

    void queueReplays(int first, unsigned lanes, int64_t i) {
        for (; lanes != 0; lanes &= lanes - 1) {
            const int k = pendingReplays_++;
            replays_.pixel[k] = first + __builtin_ctz(lanes);
            replays_.i[k] = i;
        }
    }

    // The queued escapes' orbits again from their start, with the derivative and the trap:
    // the same operations on the same values as a group that kept them, so the same records.
    // A lane's escape is stashed when the replay reaches its iteration, and the lane takes
    // the next queued orbit at once: a replayed lane's steps depend on nothing but its own
    // orbit, so, unlike a group's, the lanes need no common schedule and only the last few
    // orbits of the queue leave lanes idle.
    void flushReplays() {
        alignas(64) double index[kLanes];
        int pixels[kLanes];
        int64_t escapesAt[kLanes];
        int64_t left[kLanes];  // steps to go
        int taken = 0;
        unsigned live = 0;
        // Lanes are filled from the queue; a lane with nothing left to replay is NaN.
        const auto refill = [&](unsigned lanes) {
            for (; lanes != 0; lanes &= lanes - 1) {
                const int l = __builtin_ctz(lanes);
                if (taken == pendingReplays_) break;
                pixels[l] = replays_.pixel[taken];
                escapesAt[l] = left[l] = replays_.i[taken];
                ++taken;
                index[l] = static_cast<double>(pixels[l]);
                live |= 1u << l;
            }
        };
        for (int l = 0; l < kLanes; ++l) index[l] = 0;
        refill((1u << kLanes) - 1);
        if (live == 0) return;
        Orbits<Vec> o = replayOrbits(Vec::load(index), live);
        while (live != 0) {
            int64_t steps = ceiling_;
            for (unsigned l = live; l != 0; l &= l - 1) steps = std::min(steps, left[__builtin_ctz(l)]);
            for (int64_t k = 0; k < steps; ++k) {
                stepDerivative(o);
                stepOrbit(o, o.x + o.x);
                stepTrap(o);
            }
            unsigned done = 0;
            for (unsigned l = live; l != 0; l &= l - 1) {
                const int lane = __builtin_ctz(l);
                left[lane] -= steps;
                if (left[lane] == 0) done |= l & -l;
            }
            if (pendingEscapes_ > Escapes::kCapacity - kLanes) flushEscapes();
            stash(done, o.x, o.y, o.dzx, o.dzy, o.trap2, [&pixels](int l) { return pixels[l]; },
                  [&escapesAt](int l) { return escapesAt[l]; });
            live &= ~done;
            const unsigned before = live;
            refill(done);
            const unsigned fresh = live & ~before;
            if (fresh != 0) restart(o, replayOrbits(Vec::load(index), fresh), done);
        }
        pendingReplays_ = 0;
    }

    // Starting orbits at the pixels of `index` in the lanes of `lanes`, NaN elsewhere.
    Orbits<Vec> replayOrbits(Vec index, unsigned lanes) const {
        const Vec u = index * Vec::all(feed_.step) + Vec::all(feed_.origin);
        return startingOrbits(Block{u, Mask{}, laneMask(lanes)});
    }

    static Mask laneMask(unsigned lanes) {
        alignas(64) double in[kLanes];
        for (int l = 0; l < kLanes; ++l) in[l] = (lanes >> l) & 1u;
        return Vec::load(in) == Vec::all(1);
    }

    // The replayed quantities of `fresh` in the lanes of `lanes`.
    static void restart(Orbits<Vec>& o, const Orbits<Vec>& fresh, unsigned lanes) {
        const Mask m = laneMask(lanes);
        o.x = blend(o.x, fresh.x, m);
        o.y = blend(o.y, fresh.y, m);
        o.x2 = blend(o.x2, fresh.x2, m);
        o.y2 = blend(o.y2, fresh.y2, m);
        o.dzx = blend(o.dzx, fresh.dzx, m);
        o.dzy = blend(o.dzy, fresh.dzy, m);
        o.cx = blend(o.cx, fresh.cx, m);
        o.cy = blend(o.cy, fresh.cy, m);
        o.trap2 = blend(o.trap2, fresh.trap2, m);
    }

    void writeInterior(int pixel) { feed_.out[pixel] = {static_cast<double>(feed_.maxIterations), 0, 0}; }

    // The scalar kernel's escape record, a vector at a time: the same operations in the same
    // order, the logarithm included.
    void flushEscapes() {
        const Vec ceiling = Vec::all(static_cast<double>(feed_.maxIterations));
        const Vec one = Vec::all(1);
        // A partial last batch repeats its last escape in the unused lanes, which are not written.
        for (int k = pendingEscapes_; k % kLanes != 0; ++k) {
            escapes_.i[k] = escapes_.i[k - 1];
            escapes_.r2[k] = escapes_.r2[k - 1];
            escapes_.dzx[k] = escapes_.dzx[k - 1];
            escapes_.dzy[k] = escapes_.dzy[k - 1];
        }
        for (int k = 0; k < pendingEscapes_; k += kLanes) {
            const double* r2s = escapes_.r2 + k;
            const Vec r2 = Vec::load(r2s);
            const Vec zm = sqrt(r2);
            const Vec logR2 = logOf(r2);
            const Vec logZm = logOf(zm);
            const Vec logHalf = logOf(logR2 * Vec::all(0.5));
            const Vec i = Vec::load(escapes_.i + k);
            const Vec smooth = logHalf / Vec::all(-0.6931471805599453) + (i + one);
            const Vec nu = blend(ceiling - Vec::all(0.5), smooth, i < ceiling);
            const Vec dm = modulus(Vec::load(escapes_.dzx + k), Vec::load(escapes_.dzy + k));
            const Vec distance =
                blend(Vec::all(0), (logZm * (zm + zm)) / (dm + Vec::all(1e-12)), dm < Vec::all(__builtin_inf()));
            alignas(64) double nus[kLanes], distances[kLanes], traps[kLanes];
            nu.store(nus);
            distance.store(distances);
            sqrt(Vec::load(escapes_.trap2 + k)).store(traps);
            const int count = pendingEscapes_ - k < kLanes ? pendingEscapes_ - k : kLanes;
            for (int l = 0; l < count; ++l) {
                const int pixel = escapes_.pixel[k + l];
                if (trapOf(escapes_.trap2[k + l])) {
                    feed_.out[pixel] = {nus[l], distances[l], traps[l]};
                } else {
                    iterateAlone(pixel);
                }
            }
        }
        pendingEscapes_ = 0;
    }

    // Whether sqrt(trap2) is the trap: trap2 well inside the normal range (the bounds leave
    // room for the rounding of x * x at either end, where it underflows or overflows), or a
    // row on the real axis with a real constant, where y is exactly 0 at every step and so is
    // the trap.
    bool trapOf(double trap2) const { return (trap2 >= 0x1p-1000 && trap2 <= 0x1p1000) || zeroTraps_; }

    // The scalar kernel for one escaped pixel whose trap the squares cannot give (an orbit
    // through an exact 0 or within 2^-500 of it, or a first step beyond 2^500): rare, and the
    // same record by definition.
    void iterateAlone(int pixel) {
        const double u = static_cast<double>(pixel) * feed_.step + feed_.origin;
        OrbitResult* out = feed_.out + pixel;
        if (feed_.julia) {
            iterateOrbitCounted(feed_.maxIterations, out, feed_.juliaX, feed_.juliaY, u, feed_.rowY);
        } else {
            iterateOrbitCounted(feed_.maxIterations, out, u, feed_.rowY, 0, 0);
        }
    }

    RowFeed feed_;
    const int64_t ceiling_;
    const bool zeroTraps_ = feed_.rowY == 0 && (!feed_.julia || feed_.juliaY == 0);
    Block ahead_;  // the block at feed_.next
    Group groups_[2];  // the group being iterated, and its right neighbour when the two go side by side
    Escapes escapes_;
    int pendingEscapes_ = 0;
    Replays replays_;
    int pendingReplays_ = 0;
    int64_t escapeSteps_ = 0;  // escape iterations summed over the group's escaped lanes
    int64_t pairSteps_[2] = {};  // the same for each group of a pair
    bool replayPays_ = false;  // the last group would have been faster without the records
};

template <class Vec>
void mandelbrotRowOf(int32_t maxIterations, double xmin, double dx, double cy, int first, int last,
                     OrbitResult* out, GroupForm form) {
    RowKernel<Vec>(RowFeed{maxIterations, xmin, dx, cy, 0, 0, false, form, last, out, first}).run();
}

template <class Vec>
void juliaRowOf(int32_t maxIterations, double x0, double dx, double zy, double cx, double cy, int width,
                OrbitResult* out, GroupForm form) {
    RowKernel<Vec>(RowFeed{maxIterations, x0, dx, zy, cx, cy, true, form, width, out, 0}).run();
}

}  // namespace
}  // namespace spiral::detail
