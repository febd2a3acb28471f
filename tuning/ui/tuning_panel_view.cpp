/*
 * Builds a tab strip and two columns of sliders from a list of tabs, and keeps them in step with
 * the host state behind the specs. selectTab throws away the old sliders and makes new ones whose
 * onChange writes through the spec's setter and then refreshes the other rows and the tab markers.
 * Typed numbers take the same path through the slider's setValue, while resetCurrentTab calls the
 * setters directly and refreshes once at the end. The help card is a child of the panel's parent,
 * not of the panel, so the panel has to close it on tab changes, hiding and host resizes.
 */
#include "tuning/ui/tuning_panel_view.hpp"

#include <cmath>

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/controls/palette_colors.hpp"
#include "tuning/advanced_layout.hpp"
#include "tuning/ui/bracket_slider_control.hpp"
#include "tuning/ui/tuning_help_card.hpp"
#include "tuning/value_format.hpp"

namespace spiral {
namespace {

constexpr int kInset = 12;
// The strip spans 7 to 23, the underline sits at 26 and the columns start at 33, so moving one of
// these means checking the others.
constexpr int kStripTop = 7;
constexpr int kStripHeight = 16;
constexpr int kColumnsTop = 33;
// Four rows of 21 reach from 33 down to 117.
constexpr int kLeftColumnRows = 4;
constexpr double kNameFontSize = 8.5;
constexpr double kNameSpacing = 0.4;
constexpr double kMarkerFontSize = 9;

// A label that reports presses: the tab titles and the reset mark.
class PressLabel : public QLabel {
public:
    explicit PressLabel(QWidget* parent) : QLabel(parent) {}
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        // The callback runs inside the label's own event handler, so it must not delete the label.
        if (onPress) onPress();
    }
};

QFont markerFont() {
    QFont font = chromeFont(kMarkerFontSize);
    font.setWeight(QFont::Bold);
    return font;
}

QString colorCss(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

}  // namespace

TuningPanelView::TuningPanelView(QWidget* parent)
    : QWidget(parent),
      tabStrip_(new QWidget(this)),
      tabStripLayout_(new QHBoxLayout(tabStrip_)),
      columnRow_(new QWidget(this)),
      leftColumn_(new QVBoxLayout),
      rightColumn_(new QVBoxLayout),
      resetLabel_(new PressLabel(this)) {
    tabStripLayout_->setContentsMargins(0, 0, 0, 0);
    tabStripLayout_->setSpacing(0);

    auto* row = new QHBoxLayout(columnRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (QVBoxLayout* column : {leftColumn_, rightColumn_}) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // Each column's stretch has to stay its last item, because selectTab inserts rows at
        // count() - 1.
        column->addStretch(1);  // rows sit at the top
        row->addLayout(column, 1);
    }

    resetLabel_->setText(QStringLiteral("↺ RESET TAB"));
    resetLabel_->setFont(chromeFont(8));
    setTextColor(resetLabel_, chromeWhite(0.42));
    resetLabel_->setCursor(Qt::PointingHandCursor);
    resetLabel_->setToolTip(QStringLiteral("Reset this tab's sliders to their defaults"));
    static_cast<PressLabel*>(resetLabel_)->onPress = [this] { resetCurrentTab(); };

    applyChromeStyle();
}

void TuningPanelView::applyChromeStyle() {
    if (isOverlayStyle_) {
        // An existing shadow is reused, so applying the overlay style twice doesn't replace the
        // effect.
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
        if (!shadow) {
            shadow = new QGraphicsDropShadowEffect(this);
            setGraphicsEffect(shadow);
        }
        shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.55));
        shadow->setBlurRadius(28);
        shadow->setOffset(0, 4);
    } else {
        // Setting null deletes the installed effect, which is why the overlay branch has to be
        // able to make a new one.
        setGraphicsEffect(nullptr);
    }
    update();
}

