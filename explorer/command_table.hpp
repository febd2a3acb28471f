#pragma once
// Every command of the window, declared once. The window shortcuts, the Escape command,
// the Shortcuts panel rows, the explanations' keyboard list, the bar's action buttons and
// the render context menus are all built from these rows, so a new command is one row.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "explorer/key_commands.hpp"

namespace spiral {

struct CommandRow {
    CommandId id;
    const char* title;             // the command's name (shortcut, key list), UTF-8
    const char* shortcutRowTitle;  // its words in the Shortcuts panel; null when not listed
    KeyChord key;                  // no key when `key.isNone()`
    // Escape commands only: offered while this flag holds; null for the others.
    bool KeyCommandFlags::*escapeWhen;
    // Its entry in the render context menus; null when the menus do not offer it.
    const char* menuTitle = nullptr;
};

// True when `entries` (rows with an `id`) name every command exactly once: the compile-time
// check of the table and of anything else kept per command.
template <class Entries>
constexpr bool namesEveryCommandOnce(const Entries& entries) {
    for (int id = 0; id < static_cast<int>(CommandId::count); ++id) {
        if (std::ranges::count(entries, static_cast<CommandId>(id), [](const auto& e) { return e.id; }) != 1) {
            return false;
        }
    }
    return std::size(entries) == static_cast<std::size_t>(CommandId::count);
}

// All rows: the Escape commands innermost first, then the fixed commands in the order the
// Shortcuts panel lists them, then the commands with neither key nor row.
std::span<const CommandRow> commandTable();
// The row of a command; every command has exactly one. An id that names no command is a
// programming error and stops the program.
const CommandRow& commandRow(CommandId id);

// One row of the sidebar's Shortcuts list: what the command does and the keys that run it.
struct ShortcutRow {
    std::string action;  // UTF-8
    std::string keys;    // UTF-8, Linux key names ("Ctrl+S"); "—" when no key runs it
};

// The Shortcuts panel's rows, in display order, from the table. The explanations overlay
// lists the same rows.
std::span<const ShortcutRow> sidebarShortcutRows();

}  // namespace spiral
