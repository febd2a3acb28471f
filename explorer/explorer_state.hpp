#pragma once
// Everything the explorer controller knows that is not a widget, with its starting
// value. No Qt here, so the state and the logic over it test without a display.
//
// The ceiling, pixel width and generation of the newest render are kept by the
// RenderCoordinator (lastMaxIteration 255, pixelSize 0 and generation 0 before any
// render); the controller reads them from there.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "explorer/navigation.hpp"
#include "bookmarks/bookmark.hpp"
#include "engine/coloring.hpp"
#include "engine/effect_set.hpp"
#include "engine/julia_job.hpp"
#include "engine/palette_gen.hpp"
#include "engine/pixel_buffers.hpp"
#include "engine/relief.hpp"
#include "engine/shading.hpp"
#include "platform/scheduler.hpp"
#include "sound/sound_mapping.hpp"
#include "tuning/sound_tuning.hpp"

namespace spiral {

struct ClosedRange {
    double lower = 0;
    double upper = 0;
};

// Where the tuning panel sits: hidden, docked in the bottom bar, or floating.
enum class AdvancedLayoutState { standard, wide, overlay };

// Fixed numbers: every operation that needs one of them uses exactly this value.
struct ExplorerConstants {
    static constexpr double defaultXmin = -2.5;
    static constexpr double defaultXmax = 1.5;
    static constexpr double defaultYmin = -1.5;
    static constexpr double defaultYmax = 1.5;
    // Numerator of every zoom factor: the width of the default view, held as its own value.
    static constexpr double initialWidth = kInitialWidth;

    static constexpr double autoDissolveDuration = 1.5;  // seconds
    static constexpr ClosedRange autoZoomStepRange{1.4, 2.2};
    static constexpr double autoMaxZoomFactor = 1e15;
    static constexpr double autoTargetMargin = 0.15;     // fraction of the view
    static constexpr int autoTopCandidateCount = 40;

    static constexpr ClosedRange frequencyRange{0.1, 8.0};
    static constexpr double paletteShiftCyclesPerViewHeight = 0.3;
    static constexpr double frequencyShiftRangePerViewHeight = 3.0;
    static constexpr double reliefLightShiftRangePerViewDimension = 1.5;

    static constexpr double defaultAnimationSpeed = 0.12;  // palette cycles per second
    static constexpr ClosedRange animationSpeedRange{0.02, 1.0};

    static constexpr double soundSpinAttackRate = 7.0;
    static constexpr double soundSpinReleaseRate = 2.2;
    static constexpr ClosedRange soundVocalPitchRange{80.0, 1000.0};  // hertz
    static constexpr double soundHueSmoothingRate = 4.0;
    static constexpr double soundGlowExponent = 1.6;
    static constexpr double soundGlowSmoothingRate = 6.0;
    static constexpr double soundReliefSmoothingRate = 8.0;

    static constexpr double juliaHalfExtent = kJuliaHalfExtent;  // half side of the Julia square shown
};

struct RenderBookkeeping {
    bool isRendering = false;          // the newest render has not finished
    bool recolorAfterRender = false;   // a recolour is owed when the render in flight ends
    bool recolorPending = false;       // a coalesced slider recolour is queued
    PixelSize lastKnownSize;           // Mandelbrot buffer pixels at the last sizing
    PixelSize lastKnownJuliaSize;      // Julia buffer pixels at the last sizing
};

struct ColoringState {
    PaletteMode paletteMode = PaletteMode::smooth;
    ColorTable colorTable;       // the live palette; empty until the first one is made
    double frequency = 2.0;      // palette repetitions over the smooth-count range
    double cycleOffset = 0.0;    // palette phase, 0...1
    EffectSet effects;
    bool animateColorsEnabled = false;
    ReliefLight reliefLight = defaultReliefLight();
    double reliefLightRawX = -0.5;  // stored as set; the derived light clamps to +-0.85
    double reliefLightRawY = -0.5;
    ShadingTuning tuning;        // the only lasting copy; each pass and snapshot takes it by value
};

// Values when the current drag began.
struct DragBases {
    double paletteShiftBaseCycleOffset = 0.0;
    double frequencyShiftBaseFrequency = 2.0;
    double reliefLightShiftBaseX = -0.5;
    double reliefLightShiftBaseY = -0.5;
};

struct AnimationState {
    double animationSpeed = ExplorerConstants::defaultAnimationSpeed;  // cycles per second
    std::optional<double> lastAnimationTickTime;  // seconds
};

struct ModeState {
    bool autoEnabled = false;
    bool isRecordingPaletteAnimation = false;
    bool soundEnabled = false;
    bool isAdvancedMode = false;
    bool isChromeHidden = false;
    bool isShowingJuliaFullscreen = false;
    AdvancedLayoutState advancedLayoutState = AdvancedLayoutState::standard;
    std::map<std::string, bool> tuningModeStates;  // effect states last seen by the panel, per tab title
};

// The sound outputs; all at rest while sound-reactive mode is off.
struct SoundState {
    SoundTuning soundTuning;  // the SOUND sliders; saved with the settings
    std::optional<bool> soundGlowStateBeforeSound;
    std::optional<bool> soundReliefStateBeforeSound;
    double soundVolumeDisplacement = 0.0;  // palette phase from loudness, cycles
    double soundHueAnchorShift = 0.0;      // palette phase from pitch, cycles
    double soundGlowIntensity = 1.0;       // glow gain from treble, 1 neutral
    double soundReliefDramaBoost = 0.0;    // added to the relief drama from bass

    // What the pictures were last coloured with (a recolour, or the start of a render):
    // a sound tick recolours only once the outputs have moved visibly away from it.
    SoundOutputs paintedOutputs;

    // soundHueAnchorShift + soundVolumeDisplacement, as every colouring takes it.
    double soundPhase() const { return soundHueAnchorShift + soundVolumeDisplacement; }
    SoundOutputs outputs() const {
        return SoundOutputs{soundVolumeDisplacement, soundHueAnchorShift, soundGlowIntensity, soundReliefDramaBoost};
    }
    void setOutputs(const SoundOutputs& o) {
        soundVolumeDisplacement = o.soundVolumeDisplacement;
        soundHueAnchorShift = o.soundHueAnchorShift;
        soundGlowIntensity = o.soundGlowIntensity;
        soundReliefDramaBoost = o.soundReliefDramaBoost;
    }
    void setOutputsAtRest() {
        soundVolumeDisplacement = 0.0;
        soundHueAnchorShift = 0.0;
        soundGlowIntensity = 1.0;
        soundReliefDramaBoost = 0.0;
    }
};

// Pending timers of the scheduler; 0 when none is pending.
struct TimerState {
    Scheduler::TimerId autoTimer = 0;                // the next auto-exploration step
    Scheduler::TimerId animationTimer = 0;           // the repeating palette-animation and sound tick
    Scheduler::TimerId fullScreenSwapFadeTimer = 0;  // fading the full-screen tags out
};

struct NameState {
    std::optional<std::string> currentPaletteName;   // the saved palette the live table came from
    std::optional<std::string> currentBookmarkName;  // the bookmark the current view came from
    std::vector<Bookmark> userBookmarksCache;
    std::vector<Bookmark> builtInBookmarksCache;
};

struct ExplorerState {
    NavigationState nav;
    RenderBookkeeping render;
    ColoringState coloring;
    DragBases drag;
    AnimationState animation;
    ModeState modes;
    SoundState sound;
    TimerState timers;
    NameState names;
    // The share link that launched the application, kept until the window has appeared.
    std::optional<std::string> pendingIncomingURL;
};

}  // namespace spiral
