#pragma once
// The window's key commands as plain values: which commands exist right now, their titles
// and keys. No Qt here; the controller turns them into window shortcuts.
#include <optional>
#include <string>
#include <vector>

namespace spiral {

// Every command of the window (see command_table.hpp), named after the operation it runs.
enum class CommandId {
    hideTuningHelp,
    hidePaletteBrowser,
    hideExplanationsOverlay,
    hidePaletteExplanationsOverlay,
    hideBookmarksBrowser,
    hideBookmarksExplanationsOverlay,
    toggleFullScreen,
    saveImage,
    recordPaletteAnimation,
    regeneratePalette,
    resetView,
    toggleDistanceEstimation,
    toggleGlow,
    toggleOrbitTraps,
    toggle3DRelief,
    toggleAnimateColors,
    toggleSound,
    toggleAuto,
    zoomBack,
    zoomForward,
    confirmResetAll,
    showPaletteBrowser,
    showPaletteExplanationsOverlay,
    showBookmarksBrowser,
    showBookmarksExplanationsOverlay,
    presentOnlineBookmarkLibrary,
    hideOnlineLibraryScreen,
    presentOnlinePaletteLibrary,
    selectSmoothPalette,
    selectRandomPalette,
    count,  // not a command: how many there are
};

enum class SpecialKey { none, escape, leftArrow, rightArrow };

struct KeyChord {
    SpecialKey special = SpecialKey::none;
    char character = 0;  // lower-case letter or digit when `special` is none
    bool control = false;  // Ctrl (the command key of other desktops)
    bool shift = false;

    bool isNone() const { return special == SpecialKey::none && character == 0; }
};

struct KeyCommand {
    std::string title;  // UTF-8
    KeyChord key;
    CommandId action = CommandId::saveImage;

    bool isEscape() const { return key.special == SpecialKey::escape; }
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
    bool onlineLibraryShown = false;  // an online library screen, over everything else
};

// The Escape commands whose condition holds, innermost first, then the twelve fixed
// commands: 12 to 20 entries, built anew on every call.
std::vector<KeyCommand> buildKeyCommands(const KeyCommandFlags& flags);

// What Escape does now: the first Escape command in effect, or nothing.
std::optional<CommandId> escapeKeyAction(const KeyCommandFlags& flags);

// The keys as this desktop names them: "Ctrl+Shift+R", "Ctrl+←", "Esc"; "—" for none.
std::string keyChordText(const KeyChord& key);
inline std::string keyCommandText(const KeyCommand& command) { return keyChordText(command.key); }

}  // namespace spiral
