/*
 * Derives what the switches, tuning tabs and zoom-history controls show from the values passed in,
 * keeping no state. The switch functions all read kModeSwitches, so they can't disagree about a
 * mode.
 */
#include "explorer/control_sync.hpp"

#include <cctype>

namespace spiral {

ToggleStates toggleStates(const ExplorerState& state) {
    ToggleStates on{};
    for (const ModeSwitch& entry : kModeSwitches) on[slotIndex(entry.slot)] = entry.isOn(state);
    return on;
}

std::string upperCaseTitle(const ModeSwitch& entry) {
    std::string title = entry.title;
    // std::toupper is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

bool tuningModeOn(const ExplorerState& state, TuningEffect effect) {
    for (const ModeSwitch& entry : kModeSwitches) {
        if (entry.tuningEffect == effect) return entry.isOn(state);
    }
    return false;
}

std::map<std::string, bool> tuningModeStates(const ExplorerState& state) {
    std::map<std::string, bool> modes;
    for (const ModeSwitch& entry : kModeSwitches) {
        // Switches without a tuning effect get no entry at all, rather than false.
        if (entry.tuningEffect) modes[upperCaseTitle(entry)] = entry.isOn(state);
    }
    return modes;
}

ZoomHistoryVisibility zoomHistoryVisibility(AdvancedLayoutState layout, bool hasBack, bool hasForward) {
    const bool wide = layout == AdvancedLayoutState::wide;
    return ZoomHistoryVisibility{!wide && hasBack, !wide && hasForward, wide && hasBack, wide && hasForward};
}

}  // namespace spiral
