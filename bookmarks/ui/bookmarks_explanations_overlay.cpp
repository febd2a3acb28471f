/*
 * Builds a scrolling page of fixed help text under a header with a close button. The constructor
 * does all the work: each paragraph becomes a label in one column, and the column goes into a
 * scroll area below the header. Nothing in the page changes after that, and closing is left to the
 * base class through requestClose.
 */
#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/chrome_scroll_area.hpp"
#include "widgets/explanation_text.hpp"

namespace spiral {

namespace {

constexpr int contentTop = 22;
constexpr int contentSide = 32;
constexpr int contentBottom = 60;
constexpr int paragraphSpacing = 18;

// Adjacent literals join into one string and a comma ends a paragraph, so a dropped comma would
// merge two paragraphs without an error. Each piece that continues needs its trailing space to
// keep the words apart.
const char* const kParagraphs[] = {
    "Clicking a bookmark takes you straight back to the exact place it was saved: the same "
    "location, the same zoom, the same palette and the same shading, with DISTANCE ESTIMATION, "
    "GLOW, TRAPS and RELIEF each on or off just as they were, whatever you have changed since. "
    "AUTO and ANIMATE never come along: a bookmark is one picture to come back to, not a journey "
    "to pick up where it stopped.",
    "Right-click a bookmark to share it as a link or to duplicate it under a new name. Your own "
    "bookmarks, under MINE, can also be renamed or deleted; the built-in ones stay as they are.",
    "SAVE CURRENT LOCATION… keeps exactly what is on screen right now (the location, the palette "
    "and every shading switch) as a new bookmark of your own.",
    "Sharing gives you a real spiralmonger:// link to send any way you like. Whoever opens it lands "
    "on the very same view in Spiralmonger on their own computer, even if they have never saved a "
    "bookmark of their own.",
};

}  // namespace

QStringList bookmarksExplanationParagraphs() {
    QStringList paragraphs;
    // The literals hold characters outside ASCII, such as the ellipsis, so the conversion names
    // UTF-8 explicitly.
    for (const char* paragraph : kParagraphs) paragraphs << QString::fromUtf8(paragraph);
    return paragraphs;
}

BookmarksExplanationsOverlay::BookmarksExplanationsOverlay(Scheduler& scheduler, QWidget* parent)
    : FullWindowPage(&scheduler, parent) {
    setObjectName(QStringLiteral("bookmarksExplanationsOverlay"));
    // Takes the keyboard while open, so Escape reaches it.
    setFocusPolicy(Qt::StrongFocus);
    setFocusTarget(this);
    closeButton_ = makeOverlayLinkButton(QStringLiteral("CLOSE  ESC"));
    closeButton_->onTap = [this] { requestClose(); };
    addHeader(QStringLiteral("EXPLANATIONS"), {closeButton_});

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("bookmarksExplanationsContent"));
    auto* stack = new QVBoxLayout(content);
    // The bottom margin of 60 px, against 22 at the top, leaves clear space under the last
    // paragraph when scrolled to the end.
    stack->setContentsMargins(contentSide, contentTop, contentSide, contentBottom);
    stack->setSpacing(paragraphSpacing);
    for (const QString& paragraph : bookmarksExplanationParagraphs()) {
        stack->addWidget(makeExplanationBodyLabel(paragraph, content));
    }
    // Takes up the spare height in a tall window, so the paragraphs stay together at the top
    // instead of spreading out.
    stack->addStretch(1);
    scrollArea_ = makeChromeScrollArea(content, 6, 24, this);
    // The stretch factor gives the scroll area the height that the header leaves.
    pageLayout()->addWidget(scrollArea_, 1);
}

BookmarksExplanationsOverlay::~BookmarksExplanationsOverlay() = default;

}  // namespace spiral
