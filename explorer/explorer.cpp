/*
 * Applies changes to the explorer's state and tells the single listener afterwards what kind of
 * work they call for. Apart from placing the relief light, an operation writes into state_ first
 * and then goes through report(), which merges its bits into pending_ inside a Batch of its own.
 * depth_ counts the open batches, and the one that brings it back to zero delivers the merged set.
 * Moves of the view are left to the free navigation functions working on state_.nav, and a
 * completed move also drops the bookmark name.
 */
#include "explorer/explorer.hpp"

#include <algorithm>
#include <cmath>

namespace spiral {

Explorer::Batch::Batch(Explorer& explorer) : explorer_(explorer) { explorer_.begin(); }

Explorer::Batch::~Batch() { explorer_.end(); }

void Explorer::end() {
    // In resetAll() the outer batch holds depth_ at 1 and each inner report() lifts it to 2 and
    // back to 1, so those ends return here; the outer end reaches 0 and delivers.
    if (--depth_ > 0 || pending_.empty()) return;
    // The listener may start another operation: it reports on its own.
    const ChangeSet changes = pending_;
    // Emptied before the call: an operation started by the listener merges into pending_ and would
    // otherwise deliver these bits a second time.
    pending_ = ChangeSet{};
    if (listener_) listener_(changes);
}

void Explorer::report(ChangeSet changes) {
    // With no outer batch open, this one takes depth_ from 0 to 1 and its destructor delivers at
    // the closing brace, after the merge.
    const Batch batch(*this);
    pending_ |= changes;
}

bool Explorer::effect(Effect effect) const { return state_.coloring.effects[effect]; }

void Explorer::setEffect(Effect effect, bool on) {
    bool& flag = state_.coloring.effects[effect];
    if (flag == on) return;
    flag = on;
    report(Change::colouring | Change::switches);
}

void Explorer::newPalette(const RandomSource& random) {
    ColoringState& coloring = state_.coloring;
    coloring.colorTable = coloring.paletteMode == PaletteMode::random ? makeRandomPalette(256, random)
                                                                      : makeSmoothPalette(256, random);
    state_.names.currentPaletteName.reset();
    state_.names.currentBookmarkName.reset();
    report(Change::colouring | Change::switches);
}

void Explorer::selectPaletteMode(PaletteMode mode, const RandomSource& random) {
    const Batch batch(*this);
    state_.coloring.paletteMode = mode;
    newPalette(random);
}

void Explorer::applyPalette(const std::string& name, const ColorTable& colors) {
    ColoringState& coloring = state_.coloring;
    coloring.colorTable = colors;
    state_.names.currentPaletteName = name;
    coloring.paletteMode = PaletteMode::smooth;
    state_.names.currentBookmarkName.reset();
    coloring.frequency = 2.0;
    coloring.cycleOffset = 0;
    report(Change::colouring | Change::switches);
}

void Explorer::setCycleOffset(double phase) {
    state_.coloring.cycleOffset = phase;
    report(Change::colouring);
}

void Explorer::setFrequency(double frequency) {
    state_.coloring.frequency = frequency;
    report(Change::colouring);
}

void Explorer::placeReliefLight(double rawX, double rawY) {
    ColoringState& coloring = state_.coloring;
    coloring.reliefLightRawX = rawX;
    coloring.reliefLightRawY = rawY;
    // The derived light must be refreshed whenever the raw pair changes, since both are stored.
    coloring.reliefLight = reliefLight(rawX, rawY);
}

void Explorer::setAnimateColors(bool on) {
    if (state_.coloring.animateColorsEnabled == on) return;
    state_.coloring.animateColorsEnabled = on;
    report(Change::switches);
}

void Explorer::setAnimationSpeed(double cyclesPerSecond) {
    // std::clamp would let NaN through, as both its comparisons are false. Other values are pulled
    // into the range: 5.0 is stored as 1.0 and 0.001 as 0.02.
    if (std::isnan(cyclesPerSecond)) return;
    const ClosedRange& range = ExplorerConstants::animationSpeedRange;
    state_.animation.animationSpeed = std::clamp(cyclesPerSecond, range.lower, range.upper);
    report(Change::settings);
}

void Explorer::applyBookmark(const AppliedBookmark& b) {
    const Batch batch(*this);
    // The move has to come before the name is set below, because leaveFor() clears
    // currentBookmarkName.
    leaveFor(Viewport{b.xmin, b.xmax, b.ymin, b.ymax}, state_.nav.currentOutgoingSelection);
    ColoringState& coloring = state_.coloring;
    coloring.colorTable = b.colorTable;
    state_.names.currentPaletteName.reset();
    coloring.paletteMode = PaletteMode::smooth;
    coloring.frequency = b.frequency;
    coloring.cycleOffset = b.cycleOffset;
    coloring.effects = b.effects;
    coloring.reliefLightRawX = b.reliefLightRawX;
    coloring.reliefLightRawY = b.reliefLightRawY;
    coloring.reliefLight = b.reliefLight;
    // Adds the settings bit, so together with the picture bit from leaveFor() the listener gets
    // all four kinds of change in one call.
    setShadingTuning(b.tuning);
    state_.names.currentBookmarkName = b.name;
    report(Change::colouring | Change::switches);
}

void Explorer::setShadingTuning(const ShadingTuning& tuning) {
    state_.coloring.tuning = tuning;
    report(Change::settings);
}

void Explorer::setSoundTuning(const SoundTuning& tuning) {
    state_.sound.soundTuning = tuning;
    report(Change::settings);
}

void Explorer::resetAll(const RandomSource& random) {
    // Declared first and so destroyed last: the listener runs after the writes below, and the
    // settings bits of the three setters join the final report.
    const Batch batch(*this);
    NavigationState& nav = state_.nav;
    nav.zoomHistory.clear();
    nav.zoomForwardHistory.clear();
    nav.currentOutgoingSelection.reset();
    state_.names.currentBookmarkName.reset();
    // Assigned directly, because leaveFor() would push the abandoned view onto the back history
    // that was just cleared.
    nav.current = Viewport{};

    // The render that follows paints with the new palette: no recolour.
    ColoringState& coloring = state_.coloring;
    coloring.paletteMode = PaletteMode::random;
    coloring.colorTable = makeRandomPalette(256, random);
    state_.names.currentPaletteName.reset();
    coloring.frequency = 2.0;
    coloring.cycleOffset = 0.0;

    coloring.animateColorsEnabled = false;
    coloring.effects = EffectSet{};
    coloring.reliefLightRawX = -0.5;
    coloring.reliefLightRawY = -0.5;
    coloring.reliefLight = defaultReliefLight();

    setShadingTuning(ShadingTuning::defaults());
    setSoundTuning(SoundTuning{});
    setAnimationSpeed(ExplorerConstants::defaultAnimationSpeed);
    report(Change::picture | Change::switches);
}

void Explorer::leaveFor(const Viewport& next, std::optional<ZoomSelection> leavingBox) {
    // The qualification is needed: inside the class the plain name finds the member, which hides
    // the free function.
    spiral::leaveFor(state_.nav, next, leavingBox);
    state_.names.currentBookmarkName.reset();
    report(Change::picture);
}

bool Explorer::stepBack() {
    // A failed step leaves the navigation state untouched, so the bookmark name still fits and
    // stays.
    if (!spiral::stepBack(state_.nav)) return false;
    state_.names.currentBookmarkName.reset();
    report(Change::picture);
    return true;
}

bool Explorer::stepForward() {
    if (!spiral::stepForward(state_.nav)) return false;
    state_.names.currentBookmarkName.reset();
    report(Change::picture);
    return true;
}

bool Explorer::resetView() {
    if (isDefaultViewport(state_.nav.current)) return false;
    // The box is passed by value, so it outlives the clearing of that field during the move. The
    // reset is an ordinary move, and stepBack() can undo it.
    leaveFor(Viewport{}, state_.nav.currentOutgoingSelection);
    return true;
}

}  // namespace spiral
