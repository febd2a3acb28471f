/*
 * Checks the wording of the explanations overlay and how it opens and closes. The overlay tests
 * share one pattern: build an OverlayHarness, call fadeIn or fadeOut or send input, then move a
 * ManualScheduler forward by hand and read the state. The fades therefore run on simulated time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/support/manual_scheduler.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"
#include "platform/scheduler.hpp"

namespace spiral {
namespace {

using std::chrono::milliseconds;

TEST(BookmarksExplanations, FourParagraphsOnTheirTopics) {
    const QStringList p = bookmarksExplanationParagraphs();
    ASSERT_EQ(p.size(), 4);
    for (const char* word : {"DISTANCE ESTIMATION", "GLOW", "TRAPS", "RELIEF", "AUTO", "ANIMATE"})
        EXPECT_TRUE(p[0].contains(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(p[1].contains(QStringLiteral("Right-click")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("SAVE CURRENT LOCATION…")));
    EXPECT_TRUE(p[3].contains(QStringLiteral("spiralmonger://")));
}

struct OverlayHarness {
    OverlayHarness() {
        // root gets its size before the overlay is built, because a test expects the overlay to
        // fill root without any later resize.
        root.resize(1300, 810);
        overlay = new BookmarksExplanationsOverlay(scheduler, &root);
        root.show();
    }
    // Moves the manual clock 400 ms and then lets Qt deliver pending events. Tests that read an
    // end state rely on 400 ms being longer than a whole fade.
    void settle() {
        scheduler.advance(milliseconds(400));
        QApplication::processEvents();
    }
    QWidget root;
    ManualScheduler scheduler;
    BookmarksExplanationsOverlay* overlay = nullptr;
};

TEST(BookmarksExplanations, StartsHiddenAndCoversTheWindow) {
    OverlayHarness h;
    EXPECT_FALSE(h.overlay->isOpen());
    EXPECT_EQ(h.overlay->geometry(), h.root.rect());
}

TEST(BookmarksExplanations, OpenCloseOpenInOneTurnEndsVisible) {
    OverlayHarness h;
    h.overlay->fadeIn();
    h.overlay->fadeOut();
    h.overlay->fadeIn();
    h.settle();
    EXPECT_TRUE(h.overlay->isOpen());
    EXPECT_DOUBLE_EQ(h.overlay->fader().opacity(), 1.0);
}

TEST(BookmarksExplanations, ClosingDuringTheFadeInEndsHidden) {
    OverlayHarness h;
    h.overlay->fadeIn();
    // 48 ms is well short of the 400 ms in settle, so fadeOut arrives while the fade-in is still
    // running and has to win over it.
    h.scheduler.advance(milliseconds(48));
    h.overlay->fadeOut();
    h.settle();
    EXPECT_FALSE(h.overlay->isOpen());
}

TEST(BookmarksExplanations, EscapeAndTheCloseButtonClose) {
    OverlayHarness h;
    h.overlay->fadeIn();
    h.settle();
    QTest::keyClick(h.overlay, Qt::Key_Escape);
    h.settle();
    EXPECT_FALSE(h.overlay->isOpen());
    h.overlay->fadeIn();
    h.settle();
    int closes = 0;
    // With a handler set, the click is reported here and the handler starts the fade itself.
    // Escape closed the overlay above without the test setting one.
    h.overlay->onClose = [&] {
        ++closes;
        h.overlay->fadeOut();
    };
    QTest::mouseClick(h.overlay->closeButton(), Qt::LeftButton);
    h.settle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(h.overlay->isOpen());
}

}  // namespace
}  // namespace spiral
