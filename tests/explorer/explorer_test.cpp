// The explorer model: each operation changes the state and reports what changed once, to
// its one listener; operations inside a batch, or inside another operation, report once
// at the outermost end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "explorer/explorer.hpp"

namespace spiral {
namespace {

// Counts every report and keeps what it said.
struct Reports {
    // The callback captures this, so a Reports must stay at its address and outlive the last
    // operation on its explorer.
    explicit Reports(Explorer& explorer) {
        explorer.subscribe([this](ChangeSet changes) { seen.push_back(changes); });
    }
    std::vector<ChangeSet> seen;
};

// Each call returns a source with its own count from 0, so two sources give the same sequence: 0,
// then the constant, then twice the constant modulo 2^64. A test can therefore rebuild the palette
// an operation drew by passing a new source.
RandomSource countingRandom() {
    return [n = uint64_t{0}]() mutable { return n++ * 0x9E3779B97F4A7C15ull; };
}

// Moves values away from their defaults, so that a reset which forgets one of them leaves a
// visible difference. Both histories get an entry, so tests can also see which side an operation
// clears.
ExplorerState farFromDefaults() {
    ExplorerState s;
    s.nav.current = Viewport{-0.75, -0.74, 0.1, 0.11};
    s.nav.zoomHistory.push_back(ZoomBounds{Viewport{}, std::nullopt});
    s.nav.zoomForwardHistory.push_back(ZoomBounds{Viewport{-0.8, -0.7, 0.0, 0.2}, std::nullopt});
    s.nav.currentOutgoingSelection = ZoomSelection{0.5, 0.5, 0.25};
    s.names.currentBookmarkName = "Spiral";
    s.names.currentPaletteName = "Sunset";
    s.coloring.paletteMode = PaletteMode::smooth;
    s.coloring.colorTable = {{1, 0, 0}, {0, 1, 0}};
    s.coloring.frequency = 5.5;
    s.coloring.cycleOffset = 0.3;
    s.coloring.effects.demEnabled = s.coloring.effects.glowEnabled = s.coloring.effects.trapsEnabled = s.coloring.effects.reliefEnabled = true;
    s.coloring.animateColorsEnabled = true;
    s.coloring.reliefLightRawX = 0.4;
    s.coloring.reliefLightRawY = 0.2;
    // Derived from the same 0.4 and 0.2 as the raw pair, because the state holds both forms and
    // they have to agree.
    s.coloring.reliefLight = reliefLight(0.4, 0.2);
    s.coloring.tuning.glowStrength = 0.3;
    s.sound.soundTuning.sensitivity = 3.0;
    s.animation.animationSpeed = 0.7;
    return s;
}

// --- One operation, one report ---------------------------------------------------------

struct OperationCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(Explorer&)> run;
    // Compared for equality, so an extra flag fails the case just as a missing one does.
    ChangeSet expected;
};

// At namespace scope the table's lambdas can use it without a capture. How far its count has run
// does not matter there, since those cases check the report and not the colours.
const RandomSource kRandom = countingRandom();

const ChangeSet kRecolourAndSwitches = Change::colouring | Change::switches;

// Sets just the name and the bounds; the colours, light and tuning keep AppliedBookmark's own
// defaults, which is enough for a case that looks at the report alone.
AppliedBookmark bookmarkAt(const Viewport& viewport) {
    AppliedBookmark bookmark;
    bookmark.name = "Look";
    bookmark.xmin = viewport.xmin;
    bookmark.xmax = viewport.xmax;
    bookmark.ymin = viewport.ymin;
    bookmark.ymax = viewport.ymax;
    return bookmark;
}

// Every row runs on a new Explorer, so no row relies on the one before it. Note that reset_all
// expects picture without colouring while apply_bookmark expects both; the exact comparison pins
// that difference.
std::vector<OperationCase> operationCases() {
    return {
        {"effect_on", [](Explorer& e) { e.setEffect(Effect::glow, true); }, kRecolourAndSwitches},
        {"new_palette", [](Explorer& e) { e.newPalette(kRandom); }, kRecolourAndSwitches},
        {"palette_mode", [](Explorer& e) { e.selectPaletteMode(PaletteMode::random, kRandom); },
         kRecolourAndSwitches},
        {"apply_palette", [](Explorer& e) { e.applyPalette("Sunset", {{1, 1, 1}}); }, kRecolourAndSwitches},
        {"phase", [](Explorer& e) { e.setCycleOffset(0.5); }, Change::colouring},
        {"frequency", [](Explorer& e) { e.setFrequency(3.0); }, Change::colouring},
        {"animate_on", [](Explorer& e) { e.setAnimateColors(true); }, Change::switches},
        {"animation_speed", [](Explorer& e) { e.setAnimationSpeed(0.5); }, Change::settings},
        {"shading_tuning", [](Explorer& e) { e.setShadingTuning(ShadingTuning::defaults()); },
         Change::settings},
        {"sound_tuning", [](Explorer& e) { e.setSoundTuning(SoundTuning{}); }, Change::settings},
        {"apply_bookmark", [](Explorer& e) { e.applyBookmark(bookmarkAt(Viewport{-1, 0, -0.5, 0.5})); },
         Change::picture | Change::colouring | Change::switches | Change::settings},
        {"reset_all", [](Explorer& e) { e.resetAll(kRandom); },
         Change::picture | Change::switches | Change::settings},
        {"leave_for", [](Explorer& e) { e.leaveFor(Viewport{-1, 0, -0.5, 0.5}, std::nullopt); }, Change::picture},
        {"reset_view",
         [](Explorer& e) {
             // Written straight into the state, which reports nothing, so the one report counted
             // is resetView's own. Without this move the view would already be the default and
             // resetView would have nothing to do.
             e.state().nav.current = Viewport{-1, 0, -0.5, 0.5};
             e.resetView();
         },
         Change::picture},
    };
}

class ExplorerOperation : public testing::TestWithParam<OperationCase> {};

TEST_P(ExplorerOperation, ReportsWhatChangedExactlyOnce) {
    Explorer explorer;
    Reports reports(explorer);
    GetParam().run(explorer);
    // An assertion, not an expectation, because front() on an empty vector is undefined.
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_EQ(reports.seen.front(), GetParam().expected);
}

// The row's name ends the test name, so a failure reads as reset_all and not as a position in the
// table.
INSTANTIATE_TEST_SUITE_P(Table, ExplorerOperation, testing::ValuesIn(operationCases()),
                         [](const testing::TestParamInfo<OperationCase>& c) { return std::string(c.param.name); });

// --- What changes nothing reports nothing ------------------------------------------------

TEST(Explorer, AnOperationThatChangesNothingReportsNothing) {
    Explorer explorer;
    Reports reports(explorer);
    explorer.setEffect(Effect::relief, false);
    explorer.setAnimateColors(false);
    // NaN has no place in a range, so the call must change nothing. Positive infinity, by
    // contrast, is held to the upper end.
    explorer.setAnimationSpeed(std::nan(""));
    EXPECT_FALSE(explorer.resetView());
    EXPECT_FALSE(explorer.stepBack());
    EXPECT_FALSE(explorer.stepForward());
    // The position differs from the default of -0.5, -0.5, so the silence is a rule of this call
    // and not a lack of change.
    explorer.placeReliefLight(0.1, 0.2);  // the caller re-lights
    EXPECT_TRUE(reports.seen.empty());
    { const Explorer::Batch batch(explorer); }
    // Ending a batch that gathered nothing must not deliver an empty ChangeSet.
    EXPECT_TRUE(reports.seen.empty());
}

// --- Batches coalesce ------------------------------------------------------------------

TEST(Explorer, OperationsInABatchReportTheirUnionOnceAtTheOutermostEnd) {
    Explorer explorer;
    Reports reports(explorer);
    {
        // A batch lasts as long as its scope, so it needs a name: an unnamed temporary would end
        // on this same line and gather nothing.
        const Explorer::Batch outer(explorer);
        explorer.setEffect(Effect::orbitTraps, true);
        {
            const Explorer::Batch inner(explorer);
            explorer.setAnimationSpeed(0.3);
            // The setEffect call above contributes switches too, so the union has to absorb a
            // repeated flag.
            explorer.report(Change::switches);  // a component's own write
        }
        EXPECT_TRUE(reports.seen.empty()) << "an inner batch must not report";
        explorer.leaveFor(Viewport{-1, 0, -0.5, 0.5}, std::nullopt);
    }
    ASSERT_EQ(reports.seen.size(), 1u);
    // Colouring and switches come from setEffect, settings from the speed and picture from
    // leaveFor, which ran after the inner batch had closed. The inner end must therefore keep the
    // outer batch open.
    EXPECT_EQ(reports.seen.front(), Change::colouring | Change::switches | Change::settings | Change::picture);

    // After the batch, each operation reports on its own again.
    explorer.setCycleOffset(0.1);
    explorer.setFrequency(4.0);
    // One report from the batch and one from each of the two calls after it.
    ASSERT_EQ(reports.seen.size(), 3u);
    EXPECT_EQ(reports.seen[1], ChangeSet(Change::colouring));
}

TEST(Explorer, AnOperationStartedByTheListenerReportsOnItsOwn) {
    Explorer explorer;
    std::vector<ChangeSet> seen;
    explorer.subscribe([&](ChangeSet changes) {
        seen.push_back(changes);
        // The push above comes first, so the follow-up report finds a size of 2 and starts nothing
        // more. The check keeps the listener from answering its own report.
        if (seen.size() == 1) explorer.setAnimationSpeed(0.4);
    });
    explorer.setEffect(Effect::glow, true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], kRecolourAndSwitches);
    // Settings alone shows that the first report's flags were cleared before this operation
    // reported; otherwise colouring and switches would turn up again.
    EXPECT_EQ(seen[1], ChangeSet(Change::settings));
}

