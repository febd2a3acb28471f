/*
 * Builds the window's fixed regions and places them: the render area, the sidebar with its four
 * panels and the bottom bar. The constructor makes the widgets once; after that layoutPass() does
 * the placing on a resize, on a full-screen switch and when the bar's contents ask for a new size.
 * It measures size hints, lets the functions in layout_math turn them into a plan, and sets
 * geometries from that plan. The zoom history controls depend on two things kept apart, whether
 * they fit and whether there is a step to take, and updateHistoryVisibility() joins them.
 */
#include "app/main_layout.hpp"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/chrome_scroll_area.hpp"
#include "widgets/controls/corner_ticks_view.hpp"
#include "widgets/controls/hairline_view.hpp"
#include "widgets/controls/hud_stat_view.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/controls/zoom_history_control.hpp"
#include "app/layout_math.hpp"
#include "palettes/ui/palette_list_view.hpp"

namespace spiral {

namespace {


// Panel insets, px.
constexpr int panelSideInset = 18;
constexpr int shortcutsTopInset = 16;
constexpr int shortcutsBottomInset = 14;
constexpr int shortcutsAfterTitle = 12;
constexpr int shortcutsBeforeLink = 10;
constexpr int shortcutRowSpacing = 5;
constexpr int shortcutRowsShownAtLeast = 3;  // fewer visible rows than this fold the list away
constexpr int scrollBarAllowance = 10;       // room kept for the thin scroll bar
constexpr int paletteTopInset = 14;
constexpr int paletteBottomInset = 12;
constexpr int paletteSpacing = 8;
// Whole palette rows the list keeps before the Shortcuts rows may show: it gives way only once
// those have folded.
constexpr int paletteRowsShownAtLeast = 3;
constexpr int bookmarksTopInset = 14;
constexpr int bookmarksBottomInset = 12;
constexpr int bookmarksSpacing = 8;
constexpr int juliaTopInset = 14;
constexpr int juliaBottomInset = 16;
constexpr int juliaSpacing = 8;

QString utf8(const char* text) { return QString::fromUtf8(text); }

// The height a widget asks for, not the one it has, so a plan can be made before the widget is
// laid out.
int heightOf(const QWidget* widget) { return widget->sizeHint().height(); }

// A sidebar panel: no background of its own, an optional full-width hairline on its top or
// bottom edge.
class PanelView : public QWidget {
public:
    enum class Hairline { none, top, bottom };

    explicit PanelView(Hairline edge, QWidget* parent) : QWidget(parent), edge_(edge) {
        if (edge_ != Hairline::none) {
            hairline_ = new HairlineView(this);
        }
    }

protected:
    // No layout holds the hairline, so it is placed by hand. In a panel 100 px high, a bottom
    // hairline sits at y = 99, the last row inside the panel.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (hairline_ != nullptr) {
            const int y = edge_ == Hairline::top ? 0 : height() - 1;
            hairline_->setGeometry(0, y, width(), 1);
            // The panel's contents are added after the hairline and would otherwise be stacked
            // above it.
            hairline_->raise();
        }
    }

private:
    Hairline edge_;
    HairlineView* hairline_ = nullptr;
};

// A flat fill: the near-black sidebar (with a 1 px separator in the hairline colour along its
// leading edge) and the bar's translucent grey over the black window.
class FilledView : public QWidget {
public:
    FilledView(const QColor& fill, bool leadingSeparator, QWidget* parent)
        : QWidget(parent), fill_(fill), leadingSeparator_(leadingSeparator) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), fill_);
        if (leadingSeparator_) {
            // Painted after the fill, over its first column of pixels; layoutSidebar() starts the
            // panels at x = 1 to leave it showing.
            painter.fillRect(QRect(0, 0, 1, height()), chromeWhite(0.14));
        }
    }

private:
    QColor fill_;
    bool leadingSeparator_;
};

// One row of the Shortcuts panel: the action at the leading edge and the keys flush with the
// trailing edge, on one baseline.
class ShortcutRowView : public QWidget {
public:
    ShortcutRowView(const QString& action, const QString& keys, QWidget* parent)
        : QWidget(parent), action_(action), keys_(keys) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    const QString& action() const { return action_; }
    const QString& keys() const { return keys_; }

