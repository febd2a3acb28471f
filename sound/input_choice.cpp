/*
 * Picks a recording source in one pass, returning at once on the default's name and otherwise
 * remembering the first non-monitor source.
 */
#include "sound/input_choice.hpp"

namespace spiral {

std::optional<std::size_t> chooseInput(const std::vector<InputSource>& sources, std::string_view defaultName) {
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i].isMonitor) continue;
        if (!defaultName.empty() && sources[i].name == defaultName) return i;
        if (!first) first = i;
    }
    return first;
}

}  // namespace spiral
