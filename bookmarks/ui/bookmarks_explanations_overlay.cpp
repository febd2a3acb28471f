#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/controls/bracket_controls.hpp"
#include "app/controls/chrome_scroll_area.hpp"
#include "app/controls/hairline_view.hpp"
#include "app/controls/palette_colors.hpp"
#include "app/explanations_overlay.hpp"

namespace spiral {

namespace {

constexpr int headerTop = 34;
constexpr int headerSide = 24;
constexpr int headerBottom = 15;
constexpr int contentTop = 22;
constexpr int contentSide = 32;
constexpr int contentBottom = 60;
constexpr int paragraphSpacing = 18;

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
    for (const char* paragraph : kParagraphs) paragraphs << QString::fromUtf8(paragraph);
    return paragraphs;
}

BookmarksExplanationsOverlay::BookmarksExplanationsOverlay(Scheduler& scheduler, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("bookmarksExplanationsOverlay"));
    // Takes the keyboard while open, so Escape reaches it.
    setFocusPolicy(Qt::StrongFocus);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* header = new QWidget(this);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(headerSide, headerTop, headerSide, headerBottom);
    row->setSpacing(0);
    QFont titleFont = chromeFont(11.5, 1.4);
    titleFont.setWeight(QFont::Medium);
    auto* title = new QLabel(QStringLiteral("EXPLANATIONS"), header);
    title->setFont(titleFont);
    setTextColor(title, chromeWhite(0.92));
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    closeButton_ = makeOverlayLinkButton(QStringLiteral("CLOSE  ESC"), header);
    closeButton_->onTap = [this] { requestClose(); };
    row->addWidget(closeButton_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(new HairlineView(header));
    page->addWidget(header);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("bookmarksExplanationsContent"));
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(contentSide, contentTop, contentSide, contentBottom);
    stack->setSpacing(paragraphSpacing);
    for (const QString& paragraph : bookmarksExplanationParagraphs()) {
        stack->addWidget(makeExplanationBodyLabel(paragraph, content));
    }
    stack->addStretch(1);
    scrollArea_ = makeChromeScrollArea(content, 6, 24, this);
    page->addWidget(scrollArea_, 1);

    fader_ = std::make_unique<OpacityFader>(*this, scheduler);
    fader_->setOpacity(0.0);
    hide();
    if (parent != nullptr) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

BookmarksExplanationsOverlay::~BookmarksExplanationsOverlay() {
    if (parentWidget() != nullptr) parentWidget()->removeEventFilter(this);
}

void BookmarksExplanationsOverlay::fadeIn() {
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    fader_->fadeTo(1.0);
}

void BookmarksExplanationsOverlay::fadeOut() {
    fader_->fadeTo(0.0, OpacityFader::overlayFadeDuration, [this] { hide(); });
}

void BookmarksExplanationsOverlay::requestClose() {
    if (onClose) {
        invokeOptionalCallback(onClose);
    } else {
        fadeOut();
    }
}

bool BookmarksExplanationsOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BookmarksExplanationsOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isOpen()) {
        requestClose();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BookmarksExplanationsOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

}  // namespace spiral