void TuningPanelView::setTabs(std::vector<TuningTab> tabs) {
    tabs_ = std::move(tabs);
    // The labels must exist before selectTab runs, since it finishes by writing their text.
    rebuildTabStrip();
    if (tabs_.empty()) {
        // Nothing to select: clear the old tab's sliders rather than leave them on screen.
        closeHelpCard();
        for (BracketSliderControl* slider : sliders_) delete slider;
        sliders_.clear();
        selectedIndex_ = 0;
        update();
        return;
    }
    // Keeps the selected position where it can: with index 5 selected and three new tabs, index 2
    // is chosen.
    selectTab(std::min(selectedIndex_, static_cast<int>(tabs_.size()) - 1));
}

void TuningPanelView::rebuildTabStrip() {
    // Labels are deleted at once, so this must not be reached from a tab label's onPress.
    // selectTab may be, as it only rewrites their text.
    for (QLabel* label : tabLabels_) delete label;
    // The loop below frees the layout items that remain, the stretches among them, because takeAt
    // passes ownership to the caller. Without it old gaps would pile up on each rebuild.
    tabLabels_.clear();
    while (QLayoutItem* item = tabStripLayout_->takeAt(0)) delete item;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (i > 0) tabStripLayout_->addStretch(1);  // equal gaps, first and last at the ends
        auto* label = new PressLabel(tabStrip_);
        label->setTextFormat(Qt::RichText);
        label->setCursor(Qt::PointingHandCursor);
        const int index = static_cast<int>(i);
        label->onPress = [this, index] { selectTab(index); };
        tabStripLayout_->addWidget(label);
        tabLabels_.push_back(label);
    }
    updateTabLabels();
}

void TuningPanelView::updateTabLabels() {
    const QFont name = chromeFont(kNameFontSize);
    const QFont marker = markerFont();
    for (std::size_t i = 0; i < tabLabels_.size() && i < tabs_.size(); ++i) {
        const TuningTab& tab = tabs_[i];
        QString html;
        // The marker has its own span because its font differs from the name's. underlineRect
        // measures the same dot and space, so both places must change together.
        if (tab.isModeOn && tab.isModeOn()) {
            html += QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt; font-weight:700; color:%3;\">• </span>")
                        .arg(marker.family())
                        .arg(marker.pointSizeF())
                        .arg(colorCss(tuningAmber()));
        }
        const double alpha = static_cast<int>(i) == selectedIndex_ ? 0.95 : 0.48;
        html += QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt; color:%3; letter-spacing:%4px;\">%5</span>")
                    .arg(name.family())
                    .arg(name.pointSizeF())
                    .arg(colorCss(chromeWhite(alpha)))
                    .arg(kNameSpacing)
                    .arg(QString::fromStdString(tab.name).toHtmlEscaped());
        tabLabels_[i]->setText(html);
        tabLabels_[i]->setAccessibleName(QString::fromStdString(capitalizedWords(tab.name)));
    }
    update();  // the underline follows the new text width
}

void TuningPanelView::selectTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    selectedIndex_ = index;
    closeHelpCard();
    // The sliders are deleted immediately, so a tab must not be switched from inside one of their
    // callbacks.
    for (BracketSliderControl* slider : sliders_) delete slider;
    sliders_.clear();
    const std::vector<TuningSliderSpec>& specs = tabs_[static_cast<std::size_t>(index)].specs;
    for (std::size_t k = 0; k < specs.size(); ++k) {
        auto* slider = new BracketSliderControl(specs[k], columnRow_);
        // The callbacks hold weak pointers because a row can be replaced, or the panel destroyed,
        // while a number dialog is still open.
        QPointer<TuningPanelView> panel(this);
        QPointer<BracketSliderControl> weakSlider(slider);
        const std::function<void(double)> set = specs[k].set;
        slider->onChange = [panel, weakSlider, set](double value) {
            // The host is written first, so the refresh shows rows whose value or enabled state
            // follows from this parameter. The sending slider is skipped and keeps the value it
            // has just shown.
            if (set) set(value);
            if (panel) panel->refreshSliders(weakSlider.data());
        };
        slider->onRequestNumericEntry = [panel, weakSlider] {
            if (panel && weakSlider) panel->presentNumericEntry(weakSlider);
        };
        slider->onRequestHelp = [panel, weakSlider] {
            if (panel && weakSlider) panel->showHelp(weakSlider);
        };
        // With seven specs, indices 0 to 3 go left and 4 to 6 go right. The stretch counts as an
        // item, so the first row of an empty column goes in at 0 and the next at 1.
        QVBoxLayout* column = k < kLeftColumnRows ? leftColumn_ : rightColumn_;
        column->insertWidget(column->count() - 1, slider);  // above the stretch
        slider->show();
        sliders_.push_back(slider);
    }
    updateTabLabels();
    layoutChildren();
}

