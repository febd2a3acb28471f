/*
 * Builds six translucent overlays as children of the root view and keeps them pinned to the edges
 * of the render area, which is their sibling. The plates paint their own fill and fade on the
 * scheduler; the tags add a label that sets their width and turn a left click into a callback.
 * Text changes, moves and resizes of the render area and layout changes inside the two panels all
 * end in placeOverlays(), which positions everything afresh from size hints and then reports the
 * area. An application-wide event filter supplies the pointer movements.
 */
#include "app/full_screen_chrome.hpp"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/hud_stat_view.hpp"
#include "widgets/controls/palette_colors.hpp"

namespace spiral {

namespace {

// Dark enough that the white labels stay legible over the brightest picture.
constexpr double fillAlpha = 0.62;
constexpr double tickLength = 8.0;  // px
constexpr double tickAlpha = 0.6;
constexpr double labelAlpha = 0.75;
constexpr double labelSize = 10.0;  // px
constexpr int labelInset = 6;       // px, either end of a tag

// Offsets from the render area's edges, px.
constexpr int edgeInset = 20;
constexpr int topTagsInset = 34;
constexpr int tagSpacing = 10;
constexpr int enterTagHeight = 44;
constexpr int browserTagHeight = 40;

using Corner = CornerTicksView::Corner;
// Overlays on the left edge take the rising pair and those on the right edge the falling pair, so
// the two sides mirror each other.
const CornerTicksView::Corners risingCorners(Corner::topRight | Corner::bottomLeft);
const CornerTicksView::Corners fallingCorners(Corner::topLeft | Corner::bottomRight);

// The layout starts without a parent; whoever receives it through addLayout() or setLayout()
// becomes its owner.
QBoxLayout* stack(QBoxLayout::Direction direction, int spacing) {
    auto* layout = new QBoxLayout(direction);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The panels' content sits 10 px in from top and bottom, 12 px from either side.
void setPanelContent(GlassPanel* panel, QBoxLayout* content) {
    content->setContentsMargins(12, 10, 12, 10);
    // setLayout() makes the widgets in the layout children of the panel, which stacks them above
    // the ticks; hence the raise that follows.
    panel->setLayout(content);
    panel->ticks()->raise();
}

}  // namespace

GlassPanel::GlassPanel(CornerTicksView::Corners corners, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent) {
    // The fill is translucent, so Qt must not paint an opaque background first, or the picture
    // would not show through.
    setAttribute(Qt::WA_NoSystemBackground);
    ticks_ = new CornerTicksView;
    ticks_->setCorners(corners);
    ticks_->setTickLength(tickLength);
    ticks_->setTickColor(chromeWhite(tickAlpha));
    ticks_->attachTo(this);
    fader_ = std::make_unique<OpacityFader>(*this, scheduler);
}

// The fader goes first: it stops its timer while the panel is still whole.
GlassPanel::~GlassPanel() { fader_.reset(); }

double GlassPanel::opacity() const { return fader_->opacity(); }

void GlassPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, static_cast<float>(fillAlpha)));
}

GlassTag::GlassTag(const QString& text, CornerTicksView::Corners corners, int minimumHeight, Scheduler& scheduler,
                   QWidget* parent)
    : GlassPanel(corners, scheduler, parent), minimumHeight_(minimumHeight) {
    label_ = new QLabel(text, this);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(chromeFont(labelSize));
    setTextColor(label_, chromeWhite(labelAlpha));
    // Clicks on the text have to land on the tag itself, which tracks press and release.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ticks()->raise();
    setCursor(Qt::PointingHandCursor);
    // The label already has its text; this call gives the tag its first size and places the label
    // in it.
    setText(text);
}

QString GlassTag::text() const { return label_->text(); }

void GlassTag::setText(const QString& text) {
    label_->setText(text);
    // The top left corner stays where it was, so a tag held by its right edge must be placed again
    // by the caller. resize() sends no event at once if the size is unchanged or the tag is
    // hidden, so the label is placed explicitly too.
    resize(sizeHint());
    placeLabel();
}

void GlassTag::resizeEvent(QResizeEvent* event) {
    GlassPanel::resizeEvent(event);
    placeLabel();
}

void GlassTag::changeEvent(QEvent* event) {
    GlassPanel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Dimming multiplies the normal alpha: 0.75 * 0.4 gives 0.30. Enabling the tag again
        // restores 0.75 and the hand cursor.
        setTextColor(label_, chromeWhite(isEnabled() ? labelAlpha : labelAlpha * 0.4));
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void GlassTag::placeLabel() {
    // This local is the label's pixel size and hides the font size constant of the same name. A
    // label 14 px high in a tag of 44 starts at y = 15.
    const QSize labelSize = label_->sizeHint();
    label_->setGeometry(labelInset, (height() - labelSize.height()) / 2, labelSize.width(), labelSize.height());
}

QSize GlassTag::sizeHint() const {
    const QSize labelSize = label_->sizeHint();
    // A label of 100 by 14 px with a minimum height of 44 gives a tag of 112 by 44.
    return {labelSize.width() + 2 * labelInset, std::max(minimumHeight_, labelSize.height())};
}

void GlassTag::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Other buttons are passed on to the parent and leave the pressed state alone.
        event->ignore();
        return;
    }
    pressed_ = true;
    event->accept();
}

