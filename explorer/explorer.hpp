#pragma once
// The explorer model: it holds the ExplorerState and offers the operations that change
// it (an effect on or off, a palette, a bookmark, Reset All, ...). Each operation reports
// once, to the one listener, a ChangeSet of what changed, so the window does the render,
// recolour, refresh and save that the change needs in one place instead of every caller
// remembering them. Operations run inside a Batch (and operations that call others)
// report once, when the outermost one ends. No Qt here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bookmarks/applied_bookmark.hpp"
#include "explorer/explorer_state.hpp"
#include "explorer/navigation.hpp"
#include "engine/effect_set.hpp"
#include "engine/palette_gen.hpp"

namespace spiral {

// What a change needs the window to do.
enum class Change : std::uint32_t {
    picture = 1u << 0,    // the view or the picture parameters: a new render
    colouring = 1u << 1,  // palette, phase, frequency or an effect: a recolour of the stored picture
    switches = 1u << 2,   // what the switches, lists and statuses show
    settings = 1u << 3,   // a persisted setting: save it, and the advanced-mode dot follows
};

class ChangeSet {
public:
    constexpr ChangeSet() = default;
    constexpr ChangeSet(Change change) : bits_(static_cast<std::uint32_t>(change)) {}

    constexpr bool has(Change change) const { return (bits_ & static_cast<std::uint32_t>(change)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr ChangeSet& operator|=(ChangeSet other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend constexpr ChangeSet operator|(ChangeSet a, ChangeSet b) { return a |= b; }
    friend constexpr bool operator==(ChangeSet, ChangeSet) = default;

private:
    std::uint32_t bits_ = 0;
};

constexpr ChangeSet operator|(Change a, Change b) { return ChangeSet(a) | ChangeSet(b); }

class Explorer {
public:
    using Listener = std::function<void(ChangeSet)>;

    Explorer() = default;
    Explorer(const Explorer&) = delete;
    Explorer& operator=(const Explorer&) = delete;

    ExplorerState& state() { return state_; }
    const ExplorerState& state() const { return state_; }

    // The one listener (the window's presenter); a second call replaces it.
    void subscribe(Listener listener) { listener_ = std::move(listener); }

    // While a batch lives, every change is held back; the outermost batch's end reports
    // them all at once (nothing when nothing changed).
    class Batch {
    public:
        explicit Batch(Explorer& explorer);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Explorer& explorer_;
    };

    // A change made to the state outside the operations below (a component writing its own
    // part of the state): reported now, or with the batch it happens in.
    void report(ChangeSet changes);

    // --- Effects ------------------------------------------------------------------
    bool effect(Effect effect) const;
    // The effects apply to the records kept from the last render: a recolour, no render.
    void setEffect(Effect effect, bool on);

    // --- Palette ------------------------------------------------------------------
    // A new 256-colour palette in the current mode; it is no saved palette or bookmark.
    void newPalette(const RandomSource& random);
    // That mode and a new palette, also when the mode is already the chosen one.
    void selectPaletteMode(PaletteMode mode, const RandomSource& random);
    // A saved palette, smooth, at the default frequency and no phase.
    void applyPalette(const std::string& name, const ColorTable& colors);
    void setCycleOffset(double phase);
    void setFrequency(double frequency);
    // The stored light position (as set; the light itself clamps). Nothing is reported: the
    // caller re-lights, the drag the stored picture, the panel the live one.
    void placeReliefLight(double rawX, double rawY);

    // --- Animation ----------------------------------------------------------------
    // The switch only; the clock is the window's.
    void setAnimateColors(bool on);
    // Palette cycles per second, kept within animationSpeedRange; NaN changes nothing.
    void setAnimationSpeed(double cyclesPerSecond);

    // --- Bookmarks, tuning and Reset All ----------------------------------------------
    // A bookmark's view and picture parameters, named after it; the palette is no saved one.
    void applyBookmark(const AppliedBookmark& bookmark);
    void setShadingTuning(const ShadingTuning& tuning);
    void setSoundTuning(const SoundTuning& tuning);
    // The view, zoom history, palette, frequency, effects, light and every tuning back to
    // their defaults, with a new random palette. Sound, auto-exploration and the clock are
    // the window's to stop first.
    void resetAll(const RandomSource& random);

    // --- Navigation ---------------------------------------------------------------
    // A new view: the current one goes onto the back history with `leavingBox`.
    void leaveFor(const Viewport& next, std::optional<ZoomSelection> leavingBox);
    // One step through the history; false, with nothing changed or reported, at its end.
    bool stepBack();
    bool stepForward();
    // To the default view; false, with nothing changed, when it is already shown.
    bool resetView();

private:
    void begin() { ++depth_; }
    void end();

    ExplorerState state_;
    Listener listener_;
    int depth_ = 0;
    ChangeSet pending_;
};

}  // namespace spiral