void TuningPanelView::refreshSliders(const BracketSliderControl* except) {
    for (BracketSliderControl* slider : sliders_) {
        // Passing null leaves out no row. A slider in mid-drag keeps its value in any case.
        if (slider != except) slider->refresh();
    }
    // A changed parameter can also switch a tab's mode on or off, and with it the amber marker.
    updateTabLabels();
}

void TuningPanelView::resetCurrentTab() {
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(tabs_.size())) return;
    for (const TuningSliderSpec& spec : tabs_[static_cast<std::size_t>(selectedIndex_)].specs) {
        // Disabled rows keep their values. The state is asked just before each row's own reset, so
        // an earlier reset may decide whether a later row is included.
        if (spec.enabled() && spec.set) spec.set(spec.defaultValue);
    }
    refreshSliders();
}

void TuningPanelView::presentNumericEntry(BracketSliderControl* slider) {
    if (!slider || !present) return;
    const TuningSliderSpec& spec = slider->spec();
    NumericEntryRequest request;
    request.title = QString::fromStdString(capitalizedWords(spec.title));
    request.message = QString::fromStdString("Enter a value from " + spec.format(spec.range.lower) + " to " +
                                             spec.format(spec.range.upper) + ".");
    // Reads the parameter itself rather than the slider's clamped copy. 1.2020815 is prefilled as
    // 1.20208.
    request.prefill = QString::fromStdString(formatSpecValue("%g", spec.get ? spec.get() : spec.defaultValue));
    QPointer<TuningPanelView> panel(this);
    QPointer<BracketSliderControl> weakSlider(slider);
    // Kept for the answer, so that applyNumericEntry can tell untouched text from a new number.
    const QString prefill = request.prefill;
    present(request, [panel, weakSlider, prefill](const QString& text) {
        // If the row has gone by now, the weak pointer passes null and applyNumericEntry returns
        // without a change.
        if (panel) panel->applyNumericEntry(weakSlider, text, prefill);
    });
}

void TuningPanelView::applyNumericEntry(BracketSliderControl* slider, const QString& text, const QString& prefill) {
    if (!slider || text.isEmpty()) return;
    // The prefill is rounded to six digits; setting it back would move the exact value.
    if (text == prefill) return;
    const std::optional<double> value = parseNumericEntry(text.toStdString());
    // Text that doesn't parse is dropped without a message, and the parameter stays as it was.
    if (!value) return;
    // Goes through the slider so that the number is clamped and then written by onChange, as in a
    // drag.
    slider->setValue(*value);
}

void TuningPanelView::showHelp(BracketSliderControl* slider) {
    QWidget* host = parentWidget();
    if (!slider || !host) return;
    closeHelpCard();
    const TuningSliderSpec& spec = slider->spec();
    // As the host's child the card can extend past the panel's edges, but it also isn't destroyed
    // with the panel, hence the weak pointer in onTap.
    auto* card = new TuningHelpCard(QString::fromStdString(spec.title), QString::fromStdString(spec.helpText()), host);
    QPointer<TuningPanelView> panel(this);
    card->onTap = [panel] {
        if (panel) panel->closeHelpCard();
    };
    const QSizeF hostSize = host->size();
    const double width = helpCardWidth(hostSize.width());
    // The wrapped text's height depends on its width, so the width is settled first: a card 240
    // wide leaves 216 for the text. The lower bound of 1 covers very narrow hosts.
    const int textWidth = std::max(1, static_cast<int>(width - 24));
    const double textHeight = card->label()->heightForWidth(textWidth);
    const QRectF sliderInHost(QPointF(slider->mapTo(host, QPoint(0, 0))), QSizeF(slider->size()));
    // All rectangles passed here must be in host coordinates. geometry() already is, since the
    // host is the panel's parent; the slider sits deeper and needs mapTo.
    const HelpCardGeometry placed = helpCardFrame(hostSize, QRectF(geometry()), sliderInHost, textHeight);
    // toAlignedRect rounds outwards, so the label never ends up smaller than the space worked out
    // for its text.
    card->label()->setGeometry(placed.label.toAlignedRect());
    card->setGeometry(placed.card.toAlignedRect());
    card->show();
    card->raise();
    helpCard_ = card;
    // Remembered because the card is placed only once; dismissHelpIfHostResized compares against
    // it.
    helpHostSize_ = host->size();
}

