#include "app/command_handlers.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/components/bookmarks_feature.hpp"
#include "app/components/full_screen_mode.hpp"
#include "app/components/palette_feature.hpp"
#include "app/components/picture_export.hpp"
#include "app/components/sound_reactive_mode.hpp"
#include "app/components/tuning_panel_host.hpp"
#include "app/mac_view_controller.hpp"

namespace spiral {

namespace {

using C = MacViewController;

// A command runs one operation of the window: a controller method, or one of the small
// functions below for the operations that take an argument or belong to a component.
struct Binding {
    CommandId id;
    void (MacViewController::*run)() = nullptr;
    // A command carried by a component of the window, or an operation with an argument.
    void (*runOn)(MacViewController&) = nullptr;
};

void toggleFullScreen(C& c) { c.fullScreen().toggle(); }
void hideTuningHelp(C& c) { c.tuningHost().hideTuningHelp(); }
void toggleSound(C& c) { c.soundMode().toggle(); }
void recordPaletteAnimation(C& c) { c.pictureExport()->recordMandelbrot(); }
void showPaletteBrowser(C& c) { c.palettes().showBrowser(); }
void hidePaletteBrowser(C& c) { c.palettes().hideBrowser(); }
void showPaletteExplanations(C& c) { c.palettes().showExplanations(); }
void hidePaletteExplanations(C& c) { c.palettes().hideExplanations(); }
void showBookmarksBrowser(C& c) { c.bookmarks().showBrowser(); }
void hideBookmarksBrowser(C& c) { c.bookmarks().hideBrowser(); }
void showBookmarksExplanations(C& c) { c.bookmarks().showExplanations(); }
void hideBookmarksExplanations(C& c) { c.bookmarks().hideExplanations(); }
// Flips one effect switch: a recolour from the stored data (no render).
template <Effect effect>
void toggleEffect(C& c) {
    c.explorer().setEffect(effect, !c.explorer().effect(effect));
}
void selectSmoothPalette(C& c) { c.selectPaletteMode(PaletteMode::smooth); }
void selectRandomPalette(C& c) { c.selectPaletteMode(PaletteMode::random); }

// The switch and the key refresh every control, not only the two Auto switches.
void toggleAuto(C& c) {
    c.toggleAuto();
    c.refreshControlsFromState();
}

constexpr std::array kBindings{
    Binding{CommandId::hideOnlineLibraryScreen, &C::hideOnlineLibraryScreen},
    Binding{CommandId::hideTuningHelp, nullptr, &hideTuningHelp},
    Binding{CommandId::hidePaletteBrowser, nullptr, &hidePaletteBrowser},
    Binding{CommandId::hideExplanationsOverlay, &C::hideExplanationsOverlay},
    Binding{CommandId::hidePaletteExplanationsOverlay, nullptr, &hidePaletteExplanations},
    Binding{CommandId::hideBookmarksBrowser, nullptr, &hideBookmarksBrowser},
    Binding{CommandId::hideBookmarksExplanationsOverlay, nullptr, &hideBookmarksExplanations},
    Binding{CommandId::toggleFullScreen, nullptr, &toggleFullScreen},
    Binding{CommandId::saveImage, &C::saveImage},
    Binding{CommandId::recordPaletteAnimation, nullptr, &recordPaletteAnimation},
    Binding{CommandId::regeneratePalette, &C::regeneratePalette},
    Binding{CommandId::resetView, &C::resetView},
    Binding{CommandId::toggleDistanceEstimation, nullptr, &toggleEffect<Effect::distanceEstimation>},
    Binding{CommandId::toggleGlow, nullptr, &toggleEffect<Effect::glow>},
    Binding{CommandId::toggleOrbitTraps, nullptr, &toggleEffect<Effect::orbitTraps>},
    Binding{CommandId::toggle3DRelief, nullptr, &toggleEffect<Effect::relief>},
    Binding{CommandId::toggleAnimateColors, &C::toggleAnimateColors},
    Binding{CommandId::toggleSound, nullptr, &toggleSound},
    Binding{CommandId::toggleAuto, nullptr, &toggleAuto},
    Binding{CommandId::zoomBack, &C::zoomBack},
    Binding{CommandId::zoomForward, &C::zoomForward},
    Binding{CommandId::showPaletteBrowser, nullptr, &showPaletteBrowser},
    Binding{CommandId::showPaletteExplanationsOverlay, nullptr, &showPaletteExplanations},
    Binding{CommandId::showBookmarksBrowser, nullptr, &showBookmarksBrowser},
    Binding{CommandId::showBookmarksExplanationsOverlay, nullptr, &showBookmarksExplanations},
    Binding{CommandId::presentOnlineBookmarkLibrary, &C::presentOnlineBookmarkLibrary},
    Binding{CommandId::presentOnlinePaletteLibrary, &C::presentOnlinePaletteLibrary},
    Binding{CommandId::confirmResetAll, &C::confirmResetAll},
    Binding{CommandId::selectSmoothPalette, nullptr, &selectSmoothPalette},
    Binding{CommandId::selectRandomPalette, nullptr, &selectRandomPalette},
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
