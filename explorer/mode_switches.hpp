#pragma once
// The nine mode switches, declared once: their order, titles, the command each runs and
// the three columns the bar and the full-screen panel arrange them in.
#include <array>
#include <cstddef>
#include <optional>

#include "explorer/key_commands.hpp"

namespace spiral {

// The nine switches, in the order the bar lists them and the full-screen panel repeats them.
enum class ToggleSlot : size_t { smooth, random, animate, dem, glow, traps, relief, sound, autoExplore };
inline constexpr size_t kToggleSlotCount = 9;

struct ModeSwitch {
    ToggleSlot slot;
    const char* title;  // shown in upper case
    // The command a tap runs; none for the two palette modes, which pick their mode.
    std::optional<CommandId> command;
};

// Indexed by ToggleSlot.
inline constexpr std::array<ModeSwitch, kToggleSlotCount> kModeSwitches{{
    {ToggleSlot::smooth, "Smooth", std::nullopt},
    {ToggleSlot::random, "Random", std::nullopt},
    {ToggleSlot::animate, "Animate", CommandId::toggleAnimateColors},
    {ToggleSlot::dem, "Distance Estimation", CommandId::toggleDistanceEstimation},
    {ToggleSlot::glow, "Glow", CommandId::toggleGlow},
    {ToggleSlot::traps, "Traps", CommandId::toggleOrbitTraps},
    {ToggleSlot::relief, "Relief", CommandId::toggle3DRelief},
    {ToggleSlot::sound, "Sound", CommandId::toggleSound},
    {ToggleSlot::autoExplore, "Auto", CommandId::toggleAuto},
}};

// The three columns, each top to bottom: the palette switches, the shading switches, then
// distance estimation, sound and auto.
inline constexpr std::array<std::array<ToggleSlot, 3>, 3> kModeSwitchColumns{{
    {ToggleSlot::smooth, ToggleSlot::random, ToggleSlot::animate},
    {ToggleSlot::glow, ToggleSlot::traps, ToggleSlot::relief},
    {ToggleSlot::dem, ToggleSlot::sound, ToggleSlot::autoExplore},
}};

constexpr size_t slotIndex(ToggleSlot slot) { return static_cast<size_t>(slot); }

// The titles, indexed by ToggleSlot.
constexpr std::array<const char*, kToggleSlotCount> modeSwitchTitles() {
    std::array<const char*, kToggleSlotCount> titles{};
    for (const ModeSwitch& entry : kModeSwitches) titles[slotIndex(entry.slot)] = entry.title;
    return titles;
}

}  // namespace spiral