void TuningPanelView::closeHelpCard() {
    TuningHelpCard* card = helpCard_;
    // The member is cleared first, so a second call finds no card and does nothing.
    helpCard_ = nullptr;
    if (!card) return;
    // Deferred: this may run inside the card's own press handler.
    card->hide();
    card->deleteLater();
}

void TuningPanelView::dismissHelpIfHostResized() {
    if (!helpCard_) return;
    // The card's position was worked out for the old host size, so it is closed rather than moved.
    if (!parentWidget() || parentWidget()->size() != helpHostSize_) closeHelpCard();
}

void TuningPanelView::setVisible(bool visible) {
    QWidget::setVisible(visible);
    // show() and hide() both come through here. Hiding the panel alone would leave the card on
    // screen, since it belongs to the host.
    if (!visible) closeHelpCard();
}

void TuningPanelView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void TuningPanelView::layoutChildren() {
    const int w = width();
    // At width 600 the strip and the columns are 576 wide from x = 12. Widths under 24 give 0, not
    // a negative size.
    tabStrip_->setGeometry(kInset, kStripTop, std::max(0, w - 2 * kInset), kStripHeight);
    columnRow_->setGeometry(kInset, kColumnsTop, std::max(0, w - 2 * kInset), std::max(0, height() - kColumnsTop));
    const QSize reset = resetLabel_->sizeHint();
    resetLabel_->setGeometry(w - kInset - reset.width(), height() - 6 - reset.height(), reset.width(), reset.height());
    // The column area runs to the bottom edge and covers the reset mark's place, so the mark must
    // be on top to be seen and pressed.
    resetLabel_->raise();
    // Places the tab labels now instead of at the next layout event, because underlineRect reads
    // their positions when painting.
    tabStrip_->layout()->activate();
    update();
}

QRectF TuningPanelView::underlineRect() const {
    // Also covers the empty panel: with no labels there is no underline.
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(tabLabels_.size())) return {};
    const QLabel* label = tabLabels_[static_cast<std::size_t>(selectedIndex_)];
    const QRectF r(QPointF(label->mapTo(this, QPoint(0, 0))), QSizeF(label->size()));
    const TuningTab& tab = tabs_[static_cast<std::size_t>(selectedIndex_)];
    // The letter spacing has to match the one in the label's HTML, or the measured width would
    // drift from the drawn text.
    QFont name = chromeFont(kNameFontSize, kNameSpacing);
    double textWidth = QFontMetricsF(name).horizontalAdvance(QString::fromStdString(tab.name));
    if (tab.isModeOn && tab.isModeOn()) textWidth += QFontMetricsF(markerFont()).horizontalAdvance(QStringLiteral("• "));
    // Follows the text rather than the label, with 2 to spare, but never goes beyond the label:
    // text 60 wide in a label of 61 gives 61.
    return QRectF(r.left(), 26, std::min(textWidth + 2, r.width()), 1.2);
}

void TuningPanelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without the overlay style no plate is painted, and what lies behind the panel shows through.
    if (isOverlayStyle_) {
        painter.fillRect(rect(), QColor::fromRgbF(0.06, 0.06, 0.06, 0.96));
        QPen border(chromeWhite(0.22));
        border.setWidthF(0.5);
        painter.setPen(border);
        painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
    }
    // The hairline starts at 27 and the underline covers 26 to 27.2, so the underline is painted
    // second to stay unbroken where they overlap.
    painter.fillRect(QRectF(kInset, 27, width() - 2 * kInset, 0.5), chromeWhite(0.14));
    const QRectF underline = underlineRect();
    if (!underline.isEmpty()) painter.fillRect(underline, tuningAmber());
}

}  // namespace spiral
