#include "app/command_handlers.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/components/bookmarks_feature.hpp"
#include "app/components/full_screen_mode.hpp"
#include "app/components/palette_feature.hpp"
#include "app/components/picture_export.hpp"
#include "app/mac_view_controller.hpp"

namespace spiral {

namespace {

using C = MacViewController;

struct Binding {
    CommandId id;
    void (MacViewController::*run)() = nullptr;
    // A command carried by a component of the window.
    void (*runOn)(MacViewController&) = nullptr;
};

void toggleFullScreen(C& c) { c.fullScreen().toggle(); }
void recordMandelbrotMovie(C& c) { c.pictureExport()->recordMandelbrot(); }
void showPaletteBrowser(C& c) { c.palettes().showBrowser(); }
void hidePaletteBrowser(C& c) { c.palettes().hideBrowser(); }
void showPaletteExplanations(C& c) { c.palettes().showExplanations(); }
void hidePaletteExplanations(C& c) { c.palettes().hideExplanations(); }
void showBookmarksBrowser(C& c) { c.bookmarks().showBrowser(); }
void hideBookmarksBrowser(C& c) { c.bookmarks().hideBrowser(); }
void showBookmarksExplanations(C& c) { c.bookmarks().showExplanations(); }
void hideBookmarksExplanations(C& c) { c.bookmarks().hideExplanations(); }

constexpr std::array kBindings{
    Binding{CommandId::hideOnlineLibraryScreen, &C::hideOnlineLibraryScreen},
    Binding{CommandId::hideTuningHelp, &C::hideTuningHelp},
    Binding{CommandId::hidePaletteBrowser, nullptr, &hidePaletteBrowser},
    Binding{CommandId::hideExplanationsOverlay, &C::hideExplanationsOverlay},
    Binding{CommandId::hidePaletteExplanationsOverlay, nullptr, &hidePaletteExplanations},
    Binding{CommandId::hideBookmarksBrowser, nullptr, &hideBookmarksBrowser},
    Binding{CommandId::hideBookmarksExplanationsOverlay, nullptr, &hideBookmarksExplanations},
    Binding{CommandId::handleHideChromeTagTap, nullptr, &toggleFullScreen},
    Binding{CommandId::saveImage, &C::saveImage},
    Binding{CommandId::recordPaletteAnimationAction, nullptr, &recordMandelbrotMovie},
    Binding{CommandId::newRandomPalette, &C::newRandomPalette},
    Binding{CommandId::resetViewAction, &C::resetViewAction},
    Binding{CommandId::toggleDistanceEstimation, &C::toggleDistanceEstimation},
    Binding{CommandId::toggleGlow, &C::toggleGlow},
    Binding{CommandId::toggleOrbitTraps, &C::toggleOrbitTraps},
    Binding{CommandId::toggle3DRelief, &C::toggle3DRelief},
    Binding{CommandId::toggleAnimateColors, &C::toggleAnimateColors},
    Binding{CommandId::toggleSoundAction, &C::toggleSoundAction},
    Binding{CommandId::toggleAutoAction, &C::toggleAutoAction},
    Binding{CommandId::zoomBackAction, &C::zoomBackAction},
    Binding{CommandId::zoomForwardAction, &C::zoomForwardAction},
    Binding{CommandId::showPaletteBrowser, nullptr, &showPaletteBrowser},
    Binding{CommandId::showPaletteExplanationsOverlay, nullptr, &showPaletteExplanations},
    Binding{CommandId::showBookmarksBrowser, nullptr, &showBookmarksBrowser},
    Binding{CommandId::showBookmarksExplanationsOverlay, nullptr, &showBookmarksExplanations},
    Binding{CommandId::presentOnlineBookmarkLibrary, &C::presentOnlineBookmarkLibrary},
    Binding{CommandId::presentOnlinePaletteLibrary, &C::presentOnlinePaletteLibrary},
    Binding{CommandId::confirmResetAll, &C::confirmResetAll},
};

constexpr bool everyCommandHasOneBinding() {
    for (int id = 0; id < static_cast<int>(CommandId::count); ++id) {
        if (std::ranges::count(kBindings, static_cast<CommandId>(id), &Binding::id) != 1) return false;
    }
    return kBindings.size() == static_cast<std::size_t>(CommandId::count);
}
static_assert(everyCommandHasOneBinding(), "each command needs exactly one operation");

}  // namespace

void runCommand(CommandId id, MacViewController& controller) {
    const auto* binding = std::ranges::find(kBindings, id, &Binding::id);
    // Every command is bound (checked above), so a miss is a forged id.
    if (binding == kBindings.end()) std::abort();
    if (binding->run != nullptr) {
        (controller.*binding->run)();
    } else {
        binding->runOn(controller);
    }
}

}  // namespace spiral
