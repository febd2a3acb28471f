/*
 * Holds the window's commands as one table: each row joins an id to its titles, key chord,
 * enabling condition and controller method. runCommand looks up the row, tests its condition and
 * calls the method through the member pointer, while commandTable hands the same rows out for
 * reading. The sidebar's shortcut list is derived from the table too, so a title or key changed in
 * a row carries through to it. The rows are constant, and the controller is passed in by the
 * caller whenever a condition or operation needs it.
 */
#include "app/command_table.hpp"

#include <array>
#include <vector>

#include "app/mac_view_controller.hpp"

namespace spiral {

namespace {

using C = MacViewController;
using F = KeyCommandFlags;

// The last two values are Ctrl and Shift, as the helpers below show; Escape uses neither, and its
// character is 0 because the key is named by SpecialKey instead.
constexpr KeyChord escape{SpecialKey::escape, 0, false, false};
constexpr KeyChord ctrl(char c) { return {SpecialKey::none, c, true, false}; }
// Letters stay lower case even with Shift: ctrlShift('r') gives {none, 'r', true, true}, with
// Shift carried by the flag alone.
constexpr KeyChord ctrlShift(char c) { return {SpecialKey::none, c, true, true}; }
constexpr KeyChord ctrlArrow(SpecialKey arrow) { return {arrow, 0, true, false}; }
// For commands without a keyboard shortcut; such a row can still be run by id.
constexpr KeyChord noKey{};

// Innermost Escape command first: the help card floats over everything, full screen is
// the outermost mode.
const std::array kRows{
    // An online library screen covers the whole window, help card and browsers included.
    CommandRow{CommandId::hideOnlineLibraryScreen, "Close Online Library", nullptr, escape, &F::onlineLibraryShown,
               &C::hideOnlineLibraryScreen, nullptr, nullptr},
    CommandRow{CommandId::hideTuningHelp, "Close Help", nullptr, escape, &F::tuningHelpShown,
               &C::hideTuningHelp, nullptr, nullptr},
    CommandRow{CommandId::hidePaletteBrowser, "Close Palette Browser", nullptr, escape,
               &F::paletteBrowserShown, &C::hidePaletteBrowser, nullptr, nullptr},
    CommandRow{CommandId::hideExplanationsOverlay, "Close Explanations", nullptr, escape, &F::explanationsShown,
               &C::hideExplanationsOverlay, nullptr, nullptr},
    CommandRow{CommandId::hidePaletteExplanationsOverlay, "Close Palette Explanations", nullptr, escape,
               &F::paletteExplanationsShown, &C::hidePaletteExplanationsOverlay, nullptr, nullptr},
    CommandRow{CommandId::hideBookmarksBrowser, "Close Bookmarks", nullptr, escape, &F::bookmarksBrowserShown,
               &C::hideBookmarksBrowser, nullptr, nullptr},
    CommandRow{CommandId::hideBookmarksExplanationsOverlay, "Close Bookmarks Explanations", nullptr, escape,
               &F::bookmarksExplanationsShown, &C::hideBookmarksExplanationsOverlay, nullptr, nullptr},
    CommandRow{CommandId::handleHideChromeTagTap, "Exit Full Screen", nullptr, escape, &F::chromeHidden,
               &C::handleHideChromeTagTap, nullptr, nullptr},

    CommandRow{CommandId::saveImage, "Save Image\u2026", "Save Image", ctrl('s'), nullptr, &C::saveImage, nullptr,
               nullptr},
    CommandRow{CommandId::recordPaletteAnimationAction, "Record Animation\u2026", "Record Animation", noKey,
               nullptr, &C::recordPaletteAnimationAction, nullptr, nullptr},
    CommandRow{CommandId::newRandomPalette, "New Random Palette", "New Random Palette", ctrlShift('r'), nullptr,
               &C::newRandomPalette, nullptr, nullptr},
    CommandRow{CommandId::resetViewAction, "Reset View", "Reset View", ctrl('0'), nullptr, &C::resetViewAction,
               nullptr, nullptr},
    CommandRow{CommandId::toggleDistanceEstimation, "Distance Estimation", "Distance Estimation", ctrl('d'),
               nullptr, &C::toggleDistanceEstimation, nullptr, nullptr},
    CommandRow{CommandId::toggleGlow, "Glow", "Glow", ctrl('g'), nullptr, &C::toggleGlow, nullptr, nullptr},
    CommandRow{CommandId::toggleOrbitTraps, "Orbit Traps", "Orbit Traps", ctrl('t'), nullptr, &C::toggleOrbitTraps,
               nullptr, nullptr},
    CommandRow{CommandId::toggle3DRelief, "3D Relief", "3D Relief", ctrl('e'), nullptr, &C::toggle3DRelief, nullptr,
               nullptr},
    CommandRow{CommandId::toggleAnimateColors, "Animate Colors", "Animate Colors", ctrl('y'), nullptr,
               &C::toggleAnimateColors, nullptr, nullptr},
    CommandRow{CommandId::toggleSoundAction, "Sound Reactive", "Sound Reactive", ctrlShift('m'), nullptr,
               &C::toggleSoundAction, nullptr, nullptr},
    CommandRow{CommandId::toggleAutoAction, "Auto Explore", "Auto Explore", ctrlShift('a'), nullptr,
               &C::toggleAutoAction, nullptr, nullptr},
    CommandRow{CommandId::zoomBackAction, "Zoom Backward", "Zoom Backward", ctrlArrow(SpecialKey::leftArrow),
               nullptr, &C::zoomBackAction, nullptr, nullptr},
    CommandRow{CommandId::zoomForwardAction, "Zoom Forward", "Zoom Forward", ctrlArrow(SpecialKey::rightArrow),
               nullptr, &C::zoomForwardAction, nullptr, nullptr},

    CommandRow{CommandId::showPaletteBrowser, "Palette Browser", nullptr, noKey, nullptr, &C::showPaletteBrowser,
               nullptr, nullptr},
    CommandRow{CommandId::showPaletteExplanationsOverlay, "Palette Explanations", nullptr, noKey, nullptr,
               &C::showPaletteExplanationsOverlay, nullptr, nullptr},
    CommandRow{CommandId::showBookmarksBrowser, "Bookmarks", nullptr, noKey, nullptr,
               &C::handleFullScreenBookmarksTap, nullptr, nullptr},
    CommandRow{CommandId::showBookmarksExplanationsOverlay, "Bookmarks Explanations", nullptr, noKey, nullptr,
               &C::showBookmarksExplanationsOverlay, nullptr, nullptr},
    CommandRow{CommandId::presentOnlineBookmarkLibrary, "Online Bookmark Library", nullptr, noKey, nullptr,
               &C::presentOnlineBookmarkLibrary, nullptr, nullptr},
    CommandRow{CommandId::presentOnlinePaletteLibrary, "Online Palette Library", nullptr, noKey, nullptr,
               &C::presentOnlinePaletteLibrary, nullptr, nullptr},
    CommandRow{CommandId::confirmResetAll, "Reset All", nullptr, noKey, nullptr, &C::confirmResetAll, nullptr,
               nullptr},
};

}  // namespace

// The span points into the constant table, so it stays valid after the call. Rows come in table
// order, with the Escape commands ahead of the others.
std::span<const CommandRow> commandTable() { return kRows; }

const CommandRow& commandRow(CommandId id) {
    // The first match wins, so a second row with the same id would never be reached through this
    // lookup.
    for (const CommandRow& row : kRows) {
        if (row.id == id) return row;
    }
    // Every id has a row; the table test checks it.
    return kRows.front();
}

// A row without a condition is enabled at all times. In this table only the Escape rows have one:
// "Close Help" is enabled while F::tuningHelpShown holds for the controller, whereas "Glow" has a
// null condition and can run at any moment.
bool isCommandEnabled(const CommandRow& row, const MacViewController& controller) {
    return row.enabledWhen == nullptr || row.enabledWhen(controller);
}

// Tests the condition again at the moment of the call, so a command whose page has closed since it
// was offered does nothing and yields false.
bool runCommand(CommandId id, MacViewController& controller) {
    const CommandRow& row = commandRow(id);
    // A row without an operation belongs to a screen that arrives with its own feature.
    if (row.run == nullptr || !isCommandEnabled(row, controller)) return false;
    (controller.*row.run)();
    // True means that the operation was called; it says nothing about how the operation ended.
    return true;
}

// Lists the rows that have a shortcut title, in table order. The title decides, not the key:
// "Record Animation" is listed although its chord is noKey, while "Close Help" has a key but no
// such title and is left out.
std::span<const ShortcutRow> sidebarShortcutRows() {
    // Built once, on the first call, and never changed afterwards, so spans returned earlier
    // remain valid.
    static const std::vector<ShortcutRow> rows = [] {
        std::vector<ShortcutRow> made;
        for (const CommandRow& row : kRows) {
            // The chord is turned into text here, so the Glow row becomes the title "Glow" paired
            // with whatever keyChordText gives for ctrl('g').
            if (row.shortcutRowTitle != nullptr) made.push_back({row.shortcutRowTitle, keyChordText(row.key)});
        }
        return made;
    }();
    return rows;
}

}  // namespace spiral
