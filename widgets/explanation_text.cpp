/*
 * Builds the labels and link button of explanation text. The title and body helpers both go
 * through makeWrappingLabel(), which sets font, colour and wrapping; the body then switches its
 * label to rich text to control line spacing.
 */
#include "widgets/explanation_text.hpp"

#include <QLabel>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/full_window_page.hpp"
#include "widgets/controls/palette_colors.hpp"

namespace spiral {

QFont explanationTextFont(double pixelSize, bool italic) {
    QFont font = systemFontAt(QFontDatabase::GeneralFont, pixelSize);
    font.setItalic(italic);
    return font;
}

QLabel* makeWrappingLabel(const QString& text, const QFont& font, double alpha, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    // Plain text keeps a QLabel from guessing the format, so tags in the text show as typed.
    label->setTextFormat(Qt::PlainText);
    setTextColor(label, chromeWhite(alpha));
    // The column decides the width; the height follows from it (a new policy would drop that).
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

TextLinkButton* makeOverlayLinkButton(const QString& title, QWidget* parent) {
    return makeHeaderButton(title, accentAmber(), parent);
}

QLabel* makeExplanationTitleLabel(const QString& text, QWidget* parent) {
    return makeWrappingLabel(text, chromeFont(11.0, 1.5), 0.55, parent);
}

QLabel* makeExplanationBodyLabel(const QString& text, QWidget* parent) {
    // Rich text only for the line spacing; the text itself is escaped.
    QString html = text.toHtmlEscaped();
    // Line breaks are replaced after escaping; the other way round, the inserted tags would be
    // escaped too and shown as text.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    auto* label = makeWrappingLabel(QString(), explanationTextFont(13.5), 0.78, parent);
    label->setTextFormat(Qt::RichText);
    // The text is inserted last, so a "%1" inside it is not taken for a marker.
    label->setText(QStringLiteral("<div style=\"line-height:%1px; -qt-line-height-type:line-distance\">%2</div>")
                       .arg(kExplanationBodyLineSpacing)
                       .arg(html));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

}  // namespace spiral
