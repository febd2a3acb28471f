#pragma once
// Which of the sound server's sources sound-reactive mode records from. A sink's
// monitor plays back what the computer itself outputs, so it never counts as a
// microphone.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spiral {

struct InputSource {
    std::string name;
    bool isMonitor = false;
};

// Index into `sources` of the input to record from: the server's default when it is
// listed and is a microphone, otherwise the first microphone listed; none when there
// is no microphone at all. `defaultName` may be empty (the server names no default).
std::optional<std::size_t> chooseInput(const std::vector<InputSource>& sources, std::string_view defaultName);

}  // namespace spiral