// --- The state each operation leaves -------------------------------------------------------

TEST(Explorer, ResetAllPutsEveryPersistedAndPictureValueBackToItsDefault) {
    Explorer explorer;
    // Done before Reports subscribes and through the state reference, so the setup cannot count as
    // a report.
    explorer.state() = farFromDefaults();
    Reports reports(explorer);
    explorer.resetAll(countingRandom());

    const ExplorerState& s = explorer.state();
    const ExplorerState fresh;
    EXPECT_EQ(s.nav.current, Viewport{});
    EXPECT_TRUE(s.nav.zoomHistory.empty());
    EXPECT_TRUE(s.nav.zoomForwardHistory.empty());
    EXPECT_FALSE(s.nav.currentOutgoingSelection);
    EXPECT_FALSE(s.names.currentBookmarkName);
    EXPECT_FALSE(s.names.currentPaletteName);
    EXPECT_EQ(s.coloring.paletteMode, PaletteMode::random);
    // A new source restarts at 0, so this rebuilds the 256 colours resetAll drew. It also holds
    // resetAll to drawing the palette first, since an earlier draw would shift the sequence.
    EXPECT_EQ(s.coloring.colorTable, makeRandomPalette(256, countingRandom()));
    EXPECT_EQ(s.coloring.frequency, 2.0);
    EXPECT_EQ(s.coloring.cycleOffset, 0.0);
    for (const Effect effect : kEffects) {
        EXPECT_FALSE(explorer.effect(effect)) << static_cast<int>(effect);
    }
    EXPECT_FALSE(s.coloring.animateColorsEnabled);
    EXPECT_EQ(s.coloring.reliefLightRawX, -0.5);
    EXPECT_EQ(s.coloring.reliefLightRawY, -0.5);
    EXPECT_EQ(s.coloring.reliefLight.x, defaultReliefLight().x);
    EXPECT_EQ(s.coloring.reliefLight.y, defaultReliefLight().y);
    EXPECT_EQ(s.coloring.tuning, ShadingTuning::defaults());
    EXPECT_EQ(s.sound.soundTuning, SoundTuning{});
    EXPECT_EQ(s.animation.animationSpeed, ExplorerConstants::defaultAnimationSpeed);
    EXPECT_EQ(reports.seen.size(), 1u) << "one save, one refresh and one render, not three";
}

