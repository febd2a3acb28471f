/*
 * Lays out the small bookmarks panel: a title row with the expand link, a two-line status and a
 * link to the explanations. setStatus stores the uncut name and the zoom text, and showStatus
 * turns them into the label's rich text. The event filter runs showStatus again when the label is
 * resized, so the cut follows the width.
 */
#include "bookmarks/ui/bookmarks_panel.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/controls/bracket_controls.hpp"
#include "app/controls/palette_colors.hpp"
#include "app/main_layout.hpp"
#include "app/readout_format.hpp"
#include "bookmarks/ui/bookmark_texts.hpp"

namespace spiral {

BookmarksPanel::BookmarksPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bookmarksPanel"));
    setFixedHeight(panelHeight);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(18, 14, 18, 12);
    stack->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(makePanelTitleLabel(QStringLiteral("Bookmarks"), this), 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    expandButton_ = new TextLinkButton(QStringLiteral("EXPAND ↗"), 9.5, 1.0, chromeWhite(0.42), this);
    expandButton_->onTap = [this] { invokeOptionalCallback(onExpand); };
    titleRow->addWidget(expandButton_, 0, Qt::AlignVCenter);
    stack->addLayout(titleRow);

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("bookmarksStatusLabel"));
    statusLabel_->setTextFormat(Qt::RichText);
    statusLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Ignored sideways, so a long name can't widen the panel; the label takes the height left
    // between the two rows.
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    statusLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label has no useful width until the layout sizes it, and the filter catches that moment.
    statusLabel_->installEventFilter(this);
    stack->addWidget(statusLabel_, 1);

    explanationsLink_ = makeExplanationsLinkButton(this);
    explanationsLink_->onTap = [this] { invokeOptionalCallback(onExplanations); };
    stack->addWidget(explanationsLink_, 0, Qt::AlignLeft);

    setStatus(std::nullopt, -2.5, 1.5);
}

void BookmarksPanel::setStatus(const std::optional<std::string>& currentName, double xmin, double xmax) {
    name_ = currentLocationName(currentName);
    zoom_ = QString::fromStdString(zoomText(viewportZoom(xmin, xmax)));
    showStatus();
}

// Until the first resize the name is used whole. It is cut before it is escaped, as cutting
// afterwards could split an entity such as &amp;. The two-argument arg() fills both places in one
// pass, so a name containing "%2" stays intact.
void BookmarksPanel::showStatus() {
    // The name is cut to the panel's width; rich text would otherwise wrap it into a third line.
    const QString name = labelLaidOut_
                             ? QFontMetrics(chromeFont(10.5)).elidedText(name_, Qt::ElideRight, statusLabel_->width())
                             : name_;
    // Rich text takes point sizes: 10.5 and 9.5 px at the reference 96 dpi.
    statusLabel_->setText(
        QStringLiteral("<div style=\"font-size:7.875pt; color:rgba(255,255,255,168); white-space:pre\">%1</div>"
                       "<div style=\"font-size:7.125pt; color:rgba(255,255,255,102)\">%2</div>")
            .arg(name.toHtmlEscaped(), zoom_.toHtmlEscaped()));
    // The markup sets sizes and colours only; the font family comes from here.
    statusLabel_->setFont(chromeFont(10.5));
}

bool BookmarksPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == statusLabel_ && event->type() == QEvent::Resize) {
        labelLaidOut_ = true;
        // Setting text during a resize starts no loop over the width, because the label's width
        // hint is ignored.
        showStatus();
    }
    // Passed on, so the label still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

}  // namespace spiral
