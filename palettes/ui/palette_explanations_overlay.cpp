/*
 * Builds the help page about palettes once, in its constructor: a header with a close button above
 * a scroll area that holds one label per paragraph. The texts come from a free function, so they
 * can be read without making the page. Nothing is rebuilt on opening or closing.
 */
#include "palettes/ui/palette_explanations_overlay.hpp"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/controls/palette_colors.hpp"
#include "widgets/explanation_text.hpp"

namespace spiral {
namespace {

// Insets of the text column in the scroll area, px.
constexpr int kContentTop = 22;
constexpr int kContentSide = 32;
constexpr int kContentBottom = 60;
constexpr int kParagraphSpacing = 18;

}  // namespace

// Each entry becomes its own label, so a new paragraph needs only a new entry here.
QStringList paletteExplanationParagraphs() {
    return {
        QStringLiteral("Click any palette to put it on the picture straight away. Nothing is final: try as many "
                       "as you like, the browser stays open until you close it."),
        QStringLiteral("Right-click a palette for more. Every palette can be saved as a copy of its .map file "
                       "anywhere you like, or duplicated under a new name; the palettes you made yourself can "
                       "also be renamed or deleted."),
        QStringLiteral("SAVE CURRENT… keeps the colours on screen as a palette of your own, under a name you "
                       "choose, so you can come back to them whenever you want."),
        QStringLiteral("IMPORT LOCAL… brings in one or many .map files from anywhere on your computer. Every "
                       "palette here is a plain Fractint-style .map file, 256 lines of red, green and blue, so "
                       "your palettes are easy to back up and to open in other fractal programs that read the "
                       "format, and the maps you have collected over the years come in the same way."),
        QStringLiteral("ONLINE LIBRARY… opens a growing collection of extra palettes: sets of our own next to "
                       "classic Fractint maps, shared with the permission of the people who gathered them. Pick "
                       "as many as you like and import them all in one go."),
    };
}

PaletteExplanationsOverlay::PaletteExplanationsOverlay(QWidget* parent) : FullWindowPage(nullptr, parent) {
    // With this attribute set, Qt would take each paint to cover every pixel and skip what lies
    // beneath, which a page that fades cannot promise.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
    // The page itself holds the keyboard focus, which the strong focus policy above allows.
    setFocusTarget(this);

    closeButton_ = new QPushButton(QStringLiteral("CLOSE  ESC"));
    closeButton_->setFlat(true);
    closeButton_->setCursor(Qt::PointingHandCursor);
    // The button never takes the focus, so clicking it or pressing Tab does not move the keyboard
    // away from the page.
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setFont(chromeFont(9.5, 1.0));
    closeButton_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                               "padding: 2px 0px; }")
                                    .arg(accentAmber().name()));
    connect(closeButton_, &QPushButton::clicked, this, &PaletteExplanationsOverlay::fadeOut);
    addHeader(QStringLiteral("EXPLANATIONS"), {closeButton_});

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column follows the viewport's width, so the text is meant to overflow only downwards;
    // with the horizontal bar off there is no bar to reach anything wider.
    scrollArea_->setWidgetResizable(true);
    // The last selector reaches the column, which is a grandchild of the scroll area by way of its
    // viewport. Without it the column could paint its own background over the page's.
    scrollArea_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    // The side inset counts twice: a column 800 px wide leaves 736 px for the text.
    stack->setContentsMargins(kContentSide, kContentTop, kContentSide, kContentBottom);
    stack->setSpacing(kParagraphSpacing);
    for (const QString& text : paletteExplanationParagraphs()) stack->addWidget(makeExplanationBodyLabel(text, column));
    // Takes up the spare height in a tall window, so the paragraphs stay together at the top
    // instead of spreading out.
    stack->addStretch(1);
    // The scroll area takes ownership of the column, which had no parent until now. Its layout is
    // filled beforehand, so the area gets the finished content.
    scrollArea_->setWidget(column);
    pageLayout()->addWidget(scrollArea_, 1);
}

}  // namespace spiral
