/*
 * Exercises the help page laid over a window: it covers the parent, fades in and out, and scrolls
 * when the text is too long. Open and hidden are separate states, because closing flips the first
 * at once while the widget stays visible until the fade ends. The tests therefore check isOpen()
 * directly and wait for isHidden().
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "palettes/ui/palette_explanations_overlay.hpp"

namespace spiral {
namespace {

TEST(PaletteExplanationsOverlay, OpensAndClosesByButtonAndEscapeKeepingTheScroll) {
    QWidget window;
    window.resize(900, 300);
    // Owned by the window, which deletes it.
    auto* overlay = new PaletteExplanationsOverlay(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_EQ(overlay->geometry(), window.rect());

    overlay->fadeIn();
    EXPECT_TRUE(overlay->isOpen());
    EXPECT_EQ(overlay->scrollArea()->findChildren<QLabel*>().size(), 5);
    // Short window, long text: the page scrolls vertically only.
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->scrollArea()->verticalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(overlay->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    overlay->scrollArea()->verticalScrollBar()->setValue(40);

    QTest::keyClick(overlay, Qt::Key_Escape);
    EXPECT_FALSE(overlay->isOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->isHidden(); }));

    // Resized while the overlay is hidden: it must follow its parent even then, or it would reopen
    // at the old size.
    window.resize(1000, 320);
    EXPECT_EQ(overlay->geometry(), window.rect());
    overlay->fadeIn();
    EXPECT_EQ(overlay->scrollArea()->verticalScrollBar()->value(), 40);
    QTest::mouseClick(overlay->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->isHidden(); }));
}

TEST(PaletteExplanationsOverlay, ReopeningWhileClosingStaysOpen) {
    QWidget window;
    window.resize(600, 400);
    auto* overlay = new PaletteExplanationsOverlay(&window);
    window.show();
    overlay->fadeIn();
    overlay->fadeOut();
    overlay->fadeIn();
    // Long enough for a leftover close to take effect and hide the reopened page.
    QTest::qWait(300);
    EXPECT_TRUE(overlay->isOpen());
    EXPECT_FALSE(overlay->isHidden());
}

TEST(PaletteExplanationsOverlay, ParagraphsCoverTheFiveTopics) {
    const QStringList paragraphs = paletteExplanationParagraphs();
    // Asserted first, because the indexes below reach up to 4.
    ASSERT_EQ(paragraphs.size(), 5);
    EXPECT_TRUE(paragraphs[2].startsWith(QStringLiteral("SAVE CURRENT…")));
    EXPECT_TRUE(paragraphs[3].startsWith(QStringLiteral("IMPORT LOCAL…")));
    EXPECT_TRUE(paragraphs[4].startsWith(QStringLiteral("ONLINE LIBRARY…")));
}

}  // namespace
}  // namespace spiral
