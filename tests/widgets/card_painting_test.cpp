// The painting the bookmark and palette cards share.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <limits>

#include "widgets/grid/card_painting.hpp"

namespace spiral {
namespace {

// Finite components are clamped to the ends, so 2.5 becomes 255 and -1.0 becomes 0. A non-finite
// one becomes 0 whatever its sign: +infinity is expected as 0 here, not as 255.
TEST(CardPainting, StoredComponentsBecomeOpaqueClampedColours) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double r, g, b;
        QColor expected;
    };
    const Case cases[] = {
        {"in range", 1.0, 0.0, 0.0, QColor(255, 0, 0)},
        {"past the ends", 2.5, -1.0, 1.0, QColor(255, 0, 255)},
        {"not finite", nan, inf, -inf, QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor colour = opaqueCardColor(c.r, c.g, c.b);
        // rgba() includes alpha, so this also checks that the result is opaque.
        EXPECT_EQ(colour.rgba(), c.expected.rgba());
    }
}

TEST(CardPainting, TheNameLineCarriesTheMark) {
    EXPECT_EQ(cardNameLine(QStringLiteral("Abyss"), true), QStringLiteral("[×]  Abyss"));
    EXPECT_EQ(cardNameLine(QStringLiteral("Abyss"), false), QStringLiteral("[ ]  Abyss"));
}

TEST(CardPainting, StripRunsLeftToRightAndTheScrimDarkensOnlyTheBottom) {
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block destroys the painter, which ends painting on the image before its pixels
        // are read.
        QPainter painter(&image);
        const QRectF card(0, 0, 100, 40);
        paintCardStrip(painter, card, {QColor(Qt::red), QColor(Qt::blue)});
        paintCardScrim(painter, card, 20, 0.6);
    }
    // The colours blend across the width, so one pixel in from an edge is close to the end colour
    // but not equal to it; hence limits of 240 and 15.
    const QColor left = image.pixelColor(1, 5);
    const QColor right = image.pixelColor(98, 5);
    EXPECT_GT(left.red(), 240);
    EXPECT_LT(left.blue(), 15);
    EXPECT_GT(right.blue(), 240);
    EXPECT_LT(right.red(), 15);
    // Above the band the strip is untouched; at the bottom it is darkened towards alpha 0.6.
    EXPECT_EQ(image.pixelColor(1, 15).red(), image.pixelColor(1, 5).red());
    // Full red under a black layer of alpha 0.6 would be 255 * 0.4 = 102, so 120 leaves some room.
    EXPECT_LT(image.pixelColor(1, 39).red(), 120);
}

TEST(CardPainting, AnEmptyStripPaintsNothingAndOneColourFills) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintCardStrip(painter, QRectF(0, 0, 20, 10), {});
    }
    // The image began transparent, so alpha 0 means that nothing was drawn.
    EXPECT_EQ(image.pixelColor(10, 5).alpha(), 0);
    {
        QPainter painter(&image);
        paintCardStrip(painter, QRectF(0, 0, 20, 10), {QColor(Qt::green)});
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(19, 9), QColor(Qt::green));
}

}  // namespace
}  // namespace spiral
