#pragma once
// The cross-fade of an auto-exploration step in full screen: a frozen copy of the old
// picture laid over the Mandelbrot view while the new one is rendered beneath it,
// then faded out. It never takes a click.
#include <chrono>
#include <functional>
#include <memory>

#include <QImage>
#include <QWidget>

namespace spiral {

class OpacityFader;
class Scheduler;

class AutoDissolveOverlay : public QWidget {
    Q_OBJECT
public:
    // Becomes a child of `host` covering it exactly (through every resize), below the
    // host's other children, fully opaque. `picture` must own its pixels. The fade
    // runs on `scheduler`.
    AutoDissolveOverlay(QImage picture, QWidget* host, Scheduler& scheduler);
    ~AutoDissolveOverlay() override;

    const QImage& picture() const { return picture_; }
    double opacity() const;  // 0 (gone) ... 1

    // Fades to 0 over `duration`, then calls `onFaded`. A new fade replaces the running
    // one; a fade that is stopped or destroyed never calls back.
    void fadeOut(std::chrono::milliseconds duration, std::function<void()> onFaded);
    void stopFade();
    bool isFading() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
    std::unique_ptr<OpacityFader> fader_;
};

}  // namespace spiral