    // The two texts plus a gap of 12, rounded up so that no fraction of a pixel is cut: 80.3 + 12
    // + 25.1 = 117.4 gives 118. The height takes the larger ascent and the larger descent, which
    // may come from different fonts.
    QSize sizeHint() const override {
        const QFontMetricsF actionMetrics(actionFont());
        const QFontMetricsF keyMetrics(keyFont());
        const double width = actionMetrics.horizontalAdvance(action_) + 12.0 +
                             keyMetrics.horizontalAdvance(keys_);
        const double ascent = std::max(actionMetrics.ascent(), keyMetrics.ascent());
        const double descent = std::max(actionMetrics.descent(), keyMetrics.descent());
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(ascent + descent))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont action = actionFont();
        const QFont key = keyFont();
        // The same larger ascent as in sizeHint(), so both texts share a baseline and the taller
        // one still fits below the top edge.
        const double baseline = std::max(QFontMetricsF(action).ascent(), QFontMetricsF(key).ascent());
        painter.setFont(action);
        painter.setPen(chromeWhite(0.66));
        painter.drawText(QPointF(0.0, baseline), action_);
        painter.setFont(key);
        painter.setPen(chromeWhite(0.92));
        // Starts the keys at the width less their own advance: in a row 200 px wide, keys 24 px
        // wide start at 176.
        painter.drawText(QPointF(width() - QFontMetricsF(key).horizontalAdvance(keys_), baseline),
                         keys_);
    }

private:
    static QFont actionFont() { return chromeFont(10.5); }
    // Depends on the keys themselves, so it is worked out per row, while all rows share the action
    // font.
    QFont keyFont() const { return shortcutKeysFont(keys_); }

    QString action_;
    QString keys_;
};

}  // namespace

QFont shortcutKeysFont(const QString& keys) { return chromeSymbolFont(10.0, keys); }

namespace {

// The layout belongs to the panel it is installed on. The insets passed in are the same constants
// layoutSidebar() adds up, so a change to a panel's spacing has to reach both places.
QVBoxLayout* panelContentLayout(QWidget* panel, int top, int bottom, int spacing) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(panelSideInset, top, panelSideInset, bottom);
    layout->setSpacing(spacing);
    return layout;
}

// Title at the leading edge, a button at the trailing edge, centred on each other.
QHBoxLayout* headerRow(QLabel* title, QWidget* button) {
    // Has no parent yet: the panel's stack takes over the row, and with it the title and the
    // button, in addLayout().
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

TextLinkButton* makeExpandButton(QWidget* parent) {
    return new TextLinkButton(QStringLiteral("EXPAND ↗"), 9.5, 1.0, chromeWhite(0.42), parent);
}

// Both values are escaped, so a name with angle brackets shows as typed instead of being read as
// markup. One arg() call fills both places in a single pass, so a name that contains %2 is not
// filled in with the zoom.
QString statusHtml(const QString& name, const QString& zoomText) {
    // Rich text takes point sizes: 10.5 and 9.5 px at the reference 96 dpi.
    return QStringLiteral(
               "<div style=\"font-size:7.875pt; color:rgba(255,255,255,168)\">%1</div>"
               "<div style=\"font-size:7.125pt; color:rgba(255,255,255,102)\">%2</div>")
        .arg(name.toHtmlEscaped(), zoomText.toHtmlEscaped());
}

}  // namespace


QLabel* makePanelTitleLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text.toUpper(), parent);
    label->setFont(chromeFont(9.0, 2.0));
    // Keeps the label from guessing at the format and reading a title as rich text.
    label->setTextFormat(Qt::PlainText);
    setTextColor(label, chromeWhite(0.35));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

TextLinkButton* makeExplanationsLinkButton(QWidget* parent) {
    return new TextLinkButton(QStringLiteral("› Click for explanations"), 10.5, 0.3,
                              chromeWhite(0.5), parent);
}

// The two views are made by the caller; the build functions give them new parents inside this
// widget, which then own them as Qt children.
MainLayout::MainLayout(QWidget* mandelbrot, QWidget* julia, QWidget* parent)
    : QWidget(parent), mandelbrotView(mandelbrot), juliaView(julia) {
    setMinimumSize(layout::minimumWindowWidth, layout::minimumWindowHeight);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    buildSidebar();
    buildBottomBar();
    buildRenderArea();
}

MainLayout::~MainLayout() = default;

