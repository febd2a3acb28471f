#pragma once
// The window's key commands as a plain table: which commands exist right now, their
// titles, keys and the controller action each one runs. No Qt here; the controller
// turns the table into window shortcuts.
#include <optional>
#include <string>
#include <vector>

namespace spiral {

// The controller action a key command runs.
enum class KeyAction {
    hideTuningHelp,
    hidePaletteBrowser,
    hideExplanationsOverlay,
    hidePaletteExplanationsOverlay,
    hideBookmarksBrowser,
    hideBookmarksExplanationsOverlay,
    handleHideChromeTagTap,
    saveImage,
    newRandomPalette,
    resetViewAction,
    toggleDistanceEstimation,
    toggleGlow,
    toggleOrbitTraps,
    toggle3DRelief,
    toggleAnimateColors,
    toggleSoundAction,
    toggleAutoAction,
    zoomBackAction,
    zoomForwardAction,
};

enum class SpecialKey { none, escape, leftArrow, rightArrow };

struct KeyCommand {
    std::string title;                    // UTF-8
    SpecialKey special = SpecialKey::none;
    char character = 0;                   // lower-case letter or digit when `special` is none
    bool control = false;                 // Ctrl (the command key of other desktops)
    bool shift = false;
    KeyAction action = KeyAction::saveImage;

    bool isEscape() const { return special == SpecialKey::escape; }
};

// What is open at the moment of the query.
struct KeyCommandFlags {
    bool tuningHelpShown = false;
    bool paletteBrowserShown = false;
    bool explanationsShown = false;
    bool paletteExplanationsShown = false;
    bool bookmarksBrowserShown = false;
    bool bookmarksExplanationsShown = false;
    bool chromeHidden = false;  // full screen
};

// The Escape commands whose condition holds, innermost first, then the twelve fixed
// commands: 12 to 19 entries, built anew on every call.
std::vector<KeyCommand> buildKeyCommands(const KeyCommandFlags& flags);

// What Escape does now: the first Escape command in effect, or nothing.
std::optional<KeyAction> escapeKeyAction(const KeyCommandFlags& flags);

// The keys as this desktop names them: "Ctrl+Shift+R", "Ctrl+←", "Esc".
std::string keyCommandText(const KeyCommand& command);

}  // namespace spiral
