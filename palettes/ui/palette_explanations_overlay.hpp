#pragma once
// The help page about palettes: a black page over the whole window with a header
// ("EXPLANATIONS" and an amber "CLOSE  ESC") over a vertically scrolling column of
// five paragraphs. Built once, hidden; fades in and out over 0.16 s. It changes
// nothing in the explorer: whoever opens it switches auto-exploration off first.
#include <QStringList>
#include <QWidget>

#include "widgets/controls/full_window_page.hpp"

class QPushButton;
class QScrollArea;

namespace spiral {

// The five paragraphs, in order: applying, the context menu, saving, importing
// .map files, the online library.
QStringList paletteExplanationParagraphs();

class PaletteExplanationsOverlay final : public FullWindowPage {
    Q_OBJECT
public:
    // Covers `parent` and follows its size; starts hidden and transparent.
    explicit PaletteExplanationsOverlay(QWidget* parent);

    // fadeIn() also takes the keyboard focus, so Escape reaches the page; fadeOut() keeps the
    // scroll position for the next opening.
    bool isOpen() const { return !isHidden() && !isClosing(); }

    QPushButton* closeButton() const { return closeButton_; }
    QScrollArea* scrollArea() const { return scrollArea_; }

private:
    QPushButton* closeButton_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
};

}  // namespace spiral
