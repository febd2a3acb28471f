/*
 * Paints a frozen picture as a child widget over its host and leaves the fading to an
 * OpacityFader, to which the opacity and fade calls forward. The constructor lays the widget over
 * the host and shows it at once. The class itself neither hides nor deletes the widget after a
 * fade; that falls to the caller, for instance in onFaded.
 */
#include "app/auto_dissolve_overlay.hpp"

#include <utility>

#include <QEvent>
#include <QPainter>

#include "widgets/opacity_fader.hpp"
#include "app/picture_image.hpp"

namespace spiral {

AutoDissolveOverlay::AutoDissolveOverlay(QImage picture, QWidget* host, Scheduler& scheduler)
    : QWidget(host), picture_(std::move(picture)), fader_(std::make_unique<OpacityFader>(*this, scheduler)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Qt does not resize a child along with its parent, so the host's resize events are watched
    // here and eventFilter copies the new size.
    host->installEventFilter(this);
    setGeometry(host->rect());
    // Over the host's picture, under its frame decorations.
    lower();
    show();
}

AutoDissolveOverlay::~AutoDissolveOverlay() = default;

double AutoDissolveOverlay::opacity() const { return fader_->opacity(); }

void AutoDissolveOverlay::fadeOut(std::chrono::milliseconds duration, std::function<void()> onFaded) {
    fader_->fadeTo(0.0, duration, std::move(onFaded));
}

void AutoDissolveOverlay::stopFade() {
    fader_->setOpacity(fader_->opacity());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool AutoDissolveOverlay::isFading() const { return fader_->isFading(); }

void AutoDissolveOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintPicture(painter, rect(), picture_);
}

bool AutoDissolveOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace spiral
