/*
 * Derives the available shortcuts, the current meaning of Escape and the printed key names from
 * the command table and the flags of what is open.
 */
#include "explorer/key_commands.hpp"

#include <cctype>

#include "explorer/command_table.hpp"

namespace spiral {

std::vector<KeyCommand> buildKeyCommands(const KeyCommandFlags& flags) {
    std::vector<KeyCommand> commands;
    for (const CommandRow& row : commandTable()) {
        if (row.key.isNone()) continue;
        // A null escapeWhen marks an unconditional row; otherwise it is a member pointer that
        // selects the flag to test.
        if (row.escapeWhen != nullptr && !(flags.*row.escapeWhen)) continue;
        commands.push_back(KeyCommand{row.title, row.key, row.id});
    }
    return commands;
}

std::optional<CommandId> escapeKeyAction(const KeyCommandFlags& flags) {
    for (const CommandRow& row : commandTable()) {
        // The first match wins, so table order decides which open layer closes first.
        if (row.escapeWhen != nullptr && flags.*row.escapeWhen) return row.id;
    }
    return std::nullopt;
}

std::string keyChordText(const KeyChord& key) {
    if (key.isNone()) return "\u2014";
    std::string text;
    if (key.control) text += "Ctrl+";
    if (key.shift) text += "Shift+";
    switch (key.special) {
    case SpecialKey::escape:
        return text + "Esc";
    case SpecialKey::leftArrow:
        return text + "\u2190";
    case SpecialKey::rightArrow:
        return text + "\u2192";
    case SpecialKey::none:
        break;
    }
    // The cast matters because std::toupper is undefined for negative char values.
    return text + static_cast<char>(std::toupper(static_cast<unsigned char>(key.character)));
}

}  // namespace spiral
