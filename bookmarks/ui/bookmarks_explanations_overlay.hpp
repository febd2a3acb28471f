#pragma once
// A black page over the whole window explaining bookmarks in four short paragraphs: what a
// click restores, the card menu, saving and sharing. Header "EXPLANATIONS" and "CLOSE  ESC".
// Built once, hidden; fades in and out. The close button and Escape call `onClose` (or fade out
// when none is set).
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "widgets/controls/full_window_page.hpp"
#include "widgets/opacity_fader.hpp"

class QScrollArea;

namespace spiral {

class Scheduler;
class TextLinkButton;

// The four paragraphs, in the order shown.
QStringList bookmarksExplanationParagraphs();

class BookmarksExplanationsOverlay : public FullWindowPage {
    Q_OBJECT
public:
    // Covers `parent` (and follows its size); starts hidden and fully transparent.
    BookmarksExplanationsOverlay(Scheduler& scheduler, QWidget* parent);
    ~BookmarksExplanationsOverlay() override;

    bool isOpen() const { return !isHidden(); }

    TextLinkButton* closeButton() const { return closeButton_; }
    QScrollArea* scrollArea() const { return scrollArea_; }

private:
    TextLinkButton* closeButton_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
};

}  // namespace spiral