void MainLayout::buildRenderArea() {
    // Plain and transparent: it takes no clicks itself, so clicks on the black bands go nowhere.
    renderArea = new QWidget(this);
    renderArea->setObjectName(QStringLiteral("renderArea"));
    mandelbrotView->setParent(renderArea);
    // setParent() hides a widget, so the view has to be shown again.
    mandelbrotView->show();
    viewportTicks = new CornerTicksView;
    viewportTicks->setTickLength(14.0);
    viewportTicks->setTickColor(chromeWhite(0.7));
    viewportTicks->attachTo(mandelbrotView);
}

void MainLayout::buildSidebar() {
    // Comes before the panels, which take it as their parent.
    sidebarView = new FilledView(QColor::fromRgbF(0.02f, 0.02f, 0.02f, 1.0f), true, this);
    sidebarView->setObjectName(QStringLiteral("sidebarView"));
    // No layout holds the four panels. layoutSidebar() stacks them as shortcuts, palette,
    // bookmarks and Julia, whatever the order they are built in.
    shortcutsPanel = buildShortcutsPanel();
    juliaSidebarPanel = buildJuliaPanel();
    bookmarksPanel = buildBookmarksPanel();
    palettePanel = buildPalettePanel();
}

QWidget* MainLayout::buildShortcutsPanel() {
    auto* panel = new PanelView(PanelView::Hairline::bottom, sidebarView);
    panel->setObjectName(QStringLiteral("shortcutsPanel"));
    auto* stack = panelContentLayout(panel, shortcutsTopInset, shortcutsBottomInset, 0);
    // Has to stay the first item of the stack: layoutSidebar() measures the title as item 0.
    stack->addWidget(makePanelTitleLabel(QStringLiteral("Shortcuts"), panel));
    stack->addSpacing(shortcutsAfterTitle);

    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("shortcutRows"));
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(shortcutRowSpacing);
    // layoutSidebar() takes the height of the first row for all of them, so the list must hold at
    // least one row and the rows must be equally high.
    for (const ShortcutRow& row : sidebarShortcutRows()) {
        rowsLayout->addWidget(new ShortcutRowView(utf8(row.action.c_str()), utf8(row.keys.c_str()), rows));
    }
    QScrollArea* scroll = makeChromeScrollArea(rows, 5, 16, panel);
    scroll->setObjectName(QStringLiteral("shortcutRowsScroll"));
    stack->addWidget(scroll);
    shortcutRowsView_ = scroll;
    // Kept as a member, unlike the spacing under the title, because layoutSidebar() shrinks it to
    // nothing when the rows fold away. The stack owns it.
    shortcutsLinkGap_ = new QSpacerItem(0, shortcutsBeforeLink, QSizePolicy::Minimum,
                                        QSizePolicy::Fixed);
    stack->addSpacerItem(shortcutsLinkGap_);

    shortcutsExplanationsLink = makeExplanationsLinkButton(panel);
    stack->addWidget(shortcutsExplanationsLink, 0, Qt::AlignLeft);
    // Takes up spare height below the link, so the items above stay packed at the top.
    stack->addStretch(1);
    return panel;
}

