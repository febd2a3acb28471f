/*
 * Shows the mode switch as a translucent plate with a text label and an amber dot, and turns a
 * left press into onTap. The label's size hint drives the layout: setAdvancedMode changes the
 * text, fits the widget to it and places the label, and paintEvent then puts the dot to the right
 * of the label. The tag doesn't store the mode, only the text for it, so its owner must call
 * setAdvancedMode on each switch.
 */
#include "tuning/ui/advanced_mode_tag.hpp"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/controls/palette_colors.hpp"

namespace spiral {
namespace {
constexpr int kLeadingInset = 6;
constexpr int kDotGap = 6;
constexpr int kDotSize = 6;
constexpr int kTrailingInset = 8;
constexpr int kMinimumHeight = 22;

// Screen readers see the tag as one button named after the mode it switches to.
QAccessibleInterface* tagFactory(const QString& className, QObject* object) {
    // The name includes the namespace because Qt's meta-object records it that way. Returning null
    // lets Qt go on to its other factories.
    if (className == QLatin1String("spiral::AdvancedModeTag") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Button);
    }
    return nullptr;
}
}  // namespace

AdvancedModeTag::AdvancedModeTag(QWidget* parent) : QWidget(parent), label_(new QLabel(this)) {
    // The static's initializer runs on the first construction only, so later tags don't install
    // the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(tagFactory);
        return true;
    }();
    (void)factoryInstalled;
    label_->setFont(chromeFont(10));
    setTextColor(label_, chromeWhite(0.75));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral(
        "ADVANCED MODE exposes the shading parameters as sliders. An amber dot means some of them are off their "
        "defaults and still applied while the panel is closed (Reset All puts everything back)."));
    setAdvancedMode(false);
}

void AdvancedModeTag::setAdvancedMode(bool isAdvancedMode) {
    label_->setText(isAdvancedMode ? QStringLiteral("‹ STANDARD MODE") : QStringLiteral("ADVANCED MODE"));
    setAccessibleName(isAdvancedMode ? QStringLiteral("Standard mode") : QStringLiteral("Advanced mode"));
    updateGeometry();
    resize(sizeHint());
    // The label is placed here too, because resize sends no resizeEvent at once if the size is
    // unchanged or the tag is still hidden.
    const QSize text = label_->sizeHint();
    label_->setGeometry(kLeadingInset, (height() - text.height()) / 2, text.width(), text.height());
    update();
}

void AdvancedModeTag::setDotVisible(bool visible) {
    dotVisible_ = visible;
    update();
}

QString AdvancedModeTag::text() const { return label_->text(); }

QSize AdvancedModeTag::sizeHint() const {
    const QSize text = label_->sizeHint();
    // A label 90 wide and 14 high gives 6 + 90 + 6 + 6 + 8 = 116 by max(22, 14 + 8) = 22.
    return QSize(kLeadingInset + text.width() + kDotGap + kDotSize + kTrailingInset,
                 std::max(kMinimumHeight, text.height() + 8));
}

void AdvancedModeTag::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize text = label_->sizeHint();
    label_->setGeometry(kLeadingInset, (height() - text.height()) / 2, text.width(), text.height());
}

void AdvancedModeTag::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.35));
    if (!dotVisible_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tuningAmber());
    // QRect::right() is left + width - 1, hence the 1: a label at 6, 90 wide, ends at 96 and the
    // dot starts at 102.
    const double dotX = label_->geometry().right() + 1 + kDotGap;
    painter.drawEllipse(QRectF(dotX, (height() - kDotSize) / 2.0, kDotSize, kDotSize));
}

void AdvancedModeTag::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    event->accept();
    if (onTap) onTap();
}

}  // namespace spiral
