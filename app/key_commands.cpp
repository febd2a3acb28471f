/*
 * Derives the available commands from a set of flags and one ordered table of Escape entries. The
 * command list and the Escape lookup walk that same table, so the order of its rows alone decides
 * which open item Escape closes first. Nothing is stored between calls, so callers have to ask
 * again after a flag changes.
 */
#include "app/key_commands.hpp"

#include <array>
#include <cctype>

namespace spiral {

namespace {

// The condition is a pointer to a member, so a row names the flag to test and the loops read it
// from whichever flags object they are given.
struct EscapeEntry {
    bool KeyCommandFlags::*condition;
    const char* title;
    KeyAction action;
};

// Innermost first: the help card floats over everything, full screen is the outermost mode.
constexpr std::array<EscapeEntry, 7> escapeEntries{{
    {&KeyCommandFlags::tuningHelpShown, "Close Help", KeyAction::hideTuningHelp},
    {&KeyCommandFlags::paletteBrowserShown, "Close Palette Browser", KeyAction::hidePaletteBrowser},
    {&KeyCommandFlags::explanationsShown, "Close Explanations", KeyAction::hideExplanationsOverlay},
    {&KeyCommandFlags::paletteExplanationsShown, "Close Palette Explanations",
     KeyAction::hidePaletteExplanationsOverlay},
    {&KeyCommandFlags::bookmarksBrowserShown, "Close Bookmarks", KeyAction::hideBookmarksBrowser},
    {&KeyCommandFlags::bookmarksExplanationsShown, "Close Bookmarks Explanations",
     KeyAction::hideBookmarksExplanationsOverlay},
    {&KeyCommandFlags::chromeHidden, "Exit Full Screen", KeyAction::handleHideChromeTagTap},
}};

// Shortcuts made here always include Ctrl; only Shift varies.
KeyCommand fixed(const char* title, char character, bool shift, KeyAction action) {
    return KeyCommand{title, SpecialKey::none, character, true, shift, action};
}

// The character stays 0 because the arrow in special identifies the key.
KeyCommand fixedArrow(const char* title, SpecialKey arrow, KeyAction action) {
    return KeyCommand{title, arrow, 0, true, false, action};
}

}  // namespace

std::vector<KeyCommand> buildKeyCommands(const KeyCommandFlags& flags) {
    std::vector<KeyCommand> commands;
    // Room for the largest result, 7 Escape rows plus 12 fixed commands, so the pushes below never
    // reallocate.
    commands.reserve(escapeEntries.size() + 12);
    for (const EscapeEntry& entry : escapeEntries) {
        // Several Escape commands can be listed together, one for each flag that is set. The first
        // of them is the one escapeKeyAction returns.
        if (flags.*entry.condition) {
            commands.push_back(KeyCommand{entry.title, SpecialKey::escape, 0, false, false, entry.action});
        }
    }
    commands.push_back(fixed("Save Image\u2026", 's', false, KeyAction::saveImage));
    commands.push_back(fixed("New Random Palette", 'r', true, KeyAction::newRandomPalette));
    commands.push_back(fixed("Reset View", '0', false, KeyAction::resetViewAction));
    commands.push_back(fixed("Distance Estimation", 'd', false, KeyAction::toggleDistanceEstimation));
    commands.push_back(fixed("Glow", 'g', false, KeyAction::toggleGlow));
    commands.push_back(fixed("Orbit Traps", 't', false, KeyAction::toggleOrbitTraps));
    commands.push_back(fixed("3D Relief", 'e', false, KeyAction::toggle3DRelief));
    commands.push_back(fixed("Animate Colors", 'y', false, KeyAction::toggleAnimateColors));
    commands.push_back(fixed("Sound Reactive", 'm', true, KeyAction::toggleSoundAction));
    commands.push_back(fixed("Auto Explore", 'a', true, KeyAction::toggleAutoAction));
    commands.push_back(fixedArrow("Zoom Backward", SpecialKey::leftArrow, KeyAction::zoomBackAction));
    commands.push_back(fixedArrow("Zoom Forward", SpecialKey::rightArrow, KeyAction::zoomForwardAction));
    return commands;
}

std::optional<KeyAction> escapeKeyAction(const KeyCommandFlags& flags) {
    for (const EscapeEntry& entry : escapeEntries) {
        // With help open in full screen this returns hideTuningHelp. Full screen is left only by a
        // later query, made once the help flag is false.
        if (flags.*entry.condition) return entry.action;
    }
    return std::nullopt;
}

std::string keyCommandText(const KeyCommand& command) {
    std::string text;
    if (command.control) text += "Ctrl+";
    if (command.shift) text += "Shift+";
    // Special keys return here and ignore the character. Otherwise the character must be set,
    // because a 0 would be appended as a zero byte.
    switch (command.special) {
    case SpecialKey::escape:
        return text + "Esc";
    case SpecialKey::leftArrow:
        return text + "\u2190";
    case SpecialKey::rightArrow:
        return text + "\u2192";
    case SpecialKey::none:
        break;
    }
    // toupper is undefined for negative values, hence the cast to unsigned char, and it returns an
    // int, hence the cast back. Digits pass through unchanged.
    return text + static_cast<char>(std::toupper(static_cast<unsigned char>(command.character)));
}

}  // namespace spiral