TEST(Explorer, ApplyingABookmarkLeavesTheViewForItAndNamesIt) {
    Explorer explorer;
    explorer.state() = farFromDefaults();
    const Viewport before = explorer.state().nav.current;
    // The initializer is positional, so swapped neighbours of type double would still compile. The
    // raw light pair and reliefLight must be given the same 0.3 and -0.1.
    const AppliedBookmark look{"Blue", -1.5, -1.0, -0.25, 0.25, {{0, 0, 1}}, 1.0, 0.0, EffectSet{.glowEnabled = true},
                               0.3, -0.1, reliefLight(0.3, -0.1), ShadingTuning::defaults()};
    explorer.applyBookmark(look);

    const ExplorerState& s = explorer.state();
    EXPECT_EQ(s.nav.current, (Viewport{look.xmin, look.xmax, look.ymin, look.ymax}));
    ASSERT_FALSE(s.nav.zoomHistory.empty());
    // The starting state already had one history entry, so back() is the one applyBookmark pushed:
    // the view it left, paired with the selection shown there.
    EXPECT_EQ(s.nav.zoomHistory.back().bounds, before);
    EXPECT_EQ(s.nav.zoomHistory.back().selection, (ZoomSelection{0.5, 0.5, 0.25}))
        << "the box shown on the view it left";
    EXPECT_TRUE(s.nav.zoomForwardHistory.empty());
    EXPECT_EQ(s.names.currentBookmarkName, "Blue");
    // The colours now come from the bookmark, so the earlier name Sunset would no longer describe
    // them.
    EXPECT_FALSE(s.names.currentPaletteName);
    EXPECT_EQ(s.coloring.paletteMode, PaletteMode::smooth);
    EXPECT_EQ(s.coloring.colorTable, look.colorTable);
    EXPECT_EQ(s.coloring.frequency, 1.0);
    // All four effects were on before. The three that the bookmark leaves unset must go off, so
    // its set replaces the old one and is not merged into it.
    EXPECT_FALSE(s.coloring.effects.demEnabled);
    EXPECT_TRUE(s.coloring.effects.glowEnabled);
    EXPECT_FALSE(s.coloring.effects.trapsEnabled);
    EXPECT_FALSE(s.coloring.effects.reliefEnabled);
    EXPECT_EQ(s.coloring.reliefLightRawX, 0.3);
    EXPECT_EQ(s.coloring.tuning, ShadingTuning::defaults());
    EXPECT_TRUE(s.coloring.animateColorsEnabled) << "the clock is the window's to stop";
}