QWidget* MainLayout::buildPalettePanel() {
    auto* panel = new PanelView(PanelView::Hairline::none, sidebarView);
    panel->setObjectName(QStringLiteral("palettePanel"));
    auto* stack = panelContentLayout(panel, paletteTopInset, paletteBottomInset, paletteSpacing);
    paletteExpandButton = makeExpandButton(panel);
    stack->addLayout(headerRow(makePanelTitleLabel(QStringLiteral("Palette"), panel),
                               paletteExpandButton));
    paletteListArea = new QWidget(panel);
    paletteListArea->setObjectName(QStringLiteral("paletteListArea"));
    paletteListArea->setMinimumHeight(0);
    // The list's own height is ignored: the area gets what the header and the link leave over, and
    // a long list cannot push the panel taller.
    paletteListArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* listLayout = new QVBoxLayout(paletteListArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(paletteListArea, 1);
    paletteExplanationsLink = makeExplanationsLinkButton(panel);
    stack->addWidget(paletteExplanationsLink, 0, Qt::AlignLeft);
    return panel;
}

QWidget* MainLayout::buildBookmarksPanel() {
    auto* panel = new PanelView(PanelView::Hairline::none, sidebarView);
    panel->setObjectName(QStringLiteral("bookmarksPanel"));
    auto* stack =
        panelContentLayout(panel, bookmarksTopInset, bookmarksBottomInset, bookmarksSpacing);
    bookmarksExpandButton = makeExpandButton(panel);
    stack->addLayout(headerRow(makePanelTitleLabel(QStringLiteral("Bookmarks"), panel),
                               bookmarksExpandButton));
    bookmarksStatusLabel = new QLabel(panel);
    bookmarksStatusLabel->setObjectName(QStringLiteral("bookmarksStatusLabel"));
    bookmarksStatusLabel->setFont(chromeFont(10.5));
    bookmarksStatusLabel->setTextFormat(Qt::RichText);
    bookmarksStatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The width hint is ignored, so a long name cannot widen the panel; the panel sets the width
    // and showBookmarksStatus() cuts the name to it.
    bookmarksStatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    bookmarksStatusLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new width calls for a new cut of the name; eventFilter() does it on the label's resize.
    bookmarksStatusLabel->installEventFilter(this);
    stack->addWidget(bookmarksStatusLabel, 1);
    bookmarksExplanationsLink = makeExplanationsLinkButton(panel);
    stack->addWidget(bookmarksExplanationsLink, 0, Qt::AlignLeft);
    // Needs the label made above. The label has not been laid out yet, and its first resize runs
    // the text through showBookmarksStatus() again.
    setBookmarksStatus(QStringLiteral("Unsaved Location"), QStringLiteral("1.0×"));
    return panel;
}

QWidget* MainLayout::buildJuliaPanel() {
    auto* panel = new PanelView(PanelView::Hairline::top, sidebarView);
    panel->setObjectName(QStringLiteral("juliaSidebarPanel"));
    auto* outer = panelContentLayout(panel, juliaTopInset, juliaBottomInset, 0);
    juliaStack = new QVBoxLayout;
    juliaStack->setContentsMargins(0, 0, 0, 0);
    juliaStack->setSpacing(juliaSpacing);
    juliaStack->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    juliaStack->addWidget(makePanelTitleLabel(QStringLiteral("Julia"), panel), 0, Qt::AlignLeft);
    // A fixed size, so that the height layoutSidebar() reserves for the Julia panel, which counts
    // the same constant, holds.
    juliaView->setFixedSize(layout::juliaSidebarWidth, layout::juliaSidebarHeight);
    juliaStack->addWidget(juliaView, 0, Qt::AlignLeft);
    outer->addLayout(juliaStack);
    juliaTicks = new CornerTicksView;
    juliaTicks->setTickLength(10.0);
    juliaTicks->setTickColor(chromeWhite(0.5));
    juliaTicks->attachTo(juliaView);
    return panel;
}

void MainLayout::buildBottomBar() {
    bottomBar = new FilledView(QColor::fromRgbF(0.055f, 0.055f, 0.055f, 0.7f), false, this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    // Lets eventFilter() see the layout requests that the bar's contents send up.
    bottomBar->installEventFilter(this);
    barTopHairline_ = new HairlineView(bottomBar);

    // The stats, toggles and actions are made without a parent here; each gets one when it is
    // added to a row below.
    hudZoomStat = new HUDStatView(QStringLiteral("Zoom Level"));
    hudIterStat = new HUDStatView(QStringLiteral("Max Iter"));
    hudCenterStat = new HUDStatView(QStringLiteral("Center"));
    hudRenderStat = new HUDStatView(QStringLiteral("Computing Time"));
    modeToggles = makeToggles(modeSwitchTitles());
    newPaletteControl = new BracketActionControl(QStringLiteral("New Palette"));
    saveImageControl = new BracketActionControl(QStringLiteral("Save Image…"));
    recordAnimationControl = new BracketActionControl(QStringLiteral("Record Animation…"));
    resetViewControl = new BracketActionControl(QStringLiteral("Reset View"));
    resetAllControl = new BracketActionControl(QStringLiteral("Reset All"));

    // The bar has no layout of its own: layoutBottomBar() places this stack, and its size hint
    // decides the height of the bar.
    barOuterStack = new QWidget(bottomBar);
    barOuterStack->setObjectName(QStringLiteral("barOuterStack"));
    auto* outer = new QVBoxLayout(barOuterStack);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(9);

    barHUDRow = new QWidget;
    barHUDRow->setObjectName(QStringLiteral("barHUDRow"));
    auto* readout = new QHBoxLayout(barHUDRow);
    readout->setContentsMargins(0, 0, 0, 0);
    readout->setSpacing(28);
    for (HUDStatView* cell : {hudZoomStat, hudIterStat, hudCenterStat, hudRenderStat}) {
        readout->addWidget(cell, 0, Qt::AlignTop);
    }
    outer->addWidget(barHUDRow, 0, Qt::AlignHCenter);

    barHUDHairline = new HairlineView;
    outer->addWidget(barHUDHairline);

    // Three columns of equal width, 26 apart, rows 5 apart.
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("barToggleGrid"));
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(26);
    gridLayout->setVerticalSpacing(5);
    int columnWidth = 0;
    // The widest toggle sets the minimum of all three columns: hints of 90, 120 and 100 make each
    // column at least 120 wide.
    for (BracketToggleControl* toggle : modeToggles) columnWidth = std::max(columnWidth, toggle->sizeHint().width());
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            // The table is read by column and then row, while the grid wants row first: c = 1 and
            // r = 2 puts the switch in the third row of the second column.
            gridLayout->addWidget(modeToggle(kModeSwitchColumns[c][r]), r, c);
        }
        // Equal stretch shares extra width evenly, so the columns stay equal when the bar gives
        // them more than the minimum.
        gridLayout->setColumnStretch(c, 1);
        gridLayout->setColumnMinimumWidth(c, columnWidth);
    }
    outer->addWidget(grid);

    outer->addWidget(new HairlineView);

    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("barActionRow"));
    auto* actionLayout = new QHBoxLayout(actions);
    actionLayout->setContentsMargins(0, 0, 0, 0);
    actionLayout->setSpacing(22);
    for (BracketActionControl* action : {newPaletteControl, saveImageControl,
                                          recordAnimationControl, resetViewControl,
                                          resetAllControl}) {
        actionLayout->addWidget(action);
    }
    outer->addWidget(actions);

    // History steps: hidden until a history exists.
    zoomBackControl =
        new ZoomHistoryControl(QStringLiteral("Zoom backward"), ChevronDirection::left, bottomBar);
    zoomForwardControl =
        new ZoomHistoryControl(QStringLiteral("Zoom forward"), ChevronDirection::right, bottomBar);
    zoomBackChevron = new ZoomChevronControl(ChevronDirection::left,
                                             QStringLiteral("Zoom backward  Ctrl+←"), bottomBar);
    zoomForwardChevron = new ZoomChevronControl(ChevronDirection::right,
                                                QStringLiteral("Zoom forward  Ctrl+→"), bottomBar);
    for (QWidget* control : std::initializer_list<QWidget*>{zoomBackControl, zoomForwardControl,
                                                            zoomBackChevron, zoomForwardChevron}) {
        // Hidden explicitly, since children that are not would appear together with the bar.
        control->hide();
    }
}

