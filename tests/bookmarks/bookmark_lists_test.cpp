/*
 * Checks the way a bookmark takes from its source to the screen and back. Built-in places and the
 * user's store are loaded side by side, and trouble with the store must not cost the built-ins.
 * Before a bookmark is applied its bounds are judged; one that can't be shown gives no result, and
 * a title and message can be made from the problem found. The last tests go the other way and turn
 * the explorer's present look into a bookmark, with the palette resampled.
 */
#include <gtest/gtest.h>

#include <set>

#include <QDir>
#include <QTemporaryDir>

#include "bookmarks/bookmark_library.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "bookmarks/share_link.hpp"
#include "tests/bookmarks/bookmark_test_support.hpp"

namespace spiral {
namespace {

using testing::sampleBookmark;

// Loaded places are sorted by name, so the expected lists need a fixed locale.
const QLocale kPinned(QLocale::English, QLocale::UnitedStates);

TEST(BuiltInBookmarks, SkipsBadFilesOtherExtensionsAndUnshowableBounds) {
    const std::vector<Bookmark> list = loadBuiltInBookmarks(testing::dataPath("built_ins"), kPinned);
    std::vector<std::string> names;
    for (const Bookmark& b : list) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Twin", "Twin"}));
    EXPECT_EQ(list[1].xmin, -2.0) << "same names keep the file listing's order";
    EXPECT_EQ(list[2].xmin, -1.5);
    // A folder that doesn't exist gives an empty list, the same as one without usable files.
    EXPECT_TRUE(loadBuiltInBookmarks(testing::dataPath("no_such_folder"), kPinned).empty());
}

TEST(BuiltInBookmarks, ShippedPlacesAreValidDistinctAndShareable) {
    // Called without arguments, this loads the places that ship with the program and not the test
    // data.
    const std::vector<Bookmark> list = loadBuiltInBookmarks();
    EXPECT_GE(list.size(), 10u);
    EXPECT_LE(list.size(), 20u);
    std::set<std::string> names;
    for (const Bookmark& b : list) {
        // insert() reports false for a name already in the set, so a repeated name fails here.
        EXPECT_TRUE(names.insert(b.name).second) << b.name;
        EXPECT_EQ(b.paletteColors.colors.size(), 256u) << b.name;
        EXPECT_TRUE(hasRenderableViewport(b)) << b.name;
        EXPECT_FALSE(b.soundEnabled) << b.name << ": a place must not ask for the microphone";
        EXPECT_TRUE(shareURL(b)) << b.name;
    }
}

TEST(BookmarkLists, CorruptStoreStillLoadsTheBuiltIns) {
    QTemporaryDir dir;
    BookmarkLibrary library(dir.path(), kPinned);
    // An array that breaks off after its first brace: enough to make the store corrupt.
    testing::writeFileBytes(library.filePath(), "[{");
    const BookmarkLists lists = loadBookmarkLists(library, testing::dataPath("built_ins"), kPinned);
    EXPECT_TRUE(lists.user.empty());
    EXPECT_EQ(lists.userState, StoreFileState::corrupt);
    // The same three places that the test data gives when it is loaded alone.
    EXPECT_EQ(lists.builtIn.size(), 3u);
}

TEST(ApplyingBookmark, SetsEveryFieldFromTheBookmark) {
    Bookmark b = sampleBookmark("Deep");
    b.reliefLightRawX = 2.0;  // kept raw, clamped only in the derived light
    const std::optional<AppliedBookmark> a = applicationOf(b);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "Deep");
    EXPECT_EQ((std::vector<double>{a->xmin, a->xmax, a->ymin, a->ymax}),
              (std::vector<double>{b.xmin, b.xmax, b.ymin, b.ymax}));
    EXPECT_EQ(a->colorTable, b.paletteColors.colors);
    // The stored colours hold the palette's stretch and shift already.
    EXPECT_EQ(a->frequency, 1.0);
    EXPECT_EQ(a->cycleOffset, 0.0);
    EXPECT_EQ(a->effects.demEnabled, b.effects.demEnabled);
    EXPECT_EQ(a->effects.reliefEnabled, b.effects.reliefEnabled);
    EXPECT_EQ(a->effects.glowEnabled, b.effects.glowEnabled);
    EXPECT_EQ(a->effects.trapsEnabled, b.effects.trapsEnabled);
    EXPECT_EQ(a->reliefLightRawX, 2.0);
    // The raw 2.0 is limited to 0.85 before the light is worked out, while the line above expects
    // the raw value itself to be kept.
    EXPECT_EQ(a->reliefLight, reliefLight(0.85, b.reliefLightRawY));
    EXPECT_EQ(a->tuning, *b.tuning);

