// The page under the browsers and guides, through a small page of the test's own.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/full_window_page.hpp"
#include "widgets/controls/hairline_view.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/opacity_fader.hpp"
#include "tests/support/manual_scheduler.hpp"

namespace spiral {
namespace {

using std::chrono::milliseconds;

// A minimal page that keeps its header parts reachable. It is its own focus target, so key presses
// sent to the page arrive without a child in between.
class TestPage : public FullWindowPage {
public:
    TestPage(Scheduler& scheduler, QWidget* parent, bool escapeCloses) : FullWindowPage(&scheduler, parent) {
        setFocusPolicy(Qt::StrongFocus);
        setFocusTarget(this);
        setClosesOnEscape(escapeCloses);
        first = makeHeaderButton(QStringLiteral("FIRST"), chromeWhite(0.42));
        second = makeHeaderButton(QStringLiteral("CLOSE  ESC"), accentAmber());
        // Buttons are laid out in list order, which puts the second at the right end.
        header = addHeader(QStringLiteral("TITLE"), {first, second}, QStringLiteral("testHeader"));
        pageLayout()->addStretch(1);
    }
    TextLinkButton* first = nullptr;
    TextLinkButton* second = nullptr;
    QWidget* header = nullptr;
};

// The scheduler is declared before the window and so destroyed after it: the page, a child of the
// window, holds a pointer to the scheduler until it is deleted.
struct Harness {
    ManualScheduler scheduler;
    QWidget window;
    TestPage* page = nullptr;

    explicit Harness(bool escapeCloses = true) {
        window.resize(700, 400);
        page = new TestPage(scheduler, &window, escapeCloses);
        window.show();
        // An ASSERT macro returns from its function and cannot be used in a constructor, hence
        // EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Time moves only by hand; 400 ms is enough for the fade to reach full opacity.
    void open() {
        page->fadeIn();
        scheduler.advance(milliseconds(400));
    }
};

TEST(FullWindowPage, CoversItsParentAndFollowsItsSize) {
    Harness h;
    EXPECT_TRUE(h.page->isHidden());
    EXPECT_DOUBLE_EQ(h.page->fader().opacity(), 0.0);
    EXPECT_EQ(h.page->geometry(), h.window.rect());
    h.window.resize(900, 520);
    EXPECT_EQ(h.page->geometry(), h.window.rect());
}

TEST(FullWindowPage, HeaderRowSitsInsetWithButtonsApartAndAHairlineBelow) {
    Harness h;
    h.open();
    // Runs the layouts at once instead of waiting for events, the outer one first because the
    // header's width comes from it.
    h.page->layout()->activate();
    h.page->header->layout()->activate();
    const QLabel* title = h.page->header->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("TITLE"));
    EXPECT_EQ(title->x(), 24);
    // QRect::right() is x + width - 1, which explains the extra 1: in a page 700 wide, an inset of
    // 24 puts the last button pixel at 675. The gap below is corrected the same way.
    EXPECT_EQ(h.page->second->geometry().right(), h.page->width() - 24 - 1);
    EXPECT_EQ(h.page->second->x() - h.page->first->geometry().right() - 1, 22);
    const auto* hairline = h.page->header->findChild<HairlineView*>();
    ASSERT_NE(hairline, nullptr);
    EXPECT_EQ(hairline->width(), h.page->width());
    EXPECT_EQ(hairline->y(), h.page->header->height() - 1);
    EXPECT_GE(h.page->first->y(), 34);
    EXPECT_LE(h.page->first->geometry().bottom() + 15, hairline->y());
}

// With a listener, Escape only calls onClose and leaves the page visible, so the owner has to
// close it. Without one the page fades itself out. If Escape is switched off, neither happens,
// even with a listener.
TEST(FullWindowPage, EscapeAsksTheOwnerOrFadesOutByItself) {
    struct Case {
        const char* name;
        bool escapeCloses;
        bool ownerListens;
        int ownerCalls;
        bool hiddenAfter;
    };
    const Case cases[] = {
        {"owner closes", true, true, 1, false},
        {"no owner: fades out", true, false, 0, true},
        {"escape routed elsewhere", false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(c.escapeCloses);
        int calls = 0;
        if (c.ownerListens) h.page->onClose = [&] { ++calls; };
        h.open();
        EXPECT_TRUE(h.page->hasFocus());
        QTest::keyClick(h.page, Qt::Key_Escape);
        // Long enough for a fade to finish, so a page still visible afterwards was not merely
        // caught halfway.
        h.scheduler.advance(milliseconds(400));
        EXPECT_EQ(calls, c.ownerCalls);
        EXPECT_EQ(h.page->isHidden(), c.hiddenAfter);
    }
}

TEST(FullWindowPage, ReopeningWhileFadingOutStaysOpen) {
    Harness h;
    h.open();
    h.page->fadeOut();
    EXPECT_TRUE(h.page->isClosing());
    h.scheduler.advance(milliseconds(48));
    // Comes partway through the fade-out, whose end would hide the page. fadeIn() has to cancel
    // that hiding as well as turn the opacity round.
    h.page->fadeIn();
    EXPECT_FALSE(h.page->isClosing());
    h.scheduler.advance(milliseconds(400));
    EXPECT_FALSE(h.page->isHidden());
    EXPECT_DOUBLE_EQ(h.page->fader().opacity(), 1.0);
}

// A fade started on a hidden page would leave it marked as closing with nothing to see.
TEST(FullWindowPage, FadingOutAHiddenPageDoesNothing) {
    Harness h;
    h.page->fadeOut();
    EXPECT_FALSE(h.page->isClosing());
    EXPECT_FALSE(h.page->fader().isFading());
    EXPECT_TRUE(h.page->isHidden());
}

}  // namespace
}  // namespace spiral