// The flag is set before the pass, which reads it. The sidebar and the bar keep their old geometry
// while hidden; the pass on the way back places them for the window's present size.
void MainLayout::setFullScreenLayout(bool fullScreen) {
    fullScreen_ = fullScreen;
    sidebarView->setVisible(!fullScreen);
    bottomBar->setVisible(!fullScreen);
    layoutPass();
}

QRect MainLayout::renderAreaRect() const { return renderArea->geometry(); }

// In this widget's coordinates. layoutPass() letterboxes the same size from (0, 0) instead,
// because the view's geometry is relative to the render area.
QRect MainLayout::pictureRect() const { return layout::letterbox(renderArea->geometry()); }

// Only says which steps exist; a control still stays hidden while the bar has no room for it.
void MainLayout::setZoomHistoryAvailable(bool canGoBack, bool canGoForward) {
    canGoBack_ = canGoBack;
    canGoForward_ = canGoForward;
    updateHistoryVisibility();
}

// Replaces the list shown in the palette panel; the list must not be null. The previous one is
// deleted once control is back in the event loop, and passing the current list again does not
// delete it.
void MainLayout::setPaletteListView(QAbstractScrollArea* list) {
    if (paletteListCollectionView != nullptr && paletteListCollectionView != list) {
        paletteListCollectionView->deleteLater();
    }
    paletteListCollectionView = list;
    list->setParent(paletteListArea);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAutoFillBackground(false);
    list->viewport()->setAutoFillBackground(false);
    list->setFocusPolicy(Qt::NoFocus);
    paletteListArea->layout()->addWidget(list);
    // The change of parent above hides the list.
    list->show();
}

