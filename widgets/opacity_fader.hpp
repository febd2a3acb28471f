#pragma once
// Fades one widget in or out, the way the window's overlays appear and go. The opacity moves from
// where it stands to the target on a repeating Scheduler timer (so tests step a fade by hand),
// eased in and out. A new fade or a direct set stops the running fade; a stopped fade's completion
// never runs, so an overlay reopened while it was fading out is not hidden afterwards.
//
// A widget headed for transparency takes no clicks from the moment its fade out begins, and one
// headed for opaque takes them at once: clicks follow where the fade goes, not where it stands.
#include <chrono>
#include <functional>

#include "platform/scheduler.hpp"

class QGraphicsOpacityEffect;
class QWidget;

namespace spiral {

class OpacityFader {
public:
    // The fade of every overlay unless said otherwise.
    static constexpr std::chrono::milliseconds overlayFadeDuration{160};
    // Below this opacity a widget counts as gone and lets clicks through.
    static constexpr double clickThroughOpacity = 0.01;

    // `target` gets an opacity effect owned by it; the fader must not outlive it.
    OpacityFader(QWidget& target, Scheduler& scheduler);
    ~OpacityFader();
    OpacityFader(const OpacityFader&) = delete;
    OpacityFader& operator=(const OpacityFader&) = delete;

    double opacity() const;  // 0 to 1
    // Stops a running fade (without its completion) and shows `value` at once.
    void setOpacity(double value);
    // From the current opacity to `target` over `duration`; `done` runs once it is reached.
    void fadeTo(double target, std::chrono::milliseconds duration = overlayFadeDuration,
                std::function<void()> done = {});
    bool isFading() const { return timer_ != 0; }

private:
    static constexpr std::chrono::milliseconds frameInterval{16};

    void stop();
    void apply(double value);
    void step();

    QWidget& target_;
    Scheduler& scheduler_;
    QGraphicsOpacityEffect* effect_ = nullptr;  // owned by target_
    Scheduler::TimerId timer_ = 0;
    double from_ = 0;
    double to_ = 0;
    std::chrono::milliseconds duration_{0};
    std::chrono::milliseconds elapsed_{0};
    std::function<void()> done_;
};

}  // namespace spiral
