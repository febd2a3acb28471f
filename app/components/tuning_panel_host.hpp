#pragma once
// Advanced mode as a component of the window controller: the ADVANCED MODE tag with its
// amber dot, the tuning panel (hidden, docked in the bar or floating over the picture),
// its help card, the four settings that survive a relaunch, and the coalesced recolour of
// the sliders. It is the panel's TuningHost: every row of the tuning table reads and
// writes the explorer's state through it. The controller owns it and hands it the parts of
// the window it reaches (TuningPanelServices).
#include <functional>
#include <memory>

#include <QPointer>

#include "explorer/explorer_state.hpp"
#include "tuning/tuning_host.hpp"

class QSettings;
class QWidget;

namespace spiral {

class AdvancedModeTag;
class AlertPresenter;
class CornerTicksView;
class DockedTuningLayout;
class FullScreenChrome;
class JuliaView;
class MainLayout;
class MandelbrotView;
class RecolorCoalescer;
class Scheduler;
class TouchWatcher;
class TuningPanelView;
enum class TuningPanelPlacement;

// What the panel, the tag and the sliders reach in the window. The views are the window's
// own pointers; the help card's closers do nothing once `owner` has gone.
struct TuningPanelServices {
    ExplorerState& state;
    QObject& owner;
    const QPointer<MandelbrotView>& mandelbrotView;
    const QPointer<JuliaView>& juliaView;
    // Null until built.
    std::function<FullScreenChrome*()> fullScreenChrome;
    std::function<QWidget*()> explanationsOverlay;
    // The window's operations the rows and the tag set off.
    std::function<void()> recolor;
    std::function<void()> updateZoomHistoryControls;
    std::function<void()> dismissTuningHelp;
    std::function<void(double cyclesPerSecond)> setAnimationSpeed;
    std::function<void(double angleDegrees, double radius)> setReliefLight;
    std::function<void()> applyReliefLightLive;
};

class TuningPanelHost final : public TuningHost {
public:
    TuningPanelHost(TuningPanelServices window, Scheduler& scheduler, QSettings& store, AlertPresenter& alerts);
    ~TuningPanelHost() override;
    TuningPanelHost(const TuningPanelHost&) = delete;
    TuningPanelHost& operator=(const TuningPanelHost&) = delete;

    // Reads the store into the state (before the panel is built, before the first render).
    void loadSettings();
    // Makes the tag, the readout column and the panel over `root`, then shows the tag's
    // text and dot. The panel starts hidden; the next layout pass places it.
    void build(MainLayout& root);

    void handleAdvancedModeTagTap();
    void updateAdvancedModeTag();
    void applyAdvancedLayout();
    void refreshTuningPanelModes(bool autoSelect);
    void hideTuningHelp();
    bool isTuningHelpShown() const;

    // Null until build().
    TuningPanelView* panel() const;
    AdvancedModeTag* tag() const;

    // --- TuningHost ---
    double frequency() const override;
    void setFrequency(double frequency) override;
    double cycleOffset() const override;
    void setCycleOffset(double phase) override;
    double animationSpeed() const override;
    void setAnimationSpeed(double cyclesPerSecond) override;
    bool animateColorsEnabled() const override;
    bool isEffectOn(TuningEffect effect) const override;
    const ShadingTuning& shadingTuning() const override;
    void setShadingTuning(const ShadingTuning& tuning) override;
    const SoundTuning& soundTuning() const override;
    void setSoundTuning(const SoundTuning& tuning) override;
    double reliefLightRawX() const override;
    double reliefLightRawY() const override;
    void setReliefLight(double angleDegrees, double radius) override;
    void applyReliefLightLive() override;
    void scheduleRecolor() override;
    void saveSettings() override;
    void updateAdvancedModeDot() override;

private:
    void placeTag();
    void leave(TuningPanelPlacement placement);
    void enter(TuningPanelPlacement placement);
    void placePanel();

    TuningPanelServices window_;
    Scheduler& scheduler_;
    QSettings& store_;
    AlertPresenter& alerts_;
    std::unique_ptr<RecolorCoalescer> coalescer_;
    QPointer<MainLayout> root_;
    QPointer<AdvancedModeTag> tag_;        // children of the root view
    QPointer<CornerTicksView> tagTicks_;
    QPointer<TuningPanelView> panel_;
    std::unique_ptr<DockedTuningLayout> docked_;
    std::unique_ptr<TouchWatcher> touchWatcher_;
};

}  // namespace spiral
