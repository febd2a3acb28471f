#pragma once
#include <QAbstractButton>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>

// The text controls of the window chrome: the bracketed on/off switch, the plain text action and
// the small text button used for panel links. All three paint their text on one baseline, never
// take keyboard focus (the keyboard stays with the window's commands) and report a click through
// `onTap` (and the usual `clicked` signal).
namespace spiral {

// Base of the chrome's clickable controls: never focusable, not checkable, sized by its content,
// and a click calls `onTap`.
class TapControl : public QAbstractButton {
    Q_OBJECT
public:
    explicit TapControl(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override { return sizeHint(); }

    std::function<void()> onTap;
};

// A labelled switch drawn as "[×] TITLE" when on and "[ ] TITLE" when off. It holds no state of
// its own meaning: a click only calls `onTap`; the owner writes `isOn` and then calls
// `updateAppearance()`.
class BracketToggleControl : public TapControl {
    Q_OBJECT
public:
    // `title` is shown in upper case; an empty `key` shows no key hint and leaves no gap for it.
    explicit BracketToggleControl(const QString& title, const QString& key = {},
                                  QWidget* parent = nullptr);

    // Redraws the switch from `isOn`.
    void updateAppearance();

    // What the switch shows now: "[×]" or "[ ]".
    QString markText() const { return shownOn_ ? markOn() : markOff(); }
    QColor markColor() const;
    QColor nameColor() const;
    const QString& title() const { return title_; }
    const QString& key() const { return key_; }

    static QString markOn() { return QStringLiteral("[×]"); }
    static QString markOff() { return QStringLiteral("[ ]"); }

    QSize sizeHint() const override;
    // The switch state; changes nothing on screen until `updateAppearance()`.
    bool isOn = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString key_;
    bool shownOn_ = false;
};

// One unparented switch per title (UTF-8), in the order given: a bar of switches whose
// titles its owner declares.
template <size_t N>
std::array<BracketToggleControl*, N> makeToggles(const std::array<const char*, N>& titles) {
    std::array<BracketToggleControl*, N> toggles{};
    for (size_t i = 0; i < N; ++i) toggles[i] = new BracketToggleControl(QString::fromUtf8(titles[i]));
    return toggles;
}

// A one-shot text action with no state: the title exactly as passed, monospaced 11 px.
class BracketActionControl : public TapControl {
    Q_OBJECT
public:
    explicit BracketActionControl(const QString& title, const QString& key = {},
                                  QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const QString& key() const { return key_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString key_;
};

// A flat text button (panel links, "EXPAND ↗"): one line in the chrome font, drawn from the
// leading edge, a little brighter while the pointer is over it.
class TextLinkButton : public TapControl {
    Q_OBJECT
public:
    // `pixelSize` and `letterSpacing` in logical px; `color` is the normal text colour.
    TextLinkButton(const QString& text, double pixelSize, double letterSpacing, const QColor& color,
                   QWidget* parent = nullptr);

    const QColor& color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// Calls a copy of `callback` when it is set: the callback may replace itself while it runs.
void invokeOptionalCallback(const std::function<void()>& callback);

}  // namespace spiral
