#pragma once
// The window's built-in guide: a black page over the whole window with a header ("EXPLANATIONS"
// and "CLOSE  ESC") over a vertically scrolling column of text — a tagline, then six sections on
// what the picture is, a little history, how to use the window, the maths behind each effect, the
// keyboard shortcuts and an about note. Built once, hidden; the controller opens and closes it.
#include <QString>
#include <QWidget>

#include <memory>

#include "widgets/controls/full_window_page.hpp"
#include "widgets/opacity_fader.hpp"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace spiral {

class Scheduler;
class TextLinkButton;

// The HOW IT WORKS body: fourteen "• " lines, a blank line, then three paragraphs.
QString howItWorksText();
// The KEYBOARD SHORTCUTS body: "• action — keys" per row of the sidebar's shortcut table, in its
// order, one per line, no trailing break.
QString keyboardShortcutsText();

class ExplanationsOverlay : public FullWindowPage {
    Q_OBJECT
public:
    // Covers `parent` (and follows its size); starts hidden and fully transparent.
    ExplanationsOverlay(Scheduler& scheduler, QWidget* parent);
    ~ExplanationsOverlay() override;

    // fadeIn() shows the page on top of everything; fadeOut() fades it, then hides it.
    bool isOpen() const { return !isHidden(); }

    TextLinkButton* closeButton() const { return closeButton_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    // The column inside the scroll area; its layout holds the text items.
    QWidget* contentColumn() const { return contentColumn_; }

private:
    void buildContent(QVBoxLayout* stack);

    TextLinkButton* closeButton_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* contentColumn_ = nullptr;
};

}  // namespace spiral
