/*
 * Holds the window's commands as one compile-time table and answers lookups from it. The small
 * chord helpers build each row's key, a static_assert proves that no command is missing or
 * doubled, and commandTable and commandRow hand out views into that constant array.
 * sidebarShortcutRows derives its list from the same rows on first use, so row order here is also
 * display order there. Nothing changes after that, so the returned spans and references stay valid
 * while the program runs.
 */
#include "explorer/command_table.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace spiral {

namespace {

using F = KeyCommandFlags;

// Shared by all the rows that close something, so the key alone can't tell them apart: their order
// and the flag named in escapeWhen do. That field is a pointer to a member, which says which flag
// to read and holds no state itself.
constexpr KeyChord escape{SpecialKey::escape, 0, false, false};
// Letters are passed in lower case, also to ctrlShift, where the last flag carries Shift: the
// palette row uses 'r', not 'R'.
constexpr KeyChord ctrl(char c) { return {SpecialKey::none, c, true, false}; }
constexpr KeyChord ctrlShift(char c) { return {SpecialKey::none, c, true, true}; }
// An arrow has no character, so it goes in the special key field and the character stays 0, the
// reverse of ctrl.
constexpr KeyChord ctrlArrow(SpecialKey arrow) { return {arrow, 0, true, false}; }
// For commands reached without the keyboard. Such a row can still be listed in the Shortcuts
// panel, as the animation recording row is, because listing depends on shortcutRowTitle and not on
// the key.
constexpr KeyChord noKey{};

// Innermost Escape command first: the help card floats over everything, full screen is
// the outermost mode.
constexpr std::array kRows{
    // An online library screen covers the whole window, help card and browsers included.
    CommandRow{CommandId::hideOnlineLibraryScreen, "Close Online Library", nullptr, escape, &F::onlineLibraryShown},
    CommandRow{CommandId::hideTuningHelp, "Close Help", nullptr, escape, &F::tuningHelpShown},
    CommandRow{CommandId::hidePaletteBrowser, "Close Palette Browser", nullptr, escape,
               &F::paletteBrowserShown},
    CommandRow{CommandId::hideExplanationsOverlay, "Close Explanations", nullptr, escape, &F::explanationsShown},
    CommandRow{CommandId::hidePaletteExplanationsOverlay, "Close Palette Explanations", nullptr, escape,
               &F::paletteExplanationsShown},
    CommandRow{CommandId::hideBookmarksBrowser, "Close Bookmarks", nullptr, escape, &F::bookmarksBrowserShown},
    CommandRow{CommandId::hideBookmarksExplanationsOverlay, "Close Bookmarks Explanations", nullptr, escape,
               &F::bookmarksExplanationsShown},
    CommandRow{CommandId::toggleFullScreen, "Exit Full Screen", nullptr, escape, &F::chromeHidden},

    CommandRow{CommandId::saveImage, "Save Image\u2026", "Save Image", ctrl('s'), nullptr,
               "Save Image\u2026"},
    CommandRow{CommandId::recordPaletteAnimation, "Record Animation\u2026", "Record Animation", noKey,
               nullptr, "Record Palette Animation\u2026"},
    CommandRow{CommandId::regeneratePalette, "New Random Palette", "New Random Palette", ctrlShift('r'), nullptr},
    CommandRow{CommandId::resetView, "Reset View", "Reset View", ctrl('0'), nullptr,
               "Reset View"},
    CommandRow{CommandId::toggleDistanceEstimation, "Distance Estimation", "Distance Estimation", ctrl('d'),
               nullptr},
    CommandRow{CommandId::toggleGlow, "Glow", "Glow", ctrl('g'), nullptr},
    CommandRow{CommandId::toggleOrbitTraps, "Orbit Traps", "Orbit Traps", ctrl('t'), nullptr},
    CommandRow{CommandId::toggle3DRelief, "3D Relief", "3D Relief", ctrl('e'), nullptr},
    CommandRow{CommandId::toggleAnimateColors, "Animate Colors", "Animate Colors", ctrl('y'), nullptr},
    CommandRow{CommandId::toggleSound, "Sound Reactive", "Sound Reactive", ctrlShift('m'), nullptr},
    CommandRow{CommandId::toggleAuto, "Auto Explore", "Auto Explore", ctrlShift('a'), nullptr},
    CommandRow{CommandId::zoomBack, "Zoom Backward", "Zoom Backward", ctrlArrow(SpecialKey::leftArrow),
               nullptr},
    CommandRow{CommandId::zoomForward, "Zoom Forward", "Zoom Forward", ctrlArrow(SpecialKey::rightArrow),
               nullptr},

    CommandRow{CommandId::showPaletteBrowser, "Palette Browser", nullptr, noKey, nullptr},
    CommandRow{CommandId::showPaletteExplanationsOverlay, "Palette Explanations", nullptr, noKey, nullptr},
    CommandRow{CommandId::showBookmarksBrowser, "Bookmarks", nullptr, noKey, nullptr},
    CommandRow{CommandId::showBookmarksExplanationsOverlay, "Bookmarks Explanations", nullptr, noKey, nullptr},
    CommandRow{CommandId::presentOnlineBookmarkLibrary, "Online Bookmark Library", nullptr, noKey, nullptr},
    CommandRow{CommandId::presentOnlinePaletteLibrary, "Online Palette Library", nullptr, noKey, nullptr},
    CommandRow{CommandId::confirmResetAll, "Reset All", nullptr, noKey, nullptr, "Reset All"},
    CommandRow{CommandId::selectSmoothPalette, "Smooth Palette", nullptr, noKey, nullptr},
    CommandRow{CommandId::selectRandomPalette, "Random Palette", nullptr, noKey, nullptr},
};

// Adding a CommandId without a row, or a second row for an existing one, stops the build. This is
// why toggleFullScreen appears only once, as an Escape row.
static_assert(namesEveryCommandOnce(kRows), "each command needs exactly one row");

}  // namespace

std::span<const CommandRow> commandTable() { return kRows; }

// Searches the rows one by one by id; the reference points into the constant table, so callers may
// keep it.
const CommandRow& commandRow(CommandId id) {
    const auto* row = std::ranges::find(kRows, id, &CommandRow::id);
    // Every command has its row (checked above), so a miss is a forged id: stop
    // here rather than run some other command.
    if (row == kRows.end()) std::abort();
    return *row;
}

// The list is built on the first call and kept in a function-local static, whose initialisation is
// thread-safe. The span refers to that vector, which must therefore never be modified afterwards.
std::span<const ShortcutRow> sidebarShortcutRows() {
    static const std::vector<ShortcutRow> rows = [] {
        std::vector<ShortcutRow> made;
        // Rows with a null shortcutRowTitle are left out, which covers every Escape row.
        for (const CommandRow& row : kRows) {
            if (row.shortcutRowTitle != nullptr) made.push_back({row.shortcutRowTitle, keyChordText(row.key)});
        }
        return made;
    }();
    return rows;
}

}  // namespace spiral