TEST(Explorer, PaletteChangesForgetTheSavedNamesTheyNoLongerShow) {
    Explorer explorer;
    explorer.state() = farFromDefaults();
    explorer.applyPalette("Ocean", {{0, 0, 1}});
    // Both names were set beforehand. The palette takes over its own name and drops the
    // bookmark's, since the look is no longer the saved one.
    EXPECT_EQ(explorer.state().names.currentPaletteName, "Ocean");
    EXPECT_FALSE(explorer.state().names.currentBookmarkName);
    // The starting state had 5.5 and 0.3, so applying a palette resets the frequency and offset
    // along with the colours.
    EXPECT_EQ(explorer.state().coloring.frequency, 2.0);
    EXPECT_EQ(explorer.state().coloring.cycleOffset, 0.0);

    explorer.selectPaletteMode(PaletteMode::random, countingRandom());
    EXPECT_FALSE(explorer.state().names.currentPaletteName);
    EXPECT_EQ(explorer.state().coloring.paletteMode, PaletteMode::random);
    EXPECT_EQ(explorer.state().coloring.colorTable, makeRandomPalette(256, countingRandom()));
    explorer.selectPaletteMode(PaletteMode::smooth, countingRandom());
    // The source passed in starts again at 0, so the expected table matches only if
    // selectPaletteMode draws from this argument and not from a source kept from the call before.
    EXPECT_EQ(explorer.state().coloring.colorTable, makeSmoothPalette(256, countingRandom()));
}

TEST(Explorer, TheAnimationSpeedStaysWithinItsRange) {
    Explorer explorer;
    const ClosedRange& range = ExplorerConstants::animationSpeedRange;
    // Pairs of the speed asked for and the speed kept: -3 is raised to the lower end, while 40 and
    // infinity come down to the upper end.
    for (const auto& [asked, kept] : std::vector<std::pair<double, double>>{
             {0.5, 0.5}, {-3.0, range.lower}, {40.0, range.upper}, {HUGE_VAL, range.upper}}) {
        explorer.setAnimationSpeed(asked);
        EXPECT_EQ(explorer.state().animation.animationSpeed, kept) << asked;
    }
}

TEST(Explorer, NavigationForgetsTheBookmarkAndStepsThroughTheHistory) {
    Explorer explorer;
    explorer.state().names.currentBookmarkName = "Spiral";
    const Viewport inner{-1, 0, -0.5, 0.5};
    explorer.leaveFor(inner, ZoomSelection{0.25, 0.75, 0.5});
    EXPECT_FALSE(explorer.state().names.currentBookmarkName);
    // Put back by hand, so the check after stepBack shows that stepBack clears the name itself and
    // does not merely find it cleared by leaveFor.
    explorer.state().names.currentBookmarkName = "Spiral";
    ASSERT_TRUE(explorer.stepBack());
    EXPECT_EQ(explorer.state().nav.current, Viewport{});
    EXPECT_FALSE(explorer.state().names.currentBookmarkName);
    EXPECT_EQ(explorer.state().nav.currentOutgoingSelection, (ZoomSelection{0.25, 0.75, 0.5}));
    ASSERT_TRUE(explorer.stepForward());
    EXPECT_EQ(explorer.state().nav.current, inner);
    ASSERT_TRUE(explorer.resetView());
    EXPECT_EQ(explorer.state().nav.current, Viewport{});
    // A reset is a move like the others: the view it leaves goes into the back history, so the
    // user can step back to it.
    EXPECT_EQ(explorer.state().nav.zoomHistory.back().bounds, inner);
}

}  // namespace
}  // namespace spiral
