/*
 * Builds the tabs of sliders for the tuning panel, giving each row its range, scale, default,
 * number format, help texts and the closures that reach its value through TuningHost. row() fills
 * the fixed part; paletteRow, shadingRow and soundRow then add the closures and differ in what
 * they trigger after a write. SPEED, DIRECTION and DRAMA wire their own. The rows keep no current
 * value, so a read goes to the host. The host exposes the relief light as x and y, and two
 * functions here turn that into the angle and percentage the sliders show.
 */
#include "tuning/tuning_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/shading.hpp"
#include "tuning/sound_tuning.hpp"
#include "tuning/tuning_host.hpp"

namespace spiral {
namespace {

// Help texts for one row, found by title. They start in lower case and have no final stop because
// helpText() capitalises them and adds the punctuation.
struct HelpTexts {
    const char* title;
    const char* about;
    const char* up;
    const char* down;
};

// Quoted as the help card shows them after capitalising and adding the stops.
constexpr HelpTexts kHelp[] = {
    {"FREQUENCY", "how many times the palette repeats across the picture (the same as a two-finger drag)", "more, thinner color bands", "fewer, broader bands"},
    {"PHASE", "where the palette starts (the same as a one-finger drag)", "shifts every color forward around the palette", "shifts them back"},
    {"SPEED", "how fast ANIMATE cycles the colors, and how long Record Animation lasts. Only active while ANIMATE is on", "faster cycling, shorter recordings", "slower cycling, longer recordings"},
    {"CURVE", "how escape time is spread over the palette", "colors flatten out in the far field while the set's edge gets more variety", "the variety spreads out into the far field"},
    {"THICKNESS", "where the dark outline around the set sits, measured in pixels of distance on a log scale (0 is the usual one-pixel edge)", "a thicker dark outline that reveals fine filaments", "a thinner outline, down to none"},
    {"SOFTNESS", "how gradually the outline fades from color to black", "a soft, wide fade", "a crisp ink line"},
    {"STRENGTH", "how bright the glow around the set's edge is", "a brighter halo", "a fainter one"},
    {"RADIUS", "how far the glow spreads from the edge, in screen pixels", "a wider halo", "a tighter one"},
    {"DIM", "how much of the palette stays visible outside the halo", "more of the palette shows through", "the palette darkens so the glow stands out"},
    {"TINT", "the glow's color", "the halo takes on each pixel's own color", "back to the pale pink-white halo"},
    {"REACH", "how close to the horizontal or vertical axis an orbit must pass to pick up a vein", "wider veins that cover more of the picture", "only the closest passes show"},
    {"SHARPNESS", "the profile of the veins", "broad, soft veins", "thin, crisp ones"},
    {"GLINT", "how bright the veins are", "whiter, more obvious veins", "subtler ones"},
    {"DIRECTION", "where the light comes from, in degrees around the picture (225° is the upper left; the same as a two-finger drag)", "turns the light one way around the picture", "the other way"},
    {"DRAMA", "how low the light sits; a lower light casts longer shadows and exaggerates the terrain", "longer shadows, a more sculpted look", "a flatter, more overhead light"},
    {"HEIGHT", "how tall the terrain looks", "steeper, more three-dimensional relief", "flatter relief"},
    {"SHADOW", "how dark the shaded side gets", "lighter shadows", "deeper shadows"},
    {"SHINE", "how glossy the surface looks", "stronger highlights", "a matte finish"},
    {"EDGE CALM", "a cap on how steep the cliff at the set's edge can look", "a starker, whiter line along the edge", "a calmer edge"},
    {"SENSITIVITY", "input gain: how strongly a given loudness moves the picture", "quieter sounds already have a full effect (good for a distant or quiet source)", "only loud sounds register (good for a noisy room)"},
    {"SPIN", "how far volume can push the palette around (a pulse with the loudness)", "a stronger, more visible pulse", "a subtler one, or none at zero"},
    {"HUE", "how much of the palette a voice's pitch can sweep", "pitch changes shift the colors further", "the hue stays closer to where it is"},
    {"GLOW BOOST", "how much high sounds (treble) make the glow flare", "brighter neon flares on treble", "a steadier glow"},
    {"SHOCKWAVE", "how much low sounds (bass) raise the relief drama, the light and shadow depth", "bigger relief shockwaves on bass", "calmer relief"},
    {"RESPONSE", "how closely the picture follows the sound over time", "snappier, follows every beat", "smoother, slower to react"},
};

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
constexpr double kLightCentreRadius = 0.02;  // below this the light has no direction
// Distance from the centre given to a light that has no direction yet when DIRECTION is moved.
// DRAMA's default is derived from it as well.
constexpr double kRestoredLightRadius = 0.7071;

// Fills the part of a row that needs no host; get and set are still empty on return and must be
// added by the caller.
TuningSliderSpec row(const char* title, TuningRange range, bool isLog, double defaultValue, const char* format) {
    TuningSliderSpec spec;
    spec.title = title;
    spec.range = range;
    spec.isLog = isLog;
    spec.defaultValue = defaultValue;
    spec.formatString = format;
    for (const HelpTexts& help : kHelp) {
        // The title is the lookup key and must match the kHelp entry exactly. A title without an
        // entry leaves the three texts empty, which shows only in the help card.
        if (std::strcmp(help.title, title) == 0) {
            spec.about = help.about;
            spec.up = help.up;
            spec.down = help.down;
        }
    }
    return spec;
}

// The four kinds of setter: what follows once the value is written.
TuningSliderSpec paletteRow(TuningHost* host, TuningSliderSpec spec, double (TuningHost::*get)() const,
                            void (TuningHost::*set)(double)) {
    // The closure copies the host pointer and the member pointer, not the local parameters by
    // reference, so it stays valid after this function returns. Calling through the member pointer
    // still dispatches to the host's override.
    spec.get = [host, get] { return (host->*get)(); };
    spec.set = [host, set](double v) {
        (host->*set)(v);
        // Nothing is saved here, unlike in the shading and sound rows: frequency and phase are not
        // among the PersistedSettings. The host's setters do not recolour by themselves, so
        // without this call the picture would keep its old colours.
        host->scheduleRecolor();
    };
    return spec;
}

TuningSliderSpec shadingRow(TuningHost* host, TuningSliderSpec spec, double ShadingTuning::*member, bool relief) {
    // Replaces the default given to row(), so the 0 that the shading rows pass there has no
    // effect. The defaults then have a single source in ShadingTuning.
    spec.defaultValue = ShadingTuning::defaults().*member;
    spec.get = [host, member] { return host->shadingTuning().*member; };
    spec.set = [host, member, relief](double v) {
        // The host takes a whole tuning, so the current one is copied, one member changed and the
        // copy written back. Reading it anew on each call keeps changes made meanwhile by other
        // sliders.
        ShadingTuning tuning = host->shadingTuning();
        tuning.*member = v;
        host->setShadingTuning(tuning);
        // Saving and the dot both depend on the stored tuning, so they follow the write. In the
        // other order they would work with the previous value.
        host->saveSettings();
        host->updateAdvancedModeDot();
        if (relief) {
            host->applyReliefLightLive();  // re-lit at once from the cached elevation
        } else {
            // A drag can call this many times within one event-loop turn; the host merges the
            // requests into one recolour.
            host->scheduleRecolor();
        }
    };
    return spec;
}

// Works like shadingRow but asks for no redraw, since the sound mapping picks the tuning up on its
// next tick. The default is not replaced here: the numbers given to row() must be kept equal to
// the initialisers in SoundTuning.
TuningSliderSpec soundRow(TuningHost* host, TuningSliderSpec spec, double SoundTuning::*member) {
    spec.get = [host, member] { return host->soundTuning().*member; };
    spec.set = [host, member](double v) {
        SoundTuning tuning = host->soundTuning();
        tuning.*member = v;
        host->setSoundTuning(tuning);
        host->saveSettings();
        host->updateAdvancedModeDot();
    };
    return spec;
}

std::function<bool()> effectOn(TuningHost* host, TuningEffect effect) {
    // Asks the host on each call, so the tab reports the effect's present state and not the one at
    // the time the table was built.
    return [host, effect] { return host->isEffectOn(effect); };
}

}  // namespace

// Angle of the light in degrees, counted from the positive x axis. Near the centre the angle would
// be noise, so a fixed 225 is returned, the same as DIRECTION's default.
double lightDirectionDegrees(double rawX, double rawY) {
    if (std::hypot(rawX, rawY) < kLightCentreRadius) return 225.0;
    double degrees = std::atan2(rawY, rawX) * kRadToDeg;
    // atan2 yields -180 to 180 while the slider runs from 0 to 360. A light at (-0.5, -0.5) gives
    // -135, which becomes 225.
    if (degrees < 0) degrees += 360.0;
    return degrees;
}

double lightDramaPercent(double rawX, double rawY) {
    // A light farther out than kFullDramaLightRadius reads as 100, so the value stays inside the
    // DRAMA row's range.
    return std::min(std::hypot(rawX, rawY) / kFullDramaLightRadius * 100.0, 100.0);
}

std::vector<TuningTab> buildTuningTabs(TuningHost& hostRef) {
    // The closures hold this pointer, so the returned tabs must not be used after the host is
    // gone.
    TuningHost* host = &hostRef;
    using ST = ShadingTuning;
    using SO = SoundTuning;
    std::vector<TuningTab> tabs;

    // COLOR belongs to no switchable effect. Its constant false means it never appears as newly
    // switched on, which is what automatic tab selection looks for.
    TuningTab color{"COLOR", {}, [] { return false; }};
    // On the logarithmic track the middle of 0.1 to 8 is about 0.89, where a linear one would put
    // 4.05. This leaves more travel for the low frequencies.
    color.specs.push_back(paletteRow(host, row("FREQUENCY", {0.1, 8.0}, true, 2.0, "%.2f"), &TuningHost::frequency,
                                     &TuningHost::setFrequency));
    color.specs.push_back(paletteRow(host, row("PHASE", {0.0, 1.0}, false, 0.0, "%.2f"), &TuningHost::cycleOffset,
                                     &TuningHost::setCycleOffset));
    TuningSliderSpec speed = row("SPEED", {0.02, 1.0}, true, 0.12, "%.2f/s");
    // Wired by hand because paletteRow would add a recolour, and a change of speed redraws
    // nothing.
    speed.get = [host] { return host->animationSpeed(); };
    speed.set = [host](double v) { host->setAnimationSpeed(v); };  // saves and updates the dot itself
    // The only row with an enabled test; the others leave it empty, which enabled() treats as on.
    speed.isEnabled = [host] { return host->animateColorsEnabled(); };
    color.specs.push_back(std::move(speed));
    color.specs.push_back(shadingRow(host, row("CURVE", {0.4, 2.5}, false, 0, "%.2f"), &ST::curve, false));
    tabs.push_back(std::move(color));

    TuningTab dem{"DISTANCE ESTIMATION", {}, effectOn(host, TuningEffect::distanceEstimation)};
    // The range crosses zero, where a logarithm is undefined, so the track is linear although the
    // help text speaks of a log scale.
    dem.specs.push_back(shadingRow(host, row("THICKNESS", {-2.0, 6.0}, false, 0, "%.1f"), &ST::demThickness, false));
    dem.specs.push_back(shadingRow(host, row("SOFTNESS", {0.25, 8.0}, true, 0, "%.1f"), &ST::demSoftness, false));
    tabs.push_back(std::move(dem));

    TuningTab glow{"GLOW", {}, effectOn(host, TuningEffect::glow)};
    // Rows whose range starts at 0, like this one, have to be linear too; RADIUS can be
    // logarithmic because it starts at 0.2.
    glow.specs.push_back(shadingRow(host, row("STRENGTH", {0.0, 2.0}, false, 0, "%.2f"), &ST::glowStrength, false));
    glow.specs.push_back(shadingRow(host, row("RADIUS", {0.2, 8.0}, true, 0, "%.1f"), &ST::glowRadius, false));
    glow.specs.push_back(shadingRow(host, row("DIM", {0.3, 1.0}, false, 0, "%.2f"), &ST::glowDim, false));
    glow.specs.push_back(shadingRow(host, row("TINT", {0.0, 1.0}, false, 0, "%.2f"), &ST::glowTint, false));
    tabs.push_back(std::move(glow));

    TuningTab traps{"TRAPS", {}, effectOn(host, TuningEffect::traps)};
    traps.specs.push_back(shadingRow(host, row("REACH", {0.05, 1.5}, true, 0, "%.2f"), &ST::trapReach, false));
    traps.specs.push_back(shadingRow(host, row("SHARPNESS", {0.15, 2.0}, true, 0, "%.2f"), &ST::trapSharpness, false));
    traps.specs.push_back(shadingRow(host, row("GLINT", {0.0, 0.8}, false, 0, "%.2f"), &ST::trapGlint, false));
    tabs.push_back(std::move(traps));

    TuningTab relief{"RELIEF", {}, effectOn(host, TuningEffect::relief)};
    TuningSliderSpec direction = row("DIRECTION", {0.0, 360.0}, false, 225.0, "%.0f°");
    // DIRECTION and DRAMA are two views of one light position. Each setter recomputes the other's
    // part from the current x and y and passes both on, so moving one slider keeps the other.
    direction.get = [host] { return lightDirectionDegrees(host->reliefLightRawX(), host->reliefLightRawY()); };
    direction.set = [host](double v) {
        const double r = std::hypot(host->reliefLightRawX(), host->reliefLightRawY());
        // At the centre there is no radius worth keeping, and an angle with radius 0 would leave
        // the light where it is. With the light at (0, 0), choosing 90 therefore asks for 90
        // degrees at radius 0.7071.
        host->setReliefLight(v, r < kLightCentreRadius ? kRestoredLightRadius : r);
    };
    relief.specs.push_back(std::move(direction));
    TuningSliderSpec drama =
        row("DRAMA", {0.0, 100.0}, false, kRestoredLightRadius / kFullDramaLightRadius * 100.0, "%.0f%%");
    drama.get = [host] { return lightDramaPercent(host->reliefLightRawX(), host->reliefLightRawY()); };
    drama.set = [host](double v) {
        // With the light at the centre this yields 225, so raising DRAMA from zero moves the light
        // out towards the upper left.
        const double angle = lightDirectionDegrees(host->reliefLightRawX(), host->reliefLightRawY());
        // Inverse of lightDramaPercent: 50 asks for half of kFullDramaLightRadius.
        host->setReliefLight(angle, v / 100.0 * kFullDramaLightRadius);
    };
    relief.specs.push_back(std::move(drama));
    // The final true makes these four rows re-light the relief from the cached elevation at once
    // instead of scheduling a recolour.
    relief.specs.push_back(shadingRow(host, row("HEIGHT", {0.25, 3.0}, false, 0, "%.2f×"), &ST::reliefHeight, true));
    // The range is centred on zero, so the format prints the sign as well: 0.1 shows as +0.10.
    relief.specs.push_back(shadingRow(host, row("SHADOW", {-0.3, 0.3}, false, 0, "%+.2f"), &ST::reliefShadow, true));
    relief.specs.push_back(shadingRow(host, row("SHINE", {0.0, 2.0}, false, 0, "%.2f×"), &ST::reliefShine, true));
    relief.specs.push_back(shadingRow(host, row("EDGE CALM", {0.2, 1.4}, false, 0, "%.2f"), &ST::reliefEdgeCalm, true));
    tabs.push_back(std::move(relief));

    TuningTab sound{"SOUND", {}, effectOn(host, TuningEffect::sound)};
    // The defaults in this tab repeat the SoundTuning initialisers. If only one side changes, the
    // default shown in the help card no longer matches a fresh tuning.
    sound.specs.push_back(soundRow(host, row("SENSITIVITY", {0.25, 4.0}, true, 1.0, "%.2f×"), &SO::sensitivity));
    sound.specs.push_back(soundRow(host, row("SPIN", {0.0, 0.5}, false, 0.12, "%.2f"), &SO::spin));
    sound.specs.push_back(soundRow(host, row("HUE", {0.0, 1.0}, false, 1.0, "%.2f"), &SO::hue));
    sound.specs.push_back(soundRow(host, row("GLOW BOOST", {0.0, 6.0}, false, 2.5, "%.1f"), &SO::glowBoost));
    sound.specs.push_back(soundRow(host, row("SHOCKWAVE", {0.0, 1.0}, false, 0.6, "%.2f"), &SO::shockwave));
    sound.specs.push_back(soundRow(host, row("RESPONSE", {0.25, 4.0}, true, 1.0, "%.2f×"), &SO::response));
    tabs.push_back(std::move(sound));
    // The order of the pushes fixes the tab indices, and tabToAutoSelect answers with such an
    // index.
    return tabs;
}

}  // namespace spiral