// The full name is kept, not the cut one, so a label that grows wider can show more of it.
void MainLayout::setBookmarksStatus(const QString& name, const QString& zoomText) {
    bookmarksStatusName_ = name;
    bookmarksStatusZoom_ = zoomText;
    showBookmarksStatus();
}

void MainLayout::showBookmarksStatus() {
    // A long name is cut with an ellipsis rather than clipped mid-letter or wrapped into a
    // third line; before the first layout the label has no width to cut to.
    const int width = bookmarksStatusLabel->width();
    // The plain name is cut here and escaped afterwards in statusHtml(). The other way round, the
    // cut could land inside an escape sequence and its letters would count towards the width.
    const QString name =
        width > 0 ? QFontMetrics(bookmarksStatusLabel->font()).elidedText(bookmarksStatusName_, Qt::ElideRight, width)
                  : bookmarksStatusName_;
    bookmarksStatusLabel->setText(statusHtml(name, bookmarksStatusZoom_));
}

void MainLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPass();
}

bool MainLayout::eventFilter(QObject* watched, QEvent* event) {
    // The bar's stack posts a layout request when a readout value changes its width or height.
    if (watched == bottomBar && event->type() == QEvent::LayoutRequest) {
        layoutPass();
    }
    if (watched == bookmarksStatusLabel && event->type() == QEvent::Resize) showBookmarksStatus();
    // This filter only watches: the base class returns false, so the events still reach their
    // widgets.
    return QWidget::eventFilter(watched, event);
}

// Places every region from the present size. Setting geometries and showing widgets can lead back
// here through events, and the guard turns such a nested call into nothing.
void MainLayout::layoutPass() {
    if (inLayoutPass_) {
        return;
    }
    inLayoutPass_ = true;
    // Comes first because the regions are divided around the height of the bar, which follows from
    // its contents.
    const int barHeight = layout::barHeight(barOuterStack->sizeHint().height());
    const layout::Regions regions = layout::mainRegions(size(), barHeight, fullScreen_);
    renderArea->setGeometry(regions.renderArea);
    // While the view sits under another parent, its geometry is left to that parent.
    if (mandelbrotView->parentWidget() == renderArea) {
        mandelbrotView->setGeometry(layout::letterbox(QRect(QPoint(0, 0), regions.renderArea.size())));
    }
    if (!fullScreen_) {
        sidebarView->setGeometry(regions.sidebar);
        bottomBar->setGeometry(regions.bottomBar);
        layoutSidebar();
        layoutBottomBar();
    }
    inLayoutPass_ = false;
    // Called after the guard is lifted, so a callback that asks for another pass gets one.
    invokeOptionalCallback(onLayoutPass);
}

