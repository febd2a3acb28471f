#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "explorer/command_table.hpp"
#include "explorer/mode_switches.hpp"

class QAbstractScrollArea;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace spiral {

class BracketActionControl;
class BracketToggleControl;
class CornerTicksView;
class HairlineView;
class HUDStatView;
class TextLinkButton;
class ZoomChevronControl;
class ZoomHistoryControl;

// The font the Shortcuts panel draws `keys` in ("Ctrl+←"): one that has all their glyphs.
QFont shortcutKeysFont(const QString& keys);

// Sidebar panel title: the text in upper case, monospaced 9 px, white at alpha 0.35, spacing 2.
QLabel* makePanelTitleLabel(const QString& text, QWidget* parent = nullptr);
// The "› Click for explanations" link of the sidebar panels; the caller connects `clicked`.
TextLinkButton* makeExplanationsLinkButton(QWidget* parent = nullptr);

// The root view of the window: the render area (top left) holding the Mandelbrot view, a 300 px
// sidebar along the right edge (Shortcuts, Palette, Bookmarks and Julia panels) and the bottom bar
// under the render area (readout row, 3 x 3 toggles, actions, zoom-history controls).
//
// It only builds and places the chrome. The controller owns the behaviour: it installs the
// controls' `onTap` callbacks, connects the link buttons' `clicked` signals and writes state into
// the controls. The regions are placed by hand in one layout pass on every resize; when there is
// too little room the Shortcuts rows scroll or fold away and the history arrows give way to the
// small chevrons, so no panel or row is ever clipped or overlapped.
class MainLayout : public QWidget {
    Q_OBJECT
public:
    // Reparents `mandelbrotView` into the render area and `juliaView` into the Julia panel (at
    // index 1 of `juliaStack`, fixed at 260 x 195); both get their corner ticks as children.
    MainLayout(QWidget* mandelbrotView, QWidget* juliaView, QWidget* parent = nullptr);
    ~MainLayout() override;

    // Full screen: the render area fills the whole view and the sidebar and bar are hidden.
    void setFullScreenLayout(bool fullScreen);
    bool isFullScreenLayout() const { return fullScreen_; }

    // The render area and the letterboxed 130:81 picture inside it, in this widget's coordinates.
    QRect renderAreaRect() const;
    QRect pictureRect() const;

    // Which zoom-history steps exist. The bar shows them as the large arrows when those fit beside
    // the centred stack, otherwise as the small chevrons; with no step both stay hidden.
    void setZoomHistoryAvailable(bool canGoBack, bool canGoForward);
    // Which of the two the bar currently uses for the history steps.
    bool usesHistoryChevrons() const { return useChevrons_; }

    // Hands the palette list (built by the palette features) to the palette panel, which owns it
    // from then on; it takes all the height left between the panel's header and link.
    void setPaletteListView(QAbstractScrollArea* list);

    // The bookmark panel's two-line status: the bookmark name (or "Unsaved Location") over the
    // zoom text.
    void setBookmarksStatus(const QString& name, const QString& zoomText);

    // Runs the layout pass now (it also runs on every resize and whenever the bar's content
    // changes size).
    void layoutPass();
    // Called at the end of every layout pass, after all regions are placed.
    std::function<void()> onLayoutPass;

    // Render region.
    QWidget* renderArea = nullptr;
    QWidget* mandelbrotView = nullptr;
    CornerTicksView* viewportTicks = nullptr;  // child of `mandelbrotView`, covers it

    // Sidebar.
    QWidget* sidebarView = nullptr;
    QWidget* shortcutsPanel = nullptr;
    TextLinkButton* shortcutsExplanationsLink = nullptr;
    QWidget* palettePanel = nullptr;
    TextLinkButton* paletteExpandButton = nullptr;
    QWidget* paletteListArea = nullptr;  // holds `paletteListCollectionView` once it is handed over
    QAbstractScrollArea* paletteListCollectionView = nullptr;
    TextLinkButton* paletteExplanationsLink = nullptr;
    QWidget* bookmarksPanel = nullptr;
    TextLinkButton* bookmarksExpandButton = nullptr;
    QLabel* bookmarksStatusLabel = nullptr;
    TextLinkButton* bookmarksExplanationsLink = nullptr;
    QWidget* juliaSidebarPanel = nullptr;
    QVBoxLayout* juliaStack = nullptr;  // title at index 0, the Julia view at index 1
    QWidget* juliaView = nullptr;
    CornerTicksView* juliaTicks = nullptr;  // child of `juliaView`, covers it

    // Bottom bar.
    QWidget* bottomBar = nullptr;
    QWidget* barOuterStack = nullptr;
    QWidget* barHUDRow = nullptr;
    HairlineView* barHUDHairline = nullptr;
    HUDStatView* hudZoomStat = nullptr;
    HUDStatView* hudIterStat = nullptr;
    HUDStatView* hudCenterStat = nullptr;
    HUDStatView* hudRenderStat = nullptr;
    // The nine switches, indexed by ToggleSlot.
    std::array<BracketToggleControl*, kToggleSlotCount> modeToggles{};
    BracketToggleControl* modeToggle(ToggleSlot slot) const { return modeToggles[slotIndex(slot)]; }
    BracketActionControl* newPaletteControl = nullptr;
    BracketActionControl* saveImageControl = nullptr;
    BracketActionControl* recordAnimationControl = nullptr;
    BracketActionControl* resetViewControl = nullptr;
    BracketActionControl* resetAllControl = nullptr;
    ZoomHistoryControl* zoomBackControl = nullptr;
    ZoomHistoryControl* zoomForwardControl = nullptr;
    ZoomChevronControl* zoomBackChevron = nullptr;
    ZoomChevronControl* zoomForwardChevron = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRenderArea();
    void buildSidebar();
    QWidget* buildShortcutsPanel();
    QWidget* buildPalettePanel();
    QWidget* buildBookmarksPanel();
    QWidget* buildJuliaPanel();
    void buildBottomBar();
    void layoutSidebar();
    void layoutBottomBar();
    void updateHistoryVisibility();
    // The bookmark status with its name cut to the label's width.
    void showBookmarksStatus();

    QWidget* shortcutRowsView_ = nullptr;      // scroll area over the shortcut rows
    QSpacerItem* shortcutsLinkGap_ = nullptr;  // rows to link; 0 while the rows are folded
    HairlineView* barTopHairline_ = nullptr;
    bool fullScreen_ = false;
    bool canGoBack_ = false;
    bool canGoForward_ = false;
    bool useChevrons_ = false;
    bool historyFits_ = true;  // the bar has room for the history steps in the current style
    bool inLayoutPass_ = false;
    QString bookmarksStatusName_;
    QString bookmarksStatusZoom_;
};

}  // namespace spiral
