#pragma once
// The small translucent overlays of full screen: four corner tags (leave full screen,
// swap to the Julia view, palette browser, bookmarks browser) and two panels (a copy of
// the readout, a copy of the nine switches), floating over the render area.
//
// They only show and place themselves. The controller decides when they show and fade,
// installs the tags' and switches' `onTap` and writes the readout and switch state.
#include <array>
#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "explorer/mode_switches.hpp"
#include "widgets/controls/corner_ticks_view.hpp"
#include "widgets/opacity_fader.hpp"

class QLabel;

namespace spiral {

class BracketToggleControl;
class HUDStatView;
class Scheduler;

// A dark glass plate: black at alpha 0.62, corner ticks of 8 px in white at alpha 0.6,
// and an opacity of its own that fades on the scheduler. Below opacity 0.01 it lets
// every click through to what lies under it.
class GlassPanel : public QWidget {
    Q_OBJECT
public:
    GlassPanel(CornerTicksView::Corners corners, Scheduler& scheduler, QWidget* parent);
    ~GlassPanel() override;

    CornerTicksView* ticks() const { return ticks_; }
    OpacityFader& fader() { return *fader_; }
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CornerTicksView* ticks_ = nullptr;
    std::unique_ptr<OpacityFader> fader_;
};

// A glass plate with one line of monospaced text, 6 px in from either end; a click on
// it calls `onTap`.
class GlassTag : public GlassPanel {
    Q_OBJECT
public:
    // `minimumHeight` in px; the width follows the text.
    GlassTag(const QString& text, CornerTicksView::Corners corners, int minimumHeight, Scheduler& scheduler,
             QWidget* parent);

    QLabel* label() const { return label_; }
    QString text() const;
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    std::function<void()> onTap;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A tag whose feature is not built yet is dimmed.
    void changeEvent(QEvent* event) override;

private:
    void placeLabel();

    QLabel* label_ = nullptr;
    int minimumHeight_ = 0;
    bool pressed_ = false;
};

// The six overlays of full screen, children of the window's root view, placed against
// its render area on every move or resize of it. At build the enter tag shows at full
// opacity; the other five are hidden at opacity 0.
class FullScreenChrome : public QObject {
    Q_OBJECT
public:
    // Label texts of the two tags that change.
    static QString hideChromeText(bool chromeHidden);
    static QString swapText(bool showingJulia);

    // Builds the overlays in `root`, above everything already there; `renderArea` is a
    // child of `root`. The fades run on `scheduler`, which must outlive the overlays.
    FullScreenChrome(QWidget* root, QWidget* renderArea, Scheduler& scheduler);
    ~FullScreenChrome() override;

    // The six overlays, in this order: the enter tag, the swap, palette and bookmarks
    // tags, the readout panel, the switch panel.
    std::array<GlassPanel*, 6> overlays() const;
    // The same without the enter tag: the five that exist only in full screen.
    std::array<GlassPanel*, 5> fullScreenOnlyOverlays() const;
    // The lowest of the six in the root's stacking order.
    QWidget* bottomOverlay() const { return hideChromeTag; }

    void setChromeHiddenText(bool chromeHidden);
    void setSwapText(bool showingJulia);

    // Places the six against the render area now (also runs by itself whenever the
    // render area or an overlay changes size).
    void placeOverlays();

    // The pointer moved anywhere over the root view's window.
    std::function<void()> onPointerMoved;
    // After every placement: the render area's geometry in root coordinates.
    std::function<void(const QRect& renderArea)> onPlaced;

    GlassTag* hideChromeTag = nullptr;
    QLabel* hideChromeLabel = nullptr;
    CornerTicksView* hideChromeTicks = nullptr;
    GlassTag* fullScreenSwapTag = nullptr;
    QLabel* fullScreenSwapLabel = nullptr;
    CornerTicksView* fullScreenSwapTicks = nullptr;
    GlassTag* fullScreenPaletteTag = nullptr;
    QLabel* fullScreenPaletteLabel = nullptr;
    CornerTicksView* fullScreenPaletteTicks = nullptr;
    GlassTag* fullScreenBookmarksTag = nullptr;
    QLabel* fullScreenBookmarksLabel = nullptr;
    CornerTicksView* fullScreenBookmarksTicks = nullptr;

    GlassPanel* fullScreenHUDPanel = nullptr;
    CornerTicksView* fullScreenHUDTicks = nullptr;
    HUDStatView* fullScreenHudZoomStat = nullptr;
    HUDStatView* fullScreenHudIterStat = nullptr;
    HUDStatView* fullScreenHudCenterStat = nullptr;
    HUDStatView* fullScreenHudRenderStat = nullptr;

    GlassPanel* fullScreenTogglePanel = nullptr;
    CornerTicksView* fullScreenToggleTicks = nullptr;
    // The twins of the bar's nine switches, indexed by ToggleSlot.
    std::array<BracketToggleControl*, kToggleSlotCount> fullScreenModeToggles{};
    BracketToggleControl* fullScreenModeToggle(ToggleSlot slot) const { return fullScreenModeToggles[slotIndex(slot)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHUDPanel(Scheduler& scheduler);
    void buildTogglePanel(Scheduler& scheduler);

    QPointer<QWidget> root_;
    QPointer<QWidget> renderArea_;
    bool placing_ = false;
};

}  // namespace spiral