// Measures the panels, has planSidebar() share out the sidebar's height, then applies the plan.
// The title height measured here also stands for the other panels' titles, which come from the
// same maker.
void MainLayout::layoutSidebar() {
    auto* shortcutsStack = static_cast<QVBoxLayout*>(shortcutsPanel->layout());
    const int titleHeight = heightOf(shortcutsStack->itemAt(0)->widget());
    const int linkHeight = heightOf(shortcutsExplanationsLink);
    auto* rows = static_cast<QScrollArea*>(shortcutRowsView_)->widget();
    const int rowHeight = heightOf(rows->layout()->itemAt(0)->widget());

    layout::SidebarMetrics metrics;
    // The part of the panel that stays when the rows fold. The gap before the link is passed
    // separately because it goes away with the rows. With a title of 11 and a link of 14 this is
    // 16 + 11 + 12 + 14 + 14 = 67.
    metrics.shortcutsChrome =
        shortcutsTopInset + titleHeight + shortcutsAfterTitle + linkHeight + shortcutsBottomInset;
    metrics.shortcutsRowsGap = shortcutsBeforeLink;
    metrics.shortcutsRowsNatural = rows->layout()->sizeHint().height();
    // The distance from the top of one row to the top of the next: 14 px rows are 19 apart.
    metrics.shortcutsRowPitch = rowHeight + shortcutRowSpacing;
    metrics.shortcutsRowSpacing = shortcutRowSpacing;
    // Three rows have two gaps between them: with 14 px rows, 3 * 14 + 2 * 5 = 52.
    metrics.shortcutsRowsMinimum =
        shortcutRowsShownAtLeast * rowHeight + (shortcutRowsShownAtLeast - 1) * shortcutRowSpacing;
    // The header row is as high as the taller of title and button. The spacing counts twice, above
    // and below the list.
    metrics.paletteMinimum = paletteTopInset + std::max(titleHeight, heightOf(paletteExpandButton)) +
                             paletteSpacing + paletteListHeightForRows(paletteRowsShownAtLeast) +
                             paletteSpacing + linkHeight + paletteBottomInset;
    metrics.bookmarks = layout::bookmarksPanelHeight;
    metrics.julia = juliaTopInset + titleHeight + juliaSpacing + layout::juliaSidebarHeight +
                    juliaBottomInset;
    const layout::SidebarPlan plan = layout::planSidebar(sidebarView->height(), metrics);

    const bool folded = plan.rows == layout::SidebarPlan::Rows::folded;
    shortcutRowsView_->setVisible(!folded);
    shortcutRowsView_->setFixedHeight(plan.rowsHeight);
    shortcutsLinkGap_->changeSize(0, folded ? 0 : shortcutsBeforeLink, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed);
    const bool scrolling = plan.rows == layout::SidebarPlan::Rows::scrolling;
    // Only the right margin changes, so the natural height measured above does not depend on
    // whether the previous pass left the rows scrolling.
    rows->layout()->setContentsMargins(0, 0, scrolling ? scrollBarAllowance : 0, 0);
    // A changed spacer does not tell its layout; without this the stack would go on using the old
    // gap.
    shortcutsStack->invalidate();

    // Panels start 1 px in, clear of the separator line.
    const int x = 1;
    const int width = sidebarView->width() - 1;
    // Each panel starts where the one above ends, so the order of these calls is the order on
    // screen.
    int y = 0;
    shortcutsPanel->setGeometry(x, y, width, plan.shortcutsHeight);
    y += plan.shortcutsHeight;
    palettePanel->setGeometry(x, y, width, plan.paletteHeight);
    y += plan.paletteHeight;
    bookmarksPanel->setGeometry(x, y, width, plan.bookmarksHeight);
    y += plan.bookmarksHeight;
    juliaSidebarPanel->setGeometry(x, y, width, plan.juliaHeight);
}

void MainLayout::layoutBottomBar() {
    barTopHairline_->setGeometry(0, 0, bottomBar->width(), 1);
    // One size that holds either arrow, as the plan takes a single one for both: 120 by 30 and 110
    // by 32 give 120 by 32.
    const QSize arrow = zoomBackControl->sizeHint().expandedTo(zoomForwardControl->sizeHint());
    const layout::BarMetrics metrics{barOuterStack->sizeHint(), arrow, zoomBackChevron->sizeHint()};
    const layout::BarPlan plan =
        layout::planBottomBar(bottomBar->size(), metrics, barHUDRow->sizeHint().height());
    barOuterStack->setGeometry(plan.stack);
    useChevrons_ = plan.chevrons;
    // Only the pair the plan chose is placed; updateHistoryVisibility() hides the other.
    QWidget* back = useChevrons_ ? static_cast<QWidget*>(zoomBackChevron) : zoomBackControl;
    QWidget* forward =
        useChevrons_ ? static_cast<QWidget*>(zoomForwardChevron) : zoomForwardControl;
    // An invalid rectangle is the plan's way of saying there is no room. The controls then keep
    // their old geometry and are hidden.
    historyFits_ = plan.backControl.isValid();
    if (historyFits_) {
        back->setGeometry(plan.backControl);
        forward->setGeometry(plan.forwardControl);
    }
    updateHistoryVisibility();
}

// At most one pair can show, and within it only the directions that have a step. With chevrons in
// use, room for them and only a way back, zoomBackChevron shows and the other three are hidden.
// Both layoutBottomBar() and setZoomHistoryAvailable() end here, so a change in either the room or
// the history takes effect at once.
void MainLayout::updateHistoryVisibility() {
    const bool arrows = !useChevrons_ && historyFits_;
    const bool chevrons = useChevrons_ && historyFits_;
    zoomBackControl->setVisible(arrows && canGoBack_);
    zoomForwardControl->setVisible(arrows && canGoForward_);
    zoomBackChevron->setVisible(chevrons && canGoBack_);
    zoomForwardChevron->setVisible(chevrons && canGoForward_);
}

}  // namespace spiral
