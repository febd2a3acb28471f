#include "explorer/control_sync.hpp"

namespace spiral {

ToggleStates toggleStates(const ExplorerState& state) {
    const ColoringState& coloring = state.coloring;
    const ModeState& modes = state.modes;
    ToggleStates on{};
    auto set = [&on](ToggleSlot slot, bool value) { on[static_cast<size_t>(slot)] = value; };
    set(ToggleSlot::smooth, coloring.paletteMode == PaletteMode::smooth);
    set(ToggleSlot::random, coloring.paletteMode == PaletteMode::random);
    set(ToggleSlot::animate, coloring.animateColorsEnabled);
    set(ToggleSlot::dem, coloring.effects.demEnabled);
    set(ToggleSlot::glow, coloring.effects.glowEnabled);
    set(ToggleSlot::traps, coloring.effects.trapsEnabled);
    set(ToggleSlot::relief, coloring.effects.reliefEnabled);
    set(ToggleSlot::sound, modes.soundEnabled);
    set(ToggleSlot::autoExplore, modes.autoEnabled);
    return on;
}

ZoomHistoryVisibility zoomHistoryVisibility(AdvancedLayoutState layout, bool hasBack, bool hasForward) {
    const bool wide = layout == AdvancedLayoutState::wide;
    return ZoomHistoryVisibility{!wide && hasBack, !wide && hasForward, wide && hasBack, wide && hasForward};
}

}  // namespace spiral
