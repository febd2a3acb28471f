#pragma once
// The nine mode switches, declared once: their order, titles, the command a tap runs, the
// column the bar and the full-screen panel put them in, the state each shows and the
// tuning panel tab whose mode it is. The bar, the full-screen panel, the control sync,
// the tuning panel's mode list and the command bindings all read this table, so a new
// switch is its slot and row here plus its command.
#include <array>
#include <cstddef>
#include <optional>

#include "explorer/explorer_state.hpp"
#include "explorer/key_commands.hpp"
#include "tuning/tuning_host.hpp"

namespace spiral {

// The switches, in the order the bar lists them and the full-screen panel repeats them.
enum class ToggleSlot : size_t { smooth, random, animate, dem, glow, traps, relief, sound, autoExplore };

struct ModeSwitch {
    ToggleSlot slot;
    const char* title;  // shown in upper case; the tuning tab of its mode has the same words
    CommandId command;  // what a tap runs
    size_t column;      // 0...2; a column lists its switches top to bottom in table order
    bool (*isOn)(const ExplorerState& state);
    std::optional<TuningEffect> tuningEffect = std::nullopt;  // its mode in the tuning panel
};

// Indexed by ToggleSlot.
inline constexpr ModeSwitch kModeSwitches[] = {
    {ToggleSlot::smooth, "Smooth", CommandId::selectSmoothPalette, 0,
     [](const ExplorerState& s) { return s.coloring.paletteMode == PaletteMode::smooth; }},
    {ToggleSlot::random, "Random", CommandId::selectRandomPalette, 0,
     [](const ExplorerState& s) { return s.coloring.paletteMode == PaletteMode::random; }},
    {ToggleSlot::animate, "Animate", CommandId::toggleAnimateColors, 0,
     [](const ExplorerState& s) { return s.coloring.animateColorsEnabled; }},
    {ToggleSlot::dem, "Distance Estimation", CommandId::toggleDistanceEstimation, 2,
     [](const ExplorerState& s) { return s.coloring.effects.demEnabled; },
     TuningEffect::distanceEstimation},
    {ToggleSlot::glow, "Glow", CommandId::toggleGlow, 1,
     [](const ExplorerState& s) { return s.coloring.effects.glowEnabled; }, TuningEffect::glow},
    {ToggleSlot::traps, "Traps", CommandId::toggleOrbitTraps, 1,
     [](const ExplorerState& s) { return s.coloring.effects.trapsEnabled; }, TuningEffect::traps},
    {ToggleSlot::relief, "Relief", CommandId::toggle3DRelief, 1,
     [](const ExplorerState& s) { return s.coloring.effects.reliefEnabled; }, TuningEffect::relief},
    {ToggleSlot::sound, "Sound", CommandId::toggleSound, 2,
     [](const ExplorerState& s) { return s.modes.soundEnabled; }, TuningEffect::sound},
    {ToggleSlot::autoExplore, "Auto", CommandId::toggleAuto, 2,
     [](const ExplorerState& s) { return s.modes.autoEnabled; }},
};

inline constexpr size_t kToggleSlotCount = std::size(kModeSwitches);
inline constexpr size_t kModeSwitchColumnCount = 3;
inline constexpr size_t kModeSwitchRowCount = kToggleSlotCount / kModeSwitchColumnCount;

constexpr size_t slotIndex(ToggleSlot slot) { return static_cast<size_t>(slot); }

constexpr bool everySwitchSitsInItsSlotAndTheGridIsFull() {
    std::array<size_t, kModeSwitchColumnCount> perColumn{};
    for (size_t i = 0; i < kToggleSlotCount; ++i) {
        if (slotIndex(kModeSwitches[i].slot) != i || kModeSwitches[i].column >= kModeSwitchColumnCount) return false;
        ++perColumn[kModeSwitches[i].column];
    }
    for (const size_t count : perColumn) {
        if (count != kModeSwitchRowCount) return false;
    }
    return true;
}
static_assert(everySwitchSitsInItsSlotAndTheGridIsFull(), "rows in slot order, three full columns");

// The columns, each top to bottom: the palette switches, the shading switches, then
// distance estimation, sound and auto.
using ModeSwitchColumns = std::array<std::array<ToggleSlot, kModeSwitchRowCount>, kModeSwitchColumnCount>;
constexpr ModeSwitchColumns modeSwitchColumns() {
    ModeSwitchColumns columns{};
    std::array<size_t, kModeSwitchColumnCount> filled{};
    for (const ModeSwitch& entry : kModeSwitches) columns[entry.column][filled[entry.column]++] = entry.slot;
    return columns;
}
inline constexpr ModeSwitchColumns kModeSwitchColumns = modeSwitchColumns();

// The titles, indexed by ToggleSlot.
constexpr std::array<const char*, kToggleSlotCount> modeSwitchTitles() {
    std::array<const char*, kToggleSlotCount> titles{};
    for (const ModeSwitch& entry : kModeSwitches) titles[slotIndex(entry.slot)] = entry.title;
    return titles;
}

}  // namespace spiral
