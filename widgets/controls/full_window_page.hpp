#pragma once
// The black page the window's browsers and guides cover it with: a header row 34 px from the top
// and 24 from the sides with a title on the left and text buttons on the right, a 1 px hairline
// 15 px below it, then whatever the page shows. The page covers its parent (and follows its
// size), starts hidden and fully transparent, fades in and out over 0.16 s, and Escape asks it
// to close: `onClose` when set, otherwise it fades out itself.
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

class QVBoxLayout;

namespace spiral {

class OpacityFader;
class QtScheduler;
class Scheduler;
class TextLinkButton;

// A header text button of the full-window pages: monospaced 9.5 px, spacing 1, in `color`.
TextLinkButton* makeHeaderButton(const QString& title, const QColor& color, QWidget* parent = nullptr);

class FullWindowPage : public QWidget {
    Q_OBJECT
public:
    ~FullWindowPage() override;

    // Shows the page on top of its siblings, gives the focus target the keyboard and fades in.
    void fadeIn();
    // Fades out, then hides; nothing happens while the page is hidden.
    void fadeOut();
    // From fadeOut() until the page is hidden (or opened again).
    bool isClosing() const { return closing_; }

    OpacityFader& fader() { return *fader_; }

    // Installed by the owner; unset, the page fades itself out.
    std::function<void()> onClose;

protected:
    // A null scheduler gives the page a timer of its own.
    FullWindowPage(Scheduler* scheduler, QWidget* parent);

    // Adds the header row (title, then the buttons 22 px apart) and its hairline to the page.
    QWidget* addHeader(const QString& title, std::initializer_list<QWidget*> buttons,
                       const QString& objectName = {});
    // The page's column: the header, then what the page adds below it.
    QVBoxLayout* pageLayout() const { return page_; }
    // Who takes the keyboard when the page opens; null leaves the focus where it is.
    void setFocusTarget(QWidget* target) { focusTarget_ = target; }
    // Off for a page whose Escape its owner routes.
    void setClosesOnEscape(bool closes) { closesOnEscape_ = closes; }
    // `onClose`, or a fade out when none is set.
    void requestClose();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QtScheduler> ownScheduler_;
    std::unique_ptr<OpacityFader> fader_;
    QVBoxLayout* page_ = nullptr;
    QWidget* focusTarget_ = nullptr;
    bool closesOnEscape_ = true;
    bool closing_ = false;
};

}  // namespace spiral
