/*
 * Keeps a black page the same size as its parent and drives its opening and closing. The
 * constructor leaves the page hidden at opacity zero. fadeIn() shows, raises and fades it in,
 * while fadeOut() runs the fade backwards and hides the page once that ends. Escape goes through
 * requestClose(), which leaves the closing to onClose when one is set. Content is stacked in
 * page_, and addHeader() appends a title row with its hairline there.
 */
#include "widgets/controls/full_window_page.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/hairline_view.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/opacity_fader.hpp"
#include "platform/scheduler.hpp"

namespace spiral {

namespace {

// Header insets around its row, px.
constexpr int headerTop = 34;
constexpr int headerSide = 24;
constexpr int headerBottom = 15;
constexpr int buttonSpacing = 22;

}  // namespace

TextLinkButton* makeHeaderButton(const QString& title, const QColor& color, QWidget* parent) {
    return new TextLinkButton(title, 9.5, 1.0, color, parent);
}

FullWindowPage::FullWindowPage(Scheduler* scheduler, QWidget* parent) : QWidget(parent) {
    // ownScheduler_ is declared before fader_, so the fader that was handed this scheduler is
    // destroyed first.
    if (scheduler == nullptr) {
        ownScheduler_ = std::make_unique<QtScheduler>();
        scheduler = ownScheduler_.get();
    }
    page_ = new QVBoxLayout(this);
    page_->setContentsMargins(0, 0, 0, 0);
    page_->setSpacing(0);

    fader_ = std::make_unique<OpacityFader>(*this, *scheduler);
    fader_->setOpacity(0.0);
    // An explicit hide() keeps the page from appearing together with its parent when the parent is
    // shown.
    hide();
    if (parent != nullptr) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

FullWindowPage::~FullWindowPage() {
    if (parentWidget() != nullptr) parentWidget()->removeEventFilter(this);
}

QWidget* FullWindowPage::addHeader(const QString& title, std::initializer_list<QWidget*> buttons,
                                   const QString& objectName) {
    auto* header = new QWidget(this);
    if (!objectName.isEmpty()) header->setObjectName(objectName);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(headerSide, headerTop, headerSide, headerBottom);
    row->setSpacing(0);
    QFont titleFont = chromeFont(11.5, 1.4);
    titleFont.setWeight(QFont::Medium);
    auto* label = new QLabel(title, header);
    label->setFont(titleFont);
    setTextColor(label, chromeWhite(0.92));
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Spacing goes only between buttons: three buttons get two gaps, 44 px in all.
    bool first = true;
    for (QWidget* button : buttons) {
        if (!first) row->addSpacing(buttonSpacing);
        first = false;
        button->setParent(header);
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    // The insets belong to the row alone, so the hairline below spans the whole header: 800 px on
    // an 800 px page, where the row has 752.
    column->addLayout(row);
    column->addWidget(new HairlineView(header));
    page_->addWidget(header);
    return header;
}

void FullWindowPage::fadeIn() {
    closing_ = false;
    // show() precedes setFocus() because a hidden widget cannot hold the keyboard focus.
    show();
    raise();
    if (focusTarget_ != nullptr) focusTarget_->setFocus(Qt::OtherFocusReason);
    fader_->fadeTo(1.0);
}

void FullWindowPage::fadeOut() {
    // isHidden() is about the page's own state, so a page inside a parent that is not on screen
    // can still be closed.
    if (isHidden()) return;
    closing_ = true;
    fader_->fadeTo(0.0, OpacityFader::overlayFadeDuration, [this] {
        closing_ = false;
        hide();
    });
}

void FullWindowPage::requestClose() {
    if (onClose) {
        invokeOptionalCallback(onClose);
    } else {
        fadeOut();
    }
}

bool FullWindowPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void FullWindowPage::keyPressEvent(QKeyEvent* event) {
    if (closesOnEscape_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        requestClose();
        event->accept();
        return;
    }
    // The base class ignores the key, which lets it travel on to the parent widget.
    QWidget::keyPressEvent(event);
}

void FullWindowPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

}  // namespace spiral
