/*
 * Checks that a set of effects can be read and written three ways that agree: by Effect index, by
 * named flag and by bit mask. A change to one of them must keep the others in step.
 */
#include "engine/effect_set.hpp"

#include <cstdint>

#include <gtest/gtest.h>

namespace spiral {
namespace {

// The bits are what share links carry: each effect keeps its bit for ever.
TEST(EffectSet, EachEffectHasItsOwnBitAndNamedFlag) {
    struct Case {
        Effect effect;
        bool EffectSet::*flag;
        uint32_t bit;
    };
    const Case cases[] = {{Effect::distanceEstimation, &EffectSet::demEnabled, 1},
                          {Effect::relief, &EffectSet::reliefEnabled, 2},
                          {Effect::glow, &EffectSet::glowEnabled, 4},
                          {Effect::orbitTraps, &EffectSet::trapsEnabled, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(effectIndex(c.effect));
        EffectSet set;
        set[c.effect] = true;
        EXPECT_TRUE(set.*c.flag);
        EXPECT_EQ(set.mask(), c.bit);
        EXPECT_EQ(EffectSet::fromMask(c.bit), set);
        EXPECT_EQ(effectBit(c.effect), c.bit);
        // Reading through a const reference makes the test use the const form of operator[].
        const EffectSet& seen = set;
        for (const Effect other : kEffects) EXPECT_EQ(seen[other], other == c.effect);
    }
}

TEST(EffectSet, MasksGoBothWaysAndOtherBitsAreNotRead) {
    for (uint32_t bits = 0; bits < 16; ++bits) {
        SCOPED_TRACE(bits);
        const EffectSet set = EffectSet::fromMask(bits);
        EXPECT_EQ(set.mask(), bits);
        // Bits 4 and 63 lie outside the four known ones and must be dropped. Mask 5 with them
        // added still means distance estimation and glow alone.
        EXPECT_EQ(EffectSet::fromMask(bits | 0x10u | (uint64_t{1} << 63)), set);
    }
    EXPECT_EQ(EffectSet::fromMask(~uint64_t{0}), (EffectSet{true, true, true, true}));
}

}  // namespace
}  // namespace spiral
