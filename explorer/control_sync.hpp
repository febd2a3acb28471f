#pragma once
// What the chrome's switches and zoom-history controls show, worked out from the explorer state
// alone. The switches hold no state of their own: every change of state is written back into them
// from these values.
#include <array>
#include <cstddef>
#include <map>
#include <string>

#include "explorer/explorer_state.hpp"
#include "explorer/mode_switches.hpp"

namespace spiral {

using ToggleStates = std::array<bool, kToggleSlotCount>;

// The on/off value of every switch, indexed by ToggleSlot. Exactly one of smooth and random is on.
ToggleStates toggleStates(const ExplorerState& state);

// A switch's title as it shows, which is also the name of the tuning tab of its mode.
std::string upperCaseTitle(const ModeSwitch& entry);
// Whether the mode of a tuning tab is on: its switch's state.
bool tuningModeOn(const ExplorerState& state, TuningEffect effect);
// The state of every switch that has a tuning tab, keyed by the tab's name (the tuning
// panel's TuningModeStates).
std::map<std::string, bool> tuningModeStates(const ExplorerState& state);

struct ZoomHistoryVisibility {
    bool backControl = false;     // the large arrows of the standard and floating layouts
    bool forwardControl = false;
    bool backChevron = false;     // the small chevrons of the wide layout
    bool forwardChevron = false;
    friend bool operator==(const ZoomHistoryVisibility&, const ZoomHistoryVisibility&) = default;
};

// Arrows outside the wide layout, chevrons inside it; each only while its history has a step.
ZoomHistoryVisibility zoomHistoryVisibility(AdvancedLayoutState layout, bool hasBack, bool hasForward);

}  // namespace spiral
