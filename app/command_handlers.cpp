/*
 * Maps each CommandId to a plain function taking the controller, so running a command is one
 * lookup in a compile-time table followed by one call. Controller methods without arguments are
 * wrapped by a template; the other operations have a small function that reaches into a component
 * or supplies an argument. The table keeps no state, and the controller is passed in on each run.
 * A new command needs an entry here, or the build stops at the static_assert.
 */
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
#include "explorer/command_table.hpp"

namespace spiral {

namespace {

using C = MacViewController;

// A command runs one operation of the window: a controller method (through `method`), or
// one of the small functions below for the operations that take an argument or belong to a
// component.
struct Binding {
    CommandId id;
    // A bare function pointer, not a std::function, so that the whole table can be constexpr and
    // checked during compilation.
    void (*run)(MacViewController&);
};

// The member pointer is a template argument, so every controller method gets its own free function
// whose address fits Binding::run.
template <void (MacViewController::*operation)()>
void method(C& c) {
    (c.*operation)();
}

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
    // Reads the switch and writes its opposite: with glow on, toggleEffect<Effect::glow> calls
    // setEffect(Effect::glow, false). The effect is a template argument because run has no room
    // for a second parameter.
    c.explorer().setEffect(effect, !c.explorer().effect(effect));
}
void selectSmoothPalette(C& c) { c.selectPaletteMode(PaletteMode::smooth); }
void selectRandomPalette(C& c) { c.selectPaletteMode(PaletteMode::random); }

// The switch and the key refresh every control, not only the two Auto switches.
void toggleAuto(C& c) {
    c.toggleAuto();
    // Comes after the flip, so that the controls are set from the new state.
    c.refreshControlsFromState();
}

// Lookup goes by id, so the order of the entries has no effect on which operation runs.
constexpr std::array kBindings{
    Binding{CommandId::hideOnlineLibraryScreen, &method<&C::hideOnlineLibraryScreen>},
    Binding{CommandId::hideTuningHelp, &hideTuningHelp},
    Binding{CommandId::hidePaletteBrowser, &hidePaletteBrowser},
    Binding{CommandId::hideExplanationsOverlay, &method<&C::hideExplanationsOverlay>},
    Binding{CommandId::hidePaletteExplanationsOverlay, &hidePaletteExplanations},
    Binding{CommandId::hideBookmarksBrowser, &hideBookmarksBrowser},
    Binding{CommandId::hideBookmarksExplanationsOverlay, &hideBookmarksExplanations},
    Binding{CommandId::toggleFullScreen, &toggleFullScreen},
    Binding{CommandId::saveImage, &method<&C::saveImage>},
    Binding{CommandId::recordPaletteAnimation, &recordPaletteAnimation},
    Binding{CommandId::regeneratePalette, &method<&C::regeneratePalette>},
    Binding{CommandId::resetView, &method<&C::resetView>},
    Binding{CommandId::toggleDistanceEstimation, &toggleEffect<Effect::distanceEstimation>},
    Binding{CommandId::toggleGlow, &toggleEffect<Effect::glow>},
    Binding{CommandId::toggleOrbitTraps, &toggleEffect<Effect::orbitTraps>},
    Binding{CommandId::toggle3DRelief, &toggleEffect<Effect::relief>},
    Binding{CommandId::toggleAnimateColors, &method<&C::toggleAnimateColors>},
    Binding{CommandId::toggleSound, &toggleSound},
    Binding{CommandId::toggleAuto, &toggleAuto},
    Binding{CommandId::zoomBack, &method<&C::zoomBack>},
    Binding{CommandId::zoomForward, &method<&C::zoomForward>},
    Binding{CommandId::showPaletteBrowser, &showPaletteBrowser},
    Binding{CommandId::showPaletteExplanationsOverlay, &showPaletteExplanations},
    Binding{CommandId::showBookmarksBrowser, &showBookmarksBrowser},
    Binding{CommandId::showBookmarksExplanationsOverlay, &showBookmarksExplanations},
    Binding{CommandId::presentOnlineBookmarkLibrary, &method<&C::presentOnlineBookmarkLibrary>},
    Binding{CommandId::presentOnlinePaletteLibrary, &method<&C::presentOnlinePaletteLibrary>},
    Binding{CommandId::confirmResetAll, &method<&C::confirmResetAll>},
    Binding{CommandId::selectSmoothPalette, &selectSmoothPalette},
    Binding{CommandId::selectRandomPalette, &selectRandomPalette},
};

static_assert(namesEveryCommandOnce(kBindings), "each command needs exactly one operation");

}  // namespace

// Runs the operation whatever the window shows; no check is made here whether the command is
// enabled at the moment.
void runCommand(CommandId id, MacViewController& controller) {
    // The projection &Binding::id compares only the id of each entry, so no whole Binding has to
    // be built for the search.
    const auto* binding = std::ranges::find(kBindings, id, &Binding::id);
    // Every command is bound (checked above), so a miss is a forged id.
    if (binding == kBindings.end()) std::abort();
    binding->run(controller);
}

}  // namespace spiral
