#pragma once
// Advanced mode as a component of the window controller: the ADVANCED MODE tag with its
// amber dot, the tuning panel (hidden, docked in the bar or floating over the picture),
// its help card, the four settings that survive a relaunch, and the coalesced recolour of
// the sliders. It is the panel's TuningHost: every row of the tuning table reads and
// writes the controller's state through it. The controller owns it; the named
// operations (saveSettings, applyAdvancedLayout, ...) delegate here.
#include <memory>

#include <QPointer>

#include "tuning/tuning_host.hpp"

class QSettings;

namespace spiral {

class AdvancedModeTag;
class AlertPresenter;
class CornerTicksView;
class DockedTuningLayout;
class MacViewController;
class MainLayout;
class RecolorCoalescer;
class Scheduler;
class TouchWatcher;
class TuningPanelView;
enum class TuningPanelPlacement;

class TuningPanelHost final : public TuningHost {
public:
    TuningPanelHost(MacViewController& controller, Scheduler& scheduler, QSettings& store, AlertPresenter& alerts);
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

    MacViewController& controller_;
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
