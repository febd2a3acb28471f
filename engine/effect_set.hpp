#pragma once
// The four shading effects the explorer switches on and off: distance estimation,
// 3D relief, glow and orbit traps. One value carries them through every record that
// holds them (the explorer state, render inputs and snapshots, colouring inputs,
// bookmarks, movie captures), so none copies them flag by flag.
#include <array>
#include <cstddef>
#include <cstdint>

namespace spiral {

// Effect k is bit 1 << k of a mask, and bookmark files list the effects in this order.
// Share links carry the mask and stored bookmarks the order: it never changes.
enum class Effect { distanceEstimation, relief, glow, orbitTraps };
inline constexpr int kEffectCount = 4;
inline constexpr std::array<Effect, kEffectCount> kEffects{Effect::distanceEstimation, Effect::relief, Effect::glow,
                                                           Effect::orbitTraps};

constexpr int effectIndex(Effect effect) { return static_cast<int>(effect); }
constexpr uint32_t effectBit(Effect effect) { return uint32_t{1} << effectIndex(effect); }

struct EffectSet {
    bool demEnabled = false;
    bool reliefEnabled = false;
    bool glowEnabled = false;
    bool trapsEnabled = false;

    constexpr bool& operator[](Effect effect) { return this->*members()[static_cast<std::size_t>(effectIndex(effect))]; }
    constexpr bool operator[](Effect effect) const {
        return this->*members()[static_cast<std::size_t>(effectIndex(effect))];
    }

    // effectBit(k) for every effect k that is on.
    constexpr uint32_t mask() const {
        uint32_t bits = 0;
        for (const Effect effect : kEffects) {
            if ((*this)[effect]) bits |= effectBit(effect);
        }
        return bits;
    }
    // The effects whose bits are set; bits above the effects' are not read.
    static constexpr EffectSet fromMask(uint64_t bits) {
        EffectSet set;
        for (const Effect effect : kEffects) set[effect] = (bits & effectBit(effect)) != 0;
        return set;
    }

    friend bool operator==(const EffectSet&, const EffectSet&) = default;

private:
    using Member = bool EffectSet::*;
    static constexpr std::array<Member, kEffectCount> members() {
        return {&EffectSet::demEnabled, &EffectSet::reliefEnabled, &EffectSet::glowEnabled, &EffectSet::trapsEnabled};
    }
};

}  // namespace spiral