void GlassTag::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs both ends of the click: a left press that began on this tag and a left release
    // still inside it. Dragging off before letting go calls nothing.
    const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Runs last, once the pressed state is cleared, so the callback finds the tag ready for the
    // next click.
    if (tapped) invokeOptionalCallback(onTap);
}

QString FullScreenChrome::hideChromeText(bool chromeHidden) {
    return chromeHidden ? QStringLiteral("‹ EXIT FULL SCREEN") : QStringLiteral("⤢ FULL SCREEN");
}

QString FullScreenChrome::swapText(bool showingJulia) {
    return showingJulia ? QStringLiteral("‹ MANDELBROT") : QStringLiteral("› JULIA");
}

FullScreenChrome::FullScreenChrome(QWidget* root, QWidget* renderArea, Scheduler& scheduler)
    : QObject(root), root_(root), renderArea_(renderArea) {
    // Creation order is stacking order among siblings: this tag comes first and so lies lowest of
    // the six, which bottomOverlay() relies on.
    hideChromeTag = new GlassTag(hideChromeText(false), risingCorners, enterTagHeight, scheduler, root);
    hideChromeTag->setObjectName(QStringLiteral("hideChromeTag"));
    fullScreenSwapTag = new GlassTag(swapText(false), fallingCorners, enterTagHeight, scheduler, root);
    fullScreenSwapTag->setObjectName(QStringLiteral("fullScreenSwapTag"));
    fullScreenPaletteTag = new GlassTag(QStringLiteral("› PALETTE"), risingCorners, browserTagHeight, scheduler, root);
    fullScreenPaletteTag->setObjectName(QStringLiteral("fullScreenPaletteTag"));
    fullScreenBookmarksTag = new GlassTag(QStringLiteral("› BOOKMARKS"), risingCorners, browserTagHeight, scheduler, root);
    fullScreenBookmarksTag->setObjectName(QStringLiteral("fullScreenBookmarksTag"));
    // Shortcuts to children the tags own. setText() changes the label in place, so these pointers
    // stay good across text changes.
    hideChromeLabel = hideChromeTag->label();
    hideChromeTicks = hideChromeTag->ticks();
    fullScreenSwapLabel = fullScreenSwapTag->label();
    fullScreenSwapTicks = fullScreenSwapTag->ticks();
    fullScreenPaletteLabel = fullScreenPaletteTag->label();
    fullScreenPaletteTicks = fullScreenPaletteTag->ticks();
    fullScreenBookmarksLabel = fullScreenBookmarksTag->label();
    fullScreenBookmarksTicks = fullScreenBookmarksTag->ticks();
    buildHUDPanel(scheduler);
    buildTogglePanel(scheduler);

    // Has to follow both panel builders, since the list reads the panel pointers they set. Opacity
    // 0 as well as hidden lets a later fade in start from nothing.
    for (GlassPanel* overlay : fullScreenOnlyOverlays()) {
        overlay->fader().setOpacity(0.0);
        overlay->hide();
    }
    hideChromeTag->show();
    fullScreenHUDPanel->installEventFilter(this);
    fullScreenTogglePanel->installEventFilter(this);
    renderArea_->installEventFilter(this);
    // Pointer movements are caught on their way to the native window, which may not exist until
    // the root is shown, so the filter sits on the application.
    qApp->installEventFilter(this);
    placeOverlays();
}

// Comes off before the callbacks are destroyed, so no event reaches a half-destroyed object.
FullScreenChrome::~FullScreenChrome() { qApp->removeEventFilter(this); }

void FullScreenChrome::buildHUDPanel(Scheduler& scheduler) {
    fullScreenHUDPanel = new GlassPanel(risingCorners, scheduler, root_);
    fullScreenHUDPanel->setObjectName(QStringLiteral("fullScreenHUDPanel"));
    fullScreenHUDTicks = fullScreenHUDPanel->ticks();
    fullScreenHudZoomStat = new HUDStatView(QStringLiteral("Zoom Level"));
    fullScreenHudIterStat = new HUDStatView(QStringLiteral("Max Iter"));
    fullScreenHudCenterStat = new HUDStatView(QStringLiteral("Center"));
    fullScreenHudRenderStat = new HUDStatView(QStringLiteral("Computing Time"));
    QBoxLayout* rows = stack(QBoxLayout::TopToBottom, 6);
    // Two rows of two: zoom and iterations above, centre and computing time below. The stretch at
    // the end of a row packs its readouts to the left.
    for (const auto& pair : {std::array{fullScreenHudZoomStat, fullScreenHudIterStat},
                             std::array{fullScreenHudCenterStat, fullScreenHudRenderStat}}) {
        QBoxLayout* row = stack(QBoxLayout::LeftToRight, 20);
        for (HUDStatView* stat : pair) row->addWidget(stat, 0, Qt::AlignTop);
        row->addStretch(1);
        rows->addLayout(row);
    }
    setPanelContent(fullScreenHUDPanel, rows);
}

