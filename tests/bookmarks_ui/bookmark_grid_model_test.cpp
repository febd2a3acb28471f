/*
 * Checks the data behind the bookmark grid without showing a widget: how user and built-in lists
 * become titled sections, what the two-level model reports for each card role, and how names and
 * zoom are put into words. Most model tests follow one path: build bookmarks from the fixtures,
 * hand them over with setSections, then read a card back through cardIndex and data. Names serve
 * as keys for the current mark and for thumbnails, so several tests look at what happens to equal
 * or unusual names.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "bookmarks/ui/bookmark_card.hpp"
#include "bookmarks/ui/bookmark_grid_model.hpp"
#include "bookmarks/ui/bookmark_texts.hpp"
#include "tests/bookmarks_ui/bookmark_fixtures.hpp"

namespace spiral {
namespace {

std::vector<std::string> titles(const std::vector<BookmarkSection>& sections) {
    std::vector<std::string> out;
    for (const BookmarkSection& s : sections) out.push_back(s.title);
    return out;
}

TEST(BookmarkSections, MineOnlyWhenNotEmptyThenAlwaysBuiltIn) {
    const std::vector<Bookmark> builtIn = test::builtInBookmarks();
    EXPECT_EQ(titles(bookmarkSections({}, builtIn)), (std::vector<std::string>{"Built-in"}));
    EXPECT_EQ(titles(bookmarkSections(test::makeBookmarks("M", 1, 1), builtIn)),
              (std::vector<std::string>{"Mine", "Built-in"}));
    // An empty built-in list still gets its heading, unlike an empty user list.
    EXPECT_EQ(titles(bookmarkSections({}, {})), (std::vector<std::string>{"Built-in"}));
    const auto sections = bookmarkSections(test::makeBookmarks("M", 2, 1), builtIn);
    EXPECT_EQ(sections[0].bookmarks[1].name, "M002");
    EXPECT_EQ(sections[1].bookmarks.size(), builtIn.size());
}

TEST(BookmarkGridModel, MarksEveryCardOfTheCurrentName) {
    BookmarkGridModel model;
    std::vector<Bookmark> user = test::makeBookmarks("M", 3, 1);
    // The user's second card now shares its name with the first built-in one, which puts one match
    // in each section.
    user[1].name = "Seahorse Valley";  // same name as a built-in
    model.setSections(bookmarkSections(user, test::builtInBookmarks()));
    model.setCurrentName(std::string("Seahorse Valley"));
    int marked = 0;
    // Top-level rows are sections and their child rows are cards, so the inner count needs the
    // section's index as parent.
    for (int s = 0; s < model.rowCount(); ++s)
        for (int r = 0; r < model.rowCount(model.index(s, 0)); ++r)
            marked += model.cardIndex(s, r).data(BookmarkCardRole::marked).toBool() ? 1 : 0;
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(model.isMine(model.cardIndex(0, 1)));
    EXPECT_FALSE(model.isMine(model.cardIndex(1, 0)));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Mine"));
    EXPECT_EQ(model.bookmarkAt(model.index(0, 0)), nullptr) << "a section is no bookmark";
}

// Each case gives the left and right edge of a view and the zoom text its card should show.
struct ZoomCase {
    const char* name;
    double xmin;
    double xmax;
    const char* text;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class CardZoomText : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CardZoomText, FollowsTheBookmarkWidth) {
    const ZoomCase& c = GetParam();
    Bookmark b = test::makeBookmark("Z", 1, 3);
    // Replacing just the x edges leaves the height as it was, so the text has to follow from the
    // width alone.
    b.xmin = c.xmin;
    b.xmax = c.xmax;
    BookmarkGridModel model;
    model.setSections({{"Built-in", {b}}});
    EXPECT_EQ(model.cardIndex(0, 0).data(BookmarkCardRole::zoomText).toString(), QString::fromUtf8(c.text));
    // The strip is a sample of 12 colours, not the full 256-colour palette.
    EXPECT_EQ(model.cardIndex(0, 0).data(BookmarkCardRole::strip).value<QList<QColor>>().size(), 12);
}

const double inf = std::numeric_limits<double>::infinity();

// Zoom is 4 divided by the width: -2.5 to 1.5 is 4 wide and gives 1.0, while 0.0004 gives 10⁴. A
// reversed, zero or infinite width has no usable zoom and falls back to 1.0×; the reversed case is
// 2 wide in size, so dropping the sign would show 2.0× instead.
INSTANTIATE_TEST_SUITE_P(Widths, CardZoomText,
                         ::testing::Values(ZoomCase{"defaultView", -2.5, 1.5, "1.0×"},
                                           ZoomCase{"deep", -0.0002, 0.0002, "1.0×10⁴"},
                                           ZoomCase{"reversed", 1.0, -1.0, "1.0×"},
                                           ZoomCase{"empty", 0.5, 0.5, "1.0×"},
                                           ZoomCase{"infinite", -inf, inf, "1.0×"}),
                         [](const ::testing::TestParamInfo<ZoomCase>& tested) { return std::string(tested.param.name); });

TEST(BookmarkTexts, NamesAreShownOnOneLine) {
    // Each break or tab turns into one space and nothing is merged: "\r\t" becomes two spaces.
    // U+2028 is the Unicode line separator, which text layout also treats as a line break.
    EXPECT_EQ(oneLine(QStringLiteral("a\nb\r\tc\u2028d")), QStringLiteral("a b  c d"));
    EXPECT_EQ(oneLine(QStringLiteral("two  spaces kept")), QStringLiteral("two  spaces kept"));
    EXPECT_EQ(currentLocationName(std::string("x\ny")), QStringLiteral("x y"));
    BookmarkGridModel model;
    Bookmark b = test::makeBookmark("first\nsecond", 1, 3);
    model.setSections({{"Mine", {b}}});
    EXPECT_EQ(model.cardIndex(0, 0).data().toString(), QStringLiteral("first second"));
    // Only the displayed text is flattened. The stored name must stay as it is, since lookups by
    // name compare against it.
    EXPECT_EQ(model.bookmarkAt(model.cardIndex(0, 0))->name, "first\nsecond") << "the bookmark itself is untouched";
}

TEST(BookmarkGridModel, AThumbnailStandsInForTheStripOfItsName) {
    BookmarkGridModel model;
    model.setSections(bookmarkSections(test::makeBookmarks("M", 2, 1), {}));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // The picture is filed under the name, so M002 still reports no thumbnail and falls back to
    // its strip.
    model.setThumbnail("M001", picture);
    EXPECT_EQ(model.cardIndex(0, 0).data(BookmarkCardRole::thumbnail).value<QImage>(), picture);
    EXPECT_FALSE(model.cardIndex(0, 1).data(BookmarkCardRole::thumbnail).isValid());
    // A null image removes the entry, and the role goes back to an invalid variant instead of
    // holding an empty picture.
    model.setThumbnail("M001", QImage());
    EXPECT_FALSE(model.cardIndex(0, 0).data(BookmarkCardRole::thumbnail).isValid());
}

TEST(BookmarkTexts, StatusLineNamesTheLocationAndZoom) {
    // Without a name the text says "Unsaved Location"; the zoom comes from the two edges in both
    // cases.
    EXPECT_EQ(bookmarksBrowserStatusText(std::nullopt, -2.5, 1.5),
              QStringLiteral("CURRENTLY VIEWING: Unsaved Location  (1.0×)"));
    EXPECT_EQ(bookmarksBrowserStatusText(std::string("Spiral"), -0.0002, 0.0002),
              QStringLiteral("CURRENTLY VIEWING: Spiral  (1.0×10⁴)"));
}

}  // namespace
}  // namespace spiral
