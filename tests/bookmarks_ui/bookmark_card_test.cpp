/*
 * Checks how a bookmark card picks its palette strip, builds its name line and paints itself. The
 * strip tests feed a palette whose red channel is the colour's own index, so sampled colours can
 * be read back as palette positions. The painting tests draw a card into an image filled with
 * black and compare single pixels against loose brightness bounds, so they do not depend on fonts
 * or exact blending.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <ostream>
#include <string>
#include <vector>

#include "bookmarks/ui/bookmark_card.hpp"

namespace spiral {
namespace {

// Colour i carries its own index in the red channel.
ColorTable indexedPalette(int n) {
    ColorTable table;
    // QColor stores eight bits per channel, so i / 255.0 comes back as red i exactly. That holds
    // up to n = 256; beyond it red would pass 1.0 and the indices would no longer be distinct.
    for (int i = 0; i < n; ++i) table.push_back({i / 255.0, 0.5, 0.0});
    return table;
}

std::vector<int> redIndices(const std::vector<QColor>& colors) {
    std::vector<int> out;
    for (const QColor& c : colors) out.push_back(c.red());
    return out;
}

struct StripCase {
    const char* name;
    int paletteSize;
    int count;
    std::vector<int> indices;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class GradientColorsTable : public ::testing::TestWithParam<StripCase> {};

TEST_P(GradientColorsTable, SamplesThePalette) {
    const StripCase& c = GetParam();
    const std::vector<QColor> colors = gradientColors(indexedPalette(c.paletteSize), c.count);
    EXPECT_EQ(redIndices(colors), c.indices);
    for (const QColor& color : colors) EXPECT_EQ(color.alpha(), 255);
}

// Positions follow i * (size - 1) / (count - 1), rounded down: for 256 colours and 12 samples, i =
// 3 gives 69.5, so 69, and i = 11 gives 255. With 2 colours and 4 samples the values 0, 1/3, 2/3
// and 1 become 0, 0, 0, 1. A single sample has no step to divide by and takes the first colour,
// and a single colour is returned once, not 12 times.
INSTANTIATE_TEST_SUITE_P(
    Palettes, GradientColorsTable,
    ::testing::Values(StripCase{"full", 256, 12, {0, 23, 46, 69, 92, 115, 139, 162, 185, 208, 231, 255}},
                      StripCase{"empty", 0, 12, {}},
                      StripCase{"oneColour", 1, 12, {0}},
                      StripCase{"countZero", 256, 0, {}},
                      StripCase{"countOneShowsTheFirst", 256, 1, {0}},
                      StripCase{"twoColours", 2, 4, {0, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<StripCase>& tested) { return std::string(tested.param.name); });

TEST(GradientColors, ClampsColoursOutsideTheUnitRange) {
    // 2.0 is cut to 255, while -1.0 and NaN both end at 0.
    const std::vector<QColor> colors = gradientColors({{2.0, -1.0, std::nan("")}, {0.5, 0.5, 0.5}}, 2);
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], QColor(255, 0, 0));
}

TEST(BookmarkCard, ScrimCoversTheLowerPartUpTo48Pixels) {
    EXPECT_DOUBLE_EQ(bookmarkScrimHeight(60), 39);
    // 39 is 65 percent of 60. The same share of 84 would be 54.6, so from here on the cap of 48
    // decides.
    EXPECT_DOUBLE_EQ(bookmarkScrimHeight(84), 48);
    EXPECT_DOUBLE_EQ(bookmarkScrimHeight(108), 48);
}

TEST(BookmarkCard, NameLineCarriesTheMark) {
    EXPECT_EQ(bookmarkCardNameLine(QStringLiteral("Spiral"), true), QStringLiteral("[×]  Spiral"));
    EXPECT_EQ(bookmarkCardNameLine(QStringLiteral("Spiral"), false), QStringLiteral("[ ]  Spiral"));
}

QImage paint(const BookmarkCardContent& card, QSize size = {200, 84}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill gives a known value to whatever the card
    // leaves unpainted.
    image.fill(Qt::black);
    QPainter painter(&image);
    paintBookmarkCard(painter, QRect(QPoint(0, 0), size), card);
    return image;
}

TEST(BookmarkCard, PaintsTheStripDarkensTheBottomAndTicksOnlyWhenMarked) {
    BookmarkCardContent card;
    card.name = QStringLiteral("A name far too long to fit on one card of two hundred pixels");
    card.zoomText = QStringLiteral("1.2×10⁴");
    card.strip = {QColor(255, 0, 0), QColor(0, 0, 255)};
    card.marked = true;
    // At height 84 the scrim is 48 px tall and starts at y 36, so samples at y 12 and y 30 lie
    // above it and y 80 lies inside it.
    const QImage marked = paint(card);
    // Left runs red, right runs blue; the top is untouched by the scrim.
    EXPECT_GT(QColor(marked.pixel(30, 12)).red(), 200);
    // An even blend across 200 px leaves about 217 of 255 at x 30 for red and at x 170 for blue.
    EXPECT_GT(QColor(marked.pixel(170, 12)).blue(), 200);
    // The bottom band darkens the strip (sampled in a column with no text).
    EXPECT_LT(QColor(marked.pixel(196, 80)).blue(), QColor(marked.pixel(196, 30)).blue());
    // A tick arm runs along the top edge near the corner.
    EXPECT_GT(QColor(marked.pixel(7, 0)).green(), 100);

    card.marked = false;
    const QImage plain = paint(card);
    EXPECT_LT(QColor(plain.pixel(7, 0)).green(), 60);
    // The long name is cut before the right edge: the last 10 px of the name line stay strip-coloured.
    for (int x = 191; x < 200; ++x) {
        // Red and blue stops have no green, so green at this height would come from light text.
        EXPECT_LT(QColor(plain.pixel(x, 56)).green(), 90) << x;
    }
}

TEST(BookmarkCard, AThumbnailReplacesTheStrip) {
    BookmarkCardContent card;
    // Strip and thumbnail use opposite colours, so one pixel tells which of them was drawn.
    card.strip = {QColor(255, 0, 0)};
    card.thumbnail = QImage(40, 40, QImage::Format_RGB32);
    card.thumbnail.fill(QColor(0, 255, 0));
    const QImage image = paint(card);
    EXPECT_GT(QColor(image.pixel(100, 10)).green(), 200);
    EXPECT_LT(QColor(image.pixel(100, 10)).red(), 40);
}

}  // namespace
}  // namespace spiral