void FullScreenChrome::buildTogglePanel(Scheduler& scheduler) {
    fullScreenTogglePanel = new GlassPanel(fallingCorners, scheduler, root_);
    fullScreenTogglePanel->setObjectName(QStringLiteral("fullScreenTogglePanel"));
    fullScreenToggleTicks = fullScreenTogglePanel->ticks();
    // The switches must exist before the loop below, which looks them up by slot to lay them out
    // column by column.
    fullScreenModeToggles = makeToggles(modeSwitchTitles());
    QBoxLayout* columns = stack(QBoxLayout::LeftToRight, 20);
    for (const auto& column : kModeSwitchColumns) {
        QBoxLayout* rows = stack(QBoxLayout::TopToBottom, 5);
        for (ToggleSlot slot : column) rows->addWidget(fullScreenModeToggle(slot), 0, Qt::AlignLeft);
        columns->addLayout(rows);
    }
    setPanelContent(fullScreenTogglePanel, columns);
}

std::array<GlassPanel*, 6> FullScreenChrome::overlays() const {
    return {hideChromeTag,         fullScreenSwapTag,  fullScreenPaletteTag,
            fullScreenBookmarksTag, fullScreenHUDPanel, fullScreenTogglePanel};
}

std::array<GlassPanel*, 5> FullScreenChrome::fullScreenOnlyOverlays() const {
    return {fullScreenSwapTag, fullScreenPaletteTag, fullScreenBookmarksTag, fullScreenHUDPanel,
            fullScreenTogglePanel};
}

void FullScreenChrome::setChromeHiddenText(bool chromeHidden) {
    hideChromeTag->setText(hideChromeText(chromeHidden));
    placeOverlays();
}

void FullScreenChrome::setSwapText(bool showingJulia) {
    fullScreenSwapTag->setText(swapText(showingJulia));
    // The swap tag hangs from the right edge, and its new text changes its width; placing it again
    // keeps that edge still instead of the left one.
    placeOverlays();
}

void FullScreenChrome::placeOverlays() {
    // Setting geometry below can lead back here through eventFilter(); the flag drops such a
    // nested call. Nothing is placed once the root or the render area is gone.
    if (!root_ || !renderArea_ || placing_) return;
    placing_ = true;
    const QRect area = renderArea_->geometry();
    const int left = area.left() + edgeInset;
    // Computed from the width because QRect::right() is one pixel short of the true edge. For an
    // area at x = 0 that is 1000 px wide this gives 980, and a tag of 112 px starts at 868.
    const int right = area.left() + area.width() - edgeInset;
    const int bottom = area.top() + area.height() - edgeInset;
    // Each overlay at its own size, by its leading or trailing and top or bottom edge.
    const auto place = [](QWidget* overlay, int x, bool fromTrailing, int y, bool fromBottom) {
        const QSize size = overlay->sizeHint();
        overlay->setGeometry(fromTrailing ? x - size.width() : x, fromBottom ? y - size.height() : y, size.width(),
                             size.height());
    };
    const int tagsTop = area.top() + topTagsInset;
    place(hideChromeTag, left, false, tagsTop, false);
    place(fullScreenSwapTag, right, true, tagsTop, false);
    // The left column is chained, so the order of these calls matters: each tag reads the geometry
    // just given to the one above. With the area's top at 0 and tags at their minimum heights, the
    // tops are 34, then 34 + 44 + 10 = 88, then 88 + 40 + 10 = 138.
    place(fullScreenPaletteTag, left, false, hideChromeTag->geometry().bottom() + 1 + tagSpacing, false);
    place(fullScreenBookmarksTag, left, false, fullScreenPaletteTag->geometry().bottom() + 1 + tagSpacing, false);
    place(fullScreenHUDPanel, left, false, bottom, true);
    place(fullScreenTogglePanel, right, true, bottom, true);
    // Cleared before the callback, so a text change made from there is still placed. That
    // placement calls the callback again, so it must not change texts unconditionally.
    placing_ = false;
    if (onPlaced) onPlaced(area);
}

bool FullScreenChrome::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        // Every pointer movement reaches the window before any widget, whichever widget
        // is under the pointer and whether or not it tracks the mouse.
        if (root_ && watched->isWindowType() && watched == root_->window()->windowHandle()) {
            invokeOptionalCallback(onPointerMoved);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == renderArea_.data()) placeOverlays();
        break;
    case QEvent::LayoutRequest:
        // A readout value changed the readout panel's size; the panel keeps its corner.
        if (watched == fullScreenHUDPanel || watched == fullScreenTogglePanel) placeOverlays();
        break;
    default:
        break;
    }
    // The filter only observes: the base class returns false, and the event goes on to its
    // receiver.
    return QObject::eventFilter(watched, event);
}

}  // namespace spiral
