/*
 * Animates a widget's QGraphicsOpacityEffect along a cosine ease. fadeTo stores the endpoints and
 * starts a repeating timer, whose step calls move the effect until the end is reached. Both
 * setters call stop first, so at most one timer runs.
 */
#include "widgets/opacity_fader.hpp"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spiral {

OpacityFader::OpacityFader(QWidget& target, Scheduler& scheduler) : target_(target), scheduler_(scheduler) {
    effect_ = new QGraphicsOpacityEffect(&target_);
    target_.setGraphicsEffect(effect_);
    apply(1.0);
}

// The timer's callback captures this, so it must be cancelled before the members go.
OpacityFader::~OpacityFader() { stop(); }

double OpacityFader::opacity() const { return effect_->opacity(); }

void OpacityFader::setOpacity(double value) {
    stop();
    target_.setAttribute(Qt::WA_TransparentForMouseEvents, value < clickThroughOpacity);
    apply(value);
}

void OpacityFader::fadeTo(double target, std::chrono::milliseconds duration, std::function<void()> done) {
    stop();
    target_.setAttribute(Qt::WA_TransparentForMouseEvents, target < clickThroughOpacity);
    // stop leaves the effect as it stands, so an interrupted fade continues without a jump.
    from_ = opacity();
    to_ = target;
    duration_ = duration;
    elapsed_ = std::chrono::milliseconds{0};
    done_ = std::move(done);
    if (duration_ <= std::chrono::milliseconds{0}) {
        apply(to_);
        std::function<void()> finished = std::move(done_);
        if (finished) finished();
        return;
    }
    timer_ = scheduler_.schedule(frameInterval, [this] { step(); }, /*repeating=*/true);
}

void OpacityFader::stop() {
    if (timer_ != 0) scheduler_.cancel(timer_);
    timer_ = 0;
    done_ = nullptr;
}

void OpacityFader::apply(double value) { effect_->setOpacity(std::clamp(value, 0.0, 1.0)); }

void OpacityFader::step() {
    // Counts nominal frames, not real time: 160 ms takes ten steps, however late they come.
    elapsed_ += frameInterval;
    const double progress = std::min(1.0, double(elapsed_.count()) / double(duration_.count()));
    // Slow at both ends: progress 0.25 gives about 0.15, and 0.5 gives 0.5.
    const double eased = (1.0 - std::cos(std::numbers::pi * progress)) * 0.5;
    apply(from_ + (to_ - from_) * eased);
    if (progress < 1.0) return;
    // Finished: forget the fade before the completion runs, which may start the next one.
    std::function<void()> finished = std::move(done_);
    // Also clears done_, hence the move above.
    stop();
    if (finished) finished();
}

}  // namespace spiral
