/*
 * Shows a title, help text and a closing hint as one rich-text label on a dark plate, and calls
 * onTap on a press. The constructor builds the whole text once from styled spans, so a card can't
 * be changed afterwards and the caller makes a new one for each slider. The card sets no geometry
 * for itself or its label; the caller must place both before showing it.
 */
#include "tuning/ui/tuning_help_card.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/controls/palette_colors.hpp"
#include "tuning/value_format.hpp"

namespace spiral {
namespace {

QString cssColor(const QColor& c) {
    // Alpha is written from 0 to 255 like the other channels, so half opacity becomes about 128
    // and not 0.5 as in web CSS.
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString span(const QString& text, const QFont& font, const QColor& color, double letterSpacing) {
    QString style = QStringLiteral("font-family:'%1'; font-size:%2pt; color:%3;")
                        .arg(font.family())
                        .arg(font.pointSizeF())
                        .arg(cssColor(color));
    // The style string carries only what is written into it, so the font's weight must be added by
    // hand or the title would lose its bold look.
    if (font.weight() >= QFont::DemiBold) style += QStringLiteral(" font-weight:600;");
    if (letterSpacing != 0) style += QStringLiteral(" letter-spacing:%1px;").arg(letterSpacing);
    // Escaping comes before the line breaks are put in, or the break tags would be escaped too.
    // "a<b" and "c" on two lines become "a&lt;b<br>c".
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, escaped);
}

// One element for screen readers: the title as its name, the help text as its value.
class HelpCardAccessible : public QAccessibleWidget {
public:
    explicit HelpCardAccessible(TuningHelpCard* card) : QAccessibleWidget(card, QAccessible::StaticText) {}
    QString text(QAccessible::Text kind) const override {
        const auto* card = static_cast<const TuningHelpCard*>(widget());
        switch (kind) {
        case QAccessible::Name:
            return QString::fromStdString(capitalizedWords(card->title().toStdString()));
        case QAccessible::Value:
            return card->body();
        case QAccessible::Description:
            return QStringLiteral("Click to close");
        default:
            return QAccessibleWidget::text(kind);
        }
    }
    // Reporting no children hides the inner label, which would otherwise be read out as a second
    // element with the same text.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

QAccessibleInterface* helpCardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("spiral::TuningHelpCard") && object && object->isWidgetType()) {
        return new HelpCardAccessible(static_cast<TuningHelpCard*>(object));
    }
    return nullptr;
}

}  // namespace

TuningHelpCard::TuningHelpCard(const QString& title, const QString& body, QWidget* parent)
    : QWidget(parent), title_(title), body_(body), label_(new QLabel(this)) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(helpCardFactory);
        return true;
    }();
    (void)factoryInstalled;
    QFont titleFont = chromeFont(10);
    titleFont.setWeight(QFont::DemiBold);
    label_->setTextFormat(Qt::RichText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label covers much of the card, so it lets presses through to the card's own handler.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the displayed title is in capitals. title_ keeps the text as given, and the accessible
    // name is built from that.
    label_->setText(span(title.toUpper(), titleFont, tuningAmber(), 0.8) + QStringLiteral("<br>") +
                    span(body, chromeFont(11), chromeWhite(0.9), 0) + QStringLiteral("<br>") +
                    span(QStringLiteral("Click to close"), chromeFont(9), chromeWhite(0.38), 0));

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.5));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 3);
    // The widget takes ownership of the effect.
    setGraphicsEffect(shadow);

}

void TuningHelpCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.1, 0.1, 0.1, 0.98));
    QPen border(chromeWhite(0.3));
    border.setWidthF(0.5);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    // The inset is half the 0.5 pen width, which keeps the whole stroke inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
}

void TuningHelpCard::mousePressEvent(QMouseEvent* event) {
    // Any button closes the card, and accepting the press keeps it from going on to the parent
    // widget.
    event->accept();
    if (onTap) onTap();
}

}  // namespace spiral
