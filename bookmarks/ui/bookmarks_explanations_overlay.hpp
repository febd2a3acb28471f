#pragma once
// A black page over the whole window explaining bookmarks in four short paragraphs: what a
// click restores, the card menu, saving and sharing. Header "EXPLANATIONS" and "CLOSE  ESC".
// Built once, hidden; fades in and out. The close button and Escape call `onClose` (or fade out
// when none is set).
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/opacity_fader.hpp"

class QScrollArea;

namespace spiral {

class Scheduler;
class TextLinkButton;

// The four paragraphs, in the order shown.
QStringList bookmarksExplanationParagraphs();

class BookmarksExplanationsOverlay : public QWidget {
    Q_OBJECT
public:
    // Covers `parent` (and follows its size); starts hidden and fully transparent.
    BookmarksExplanationsOverlay(Scheduler& scheduler, QWidget* parent);
    ~BookmarksExplanationsOverlay() override;

    void fadeIn();
    void fadeOut();
    bool isOpen() const { return !isHidden(); }

    std::function<void()> onClose;

    TextLinkButton* closeButton() const { return closeButton_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    OpacityFader& fader() { return *fader_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void requestClose();

    TextLinkButton* closeButton_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    std::unique_ptr<OpacityFader> fader_;
};

}  // namespace spiral