    b.tuning.reset();
    // A bookmark without tuning still gives a complete one when applied, namely the defaults.
    EXPECT_EQ(applicationOf(b)->tuning, ShadingTuning::defaults());
    b.tuning = ShadingTuning{};
    b.tuning->curve = 0;  // unusable: the default stands in
    EXPECT_EQ(applicationOf(b)->tuning, ShadingTuning::defaults());
}

TEST(ApplyingBookmark, RefusesBoundsThatCannotBeShownAndSaysWhy) {
    struct Case {
        double xmin, xmax, ymin, ymax;
        ViewportProblem problem;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double deepest = kInitialWidth / maxZoomFactor;  // the zoom road stops before this width
    // Finite bounds aren't enough. From -1e308 to 1e308 the width is 2e308, beyond the largest
    // double of about 1.8e308; from 1e308 to 1.7e308 the width fits, but the sum of the two needed
    // for the centre, 2.7e308, doesn't. 4.9e-324 is the smallest positive double, so that view
    // isn't empty, only too deep. Bounds exactly at the reach are still accepted.
    const Case cases[] = {
        {0, 0, 0, 1, ViewportProblem::empty},
        {1, 0, 0, 1, ViewportProblem::empty},
        {0, 1, 1, 1, ViewportProblem::empty},
        {-inf, inf, 0, 1, ViewportProblem::notFinite},
        {0, nan, 0, 1, ViewportProblem::notFinite},
        {-1e308, 1e308, 0, 1, ViewportProblem::notFinite},     // the width overflows
        {1e308, 1.7e308, 0, 1, ViewportProblem::notFinite},    // the centre overflows
        {0, 1, 1e308, 1.7e308, ViewportProblem::notFinite},
        {1e300, 1e300 * 1.5, 0, 1, ViewportProblem::outOfReach},
        {-17, -16.5, 0, 0.5, ViewportProblem::outOfReach},
        {-1, 1, -1, kViewReach * 1.5, ViewportProblem::outOfReach},
        {0, 4.9e-324, 0, 1, ViewportProblem::tooDeep},
        {0, deepest * 0.99, 0.1, 0.1 + deepest, ViewportProblem::tooDeep},
        {-0.75, -0.75 + deepest * 2, 0.1, 0.1 + deepest, ViewportProblem::none},
        {-kViewReach, kViewReach, -kViewReach, kViewReach, ViewportProblem::none},
    };
    for (const Case& c : cases) {
        Bookmark b = sampleBookmark("Odd");
        b.xmin = c.xmin;
        b.xmax = c.xmax;
        b.ymin = c.ymin;
        b.ymax = c.ymax;
        SCOPED_TRACE(::testing::Message() << c.xmin << " " << c.xmax << " " << c.ymin << " " << c.ymax);
        EXPECT_EQ(bookmarkViewProblem(b), c.problem);
        // The two functions must agree: a bookmark can be applied exactly when no problem is
        // found.
        EXPECT_EQ(applicationOf(b).has_value(), c.problem == ViewportProblem::none);
    }
    Bookmark deep = sampleBookmark();
    deep.xmax = deep.xmin + 1e-15;  // past the zoom road's last step, still within its limit
    EXPECT_TRUE(applicationOf(deep));

    Bookmark odd = sampleBookmark("Far Away");
    // The problem is passed in and not worked out again, so the sample's own bounds don't matter
    // here. The origin picks the title, the problem the wording of the message.
    const ViewRefusal link = viewRefusal(odd, ViewportProblem::outOfReach, BookmarkOrigin::link);
    EXPECT_EQ(link.title, QStringLiteral("Couldn't Open Link"));
    EXPECT_EQ(link.message, QStringLiteral("\u201CFar Away\u201D can't be shown: it lies far outside the part of "
                                           "the plane the explorer shows."));
    EXPECT_EQ(viewRefusal(odd, ViewportProblem::tooDeep, BookmarkOrigin::stored).title,
              QStringLiteral("Couldn't Open Bookmark"));
}

// Red rises and blue falls with the index, so no two entries are equal and a colour taken from the
// wrong place shows up.
ColorTable livePalette() {
    ColorTable table;
    for (int k = 0; k < 256; ++k) table.push_back(aColor{k / 255.0, 0.5, (255 - k) / 255.0});
    return table;
}

TEST(SavingLook, SamplesThePaletteAsItLooks) {
    ExplorerLook look;
    look.colorTable = livePalette();
    look.frequency = 2.0;
    look.cycleOffset = 0;
    Bookmark b = bookmarkOfLook("x", look);
    ASSERT_EQ(b.paletteColors.colors.size(), 256u);
    // Frequency 2 runs through the palette twice: entry 136 takes colour 272 % 256 = 16. Steps of
    // 17 reach both ends, 0 and 255.
    for (int k = 0; k < 256; k += 17) EXPECT_EQ(b.paletteColors.colors[k], look.colorTable[(2 * k) % 256]) << k;

    look.frequency = 1.0;
    look.cycleOffset = 0.25;
    b = bookmarkOfLook("x", look);
    // The offset is a fraction of the whole palette: 0.25 * 256 = 64 entries. Entry 204 wraps
    // round to 268 % 256 = 12.
    for (int k = 0; k < 256; k += 17) EXPECT_EQ(b.paletteColors.colors[k], look.colorTable[(k + 64) % 256]) << k;

    look.frequency = 1.5;
    look.cycleOffset = 0;
    b = bookmarkOfLook("x", look);
    const aColor odd = b.paletteColors.colors[1];  // t = 1.5 / 256: halfway between entries 1 and 2
    // A position between two entries blends them evenly, here (1/255 + 2/255) / 2, and isn't
    // rounded to the nearer one.
    EXPECT_DOUBLE_EQ(odd.r, (look.colorTable[1].r + look.colorTable[2].r) / 2);

    look.colorTable.clear();
    // An empty palette has nothing to sample, and a bookmark always needs 256 colours, so it
    // becomes all black.
    EXPECT_EQ(bookmarkOfLook("x", look).paletteColors.colors, ColorTable(256, aColor{0, 0, 0}));
}

TEST(SavingLook, StoresTuningOnlyWhenChangedAndCopiesTheSwitches) {
    ExplorerLook look;
    look.colorTable = livePalette();
    look.effects.demEnabled = true;
    look.effects.trapsEnabled = true;
    look.soundEnabled = true;
    look.reliefLightRawX = 0.7;
    look.tuning = ShadingTuning::defaults();
    Bookmark b = bookmarkOfLook("Name", look);
    // Tuning equal to the defaults is left out of the bookmark; applying it later brings the
    // defaults back.
    EXPECT_FALSE(b.tuning);
    EXPECT_TRUE(b.effects.demEnabled && b.effects.trapsEnabled && b.soundEnabled);
    EXPECT_FALSE(b.effects.glowEnabled || b.effects.reliefEnabled);
    EXPECT_EQ(b.reliefLightRawX, 0.7);
    EXPECT_EQ(b.name, "Name");
    // One value off its default is enough for the tuning to be stored.
    look.tuning.glowTint = 0.01;
    b = bookmarkOfLook("Name", look);
    ASSERT_TRUE(b.tuning);
    EXPECT_EQ(b.tuning->glowTint, 0.01);
}

}  // namespace
}  // namespace spiral
